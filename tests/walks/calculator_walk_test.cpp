// The gear and battery calculator of the airplane demo worked through the X
// server under a German locale: the boxes show their numbers with a decimal
// comma, also after a digit typed into a box recomputes them, and the keypad
// of a German keyboard with NumLock on types its digits there.

#include <X11/keysym.h>
#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <string>

#include "app/frmInterface.h"
#include "controls/zr_combo_text_box.h"
#include "controls/zr_listbox.h"
#include "controls/zr_text_box.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_strings.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/RunCommand.h"
#include "tests/walks/walk_fixture.h"

namespace {

class CalculatorWalk : public walk::TWalk {
 protected:
  std::string Box(int n) const {
    return UTF16ToUTF8(TPeer::Calculator(*Form).CalcBox(n)->GetText());
  }
};

TEST_P(CalculatorWalk, NumbersShowTheLocalesDecimalComma) {
  const TCommaLocale german;
  ASSERT_TRUE(german.Active());
  SkipLeakCheckAtExit();  // the calculator's help column shows a web page
  OpenCalculator();
  // The shipped fields: 12 cells of 3.3 V make 39.6 V.
  EXPECT_EQ(Box(7), "3,3V");
  EXPECT_EQ(Box(10), "39,6V");
  EXPECT_EQ(Box(18), "21993,8");
  auto* cells =
      dynamic_cast<TzrComboTextBox*>(static_cast<TObject*>(TPeer::Calculator(*Form).CalcBox(7)));
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(UTF16ToUTF8(cells->GetItems()->Get(0)), "LiPo 3,7V");

  // Six pole pairs typed into box 4: the eRPM has a half.
  Click(Scene, TPeer::Calculator(*Form).CalcBox(4));
  Key(XK_BackSpace);
  Type("6");
  EXPECT_EQ(Box(4), "6");
  EXPECT_EQ(Box(19), "131962,5");
}

// The display's German layout for one test, then the US one the walks type with.
struct TGermanKeyboard {
  TGermanKeyboard() { Ok = RunCommand("setxkbmap de").Status == 0; }
  ~TGermanKeyboard() { RunCommand("setxkbmap us"); }
  bool Ok = false;
};

bool NumLockOn() {
  return gdk_keymap_get_num_lock_state(gdk_keymap_get_for_display(gdk_display_get_default()));
}

// With NumLock on, the keypad's 1 0 0 typed over the selected teeth of the
// main gear replace them, and Tab leaves 100 there; NumLock off turns the
// same keys back into End, Insert and Insert, which type nothing.
TEST_P(CalculatorWalk, TheKeypadTypesDigitsWithNumLockOn) {
  const TCommaLocale german;
  ASSERT_TRUE(german.Active());
  const TGermanKeyboard keyboard;
  ASSERT_TRUE(keyboard.Ok) << "setxkbmap failed";
  SkipLeakCheckAtExit();  // the calculator's help column shows a web page
  OpenCalculator();
  const std::string teeth = Box(1);
  for (const bool numLock : {true, false}) {
    SCOPED_TRACE(numLock ? "NumLock on" : "NumLock off");
    if (NumLockOn() != numLock) Key(XK_Num_Lock);
    ASSERT_TRUE(PumpMessagesUntil([&] { return NumLockOn() == numLock; }, 5000));
    Click(Scene, TPeer::Calculator(*Form).CalcBox(1));
    Key(XK_a, false, true);
    for (unsigned long key : {XK_KP_End, XK_KP_Insert, XK_KP_Insert}) Key(key);
    Key(XK_Tab);
    EXPECT_EQ(Box(1), numLock ? "100" : teeth);
    if (numLock) {
      Click(Scene, TPeer::Calculator(*Form).CalcBox(1));
      Key(XK_a, false, true);
      Type(teeth);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Language, CalculatorWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
