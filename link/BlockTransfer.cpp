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

constexpr int kChunk = protocol::kChunkLength;
constexpr int kWriteAttempts = 20;
constexpr uint32_t kAttemptSpacing = 150;
constexpr uint32_t kChunkPause = 10;
constexpr int kReadPasses = 10;
constexpr int kReadMisses = 10;
// Every third miss in a row asks for the chunk again.
constexpr int kMissesBeforeAsking = 3;
constexpr int kReadTimeout = 150;
constexpr int kLogRing = protocol::kLogRingChunks * kChunk;

}  // namespace

// A block write's state: the chunk being written, its copies written and
// answered, the failed attempts at it, and whether a reply of the block went
// astray.
struct TDeviceLink::TBlockWrite {
  int Chunk = 0;
  int Copies = 0;
  int Replies = 0;
  int Failures = 0;
  bool Doubt = false;
  uint32_t AttemptStart = 0;
};

// What one copy of a chunk gives: the next attempt (at the same chunk or the
// next one), the block written, or the block failed.
enum class TDeviceLink::TWriteStep { Again, Written, Failed };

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
  bool ok = false;
  try {
    TBlockWrite write;
    for (;;) {
      ProcessMessages();
      if (write.Failures >= kWriteAttempts || !FConnected || !FView.OperationGoesOn()) {
        FConnected = false;
        break;
      }
      const TWriteStep step = WriteChunkCopy(command, data, postDelay, length, write);
      if (step == TWriteStep::Again) continue;
      ok = step == TWriteStep::Written;
      break;
    }
  } catch (const std::exception&) {
    ok = false;
  }
  FAwaitingVerdict = false;
  if (ok) FVerdictLost = false;
  FView.ShowActivity(false);
  return ok;
}

// One copy of the chunk write.Chunk, and its answer. The program card does
// not answer its last chunk: once it has gone, the post-delay passes and the
// block counts as written.
TDeviceLink::TWriteStep TDeviceLink::WriteChunkCopy(uint8_t command, const uint8_t* data,
                                                    int postDelay, int length, TBlockWrite& write) {
  if (write.Failures > 0) WaitSince(write.AttemptStart, kAttemptSpacing);
  write.AttemptStart = GetTickCount();
  const int chunkLength = std::clamp(length - kChunk * write.Chunk, 0, kChunk);
  const bool last = chunkLength < kChunk;
  const bool lcdCard = FMode == TDeviceKind::ProgramCard;
  if (lcdCard && last) FView.ShowProgressWindow();
  FView.AdvanceProgress(chunkLength);
  uint8_t frame[kLongestFrame];
  const int frameLength = BuildDataFrame(command, static_cast<uint16_t>(write.Chunk),
                                         data + kChunk * write.Chunk, chunkLength, frame);
  WaitMs(kChunkPause);
  if (!TakeStaleReplies(write.Copies - write.Replies, write.Replies, write.Doubt))
    return TWriteStep::Failed;
  if (!WriteReport(frame, frameLength)) {
    ++write.Failures;
    return TWriteStep::Again;
  }
  ++write.Copies;
  if (last) FAwaitingVerdict = true;
  if (lcdCard && last) {
    if (postDelay > 0) WaitMs(static_cast<uint32_t>(postDelay));
    return TWriteStep::Written;
  }
  const protocol::TReply answer = WaitAck(protocol::kAck);
  if (answer != protocol::TReply::None) ++write.Replies;
  if (answer != protocol::TReply::Expected) {
    LinkDebugText("Recv Error");
    write.Doubt = true;
    ++write.Failures;
    return TWriteStep::Again;
  }
  if (!SettleReplies(write.Copies - write.Replies, write.Doubt)) return TWriteStep::Failed;
  if (last && write.Doubt && write.Copies < 2) {
    ++write.Failures;  // the verdict is asked for again
    return TWriteStep::Again;
  }
  if (last) {
    const bool kept = postDelay <= 0 || ListenForRejection(static_cast<uint32_t>(postDelay));
    return kept ? TWriteStep::Written : TWriteStep::Failed;
  }
  ++write.Chunk;
  write.Failures = write.Copies = write.Replies = 0;
  return TWriteStep::Again;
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
  // The delay may have passed while the messages were pumped: what the device
  // sent meanwhile is still looked at, without waiting, so a refusal that came
  // in time is not missed for the time the program spent elsewhere.
  return !FDevice || DrainInput().Naks == 0;
}

// A block read's pass: the chunk awaited (its index), the bytes received (of
// the block, or of the log's ring), the misses in a row (waits without a
// frame, bad chunks), the log's ring being received, and the reply that
// asks for the chunk again. Until a chunk of the pass has arrived, that
// reply is the negative acknowledgement rather than the acknowledgement of
// a chunk that never came.
struct TDeviceLink::TBlockPass {
  int Chunk = 0;
  int Received = 0;
  int Misses = 0;
  int Ring = 0;
  uint8_t AskAgain = protocol::kNak;
};

// How a pass ends, or goes on: broken off (another pass follows), the block
// whole, the block given up (longer than the buffer), or the next frame.
enum class TDeviceLink::TPassEnd { BrokenOff, Whole, GivenUp, Going };

