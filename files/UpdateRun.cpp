// The download run of an update offer (files/UpdateRun.h).

#include <cerrno>
#include <cmath>
#include <filesystem>

#include "files/UpdateContent.h"
#include "files/UpdateRules.h"
#include "files/UpdateRun.h"
#include "files/UpdateView.h"
#include "lang/LangCommon.h"
#include "lang/SaveFailures.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/FileSave.h"
#include "platform/rtl/PartFiles.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/ShellOpen.h"
#include "platform/zip/ZipFile.h"

namespace fs = std::filesystem;

namespace {

// A download that ended before all the bytes its server announced arrived.
class EIncompleteDownload : public EIdException {
 public:
  using EIdException::EIdException;
};

}  // namespace

// One address of a run: where it is fetched to and what it becomes.
struct TUpdateRun::TDownload {
  std::string Url;
  std::string Target;  // the file's final name in the program folder
  std::string Temp;    // the name it is fetched under
  bool Kind = false;   // an archive (database mode) or an installer (program mode)
  // The fetched file open from its creation to the run's end, which keeps it
  // locked as its writer's: no other process's clean-up takes it meanwhile.
  TFd Hold;
};

std::string TUpdateFailureTexts::EnglishText(const char* key) {
  const TLangPair* message = FindLangMessage(key);
  return message ? message->English : key;
}

std::string TUpdateFailureTexts::EnglishWriteFailureReason(int code) {
  return WriteFailureReason(code, EnglishText);
}

std::string TUpdateFailureTexts::EnglishSaveFailureReason(const std::exception& e) {
  return SaveFailureReason(e, EnglishText);
}

std::string TUpdateFailureTexts::EnglishRequestFailure(const std::exception& e) {
  return RequestFailureText(e, "update_file_missing", EnglishText);
}

