// The channel tuning page: reading the colour and rotation of the device
// behind the chosen channel into the page, and writing them back, each
// outcome reported in the page's memo under the channel's caption.

#include "app/ChannelTuningScreen.h"

#include <cstring>

#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "controls/zr_labels.h"
#include "controls/zr_memo.h"
#include "link/ChannelTuningFrames.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_form_components.h"

namespace {

// Moves one device's colour and rotation between the page's controls and Modbus frames. Read and
// Write both go through ExchangeFrame, which uses SendToSelectedChannel to pick the channel before
// sending and then checks the reply. A good Read fills FKeptRegisters and enables btnWrite; Write
// combines those kept bytes with the current state of the controls. FindComponents has to run
// first, since ApplyOptions and Reset use the controls without a null check.
constexpr int kModbusReplyTimeout = 150;

bool IsChecked(const TzrCheckBox* box) { return box && box->GetIsChecked(); }

void SetChecked(TzrCheckBox* box, bool value) {
  if (box) box->SetIsChecked(value);
}

}  // namespace

TChannelTuningScreen::TChannelTuningScreen(TChannelTuningHost& host) : FHost(host) {}

void TChannelTuningScreen::FindComponents(const TComponent& form) {
  for (int k = 0; k < protocol::kChannels; ++k)
    FindSceneComponent(&form, "rbChannel" + std::to_string(k + 1), rbChannel[k]);
  FindSceneComponent(&form, "rbCW", rbCW);
  FindSceneComponent(&form, "rbCCW", rbCCW);
  FindSceneComponent(&form, "btnRead", btnRead);
  FindSceneComponent(&form, "btnWrite", btnWrite);
  FindSceneComponent(&form, "cbRed", cbRed);
  FindSceneComponent(&form, "cbGreen", cbGreen);
  FindSceneComponent(&form, "cbBlue", cbBlue);
  FindSceneComponent(&form, "lbColor", lbColor);
  FindSceneComponent(&form, "lbRotation", lbRotation);
  FindSceneComponent(&form, "sMessage", sMessage);
}

TzrRadioButton* TChannelTuningScreen::ChannelButton(int index) const {
  return index >= 0 && index < protocol::kChannels ? rbChannel[index] : nullptr;
}

void TChannelTuningScreen::ApplyOptions() {
  const bool colour = FHost.ReadCommonBool("datalink5_1_option");
  lbColor->SetVisible(colour);
  for (TzrCheckBox* box : {cbRed, cbGreen, cbBlue}) box->SetVisible(colour);
  const bool rotation = FHost.ReadCommonBool("datalink5_2_option");
  lbRotation->SetVisible(rotation);
  for (TzrRadioButton* button : {rbCW, rbCCW}) button->SetVisible(rotation);
}

void TChannelTuningScreen::Enter() {
  if (btnRead) btnRead->SetEnabled(true);
  if (btnWrite) btnWrite->SetEnabled(false);
  if (rbChannel[0]) rbChannel[0]->SetIsChecked(true);
}

// Disabling btnWrite here also retires the registers kept from the last read, which are not
// cleared themselves.
void TChannelTuningScreen::Reset() {
  rbChannel[0]->SetIsChecked(true);
  sMessage->SetText(u"");
  btnWrite->SetEnabled(false);
  for (TzrCheckBox* box : {cbRed, cbGreen, cbBlue}) box->SetIsChecked(false);
  rbCW->SetIsChecked(true);
}

// The button index is zero-based and the channel number one-based: with rbChannel[2] checked the
// frame goes to channel 3. If the channel cannot be selected, nothing is sent.
bool TChannelTuningScreen::SendToSelectedChannel(int length, const uint8_t* frame) {
  int channel = 1;
  for (int k = 0; k < protocol::kChannels; ++k)
    if (TzrRadioButton* button = ChannelButton(k); button && button->GetIsChecked()) {
      channel = k + 1;
      break;
    }
  if (!FHost.SelectTuningChannel(channel)) return false;
  return FHost.SendModbusReport(frame, length);
}

