// The window's side of the model catalogue: the calls the connection start,
// the mode switches and the firmware upgrade make, and what the catalogue
// asks of the window.

#include "app/frmInterface.h"
#include "controls/zr_listbox.h"
#include "controls/zr_memo.h"
#include "controls/zr_objects.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

void TfrmInterface::SelectModelDatabase() { FModels->SelectModelDatabase(); }
void TfrmInterface::LoadFirmwareList() { FModels->LoadFirmwareList(); }
void TfrmInterface::LoadModelDefinition(const std::string& key) {
  FModels->LoadModelDefinition(key);
}
std::string TfrmInterface::MapFirmwareName(const std::string& name) const {
  return FModels->MapFirmwareName(name);
}

// Empty both when there is no message area and when the area holds no lines, so a caller cannot
// tell the two apart.
std::string TfrmInterface::NewestMessage() const {
  // The first line of the text, not of the display: the area wraps long
  // messages over several lines.
  TzrMemo* area = MessageArea();
  if (!area) return "";
  const std::vector<std::u16string> lines = area->GetUnwrapLines();
  return lines.empty() ? "" : UTF16ToUTF8(lines[0]);
}

TModelIdentity TfrmInterface::ModelIdentity() const {
  return {Identity().Model, Identity().Hardware, Identity().Firmware, Identity().ExtraId};
}

void TfrmInterface::SetModelKey(const std::string& key) { FLink.SetModelKey(key); }

// Waits only while a worker exists and has not yet set its flag. The worker sets the flag after a
// failed load too, so a set flag means that loading is over, not that the page definition was
// filled.
void TfrmInterface::WaitForPageDefinition() {
  if (FThread && !FDefinitionsLoaded.load()) WaitForDefinitions();
}

bool TfrmInterface::MotorAnalyzerChosen() const {
  return InMode(TDeviceLink::TDeviceKind::Analyzer);
}

std::string TfrmInterface::ProgramCardName() const {
  return LCDProgramCard1 ? LCDProgramCard1->GetCaption() : "";
}

bool TfrmInterface::ProgramCardChosen() const {
  return InMode(TDeviceLink::TDeviceKind::ProgramCard);
}

void TfrmInterface::RepeatMotorAnalyzerPick() {
  if (MotorChecker1 && MotorChecker1->OnClick) MotorChecker1->OnClick(MotorChecker1);
}

// The result is filled by position, so both lists must keep the same order of controls.
TIdentityControls TfrmInterface::IdentityControls(bool channelPage) {
  if (channelPage) return {tbController, tbHardware, tbFirmware, scbFirmware, btnUpgrade2};
  return {eController, eHardware, eFirmware, cbFirmware, btnUpgrade};
}

std::string TfrmInterface::LocalDatabaseVersion() const { return FUpdates->LocalDatabaseVersion(); }

void TfrmInterface::ShowFirmwarePage(TFirmwarePage page) {
  // With 3 groups this picks index 4, the place after the first entry and the groups. The click
  // below then selects its own entry's index if that entry is in ListBox1, and so has the last
  // word.
  if (ListBox1) ListBox1->SetItemIndex(FPageDef.tab + 1);
  ListBoxItemClick(page == TFirmwarePage::Status ? ListBoxItem8 : ListBoxItem11);
}

// The link counts as up on found alone, but the lamp also needs the settings read: found with
// unread settings leaves the link up and the lamp off.
void TfrmInterface::ShowFirmwareLamps(bool found) {
  FLink.SetLinkUp(found);
  if (Circle2) Circle2->GetFill()->SetColor(found && FSettingsRead ? kLampOn : kLampOff);
}

void TfrmInterface::FirmwareListChanged() { UpdateWriteButtons(); }
