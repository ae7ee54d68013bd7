// Modbus replies of a channel behind the data link box, as the channel
// tuning exchanges them: a read of the channel's registers and a write, each
// request in a 49-byte report of its own, on whatever the box answers.

#include "fuzz/link_harness.h"
#include "link/ChannelTuningFrames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TLinkHarness& harness = TLinkHarness::Get();
  harness.Reset();
  TSimDevice& box = harness.PlugReplying(Data, Size, 0x0483, 0x5720);
  box.InputReportLength = 49;
  box.OutputReportLength = 49;
  if (!harness.Open(TDeviceLink::TDeviceKind::DataLink)) return 0;
  TDeviceLink& link = *harness.Link;
  constexpr int kTimeout = 150;
  uint8_t reply[kModbusReplyLength] = {};

  uint8_t read[kModbusReadRequestLength];
  BuildModbusReadRequest(read);
  if (link.SendModbusReport(read, kModbusReadRequestLength) &&
      link.ReadModbusReport(reply, kModbusReplyLength, kTimeout) && IsModbusReadReply(reply)) {
    // The registers kept as read go back with the write.
    const uint8_t kept[4] = {reply[5], reply[6], reply[7], reply[8]};
    uint8_t write[kModbusWriteRequestLength];
    BuildModbusWriteRequest(ChannelColourByte(true, false, true), kept, true, write);
    if (link.SendModbusReport(write, kModbusWriteRequestLength) &&
        link.ReadModbusReport(reply, kModbusReplyLength, kTimeout))
      IsModbusWriteReply(reply);
  }
  harness.QueueRest();
  link.ReadModbusReport(reply, kModbusReplyLength, kTimeout);
  return 0;
}
