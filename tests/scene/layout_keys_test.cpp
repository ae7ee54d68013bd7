// Keys sent through the X server under the keyboard layouts of other
// countries: a box takes what the key types on the layout in force, as a GTK
// entry beside it does. Shift with a digit key types the layout's symbol;
// the keypad's decimal key typing "." with Shift carries no Delete; Ctrl
// with a digit types nothing; digits of other scripts are the digits they
// are in the boxes of numbers.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/XwSpinEdit.h"
#include "controls/zr_controls_register.h"
#include "controls/zr_number_box.h"
#include "controls/zr_text_box.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_scene.h"
#include "scene/zr_scene_unit.h"
#include "tests/scene/scene_form.h"
#include "tests/scene/visual_scene.h"
#include "tests/support/InputMethods.h"
#include "tests/support/Keymap.h"
#include "tests/support/RunCommand.h"
#include "tests/support/Waits.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/XInput.h"

namespace layout_keys {

// The display's keyboard layout for one test ("fr -variant oss"), then the
// layout and variant it had before.
class TLayoutInForce {
 public:
  explicit TLayoutInForce(const std::string& Arguments) {
    const std::string query = RunCommand("setxkbmap -query").Output;
    FLayout = Field(query, "layout:");
    FVariant = Field(query, "variant:");
    Ok = RunCommand("setxkbmap " + Arguments).Status == 0;
  }
  ~TLayoutInForce() {
    RunCommand("setxkbmap -layout '" + (FLayout.empty() ? "us" : FLayout) + "' -variant '" +
               FVariant + "'");
  }
  bool Ok = false;

 private:
  static std::string Field(const std::string& Query, const std::string& Name) {
    const size_t at = Query.find(Name);
    if (at == std::string::npos) return "";
    const size_t from = Query.find_first_not_of(' ', at + Name.size());
    return Query.substr(from, Query.find('\n', from) - from);
  }
  std::string FLayout, FVariant;
};

// Whether GDK reads a key of the keyboard as giving the key value.
bool KeymapHas(unsigned KeyVal) {
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  const bool found = gdk_keymap_get_entries_for_keyval(
      gdk_keymap_get_for_display(gdk_display_get_default()), KeyVal, &keys, &count);
  g_free(keys);
  return found && count > 0;
}

class LayoutKeysTest : public VisualTest, public TSceneForm {
 public:
  static void SetUpTestSuite() {
    StartSceneForms();
    RegisterStandardControls();
    UseInputMethod("gtk-im-context-simple");
  }

 protected:
  LayoutKeysTest() : TSceneForm(700, 200, 460) {
    Text = Box<TzrTextBox>(10, 10, 200, 26);
    Number = Box<TzrNumberBox>(10, 50, 200, 26);
    Number->SetMax(1e9f);
    SpinEdit = new TXwSpinEdit(&Form);
    SpinEdit->SetBounds(480, 10, 200, 26);
    SpinEdit->SetParent(Form.Client());
    SpinEdit->SetMaxValue(1e8);
  }

  // Shows the form with a GTK entry below the spin edit, and waits until it
  // holds the keyboard.
  void ShowForm() {
    ASSERT_NO_FATAL_FAILURE(ShowHoldingKeyboard(Form, View));
    PutEntryBeside(View->Handle(), 480, 60, Entry);
  }

  void Keys(const std::function<void()>& Send) {
    Send();
    ASSERT_TRUE(XInputHandled()) << XInputReport();
    ASSERT_TRUE(WaitWindowPainted(View->Handle()));
  }

  void ClickWidget(GtkWidget* W) {
    int x = 0, y = 0;
    ASSERT_TRUE(XWidgetPoint(W, 20, 12, x, y));
    XClickAt(x, y);
    ASSERT_TRUE(XInputHandled()) << XInputReport();
  }

  void ClickOn(TzrVisualObject* Node) {
    const TzrRect r = Node->GetAbsoluteRect();
    int x = 0, y = 0;
    ASSERT_TRUE(XWidgetPoint(View->Handle(), r.Left + 40, r.Top + 12, x, y));
    XClickAt(x, y);
    ASSERT_TRUE(XInputHandled()) << XInputReport();
  }

  // The text a scene box holds after the keys, started from Start with the
  // caret at Caret (the whole text selected when Caret is negative).
  std::u16string SceneBoxGets(TzrCustomTextBox* B, const std::u16string& Start, int Caret,
                              const std::function<void()>& Send) {
    B->SetText(Start);
    ClickOn(B);
    if (Caret < 0) {
      B->SelectAll();
    } else {
      B->SetSelLength(0);
      B->SetCaretPosition(Caret);
    }
    Keys(Send);
    return B->GetText();
  }

  // The same for a GTK entry (the test's own or the spin edit's).
  std::u16string EntryGets(GtkWidget* E, const std::u16string& Start, int Caret,
                           const std::function<void()>& Send) {
    gtk_entry_set_text(GTK_ENTRY(E), UTF16ToUTF8(Start).c_str());
    ClickWidget(E);
    if (Caret < 0)
      gtk_editable_select_region(GTK_EDITABLE(E), 0, -1);
    else
      gtk_editable_set_position(GTK_EDITABLE(E), Caret);
    Keys(Send);
    return UTF8ToUTF16(gtk_entry_get_text(GTK_ENTRY(E)));
  }

