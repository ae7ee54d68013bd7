#pragma once
// The device link: the open adapter, the frame markers in force, one frame
// in one HID report in both directions, command frames and block transfers.
// What the owner must do or show while the link works reaches it through
// TLinkView. Its public part is what its callers use; the report layer, the
// frames and the block write beneath them are private.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/HardwareClass.h"
#include "link/LinkView.h"
#include "link/Protocol.h"
#include "platform/hid/HidApi.h"

// The connect handshake before an operation (link/Handshake.cpp): the
// connect command until the device answers. What the operations differ in
// is kept on purpose and named here.
struct THandshakeRule {
  int Tries = 10;                    // connect commands at most
  uint32_t PauseBefore = 0;          // ms before every try (the boot loader's first image)
  uint32_t PauseAfterSilence = 0;    // ms after a try left unanswered (the settings transfers)
  bool NeedsConnection = true;       // the connection must stand (all but the settings read)
  bool NeedsLinkUp = false;          // the link must be up, NoLink otherwise (the defaults)
  bool RefusalSpoils = false;        // a refusal that came with the answer spoils it (the defaults)
  bool DropsWhenUnanswered = false;  // tries run out: the connection is off (the defaults)
};

class TDeviceLink {
 public:
  explicit TDeviceLink(TLinkView& view) : FView(view) {}
  TDeviceLink(const TDeviceLink&) = delete;
  TDeviceLink& operator=(const TDeviceLink&) = delete;

  // The largest report the link handles: 64 bytes and the identifier byte.
  static constexpr int kReportBufferSize = 65;

  // Whether an adapter is open.
  bool AdapterOpen() const { return FDevice != nullptr; }
  // Whether the desktop's notice that the device at path was removed is the
  // picked adapter's: a notice without a path cannot be told apart from it,
  // and is taken as its.
  bool RemovalIsTheAdapters(const std::string& path) const {
    return path.empty() || (FDevicePath && path == FDevicePath);
  }
  // The desktop's notice that the device at path was removed. The open
  // adapter's own removal (RemovalIsTheAdapters) is its loss, as a read or a
  // write that fails is: whichever of the two comes first, an operation
  // running then tells the same outcome. The owner handles the notice itself
  // (no AdapterLost).
  void RemovalNoticed(const std::string& path);

  // The settings block as the device sent it and as it is written back: the
  // page shows it and collects into it.
  // It holds kSettingsBufferSize bytes (link/HardwareClass.h).
  uint8_t* SettingsBuffer() { return FSettingsBuffer; }
  const uint8_t* SettingsBuffer() const { return FSettingsBuffer; }

  // Closes the open adapter, if any.
  void Close();

  // Whether an adapter is listed: no frame goes out without one. The list
  // is forgotten as the window's adapter list is emptied.
  bool AdapterListed() const { return !FAdapters.empty(); }
  void ForgetAdapters() { FAdapters.clear(); }

