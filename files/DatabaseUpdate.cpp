// The database update: a newer model database of the update service is
// fetched and unpacked into the program folder with the device off the link;
// the link then comes back and the next connection uses the new database.

#include "files/UpdateChecks.h"
#include "files/UpdateRules.h"
#include "files/UpdateRun.h"
#include "files/UpdateView.h"

namespace {

// FUpdateForm names the dialog for as long as this scope lives.
class TUpdateFormScope {
 public:
  TUpdateFormScope(TUpdateView*& field, TUpdateView* dialog) : FField(field) { FField = dialog; }
  ~TUpdateFormScope() { FField = nullptr; }
  TUpdateFormScope(const TUpdateFormScope&) = delete;
  TUpdateFormScope& operator=(const TUpdateFormScope&) = delete;

 private:
  TUpdateView*& FField;
};

}  // namespace

void TUpdateChecks::CheckDatabase(bool quiet) {
  try {
    std::string remote;
    if (!CheckRemoteVersion("Database", quiet, remote)) return;
    FRemoteDatabaseVersion = remote;
    const int order = CompareVersions(FLocalDatabaseVersion, FRemoteDatabaseVersion);
    if (order == 0 && !quiet) {
      std::unique_ptr<TUpdateView> dialog = NewUpToDateDialog("DBUpdateTitle", "DBUpdateAlready");
      TUpdateFormScope scope(FUpdateForm, dialog.get());
      dialog->ShowModal();
    }
    if (order >= 0) return;
    std::unique_ptr<TUpdateView> dialog =
        NewOfferDialog("DBUpdateTitle", "DBUpdateNew", true, quiet);
    if (!dialog) return;
    {
      TUpdateFormScope scope(FUpdateForm, dialog.get());
      dialog->ShowModal();
    }
    const bool downloaded = dialog->Run().FDatabaseDownloaded;
    dialog.reset();
    // Cancelled, or a failed run whose dialog said what failed and changed
    // no file: there is nothing more to tell or to do.
    if (!downloaded) return;
    // The device leaves the link while the window takes up the new database
    // and comes back on it, so the next connection uses the new database.
    const bool switchedOff = FHost.ConnectSwitchOn();
    if (switchedOff) FHost.PressConnectSwitch();
    FHost.ShowMessageText(FHost.LangText("upgrade_succ"), TMessageKind::AreaAndBox);
    if (switchedOff) FHost.PressConnectSwitch();
    ReadLocalVersionsAfterUpdate();
    FHost.ApplyWindowTitle();
  } catch (const Exception&) {
    if (!quiet) FHost.ShowFailureSeen(FHost.LangText("network_connect_fail"), "UpdateFailTitle");
  }
}

// The archive may have brought a new local version file; one that cannot be
// read keeps the versions known so far and is told.
void TUpdateChecks::ReadLocalVersionsAfterUpdate() {
  try {
    GetXMLDBVersion();
  } catch (const Exception& e) {
    FHost.ShowMessageText(FHost.LangText("version_file_fail") + " (" + e.what() + ")",
                          TMessageKind::Area);
  }
}
