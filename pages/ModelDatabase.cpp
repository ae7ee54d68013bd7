#include "pages/ModelDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <unordered_map>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/IniFiles.h"

namespace {

const char kSplashQuery[] = "select * from splash where title=?";
const char kVersionQuery[] = "select a.name, 'ok' as value from dbversion a";
const char kSoftwareQuery[] =
    "select a.key, a.bootloader_version from software a left join controller b on "
    "a.controller_key=b.key left join splash c on b.splash_key=c.key where b.name=? and "
    "c.title=? order by a.key desc";
const char kDatabaseEnding[] = "_settings.db3";
// How long the wait for a lock sleeps between two looks, in milliseconds.
constexpr uint32_t kBusyLookInterval = 10;

// SQLite asks this while another program holds the database (Count: how
// often it asked for this lock). The reads run on the window's thread: the
// wait pumps the window's messages between short sleeps, so the window stays
// drawn, until kModelDatabaseBusyWait has passed since the first ask.
int WaitWhileLocked(void* Start, int Count) {
  uint32_t& start = *static_cast<uint32_t*>(Start);
  if (Count == 0) start = GetTickCount();
  if (GetTickCount() - start >= uint32_t(kModelDatabaseBusyWait)) return 0;
  ProcessMessages();
  Sleep(kBusyLookInterval);
  return 1;
}

// The address by which SQLite opens Path for reading only, with Query
// ("immutable=1", or "mode=ro&readonly_shm=1").
std::string ReadOnlyUri(const std::string& Path, const char* Query) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : std::filesystem::absolute(Path).string()) {
    if (c == '%' || c == '?' || c == '#') {
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[c & 15];
    } else {
      uri += c;
    }
  }
  return uri + "?" + Query;
}

bool EndsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() &&
         text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

std::vector<std::string> ListModelDatabases(const std::string& Folder) {
  std::vector<std::string> paths;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(Folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 4 && EndsWith(name, kDatabaseEnding)) paths.push_back(Folder + name);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string ModelDatabaseReadFault(const std::string& Path) {
  TModelDatabase db(Path);
  if (db.Prepare("select title from splash"))
    while (db.Step()) {
    }
  return db.FaultKey();
}

std::optional<TModelDatabaseMatch> FindModelDatabase(const std::vector<std::string>& Paths,
                                                     const std::string& Model,
                                                     std::string* FaultKey) {
  std::string fault;
  for (const std::string& path : Paths) {
    TModelDatabase db(path);
    const bool known = db.Prepare(kSplashQuery) && (db.Bind(1, Model), db.Step());
    if (!known) {  // not openable, no model database, or the model is not in it
      if (fault.empty()) fault = db.FaultKey();
      continue;
    }
    TModelDatabaseMatch match;
    match.Path = path;
    if (db.Prepare(kVersionQuery) && db.Step()) {
      match.HasVersion = true;
      match.Version = db.Column(0);
    }
    return match;
  }
  if (FaultKey) *FaultKey = fault;
  return std::nullopt;
}

TModelDatabase::TModelDatabase(const std::string& Path, TModelDatabaseOpen Open) : FPath(Path) {
  if (Path.empty()) return;
  // SQLite would wait on a pipe named as the database: only a regular file
  // is opened (its pages are read as needed, so no size limit applies).
  if (const TFileReadFault kind = CheckFileKind(Path, UINTMAX_MAX);
      kind != TFileReadFault::None && kind != TFileReadFault::Missing) {
    FCode = SQLITE_CANTOPEN;
    return;
  }
  // A read never writes, whatever lies beside the file: a database in place
  // is read with its locks but never rolls back a journal another program
  // left (the read fails instead) nor writes a shared-memory file of its log;
  // a file not in place yet is read immutable, with no lock or journal at all.
  const char* query =
      Open == TModelDatabaseOpen::InPlace ? "mode=ro&readonly_shm=1" : "immutable=1";
  FCode = sqlite3_open_v2(ReadOnlyUri(Path, query).c_str(), &FDb,
                          SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (FCode != SQLITE_OK) {
    sqlite3_close(FDb);
    FDb = nullptr;
    return;
  }
  // Another program writing the database holds it for a moment: wait for it.
  sqlite3_busy_handler(FDb, WaitWhileLocked, &FBusyStart);
  sqlite3_limit(FDb, SQLITE_LIMIT_LENGTH, kModelDatabaseValueLimit);
}

TModelDatabase::~TModelDatabase() {
  Finish();
  sqlite3_close(FDb);
}

bool TModelDatabase::Prepare(const char* Sql) {
  Finish();
  if (!FDb) return false;
  FCode = sqlite3_prepare_v2(FDb, Sql, -1, &FStmt, nullptr);
  if (FCode == SQLITE_OK) return true;
  FStmt = nullptr;
  return false;
}

void TModelDatabase::Bind(int Index, const std::string& Text) {
  sqlite3_bind_text(FStmt, Index, Text.data(), static_cast<int>(Text.size()), SQLITE_TRANSIENT);
}

bool TModelDatabase::Step() {
  if (!FStmt) return false;
  FCode = sqlite3_step(FStmt);
  return FCode == SQLITE_ROW;
}

std::string TModelDatabase::Column(int Index) const {
  const unsigned char* text = FStmt ? sqlite3_column_text(FStmt, Index) : nullptr;
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(FStmt, Index)));
}

