// The spin edit driven by GTK key, wheel and focus events (run under
// xvfb-run): limits while typing, stepping, the decimal separator, value
// types, display formats, leaving with a value out of range, and loading the
// gear calculator's two fields from a form stream.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "controls/XwSpinEdit.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/DialogControls.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_stream.h"
#include "scene/zr_stream_text.h"
#include "tests/controls/xw_gtk_fixture.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/DisplayLocks.h"
#include "tests/support/FormText.h"
#include "tests/support/WindowSystem.h"

using namespace xwtest;

namespace {

// Counts the error beeps instead of sounding them.
class TBeepCountingSpinEdit : public TXwSpinEdit {
 public:
  using TXwSpinEdit::TXwSpinEdit;
  int Beeps = 0;

 protected:
  void DoBeepOnError() override { ++Beeps; }
};

// A spin edit in a window of its own, with its entry and an OnChange count.
struct TSpinField {
  explicit TSpinField(int width = 121, int height = 24) {
    Edit.SetBounds(0, 0, width, height);
    Edit.OnChange = [this](TObject*) { ++Changes; };
    Host = std::make_unique<THost>(&Edit);
  }
  GtkWidget* Entry() { return Edit.Entry(); }
  void SelectAll() { gtk_editable_select_region(GTK_EDITABLE(Entry()), 0, -1); }
  int Caret() { return gtk_editable_get_position(GTK_EDITABLE(Entry())); }

  TBeepCountingSpinEdit Edit{nullptr};
  int Changes = 0;
  std::unique_ptr<THost> Host;
};

// The motor-poles field of the gear calculator: integer, 1 to 100000000.
void MakePloes(TXwSpinEdit& edit) {
  edit.SetMaxValue(100000000.0);
  edit.SetMinValue(1.0);
  edit.SetValue(1.0);
}

// The gear-ratio field: real, step 0.01, 1 to 100000000.
void MakeRadio(TXwSpinEdit& edit) {
  edit.SetMaxValue(100000000.0);
  edit.SetMinValue(1.0);
  edit.SetIncrement(0.01);
  edit.SetValueType(vtFloat);
  edit.SetValue(1.0);
}

// The cases are written with the invariant number text; the ones about the
// user's separators set their locale themselves.
struct XwSpinEditTest : TGtkTest {
  void SetUp() override {
    TGtkTest::SetUp();
    Numbers = std::make_unique<TPointLocale>();
  }
  void TearDown() override { Numbers.reset(); }
  std::unique_ptr<TPointLocale> Numbers;
};

// The gear window's two fields as its form makes them: checked and cropped
// when they are left, not while typing.
void AsInTheWindow(TXwSpinEdit& edit) {
  edit.SetCheckOptions(CheckOptionBit(coCheckOnExit) | CheckOptionBit(coCropBeyondLimit));
}

void PasteInto(TSpinField& field, const char* text) {
  TClipboardLock clipboard;
  gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text, -1);
  g_signal_emit_by_name(field.Entry(), "paste-clipboard");
  EXPECT_TRUE(WaitClipboardAnswered()) << "the clipboard did not answer the paste";
}

TEST(FormatFloat, Pictures) {
  struct Case {
    const char* Format;
    long double Value;
    const char* Text;
  };
  const Case cases[] = {
      {",0.##", 1234.5L, "1,234.5"},
      {",0.##", 1234567.125L, "1,234,567.13"},
      {"0.00", 1234.5L, "1234.50"},
      {"0", 2.5L, "3"},  // halves away from zero
      {",0.##", -1234.5L, "-1,234.5"},
      {"#.##", 0.5L, ".5"},
      {"0.0;(0.0)", -2.25L, "(2.3)"},
      {"'x='0", 7, "x=7"},
      {",0.##", 0, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.Format, c.Value), c.Text) << c.Format;
}

TEST(TryStrToInt64, DecimalAndHex) {
  int64_t v = 0;
  EXPECT_TRUE(TryStrToInt64("-9223372036854775808", v));
  EXPECT_EQ(v, INT64_MIN);
  EXPECT_FALSE(TryStrToInt64("9223372036854775808", v));
  EXPECT_TRUE(TryStrToInt64("$ff", v));
  EXPECT_EQ(v, 255);
  for (const char* bad : {"", "-", "$", "1.5", "12a", "$fg"})
    EXPECT_FALSE(TryStrToInt64(bad, v)) << bad;
}

TEST_F(XwSpinEditTest, TypingBeyondTheLimitsGivesTheLimit) {
  TSpinField field;
  MakePloes(field.Edit);
  EXPECT_EQ(field.Edit.GetText(), "1");
  EXPECT_TRUE(field.Edit.GetCheckMinValue());
  EXPECT_TRUE(field.Edit.GetCheckMaxValue());
  FocusIn(field.Entry());
  field.SelectAll();
  Type(field.Entry(), "0");
  EXPECT_EQ(field.Edit.GetText(), "1");

  field.SelectAll();
  Type(field.Entry(), "100000001");
  EXPECT_EQ(field.Edit.GetText(), "100000000");
  EXPECT_EQ(field.Edit.GetValue(), 100000000.0L);
}