// Every return to the start of a pass counts as a pass: a device that answers
// each pass with the negative acknowledgement, or an adapter that refuses
// every write, ends the read with failure after kReadPasses passes.
bool TDeviceLink::ReadBlock(uint8_t command, uint8_t* destination, bool ackFirst) {
  FView.ShowActivity(true);
  std::memset(FBlockBuffer, 0, sizeof(FBlockBuffer));
  FEndFrame = false;
  bool ok = false;
  try {
    // A new pass of the log read starts again at its first record: the rings
    // an earlier pass handed on are not handed on twice.
    int ringsHanded = 0;
    for (int pass = 0;; ++pass) {
      ProcessMessages();
      if (pass >= kReadPasses || !FView.OperationGoesOn()) break;
      const TPassEnd end = ReadBlockPass(command, destination, ackFirst, ringsHanded);
      if (end == TPassEnd::BrokenOff) continue;
      ok = end == TPassEnd::Whole;
      break;
    }
  } catch (const std::exception&) {
    ok = false;
  }
  FView.ShowActivity(false);
  return ok;
}

TDeviceLink::TPassEnd TDeviceLink::ReadBlockPass(uint8_t command, uint8_t* destination,
                                                 bool ackFirst, int& ringsHanded) {
  TBlockPass pass;
  if (!SendCommand(command)) return TPassEnd::BrokenOff;
  if (ackFirst && WaitAck(protocol::kAck) != protocol::TReply::Expected) return TPassEnd::BrokenOff;
  for (;;) {
    ProcessMessages();
    FView.ShowReceived(pass.Received);
    if (pass.Misses >= kReadMisses || !FView.OperationGoesOn()) return TPassEnd::BrokenOff;
    uint8_t frame[kLongestFrame] = {};
    int frameLength = 0;
    if (!ReadReport(frame, kReadTimeout, &frameLength)) {
      ++pass.Misses;
      if (pass.Misses % kMissesBeforeAsking == 0 && !SendCommand(pass.AskAgain))
        return TPassEnd::BrokenOff;
      continue;
    }
    if (IsShortFrame(frame, protocol::kNak)) return TPassEnd::BrokenOff;
    const TPassEnd end = TakeChunk(command, frame, frameLength, destination, pass, ringsHanded);
    if (end != TPassEnd::Going) return end;
  }
}

// Whether frame, frameLength bytes long, is a whole data frame with checksum:
// its data length a chunk's at most, and within the frame that arrived (the
// length comes from the device).
bool TDeviceLink::IsDataFrame(const uint8_t* frame, int frameLength) const {
  using namespace protocol;
  const int n = frame[kDataLengthAt];
  if (n > kChunk || kFrameOverhead + n > frameLength) return false;
  const uint16_t crc = Crc16Ccitt(frame, static_cast<uint32_t>(kDataAt + n));
  return frame[0] == FFrameStart && frame[kDataAt + n] == (crc & 0xFF) &&
         frame[kDataAt + n + 1] == (crc >> 8) && frame[kDataAt + n + 2] == FFrameEnd;
}

// A frame that arrived in a pass: the chunk awaited is kept and
// acknowledged, anything else counts as a miss and asks for the chunk
// again. An end frame is the chunk awaited too: one with another index is a
// stray or stale frame and is refused as a bad chunk is.
TDeviceLink::TPassEnd TDeviceLink::TakeChunk(uint8_t command, const uint8_t* frame, int frameLength,
                                             uint8_t* destination, TBlockPass& pass,
                                             int& ringsHanded) {
  using namespace protocol;
  const int chunkLength = frame[kDataLengthAt];
  const int index = frame[kIndexLowAt] + 256 * frame[kIndexHighAt];
  const bool awaited = IsDataFrame(frame, frameLength) && index == pass.Chunk;
  if (awaited && frame[kCommandAt] == EndFrameCommand(command)) {
    std::memcpy(destination, frame, kChunk);
    FEndFrame = true;
    return TPassEnd::Whole;
  }
  if (awaited && frame[kCommandAt] == command) {
    // The log's rings each fill the buffer from its start.
    const int place = command == kLogCommand ? pass.Chunk % kLogRingChunks : pass.Chunk;
    const int offset = kChunk * place;
    if (offset + chunkLength > kBlockBufferSize)
      return TPassEnd::GivenUp;  // longer than any block: give up rather than overrun
    pass.Misses = 0;
    pass.AskAgain = kAck;
    std::memcpy(FBlockBuffer + offset, frame + kDataAt, static_cast<size_t>(chunkLength));
    pass.Received += chunkLength;
    ++pass.Chunk;
  } else {
    ++pass.Misses;
    pass.AskAgain = kNak;
  }
  if (!SendCommand(pass.AskAgain)) return TPassEnd::BrokenOff;
  const bool taken = pass.Misses == 0;
  const bool last = chunkLength < kChunk;
  if (command == kLogCommand && taken && (pass.Received == kLogRing || last)) {
    if (FOnLogRecords && pass.Ring >= ringsHanded) {
      FOnLogRecords(FBlockBuffer, pass.Received);
      ringsHanded = pass.Ring + 1;
    }
    ++pass.Ring;
    pass.Received = 0;
  }
  if (!last || !taken) return TPassEnd::Going;
  std::memcpy(destination, FBlockBuffer, static_cast<size_t>(pass.Received));
  return TPassEnd::Whole;
}
