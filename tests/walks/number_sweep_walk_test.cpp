// Every box that takes a number, in every window, typed into through the X
// server under de_DE.UTF-8 and in C: "2,5", "2.5", "-1", a value beyond the
// box's limits, and pastes of " 2.5 " (Shift+Insert), " 3 " (Ctrl+V) and
// " 4 " (the primary selection, by a middle click); and "ab3c4" typed, pasted
// and middle-clicked, which each box takes as 34, as typing keeps only the
// characters it takes (the RPM window's fields refuse such a paste whole).
// The boxes are listed from
// the forms (and, for the parameter pages, from the demo models' numeric
// items), so a box added to a form is swept without a new test. After each
// input the box holds the number meant (held to its limits), or it refused
// the text and shows the number it held; and what the program then uses (the
// governor computation, the calculator's outputs, the RPM chart, the page's
// value) is the number the box shows. The clipboard keys then act in each box
// as in a text box: Ctrl+A selects its text (the primary selection holds it),
// Ctrl+C and Ctrl+Insert copy it, Ctrl+X and Shift+Delete cut it (a box that
// only shows a value copies), and a paste puts it back.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/GearCalculator.h"
#include "app/GearCalculatorKeys.h"
#include "app/GovernorCalc.h"
#include "app/GovernorValues.h"
#include "app/frmInterface.h"
#include "app/frmSpeed.h"
#include "chart/Chart.h"
#include "chart/ChartAxis.h"
#include "controls/XwSpinEdit.h"
#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_combo_text_box.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_number_box.h"
#include "controls/zr_objects_path.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_control.h"
#include "pages/PageDefinition.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_strings.h"
#include "tests/support/DisplayLocks.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/XInput.h"
#include "tests/walks/form_boxes.h"
#include "tests/walks/page_walk.h"

namespace {

using walk::TFormObject;

// How a box takes a number, by its class (and, for the calculator's text
// boxes, by the number the calculator gives it: inputs 1-6 whole numbers,
// 7-9 cell voltages, 10-19 outputs).
enum class TKind { NumberBox, SpinBox, SpinEdit, CalcWhole, CalcVoltage };

std::optional<TKind> KindOf(const TFormObject& Object) {
  static const std::map<std::string, TKind> classes = {
      {"TzrNumberBox", TKind::NumberBox}, {"TzrHudNumberBox", TKind::NumberBox},
      {"TzrSpinBox", TKind::SpinBox},     {"TzrHudSpinBox", TKind::SpinBox},
      {"TXwSpinEdit", TKind::SpinEdit},
  };
  if (auto found = classes.find(Object.Class); found != classes.end()) return found->second;
  const bool calculator = Object.Name.rfind("calcTextBox", 0) == 0;
  if (!calculator || Object.Tag < 1 || Object.Tag > 9) return std::nullopt;
  return Object.Tag <= 6 ? TKind::CalcWhole : TKind::CalcVoltage;
}

// The toolkit's own design editors: the program's windows never open them.
bool DesignEditor(const std::string& Form) { return Form.rfind("Tzr", 0) == 0; }

std::vector<TFormObject> NumberBoxes(const std::string& Form) {
  std::vector<TFormObject> boxes;
  for (const TFormObject& object : walk::FormObjects())
    if (object.Form == Form && KindOf(object)) boxes.push_back(object);
  return boxes;
}

// How an input reaches the box: typed, or pasted with Shift+Insert, Ctrl+V
// or a middle click (the primary selection, into the emptied box).
enum class TEntry { Typed, ShiftInsert, CtrlV, Middle };

// What is typed or pasted, and the number it means under de_DE and in C
// (none: it is no number there). "Over" is the box's maximum and one.
struct TInput {
  std::string Name;
  std::string Text;
  TEntry Entry = TEntry::Typed;
  std::optional<double> German, Plain;
};

std::vector<TInput> Inputs(std::optional<double> Max) {
  std::vector<TInput> inputs = {
      {"comma", "2,5", TEntry::Typed, 2.5, std::nullopt},
      {"point", "2.5", TEntry::Typed, 2.5, 2.5},
      {"minus", "-1", TEntry::Typed, -1, -1},
  };
  if (Max) {
    const double over = std::floor(*Max) + 1;
    inputs.push_back({"over", IntToStr(int64_t(over)), TEntry::Typed, over, over});
  }
  inputs.push_back({"paste", " 2.5 ", TEntry::ShiftInsert, 2.5, 2.5});
  inputs.push_back({"ctrl-v", " 3 ", TEntry::CtrlV, 3, 3});
  inputs.push_back({"middle click", " 4 ", TEntry::Middle, 4, 4});
  inputs.push_back({"letters", "ab3c4", TEntry::Typed, 34, 34});
  inputs.push_back({"letters ctrl-v", "ab3c4", TEntry::CtrlV, 34, 34});
  inputs.push_back({"letters middle click", "ab3c4", TEntry::Middle, 34, 34});
  return inputs;
}

// The number a box's text shows, without a unit after it ("2,8V", "3伏").
std::optional<double> ShownNumber(std::string Text) {
  Text.erase(Text.find_last_of("0123456789") + 1);
  double value = 0;
  if (!TryUserStrToFloat(Text, value)) return std::nullopt;
  return value;
}

double Clamped(double Value, double Min, double Max) { return std::min(std::max(Value, Min), Max); }

// Whether the object and all it sits in are visible.
bool Showing(TzrObject* Object) {
  for (; Object; Object = Object->GetParent())
    if (auto* visual = dynamic_cast<TzrVisualObject*>(Object); visual && !visual->GetVisible())
      return false;
  return true;
}

// The drop-down arrow drawn in a combo text box's style.
TzrVisualObject* ArrowOf(TzrObject* Object) {
  if (auto* path = dynamic_cast<TzrPath*>(Object)) return path;
  for (int i = 0; i < Object->GetChildrenCount(); ++i)
    if (TzrVisualObject* found = ArrowOf(Object->GetChild(i))) return found;
  return nullptr;
}

class NumberSweep : public walk::TPageWalk {
 protected:
  // The parameter: de_DE.UTF-8 with the Chinese texts, or C.UTF-8 with the
  // English ones. The program started under the suite's locale; the sweep
  // puts its own in force before any window shows a number.
  bool German() const { return GetParam(); }
  void SetUp() override {
    TPageWalk::SetUp();
    const char* locale = German() ? "de_DE.UTF-8" : "C.UTF-8";
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
    ASSERT_EQ(UserDecimalSeparator(), German() ? "," : ".");
  }

