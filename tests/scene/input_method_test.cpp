// Typing into the scene's boxes as into any GTK program, with keys sent
// through the X server. GTK's own input method composes a character from its
// code (Ctrl+Shift+U, the code, then Space): while it composes, the word shows
// underlined at the caret of every kind of box that takes text, and moving to
// another box ends it where it was shown instead of letting it land in the
// next one. A method that keeps its word through a reset, as ibus does over
// XIM (tests/support/InputMethods.h), never carries it into the next box
// either. With a Russian layout active, Ctrl+A, C and V act by the key they
// are on. Every kind of box, the scene's and the framework's, takes the keys
// of every layout, the keypad with NumLock on and off, as a GTK entry beside
// it takes them. What the keys did is read from the screen's pixels and the
// texts.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "controls/XwSpinEdit.h"
#include "controls/zr_calendar_text_box.h"
#include "controls/zr_combo_text_box.h"
#include "controls/zr_controls_register.h"
#include "controls/zr_effects.h"
#include "controls/zr_grid.h"
#include "controls/zr_grid_register.h"
#include "controls/zr_memo.h"
#include "controls/zr_number_box.h"
#include "controls/zr_text_box.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_brush.h"
#include "scene/zr_scene.h"
#include "scene/zr_scene_unit.h"
#include "tests/scene/scene_form.h"
#include "tests/scene/visual_scene.h"
#include "tests/support/DisplayLocks.h"
#include "tests/support/InputMethods.h"
#include "tests/support/Keymap.h"
#include "tests/support/RunCommand.h"
#include "tests/support/Waits.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/XInput.h"

namespace {

// The longest horizontal run of pixels in the colour Text (0xRRGGBB, a
// little either way) inside the screen rectangle, and where it starts: the
// underline of a word is one, letters give short ones.
struct TRun {
  int Length = 0, Start = 0;
};

TRun LongestRunOf(unsigned Text, int X, int Y, int Width, int Height) {
  const std::vector<unsigned> colours = ScreenColours(X, Y, Width, Height);
  TRun best;
  if (colours.empty()) return best;
  auto near = [Text](unsigned c) {
    for (int shift : {0, 8, 16})
      if (std::abs(int(c >> shift & 0xFF) - int(Text >> shift & 0xFF)) > 0x20) return false;
    return true;
  };
  for (int row = 0; row < Height; ++row) {
    int run = 0;
    for (int col = 0; col < Width; ++col) {
      run = near(colours[size_t(row * Width + col)]) ? run + 1 : 0;
      if (run > best.Length) best = {run, X + col - run + 1};
    }
  }
  return best;
}

// The colour a box writes its text in.
unsigned TextColour(TzrVisualObject* Box) {
  TzrBrush* fill = nullptr;
  if (auto* memo = dynamic_cast<TzrMemo*>(Box)) fill = memo->GetFontFill();
  if (auto* edit = dynamic_cast<TzrCustomTextBox*>(Box)) fill = edit->GetFontFill();
  return fill ? fill->GetSolidColor() & 0xFFFFFF : 0;
}

// The display's keyboard layouts for one test (setxkbmap), then the ones it
// had before.
class TKeyboardLayouts {
 public:
  explicit TKeyboardLayouts(const std::string& Layouts) {
    const std::string before = RunCommand("setxkbmap -query").Output;
    const size_t at = before.find("layout:");
    if (at != std::string::npos) {
      const size_t from = before.find_first_not_of(' ', at + 7);
      FBefore = before.substr(from, before.find('\n', from) - from);
    }
    Ok = RunCommand("setxkbmap " + Layouts).Status == 0;
  }
  ~TKeyboardLayouts() { RunCommand("setxkbmap " + (FBefore.empty() ? "us" : FBefore)); }
  bool Ok = false;