// What is typed or pasted into the gear window's fields is the number meant,
// with the user's separators: "2,5" and "2.5" are 2.5 under de_DE; a
// whole-number field takes no separator and "," in English is none, so such a
// character typed is refused with its beep and the digits stay; a paste
// holding one (or a second separator) leaves the field as it was.
TEST_F(XwSpinEditTest, TypedNumbersFollowTheUsersSeparators) {
  struct Case {
    bool German, Ratio, Paste;
    const char* Input;
    const char* Shown;  // after leaving the field
    long double Value;
  };
  const Case cases[] = {
      {true, true, false, "2,5", "2,50", 2.5},   {true, true, false, "2.5", "2,50", 2.5},
      {true, true, false, "-1", "1,00", 1},      {true, true, false, "0,5", "1,00", 1},
      {true, true, true, " 2.5 ", "2,50", 2.5},  {true, true, true, "1.234,5", "3,00", 3},
      {true, false, false, "4,5", "45", 45},     {true, false, false, "4.5", "45", 45},
      {true, false, false, "-1", "2", 2},        {true, false, false, "12", "12", 12},
      {true, false, true, " 12 ", "12", 12},     {true, false, true, " 2.5 ", "8", 8},
      {false, true, false, "2,5", "25.00", 25},  {false, true, false, "2.5", "2.50", 2.5},
      {false, true, true, " 2.5 ", "2.50", 2.5}, {false, false, false, "4,5", "45", 45},
      {false, false, false, "4.5", "45", 45},
  };
  for (const Case& c : cases) {
    TCommaLocale german;
    ASSERT_TRUE(german.Active()) << "no de_DE.UTF-8 locale";
    if (!c.German) std::setlocale(LC_NUMERIC, "C");
    TSpinField field;
    if (c.Ratio) {
      MakeRadio(field.Edit);
      field.Edit.SetValue(3);
    } else {
      MakePloes(field.Edit);
      field.Edit.SetMinValue(2);
      field.Edit.SetValue(8);
    }
    AsInTheWindow(field.Edit);
    const std::string what = std::string(c.German ? "de " : "C ") +
                             (c.Ratio ? "ratio " : "poles ") +
                             (c.Paste ? "pasted \"" : "typed \"") + c.Input + '"';
    FocusIn(field.Entry());
    field.SelectAll();
    if (c.Paste)
      PasteInto(field, c.Input);
    else
      Type(field.Entry(), c.Input);
    FocusOut(field.Entry());
    EXPECT_EQ(field.Edit.GetText(), c.Shown) << what;
    EXPECT_EQ(field.Edit.GetValue(), c.Value) << what;
  }
}

// A paste goes in without the line end a spreadsheet cell is copied with; a
// line break inside leaves the field as it was; a text holding a character
// typing refuses (a letter, a second separator) leaves it as it was too, with
// the error beep.
TEST_F(XwSpinEditTest, APasteTheFieldCannotTakeWholeChangesNothing) {
  const struct {
    const char *Clip, *Text;
    int Beeps;
  } cases[] = {
      {"3.5\r\n", "3.5", 0}, {"2\n5", "3.00", 0},    {"\r\n", "3.00", 0}, {"4x", "3.00", 1},
      {"ab3c4", "3.00", 1},  {"3.5.2", "3.00", 1}, {"xy", "3.00", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Clip);
    TSpinField field;
    MakeRadio(field.Edit);
    field.Edit.SetValue(3);
    AsInTheWindow(field.Edit);
    FocusIn(field.Entry());
    field.SelectAll();
    PasteInto(field, c.Clip);
    EXPECT_EQ(field.Edit.GetText(), c.Text);
    EXPECT_EQ(field.Edit.Beeps, c.Beeps);
  }
}

// How text reaches the field: each as GTK's entry carries it out.
enum class TArrival { Drop, Paste, Type, MiddleClick };

// GTK's drop into an entry: a drop inside the selection replaces it, one
// beside it goes in at the drop's place and the selection stays.
void DropInto(TSpinField& field, const char* text, int at) {
  GtkEditable* e = GTK_EDITABLE(field.Entry());
  int start = 0, end = 0;
  if (gtk_editable_get_selection_bounds(e, &start, &end) && at > start && at < end) {
    gtk_editable_delete_text(e, start, end);
    at = start;
  }
  gtk_editable_insert_text(e, text, -1, &at);
}

