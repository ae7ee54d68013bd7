#include "pages/ParameterModel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "lang/LangCommon.h"
#include "pages/PageBuilder.h"
#include "pages/SettingsName.h"
#include "pages/Utils.h"
#include "platform/rtl/RangeValues.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TrimText.h"

namespace {

// The spin boxes show one decimal.
constexpr int kSpinDecimals = 1;

const std::vector<TPageEntry> kNoEntries;

std::string Utf8(const std::u16string& text) { return UTF16ToUTF8(text); }

std::vector<std::string> ExpandedEntries(const std::string& values) {
  std::vector<std::string> entries;
  for (const std::u16string& entry : ExpandValueList(UTF8ToUTF16(values)))
    entries.push_back(Utf8(entry));
  return entries;
}

// The entry holding the default marker, else the first; none in an empty list.
int DefaultIndex(const std::vector<std::string>& entries) {
  if (entries.empty()) return -1;
  std::vector<std::u16string> list;
  for (const std::string& entry : entries) list.push_back(UTF8ToUTF16(entry));
  return IndexOfDefaultMarker(list);
}

void SetEntries(TItemRow& row, std::vector<std::string> entries) {
  row.ListedEntries = entries.size();
  if (entries.size() > kMaxListEntries) entries.resize(kMaxListEntries);
  row.Entries = std::move(entries);
  row.Index = DefaultIndex(row.Entries);
}

double RequireNumber(const std::string& text, const char* what) {
  const std::optional<double> value = ParseNumber(text);
  if (!value) throw std::runtime_error(std::string(what) + " \"" + text + "\" is not a number");
  return *value;
}

// The number of a track bar's list entry; the default marker is no part of it.
double EntryNumber(std::string entry) {
  const std::string marker = UTF16ToUTF8(kDefaultMarker);
  const size_t at = entry.find(marker);
  if (at != std::string::npos) entry.erase(at, marker.size());
  return RequireNumber(entry, "value list entry");
}

// A track bar: a range from min to max in steps of 1 at min, or, when max is
// "0", the range of its value list at its default entry.
void PlanTrackBar(const ITEM& item, const std::string& values, TItemRow& row) {
  float value = 0;
  if (item.max != "0") {
    row.Min = static_cast<float>(RequireNumber(item.min, "minimum"));
    row.Max = static_cast<float>(RequireNumber(item.max, "maximum"));
    row.Step = 1;
    value = row.Min;
  } else {
    const std::vector<std::string> entries = ExpandedEntries(values);
    if (entries.size() < 2) throw std::runtime_error("the value list has fewer than two entries");
    row.Min = static_cast<float>(EntryNumber(entries.front()));
    row.Max = static_cast<float>(EntryNumber(entries.back()));
    row.Step = static_cast<float>(EntryNumber(entries[1])) - row.Min;
    std::vector<std::u16string> list;
    for (const std::string& entry : entries) list.push_back(UTF8ToUTF16(entry));
    value = static_cast<float>(IndexOfDefaultMarker(list));
    if (value < row.Min || value > row.Max) value = row.Min;
  }
  // As the bar holds them: a maximum below the minimum lies just above it.
  if (row.Max < row.Min) row.Max = row.Min + 0.001f;
  row.Value = SteppedValue(value, row.Min, row.Max, row.Step);
}

void PlanSpinBox(const ITEM& item, TItemRow& row) {
  row.Tenths = item.mode == imComboSpinTenths;
  if (row.Tenths) {
    const std::optional<int> low = ParseWholeNumber(item.mincustom);
    const std::optional<int> high = ParseWholeNumber(item.maxcustom);
    if (!low || !high) throw std::runtime_error("the spin box limits are not whole numbers");
    row.Min = static_cast<float>(*low) / 10;
    row.Max = static_cast<float>(*high) / 10;
  } else {
    row.Min = static_cast<float>(RequireNumber(item.mincustom, "minimum"));
    row.Max = static_cast<float>(RequireNumber(item.maxcustom, "maximum"));
  }
  row.Step = row.Tenths ? 0.1f : 1.f;
  row.Value = row.Min == 0 ? 0 : SpinValue(row, row.Min);
}

// A row without controls keeps its kind and label and nothing of a plan.
void LeaveOut(TItemRow& row, TRowMade made) {
  TItemRow left;
  left.Made = made;
  left.Kind = row.Kind;
  left.Label = row.Label;
  row = left;
}

int Byte(const uint8_t* params, int size, int offset) {
  return offset >= 0 && offset < size ? params[offset] : 0;
}

int Word(const uint8_t* params, int size, int offset) {
  return Byte(params, size, offset) << 8 | Byte(params, size, offset + 1);
}

void Put(uint8_t* params, int size, int offset, int value) {
  if (offset >= 0 && offset < size) params[offset] = static_cast<uint8_t>(value);
}

}  // namespace

