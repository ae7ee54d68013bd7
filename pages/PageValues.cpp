#include "pages/PageValues.h"

#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"

namespace {

bool PageControlName(const std::string& Name) {
  return Name.rfind("cbItem", 0) == 0 || Name.rfind("eItem", 0) == 0 || Name == "cbMode" ||
         Name == "eName";
}

bool RestoreList(TfrmInterface& F, const TPageValue& Value) {
  auto* list = dynamic_cast<TzrStringComboBox*>(F.FindComponent(Value.Name));
  if (!list) return false;
  if (Value.Index >= 0 && Value.Index < list->GetCount() && Value.Index != list->GetItemIndex())
    list->SetItemIndex(Value.Index);
  return true;
}

void RestoreBox(TfrmInterface& F, const TPageValue& Value) {
  TComponent* control = F.FindComponent(Value.Name);
  if (auto* spin = dynamic_cast<TzrSpinBox*>(control))
    spin->SetValue(float(Value.Number));
  else if (auto* track = dynamic_cast<TzrTrackBar*>(control))
    track->SetValue(float(Value.Number));
  else if (auto* box = dynamic_cast<TzrTextBox*>(control))
    box->SetText(Value.Text);
}

}  // namespace

std::vector<TPageValue> ReadPageValues(const TfrmInterface& F) {
  std::vector<TPageValue> values;
  for (int i = 0; i < F.ComponentCount(); ++i) {
    TComponent* control = F.Component(i);
    if (!PageControlName(control->GetName())) continue;
    TPageValue value;
    value.Name = control->GetName();
    if (auto* list = dynamic_cast<TzrStringComboBox*>(control))
      value.Index = list->GetItemIndex();
    else if (auto* spin = dynamic_cast<TzrSpinBox*>(control))
      value.Number = spin->GetValue();
    else if (auto* track = dynamic_cast<TzrTrackBar*>(control))
      value.Number = track->GetValue();
    else if (auto* box = dynamic_cast<TzrTextBox*>(control))
      value.Text = box->GetText();
    else
      continue;
    values.push_back(value);
  }
  return values;
}

void RestorePageValues(TfrmInterface& F, const std::vector<TPageValue>& Values) {
  std::vector<const TPageValue*> boxes;
  for (const TPageValue& value : Values)
    if (!RestoreList(F, value)) boxes.push_back(&value);
  // The value boxes after every list: a list's change may set its box.
  for (const TPageValue* value : boxes) RestoreBox(F, *value);
}
