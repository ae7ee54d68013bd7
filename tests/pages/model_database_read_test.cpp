// A read of a model database changes no file: neither the database, nor a
// file linked to it, nor a journal another program left beside it.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "pages/ModelDatabase.h"
#include "tests/pages/PageFixtures.h"

namespace {

using pagetest::DatabaseFolder;
using pagetest::SoftwareRows;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of the folder with its link count, modification time, mode,
// size and a digest of its bytes.
std::map<std::string, std::string> FolderState(const std::string& dir) {
  std::map<std::string, std::string> state;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    struct stat st {};
    const std::string path = entry.path().string();
    EXPECT_EQ(lstat(path.c_str(), &st), 0);
    std::ostringstream line;
    line << st.st_nlink << ' ' << st.st_mtim.tv_sec << '.' << st.st_mtim.tv_nsec << ' '
         << st.st_mode << ' ' << st.st_size << ' ' << std::hash<std::string>{}(Bytes(path));
    state[entry.path().filename().string()] = line.str();
  }
  return state;
}

// Another program that died within a write transaction: its changed pages
// reached the database, its journal with the pages before them stays beside.
void DieWithinAWrite(const std::string& path) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) _exit(2);
    const char* write =
        "pragma cache_size=10; begin; update splash set title='CHANGED';"
        "create table pad (x blob); insert into pad values (zeroblob(400000));";
    if (sqlite3_exec(db, write, nullptr, nullptr, nullptr) != SQLITE_OK) _exit(3);
    _exit(0);  // no commit, no rollback: the journal stays hot
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(DatabaseFolder, AReadWritesNoFileWhateverLiesBesideTheDatabase) {
  const struct {
    const char* name;
    bool hotJournal;
    const char* fault;
  } cases[] = {
      {"a database alone is read", false, ""},
      {"a journal left by a write is never rolled back", true, "db_damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(FDir);
    std::filesystem::create_directory(FDir);
    const std::string path = MakeDatabase("m_settings.db3", SoftwareRows({{1, "X"}}));
    if (c.hotJournal) {
      DieWithinAWrite(path);
      ASSERT_TRUE(std::filesystem::exists(path + "-journal"));
    }
    // The database is another name of a file the program did not make.
    ASSERT_EQ(link(path.c_str(), (FDir + "notes.db").c_str()), 0);
    const auto before = FolderState(FDir);

    EXPECT_EQ(ModelDatabaseReadFault(path), c.fault);
    const auto match = FindModelDatabase({path}, "ESC_A", nullptr);
    EXPECT_EQ(match.has_value(), !c.hotJournal);
    if (match) {
      EXPECT_EQ(match->Version, "2026.1");
    }

    EXPECT_EQ(FolderState(FDir), before);  // same names, bytes, times and links
  }
}

}  // namespace
