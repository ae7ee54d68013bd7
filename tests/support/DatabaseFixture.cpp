/*
 * Runs SQL text through SQLite into a scratch file in the temporary folder and hands that file
 * back as bytes. The model and shipped variants compose a longer script, schema first because
 * their inserts need its tables, and take the same route.
 */
#include "tests/support/DatabaseFixture.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "tests/support/FileBytes.h"

std::string DatabaseBytes(const std::string& sql) {
  // The process id in the name keeps test programs that run side by side out of one another's
  // file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("model_" + std::to_string(getpid()) + ".db3");
  // A leftover file would be opened as it stands, and the script would run on top of its content.
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  const int made = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
  std::string bytes = ReadFileBytes(path);
  std::filesystem::remove(path);
  // Checked after the removal, so a failed script leaves no scratch file behind.
  if (made != SQLITE_OK || bytes.empty()) throw std::runtime_error("cannot make a database");
  return bytes;
}

std::string ModelDatabaseBytes(const std::string& version, const std::string& model) {
  return DatabaseBytes(ReadFileBytes(ESCTOOL_SOURCE_DIR "/resources/databases/schema.sql") +
                       "insert into splash values (1, '" + model +
                       "');"
                       "insert into dbversion values ('" +
                       version + "');");
}

std::string ShippedDatabaseBytes(const std::string& name, const std::string& extraSql) {
  const std::string folder = ESCTOOL_SOURCE_DIR "/resources/databases/";
  return DatabaseBytes(ReadFileBytes(folder + "schema.sql") +
                       ReadFileBytes(folder + name + ".sql") + extraSql);
}

void CopyBuiltModelDatabases(const std::filesystem::path& Folder) {
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::directory_iterator(ESCTOOL_BINARY_DIR))
    if (entry.path().extension() == ".db3")
      std::filesystem::copy_file(entry.path(), Folder / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
}
