#pragma once
// Model databases ("*_settings.db3", SQLite 3) beside the program, their
// firmware filter files ("*_version_control.ini") and the firmware display
// names ("parallel_table.ini").

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/FileReads.h"

class TMemIniFile;
struct sqlite3;
struct sqlite3_stmt;

// The file of firmware display names beside the program.
inline constexpr const char* kFirmwareNameTable = "parallel_table.ini";
// The largest firmware filter file and firmware name table read. A filter
// file holds a section per hardware version with its firmware batches and
// their readme texts, a name table a line or two per firmware version: a few
// kilobytes each, and an update may bring larger ones.
inline constexpr uintmax_t kFilterFileLimit = uintmax_t{1} << 20;
inline constexpr uintmax_t kFirmwareNameTableLimit = uintmax_t{256} << 10;

// The model databases of Folder (a path ending in "/"), in file-name order.
std::vector<std::string> ListModelDatabases(const std::string& Folder);

// The language text key that says what is wrong with the model database at
// Path, whose open, query or read SQLite answered with Code: "db_not_file"
// (a folder, a pipe, a device or a socket in its place, never opened),
// "db_empty", "db_unreadable", "db_locked", "db_damaged", "db_not_sqlite" or
// "db_not_model";
// "" for any other code.
std::string ModelDatabaseFaultKey(const std::string& Path, int Code);

// How long a read waits for a model database that another program has
// locked, in milliseconds. The window's messages are pumped meanwhile
// (through the clock's ProcessMessages), so the window stays drawn.
inline constexpr int kModelDatabaseBusyWait = 2000;

// The longest text or blob a read takes from a model database, in bytes; a
// longer value fails the read (SQLITE_TOOBIG) before SQLite allocates it. The
// longest value the program reads is a firmware container: two images of at
// most 1 MiB as hexadecimal text, about 4.2 MiB even with a line break after
// every digit pair.
inline constexpr int kModelDatabaseValueLimit = 16 << 20;

// The one reader of the model databases (the selection, the firmware list and
// the upgrade): the file opened for reading only, never created, waiting
// kModelDatabaseBusyWait for a lock, values held to kModelDatabaseValueLimit,
// one statement at a time. A read writes no file: a journal that another
// program's unfinished write left beside the database is not rolled back,
// and the read fails as damaged. Every call records SQLite's answer, so that
// a failure can be named (FaultKey). A file that is not in place yet (a
// downloaded update, checked before it replaces a database) is opened
// immutable instead, so no lock or journal beside it is even looked at.
enum class TModelDatabaseOpen { InPlace, NotInPlace };
class TModelDatabase {
 public:
  explicit TModelDatabase(const std::string& Path,
                          TModelDatabaseOpen Open = TModelDatabaseOpen::InPlace);
  ~TModelDatabase();
  TModelDatabase(const TModelDatabase&) = delete;
  TModelDatabase& operator=(const TModelDatabase&) = delete;

  bool IsOpen() const { return FDb != nullptr; }
  // Prepares Sql in place of the statement held; false when it cannot.
  bool Prepare(const char* Sql);
  // Binds the bytes of Text as parameter Index (from 1).
  void Bind(int Index, const std::string& Text);
  // The next row: true when one came; false at the end (Done) or on a failure.
  bool Step();
  bool Done() const { return FCode == kDone; }
  std::string Column(int Index) const;
  // The bytes of a blob column of the current row, valid until the next step.
  const uint8_t* Blob(int Index, size_t& Length) const;
  // Ends the statement held.
  void Finish();
  // SQLite's answer to the last call that failed, or its last answer.
  int Code() const { return FCode; }
  // The language key of what went wrong (ModelDatabaseFaultKey); "" when
  // nothing did or SQLite gave no reason the user can act on.
  std::string FaultKey() const;

 private:
  static constexpr int kDone = 101;  // SQLITE_DONE
  std::string FPath;
  sqlite3* FDb = nullptr;
  sqlite3_stmt* FStmt = nullptr;
  int FCode = 0;
  uint32_t FBusyStart = 0;  // when the wait for the lock held now began
};

