// The gear calculator's page and the governor page's handlers in the main
// window: the boxes recomputed when the page shows and after a key, the reach
// colours, the governor maximum, the required-speed rows and the bound events.

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GearCalculator.h"
#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/zr_checks.h"
#include "controls/zr_combo_text_box.h"
#include "controls/zr_number_box.h"
#include "controls/zr_objects_path.h"
#include "controls/zr_text_box.h"
#include "controls/zr_text_control.h"
#include "controls/zr_tracks.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_brush.h"
#include "scene/zr_popup.h"
#include "scene/zr_position.h"
#include "scene/zr_scene.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/DisplayLocks.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/GdkInput.h"
#include "tests/support/SceneShot.h"
#include "tests/support/Waits.h"

namespace {

// The font colours of the speed boxes: red below the desired speed, else black.
const std::string kCalcRed = "#FFFF0000";
const std::string kCalcBlack = "#FF000000";

class CalculatorPage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitializeCanvasGdiPlus();
    Application->Initialize();
  }
  // The cases are written with the invariant number text; the ones about the
  // user's separators set their locale themselves.
  void SetUp() override {
    Numbers = std::make_unique<TPointLocale>();
    Form = std::make_unique<TfrmInterface>(nullptr);
  }
  void TearDown() override {
    Form.reset();
    Numbers.reset();
  }
  void Click(int tag) {
    TComponent entry(nullptr);
    entry.SetTag(tag);
    TPeer::ListBoxItemClick(*Form, &entry);
  }
  void SetBox(int n, const std::string& text) {
    TPeer::Calculator(*Form).CalcBox(n)->SetText(UTF8ToUTF16(text));
  }
  std::string Box(int n) const {
    return UTF16ToUTF8(TPeer::Calculator(*Form).CalcBox(n)->GetText());
  }
  std::string Color(int n) const {
    return TPeer::Calculator(*Form).CalcBox(n)->GetFontFill()->GetColor();
  }
  void StoredDefaults() {
    const char* texts[] = {"2300", "153", "16", "4", "740", "12", "3.3V", "3.6V", "2.7V"};
    for (int n = 1; n <= 9; ++n) SetBox(n, texts[n - 1]);
  }
  std::string Text(TzrTextControl* label) const { return UTF16ToUTF8(label->GetText()); }
  // A key pressed in a box, as its key-down handler gets it.
  static void Press(TzrCustomTextBox* Box, uint16_t Key, char16_t Char) {
    Box->OnKeyDown(Box, Key, Char, {});
  }
  // Types a decimal mark (its key and character) and "7" after "3V" in battery
  // box 7 under "Other", then leaves it: the box and the pack of 12 cells show
  // the voltage with the mark Shown.
  void TypeOtherVoltage(TzrComboTextBox* Cell, uint16_t Key, char16_t Mark,
                        const std::string& Shown) {
    Cell->SetText(u"3V");
    Cell->SetSelStart(2);
    Press(Cell, Key, Mark);
    EXPECT_EQ(Box(7), "3" + Shown + "V");
    Press(Cell, '7', u'7');
    EXPECT_EQ(Box(7), "3" + Shown + "7V");
    Cell->OnKillFocus(Cell);
    EXPECT_EQ(Box(7), "3" + Shown + "7V");
    EXPECT_EQ(Box(10), "44" + Shown + "4V");
  }
  std::unique_ptr<TPointLocale> Numbers;
  std::unique_ptr<TfrmInterface> Form;
};

TEST_F(CalculatorPage, ShowingThePageRecomputesFromTheStoredDefaults) {
  StoredDefaults();
  SetBox(18, "");
  SetBox(17, "");
  Click(9);                       // the calculator page
  EXPECT_EQ(Box(18), "21993.8");  // one decimal, as the form stores 21993.75
  EXPECT_EQ(Box(19), "87975.0");
  EXPECT_EQ(Box(16), "Governor_High");
  EXPECT_EQ(Box(17), "77.5%");
  EXPECT_EQ(Box(10), "39.6V");
  EXPECT_EQ(Box(13), "3064");
  EXPECT_EQ(Color(13), kCalcBlack);
}

