#pragma once
// The channel tuning page of the fifth data-link mode: the channel buttons
// rbChannel1 .. 8, the colour boxes, the rotation buttons, the read and
// write buttons and the page's memo. A read asks the device behind the
// checked channel for its four registers over Modbus RTU and shows its
// colour and rotation; a write sends them back with the two kept registers;
// each outcome is reported in the memo under the channel's caption. The page
// reaches the window only through TChannelTuningHost; the window's handlers
// of its controls (btnReadClick, btnWriteClick, rbChannelChange) call it.

#include <cstdint>
#include <string>

#include "link/Protocol.h"

class TComponent;
class TzrButton;
class TzrCheckBox;
class TzrLabel;
class TzrMemo;
class TzrRadioButton;

// What the channel tuning page needs of the window.
class TChannelTuningHost {
 public:
  virtual ~TChannelTuningHost() = default;
  // Section "common", key "chs" or "eng" + Base in the language in force,
  // with the given default; a plain boolean key of that section.
  virtual std::string LangText(const std::string& Base, const std::string& Default) const = 0;
  virtual bool ReadCommonBool(const std::string& key) const = 0;
  // Whether a demo model is shown: a demo has no channel to talk to.
  virtual bool DemoShown() const = 0;
  // Selects data-link channel 1-8 (kSelectChannelCommand); true once it is
  // selected.
  virtual bool SelectTuningChannel(int channel) = 0;
  // The link's Modbus reports: a frame out, a reply in.
  virtual bool SendModbusReport(const uint8_t* frame, int length) = 0;
  virtual bool ReadModbusReport(uint8_t* destination, int length, int timeout) = 0;
};

class TChannelTuningScreen {
 public:
  explicit TChannelTuningScreen(TChannelTuningHost& host);
  TChannelTuningScreen(const TChannelTuningScreen&) = delete;
  TChannelTuningScreen& operator=(const TChannelTuningScreen&) = delete;

  // The page's components of the main window's form; raises when one is
  // missing or of another class.
  void FindComponents(const TComponent& form);

  TzrRadioButton* rbChannel[protocol::kChannels] = {};  // rbChannel1 .. rbChannel8
  TzrRadioButton *rbCW = nullptr, *rbCCW = nullptr;
  TzrButton* btnRead = nullptr;
  TzrButton* btnWrite = nullptr;
  TzrCheckBox *cbRed = nullptr, *cbGreen = nullptr, *cbBlue = nullptr;
  TzrLabel *lbColor = nullptr, *lbRotation = nullptr;
  TzrMemo* sMessage = nullptr;  // the page's memo
  // rbChannel1 .. rbChannel8 by index 0 .. 7; null outside.
  TzrRadioButton* ChannelButton(int index) const;

  // The colour and rotation controls shown as the language file's options
  // ("datalink5_1_option", "datalink5_2_option") say.
  void ApplyOptions();
  // The page as the mode's menu pick leaves it: read usable, nothing to
  // write, the first channel.
  void Enter();
  // The page as a language or demo switch leaves it: the first channel, no
  // messages, nothing to write, no colour, clockwise.
  void Reset();

  // The read and write buttons. Only a reply that is really the four
  // registers reaches the page and the kept bytes: anything else is
  // reported and changes nothing. Neither runs while a demo is shown.
  void Read();
  void Write();
  // Another channel was chosen: the page no longer shows what was read, so
  // nothing may be written until that channel is read.
  void ChannelChange();
  // Sends the frame to the channel whose button is checked (the first when
  // none is) once it is selected; true when the frame's report was written.
  bool SendToSelectedChannel(int length, const uint8_t* frame);
  // Inserts the checked channel's caption, ": " and the text as the memo's
  // first line and scrolls the memo to its beginning.
  void ShowMessage(const std::string& text);

 private:
  // Tests reach this state through their one peer.
  friend class TfrmInterfaceTestPeer;

  // Sends the request to the selected channel and reads the reply
  // (kModbusReplyLength bytes); true only when the reply came and passes fits.
  bool ExchangeFrame(const uint8_t* request, int length, uint8_t* reply,
                     bool (*fits)(const uint8_t* reply));

  TChannelTuningHost& FHost;
  // Registers 1 and 2 of the last read, written back unchanged by a write.
  uint8_t FKeptRegisters[4] = {};
};
