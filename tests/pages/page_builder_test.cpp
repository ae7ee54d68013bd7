/*
 * Builds parameter pages from short ini texts and checks the resulting controls by component name.
 * The fixture writes one model section, gives it to a fresh form through the test peer, sets mode
 * and demo state, loads the definition and builds the pages; the tests then read positions, values
 * and messages off the form. Loading must come after the ini, language, mode and demo state are
 * set, and building after loading. Some tests build again on the same form to see what a rebuild
 * replaces, and the last one runs every demo section of the real lang.ini.
 */
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <set>
#include <string>
#include <vector>

#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/zr_checks.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_memo.h"
#include "controls/zr_scroll_box.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "pages/PageBuilder.h"
#include "pages/Utils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_font.h"
#include "scene/zr_position.h"
#include "scene/zr_strings.h"
#include "tests/pages/PageFixtures.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/FrmInterfaceTestPeer.h"

// The parameter page builder over small model sections: row geometry, the
// controls of each mode, starting curves, rows it leaves out, the navigation
// entries and the add-on read-outs.

namespace {

using pagetest::LangFixture;

// A window with the section "S" of the given text loaded and built.
class PageBuild : public ::testing::Test {
 protected:
  // Each call replaces the form, so control pointers taken before a second Build are dangling. To
  // test a rebuild on the same form, call BuildParameterPages directly.
  void Build(const std::string& section) {
    LangFixture lang("[S]\n" + section);
    Form = std::make_unique<TfrmInterface>(nullptr);
    // The form takes over the ini here, before LoadModelDefinition needs it; the local fixture
    // ends with this method.
    TPeer::LangIni(*Form) = std::move(lang.Ini);
    TPeer::MarkMode(*Form, TPeer::ESCSpeedController1(*Form));
    TPeer::SetDemo(*Form, true);
    TPeer::LoadModelDefinition(*Form, "S");
    TPeer::BuildParameterPages(*Form);
  }
  // Gives null both for an unknown name and for a component of another type, so a check against
  // nullptr does not tell the two apart.
  template <class T>
  T* Control(const std::string& name) const {
    return dynamic_cast<T*>(Form->FindComponent(name));
  }
  // X, Y and Text dereference the lookup unchecked: the named control must exist, so assert on it
  // first where it may be missing. The result is relative to the control's parent, which is the
  // box for a row inside one.
  float X(const std::string& name) const {
    return Control<TzrVisualObject>(name)->GetPosition()->GetX();
  }
  float Y(const std::string& name) const {
    return Control<TzrVisualObject>(name)->GetPosition()->GetY();
  }
  // The framed boxes on a group's layout, in order.
  // Where a group's rows go: the content of the scroll box filling its page.
  TzrObject* Rows(int group) const {
    // Groups count from 0, but their layouts start at index 1 of tabLayout: group 0 is the
    // component named "tabLayout2".
    TzrLayout* layout = TPeer::tabLayout(*Form)[group + 1];
    for (int i = 0; i < layout->GetChildrenCount(); ++i)
      if (auto* rows = dynamic_cast<TzrVertScrollBox*>(layout->GetChild(i)))
        return rows->GetContent();
    // Null means the page has no scroll box; Boxes turns that into an empty list.
    return nullptr;
  }
  // Looks at direct children only and keeps their order, which lets RowGeometry compare boxes by
  // index.
  std::vector<TzrGroupBox*> Boxes(int group) const {
    std::vector<TzrGroupBox*> boxes;
    TzrObject* rows = Rows(group);
    for (int i = 0; rows && i < rows->GetChildrenCount(); ++i)
      if (auto* box = dynamic_cast<TzrGroupBox*>(rows->GetChild(i))) boxes.push_back(box);
    return boxes;
  }
  // Joins the lines of the message memo, each closed with a newline, so tests can search for a
  // name without knowing which line it is on.
  std::string Messages() const {
    std::string text;
    for (const std::u16string& line : TPeer::eMessage(*Form)->GetUnwrapLines())
      text += UTF16ToUTF8(line) + "\n";
    return text;
  }
  std::string Text(const std::string& name) const {
    return UTF16ToUTF8(Control<TzrTextBox>(name)->GetText());
  }