  // Adapter discovery, the connection handshake, the channels of the data
  // link box and the link's end (link/Discovery.cpp, link/Handshake.cpp,
  // link/DataLinkChannels.cpp, link/DeviceLinkLife.cpp).
  ~TDeviceLink();
  // The adapters one listing holds at most.
  static constexpr int kMaxAdapterSlots = 12;
  // One adapter listed: its path (valid until the next listing), its report
  // lengths, its product text and the line that shows it to the user (the
  // node name of its path, four blanks and the product text).
  struct TAdapterSlot {
    const char* Path = nullptr;
    int32_t ReadLength = 0;
    int32_t WriteLength = 0;
    std::u16string Product;
    std::u16string Line;
  };
  // Enumerates the HID devices afresh, the earlier enumeration freed (the
  // picked path with it), pumping the messages at each device, and lists the
  // adapters among them (first kMaxAdapterSlots), each passed to listed as it
  // comes and its record kept when records are kept (KeepAdapterRecords).
  void ListAdapters(const std::function<void(const TAdapterSlot& slot)>& listed);
  // Picks the listed adapter slot: its path, product and report lengths.
  void PickAdapter(int slot);
  // Starts keeping the records of the adapters listed, afresh: none are kept
  // until discovery starts (the window's first activation, an arrival).
  void KeepAdapterRecords();
  bool KeepsAdapterRecords() const { return FDeviceRecords != nullptr; }
  bool HasAdapterRecords() const { return FDeviceRecords && !FDeviceRecords->empty(); }
  // The picked adapter's path (null when none).
  const char* DevicePath() const { return FDevicePath; }
  // Forgets the picked adapter's path: the next connection lists the
  // adapters again.
  void ForgetPickedPath() { FDevicePath = nullptr; }
  // Opens the picked adapter; on failure the report lengths become zero.
  bool OpenPicked();
  // Closes the adapter and starts the HID layer afresh.
  void ReleaseAdapter();
  // What the device is, which chooses the frame markers (link/FrameMarkers.cpp):
  // 0xA5/0x5A a controller, 0xA6/0x6A the motor analyzer, 0xC3/0x3C the
  // program card, 0xA8/0x8A the data link box.
  enum class TDeviceKind { Controller, Analyzer, ProgramCard, DataLink };
  void UseMarkersOf(TDeviceKind kind);
  // The data link box's modes, the device menu's DATALINK1 .. DATALINK5: the
  // box itself, UART to a controller, CAN, CAN to a controller, and a
  // controller's settings through a channel (the tuning); None in the other
  // kinds' modes.
  enum class TDataLinkMode { None, Box, Uart, Can, CanToController, Tuning };
  // The modes whose devices sit on the box's channels, which the channel page
  // scans, selects and upgrades: UART, CAN and CAN to a controller.
  static bool ServesChannels(TDataLinkMode mode) {
    return mode == TDataLinkMode::Uart || mode == TDataLinkMode::Can ||
           mode == TDataLinkMode::CanToController;
  }
  // The product mode the user picked in the device menu: the kind of device
  // served and, for the data link box, the box's mode. The frames, the block
  // writes and the data link's commands follow it.
  void SelectMode(TDeviceKind kind, TDataLinkMode dataLinkMode);
  TDeviceKind Mode() const { return FMode; }
  TDataLinkMode DataLinkMode() const { return FDataLinkMode; }
  // Whether a mode was picked at all: until then the link serves a
  // controller, though nothing is set up for that mode yet.
  bool ModePicked() const { return FModePicked; }
  // The markers of the mode picked, as an adapter that arrives is spoken to:
  // the data link box's, the program card's, a controller's otherwise.
  void UseModeMarkers();
  // The data link box scans its channels from StartScan (with the scan
  // markers) to EndScan: the commands' mode bytes say so meanwhile.
  void StartScan();
  void EndScan() { FScanMode = false; }
  bool Scanning() const { return FScanMode; }
  // The page's mode whose settings the next read (kReadCommand) and restore
  // (kDefaultsCommand) are for: its index in the page's mode list, -1 for none
  // (the frames then carry 255, as they do while the channels are scanned).
  void PickMode(int index) { FModePick = index; }
  // The channels' CAN markers (0xA6) give way to the data link box's own.
  void LeaveChannelMarkers();
  // The connect switch was turned: either way the connection ends. Off, the
  // link is down and the next handshake tells the device once; on, the
  // connection is down until a handshake is answered.
  void ConnectSwitchTurned(bool on);
  bool SwitchedOn() const { return FConnectSwitch; }
  // One handshake of the link timer, after dropping the connection when a
  // new one was asked for (Reconnect), before the handshake or during one of
  // its passes: with the switch off, the disconnect command once; else
  // kConnectCommand until the device answers, 20 passes 150 ms apart. Lost: no
  // answer in all passes; the link is dropped, the adapter released and its
  // path forgotten (the data link's controller markers give way to the
  // box's).
  enum class THandshake { Answered, NotSent, SwitchedOff, Lost };
  THandshake Handshake();
  // Five handshakes in a row, as an arrival checks the open adapter: whether
  // the last was answered.
  bool AnswersProbes();
  // The connect command once: whether it went out.
  bool SendConnect();
  // At a connection start in a data link mode, kDataLinkModeCommand tells the
  // box the mode picked (1 the box itself, 2 the devices behind its channels,
  // 3 the channel tuning); its reply is read and not acted upon. Nothing is
  // sent in the other product modes.
  void AnnounceDataLinkMode();
  // kChannelStatusCommand: true when the box's status frame came
  // (ChannelPresent holds it).
  bool PollChannels();
  // kSelectChannelCommand and its acknowledgement, at most six attempts.
  enum class TChannelSelect { Selected, Refused, NoAdapter };
  TChannelSelect SelectChannel(int channel);
  // The first channel (1 to 8) the box's last status reply named present;
  // 0 for none.
  int FirstChannelPresent() const;
  // After a scan: the link talks to the device behind channel from here. The
  // channel is selected; once it is, the box is given 150 ms, and the link
  // takes the markers of the channel's device and shakes hands with it once.
  // A channel the box would not select leaves the link with the box's own
  // markers.
  TChannelSelect EnterChannel(int channel);
  // The channel upgrade enters each checked channel: the box is spoken to
  // with the scan markers, the connection standing (a frame that fails is
  // sent again), and woken with two handshakes and one more reply read; then
  // the channel is selected and, once it is, its device's markers taken.
  TChannelSelect EnterChannelToUpgrade(int channel);
  // After a channel's upgrade, selected or not: two handshakes with the
  // markers in force.
  void LeaveUpgradedChannel();
  // The channel upgrade's end: the link talks to the box again.
  void EndChannelUpgrade();
  // A Modbus frame (1 to 47 bytes) in a 49-byte report of its own
  // (identifier 0x0A, the frame, its length in byte 48).
  bool SendModbusReport(const uint8_t* frame, int length);
  // The reply's report (identifier 1): its first length bytes (at most 48).
  bool ReadModbusReport(uint8_t* destination, int length, int timeout);
  // The window's end: the adapter closed, the listing and enumeration freed.
  void End();