  std::optional<double> Meant(const TInput& Input) const {
    return German() ? Input.German : Input.Plain;
  }

  // Keys through X, then the program handles them.
  void Keys(std::initializer_list<std::pair<unsigned long, bool>> Keys) {
    WaitKeyboard();
    for (const auto& [key, shift] : Keys) XKey(key, shift);
    WaitHandled();
  }
  void SelectAllByKeys() { Keys({{XK_Home, false}, {XK_End, true}}); }
  // The input into the focused box; a middle click empties the box first
  // (it pastes where it clicks, beside what the box holds) and then clicks
  // at Middle.
  void Enter(const TInput& Input, const std::function<void()>& Middle = nullptr) {
    switch (Input.Entry) {
      case TEntry::Typed:
        Type(Input.Text);
        return;
      case TEntry::ShiftInsert:
        Clipboard()->SetAsText(UTF8ToUTF16(Input.Text));
        Keys({{XK_Insert, true}});
        return;
      case TEntry::CtrlV:
        Clipboard()->SetAsText(UTF8ToUTF16(Input.Text));
        Key(XK_v, false, true);
        return;
      case TEntry::Middle:
        ASSERT_TRUE(Middle) << "no place for the middle click";
        Keys({{XK_BackSpace, false}});
        PrimarySelection()->SetAsText(UTF8ToUTF16(Input.Text));
        Middle();
        return;
    }
  }