  // Null until Build or the test itself creates it, and owner of every control the lookups return.
  std::unique_ptr<TfrmInterface> Form;
};

// Writes the item count and the same mode and value list for each item. Keys count from 1 while
// group lists and control names count from 0: item1_mode sets up cbItem0, which a group lists as
// 0.
std::string Items(int count, int mode, const std::string& values = "A|B|C") {
  std::string text = "item=" + std::to_string(count) + "\n";
  for (int k = 1; k <= count; ++k)
    text += "item" + std::to_string(k) + "_mode=" + std::to_string(mode) + "\nitem" +
            std::to_string(k) + "_evalue=" + values + "\n";
  return text;
}

// The expected numbers follow a row step of 40. A box is 20 higher than its rows (two rows give
// 100, one gives 60), and the next box starts 20 below it: 8 + 100 + 20 = 128. The mode row takes
// two steps, so the first item moves from 22 to 102 and a box with both is 80 + 40 + 20 = 140
// high. A "-" in the group list opens a box; rows before it lie on the page itself, 15 further
// right in their own coordinates.
TEST_F(PageBuild, RowGeometry) {
  struct Place {
    const char* name;
    float x, y;
  };
  // One section text with the controls and boxes it must give; an empty box list states that the
  // page has no box at all.
  struct Case {
    const char* what;
    std::string section;
    std::vector<Place> places;
    std::vector<std::pair<float, float>> boxes;  // top, height
  } cases[] = {
      {"two boxes",
       "tab=1\ntab1_group=-,0,1,-,2\n" + Items(3, 0),
       {{"lItem0", 10, 25},
        {"cbItem0", 180, 22},
        {"lItem1", 10, 65},
        {"cbItem1", 180, 62},
        {"lItem2", 10, 25},
        {"cbItem2", 180, 22}},
       {{8, 100}, {128, 60}}},
      {"mode row",
       "tab=1\nsite_enabled=1\nsite_evalue=M1|M2\ntab1_group=0,1\n" + Items(2, 0),
       {{"lMode", 25, 25},
        {"cbMode", 125, 22},
        {"eName", 255, 22},
        {"cbItem0", 195, 102},
        {"lItem1", 25, 145},
        {"cbItem1", 195, 142}},
       {}},
      {"mode row in a box",
       "tab=1\nsite_enabled=1\ntab1_group=-,0\n" + Items(1, 0),
       {{"lMode", 10, 25}, {"cbItem0", 180, 102}},
       {{8, 140}}},
      {"hidden item takes no row",
       "tab=1\ntab1_group=-,0,1,2\nitem=3\nitem1_mode=0\nitem2_mode=7\nitem3_mode=0\n",
       {{"cbItem0", 180, 22}, {"cbItem2", 180, 62}},
       {{8, 100}}},
      {"box after rows on the layout",
       "tab=1\ntab1_group=0,-,1\n" + Items(2, 0),
       {{"cbItem0", 195, 22}, {"cbItem1", 180, 22}},
       {{48, 60}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(c.section);
    for (const Place& p : c.places) {
      SCOPED_TRACE(p.name);
      // Stops the test before X and Y would dereference a null control.
      ASSERT_NE(Control<TzrVisualObject>(p.name), nullptr);
      EXPECT_EQ(X(p.name), p.x);
      EXPECT_EQ(Y(p.name), p.y);
    }
    const std::vector<TzrGroupBox*> boxes = Boxes(0);
    // The sizes must agree before the loop below indexes the expected boxes by the actual count.
    ASSERT_EQ(boxes.size(), c.boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i]->GetPosition()->GetX(), 9);
      EXPECT_EQ(boxes[i]->GetWidth(), 390);
      EXPECT_EQ(boxes[i]->GetPosition()->GetY(), c.boxes[i].first);
      EXPECT_EQ(boxes[i]->GetHeight(), c.boxes[i].second);
    }
  }
}

// One item per mode, none in a box, so the x values are those of rows lying directly on the page.
TEST_F(PageBuild, ControlsOfEachModeWithTagsAndDefaults) {
  Build(
      "tab=1\nsite_enabled=1\nsite_evalue=M1|M2(*)\n"
      "tab1_group=0,1,2,3,4,5\nitem=6\n"
      "item1_mode=0\nitem1_evalue=Low|Mid (*)|High\n"
      "item2_mode=2\nitem2_evalue=A|Custom\nitem2_mincustom=5\nitem2_maxcustom=200\n"
      "item2_eunit=V\n"
      "item3_mode=1\nitem3_evalue=A|Custom\nitem3_mincustom=10\nitem3_maxcustom=80\n"
      "item3_eunit=A\n"
      "item4_mode=5\nitem4_evalue=0-10/1\n"
      "item5_mode=6\nitem5_evalue=10|20|30|40(*)|50\n"
      "item6_mode=10\n");
  auto* mode = Control<TzrStringComboBox>("cbMode");
  // Both input controls of the mode row carry tag 99, while an item's control carries the item's
  // index, as eItem1 does with 1. The label keeps tag 0.
  EXPECT_EQ(mode->GetTag(), 99);
  EXPECT_EQ(mode->GetItemIndex(), 1);
  EXPECT_EQ(Control<TzrTextBox>("eName")->GetTag(), 99);
  EXPECT_EQ(Control<TzrLabel>("lMode")->GetTag(), 0);
  auto* combo = Control<TzrStringComboBox>("cbItem0");
  EXPECT_EQ(combo->GetItemIndex(), 1);
  EXPECT_EQ(combo->GetWidth(), 200);
  EXPECT_FALSE(combo->GetPopup()->GetIsOpen());
  // The section gives item 1 no name, so the label falls back to its number counted from 1.
  EXPECT_EQ(UTF16ToUTF8(Control<TzrLabel>("lItem0")->GetText()), "Item 1");

  auto* tenths = Control<TzrSpinBox>("eItem1");
  ASSERT_NE(tenths, nullptr);
  EXPECT_EQ(tenths->GetTag(), 1);
  // Mode 2 reads its custom limits in tenths: 5 becomes 0.5 and 200 becomes 20.0, with a step of
  // 0.1. Mode 1, checked on eItem2, takes 10 and 80 as they stand.
  EXPECT_FLOAT_EQ(tenths->GetMin(), 0.5f);
  EXPECT_FLOAT_EQ(tenths->GetMax(), 20.f);
  EXPECT_FLOAT_EQ(tenths->GetIncrement(), 0.1f);
  EXPECT_FLOAT_EQ(tenths->GetValue(), 0.5f);
  EXPECT_FALSE(tenths->GetEnabled());  // demo: no values, boxes stay disabled
  // A combo box with a spin box beside it shrinks from 200 to 120. It starts at 195 and ends at
  // 315, which leaves a gap of 2 before the spin box.
  EXPECT_EQ(X("eItem1"), 317);
  EXPECT_EQ(Control<TzrStringComboBox>("cbItem1")->GetWidth(), 120);
  auto* whole = Control<TzrSpinBox>("eItem2");
  EXPECT_FLOAT_EQ(whole->GetMin(), 10.f);
  EXPECT_FLOAT_EQ(whole->GetMax(), 80.f);
  EXPECT_EQ(UTF16ToUTF8(whole->GetText()), "10A");
  EXPECT_FALSE(whole->GetEnabled());

  auto* range = Control<TzrTrackBar>("eItem3");
  EXPECT_EQ(range->GetMin(), 0);
  EXPECT_EQ(range->GetMax(), 10);
  EXPECT_EQ(range->GetFrequency(), 1);
  // No entry of "0-10/1" is marked, so the bar starts from index 0, which is also its minimum.
  EXPECT_EQ(range->GetValue(), 0);
  EXPECT_EQ(UTF16ToUTF8(Control<TzrValueLabel>("leItem3")->GetText()), "0");
  EXPECT_EQ(X("leItem3"), 345);
  auto* list = Control<TzrTrackBar>("eItem4");
  // The limits come from the first and last entry and the frequency from the distance between
  // entries: 10, 50 and 10.
  EXPECT_EQ(list->GetMin(), 10);
  EXPECT_EQ(list->GetMax(), 50);
  EXPECT_EQ(list->GetFrequency(), 10);
  EXPECT_EQ(list->GetValue(), 10);  // the marker's index 3 lies below the range
  EXPECT_EQ(Control<TzrStringComboBox>("cbItem3"), nullptr);

  // Mode 10 only displays: a read-only text box stands where other modes put a combo box.
  auto* info = Control<TzrTextBox>("eItem5");
  EXPECT_TRUE(info->GetReadOnly());
  EXPECT_TRUE(info->GetVisible());
  EXPECT_EQ(Control<TzrStringComboBox>("cbItem5"), nullptr);
}

// Zero stands for "first entry marked", "nothing marked" and "empty list" alike, so a caller must
// check for an empty list itself before using the result as an index.
TEST(DefaultMarker, FirstMarkedEntryOrZero) {
  EXPECT_EQ(IndexOfDefaultMarker({u"a", u"b", u"c", u"d(*)", u"e(*)"}), 3);
  EXPECT_EQ(IndexOfDefaultMarker({u"a", u"b"}), 0);
  EXPECT_EQ(IndexOfDefaultMarker({u"(*)a"}), 0);
  EXPECT_EQ(IndexOfDefaultMarker({}), 0);
}

// Width of a text as Pango sets it in a font family at a pixel size.
float PangoTextWidth(const std::u16string& text, const std::string& family, float pixels) {
  // The default font map belongs to Pango and must not be released here, unlike the context,
  // layout and description made below.
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoContext* context = pango_font_map_create_context(map);
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, family.c_str());
  // An absolute size is given in Pango units, so the pixel size is multiplied by PANGO_SCALE, and
  // the measured width is divided by it again at the end.
  pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  const std::string utf8 = UTF16ToUTF8(text);
  // The length is in bytes, not characters; a Chinese unit takes three bytes per character in
  // UTF-8.
  pango_layout_set_text(layout, utf8.c_str(), int(utf8.size()));
  PangoRectangle logical;
  // Asks for the logical rectangle, which counts the advance of the glyphs, and passes null for
  // the ink rectangle.
  pango_layout_get_extents(layout, nullptr, &logical);
  // The layout keeps its own copy of the description, so this one can be freed while the layout is
  // still alive.
  pango_font_description_free(font);
  g_object_unref(layout);
  g_object_unref(context);
  return float(logical.width) / PANGO_SCALE;
}

