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

// While the ratio comes from the teeth, the ratio box is closed: what is
// typed at it goes nowhere. Choosing the ratio opens it and its value counts.
TEST_P(GovernorWalk, TheRatioBoxTakesTypingOnlyWhenTheRatioIsChosen) {
  OpenGovernorPage();
  ASSERT_TRUE(TPeer::Governor(*Form).rbDJC->GetIsChecked());
  EXPECT_FALSE(TPeer::Governor(*Form).nbCB->GetEnabled());
  EXPECT_TRUE(TPeer::Governor(*Form).nbDJC->GetEnabled());
  Click(Scene, TPeer::Governor(*Form).nbCB);
  Type("5");
  Key(XK_Return);
  EXPECT_EQ(UTF16ToUTF8(TPeer::Governor(*Form).nbCB->GetText()), "10");
  EXPECT_EQ(TPeer::GovernorMaxRpm(*Form), 11636);

  Click(Scene, TPeer::Governor(*Form).rbCB);
  ASSERT_TRUE(TPeer::Governor(*Form).rbCB->GetIsChecked());
  EXPECT_TRUE(TPeer::Governor(*Form).nbCB->GetEnabled());
  EXPECT_FALSE(TPeer::Governor(*Form).nbDJC->GetEnabled());
  TypeInto(TPeer::Governor(*Form).nbCB, "5");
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
// the 40 % the page starts with.
TEST_P(GovernorWalk, ReadoutsShowTheLocalesDecimalComma) {
  const TCommaLocale german;
  ASSERT_TRUE(german.Active());
  OpenGovernorPage();
  ASSERT_EQ(TPeer::GovernorMaxRpm(*Form), 11636);
  EXPECT_EQ(Shown(TPeer::Governor(*Form).lblLowRPM), "4654,4");
  EXPECT_EQ(Shown(TPeer::Governor(*Form).lblRightRPM), "<-- 4654,4");
  TypeInto(TPeer::Governor(*Form).nbRPM1, "3879");
  EXPECT_EQ(Shown(TPeer::Governor(*Form).lblRP[0]), "-->33,3%");
}

INSTANTIATE_TEST_SUITE_P(Language, GovernorWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
