// The main window's life: the create handler's steps, the first activation,
// the destroy handler, and device notifications.

#include <cstring>

#include "app/LangFolder.h"
#include "app/ProgramCopy.h"
#include "app/SessionEnd.h"
#include "app/frmInterface.h"
#include "app/frmProgress.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_compound.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_panels.h"
#include "controls/zr_text_box.h"
#include "lang/LangCommon.h"
#include "lang/SaveFailures.h"
#include "platform/hid/DeviceNotifier.h"
#include "platform/rtl/HeldFiles.h"
#include "platform/rtl/PartFiles.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/WebBrowser.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"

void TfrmInterface::DoCreate() {
  FCreating = true;
  try {
    TForm::DoCreate();
  } catch (...) {
    FCreating = false;
    SetLinkTimerEnabled(FLinkTimerWanted);
    throw;
  }
  FCreating = false;
  SetLinkTimerEnabled(FLinkTimerWanted);
}

void TfrmInterface::FormCreate(TObject*) {
  FUpgrading = false;
  FDataLink->EndBootWait();
  // A run killed while it wrote (a database update unpacking into any folder
  // of the program's tree, a save of the language file) left its partial
  // files behind; nothing of this process writes there yet.
  RemoveStalePartFiles(ExtractProgramFolder(), true);
  // A missing or broken version file leaves both versions empty and is told
  // once the window shows; the window starts anyway.
  ReadLocalVersionFile();
  web->Navigate(FilePathToUrl(ExtractProgramFolder() + "help/help.html"));
  // The language file is held in memory from here on, for the window's life.
  OpenLanguageFile();
  ControlsScene->SetStyle(SceneStyle);
  Panel2->SetCalloutLength(0);
  FLink.Reset();
  FPendingFirmware = 0;
  FReadAttempts = 0;
  FStatusKey.clear();
  FPolling = false;
  FUpdates->SetCheckUpdates(true);
  FProgressForm = nullptr;
  // The texts and options of the language file. The window starts whatever
  // fails there, with the texts applied up to the failure.
  try {
    ApplyLanguage();
  } catch (...) {
  }
  ListBox1->SetItemIndex(0);
  ListBoxItemClick(ListBoxItem1);
  // The firmware lists drop down while still empty; the window is not shown
  // yet, so a list left open would float over nothing: each closes again.
  for (TzrComboBox* list : {cbFirmware, scbFirmware}) {
    list->DropDown();
    if (TzrPopup* popup = list->GetPopup(); popup && popup->GetIsOpen()) popup->ClosePopup();
  }
  DATALINK1Click(this);
  CheckStartFiles();
  // A lost X connection ends the program before this window is destroyed.
  SetSessionSave([this] { SaveSessionSettings(); });
}

// Only the first activation does anything: the files that could not be read
// at start, the quiet update check while the language file asks for it, then
// the device list, the notifications and a look for an adapter already
// attached.
void TfrmInterface::FormActivate(TObject*) {
  // Told first: the files read at start decide what the checks compare.
  ShowStartFaults();
  // Cleared first: the check's dialog activates the window again when it closes.
  if (FUpdates->CheckUpdates()) {
    FUpdates->SetCheckUpdates(false);
    Update1Click(this);
    DBUpdateClick(this);
  }
  if (FLink.KeepsAdapterRecords()) return;
  FLink.KeepAdapterRecords();
  if (!FNotifyRegistered) RegisterDevice();
  HidCtlDeviceArrival();
}

void TfrmInterface::RegisterDevice() {
  FNotifyRegistered = true;
  if (!FDeviceNotifier) FDeviceNotifier = new hid::THidDeviceNotifier;
  const bool registered =
      FDeviceNotifier->Register([this](hid::TDeviceChange change, const std::string& path) {
        HidDeviceChanged(change, path);
      });
  if (!registered)
    MessageBox(LangText("usb_notify_fail"), LangText("ErrorTitle"), MB_OK | MB_ICONERROR);
}