// A spin box shows its widest value with its unit whole, in either language:
// it widens from its right edge and the combo box before it makes room.
class PageBuildMeasured : public PageBuild {
 protected:
  // GoogleTest runs this once, before the first test of the suite and so before any form of it is
  // built.
  static void SetUpTestSuite() { InitializeCanvasGdiPlus(); }
};

TEST_F(PageBuildMeasured, SpinBoxesHoldTheirWidestValue) {
  const char* section =
      "tab=1\ntab1_group=0,1\nitem=2\n"
      "item1_mode=1\nitem1_evalue=A|Custom\nitem1_cvalue=A|Custom\n"
      "item1_mincustom=0\nitem1_maxcustom=1000\nitem1_eunit=us\n"
      "item1_cunit=\xE5\xBE\xAE\xE7\xA7\x92\n"
      "item2_mode=1\nitem2_evalue=A|Custom\nitem2_mincustom=5\nitem2_maxcustom=80\n";
  // Repeats the steps of Build because the language has to be set on the new form before the
  // definition is loaded; Build has no place for that.
  for (bool chinese : {false, true}) {
    SCOPED_TRACE(chinese ? "Chinese" : "English");
    LangFixture lang(std::string("[S]\n") + section);
    Form = std::make_unique<TfrmInterface>(nullptr);
    TPeer::LangIni(*Form) = std::move(lang.Ini);
    TPeer::SetChinese(*Form, chinese);
    TPeer::MarkMode(*Form, TPeer::ESCSpeedController1(*Form));
    TPeer::SetDemo(*Form, true);
    TPeer::LoadModelDefinition(*Form, "S");
    TPeer::BuildParameterPages(*Form);
    auto* spin = Control<TzrSpinBox>("eItem0");
    auto* combo = Control<TzrStringComboBox>("cbItem0");
    ASSERT_TRUE(spin && combo);
    // The widest value is the upper limit with its unit. The escaped bytes of item1_cunit are the
    // UTF-8 form of the same two characters written here as UTF-16.
    const std::u16string widest = chinese ? u"1000\u5FAE\u79D2" : u"1000us";
    // Only the area left for the text counts, which is narrower than the control itself.
    const TzrRect content = spin->ContentRect();
    EXPECT_LE(PangoTextWidth(widest, spin->GetFont()->GetFamily(), spin->GetFont()->GetSize()),
              content.Right - content.Left);
    // The right edge stays at 395, where a full-width combo box would end (195 + 200) and where
    // the usual spin box ends (317 + 78).
    EXPECT_EQ(X("eItem0") + spin->GetWidth(), 395);
    EXPECT_LE(X("cbItem0") + combo->GetWidth(), X("eItem0"));
    // The combo box may give way to the spin box, but not below a width of 80.
    EXPECT_GE(combo->GetWidth(), 80);
    // A short value keeps the usual places.
    EXPECT_EQ(X("eItem1"), 317);
    EXPECT_EQ(Control<TzrSpinBox>("eItem1")->GetWidth(), 78);
    EXPECT_EQ(Control<TzrStringComboBox>("cbItem1")->GetWidth(), 120);
  }
}

