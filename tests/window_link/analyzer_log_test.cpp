// The log read behind the start button: command 14, acknowledged first, rings
// of 16 records, a short ring at the end, and the failure paths.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/frmInterface.h"
#include "controls/zr_controls.h"
#include "controls/zr_grid.h"
#include "platform/hid/DeviceNotifier.h"
#include "platform/rtl/Clock.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/window_link/analyzer_fixture.h"

namespace {

// Sample i: speed 1000 + 37 i, voltage 11 + i / 4, current 1/2 + i / 8.
std::vector<TSimLogSample> RisingSamples(int count) {
  std::vector<TSimLogSample> samples;
  for (int i = 0; i < count; ++i)
    samples.push_back({1000 + 37 * i, 11.0f + 0.25f * i, 0.5f + 0.125f * i});
  return samples;
}

class LogRead : public AnalyzerFixture {
 protected:
  void Start() { TPeer::btnStartClick(*Form, TPeer::Analyzer(*Form).btnStart); }
  std::string Caption() const { return UTF16ToUTF8(TPeer::Analyzer(*Form).btnStart->GetText()); }
};

TEST_F(LogRead, TwentySamplesComeAsOneRingAndAShortOne) {
  PlugAnalyzer(RisingSamples(20));
  Start();
  EXPECT_EQ(Analyzer->LogRequests, 1);
  ASSERT_FALSE(Device->Written.empty());
  EXPECT_EQ(Device->Written[0].size(), 8u);
  EXPECT_EQ(Device->Written[0][1], 14);
  ASSERT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), 21);
  for (int row = 1; row <= 20; ++row)
    EXPECT_EQ(Cell(TPeer::Analyzer(*Form).StringGrid1, 0, row), std::to_string(row));
  EXPECT_EQ(Row(TPeer::Analyzer(*Form).StringGrid1, 1), "1000 11.00 0.50");
  EXPECT_EQ(Row(TPeer::Analyzer(*Form).StringGrid1, 16), "1555 14.75 2.38");
  EXPECT_EQ(Row(TPeer::Analyzer(*Form).StringGrid1, 20), "1703 15.75 2.88");
  // Means of all 20 samples: 1351.5 (shown truncated), 13.375, 1.6875.
  EXPECT_EQ(Stats(), "1351 1703 1000 | 13.38 15.75 11.00 | 1.69 2.88 0.50");
  EXPECT_EQ(PlotRepaints(), 20);
  EXPECT_EQ(Caption(), "Start");
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
}

// A log chunk that comes late, twice, cut short or after a stray
// acknowledgement still leaves each sample in the table once.
TEST_F(LogRead, RepliesOutOfStepLeaveEachSampleOnce) {
  for (const auto& f : kSimReplyFaults)
    for (int chunk : {0, 7, 15}) {  // 20 records: 240 bytes, chunks 0 to 14 and an empty one
      SCOPED_TRACE(std::string(f.Name) + " chunk " + std::to_string(chunk));
      PlugAnalyzer(RisingSamples(20));
      Device->ReplyFaults =
          SimFaultOnce([&](const std::vector<uint8_t>&,
                           const std::vector<uint8_t>& r) { return SimIsChunk(r, 14, chunk); },
                       f.Fault);
      Start();
      ASSERT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), 21);
      EXPECT_EQ(Row(TPeer::Analyzer(*Form).StringGrid1, 1), "1000 11.00 0.50");
      EXPECT_EQ(Row(TPeer::Analyzer(*Form).StringGrid1, 20), "1703 15.75 2.88");
      EXPECT_EQ(Stats(), "1351 1703 1000 | 13.38 15.75 11.00 | 1.69 2.88 0.50");
      Adapter.Unplug(*Device);
    }
}

TEST_F(LogRead, ExactlyOneRingEndsWithAnEmptyChunk) {
  PlugAnalyzer(RisingSamples(16));
  Start();
  EXPECT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), 17);
  EXPECT_EQ(Row(TPeer::Analyzer(*Form).StringGrid1, 16), "1555 14.75 2.38");
  EXPECT_EQ(Stats(), "1277 1555 1000 | 12.88 14.75 11.00 | 1.44 2.38 0.50");
}

