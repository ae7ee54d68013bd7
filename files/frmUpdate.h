#pragma once
// The update dialog of the program and database checks. The caller fills its
// texts, readme and address list and shows it modally; the install button
// downloads every address of the list into the program folder, unpacks
// database archives there or starts a program installer, and closes the
// dialog. The caller reads the flags afterwards and frees the dialog.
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
// run removes what it fetched and unpacked, says in the dialog what failed
// (the download, the archive, saving the files, with the reason, or starting
// the installer) and enables Cancel. Cancel stays enabled during a run: it
// stops the transfer, removes what was fetched and closes the dialog with
// nothing changed (FCancelled set). Closing the dialog (its close box, the
// window manager's close key) is a press of Cancel, during a run too.
// Every file is checked as what it will be before any file is replaced
// (files/UpdateContent.h), and an answer that is not the whole plain file
// (compressed, partial) is refused. An installer that cannot be started stays
// in the program folder, where the headline names it with its path, and the
// program flag stays cleared.
//
// Its scene and the readme memo are read from its form resource; the
// picture is the form's own unless the caller loads another into Image1.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/net/IdHTTP.h"
#include "platform/vcl/Forms.h"

class TzoRurev;
class TzrBackground;
class TzrImage;
class TzrLabel;
class TzrMemo;
class TzrProgressBar;
class TzrRoundButton;
class TXwMemo;

class TfrmUpdate : public TForm {
 public:
  explicit TfrmUpdate(TComponent* AOwner);
  ~TfrmUpdate() override;
  std::string ClassName() const override { return "TfrmUpdate"; }

  TzoRurev* ControlsScene = nullptr;  // the caller gives it the main window's style
  TzrBackground* Root1 = nullptr;
  TzrImage* Image1 = nullptr;              // the built-in picture unless the caller loads another
  TzrLabel* Label1 = nullptr;              // headline
  TzrMemo* mmoDetail = nullptr;            // hidden
  TzrProgressBar* ProgressBar1 = nullptr;  // hidden until a download starts
  TzrRoundButton* btnInstall = nullptr;
  TzrRoundButton* btnCancel = nullptr;
  TXwMemo* XwMemo1 = nullptr;  // the readme text
  TIdHTTP* IdHTTP1 = nullptr;  // database downloads
  TIdHTTP* IdHTTP2 = nullptr;  // program downloads

  void btnInstallClick(TObject* Sender);
  void btnCancelClick(TObject* Sender);
  // Progress of a download: value := FProgressBase + bytes received so far in
  // it; then the window messages are pumped.
  void IdHTTP2Work(TObject* Sender, TWorkMode mode, int64_t count);
  void IdHTTP1Work(TObject* Sender, TWorkMode mode, int64_t count);

  int ShowModal() override;
  // True from the start of ShowModal until it returns.
  bool Showing() const { return FShowing; }
  // True while the install button's run fetches and unpacks.
  bool Running() const { return FRunning; }
  // Says in the headline why the offer cannot be taken up (the file missing
  // on the server, a program folder that cannot take it) and keeps install
  // disabled for the dialog's life.
  void RefuseInstall(const std::string& reason);
  // The device left the link: install is enabled again, unless the dialog
  // said beforehand why nothing can be fetched.
  void EnableInstall();
  // Why the program folder cannot take the update before it is fetched, in
  // the caller's words (FailureTexts.FolderUnwritable and the reason): a file
  // cannot be made there (no permission, a read-only disk), or the disk has
  // less room than the downloads announced and the archives unpack to;
  // "" when it can take it.
  std::string FolderProblem() const;
  // When set, ShowModal hands the dialog to it instead of showing a window
  // (tests press the buttons there); its result is the dialog's result.
  static std::function<int(TfrmUpdate& dialog)> ModalHandler;

  // State the caller sets and reads.
  int FProgressBase = 0;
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
  // The dialog told a failed run in its headline; the caller tells no more.
  bool FFailureShown = false;
  // Headlines of a failed run, by what failed; the caller sets them from the
  // language file in the language in force. A failed save is followed by its
  // Reason (from the system's error number), a failed installer by its path.
  struct TFailureTexts {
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
  static std::string EnglishWriteFailureReason(int code);
  static std::string EnglishSaveFailureReason(const std::exception& e);
  static std::string EnglishRequestFailure(const std::exception& e);
  // The built-in English texts of the language file's keys.
  static std::string EnglishText(const char* key);
  TFailureTexts FailureTexts;

 private:
  struct TDownload;
  // The headline of what failed; empty when the run succeeded.
  std::string RunDownloads();
  std::string FailureHeadline(const std::exception& e, bool fetched) const;
  std::string WriteFailure(const std::exception& e) const;
  std::string ContentFailure(const class EUpdateContent& e) const;
  std::vector<TDownload> PlanDownloads() const;
  void FetchAll(std::vector<TDownload>& downloads);
  void CheckWhole(const TDownload& download, const TIdHTTPResponse& response) const;
  void PutInPlace(const std::vector<TDownload>& downloads) const;
  static void RemoveTemps(const std::vector<TDownload>& downloads);
  void ShowFailure(const std::string& headline);
  void Cancel();
  void FormClose(TObject* Sender, TCloseAction& Action);
  bool FShowing = false;
  bool FRunning = false;
  bool FInstallRefused = false;
};