bool TChannelTuningScreen::ExchangeFrame(const uint8_t* request, int length, uint8_t* reply,
                                         bool (*fits)(const uint8_t* reply)) {
  if (!SendToSelectedChannel(length, request)) return false;
  // The order of the tests matters: fits looks at the reply only once the read has succeeded. The
  // reply buffer must hold kModbusReplyLength bytes for reads and writes alike.
  return FHost.ReadModbusReport(reply, kModbusReplyLength, kModbusReplyTimeout) && fits(reply);
}

void TChannelTuningScreen::Read() {
  if (FHost.DemoShown()) return;
  const std::string failed = FHost.LangText("parameter_error", "Error to Read Parameter.");
  uint8_t request[kModbusReadRequestLength];
  BuildModbusReadRequest(request);
  uint8_t reply[kModbusReplyLength] = {};
  if (!ExchangeFrame(request, kModbusReadRequestLength, reply, IsModbusReadReply)) {
    ShowMessage(failed);
    return;
  }
  // A Modbus read reply carries address, function and byte count in bytes 0 to 2, then two bytes
  // per register, high byte first. Registers 1 and 2 are therefore bytes 5 to 8, copied raw so
  // that a write can return them in the same order.
  std::memcpy(FKeptRegisters, reply + 5, sizeof(FKeptRegisters));
  // The colour sits in the low byte of register 0, one bit per box: 0xA0 is 0x80 + 0x20, so blue
  // and red are checked and green is cleared.
  SetChecked(cbRed, reply[4] & 0x20);
  SetChecked(cbGreen, reply[4] & 0x40);
  SetChecked(cbBlue, reply[4] & 0x80);
  // The low byte of register 3 holds the rotation: 0 is clockwise, 1 counterclockwise. With
  // another value neither button stays checked, so the page shows no direction the device did not
  // report.
  if (reply[10] == 0 && rbCW) {
    rbCW->SetIsChecked(true);
  } else if (reply[10] == 1 && rbCCW) {
    rbCCW->SetIsChecked(true);
  } else {
    for (TzrRadioButton* button : {rbCW, rbCCW})
      if (button) button->SetIsChecked(false);
  }
  // Enabled only after the kept registers and the controls hold this device's values, because
  // Write sends both.
  if (btnWrite) btnWrite->SetEnabled(true);
  ShowMessage(FHost.LangText("ReadSuccess", "Read the success."));
}

void TChannelTuningScreen::Write() {
  if (FHost.DemoShown()) return;
  const std::string failed = FHost.LangText("setting_fail", "Save fail");
  uint8_t request[kModbusWriteRequestLength];
  // Counterclockwise is whatever is not a checked rbCW, so it also applies when neither button is
  // checked.
  const bool ccw = !(rbCW && rbCW->GetIsChecked());
  BuildModbusWriteRequest(
      ChannelColourByte(IsChecked(cbRed), IsChecked(cbGreen), IsChecked(cbBlue)), FKeptRegisters,
      ccw, request);
  uint8_t reply[kModbusReplyLength] = {};
  if (!ExchangeFrame(request, kModbusWriteRequestLength, reply, IsModbusWriteReply)) {
    ShowMessage(failed);
    return;
  }
  ShowMessage(FHost.LangText("setting_succ", "Save success"));
}

// FKeptRegisters still holds the previous channel's bytes after this; the disabled btnWrite is
// what keeps them from being sent to the newly chosen device.
void TChannelTuningScreen::ChannelChange() {
  SetChecked(cbRed, false);
  SetChecked(cbBlue, false);
  SetChecked(cbGreen, false);
  if (rbCW) rbCW->SetIsChecked(true);
  if (btnWrite) btnWrite->SetEnabled(false);
}

void TChannelTuningScreen::ShowMessage(const std::string& text) {
  if (!sMessage) return;
  // Stays empty when no channel button is checked, and the line then begins with ": ".
  std::u16string caption;
  for (int k = 0; k < protocol::kChannels; ++k)
    if (TzrRadioButton* button = ChannelButton(k); button && button->GetIsChecked()) {
      caption = button->GetText();
      break;
    }
  sMessage->Lines()->Insert(0, caption + u": " + UTF8ToUTF16(text));
  sMessage->GoToTextBegin();
}