  // The clipboard keys in the focused box, whose text Text gives: Ctrl+A
  // selects it all and the primary selection holds it; Ctrl+C and
  // Ctrl+Insert copy it; Ctrl+X and Shift+Delete cut it (Cuts: the text
  // changes; else it stays) and Ctrl+V and Shift+Insert put it back. Each
  // step starts from the clipboard holding another text. Same gives what
  // must match: the text itself, or the number it shows where the box
  // writes a number typed in its own way until it is left (the calculator's
  // "4,0V" is "4V" while typed).
  void ExpectClipboardKeys(
      const std::function<std::string()>& Text, bool Cuts, const std::string& What,
      const std::function<std::string(const std::string&)>& Same = [](const std::string& S) {
        return S;
      }) {
    const std::string held = Same(Text());
    ASSERT_FALSE(held.empty()) << What;
    const auto selectAll = [&] {
      PrimarySelection()->SetAsText(u"primary");
      Key(XK_a, false, true);
      EXPECT_EQ(Same(UTF16ToUTF8(PrimarySelection()->GetAsText())), held) << What << " Ctrl+A";
    };
    const auto copied = [&](unsigned long Sym, bool Shift, bool Ctrl, const char* Name) {
      selectAll();
      Clipboard()->SetAsText(u"other");
      Key(Sym, Shift, Ctrl);
      EXPECT_EQ(Same(UTF16ToUTF8(Clipboard()->GetAsText())), held) << What << " " << Name;
    };
    const auto cut = [&](unsigned long Sym, bool Shift, bool Ctrl, const char* Name,
                         unsigned long PasteSym, bool PasteShift, bool PasteCtrl) {
      const std::string before = Text();
      copied(Sym, Shift, Ctrl, Name);
      if (!Cuts) {
        EXPECT_EQ(Same(Text()), held) << What << " " << Name << " changed a box that shows a value";
        return;
      }
      EXPECT_NE(Text(), before) << What << " " << Name << " left the text";
      Key(PasteSym, PasteShift, PasteCtrl);
      EXPECT_EQ(Same(Text()), held) << What << " " << Name << ", then a paste";
    };
    copied(XK_c, false, true, "Ctrl+C");
    copied(XK_Insert, false, true, "Ctrl+Insert");
    cut(XK_x, false, true, "Ctrl+X", XK_v, false, true);
    cut(XK_Delete, true, false, "Shift+Delete", XK_Insert, true, false);
  }

  std::string What(const TFormObject& Box, const TInput& Input) const {
    return Box.Form + "." + Box.Name + " " + Input.Name + " \"" + Input.Text + "\"";
  }

  TClipboardLock ClipboardLock;
};

// ---------------------------------------------------------------- main window

class MainWindowSweep : public NumberSweep {
 protected:
  // The demo models, as the Version menu offers them (each a model section).
  std::vector<std::string> Demos() const {
    std::vector<std::string> demos;
    for (int i = 0; i < TPeer::Version1(*Form)->Count(); ++i)
      if (!TPeer::Version1(*Form)->Items(i)->GetHint().empty())
        demos.push_back(TPeer::Version1(*Form)->Items(i)->GetHint());
    return demos;
  }

  // A click on each navigation entry the model offers, until the box shows.
  bool ShowByEntries(TzrVisualObject* Box) {
    for (int entry = 1; entry <= 11 && !Showing(Box); ++entry) {
      auto* item = Find<TzrListBoxItem>("ListBoxItem" + std::to_string(entry));
      if (item && item->ListBox() == TPeer::ListBox1(*Form) && Showing(item)) Click(Scene, item);
    }
    return Showing(Box);
  }

  // Shows the main-window page that holds the box: through the entries of
  // the model in use, else of the first demo model that offers it.
  void ShowPageOf(const std::string& Name) {
    auto* box = Find<TzrVisualObject>(Name);
    if (box && ShowByEntries(box)) return;
    for (const std::string& demo : Demos()) {
      if (demo == FDemo) continue;
      ASSERT_NO_FATAL_FAILURE(PickDemo(demo));
      FDemo = demo;
      box = Find<TzrVisualObject>(Name);
      if (box && ShowByEntries(box)) return;
    }
    FAIL() << Name << ": no demo model's navigation entry shows it";
  }
  std::string FDemo;

  // A box the page keeps disabled until a choice of its is made.
  void Reach(TzrControl* Box) {
    static const std::map<std::string, std::string> choices = {
        {"nbCB", "rbCB"}, {"nbDJC", "rbDJC"}, {"nbZC", "rbDJC"}};
    if (Box->GetEnabled()) return;
    const auto choice = choices.find(Box->GetName());
    ASSERT_NE(choice, choices.end()) << Box->GetName() << " is disabled: which choice enables it?";
    Click(Scene, Find<TzrVisualObject>(choice->second));
    ASSERT_TRUE(Box->GetEnabled()) << Box->GetName();
  }