TEST_F(CalculatorPage, AReachBelowTheDesiredSpeedIsRedAndAZeroReachPlain) {
  StoredDefaults();
  SetBox(1, "5000");
  SetBox(9, "0V");
  Click(9);
  EXPECT_EQ(Box(13), "3064");
  EXPECT_EQ(Color(13), kCalcRed);
  EXPECT_EQ(Box(15), "0");
  EXPECT_EQ(Color(15), kCalcBlack);
  // Back above the desired speed: plain again.
  SetBox(1, "2000");
  TPeer::calcChange(*Form, TPeer::Calculator(*Form).CalcBox(1));
  EXPECT_EQ(Color(13), kCalcBlack);
}

TEST_F(CalculatorPage, KeysEditTheBoxesAndRecompute) {
  StoredDefaults();
  Click(9);
  TzrCustomTextBox* box = TPeer::Calculator(*Form).CalcBox(1);
  box->SetText(u"0");
  box->SetSelStart(1);
  uint16_t key = '5';
  char16_t ch = u'5';
  box->OnKeyDown(box, key, ch, {});  // bound to calcTextBoxKeyDown
  EXPECT_EQ(Box(1), "5");
  EXPECT_EQ(key, 0);  // the box does not type the key a second time
  EXPECT_EQ(Box(13), "3064");
  EXPECT_EQ(Color(13), kCalcBlack);
  // A battery type sets its cell voltage; typing is taken only under
  // "Other", which starts from "0V"; leaving the box keeps "3.7V".
  auto* cell = dynamic_cast<TzrComboTextBox*>(TPeer::Calculator(*Form).CalcBox(7));
  ASSERT_NE(cell, nullptr);
  cell->SetItemIndex(2);  // NiMh
  EXPECT_EQ(Box(7), "1.2V");
  EXPECT_EQ(Box(10), "14.4V");
  Press(cell, '7', u'7');
  EXPECT_EQ(Box(7), "1.2V");
  cell->SetItemIndex(4);  // Other
  EXPECT_EQ(Box(7), "0V");
  EXPECT_EQ(Box(10), "0.0V");
  TypeOtherVoltage(cell, 190, u'.', ".");
  // A changed text above the limit becomes the limit.
  SetBox(2, "300001");
  TPeer::Calculator(*Form).CalcBox(2)->OnChange(TPeer::Calculator(*Form).CalcBox(2));
  EXPECT_EQ(Box(2), "300000");
}

// Under a German locale the boxes show their numbers with a decimal comma,
// and a comma typed into a battery box under "Other" is its decimal mark.
TEST_F(CalculatorPage, NumbersFollowTheLocale) {
  const TCommaLocale german;
  ASSERT_TRUE(german.Active());
  const char* texts[] = {"2300", "153", "16", "4", "740", "12", "3,3V", "3,6V", "2,7V"};
  for (int n = 1; n <= 9; ++n) SetBox(n, texts[n - 1]);
  Click(9);
  EXPECT_EQ(Box(18), "21993,8");
  EXPECT_EQ(Box(19), "87975,0");
  EXPECT_EQ(Box(17), "77,5%");
  EXPECT_EQ(Box(10), "39,6V");
  EXPECT_EQ(Box(11), "43,2V");
  EXPECT_EQ(Box(13), "3064");
  auto* cell = dynamic_cast<TzrComboTextBox*>(TPeer::Calculator(*Form).CalcBox(7));
  ASSERT_NE(cell, nullptr);
  cell->SetItemIndex(2);  // NiMh
  EXPECT_EQ(Box(7), "1,2V");
  EXPECT_EQ(Box(10), "14,4V");
  cell->SetItemIndex(4);  // Other
  TypeOtherVoltage(cell, 188, u',', ",");
}

// Keys as a user types them: GDK events into the shown window's scene, with
// the box focused by a click (which selects its text).
// The boxes' context menus are named in English, whatever language an
// earlier test of the process left in force.
class CalculatorTyping : public CalculatorPage {
 protected:
  void SetUp() override {
    CalculatorPage::SetUp();
    Form->OnActivate = nullptr;  // no device search here
    StoredDefaults();
    Click(9);
    Form->Show();
    pagetest::WaitDrawn(TPeer::ControlsScene(*Form));
    SetDialogTexts(TDialogTexts{});
  }
  void TearDown() override {
    if (Form) Form->Hide();
    CalculatorPage::TearDown();
    SetDialogTexts(FDialogTexts);
  }
  TGdkInput Input() { return TGdkInput(TPeer::ControlsScene(*Form)->Handle()); }
  // A click at Dx from the box's left edge; the first click focuses the box
  // and selects its text, a second one places the caret.
  void ClickBox(int n, float Dx = 6) {
    const TzrRect r = TPeer::Calculator(*Form).CalcBox(n)->GetAbsoluteRect();
    Input().Click(r.Left + Dx, (r.Top + r.Bottom) / 2);
  }  // Every box's text, 1 to 19.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (int n = 1; n <= 19; ++n) texts.push_back(Box(n));
    return texts;
  }

 private:
  const TDialogTexts FDialogTexts = DialogTexts();
};

