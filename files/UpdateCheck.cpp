// The software update check and what it shares with the database check: the
// update dialog's texts, the "up to date" dialog and the offer of a newer
// version.

#include "files/UpdateChecks.h"
#include "files/UpdateRules.h"
#include "files/UpdateRun.h"
#include "files/UpdateView.h"
#include "lang/SaveFailures.h"
#include "platform/net/IdHTTP.h"

std::unique_ptr<TUpdateView> TUpdateChecks::NewUpdateDialog(const std::string& captionKey,
                                                            const std::string& textKey) {
  std::unique_ptr<TUpdateView> dialog = FHost.NewUpdateView();
  dialog->SetTexts(FHost.LangText(captionKey), FHost.LangText(textKey),
                   FHost.LangText("UpdateInstall"), FHost.LangText("UpdateCancel"));
  dialog->Run().FailureTexts = {
      .Download = FHost.LangText("download_fail"),
      .Incomplete = FHost.LangText("download_incomplete"),
      .Archive = FHost.LangText("update_archive_fail"),
      .Write = FHost.LangText("update_write_fail"),
      .Installer = FHost.LangText("installer_fail"),
      .Reason = [this](int code) { return FHost.WriteFailureReason(code); },
      .SaveReason =
          [this](const std::exception& e) {
            return SaveFailureReason(e, [this](const char* key) { return FHost.LangText(key); });
          },
      .NotTheFile = FHost.LangText("update_not_the_file"),
      .Loop = FHost.LangText("server_redirect_loop"),
      .WrongDatabase = FHost.LangText("update_wrong_database"),
      .WrongIni = FHost.LangText("update_wrong_ini"),
      .WrongVersionFile = FHost.LangText("update_wrong_version_file"),
      .FolderUnwritable = FHost.LangText("update_folder_unwritable"),
      .Request =
          [this](const std::exception& e) {
            return RequestFailureText(e, "update_file_missing",
                                      [this](const char* key) { return FHost.LangText(key); });
          }};
  return dialog;
}

std::unique_ptr<TUpdateView> TUpdateChecks::NewUpToDateDialog(const std::string& captionKey,
                                                              const std::string& textKey) {
  std::unique_ptr<TUpdateView> dialog = NewUpdateDialog(captionKey, textKey);
  dialog->ShowUpToDate(FHost.LangText("btn_Ok"));
  FHost.LoadPicture(dialog->Picture(), FHost.CommonSetting("updateimage"));
  return dialog;
}

std::unique_ptr<TUpdateView> TUpdateChecks::NewOfferDialog(const std::string& captionKey,
                                                           const std::string& textKey,
                                                           bool databaseMode, bool quiet) {
  std::unique_ptr<TUpdateView> dialog = NewUpdateDialog(captionKey, textKey);
  TUpdateRun& run = dialog->Run();
  run.FDatabaseMode = databaseMode;
  run.FOfferedVersion = databaseMode ? FRemoteDatabaseVersion : FRemoteSoftwareVersion;
  run.FUrlList = FUpdateUrl;
  std::string reason = DownloadSizeOrReason(*dialog);
  // A folder the program may not write to, or a full disk, is told before
  // the user presses install, for the program and the database alike.
  if (reason.empty()) reason = run.FolderProblem();
  // An offer the user cannot take up (the file missing on the server, a
  // folder that cannot take it) is shown only to a user who asked for the
  // check.
  if (!reason.empty() && quiet) return nullptr;
  dialog->SetReadme(FetchReadme());
  // The notes stay readable; the headline says why nothing can be fetched.
  if (!reason.empty()) dialog->RefuseInstall(reason);
  return dialog;
}

std::string TUpdateChecks::FetchReadme() const {
  if (FUpdateReadme.empty()) return {};
  try {
    TIdHTTP http;
    http.SetReadTimeout(3000);
    http.SetMaxBodySize(MaxVersionFileSize);
    return http.Get(FUpdateReadme);
  } catch (const Exception&) {
    return {};
  }
}

std::string TUpdateChecks::DownloadSizeOrReason(TUpdateView& dialog) const {
  const std::vector<std::string> urls = SplitUrlList(FUpdateUrl);
  if (urls.empty()) return FHost.LangText("update_file_missing");
  if (urls.size() > MaxUpdateFiles) return FHost.LangText("update_too_many_files");
  int64_t total = 0;
  TIdHTTP http;
  http.SetReadTimeout(3000);
  for (const std::string& url : urls) {
    try {
      http.Head(url);
    } catch (const Exception& e) {
      return RequestFailureText(e, "update_file_missing",
                                [this](const char* key) { return FHost.LangText(key); });
    }
    const int64_t size = http.Response().ContentLength;
    if (size < 0) return FHost.LangText("update_size_unknown");
    if (size > MaxUpdateFileSize) return FHost.LangText("update_too_large");
    dialog.Run().FAnnouncedSizes[url] = size;
    total += size;
  }
  dialog.SetDownloadSize(static_cast<float>(total));
  return {};
}

void TUpdateChecks::CheckSoftware(bool quiet) {
  try {
    std::string remote;
    if (!CheckRemoteVersion("Software", quiet, remote)) return;
    FRemoteSoftwareVersion = remote;
    const int order = CompareVersions(FLocalSoftwareVersion, FRemoteSoftwareVersion);
    if (order == 0 && !quiet) NewUpToDateDialog("UpdateTitle", "UpdateAlready")->ShowModal();
    if (order >= 0) return;
    std::unique_ptr<TUpdateView> dialog = NewOfferDialog("UpdateTitle", "UpdateNew", false, quiet);
    if (!dialog) return;
    dialog->ShowModal();
    const bool installerStarted = dialog->Run().FSoftwareDownloaded;
    dialog.reset();
    // The installer replaces the program, which therefore ends.
    if (installerStarted) FHost.CloseWindow();
  } catch (const Exception&) {
    if (!quiet) FHost.ShowFailureSeen(FHost.LangText("network_connect_fail"), "UpdateFailTitle");
  }
}
