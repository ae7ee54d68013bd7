/*
 * Makes the shared default format on first request and checks what is set on a format. A refused
 * value leaves the old setting in place and is kept for GetLastStatus; a later success does not
 * clear that failure.
 */
#include "platform/gdiplus/GdiPlusStringFormat.h"

namespace Gdiplus {

namespace {

std::unique_ptr<StringFormat>& Slot(int which) {
  static std::unique_ptr<StringFormat> slots[2];
  return slots[which];
}

}  // namespace

StringFormat::StringFormat(INT formatFlags, uint16_t language)
    : FFlags(formatFlags), FLanguage(language) {}

const StringFormat* StringFormat::GenericDefault() {
  auto& slot = Slot(0);
  if (!slot) slot.reset(new StringFormat(0));
  return slot.get();
}

// Pointers GenericDefault gave out earlier dangle after this; the next request makes a new format.
void FreeGenericStringFormats() {
  Slot(1).reset();
  Slot(0).reset();
}

Status StringFormat::SetAlignment(StringAlignment align) {
  if (align < StringAlignmentNear || align > StringAlignmentFar)
    return FLastStatus = InvalidParameter;
  FAlignment = align;
  return Ok;
}

Status StringFormat::SetLineAlignment(StringAlignment align) {
  if (align < StringAlignmentNear || align > StringAlignmentFar)
    return FLastStatus = InvalidParameter;
  FLineAlignment = align;
  return Ok;
}

Status StringFormat::SetTrimming(StringTrimming trimming) {
  if (trimming < StringTrimmingNone || trimming > StringTrimmingEllipsisPath)
    return FLastStatus = InvalidParameter;
  FTrimming = trimming;
  return Ok;
}

Status StringFormat::SetMeasurableCharacterRanges(INT rangeCount, const CharacterRange* ranges) {
  // A null array is accepted with count 0, which clears the ranges.
  if (rangeCount < 0 || (rangeCount > 0 && !ranges)) return FLastStatus = InvalidParameter;
  // 32 ranges pass; 33 are refused and the earlier ranges stay.
  if (rangeCount > 32) return FLastStatus = ValueOverflow;
  FRanges.assign(ranges, ranges + rangeCount);
  return Ok;
}

}  // namespace Gdiplus