  // Pumps the messages until milliseconds have passed: every pause of the link.
  static void WaitMs(uint32_t milliseconds);

  // A connection to a device stands: a frame whose write fails is sent again,
  // and a block write that gives up drops the connection.
  bool Connected() const { return FConnected; }
  // The connection stands from here (the device's identity was read, or a
  // channel run talks to the box it has selected).
  void Connect() { FConnected = true; }
  // The connection is down: the next handshake that is answered starts it
  // again. Nothing is sent to the device.
  void Disconnect() { FConnected = false; }
  // The connection ends, and the link is down until a new one is up.
  void Drop();
  // The next handshake starts a new connection: the one that stands then is
  // dropped first (a mode switch, a channel entered after a scan). The wish
  // outlives a connection made meanwhile.
  void Reconnect() { FReconnect = true; }
  // The link is up: a device was found and identified, and the window's
  // link lamp shows it. The settings transfers and the defaults' handshake
  // go on only while it is.
  bool LinkUp() const { return FLinkUp; }
  void SetLinkUp(bool up);
  // The link as the window starts it: the markers of no device kind yet
  // (0x0A/0x8A), no connection, the switch on and no disconnect command sent.
  void Reset();
  // The channels the data link box's last status reply named present
  // (channel 0 to 7).
  bool ChannelPresent(int channel) const { return FChannelPresent[channel]; }

  // Block transfers (link/BlockTransfer.cpp): data larger than one report,
  // in acknowledged chunks of 16 bytes. The window reads the analyzer log;
  // the settings, identity and firmware operations below move the others.
  static constexpr int kBlockBufferSize = 32768;
  // Reads the block command answers into destination (after an
  // acknowledgement first, when asked); false when no whole block came. A
  // block the device ends with an end frame (protocol::EndFrameCommand) ends
  // the read with the frame's own first 16 bytes.
  bool ReadBlock(uint8_t command, uint8_t* destination, bool ackFirst);
  // Hands each ring of the analyzer log (bytes, count) to receiver during
  // its read.
  using TLogReceiver = std::function<void(const uint8_t* ring, int count)>;
  void ReceiveLogRings(TLogReceiver receiver) { FOnLogRecords = std::move(receiver); }

