#pragma once
// The device link: the open adapter, the frame markers in force, one frame
// in one HID report in both directions, command frames and block transfers.
// What the owner must do or show while the link works reaches it through
// TLinkView.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/HardwareClass.h"
#include "link/LinkView.h"
#include "platform/hid/HidApi.h"

class TDeviceLink {
 public:
  explicit TDeviceLink(TLinkView& view) : FView(view) {}
  TDeviceLink(const TDeviceLink&) = delete;
  TDeviceLink& operator=(const TDeviceLink&) = delete;

  // The largest report the link handles: 64 bytes and the identifier byte.
  static constexpr int kReportBufferSize = 65;

  // The open adapter (null when none is open) and its report lengths, as the
  // enumeration gave them (identifier byte included).
  hid::hid_device* Device = nullptr;
  int32_t ReadLength = 0;
  int32_t WriteLength = 0;
  // The markers that open and close every link frame.
  uint8_t FrameStart = 0x0A;
  uint8_t FrameEnd = 0x8A;

  // The settings block as the device sent it and as it is written back: the
  // page shows it and collects into it.
  static constexpr int kSettingsSize = kParameterBufferSize;
  uint8_t* Settings() { return FSettings; }
  const uint8_t* Settings() const { return FSettings; }

  // Closes the open adapter, if any.
  void Close();

  // The adapter's output report length, at most kReportBufferSize.
  int OutputReportLength() const;
  // Writes the first OutputReportLength() bytes of buffer (identifier first)
  // as one report; false when that length is not above 0 or the write fails.
  bool WriteAdapterReport(const uint8_t* buffer);
  // Reads one report of at most the adapter's input report length into
  // buffer (kReportBufferSize bytes), pumping the messages first when asked:
  // the bytes read, 0 on time-out, -1 when the adapter has gone, which the
  // owner is then told of (AdapterLost). Every read of the link.
  int ReadAdapterReport(uint8_t* buffer, int timeout, bool pump);

  static int ReportIdForFrameLength(int length);
  static int FrameLengthForReportId(int id);
  // One frame as one report; false with no adapter or a frame that does not fit.
  bool WriteReport(const uint8_t* frame, int length);
  // One report's frame, pumping the messages first; false on time-out or a
  // report that holds no whole frame.
  bool ReadReport(uint8_t* destination, int timeout, int* frameLength = nullptr);
  // The frame of an input report of count bytes (identifier first), checked
  // for its markers; false for a report that holds no whole frame.
  bool FrameFromReport(const uint8_t* buffer, int count, uint8_t* destination,
                       int* frameLength) const;
  // Whether frame is the short frame of command (its complement follows it).
  bool IsShortFrame(const uint8_t* frame, uint8_t command) const;

  // Replies the adapter held unread, taken off without waiting.
  struct TDrainedReplies {
    int Acks = 0;
    int Naks = 0;
    int Unreadable = 0;  // reports that hold no frame: cut short or garbled
  };
  TDrainedReplies DrainInput();

  // Pumps the messages until milliseconds have passed: every pause of the link.
  static void WaitMs(uint32_t milliseconds);

  // A connection to a device stands: a frame whose write fails is sent again,
  // and a block write that gives up drops the connection.
  bool Connected = false;
  // The channels the data link box's last status reply named present.
  bool ChannelPresent[8] = {};

  // Command frames (link/Frames.cpp): each builder fills frame and gives its
  // length.
  int BuildCommandFrame(uint8_t command, uint8_t* frame) const;
  int BuildArgumentFrame(uint8_t command, uint8_t argument, uint8_t* frame) const;
  int BuildDataFrame(uint8_t command, uint16_t index, const uint8_t* data, int n,
                     uint8_t* frame) const;
  // Sends a frame after taking off what the adapter held unread; while
  // connected, a failed write is tried again within a window of time.
  bool SendFrame(const uint8_t* frame, int length);
  bool SendCommand(uint8_t command);
  bool SendCommandArg(uint8_t command, uint8_t argument);
  // The reply to command expected: 0 for its short frame or its status frame
  // (which sets ChannelPresent), 1 for another frame, 2 for none.
  int ReadReply(uint8_t expected);
  // Waits for the short frame of expected: 0 for it, 1 for another frame,
  // 2 for none within the attempts.
  int WaitAck(uint8_t expected);
  // No negative acknowledgement came along with the reply just read.
  bool NoRefusalQueued();

  // Block transfers (link/BlockTransfer.cpp): data larger than one report,
  // in acknowledged chunks of 16 bytes.
  static constexpr int kBlockBufferSize = 32768;
  // The block command that reads the analyzer log.
  static constexpr uint8_t kLogCommand = 14;
  // Writes length bytes of data with command, listening postDelay ms after
  // the last chunk for a refusal; false when the device did not take it.
  bool WriteBlock(uint8_t command, const uint8_t* data, int postDelay, int length);
  // Reads the block command answers into destination (after an
  // acknowledgement first, when asked); false when no whole block came.
  bool ReadBlock(uint8_t command, uint8_t* destination, bool ackFirst);
  // The chunks of the block being read; the analyzer log's rings pass
  // through it.
  uint8_t BlockBuffer[kBlockBufferSize] = {};
  // Receives each ring of the analyzer log (bytes, count) during its read.
  std::function<void(const uint8_t* ring, int count)> OnLogRecords;

  // Settings, identity and firmware (link/Settings.cpp, link/Identity.cpp,
  // link/FirmwareUpgrade.cpp): the handshake before each, the blocks, the
  // retries and the result texts (empty for success).
  // Reads the settings block (command 9) into Settings(), after a handshake
  // answered within ten tries, while the link stays held.
  std::string ReadSettings();
  // Writes the block of Settings() that the device's layout names
  // (command 8), after a handshake, with the progress window up meanwhile.
  std::string WriteSettings();
  // Has the device restore its factory settings (command 10) after a
  // handshake; the settings are then read again by the caller.
  std::string RestoreDefaults();
  // Sends command until the device answers with reply and refuses nothing,
  // at most ten tries; a lost link turns the connection off. sendFailure is
  // the result when the command cannot be sent.
  std::string SendUntilAnswered(uint8_t command, uint8_t reply, const char* sendFailure);
  // The identity the information block (command 7) gives, with the device
  // data bytes and the extra identifier.
  struct TDeviceIdentity {
    std::string Model, Hardware, Firmware, ExtraId;
    uint8_t Data[32] = {};
  };
  enum class TIdentityRead { Failed, Accepted, Refused };
  // Reads the information block into identity: the texts, and the device data
  // or extra identifier where the device's class puts them (the rest keeps
  // what identity held). Failed leaves identity as it was; another device
  // than identity held, unless any is accepted, is refused and the connection
  // turned off.
  TIdentityRead ReadDeviceInfo(bool acceptAnyDevice, TDeviceIdentity& identity);
  // Sends the connect command until the device answers, for at most 5 s.
  void WaitForHandshake();
  // Writes the two firmware images (commands 12 and 4), each after its own
  // handshake.
  std::string WriteFirmwareImages(const std::vector<uint8_t>& first,
                                  const std::vector<uint8_t>& second);

 private:
  bool TakeStaleReplies(int outstanding, int& replies, bool& doubt);
  bool SettleReplies(int outstanding, bool& doubt);
  bool ListenForRejection(uint32_t ms);

  TLinkView& FView;
  uint8_t FSettings[kSettingsSize] = {};
};