float SpinValue(const TItemRow& Row, float Value) {
  return WrappedValue(Value, Row.Min, Row.Max, Row.Tenths, kSpinDecimals);
}

bool TItemRow::CustomChosen() const {
  return !Entries.empty() && Index == static_cast<int>(Entries.size()) - 1;
}

// ---------------------------------------------------------------- planning

TParameterModel::TParameterModel(const VERSION& def, const THardwareClass& page, bool chinese)
    : FDef(def), FLayout(def, page) {
  FRows.resize(static_cast<size_t>(FLayout.Count()));
  for (int n = 0; n < FLayout.Count(); ++n) {
    FRows[size_t(n)].Kind = FLayout.Item(n)->Kind;
    FRows[size_t(n)].Label = chinese ? def.items[n].cname : def.items[n].ename;
  }
  Plan(chinese);
}

TItemRow* TParameterModel::Row(int n) {
  return n >= 0 && n < Count() ? &FRows[size_t(n)] : nullptr;
}

const TItemRow* TParameterModel::Row(int n) const {
  return n >= 0 && n < Count() ? &FRows[size_t(n)] : nullptr;
}

const std::vector<TPageEntry>& TParameterModel::GroupEntries(int g) const {
  return g >= 0 && g < int(FGroups.size()) ? FGroups[size_t(g)] : kNoEntries;
}

std::vector<int> TParameterModel::ControlRows() const { return FControlRows; }

TPageEntry TPageEntry::LeftOutFor(int Item, const std::string& What, const std::exception& e) {
  TPageEntry entry = LeftOutEntry(Item, What, e.what());
  entry.WhyKey = FailureReasonKey(e);
  if (entry.WhyKey) entry.Why.clear();
  return entry;
}

// The group lists in order, each entry as the page builds it.
void TParameterModel::Plan(bool chinese) {
  const int groups = std::clamp(FDef.tab, 0, VERSION::MaxTabs);
  FGroups.resize(size_t(groups));
  std::vector<bool> listed(VERSION::MaxItems, false);
  for (int g = 0; g < groups; ++g)
    for (const std::u16string& part : SplitString(u",", UTF8ToUTF16(FDef.tabs[g].group), 0)) {
      const std::string entry = Utf8(part);
      if (entry == "-") {
        FGroups[size_t(g)].push_back(TPageEntry::Of(TPageEntry::Box));
        continue;
      }
      const std::optional<int> n = ParseWholeNumber(entry);
      if (!n) {
        FGroups[size_t(g)].push_back(TPageEntry::LeftOutEntry(
            -1, "group " + std::to_string(g + 1) + " entry \"" + entry + "\"",
            "not an item number"));
        continue;
      }
      if (*n < 0 || *n >= Count()) continue;
      if (listed[size_t(*n)]) {
        FGroups[size_t(g)].push_back(TPageEntry::LeftOutEntry(*n, "item " + std::to_string(*n + 1),
                                                              "listed more than once"));
        continue;
      }
      listed[size_t(*n)] = true;
      // The mode row comes with the first item of group 0.
      if (g == 0 && !FModeRowPlanned && FDef.site.enabled) PlanModeRow(chinese);
      FModeRowPlanned = FModeRowPlanned || g == 0;
      if (FDef.items[*n].mode == imHidden) continue;  // no row, no gap
      PlanItemRow(g, *n, chinese);
    }
}

void TParameterModel::PlanModeRow(bool chinese) {
  std::vector<TPageEntry>& entries = FGroups[0];
  try {
    const std::vector<std::string> modes =
        ExpandedEntries(chinese ? FDef.site.cvalue : FDef.site.evalue);
    TItemRow list;
    SetEntries(list, modes);
    FModeRow.Entries = list.Entries;
    FModeRow.ListedEntries = list.ListedEntries;
    FModeRow.Index = list.Index;
  } catch (const std::exception& e) {
    entries.push_back(TPageEntry::LeftOutFor(-1, "mode row", e));
    return;
  }
  FModeRow.Made = true;
  entries.push_back(TPageEntry::Of(TPageEntry::ModeRow));
}

