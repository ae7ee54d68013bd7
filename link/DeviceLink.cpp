// One frame in one HID report, in both directions, and the reaction to an
// adapter that vanished during a read or a write.

#include "link/DeviceLink.h"

#include <cstring>
#include <exception>

#include "platform/rtl/Clock.h"

using namespace hid;

namespace {

constexpr int kWriteTimeout = 300;
// A device that keeps talking cannot hold a send back for long.
constexpr int kMaxDrainedReports = 64;
// A report read carries the identifier byte and at least the frame's first
// byte; one of 64 bytes or more is no report of the link's.
constexpr int kShortestReportRead = 2;
constexpr int kLongestReportRead = 63;

}  // namespace

void TDeviceLink::Close() {
  if (FDevice) hid_close(FDevice);
  FDevice = nullptr;
}

int TDeviceLink::OutputReportLength() const {
  return FWriteLength > kReportBufferSize ? kReportBufferSize : FWriteLength;
}

bool TDeviceLink::WriteAdapterReport(const uint8_t* buffer) {
  const int reportLength = OutputReportLength();
  if (reportLength <= 0) return false;
  const int written =
      hid_write_to(FDevice, buffer, static_cast<size_t>(reportLength), kWriteTimeout);
  // An error, not a time-out: the adapter was pulled out while its handle
  // was open. No notice of the removal may come (or it comes later), and
  // nothing else would find out: a scan would poll nothing for good.
  if (written < 0 && FDevice) NoteAdapterLost();
  return written > 0;
}

// The frames' reads, the reads that take unread replies off and the channel
// tuning's replies all read here: a read that raises means the adapter has
// gone, whichever of them meets it.
int TDeviceLink::ReadAdapterReport(uint8_t* buffer, int timeout, bool pump) {
  if (pump) ProcessMessages();
  const int reportLength = FReadLength > kReportBufferSize ? kReportBufferSize : FReadLength;
  try {
    return hid_read_timeout(FDevice, buffer,
                            static_cast<size_t>(reportLength < 0 ? 0 : reportLength), timeout);
  } catch (const std::exception&) {
    NoteAdapterLost();
    return -1;
  }
}

void TDeviceLink::CountAdapterLoss() {
  ++FAdapterLosses;
  if (FAwaitingVerdict) FVerdictLost = true;
}

void TDeviceLink::NoteAdapterLost() {
  CountAdapterLoss();
  FView.AdapterLost();
}

// The notice may come after a read has found the adapter gone: the owner has
// closed it then, and the loss is not counted twice.
void TDeviceLink::RemovalNoticed(const std::string& path) {
  if (FDevice && RemovalIsTheAdapters(path)) CountAdapterLoss();
}

int TDeviceLink::ReportIdForFrameLength(int length) {
  for (const protocol::TReportLength& report : protocol::kReportLengths)
    if (length == report.FrameLength) return report.Id;
  return protocol::kOtherLengthReportId;
}

int TDeviceLink::FrameLengthForReportId(int id) {
  for (const protocol::TReportLength& report : protocol::kReportLengths)
    if (id == report.Id || id == report.ReplyId) return report.FrameLength;
  return protocol::kLongFrameLength;
}

bool TDeviceLink::WriteReport(const uint8_t* frame, int length) {
  if (!FDevice) return false;
  if (length < 1 || length > kReportBufferSize - 1) return false;
  uint8_t buffer[kReportBufferSize] = {};
  buffer[0] = static_cast<uint8_t>(ReportIdForFrameLength(length));
  std::memcpy(buffer + 1, frame, static_cast<size_t>(length));
  return WriteAdapterReport(buffer);
}

bool TDeviceLink::ReadReport(uint8_t* destination, int timeout, int* frameLength) {
  if (!FDevice) return false;
  uint8_t buffer[kReportBufferSize] = {};
  const int count = ReadAdapterReport(buffer, timeout, true);
  return FrameFromReport(buffer, count, destination, frameLength);
}

bool TDeviceLink::FrameFromReport(const uint8_t* buffer, int count, uint8_t* destination,
                                  int* frameLength) const {
  if (count < kShortestReportRead || count > kLongestReportRead) return false;
  const int length = FrameLengthForReportId(buffer[0]);
  if (buffer[1] != FFrameStart || buffer[length] != FFrameEnd) return false;
  std::memcpy(destination, buffer + 1, static_cast<size_t>(length));
  if (frameLength) *frameLength = length;
  return true;
}

bool TDeviceLink::IsShortFrame(const uint8_t* frame, uint8_t command) const {
  return frame[0] == FFrameStart && frame[protocol::kCommandAt] == command &&
         frame[protocol::kComplementAt] == protocol::Complement(command) &&
         frame[protocol::kShortFrameLength - 1] == FFrameEnd;
}

// Acknowledgements carry no chunk or command of their own: a reply that is
// read must be the reply to the frame just sent. Whatever the adapter holds
// unread before a frame goes out is stale (a late or repeated answer to an
// earlier frame) or stray, and is taken off here, without waiting.
TDeviceLink::TDrainedReplies TDeviceLink::DrainInput() {
  TDrainedReplies drained;
  for (int i = 0; i < kMaxDrainedReports && FDevice; ++i) {
    uint8_t buffer[kReportBufferSize] = {};
    const int count = ReadAdapterReport(buffer, 0, false);
    if (count <= 0) break;
    uint8_t frame[kReportBufferSize] = {};
    if (!FrameFromReport(buffer, count, frame, nullptr)) {
      ++drained.Unreadable;
      continue;
    }
    if (IsShortFrame(frame, protocol::kAck)) ++drained.Acks;
    if (IsShortFrame(frame, protocol::kNak)) ++drained.Naks;
  }
  return drained;
}

void TDeviceLink::WaitMs(uint32_t milliseconds) { WaitSince(GetTickCount(), milliseconds); }