 private:
  std::string FBefore;
};

// Whether GDK reads the key of "a" as the Russian "ф" in the active group.
bool RussianLetterOnKeyA() {
  GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  if (!gdk_keymap_get_entries_for_keyval(keymap, GDK_KEY_Cyrillic_ef, &keys, &count)) return false;
  const bool first = count > 0 && keys[0].group == 0;
  g_free(keys);
  return first;
}

// The keeping method is listed before GTK first looks for an input method.
const bool kKeepingMethodListed = ListKeepingInputMethod();

// Types with the input method of that id for one test, then with GTK's own.
struct TInputMethodInUse {
  explicit TInputMethodInUse(const char* Id) { UseInputMethod(Id); }
  ~TInputMethodInUse() { UseInputMethod("gtk-im-context-simple"); }
};

class InputMethodTest : public VisualTest, public TSceneForm {
 public:
  static void SetUpTestSuite() {
    StartSceneForms();
    RegisterEffectClasses();
    RegisterStandardControls();
    RegisterGridControls();
    // GTK's own input method, whatever the desktop asks for.
    UseInputMethod("gtk-im-context-simple");
  }

 protected:
  InputMethodTest() : TSceneForm(460, 300, 460) {}

  // Shows the form and waits until it holds the keyboard.
  void ShowForm() { ShowHoldingKeyboard(Form, View); }

  // A click of the display's pointer at the node's point (X, Y), in its
  // own coordinates; the centre when X is negative.
  void ClickOn(TzrVisualObject* Node, float X = -1, float Y = -1) {
    const TzrRect r = Node->GetAbsoluteRect();
    const float x = X < 0 ? (r.Left + r.Right) / 2 : r.Left + X;
    const float y = Y < 0 ? (r.Top + r.Bottom) / 2 : r.Top + Y;
    int sx = 0, sy = 0;
    ASSERT_TRUE(XWidgetPoint(View->Handle(), x, y, sx, sy));
    XClickAt(sx, sy);
    ASSERT_TRUE(XInputHandled()) << XInputReport();
  }

  void Keys(const std::function<void()>& Send) {
    Send();
    ASSERT_TRUE(XInputHandled()) << XInputReport();
    ASSERT_TRUE(WaitWindowPainted(View->Handle()));
  }

  // GTK's Unicode entry of 中 up to its code: the word "u4e2d" is composed.
  void ComposeZhong() {
    Keys([] {
      XKey(XK_u, true, true);
      XType("4e2d");
    });
  }

  // The longest run in the box's text colour inside its rectangle (its
  // edges left out).
  TRun RunIn(TzrVisualObject* Node) {
    const TzrRect r = Node->GetAbsoluteRect();
    int x = 0, y = 0;
    if (!XWidgetPoint(View->Handle(), r.Left + 3, r.Top + 2, x, y)) return {};
    return LongestRunOf(TextColour(Node), x, y, int(r.Right - r.Left) - 6,
                        int(r.Bottom - r.Top) - 4);
  }