  // The governor computation from the numbers the page's boxes show, and
  // the read-outs: the maximum and each required-speed row.
  void ExpectGovernorUsesShownNumbers(const std::string& What) {
    const auto shown = [](TzrNumberBox* Box) {
      return ShownNumber(UTF16ToUTF8(Box->GetText())).value_or(-1);
    };
    TGovernorControls controls;
    controls.Poles = shown(TPeer::Governor(*Form).nbPoles);
    controls.ByTeeth = TPeer::Governor(*Form).rbDJC->GetIsChecked();
    controls.PinionTeeth = shown(TPeer::Governor(*Form).nbDJC);
    controls.MainGearTeeth = shown(TPeer::Governor(*Form).nbZC);
    controls.DirectRatio = shown(TPeer::Governor(*Form).nbCB);
    const int32_t max = ComputeGovernorValues(TPeer::GovernorBase(*Form), controls).MaxRpm;
    EXPECT_EQ(TPeer::GovernorMaxRpm(*Form), max) << What;
    EXPECT_EQ(ShownNumber(UTF16ToUTF8(TPeer::Governor(*Form).lblHighRPM->GetText())), double(max))
        << What;
    TzrNumberBox* const rows[] = {TPeer::Governor(*Form).nbRPM1, TPeer::Governor(*Form).nbRPM2,
                                  TPeer::Governor(*Form).nbRPM3};
    for (int row = 0; row < 3; ++row)
      EXPECT_EQ(UTF16ToUTF8(TPeer::Governor(*Form).lblRP[row]->GetText()),
                RequiredSpeedRow(shown(rows[row]), max).Text)
          << What << " row " << row;
  }

  // The calculator's outputs from the texts its input boxes show.
  void ExpectCalculatorUsesShownNumbers(const std::string& What) {
    TGearFields fields;
    for (int n = 1; n <= kGearFieldCount; ++n)
      fields.Box(n) = TPeer::Calculator(*Form).CalcBoxText(n);
    const TGearResult result = RecalculateGear(fields);
    ASSERT_TRUE(result.InputsRead) << What;
    for (int n : {10, 11, 12, 13, 14, 15, 18, 19})
      EXPECT_EQ(ShownNumber(UTF16ToUTF8(TPeer::Calculator(*Form).CalcBox(n)->GetText())),
                ShownNumber(fields.Box(n)))
          << What << " output " << n;
  }

  // A governor-page number box: the text selected by keys, the input typed
  // or pasted, Enter commits.
  void SweepNumberBox(const TFormObject& Object) {
    ASSERT_NO_FATAL_FAILURE(ShowPageOf(Object.Name));
    auto* box = Find<TzrNumberBox>(Object.Name);
    ASSERT_NE(box, nullptr) << Object.Name;
    ASSERT_NO_FATAL_FAILURE(Reach(box));
    const bool whole = box->GetValueType() == zrValueInteger;
    for (const TInput& input : Inputs(box->GetMax())) {
      const std::string what = What(Object, input);
      const float held = box->GetValue();
      Click(Scene, box);
      SelectAllByKeys();
      Enter(input, [&] { Click(Scene, box, 2); });
      Keys({{XK_Return, false}});
      std::optional<double> meant = Meant(input);
      if (meant && whole && *meant != std::trunc(*meant)) meant.reset();
      const double expected = meant ? Clamped(*meant, box->GetMin(), box->GetMax()) : held;
      EXPECT_FLOAT_EQ(box->GetValue(), float(expected)) << what;
      EXPECT_EQ(ShownNumber(UTF16ToUTF8(box->GetText())), double(box->GetValue())) << what;
      ExpectGovernorUsesShownNumbers(what);
    }
    const float value = box->GetValue();
    Click(Scene, box);
    ExpectClipboardKeys([box] { return UTF16ToUTF8(box->GetText()); }, true, Object.Name);
    Keys({{XK_Return, false}});
    EXPECT_FLOAT_EQ(box->GetValue(), value) << Object.Name << " after the clipboard keys";
  }

