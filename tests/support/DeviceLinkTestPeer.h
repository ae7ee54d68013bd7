#pragma once
// The one way tests reach the device link's private part: each accessor
// returns a reference to the member of the same name (without its "F"), and
// each operation calls the link's own of the same name, which only the link
// itself calls otherwise (its report layer, command frames and block writes,
// tested beneath the operations the window calls).

#include <cstdint>

#include "link/DeviceLink.h"

struct TDeviceLinkTestPeer {
  static auto& Device(TDeviceLink& link) { return link.FDevice; }
  static auto& ReadLength(TDeviceLink& link) { return link.FReadLength; }
  static auto& WriteLength(TDeviceLink& link) { return link.FWriteLength; }
  static auto& FrameStart(TDeviceLink& link) { return link.FFrameStart; }
  static auto& FrameEnd(TDeviceLink& link) { return link.FFrameEnd; }
  static auto& DeviceRecords(TDeviceLink& link) { return link.FDeviceRecords; }
  static auto& DevicePath(TDeviceLink& link) { return link.FDevicePath; }
  static auto& Adapters(TDeviceLink& link) { return link.FAdapters; }
  static auto& Product(TDeviceLink& link) { return link.FProduct; }
  static auto& DisconnectSent(TDeviceLink& link) { return link.FDisconnectSent; }
  static auto& Connected(TDeviceLink& link) { return link.FConnected; }
  static auto& Reconnect(TDeviceLink& link) { return link.FReconnect; }
  static auto& Scanning(TDeviceLink& link) { return link.FScanMode; }
  static auto& SwitchedOn(TDeviceLink& link) { return link.FConnectSwitch; }
  static auto& Identity(TDeviceLink& link) { return link.FIdentity; }
  static auto& ChannelPresent(TDeviceLink& link) { return link.FChannelPresent; }
  static auto& BlockBuffer(TDeviceLink& link) { return link.FBlockBuffer; }

  static int ReportIdForFrameLength(int length) {
    return TDeviceLink::ReportIdForFrameLength(length);
  }
  static int FrameLengthForReportId(int id) { return TDeviceLink::FrameLengthForReportId(id); }
  static bool WriteReport(TDeviceLink& link, const uint8_t* frame, int length) {
    return link.WriteReport(frame, length);
  }
  static bool ReadReport(TDeviceLink& link, uint8_t* destination, int timeout,
                         int* frameLength = nullptr) {
    return link.ReadReport(destination, timeout, frameLength);
  }
  static bool IsShortFrame(const TDeviceLink& link, const uint8_t* frame, uint8_t command) {
    return link.IsShortFrame(frame, command);
  }
  static auto DrainInput(TDeviceLink& link) { return link.DrainInput(); }
  static bool SendCommand(TDeviceLink& link, uint8_t command) { return link.SendCommand(command); }
  static bool SendCommandArg(TDeviceLink& link, uint8_t command, uint8_t argument) {
    return link.SendCommandArg(command, argument);
  }
  static protocol::TReply WaitAck(TDeviceLink& link, uint8_t expected) {
    return link.WaitAck(expected);
  }
  static protocol::TReply ReadReply(TDeviceLink& link, uint8_t expected) {
    return link.ReadReply(expected);
  }
  static bool WriteBlock(TDeviceLink& link, uint8_t command, const uint8_t* data, int postDelay,
                         int length) {
    return link.WriteBlock(command, data, postDelay, length);
  }
};
