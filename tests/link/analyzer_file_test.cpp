// Record files: saving and loading the tables in ini form, refusing broken files.

#include <gtest/gtest.h>

#include "app/frmInterface.h"
#include "controls/zr_grid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "tests/link/analyzer_fixture.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/WriteFaults.h"

namespace {

// Clicks the form's save and load buttons with scripted file dialogs and compares the table texts
// before and after. Fill brings samples in through the form's own log decoding, and Tables turns
// both grids into one string. Save and Load set Answer before they click, because the dialog hook
// takes the file name from it. InfoTexts shows the outcome: it stays empty on success and gains a
// text on a refusal.
class RecordFile : public AnalyzerFixture {
 protected:
  RecordFile() {
    // Notes the kind of dialog even when it is then cancelled. An empty Answer returns false,
    // which plays the user's cancel.
    FileDialogHook = [this](TFileDialog& dialog) {
      Dialogs.push_back(dialog.Kind());
      if (Answer.empty()) return false;
      dialog.SetFileName(Answer);
      return true;
    };
  }
  // The hook is global and captures this, so it must not outlive the fixture.
  ~RecordFile() override { FileDialogHook = nullptr; }

  // Fills the tables as a log read of these samples would.
  void Fill(const std::vector<TSimLogSample>& samples) {
    // Clears what an earlier fill left: the statistics, and the grid down to its heading and one
    // row with a blank number. The first sample takes that blank row, so three samples give 4
    // rows, not 5.
    Form->ResetLogStats();
    Form->StringGrid1->SetRowCount(2);
    Form->StringGrid1->SetCells(0, 1, u"");
    std::vector<uint8_t> bytes;
    for (const TSimLogSample& sample : samples) {
      const std::vector<uint8_t> one = TSimAnalyzer::EncodeSample(sample);
      bytes.insert(bytes.end(), one.begin(), one.end());
    }
    // The records go in as one block, in the order of the samples.
    Form->ProcessLogRecords(bytes.data(), static_cast<int>(bytes.size()));
  }
  // Every cell text of both tables.
  std::string Tables() const {
    std::string text = std::to_string(Form->StringGrid1->GetRowCount()) + ":";
    for (int row = 0; row < Form->StringGrid1->GetRowCount(); ++row)
      text += " [" + Cell(Form->StringGrid1, 0, row) + " " + Row(Form->StringGrid1, row) + "]";
    return text + " / " + Stats();
  }
  void Save(const std::string& path) {
    Answer = path;
    Form->btnSaveClick(Form->btnSave);
  }
  void Load(const std::string& path) {
    Answer = path;
    Form->btnLoadClick(Form->btnLoad);
  }

