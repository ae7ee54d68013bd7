// Block transfers: data larger than one report, moved in acknowledged chunks
// of 16 bytes.

#include <algorithm>
#include <cstring>

#include "link/Crc.h"
#include "link/DeviceLink.h"
#include "link/FrameLength.h"
#include "link/LinkDebug.h"
#include "platform/rtl/Clock.h"

namespace {

constexpr int kChunk = 16;
constexpr int kWriteAttempts = 20;
constexpr uint32_t kAttemptSpacing = 150;
constexpr uint32_t kChunkPause = 10;
constexpr int kReadPasses = 10;
constexpr int kReadMisses = 10;
constexpr int kReadTimeout = 150;
constexpr int kLogRing = 192;

}  // namespace

// Acknowledgements carry no chunk index, so the reply read after a chunk must
// be the reply to that chunk: what the adapter holds unread is taken off
// before every copy goes out, answers still due to earlier copies of an
// accepted chunk are awaited before the next chunk, and a rejection that
// cannot be placed, or that follows the last chunk's acceptance, fails the
// block rather than let it pass for written.
//
// The last chunk's answer is the device's verdict on the whole block. Once
// any reply of the block went astray (a wait without an answer, a stale,
// doubled or unreadable report), the acknowledgement read after the last
// chunk's first copy may be a late answer to an earlier chunk: it counts only
// when a further copy of the last chunk is acknowledged too. Every reply to
// the first copy has arrived or been given up by then, and a refusal among
// them fails the block.
// The adapter pulled out once the last chunk has gone and before its answer
// came leaves the block's fate unknown (VerdictLost): the device may have
// taken it.
bool TDeviceLink::WriteBlock(uint8_t command, const uint8_t* data, int postDelay, int length) {
  FView.ShowActivity(true);
  FVerdictLost = false;
  const bool lcdCard = FMode == TDeviceKind::ProgramCard;
  bool ok = false;
  try {
    int k = 0, a = 0;
    int copies = 0, replies = 0;  // of chunk k: written, and answered
    bool doubt = false;           // a reply of the block went astray
    uint32_t attemptStart = 0;
    uint8_t frame[kLongestFrame];
    for (;;) {
      ProcessMessages();
      if (a >= kWriteAttempts || !FConnected || !FView.OperationGoesOn()) {
        FConnected = false;
        break;
      }
      if (a > 0) WaitSince(attemptStart, kAttemptSpacing);
      attemptStart = GetTickCount();
      const int n = std::clamp(length - kChunk * k, 0, kChunk);
      if (lcdCard && n < kChunk) FView.ShowProgressWindow();
      FView.AdvanceProgress(n);
      const int frameLength =
          BuildDataFrame(command, static_cast<uint16_t>(k), data + kChunk * k, n, frame);
      WaitMs(kChunkPause);
      if (!TakeStaleReplies(copies - replies, replies, doubt)) break;
      if (!WriteReport(frame, frameLength)) {
        ++a;
        continue;
      }
      ++copies;
      if (n < kChunk) FAwaitingVerdict = true;
      if (lcdCard && n < kChunk) {
        if (postDelay > 0) WaitMs(static_cast<uint32_t>(postDelay));
        ok = true;
        break;
      }
      const protocol::TReply answer = WaitAck(protocol::kAck);
      if (answer != protocol::TReply::None) ++replies;
      if (answer != protocol::TReply::Expected) {
        LinkDebugText("Recv Error");
        doubt = true;
        ++a;
        continue;
      }
      if (!SettleReplies(copies - replies, doubt)) break;
      if (n < kChunk && doubt && copies < 2) {
        ++a;  // the verdict is asked for again
        continue;
      }
      if (n < kChunk) {
        ok = postDelay <= 0 || ListenForRejection(static_cast<uint32_t>(postDelay));
        break;
      }
      a = 0;
      ++k;
      copies = replies = 0;
    }
  } catch (const std::exception&) {
    ok = false;
  }
  FAwaitingVerdict = false;
  if (ok) FVerdictLost = false;
  FView.ShowActivity(false);
  return ok;
}

// Takes off the replies waiting unread before a copy of a chunk goes out. Up
// to outstanding of them answer the chunk's earlier copies; the rest are
// stray. A negative acknowledgement among replies that cannot all be placed
// may have been meant for any chunk: false.
bool TDeviceLink::TakeStaleReplies(int outstanding, int& replies, bool& doubt) {
  const TDrainedReplies stale = DrainInput();
  const int answers = stale.Acks + stale.Naks;
  if (answers + stale.Unreadable > 0) doubt = true;
  if (stale.Naks > 0 && answers > outstanding) return false;
  replies += std::min(answers, outstanding);
  return true;
}

// A chunk was accepted while answers to its earlier copies are still due:
// each is awaited for one acknowledgement wait (a copy the device never got
// has none, and one that comes later leaves the block in doubt). False when
// one of them is anything but an acknowledgement.
bool TDeviceLink::SettleReplies(int outstanding, bool& doubt) {
  if (outstanding > 0) doubt = true;
  for (; outstanding > 0; --outstanding) {
    const protocol::TReply answer = WaitAck(protocol::kAck);
    if (answer == protocol::TReply::None) return true;
    if (answer != protocol::TReply::Expected) return false;
  }
  return true;
}