// The starting value is the index of the marked entry, not the entry's own number. In this list
// the two agree: index 3 lies within 0 to 4 and stays, whereas "10|20|30|40(*)|50" ends up at 10.
TEST_F(PageBuild, TrackBarValueFromTheMarker) {
  Build("tab=1\ntab1_group=0\nitem=1\nitem1_mode=5\nitem1_evalue=0|1|2|3(*)|4\n");
  EXPECT_EQ(Control<TzrTrackBar>("eItem0")->GetValue(), 3);
  EXPECT_EQ(UTF16ToUTF8(Control<TzrValueLabel>("leItem0")->GetText()), "3");
}

// The value label shows the bar's value as its change event writes it:
// fixed notation without decimals, a half rounded away from zero.
TEST_F(PageBuild, TrackValueLabelIsWrittenAsTheChangeWritesIt) {
  Build("tab=1\ntab1_group=0\nitem=1\nitem1_mode=5\nitem1_evalue=0.5|1|1.5|2\n");
  auto* track = Control<TzrTrackBar>("eItem0");
  auto* label = Control<TzrValueLabel>("leItem0");
  ASSERT_TRUE(track && label);
  // Nothing is marked, so the start is index 0, raised to the lowest entry, 0.5.
  EXPECT_EQ(track->GetValue(), 0.5f);
  EXPECT_EQ(UTF16ToUTF8(label->GetText()), "1");
  // Calls the change handler directly with an unchanged value: the text it writes must equal the
  // one the build wrote.
  TPeer::itemChange(*Form, track);
  EXPECT_EQ(UTF16ToUTF8(label->GetText()), "1");
}

