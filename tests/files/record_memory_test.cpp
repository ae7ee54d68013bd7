// The Data Recorder's load of the largest record with too little memory for
// it: the load frees what it made and tells the user by the program's own
// text, in the language in force; the tables stay as they were.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AnalyzerRecordFile.h"
#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/zr_controls.h"
#include "controls/zr_grid.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "tests/files/allocation_cap.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

namespace fs = std::filesystem;

// A record of every row a record may have.
std::string LargestRecordText() {
  // The count is one more than the number of data rows, as it includes the grid's heading row. The
  // loop therefore starts at 1 and stops before the count.
  std::string text = "[setup]\ncount=" + std::to_string(kMaxRecordRows) + "\n";
  for (int i = 1; i < kMaxRecordRows; ++i) {
    const std::string n = std::to_string(i);
    // The speeds run from 3000 to 7999 and start over, in line with the smallest and largest value
    // given at the end.
    text += "rpm" + n + "=" + std::to_string(3000 + i % 5000) + "\nvoltage" + n +
            "=16.25\ncurrent" + n + "=0.75\n";
  }
  return text +
         "rpmavg=3000\nrpmmax=7999\nrpmmin=3000\nvoltageavg=16.25\nvoltagemax=16.25\n"
         "voltagemin=16.25\ncurrentavg=0.75\ncurrentmax=0.75\ncurrentmin=0.75\n";
}

// Gives each test its own folder with a copy of lang.ini and collects what the user would be told
// in FTold. Loads go through the window's button handler, so the error handling of the real path
// is tested. Window makes the form, Write the record file, and Load clicks the button with the
// file dialog already answered.
class RecordLoadMemory : public ::testing::Test {
 protected:
  // Done once for all tests, before the first window is made.
  static void SetUpTestSuite() {
    InitializeCanvasGdiPlus();
    Application->Initialize();
  }
  void SetUp() override {
    // mkdtemp replaces the six X in place, so the text has to be writable.
    std::string pattern = (fs::temp_directory_path() / "record_memory_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    FDir = pattern;
    fs::copy_file(std::string(ESCTOOL_BINARY_DIR) + "/lang.ini", FDir + "/lang.ini");
    MessageBoxHook = [this](const TMessageBoxRequest& r) {
      // The prefix tells a plain message box from the program's own window. A message that came
      // the wrong way would not match the expected text.
      FTold.push_back("box: " + r.Text);
      return 1;
    };
    // Answers the window at once, so that no test waits for a user.
    TfrmInfo::ModalHandler = [this](TfrmInfo& box) {
      FTold.push_back(UTF16ToUTF8(box.Label1->GetText()));
      return int(mrOk);
    };
  }
  void TearDown() override {
    // The hooks refer to this fixture object and must not outlive it.
    FileDialogHook = nullptr;
    MessageBoxHook = nullptr;
    TfrmInfo::ModalHandler = nullptr;
    fs::remove_all(FDir);
  }

  std::unique_ptr<TfrmInterface> Window(bool Chinese) {
    auto form = std::make_unique<TfrmInterface>(nullptr);
    // Keeps the form's activation handler from running in the test.
    form->OnActivate = nullptr;
    TPeer::LangIni(*form) = std::make_unique<TMemIniFile>(FDir + "/lang.ini");
    TPeer::SetChinese(*form, Chinese);
    return form;
  }
  // Loads the file through the Data Recorder's button, the dialog answered.
  void Load(TfrmInterface& form, const std::string& path) {
    // The path is captured by value because the hook stays installed after Load returns.
    FileDialogHook = [path](TFileDialog& dialog) {
      dialog.SetFileName(path);
      return true;
    };
    TPeer::btnLoadClick(form, TPeer::Analyzer(form).btnLoad);
  }
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = FDir + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete when its
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::string FDir;
  std::vector<std::string> FTold;
};

TEST_F(RecordLoadMemory, TheLargestRecordWithoutRoomIsToldAndTheTablesStay) {
  const std::string small = Write("small.txt",
                                  "[setup]\ncount=2\nrpm1=4321\nvoltage1=12.5\ncurrent1=1.25\n"
                                  "rpmavg=4321\nrpmmax=4321\nrpmmin=4321\nvoltageavg=12.50\n"
                                  "voltagemax=12.50\nvoltagemin=12.50\ncurrentavg=1.25\n"
                                  "currentmax=1.25\ncurrentmin=1.25\n");
  const std::string large = Write("large.txt", LargestRecordText());
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese);
    FTold.clear();
    auto form = Window(chinese);
    TzrStringGrid* table = TPeer::Analyzer(*form).StringGrid1;
    // A small record is loaded first, without the cap, so there is something to see unchanged
    // afterwards.
    Load(*form, small);
    ASSERT_EQ(UTF16ToUTF8(table->GetCells(1, 1)), "4321");
    const size_t refused = TAllocationCap::Refused();
    {
      // Refuses blocks from about 1 MiB, and only within this scope, so the checks below can
      // allocate freely.
      TAllocationCap cap(size_t(1) << 20);
      EXPECT_NO_THROW(Load(*form, large));
    }
    // Without a refusal the test would say nothing about lack of memory.
    EXPECT_GT(TAllocationCap::Refused(), refused) << "the load asked for no large block";
    // Exactly one message is expected: the text in the window's language, then the file's path on
    // a new line.
    EXPECT_EQ(FTold, std::vector<std::string>{(chinese ? "内存不足。" : "There is not enough memory.") +
                                              std::string("\n") + large});
    EXPECT_EQ(table->GetRowCount(), 2);
    EXPECT_EQ(UTF16ToUTF8(table->GetCells(1, 1)), "4321");
  }
}