  // Settings, identity and firmware (link/Settings.cpp, link/Identity.cpp,
  // link/FirmwareImages.cpp): the handshake before each, the blocks and the
  // retries. The settings transfers give a protocol::TResult, the firmware
  // write a protocol::TUpgradeResult. The adapter gone after the last frame
  // went out and before the device's answer to it was read leaves open
  // whether the device holds what was sent (VerdictLost); gone before, the
  // operation had no outcome (AdapterLost).
  // Reads the settings block (kReadCommand) into SettingsBuffer(), after a
  // handshake answered within ten tries, while the operation goes on. A block
  // the device ends with an end frame gives BlockShort, SettingsBuffer()
  // keeping what it held.
  protocol::TResult ReadSettings();
  // Writes the block of SettingsBuffer() that the device's layout names
  // (kWriteCommand), after a handshake; once the device has answered the
  // connect command, the owner hears that the block is about to go
  // (TLinkView::SettingsWriteAnswered).
  protocol::TResult WriteSettings();
  // Has the device restore its factory settings (kDefaultsCommand) after a
  // handshake; the settings are then read again by the caller.
  // VerdictLost when the adapter went before the command was answered.
  protocol::TResult RestoreDefaults();
  // The identity the information block (kInfoCommand) gives, with the device
  // data bytes and the extra identifier.
  struct TDeviceIdentity {
    std::string Model, Hardware, Firmware, ExtraId;
    uint8_t Data[32] = {};
  };
  enum class TIdentityRead { Failed, Accepted, Refused };
  // Reads the information block into Identity(): the texts, and the device
  // data or extra identifier where the device's class puts them (the rest
  // keeps what the identity held). Failed leaves the identity as it was;
  // another device than the one held, unless any is accepted, is refused and
  // the connection turned off.
  TIdentityRead ReadDeviceInfo(bool acceptAnyDevice);
  // The identity of the device last read, with the model key the pages are
  // built for in the model's place: the database may map the device's model
  // to a key of its own, and a demo model is known by its section name.
  const TDeviceIdentity& Identity() const { return FIdentity; }
  void SetModelKey(const std::string& key) { FIdentity.Model = key; }
  // Forgets the identity's texts (the device data bytes stay until the next
  // read puts others in their place), or all of them but the model key.
  void ForgetIdentity();
  void ForgetDeviceButModelKey();
  // The classifier's answers for the identity held: whether kReadCommand and
  // kDefaultsCommand carry the mode byte, the settings layout a write sends, ...
  THardwareClass DeviceClass() const;
  // Sends the connect command until the device answers, for at most 5 s.
  void WaitForHandshake();
  // Writes the two firmware images (kFirstImageCommand, kSecondImageCommand),
  // each after its own handshake; VerdictLost when the adapter went while
  // the second image's last chunk awaited its answer.
  protocol::TUpgradeResult WriteFirmwareImages(const std::vector<uint8_t>& first,
                                               const std::vector<uint8_t>& second);

 private:
  friend struct TDeviceLinkTestPeer;

  void SetMarkers(protocol::TMarkers markers) {
    FFrameStart = markers.Start;
    FFrameEnd = markers.End;
  }
  // The markers the data link box listens with while it scans and selects
  // channels: its own in the UART mode, the channels' CAN markers otherwise.
  void UseScanMarkers();
  // The markers of a selected channel's device: the CAN markers in the CAN
  // mode, a controller's otherwise.
  void UseChannelMarkers();
  // The connect command once and its reply: whether the device answered.
  bool ShakeHandsOnce();
  protocol::TResult ReadSettingsBlock();
  // The block transfers' steps (link/BlockTransfer.cpp): one copy of a
  // chunk written, one pass of a read and one frame taken in it.
  struct TBlockWrite;
  enum class TWriteStep;
  TWriteStep WriteChunkCopy(uint8_t command, const uint8_t* data, int postDelay, int length,
                            TBlockWrite& write);
  bool TakeStaleReplies(int outstanding, int& replies, bool& doubt);
  bool SettleReplies(int outstanding, bool& doubt);
  bool ListenForRejection(uint32_t ms);
  struct TBlockPass;
  enum class TPassEnd;
  TPassEnd ReadBlockPass(uint8_t command, uint8_t* destination, bool ackFirst, int& ringsHanded);
  bool IsDataFrame(const uint8_t* frame, int frameLength) const;
  TPassEnd TakeChunk(uint8_t command, const uint8_t* frame, int frameLength, uint8_t* destination,
                     TBlockPass& pass, int& ringsHanded);

  // The link's own workings beneath the operations above: only the link
  // calls them (its tests reach them through TDeviceLinkTestPeer).

  // The reply to command expected, after the command went out: Expected for
  // its short frame or its status frame (which sets ChannelPresent), Other
  // for another frame, None for none (link/Frames.cpp).
  protocol::TReply ReadReply(uint8_t expected);

  // The report layer (link/DeviceLink.cpp): one frame in one report.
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
  // Waits for the short frame of expected: Expected for it, Other for
  // another frame, None for none within the attempts.
  protocol::TReply WaitAck(uint8_t expected);
  // No negative acknowledgement came along with the reply just read.
  bool NoRefusalQueued();