  // A calculator input box: a click selects its text, the input is typed
  // or pasted (the box's key handler types what is pasted, as typing would
  // enter it) and a click on another box leaves it.
  void SweepCalculatorBox(const TFormObject& Object, TKind Kind) {
    ASSERT_NO_FATAL_FAILURE(ShowPageOf(Object.Name));
    auto* box = Find<TzrCustomTextBox>(Object.Name);
    ASSERT_NE(box, nullptr) << Object.Name;
    TzrCustomTextBox* elsewhere = TPeer::Calculator(*Form).CalcBox(Object.Tag == 1 ? 2 : 1);
    if (Kind == TKind::CalcVoltage) {
      ASSERT_NO_FATAL_FAILURE(ChooseOther(box));
    }
    const std::optional<double> max =
        Kind == TKind::CalcWhole ? std::optional<double>(kCalcMaxValue) : std::nullopt;
    for (const TInput& input : Inputs(max)) {
      const std::string what = What(Object, input);
      const std::optional<double> held = ShownNumber(UTF16ToUTF8(box->GetText()));
      ASSERT_TRUE(held) << what << ": " << UTF16ToUTF8(box->GetText());
      Click(Scene, box);
      Enter(input, [&] { Click(Scene, box, 2); });
      Click(Scene, elsewhere);
      std::optional<double> meant = Meant(input);
      if (meant && *meant < 0) meant.reset();
      if (meant && Kind == TKind::CalcWhole && *meant != std::trunc(*meant)) meant.reset();
      const double expected = meant ? std::min(*meant, double(max.value_or(*meant))) : *held;
      const std::string shown = UTF16ToUTF8(box->GetText());
      EXPECT_EQ(ShownNumber(shown), expected) << what << ": " << shown;
      EXPECT_TRUE(
          CalcInputHoldsNumber(Object.Tag, TPeer::Calculator(*Form).CalcBoxText(Object.Tag)))
          << what;
      ExpectCalculatorUsesShownNumbers(what);
    }
    Click(Scene, box);
    ExpectClipboardKeys([box] { return UTF16ToUTF8(box->GetText()); }, true, Object.Name,
                        [](const std::string& S) {
                          const std::optional<double> number = ShownNumber(S);
                          return number ? std::to_string(*number) : S;
                        });
    Click(Scene, elsewhere);
    EXPECT_TRUE(CalcInputHoldsNumber(Object.Tag, TPeer::Calculator(*Form).CalcBoxText(Object.Tag)))
        << Object.Name;
    ExpectCalculatorUsesShownNumbers(Object.Name + " after the clipboard keys");
  }

  // A spin box takes no typing: with the focus in it, nothing typed or
  // pasted changes its value or its text; its text is copied as a read-only
  // box's is.
  void SweepSpinBox(TzrSpinBox* Spin, const TFormObject& Object) {
    ASSERT_TRUE(Spin->GetIsFocused()) << Object.Name;
    for (const TInput& input : Inputs(Spin->GetMax())) {
      const float value = Spin->GetValue();
      const std::u16string text = Spin->GetText();
      Enter(input, [&] { Click(Scene, Spin, 2); });
      EXPECT_EQ(Spin->GetValue(), value) << What(Object, input);
      EXPECT_EQ(Spin->GetText(), text) << What(Object, input);
    }
    EXPECT_FLOAT_EQ(float(ShownNumber(UTF16ToUTF8(Spin->GetText())).value_or(-1)),
                    Spin->GetValue());
    const float value = Spin->GetValue();
    ExpectClipboardKeys([Spin] { return UTF16ToUTF8(Spin->GetText()); }, false, Object.Name);
    EXPECT_EQ(Spin->GetValue(), value) << Object.Name << " after the clipboard keys";
  }