// The post-delay after the last chunk, listening: a negative acknowledgement
// arriving in it means the acknowledgement read for the last chunk answered
// something else, and the device refused the block. The time left is
// measured again after the messages are pumped, so that the listen ends when
// the delay has passed, not a pump later.
bool TDeviceLink::ListenForRejection(uint32_t ms) {
  const uint32_t start = GetTickCount();
  const auto left = [&] {
    const uint32_t passed = GetTickCount() - start;
    return passed >= ms ? 0u : ms - passed;
  };
  while (left() > 0) {
    ProcessMessages();
    if (left() == 0) break;
    if (!FDevice) {
      WaitSince(start, ms);
      break;
    }
    uint8_t buffer[kReportBufferSize] = {};
    const int timeout = static_cast<int>(std::min<uint32_t>(left(), kReadTimeout));
    const int count = ReadAdapterReport(buffer, timeout, false);
    uint8_t frame[kLongestFrame] = {};
    if (FrameFromReport(buffer, count, frame, nullptr) && IsShortFrame(frame, protocol::kNak))
      return false;
  }
  return true;
}

// Every return to the start of a pass counts as a pass: a device that answers
// each pass with the negative acknowledgement, or an adapter that refuses
// every write, ends the read with failure after kReadPasses passes.
bool TDeviceLink::ReadBlock(uint8_t command, uint8_t* destination, bool ackFirst) {
  FView.ShowActivity(true);
  std::memset(FBlockBuffer, 0, sizeof(FBlockBuffer));
  FEndFrame = false;
  bool ok = false;
  try {
    bool done = false;
    // A new pass of the log read starts again at its first record: the rings
    // an earlier pass handed on are not handed on twice.
    int ringsHanded = 0;
    for (int p = 0; !done; ++p) {
      ProcessMessages();
      if (p >= kReadPasses || !FView.OperationGoesOn()) break;
      int k = 0, s = 0, m = 0, ring = 0;
      // Until a chunk of this pass has arrived, a repeated reply asks for the
      // chunk again rather than acknowledging one that never came.
      uint8_t r = protocol::kNak;
      if (!SendCommand(command)) continue;
      if (ackFirst && WaitAck(protocol::kAck) != protocol::TReply::Expected) continue;
      for (;;) {
        ProcessMessages();
        FView.ShowReceived(s);
        if (m >= kReadMisses || !FView.OperationGoesOn()) break;
        uint8_t frame[kLongestFrame] = {};
        int frameLength = 0;
        if (!ReadReport(frame, kReadTimeout, &frameLength)) {
          ++m;
          if (m % 3 == 0 && !SendCommand(r)) break;
          continue;
        }
        if (IsShortFrame(frame, protocol::kNak)) break;
        const int n = frame[2];
        const int index = frame[3] + 256 * frame[4];
        // The chunk length comes from the device: it must be a chunk's and fit
        // the frame that arrived.
        bool framed = false;
        if (n <= kChunk && 8 + n <= frameLength) {
          const uint16_t crc = Crc16Ccitt(frame, static_cast<uint32_t>(5 + n));
          framed = frame[0] == FFrameStart && frame[5 + n] == (crc & 0xFF) &&
                   frame[6 + n] == (crc >> 8) && frame[7 + n] == FFrameEnd;
        }
        // An end frame is the chunk awaited too: one with another index is
        // a stray or stale frame and is refused as a bad chunk is.
        if (framed && frame[1] == command + 1 && index == k) {
          std::memcpy(destination, frame, kChunk);
          ok = done = FEndFrame = true;
          break;
        }
        if (framed && frame[1] == command && index == k) {
          const int offset = command == protocol::kLogCommand ? kChunk * (k % 12) : kChunk * k;
          if (offset + n > kBlockBufferSize) {
            done = true;  // longer than any block: give up rather than overrun
            break;
          }
          m = 0;
          r = protocol::kAck;
          std::memcpy(FBlockBuffer + offset, frame + 5, static_cast<size_t>(n));
          s += n;
          ++k;
        } else {
          ++m;
          r = protocol::kNak;
        }
        if (!SendCommand(r)) break;
        if (command == protocol::kLogCommand && m == 0 && (s == kLogRing || n < kChunk)) {
          if (FOnLogRecords && ring >= ringsHanded) {
            FOnLogRecords(FBlockBuffer, s);
            ringsHanded = ring + 1;
          }
          ++ring;
          s = 0;
        }
        if (n < kChunk && m == 0) {
          std::memcpy(destination, FBlockBuffer, static_cast<size_t>(s));
          ok = done = true;
          break;
        }
      }
    }
  } catch (const std::exception&) {
    ok = false;
  }
  FView.ShowActivity(false);
  return ok;
}