// However the box was emptied, the digit typed next replaces the "0" that
// stands for the empty text.
TEST_F(CalculatorTyping, ADigitTypedIntoAnEmptiedBoxStandsAlone) {
  const struct {
    const char* How;
    float CaretX;  // where a second click puts the caret; 0: no second click
  } cases[] = {
      {"selected text deleted", 0},
      {"caret after the text", 120},
      {"caret before the text", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.How);
    SetBox(4, "4");
    ClickBox(4);
    ASSERT_EQ(TPeer::ControlsScene(*Form)->GetFocused(), TPeer::Calculator(*Form).CalcBox(4));
    if (c.CaretX > 0) ClickBox(4, c.CaretX);
    Input().Type(GDK_KEY_BackSpace);
    EXPECT_EQ(Box(4), "0");
    Input().Type(GDK_KEY_6);
    EXPECT_EQ(Box(4), "6");
    EXPECT_EQ(Box(19), "131962.5");  // 6 pole pairs at 21993.75 rpm
    Input().Type(GDK_KEY_KP_2);
    EXPECT_EQ(Box(4), "62");
    ClickBox(5);  // leave the box
  }
  // A longer text emptied key by key with the caret at its start.
  SetBox(1, "2300");
  ClickBox(1);
  ClickBox(1, 1);
  for (int k = 0; k < 4; ++k) Input().Type(GDK_KEY_BackSpace);
  EXPECT_EQ(Box(1), "0");
  Input().Type(GDK_KEY_9);
  EXPECT_EQ(Box(1), "9");
}

// Left, Right, Home and End move the caret where the next digit goes; in a
// battery box under "Other" the caret stays in front of the "V".
TEST_F(CalculatorTyping, CaretKeysMoveTheCaret) {
  SetBox(1, "23");
  ClickBox(1);  // the text selected
  Input().Type(GDK_KEY_Home);
  Input().Type(GDK_KEY_1);
  EXPECT_EQ(Box(1), "123");
  Input().Type(GDK_KEY_End);
  Input().Type(GDK_KEY_4);
  EXPECT_EQ(Box(1), "1234");
  Input().Type(GDK_KEY_Left);
  Input().Type(GDK_KEY_KP_Left);
  Input().Type(GDK_KEY_5);
  EXPECT_EQ(Box(1), "12534");
  Input().Type(GDK_KEY_Home);
  Input().Type(GDK_KEY_Right);
  Input().Type(GDK_KEY_0);
  EXPECT_EQ(Box(1), "102534");
  EXPECT_EQ(TPeer::Calculator(*Form).CalcBox(1)->GetSelStart(), 2);

  auto* cell = dynamic_cast<TzrComboTextBox*>(TPeer::Calculator(*Form).CalcBox(7));
  ASSERT_NE(cell, nullptr);
  cell->SetItemIndex(4);  // Other
  SetBox(7, "3V");
  ClickBox(7);
  Input().Type(GDK_KEY_End);
  EXPECT_EQ(cell->GetSelStart(), 1);
  Input().Type(GDK_KEY_Home);
  Input().Type(GDK_KEY_1);
  EXPECT_EQ(Box(7), "13V");
}

// A number the read-out shows, with whichever separator it is written and
// without its unit.
double Number(std::string text) {
  if (!text.empty() && text.back() == 'V') text.pop_back();
  double value = -1;
  EXPECT_TRUE(TryUserStrToFloat(text, value)) << text;
  return value;
}