  // The screen X of a box's caret gap Position.
  int ScreenXOf(TzrCustomTextBox* Box, int Position) {
    int x = 0, y = 0;
    const TzrRect r = Box->GetAbsoluteRect();
    XWidgetPoint(View->Handle(), r.Left + Box->GetCharX(Position), r.Top, x, y);
    return x;
  }
};

// The word composed stands underlined at the caret, after the text typed
// before it, and the input method is told that the caret stands behind it;
// Space commits 中 there.
TEST_F(InputMethodTest, AComposedWordShowsUnderlinedAtTheCaretUntilItIsCommitted) {
  auto* edit = Box<TzrTextBox>(20, 20, 260, 26);
  ShowForm();
  ClickOn(edit);
  Keys([] { XType("ab"); });
  ASSERT_EQ(edit->GetText(), u"ab");
  const int wordStart = ScreenXOf(edit, 2);
  ComposeZhong();
  EXPECT_EQ(edit->GetText(), u"ab");
  const int wordEnd = ScreenXOf(edit, 2 + 5);
  const TRun line = RunIn(edit);
  EXPECT_GE(line.Length, (wordEnd - wordStart) * 9 / 10) << "no underline under the word";
  EXPECT_NEAR(line.Start, wordStart, 2);
  int caretX = 0, caretY = 0;
  XWidgetPoint(View->Handle(), View->GetIMCursor().Left, 0, caretX, caretY);
  EXPECT_NEAR(caretX, wordEnd, 2) << "the input method is told another caret";
  Keys([] { XKey(XK_space); });
  EXPECT_EQ(edit->GetText(), u"ab中");
  EXPECT_LT(RunIn(edit).Length, (wordEnd - wordStart) / 2) << "the underline stayed";
}

// A word half composed when the focus moves, by a click or by the program,
// ends in the box that showed it: GTK's own method drops it, so nothing lands
// in the next box, whose next key types itself.
TEST_F(InputMethodTest, MovingToAnotherBoxEndsTheWordWhereItWasComposed) {
  for (const bool byClick : {true, false}) {
    SCOPED_TRACE(byClick ? "click" : "focus set by the program");
    auto* first = Box<TzrTextBox>(20, 20, 260, 26);
    auto* next = Box<TzrTextBox>(20, 70, 260, 26);
    ShowForm();
    ClickOn(first);
    Keys([] { XType("ab"); });
    ComposeZhong();
    ASSERT_GT(RunIn(first).Length, 20) << "no word composed";
    if (byClick) {
      ClickOn(next);
    } else {
      next->SetFocus();
      ASSERT_TRUE(WaitWindowPainted(View->Handle()));
    }
    ASSERT_EQ(View->GetFocused(), next);
    Keys([] { XKey(XK_space); });
    EXPECT_EQ(first->GetText(), u"ab");
    EXPECT_EQ(next->GetText(), u" ");
    EXPECT_LT(RunIn(first).Length, 20) << "the word still shows in the first box";
    Form.Hide();
    delete first;
    delete next;
  }
}

// An input method that keeps its word through a reset, as ibus does over
// XIM: a word half composed when another box is clicked stays with the box it
// was composed in and never lands in the next one, where the next word is
// composed and committed on its own.
TEST_F(InputMethodTest, AWordTheMethodKeepsNeverLandsInTheNextBox) {
  ASSERT_TRUE(kKeepingMethodListed) << "no module file lists the keeping input method";
  const TInputMethodInUse keeping("keeping");
  auto* first = Box<TzrTextBox>(20, 20, 260, 26);
  auto* next = Box<TzrTextBox>(20, 70, 260, 26);
  ShowForm();
  ClickOn(first);
  Keys([] { XType("kh"); });
  ASSERT_GT(RunIn(first).Length, 10) << "the keeping method composed nothing";
  ClickOn(next);
  Keys([] { XKey(XK_space); });
  EXPECT_EQ(next->GetText(), u" ");
  EXPECT_EQ(first->GetText(), u"");
  EXPECT_LT(RunIn(first).Length, 10) << "the word still shows in the first box";
  Keys([] {
    XType("kh");
    XKey(XK_space);
  });
  EXPECT_EQ(next->GetText(), u" 中");
}

// A method over XIM tells the word after a round trip the program asks for
// while it handles the method's own signal only with the next key: the word
// shows from the first key after the focus came to a box, in every kind of
// box, as in a GTK entry.
TEST_F(InputMethodTest, TheKeepingMethodsWordShowsFromItsFirstKey) {
  ASSERT_TRUE(kKeepingMethodListed) << "no module file lists the keeping input method";
  const TInputMethodInUse keeping("keeping");
  const std::function<TzrVisualObject*()> makes[] = {
      [&] { return Box<TzrTextBox>(20, 70, 260, 26); },
      [&] { return Box<TzrNumberBox>(20, 70, 260, 26); },
      [&] { return Box<TzrComboTextBox>(20, 70, 260, 26); },
      [&] { return Box<TzrCalendarTextBox>(20, 70, 260, 26); },
      [&] { return Box<TzrMemo>(20, 70, 260, 120); },
  };
  for (const auto& make : makes) {
    auto* before = Box<TzrTextBox>(20, 20, 260, 26);
    TzrVisualObject* box = make();
    SCOPED_TRACE(box->ClassName());
    ShowForm();
    ClickOn(before);
    ClickOn(box, 40, 12);
    Keys([] { XType("m"); });
    EXPECT_GE(RunIn(box).Length, 6) << "the first key's word shows no underline";
    Keys([] { XType("m"); });
    EXPECT_GE(RunIn(box).Length, 12) << "the word of two keys shows no underline";
    Keys([] { XKey(XK_Escape); });
    Form.Hide();
    delete before;
    delete box;
  }
}

// GTK's Unicode entry types 中, not its code.
TEST_F(InputMethodTest, CtrlShiftUWithACodeTypesItsCharacter) {
  auto* edit = Box<TzrTextBox>(20, 20, 260, 26);
  ShowForm();
  ClickOn(edit);
  ComposeZhong();
  Keys([] { XKey(XK_space); });
  EXPECT_EQ(edit->GetText(), u"中");
}

// Every kind of box that takes text shows the word while it is composed and
// takes 中 when it is committed, as its filter lets it; the memo too.
TEST_F(InputMethodTest, EveryBoxThatTakesTextShowsTheWord) {
  struct Case {
    const char* Name;
    std::function<TzrVisualObject*()> Make;
    bool Takes;  // 中 is a character the box takes
  };
  const Case cases[] = {
      {"text box", [&] { return Box<TzrTextBox>(20, 20, 260, 26); }, true},
      {"number box", [&] { return Box<TzrNumberBox>(20, 20, 260, 26); }, false},
      {"combo text box", [&] { return Box<TzrComboTextBox>(20, 20, 260, 26); }, true},
      {"calendar box", [&] { return Box<TzrCalendarTextBox>(20, 20, 260, 26); }, false},
      {"memo", [&] { return Box<TzrMemo>(20, 20, 260, 120); }, true},
  };
  auto text = [](TzrVisualObject* B) {
    if (auto* memo = dynamic_cast<TzrMemo*>(B)) return memo->GetText();
    return static_cast<TzrCustomTextBox*>(B)->GetText();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TzrVisualObject* box = c.Make();
    ShowForm();
    ClickOn(box, 40, 12);  // the box's whole text is selected
    const std::u16string before = text(box);
    ComposeZhong();
    EXPECT_GT(RunIn(box).Length, 20) << "no underline";
    EXPECT_EQ(text(box), before);
    Keys([] { XKey(XK_space); });
    EXPECT_EQ(text(box), c.Takes ? u"中" : before);
    EXPECT_LT(RunIn(box).Length, 20) << "the underline stayed";
    Form.Hide();
    delete box;
  }
}

// A grid's text cell edits as a text box does.
TEST_F(InputMethodTest, AGridCellShowsTheWord) {
  auto* grid = Box<TzrStringGrid>(20, 20, 300, 150);
  auto* column = new TzrStringColumn(grid);
  column->SetWidth(200);
  column->SetParent(grid);
  grid->SetRowCount(3);
  grid->SetCells(0, 1, u"ab");
  ShowForm();
  grid->SetFocus();
  grid->SetSelected(1);
  Keys([] { XType("x"); });
  auto* cell = dynamic_cast<TzrTextCell*>(View->GetFocused());
  ASSERT_NE(cell, nullptr) << "no cell edits";
  ComposeZhong();
  EXPECT_GT(RunIn(cell).Length, 20) << "no underline";
  Keys([] { XKey(XK_space); });
  EXPECT_NE(cell->GetText().find(u"中"), std::u16string::npos);
}

// With the Russian layout active (Latin second), Ctrl+A, Ctrl+C and Ctrl+V
// act by their keys, as in GTK's entries: they select, copy and paste rather
// than type Cyrillic letters, and digits typed after Ctrl+A replace the
// number.
TEST_F(InputMethodTest, ClipboardKeysWorkInARussianLayout) {
  TClipboardLock clipboard;
  TKeyboardLayouts layouts("ru,us");
  ASSERT_TRUE(layouts.Ok) << "setxkbmap failed";
  ASSERT_TRUE(PumpUntil([] { return RussianLetterOnKeyA(); })) << "the layout did not change";
  auto* from = Box<TzrTextBox>(20, 20, 260, 26);
  auto* to = Box<TzrTextBox>(20, 70, 260, 26);
  auto* number = Box<TzrNumberBox>(20, 120, 260, 26);
  from->SetText(u"40A 电调");
  number->SetMax(300000);
  number->SetValue(300000);
  ShowForm();
  ClickOn(from);
  ClickOn(from, 10);  // the caret, nothing selected
  ASSERT_EQ(from->GetSelLength(), 0);
  Keys([] { XKey(XK_a, false, true); });
  EXPECT_EQ(from->GetSelText(), u"40A 电调");
  Keys([] { XKey(XK_c, false, true); });
  EXPECT_EQ(Clipboard()->GetAsText(), u"40A 电调");
  ClickOn(to);
  Keys([] { XKey(XK_v, false, true); });
  EXPECT_EQ(to->GetText(), u"40A 电调");
  EXPECT_EQ(from->GetText(), u"40A 电调");
  ClickOn(number);
  ClickOn(number, 10);
  Keys([] {
    XKey(XK_a, false, true);
    XType("25");
    XKey(XK_Return);
  });
  EXPECT_EQ(number->GetText(), u"25");
}

}  // namespace

