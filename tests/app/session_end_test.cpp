// A session that ends without a close of the window: the built program runs
// on an X server of the test's own under a window manager, the user switches
// the language from the File menu (keys through the X server), and the
// program is ended by TERM, INT or HUP, or loses its X server as at a
// logout. Each way ends it as a close does: status 0 and the language file on
// disk holding the new language, saved whole (no partial file left).

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ClipboardManager.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ProgramRuns.h"
#include "tests/support/XWindows.h"

namespace {

using namespace std::chrono_literals;

enum class TEnd { Close, Term, Int, Hup, XServerEnds };

// The program of Folder on the server, its main window active.
struct TStartedProgram {
  // StartNotice: the start says first that the session cannot be saved, in a
  // box that is closed before the main window comes.
  TStartedProgram(const TOwnXServer& Server, const TProgramFolder& Folder,
                  const TRunOptions& Options = {}, bool StartNotice = false)
      : Run({Folder.Program().string()}, WithDisplay(Options, Server), "program") {
    std::vector<unsigned long> windows;
    if (!WaitUntil([&] { return !(windows = ClientWindowsOf(Run.Pid())).empty(); })) return;
    if (StartNotice) {
      const unsigned long notice = windows[0];
      CloseClientWindow(notice);
      if (!WaitUntil([&] {
            windows = ClientWindowsOf(Run.Pid());
            return !windows.empty() && windows[0] != notice;
          }))
        return;
    }
    if (WaitUntil([&] { return ActiveClientWindow() == windows[0]; }, 20s)) Window = windows[0];
  }
  static TRunOptions WithDisplay(TRunOptions Options, const TOwnXServer& Server) {
    Options.Display = Server.Name();
    return Options;
  }
  // File, then the other language by its mnemonic; false when the title
  // did not change.
  bool SwitchLanguage(bool FromChinese) {
    const std::string title = ClientWindowTitle(Window);
    XTestChord({XK_Alt_L, XK_f});
    XTestChord({static_cast<unsigned long>(FromChinese ? XK_e : XK_c)});
    return WaitUntil([&] { return ClientWindowTitle(Window) != title; }, 20s);
  }
  TProcessRun Run;
  unsigned long Window = 0;  // the main window, once active
};

// Ends the program as a person or the desktop does: its close box, a signal,
// or the end of the X server it runs on.
void EndProgram(TEnd End, TStartedProgram& Program, TOwnXServer& Server) {
  switch (End) {
    case TEnd::Close:
      CloseClientWindow(Program.Window);
      break;
    case TEnd::Term:
      Program.Run.Signal(SIGTERM);
      break;
    case TEnd::Int:
      Program.Run.Signal(SIGINT);
      break;
    case TEnd::Hup:
      Program.Run.Signal(SIGHUP);
      break;
    case TEnd::XServerEnds:
      Server.End();
      break;
  }
}

TEST(SessionEnd, EachWayOfEndingSavesTheSessionAsACloseDoes) {
  const struct {
    const char* name;
    TEnd end;
    bool startChinese;
  } cases[] = {
      {"the window closed", TEnd::Close, false},
      {"TERM", TEnd::Term, false},
      {"INT", TEnd::Int, true},
      {"HUP", TEnd::Hup, false},
      {"the X server ended", TEnd::XServerEnds, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TOwnXServer server;
    ASSERT_TRUE(server.Ready()) << server.Why();
    TProgramFolder folder(c.startChinese);
    TStartedProgram program(server, folder);
    TProcessRun& run = program.Run;
    ASSERT_NE(program.Window, 0u) << "no active window: " << run.Errors();
    ASSERT_TRUE(program.SwitchLanguage(c.startChinese))
        << "the language did not change: " << run.Errors();

    EndProgram(c.end, program, server);
    EXPECT_EQ(run.End(), 0) << run.Errors();
    EXPECT_EQ(folder.LangSetting("lang"), c.startChinese ? "0" : "1");
    EXPECT_TRUE(folder.PartFiles().empty());
  }
}

}  // namespace

namespace {

// The save fails (the program folder may only be read): at an end asked by
// TERM the failure shows in a message box, as at a close, and a second TERM
// ends the program all the same; with the X server gone the failure goes to
// standard error. Either way the program ends with status 0 and the file is
// left as it was.
TEST(SessionEnd, ASaveThatFailsAtTheEndIsSaid) {
  for (const bool xServerEnds : {false, true}) {
    SCOPED_TRACE(xServerEnds ? "the X server ended" : "TERM");
    TOwnXServer server;
    ASSERT_TRUE(server.Ready()) << server.Why();
    TProgramFolder folder(true);
    chmod(folder.Path().c_str(), 0555);
    TRunOptions readOnly;
    readOnly.NoWriteOverride = true;
    TStartedProgram program(server, folder, readOnly, true);
    EXPECT_NE(program.Run.Errors().find("没有在此文件夹中写入的权限。"), std::string::npos)
        << program.Run.Errors();
    TProcessRun& run = program.Run;
    ASSERT_NE(program.Window, 0u) << "no active window: " << run.Errors();
    ASSERT_TRUE(program.SwitchLanguage(true)) << run.Errors();
    if (xServerEnds) {
      server.End();
      EXPECT_EQ(run.End(), 0) << run.Errors();
      EXPECT_NE(run.Errors().find("could not be saved in the language file"), std::string::npos)
          << run.Errors();
    } else {
      run.Signal(SIGTERM);
      std::vector<unsigned long> message;
      EXPECT_TRUE(WaitUntil([&] {
        message = ClientWindowsOf(run.Pid());
        return std::find_if(message.begin(), message.end(), [&](unsigned long window) {
                 return window != program.Window;
               }) != message.end();
      })) << "no message of the failed save: "
          << run.Errors();
      run.Signal(SIGTERM);
      EXPECT_EQ(run.End(), 0) << run.Errors();
    }
    EXPECT_EQ(folder.LangSetting("lang"), "1");
    chmod(folder.Path().c_str(), 0755);
  }
}

}  // namespace

namespace {

// Opens the File menu by its key and waits until its window shows, so that
// the keys after it reach the menu.
bool OpenFileMenu() {
  XTestChord({XK_Alt_L, XK_f});
  return WaitUntil(MenuShown, 10s);
}

// The first demo model from Supported Versions (two menus right of File),
// which enables Export, then File, Export (two entries below the English one
// the menu opens at) by the keys; a menu that did not open is closed and the
// picks made again. False when no dialog became the active window.
bool OpenExportDialog(unsigned long Window) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (OpenFileMenu()) {
      XTestChord({XK_Right});
      XTestChord({XK_Right});
      XTestChord({XK_Return});
      WaitUntil([] { return !MenuShown(); }, 10s);
    }
    if (OpenFileMenu()) {
      XTestChord({XK_Down});
      XTestChord({XK_Down});
      XTestChord({XK_Return});
      if (WaitUntil([&] { return ActiveClientWindow() != Window && ActiveClientWindow() != 0; },
                    20s))
        return true;
    }
    XTestChord({XK_Escape});
  }
  return false;
}