// The cap met at every large block of a load in turn, until the load has
// all it asks for: each failure is told, and leaves the table as it was (the
// file's read failed) or emptied (its rows were being shown), never a part
// of the file's rows.
TEST_F(RecordLoadMemory, MemoryEndingAtAnyPointOfTheLoadLeavesNoPartOfIt) {
  std::string text = "[setup]\ncount=40000\n";
  for (int i = 1; i < 40000; ++i) {
    const std::string n = std::to_string(i);
    text += "rpm" + n + "=5000\nvoltage" + n + "=16.25\ncurrent" + n + "=0.75\n";
  }
  text +=
      "rpmavg=5000\nrpmmax=5000\nrpmmin=5000\nvoltageavg=16.25\nvoltagemax=16.25\n"
      "voltagemin=16.25\ncurrentavg=0.75\ncurrentmax=0.75\ncurrentmin=0.75\n";
  const std::string record = Write("record.txt", text);
  const std::string small = Write("small.txt",
                                  "[setup]\ncount=2\nrpm1=4321\nvoltage1=12.5\ncurrent1=1.25\n"
                                  "rpmavg=4321\nrpmmax=4321\nrpmmin=4321\nvoltageavg=12.50\n"
                                  "voltagemax=12.50\nvoltagemin=12.50\ncurrentavg=1.25\n"
                                  "currentmax=1.25\ncurrentmin=1.25\n");
  auto form = Window(false);
  TzrStringGrid* table = TPeer::Analyzer(*form).StringGrid1;
  bool emptied = false, kept = false;
  // Each round lets one more large block through before refusing, so the failure moves step by
  // step towards the end of the load.
  for (size_t allowed = 0; allowed < 64; ++allowed) {
    SCOPED_TRACE(allowed);
    FTold.clear();
    // The window is used again in every round, and the round before may have emptied its table.
    Load(*form, small);
    ASSERT_EQ(UTF16ToUTF8(table->GetCells(1, 1)), "4321");
    const size_t refused = TAllocationCap::Refused();
    {
      TAllocationCap cap(size_t(1) << 20, allowed);
      EXPECT_NO_THROW(Load(*form, record));
    }
    // No new refusal means a complete load: no message, and 40000 rows with the heading. There is
    // nothing left to try after that.
    if (TAllocationCap::Refused() == refused) {  // the load had all it asked for
      EXPECT_TRUE(FTold.empty());
      EXPECT_EQ(table->GetRowCount(), 40000);
      break;
    }
    EXPECT_EQ(FTold, std::vector<std::string>{"There is not enough memory.\n" + record});
    EXPECT_EQ(table->GetRowCount(), 2);
    std::string shown;
    // Joins the four cells of the data row and the three values of the second grid, each followed
    // by a blank. An emptied table therefore gives seven blanks.
    for (int col = 0; col < 4; ++col) shown += UTF16ToUTF8(table->GetCells(col, 1)) + " ";
    for (int row = 1; row <= 3; ++row)
      shown += UTF16ToUTF8(TPeer::Analyzer(*form).StringGrid2->GetCells(1, row)) + " ";
    if (shown == WithLocalePoint("1 4321 12.50 1.25 4321 12.50 1.25 ")) {
      kept = true;
    } else {
      EXPECT_EQ(shown, "       ");
      emptied = true;
    }
  }
  // Both outcomes have to occur; otherwise the rounds would have missed the reading or the showing
  // of the rows.
  EXPECT_TRUE(kept) << "no failure while the file was read";
  EXPECT_TRUE(emptied) << "no failure while the rows were shown";
}

}  // namespace
