#include "pages/ParameterLayout.h"

#include <algorithm>
#include <iterator>

#include "pages/PageBuilder.h"

namespace {

// The airplane models' display table: the current entry is byte 7 + i (the
// family's C + i), with a fixed default and last valid entry, for the first
// seven items or, on the "_V2" models, the first eight.
struct TFixedCombo {
  int Default, LastValid;
};
constexpr TFixedCombo kAirplaneCombos[] = {{0, 2}, {0, 2}, {0, 2}, {2, 3}, {0, 2}, {1, 3}, {0, 2}};
constexpr TFixedCombo kAirplaneV2Combos[] = {{1, 3}, {0, 2}, {0, 3}, {0, 3},
                                             {0, 2}, {1, 3}, {1, 3}, {1, 2}};

// The item's min as a number to subtract, or 0 when it is the text "0" (or no
// number at all, which leaves the values as the device gives them).
int MinOffset(const ITEM& item) {
  if (item.min == "0") return 0;
  return ParseWholeNumber(item.min).value_or(0);
}

int CurveBytesOf(int mode) {
  if (mode == imCurve256Adjust || mode == imCurve256) return 256;
  return IsCurveMode(mode) ? 128 : 0;
}

// Whether the region lies in the block from A to A+B-1 that a write sends
// (and in the buffer).
bool InWrittenBlock(const TBufferRegion& region, const TSettingsLayout& offsets) {
  const int end = offsets.Settings + offsets.Length;
  return !region.Empty() && region.Offset >= offsets.Settings &&
         region.Offset + region.Length <= end &&
         region.Offset + region.Length <= kSettingsBufferSize;
}

TModeRowLayout ModeRowOf(TModelFamily family, const TSettingsLayout& offsets) {
  TModeRowLayout row;
  row.InBuffer = family != TModelFamily::Airplane;
  row.Mode = offsets.Settings;
  row.Name = {offsets.Settings + 1, kSettingsNameBytes};
  row.Modes = offsets.ModeInfo;
  row.Items = offsets.ModeInfo + 1;
  row.NameAsTyped = family == TModelFamily::General;
  return row;
}

// The airplane family's display: the items of its fixed table, each enabled
// whatever the device's item count; no value box.
void UseAirplaneTable(std::vector<TItemLayout>& items, int fixedCombos) {
  const TFixedCombo* table = fixedCombos == 8 ? kAirplaneV2Combos : kAirplaneCombos;
  const int count =
      fixedCombos == 8 ? int(std::size(kAirplaneV2Combos)) : int(std::size(kAirplaneCombos));
  for (int n = 0; n < int(items.size()); ++n) {
    TItemLayout& item = items[size_t(n)];
    item.Shown = n < count;
    item.Counted = false;
    item.BoxShown = false;
    if (!item.Shown) continue;
    item.FixedDefault = table[n].Default;
    item.FixedLimit = table[n].LastValid;
  }
}

}  // namespace

TItemKind ItemKindOf(int mode) {
  switch (mode) {
    case imHidden:
      return TItemKind::None;
    case imComboSpin:
    case imComboSpinTenths:
      return TItemKind::ComboSpin;
    case imTrackBar:
    case imTrackBar2:
      return TItemKind::TrackBar;
    case imReadOnly:
      return TItemKind::ReadOnly;
    default:
      return IsCurveMode(mode) ? TItemKind::Curve : TItemKind::Combo;
  }
}

std::string TrackValueLabelName(const std::string& TrackName) { return "l" + TrackName; }

TParameterLayout::TParameterLayout(const VERSION& def, const THardwareClass& page)
    : FFamily(page.Family), FSettings(page.Layout), FModeRow(ModeRowOf(page.Family, page.Layout)) {
  const TModelFamily family = FFamily;
  const bool block = family == TModelFamily::LargeCar || family == TModelFamily::Ardent;
  const int C = FSettings.Value, E = FSettings.Limit, F = FSettings.Default;
  // The curves follow each other in item order: the 256-byte ones from C+32,
  // the 128-byte ones from C+544.
  int curve256 = C + 32, curve128 = C + 544;
  const int count = std::clamp(def.item, 0, VERSION::MaxItems);
  FItems.resize(static_cast<size_t>(count));
  for (int n = 0; n < count; ++n) {
    TItemLayout& item = FItems[static_cast<size_t>(n)];
    const ITEM& definition = def.items[n];
    const std::string number = std::to_string(n);
    item.ComboName = "cbItem" + number;
    item.BoxName = "eItem" + number;
    item.LabelName = "lItem" + number;
    item.ValueLabelName = TrackValueLabelName(item.BoxName);
    item.Mode = definition.mode;
    item.Kind = ItemKindOf(item.Mode);
    item.Value = C + n;
    item.Limit = E + n;
    item.Default = F + n;
    item.CurveBytes = CurveBytesOf(item.Mode);
    item.Scale = item.Mode == imComboSpinTenths ? 10 : 1;
    switch (item.Kind) {
      case TItemKind::Combo:
      case TItemKind::ComboSpin:
        if (block) {
          item.ValueMin = MinOffset(definition);
          item.DefaultMin = family == TModelFamily::LargeCar ? item.ValueMin : 0;
        }
        if (item.Kind == TItemKind::ComboSpin && family == TModelFamily::General) {
          item.BoxShown = true;
          if (n < kCustomItems) {
            item.Box = {C + 16 + 2 * n, 2};
            item.BoxMin = {E + 16 + 2 * n, 2};
            item.BoxMax = {E + 48 + 2 * n, 2};
          }
        }
        break;
      case TItemKind::Curve: {
        int& running = item.CurveBytes == 256 ? curve256 : curve128;
        if (block) item.Box = {running, item.CurveBytes};
        running += item.CurveBytes;
        item.BoxShown = !item.Box.Empty();
        break;
      }
      case TItemKind::TrackBar:
        if (block) item.Box = {C + n, 1};
        item.BoxShown = !item.Box.Empty();
        break;
      case TItemKind::None:
      case TItemKind::ReadOnly:
        break;
    }
    item.BoxWritten = InWrittenBlock(item.Box, FSettings);
  }
  if (family == TModelFamily::Airplane) UseAirplaneTable(FItems, page.FixedCombos);
}

const TItemLayout* TParameterLayout::Item(int n) const {
  if (n < 0 || n >= Count()) return nullptr;
  return &FItems[static_cast<size_t>(n)];
}
