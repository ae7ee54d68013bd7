#pragma once
// The one way tests reach the device link's private state: each accessor
// returns a reference to the member of the same name (without its "F").

#include "link/DeviceLink.h"

struct TDeviceLinkTestPeer {
  static auto& Device(TDeviceLink& link) { return link.FDevice; }
  static auto& ReadLength(TDeviceLink& link) { return link.FReadLength; }
  static auto& WriteLength(TDeviceLink& link) { return link.FWriteLength; }
  static auto& FrameStart(TDeviceLink& link) { return link.FFrameStart; }
  static auto& FrameEnd(TDeviceLink& link) { return link.FFrameEnd; }
  static auto& DeviceRecords(TDeviceLink& link) { return link.FDeviceRecords; }
  static auto& DevicePath(TDeviceLink& link) { return link.FDevicePath; }
  static auto& Product(TDeviceLink& link) { return link.FProduct; }
  static auto& DisconnectSent(TDeviceLink& link) { return link.FDisconnectSent; }
  static auto& Connected(TDeviceLink& link) { return link.FConnected; }
  static auto& Reconnect(TDeviceLink& link) { return link.FReconnect; }
  static auto& Scanning(TDeviceLink& link) { return link.FScanning; }
  static auto& SwitchedOn(TDeviceLink& link) { return link.FSwitchedOn; }
  static auto& Identity(TDeviceLink& link) { return link.FIdentity; }
  static auto& ChannelPresent(TDeviceLink& link) { return link.FChannelPresent; }
  static auto& BlockBuffer(TDeviceLink& link) { return link.FBlockBuffer; }
};