void TParameterModel::PlanItemRow(int g, int n, bool chinese) {
  std::vector<TPageEntry>& entries = FGroups[size_t(g)];
  const ITEM& item = FDef.items[n];
  TItemRow& row = FRows[size_t(n)];
  const std::string what = "item " + std::to_string(n + 1) + " (" + row.Label + ")";
  const std::string& values = chinese ? item.cvalue : item.evalue;
  try {
    if (row.Kind == TItemKind::TrackBar) {
      PlanTrackBar(item, values, row);
    } else if (HasValueList(row.Kind)) {
      SetEntries(row, ExpandedEntries(values));
      if (row.Kind == TItemKind::ComboSpin) {
        PlanSpinBox(item, row);
        row.Unit = chinese ? item.cunit : item.eunit;
      }
    }
  } catch (const EValueListTooLong& e) {
    // The row names the item and says why it has no controls.
    entries.push_back(TPageEntry::LeftOutEntry(n, what, e.what()));
    LeaveOut(row, TRowMade::Notice);
    entries.push_back(TPageEntry::Of(TPageEntry::Row, n));
    return;
  } catch (const std::exception& e) {
    entries.push_back(TPageEntry::LeftOutFor(n, what, e));
    LeaveOut(row, TRowMade::None);
    return;
  }
  row.Made = TRowMade::Controls;
  FControlRows.push_back(n);
  if (row.Kind == TItemKind::Curve) PlanCurve(n, row);
  entries.push_back(TPageEntry::Of(TPageEntry::Row, n));
}

// The curve a curve item starts with: for the linked curves 64 speeds from
// the speed chosen in one list to the speed chosen in another (lists of rows
// planned before, the item's own included), else 0, 1, 2, ...
void TParameterModel::PlanCurve(int n, TItemRow& row) const {
  const ITEM& item = FDef.items[n];
  std::vector<uint8_t> bytes;
  if (item.mode == imLinkedCurve64 || item.mode == imLinkedCurve256) {
    const auto rpm = [this](const std::string& link, int fallback) -> std::optional<int> {
      const int number = ParseWholeNumber(link).value_or(fallback);
      const TItemRow* linked = Row(number);
      const bool planned =
          std::find(FControlRows.begin(), FControlRows.end(), number) != FControlRows.end();
      if (!planned || !linked->HasList() || linked->Index < 0) return std::nullopt;
      return RpmOfEntry(UTF8ToUTF16(linked->Entries[size_t(linked->Index)]));
    };
    const std::optional<int> low = rpm(item.minlink, n - 2), high = rpm(item.maxlink, n - 1);
    bytes = low && high ? LinkedCurveBytes(*low, *high) : std::vector<uint8_t>(128, 0);
  } else {
    bytes = CountingCurveBytes(item.mode == imCurve64 ? 64 : 256);
  }
  row.Curve = BytesToHex(bytes.data(), bytes.size());
}

// ---------------------------------------------------------------- display

bool TParameterModel::ShowList(TItemRow& row, int defaultIndex, int current, int lastValid,
                               bool enabled) const {
  std::vector<std::string>& entries = row.Entries;
  if (lastValid >= 0 && int(entries.size()) > lastValid + 1) entries.resize(size_t(lastValid) + 1);
  const std::string marker = UTF16ToUTF8(kDefaultMarker);
  for (std::string& entry : entries) {
    const size_t at = entry.find(marker);
    if (at == std::string::npos) continue;
    entry.erase(at);
    break;
  }
  const int count = int(entries.size());
  const auto within = [count](int i) { return i >= 0 && i < count; };
  const bool outdated =
      enabled && ((lastValid >= 0 && count <= lastValid) || current >= count || current < 0);
  if (!outdated && within(defaultIndex)) entries[size_t(defaultIndex)] += marker;
  row.ListEnabled = enabled && lastValid != 0;
  row.Index = within(current) ? current : within(defaultIndex) ? defaultIndex : count - 1;
  return outdated;
}

bool TParameterModel::Show(const uint8_t* params, int size) {
  const TModeRowLayout& modeRow = FLayout.ModeRow();
  // A device with more items than the page definition knows outdates the
  // page (the airplane models' pages are fixed).
  bool outdated = modeRow.InBuffer && FDef.max < Byte(params, size, modeRow.Items);
  if (modeRow.InBuffer) ShowModeRow(params, size);
  const int supported = Byte(params, size, modeRow.Items);
  for (int n = 0; n < Count(); ++n) ShowItem(n, params, size, supported, outdated);
  return outdated;
}

void TParameterModel::ShowModeRow(const uint8_t* params, int size) {
  const TModeRowLayout& layout = FLayout.ModeRow();
  if (!FDef.site.enabled || !FModeRow.Made) return;
  const int modes = Byte(params, size, layout.Modes);
  if (int(FModeRow.Entries.size()) - 1 != modes) {
    FModeRow.Entries.clear();
    for (int k = 1; k <= modes + 1; ++k) FModeRow.Entries.push_back("Mode " + std::to_string(k));
    FModeRow.Index = -1;
  }
  const int selected = Byte(params, size, layout.Mode);
  if (selected < int(FModeRow.Entries.size())) FModeRow.Index = selected;
  if (layout.Name.Offset >= 0 && layout.Name.Offset + layout.Name.Length <= size)
    FModeRow.Name = SettingsNameText(params + layout.Name.Offset, layout.Name.Length);
}

