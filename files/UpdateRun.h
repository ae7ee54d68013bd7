#pragma once
// The download run of an update offer, which the update dialog's install
// button starts. It fetches every address of the list into the program
// folder, unpacks database archives there or starts a program installer,
// and sets the flags the caller reads. It shows its progress through the
// dialog's view (files/UpdateView.h) and runs without a window as well.
//
// A run fetches every address under a temporary name first; only when all
// have arrived whole (as many bytes as the server announced) are they
// unpacked, renamed and started, and the flags set. The version file a
// database archive brings goes in place last, so a run killed half-way leaves
// the old version in it and the update is offered again. Every file of a
// program update is an installer and is opened with the desktop's handler
// for its type; the program flag is set only when every one was started.
// Database archives are unpacked beside their targets and checked whole
// before any file is replaced, so a damaged archive changes no file. A failed
// run removes what it fetched and unpacked and says what failed (the
// download, the archive, saving the files, with the reason, or starting the
// installer). Cancel stops the transfer; the run then removes what was
// fetched and ends with nothing changed (FCancelled set).
// Every file is checked as what it will be before any file is replaced
// (files/UpdateContent.h), and an answer that is not the whole plain file
// (compressed, partial) is refused. An installer that cannot be started stays
// in the program folder, where the headline names it with its path, and the
// program flag stays cleared.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/IdHTTP.h"

class EUpdateContent;
class TUpdateView;

// Headlines of a failed run, by what failed; the caller sets them from the
// language file in the language in force. A failed save is followed by its
// Reason (from the system's error number), a failed installer by its path.
struct TUpdateFailureTexts {
  static std::string EnglishWriteFailureReason(int code);
  static std::string EnglishSaveFailureReason(const std::exception& e);
  static std::string EnglishRequestFailure(const std::exception& e);
  // The built-in English texts of the language file's keys.
  static std::string EnglishText(const char* key);

  std::string Download = "The download failed. No file was changed.";
  std::string Incomplete =
      "The download ended before the whole file had arrived. No file was changed.";
  std::string Archive = "The downloaded update is damaged. No file was changed.";
  std::string Write = "The update could not be saved in the program folder.";
  std::string Installer =
      "The update was downloaded to the program folder, but its installer could not be started.";
  std::function<std::string(int code)> Reason = EnglishWriteFailureReason;
  // Why a save failed, by its exception (a path that leads to no file).
  std::function<std::string(const std::exception& e)> SaveReason = EnglishSaveFailureReason;
  // The server sent another thing than the file (compressed, a part, a
  // web page, damaged), or sent the request round in a loop.
  std::string NotTheFile =
      "The server sent something other than the file asked for (compressed, partial, a web "
      "page or damaged). No file was changed.";
  std::string Loop =
      "The update server sent the request round in a loop of redirections and never answered "
      "it.";
  // A file of the right type that the program cannot use in place of the
  // one it would replace; the headline names the file on a second line.
  std::string WrongDatabase = EnglishText("update_wrong_database");
  std::string WrongIni = EnglishText("update_wrong_ini");
  std::string WrongVersionFile = EnglishText("update_wrong_version_file");
  // The program folder cannot take the update, said before it is fetched;
  // followed by Reason.
  std::string FolderUnwritable = EnglishText("update_folder_unwritable");
  // Why a request failed: not on the server, refused, failed there, no
  // secure connection (RequestFailureText).
  std::function<std::string(const std::exception& e)> Request = EnglishRequestFailure;
};

class TUpdateRun {
 public:
  explicit TUpdateRun(TUpdateView& view);
  ~TUpdateRun();
  TUpdateRun(const TUpdateRun&) = delete;
  TUpdateRun& operator=(const TUpdateRun&) = delete;

  // The run: the headline of what failed, empty when it succeeded. Not
  // started again while it runs (Running).
  std::string Install();
  // Stops a run under way at its next step; sets FCancelled either way.
  void Cancel();
  // True while Install fetches and unpacks.
  bool Running() const { return FRunning; }
  // Why the program folder cannot take the update before it is fetched, in
  // the caller's words (FailureTexts.FolderUnwritable and the reason): a file
  // cannot be made there (no permission, a read-only disk), or the disk has
  // less room than the downloads announced and the archives unpack to;
  // "" when it can take it.
  std::string FolderProblem() const;

  TIdHTTP& DatabaseHttp() { return FDatabaseHttp; }
  TIdHTTP& ProgramHttp() { return FProgramHttp; }

  // State the caller sets and reads.
  std::string FUrlList;  // addresses separated by "|"
  // The size the server's HEAD answer announced for an address. A download
  // is whole only when it has as many bytes as that and as its own answer
  // announced; with no size announced at all, only a database archive (whose
  // directory and checksums are checked when it is unpacked) is taken. A
  // download longer than MaxUpdateFileSize is refused whatever was announced.
  std::map<std::string, int64_t> FAnnouncedSizes;
  bool FCancelled = false;
  bool FDatabaseMode = false;
  // The version the dialog offers: a version file the run brings must name
  // it (under "Database" in database mode, "Software" otherwise).
  std::string FOfferedVersion;
  bool FDownloadStarted = false;
  bool FDatabaseDownloaded = false;
  bool FSoftwareDownloaded = false;
  TUpdateFailureTexts FailureTexts;

 private:
  struct TDownload;
  std::string RunDownloads();
  std::string FailureHeadline(const std::exception& e, bool fetched) const;
  std::string WriteFailure(const std::exception& e) const;
  std::string ContentFailure(const EUpdateContent& e) const;
  std::vector<TDownload> PlanDownloads() const;
  void FetchAll(std::vector<TDownload>& downloads);
  void CheckWhole(const TDownload& download, const TIdHTTPResponse& response) const;
  void PutInPlace(const std::vector<TDownload>& downloads) const;
  static void RemoveTemps(const std::vector<TDownload>& downloads);
  // Progress of a download: the bar shows FProgressBase + the bytes received
  // so far in it; then the window messages are pumped.
  void Work(int64_t count);

  TUpdateView& FView;
  TIdHTTP FDatabaseHttp;  // database downloads
  TIdHTTP FProgramHttp;   // program downloads
  int FProgressBase = 0;
  bool FRunning = false;
};
