// The main window in both languages as a user meets it through the X server:
// the window keeps its size across a language switch, the title and the
// demo models' names speak the language in force, and the airplane demo's
// speed calculator keeps its fields in view while its help is shown.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AnalyzerScreen.h"
#include "app/frmInterface.h"
#include "controls/zr_grid.h"
#include "controls/zr_tab_control.h"
#include "controls/zr_buttons.h"
#include "platform/rtl/IniFiles.h"
#include "controls/zr_compound.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_text_box.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/WebBrowser.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/WindowSystem.h"
#include "tests/walks/walk_fixture.h"

namespace {

class LanguageWalk : public walk::TWalk {
 protected:
  // The caption GTK shows for a menu item.
  static std::string Shown(TMenuItem* Item) {
    const char* label = gtk_menu_item_get_label(GTK_MENU_ITEM(Item->Widget()));
    return label ? label : "";
  }

  std::string Title() const { return gtk_window_get_title(GTK_WINDOW(Form->Handle())); }

  // What the window shows in one language: the title's database label and
  // date, and the demo models' names.
  void ExpectTexts(bool chinese) {
    SCOPED_TRACE(chinese ? "Chinese" : "English");
    const std::string title = Title();
    EXPECT_EQ(title.find("Database:") == std::string::npos, chinese) << title;
    EXPECT_EQ(title.find("数据库:") != std::string::npos, chinese) << title;
    if (!chinese) {
      EXPECT_EQ(title.substr(title.size() - 12), "(MM-DD-YYYY)") << title;
    }
    TMenuItem* demo = DemoItem("AIRPLANE DEMO-AP40_V1");
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(Shown(demo).find("(demo)") == std::string::npos, chinese) << Shown(demo);
  }

