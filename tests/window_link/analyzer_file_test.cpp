// Record files: saving and loading the tables in ini form (the file keeps
// "." whatever the tables show), refusing files that are no record, are cut
// short or hold a value out of range, and the busy sign of a long load.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/AnalyzerRecordFile.h"
#include "app/frmInterface.h"
#include "app/frmProgress.h"
#include "controls/zr_controls.h"
#include "controls/zr_grid.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/PartFiles.h"
#include "platform/vcl/Cursors.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "tests/window_link/analyzer_fixture.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/FileKinds.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/WriteFaults.h"

namespace {

class RecordFile : public AnalyzerFixture {
 protected:
  RecordFile() {
    FileDialogHook = [this](TFileDialog& dialog) {
      Dialogs.push_back(dialog.Kind());
      if (Answer.empty()) return false;
      dialog.SetFileName(Answer);
      return true;
    };
  }
  ~RecordFile() override { FileDialogHook = nullptr; }

  // Fills the tables as a log read of these samples would.
  void Fill(const std::vector<TSimLogSample>& samples) {
    TPeer::Analyzer(*Form).ResetLogStats();
    TPeer::Analyzer(*Form).StringGrid1->SetRowCount(2);
    TPeer::Analyzer(*Form).StringGrid1->SetCells(0, 1, u"");
    std::vector<uint8_t> bytes;
    for (const TSimLogSample& sample : samples) {
      const std::vector<uint8_t> one = TSimAnalyzer::EncodeSample(sample);
      bytes.insert(bytes.end(), one.begin(), one.end());
    }
    TPeer::Analyzer(*Form).ProcessLogRecords(bytes.data(), static_cast<int>(bytes.size()));
  }
  // Every cell text of both tables.
  std::string Tables() const {
    std::string text = std::to_string(TPeer::Analyzer(*Form).StringGrid1->GetRowCount()) + ":";
    for (int row = 0; row < TPeer::Analyzer(*Form).StringGrid1->GetRowCount(); ++row)
      text += " [" + Cell(TPeer::Analyzer(*Form).StringGrid1, 0, row) + " " +
              Row(TPeer::Analyzer(*Form).StringGrid1, row) + "]";
    return text + " / " + Stats();
  }
  void Save(const std::string& path) {
    Answer = path;
    TPeer::btnSaveClick(*Form, TPeer::Analyzer(*Form).btnSave);
  }
  void Load(const std::string& path) {
    Answer = path;
    TPeer::btnLoadClick(*Form, TPeer::Analyzer(*Form).btnLoad);
  }

