// The model database of the connected device and its firmware list, with the
// identity boxes, lamps and buttons of the status page that follow from them.

#include "controls/zr_combo_box.h"
#include "controls/zr_controls.h"
#include "controls/zr_text_box.h"
#include "link/HardwareClass.h"
#include "pages/ModelCatalogue.h"
#include "pages/ModelDatabase.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/rtl/SysUtils.h"

namespace {

template <class T>
void SetText(T* control, const std::string& text) {
  if (control) control->SetText(UTF8ToUTF16(text));
}

void EnableControl(TzrControl* control, bool enabled) {
  if (control) control->SetEnabled(enabled);
}

}  // namespace

std::string TModelCatalogue::MapFirmwareName(const std::string& name) const {
  return MapFirmwareNameIn(ExtractProgramFolder() + kFirmwareNameTable, name);
}

// The list is loaded twice a connection: a fault is named once for as long as
// it is the newest message.
void TModelCatalogue::ShowModelDatabaseFault(const std::string& key) {
  if (key.empty()) return;
  const std::string text = F.LangText(key);
  if (F.NewestMessage() == text) return;
  F.ShowFailureSeen(text, "ErrorTitle");
}

void TModelCatalogue::ApplyFirmwareListTexts() {
  for (bool channelPage : {false, true})
    if (TzrComboBox* list = F.IdentityControls(channelPage).List)
      list->SetEmptyText(UTF8ToUTF16(F.LangText("firmware_none")));
}

void TModelCatalogue::ShowDemoIdentity(bool demo) {
  const std::string model = demo ? F.LangText("firmware_demo") : "";
  const std::string version = demo ? F.LangText("firmware_demo_version") : "";
  for (bool channelPage : {false, true}) {
    const TIdentityControls page = F.IdentityControls(channelPage);
    SetText(page.Model, model);
    SetText(page.Hardware, version);
    SetText(page.Firmware, version);
    if (demo && page.List) page.List->Clear();
  }
}

void TModelCatalogue::SelectModelDatabase() {
  const std::string model = F.ModelIdentity().Model;
  if (model.empty()) return;
  // A search that finds nothing leaves no path behind from an earlier model.
  FModelDatabase.clear();
  TzrTextControl* label = F.DatabaseVersionLabel();
  SetText(label, "");
  try {
    std::string fault;
    const auto match = FindModelDatabase(ListModelDatabases(ExtractProgramFolder()), model, &fault);
    if (!match) return ShowModelDatabaseFault(fault);
    FModelDatabase = match->Path;
    if (!match->HasVersion) return;
    SetText(label, VersionLabelText(F.LangText("Version", ""), match->Version, F.IsChinese(),
                                    F.LocalDatabaseVersion()));
  } catch (const std::exception&) {
    // The search ends silently; the label stays empty.
  }
}

void TModelCatalogue::LoadFirmwareList() {
  // The definition worker may still be filling the page definition, whose
  // group count chooses the page shown: wait for it first, whichever way this
  // ends.
  F.WaitForPageDefinition();
  const TModelIdentity id = F.ModelIdentity();
  const THardwareClass device = ClassifyHardware(id.Model, id.Hardware);
  const std::string fw = device.LookupFirmware(id.Firmware, id.ExtraId);
  const bool lcd = F.ProgramCardChosen();
  const bool channelPage = TDeviceLink::ServesChannels(F.DataLinkMode());
  const TIdentityControls page = F.IdentityControls(channelPage);
  const TIdentityControls status = F.IdentityControls(false);

  const auto showIdentity = [&] {
    if (lcd) {
      SetText(status.Model, F.ProgramCardName());
      SetText(status.Hardware, device.ShownCardHardware);
      return;
    }
    SetText(page.Model, device.ShownModel);
    SetText(page.Hardware, device.ShownHardware);
  };

  ProcessMessages();
  TSoftwareRows rows;
  try {
    rows = ReadSoftwareVersions(FModelDatabase, id.Hardware, id.Model);
  } catch (const std::exception&) {
    return;
  }
  if (!rows.Opened) return ShowModelDatabaseFault(rows.FaultKey);
  if (!rows.Prepared || !rows.Whole) {
    ShowModelDatabaseFault(rows.FaultKey);
    if (id.Model.empty() || id.Hardware.empty() || id.Firmware.empty()) return;
    showIdentity();
    SetText(page.Firmware, MapFirmwareName(fw));
    return;
  }

  TzrComboBox* list = page.List;
  if (list) list->Clear();
  TFirmwareList firmware;
  try {
    TFileReadFault filterFault = TFileReadFault::None;
    const auto batches = ReadMarkedBatches(VersionControlPath(FModelDatabase), id.Model, id.Hardware,
                                           fw, &filterFault);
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
    F.ShowFirmwarePage(TFirmwarePage::Status);
  } else if (F.DataLinkMode() == TDeviceLink::TDataLinkMode::Tuning) {
    F.ShowFirmwarePage(TFirmwarePage::Settings);
  } else {
    showIdentity();
    if (F.MotorAnalyzerChosen()) {
      F.RepeatMotorAnalyzerPick();
      F.ShowFirmwarePage(TFirmwarePage::Status);
    } else if (F.DataLinkMode() == TDeviceLink::TDataLinkMode::Box) {
      F.ShowFirmwarePage(TFirmwarePage::Status);
    }
  }
  SetText(page.Firmware, MapFirmwareName(fw));

  // Lamps: the link lamp is what the write, default and upgrade actions test.
  const bool found = firmware.Found;
  F.ShowFirmwareLamps(found);

  const bool hasEntries = list && list->Count() > 0;
  if (list) list->SetItemIndex(0);
  EnableControl(page.Model, found);
  EnableControl(page.Hardware, found);
  EnableControl(page.Firmware, found);
  F.FirmwareListChanged();
  EnableControl(list, hasEntries);
  if (channelPage)
    EnableControl(page.Upgrade, hasEntries && !device.DataLinkBox);
  else
    EnableControl(page.Upgrade, hasEntries);
}