// What keeps the program's reader from using the model database at Path, a
// regular file, as the language text key of ModelDatabaseFaultKey ("db_empty",
// "db_not_sqlite", "db_damaged", "db_not_model", "db_locked"...); "" when it
// reads its table of models whole. Only the pages that hold the file's
// header, its schema and that table are read, however large the file is.
std::string ModelDatabaseReadFault(const std::string& Path);

// The first database in Paths whose table splash knows Model. A file that
// cannot be opened or is no model database is skipped; when none knows the
// model, FaultKey (when given) gets what was wrong with the first file that
// could not be read, "" when every file could.
struct TModelDatabaseMatch {
  std::string Path;
  bool HasVersion = false;  // table dbversion gave a row
  std::string Version;      // its first column
};
std::optional<TModelDatabaseMatch> FindModelDatabase(const std::vector<std::string>& Paths,
                                                     const std::string& Model,
                                                     std::string* FaultKey = nullptr);

// The text of the database version label. Title is the "Version" text of the
// language file, Version the database's version, LocalVersion the database
// version of the local version file.
std::string VersionLabelText(const std::string& Title, const std::string& Version, bool Chinese,
                             const std::string& LocalVersion);

// The firmware version names of the software rows for Hardware and Model, in
// the order of the rows (newest key first). FaultKey names what stopped the
// read (an open, a query or a row that failed) when SQLite says why.
struct TSoftwareRows {
  bool Opened = false;    // the database could be opened
  bool Prepared = false;  // the query could be prepared
  bool Whole = false;     // every row was read
  std::string FaultKey;
  std::vector<std::string> Versions;
};
TSoftwareRows ReadSoftwareVersions(const std::string& DatabasePath, const std::string& Hardware,
                                   const std::string& Model);

// The filter file of a database: its path with "settings.db3" replaced by
// "version_control.ini".
std::string VersionControlPath(const std::string& DatabasePath);

// The version lists of batches 1 .. "batch" of section "Model Hardware" of an
// open filter file ("versionnum<b>" names, "version<b>_<i>" texts). The file
// may come from a database update, so its counts are held to what the section
// can hold: no more batches than it has keys, and no more versions in all of
// them than it has keys (every version listed is a key of its own).
std::vector<std::vector<std::string>> ReadVersionBatches(const TMemIniFile& Filter,
                                                         const std::string& Model,
                                                         const std::string& Hardware);

// The batch (from 1) of the lowest-numbered list that names Version, compared
// without regard to letter case; 0 when no list names it.
int FindVersionBatch(const std::vector<std::vector<std::string>>& Batches,
                     const std::string& Version);

// The version lists of the batches of section "Model Hardware" that name
// Firmware (compared without regard to letter case). Fault (when given) gets
// why the filter file was not read (Missing when there is none).
std::vector<std::vector<std::string>> ReadMarkedBatches(const std::string& FilterPath,
                                                        const std::string& Model,
                                                        const std::string& Hardware,
                                                        const std::string& Firmware,
                                                        TFileReadFault* Fault = nullptr);

// The most entries the firmware list takes: each is a control of its own in
// the drop-down, a hardware version has a handful of firmware versions, and
// the pages' value lists stop at 256 entries as well.
inline constexpr size_t kMaxFirmwareListEntries = 256;

// The firmware list from the rows: rows whose name is empty or ends in "@" or
// "$" are skipped; every other row counts as found and adds Display(name) once
// for each version name of a marked batch that equals it, up to
// kMaxFirmwareListEntries names. BeforeRow runs before each row (the window
// pumps its messages there).
struct TFirmwareList {
  bool Found = false;
  std::vector<std::string> Names;
};
TFirmwareList BuildFirmwareList(const std::vector<std::string>& Rows,
                                const std::vector<std::vector<std::string>>& MarkedBatches,
                                const std::function<std::string(const std::string&)>& Display,
                                const std::function<void()>& BeforeRow = {});

// The display name of a firmware version: key "name" of the version's section
// in the table file; the name itself when the file, section or key is missing.
std::string MapFirmwareNameIn(const std::string& TablePath, const std::string& Name);