  std::string Answer;
  std::vector<TFileDialogKind> Dialogs;
};

// Speed, voltage, current. The voltages average (12 + 11.75 + 11.5) / 3 = 11.75 and the lowest
// current is 1, which the saved file is checked for.
const std::vector<TSimLogSample> kSamples = {
    {5000, 12.0f, 1.0f}, {5230, 11.75f, 8.5f}, {4980, 11.5f, 12.25f}};

TEST_F(RecordFile, SaveThenLoadGivesBackTheSameTables) {
  Fill(kSamples);
  const std::string before = Tables();
  Save(Path("record.txt"));
  EXPECT_TRUE(InfoTexts.empty());
  // Other contents in between, so a load that did nothing could not pass.
  Fill({{1, 1.0f, 1.0f}});
  Load(Path("record.txt"));
  EXPECT_TRUE(InfoTexts.empty());
  EXPECT_EQ(Tables(), before);
  EXPECT_EQ(Dialogs, (std::vector<TFileDialogKind>{fdSave, fdOpen}));
}

TEST_F(RecordFile, SavedFileIsSetupSectionWithDotsAndNoByteOrderMark) {
  Fill(kSamples);
  // An earlier, longer record in the same file: its byte-order mark and rows
  // beyond the new count must go.
  WriteFile(Path("record.txt"),
            "\xEF\xBB\xBF[setup]\ncount=6\nrpm5=9999\nvoltage5=1.00\ncurrent5=1.00\n");
  Save(Path("record.txt"));
  const std::string text = ReadFile(Path("record.txt"));
  // rfind from position 0 is a test for a prefix: a byte-order mark left in place would push the
  // section name to offset 3.
  EXPECT_EQ(text.rfind("[setup]", 0), 0u) << text;
  // The count is the grid's row count with its heading, so three samples are saved as 4 and
  // numbered 1 to 3.
  EXPECT_NE(text.find("count=4\n"), std::string::npos);
  EXPECT_NE(text.find("rpm2=5230\n"), std::string::npos);
  EXPECT_NE(text.find("voltage2=11.75\n"), std::string::npos);
  EXPECT_NE(text.find("current3=12.25\n"), std::string::npos);
  EXPECT_NE(text.find("voltageavg=11.75\n"), std::string::npos);
  EXPECT_NE(text.find("currentmin=1.00\n"), std::string::npos);
  EXPECT_EQ(text.find("rpm5"), std::string::npos);
}

// Sample values are parsed and written anew, so "12,5" becomes 12.50 and an empty value 0 or 0.00.
// A count of 3 means two samples.
TEST_F(RecordFile, CommaDecimalsAndEmptyValuesLoad) {
  WriteFile(Path("comma.txt"),
            "[setup]\ncount=3\nrpm1=5000\nvoltage1=12,5\ncurrent1=1,25\n"
            "rpm2=\nvoltage2=\ncurrent2=3.5\n"
            "rpmavg=5000\nrpmmax=5000\nrpmmin=5000\nvoltageavg=12,50\nvoltagemax=12,50\n"
            "voltagemin=12,50\ncurrentavg=1\ncurrentmax=1\ncurrentmin=1\n");
  Load(Path("comma.txt"));
  EXPECT_TRUE(InfoTexts.empty());
  EXPECT_EQ(Form->StringGrid1->GetRowCount(), 3);
  EXPECT_EQ(Row(Form->StringGrid1, 1), "5000 12.50 1.25");
  EXPECT_EQ(Row(Form->StringGrid1, 2), "0 0.00 3.50");
  // Statistics texts are shown as the file holds them.
  EXPECT_EQ(Row(Form->StringGrid2, 2), "12,50 12,50 12,50");
}

TEST_F(RecordFile, FileWithoutKeysIsAnEmptyRecord) {
  Fill(kSamples);
  WriteFile(Path("other.txt"), "[other]\nkey=value\n");
  Load(Path("other.txt"));
  EXPECT_TRUE(InfoTexts.empty());
  // Without a count only the heading row is left. A count of 0 that is written in the file is
  // refused instead, as a later test shows.
  EXPECT_EQ(Form->StringGrid1->GetRowCount(), 1);
  for (int row = 1; row <= 3; ++row)
    for (int col = 1; col <= 3; ++col) EXPECT_EQ(Cell(Form->StringGrid2, col, row), "");
}

TEST_F(RecordFile, MissingSamplesReadAsZeroAndMissingStatisticsAsEmpty) {
  // Older files may lack keys: a row or value that is not there is 0, a
  // statistic that is not there shows empty.
  Fill(kSamples);
  WriteFile(Path("old.txt"),
            "[setup]\ncount=4\nrpm1=5000\nvoltage1=12.5\ncurrent1=1.25\n"
            "voltage2=11\nrpm3=4000\nrpmavg=4500\nvoltagemin=11.00\n");
  Load(Path("old.txt"));
  EXPECT_TRUE(InfoTexts.empty());
  ASSERT_EQ(Form->StringGrid1->GetRowCount(), 4);
  // The row number comes from the row's place, as the file has no key for it.
  EXPECT_EQ(Cell(Form->StringGrid1, 0, 3), "3");
  EXPECT_EQ(Row(Form->StringGrid1, 1), "5000 12.50 1.25");
  EXPECT_EQ(Row(Form->StringGrid1, 2), "0 11.00 0.00");
  EXPECT_EQ(Row(Form->StringGrid1, 3), "4000 0.00 0.00");
  // The columns are average, maximum and minimum, joined by single spaces. With only the average
  // known, two spaces follow it.
  EXPECT_EQ(Row(Form->StringGrid2, 1), "4500  ");
  EXPECT_EQ(Row(Form->StringGrid2, 2), "  11.00");
  EXPECT_EQ(Row(Form->StringGrid2, 3), "  ");
}

TEST_F(RecordFile, LoadLeavesTheLogStatisticsAlone) {
  Fill(kSamples);
  // A copy, since the next fill resets the form's own statistics.
  const TfrmInterface::TLogStats stats = TPeer::LogStats(*Form);
  Save(Path("record.txt"));
  Fill({{7, 7.0f, 7.0f}});
  const int32_t speedMax = TPeer::LogStats(*Form).SpeedMax;
  Load(Path("record.txt"));
  EXPECT_EQ(TPeer::LogStats(*Form).SpeedMax, speedMax);
  // The first samples peak at 5230 and the later one at 7, so this fails if loading brings the old
  // peak back.
  EXPECT_NE(TPeer::LogStats(*Form).SpeedMax, stats.SpeedMax);
}

TEST_F(RecordFile, BrokenFilesAreRefusedAndTheTablesStay) {
  Fill(kSamples);
  Save(Path("good.txt"));
  const std::string good = ReadFile(Path("good.txt"));
  // Changes one value of a file the form saved itself, so only that value can cause the refusal.
  // If the text to replace is not found, replace throws, and a case cannot go on with an unchanged
  // file.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // The oversized count still fits a signed 32-bit integer, so it has to be refused for its size
  // and not as unreadable.
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"speed no number", replaced("rpm2=5230", "rpm2=fast")},
      {"voltage no number", replaced("voltage1=12.00", "voltage1=12.0.0")},
      {"count no number", replaced("count=4", "count=four")},
      {"count oversized", replaced("count=4", "count=2147483647")},
      {"count zero", replaced("count=4", "count=0")},
      {"count negative", replaced("count=4", "count=-3")},
  };
  // These rows differ from those in the broken files. Had a load written row 1 before it met the
  // bad speed in row 2, the table text would show it.
  Fill({{1, 2.0f, 3.0f}, {4, 5.0f, 6.0f}});
  const std::string before = Tables();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InfoTexts.clear();
    WriteFile(Path("broken.txt"), c.text);
    Load(Path("broken.txt"));
    // Must hold before InfoTexts[0] is read. It also rules out a second box for the same file.
    ASSERT_EQ(InfoTexts.size(), 1u);
    EXPECT_NE(InfoTexts[0].find("record file"), std::string::npos) << InfoTexts[0];
    EXPECT_EQ(Tables(), before);
  }
}

