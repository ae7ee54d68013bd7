// Typing into the scene's boxes as into any GTK program, with keys sent
// through the X server. GTK's own input method composes a character from its
// code (Ctrl+Shift+U, the code, then Space): while it composes, the word shows
// underlined at the caret of every kind of box that takes text, and moving to
// another box ends it where it was shown instead of letting it land in the
// next one. A method that keeps its word through a reset, as ibus does over
// XIM (tests/support/InputMethods.h), never carries it into the next box
// either. With a Russian layout active, Ctrl+A, C and V act by the key they
// are on. What the keys did is read from the screen's pixels and the texts.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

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
#include "tests/scene/visual_scene.h"
#include "tests/support/DisplayLocks.h"
#include "tests/support/InputMethods.h"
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

class InputMethodTest : public VisualTest {
 public:
  static void SetUpTestSuite() {
    VisualTest::SetUpTestSuite();
    Application->Initialize();
    InitializeScene();
    RegisterEffectClasses();
    RegisterStandardControls();
    RegisterGridControls();
    // GTK's own input method, whatever the desktop asks for.
    UseInputMethod("gtk-im-context-simple");
  }

 protected:
  InputMethodTest() {
    Form.SetBounds(100, 100, 460, 300);
    Form.SetClientSize(460, 300);
    View = new TzoRurev(&Form);
    View->SetAlign(alClient);
    View->SetParent(&Form);
    SceneRoot = new TzrVisualObject(&Form);
    View->AddObject(SceneRoot);
  }

  template <class T>
  T* Box(float X, float Y, float W, float H) {
    auto* box = new T(&Form);
    box->SetBounds(X, Y, W, H);
    box->SetParent(SceneRoot);
    return box;
  }

  // Shows the form and waits until it holds the keyboard.
  void ShowForm() {
    Form.Show();
    GtkWidget* top = gtk_widget_get_toplevel(View->Handle());
    ASSERT_TRUE(WaitWindowPlaced(top)) << "the window did not come to rest";
    ASSERT_TRUE(WaitActive(top));
    ASSERT_TRUE(PumpUntil([] { return XProgramHasKeyboard(); })) << XKeyboardFocus();
    ASSERT_TRUE(XInputAvailable());
  }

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

  TForm Form{nullptr};
  TzoRurev* View = nullptr;
  TzrVisualObject* SceneRoot = nullptr;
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