// The text boxes hold curves as hex digits, two per byte. Item 6 takes its ends from the marked
// speeds of items 4 and 5; item 8 names items 0 and 1 as its links, which have no speeds to offer.
TEST_F(PageBuild, StartingCurves) {
  Build(
      "tab=1\ntab1_group=0,1,2,3,4,5,6,7\nitem=8\n"
      "item1_mode=0\nitem2_mode=0\nitem2_evalue=1\n"
      "item4_mode=0\nitem4_evalue=500rpm|1000rpm(*)\n"
      "item5_mode=0\nitem5_evalue=5000rpm(*)|6000rpm\n"
      "item6_mode=9\n"
      "item7_mode=11\n"
      "item8_mode=3\nitem8_minlink=0\nitem8_maxlink=1\n"
      "item3_mode=8\n");
  const std::string linked = Text("eItem5");
  // 64 points of two bytes each give 128 bytes, or 256 digits.
  ASSERT_EQ(linked.size(), 256u);
  std::vector<uint8_t> bytes;
  ASSERT_EQ(HexToBytes(linked, bytes), 128);
  // 0x03E8 is 1000, the marked speed of item 4; the high byte comes first.
  EXPECT_EQ(linked.substr(0, 4), "03E8");
  int previous = bytes[0] << 8 | bytes[1];
  for (int k = 1; k < 64; ++k) {
    const int value = bytes[2 * k] << 8 | bytes[2 * k + 1];
    // The way from 1000 to 5000 is split into 64 steps of 62.5, so whole numbers differ by 62 or
    // 63. The last point is the 63rd step, 1000 + 63 * 62.5 = 4937.5, kept as 4937; the curve
    // stops one step short of 5000.
    EXPECT_TRUE(value - previous == 62 || value - previous == 63) << k;
    previous = value;
  }
  EXPECT_EQ(previous, 4937);
  EXPECT_FALSE(Control<TzrTextBox>("eItem5")->GetVisible());

  // The expected text of mode 11 is the bytes 00 to 3F in order.
  std::string counting;
  for (int k = 0; k < 64; ++k) counting += BytesToHex(std::vector<uint8_t>{uint8_t(k)}.data(), 1);
  EXPECT_EQ(Text("eItem6"), counting);
  // Mode 8 holds 256 bytes, and the last two are FE and FF.
  EXPECT_EQ(Text("eItem2").size(), 512u);
  EXPECT_EQ(Text("eItem2").substr(508), "FEFF");
  // Linked combos without a speed: the curve starts from zeros.
  EXPECT_EQ(Text("eItem7"), std::string(256, '0'));
}

TEST_F(PageBuild, TwoBuildsLeaveOneControlOfEachName) {
  const std::string section =
      "tab=2\ntab1_group=0,-,1\ntab2_group=2\nsite_enabled=1\n" + Items(3, 1);
  Build(section);
  // A control left on a group layout goes with it.
  auto* stray = new TzrLabel(Form.get());
  // The label is owned by the form but has the group layout as parent, so it shows that a rebuild
  // destroys what hangs on the old layout and does not merely drop the controls it made.
  stray->SetName("stray");
  stray->SetParent(TPeer::tabLayout(*Form)[1]);
  TPeer::BuildParameterPages(*Form);
  EXPECT_EQ(Form->FindComponent("stray"), nullptr);
  for (const char* name : {"cbItem0", "eItem0", "lItem1", "cbItem2", "cbMode", "eName"}) {
    int count = 0;
    // Counts all components, because FindComponent returns a single match and would hide a
    // duplicate.
    for (int i = 0; i < Form->ComponentCount(); ++i)
      if (Form->Component(i)->GetName() == name) ++count;
    EXPECT_EQ(count, 1) << name;
  }
  // The name must lead to the layout now in the array, not to one left from the first build.
  EXPECT_EQ(Form->FindComponent("tabLayout2"), TPeer::tabLayout(*Form)[1]);
  EXPECT_FALSE(TPeer::tabLayout(*Form)[1]->GetVisible());
  EXPECT_EQ(TPeer::tabLayout(*Form)[1]->GetAlign(), vaClient);
}

