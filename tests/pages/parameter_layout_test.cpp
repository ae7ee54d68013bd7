#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "link/HardwareClass.h"
#include "pages/ParameterLayout.h"
#include "platform/rtl/IniFiles.h"

// Where the items of a page lie in the parameter buffer, worked out from the
// page definition and the family alone, without a window.

namespace {

// A definition of the given item modes (and "min" texts), no groups needed.
VERSION Definition(const std::vector<int>& modes, const std::vector<std::string>& mins = {}) {
  VERSION def;
  def.item = static_cast<int>(modes.size());
  for (size_t n = 0; n < modes.size(); ++n) {
    def.items[n].mode = modes[n];
    if (n < mins.size()) def.items[n].min = mins[n];
  }
  return def;
}

TParameterLayout LayoutOf(const VERSION& def, TModelFamily family) {
  return TParameterLayout(def, family, SettingsLayoutOf(family));
}

// Curves take their blocks in item order, each size from its own start:
// 256-byte curves from C+32, 128-byte curves from C+544, whatever stands
// between them; the general and airplane families keep no curve.
TEST(ParameterLayout, CurveBlocksFollowEachOtherInItemOrder) {
  const struct {
    TModelFamily family;
    std::vector<int> modes;
    std::map<int, TBufferRegion> curves;  // item -> its block
    std::map<int, bool> written;
  } cases[] = {
      {TModelFamily::LargeCar,
       {imCurve256Adjust, imCombo, imCurve256Adjust, imLinkedCurve256},
       {{0, {96, 256}}, {2, {352, 256}}, {3, {608, 128}}},
       {{0, true}, {2, true}, {3, true}}},
      {TModelFamily::LargeCar,
       {imCurve256, imTrackBar, imCurve64, imCurve256, imHidden, imLinkedCurve64},
       {{0, {96, 256}}, {2, {608, 128}}, {3, {352, 256}}, {5, {736, 128}}},
       // the block a write sends ends at 735
       {{0, true}, {2, true}, {3, true}, {5, false}}},
      // The Ardent block (48 to 143) holds no curve: its curves lie beyond it.
      {TModelFamily::Ardent, {imCombo, imCurve64}, {{1, {608, 128}}}, {{1, false}}},
      {TModelFamily::General, {imCurve256, imCurve64}, {{0, {0, 0}}, {1, {0, 0}}}, {}},
      {TModelFamily::Airplane, {imCurve256}, {{0, {0, 0}}}, {}},
  };
  for (const auto& c : cases) {
    const TParameterLayout layout = LayoutOf(Definition(c.modes), c.family);
    ASSERT_EQ(layout.Count(), static_cast<int>(c.modes.size()));
    for (const auto& [n, block] : c.curves) {
      SCOPED_TRACE("family " + std::to_string(int(c.family)) + " item " + std::to_string(n));
      const TItemLayout& item = *layout.Item(n);
      EXPECT_EQ(item.Kind, TItemKind::Curve);
      EXPECT_EQ(item.Box.Offset, block.Offset);
      EXPECT_EQ(item.Box.Length, block.Length);
      EXPECT_EQ(item.BoxWritten, c.written.count(n) ? c.written.at(n) : false);
      // The curve text box holds its curve whatever the family keeps.
      EXPECT_EQ(item.CurveBytes, item.Mode == imCurve256 || item.Mode == imCurve256Adjust ? 256 : 128);
    }
  }
}

// The value, limit and default bytes, the minimum taken off the entry and
// the custom value's bytes, by family.
TEST(ParameterLayout, ValuesMinimaAndCustomValuesByFamily) {
  const VERSION def = Definition({imCombo, imComboSpin, imComboSpinTenths, imTrackBar, imReadOnly},
                                 {"2", "3", "0", "5", "7"});
  const struct {
    TModelFamily family;
    int value0, limit0, default0;
    int valueMin, defaultMin;   // item 0
    TBufferRegion track;        // item 3's byte
  } cases[] = {
      {TModelFamily::LargeCar, 64, 1424, 16, 2, 2, {67, 1}},
      {TModelFamily::Ardent, 64, 144, 16, 2, 0, {67, 1}},
      {TModelFamily::General, 192, 96, 32, 0, 0, {0, 0}},
      {TModelFamily::Airplane, 7, 0, 0, 0, 0, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.family));
    const TParameterLayout layout = LayoutOf(def, c.family);
    EXPECT_EQ(layout.Family(), c.family);
    const TItemLayout& combo = *layout.Item(0);
    EXPECT_EQ(combo.Kind, TItemKind::Combo);
    EXPECT_EQ(combo.Value, c.value0);
    EXPECT_EQ(combo.Limit, c.limit0);
    EXPECT_EQ(combo.Default, c.default0);
    EXPECT_EQ(combo.ValueMin, c.valueMin);
    EXPECT_EQ(combo.DefaultMin, c.defaultMin);
    // Modes 1 and 2 take their minimum off too in the block families.
    EXPECT_EQ(layout.Item(1)->ValueMin, c.valueMin ? 3 : 0);
    const TItemLayout& track = *layout.Item(3);
    EXPECT_EQ(track.Kind, TItemKind::TrackBar);
    EXPECT_EQ(track.ValueMin, 0);
    EXPECT_EQ(track.Box.Offset, c.track.Offset);
    EXPECT_EQ(track.Box.Length, c.track.Length);
    EXPECT_EQ(track.BoxWritten, c.track.Length > 0);
    EXPECT_EQ(layout.Item(4)->Kind, TItemKind::ReadOnly);
    EXPECT_TRUE(layout.Item(4)->Box.Empty());
  }

