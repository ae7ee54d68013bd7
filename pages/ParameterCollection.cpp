// The page's controls back into the parameter buffer, at the places the
// display took them from, by model family. Only the bytes named here are
// written; the rest of the block keeps what the last read left.

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Utils.h"
#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "pages/SettingsName.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TrimText.h"

namespace {

constexpr int kNameLength = 15;

void Put(TfrmInterface& f, int offset, int value) {
  if (offset >= 0 && offset < TfrmInterface::kParamsSize)
    f.FParams[offset] = static_cast<uint8_t>(value);
}

// The selected entry as one byte; 255 without a selection. Nothing when the
// combo does not exist.
std::optional<int> EntryIndex(const TfrmInterface& f, const std::string& name) {
  auto* combo = FindOnForm<TzrComboBox>(f, name);
  if (!combo) return std::nullopt;
  const int index = combo->GetItemIndex();
  return index < 0 ? 255 : index;
}

void CollectModeRow(TfrmInterface& f, bool trim) {
  if (!f.FPageDef.site.enabled) return;
  const int A = f.FSettingsOffset;
  if (const std::optional<int> mode = EntryIndex(f, "cbMode")) Put(f, A, *mode);
  auto* box = FindOnForm<TzrTextBox>(f, "eName");
  if (!box) return;
  std::fill(f.FParams + A + 1, f.FParams + A + 1 + kNameLength, ' ');
  std::string text = UTF16ToUTF8(box->GetText());
  if (trim) text = TrimSpacesAndControls(text);
  const std::string bytes = SettingsNameBytes(text, kNameLength);
  std::copy(bytes.begin(), bytes.end(), f.FParams + A + 1);
}

// The curve box's hex text into its block: whole digit pairs from the start,
// never more than the block holds; bytes the text does not give keep theirs.
// A block outside what a write sends is not collected: in the Ardent family
// it would fall on the mode count and the limits, which the write does send.
void CollectCurve(TfrmInterface& f, int n, const TItemLayout& item) {
  auto* box = ItemBox<TzrTextBox>(f, n);
  if (!box || !item.BoxWritten) return;
  const size_t length = static_cast<size_t>(item.Box.Length);
  std::string text = UTF16ToUTF8(box->GetText());
  if (text.size() > 2 * length) text.resize(2 * length);
  if (text.size() % 2) text.pop_back();
  HexToBytes(text, f.FParams + item.Box.Offset, length);
}

// The custom value of the spin box while the combo's last (custom) entry is
// selected; the other entries leave its bytes alone.
void CollectCustomValue(TfrmInterface& f, int n, const TItemLayout& item,
                        const TzrComboBox& combo) {
  auto* spin = ItemBox<TzrSpinBox>(f, n);
  const bool custom = combo.Count() > 0 && combo.GetItemIndex() == combo.Count() - 1;
  if (!spin || !custom || item.Box.Empty()) return;
  const int value = static_cast<int>(std::lround(spin->GetValue() * static_cast<float>(item.Scale)));
  Put(f, item.Box.Offset, (value >> 8) & 0xFF);
  Put(f, item.Box.Offset + 1, value & 0xFF);
}

void CollectItem(TfrmInterface& f, int n, const TItemLayout& item) {
  if (item.Kind == TItemKind::None || item.Kind == TItemKind::ReadOnly) return;
  if (item.Kind == TItemKind::TrackBar) {
    auto* track = ItemBox<TzrTrackBar>(f, n);
    if (track && !item.Box.Empty())
      Put(f, item.Box.Offset, static_cast<int>(std::trunc(track->GetValue())));
    return;
  }
  auto* combo = ItemCombo<TzrComboBox>(f, n);
  if (!combo) return;
  // The entry (255 without one) plus the list's start.
  const int index = combo->GetItemIndex() < 0 ? 255 : combo->GetItemIndex();
  Put(f, item.Value, index == 255 ? 255 : index + item.ValueMin);
  if (item.Kind == TItemKind::ComboSpin) CollectCustomValue(f, n, item, *combo);
  if (item.Kind == TItemKind::Curve) CollectCurve(f, n, item);
}

}  // namespace

bool TfrmInterface::ValueBoxEditable(int n) const {
  if (!FConnected) return true;
  const TItemLayout* item = FLayout.Item(n);
  return item && item->BoxWritten;
}

void TfrmInterface::CollectParameters() {
  const TModelFamily family = FLayout.Family();
  // The airplane pages have no mode row; the general family keeps the name
  // as typed.
  if (family != TModelFamily::Airplane) CollectModeRow(*this, family != TModelFamily::General);
  for (int n = 0; n < FLayout.Count(); ++n) CollectItem(*this, n, *FLayout.Item(n));
}
