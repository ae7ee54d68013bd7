/*
 * Serves the log one chunk at a time, driven by the program's short frames. A request sets
 * FLogIndex to 0, an acknowledgement moves it on and a negative one repeats the chunk. FLogActive
 * decides whether those short frames belong to the log or go to the base controller.
 */
#include "tests/support/SimAnalyzer.h"

#include <algorithm>
#include <bit>

namespace {

constexpr uint8_t kLogCommand = 14;

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

}  // namespace

TSimAnalyzer::TSimAnalyzer() : TSimController("MOTOR_CHECKER", "MC01", "V1.0.0") {}

std::vector<uint8_t> TSimAnalyzer::EncodeSample(const TSimLogSample& sample) {
  std::vector<uint8_t> bytes;
  PutBigEndian(bytes, static_cast<uint32_t>(sample.Speed));
  PutBigEndian(bytes, std::bit_cast<uint32_t>(sample.Voltage));
  // The float's bits are sent unchanged: 1.0 becomes 3F 80 00 00.
  PutBigEndian(bytes, std::bit_cast<uint32_t>(sample.Current));
  return bytes;
}

void TSimAnalyzer::SetSamples(const std::vector<TSimLogSample>& samples) {
  Log.clear();
  for (const TSimLogSample& sample : samples) {
    const std::vector<uint8_t> bytes = EncodeSample(sample);
    Log.insert(Log.end(), bytes.begin(), bytes.end());
  }
}

void TSimAnalyzer::OnFrame(const std::vector<uint8_t>& frame, TSimDevice& device) {
  // Once cut, even the handshake gets no answer.
  if (FCut) return;
  const bool own = frame.size() >= 4 && frame.front() == Start && frame.back() == End;
  if (own && frame.size() == 8 && frame[1] == kLogCommand) {
    ++LogRequests;
    FLogActive = true;
    FLogIndex = 0;
    device.Reply(SimShortFrame(Start, 2, End));
    SendLogChunk(device);
    return;
  }
  if (own && FLogActive && SimIsShortFrame(frame, 2)) {
    ++FLogIndex;
    SendLogChunk(device);
    return;
  }
  if (own && FLogActive && SimIsShortFrame(frame, 3)) {
    ++LogNaks;
    SendLogChunk(device);
    return;
  }
  // Any other command ends a log transfer: the analyzer serves one at a time.
  FLogActive = false;
  TSimController::OnFrame(frame, device);
}

void TSimAnalyzer::SendLogChunk(TSimDevice& device) {
  const int offset = kSimChunk * FLogIndex;
  // An offset equal to the size still sends an empty chunk: 32 bytes go as 16, 16 and 0, and the
  // next acknowledgement gives offset 48 and ends the transfer.
  if (offset > static_cast<int>(Log.size())) {
    FLogActive = false;  // the end chunk was acknowledged
    return;
  }
  // FChunksSent includes repeats and is not reset by a new request.
  if (CutAfterChunks >= 0 && FChunksSent >= CutAfterChunks) {
    FCut = true;
    return;
  }
  const int n = std::min(kSimChunk, static_cast<int>(Log.size()) - offset);
  device.Reply(SimDataFrame(Start, kLogCommand, static_cast<uint16_t>(FLogIndex),
                            Log.data() + offset, n, End));
  ++FChunksSent;
}
