// The language file, the program's own file, saved at the end of a session
// with the care of a file the person chose: the built program runs on an X
// server of the test's own under a window manager, the language is switched
// from the File menu and the window closed or the program sent TERM. Read
// from outside: the files on disk (their bytes, inodes, modes and links),
// the boxes the program shows on X, the status it ends with.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/FileBytes.h"
#include "tests/support/ProgramRuns.h"
#include "tests/support/XWindows.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The program of Folder started on Server (as User where one is given), its
// main window active and its language switched from English to Chinese.
// Window is 0 when that did not happen.
struct TSwitchedProgram {
  TSwitchedProgram(const TOwnXServer& Server, const TProgramFolder& Folder,
                   uid_t User = static_cast<uid_t>(-1))
      : Run({Folder.Program().string()}, Options(Server, User), "program") {
    const unsigned long window = AwaitProgramWindow(Run, TProgramWindow::Other);
    if (window == 0 || !WaitUntil([&] { return ActiveClientWindow() == window; }, 20s)) return;
    if (SwitchLanguageByKeys(window, false)) Window = window;
  }
  static TRunOptions Options(const TOwnXServer& Server, uid_t User) {
    TRunOptions options;
    options.Display = Server.Name();
    options.Uid = User;
    return options;
  }
  // Closes the window; where the save must fail, the box that says so is
  // awaited and closed. The program must end with status 0.
  void CloseExpectingFailure(bool Fails) {
    CloseClientWindow(Window);
    const unsigned long failure = AwaitProgramWindow(Run, TProgramWindow::SaveFailed, 20s);
    EXPECT_EQ(failure != 0, Fails) << (Fails ? "the end said nothing" : "a save failure was told");
    if (failure) CloseClientWindow(failure);
    EXPECT_EQ(Run.End(), 0) << Run.Errors();
  }
  TProcessRun Run;
  unsigned long Window = 0;
};

std::string LinkEnd(const fs::path& Link) {
  std::error_code error;
  return fs::read_symlink(Link, error).string();
}

