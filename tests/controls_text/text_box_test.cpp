// The text box: keys in their order (the Ctrl letters before the filter), the
// signed selection and its clamping, word starts, MaxLength, scrolling, the
// three events, the clipboard commands, password dots and the context menu.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "canvas/zr_canvas_gdiplus.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_font.h"
#include "tests/support/HeapFigures.h"
#include "tests/support/Waits.h"
#include "text_fixture.h"

TEST_F(TextBoxTest, BackspaceAndDeleteRemoveOneCharacterOrOnlyReportTyping) {
  struct Case {
    const char* Name;
    std::u16string Text;
    int Caret;
    uint16_t Key;
    std::u16string Want;
    int WantCaret, WantTrackings;
  } cases[] = {
      {"Backspace at the start", u"ab", 0, kBack, u"ab", 0, 0},
      {"Delete at the end", u"ab", 2, kDelete, u"ab", 2, 0},
      {"Backspace on empty", u"", 0, kBack, u"", 0, 0},
      {"Delete on empty", u"", 0, kDelete, u"", 0, 0},
      {"Backspace inside", u"abc", 2, kBack, u"ac", 1, 1},
      {"Delete inside", u"abc", 1, kDelete, u"ac", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TzrTextBox* box = Box(c.Text);
    CaretAt(box, c.Caret);
    Trackings = Typings = 0;
    Press(c.Key);
    EXPECT_EQ(box->GetText(), c.Want);
    EXPECT_EQ(box->GetCaretPosition(), c.WantCaret);
    EXPECT_EQ(Trackings, c.WantTrackings);
    EXPECT_EQ(Typings, 1);
    delete box;
  }
}

TEST_F(TextBoxTest, MaxLengthRefusesGrowthButLetsASelectionBeReplaced) {
  TzrTextBox* box = Box(u"abc");
  box->SetMaxLength(3);
  CaretAt(box, 3);
  Typings = 0;
  Type(u'd');
  EXPECT_EQ(box->GetText(), u"abc");
  EXPECT_EQ(box->GetSelLength(), 0);
  EXPECT_EQ(Typings, 1) << "typing is reported even when refused";
  box->SetSelStart(1);
  box->SetSelLength(1);
  Type(u'x');
  EXPECT_EQ(box->GetText(), u"axc");
  EXPECT_EQ(box->GetCaretPosition(), 2);
}

// The filter holds typing alone: the Ctrl letters are commands, as in a box
// without one, and what they paste passes the filter as typing would: the
// letters are left out.
TEST_F(TextBoxTest, NumberFilterSwallowsLettersButNotTheCtrlLettersNorTheClipboardKeys) {
  TzrTextBox* box = Box(u"12");
  box->SetFilterChar(u"0123456789.,-+");
  CaretAt(box, 2);
  Type(u'a');
  EXPECT_EQ(box->GetText(), u"12");
  Type(u'5');
  EXPECT_EQ(box->GetText(), u"125");
  Type(u'a', ssCtrl);
  EXPECT_EQ(box->GetSelText(), u"125") << "Ctrl+A";
  Clipboard()->SetAsText(u"other");
  Type(u'c', ssCtrl);
  EXPECT_EQ(Clipboard()->GetAsText(), u"125") << "Ctrl+C";
  Type(u'x', ssCtrl);
  EXPECT_EQ(box->GetText(), u"") << "Ctrl+X";
  Clipboard()->SetAsText(u" 7 ");
  Type(u'v', ssCtrl);
  EXPECT_EQ(box->GetText(), u"7") << "Ctrl+V";
  Clipboard()->SetAsText(u"12abc");
  Type(u'v', ssCtrl);
  EXPECT_EQ(box->GetText(), u"712") << "Ctrl+V of digits and letters";
  Clipboard()->SetAsText(u"125");
  box->SelectAll();
  Type(u'v', ssCtrl);
  ASSERT_EQ(box->GetText(), u"125");

  box->SetSelStart(0);
  box->SetSelLength(2);
  Press(kInsert, ssCtrl);
  EXPECT_EQ(Clipboard()->GetAsText(), u"12");
  Press(kDelete, ssShift);
  EXPECT_EQ(box->GetText(), u"5");
  Press(kInsert, ssShift);
  EXPECT_EQ(box->GetText(), u"125");
  Clipboard()->SetAsText(u"abc");
  Typings = 0;
  Press(kInsert, ssShift);
  EXPECT_EQ(box->GetText(), u"125") << "a paste holds characters typing could not enter";
  EXPECT_EQ(Typings, 1);
}

// A paste goes in as typing could have entered it: the line breaks and
// control characters at its ends are dropped (a spreadsheet cell's line
// end), one inside leaves the box as it was, as typing a character the box
// refuses does; the characters the box's filter refuses are left out as
// typing leaves them out, and where none is left the text and its selection
// stay as they were.
TEST_F(TextBoxTest, APasteTakesOnlyWhatTypingCouldEnter) {
  const std::u16string numbers = u"0123456789.,-+";
  struct Case {
    const char* Name;
    std::u16string Filter, Clip, Want;
  } cases[] = {
      {"lines", u"", u"abc\n5=2\ndef", u"kept"},
      {"CR LF inside", u"", u"ab\r\ncd", u"kept"},
      {"tab inside", u"", u"a\tb", u"kept"},
      {"line separator inside", u"", u"a\u2028b", u"kept"},
      {"next line inside", u"",
       u"a\x85"
       u"b",
       u"kept"},
      {"only a line end", u"", u"\r\n", u"kept"},
      {"line ends around", u"", u"\r\n 40A 电调 \r\n", u" 40A 电调 "},
      {"emoji", u"", u"\U0001F600\t", u"\U0001F600"},
      {"spreadsheet cell", numbers, u"3.5\r\n", u"3.5"},
      {"letters in a number box", numbers, u"abc", u"kept"},
      {"letters among digits", numbers, u"ab3c4", u"34"},
      {"a blank in a number box", numbers, u"1 5", u"15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TzrTextBox* box = Box(u"kept");  // focused: the whole text is selected
    box->SetFilterChar(c.Filter);
    Clipboard()->SetAsText(c.Clip);
    Press(kInsert, ssShift);
    EXPECT_EQ(box->GetText(), c.Want);
    if (c.Want == u"kept") {
      EXPECT_EQ(box->GetSelText(), u"kept");
    }
    delete box;
  }
}

// One rule for typed characters: a control character, a line or paragraph
// separator or half of a surrogate pair never enters the text.
TEST_F(TextBoxTest, TypingTakesNoControlCharacterNorHalfAPair) {
  TzrTextBox* box = Box(u"");
  for (char16_t c : {char16_t(0xDCDC), char16_t(0xD83D), char16_t(0x7F), char16_t(0x85),
                     char16_t(0x2028), char16_t(0x2029), char16_t(9), char16_t(10)})
    Type(c);
  EXPECT_EQ(box->GetText(), u"");
  TypeText(u"a中");
  EXPECT_EQ(box->GetText(), u"a中");
}

TEST_F(TextBoxTest, ShiftArrowsMoveTheSelectionsMovingEnd) {
  TzrTextBox* box = Box(u"abcdef");
  CaretAt(box, 1);
  for (int i = 0; i < 3; ++i) Press(kRight, ssShift);
  EXPECT_EQ(box->GetSelStart(), 1);
  EXPECT_EQ(box->GetSelLength(), 3);
  Press(kLeft, ssShift);
  EXPECT_EQ(box->GetSelLength(), 2);
  EXPECT_EQ(box->GetCaretPosition(), 3);
  EXPECT_EQ(box->GetSelText(), u"bc");
  Press(kRight);
  EXPECT_EQ(box->GetCaretPosition(), 4);
  EXPECT_EQ(box->GetSelLength(), 0);
}

TEST_F(TextBoxTest, CtrlArrowsJumpToWordStarts) {
  TzrTextBox* box = Box(u"ab cd");
  const struct {
    int From;
    uint16_t Key;
    int Want;
  } cases[] = {{0, kRight, 3}, {3, kRight, 5}, {5, kLeft, 3}, {3, kLeft, 0}, {1, kRight, 3}};
  for (const auto& c : cases) {
    CaretAt(box, c.From);
    Press(c.Key, ssCtrl);
    EXPECT_EQ(box->GetCaretPosition(), c.Want) << c.From << " key " << c.Key;
  }
}

// Mended: select-all used to leave the moving end at the start, so that
// Shift+Left selected one character reaching past the text.
TEST_F(TextBoxTest, ShiftLeftAfterSelectAllGivesUpTheLastCharacter) {
  TzrTextBox* box = Box(u"abcde");
  box->SelectAll();
  EXPECT_EQ(box->GetSelText(), u"abcde");
  Press(kLeft, ssShift);
  EXPECT_EQ(box->GetSelStart(), 0);
  EXPECT_EQ(box->GetSelLength(), 4);
  EXPECT_EQ(box->GetSelText(), u"abcd");
  EXPECT_EQ(box->GetCaretPosition(), 4);
}

// Mended: a selection stored from code beyond the text is clamped by every
// reader instead of reaching past the text's end.
TEST_F(TextBoxTest, SelectionFromCodeIsClampedToTheText) {
  struct Case {
    const char* Name;
    std::u16string Text;
    int Start, Length;
    std::u16string SelText, AfterTyping, AfterDelete;
  } cases[] = {
      {"length past the end", u"8", 0, 4, u"8", u"x", u""},
      {"start past the end", u"abc", 9, 2, u"", u"abcx", u"abc"},
      {"negative length past the start", u"abc", 1, -5, u"a", u"xbc", u"bc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TzrTextBox* box = Box(c.Text);
    const auto select = [&] {
      box->SetText(c.Text);
      box->SetSelStart(c.Start);
      box->SetSelLength(c.Length);
    };
    select();
    EXPECT_EQ(box->GetSelText(), c.SelText);
    EXPECT_LE(box->GetSelStart() + box->GetSelLength(), int(c.Text.size()));
    EXPECT_LE(box->GetCharX(box->GetSelStart() + box->GetSelLength()),
              box->GetCharX(int(c.Text.size())));
    Show();  // painting the highlight stays inside the text
    Type(u'x');
    EXPECT_EQ(box->GetText(), c.AfterTyping);
    select();
    Press(kDelete);
    EXPECT_EQ(box->GetText(), c.AfterDelete);
    delete box;
  }
}

TEST_F(TextBoxTest, LongTextScrollsToKeepTheCaretInView) {
  const std::u16string text(80, u'W');
  TzrTextBox* box = Box(text);
  const TzrRect content = box->ContentRect();
  Press(kEnd);
  EXPECT_GT(box->GetFirstVisibleChar(), 1);
  const float caretX = box->GetCharX(box->GetCaretPosition());
  EXPECT_LE(caretX, content.Right);
  EXPECT_GT(caretX, content.Right - 2 * box->TextWidth(u"W")) << "caret at the right edge";
  Press(kLeft);
  EXPECT_GT(box->GetFirstVisibleChar(), 1) << "moving left inside the view does not scroll";
  Press(kHome);
  EXPECT_EQ(box->GetFirstVisibleChar(), 1);
  EXPECT_EQ(box->GetCharX(0), content.Left);
}

// A long one-line paste leaves the caret at the content's right edge with as
// many characters before it as fit, narrow and wide ones mixed; Home and End
// bring either end into view. The first character shown is the first whose
// run to the caret fits: one more would not.
TEST_F(TextBoxTest, ALongPasteShowsTheCaretAndTheTextThatFitsBeforeIt) {
  std::u16string text;
  for (int i = 0; text.size() < 200000; ++i) text += i % 3 ? u"iW1" : u"电调 ";
  for (const TzrTextAlign align : {zrTextAlignNear, zrTextAlignFar}) {
    SCOPED_TRACE(int(align));
    TzrTextBox* box = Box(u"x");
    box->SetTextAlign(align);
    Clipboard()->SetAsText(text);
    Press(kInsert, ssShift);
    ASSERT_EQ(box->GetText(), text);
    const TzrRect content = box->ContentRect();
    const float room = zrRectWidth(content);
    const int k = box->GetCaretPosition();
    EXPECT_EQ(k, int(text.size()));
    const int v = box->GetFirstVisibleChar();
    const auto run = [&](int From) { return box->TextWidth(text.substr(size_t(From - 1))); };
    EXPECT_LE(run(v), room);
    EXPECT_GT(run(v - 1), room) << "one more character would have fitted";
    const float caretX = box->GetCharX(k);
    EXPECT_LE(caretX, content.Right);
    EXPECT_GT(caretX, content.Right - 2 * box->TextWidth(u"W")) << "caret at the right edge";
    Show();
    Press(kHome);
    EXPECT_EQ(box->GetFirstVisibleChar(), 1);
    EXPECT_EQ(box->GetCharX(0), content.Left) << "a long line starts at the left edge";
    Show();
    Press(kEnd);
    EXPECT_EQ(box->GetFirstVisibleChar(), v);
    delete box;
  }
}

TEST_F(TextBoxTest, EnterAfterAnEditFiresOnChangeEachTimeUneditedNever) {
  TzrTextBox* edited = Box(u"ab");
  EXPECT_EQ(edited->GetSelText(), u"ab") << "focus selects all";
  Type(u'x');
  EXPECT_EQ(edited->GetText(), u"x");
  EXPECT_EQ(Trackings, 1);
  Press(kEnter);
  Press(kEnter);
  EXPECT_EQ(Changes, 2);

  TzrTextBox* other = Box(u"cd", 40);
  EXPECT_EQ(Changes, 3) << "leaving the edited box commits";
  Changes = 0;
  Press(kEnter);
  edited->SetFocus();
  EXPECT_EQ(Changes, 0) << "unedited: no OnChange at Enter or focus loss";
  (void)other;
}

TEST_F(TextBoxTest, EmptyCentredBoxPutsTheCaretLeftOfACentredLetter) {
  TzrTextBox* box = Box(u"");
  box->SetTextAlign(zrTextAlignCenter);
  box->SetCaretPosition(0);
  const TzrRect content = box->ContentRect();
  const float letterStart =
      content.Left + (content.Right - content.Left - box->TextWidth(u"a")) / 2;
  ASSERT_NE(box->GetCaret(), nullptr);
  EXPECT_EQ(box->GetCaret()->GetPosition()->GetX(), std::nearbyint(letterStart - 1));
  EXPECT_TRUE(box->GetCaret()->GetVisible());
  EXPECT_EQ(box->GetCaret()->GetHeight(), box->GetFont()->GetSize() * 1.25f);
}

TEST_F(TextBoxTest, PasswordShowsOneDotPerCharacterAndCopiesTheRealText) {
  TzrTextBox* box = Box(u"s3cr3t");
  box->SetPassword(true);
  box->GetFont()->SetSize(12);
  CaretAt(box, 0);
  box->HideCaret();
  Scene.DrawAll();
  // Along the content's middle row: six dots of 5 pixels at a pitch of 6.
  const TzrRect content = box->ContentRect();
  const int y = int(box->GetPosition()->GetY() + (content.Top + content.Bottom) / 2);
  int dots = 0;
  bool inDot = false;
  for (int x = 10; x < 110; ++x) {
    const TzrColor c = Scene.Pixel(x, y);
    const bool light = (c & 0xFF) > 0xA0;  // the light text colour over the dark box
    if (light && !inDot) ++dots;
    inDot = light;
  }
  EXPECT_EQ(dots, 6);
  EXPECT_EQ(box->TextWidth(u"abc"), 18);
  box->SelectAll();
  box->CopyToClipboard();
  EXPECT_EQ(Clipboard()->GetAsText(), u"s3cr3t");
}

TEST_F(TextBoxTest, ReadOnlyBoxOnlyCopies) {
  TzrTextBox* box = Box(u"ESC 40A");
  box->SetReadOnly(true);
  Clipboard()->SetAsText(u"pasted");
  box->SelectAll();
  Type(u'x', ssCtrl);
  EXPECT_EQ(Clipboard()->GetAsText(), u"ESC 40A");
  EXPECT_EQ(box->GetText(), u"ESC 40A");
  Type(u'v', ssCtrl);
  Press(kBack);
  Type(u'q');
  EXPECT_EQ(box->GetText(), u"ESC 40A");
}

TEST_F(TextBoxTest, UnpairedSurrogateCopiesAsAReplacementCharacter) {
  const std::u16string broken{u'a', char16_t(0xDC00), u'b'};
  TzrTextBox* box = Box(broken);
  box->SelectAll();
  EXPECT_NO_THROW(box->CopyToClipboard());
  EXPECT_EQ(Clipboard()->GetAsText(), u"a\uFFFDb");
  EXPECT_NO_THROW(box->CutToClipboard());
  EXPECT_EQ(box->GetText(), u"");
}

// Characters beyond the Basic Multilingual Plane take two UTF-16 units: an
// emoji and a rare Chinese character (U+20000).
const std::u16string Emoji = u"\U0001F600", Rare = u"\U00020000";

TEST_F(TextBoxTest, KeysStepOverWholeCharacters) {
  struct Case {
    const char* Name;
    std::u16string Text;
    int Caret;
    uint16_t Key;
    TShiftState Shift;
    std::u16string Want;
    int WantCaret;
    std::u16string WantSelected;
  } cases[] = {
      {"Backspace after an emoji", u"a" + Emoji, 3, kBack, 0, u"a", 1, u""},
      {"Delete before an emoji", u"a" + Emoji + u"b", 1, kDelete, 0, u"ab", 1, u""},
      {"Backspace after U+20000", Rare + u"x", 2, kBack, 0, u"x", 0, u""},
      {"Left over an emoji", u"a" + Emoji, 3, kLeft, 0, u"a" + Emoji, 1, u""},
      {"Right over U+20000", u"a" + Rare, 1, kRight, 0, u"a" + Rare, 3, u""},
      {"Shift+Left selects the pair", u"a" + Rare, 3, kLeft, ssShift, u"a" + Rare, 1, Rare},
      {"Shift+Right selects the pair", Emoji + u"b", 0, kRight, ssShift, Emoji + u"b", 2, Emoji},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TzrTextBox* box = Box(c.Text);
    CaretAt(box, c.Caret);
    Press(c.Key, c.Shift);
    EXPECT_EQ(box->GetText(), c.Want);
    EXPECT_EQ(box->GetCaretPosition(), c.WantCaret);
    EXPECT_EQ(box->GetSelText(), c.WantSelected);
    delete box;
  }
}

TEST_F(TextBoxTest, CaretClicksAndSelectionsNeverSplitAPair) {
  const std::u16string text = u"a" + Emoji + u"b" + Rare;
  TzrTextBox* box = Box(text);
  CaretAt(box, 2);
  EXPECT_EQ(box->GetCaretPosition(), 1) << "a caret from code stands before the pair";
  // A selection from code that cuts a pair takes the whole character.
  box->SetSelStart(2);
  box->SetSelLength(3);
  EXPECT_EQ(box->GetSelText(), Emoji + u"b" + Rare);
  EXPECT_NO_THROW(box->CopyToClipboard());
  EXPECT_EQ(Clipboard()->GetAsText(), Emoji + u"b" + Rare);
  // Every point of the box hits a gap between whole characters.
  const TzrRect r = box->ContentRect();
  for (float x = r.Left - 2; x < r.Right + 2; x += 0.5f) {
    const int p = box->GetCoordinatePosition(x);
    EXPECT_TRUE(p != 2 && p != 5) << "x " << x << " hits " << p;
  }
  // A drag past the right edge steps by whole characters too.
  CaretAt(box, 0);
  Press(box, r.Left + 1, 11);
  Move(box, r.Right + 5, 11);
  Move(box, r.Right + 5, 11);
  Release(box, r.Right + 5, 11);
  EXPECT_EQ(box->GetSelText(), text.substr(0, size_t(box->GetCaretPosition())));
  EXPECT_EQ(box->GetCaretPosition(), 6);
}

namespace {

// The scene's canvas, counting the characters it is asked to measure: the
// work a click or a drag costs the drawing layer.
class TCountingCanvas : public TzrCanvasGdiPlus {
 public:
  using TzrCanvasGdiPlus::TzrCanvasGdiPlus;
  size_t Measured = 0;
  void MeasureText(TzrRect& ARect, const TzrRect& AClipRect, const std::u16string& AText,
                   bool WordWrap, TzrTextAlign ATextAlign, TzrTextAlign AVTextAlign) override {
    Measured += AText.size();
    TzrCanvasGdiPlus::MeasureText(ARect, AClipRect, AText, WordWrap, ATextAlign, AVTextAlign);
  }
};

}  // namespace

// Characters that take no width (a zero-width space, a joiner, a combining
// mark) never widen the run to the pointer: a click and each step of a drag
// among two thousand of them still land on the right gap, and measure a few
// dozen runs of what the box shows, not every prefix (two million
// characters).
TEST_F(TextBoxTest, AClickAmongCharactersOfNoWidthMeasuresAFewRunsOfWhatShows) {
  for (const char16_t none : {u'\u200B', u'\u200D', u'\u0301'}) {
    SCOPED_TRACE(int(none));
    const std::u16string text = u"a" + std::u16string(2000, none) + u"bcd";
    TzrTextBox* box = Box(text);
    auto* canvas = new TCountingCanvas(Scene.Canvas->GetWidth(), Scene.Canvas->GetHeight());
    Scene.Canvas.reset(canvas);
    CaretAt(box, 0);
    const float left = box->GetCharX(2001), right = box->GetCharX(2002);
    canvas->Measured = 0;
    Press(box, left + (right - left) * 0.3f, 11);  // left half of "b": before it
    EXPECT_EQ(box->GetCaretPosition(), 2001);
    Move(box, left + (right - left) * 0.7f, 11);  // right half: after it
    EXPECT_EQ(box->GetCaretPosition(), 2002);
    Move(box, box->GetCharX(1) - 1, 11);  // right half of "a": after it, before the rest
    EXPECT_EQ(box->GetCaretPosition(), 1);
    Release(box, box->GetCharX(1) - 1, 11);
    EXPECT_TRUE(box->GetSelText() == text.substr(1, 2000))
        << "selected " << box->GetSelStart() << " + " << box->GetSelLength();
    EXPECT_LT(canvas->Measured, 3 * 50 * text.size()) << "three hits measured every prefix";
    delete box;
  }
}

// A text set by code while the caret stands inside it keeps the caret where
// it stood and in view, and never starts the shown text at the second half of
// a surrogate pair.
TEST_F(TextBoxTest, ATextSetByCodeKeepsTheCaretInViewAndShowsWholeCharacters) {
  TzrTextBox* box = Box(u"abc" + std::u16string(12, u'i'));
  CaretAt(box, 12);
  ASSERT_EQ(box->GetFirstVisibleChar(), 1);
  box->SetText(std::u16string(60, u'W'));
  EXPECT_EQ(box->GetCaretPosition(), 12);
  EXPECT_LE(box->GetCharX(12), box->ContentRect().Right) << "the caret beyond the right edge";
  EXPECT_GT(box->GetFirstVisibleChar(), 1);

  const int v = box->GetFirstVisibleChar();
  std::u16string paired(60, u'W');
  paired.replace(size_t(v - 2), 2, Emoji);  // the first shown unit is a pair's second half
  box->SetText(paired);
  EXPECT_FALSE(zrInsidePair(paired, box->GetFirstVisibleChar() - 1))
      << "the shown text starts inside a pair at " << box->GetFirstVisibleChar();
  EXPECT_LE(box->GetCharX(box->GetCaretPosition()), box->ContentRect().Right);
}

TEST_F(TextBoxTest, MousePlacesTheCaretDragsASelectionAndDoubleClickSelectsAll) {
  TzrTextBox* box = Make<TzrTextBox>(10, 10);
  box->SetText(u"abcdef");
  Show();
  Press(box, 90, 11);  // first click on an unfocused box: focus, all selected
  Release(box, 90, 11);
  EXPECT_EQ(box->GetSelText(), u"abcdef");
  const float w = box->TextWidth(u"a");
  const float left = box->ContentRect().Left;
  Press(box, left + w * 1.2f, 11);  // left half of "b": before it
  EXPECT_EQ(box->GetCaretPosition(), 1);
  EXPECT_EQ(box->GetSelLength(), 0);
  Move(box, box->GetCharX(4) + 1, 11);
  Release(box, box->GetCharX(4) + 1, 11);
  EXPECT_EQ(box->GetSelText(), u"bcd");
  Press(box, left + w * 0.8f, 11);  // right half of "a": after it
  EXPECT_EQ(box->GetCaretPosition(), 1);
  Release(box, left + w * 0.8f, 11);
  box->DblClick();
  EXPECT_EQ(box->GetSelText(), u"abcdef");
}

TEST_F(TextBoxTest, ContextMenuOffersWhatTheSelectionAllowsAndRunsIt) {
  TzrTextBox* box = Box(u"hello");
  std::vector<bool> enabled;
  TPopupMenu* shown = nullptr;
  PopupMenuHook = [&](const TPopupMenuRequest& r) {
    shown = r.Menu;
    enabled.clear();
    for (int i = 0; i < r.Menu->Items()->Count(); ++i)
      enabled.push_back(r.Menu->Items()->Items(i)->GetEnabled());
  };
  Clipboard()->SetAsText(u"clip");
  box->SetReadOnly(true);
  box->SetSelStart(0);
  box->SetSelLength(2);
  box->ContextMenu({5, 5});
  ASSERT_EQ(shown, box->GetContextMenu());
  EXPECT_EQ(shown->GetPopupComponent(), box);
  // Cut, Copy, Paste, Delete, Select All
  EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, false, true}));
  box->SetReadOnly(false);
  box->SelectAll();
  box->ContextMenu({5, 5});
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, true, false}));
  shown->Items()->Items(0)->Click();  // Cut
  EXPECT_EQ(box->GetText(), u"");
  EXPECT_EQ(Clipboard()->GetAsText(), u"hello");
  shown->Items()->Items(2)->Click();  // Paste
  EXPECT_EQ(box->GetText(), u"hello");
  PopupMenuHook = nullptr;
}