  std::string Answer;
  std::vector<TFileDialogKind> Dialogs;
};

const std::vector<TSimLogSample> kSamples = {
    {5000, 12.0f, 1.0f}, {5230, 11.75f, 8.5f}, {4980, 11.5f, 12.25f}};

TEST_F(RecordFile, SaveThenLoadGivesBackTheSameTables) {
  Fill(kSamples);
  const std::string before = Tables();
  Save(Path("record.txt"));
  EXPECT_TRUE(InfoTexts.empty());
  Fill({{1, 1.0f, 1.0f}});
  Load(Path("record.txt"));
  EXPECT_TRUE(InfoTexts.empty());
  EXPECT_EQ(Tables(), before);
  EXPECT_EQ(Dialogs, (std::vector<TFileDialogKind>{fdSave, fdOpen}));
}

// A file put in the place of the one agreed to while the record is saved
// (here as the save flushes its bytes) stays: the person reads that a file of
// that name appeared after the question and was not replaced, and chooses
// again; another name then gets the record.
TEST_F(RecordFile, AFilePutAtTheNameDuringTheSaveIsKeptAndAskedAbout) {
  Fill(kSamples);
  WriteFile(Path("record.txt"), "[setup]\ncount=1\n");
  bool swapped = false;
  SetFlushCall([&](int) {
    if (!swapped) {
      swapped = true;
      std::filesystem::remove(Path("record.txt"));
      WriteFile(Path("record.txt"), "theirs");
    }
    return 0;
  });
  std::vector<std::string> asked;
  MessageBoxHook = [&](const TMessageBoxRequest& request) {
    asked.push_back(request.Text);
    Answer = Path("other.txt");
    return IDNO;
  };
  Save(Path("record.txt"));
  SetFlushCall(nullptr);
  MessageBoxHook = nullptr;
  EXPECT_EQ(ReadFile(Path("record.txt")), "theirs");
  EXPECT_EQ(asked, std::vector<std::string>{
                       "A file of that name appeared after the question and was not replaced.\n" +
                       Path("record.txt") + "\nReplace it, save under another name, or cancel?"});
  EXPECT_NE(ReadFile(Path("other.txt")).find("count=4\n"), std::string::npos);
  EXPECT_EQ(Dialogs, (std::vector<TFileDialogKind>{fdSave, fdSave}));
}

TEST_F(RecordFile, SavedFileIsSetupSectionWithDotsAndNoByteOrderMark) {
  Fill(kSamples);
  // An earlier, longer record in the same file: its byte-order mark and rows
  // beyond the new count must go.
  WriteFile(Path("record.txt"),
            "\xEF\xBB\xBF[setup]\ncount=6\nrpm5=9999\nvoltage5=1.00\ncurrent5=1.00\n");
  Save(Path("record.txt"));
  const std::string text = ReadFile(Path("record.txt"));
  EXPECT_EQ(text.rfind("[setup]", 0), 0u) << text;
  EXPECT_NE(text.find("count=4\n"), std::string::npos);
  EXPECT_NE(text.find("rpm2=5230\n"), std::string::npos);
  EXPECT_NE(text.find("voltage2=11.75\n"), std::string::npos);
  EXPECT_NE(text.find("current3=12.25\n"), std::string::npos);
  EXPECT_NE(text.find("voltageavg=11.75\n"), std::string::npos);
  EXPECT_NE(text.find("currentmin=1.00\n"), std::string::npos);
  EXPECT_EQ(text.find("rpm5"), std::string::npos);
}

TEST_F(RecordFile, CommaDecimalsLoadAndEmptyValuesStayEmpty) {
  // Versions that followed the system's decimal separator wrote "12,50"
  // under a comma locale; an empty value is an empty cell, not a 0.
  WriteFile(Path("comma.txt"),
            "[setup]\ncount=3\nrpm1=5000\nvoltage1=12,5\ncurrent1=1,25\n"
            "rpm2=\nvoltage2=\ncurrent2=3.5\n"
            "rpmavg=5000\nrpmmax=5000\nrpmmin=5000\nvoltageavg=12,50\nvoltagemax=12,50\n"
            "voltagemin=12,50\ncurrentavg=1\ncurrentmax=\ncurrentmin=1\n");
  Load(Path("comma.txt"));
  EXPECT_TRUE(InfoTexts.empty());
  EXPECT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), 3);
  EXPECT_EQ(Row(TPeer::Analyzer(*Form).StringGrid1, 1), "5000 12.50 1.25");
  EXPECT_EQ(Row(TPeer::Analyzer(*Form).StringGrid1, 2), "  3.50");
  EXPECT_EQ(Stats(), "5000 5000 5000 | 12.50 12.50 12.50 | 1.00  1.00");
}

TEST_F(RecordFile, AnEmptyTableSavesAndLoadsBackEmpty) {
  // The page as the window starts: rows without values.
  const std::string before = Tables();
  Save(Path("empty.txt"));
  Fill(kSamples);
  Load(Path("empty.txt"));
  EXPECT_TRUE(InfoTexts.empty());
  EXPECT_EQ(Tables(), before);
}

// A record of the three samples with one line replaced, or cut after a line.
class RefusedRecord : public RecordFile {
 protected:
  RefusedRecord() {
    Fill(kSamples);
    Save(Path("good.txt"));
    Good = ReadFile(Path("good.txt"));
    Fill({{1, 2.0f, 3.0f}, {4, 5.0f, 6.0f}});
    Before = Tables();
  }
  std::string Replaced(const std::string& from, const std::string& to) const {
    std::string text = Good;
    const size_t at = text.find(from + "\n");
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size() + 1, to);
  }
  std::string CutBefore(const std::string& line) const {
    return Good.substr(0, Good.find(line + "\n"));
  }
  // Loads the text from a file and answers the one message shown.
  std::string Refusal(const std::string& text, const std::string& name = "broken.txt") {
    InfoTexts.clear();
    WriteFile(Path(name), text);
    Load(Path(name));
    EXPECT_EQ(Tables(), Before) << "the tables must stay as they were";
    return InfoTexts.size() == 1 ? InfoTexts[0]
                                 : "<" + std::to_string(InfoTexts.size()) + " messages>";
  }

  // The table below spells the messages' numbers in their invariant form.
  TPointLocale Point;
  std::string Good, Before;
};