TEST_F(LogRead, EmptyLogLeavesAnEmptyTableAndNoStatistics) {
  PlugAnalyzer({});
  TPeer::Analyzer(*Form).StringGrid1->SetRowCount(5);
  TPeer::Analyzer(*Form).StringGrid1->SetCells(0, 1, u"1");
  Start();
  EXPECT_EQ(Analyzer->LogRequests, 1);
  EXPECT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), 2);
  EXPECT_EQ(Cell(TPeer::Analyzer(*Form).StringGrid1, 0, 1), "");
  for (int row = 1; row <= 3; ++row)
    for (int col = 1; col <= 3; ++col)
      EXPECT_EQ(Cell(TPeer::Analyzer(*Form).StringGrid2, col, row), "");
  EXPECT_EQ(Caption(), "Start");
}

TEST_F(LogRead, CutOffLogKeepsTheRingsAlreadyProcessed) {
  PlugAnalyzer(RisingSamples(20)).CutAfterChunks = 13;
  Start();
  EXPECT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), 17);
  EXPECT_EQ(Row(TPeer::Analyzer(*Form).StringGrid1, 16), "1555 14.75 2.38");
  EXPECT_EQ(Stats(), "1277 1555 1000 | 12.88 14.75 11.00 | 1.44 2.38 0.50");
  EXPECT_EQ(Caption(), "Start");
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
}

// Whether a read runs is the page's state, not the caption's: a caption
// left from elsewhere (the form's English one in a Chinese window) does not
// turn the first click into nothing.
TEST_F(LogRead, AClickStartsAReadWhateverTheCaptionSays) {
  PlugAnalyzer(RisingSamples(3));
  TPeer::Analyzer(*Form).btnStart->SetText(u"Stop");
  Start();
  EXPECT_EQ(Analyzer->LogRequests, 1);
  EXPECT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), 4);
  EXPECT_EQ(Caption(), "Start");
}

TEST_F(LogRead, LinkOwnedByAnotherOperationStartsNoRead) {
  PlugAnalyzer(RisingSamples(3));
  TPeer::LinkBusy(*Form) = true;
  Device->Written.clear();
  Start();
  EXPECT_TRUE(Device->Written.empty());
  EXPECT_TRUE(TPeer::LinkBusy(*Form));
  EXPECT_EQ(Caption(), "Start");
}

// A click while the log comes in stops the read: the ring being shown is
// kept, no more is read, and the next click reads the whole log again.
TEST_F(LogRead, AClickDuringTheReadStopsIt) {
  PlugAnalyzer(RisingSamples(40));
  std::string captionDuring;
  int clicks = 0;
  SetMessagePump([&] {
    if (TPeer::Analyzer(*Form).StringGrid1->GetRowCount() >= 5 && clicks == 0) {
      ++clicks;
      captionDuring = Caption();
      Start();
    }
  });
  Start();
  SetMessagePump(nullptr);
  EXPECT_EQ(captionDuring, "Stop");
  EXPECT_EQ(Analyzer->LogRequests, 1);
  EXPECT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), 17);
  EXPECT_EQ(Row(TPeer::Analyzer(*Form).StringGrid1, 16), "1555 14.75 2.38");
  EXPECT_EQ(Caption(), "Start");
  EXPECT_FALSE(TPeer::LinkBusy(*Form));

  Start();
  EXPECT_EQ(Analyzer->LogRequests, 2);
  EXPECT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), 41);
  EXPECT_EQ(Row(TPeer::Analyzer(*Form).StringGrid1, 40), "2443 20.75 5.38");
}

TEST_F(LogRead, ChineseMenuUsesTheChineseCaptions) {
  PlugAnalyzer(RisingSamples(2));
  TPeer::SetChinese(*Form, true);
  TPeer::Analyzer(*Form).btnStart->SetText(u"开始");
  Start();
  EXPECT_EQ(Analyzer->LogRequests, 1);
  EXPECT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), 3);
  EXPECT_EQ(Caption(), "开始");
}

