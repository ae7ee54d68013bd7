// The demo models of the families that are not speed controllers, walked
// without a device: the mode label names the family, its pages are offered
// in the navigation column, and the motor analyzer's log table loads the
// shipped sample record.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "controls/zr_buttons.h"
#include "controls/zr_grid.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_memo.h"
#include "controls/zr_objects_text.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/walks/walk_fixture.h"

namespace {

class FamilyDemosWalk : public walk::TWalk {
 protected:
  ~FamilyDemosWalk() override { FileDialogHook = nullptr; }

  // The demo item of the model section whose name begins with Model.
  TMenuItem* DemoItem(const std::string& Model) const {
    for (int i = 2; i < TPeer::Version1(*Form)->Count(); ++i)
      if (TPeer::Version1(*Form)->Items(i)->GetHint().rfind(Model + " ", 0) == 0)
        return TPeer::Version1(*Form)->Items(i);
    return nullptr;
  }

  // A key's text read from an ini file on disk.
  static std::string FileText(const std::filesystem::path& File, const std::string& Key) {
    std::ifstream in(File);
    std::string line;
    while (std::getline(in, line))
      if (line.rfind(Key + "=", 0) == 0) return line.substr(Key.size() + 1);
    return "?";
  }
  std::string Shipped(const std::string& Key) const {
    return FileText(Folder.Path() / "lang.ini", std::string(Lang()) + Key);
  }

  std::string LampLabel() const { return UTF16ToUTF8(TPeer::Label1(*Form)->GetText()); }
  bool Offered(TzrListBoxItem* Entry) const { return Entry->ListBox() == TPeer::ListBox1(*Form); }
};

TEST_P(FamilyDemosWalk, TheAnalyzerDemoShowsItsLogTableWithTheSampleRecord) {
  StartWindow();
  TMenuItem* demo = DemoItem("MOTOR_CHECKER");
  ASSERT_NE(demo, nullptr);
  Choose(demo);
  EXPECT_TRUE(TPeer::Demo1(*Form)->GetChecked());
  EXPECT_TRUE(demo->GetChecked());
  const std::string analyzer = Shipped("Device_menu_motor");
  ASSERT_NE(analyzer, "?");
  EXPECT_EQ(LampLabel(), analyzer);

  // The status page and the data recorder are offered; the recorder shows
  // the log table.
  auto* recorder = Find<TzrListBoxItem>("ListBoxItem9");
  ASSERT_NE(recorder, nullptr);
  EXPECT_TRUE(Offered(TPeer::ListBoxItem8(*Form)));
  ASSERT_TRUE(Offered(recorder));
  Click(Scene, recorder);
  ASSERT_TRUE(TPeer::tabLayout(*Form)[8]->GetVisible());
  EXPECT_TRUE(TPeer::Analyzer(*Form).StringGrid1->GetVisible());

  // The shipped sample record loads through the page's own button.
  const std::filesystem::path sample = Folder.Path() / "records" / "analyzer_sample.txt";
  ASSERT_TRUE(std::filesystem::exists(sample));
  FileDialogHook = [&](TFileDialog& dialog) {
    dialog.SetFileName(sample.string());
    return true;
  };
  Click(Scene, TPeer::Analyzer(*Form).btnLoad);
  const int count = std::stoi(FileText(sample, "count"));
  ASSERT_GT(count, 2);
  EXPECT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), count);
  EXPECT_EQ(UTF16ToUTF8(TPeer::Analyzer(*Form).StringGrid1->GetCells(1, 1)),
            FileText(sample, "rpm1"));
  const std::string last = std::to_string(count - 1);
  // The file holds "."; the table shows the locale's decimal separator.
  EXPECT_EQ(UTF16ToUTF8(TPeer::Analyzer(*Form).StringGrid1->GetCells(3, count - 1)),
            WithLocalePoint(FileText(sample, "current" + last)));
  EXPECT_EQ(UTF16ToUTF8(TPeer::Analyzer(*Form).StringGrid2->GetCells(2, 1)),
            FileText(sample, "rpmmax"));

  // Start reads the log from a device: in demo mode there is none, so
  // nothing is read and the table keeps the record.
  EXPECT_FALSE(TPeer::Analyzer(*Form).btnStart->GetEnabled());
  Click(Scene, TPeer::Analyzer(*Form).btnStart);
  EXPECT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), count);

  // The other language keeps the demo and names the analyzer in it.
  Choose(Chinese() ? TPeer::English1(*Form) : TPeer::Chinese1(*Form));
  EXPECT_TRUE(demo->GetChecked());
  EXPECT_EQ(LampLabel(), FileText(Folder.Path() / "lang.ini",
                                  std::string(Chinese() ? "eng" : "chs") + "Device_menu_motor"));
  EXPECT_TRUE(Offered(recorder));
}