const uint8_t* TModelDatabase::Blob(int Index, size_t& Length) const {
  Length = 0;
  if (!FStmt) return nullptr;
  const auto* blob = static_cast<const uint8_t*>(sqlite3_column_blob(FStmt, Index));
  Length = static_cast<size_t>(sqlite3_column_bytes(FStmt, Index));
  return blob;
}

void TModelDatabase::Finish() {
  sqlite3_finalize(FStmt);
  FStmt = nullptr;
}

std::string TModelDatabase::FaultKey() const {
  if (FCode == SQLITE_OK || FCode == SQLITE_ROW || FCode == SQLITE_DONE) return {};
  return ModelDatabaseFaultKey(FPath, FCode);
}

std::string ModelDatabaseFaultKey(const std::string& Path, int Code) {
  std::error_code error;
  const std::filesystem::file_status kind = std::filesystem::status(Path, error);
  if (std::filesystem::exists(kind) && !std::filesystem::is_regular_file(kind))
    return "db_not_file";
  if (std::filesystem::is_regular_file(kind) && std::filesystem::file_size(Path, error) == 0)
    return "db_empty";
  switch (Code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "db_locked";
    case SQLITE_CORRUPT:
    case SQLITE_READONLY:  // a write another program left unfinished, not rolled back
      return "db_damaged";
    case SQLITE_NOTADB:
      return "db_not_sqlite";
    case SQLITE_ERROR:
      return "db_not_model";
    case SQLITE_CANTOPEN:
      return std::filesystem::exists(kind) ? "db_unreadable" : "";
    default:
      return {};
  }
}

std::string VersionLabelText(const std::string& Title, const std::string& Version, bool Chinese,
                             const std::string& LocalVersion) {
  if (Version.find('-') == std::string::npos) return Title + " " + Version;
  if (Chinese) return Title + " " + LocalVersion;
  const size_t dash = LocalVersion.find('-');
  const std::string middle =
      dash == std::string::npos ? LocalVersion.substr(0, 5) : LocalVersion.substr(dash + 1, 5);
  return Title + " " + middle + "-" + LocalVersion.substr(0, 4);
}