  // The block write beneath the settings write and the firmware images, and
  // what the operations read of the last block (link/BlockTransfer.cpp).
  // Writes length bytes of data with command, listening postDelay ms after
  // the last chunk for a refusal; false when the device did not take it, or
  // when the adapter went before the last chunk was answered
  // (VerdictLost).
  bool WriteBlock(uint8_t command, const uint8_t* data, int postDelay, int length);
  // The adapter went while the last block write's last chunk, or the last
  // kDefaultsCommand, awaited the device's answer.
  bool VerdictLost() const { return FVerdictLost; }
  // The last block read ended with an end frame: the data chunks before it
  // are not in the destination, so it holds no block of the device's.
  bool EndedByEndFrame() const { return FEndFrame; }

  // The settings transfers pause after a connect command left unanswered;
  // the read goes on whether a connection stands or not (the connection start
  // reads before it stands).
  static constexpr THandshakeRule kReadHandshake{.PauseAfterSilence = 50, .NeedsConnection = false};
  static constexpr THandshakeRule kWriteHandshake{.PauseAfterSilence = 50};
  // The defaults need the link up, take no answer that comes with a refusal
  // and turn a connection whose device never answers off.
  static constexpr THandshakeRule kDefaultsHandshake{
      .NeedsLinkUp = true, .RefusalSpoils = true, .DropsWhenUnanswered = true};
  // The boot loader is given 50 ms before every connect command of the first
  // image's handshake, and up to 20 of them; the second image's follows the
  // wait for the restarted boot loader, without pauses.
  static constexpr THandshakeRule kFirstImageHandshake{.Tries = 20, .PauseBefore = 50};
  static constexpr THandshakeRule kSecondImageHandshake{};
  // Done once answered; Unanswered (the last refusal) when the tries ran out
  // or the operation ended after one; Stopped when it ended before any.
  protocol::TResult ShakeHandsFor(const THandshakeRule& rule);
  // Sends kDefaultsCommand until the device acknowledges it and refuses
  // nothing, at most ten tries; unanswered, the connection is off.
  protocol::TResult SendDefaultsCommand();
  // An operation's result once it has ended, the adapter losses counted at
  // its start given: one the adapter's loss cut short before the device gave
  // an outcome is that loss (CutShort). Done and VerdictLost stand: the
  // device answered, or the loss came after all was sent. For the settings
  // transfers' TResult and the firmware's TUpgradeResult alike.
  template <class TOutcome>
  TOutcome LossOr(TOutcome result, int lossesBefore) const {
    if (result == TOutcome::Done || result == TOutcome::VerdictLost) return result;
    return FAdapterLosses != lossesBefore ? TOutcome::CutShort : result;
  }

  // The adapter was lost: counted, and whether the last frame of a write had
  // gone out unanswered then noted. NoteAdapterLost tells the owner too.
  void CountAdapterLoss();
  void NoteAdapterLost();

  TLinkView& FView;
  // The open adapter (null when none is open) and its report lengths, as the
  // enumeration gave them (identifier byte included).
  hid::hid_device* FDevice = nullptr;
  int32_t FReadLength = 0;
  int32_t FWriteLength = 0;
  // The markers that open and close every link frame.
  uint8_t FFrameStart = protocol::kNoDeviceMarkers.Start;
  uint8_t FFrameEnd = protocol::kNoDeviceMarkers.End;
  // The records of the adapters listed; null until discovery starts, and
  // then only emptied.
  std::unique_ptr<std::vector<hid::hid_device_info*>> FDeviceRecords;
  const char* FDevicePath = nullptr;
  std::u16string FProduct;
  int32_t FDisconnectSent = 0;
  bool FConnected = false;
  bool FReconnect = false;
  bool FConnectSwitch = true;
  bool FLinkUp = false;
  TDeviceKind FMode = TDeviceKind::Controller;
  TDataLinkMode FDataLinkMode = TDataLinkMode::None;
  bool FModePicked = false;
  bool FScanMode = false;
  int FModePick = -1;
  TDeviceIdentity FIdentity;
  bool FChannelPresent[protocol::kChannels] = {};
  // The chunks of the block being read; the analyzer log's rings pass
  // through it.
  uint8_t FBlockBuffer[kBlockBufferSize] = {};
  TLogReceiver FOnLogRecords;
  // The last frame of a write (a block's last chunk, kDefaultsCommand) has gone
  // out and its answer is awaited; the adapter went meanwhile.
  bool FAwaitingVerdict = false;
  bool FVerdictLost = false;
  int FAdapterLosses = 0;
  bool FEndFrame = false;
  hid::hid_device_info* FEnumeration = nullptr;
  std::vector<TAdapterSlot> FAdapters;
  uint8_t FSettingsBuffer[kSettingsBufferSize] = {};
};
