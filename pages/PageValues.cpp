// The page's values between its controls and its model: taken from the
// controls before the model is read, shown through the controls' setters
// after it was written, and kept across a rebuild of the page.

#include "pages/ParameterPages.h"

#include <vector>

#include "controls/zr_combo_box.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "platform/rtl/SysUtils.h"

// Moves values both ways between the page's controls and FModel. TakeValues reads the controls
// into the model; ShowValues sends named model values to the setters and then reads the controls
// back; RestoreValues merges a kept model into a rebuilt page through both. Rows without controls
// are skipped, and a control that isn't found leaves its model value as it was.
void TParameterPages::TakeValues() {
  for (int n = 0; n < FModel.Count(); ++n) {
    TItemRow& row = *FModel.Row(n);
    if (row.Made != TRowMade::Controls) continue;
    if (auto* combo = row.HasList() ? ItemCombo(*this, n) : nullptr)
      row.Index = combo->GetItemIndex();
    if (row.Kind == TItemKind::ComboSpin) {
      if (auto* spin = ItemBox<TzrSpinBox>(*this, n)) row.Value = spin->GetValue();
    } else if (row.Kind == TItemKind::TrackBar) {
      if (auto* track = ItemBox<TzrCustomTrack>(*this, n)) row.Value = track->GetValue();
    } else if (row.Kind == TItemKind::Curve) {
      if (auto* curve = ItemBox<TzrCustomTextBox>(*this, n))
        row.Curve = UTF16ToUTF8(curve->GetText());
    }
  }
  TModeRow& mode = FModel.ModeRow();
  if (!mode.Made) return;
  // A negative index is taken as it is; CollectModeRow later writes it as 255.
  if (auto* list = ModeList()) mode.Index = list->GetItemIndex();
  if (auto* name = NameBox()) mode.Name = UTF16ToUTF8(name->GetText());
}

namespace {

// Value only names what to show; the value itself comes from the model, so the model must be set
// before this runs.
void ShowPageValue(const TParameterPages& F, const TPageValue& Value) {
  const TItemRow* row = F.Model().Row(Value.Item);
  switch (Value.Part) {
    case TPageValue::Mode:
      if (auto* list = F.ModeList()) list->SetItemIndex(F.Model().ModeRow().Index);
      return;
    case TPageValue::Name:
      if (auto* name = F.NameBox()) name->SetText(UTF8ToUTF16(F.Model().ModeRow().Name));
      return;
    case TPageValue::List:
      if (auto* list = row ? ItemCombo<TzrComboBox>(F, Value.Item) : nullptr)
        list->SetItemIndex(row->Index);
      return;
    case TPageValue::Box:
      break;
  }
  // Row gives null for an item outside the model; the mode and name cases above return without
  // needing a row.
  if (!row) return;
  if (row->Kind == TItemKind::ComboSpin) {
    if (auto* spin = ItemBox<TzrSpinBox>(F, Value.Item)) spin->SetValue(row->Value);
  } else if (row->Kind == TItemKind::TrackBar) {
    if (auto* track = ItemBox<TzrCustomTrack>(F, Value.Item)) track->SetValue(row->Value);
  } else if (row->Kind == TItemKind::Curve) {
    if (auto* curve = ItemBox<TzrCustomTextBox>(F, Value.Item))
      curve->SetText(UTF8ToUTF16(row->Curve));
  }
}

// A kept entry the rebuilt list can take and does not hold yet.
bool TakesEntry(int Kept, int Current, size_t Count) {
  // With 5 entries, a kept 4 is taken unless 4 is already current, while 5 and -1 are refused.
  return Kept >= 0 && Kept < static_cast<int>(Count) && Kept != Current;
}

}  // namespace

void TParameterPages::ShowValues(const std::vector<TPageValue>& Values) {
  for (const TPageValue& value : Values) ShowPageValue(*this, value);
  // A setter may change other controls or hold a different value from the one given, so the model
  // takes what the controls ended up with.
  TakeValues();
}

void TParameterPages::RestoreValues(const TParameterModel& Kept) {
  TakeValues();  // what the rebuilt page holds
  TParameterModel& model = FModel;
  std::vector<TPageValue> lists, boxes;
  TModeRow& mode = model.ModeRow();
  const TModeRow& keptMode = Kept.ModeRow();
  if (mode.Made && keptMode.Made) {
    if (TakesEntry(keptMode.Index, mode.Index, mode.Entries.size())) {
      mode.Index = keptMode.Index;
      lists.push_back({TPageValue::Mode});
    }
    mode.Name = keptMode.Name;
    boxes.push_back({TPageValue::Name});
  }
  for (const int n : model.ControlRows()) {
    TItemRow& row = *model.Row(n);
    const TItemRow* kept = Kept.Row(n);
    // A row that had no controls holds no user value, and one of another kind holds a value with
    // another meaning.
    if (!kept || kept->Made != TRowMade::Controls || kept->Kind != row.Kind) continue;
    if (row.HasList() && TakesEntry(kept->Index, row.Index, row.Entries.size())) {
      row.Index = kept->Index;
      lists.push_back({TPageValue::List, n});
    }
    if (row.Kind == TItemKind::ComboSpin || row.Kind == TItemKind::TrackBar) {
      // Copied without a check against the rebuilt row's range; the read-back in ShowValues
      // settles what the model keeps.
      row.Value = kept->Value;
      boxes.push_back({TPageValue::Box, n});
    } else if (row.Kind == TItemKind::Curve) {
      row.Curve = kept->Curve;
      boxes.push_back({TPageValue::Box, n});
    }
  }
  // The value boxes after every list: a list's change may set its box.
  lists.insert(lists.end(), boxes.begin(), boxes.end());
  // With the mode and spin items 0 and 2 restored, the order is mode, list 0, list 2, name, box 0,
  // box 2.
  ShowValues(lists);
}