  TzrTextBox* Text = nullptr;
  TzrNumberBox* Number = nullptr;
  TXwSpinEdit* SpinEdit = nullptr;
  GtkWidget* Entry = nullptr;
};

// The same keys on four layouts, with Shift: the text box takes the symbols
// a GTK entry takes ("^!@(" on us), the number box refuses them and takes
// the digits French Shift gives. With NumLock off, Shift with the keypad's
// decimal key of fr(oss) and be(oss) types "." in front of "110" and deletes
// nothing. Ctrl with a digit types nothing.
TEST_F(LayoutKeysTest, AKeyTypesWhatTheLayoutInForceGivesIt) {
  const auto shiftDigits = [] {
    for (unsigned long key : {XK_6, XK_1, XK_2, XK_9}) XKey(key, true);
  };
  const auto shiftPadDecimal = [] { XKey(XK_KP_Delete, true); };
  const auto ctrlDigit = [] { XKey(XK_1, false, true); };
  // The keys of 6 and of the keypad's decimal key.
  constexpr unsigned kSix = 15, kPadDecimal = 91;
  const struct {
    const char* Layout;
    unsigned Code;  // a key that GDK reads as KeyVal, with Shift, once the layout is in force
    bool Shift;
    unsigned KeyVal;
    bool NumLock;
    std::function<void()> Send;
    const char16_t* Start;
    int Caret;
    const char16_t* Typed;   // what a GTK entry and the text box hold after
    const char16_t* Number;  // what the number box holds
  } cases[] = {
      {"-layout us", kSix, true, GDK_KEY_asciicircum, true, shiftDigits, u"", -1, u"^!@(", u"0"},
      {"-layout de", kSix, true, GDK_KEY_ampersand, true, shiftDigits, u"", -1, u"&!\")", u"0"},
      {"-layout ru", kSix, true, GDK_KEY_colon, true, shiftDigits, u"", -1, u":!\"(", u"0"},
      {"-layout fr", kSix, true, GDK_KEY_6, true, shiftDigits, u"", -1, u"6129", u"6129"},
      {"-layout fr -variant oss", kPadDecimal, true, GDK_KEY_period, false, shiftPadDecimal, u"110",
       0, u".110", u".110"},
      {"-layout be -variant oss", kSix, false, GDK_KEY_section, false, shiftPadDecimal, u"110", 0,
       u".110", u".110"},
      {"-layout us", kSix, true, GDK_KEY_asciicircum, true, ctrlDigit, u"5", 1, u"5", u"5"},
  };
  ShowForm();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Layout);
    const TLayoutInForce layout(c.Layout);
    ASSERT_TRUE(layout.Ok) << "setxkbmap " << c.Layout;
    ASSERT_TRUE(PumpUntil([&] { return KeyValAt(c.Code, c.Shift) == c.KeyVal; }))
        << "GDK reads no new layout";
    if (NumLockOn() != c.NumLock) Keys([] { XKey(XK_Num_Lock); });
    ASSERT_TRUE(PumpUntil([&] { return NumLockOn() == c.NumLock; })) << "NumLock";
    EXPECT_EQ(UTF16ToUTF8(EntryGets(Entry, c.Start, c.Caret, c.Send)), UTF16ToUTF8(c.Typed))
        << "the GTK entry";
    EXPECT_EQ(UTF16ToUTF8(SceneBoxGets(Text, c.Start, c.Caret, c.Send)), UTF16ToUTF8(c.Typed))
        << "the text box";
    EXPECT_EQ(UTF16ToUTF8(SceneBoxGets(Number, c.Start, c.Caret, c.Send)), UTF16ToUTF8(c.Number))
        << "the number box";
  }
}

// The keys of 3 and 4 on an Arabic, a Persian and a Devanagari layout type
// those scripts' digits: a GTK entry and the text box take them as they are,
// the number box and the spin edit as the digits 3 and 4.
TEST_F(LayoutKeysTest, DigitsOfOtherScriptsAreTheDigitsTheyAreInABoxOfNumbers) {
  const struct {
    const char* Layout;
    unsigned Three, Four;
    const char16_t* Typed;
  } cases[] = {
      {"-layout ara -variant digits", GDK_KEY_Arabic_3, GDK_KEY_Arabic_4, u"\u0663\u0664"},
      {"-layout ir", GDK_KEY_Farsi_3, GDK_KEY_Farsi_4, u"\u06F3\u06F4"},
      {"-layout in -variant deva", 0x1000969, 0x100096A, u"\u0969\u096A"},
  };
  ShowForm();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Layout);
    const TLayoutInForce layout(c.Layout);
    ASSERT_TRUE(layout.Ok) << "setxkbmap " << c.Layout;
    ASSERT_TRUE(PumpUntil([&] { return KeymapHas(c.Three) && KeymapHas(c.Four); }))
        << "GDK reads no key of those digits";
    const unsigned three = c.Three, four = c.Four;
    const auto send = [three, four] {
      XKey(three);
      XKey(four);
    };
    // The keys reach X once its own copy of the keyboard's map has the
    // layout too: a GTK entry shows when.
    std::u16string entry;
    for (int i = 0; i < 20 && entry != c.Typed; ++i) entry = EntryGets(Entry, u"7", -1, send);
    EXPECT_EQ(UTF16ToUTF8(entry), UTF16ToUTF8(c.Typed)) << "the GTK entry";
    EXPECT_EQ(UTF16ToUTF8(SceneBoxGets(Text, u"7", -1, send)), UTF16ToUTF8(c.Typed));
    EXPECT_EQ(UTF16ToUTF8(SceneBoxGets(Number, u"7", -1, send)), "34");
    SpinEdit->SetValue(7);
    EXPECT_EQ(UTF16ToUTF8(EntryGets(SpinEdit->Entry(), u"7", -1, send)), "34") << "spin edit";
  }
}

}  // namespace layout_keys