// A middle click at the entry's left end with the primary selection holding
// the text: GTK pastes it there. Any test on the shared display that selects
// text in an entry takes the primary selection, so the click holds the X
// server for itself from setting the selection until the paste is in: the
// selection then stays this process's, and the paste is answered from here.
void MiddleClickInto(TSpinField& field, const char* text) {
  TServerGrab grab;
  gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_PRIMARY), text, -1);
  GtkWidget* entry = field.Entry();
  for (const GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
    GdkEvent* e = gdk_event_new(type);
    e->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(entry)));
    e->button.button = 2;
    e->button.x = 1, e->button.y = 8;
    if (type == GDK_BUTTON_RELEASE) e->button.state = GDK_BUTTON2_MASK;
    gdk_event_set_device(
        e, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_widget_event(entry, e);
    gdk_event_free(e);
  }
  const std::string before = field.Edit.GetText();
  for (int i = 0; i < 2000 && field.Edit.GetText() == before; ++i) {
    PumpGtkEvents();
    g_usleep(1000);
  }
}

// Text dropped, pasted, typed or middle-clicked into the gear ratio "12.50"
// with "2.5" selected is judged as it stands once in: beside a selection
// that stays, a second separator refuses the whole text with the beep; where
// the selection is replaced, the separator it held may come again.
TEST_F(XwSpinEditTest, InsertedTextIsJudgedBesideTheTextThatStays) {
  const struct {
    const char* name;
    TArrival how;
    const char* text;
    int at;  // a drop's place
    const char* result;
    int beeps;
  } cases[] = {
      {"drop before the selection", TArrival::Drop, "3.5", 0, "12.50", 1},
      {"drop behind the selection", TArrival::Drop, "7", 5, "12.507", 0},
      {"drop into the selection", TArrival::Drop, "3.5", 2, "13.50", 0},
      {"paste over the selection", TArrival::Paste, "3.5", 0, "13.50", 0},
      {"a separator typed over the selection", TArrival::Type, ".", 0, "1.0", 0},
      {"a letter typed over the selection", TArrival::Type, "x", 0, "12.50", 1},
      {"middle click before the selection", TArrival::MiddleClick, "3.5", 0, "12.50", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TSpinField field;
    MakeRadio(field.Edit);
    AsInTheWindow(field.Edit);
    field.Edit.SetValue(12.5);
    FocusIn(field.Entry());
    ASSERT_EQ(field.Edit.GetText(), "12.50");
    gtk_editable_select_region(GTK_EDITABLE(field.Entry()), 1, 4);
    switch (c.how) {
      case TArrival::Drop:
        DropInto(field, c.text, c.at);
        break;
      case TArrival::Paste:
        PasteInto(field, c.text);
        break;
      case TArrival::Type:
        Type(field.Entry(), c.text);
        break;
      case TArrival::MiddleClick:
        MiddleClickInto(field, c.text);
        break;
    }
    EXPECT_EQ(field.Edit.GetText(), c.result);
    EXPECT_EQ(field.Edit.Beeps, c.beeps);
  }
}

// With the default check options every change is held to the limits at
// once, so a character the field cannot hold must not reach the text: a
// comma typed into a whole-number field, or into a real one where it is no
// decimal separator (English), beeps and leaves the text as it was; where it
// is the separator (de_DE) the caret moves behind the one the text holds.
TEST_F(XwSpinEditTest, ACharacterTheFieldRefusesBeepsAndLeavesTheText) {
  const struct {
    bool German, Ratio;
    const char *Typed, *Text;
    int Beeps;
  } cases[] = {
      {false, false, "45,", "45", 1},   {true, false, "45,", "45", 1},
      {false, true, "25,", "25.00", 1}, {true, true, "25,", "25,00", 0},
      {false, false, "4.5", "45", 1},   {true, false, "4.5", "45", 1},
      {false, true, "2x", "2.00", 1},
  };
  for (const auto& c : cases) {
    TCommaLocale german;
    ASSERT_TRUE(german.Active()) << "no de_DE.UTF-8 locale";
    if (!c.German) std::setlocale(LC_NUMERIC, "C");
    SCOPED_TRACE(std::string(c.German ? "de " : "C ") + (c.Ratio ? "ratio " : "poles ") + c.Typed);
    TSpinField field;
    if (c.Ratio)
      MakeRadio(field.Edit);
    else
      MakePloes(field.Edit);
    FocusIn(field.Entry());
    field.SelectAll();
    Type(field.Entry(), c.Typed);
    EXPECT_EQ(field.Edit.GetText(), c.Text);
    EXPECT_EQ(field.Edit.Beeps, c.Beeps);
  }
}

TEST_F(XwSpinEditTest, ArrowKeysStepAFloatFieldWithOneChangeEach) {
  TSpinField field;
  MakeRadio(field.Edit);
  EXPECT_EQ(field.Edit.GetText(), "1.00");
  FocusIn(field.Entry());
  field.Changes = 0;
  SendKey(field.Entry(), GDK_KEY_Up);
  EXPECT_EQ(field.Edit.GetText(), "1.01");
  EXPECT_EQ(field.Changes, 1);
  SendKey(field.Entry(), GDK_KEY_Up);
  SendKey(field.Entry(), GDK_KEY_Up);
  EXPECT_EQ(field.Edit.GetText(), "1.03");
  EXPECT_EQ(field.Changes, 3);
  SendKey(field.Entry(), GDK_KEY_Down);
  EXPECT_EQ(field.Edit.GetText(), "1.02");
  EXPECT_EQ(field.Changes, 4);
  // The lower limit stops the steps; nothing changes, nothing fires.
  for (int i = 0; i < 5; ++i) SendKey(field.Entry(), GDK_KEY_Down);
  EXPECT_EQ(field.Edit.GetText(), "1.00");
  EXPECT_EQ(field.Changes, 6);
}

TEST_F(XwSpinEditTest, TheDecimalSeparatorIsSteppedOverNotTypedTwice) {
  TSpinField field;
  MakeRadio(field.Edit);
  field.Edit.SetValue(12.5);
  ASSERT_EQ(field.Edit.GetText(), "12.50");
  FocusIn(field.Entry());
  gtk_editable_set_position(GTK_EDITABLE(field.Entry()), 0);
  Type(field.Entry(), ".");
  EXPECT_EQ(field.Edit.GetText(), "12.50");
  EXPECT_EQ(field.Caret(), 3);  // behind the separator
  // Backspace behind the separator and Delete before it move the caret.
  SendKey(field.Entry(), GDK_KEY_BackSpace);
  EXPECT_EQ(field.Edit.GetText(), "12.50");
  EXPECT_EQ(field.Caret(), 2);
  SendKey(field.Entry(), GDK_KEY_Delete);
  EXPECT_EQ(field.Edit.GetText(), "12.50");
  EXPECT_EQ(field.Caret(), 3);
  // Backspace elsewhere deletes as usual.
  gtk_editable_set_position(GTK_EDITABLE(field.Entry()), 2);
  SendKey(field.Entry(), GDK_KEY_Left);
  SendKey(field.Entry(), GDK_KEY_BackSpace);
  EXPECT_EQ(field.Edit.GetText(), "2.50");
}

TEST_F(XwSpinEditTest, RefusedCharactersBeepAndTypeNothing) {
  TSpinField field;
  FocusIn(field.Entry());
  field.SelectAll();
  Type(field.Entry(), "4x2");
  EXPECT_EQ(field.Edit.GetText(), "42");
  EXPECT_EQ(field.Edit.Beeps, 1);
  field.Edit.SetEditorEnabled(false);
  Type(field.Entry(), "7");
  EXPECT_EQ(field.Edit.GetText(), "42");
  EXPECT_EQ(field.Edit.Beeps, 2);
  SendKey(field.Entry(), GDK_KEY_Up);  // the steps still work
  EXPECT_EQ(field.Edit.GetText(), "43");
  field.Edit.SetReadOnly(true);
  SendKey(field.Entry(), GDK_KEY_Up);
  EXPECT_EQ(field.Edit.GetText(), "43");
  EXPECT_EQ(field.Edit.Beeps, 3);
}

TEST_F(XwSpinEditTest, ThousandSeparatorsKeepTheCaretBehindTheTypedDigit) {
  TSpinField field;
  field.Edit.SetThousands(true);
  field.Edit.SetValue(123);
  FocusIn(field.Entry());
  gtk_editable_set_position(GTK_EDITABLE(field.Entry()), 3);
  Type(field.Entry(), "4");
  EXPECT_EQ(field.Edit.GetText(), "1,234");
  EXPECT_EQ(field.Caret(), 5);
  Type(field.Entry(), "5");
  EXPECT_EQ(field.Edit.GetText(), "12,345");
  EXPECT_EQ(field.Caret(), 6);
  EXPECT_EQ(field.Edit.GetValue(), 12345.0L);
}

// Under de_DE the digit groups are parted by "." and the fraction by ",";
// the field reads back what it writes, and the caret keeps behind the digit.
TEST_F(XwSpinEditTest, GermanDigitGroupsAndDecimalComma) {
  TCommaLocale german;
  ASSERT_TRUE(german.Active());
  TSpinField field;
  field.Edit.SetValueType(vtFloat);
  field.Edit.SetThousands(true);
  field.Edit.SetValue(1234.5);
  EXPECT_EQ(field.Edit.GetText(), "1.234,50");
  EXPECT_EQ(field.Edit.GetValue(), 1234.5L);
  FocusIn(field.Entry());
  gtk_editable_set_position(GTK_EDITABLE(field.Entry()), 1);
  Type(field.Entry(), "9");
  EXPECT_EQ(field.Edit.GetText(), "19.234,50");
  EXPECT_EQ(field.Caret(), 2);
  EXPECT_EQ(field.Edit.GetValue(), 19234.5L);
}

// A field that shows digit groups writes them itself: typing takes no group
// mark (nor, in a whole-number field or in English, a ","), refusing it with
// the beep, so the digits typed are the number; "." is the decimal mark
// where it is no group mark.
TEST_F(XwSpinEditTest, DigitGroupsAreTheFieldsOwnAndTypedMarksBeep) {
  const struct {
    bool German, Float, Format;
    const char* Typed;
    long double Value;
    int Beeps;
  } cases[] = {
      {true, true, false, "2.5", 25.0L, 1},          {true, true, true, "2.5", 2.5L, 0},
      {true, false, false, "2.5", 25.0L, 1},         {false, true, false, "2,5", 25.0L, 1},
      {false, true, true, "2,5", 25.0L, 1},          {false, false, false, "2,5", 25.0L, 1},
      {false, true, false, "12,345.5", 12345.5L, 1}, {true, false, false, "12.345", 12345.0L, 1},
  };
  for (const auto& c : cases) {
    TCommaLocale german;
    ASSERT_TRUE(german.Active());
    if (!c.German) std::setlocale(LC_ALL, "C");
    TSpinField field;
    field.Edit.SetCheckOptions(0);  // the text stays as typed
    field.Edit.SetMinValue(1);
    field.Edit.SetMaxValue(100000);
    if (c.Float) field.Edit.SetValueType(vtFloat);
    if (c.Format)
      field.Edit.SetDisplayFormat(",0.##");
    else
      field.Edit.SetThousands(true);
    FocusIn(field.Entry());
    field.SelectAll();
    Type(field.Entry(), c.Typed);
    const std::string what =
        std::string(c.German ? "de " : "C ") + (c.Float ? "real " : "whole ") + c.Typed;
    EXPECT_EQ(field.Edit.GetValue(), c.Value) << what;
    EXPECT_EQ(field.Edit.Beeps, c.Beeps) << what;
  }
}

TEST_F(XwSpinEditTest, SettingTheSameValueFiresNothing) {
  TSpinField field;
  field.Edit.SetValue(5);
  EXPECT_EQ(field.Changes, 1);
  field.Edit.SetValue(5);
  EXPECT_EQ(field.Changes, 1);
  field.Edit.SetValue(6);
  EXPECT_EQ(field.Changes, 2);
}

TEST_F(XwSpinEditTest, HexShowsUpperCaseAndReadsLowerCase) {
  TSpinField field;
  field.Edit.SetIncrement(0.5);
  field.Edit.SetValueType(vtHex);
  EXPECT_EQ(field.Edit.GetIncrement(), 1.0L);  // 0.5 rounds to 0 under ties-to-even
  field.Edit.SetValue(255);
  EXPECT_EQ(field.Edit.GetText(), "FF");
  FocusIn(field.Entry());
  field.SelectAll();
  Type(field.Entry(), "ff");
  EXPECT_EQ(field.Edit.GetValue(), 255.0L);
  Type(field.Entry(), "g");  // not a hex digit
  EXPECT_EQ(field.Edit.Beeps, 1);
  // Increment 2.5 becomes 2, the even neighbour.
  field.Edit.SetIncrement(2.5);
  field.Edit.SetValueType(vtInteger);
  EXPECT_EQ(field.Edit.GetIncrement(), 2.0L);
}

TEST_F(XwSpinEditTest, OneWheelNotchOrFlickStepsOneIncrement) {
  TSpinField field;
  field.Edit.SetIncrement(3);
  field.Edit.SetValue(10);
  SendScroll(field.Entry(), GDK_SCROLL_UP);
  EXPECT_EQ(field.Edit.GetText(), "13");
  SendScroll(field.Entry(), GDK_SCROLL_SMOOTH, -7.5);  // a fast flick upwards
  EXPECT_EQ(field.Edit.GetText(), "16");
  SendScroll(field.Entry(), GDK_SCROLL_DOWN);
  SendScroll(field.Entry(), GDK_SCROLL_SMOOTH, 0.2);
  EXPECT_EQ(field.Edit.GetText(), "10");
}

TEST_F(XwSpinEditTest, DisplayFormatWhenUnfocusedPlainDigitsWhenFocused) {
  TSpinField field;
  field.Edit.SetValueType(vtFloat);
  field.Edit.SetDisplayFormat(",0.##");
  field.Edit.SetValue(1234.5);
  EXPECT_EQ(field.Edit.GetText(), "1,234.5");
  FocusIn(field.Entry());
  EXPECT_EQ(field.Edit.GetText(), "1234.50");
  EXPECT_EQ(field.Edit.GetValue(), 1234.5L);
  FocusOut(field.Entry());
  EXPECT_EQ(field.Edit.GetText(), "1,234.5");
}

TEST_F(XwSpinEditTest, LeavingOutOfRangeWithoutCroppingShowsTheRangeAndKeepsTheFocus) {
  std::vector<std::string> shown;
  Application->OnException = [&](TObject*, const std::exception& e) { shown.push_back(e.what()); };
  TSpinField field;
  field.Edit.SetMaxValue(100);
  field.Edit.SetMinValue(1);
  field.Edit.SetCheckOptions(CheckOptionBit(coCheckOnExit));
  FocusIn(field.Entry());
  field.SelectAll();
  Type(field.Entry(), "500");
  EXPECT_EQ(field.Edit.GetText(), "500");  // no check while typing
  FocusOut(field.Entry());
  // The refusal raised in the focus handler is told from the loop, once the
  // handler has returned.
  for (int turn = 0; turn < 1000 && shown.empty(); ++turn) PumpGtkEvents();
  Application->OnException = nullptr;
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Value must be between 1 and 100");
  EXPECT_TRUE(gtk_widget_is_focus(field.Entry()));
  EXPECT_EQ(field.Edit.GetSelLength(), 3);

  // With cropping the value is brought inside silently.
  field.Edit.SetCheckOptions(CheckOptionBit(coCheckOnExit) | CheckOptionBit(coCropBeyondLimit));
  FocusOut(field.Entry());
  EXPECT_EQ(field.Edit.GetText(), "100");
}

TEST_F(XwSpinEditTest, ATypedMinusSurvivesWhenTheMinimumAllowsIt) {
  struct Case {
    long double Min, Max;
    const char* Typed;
    const char* Text;
  };
  const Case cases[] = {
      {0, 0, "-", "-0"},  // no limits: the sign stays for the digits to come
      {0, 0, "-0", "-0"},      {-50, 50, "-", "-50"},  // a lone sign is no number: the minimum
      {-50, 50, "-77", "-50"}, {1, 50, "-", "1"},      // the minimum allows no sign
  };
  for (const Case& c : cases) {
    TSpinField field;
    field.Edit.SetMinValue(c.Min);
    field.Edit.SetMaxValue(c.Max);
    FocusIn(field.Entry());
    field.SelectAll();
    Type(field.Entry(), c.Typed);
    EXPECT_EQ(field.Edit.GetText(), c.Text) << c.Min << " " << c.Typed;
  }
}

TEST_F(XwSpinEditTest, StringValuesAndAnEmptyItemList) {
  TSpinField field;
  TStringList items;
  items.SetCommaText("low,mid,high");
  field.Edit.SetValueType(vtString);
  field.Edit.SetItems(&items);
  EXPECT_EQ(field.Edit.GetText(), "low");
  SendKey(field.Entry(), GDK_KEY_Up);
  SendKey(field.Entry(), GDK_KEY_Up);
  SendKey(field.Entry(), GDK_KEY_Up);  // past the end stays at the last item
  EXPECT_EQ(field.Edit.GetText(), "high");
  EXPECT_EQ(field.Edit.GetValue(), 2.0L);
  // No items: no item is read; the text is empty and the value 0.
  TStringList none;
  field.Edit.SetItems(&none);
  EXPECT_EQ(field.Edit.GetText(), "");
  EXPECT_EQ(field.Edit.GetValue(), 0.0L);
  SendKey(field.Entry(), GDK_KEY_Up);
  EXPECT_EQ(field.Edit.GetText(), "");
}

// The gear calculator's two fields as its form holds them.
const char* const GearFields[] = {
    "object editPloes: TXwSpinEdit\r\n"
    "  Left = 96\r\n  Top = 8\r\n  Width = 81\r\n  Height = 24\r\n"
    "  MaxValue = 100000000.000000000000000000\r\n"
    "  MinValue = 1.000000000000000000\r\n"
    "  Value = 1.000000000000000000\r\n"
    "end\r\n",
    "object editRadio: TXwSpinEdit\r\n"
    "  Left = 96\r\n  Top = 40\r\n  Width = 81\r\n  Height = 24\r\n"
    "  Increment = 0.010000000000000000\r\n"
    "  MaxValue = 100000000.000000000000000000\r\n"
    "  MinValue = 1.000000000000000000\r\n"
    "  ValueType = vtFloat\r\n"
    "  Value = 1.000000000000000000\r\n"
    "end\r\n",
};

TEST_F(XwSpinEditTest, TheGearFieldsLoadWithoutAChange) {
  RegisterXwSpinClasses();
  EXPECT_EQ(GetClass("TXwSpinEdit"), TXwSpinEdit::Class());
  const char* const texts[] = {"1", "1.00"};
  for (int i = 0; i < 2; ++i) {
    TSpinField field;
    field.Changes = 0;
    ReadFormText(GearFields[i], &field.Edit);
    EXPECT_EQ(field.Edit.GetText(), texts[i]);
    EXPECT_EQ(field.Changes, 0);
    EXPECT_TRUE(field.Edit.GetCheckMinValue());
    EXPECT_TRUE(field.Edit.GetCheckMaxValue());
    // What the recalculation reads: the platform's plain conversions.
    EXPECT_EQ(StrToFloat(field.Edit.GetText()), 1.0);
    // After loading, typing the same limits works as for a built field.
    FocusIn(field.Entry());
    field.SelectAll();
    Type(field.Entry(), "0");
    EXPECT_EQ(field.Edit.GetValue(), 1.0L);
    EXPECT_EQ(field.Changes, 0);  // still 1: no change
  }
}

TEST_F(XwSpinEditTest, DefaultsAreNotWritten) {
  TXwSpinEdit edit(nullptr);
  edit.SetName("Spin");
  const std::string plain = WriteFormText(&edit);
  for (const char* name :
       {"Value", "ValueType", "MinValue", "MaxValue", "CheckMinValue", "CheckOptions", "Increment",
        "Decimal", "ArrowKeys", "ButtonKind", "Color"})
    EXPECT_EQ(plain.find(std::string("  ") + name + " ="), std::string::npos) << name << "\n"
                                                                              << plain;
  MakeRadio(edit);
  const std::string radio = WriteFormText(&edit);
  for (const char* entry : {"Value = 1", "ValueType = vtFloat", "Increment = 0.01", "MinValue = 1",
                            "MaxValue = 100000000"})
    EXPECT_NE(radio.find(entry), std::string::npos) << entry << "\n" << radio;
  // A limit set makes its check flag one to write.
  EXPECT_NE(radio.find("CheckMinValue = True"), std::string::npos) << radio;
}

TEST_F(XwSpinEditTest, ItemsAreStreamedAndChooseTheLoadedValue) {
  TXwSpinEdit edit(nullptr);
  edit.SetName("Spin");
  TStringList items;
  items.SetCommaText("low,mid,high");
  edit.SetValueType(vtString);
  edit.SetItems(&items);
  edit.SetValue(2);
  const std::string text = WriteFormText(&edit);
  const size_t list = text.find("Items.Strings = (");
  ASSERT_NE(list, std::string::npos) << text;
  EXPECT_LT(text.find("'low'", list), text.find("'mid'", list));
  EXPECT_LT(text.find("'mid'", list), text.find("'high'", list));
  EXPECT_NE(text.find("'high'", list), std::string::npos) << text;
  TSpinField copy;
  ReadFormText(text, &copy.Edit);
  ASSERT_EQ(copy.Edit.GetItems()->Count(), 3);
  EXPECT_EQ(copy.Edit.GetItems()->Get(1), "mid");
  EXPECT_EQ(copy.Edit.GetText(), "high");
  EXPECT_EQ(copy.Edit.GetValue(), 2.0L);
  EXPECT_EQ(copy.Changes, 0);
  // An empty list writes nothing.
  TStringList none;
  edit.SetItems(&none);
  EXPECT_EQ(WriteFormText(&edit).find("Items"), std::string::npos);
}

// Enter and Escape in the field press the form's default and cancel
// buttons; Enter types nothing into the field.
TEST_F(XwSpinEditTest, EnterAndEscapePressTheFormsDefaultAndCancelButtons) {
  TForm form(nullptr);
  form.SetClientSize(300, 120);
  auto* edit = new TXwSpinEdit(&form);
  edit->SetBounds(0, 0, 121, 24);
  edit->SetParent(form.Client());
  auto* panel = new ::TPanel(&form);
  panel->SetBounds(0, 40, 200, 40);
  panel->SetParent(form.Client());
  auto* ok = new TButton(&form);
  ok->SetBounds(0, 0, 80, 30);
  ok->Default = true;
  ok->SetParent(panel);
  auto* cancel = new TButton(&form);
  cancel->SetBounds(100, 40, 80, 30);
  cancel->Cancel = true;
  cancel->SetParent(form.Client());
  int oks = 0, cancels = 0;
  ok->OnClick = [&](TObject*) { ++oks; };
  cancel->OnClick = [&](TObject*) { ++cancels; };
  form.Show();
  PumpGtkEvents();
  FocusIn(edit->Entry());
  SendKey(edit->Entry(), GDK_KEY_Return);
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(cancels, 0);
  EXPECT_EQ(edit->GetText(), "0");
  SendKey(edit->Entry(), GDK_KEY_Escape);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(oks, 1);
  // A disabled or hidden button is not pressed.
  ok->SetEnabled(false);
  cancel->SetVisible(false);
  SendKey(edit->Entry(), GDK_KEY_Return);
  SendKey(edit->Entry(), GDK_KEY_Escape);
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(cancels, 1);
  // A field on no form presses nothing.
  TSpinField loose;
  SendKey(loose.Entry(), GDK_KEY_Return);
  EXPECT_EQ(loose.Edit.GetText(), "0");
}

// Reading right to left, the button sits at the left of the field and the
// text keeps clear of it there; back to left to right, both return.
// Left to right, the host ends at the client area's right edge; the button
// stands a pixel inside it and is as high as the client area: the diagonal
// kind a square of H - 4, the classic kind one up-down width less a pixel.
TEST_F(XwSpinEditTest, TheButtonStandsAtTheClientAreasRightEdge) {
  struct TCase {
    TSpinButtonKind Kind;
    int Width, Height;
  };
  for (const TCase& c :
       {TCase{bkDiagonal, 121, 24}, TCase{bkDiagonal, 80, 30}, TCase{bkClassic, 121, 24}}) {
    TSpinField field(c.Width, c.Height);
    field.Edit.SetButtonKind(c.Kind);
    TXwCustomSpinEdit& edit = field.Edit;
    const int h = c.Height - 4;
    const int buttonWidth = c.Kind == bkClassic ? UpDownWidth() - 1 : h;
    EXPECT_EQ(edit.ButtonWindow()->GetLeft() + edit.ButtonWindow()->GetWidth(), c.Width - 2);
    EXPECT_EQ(edit.ButtonWindow()->GetTop(), 2);
    EXPECT_EQ(edit.ButtonWindow()->GetHeight(), h);
    EXPECT_EQ(edit.Button()->GetLeft(), 1);
    EXPECT_EQ(edit.Button()->GetTop(), 0);
    EXPECT_EQ(edit.Button()->GetWidth(), buttonWidth) << c.Kind;
    EXPECT_EQ(edit.Button()->GetHeight(), h) << c.Kind;
  }
}

TEST_F(XwSpinEditTest, RightToLeftPutsTheButtonAtTheLeft) {
  for (TSpinButtonKind kind : {bkDiagonal, bkClassic, bkStandard}) {
    TSpinField field;
    field.Edit.SetButtonKind(kind);
    TXwCustomSpinEdit& edit = field.Edit;
    const int w = edit.GetWidth(), h = edit.GetHeight();
    ASSERT_FALSE(edit.UseRightToLeftReading());
    EXPECT_GT(edit.ButtonWindow()->GetLeft(), w / 2) << kind;
    EXPECT_EQ(edit.EditRect().Left, 0) << kind;
    gtk_widget_set_direction(edit.Handle(), GTK_TEXT_DIR_RTL);
    PumpGtkEvents();
    EXPECT_TRUE(edit.UseRightToLeftReading());
    EXPECT_EQ(gtk_widget_get_direction(field.Entry()), GTK_TEXT_DIR_RTL) << kind;
    EXPECT_EQ(edit.ButtonWindow()->GetLeft(), 2) << kind;
    const int bw = edit.ButtonWindow()->GetWidth();
    if (kind == bkStandard) {
      EXPECT_EQ(bw, UpDownWidth());
    } else {
      // The host reaches from the client area's left edge to H - 4, the
      // button fills it: a square.
      EXPECT_EQ(bw, h - 4) << kind;
      EXPECT_EQ(edit.Button()->GetWidth(), h - 4) << kind;
      EXPECT_EQ(edit.Button()->GetHeight(), h - 4) << kind;
    }
    EXPECT_EQ(edit.EditRect().Left, bw + 1) << kind;
    EXPECT_EQ(edit.EditRect().Right, w - 4 - 1) << kind;
    gtk_widget_set_direction(edit.Handle(), GTK_TEXT_DIR_LTR);
    PumpGtkEvents();
    EXPECT_GT(edit.ButtonWindow()->GetLeft(), w / 2) << kind;
    EXPECT_EQ(edit.EditRect().Left, 0) << kind;
    EXPECT_EQ(edit.EditRect().Right, w - 4 - 2 - edit.ButtonWindow()->GetWidth()) << kind;
  }
}

// The standard button is an up-down whose position rests at 0: a move to 1
// is a step up, to -1 a step down, and the position goes back to 0.
TEST_F(XwSpinEditTest, TheUpDownsThumbPositionStepsTheFieldAndReturnsToZero) {
  TSpinField field;
  field.Edit.SetButtonKind(bkStandard);
  TXwUpDown* upDown = field.Edit.UpDown();
  ASSERT_NE(upDown, nullptr);
  EXPECT_EQ(upDown->GetMin(), -1);
  EXPECT_EQ(upDown->GetMax(), 1);
  EXPECT_EQ(upDown->GetPosition(), 0);
  struct Case {
    int Position;
    const char* Text;
  } cases[] = {{1, "1"}, {1, "2"}, {-1, "1"}, {5, "2"}, {-7, "1"}, {0, "1"}};
  for (const Case& c : cases) {
    upDown->ThumbPosition(c.Position);
    EXPECT_EQ(field.Edit.GetText(), c.Text) << c.Position;
    EXPECT_EQ(upDown->GetPosition(), 0);
  }
  EXPECT_EQ(field.Changes, 5);
  // The upper half pressed with the mouse moves the position, which steps.
  GtkWidget* host = field.Edit.ButtonWindow()->Handle();
  SendButton(host, GDK_BUTTON_PRESS, 4, 2);
  SendButton(host, GDK_BUTTON_RELEASE, 4, 2);
  EXPECT_EQ(field.Edit.GetText(), "2");
  // A notification while one is handled is ignored.
  int clicks = 0;
  upDown->OnClick = [&](TObject*, TUDBtnType) {
    ++clicks;
    upDown->ThumbPosition(1);
  };
  upDown->ThumbPosition(-1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(upDown->GetPosition(), 0);
  // Its width stays the up-down width.
  upDown->SetBounds(0, 0, 40, 20);
  EXPECT_EQ(upDown->GetWidth(), UpDownWidth());
}

}  // namespace