// Numbers typed with the user's separators: a whole-number box shows a typed
// separator and holds no number (the outputs stay those of the last number
// it held, never 25 for "2,5") until it is left, when it gets that number
// back; a battery box under "Other" takes the user's decimal separator, shows
// it, and the language file keeps ".".
TEST_F(CalculatorTyping, TypedSeparatorsAreTheUsers) {
  for (const bool german : {true, false}) {
    SCOPED_TRACE(german ? "de_DE" : "C");
    TCommaLocale comma;
    ASSERT_TRUE(comma.Active());
    if (!german) std::setlocale(LC_NUMERIC, "C");
    SetBox(1, "2300");
    ClickBox(1);
    for (unsigned key : {GDK_KEY_2, GDK_KEY_comma, GDK_KEY_5}) Input().Type(key);
    EXPECT_EQ(Box(1), "2,5");
    EXPECT_DOUBLE_EQ(Number(Box(18)), 19.1);  // 2 x 153 / 16, not 25 x 153 / 16
    ClickBox(2);                              // leave the box
    EXPECT_EQ(Box(1), "2300");
    EXPECT_DOUBLE_EQ(Number(Box(18)), 21993.8);

    auto* cell = dynamic_cast<TzrComboTextBox*>(TPeer::Calculator(*Form).CalcBox(7));
    ASSERT_NE(cell, nullptr);
    cell->SetItemIndex(4);  // Other
    ClickBox(7);
    const unsigned decimal = german ? GDK_KEY_comma : GDK_KEY_period;
    for (unsigned key : {unsigned(GDK_KEY_3), decimal, unsigned(GDK_KEY_7)}) Input().Type(key);
    EXPECT_EQ(Box(7), german ? "3,7V" : "3.7V");
    EXPECT_DOUBLE_EQ(Number(Box(10)), 44.4);  // 12 cells of 3.7 V
    ClickBox(2);
    EXPECT_EQ(Box(7), german ? "3,7V" : "3.7V");
    EXPECT_EQ(TPeer::Calculator(*Form).CalcBoxText(7), "3.7V");  // what the language file keeps
    ClickBox(7);
    Input().Type(GDK_KEY_period);  // "." is the decimal separator too
    EXPECT_EQ(Box(7), german ? "3,7V" : "3.7V");
    ClickBox(2);
    if (german) continue;
    // In English "," is no decimal mark: it shows, and leaving the box
    // refuses the text; so is a sign refused.
    for (unsigned mark : {GDK_KEY_comma, GDK_KEY_minus}) {
      ClickBox(7);
      for (unsigned key : {unsigned(GDK_KEY_2), mark, unsigned(GDK_KEY_5)}) Input().Type(key);
      EXPECT_EQ(Box(7), mark == GDK_KEY_comma ? "2,5V" : "2-5V");
      ClickBox(2);
      EXPECT_EQ(Box(7), "3.7V");
    }
  }
}

// A paste into the input boxes is typed as their keys type it, from the
// keyboard (Shift+Insert, Ctrl+V) and from the context menu, whose Paste is
// offered while the clipboard holds text; a line break inside leaves the box
// as it was, the line end a spreadsheet cell is copied with goes.
TEST_F(CalculatorTyping, APasteIsTypedAsTheKeysTypeIt) {
  TClipboardLock clipboard;
  Clipboard()->SetAsText(u"2400\r\n");
  ClickBox(1);                    // the text selected
  Input().Type(GDK_KEY_Shift_L);  // held first, as a user presses it: the selection stays
  Input().Type(GDK_KEY_Insert, GDK_SHIFT_MASK);
  EXPECT_EQ(Box(1), "2400");
  EXPECT_EQ(Box(18), "22950.0");  // 2400 x 153 / 16

  Clipboard()->SetAsText(u"12\n34");
  TPeer::Calculator(*Form).CalcBox(1)->SelectAll();
  Input().Type(GDK_KEY_v, GDK_CONTROL_MASK);
  EXPECT_EQ(Box(1), "2400");

  Clipboard()->SetAsText(u"3.7V");
  auto* cell = dynamic_cast<TzrComboTextBox*>(TPeer::Calculator(*Form).CalcBox(7));
  ASSERT_NE(cell, nullptr);
  cell->SetItemIndex(4);  // Other
  ClickBox(7);
  std::vector<bool> enabled;
  TMenuItem* paste = nullptr;
  // Cut, Copy, Paste, Delete, Select All, named in the language in force.
  PopupMenuHook = [&](const TPopupMenuRequest& r) {
    for (int i = 0; i < r.Menu->Items()->Count(); ++i) {
      TMenuItem* item = r.Menu->Items()->Items(i);
      enabled.push_back(item->GetEnabled());
      if (item->GetCaption() == "Paste") paste = item;
    }
  };
  cell->ContextMenu({5, 5});
  PopupMenuHook = nullptr;
  ASSERT_NE(paste, nullptr);
  // Cut, Copy, Paste, Delete, Select All: a cut or a delete goes through the
  // box's key handler, as its typing does; the whole text is selected already.
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, true, false}));
  paste->Click();
  EXPECT_EQ(Box(7), "3.7V");
  EXPECT_EQ(Box(10), "44.4V");  // 12 cells of 3.7 V
}