namespace {

// Another program holding the clipboard's text (xclip), which leaves once one
// program has read the text itself; asking which formats it offers does not
// count as a read.
class TOtherProgramsClipboard {
 public:
  explicit TOtherProgramsClipboard(const std::string& Text) {
    std::ofstream(FFile.c_str()) << Text;
    const char* argv[] = {"xclip", "-quiet", "-selection", "clipboard", "-loops", "1", "-i",
                          FFile.c_str(), nullptr};
    if (posix_spawnp(&FPid, "xclip", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
      FPid = -1;
  }
  ~TOtherProgramsClipboard() {
    if (FPid > 0 && !Ended()) kill(FPid, SIGTERM);
    if (FPid > 0) waitpid(FPid, nullptr, 0);
    std::remove(FFile.c_str());
  }
  bool Started() const { return FPid > 0; }
  // Whether it has left (its text was read).
  bool Ended() {
    if (FEnded) return true;
    FEnded = waitpid(FPid, nullptr, WNOHANG) == FPid;
    return FEnded;
  }

 private:
  std::string FFile = "/tmp/other_clipboard_" + std::to_string(getpid());
  pid_t FPid = -1;
  bool FEnded = false;
};

}  // namespace

// The menu enables Paste from the formats the clipboard offers, without
// transferring its text (megabytes, perhaps, at every right click): the other
// program holding it is asked for its text only when Paste is chosen.
TEST_F(TextBoxTest, TheMenuAsksWhetherTheClipboardOffersTextWithoutReadingIt) {
  TzrTextBox* box = Box(u"hello");
  std::vector<bool> enabled;
  PopupMenuHook = [&](const TPopupMenuRequest& r) {
    enabled.clear();
    for (int i = 0; i < r.Menu->Items()->Count(); ++i)
      enabled.push_back(r.Menu->Items()->Items(i)->GetEnabled());
  };
  Clipboard()->Clear();
  {
    TOtherProgramsClipboard other("from another program");
    ASSERT_TRUE(other.Started());
    ASSERT_TRUE(PumpUntil([] { return Clipboard()->HasText(); }, 2500));
    box->ContextMenu({5, 5});
    ASSERT_EQ(enabled.size(), 5u);
    EXPECT_TRUE(enabled[2]) << "Paste";
    EXPECT_FALSE(PumpUntil([&] { return other.Ended(); }, 250)) << "the menu read the text";
    box->GetContextMenu()->Items()->Items(2)->Click();  // Paste
    EXPECT_EQ(box->GetText(), u"from another program");
    EXPECT_TRUE(PumpUntil([&] { return other.Ended(); }, 2500)) << "the paste did not read it";
  }
  ASSERT_TRUE(PumpUntil([] { return !Clipboard()->HasText(); }, 2500));
  box->ContextMenu({5, 5});
  ASSERT_EQ(enabled.size(), 5u);
  EXPECT_FALSE(enabled[2]) << "Paste with nothing on the clipboard";
  PopupMenuHook = nullptr;
}

// Ctrl+A over megabytes costs what shows: the primary selection is offered
// without a copy of the text, which is made when a program asks for it.
TEST_F(TextBoxTest, SelectingAllOfMegabytesCopiesNothingUntilAProgramAsks) {
  std::u16string text;
  while (text.size() < (1u << 20)) text += u"Throttle 1500 \u7535\u8c03 ";
  TzrTextBox* box = Box(text);
  CaretAt(box, 0);
  const THeapFigures figures = MeasureHeap([&] { Type(u'a', ssCtrl); });
  ASSERT_EQ(box->GetSelLength(), int(text.size()));
  if (figures.Available) {
    EXPECT_LT(figures.Peak, 64 * 1024) << "Ctrl+A copied the text (bytes at most at once)";
  }
  EXPECT_EQ(PrimarySelection()->GetAsText(), text);
}
