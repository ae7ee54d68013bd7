// A shared folder with the sticky bit (mode 1777), as several users share a
// program folder: where the language file belongs to another user, a normal
// user's start says that it cannot replace it and why, and runs; the file is
// left as it was at the end. Where the file is the user's own, nothing is
// said and the session is saved. A folder on a read-only mount or closed to
// the user is told at the start in the same way. Read from outside: the
// start's words on standard error, the windows on X, the file on disk.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ProgramRuns.h"
#include "tests/support/WriteFaults.h"
#include "tests/support/XWindows.h"

namespace {

using namespace std::chrono_literals;

// A window of the process of that kind; 0 when none came.
unsigned long WindowOf(TProcessRun& Run, TProgramWindow Kind) {
  unsigned long found = 0;
  WaitUntil([&] {
    const std::vector<unsigned long> windows = ProgramWindowsOf(Run.Pid(), Kind);
    if (!windows.empty()) found = windows.back();
    return found != 0 || !Run.Running();
  });
  return found;
}

// Reads the start's box that the session cannot be saved and the reason it
// names on standard error ("{lang}" in Told stands for the language file),
// then closes the box.
void CloseStartNotice(TProcessRun& Run, std::string Told, const std::string& Lang) {
  const unsigned long notice = WindowOf(Run, TProgramWindow::Information);
  ASSERT_NE(notice, 0u) << "the start said nothing: " << Run.Errors();
  Told.replace(Told.find("{lang}"), 6, Lang);
  EXPECT_NE(Run.Errors().find(Told), std::string::npos) << Run.Errors();
  CloseClientWindow(notice);
}

// Switches the language by keys. A box of the program that took the keys
// instead of the main window (one that came after the window was active) is
// named in Why and closed, and the keys go again.
bool SwitchLanguageOf(unsigned long Window, bool FromChinese, std::string& Why) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (SwitchLanguageByKeys(Window, FromChinese)) return true;
    const unsigned long active = ActiveClientWindow();
    Why += " (the keys went to \"" + ClientWindowTitle(active) + "\")";
    if (active == 0 || active == Window) return false;
    CloseClientWindow(active);
  }
  return false;
}

// Switches the language of the program's main window by keys and closes the
// window; where the session's save must fail, the box that says so is read
// and closed. The program must end normally.
void SwitchLanguageAndClose(TProcessRun& Run, bool FromChinese, bool SaveFails) {
  const unsigned long window = WindowOf(Run, TProgramWindow::Other);
  ASSERT_NE(window, 0u) << Run.Errors();
  ASSERT_TRUE(WaitUntil([&] { return ActiveClientWindow() == window; }, 20s));
  std::string why = "the language did not change";
  ASSERT_TRUE(SwitchLanguageOf(window, FromChinese, why)) << why << ": " << Run.Errors();
  CloseClientWindow(window);
  if (SaveFails) {
    // Its words are the window's own.
    const unsigned long failure = WindowOf(Run, TProgramWindow::SaveFailed);
    ASSERT_NE(failure, 0u) << "the end said nothing: " << Run.Errors();
    CloseClientWindow(failure);
  }
  EXPECT_EQ(Run.End(), 0) << Run.Errors();
}

TEST(SharedFolder, AnotherUsersLanguageFileIsToldAtTheStart) {
  const uid_t user = UnusedUserId();
  const struct {
    const char* name;
    bool chinese;
    bool usersOwn;  // the language file is the user's, else root's
    const char* told;
  } cases[] = {
      {"root's file", false, false,
       "This user cannot replace the language file:\n{lang}\nThe file belongs to another user, "
       "and this shared folder (one with the sticky bit) lets only a file's owner replace it."},
      {"root's file, Chinese", true, false,
       "此用户无法替换语言文件：\n{lang}"
       "\n该文件属于另一位用户，而此共享文件夹（带粘滞位）只允许文件"
       "的所有者替换文件。"},
      {"the user's own file", false, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TOwnXServer server(true);
    ASSERT_TRUE(server.Ready()) << server.Why();
    OpenTestFoldersToOthers();
    TProgramFolder folder(c.chinese);
    const std::string lang = (folder.Path() / "lang.ini").string();
    chmod(folder.Path().c_str(), 01777);
    if (c.usersOwn) {
      ASSERT_EQ(chown(lang.c_str(), user, user), 0);
    }
    const std::string before = folder.LangSetting("lang");
    TProcessRun run({folder.Program().string()}, StartOptions(server, user), "program");

    if (c.told) {
      ASSERT_NO_FATAL_FAILURE(CloseStartNotice(run, c.told, lang));
    }
    ASSERT_NO_FATAL_FAILURE(SwitchLanguageAndClose(run, c.chinese, c.told != nullptr));
    if (!c.told) {
      EXPECT_EQ(run.Errors().find(lang), std::string::npos) << "said of the user's own file";
    }
    EXPECT_EQ(folder.LangSetting("lang"), c.told ? before : (c.chinese ? "0" : "1"));
    EXPECT_TRUE(folder.PartFiles().empty());
  }
}

// Every reason the session's save will fail that the start can know is told
// at the start, before the window: the folder on a read-only mount (a
// read-only bind of it, as root), or closed to a normal user. The program
// runs; at its end the save fails and the file is left as it was.
TEST(SharedFolder, AFolderTheSessionCannotSaveInIsToldAtTheStart) {
  const struct {
    const char* name;
    bool chinese;
    bool readOnlyMount;  // else a folder the user may not write to
    const char* told;
  } cases[] = {
      {"read-only mount", false, true,
       "This user cannot replace the language file:\n{lang}\nThe disk or folder is read-only. "
       "The program starts all the same"},
      {"read-only mount, Chinese", true, true, "此用户无法替换语言文件：\n{lang}\n磁盘或文件夹是只读的。"},
      {"closed to the user", false, false,
       "This user cannot replace the language file:\n{lang}\nThere is no permission to write in "
       "this folder. The program starts all the same"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TOwnXServer server(true);
    ASSERT_TRUE(server.Ready()) << server.Why();
    OpenTestFoldersToOthers();
    TProgramFolder folder(c.chinese);
    const std::string lang = (folder.Path() / "lang.ini").string();
    const std::string before = folder.LangSetting("lang");
    const TRunOptions as =
        StartOptions(server, c.readOnlyMount ? static_cast<uid_t>(-1) : UnusedUserId());
    std::optional<TFolderWriteFault> fault;
    if (c.readOnlyMount) {
      fault.emplace(folder.Path().string(), TWriteFault::ReadOnly);
      ASSERT_TRUE(fault->Made()) << fault->Why();
    }
    TProcessRun run({folder.Program().string()}, as, "program");

    ASSERT_NO_FATAL_FAILURE(CloseStartNotice(run, c.told, lang));
    ASSERT_NO_FATAL_FAILURE(SwitchLanguageAndClose(run, c.chinese, true));
    EXPECT_EQ(folder.LangSetting("lang"), before);
  }
}

}  // namespace
