/*
 * Plays a speed controller that answers link frames for tests. OnFrame sorts frames by markers and
 * command and replies through the device it is given. A read request makes StartBlock copy the
 * block and send chunk 0; from then on the peer drives the transfer, an acknowledgement asking for
 * the next chunk and a NAK for the same one again. Written chunks gather in OnDataFrame until a
 * short one closes the block. The fault knobs spoil or withhold answers along the way.
 */
#include "tests/support/SimController.h"

#include <algorithm>

TSimController::TSimController(std::string model, std::string hardware, std::string firmware)
    : Info(80, 0), Settings(240, 0) {
  SetInfoField(0, firmware);
  SetInfoField(16, hardware);
  SetInfoField(32, model);
  // As 7 is odd, all 240 bytes differ modulo 256, so a misplaced chunk shows up: byte 36 is 253,
  // byte 37 wraps to 4.
  for (size_t i = 0; i < Settings.size(); ++i) Settings[i] = static_cast<uint8_t>(i * 7 + 1);
}

// Zeroing first keeps a shorter text from leaving the old one's tail. Text past 16 bytes is cut,
// and a full 16 has no terminating zero. With 80 bytes in Info the offset may be 64 at most.
void TSimController::SetInfoField(int offset, const std::string& text) {
  std::fill(Info.begin() + offset, Info.begin() + offset + 16, 0);
  std::copy_n(text.begin(), std::min<size_t>(text.size(), 16), Info.begin() + offset);
}

void TSimController::SetInfoBytes(int offset, const std::vector<uint8_t>& bytes) {
  std::copy(bytes.begin(), bytes.end(), Info.begin() + offset);
}

bool TSimController::OwnFrame(const std::vector<uint8_t>& frame) const {
  return frame.size() >= 4 && frame.front() == Start && frame.back() == End;
}

void TSimController::OnFrame(const std::vector<uint8_t>& frame, TSimDevice& device) {
  if (Silent || frame.size() < 4) return;
  // The data-link mode command always travels with the data link's markers.
  if (frame.size() == 8 && frame[0] == 0xA8 && frame[1] == 21 && frame[7] == 0x8A) {
    LastDataLinkMode = frame;
    device.Reply(SimShortFrame(0xA8, 21, 0x8A));
    return;
  }
  if (!OwnFrame(frame)) return;
  const uint8_t command = frame[1];
  if (SimIsShortFrame(frame, 0)) {
    ++Handshakes;
    if (IgnoreHandshakes > 0) {
      --IgnoreHandshakes;
      return;
    }
    device.Reply(SimShortFrame(Start, 1, End));
  } else if (SimIsShortFrame(frame, 5)) {
    ++Disconnects;
  } else if (SimIsShortFrame(frame, 2)) {
    if (FOutDone) return;
    ++FOutIndex;
    SendChunk(device);
  } else if (SimIsShortFrame(frame, 3)) {
    ++Naks;
    if (!FOutDone) SendChunk(device);
  } else if (command == 7 && frame.size() == 8) {
    ++InfoRequests;
    if (OnInfoRequest) OnInfoRequest();
    if (!IgnoreInfo) StartBlock(7, Info, device);
  } else if ((command == 9 || command == 10) && (frame.size() == 9 || frame.size() == 8)) {
    LastModeFrame = frame;
    if (command == 10) {
      if (RefuseDefaults) {
        device.Reply(SimShortFrame(Start, 3, End));
        return;
      }
      ++Defaults;
      if (!FactorySettings.empty()) Settings = FactorySettings;
      if (OnTaken) OnTaken();
      device.Reply(SimShortFrame(Start, 2, End));
      return;
    }
    ++SettingsRequests;
    if (OnSettingsRequest) OnSettingsRequest();
    if (!IgnoreSettings) StartBlock(9, Settings, device);
  } else if (command == 8) {
    OnDataFrame(frame, device);
  }
}

void TSimController::StartBlock(uint8_t command, const std::vector<uint8_t>& data,
                                TSimDevice& device) {
  // A positive count runs down to zero, a negative one stays and refuses every request. Marking
  // the outgoing block done keeps a later acknowledgement from resuming an older transfer.
  if (NakRequests != 0) {
    if (NakRequests > 0) --NakRequests;
    FOutDone = true;
    device.Reply(SimShortFrame(Start, 3, End));
    return;
  }
  FOutCommand = command;
  FOut = data;
  FOutIndex = 0;
  FOutDone = false;
  SendChunk(device);
}

