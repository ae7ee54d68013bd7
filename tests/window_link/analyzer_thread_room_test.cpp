// The window's file dialogs (the Data Recorder's, the parameter file's)
// under a limit of the user's processes (`ulimit -u`) that leaves too little
// room for the threads a file dialog starts: a box says so, in the language
// in force, and no dialog opens (GLib would end the program once the dialog
// asked for a thread it cannot have).
// With room enough the dialog opens. The limit holds for real: this test
// process runs meanwhile as another user, whom the limit binds.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/frmInterface.h"
#include "controls/zr_controls.h"
#include "platform/vcl/Dialogs.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/ProgramRuns.h"
#include "tests/window_link/analyzer_fixture.h"

namespace {

// The threads of this process now.
long OwnThreads() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("Threads:", 0) == 0) return std::stol(line.substr(8));
  return 0;
}

// The process runs as User under a limit of its threads and Room more, for
// the scope's life; then as root without the limit again.
class TLimitedRoom {
 public:
  TLimitedRoom(uid_t User, long Room) {
    ::getrlimit(RLIMIT_NPROC, &FBefore);
    const rlimit room{static_cast<rlim_t>(OwnThreads() + Room), FBefore.rlim_max};
    FLimited = ::setrlimit(RLIMIT_NPROC, &room) == 0 && ::setresuid(User, User, 0) == 0;
  }
  ~TLimitedRoom() {
    (void)::setresuid(0, 0, 0);
    (void)::setrlimit(RLIMIT_NPROC, &FBefore);
  }
  TLimitedRoom(const TLimitedRoom&) = delete;
  TLimitedRoom& operator=(const TLimitedRoom&) = delete;
  bool Limited() const { return FLimited; }

 private:
  rlimit FBefore{};
  bool FLimited = false;
};

class RecorderDialogRoom : public AnalyzerFixture {
 protected:
  RecorderDialogRoom() {
    FileDialogHook = [this](TFileDialog& dialog) {
      Dialogs.push_back(dialog.Kind());
      return false;
    };
  }
  ~RecorderDialogRoom() override { FileDialogHook = nullptr; }

  std::vector<TFileDialogKind> Dialogs;
};

TEST_F(RecorderDialogRoom, TooLittleRoomIsToldInsteadOfTheDialog) {
  const uid_t user = UnusedUserId() + 600;  // a user no other test runs as
  enum TClick { Load, Save, Import };
  const struct {
    const char* name;
    long room;
    TClick click;
    bool chinese;
    const char* told;  // "" where the dialog opens
  } cases[] = {
      {"room for five, load", 5, Load, false,
       "The file dialog is not opened: it needs 16 more processes or threads of this user, "},
      {"room for five, save, in Chinese", 5, Save, true,
       "未打开文件对话框：它还需要此用户的 16 个进程或线程，"},
      {"room for five, a parameter file's import", 5, Import, false,
       "The file dialog is not opened: it needs 16 more processes or threads of this user, "},
      {"room for sixty", 60, Load, false, ""},
      {"room for sixty, import", 60, Import, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InfoTexts.clear();
    Dialogs.clear();
    TPeer::SetChinese(*Form, c.chinese);
    {
      const TLimitedRoom room(user, c.room);
      ASSERT_TRUE(room.Limited());
      if (c.click == Save)
        TPeer::btnSaveClick(*Form, TPeer::Analyzer(*Form).btnSave);
      else if (c.click == Load)
        TPeer::btnLoadClick(*Form, TPeer::Analyzer(*Form).btnLoad);
      else
        TPeer::Import1Click(*Form, nullptr);
    }
    if (*c.told == '\0') {
      EXPECT_EQ(Dialogs.size(), 1u);
      EXPECT_TRUE(InfoTexts.empty());
      continue;
    }
    EXPECT_TRUE(Dialogs.empty()) << "the dialog opened";
    ASSERT_EQ(InfoTexts.size(), 1u);
    EXPECT_NE(InfoTexts[0].find(c.told), std::string::npos) << InfoTexts[0];
    EXPECT_NE(InfoTexts[0].find(" 16"), std::string::npos) << InfoTexts[0];
  }
}

}  // namespace
