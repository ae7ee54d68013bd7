// The governor page of the Ardent demo worked with the mouse and keyboard
// through the X server: the required speeds stay above a falling maximum,
// the ratio box opens with its choice, and the row warnings follow a language
// switch.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>

#include "app/frmInterface.h"
#include "controls/zr_checks.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_number_box.h"
#include "controls/zr_text_control.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/walks/walk_fixture.h"

namespace {

class GovernorWalk : public walk::TWalk {
 protected:
  // The Ardent demo picked and its governor page chosen in the navigation list.
  void OpenGovernorPage() {
    StartWindow();
    TMenuItem* demo = DemoItem("Ardent_V4 DEMO-ARD80_V2");
    ASSERT_NE(demo, nullptr);
    Choose(demo);
    ShowGovernorPage();
  }

  void ShowGovernorPage() {
    Click(Scene, Find<TzrListBoxItem>("ListBoxItem4"));
    ASSERT_TRUE(Form->tabLayout[10]->GetVisible()) << "the governor page is not shown";
  }

  // Replaces the box's text by typing, as a user does: click, clear, type, Enter.
  void TypeInto(TzrNumberBox* Box, const std::string& Text) {
    Click(Scene, Box);
    Key(XK_End);
    for (size_t k = Box->GetText().size(); k > 0; --k) Key(XK_BackSpace);
    Type(Text);
    Key(XK_Return);
  }

  static std::string Shown(TzrTextControl* Label) { return UTF16ToUTF8(Label->GetText()); }
};

// The required-speed boxes only take the maximum as their limit: a speed
// the user gave stays when the maximum falls below it, its row shows it as
// too high, and it is still there when the maximum rises again.
TEST_P(GovernorWalk, RequiredSpeedsStayAboveAFallingMaximum) {
  OpenGovernorPage();
  const std::string high = Form->FLangIni->ReadString("common", std::string(Lang()) + "ThHigh", "?");
  const std::string low = Form->FLangIni->ReadString("common", std::string(Lang()) + "ThLow", "?");
  TypeInto(Form->Governor().nbRPM1, "2000");
  TypeInto(Form->Governor().nbRPM2, "1000");
  ASSERT_EQ(Form->Governor().nbRPM1->GetValue(), 2000);

  // A one-tooth pinion: 512 div 4 pole pairs x 1000 over the ratio 110.
  TypeInto(Form->Governor().nbDJC, "1");
  ASSERT_EQ(TPeer::GovernorMaxRpm(*Form), 1163);
  EXPECT_EQ(Shown(Form->Governor().lblHighRPM), "1163");
  EXPECT_EQ(Form->Governor().nbRPM1->GetValue(), 2000);
  EXPECT_EQ(UTF16ToUTF8(Form->Governor().nbRPM1->GetText()), "2000");
  EXPECT_EQ(Shown(Form->Governor().lblRP[0]), "-->172%");
  EXPECT_EQ(Shown(Form->Governor().lblRPTip[0]), high);
  EXPECT_EQ(Shown(Form->Governor().lblRP[1]), "-->86%");

  // Back to ten teeth: the maximum 11636 lies above both again.
  TypeInto(Form->Governor().nbDJC, "10");
  ASSERT_EQ(TPeer::GovernorMaxRpm(*Form), 11636);
  EXPECT_EQ(Form->Governor().nbRPM1->GetValue(), 2000);
  EXPECT_EQ(Shown(Form->Governor().lblRP[0]), "-->17" + WithLocalePoint(".") + "2%");
  EXPECT_EQ(Shown(Form->Governor().lblRPTip[0]), low);
  EXPECT_EQ(Form->Governor().nbRPM2->GetValue(), 1000);
}

// While the ratio comes from the teeth, the ratio box is closed: what is
// typed at it goes nowhere. Choosing the ratio opens it and its value counts.
TEST_P(GovernorWalk, TheRatioBoxTakesTypingOnlyWhenTheRatioIsChosen) {
  OpenGovernorPage();
  ASSERT_TRUE(Form->Governor().rbDJC->GetIsChecked());
  EXPECT_FALSE(Form->Governor().nbCB->GetEnabled());
  EXPECT_TRUE(Form->Governor().nbDJC->GetEnabled());
  Click(Scene, Form->Governor().nbCB);
  Type("5");
  Key(XK_Return);
  EXPECT_EQ(UTF16ToUTF8(Form->Governor().nbCB->GetText()), "10");
  EXPECT_EQ(TPeer::GovernorMaxRpm(*Form), 11636);

  Click(Scene, Form->Governor().rbCB);
  ASSERT_TRUE(Form->Governor().rbCB->GetIsChecked());
  EXPECT_TRUE(Form->Governor().nbCB->GetEnabled());
  EXPECT_FALSE(Form->Governor().nbDJC->GetEnabled());
  TypeInto(Form->Governor().nbCB, "5");
  EXPECT_EQ(TPeer::GovernorMaxRpm(*Form), 25600);
}

// A row's warning is written in the language in force when it is shown,
// also after the language was switched while the page kept its values.
TEST_P(GovernorWalk, RowWarningsFollowALanguageSwitch) {
  OpenGovernorPage();
  TypeInto(Form->Governor().nbRPM1, "1000");
  ShowGovernorPage();  // the box gives up the focus
  ASSERT_FALSE(Form->Governor().nbRPM1->GetIsFocused());
  const std::string low = Form->FLangIni->ReadString("common", std::string(Lang()) + "ThLow", "?");
  ASSERT_EQ(Shown(Form->Governor().lblRPTip[0]), low);

  Choose(Chinese() ? Form->English1 : Form->Chinese1);
  if (!Form->tabLayout[10]->GetVisible()) ShowGovernorPage();
  const std::string other = Chinese() ? "eng" : "chs";
  const std::string lowNow = Form->FLangIni->ReadString("common", other + "ThLow", "?");
  ASSERT_NE(lowNow, low);
  EXPECT_EQ(Shown(Form->Governor().lblRPTip[0]), lowNow);
  EXPECT_EQ(Shown(Form->Governor().lblTips), lowNow);  // the throttle at 40 %
}

// Under a German locale the read-outs show a decimal comma: the Ardent
// demo's 8 poles and 110 / 10 teeth give 11636 at full throttle, 4654.4 at
// the 40 % the page starts with.
TEST_P(GovernorWalk, ReadoutsShowTheLocalesDecimalComma) {
  const TCommaLocale german;
  ASSERT_TRUE(german.Active());
  OpenGovernorPage();
  ASSERT_EQ(TPeer::GovernorMaxRpm(*Form), 11636);
  EXPECT_EQ(Shown(Form->Governor().lblLowRPM), "4654,4");
  EXPECT_EQ(Shown(Form->Governor().lblRightRPM), "<-- 4654,4");
  TypeInto(Form->Governor().nbRPM1, "3879");
  EXPECT_EQ(Shown(Form->Governor().lblRP[0]), "-->33,3%");
}

INSTANTIATE_TEST_SUITE_P(Language, GovernorWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