void TSimController::SendChunk(TSimDevice& device) {
  const int offset = kSimChunk * FOutIndex;
  // A block that exactly fills its last chunk still needs an empty one to close it, hence > and
  // not >=. With 16-byte chunks, 80 bytes go out as chunks 0 to 4 and an empty chunk 5;
  // acknowledging that gives offset 96 and ends the block.
  if (offset > static_cast<int>(FOut.size())) {
    FOutDone = true;
    return;
  }
  const int n = std::min(kSimChunk, static_cast<int>(FOut.size()) - offset);
  uint8_t command = FOutCommand;
  uint16_t index = static_cast<uint16_t>(FOutIndex);
  uint8_t start = Start;
  TChunkFault fault{};
  bool faulty = false;
  if (auto it = ChunkFaults.find(FOutIndex); it != ChunkFaults.end()) {
    fault = it->second;
    faulty = true;
    // Erased before sending, so the repeat after a NAK goes out unspoiled.
    ChunkFaults.erase(it);
  }
  if (faulty && fault == TChunkFault::WrongIndex) ++index;
  if (faulty && fault == TChunkFault::WrongMarkers) start = 0xA6;
  const bool endFrame =
      faulty && (fault == TChunkFault::EndFrame || fault == TChunkFault::FarEndFrame);
  if (endFrame) command = static_cast<uint8_t>(FOutCommand + 1);
  if (faulty && fault == TChunkFault::FarEndFrame) index = static_cast<uint16_t>(index + 7);
  std::vector<uint8_t> frame = SimDataFrame(start, command, index, FOut.data() + offset, n, End);
  if (faulty) {
    switch (fault) {
      case TChunkFault::BadCrc:
        frame[5 + n] ^= 0xFF;
        break;
      case TChunkFault::HugeLength:
        frame[2] = 200;
        break;
      case TChunkFault::Drop:
        return;
      case TChunkFault::ShortReport:
        device.ReplyRaw({SimReportId(frame.size())});
        return;
      case TChunkFault::OverlongReport: {
        std::vector<uint8_t> report(64, 0);
        report[0] = SimReportId(frame.size());
        std::copy(frame.begin(), frame.end(), report.begin() + 1);
        device.ReplyRaw(report);
        return;
      }
      default:
        break;
    }
  }
  device.Reply(frame);
}

void TSimController::KeepWrite() {
  LastWrite = FIn;
  // The sign is tested first, because a negative offset added to the unsigned size would wrap.
  if (KeepWritesAt < 0 || KeepWritesAt + FIn.size() > Settings.size()) return;
  std::copy(FIn.begin(), FIn.end(), Settings.begin() + KeepWritesAt);
}

void TSimController::OnDataFrame(const std::vector<uint8_t>& frame, TSimDevice& device) {
  const int n = frame[2];
  const int index = frame[3] + 256 * frame[4];
  if (n > kSimChunk || static_cast<int>(frame.size()) != 8 + n) return;
  const uint16_t crc = SimCrc16Xmodem(frame.data(), 5 + n);
  if (frame[5 + n] != (crc & 0xFF) || frame[6 + n] != (crc >> 8)) return;
  if (index == 0) {
    FIn.clear();
    FInIndex = 0;
  }
  if (n < kSimChunk && RefuseBlocks && (index == FInIndex || index == FInIndex - 1)) {
    device.Reply(SimShortFrame(Start, 3, End));
    return;
  }
  // A repeat of the chunk just taken is acknowledged again but not stored twice, as happens after
  // a dropped acknowledgement: once chunk 3 is in, FInIndex is 4 and index 3 still gets its
  // answer.
  if (index == FInIndex) {
    FIn.insert(FIn.end(), frame.begin() + 5, frame.begin() + 5 + n);
    ++FInIndex;
    if (n < kSimChunk) {
      KeepWrite();
      if (OnTaken) OnTaken();
    }
  } else if (index != FInIndex - 1) {
    return;  // out of order: no acknowledgement
  }
  // The chunk is stored by now; the knobs below withhold only the answer.
  if (RejectWrites) return;
  if (DropAcks > 0) {
    --DropAcks;
    return;
  }
  device.Reply(SimShortFrame(Start, 2, End));
}