  void Switch(bool chinese) {
    Choose(chinese ? TPeer::Chinese1(*Form) : TPeer::English1(*Form));
    // A size the new texts ask for is asked at the next frame.
    WaitFramePainted(Form->Handle());
    WaitPlaced(Form->Handle());
  }
};

TEST_P(LanguageWalk, TitleNamesAndWindowSizeFollowTheLanguage) {
  StartWindow();
  WaitPlaced(Form->Handle());
  TXFrame before;
  ASSERT_TRUE(XFrameRect(Form->Handle(), before));
  ExpectTexts(Chinese());

  Switch(!Chinese());
  TXFrame after;
  ASSERT_TRUE(XFrameRect(Form->Handle(), after));
  EXPECT_EQ(after.Width, before.Width);
  EXPECT_EQ(after.Height, before.Height);
  ExpectTexts(!Chinese());
}

// Focusing a calculator field shows the calculator's help page beside the
// page, over the help column: no field lies under it.
TEST_P(LanguageWalk, CalculatorHelpCoversNoField) {
  SkipLeakCheckAtExit();
  OpenCalculator();
  Click(Scene, TPeer::Calculator(*Form).calcTextBox[0]);
  ASSERT_TRUE(
      PumpMessagesUntil([&] { return gtk_widget_get_mapped(TPeer::web(*Form)->Handle()); }, 5000))
      << "the help page is not shown";
  ASSERT_TRUE(StandsStill(TPeer::web(*Form)->Handle()));

  int sceneX = 0, sceneY = 0, webX = 0, webY = 0;
  ASSERT_TRUE(XScreenOrigin(Scene->Handle(), sceneX, sceneY));
  ASSERT_TRUE(XScreenOrigin(TPeer::web(*Form)->Handle(), webX, webY));
  for (int n = 1; n <= 19; ++n) {
    TzrVisualObject* box = TPeer::Calculator(*Form).CalcBox(n);
    if (n == 16) box = TPeer::Calculator(*Form).calcTextBox16;
    if (n == 17) box = TPeer::Calculator(*Form).calcTextBox17;
    if (!box->GetVisible()) continue;
    EXPECT_LE(sceneX + box->GetAbsoluteRect().Right, webX) << "field " << n;
  }
}

// The governor range the calculator names is in the language in force, and
// follows a switch at once.
TEST_P(LanguageWalk, CalculatorNamesTheGovernorRangeInTheLanguage) {
  OpenCalculator();
  const auto range = [&] {
    return UTF16ToUTF8(TPeer::Calculator(*Form).calcTextBox16->GetTextBox()->GetText());
  };
  const auto expected = [&](const char* lang) {
    return TPeer::LangIni(*Form)->ReadString("common", std::string(lang) + "Governor_High", "?");
  };
  EXPECT_EQ(range(), expected(Lang()));
  Switch(!Chinese());
  EXPECT_EQ(range(), expected(Chinese() ? "eng" : "chs"));
}

// In English no menu entry carries the Chinese way of showing its access
// key, a letter in brackets after the text ("(C)"): the letter is underlined
// in the text itself.
TEST_P(LanguageWalk, EnglishMenusCarryNoBracketedAccessKeys) {
  StartWindow();
  if (Chinese()) Switch(false);
  std::vector<std::string> marked;
  std::function<void(TMenuItem*)> walk = [&](TMenuItem* Item) {
    for (int i = 0; i < Item->Count(); ++i) {
      TMenuItem* child = Item->Items(i);
      GtkWidget* label = child->Widget() ? gtk_bin_get_child(GTK_BIN(child->Widget())) : nullptr;
      const std::string text =
          label && GTK_IS_LABEL(label) ? gtk_label_get_text(GTK_LABEL(label)) : "";
      const size_t n = text.size();
      if (n >= 3 && text[n - 3] == '(' && g_ascii_isalpha(text[n - 2]) && text[n - 1] == ')')
        marked.push_back(text);
      walk(child);
    }
  };
  walk(TPeer::MainMenu1(*Form)->Items());
  for (const std::string& text : marked) ADD_FAILURE() << text;
  EXPECT_EQ(Shown(TPeer::Chinese1(*Form)), "Simplified _Chinese");
}

// The data recorder's buttons, tabs and column headers and the data link's
// channel group speak the language in force, as the language file gives
// them: no English word stands beside 开始 in Chinese.
TEST_P(LanguageWalk, DataRecorderAndChannelGroupSpeakTheLanguage) {
  OpenDataRecorder();
  const auto fileText = [&](const std::string& Base) {
    return TPeer::LangIni(*Form)->ReadString("common", (Chinese() ? "chs" : "eng") + Base, "?");
  };
  TAnalyzerScreen& recorder = TPeer::Analyzer(*Form);
  const std::pair<TzrTextControl*, const char*> controls[] = {
      {recorder.btnSave, "RecordSave"},
      {recorder.btnLoad, "RecordLoad"},
      {recorder.btnPrint, "RecordPrint"},
      {recorder.tabAnalyzerTable, "RecordTable"},
      {recorder.tabAnalyzerChart, "RecordChart"},
      {Find<TzrTextControl>("gbChannel"), "ChannelGroup"},
  };
  for (const auto& [control, base] : controls) {
    ASSERT_NE(control, nullptr) << base;
    EXPECT_NE(fileText(base), "?") << base;
    EXPECT_EQ(UTF16ToUTF8(control->GetText()), fileText(base)) << base;
  }
  const struct {
    TzrStringGrid* Grid;
    int Column;
    const char* Base;
  } headers[] = {
      {recorder.StringGrid1, 1, "record_speed"},   {recorder.StringGrid1, 2, "record_voltage"},
      {recorder.StringGrid1, 3, "record_current"}, {recorder.StringGrid2, 1, "record_average"},
      {recorder.StringGrid2, 2, "record_maximum"}, {recorder.StringGrid2, 3, "record_minimum"},
  };
  for (const auto& header : headers) {
    EXPECT_NE(fileText(header.Base), "?") << header.Base;
    EXPECT_EQ(UTF16ToUTF8(header.Grid->GetColumn(header.Column)->GetHeader()),
              fileText(header.Base))
        << header.Base;
  }
}

INSTANTIATE_TEST_SUITE_P(Language, LanguageWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