  // A battery box takes typing only while "Other" is chosen from its list,
  // which a click on the box's arrow opens.
  void ChooseOther(TzrCustomTextBox* Box) {
    auto* combo = dynamic_cast<TzrComboTextBox*>(Box);
    ASSERT_NE(combo, nullptr) << Box->GetName();
    const int other = kOtherBatteryEntry;
    TzrVisualObject* arrow = ArrowOf(combo->GetResourceLink());
    ASSERT_NE(arrow, nullptr) << Box->GetName();
    Click(Scene, arrow);
    ASSERT_TRUE(ListShown(combo->GetPopup())) << "the list did not open";
    Click(combo->GetPopup()->GetPopupScene(), combo->GetListBox()->ItemByIndex(other));
    ASSERT_EQ(combo->GetItemIndex(), other);
  }
};

// The numeric items of the demo models in the shipped language file: the
// page builder gives each a spin box beside its list.
std::map<std::string, std::vector<int>> NumericItems(const std::string& LangFile,
                                                     const std::vector<std::string>& Demos) {
  TMemIniFile ini(LangFile);
  std::map<std::string, std::vector<int>> items;
  for (const std::string& demo : Demos)
    for (int n = 1; n <= ini.ReadInteger(demo, "item", 0); ++n) {
      const int mode = ini.ReadInteger(demo, "item" + std::to_string(n) + "_mode", 0);
      if (mode == imComboSpin || mode == imComboSpinTenths) items[demo].push_back(n - 1);
    }
  return items;
}

TEST_P(MainWindowSweep, EveryNumberBoxOfTheMainWindow) {
  SkipLeakCheckAtExit();  // the calculator page's help is a web view
  StartWindow();
  const std::vector<TFormObject> boxes = NumberBoxes("frmInterface");
  ASSERT_FALSE(boxes.empty());
  for (const TFormObject& object : boxes) {
    SCOPED_TRACE(object.Name);
    switch (*KindOf(object)) {
      case TKind::NumberBox:
        SweepNumberBox(object);
        break;
      case TKind::CalcWhole:
      case TKind::CalcVoltage:
        SweepCalculatorBox(object, *KindOf(object));
        break;
      case TKind::SpinBox:
        ASSERT_NO_FATAL_FAILURE(ShowPageOf(object.Name));
        Click(Scene, Find<TzrSpinBox>(object.Name));
        SweepSpinBox(Find<TzrSpinBox>(object.Name), object);
        break;
      default:
        ADD_FAILURE() << object.Name << ": the sweep drives no " << object.Class
                      << " in the main window";
    }
  }
}

// The spin box of each numeric item of the demo models takes no typing: with
// the item's custom value chosen (the list's last entry), nothing typed or
// pasted changes it, nor the value the page would write.
TEST_P(MainWindowSweep, EveryParameterPageSpinBox) {
  StartWindow();
  const auto items = NumericItems((Folder.Path() / "lang.ini").string(), Demos());
  ASSERT_FALSE(items.empty());
  for (const auto& [demo, numbers] : items) {
    ASSERT_NO_FATAL_FAILURE(PickDemo(demo));
    FDemo = demo;
    for (int n : numbers) {
      const std::string name = "eItem" + std::to_string(n);
      SCOPED_TRACE(demo + " " + name);
      ASSERT_NO_FATAL_FAILURE(ShowPageOf(name));
      auto* spin = Find<TzrSpinBox>(name);
      auto* combo = Find<TzrStringComboBox>("cbItem" + std::to_string(n));
      ASSERT_TRUE(spin && combo);
      ASSERT_NE(OpenList(Scene, combo), 0u) << "the list did not open";
      ASSERT_NO_FATAL_FAILURE(ClickEntry(combo, combo->GetItems()->GetCount() - 1));
      ASSERT_TRUE(
          PumpMessagesUntil([&] { return spin->GetEnabled() && spin->GetIsFocused(); }, 2000));
      SweepSpinBox(spin, {demo, name, "TzrSpinBox", 0, {}});
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Locale, MainWindowSweep, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "German" : "Plain"; });

// ---------------------------------------------------------------- RPM window

class RpmWindowSweep : public NumberSweep {
 protected:
  // The Ardent demo's governor page and its chart button; the window is
  // kept open beside the walk as while the report captures pages.
  TfrmSpeed* OpenSpeedWindow() {
    StartWindow();
    PickDemo("Ardent_V4 DEMO-ARD80_V2");
    Click(Scene, Find<TzrListBoxItem>("ListBoxItem4"));
    return OpenSpeedWindowBeside();
  }

  // The number a field holds after the input: typing keeps only the
  // characters it takes ("+", "-", the digits, and in a real field one
  // decimal separator: "." or the locale's), the others refused; a paste
  // holding one it refuses (blanks around the number aside) changes nothing.
  std::optional<double> KeptNumber(const TInput& Input, bool Whole) const {
    std::string kept;
    bool separated = false;
    const size_t first = Input.Text.find_first_not_of(' ');
    const size_t last = Input.Text.find_last_not_of(' ');
    for (size_t i = first; first != std::string::npos && i <= last; ++i) {
      const char c = Input.Text[i];
      const bool mark = c == '.' || (German() && c == ',');
      if ((c >= '0' && c <= '9') || c == '+' || c == '-') {
        kept += c;
      } else if (mark && !Whole && !separated) {
        kept += c;
        separated = true;
      } else if (Input.Entry != TEntry::Typed) {
        return std::nullopt;
      }
    }
    double value = 0;
    if (!TryUserStrToFloat(kept, value)) return std::nullopt;
    return value;
  }

  // The chart drawn from the numbers the two fields show.
  static void ExpectChartUsesShownNumbers(TfrmSpeed& Window, const std::string& What) {
    const std::optional<double> poles = ShownNumber(Window.editPloes->GetText());
    const std::optional<double> ratio = ShownNumber(Window.editRadio->GetText());
    ASSERT_TRUE(poles && ratio) << What;
    const int32_t rpm = GovernorMotorMaxRpm(kDemoGovernorBase, int32_t(*poles));
    const int32_t prop = GovernorMaxRpm(kDemoGovernorBase, int32_t(*poles), float(*ratio));
    EXPECT_EQ(Window.RpmMax(), rpm) << What;
    EXPECT_EQ(Window.PropRpmMax(), prop) << What;
    // A speed of 0 keeps an axis of height 1, so that its 0 stays at the floor.
    EXPECT_EQ(Window.SpeedChart->GetLeftAxis()->GetMaximum(), std::max(rpm, 1)) << What;
    EXPECT_EQ(Window.SpeedChart->GetRightAxis()->GetMaximum(), std::max(prop, 1)) << What;
  }
};

TEST_P(RpmWindowSweep, EveryNumberBoxOfTheRpmWindow) {
  TfrmSpeed* window = OpenSpeedWindow();
  ASSERT_NE(window, nullptr);
  const std::vector<TFormObject> boxes = NumberBoxes("frmSpeed");
  ASSERT_FALSE(boxes.empty());
  for (const TFormObject& object : boxes) {
    SCOPED_TRACE(object.Name);
    ASSERT_EQ(*KindOf(object), TKind::SpinEdit)
        << object.Name << ": the sweep drives no " << object.Class << " in the RPM window";
    auto* field = dynamic_cast<TXwSpinEdit*>(window->FindComponent(object.Name));
    ASSERT_NE(field, nullptr);
    TXwSpinEdit* other = field == window->editRadio ? window->editPloes : window->editRadio;
    const bool whole = field->GetValueType() == vtInteger;
    for (const TInput& input : Inputs(double(field->GetMaxValue()))) {
      const std::string what = What(object, input);
      const long double held = field->GetValue();
      ClickSpinEdit(field);
      SelectAllByKeys();
      Enter(input, [&] { ClickSpinEdit(field, 2); });
      ClickSpinEdit(other);  // leaving the field holds it to its limits
      const std::optional<double> meant = KeptNumber(input, whole);
      const double expected =
          meant ? Clamped(*meant, double(field->GetMinValue()), double(field->GetMaxValue()))
                : double(held);
      EXPECT_DOUBLE_EQ(double(field->GetValue()), expected) << what;
      EXPECT_EQ(ShownNumber(field->GetText()), double(field->GetValue())) << what;
      ExpectChartUsesShownNumbers(*window, what);
    }
    const long double value = field->GetValue();
    ClickSpinEdit(field);
    ExpectClipboardKeys([field] { return field->GetText(); }, true, object.Name);
    ClickSpinEdit(other);
    EXPECT_EQ(field->GetValue(), value) << object.Name << " after the clipboard keys";
  }
}

INSTANTIATE_TEST_SUITE_P(Locale, RpmWindowSweep, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "German" : "Plain"; });

// The sweep opens the main window and the RPM window; every other window
// the program shows holds no box that takes a number (the toolkit's design
// editors are never opened by the program's windows).
TEST(NumberSweepForms, NoOtherWindowHoldsANumberBox) {
  const std::set<std::string> swept = {"frmInterface", "frmSpeed"};
  for (const TFormObject& object : walk::FormObjects())
    if (KindOf(object) && !swept.count(object.Form) && !DesignEditor(object.Form))
      ADD_FAILURE() << object.Form << "." << object.Name << " (" << object.Class
                    << ") is in a window the sweep does not open";
  EXPECT_FALSE(NumberBoxes("frmInterface").empty());
  EXPECT_EQ(NumberBoxes("frmSpeed").size(), 2u);
}

}  // namespace
