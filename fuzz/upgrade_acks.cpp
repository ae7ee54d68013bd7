// The firmware upgrade's acknowledgements in any mix: the device link writes
// both images of a firmware to a boot loader, and each of its replies to an image chunk comes
// as the input says: in time, late, after a stray acknowledgement, twice or
// cut short; the first byte says whether it refuses either image. However
// the replies come, the upgrade counts as done only when the boot loader
// accepted both images byte for byte, and the second image never follows a
// refused first one.
//
// Input: byte 0 bit 0 refuses the first image, bit 1 the second; every
// further byte gives the next chunk reply its fault (the byte modulo 5).

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/link_harness.h"
#include "tests/support/SimBootloader.h"

namespace {

const char kModel[] = "ESC_G60";
const char kHardware[] = "G60_HW1";

// Two images of 7 and 5 chunks: a first, middle and last chunk each.
std::vector<uint8_t> Image(size_t Size, uint8_t Seed) {
  std::vector<uint8_t> image(Size);
  for (size_t i = 0; i < Size; ++i) image[i] = static_cast<uint8_t>(Seed + i * 13 + (i >> 5));
  return image;
}
const std::vector<uint8_t> kFirst = Image(100, 7), kSecond = Image(64, 9);

// Whether a written frame carries a chunk of either image.
bool IsImageChunk(const std::vector<uint8_t>& Frame) {
  return Frame.size() > 8 && (Frame[1] == 12 || Frame[1] == 4) && Frame[2] == Frame.size() - 8;
}

constexpr TReplyFault kFaults[] = {TReplyFault::None, TReplyFault::Late, TReplyFault::Stray,
                                   TReplyFault::Duplicate, TReplyFault::Short};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  TLinkHarness& harness = TLinkHarness::Get();
  harness.Reset();
  auto device = std::make_unique<TSimBootloader>(kModel, kHardware, "OLD");
  TSimBootloader& loader = *device;
  loader.FailFirst = (Data[0] & 1) != 0;
  loader.FailSecond = (Data[0] & 2) != 0;
  loader.ExpectFirst = kFirst;
  loader.ExpectSecond = kSecond;
  harness.Device = &harness.Adapter.Plug(std::move(device));
  FuzzCheck(harness.Open(TDeviceLink::TDeviceKind::Controller), "the boot loader opens");

  // Connected to the boot loader, with the link held, as the upgrade finds
  // the link (the images' transfer reads nothing of the identity).
  TDeviceLink& link = *harness.Link;
  link.Connect();
  size_t next = 1;
  bool inTime = true;  // every reply so far came as asked
  harness.Device->ReplyFaults = [&](const std::vector<uint8_t>& Answered,
                                    const std::vector<uint8_t>&) {
    if (!IsImageChunk(Answered) || next >= Size) return TReplyFault::None;
    const TReplyFault fault = kFaults[Data[next++] % std::size(kFaults)];
    inTime = inTime && fault == TReplyFault::None;
    return fault;
  };

  link.WaitForHandshake();
  const bool done = link.WriteFirmwareImages(kFirst, kSecond) == protocol::TUpgradeResult::Done;

  const bool accepted = !loader.FailFirst && !loader.FailSecond && loader.FirstDone &&
                        loader.SecondDone && loader.FirstImage == kFirst &&
                        loader.SecondImage == kSecond;
  FuzzCheck(!done || accepted, "an upgrade counts as done only when both images were accepted");
  FuzzCheck(!inTime || loader.FailFirst || loader.FailSecond || done,
            "an upgrade whose every reply came as asked is done");
  if (loader.FailFirst) {
    bool second = false;
    for (const auto& frame : loader.ImageFrames) second = second || frame.Command == 4;
    FuzzCheck(!second, "the second image never follows a refused first one");
  }
  harness.Device->ReplyFaults = nullptr;
  return 0;
}