TSoftwareRows ReadSoftwareVersions(const std::string& DatabasePath, const std::string& Hardware,
                                   const std::string& Model) {
  TSoftwareRows rows;
  TModelDatabase db(DatabasePath);
  rows.Opened = db.IsOpen();
  rows.Prepared = db.Prepare(kSoftwareQuery);
  if (rows.Prepared) {
    db.Bind(1, Hardware);
    db.Bind(2, Model);
    while (db.Step()) rows.Versions.push_back(db.Column(1));
    rows.Whole = db.Done();
  }
  if (!rows.Whole) rows.FaultKey = db.FaultKey();
  return rows;
}

std::string VersionControlPath(const std::string& DatabasePath) {
  const size_t keep = DatabasePath.size() >= 12 ? DatabasePath.size() - 12 : 0;
  return DatabasePath.substr(0, keep) + "version_control.ini";
}

std::vector<std::vector<std::string>> ReadVersionBatches(const TMemIniFile& Filter,
                                                         const std::string& Model,
                                                         const std::string& Hardware) {
  const std::string section = Model + " " + Hardware;
  // Every batch that lists a version has keys of its own, and every version
  // listed is a key: the keys present bound both counts.
  const int keys = static_cast<int>(std::min<size_t>(Filter.ReadSection(section).size(), INT_MAX));
  const int count = std::clamp(Filter.ReadInteger(section, "batch", 0), 0, keys);
  int left = keys;
  std::vector<std::vector<std::string>> batches;
  for (int b = 1; b <= count; ++b) {
    const std::string number = std::to_string(b);
    const int versions = std::clamp(Filter.ReadInteger(section, "versionnum" + number, 0), 0, left);
    left -= versions;
    std::vector<std::string> list;
    for (int i = 1; i <= versions; ++i)
      list.push_back(Filter.ReadString(section, "version" + number + "_" + std::to_string(i), ""));
    batches.push_back(std::move(list));
  }
  return batches;
}

int FindVersionBatch(const std::vector<std::vector<std::string>>& Batches,
                     const std::string& Version) {
  const std::string wanted = FoldCase(Version);
  for (size_t b = 0; b < Batches.size(); ++b)
    for (const std::string& name : Batches[b])
      if (FoldCase(name) == wanted) return static_cast<int>(b) + 1;
  return 0;
}

std::vector<std::vector<std::string>> ReadMarkedBatches(const std::string& FilterPath,
                                                        const std::string& Model,
                                                        const std::string& Hardware,
                                                        const std::string& Firmware,
                                                        TFileReadFault* Fault) {
  std::vector<std::vector<std::string>> marked;
  const TMemIniFile filter(FilterPath, kFilterFileLimit);
  if (Fault) *Fault = filter.ReadFault();
  for (auto& batch : ReadVersionBatches(filter, Model, Hardware))
    if (FindVersionBatch({batch}, Firmware) > 0) marked.push_back(std::move(batch));
  return marked;
}

TFirmwareList BuildFirmwareList(const std::vector<std::string>& Rows,
                                const std::vector<std::vector<std::string>>& MarkedBatches,
                                const std::function<std::string(const std::string&)>& Display,
                                const std::function<void()>& BeforeRow) {
  // How often each version name (without case) stands in the marked batches, so
  // that a row costs one look-up however long the lists are.
  std::unordered_map<std::string, size_t> marked;
  for (const auto& batch : MarkedBatches)
    for (const std::string& name : batch) ++marked[FoldCase(name)];
  TFirmwareList list;
  for (const std::string& version : Rows) {
    if (BeforeRow) BeforeRow();
    if (version.empty() || version.back() == '@' || version.back() == '$') continue;
    list.Found = true;
    const auto found = marked.find(FoldCase(version));
    if (found == marked.end()) continue;
    const size_t room = kMaxFirmwareListEntries - list.Names.size();
    if (room > 0)
      list.Names.insert(list.Names.end(), std::min(found->second, room), Display(version));
  }
  return list;
}

std::string MapFirmwareNameIn(const std::string& TablePath, const std::string& Name) {
  const TMemIniFile table(TablePath, kFirmwareNameTableLimit);
  return table.ReadString(Name, "name", Name);
}
