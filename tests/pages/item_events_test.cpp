/*
 * Builds a form of nine items from a hand-made page definition, operates its controls and reads
 * back their states, help texts and messages. Each test calls Build first, since there is no form
 * before it; controls are then found by name. Some tests call a handler directly through TPeer,
 * others set a combo's index and rely on the change reaching the rules. The four fields of a rule
 * are entry, kind, target and value: when the entry is chosen, kind 0 hides the target, 1 locks it
 * and 2 sets it to the value.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/frmGraph.h"
#include "app/frmInterface.h"
#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_memo.h"
#include "controls/zr_panels.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "tests/pages/EditorWatch.h"
#include "tests/pages/PageFixtures.h"
#include "tests/support/FrmInterfaceTestPeer.h"

// The shared handlers of the page's rows: name length, help on focus, link
// rules, the value box's last-entry rule and the track bars' value labels.

namespace {

class ItemEvents : public ::testing::Test {
 public:
  // Items 0 to 8; item 3 carries the given link text, items 5 and 7 are
  // combos with a spin box, item 8 a percent curve, item 6 a track bar.
  void Build(const std::string& Link, const std::string& Link4 = "") {
    Form = std::make_unique<TfrmInterface>(nullptr);
    // The texts are moved out of Lang, so a test can build its form only once.
    TPeer::LangIni(*Form) = std::move(Lang.Ini);
    TPeer::SetChinese(*Form, false);
    VERSION& def = TPeer::PageDef(*Form);
    // One tab holds all nine items. The two counts, the group list and the bound of the loop below
    // must change together.
    def.tab = 1;
    def.item = def.max = 9;
    def.tabs[0].group = "0,1,2,3,4,5,6,7,8";
    def.site.enabled = true;
    def.site.evalue = "Mode 1|Mode 2";
    def.site.ehelp = "site help";
    // Four entries put the last one at index 3, the entry that enables a value box.
    for (int n = 0; n < 9; ++n) def.items[n].evalue = "A|B|C|D";
    def.items[3].link = Link;
    def.items[4].link = Link4;
    def.items[5].mode = def.items[7].mode = imComboSpin;
    def.items[5].mincustom = def.items[7].mincustom = "0";
    def.items[5].maxcustom = def.items[7].maxcustom = "100";
    def.items[6].mode = imTrackBar;
    def.items[6].min = "0";
    def.items[6].max = "100";
    def.items[8].mode = imCurve256;
    def.items[8].ehelp = "curve help";
    TPeer::BuildParameterPages(*Form);
  }
  TzrStringComboBox* Combo(int n) const {
    return dynamic_cast<TzrStringComboBox*>(Form->FindComponent("cbItem" + std::to_string(n)));
  }
  // Returns the base type because the control differs by mode: a spin box for item 5, a track bar
  // for item 6. An unknown name gives null.
  TzrControl* Value(int n) const {
    return dynamic_cast<TzrControl*>(Form->FindComponent("eItem" + std::to_string(n)));
  }
  // The text of the help callout's label, empty when it shows none.
  std::string HelpShown() const {
    // The label is recognised by its parent, not by a name; the first one on the layout counts.
    auto* layout = Form->FindComponent("helpLayout");
    for (int i = 0; i < Form->ComponentCount(); ++i)
      if (auto* label = dynamic_cast<TzrLabel*>(Form->Component(i)))
        if (label->GetParent() == layout) return UTF16ToUTF8(label->GetText());
    return {};
  }

  // Declared before Form, so the form is destroyed first.
  pagetest::LangFixture Lang{"[common]\nengcalc_help=calculator help\n"};
  std::unique_ptr<TfrmInterface> Form;
};

// The limit counts UTF-16 units, not bytes. Fourteen digits pass with the key intact; of fifteen
// Chinese characters the last is cut and the key is zeroed.
TEST_F(ItemEvents, NameIsCutBackTo14Characters) {
  Build("");
  auto* name = dynamic_cast<TzrTextBox*>(Form->FindComponent("eName"));
  ASSERT_NE(name, nullptr);
  uint16_t key = 65;
  char16_t ch = u'A';
  name->SetText(u"12345678901234");
  TPeer::itemKeyDown(*Form, name, key, ch, 0);
  EXPECT_EQ(key, 65);
  EXPECT_EQ(name->GetText(), u"12345678901234");
  name->SetText(u"一二三四五六七八九十一二三四五");
  TPeer::itemKeyDown(*Form, name, key, ch, 0);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(ch, u'A');
  EXPECT_EQ(name->GetText(), u"一二三四五六七八九十一二三四");
}

TEST_F(ItemEvents, FocusMovesTheCalloutAndShowsTheControlsHelp) {
  Build("");
  auto* mode = dynamic_cast<TzrStringComboBox*>(Form->FindComponent("cbMode"));
  ASSERT_NE(mode, nullptr);
  TPeer::itemEnterFocus(*Form, mode);
  EXPECT_EQ(HelpShown(), "site help");
  auto* parent = dynamic_cast<TzrControl*>(mode->GetParent());
  // Positions are relative to the parent, so both are added. The callout begins 5 above the sum,
  // and y must exceed 5 to keep that offset from going negative.
  const float y = (parent ? parent->GetPosition()->GetY() : 0) + mode->GetPosition()->GetY();
  EXPECT_GT(y, 5);
  EXPECT_EQ(TPeer::Panel2(*Form)->GetCalloutOffset(), static_cast<int>(y - 5));
  EXPECT_EQ(TPeer::Panel2(*Form)->GetCalloutLength(), 11);
  EXPECT_EQ(TPeer::Panel2(*Form)->GetWidth(), 226);
  EXPECT_EQ(TPeer::Panel2(*Form)->GetPosition()->GetX(), -7);
  TPeer::itemEnterFocus(*Form, Value(8));
  EXPECT_EQ(HelpShown(), "curve help");
  ASSERT_NE(TPeer::Calculator(*Form).calcTextBox[0], nullptr);
  TPeer::Calculator(*Form).calcTextBox[0]->OnEnterFocus(TPeer::Calculator(*Form).calcTextBox[0]);
  EXPECT_EQ(HelpShown(), "calculator help");
}

TEST_F(ItemEvents, LockRuleDisablesTheTargetAndItsValueBox) {
  Build("2,1,5,0");
  Combo(5)->SetItemIndex(3);  // last entry: the spin box is enabled
  EXPECT_TRUE(Value(5)->GetEnabled());
  Combo(3)->SetItemIndex(2);
  EXPECT_FALSE(Combo(5)->GetEnabled());
  EXPECT_FALSE(Value(5)->GetEnabled());
  Combo(3)->SetItemIndex(1);
  EXPECT_TRUE(Combo(5)->GetEnabled());
  EXPECT_TRUE(Value(5)->GetEnabled());
  // Unlocking does not enable everything: with item 5 on entry 0 the combo comes back, but its
  // value box waits for the last entry.
  Combo(5)->SetItemIndex(0);
  Combo(3)->SetItemIndex(0);
  EXPECT_TRUE(Combo(5)->GetEnabled());
  EXPECT_FALSE(Value(5)->GetEnabled());
}

TEST_F(ItemEvents, VisibilityRuleHidesTheTargetAndItsValueBox) {
  Build("1,0,7,0");
  Combo(3)->SetItemIndex(1);
  EXPECT_FALSE(Combo(7)->GetVisible());
  EXPECT_FALSE(Value(7)->GetVisible());
  // Entry 2 matches no rule, so leaving entry 1 is enough to undo the hiding.
  Combo(3)->SetItemIndex(2);
  EXPECT_TRUE(Combo(7)->GetVisible());
  EXPECT_TRUE(Value(7)->GetVisible());
}

TEST_F(ItemEvents, ForceRuleSetsTheTargetAndRunsItsRules) {
  Build("0,2,4,3", "3,1,5,0");
  // Moving to entry 1 first makes entry 0 a real change. Its rule sets item 4 to 3, which matches
  // "3,1,5,0" there and locks item 5.
  Combo(3)->SetItemIndex(1);
  Combo(3)->SetItemIndex(0);
  EXPECT_EQ(Combo(4)->GetItemIndex(), 3);
  EXPECT_FALSE(Combo(5)->GetEnabled());  // item 4's own rule
}

TEST_F(ItemEvents, ShortRuleLineAppliesNothing) {
  Build("1,1,5|2,1,7,0", "");
  TPeer::PageDef(*Form).items[3].mode = imComboSpin;  // item 3 has no spin box: nothing to update
  // Three fields instead of four end the whole link, value box update included, whereas a full
  // line with an unreadable number is skipped alone.
  TPeer::PageDef(*Form).items[5].link = "1,1,5";
  Combo(5)->SetItemIndex(3);  // its own value box stays as the short line left it
  EXPECT_FALSE(Value(5)->GetEnabled());
  Combo(3)->SetItemIndex(1);
  EXPECT_TRUE(Combo(5)->GetEnabled());
  Combo(3)->SetItemIndex(2);
  EXPECT_TRUE(Combo(7)->GetEnabled());  // the later line is not applied
}

TEST_F(ItemEvents, UnreadableRuleLineIsSkippedAndNamedOnce) {
  Build("2,1,5,0|0,1,x,0|1,0,7,0");
  std::string messages;
  const TzrMemoLines* lines = TPeer::MessageArea(*Form)->Lines();
  for (int i = 0; i < lines->GetCount(); ++i) messages += UTF16ToUTF8(lines->Get(i)) + "\n";
  // The message counts items from one, so item 3 is reported as item 4.
  const size_t first = messages.find("\"0,1,x,0\"");
  ASSERT_NE(first, std::string::npos) << messages;
  EXPECT_NE(messages.find("item 4"), std::string::npos) << messages;
  EXPECT_EQ(messages.find("\"0,1,x,0\"", first + 1), std::string::npos) << messages;
  // The lines before and after the bad one still apply.
  Combo(3)->SetItemIndex(2);
  EXPECT_FALSE(Combo(5)->GetEnabled());
  Combo(3)->SetItemIndex(1);
  EXPECT_TRUE(Combo(5)->GetEnabled());
  EXPECT_FALSE(Combo(7)->GetVisible());
}

// Items 3 and 4 lock each other on entry 0. That the calls return at all is half of what is
// tested.
TEST_F(ItemEvents, LinkCycleEnds) {
  Build("0,1,4,0", "0,1,3,0");
  Combo(3)->SetItemIndex(2);
  Combo(4)->SetItemIndex(1);
  TPeer::itemChange(*Form, Combo(3));
  EXPECT_TRUE(Combo(3)->GetEnabled());
  EXPECT_TRUE(Combo(4)->GetEnabled());
}

using pagetest::EditorOpenedBy;

TEST_F(ItemEvents, LastEntryOfACurveItemOpensItsEditorUnlessSwitching) {
  Build("");
  // Switching holds back the editor alone; the value box is still enabled. Entry 0 in between
  // makes the second choice of entry 3 a change again.
  TPeer::VersionSwitching(*Form) = true;
  EXPECT_FALSE(EditorOpenedBy(*Form, [&] { Combo(8)->SetItemIndex(3); }));
  EXPECT_TRUE(Value(8)->GetEnabled());
  TPeer::VersionSwitching(*Form) = false;
  Combo(8)->SetItemIndex(0);
  EXPECT_FALSE(Value(8)->GetEnabled());
  EXPECT_TRUE(EditorOpenedBy(*Form, [&] { Combo(8)->SetItemIndex(3); }));
  EXPECT_EQ(TPeer::GraphForm(*Form), nullptr);
}

// Cutting 37.6 would give 37, so 38 shows rounding; 12 shows that whole values get no decimals.
TEST_F(ItemEvents, TrackBarShowsItsValueRounded) {
  Build("");
  auto* track = dynamic_cast<TzrTrackBar*>(Value(6));
  auto* label = dynamic_cast<TzrLabel*>(Form->FindComponent("leItem6"));
  ASSERT_NE(track, nullptr);
  ASSERT_NE(label, nullptr);
  track->SetFrequency(0.1f);
  for (const auto& [value, text] : {std::pair{37.6f, u"38"}, std::pair{12.f, u"12"}}) {
    track->SetValue(value);
    TPeer::itemChange(*Form, track);
    EXPECT_EQ(label->GetText(), text);
  }
}

}  // namespace
