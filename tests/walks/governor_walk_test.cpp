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
    ASSERT_TRUE(TPeer::tabLayout(*Form)[10]->GetVisible()) << "the governor page is not shown";
  }

  // Replaces the box's text by typing, as a user does: click, clear, type, Enter.
  void TypeInto(TzrNumberBox* Box, const std::string& Text) {
    Click(Scene, Box);
    Key(XK_End);
    for (size_t k = Box->GetText().size(); k > 0; --k) Key(XK_BackSpace);
    Type(Text);
    Key(XK_Return);
  }

  // The ratio taken from the teeth, 110 over 10, as a click on its choice.
  void ChooseTeeth() {
    Click(Scene, TPeer::Governor(*Form).rbDJC);
    ASSERT_TRUE(TPeer::Governor(*Form).rbDJC->GetIsChecked());
  }

  static std::string Shown(TzrTextControl* Label) { return UTF16ToUTF8(Label->GetText()); }
};

// The required-speed boxes only take the maximum as their limit: a speed
// the user gave stays when the maximum falls below it, its row shows it as
// too high, and it is still there when the maximum rises again.
TEST_P(GovernorWalk, RequiredSpeedsStayAboveAFallingMaximum) {
  OpenGovernorPage();
  const std::string high =
      TPeer::LangIni(*Form)->ReadString("common", std::string(Lang()) + "ThHigh", "?");
  const std::string low =
      TPeer::LangIni(*Form)->ReadString("common", std::string(Lang()) + "ThLow", "?");
  ChooseTeeth();
  TypeInto(TPeer::Governor(*Form).nbRPM1, "2000");
  TypeInto(TPeer::Governor(*Form).nbRPM2, "1000");
  ASSERT_EQ(TPeer::Governor(*Form).nbRPM1->GetValue(), 2000);

  // A one-tooth pinion: 512 div 4 pole pairs x 1000 over the ratio 110.
  TypeInto(TPeer::Governor(*Form).nbDJC, "1");
  ASSERT_EQ(TPeer::GovernorMaxRpm(*Form), 1163);
  EXPECT_EQ(Shown(TPeer::Governor(*Form).lblHighRPM), "1163");
  EXPECT_EQ(TPeer::Governor(*Form).nbRPM1->GetValue(), 2000);
  EXPECT_EQ(UTF16ToUTF8(TPeer::Governor(*Form).nbRPM1->GetText()), "2000");
  EXPECT_EQ(Shown(TPeer::Governor(*Form).lblRP[0]), "-->172%");
  EXPECT_EQ(Shown(TPeer::Governor(*Form).lblRPTip[0]), high);
  EXPECT_EQ(Shown(TPeer::Governor(*Form).lblRP[1]), "-->86%");

  // Back to ten teeth: the maximum 11636 lies above both again.
  TypeInto(TPeer::Governor(*Form).nbDJC, "10");
  ASSERT_EQ(TPeer::GovernorMaxRpm(*Form), 11636);
  EXPECT_EQ(TPeer::Governor(*Form).nbRPM1->GetValue(), 2000);
  EXPECT_EQ(Shown(TPeer::Governor(*Form).lblRP[0]), "-->17" + WithLocalePoint(".") + "2%");
  EXPECT_EQ(Shown(TPeer::Governor(*Form).lblRPTip[0]), low);
  EXPECT_EQ(TPeer::Governor(*Form).nbRPM2->GetValue(), 1000);
}

// The page starts with the ratio entered directly: the teeth boxes are
// closed, and what is typed at them goes nowhere. Choosing the teeth opens
// them and closes the ratio box; choosing the ratio again opens it, and its
// value counts.
TEST_P(GovernorWalk, TheRatioBoxTakesTypingOnlyWhenTheRatioIsChosen) {
  OpenGovernorPage();
  auto& page = TPeer::Governor(*Form);
  ASSERT_TRUE(page.rbCB->GetIsChecked());
  EXPECT_TRUE(page.nbCB->GetEnabled());
  EXPECT_FALSE(page.nbDJC->GetEnabled());
  Click(Scene, page.nbDJC);
  Type("5");
  Key(XK_Return);
  EXPECT_EQ(UTF16ToUTF8(page.nbDJC->GetText()), "10");
  EXPECT_EQ(TPeer::GovernorMaxRpm(*Form), 12800);

  ChooseTeeth();
  EXPECT_FALSE(page.nbCB->GetEnabled());
  EXPECT_TRUE(page.nbDJC->GetEnabled());
  EXPECT_EQ(TPeer::GovernorMaxRpm(*Form), 11636);
  Click(Scene, page.nbCB);
  Type("5");
  Key(XK_Return);
  EXPECT_EQ(UTF16ToUTF8(page.nbCB->GetText()), "10");
  EXPECT_EQ(TPeer::GovernorMaxRpm(*Form), 11636);

  Click(Scene, page.rbCB);
  ASSERT_TRUE(page.rbCB->GetIsChecked());
  EXPECT_TRUE(page.nbCB->GetEnabled());
  EXPECT_FALSE(page.nbDJC->GetEnabled());
  TypeInto(page.nbCB, "5");
  EXPECT_EQ(TPeer::GovernorMaxRpm(*Form), 25600);
}

// A row's warning is written in the language in force when it is shown,
// also after the language was switched while the page kept its values.
TEST_P(GovernorWalk, RowWarningsFollowALanguageSwitch) {
  OpenGovernorPage();
  TypeInto(TPeer::Governor(*Form).nbRPM1, "1000");
  ShowGovernorPage();  // the box gives up the focus
  ASSERT_FALSE(TPeer::Governor(*Form).nbRPM1->GetIsFocused());
  const std::string low =
      TPeer::LangIni(*Form)->ReadString("common", std::string(Lang()) + "ThLow", "?");
  ASSERT_EQ(Shown(TPeer::Governor(*Form).lblRPTip[0]), low);

  Choose(Chinese() ? TPeer::English1(*Form) : TPeer::Chinese1(*Form));
  if (!TPeer::tabLayout(*Form)[10]->GetVisible()) ShowGovernorPage();
  const std::string other = Chinese() ? "eng" : "chs";
  const std::string lowNow = TPeer::LangIni(*Form)->ReadString("common", other + "ThLow", "?");
  ASSERT_NE(lowNow, low);
  EXPECT_EQ(Shown(TPeer::Governor(*Form).lblRPTip[0]), lowNow);
  EXPECT_EQ(Shown(TPeer::Governor(*Form).lblTips), lowNow);  // the throttle at 40 %
}

// Under a German locale the read-outs show a decimal comma: the Ardent
// demo's 8 poles and 110 / 10 teeth give 11636 at full throttle, 4654.4 at
// the 40 % the page shows with when chosen again.
TEST_P(GovernorWalk, ReadoutsShowTheLocalesDecimalComma) {
  const TCommaLocale german;
  ASSERT_TRUE(german.Active());
  OpenGovernorPage();
  ChooseTeeth();
  ShowGovernorPage();
  ASSERT_EQ(TPeer::GovernorMaxRpm(*Form), 11636);
  EXPECT_EQ(Shown(TPeer::Governor(*Form).lblLowRPM), "4654,4");
  EXPECT_EQ(Shown(TPeer::Governor(*Form).lblRightRPM), "<-- 4654,4");
  TypeInto(TPeer::Governor(*Form).nbRPM1, "3879");
  EXPECT_EQ(Shown(TPeer::Governor(*Form).lblRP[0]), "-->33,3%");
}

INSTANTIATE_TEST_SUITE_P(Language, GovernorWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