// Under a clipboard manager (as desktop sessions run one), text copied in the
// program can be pasted after the program ends, however it ends: with a demo
// model chosen, the name typed into the export dialog is copied with Ctrl+A, Ctrl+C, the dialog is
// cancelled, the program ended, and the clipboard read as another program
// reads it.
TEST(SessionEnd, ACopyOutlivesTheProgramUnderAClipboardManager) {
  const struct {
    const char* name;
    TEnd end;
  } cases[] = {
      {"the window closed", TEnd::Close},
      {"TERM", TEnd::Term},
      {"INT", TEnd::Int},
      {"HUP", TEnd::Hup},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TOwnXServer server;
    ASSERT_TRUE(server.Ready()) << server.Why();
    TClipboardManager manager(server.Name());
    ASSERT_TRUE(manager.Ready());
    TProgramFolder folder(false);
    TStartedProgram program(server, folder);
    TProcessRun& run = program.Run;
    ASSERT_NE(program.Window, 0u) << "no active window: " << run.Errors();
    ASSERT_TRUE(OpenExportDialog(program.Window)) << "no export dialog: " << run.Errors();
    const unsigned long dialog = ActiveClientWindow();
    for (const unsigned long key : {XK_k, XK_e, XK_p, XK_t}) XTestChord({key});
    XTestChord({XK_Control_L, XK_a});
    XTestChord({XK_Control_L, XK_c});
    ASSERT_TRUE(WaitUntil([&] { return ReadClipboardText(server.Name(), 1000) == "kept"; }))
        << "the copy was not made: " << run.Errors();
    // Escape closes the name's completion list first, where one shows.
    bool closed = false;
    for (int i = 0; i < 3 && !closed; ++i) {
      XTestChord({XK_Escape});
      closed = WaitUntil(
          [&] {
            const std::vector<unsigned long> shown = ClientWindowsOf(run.Pid());
            return std::find(shown.begin(), shown.end(), dialog) == shown.end();
          },
          5s);
    }
    ASSERT_TRUE(closed) << "the dialog stayed";
    EndProgram(c.end, program, server);
    EXPECT_EQ(run.End(), 0) << run.Errors();
    EXPECT_EQ(manager.Stored(), "kept") << "the copy was not handed to the manager";
    EXPECT_EQ(ReadClipboardText(server.Name()), "kept");
  }
}

}  // namespace