const char* const kNotRecord =
    "The file is not a record file of the data recorder. The table was not changed.";
const char* const kIncomplete = "The record file is incomplete. The table was not changed.";
const char* const kCutLine = "No line break ends its last line, which may have been cut short:";
const char* const kNotNumber =
    "A value in the record file is not a number. The table was not changed.";
const char* const kOutOfRange =
    "A number in the record file is out of range. The table was not changed.";

TEST_F(RefusedRecord, EachFaultIsNamedWithItsKeyAndTheFile) {
  struct Case {
    const char* name;
    std::string text;
    std::string said;  // the message before the file's name
  } cases[] = {
      {"random bytes", std::string("\x8F\x00\xC3(\xFF\x10=\x9B[\xEE\n", 11), kNotRecord},
      {"empty file", "", kNotRecord},
      {"another ini file", "[other]\nkey=value\n", kNotRecord},
      {"no count", Replaced("count=4", ""), kNotRecord},
      {"rows cut off", CutBefore("rpm2=5230"),
       std::string(kIncomplete) + "\nFirst missing row: 2 (rpm2)"},
      {"one value missing", Replaced("voltage3=11.50", ""),
       std::string(kIncomplete) + "\nFirst missing row: 3 (voltage3)"},
      {"statistics cut off", CutBefore("voltageavg=11.75"),
       std::string(kIncomplete) + "\nMissing key: voltageavg"},
      {"last line cut inside its value", Good.substr(0, Good.size() - 4),
       std::string(kIncomplete) + "\n" + kCutLine + " currentmin=1"},
      {"last line cut after its =", Good.substr(0, Good.size() - 5),
       std::string(kIncomplete) + "\n" + kCutLine + " currentmin="},
      {"last line break cut off", Good.substr(0, Good.size() - 1),
       std::string(kIncomplete) + "\n" + kCutLine + " currentmin=1.00"},
      {"sample row cut, its rows after it lost", CutBefore("rpm2=5230") + "rpm2=52",
       std::string(kIncomplete) + "\n" + kCutLine + " rpm2=52"},
      {"speed no number", Replaced("rpm2=5230", "rpm2=fast\n"),
       std::string(kNotNumber) + "\nrpm2=fast"},
      {"voltage no number", Replaced("voltage1=12.00", "voltage1=12.0.0\n"),
       std::string(kNotNumber) + "\nvoltage1=12.0.0"},
      {"not a number either", Replaced("current1=1.00", "current1=inf\n"),
       std::string(kNotNumber) + "\ncurrent1=inf"},
      {"count no number", Replaced("count=4", "count=four\n"),
       std::string(kNotNumber) + "\ncount=four"},
      {"count beyond 32 bits", Replaced("count=4", "count=99999999999\n"),
       std::string(kOutOfRange) + "\ncount=99999999999\nAllowed: 1 - 100000"},
      {"count oversized", Replaced("count=4", "count=2147483647\n"),
       std::string(kOutOfRange) + "\ncount=2147483647\nAllowed: 1 - 100000"},
      {"count zero", Replaced("count=4", "count=0\n"),
       std::string(kOutOfRange) + "\ncount=0\nAllowed: 1 - 100000"},
      {"count negative", Replaced("count=4", "count=-3\n"),
       std::string(kOutOfRange) + "\ncount=-3\nAllowed: 1 - 100000"},
      {"speed beyond 32 bits", Replaced("rpm2=5230", "rpm2=99999999999\n"),
       std::string(kOutOfRange) + "\nrpm2=99999999999\nAllowed: -2147483648 - 2147483647"},
      {"statistic beyond 32 bits", Replaced("rpmmax=5230", "rpmmax=-99999999999\n"),
       std::string(kOutOfRange) + "\nrpmmax=-99999999999\nAllowed: -2147483648 - 2147483647"},
      {"voltage beyond a single", Replaced("voltage2=11.75", "voltage2=1e39\n"),
       std::string(kOutOfRange) + "\nvoltage2=1e39\nAllowed: -3.40282E38 - 3.40282E38"},
      {"current beyond a double", Replaced("current3=12.25", "current3=-1,5e400\n"),
       std::string(kOutOfRange) + "\ncurrent3=-1,5e400\nAllowed: -3.40282E38 - 3.40282E38"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Refusal(c.text), c.said + "\n" + Path("broken.txt"));
  }
}