TUpdateRun::TUpdateRun(TUpdateView& view) : FView(view) {
  FDatabaseHttp.SetAccept("text/html, */*");
  FProgramHttp.SetAccept("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
  // Both kinds of download move the bar.
  FDatabaseHttp.OnWork = [this](TObject*, TWorkMode, int64_t count) { Work(count); };
  FProgramHttp.OnWork = [this](TObject*, TWorkMode, int64_t count) { Work(count); };
}

TUpdateRun::~TUpdateRun() = default;

void TUpdateRun::Work(int64_t count) {
  FView.ShowProgress(static_cast<float>(FProgressBase + count));
  ProcessMessages();
}

std::string TUpdateRun::Install() {
  FDownloadStarted = true;
  FRunning = true;
  std::string failure = RunDownloads();
  FRunning = false;
  return failure;
}

// A run under way stops at its next step and removes what it fetched.
void TUpdateRun::Cancel() {
  FCancelled = true;
  if (!FRunning) return;
  FDatabaseHttp.Abort();
  FProgramHttp.Abort();
}

std::vector<TUpdateRun::TDownload> TUpdateRun::PlanDownloads() const {
  std::vector<TDownload> downloads;
  const std::string folder = ExtractProgramFolder();
  const std::vector<std::string> urls = SplitUrlList(FUrlList);
  if (urls.empty()) throw Exception("There is no address to download");
  if (urls.size() > MaxUpdateFiles) throw Exception("The update names too many files");
  for (size_t i = 0; i < urls.size(); ++i) {
    TDownload d;
    d.Url = urls[i];
    d.Kind = HasUpdateKind(d.Url, FDatabaseMode ? ".zip" : ".exe");
    const std::string kindName = FDatabaseMode ? "_dbupdate.zip" : "_setup.exe";
    d.Target = folder + (d.Kind ? kindName : DownloadFileName(d.Url));
    d.Temp = PartFileName(d.Target);
    downloads.push_back(std::move(d));
  }
  return downloads;
}

void TUpdateRun::RemoveTemps(const std::vector<TDownload>& downloads) {
  std::error_code ec;
  for (const TDownload& d : downloads) fs::remove(d.Temp, ec);
}

std::string TUpdateRun::RunDownloads() {
  std::vector<TDownload> downloads;
  // What a killed run left behind goes before this run writes.
  RemoveStalePartFiles(ExtractProgramFolder(), true);
  bool fetched = false;
  try {
    downloads = PlanDownloads();
    FetchAll(downloads);
    fetched = true;
    PutInPlace(downloads);
  } catch (const std::exception& e) {
    RemoveTemps(downloads);
    return FailureHeadline(e, fetched);
  }
  // Every file of a program update is an installer (".exe" or, on Linux,
  // ".run", ".deb", ".AppImage"...): each is opened with the desktop's
  // handler once every address has arrived; one that cannot be started
  // stays where the user can start it, and the program stays open.
  if (!FDatabaseMode)
    for (const TDownload& d : downloads)
      if (!ShellOpen(d.Target)) return FailureTexts.Installer + "\n" + d.Target;
  (FDatabaseMode ? FDatabaseDownloaded : FSoftwareDownloaded) = true;
  return {};
}

// What failed, by the error and whether every download had arrived: a file
// that could not be saved, a download cut short, an answer or a file that is
// not the update's, a redirect loop, a request the server refused or sent
// elsewhere, an answer too large, a damaged archive, or the download.
std::string TUpdateRun::FailureHeadline(const std::exception& e, bool fetched) const {
  if (dynamic_cast<const EIncompleteDownload*>(&e)) return FailureTexts.Incomplete;
  if (const auto* content = dynamic_cast<const EUpdateContent*>(&e))
    return ContentFailure(*content);
  if (dynamic_cast<const EIdNotPlainBody*>(&e)) return FailureTexts.NotTheFile;
  if (dynamic_cast<const EIdRedirectLoop*>(&e)) return FailureTexts.Loop;
  if (dynamic_cast<const EIdHTTPProtocolException*>(&e) ||
      dynamic_cast<const EIdNoSecureConnection*>(&e) ||
      dynamic_cast<const EIdAddressRefused*>(&e) || dynamic_cast<const EIdTooLarge*>(&e))
    return FailureTexts.Request(e);
  if (dynamic_cast<const EZipError*>(&e)) return FailureTexts.Archive;
  if (fetched || dynamic_cast<const EFCreateError*>(&e)) return WriteFailure(e);
  return FailureTexts.Download;
}

// A file that is not the update's says so; a file of the right type that
// the program cannot use in place of its file is named on a second line.
std::string TUpdateRun::ContentFailure(const EUpdateContent& e) const {
  switch (e.Fault()) {
    case TUpdateContentFault::WrongDatabase:
      return FailureTexts.WrongDatabase + "\n" + e.FileName();
    case TUpdateContentFault::WrongIni:
      return FailureTexts.WrongIni + "\n" + e.FileName();
    case TUpdateContentFault::WrongVersionFile:
      return FailureTexts.WrongVersionFile + "\n" + e.FileName();
    case TUpdateContentFault::NotTheFile:
      break;
  }
  return FailureTexts.NotTheFile;
}

// A path that leads to no file is named with what it is.
std::string TUpdateRun::WriteFailure(const std::exception& e) const {
  if (const auto* refused = dynamic_cast<const ESaveTargetNotFile*>(&e))
    return FailureTexts.Write + "\n" + refused->Target() + "\n" + FailureTexts.SaveReason(e);
  return FailureTexts.Write + "\n" + FailureTexts.Reason(WriteErrorCode(e));
}

void TUpdateRun::FetchAll(std::vector<TDownload>& downloads) {
  FView.ShowProgress(0);
  TIdHTTP& http = FDatabaseMode ? FDatabaseHttp : FProgramHttp;
  for (TDownload& d : downloads) {
    FProgressBase = static_cast<int>(std::trunc(FView.ShownProgress()));
    std::error_code ec;
    fs::remove(d.Temp, ec);
    FView.ShowDownloading();
    http.SetReadTimeout(3000);
    const auto announced = FAnnouncedSizes.find(d.Url);
    http.SetMaxBodySize(announced == FAnnouncedSizes.end() ? MaxUpdateFileSize : announced->second);
    d.Hold = OpenPartFile(d.Temp, 0666);
    if (!d.Hold.Valid()) throw EFCreateError("Cannot create file \"" + d.Temp + "\"", errno);
    http.Get(d.Url, d.Hold.Get());  // the file created above, never reopened by its name
    CheckWhole(d, http.Response());
    // Cancel pressed as the last bytes came in: the run stops all the same.
    if (FCancelled) throw EIdAborted("Stopped: " + d.Url);
  }
}

// A body that ends with the connection is whole as far as HTTP can tell: only
// the size the server announced for it, by the HEAD answer or its own, tells
// whether it was cut off. Two sizes that differ cannot both be right.
void TUpdateRun::CheckWhole(const TDownload& d, const TIdHTTPResponse& response) const {
  const auto found = FAnnouncedSizes.find(d.Url);
  const int64_t announced = found == FAnnouncedSizes.end() ? -1 : found->second;
  if (announced >= 0 && response.ContentLength >= 0 && announced != response.ContentLength)
    throw EIncompleteDownload("The server announced two sizes for " + d.Url);
  const int64_t size = announced >= 0 ? announced : response.ContentLength;
  // An archive is checked whole when it is unpacked; nothing tells whether
  // another file without a size arrived whole.
  if (size < 0 && !(FDatabaseMode && d.Kind))
    throw EIncompleteDownload("The server announced no size for " + d.Url);
  if (size >= 0 && response.BodySize != size)
    throw EIncompleteDownload("The download of " + d.Url + " ended after " +
                              std::to_string(response.BodySize) + " of " + std::to_string(size) +
                              " bytes");
}

// Every database archive is unpacked beside the files it replaces and checked
// before any file changes; then the archives' files and the other downloads
// are put in place together and the archives removed.
void TUpdateRun::PutInPlace(const std::vector<TDownload>& downloads) const {
  std::vector<std::string> archives;
  std::vector<TUpdateFile> files;
  for (const TDownload& d : downloads) {
    if (FDatabaseMode && d.Kind)
      archives.push_back(d.Temp);
    else
      files.push_back({d.Temp, d.Target, !FDatabaseMode});
  }
  PutUpdateInPlace(archives, files, ExtractProgramFolder(),
                   {FDatabaseMode ? "Database" : "Software", FOfferedVersion});
}

std::string TUpdateRun::FolderProblem() const {
  // A download takes its announced size; an archive takes it again for the
  // files it unpacks beside their targets.
  uint64_t bytes = 0;
  for (const std::string& url : SplitUrlList(FUrlList)) {
    const auto announced = FAnnouncedSizes.find(url);
    if (announced == FAnnouncedSizes.end() || announced->second < 0) continue;
    const bool archive = FDatabaseMode && HasUpdateKind(url, ".zip");
    bytes += static_cast<uint64_t>(announced->second) * (archive ? 2 : 1);
  }
  const int code = UpdateFolderWriteError(ExtractProgramFolder(), bytes);
  return code == 0 ? std::string()
                   : FailureTexts.FolderUnwritable + "\n" + FailureTexts.Reason(code);
}
