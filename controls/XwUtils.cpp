/*
 * Supplies the widgets with small helpers for strings, system errors, text drawing, bitmaps and
 * component references, and registers their drag cursors while the program starts. The embossed
 * pictures are made in two steps: MakeMask reduces a glyph to black shape on white, then
 * PaintShape stamps that shape in a given colour, once for the highlight and once for the shadow.
 * The other routines stand alone and keep no state between calls.
 */
#include "controls/XwUtils.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/rtl/Classes.h"
#include "platform/vcl/Cursors.h"
#include "platform/vcl/DrawText.h"

namespace {

// Destination where the source is white, brush where it is black.
constexpr gdi::DWORD RopPaintBrushOnBlack = 0x00B8074A;

// Gives the widgets' own cursor ids the pictures of the standard drag cursors. It runs while
// DragCursorsRegistered is initialised, before main, where an escaping exception would end the
// program; hence the empty catch. The result exists just to initialise that constant.
bool RegisterDragCursors() {
  try {
    TScreen& screen = Screen();
    screen.SetCursors(crXwMultiDrag1, screen.GetCursors(crMultiDrag));
    screen.SetCursors(crXwDrag, screen.GetCursors(crDrag));
    screen.SetCursors(crXwMultiDrag2, screen.GetCursors(crMultiDrag));
    screen.SetCursors(crXwMultiDrag3, screen.GetCursors(crMultiDrag));
  } catch (...) {
  }
  return true;
}

const bool DragCursorsRegistered = RegisterDragCursors();

// A bitmap of the glyph's size, white where the glyph has maskColor and
// black elsewhere.
std::unique_ptr<TBitmap> MakeMask(TBitmap* glyph, TColor maskColor) {
  auto mask = std::make_unique<TBitmap>();
  mask->SetPixelFormat(pf32bit);
  mask->SetSize(glyph->GetWidth(), glyph->GetHeight());
  // Both sides of the comparison pass through ColorToRGB, so that a system colour given as
  // maskColor matches pixels holding its actual RGB value.
  gdi::COLORREF key = ColorToRGB(maskColor);
  TCanvas* from = glyph->GetCanvas();
  TCanvas* to = mask->GetCanvas();
  for (int y = 0; y < glyph->GetHeight(); ++y)
    for (int x = 0; x < glyph->GetWidth(); ++x) {
      bool isMask = (ColorToRGB(from->GetPixels(x, y)) == key);
      to->SetPixels(x, y, isMask ? clWhite : clBlack);
    }
  return mask;
}

// Fills the black part of mask with color and leaves the rest of target as it was. The area
// shrinks by offset to stay inside: a 6 by 6 target with offset 1 gets 5 by 5 pixels at (1, 1),
// and the mask's last row and column drop out.
void PaintShape(TBitmap* target, TBitmap* mask, int offset, TColor color) {
  TCanvas* canvas = target->GetCanvas();
  canvas->GetBrush()->SetColor(color);
  gdi::HDC dc = canvas->GetHandle();
  // The raster operation takes its colour from the brush selected in the device context, so the
  // brush must be selected before BitBlt; the former one is put back afterwards.
  gdi::HGDIOBJ old = gdi::SelectObject(dc, canvas->GetBrush()->GetHandle());
  gdi::BitBlt(dc, offset, offset, target->GetWidth() - offset, target->GetHeight() - offset,
              mask->GetCanvas()->GetHandle(), 0, 0, RopPaintBrushOnBlack);
  gdi::SelectObject(dc, old);
}

}  // namespace

// The test comes before the cast, because a negative n turned into size_t would ask for an
// enormous string.
std::string RepeatChar(char c, int n) { return n <= 0 ? std::string() : std::string(size_t(n), c); }

std::string StripChar(const std::string& s, char c) {
  std::string out;
  for (char ch : s)
    if (ch != c) out += ch;
  return out;
}

std::string TrimLeadingBlanks(const std::string& s) {
  size_t first = s.find_first_not_of(' ');
  // An empty or all-blank string has no first character to keep; substr with npos would throw.
  return first == std::string::npos ? std::string() : s.substr(first);
}