namespace {

// The keys of one cell of the sweep, sent through the X server. The keypad
// is named by its NumLock-off key values, which every layout has.
enum TSweepKeys {
  // Ctrl+A, Ctrl+C, the keypad's minus, 7, 6, decimal key and 1 (with
  // NumLock off: Home, Right, Delete, End), a digit of the main row (with
  // Shift where the layout has it shifted, as French does), the keypad's 4
  // (Left), another digit, the keypad's plus, a dead circumflex with "e"
  // (where the layout has one), Ctrl+V and Ctrl+Z.
  kAnyText,
  // The same without minus, plus and the dead key: a box of numbers.
  kNumberText,
  // Ctrl+A and the keypad's 7, 6, decimal key and 1: a spin edit, which
  // writes its value's text back as it is typed.
  kKeypad,
};

void SendSweepKeys(TSweepKeys Keys) {
  const bool anyText = Keys == kAnyText;
  XKey(XK_a, false, true);
  if (Keys != kKeypad) XKey(XK_c, false, true);
  if (anyText) XKey(XK_KP_Subtract);
  for (unsigned long key : {XK_KP_Home, XK_KP_Right, XK_KP_Delete, XK_KP_End}) XKey(key);
  if (Keys == kKeypad) return;
  XType("2");
  XKey(XK_KP_Left);
  XType("8");
  if (anyText) {
    XKey(XK_KP_Add);
    XKey(XK_dead_circumflex);
    XType("e");
  }
  XKey(XK_v, false, true);
  XKey(XK_z, false, true);
}

// A box of the sweep: how it is made ready with a text and given the
// keyboard, what it holds, the keys it gets, which characters it takes (""
// for any) and whether its text is read as a number.
struct TSweptBox {
  const char* Kind;
  std::function<void(const std::u16string&)> Preset;
  std::function<void()> Focus;
  std::function<std::u16string()> Text;
  TSweepKeys Keys;
  std::u16string Takes;
  bool Number = false;
};

// What a GTK entry holds after the same keys, narrowed to what a box takes;
// a box of numbers may take either decimal separator for the other, so both
// read as ".".
std::string Expected(const std::u16string& Entry, const TSweptBox& Box) {
  std::u16string out;
  for (char16_t c : Entry)
    if (Box.Takes.empty() || Box.Takes.find(c) != std::u16string::npos)
      out += !Box.Takes.empty() && c == u',' ? u'.' : c;
  if (Box.Number) return std::to_string(std::strtod(UTF16ToUTF8(out).c_str(), nullptr));
  return UTF16ToUTF8(out);
}

std::string Got(std::u16string Text, const TSweptBox& Box) {
  if (Box.Takes.empty()) return UTF16ToUTF8(Text);
  std::replace(Text.begin(), Text.end(), u',', u'.');
  if (Box.Number) return std::to_string(std::strtod(UTF16ToUTF8(Text).c_str(), nullptr));
  return UTF16ToUTF8(Text);
}

// Every kind of box takes the keys of the layouts us, de, fr and ru,us, with
// NumLock on and off, as a GTK entry in the same window takes them: the
// keypad types digits, its decimal key the layout's separator (where the box
// takes it), minus and plus, or moves the caret and deletes with NumLock off;
// digits typed with Shift on a French layout and a dead key's letter land;
// Ctrl+A, C, V, Z and X act in every group. The table of what each box got
// goes to the test's output.
TEST_F(InputMethodTest, EveryBoxTakesTheKeysOfEveryLayoutAsAGtkEntryDoes) {
  TClipboardLock clipboard;
  const TKeyboardLayouts restore("us");
  ASSERT_TRUE(restore.Ok) << "setxkbmap failed";
  Form.SetClientSize(720, 300);
  auto* text = Box<TzrTextBox>(10, 10, 200, 26);
  auto* number = Box<TzrNumberBox>(10, 45, 200, 26);
  number->SetValueType(zrValueFloat);
  number->SetMax(1e9f);
  auto* combo = Box<TzrComboTextBox>(10, 80, 200, 26);
  auto* calendar = Box<TzrCalendarTextBox>(10, 115, 200, 26);
  auto* memo = Box<TzrMemo>(230, 10, 220, 80);
  auto* grid = Box<TzrStringGrid>(230, 100, 220, 120);
  auto* column = new TzrStringColumn(grid);
  column->SetWidth(200);
  column->SetParent(grid);
  grid->SetRowCount(3);
  auto* spinEdit = new TXwSpinEdit(&Form);
  spinEdit->SetBounds(480, 10, 200, 26);
  spinEdit->SetParent(Form.Client());
  spinEdit->SetValueType(vtFloat);  // as the chart window's gear ratio
  spinEdit->SetMaxValue(1e8);
  ShowForm();
  GtkWidget* container = gtk_widget_get_parent(View->Handle());
  ASSERT_TRUE(GTK_IS_FIXED(container));
  GtkWidget* entry = gtk_entry_new();
  gtk_widget_set_size_request(entry, 200, 26);
  gtk_fixed_put(GTK_FIXED(container), entry, 480, 60);
  gtk_widget_show(entry);
  ASSERT_TRUE(XWindowStandsStill(entry));

  auto clickWidget = [](GtkWidget* W) {
    int x = 0, y = 0;
    ASSERT_TRUE(XWidgetPoint(W, 20, 12, x, y));
    XClickAt(x, y);
    ASSERT_TRUE(XInputHandled()) << XInputReport();
  };
  auto textBox = [&](const char* Kind, TzrCustomTextBox* B, TSweepKeys Sent, std::u16string Takes) {
    return TSweptBox{Kind,
                     [B](const std::u16string& T) { B->SetText(T); },
                     [this, B] { ClickOn(B, 40, 12); },
                     [B] { return B->GetText(); },
                     Sent,
                     Takes};
  };
  TzrTextCell* cell = nullptr;
  const std::vector<TSweptBox> boxes = {
      textBox("text box", text, kAnyText, u""),
      textBox("number box", number, kNumberText, u"0123456789.,-+"),
      textBox("combo text box", combo, kAnyText, u""),
      textBox("calendar box", calendar, kNumberText, u"0123456789./"),
      {"memo", [memo](const std::u16string& T) { memo->SetText(T); },
       [this, memo] { ClickOn(memo, 40, 12); }, [memo] { return memo->GetText(); }, kAnyText, u""},
      {"grid cell", [grid](const std::u16string& T) { grid->SetCells(0, 1, T); },
       [&] {
         ClickOn(grid, 40, 40);
         grid->SetFocus();
         grid->SetColumnIndex(0);
         grid->SetSelected(1);
         ASSERT_TRUE(WaitWindowPainted(View->Handle()));
         Keys([] { XKey(XK_F2); });
         cell = dynamic_cast<TzrTextCell*>(View->GetFocused());
         ASSERT_NE(cell, nullptr) << "F2 started no edit";
       },
       [&] { return cell ? cell->GetText() : grid->GetCells(0, 1); }, kAnyText, u""},
      {"spin edit", [spinEdit](const std::u16string& T) { spinEdit->SetText(UTF16ToUTF8(T)); },
       [&] { clickWidget(spinEdit->Handle()); },
       [spinEdit] { return UTF8ToUTF16(spinEdit->GetText()); }, kKeypad, u"0123456789.,-+", true},
  };
  // What the GTK entry holds after the keys, started from the same text.
  auto entryGets = [&](const std::u16string& Start, TSweepKeys Sent) {
    gtk_entry_set_text(GTK_ENTRY(entry), UTF16ToUTF8(Start).c_str());
    clickWidget(entry);
    Keys([Sent] { SendSweepKeys(Sent); });
    return UTF8ToUTF16(gtk_entry_get_text(GTK_ENTRY(entry)));
  };
  struct TLayout {
    const char* Name;
    unsigned KeyY, KeyQ;  // what GDK reads for the keys of "y" and "q" once it is active
  };
  const TLayout layouts[] = {{"us", GDK_KEY_y, GDK_KEY_q},
                             {"de", GDK_KEY_z, GDK_KEY_q},
                             {"fr", GDK_KEY_y, GDK_KEY_a},
                             {"ru,us", GDK_KEY_Cyrillic_en, GDK_KEY_Cyrillic_shorti}};
  std::string table;
  for (const TLayout& layout : layouts) {
    const TKeyboardLayouts active(layout.Name);
    ASSERT_TRUE(active.Ok) << "setxkbmap " << layout.Name;
    ASSERT_TRUE(PumpUntil([&] {
      return KeyValAt(29, false) == layout.KeyY && KeyValAt(24, false) == layout.KeyQ;
    })) << layout.Name
        << ": GDK does not read the layout";
    for (const bool numLock : {true, false}) {
      if (NumLockOn() != numLock) Keys([] { XKey(XK_Num_Lock); });
      ASSERT_TRUE(PumpUntil([&] { return NumLockOn() == numLock; })) << "NumLock";
      table += std::string(layout.Name) + (numLock ? ", NumLock on:" : ", NumLock off:");
      for (const TSweptBox& box : boxes) {
        SCOPED_TRACE(std::string(box.Kind) + ", " + layout.Name +
                     (numLock ? ", NumLock on" : ", NumLock off"));
        box.Preset(u"153");
        const std::u16string entryText = entryGets(box.Text(), box.Keys);
        box.Focus();
        const TSweepKeys keys = box.Keys;
        Keys([keys] { SendSweepKeys(keys); });
        const std::u16string got = box.Text();
        table += std::string(" ") + box.Kind + " \"" + UTF16ToUTF8(got) + "\" (GTK entry \"" +
                 UTF16ToUTF8(entryText) + "\");";
        EXPECT_EQ(Got(got, box), Expected(entryText, box));
        // Ctrl+A and Ctrl+X take the whole text to the clipboard.
        Keys([] {
          XKey(XK_a, false, true);
          XKey(XK_x, false, true);
        });
        EXPECT_EQ(UTF16ToUTF8(Clipboard()->GetAsText()), UTF16ToUTF8(got)) << "Ctrl+A, Ctrl+X";
      }
      table += "\n";
    }
  }
  std::printf("%s", table.c_str());
}

}  // namespace