// Each fault is of another kind: "x" is no index, item 2 has a list of one entry for a track bar,
// item 3 a limit that is no number, item 4 a custom limit that is no number, and the second group
// lists item 0 again.
TEST_F(PageBuild, BadRowsAreLeftOutAndNamed) {
  Build(
      "tab=2\ntab1_group=0,x,1,2,3\ntab2_group=4,0\nitem=5\n"
      "item1_mode=0\nitem1_ename=Good\n"
      "item2_mode=5\nitem2_ename=Short List\nitem2_evalue=7\n"
      "item3_mode=6\nitem3_ename=Bad Limit\nitem3_min=low\nitem3_max=9\n"
      "item4_mode=1\nitem4_ename=Bad Custom\nitem4_mincustom=a\n"
      "item5_mode=0\nitem5_ename=Later\n");
  EXPECT_NE(Control<TzrStringComboBox>("cbItem0"), nullptr);
  EXPECT_NE(Control<TzrStringComboBox>("cbItem4"), nullptr);  // the build went on
  // A rejected row leaves neither its label nor its input control behind, so nothing half built
  // stays on the page.
  for (const char* name : {"lItem1", "eItem1", "lItem2", "eItem2", "lItem3", "cbItem3"})
    EXPECT_EQ(Control<TzrVisualObject>(name), nullptr) << name;
  const std::string messages = Messages();
  for (const char* part : {"\"x\"", "Short List", "Bad Limit", "Bad Custom", "item 1"})
    EXPECT_NE(messages.find(part), std::string::npos) << part;
  // Item 0 listed again: only its first entry made a row.
  EXPECT_EQ(Control<TzrVisualObject>("cbItem0")->GetParent(), Rows(0));
}

// A value list longer than any list may be keeps the item's row on the page:
// its name and, in place of its controls, why it has none.
TEST_F(PageBuild, AnOverlongValueListKeepsItsRowAndSaysWhy) {
  // "0-20000/1" would be 20001 entries, which is refused, while the 10000 entries used in
  // WideValueListsAreCutToWhatAByteSelects are still accepted. Item 1 is a good row to measure the
  // next one against.
  Build(
      "tab=1\ntab1_group=0,1,2\nitem=3\n"
      "item1_mode=0\nitem1_ename=Before\nitem1_evalue=A|B\n"
      "item2_mode=0\nitem2_ename=Endless\nitem2_evalue=0-20000/1\n"
      "item3_mode=5\nitem3_ename=Slider\nitem3_max=0\nitem3_evalue=0-20000/1\n");
  for (const char* name : {"cbItem1", "eItem2"})
    EXPECT_EQ(Control<TzrVisualObject>(name), nullptr) << name;
  const std::string why = Form->LangText("page_list_too_long");
  // An empty text would make the comparison with the notice below meaningless.
  ASSERT_NE(why, "");
  for (const int n : {1, 2}) {
    SCOPED_TRACE(n);
    auto* label = Control<TzrLabel>("lItem" + std::to_string(n));
    auto* notice = Control<TzrLabel>("nItem" + std::to_string(n));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(UTF16ToUTF8(label->GetText()), n == 1 ? "Endless" : "Slider");
    EXPECT_EQ(UTF16ToUTF8(notice->GetText()), why);
    EXPECT_LE(notice->GetPosition()->GetX() + notice->GetWidth(), 447.f);  // the page's width
    // Each keeps a row of its own below the one before.
    EXPECT_GT(Y("lItem" + std::to_string(n)), Y("lItem" + std::to_string(n - 1)));
  }
}

// Every entry of a drop-down list is a control of its own: a section of wide
// value ranges ("0-99.99/0.01", 10,000 entries each) builds at most one entry
// per value of a byte per combo, names each list it cut short, and leaves the
// shorter lists and the track bars whole.
TEST_F(PageBuild, WideValueListsAreCutToWhatAByteSelects) {
  const TPointLocale point;  // the entries below are spelt with "."
  const std::string wide = "0-99.99/0.01";
  // The mode row and items 1 to 6 get the wide list in a combo box, item 8 gets it in a track bar,
  // and item 7 has a short list of its own.
  std::string section = "tab=1\nsite_enabled=1\nsite_evalue=" + wide +
                        "\ntab1_group=0,1,2,3,4,5,6,7\nitem=8\n"
                        "item7_mode=0\nitem7_ename=Voltage\nitem7_evalue=5.0-8.4/0.1\n"
                        "item8_mode=5\nitem8_ename=Slider\nitem8_max=0\nitem8_evalue=" +
                        wide + "\n";
  for (int k = 1; k <= 6; ++k)
    section += "item" + std::to_string(k) + "_mode=" + (k == 6 ? "2" : "0") + "\nitem" +
               std::to_string(k) + "_ename=Wide " + std::to_string(k) + "\nitem" +
               std::to_string(k) + "_evalue=" + wide + "\n";
  section += "item6_mincustom=0\nitem6_maxcustom=100\n";
  Build(section);

  int entries = 0;  // list entries made on the page
  for (int i = 0; i < Form->ComponentCount(); ++i)
    if (auto* combo = dynamic_cast<TzrStringComboBox*>(Form->Component(i)))
      entries += combo->Count();
  // Seven wide combo boxes are cut to 256 entries each, and "5.0-8.4/0.1" keeps its 34 steps plus
  // one, 35 entries: 1827 in all.
  EXPECT_EQ(entries, 7 * 256 + 35);
  for (const char* name : {"cbMode", "cbItem0", "cbItem5"}) {
    SCOPED_TRACE(name);
    auto* combo = Control<TzrStringComboBox>(name);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetItems()->GetCount(), 256);
    // Index 255 is the value 2.55, spelt with one decimal as "2.6"; the cut keeps the start of the
    // list.
    EXPECT_EQ(UTF16ToUTF8(combo->GetItems()->Get(255)), "2.6");
    EXPECT_EQ(combo->GetItemIndex(), 0);
  }
  EXPECT_EQ(Control<TzrStringComboBox>("cbItem6")->Count(), 35);
  auto* slider = Control<TzrTrackBar>("eItem7");
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->GetMax(), 100.f);  // the last entry, "100.0"
  const std::string messages = Messages();
  // A shortened list is reported under its item's name with its full length; the two lists left
  // whole must not appear in the messages.
  for (const char* part : {"mode row", "Wide 1", "Wide 3", "Wide 6", "10000 entries"})
    EXPECT_NE(messages.find(part), std::string::npos) << part;
  for (const char* part : {"Voltage", "Slider"})
    EXPECT_EQ(messages.find(part), std::string::npos) << part;
}

