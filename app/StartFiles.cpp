// The files the program reads at start: each one that could not be read as it
// is, with what the program does instead, is told in the information box once
// the window shows. (The message area would not keep it: the search for an
// adapter at the first activation empties it.)

#include "app/StartFiles.h"

#include <cerrno>
#include <filesystem>

#include "app/HelpFiles.h"
#include "app/frmInterface.h"
#include "files/UpdateRules.h"
#include "lang/LangCommon.h"
#include "pages/ModelDatabase.h"
#include "pages/ModelFamilies.h"
#include "platform/rtl/ReplaceRights.h"
#include "platform/rtl/SaveTargets.h"
#include "platform/xml/XMLDoc.h"
#include "scene/zr_resources.h"

const char* FileReadFaultKey(TFileReadFault Fault) {
  switch (Fault) {
    case TFileReadFault::None:
      return "";
    case TFileReadFault::Missing:
      return "file_missing";
    case TFileReadFault::NotRegular:
      return "file_not_file";
    case TFileReadFault::TooLarge:
      return "file_too_large";
    case TFileReadFault::Unreadable:
      return "file_unreadable";
  }
  return "";
}

// A file is noted once, and only until the faults have been told: a later
// read of the same file (a language switch reloads the pictures) adds nothing.
void TfrmInterface::NoteStartFault(TStartFault Fault) {
  if (FStartFaultsTold) return;
  for (const TStartFault& noted : FStartFaults)
    if (noted.Path == Fault.Path) return;
  FStartFaults.push_back(std::move(Fault));
}

void TfrmInterface::NoteStartRead(const std::string& Path, TFileReadFault Fault, uintmax_t Limit,
                                  const char* Instead) {
  if (Fault == TFileReadFault::None) return;
  NoteStartFault({Path, FileReadFaultKey(Fault), Instead, Limit, ""});
}

// The local version file: both versions, or a fault that says why they are
// unknown (a damaged file with the parser's words, a file naming neither).
void TfrmInterface::ReadLocalVersionFile() {
  const std::string path = ExtractProgramFolder() + VersionFileName;
  try {
    GetXMLDBVersion();
  } catch (const Exception& e) {
    if (const TFileReadFault fault = CheckFileKind(path, kXmlFileLimit);
        fault != TFileReadFault::None)
      return NoteStartRead(path, fault, kXmlFileLimit, "start_versions_unknown");
    std::string words = e.what();
    if (words.rfind(path + ": ", 0) == 0) words.erase(0, path.size() + 2);
    return NoteStartFault({path, "file_damaged", "start_versions_unknown", 0, words});
  }
  if (FUpdates->LocalSoftwareVersion().empty() || FUpdates->LocalDatabaseVersion().empty())
    NoteStartFault({path, "file_no_versions", "start_versions_unknown", 0, ""});
}

namespace {

// Whether the family database at Path names a model whose home is the other
// family's database (the file of the other family put in its place).
bool HoldsOtherFamily(const std::string& Path) {
  const std::string name = std::filesystem::path(Path).filename().string();
  if (!IsFamilyDatabase(name)) return false;
  TModelDatabase db(Path);
  if (!db.Prepare("select title from splash")) return false;
  while (db.Step()) {
    const std::string home = HomeDatabaseOf(db.Column(0));
    if (!home.empty() && home != name) return true;
  }
  return false;
}

}  // namespace