// The display may be lost while the page changes (a logout): the session is
// saved then, and is not saved twice.
void TfrmInterface::FormDestroy(TObject*) {
  if (tabLayout[10] && tabLayout[10]->GetVisible()) ListBoxItemClick(ListBoxItem1);
  SetSessionSave(nullptr);
  SaveSessionSettings();
  FLangIni.reset();
}

// Touches no window: it runs without X when the display is lost. A value
// written as the file holds it is no change (TMemIniFile), so a key the
// person edited in the file meanwhile keeps the person's value unless the
// window changed it too.
void TfrmInterface::SaveSessionSettings() {
  if (!FLangIni) return;
  FLangIni->WriteBool(LangCommonSection, "lang", IsChinese());
  // The calculator's boxes as the language file keeps them.
  for (int k = 1; k <= 19; ++k)
    FLangIni->WriteString(LangCommonSection, "cacl" + std::to_string(k),
                          FCalculator->StoredText(k));
  SaveLanguageFile();
}

namespace {

// The message key of why the language file was not saved.
const char* UnsavedKey(const TLangFileUnsaved& Why) {
  if (const auto* fault = std::get_if<TFileReadFault>(&Why)) return FileReadFaultKey(*fault);
  switch (std::get<TLangFileKept>(Why)) {
    case TLangFileKept::NotUtf8:
      return "file_not_utf8";
    case TLangFileKept::ReadOnly:
      return "file_read_only";
    case TLangFileKept::HardLinked:
      return "file_hard_linked";
  }
  return "";
}

}  // namespace

// The ini object writes no byte-order mark and saves through a partial file
// renamed over the old one, so a failed save leaves the old file whole.
// The file is written only when this session changed a value, and then only
// the values it changed, into the file as it is at that moment: the language
// file is meant to be edited by hand, also while the program runs. It is
// never written when it was not read as text, at the start or now (its bytes
// would be lost: it stays as it was), nor when the person made it read-only
// or gave it other names (a new file would part them), nor through another
// user's symbolic link at its name, and never by a copy that does not hold
// the program folder's lock (the copy that holds it saves the file: the two
// would save over each other). A failure, and a file that is not written for
// such a reason, is told in the language in force, since the settings of
// this session are then lost.
void TfrmInterface::SaveLanguageFile(const char* failureKey) {
  if (!FLangIni->Modified()) return;
  if (const std::string why = FolderUnkeptReason([this](const char* key) { return LangText(key); });
      !why.empty()) {
    MessageBox(LangText(failureKey) + "\n" + FLangIni->GetFileName() + "\n" + why + "\n" +
                   LangText("file_left_unchanged"),
               LangText("SaveFailTitle"), MB_OK | MB_ICONWARNING);
    return;
  }
  std::optional<TLangFileUnsaved> unsaved = LangFileUnsavedAtStart(*FLangIni);
  try {
    if (!unsaved) unsaved = SaveLanguageFileChanges(*FLangIni);
  } catch (const ELinkNotOwned& e) {
    MessageBox(LangText(failureKey) + "\n" + FLangIni->GetFileName() + "\n" +
                   SaveFailureReason(e, [this](const char* key) { return LangText(key); }),
               LangText("SaveFailTitle"), MB_OK | MB_ICONWARNING);
    return;
  } catch (const std::exception& e) {
    MessageBox(WriteFailureText(failureKey, FLangIni->GetFileName(), e), LangText("SaveFailTitle"),
               MB_OK | MB_ICONWARNING);
    return;
  }
  if (!unsaved) return;
  const TStartFault why{FLangIni->GetFileName(), UnsavedKey(*unsaved), "file_left_unchanged",
                        LangFileLimit, ""};
  MessageBox(LangFileBoxText(failureKey) + "\n" + why.Path + "\n" + StartFaultText(why),
             LangFileBoxText("SaveFailTitle"), MB_OK | MB_ICONWARNING);
}
