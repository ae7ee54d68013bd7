// The model database of the connected device and its firmware list, with the
// identity boxes, lamps and buttons of the status page that follow from them.

#include "app/MenuTicks.h"
#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "controls/zr_memo.h"
#include "controls/zr_objects.h"
#include "controls/zr_text_box.h"
#include "link/HardwareClass.h"
#include "pages/ModelDatabase.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

namespace {

template <class T>
void SetText(T* control, const std::string& text) {
  if (control) control->SetText(UTF8ToUTF16(text));
}

void EnableControl(TzrControl* control, bool enabled) {
  if (control) control->SetEnabled(enabled);
}

}  // namespace

std::string TfrmInterface::MapFirmwareName(const std::string& name) const {
  return MapFirmwareNameIn(ExtractProgramFolder() + kFirmwareNameTable, name);
}

// Names what is wrong with the model database in the language in force, once
// for as long as it is the newest message: the list is loaded twice a
// connection.
void TfrmInterface::ShowModelDatabaseFault(const std::string& key) {
  if (key.empty()) return;
  const std::string text = LangText(key);
  TzrMemo* area = MessageArea();
  if (area && area->Lines()->GetCount() > 0 && UTF16ToUTF8(area->Lines()->Get(0)) == text) return;
  ShowMessageSeen(text);
}

// The firmware lists' line for an empty list, in the language in force.
void TfrmInterface::ApplyFirmwareListTexts() {
  for (TzrComboBox* list : {cbFirmware, scbFirmware})
    if (list) list->SetEmptyText(UTF8ToUTF16(LangText("firmware_none")));
}

// A demo has no device: the identity boxes say so rather than stand empty,
// and the firmware lists are empty. Leaving the demo empties the boxes.
void TfrmInterface::ShowDemoIdentity(bool demo) {
  const std::string model = demo ? LangText("firmware_demo") : "";
  const std::string version = demo ? LangText("firmware_demo_version") : "";
  for (TzrTextBox* box : {eController, tbController}) SetText(box, model);
  for (TzrTextBox* box : {eHardware, eFirmware, tbHardware, tbFirmware}) SetText(box, version);
  if (!demo) return;
  for (TzrComboBox* list : {cbFirmware, scbFirmware})
    if (list) list->Clear();
}

void TfrmInterface::SelectModelDatabase() {
  if (FModel.empty()) return;
  // A search that finds nothing leaves no path behind from an earlier model.
  FModelDatabase.clear();
  SetText(lVersion, "");
  try {
    std::string fault;
    const auto match =
        FindModelDatabase(ListModelDatabases(ExtractProgramFolder()), FModel, &fault);
    if (!match) return ShowModelDatabaseFault(fault);
    FModelDatabase = match->Path;
    if (!match->HasVersion) return;
    SetText(lVersion, VersionLabelText(LangText("Version", ""), match->Version, Ticked(Chinese1),
                                       Updates().LocalDatabaseVersion()));
  } catch (const std::exception&) {
    // The search ends silently; the label stays empty.
  }
}

void TfrmInterface::LoadFirmwareList() {
  // The definition worker may still be filling FPageDef, whose group count
  // chooses the page shown: wait for it first, whichever way this ends.
  if (FThread && !FDefinitionsLoaded.load()) WaitForDefinitions();
  const THardwareClass device = ClassifyHardware(FModel, FHardware);
  const std::string fw = device.LookupFirmware(FFirmware, FDeviceExtraId);
  const bool lcd = Ticked(LCDProgramCard1);
  const bool channelPage = Ticked(DATALINK2) || Ticked(DATALINK3) || Ticked(DATALINK4);
  TzrTextBox* modelBox = channelPage ? tbController : eController;
  TzrTextBox* hardwareBox = channelPage ? tbHardware : eHardware;
  TzrTextBox* firmwareBox = channelPage ? tbFirmware : eFirmware;
  TzrComboBox* list = channelPage ? scbFirmware : cbFirmware;

  const auto showIdentity = [&] {
    if (lcd) {
      SetText(eController, LCDProgramCard1->GetCaption());
      SetText(eHardware, device.ShownCardHardware);
      return;
    }
    SetText(modelBox, device.ShownModel);
    SetText(hardwareBox, device.ShownHardware);
  };
  const auto showPage = [&](TzrListBoxItem* entry) {
    if (ListBox1) ListBox1->SetItemIndex(FPageDef.tab + 1);
    ListBoxItemClick(entry);
  };

  ProcessMessages();
  TSoftwareRows rows;
  try {
    rows = ReadSoftwareVersions(FModelDatabase, FHardware, FModel);
  } catch (const std::exception&) {
    return;
  }
  if (!rows.Opened) return ShowModelDatabaseFault(rows.FaultKey);
  if (!rows.Prepared || !rows.Whole) {
    ShowModelDatabaseFault(rows.FaultKey);
    if (FModel.empty() || FHardware.empty() || FFirmware.empty()) return;
    showIdentity();
    SetText(firmwareBox, MapFirmwareName(fw));
    return;
  }

  if (list) list->Clear();
  TFirmwareList firmware;
  try {
    TFileReadFault filterFault = TFileReadFault::None;
    const auto batches =
        ReadMarkedBatches(VersionControlPath(FModelDatabase), FModel, FHardware, fw, &filterFault);
    // A filter file that is there but cannot be read empties the list: say why.
    if (filterFault != TFileReadFault::None && filterFault != TFileReadFault::Missing)
      ShowModelDatabaseFault("filter_not_read");
    firmware = BuildFirmwareList(
        rows.Versions, batches, [this](const std::string& name) { return MapFirmwareName(name); },
        [] { ProcessMessages(); });
  } catch (const std::exception&) {
    return;
  }
  if (list)
    for (const std::string& name : firmware.Names) zrComboAddText(list, UTF8ToUTF16(name));

  // Identity boxes and navigation, by product mode.
  if (lcd || channelPage) {
    showIdentity();
    showPage(ListBoxItem8);
  } else if (Ticked(DATALINK5)) {
    showPage(ListBoxItem11);
  } else {
    showIdentity();
    if (Ticked(MotorChecker1)) {
      if (MotorChecker1->OnClick) MotorChecker1->OnClick(MotorChecker1);
      showPage(ListBoxItem8);
    } else if (Ticked(DATALINK1)) {
      showPage(ListBoxItem8);
    }
  }
  SetText(firmwareBox, MapFirmwareName(fw));

  // Lamps: the link lamp is what the write, default and upgrade actions test.
  const bool found = firmware.Found;
  if (Circle1) Circle1->GetFill()->SetColor(found ? kLampOn : kLampOff);
  if (Circle2) Circle2->GetFill()->SetColor(found && FSettingsRead ? kLampOn : kLampOff);

  const bool hasEntries = list && list->Count() > 0;
  if (list) list->SetItemIndex(0);
  EnableControl(modelBox, found);
  EnableControl(hardwareBox, found);
  EnableControl(firmwareBox, found);
  UpdateWriteButtons();
  EnableControl(list, hasEntries);
  if (channelPage)
    EnableControl(btnUpgrade2, hasEntries && !device.DataLinkBox);
  else
    EnableControl(btnUpgrade, hasEntries);
}