  // General family: the custom value at C+16+2n, its minimum at E+16+2n and
  // maximum at E+48+2n, in tenths for mode 2.
  const TParameterLayout general = LayoutOf(def, TModelFamily::General);
  const TItemLayout& whole = *general.Item(1);
  const TItemLayout& tenths = *general.Item(2);
  EXPECT_EQ(whole.Kind, TItemKind::ComboSpin);
  EXPECT_EQ(whole.Box.Offset, 210);
  EXPECT_EQ(whole.BoxMin.Offset, 114);
  EXPECT_EQ(whole.BoxMax.Offset, 146);
  EXPECT_EQ(whole.Scale, 1);
  EXPECT_TRUE(whole.BoxWritten);
  EXPECT_EQ(tenths.Box.Offset, 212);
  EXPECT_EQ(tenths.Box.Length, 2);
  EXPECT_EQ(tenths.Scale, 10);
  // The block families keep no custom value.
  EXPECT_TRUE(LayoutOf(def, TModelFamily::LargeCar).Item(1)->Box.Empty());
}

// Items 16 and above have no custom value: the tables hold items 0 to 15.
TEST(ParameterLayout, CustomValuesStopAtItemSixteen) {
  std::vector<int> modes(18, imCombo);
  modes[15] = modes[16] = imComboSpin;
  const TParameterLayout layout = LayoutOf(Definition(modes), TModelFamily::General);
  EXPECT_EQ(layout.Item(15)->Box.Offset, 192 + 16 + 30);
  EXPECT_TRUE(layout.Item(15)->BoxWritten);
  EXPECT_TRUE(layout.Item(16)->Box.Empty());
  EXPECT_FALSE(layout.Item(16)->BoxWritten);
  EXPECT_EQ(layout.Item(16)->Value, 192 + 16);
}

TEST(ParameterLayout, ItemsOutsideTheDefinitionAndControlNames) {
  VERSION def = Definition({imCombo, imHidden});
  const TParameterLayout layout = LayoutOf(def, TModelFamily::General);
  EXPECT_EQ(layout.Item(-1), nullptr);
  EXPECT_EQ(layout.Item(2), nullptr);
  EXPECT_EQ(layout.Item(1)->Kind, TItemKind::None);
  EXPECT_EQ(layout.Item(1)->ComboName, "cbItem1");
  EXPECT_EQ(layout.Item(1)->BoxName, "eItem1");
  EXPECT_EQ(layout.Item(1)->LabelName, "lItem1");
  // A count beyond the record's room is held at its 40 items.
  def.item = 100;
  EXPECT_EQ(LayoutOf(def, TModelFamily::General).Count(), VERSION::MaxItems);
  EXPECT_EQ(TParameterLayout().Count(), 0);
}

// Every demo model of the shipped language file: each item's bytes lie where
// the device's block has room for them, and no two items and no byte the
// device owns (the mode and item counts, the limits and defaults, the mode
// byte and the name) share a byte that a write sends.
TEST(ParameterLayout, ShippedDemoSectionsKeepEachItemInBytesOfItsOwn) {
  const TMemIniFile lang(ESCTOOL_BINARY_DIR "/lang.ini");
  int pages = 0;
  for (const std::string& section : lang.ReadSections()) {
    if (!lang.ReadBool(section, "demo", false)) continue;
    SCOPED_TRACE(section);
    VERSION def;
    TPageIcons icons;
    ReadPageDefinition(&lang, {section, "", "", ""}, def, icons);
    if (def.item == 0) continue;
    ++pages;
    const TModelFamily family = ClassifyPage(section, "").Family;
    const TSettingsLayout offsets = SettingsLayoutOf(family);
    const TParameterLayout layout(def, family, offsets);
    ASSERT_EQ(layout.Count(), def.item);
    const int blockEnd = offsets.Settings + offsets.Length;
    // Who owns each byte of the block a write sends.
    std::map<int, std::string> owner;
    const auto own = [&](int offset, int length, const std::string& who) {
      for (int i = offset; i < offset + length; ++i) {
        if (i < offsets.Settings || i >= blockEnd) continue;
        const auto [at, fresh] = owner.emplace(i, who);
        EXPECT_TRUE(fresh) << "byte " << i << " of " << who << " and " << at->second;
      }
    };
    if (family != TModelFamily::Airplane) {
      own(offsets.Settings, 16, "the mode and name");
      own(offsets.ModeInfo, 2, "the mode and item counts");
    }
    for (int n = 0; n < layout.Count(); ++n) {
      const TItemLayout& item = *layout.Item(n);
      if (item.Kind == TItemKind::None || item.Kind == TItemKind::ReadOnly) continue;
      const std::string who = "item " + std::to_string(n);
      if (item.Kind != TItemKind::TrackBar || !item.Box.Empty()) {
        EXPECT_GE(item.Value, offsets.Settings);
        EXPECT_LT(item.Value, blockEnd);
        own(item.Value, 1, who);
      }
      if (item.Kind != TItemKind::TrackBar && family != TModelFamily::Airplane) {
        own(item.Limit, 1, who + " limit");
        own(item.Default, 1, who + " default");
      }
      if (item.BoxWritten && item.Box.Offset != item.Value)
        own(item.Box.Offset, item.Box.Length, who + " box");
      // A box outside the written block is no place for the user's changes.
      if (!item.Box.Empty() && !item.BoxWritten) {
        EXPECT_GT(item.Box.Offset + item.Box.Length, blockEnd) << who;
      }
      if (item.Kind == TItemKind::ComboSpin && family == TModelFamily::General) {
        EXPECT_FALSE(item.Box.Empty()) << who;
        own(item.BoxMin.Offset, 2, who + " minimum");
        own(item.BoxMax.Offset, 2, who + " maximum");
      }
    }
  }
  EXPECT_EQ(pages, 5);
}

}  // namespace