// Entry names of a navigation list, in order.
std::vector<std::string> Entries(TzrListBox* list) {
  std::vector<std::string> names;
  for (int i = 0; i < list->Count(); ++i) names.push_back(list->ItemByIndex(i)->GetName());
  return names;
}

TEST_F(PageBuild, NavigationEntries) {
  struct Case {
    const char* what;
    // A pointer to member, since the menu item itself belongs to a form that does not exist yet
    // when the table is filled.
    TMenuItem* TfrmInterface::*mode;
    bool demo, connected;
    std::string model;
    std::vector<std::string> shown;
  } cases[] = {
      {"controller demo",
       TPeer::Member::ESCSpeedController1,
       true,
       false,
       "CAR_ESC",
       {"ListBoxItem1", "ListBoxItem2", "ListBoxItem3", "ListBoxItem4", "ListBoxItem8"}},
      {"airplane calculator",
       TPeer::Member::ESCSpeedController1,
       false,
       true,
       "AIRPLANE_ESC",
       {"ListBoxItem1", "ListBoxItem2", "ListBoxItem3", "ListBoxItem4", "ListBoxItem8",
        "ListBoxItem10"}},
      // A demo model's section name stands in FModel: its first word is the model.
      {"airplane demo",
       TPeer::Member::ESCSpeedController1,
       true,
       false,
       "AIRPLANE_ESC_HV DEMO-AP60_V1",
       {"ListBoxItem1", "ListBoxItem2", "ListBoxItem3", "ListBoxItem4", "ListBoxItem8",
        "ListBoxItem10"}},
      {"another model's section beginning with the airplane key",
       TPeer::Member::ESCSpeedController1,
       true,
       false,
       "AIRPLANE_ESC_X DEMO-AP60_V1",
       {"ListBoxItem1", "ListBoxItem2", "ListBoxItem3", "ListBoxItem4", "ListBoxItem8"}},
      {"neither connected nor demo",
       TPeer::Member::ESCSpeedController1,
       false,
       false,
       "",
       {"ListBoxItem1"}},
      {"known model, not connected",
       TPeer::Member::ESCSpeedController1,
       false,
       false,
       "X",
       {"ListBoxItem1", "ListBoxItem8"}},
      {"motor checker",
       TPeer::Member::MotorChecker1,
       false,
       false,
       "",
       {"ListBoxItem1", "ListBoxItem8", "ListBoxItem9"}},
      {"data link 1",
       TPeer::Member::DATALINK1,
       false,
       true,
       "DATALINK_A",
       {"ListBoxItem1", "ListBoxItem8"}},
      {"data link 1, program card",
       TPeer::Member::DATALINK1,
       false,
       true,
       "DATALINK_PROGRAMECARD",
       {"ListBoxItem1"}},
      {"data link 5",
       TPeer::Member::DATALINK5,
       false,
       true,
       "ESC_A",
       {"ListBoxItem1", "ListBoxItem11"}},
  };
  // One form serves all cases, so each case must set every piece of state that the placement
  // depends on; otherwise it would inherit the previous case's value.
  Build("tab=3\n" + Items(1, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPeer::MarkMode(*Form, Form.get()->*c.mode);
    TPeer::SetDemo(*Form, c.demo);
    TPeer::Connected(*Form) = c.connected;
    TPeer::Identity(*Form).Model = c.model;
    Form->PlaceNavigationEntries();
    EXPECT_EQ(Entries(TPeer::ListBox1(*Form)), c.shown);
    // Entries that are not shown wait in the second list, so the two counts add up to 11 in every
    // case.
    EXPECT_EQ(TPeer::ListBox1(*Form)->Count() + TPeer::ListBox2(*Form)->Count(), 11);
  }
}

TEST_F(PageBuild, AddonReadouts) {
  const TPointLocale point;
  const std::string section =
      "tab=1\ntab1_group=0,1,2,3\nitem=4\nmax=0\naddon=1\n"
      "item1_mode=10\nitem1_eunit1=°C\nitem1_eunit2=°F\n"
      "item2_mode=10\nitem2_eunit1=°C\nitem2_eunit2=°F\n"
      "item3_mode=10\nitem3_eunit=V\n"
      "item4_mode=10\nitem4_eunit=s\n";
  Build(section);
  // In demo mode the read-outs start from zero: 0 °C is 32.00 °F.
  EXPECT_EQ(Text("eItem0"), "0 °C / 32.00 °F");
  EXPECT_EQ(Text("eItem2"), "0.00 V");
  EXPECT_EQ(Text("eItem3"), "0 s");

  TPeer::SetDemo(*Form, false);
  // After the leading byte the digits are split by read-out: "025", "100", "1230" and "01234".
  // They become 25 °C (25 * 9 / 5 + 32 = 77 °F), 100 °C, 12.30 V with two implied decimals, and
  // 1234 s.
  const uint8_t data[16] = {0,   '0', '2', '5', '1', '0', '0', '1',
                            '2', '3', '0', '0', '1', '2', '3', '4'};
  std::copy(data, data + 16, TPeer::DeviceData(*Form));
  // The read-outs are written during the build, so new device data shows only after building
  // again.
  TPeer::BuildParameterPages(*Form);
  EXPECT_EQ(Text("eItem0"), "25 °C / 77.00 °F");
  EXPECT_EQ(Text("eItem1"), "100 °C / 212.00 °F");
  EXPECT_EQ(Text("eItem2"), "12.30 V");
  EXPECT_EQ(Text("eItem3"), "1234 s");

  {
    // Read-outs are numbers on screen: a German reader sees decimal commas.
    const TCommaLocale german;
    // Without an active comma locale the expected texts below could not come out, so the test
    // stops here with a clear reason.
    ASSERT_TRUE(german.Active());
    TPeer::BuildParameterPages(*Form);
    EXPECT_EQ(Text("eItem0"), "25 °C / 77,00 °F");
    EXPECT_EQ(Text("eItem2"), "12,30 V");
  }

  // Byte 4 is the first digit of the second read-out. The comma locale has ended with its block,
  // so the first read-out is back to a decimal point.
  TPeer::DeviceData(*Form)[4] = ' ';  // read-out 2 is no number: the rest stay empty
  TPeer::BuildParameterPages(*Form);
  EXPECT_EQ(Text("eItem0"), "25 °C / 77.00 °F");
  for (const char* name : {"eItem1", "eItem2", "eItem3"}) EXPECT_EQ(Text(name), "") << name;
}

}  // namespace