// The allowed range is shown as the user's locale writes numbers; the value
// refused stays as the file holds it.
TEST_F(RefusedRecord, TheAllowedRangeFollowsTheLocale) {
  TCommaLocale german;
  ASSERT_TRUE(german.Active()) << "no de_DE.UTF-8 locale";
  EXPECT_EQ(Refusal(Replaced("voltage2=11.75", "voltage2=1e39\n")),
            std::string(kOutOfRange) + "\nvoltage2=1e39\nAllowed: -3,40282E38 - 3,40282E38\n" +
                Path("broken.txt"));
}

// A name that is no file is refused at once, without waiting for a pipe's
// writer or reading a device without end; the window takes input again.
TEST_F(RefusedRecord, FilesThatCannotBeReadAreNamed) {
  const std::string unreadable = "The file cannot be read. The table was not changed.\n";
  const std::string notFile =
      "The name is not that of a file (a folder, a pipe, a socket or a device). The table was "
      "not changed.\n";
  std::filesystem::create_directory(Path("folder.txt"));
  ASSERT_TRUE(MakeFifo(Path("pipe.txt")));
  ASSERT_TRUE(MakeSocket(Path("socket.txt")));
  ASSERT_TRUE(LinkToDevZero(Path("zero.txt")));
  const std::pair<const char*, std::string> cases[] = {{"missing.txt", unreadable},
                                                       {"folder.txt", notFile},
                                                       {"pipe.txt", notFile},
                                                       {"socket.txt", notFile},
                                                       {"zero.txt", notFile}};
  for (const auto& [name, said] : cases) {
    SCOPED_TRACE(name);
    InfoTexts.clear();
    Load(Path(name));
    EXPECT_EQ(InfoTexts, std::vector<std::string>{said + Path(name)});
    EXPECT_EQ(Tables(), Before);
    EXPECT_TRUE(Form->GetEnabled());
  }
}

// A file over the limit of a record is said to be too large, with the limit,
// and is not read.
TEST_F(RefusedRecord, ATooLargeFileIsNamedWithTheLimit) {
  ASSERT_TRUE(MakeSparseFile(Path("large.txt"), kMaxRecordFileBytes + 1));
  InfoTexts.clear();
  const uintmax_t growth = PeakMemoryGrowth([&] { Load(Path("large.txt")); });
  EXPECT_EQ(InfoTexts,
            std::vector<std::string>{"The file is too large for a record file. The table was not "
                                     "changed.\nLargest size: 64 MB\n" +
                                     Path("large.txt")});
  EXPECT_EQ(Tables(), Before);
  EXPECT_LT(growth, kMaxRecordFileBytes / 4);
  TPeer::SetChinese(*Form, true);
  InfoTexts.clear();
  Load(Path("large.txt"));
  EXPECT_EQ(InfoTexts, std::vector<std::string>{
                           "该文件太大，不是数据记录文件，表格未更改。\n最大大小： 64 MB\n" +
                           Path("large.txt")});
}

// Lines the record does not need cost nothing: a file of blank lines up to
// the limit takes a small multiple of its size to read.
TEST_F(RecordFile, BlankLinesCostTheReadNoMemory) {
  std::string text = "[setup]\ncount=1\n";
  text.resize(kMaxRecordFileBytes / 4, '\n');
  text +=
      "rpmavg=1\nrpmmax=2\nrpmmin=3\nvoltageavg=4.00\nvoltagemax=5.00\n"
      "voltagemin=6.00\ncurrentavg=7.00\ncurrentmax=8.00\ncurrentmin=9.00\n";
  WriteFile(Path("blank.txt"), text);
  text.clear();
  text.shrink_to_fit();
  const uintmax_t growth = PeakMemoryGrowth([&] { Load(Path("blank.txt")); });
  EXPECT_TRUE(InfoTexts.empty());
  EXPECT_EQ(Stats(), "1 2 3 | 4.00 5.00 6.00 | 7.00 8.00 9.00");
  EXPECT_LT(growth, 3 * (kMaxRecordFileBytes / 4));
}