// The adapter pulled out while the log comes in, learnt by a read that fails
// or by the removal notice first: the window goes to its start page, and a
// box tells that the log read was cut and what the tables hold, once.
TEST_F(LogRead, APulledLogReadIsToldAsCut) {
  PlugAnalyzer(RisingSamples(40));
  for (const TLoss loss : kLosses) {
    SCOPED_TRACE(LossName(loss));
    if (!Device->Plugged()) Replug();
    ASSERT_TRUE(TPeer::Connected(*Form));
    InfoTexts.clear();
    PullAfterReads(20, loss);
    Start();
    SetMessagePump(nullptr);
    EXPECT_EQ(TPeer::Device(*Form), nullptr);
    EXPECT_EQ(InfoTexts, std::vector<std::string>{"The adapter was pulled out during the log read: "
                                                  "the tables hold only the records that arrived "
                                                  "before it."});
    EXPECT_GT(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), 2);
  }
  // A read stopped by the person is no cut.
  Replug();
  ASSERT_TRUE(TPeer::Connected(*Form));
  InfoTexts.clear();
  SetMessagePump([&] {
    if (TPeer::Analyzer(*Form).StringGrid1->GetRowCount() > 10) Start();
  });
  Start();
  SetMessagePump(nullptr);
  EXPECT_NE(TPeer::Device(*Form), nullptr);
  EXPECT_TRUE(InfoTexts.empty());
}

// The adapter pulled out while the log comes in and plugged in again: the
// link comes back within a few ticks and the next read brings the whole log,
// one request and no negative acknowledgement.
TEST_F(LogRead, UnplugMidReadAndPlugBackGivesTheLinkAndTheLogAgain) {
  PlugAnalyzer(RisingSamples(40));
  SetMessagePump([&] {
    if (Device->Plugged() && TPeer::Analyzer(*Form).StringGrid1->GetRowCount() > 20) {
      Adapter.Unplug(*Device);
      TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Removal, Device->Path());
    }
  });
  Start();
  SetMessagePump(nullptr);
  EXPECT_EQ(Caption(), "Start");
  EXPECT_FALSE(TPeer::Connected(*Form));
  EXPECT_EQ(TPeer::Device(*Form), nullptr);

  Device->SetPlugged(true);
  TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Arrival, Device->Path());
  int ticks = 0;
  while (ticks < 10 && !TPeer::Connected(*Form)) {
    TPeer::Timer1Timer(*Form, Form.get());
    ++ticks;
  }
  ASSERT_TRUE(TPeer::Connected(*Form)) << "after " << ticks << " ticks";
  const int requests = Analyzer->LogRequests;
  // Nothing of the first read waits to be taken for a reply of the second.
  EXPECT_EQ(Device->Pending(), 0u);
  Start();
  EXPECT_EQ(Analyzer->LogRequests, requests + 1);
  EXPECT_EQ(Analyzer->LogNaks, 0);
  EXPECT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), 41);
  EXPECT_EQ(Row(TPeer::Analyzer(*Form).StringGrid1, 40), "2443 20.75 5.38");
  EXPECT_EQ(Caption(), "Start");
}

// A record loaded or saved while the log comes in would mix the file's rows
// with the log's: both are refused with a word, in the language in force, and
// the log goes on into the tables alone; once it has ended, a save writes it
// whole.
TEST_F(LogRead, RecordsAreNeitherLoadedNorSavedDuringTheRead) {
  const std::string record = Path("record.txt");
  WriteFile(record,
            "[setup]\ncount=3\nrpm1=1\nvoltage1=1.00\ncurrent1=1.00\nrpm2=2\n"
            "voltage2=2.00\ncurrent2=2.00\nrpmavg=1\nrpmmax=2\nrpmmin=1\n"
            "voltageavg=1.50\nvoltagemax=2.00\nvoltagemin=1.00\ncurrentavg=1.50\n"
            "currentmax=2.00\ncurrentmin=1.00\n");
  std::string answer;
  FileDialogHook = [&](TFileDialog& dialog) {
    dialog.SetFileName(answer);
    return true;
  };
  const struct {
    bool chinese;
    const char* said;
  } languages[] = {
      {false,
       "The log is being read from the analyzer. Load or save a record once the read has ended "
       "or been stopped."},
      {true, "正在从分析仪读取日志。请在读取结束或停止后再加载或保存记录文件。"}};
  for (const auto& language : languages) {
    SCOPED_TRACE(language.chinese ? "Chinese" : "English");
    PlugAnalyzer(RisingSamples(20));
    TPeer::SetChinese(*Form, language.chinese);
    InfoTexts.clear();
    const std::string saved = Path(language.chinese ? "during_zh.txt" : "during_en.txt");
    bool clicked = false;
    SetMessagePump([&] {
      if (clicked || TPeer::Analyzer(*Form).StringGrid1->GetRowCount() < 5) return;
      clicked = true;
      answer = record;
      TPeer::btnLoadClick(*Form, TPeer::Analyzer(*Form).btnLoad);
      answer = saved;
      TPeer::btnSaveClick(*Form, TPeer::Analyzer(*Form).btnSave);
    });
    Start();
    SetMessagePump(nullptr);
    ASSERT_TRUE(clicked);
    EXPECT_EQ(InfoTexts, std::vector<std::string>(2, language.said));
    EXPECT_FALSE(std::filesystem::exists(saved)) << "a save during the read wrote a file";
    ASSERT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), 21);
    for (int row = 1; row <= 20; ++row)
      EXPECT_EQ(Cell(TPeer::Analyzer(*Form).StringGrid1, 0, row), std::to_string(row));
    EXPECT_EQ(Row(TPeer::Analyzer(*Form).StringGrid1, 1), "1000 11.00 0.50");
    EXPECT_EQ(Stats(), "1351 1703 1000 | 13.38 15.75 11.00 | 1.69 2.88 0.50");

    // After the read the same save writes the log alone.
    answer = saved;
    TPeer::btnSaveClick(*Form, TPeer::Analyzer(*Form).btnSave);
    const std::string text = ReadFile(saved);
    EXPECT_NE(text.find("count=21\n"), std::string::npos) << text;
    EXPECT_NE(text.find("rpm1=1000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("rpm20=1703\n"), std::string::npos) << text;
    EXPECT_NE(text.find("rpmavg=1351\n"), std::string::npos) << text;
    Adapter.Unplug(*Device);
  }
  FileDialogHook = nullptr;
}