// The files that no other step of the start reads, looked at where they lie:
// the model databases and their firmware filter files, the firmware names, the
// help start page and the style file. A file that is not there is no fault:
// each of them may be left out, except the two family databases, without
// which the devices of their family are not recognised.
void TfrmInterface::CheckStartFiles() {
  const std::string folder = ExtractProgramFolder();
  const auto check = [this](const std::string& path, uintmax_t limit, const char* instead) {
    if (const TFileReadFault fault = CheckFileKind(path, limit); fault != TFileReadFault::Missing)
      NoteStartRead(path, fault, limit, instead);
  };
  for (const char* family : {"car_settings.db3", "esc_settings.db3"})
    if (CheckFileKind(folder + family, UINTMAX_MAX) == TFileReadFault::Missing)
      NoteStartRead(folder + family, TFileReadFault::Missing, UINTMAX_MAX, "start_db_unused");
  for (const std::string& database : ListModelDatabases(folder)) {
    check(database, UINTMAX_MAX, "start_db_unused");
    // A file of its kind is read as the selection reads it: an empty or
    // damaged one, or one that is no database, is told as the reader names it.
    // A lock another program holds is no fault of the file: each connection
    // tells it while it lasts.
    if (CheckFileKind(database, UINTMAX_MAX) == TFileReadFault::None) {
      const std::string key = ModelDatabaseReadFault(database);
      if (!key.empty() && key != "db_locked")
        NoteStartFault({database, key, "start_db_unused", 0, ""});
      else if (key.empty() && HoldsOtherFamily(database))
        NoteStartFault({database, "db_other_family", "start_db_unused", 0, ""});
    }
    check(VersionControlPath(database), kFilterFileLimit, "start_filter_none");
  }
  check(folder + kFirmwareNameTable, kFirmwareNameTableLimit, "start_names_own");
  check(folder + "help/help.html", kHelpTextFileLimit, "start_help_none");
  if (const TzrResources::TFileLoad& style = SceneStyle->GetFileLoad(); !style.Damage.empty())
    NoteStartFault({style.Path, "file_damaged", "start_style_builtin", 0, style.Damage});
  else if (!style.Path.empty())
    NoteStartRead(style.Path, style.Fault, kStyleFileLimit, "start_style_builtin");
}

// In the built-in texts when the language file is among the faults.
std::string TfrmInterface::StartFaultText(const TStartFault& Fault) const {
  const std::string stop = IsChinese() ? "。" : ".";
  std::string reason = LangFileBoxText(Fault.Reason);
  if (Fault.Reason == "file_too_large")
    reason +=
        " " + LangFileBoxText("file_size_limit") + " " + FileSizeLimitText(Fault.Limit) + stop;
  if (!Fault.Detail.empty()) reason += " " + Fault.Detail + stop;
  return reason + " " + LangFileBoxText(Fault.Instead);
}

// All faults in one information box, once the window shows.
void TfrmInterface::ShowStartFaults() {
  if (FStartFaultsTold) return;
  FStartFaultsTold = true;
  if (FStartFaults.empty()) return;
  std::string text = LangFileBoxText("start_files_fail");
  for (const TStartFault& fault : FStartFaults)
    text += "\n\n" + fault.Path + "\n" + StartFaultText(fault);
  ShowFailureText(text, TMessageKind::Box);
}

// The folder's rights first, then a file made and removed beside the
// language file and the room for it (what the rights do not tell: a full
// disk, a quota, a folder the system keeps unchanged). A path that leads to
// no file is told among the files read at start, and nothing is made where
// it leads.
std::string LangFileSaveFault(const std::string& LangPath,
                              const std::function<std::string(const char* key)>& Text) {
  const std::filesystem::path file = SaveTarget(LangPath);
  if (const TPathKind kind = PathKind(file.string());
      kind != TPathKind::File && kind != TPathKind::Missing)
    return "";
  switch (ReplaceFault(LangPath)) {
    case TReplaceFault::OtherOwner:
      return Text("write_other_owner");
    case TReplaceFault::ReadOnlyDisk:
      return WriteFailureReason(EROFS, Text);
    case TReplaceFault::FolderClosed:
      return WriteFailureReason(EACCES, Text);
    case TReplaceFault::None:
      break;
  }
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  const int code = UpdateFolderWriteError(file.parent_path().string() + "/", ec ? 0 : size);
  return code == 0 ? "" : WriteFailureReason(code, Text);
}
