/*
 * Takes two firmware images, each with its own buffer and expected chunk index, and leaves other
 * frames to the base controller. An image frame must pass the length and checksum tests before it
 * is recorded, stored and answered. Accepting the second image after the first counts as a
 * restart.
 */
#include "tests/support/SimBootloader.h"

#include "platform/rtl/Clock.h"

namespace {

constexpr uint8_t kFirstCommand = 12;
constexpr uint8_t kSecondCommand = 4;

bool IsConnect(const std::vector<uint8_t>& frame) {
  return frame.size() == 4 && frame[1] == 0 && frame[2] == 255;
}

}  // namespace

void TSimBootloader::OnFrame(const std::vector<uint8_t>& frame, TSimDevice& device) {
  if (frame.size() >= 8 && (frame[1] == kFirstCommand || frame[1] == kSecondCommand) &&
      frame.front() == Start && frame.back() == End) {
    if (!Silent) OnImageFrame(frame, device);
    return;
  }
  if (IsConnect(frame) && frame.front() == Start) ConnectTicks.push_back(GetTickCount());
  TSimController::OnFrame(frame, device);
}

bool TSimBootloader::CheckImage(uint8_t command) const {
  if (command == kFirstCommand) return !FailFirst && (!ExpectFirst || *ExpectFirst == FirstImage);
  return !FailSecond && (!ExpectSecond || *ExpectSecond == SecondImage);
}

void TSimBootloader::OnImageFrame(const std::vector<uint8_t>& frame, TSimDevice& device) {
  const uint8_t command = frame[1];
  const int n = frame[2];
  const int index = frame[3] + 256 * frame[4];
  // A damaged frame gets no answer and leaves no record.
  if (n > kSimChunk || static_cast<int>(frame.size()) != 8 + n) return;
  const uint16_t crc = SimCrc16Xmodem(frame.data(), static_cast<size_t>(5 + n));
  if (frame[5 + n] != (crc & 0xFF) || frame[6 + n] != (crc >> 8)) return;
  ImageFrames.push_back({GetTickCount(), command, index, n});
  // The fatal chunk is recorded in ImageFrames but not stored in its image.
  if (command == UnplugCommand && index == UnplugChunk) {
    device.SetPlugged(false);
    return;
  }

  const bool first = command == kFirstCommand;
  std::vector<uint8_t>& image = first ? FirstImage : SecondImage;
  int& expected = FExpectedIndex[first ? 0 : 1];
  // Chunk 0 starts the image afresh, even after it was accepted.
  if (index == 0) {
    image.clear();
    expected = 0;
    (first ? FirstDone : SecondDone) = false;
  }
  // With 3 expected, chunk 3 is stored, a repeated chunk 2 is answered again without being stored
  // twice, and chunk 5 is ignored.
  if (index == expected) {
    image.insert(image.end(), frame.begin() + 5, frame.begin() + 5 + n);
    ++expected;
  } else if (index != expected - 1) {
    return;  // out of order: no answer
  }
  if (DropImageAcks > 0) {
    --DropImageAcks;
    return;
  }
  // A full chunk is not taken as the last, so a 32-byte image needs an empty third chunk to end
  // it.
  if (n == kSimChunk) {
    device.Reply(SimShortFrame(Start, 2, End));
    return;
  }
  // The last chunk: the boot loader checks the whole image.
  if (!CheckImage(command)) {
    device.Reply(SimShortFrame(Start, 3, End));
    return;
  }
  bool& done = first ? FirstDone : SecondDone;
  // A repeated last chunk is acknowledged again without a second restart.
  if (!done) {
    done = true;
    (first ? FirstDoneTick : SecondDoneTick) = GetTickCount();
    if (!first && FirstDone) {
      ++Restarts;
      if (NewFirmware) SetInfoField(0, *NewFirmware);
      if (OnTaken) OnTaken();
    }
  }
  device.Reply(SimShortFrame(Start, 2, End));
}