namespace {

enum class TQuit { Exit, CloseBox, Term };

// The language file edited by hand while the program runs: sed -i changes a
// calculator value the window leaves alone and adds a comment at the top;
// then an editor saves it as a new file renamed over the old one, with a
// section and a text of the person's own. The language is switched in the
// window, and the program ended as a person ends it: File, Exit; the close
// box; TERM. The file on disk then holds every hand edit as the person left
// it, with the language the window chose (the window's change goes into the
// file as it is at the end, not the copy the window read at its start).
TEST(SessionEnd, HandEditsMadeWhileTheProgramRunsOutliveItsEnd) {
  const struct {
    const char* name;
    TQuit quit;
  } cases[] = {
      {"File, Exit", TQuit::Exit},
      {"the close box", TQuit::CloseBox},
      {"TERM", TQuit::Term},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TOwnXServer server;
    ASSERT_TRUE(server.Ready()) << server.Why();
    TProgramFolder folder(false);
    TStartedProgram program(server, folder);
    TProcessRun& run = program.Run;
    ASSERT_NE(program.Window, 0u) << "no active window: " << run.Errors();
    const std::filesystem::path lang = folder.Path() / "lang.ini";

    TProcessRun sed(
        {"sed", "-i", "-e", "s/^cacl3=.*/cacl3=17/", "-e", "1i ; kept by hand", lang.string()}, {},
        "sed");
    ASSERT_EQ(sed.End(), 0) << sed.Errors();
    std::string edited = ReadFileBytes(lang);
    ASSERT_EQ(edited.rfind("; kept by hand", 0), 0u);
    ASSERT_NE(edited.find("\ncacl3=17"), std::string::npos);
    const size_t title = edited.find("\nengTitle=");
    ASSERT_NE(title, std::string::npos);
    edited.insert(title + 1, "engMine=the person's own text\n");
    edited += "[by hand]\nkey=value\n";
    WriteFileBytes(folder.Path() / "lang.ini~", edited);
    std::filesystem::rename(folder.Path() / "lang.ini~", lang);

    ASSERT_TRUE(program.SwitchLanguage(false)) << run.Errors();
    switch (c.quit) {
      case TQuit::Exit:
        ASSERT_TRUE(OpenFileMenu()) << "no File menu";
        XTestChord({XK_x});
        break;
      case TQuit::CloseBox:
        CloseClientWindow(program.Window);
        break;
      case TQuit::Term:
        run.Signal(SIGTERM);
        break;
    }
    EXPECT_EQ(run.End(), 0) << run.Errors();
    std::string expected = edited;
    const size_t setting = expected.find("\nlang=0");
    ASSERT_NE(setting, std::string::npos);
    expected[setting + 6] = '1';
    const std::string saved = ReadFileBytes(lang);
    const auto differs =
        std::mismatch(saved.begin(), saved.end(), expected.begin(), expected.end());
    EXPECT_TRUE(saved == expected) << "first difference at byte " << differs.first - saved.begin()
                                   << ": " << saved.substr(differs.first - saved.begin(), 80);
    EXPECT_TRUE(folder.PartFiles().empty());
  }
}

}  // namespace
