// The gear and battery calculator of the airplane demo worked through the X
// server under a German locale: the boxes show their numbers with a decimal
// comma, also after a digit typed into a box recomputes them, the keypad
// of a German keyboard with NumLock on types its digits there, and a box
// takes what the keys type on the layout in force.

#include <X11/keysym.h>
#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frmInterface.h"
#include "controls/zr_combo_text_box.h"
#include "controls/zr_listbox.h"
#include "controls/zr_text_box.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_strings.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/Keymap.h"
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

// The display's layout for one test ("fr" or "ara -variant digits"), then
// the US one the walks type with.
struct TKeyboardLayout {
  explicit TKeyboardLayout(const std::string& Arguments) {
    Ok = RunCommand("setxkbmap " + Arguments).Status == 0;
  }
  ~TKeyboardLayout() { RunCommand("setxkbmap -layout us -variant ''"); }
  bool Ok = false;
};

// The teeth of the main gear take what the keys type on the layout in force:
// Shift+6 Shift+1 Shift+2 Shift+9 types "^!@(" on us, "&!\")" on de and
// ":!\"(" on ru, which the box refuses, and the digits 6129 on fr; the keys
// of 3 and 4 on an Arabic layout type Arabic-Indic digits, which are 3 and 4.
TEST_P(CalculatorWalk, TheBoxesTakeWhatTheKeysTypeOnTheLayoutInForce) {
  SkipLeakCheckAtExit();  // the calculator's help column shows a web page
  OpenCalculator();
  const std::string teeth = Box(1);
  const struct {
    const char* Layout;
    unsigned Code;  // a key GDK reads as KeyVal once the layout is in force
    unsigned KeyVal;
    bool Shift;
    std::vector<unsigned long> Keys;
    std::string Result;  // empty: the teeth stay
  } cases[] = {
      {"-layout us", 15, GDK_KEY_asciicircum, true, {XK_6, XK_1, XK_2, XK_9}, ""},
      {"-layout de", 15, GDK_KEY_ampersand, true, {XK_6, XK_1, XK_2, XK_9}, ""},
      {"-layout ru,us", 15, GDK_KEY_colon, true, {XK_6, XK_1, XK_2, XK_9}, ""},
      {"-layout fr", 15, GDK_KEY_6, true, {XK_6, XK_1, XK_2, XK_9}, "6129"},
      {"-layout ara,us -variant digits,", 12, GDK_KEY_Arabic_3, false, {XK_3, XK_4}, "34"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Layout);
    {
      const TKeyboardLayout layout(c.Layout);
      ASSERT_TRUE(layout.Ok) << "setxkbmap " << c.Layout;
      ASSERT_TRUE(PumpMessagesUntil([&] { return KeyValAt(c.Code, c.Shift) == c.KeyVal; }))
          << "GDK reads no new layout";
      Click(Scene, TPeer::Calculator(*Form).CalcBox(1));
      Key(XK_a, false, true);
      for (unsigned long key : c.Keys) Key(key, c.Shift);
      EXPECT_EQ(Box(1), c.Result.empty() ? teeth : c.Result);
    }
    // The teeth typed back on the US layout.
    ASSERT_TRUE(PumpMessagesUntil([] { return KeyValAt(15, true) == GDK_KEY_asciicircum; }));
    Click(Scene, TPeer::Calculator(*Form).CalcBox(1));
    Key(XK_a, false, true);
    Type(teeth);
    ASSERT_EQ(Box(1), teeth);
  }
}

INSTANTIATE_TEST_SUITE_P(Language, CalculatorWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