// The program card's pages are the first page and the status page, where a
// card's identity and firmware are shown.
TEST_P(FamilyDemosWalk, TheProgramCardDemoShowsTheCardsStatusPage) {
  StartWindow();
  TMenuItem* demo = DemoItem("PROGRAMECARD");
  ASSERT_NE(demo, nullptr);
  Choose(demo);
  EXPECT_TRUE(TPeer::Demo1(*Form)->GetChecked());
  EXPECT_TRUE(TPeer::LCDProgramCard1(*Form)->GetChecked());
  const std::string card = Shipped("Device_menu_lcd");
  ASSERT_NE(card, "?");
  EXPECT_EQ(LampLabel(), card);
  EXPECT_FALSE(Offered(Find<TzrListBoxItem>("ListBoxItem9")));
  ASSERT_TRUE(Offered(TPeer::ListBoxItem8(*Form)));
  Click(Scene, TPeer::ListBoxItem8(*Form));
  EXPECT_TRUE(TPeer::tabLayout(*Form)[7]->GetVisible());

  // Another family's demo leaves the card's mode and its label.
  TMenuItem* analyzer = DemoItem("MOTOR_CHECKER");
  ASSERT_NE(analyzer, nullptr);
  Choose(analyzer);
  EXPECT_TRUE(analyzer->GetChecked() && TPeer::Demo1(*Form)->GetChecked());
  EXPECT_FALSE(demo->GetChecked());
  EXPECT_EQ(LampLabel(), Shipped("Device_menu_motor"));

  // The card's demo picked in the other language keeps the card's label.
  Choose(Chinese() ? TPeer::English1(*Form) : TPeer::Chinese1(*Form));
  Choose(demo);
  EXPECT_EQ(LampLabel(), FileText(Folder.Path() / "lang.ini",
                                  std::string(Chinese() ? "eng" : "chs") + "Device_menu_lcd"));
  EXPECT_TRUE(Offered(TPeer::ListBoxItem8(*Form)));
}

// The data link box's demo keeps the data-link mode in force: the status
// page in the first mode, the channel tuning page in the fifth, whose
// buttons that talk to a channel are off.
TEST_P(FamilyDemosWalk, TheDataLinkDemoShowsThePagesOfItsModes) {
  StartWindow();
  TMenuItem* demo = DemoItem("VL_DATALINK");
  ASSERT_NE(demo, nullptr);
  Choose(demo);
  EXPECT_TRUE(TPeer::Demo1(*Form)->GetChecked());
  EXPECT_TRUE(TPeer::DATALINK1(*Form)->GetChecked());
  EXPECT_EQ(LampLabel(), Shipped("DATALINK1"));
  ASSERT_TRUE(Offered(TPeer::ListBoxItem8(*Form)));
  Click(Scene, TPeer::ListBoxItem8(*Form));
  EXPECT_TRUE(TPeer::tabLayout(*Form)[7]->GetVisible());
  EXPECT_FALSE(TPeer::DataLink(*Form).btnScan->GetEnabled());

  Choose(TPeer::DATALINK5(*Form));
  EXPECT_FALSE(TPeer::Demo1(*Form)->GetChecked());
  Choose(demo);
  EXPECT_TRUE(TPeer::Demo1(*Form)->GetChecked() && TPeer::DATALINK5(*Form)->GetChecked());
  EXPECT_EQ(LampLabel(), Shipped("DATALINK5"));
  ASSERT_TRUE(Offered(TPeer::ListBoxItem11(*Form)));
  Click(Scene, TPeer::ListBoxItem11(*Form));
  EXPECT_TRUE(TPeer::tabLayout(*Form)[12]->GetVisible());
  EXPECT_FALSE(TPeer::ChannelTuning(*Form).btnRead->GetEnabled());
  Click(Scene, TPeer::ChannelTuning(*Form).btnRead);
  EXPECT_TRUE(UTF16ToUTF8(TPeer::ChannelTuning(*Form).sMessage->GetText()).empty());
}

// The README says what each family's demo offers: its sentence names every
// page the demo's navigation column shows, in English, and (where it speaks
// of one mode) no page the column does not show.
TEST_P(FamilyDemosWalk, TheReadmeNamesThePagesEachDemoOffers) {
  std::ifstream in(ESCTOOL_SOURCE_DIR "/README.md");
  std::stringstream read;
  read << in.rdbuf();
  // One line of words, so that a sentence can be found whatever its wrapping.
  std::string readme;
  for (const char c : read.str()) {
    const bool space = c == '\n' || c == ' ';
    if (!space || (!readme.empty() && readme.back() != ' ')) readme += space ? ' ' : c;
  }
  const auto sentence = [&](const std::string& Start) {
    const size_t from = readme.find(Start);
    if (from == std::string::npos) return std::string();
    const size_t to = readme.find(". ", from);
    return readme.substr(from, to == std::string::npos ? std::string::npos : to - from);
  };
  StartWindow();
  if (Chinese()) Choose(TPeer::English1(*Form));
  const struct {
    const char* Model;
    const char* Sentence;
    bool OneMode;
  } demos[] = {{"MOTOR_CHECKER", "The Motor Analyzer demo", true},
               {"PROGRAMECARD", "The LCD Program Card demo", true},
               {"VL_DATALINK", "The Data Link demo", false}};
  for (const auto& demo : demos) {
    SCOPED_TRACE(demo.Sentence);
    TMenuItem* item = DemoItem(demo.Model);
    ASSERT_NE(item, nullptr);
    Choose(item);
    const std::string said = sentence(demo.Sentence);
    ASSERT_FALSE(said.empty()) << "the README has no such sentence";
    for (int n = 1; n <= 11; ++n) {
      auto* entry = Find<TzrListBoxItem>("ListBoxItem" + std::to_string(n));
      auto* label = Find<TzrLabel>("tabLabel" + std::to_string(n));
      if (!entry || !label || label->GetText().empty()) continue;
      const std::string caption = UTF16ToUTF8(label->GetText());
      const bool named = said.find(caption) != std::string::npos;
      if (Offered(entry)) {
        EXPECT_TRUE(named) << caption << " is offered but not named: " << said;
      } else if (demo.OneMode) {
        EXPECT_FALSE(named) << caption << " is named but not offered: " << said;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Language, FamilyDemosWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