// The start button is usable exactly while an analyzer is connected and
// nothing else holds the link, and while its own read runs (it is Stop
// then), whatever came before: a demo left without a device leaves it off,
// and a click on it then leaves the tables alone.
TEST_F(LogRead, StartIsUsableExactlyWhileAnAnalyzerIsConnected) {
  TzrButton* start = TPeer::Analyzer(*Form).btnStart;
  const auto pick = [&](void (TfrmInterface::*click)(TObject*)) { ((*Form).*click)(nullptr); };
  const auto tickUntilConnected = [&] {
    for (int tick = 0; tick < 5 && !TPeer::Connected(*Form); ++tick)
      TPeer::Timer1Timer(*Form, Form.get());
    return TPeer::Connected(*Form);
  };
  EXPECT_FALSE(start->GetEnabled()) << "a new window";

  TPeer::SetDemo(*Form, true);
  pick(TPeer::Member::MotorChecker1Click);
  EXPECT_FALSE(Form->DemoShown());
  EXPECT_FALSE(start->GetEnabled()) << "a demo left without an analyzer";
  TPeer::Analyzer(*Form).StringGrid1->SetRowCount(3);
  TPeer::Analyzer(*Form).StringGrid1->SetCells(1, 2, u"4321");
  Start();
  EXPECT_EQ(Cell(TPeer::Analyzer(*Form).StringGrid1, 1, 2), "4321") << "the table was emptied";
  EXPECT_TRUE(Device == nullptr || Device->Written.empty());

  PlugAnalyzer(RisingSamples(20));
  EXPECT_TRUE(start->GetEnabled()) << "an analyzer connected";
  bool usableDuring = false;
  SetMessagePump([&] { usableDuring = usableDuring || start->GetEnabled(); });
  Start();
  SetMessagePump(nullptr);
  EXPECT_TRUE(usableDuring) << "Stop during the read";
  EXPECT_TRUE(start->GetEnabled()) << "after the read";

  TPeer::SetDemo(*Form, true);
  TPeer::UpdateWriteButtons(*Form);
  EXPECT_FALSE(start->GetEnabled()) << "a demo over the connected analyzer";
  pick(TPeer::Member::MotorChecker1Click);
  ASSERT_TRUE(tickUntilConnected());
  EXPECT_TRUE(start->GetEnabled()) << "the demo left, the analyzer connected again";

  Adapter.Unplug(*Device);
  TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Removal, Device->Path());
  EXPECT_FALSE(start->GetEnabled()) << "the adapter pulled";

  Connect();
  TPeer::LinkBusy(*Form) = false;
  pick(TPeer::Member::ESCSpeedController1Click);
  ASSERT_TRUE(tickUntilConnected());
  EXPECT_FALSE(start->GetEnabled()) << "a speed controller connected";
}

}  // namespace