// A last line is whole when a line break ends it, whichever: the file the
// maker's tool wrote ends its lines with CR LF. A last line the record does
// not take needs none.
TEST_F(RefusedRecord, WholeLastLinesLoad) {
  std::string crlf;
  for (char c : Good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::pair<const char*, std::string> cases[] = {
      {"CR LF", crlf},
      {"CR LF, its last LF cut", crlf.substr(0, crlf.size() - 1)},
      {"a comment without a line break", Good + "; saved by hand"},
      {"another key without a line break", Good + "note=12"},
      {"a key taken before, again", Good + "currentmin=9"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    Fill({{1, 2.0f, 3.0f}});
    InfoTexts.clear();
    WriteFile(Path("whole.txt"), text);
    Load(Path("whole.txt"));
    EXPECT_TRUE(InfoTexts.empty()) << InfoTexts[0];
    EXPECT_EQ(Row(TPeer::Analyzer(*Form).StringGrid1, 3), "4980 11.50 12.25");
    EXPECT_EQ(Cell(TPeer::Analyzer(*Form).StringGrid2, 3, 3), "1.00");
  }
}

TEST_F(RefusedRecord, MessagesReadInChinese) {
  TPeer::SetChinese(*Form, true);
  EXPECT_EQ(Refusal(CutBefore("rpm3=4980")),
            "记录文件不完整，表格未更改。\n缺失的第一行： 3 (rpm3)\n" + Path("broken.txt"));
  EXPECT_EQ(
      Refusal(Good.substr(0, Good.size() - 4)),
      "记录文件不完整，表格未更改。\n最后一行没有以换行符结尾，可能已被截断： currentmin=1\n" +
          Path("broken.txt"));
  EXPECT_EQ(Refusal("[setup]\n"), "该文件不是数据记录文件，表格未更改。\n" + Path("broken.txt"));
}

TEST_F(RecordFile, TheTablesShowTheLocalesSeparatorAndTheFileKeepsTheDot) {
  TCommaLocale german;
  ASSERT_TRUE(german.Active()) << "no de_DE.UTF-8 locale";
  Fill(kSamples);
  EXPECT_EQ(Row(TPeer::Analyzer(*Form).StringGrid1, 2), "5230 11,75 8,50");
  EXPECT_EQ(Stats(), "5070 5230 4980 | 11,75 12,00 11,50 | 7,25 12,25 1,00");
  const std::string before = Tables();
  Save(Path("record.txt"));
  const std::string text = ReadFile(Path("record.txt"));
  for (const char* line : {"voltage2=11.75\n", "current3=12.25\n", "voltageavg=11.75\n",
                           "currentmin=1.00\n", "rpmavg=5070\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  EXPECT_EQ(text.find(','), std::string::npos) << text;
  Fill({{1, 1.0f, 1.0f}});
  Load(Path("record.txt"));
  EXPECT_TRUE(InfoTexts.empty());
  EXPECT_EQ(Tables(), before);
}

// A record of this many samples, as the program saves one.
std::string RecordText(int samples) {
  std::string text = "[setup]\ncount=" + std::to_string(samples + 1) + "\n";
  for (int i = 1; i <= samples; ++i) {
    const std::string n = std::to_string(i);
    text += "rpm" + n + "=" + std::to_string(1000 + i % 9000) + "\nvoltage" + n +
            "=12.25\ncurrent" + n + "=3.50\n";
  }
  return text +
         "rpmavg=1\nrpmmax=2\nrpmmin=3\nvoltageavg=4.00\nvoltagemax=5.00\n"
         "voltagemin=6.00\ncurrentavg=7.00\ncurrentmax=8.00\ncurrentmin=9.00\n";
}

TEST_F(RecordFile, ALargeFileLoadsWithTheBusySignWhileTheWindowStaysLive) {
  const int samples = 25000;
  WriteFile(Path("large.txt"), RecordText(samples));
  ASSERT_GT(std::filesystem::file_size(Path("large.txt")), 1u << 20);
  const auto progressWindow = [this]() -> TfrmProgress* {
    for (int i = 0; i < Form->ComponentCount(); ++i)
      if (auto* window = dynamic_cast<TfrmProgress*>(Form->Component(i))) return window;
    return nullptr;
  };
  int turns = 0, busy = 0;
  float maximum = 0, value = 0;
  SetMessagePump([&] {
    ++turns;
    TfrmProgress* window = progressWindow();
    if (Screen().GetCursor() == crHourGlass && !Form->GetEnabled() && window && window->Showing())
      ++busy;
    if (!window) return;
    maximum = window->ProgressBar1->GetMax();
    value = std::max(value, window->ProgressBar1->GetValue());
  });
  Load(Path("large.txt"));
  SetMessagePump(nullptr);
  EXPECT_TRUE(InfoTexts.empty());
  EXPECT_GT(turns, 10) << "the window's messages run while the file is read";
  EXPECT_EQ(busy, turns) << "the busy sign shows at every turn";
  EXPECT_EQ(maximum, 2 * samples);
  EXPECT_GT(value, samples) << "the bar follows the rows";
  EXPECT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), samples + 1);
  EXPECT_EQ(Row(TPeer::Analyzer(*Form).StringGrid1, samples),
            std::to_string(1000 + samples % 9000) + " 12.25 3.50");
  // Over: the sign and the progress window are gone, the window takes input.
  EXPECT_EQ(Screen().GetCursor(), crDefault);
  EXPECT_TRUE(Form->GetEnabled());
  EXPECT_EQ(progressWindow(), nullptr);
}

TEST_F(RecordFile, LoadLeavesTheLogStatisticsAlone) {
  Fill(kSamples);
  const TAnalyzerScreen::TLogStats stats = TPeer::Analyzer(*Form).LogStats();
  Save(Path("record.txt"));
  Fill({{7, 7.0f, 7.0f}});
  const int32_t speedMax = TPeer::Analyzer(*Form).LogStats().SpeedMax;
  Load(Path("record.txt"));
  EXPECT_EQ(TPeer::Analyzer(*Form).LogStats().SpeedMax, speedMax);
  EXPECT_NE(TPeer::Analyzer(*Form).LogStats().SpeedMax, stats.SpeedMax);
}

TEST_F(RecordFile, MissingFileAndCancelledDialogsChangeNothing) {
  Fill(kSamples);
  const std::string before = Tables();
  Load(Path("missing.txt"));
  EXPECT_EQ(InfoTexts.size(), 1u);
  Load("");
  Save("");
  EXPECT_EQ(Tables(), before);
  EXPECT_EQ(InfoTexts.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(Path("missing.txt")));
}

// A folder the user may not write to, or a full disk, for real: the old
// record stays whole and an error box titled as a failed save says why in
// the language in force, as the export's and the sheet's do.
TEST_F(RecordFile, UnwritableTargetIsReportedWithTheReason) {
  Fill(kSamples);
  WriteFile(Path("record.txt"), "[record]\ncount=1\n");
  const struct {
    TWriteFault fault;
    bool chinese;
    const char* said;
    const char* title;
  } cases[] = {
      {TWriteFault::NoPermission, false,
       "The file could not be saved:\n%s\nThere is no permission to write in this folder.",
       "Save failed"},
      {TWriteFault::NoSpace, true, "无法保存文件：\n%s\n磁盘空间已满。", "保存失败"},
  };
  std::vector<TMessageBoxRequest> boxes;
  MessageBoxHook = [&](const TMessageBoxRequest& request) {
    boxes.push_back(request);
    return IDOK;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(WriteFaultName(c.fault));
    InfoTexts.clear();
    boxes.clear();
    TPeer::SetChinese(*Form, c.chinese);
    TFolderWriteFault fault(Folder.string(), c.fault);
    ASSERT_TRUE(fault.Made()) << fault.Why();
    Save(Path("record.txt"));
    std::string said = c.said;
    said.replace(said.find("%s"), 2, Path("record.txt"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, said);
    EXPECT_EQ(boxes[0].Caption, c.title);
    EXPECT_EQ(boxes[0].Flags, MB_OK | MB_ICONERROR);
    EXPECT_TRUE(InfoTexts.empty());
    EXPECT_EQ(ReadFile(Path("record.txt")), "[record]\ncount=1\n");
  }
  MessageBoxHook = nullptr;
}

}  // namespace