void TParameterModel::ShowItem(int n, const uint8_t* params, int size, int supported,
                               bool& outdated) {
  const TItemLayout& item = *FLayout.Item(n);
  TItemRow& row = FRows[size_t(n)];
  if (!item.Shown || row.Made != TRowMade::Controls) return;
  if (item.Kind == TItemKind::TrackBar) {
    if (item.BoxShown)
      row.Value =
          SteppedValue(float(Byte(params, size, item.Box.Offset)), row.Min, row.Max, row.Step);
    return;
  }
  if (!HasValueList(item.Kind)) return;
  // The value list starts at the item's minimum in the large car and Ardent
  // families, so the device's value less it is the entry (the collection adds
  // it back).
  const int defaultIndex =
      item.FixedDefault ? *item.FixedDefault : Byte(params, size, item.Default) - item.DefaultMin;
  const int lastValid = item.FixedLimit ? *item.FixedLimit : Byte(params, size, item.Limit);
  const bool enabled = !item.Counted || n < supported;
  outdated = ShowList(row, defaultIndex, Byte(params, size, item.Value) - item.ValueMin, lastValid,
                      enabled) ||
             outdated;
  if (!item.BoxShown || item.Box.Empty()) return;
  if (item.Kind == TItemKind::Curve && item.Box.Offset + item.Box.Length <= size)
    row.Curve = BytesToHex(params + item.Box.Offset, size_t(item.Box.Length));
  if (item.Kind != TItemKind::ComboSpin) return;
  // The range first, then the value, which the spin box wraps round it; a
  // value it already holds stays.
  const float scale = float(item.Scale);
  row.Min = float(Word(params, size, item.BoxMin.Offset)) / scale;
  row.Max = float(Word(params, size, item.BoxMax.Offset)) / scale;
  const float value = float(Word(params, size, item.Box.Offset)) / scale;
  if (value != row.Value) row.Value = SpinValue(row, value);
}

// ---------------------------------------------------------------- collection

void TParameterModel::Collect(uint8_t* params, int size) const {
  if (FLayout.ModeRow().InBuffer) CollectModeRow(params, size);
  for (int n = 0; n < Count(); ++n) CollectItem(n, params, size);
}

// The mode and the name, blank-filled: trimmed in the large car and Ardent
// families, as typed in the general family, cut at a character boundary.
void TParameterModel::CollectModeRow(uint8_t* params, int size) const {
  const TModeRowLayout& layout = FLayout.ModeRow();
  if (!FDef.site.enabled || !FModeRow.Made) return;
  Put(params, size, layout.Mode, FModeRow.Index < 0 ? 255 : FModeRow.Index);
  const TBufferRegion& name = layout.Name;
  if (name.Offset < 0 || name.Offset + name.Length > size) return;
  std::fill(params + name.Offset, params + name.Offset + name.Length, ' ');
  const std::string text =
      layout.NameAsTyped ? FModeRow.Name : TrimSpacesAndControls(FModeRow.Name);
  const std::string bytes = SettingsNameBytes(text, name.Length);
  std::copy(bytes.begin(), bytes.end(), params + name.Offset);
}

void TParameterModel::CollectItem(int n, uint8_t* params, int size) const {
  const TItemLayout& item = *FLayout.Item(n);
  const TItemRow& row = FRows[size_t(n)];
  if (item.Kind == TItemKind::TrackBar) {
    if (row.Has(TItemKind::TrackBar) && !item.Box.Empty())
      Put(params, size, item.Box.Offset, static_cast<int>(std::trunc(row.Value)));
    return;
  }
  if (!row.HasList()) return;
  // The entry (255 without one) plus the list's start.
  const int index = row.Index < 0 ? 255 : row.Index;
  Put(params, size, item.Value, index == 255 ? 255 : index + item.ValueMin);
  // The custom value while the custom entry is chosen; the other entries
  // leave its bytes alone.
  if (item.Kind == TItemKind::ComboSpin && row.CustomChosen() && !item.Box.Empty()) {
    const int value = static_cast<int>(std::lround(row.Value * float(item.Scale)));
    Put(params, size, item.Box.Offset, (value >> 8) & 0xFF);
    Put(params, size, item.Box.Offset + 1, value & 0xFF);
  }
  // The curve's whole digit pairs from the block's start, never more than
  // the block holds; bytes the text does not give keep theirs. A block
  // outside what a write sends is not collected: in the Ardent family it
  // would fall on the mode count and the limits, which the write does send.
  if (item.Kind == TItemKind::Curve && item.BoxWritten) {
    const size_t length = size_t(item.Box.Length);
    std::string text = row.Curve;
    if (text.size() > 2 * length) text.resize(2 * length);
    if (text.size() % 2) text.pop_back();
    HexToBytes(text, params + item.Box.Offset, length);
  }
}