namespace {

// The shipped demo sections build whole, and together they use every mode.
TEST(ShippedDemoPages, BuildWithoutLeftOutRowsAndUseEveryMode) {
  // The same form is used for all sections and both languages, so every build after the first also
  // has to clear what the one before left.
  TfrmInterface form(nullptr);
  TPeer::LangIni(form) =
      std::make_unique<TMemIniFile>(std::string(ESCTOOL_BINARY_DIR) + "/lang.ini");
  TPeer::MarkMode(form, TPeer::ESCSpeedController1(form));
  TPeer::SetDemo(form, true);
  std::set<int> modes;
  bool full = false;
  for (const std::string& section : TPeer::LangIni(form)->ReadSections()) {
    if (!TPeer::LangIni(form)->ReadBool(section, "demo", false)) continue;
    SCOPED_TRACE(section);
    for (const bool chinese : {false, true}) {
      TPeer::SetChinese(form, chinese);
      TPeer::LoadModelDefinition(form, section);
      TPeer::BuildParameterPages(form);
      // A memo without messages may report no lines or a single empty one; both count as empty.
      EXPECT_TRUE(TPeer::eMessage(form)->GetUnwrapLines().empty() ||
                  TPeer::eMessage(form)->GetUnwrapLines() == std::vector<std::u16string>{u""});
    }
    // Read once per section, after both languages have been loaded; the definition held now is the
    // one from the Chinese pass.
    for (int i = 0; i < TPeer::PageDef(form).item; ++i)
      modes.insert(TPeer::PageDef(form).items[i].mode);
    // Stays true once some section has six tabs and forty items together.
    full = full || (TPeer::PageDef(form).tab == 6 && TPeer::PageDef(form).item == 40);
  }
  // The sets must match exactly: a mode no demo section uses fails here, and so does a new one. If
  // no demo section were found, the loop would check nothing, and these last two lines would still
  // fail.
  EXPECT_EQ(modes, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_TRUE(full);
}

}  // namespace