std::string TrimTrailingBlanks(const std::string& s) {
  size_t last = s.find_last_not_of(' ');
  // last is an index and substr wants a length: for "ab" followed by two spaces last is 1 and 2
  // characters remain.
  return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

std::string TrimBlanks(const std::string& s) { return TrimLeadingBlanks(TrimTrailingBlanks(s)); }

void CheckOSResult(bool ok) {
  if (ok) return;
  // Saved before the message is built, since the library calls below may change errno. For the
  // same reason, call this directly after the operation it checks.
  int code = errno;
  throw EOSError(code,
                 "System Error.  Code: " + std::to_string(code) + ".\n" + std::strerror(code));
}

int DrawTextNoModify(TCanvas* canvas, const std::u16string& text, int count, unsigned flags,
                     TRect& rect) {
  gdi::RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
  gdi::HDC dc = canvas->GetHandle();
  gdi::SelectObject(dc, canvas->GetFont()->GetHandle());
  gdi::SetTextColor(dc, ColorToRGB(canvas->GetFont()->GetColor()));
  bool clear = canvas->GetBrush()->GetStyle() == bsClear;
  gdi::SetBkMode(dc, clear ? gdi::TRANSPARENT : gdi::OPAQUE);
  gdi::SetBkColor(dc, ColorToRGB(canvas->GetBrush()->GetColor()));
  // A negative count or one beyond the end means the whole text: 50 for a text of 12 units gives
  // 12. Units are UTF-16 code units, not characters.
  int n = count < 0 || size_t(count) > text.size() ? int(text.size()) : count;
  // DT_MODIFYSTRING would let the routine write into the buffer, which belongs to the caller's
  // constant string. The rectangle is copied back afterwards, so a measured size reaches the
  // caller.
  int height = DrawTextW(dc, text.data(), n, &r, flags & ~unsigned(DT_MODIFYSTRING));
  rect = TRect{r.left, r.top, r.right, r.bottom};
  return height;
}

// height comes before width here, while BitBlt wants width first. Both are int, so a mix-up in a
// call compiles without complaint.
bool BlitCopy(TCanvas* dest, int x, int y, gdi::DWORD rop, int sourceX, int sourceY,
              TCanvas* source, int height, int width) {
  return gdi::BitBlt(dest->GetHandle(), x, y, width, height, source->GetHandle(), sourceX, sourceY,
                     rop);
}

TBitmap* MakeEmbossedBitmap(TBitmap* glyph, TColor maskColor, TColor faceColor, bool withHighlight,
                            TColor shadowColor, TColor highlightColor) {
  auto result = std::make_unique<TBitmap>();
  result->SetPixelFormat(pf32bit);
  result->SetSize(glyph->GetWidth(), glyph->GetHeight());
  TCanvas* canvas = result->GetCanvas();
  canvas->GetBrush()->SetColor(faceColor);
  canvas->FillRect(TRect{0, 0, result->GetWidth(), result->GetHeight()});
  std::unique_ptr<TBitmap> mask = MakeMask(glyph, maskColor);
  // The highlight goes first so that the shadow covers it where they overlap. Shape pixel (2, 2)
  // lights (3, 3); if (3, 3) is in the shape too, it ends in shadowColor, which leaves a light
  // edge to the right and below.
  if (withHighlight) PaintShape(result.get(), mask.get(), 1, highlightColor);
  PaintShape(result.get(), mask.get(), 0, shadowColor);
  return result.release();
}

TBitmap* MakeDisabledBitmap(TBitmap* glyph, TColor maskColor) {
  return MakeEmbossedBitmap(glyph, maskColor, clBtnFace, true, clBtnShadow, clBtnHighlight);
}

// Returning early for an unchanged value avoids a second registration. Either component may be
// null. The template in the header passes a copy of its typed pointer as reference, and stores
// newValue in the real one when this returns true.
bool SwapComponentLinkImpl(TComponent* owner, TComponent* newValue, TComponent*& reference) {
  if (newValue == reference || owner == nullptr) return false;
  if (reference != nullptr) reference->RemoveFreeNotification(owner);
  reference = newValue;
  if (newValue != nullptr) newValue->FreeNotification(owner);
  return true;
}