TEST_F(RecordFile, MissingFileAndCancelledDialogsChangeNothing) {
  Fill(kSamples);
  const std::string before = Tables();
  Load(Path("missing.txt"));
  // The missing file gives one message. The two cancelled dialogs below add none, so the count is
  // still 1 at the end.
  EXPECT_EQ(InfoTexts.size(), 1u);
  Load("");
  Save("");
  EXPECT_EQ(Tables(), before);
  EXPECT_EQ(InfoTexts.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(Path("missing.txt")));
}

// A folder the user may not write to, or a full disk, for real: the old
// record stays whole and the box says why in the language in force.
TEST_F(RecordFile, UnwritableTargetIsReportedWithTheReason) {
  Fill(kSamples);
  // The old record has another section name than the form writes, so even a partial overwrite
  // shows.
  WriteFile(Path("record.txt"), "[record]\ncount=1\n");
  const struct {
    TWriteFault fault;
    bool chinese;
    const char* said;
  } cases[] = {
      {TWriteFault::NoPermission, false,
       "The file could not be saved:\n%s\nThere is no permission to write in this folder."},
      {TWriteFault::NoSpace, true, "无法保存文件：\n%s\n磁盘空间已满。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(WriteFaultName(c.fault));
    InfoTexts.clear();
    (c.chinese ? Form->Chinese1 : Form->English1)->SetChecked(true);
    // Made after the language is set and before the save. It is local to the loop body, so one
    // case's fault ends before the next case starts.
    TFolderWriteFault fault(Folder.string(), c.fault);
    // Without a real fault the save would succeed and the case would test nothing.
    ASSERT_TRUE(fault.Made()) << fault.Why();
    Save(Path("record.txt"));
    std::string said = c.said;
    said.replace(said.find("%s"), 2, Path("record.txt"));
    EXPECT_EQ(InfoTexts, std::vector<std::string>{said});
    EXPECT_EQ(ReadFile(Path("record.txt")), "[record]\ncount=1\n");
  }
}

}  // namespace