// A paste gives every box the text that typing its keys gives (the
// characters a box refuses left out, a digit of another script as its digit),
// and the outputs are worked out once: no output box changes twice.
TEST_F(CalculatorTyping, APasteEndsAsTypingItsKeysWithOneRecalculation) {
  const struct {
    int Box;
    int Entry;  // the battery list's entry; -1 for a box that is no list
    std::u16string Clip;
  } cases[] = {
      {1, -1, u"2456"},   {4, -1, u" 7 "},
      {2, -1, u"1a2b3"}, {1, -1, u"３１４０"},  // full-width digits
      {7, 4, u"4.15V"},   {8, 4, u"3..85x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF16ToUTF8(c.Clip));
    const auto start = [&] {
      StoredDefaults();
      if (c.Entry >= 0)
        dynamic_cast<TzrComboTextBox*>(TPeer::Calculator(*Form).CalcBox(c.Box))
            ->SetItemIndex(c.Entry);
      TPeer::calcChange(*Form, TPeer::Calculator(*Form).CalcBox(c.Box));
      ClickBox(c.Box);  // the text selected
    };
    start();
    for (const char16_t ch : c.Clip)
      if (ch != u' ') Input().Type(gdk_unicode_to_keyval(ch));
    const std::vector<std::string> typed = Boxes();
    ClickBox(5);  // leave the box
    start();
    std::vector<int> changes(20);
    for (int n = 10; n <= 19; ++n)
      TPeer::Calculator(*Form).CalcBox(n)->OnChangeTracking = [&changes, n](TObject*) {
        ++changes[n];
      };
    TClipboardLock clipboard;
    Clipboard()->SetAsText(c.Clip);
    Input().Type(GDK_KEY_v, GDK_CONTROL_MASK);
    for (int n = 10; n <= 19; ++n) TPeer::Calculator(*Form).CalcBox(n)->OnChangeTracking = nullptr;
    EXPECT_EQ(Boxes(), typed);
    EXPECT_LE(*std::max_element(changes.begin(), changes.end()), 1);
    ClickBox(5);
  }
}

// A paste longer than an input box keeps (a megabyte of digits, another
// program's) is read no further than that and refused whole: the box and the
// outputs stay as they were, where typing every digit would have ended at
// the largest number; a short one is still typed.
TEST_F(CalculatorTyping, APasteLongerThanTheBoxKeepsIsRefused) {
  TClipboardLock clipboard;
  const std::vector<std::string> before = Boxes();
  // xclip keeps none of the test's output open while it holds the clipboard.
  ASSERT_EQ(std::system("head -c 1048576 /dev/zero | tr '\\0' 7 | "
                        "xclip -selection clipboard -i >/dev/null 2>&1"),
            0);
  ASSERT_TRUE(PumpUntil([] { return Clipboard()->GetAsText().size() == size_t(1 << 20); }));
  ClickBox(1);  // the text selected
  Input().Type(GDK_KEY_v, GDK_CONTROL_MASK);
  EXPECT_EQ(Boxes(), before);
  Clipboard()->SetAsText(u"  2400  ");
  Input().Type(GDK_KEY_v, GDK_CONTROL_MASK);
  EXPECT_EQ(Box(1), "2400");
}

// Closing the window while a box holds the focus: the box's lost focus
// comes while the window frees its components, and recomputes nothing.
TEST_F(CalculatorTyping, FreeingTheWindowWithABoxFocused) {
  ClickBox(2);
  ASSERT_EQ(TPeer::ControlsScene(*Form)->GetFocused(), TPeer::Calculator(*Form).CalcBox(2));
  EXPECT_NO_THROW(Form.reset());
}

// The drawn drop-down arrow of a combo text box: the path in its style.
TzrVisualObject* CalculatorArrowOf(TzrObject* Object) {
  if (auto* path = dynamic_cast<TzrPath*>(Object)) return path;
  for (int i = 0; i < Object->GetChildrenCount(); ++i)
    if (TzrVisualObject* found = CalculatorArrowOf(Object->GetChild(i))) return found;
  return nullptr;
}

// A click on the arrow drawn in a battery box opens its list; a click on its
// text opens none.
TEST_F(CalculatorTyping, AClickOnABatteryBoxArrowOpensItsList) {
  for (int n : {7, 8, 9}) {
    SCOPED_TRACE(n);
    auto* box = dynamic_cast<TzrComboTextBox*>(TPeer::Calculator(*Form).CalcBox(n));
    ASSERT_TRUE(box && box->GetResourceLink());
    TzrVisualObject* arrow = CalculatorArrowOf(box->GetResourceLink());
    ASSERT_TRUE(arrow);
    const TzrRect r = arrow->GetAbsoluteRect();
    ASSERT_GT(r.Right - r.Left, 0);
    ClickBox(n, 20);
    EXPECT_FALSE(box->GetPopup()->GetIsOpen()) << "a click on the text";
    Input().Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    EXPECT_TRUE(box->GetPopup()->GetIsOpen()) << "a click on the arrow";
    box->GetPopup()->ClosePopup();
    pagetest::WaitDrawn(TPeer::ControlsScene(*Form));
  }
}

// The governor page as the form makes it: the ratio entered directly, the
// teeth boxes off until their choice is taken, the speed boxes' bound the
// highest a box takes until the page sets the rotor's maximum.
TEST_F(CalculatorPage, TheGovernorPageStartsWithTheRatioEnteredDirectly) {
  auto& g = TPeer::Governor(*Form);
  EXPECT_FALSE(g.rbDJC->GetIsChecked());
  EXPECT_TRUE(g.rbCB->GetIsChecked());
  EXPECT_TRUE(g.nbCB->GetEnabled());
  EXPECT_FALSE(g.nbDJC->GetEnabled());
  EXPECT_FALSE(g.nbZC->GetEnabled());
  for (TzrNumberBox* box : {g.nbRPM1, g.nbRPM2, g.nbRPM3}) EXPECT_EQ(box->GetMax(), 300000.0f);
  TPeer::SetDemo(*Form, true);
  TPeer::Identity(*Form).Model = "Ardent_V4";
  Click(3);  // K 512, 8 poles, ratio 10: 512 / 4 * 1000 / 10
  EXPECT_EQ(TPeer::GovernorMaxRpm(*Form), 12800);
  EXPECT_EQ(Text(g.lblHighRPM), "12800");
  EXPECT_EQ(g.nbRPM1->GetMax(), 12800.0f);
}

class GovernorHandlers : public CalculatorPage {
 protected:
  void SetUp() override {
    CalculatorPage::SetUp();
    TPeer::SetDemo(*Form, true);
    TPeer::Identity(*Form).Model = "Ardent_V4";
    Click(3);  // the governor page: K 512
    TPeer::Governor(*Form).nbPoles->SetValue(8);
    TPeer::Governor(*Form).nbDJC->SetValue(10);
    TPeer::Governor(*Form).nbZC->SetValue(110);
    TPeer::Governor(*Form).rbDJC->SetIsChecked(true);
  }
  std::string Row(int r) const { return Text(TPeer::Governor(*Form).lblRP[r]); }
  std::string Tip(int r) const { return Text(TPeer::Governor(*Form).lblRPTip[r]); }
};

TEST_F(GovernorHandlers, TheRatioAndPoleHandlersSetTheMaximum) {
  TPeer::Governor(*Form).nbZC->OnChange(TPeer::Governor(*Form).nbZC);
  EXPECT_EQ(TPeer::GovernorBase(*Form), 512);
  EXPECT_EQ(TPeer::GovernorMaxRpm(*Form), 11636);
  EXPECT_EQ(Text(TPeer::Governor(*Form).lblHighRPM), "11636");
  EXPECT_EQ(Text(TPeer::Governor(*Form).lblLowRPM), "4654");
  EXPECT_EQ(TPeer::Governor(*Form).nbRPM1->GetMax(), 11636.0f);
  TPeer::Governor(*Form).rbCB->SetIsChecked(true);
  EXPECT_TRUE(TPeer::Governor(*Form).nbCB->GetEnabled());
  EXPECT_FALSE(TPeer::Governor(*Form).nbZC->GetEnabled());
  TPeer::Governor(*Form).rbDJC->SetIsChecked(true);
  EXPECT_FALSE(TPeer::Governor(*Form).nbCB->GetEnabled());
  EXPECT_TRUE(TPeer::Governor(*Form).nbDJC->GetEnabled());
  TPeer::Governor(*Form).nbPoles->SetValue(9);
  TPeer::Governor(*Form).nbPoles->OnChange(TPeer::Governor(*Form).nbPoles);
  EXPECT_EQ(TPeer::GovernorMaxRpm(*Form), 11636);
  EXPECT_EQ(Text(TPeer::Governor(*Form).lblLowRPM), "4654.4");
}

TEST_F(GovernorHandlers, RequiredSpeedRows) {
  TPeer::Governor(*Form).nbZC->OnChange(TPeer::Governor(*Form).nbZC);
  struct {
    float Rpm;
    const char* Row;
    const char* Tip;
  } const cases[] = {
      {11636, "-->100%", "TH is too high"},
      {6982, "-->60%", ""},
      {6981, "-->60%", "TH is too low"},
  };
  for (const auto& c : cases) {
    TPeer::Governor(*Form).nbRPM2->SetValue(c.Rpm);
    TPeer::Governor(*Form).nbRPM2->OnChange(TPeer::Governor(*Form).nbRPM2);
    EXPECT_EQ(Row(1), c.Row) << c.Rpm;
    EXPECT_EQ(Tip(1), c.Tip) << c.Rpm;
  }
  // No governor value: the rows show 0 % without a tip, no division by 0.
  TPeer::GovernorBase(*Form) = 0;
  TPeer::Governor(*Form).nbPoles->OnChange(TPeer::Governor(*Form).nbPoles);
  EXPECT_EQ(TPeer::GovernorMaxRpm(*Form), 0);
  EXPECT_EQ(Row(1), "-->0%");
  EXPECT_EQ(Tip(1), "");
}

TEST_F(GovernorHandlers, TheTrackBarMovesTheReadOutAndTip) {
  TPeer::Governor(*Form).nbZC->OnChange(TPeer::Governor(*Form).nbZC);
  struct {
    float Throttle;
    float Y;
    const char* Percent;
    const char* Tip;
  } const cases[] = {
      {42, 424, "42%-->", "TH is too low"},
      {43, 418, "43%-->", "TH is too low"},
      {75, 204, "75%-->", ""},
      {91, 98, "91%-->", "TH is too high"},
      {59, 312, "59%-->", "TH is too low"},
      {100, 52, "100%-->", "TH is too high"},
  };
  for (const auto& c : cases) {
    TPeer::Governor(*Form).tbPercent->SetValue(c.Throttle);
    TPeer::Governor(*Form).tbPercent->OnChange(TPeer::Governor(*Form).tbPercent);
    EXPECT_EQ(Text(TPeer::Governor(*Form).lblPercent), c.Percent);
    EXPECT_EQ(TPeer::Governor(*Form).lblPercent->GetPosition()->GetY(), c.Y) << c.Throttle;
    EXPECT_EQ(TPeer::Governor(*Form).lblRightRPM->GetPosition()->GetY(), c.Y) << c.Throttle;
    EXPECT_EQ(Text(TPeer::Governor(*Form).lblTips), c.Tip) << c.Throttle;
  }
  TPeer::Governor(*Form).tbPercent->SetValue(91);
  TPeer::Governor(*Form).tbPercent->OnChange(TPeer::Governor(*Form).tbPercent);
  EXPECT_EQ(TPeer::Governor(*Form).lblTips->GetPosition()->GetY(), 98 + 20);
  TPeer::Governor(*Form).tbPercent->SetValue(59);
  TPeer::Governor(*Form).tbPercent->OnChange(TPeer::Governor(*Form).tbPercent);
  EXPECT_EQ(TPeer::Governor(*Form).lblTips->GetPosition()->GetY(), 312 - 20);
}

}  // namespace