// Another user's symbolic link put at lang.ini while user A's program runs,
// in a program folder A's group may write (2775): the quit follows it only
// when it is A's own link; else the link and what it leads to stay as they
// are, and the end says the session was not saved.
TEST(OwnFileSave, AnotherUsersLinkAtTheLanguageFileIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run the program as a second user";
  const uid_t userA = UnusedUserId();
  const struct {
    const char* name;
    const char* target;   // in A's home; nullptr: nothing lies there
    const char* content;  // of the target, A's private file
    bool linkOfA;         // the link is A's own, else root's (user B)
  } cases[] = {
      {"to A's private file", "private.txt", "my own notes\n", false},
      {"to A's other settings", "other.ini", "[common]\nlang=0\n", false},
      {"to a name where nothing lies", "nothing.ini", nullptr, false},
      {"A's own link", "other.ini", "[common]\nlang=0\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TOwnXServer server;
    ASSERT_TRUE(server.Ready()) << server.Why();
    OpenTestFoldersToOthers();
    TProgramFolder folder(false);
    ASSERT_EQ(chown(folder.Path().c_str(), 0, userA), 0);
    ASSERT_EQ(chmod(folder.Path().c_str(), 02775), 0);
    const fs::path lang = folder.Path() / "lang.ini";
    ASSERT_EQ(chown(lang.c_str(), userA, userA), 0);
    TSwitchedProgram program(server, folder, userA);
    ASSERT_NE(program.Window, 0u) << "the language did not change: " << program.Run.Errors();

    const fs::path home = fs::temp_directory_path() / ("home-" + std::to_string(userA));
    const fs::path target = home / c.target;
    if (c.content) {
      WriteFileBytes(target, c.content);
      ASSERT_EQ(chown(target.c_str(), userA, userA), 0);
      ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    }
    fs::remove(lang);
    fs::create_symlink(target, lang);
    if (c.linkOfA) {
      ASSERT_EQ(lchown(lang.c_str(), userA, userA), 0);
    }
    program.CloseExpectingFailure(!c.linkOfA);

    EXPECT_EQ(LinkEnd(lang), target.string()) << "the link is not as it was";
    if (c.linkOfA) {
      EXPECT_NE(ReadFileBytes(target).find("lang=1"), std::string::npos) << ReadFileBytes(target);
    } else if (c.content) {
      EXPECT_EQ(ReadFileBytes(target), c.content);
    } else {
      EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    }
    EXPECT_TRUE(folder.PartFiles().empty());
  }
}

// The quit reads the language file through the folder the program holds,
// not by the folder's path: with the parent folder closed to the user, or a
// mount put over the folder's path, the language chosen is saved into the
// folder's own file, with what a person wrote there meanwhile.
TEST(OwnFileSave, TheQuitReadsTheFileThroughTheFolderItHolds) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to mount and to run as a second user";
  const struct {
    const char* name;
    bool mountOver;  // else the parent closed (chmod 000) to the program's user
  } cases[] = {{"parent closed", false}, {"a mount over the folder", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TOwnXServer server;
    ASSERT_TRUE(server.Ready()) << server.Why();
    OpenTestFoldersToOthers();
    TProgramFolder folder(false);
    const uid_t user = UnusedUserId();
    const fs::path lang = folder.Path() / "lang.ini";
    ASSERT_EQ(chown(folder.Path().c_str(), user, user), 0);
    ASSERT_EQ(chown(lang.c_str(), user, user), 0);
    TSwitchedProgram program(server, folder, c.mountOver ? static_cast<uid_t>(-1) : user);
    ASSERT_NE(program.Window, 0u) << "the language did not change: " << program.Run.Errors();
    const std::string edited = "; kept by hand\n" + ReadFileBytes(lang);
    WriteFileBytes(lang, edited);

    const fs::path parent = folder.Path().parent_path();
    const fs::path other = parent / "over";
    struct stat before {};
    ASSERT_EQ(stat(parent.c_str(), &before), 0);
    if (c.mountOver) {
      fs::create_directory(other);
      ASSERT_EQ(mount(other.c_str(), folder.Path().c_str(), nullptr, MS_BIND, nullptr), 0)
          << std::strerror(errno);
    } else {
      ASSERT_EQ(chmod(parent.c_str(), 0), 0);
    }
    program.CloseExpectingFailure(false);
    if (c.mountOver)
      EXPECT_EQ(umount2(folder.Path().c_str(), MNT_DETACH), 0);
    else
      chmod(parent.c_str(), before.st_mode & 07777);

    std::string expected = edited;
    expected[expected.find("\nlang=0") + 6] = '1';
    const std::string saved = ReadFileBytes(lang);
    const size_t differs =
        std::mismatch(saved.begin(), saved.end(), expected.begin(), expected.end()).first -
        saved.begin();
    EXPECT_TRUE(saved == expected)
        << "first difference at byte " << differs << ": " << saved.substr(differs, 80);
    if (c.mountOver) {
      EXPECT_TRUE(fs::is_empty(other)) << "a file was written into the folder mounted over";
    }
  }
}

// An edit a person finishes just after the quit's save has read the file,
// while it merges and writes, is in the file saved: the save sees that the
// file is no longer the one it read, and reads and merges it again.
TEST(OwnFileSave, AnEditMadeWhileTheQuitSavesIsKept) {
  TOwnXServer server;
  ASSERT_TRUE(server.Ready()) << server.Why();
  TProgramFolder folder(false);
  const fs::path lang = folder.Path() / "lang.ini";
  TSwitchedProgram program(server, folder);
  ASSERT_NE(program.Window, 0u) << "the language did not change: " << program.Run.Errors();

  const int watch = inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, folder.Path().c_str(), IN_CLOSE_NOWRITE), 0);
  program.Run.Signal(SIGTERM);
  // The first read of the file after TERM is the save's.
  bool read = false;
  alignas(inotify_event) char events[4096];
  while (!read) {
    const ssize_t got = ::read(watch, events, sizeof events);
    ASSERT_GT(got, 0);
    for (char* at = events; at < events + got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      if (event->len && std::strcmp(event->name, "lang.ini") == 0) read = true;
      at += sizeof(inotify_event) + event->len;
    }
  }
  const int file = ::open(lang.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(file, 0);
  const std::string late = "[late]\nkey=1\n";
  EXPECT_EQ(::write(file, late.data(), late.size()), static_cast<ssize_t>(late.size()));
  ::close(file);
  ::close(watch);
  EXPECT_EQ(program.Run.End(), 0) << program.Run.Errors();

  const std::string saved = ReadFileBytes(lang);
  EXPECT_NE(saved.find("\n[late]\nkey=1\n"), std::string::npos) << "the edit was lost";
  EXPECT_EQ(folder.LangSetting("lang"), "1");
}

// A language file the person made read-only, or gave a second name in
// another folder (a hard link), is kept as it is: the same file, bytes and
// mode; the end says the session's settings were not saved.
TEST(OwnFileSave, AFileThePersonKeptIsKeptAsItIs) {
  const struct {
    const char* name;
    bool readOnly;  // else hard-linked
  } cases[] = {{"read-only", true}, {"hard-linked", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TOwnXServer server;
    ASSERT_TRUE(server.Ready()) << server.Why();
    TProgramFolder folder(false);
    const fs::path lang = folder.Path() / "lang.ini";
    const fs::path second = fs::temp_directory_path() / "second-lang.ini";
    fs::remove(second);
    if (c.readOnly) {
      ASSERT_EQ(chmod(lang.c_str(), 0444), 0);
    } else {
      fs::create_hard_link(lang, second);
    }
    struct stat before {};
    ASSERT_EQ(stat(lang.c_str(), &before), 0);
    const std::string bytes = ReadFileBytes(lang);
    TSwitchedProgram program(server, folder);
    ASSERT_NE(program.Window, 0u) << "the language did not change: " << program.Run.Errors();
    program.CloseExpectingFailure(true);

    struct stat after {};
    ASSERT_EQ(stat(lang.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_nlink, before.st_nlink);
    EXPECT_TRUE(ReadFileBytes(lang) == bytes) << "the file's bytes changed";
    fs::remove(second);
  }
}

}  // namespace
