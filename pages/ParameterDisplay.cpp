// The settings block of the parameter buffer shown on the page: the model
// takes it by model family (pages/ParameterModel.cpp), and the page's
// controls then show what it holds: trimmed value lists with the factory
// default marked, current entries, curve texts, track bar positions, spin
// box values, the mode row.

#include <string>
#include <vector>

#include "controls/zr_combo_box.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "pages/PageBuilder.h"
#include "pages/ParameterPages.h"
#include "pages/Utils.h"
#include "platform/rtl/FlagHold.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"
#include "scene/zr_strings.h"

namespace {

// The list's entries as the page shows them: decimals with the user's
// separator. Entries the list holds already stay as they are.
void ShowEntries(TzrStringComboBox& combo, const std::vector<std::string>& entries) {
  TzrWideStrings* items = combo.GetItems();
  items->BeginUpdate();
  while (items->GetCount() > int(entries.size())) items->Delete(items->GetCount() - 1);
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::u16string shown = UTF8ToUTF16(ToUserNumbersAmongWords(entries[i]));
    if (int(i) >= items->GetCount())
      items->Add(shown);
    else if (items->Get(int(i)) != shown)
      items->Put(int(i), shown);
  }
  items->EndUpdate();
}

// Selects the entry; a list that holds no entry and none chosen is left.
void SelectEntry(TzrStringComboBox& combo, int index) {
  if (index >= 0 || combo.GetItemIndex() != index) combo.SetItemIndex(index);
}

// Item n's list as the model holds it: its entries, whether it takes
// choices, the chosen entry (whose change event runs the item's rules).
void ShowItemList(TParameterPages& f, int n) {
  auto* combo = ItemCombo(f, n);
  const TItemRow* row = f.Model().Row(n);
  if (!combo || !row) return;
  ShowEntries(*combo, row->Entries);
  combo->SetEnabled(row->ListEnabled);
  SelectEntry(*combo, row->Index);
}

// Item n's value box as the display sets it: the curve, the track bar's
// position, the spin box's range and custom value (disabled where the
// family keeps no custom value for the item).
void ShowItemBox(TParameterPages& f, int n) {
  const TItemLayout& item = *f.Model().Layout().Item(n);
  const TItemRow& row = *f.Model().Row(n);
  if (item.Kind == TItemKind::Curve) {
    if (auto* box = ItemBox<TzrTextBox>(f, n)) box->SetText(UTF8ToUTF16(row.Curve));
  } else if (item.Kind == TItemKind::TrackBar) {
    if (auto* track = ItemBox<TzrTrackBar>(f, n)) track->SetValue(row.Value);
  } else if (item.Kind == TItemKind::ComboSpin) {
    auto* spin = ItemBox<TzrSpinBox>(f, n);
    if (!spin) return;
    if (item.Box.Empty()) {
      spin->SetEnabled(false);  // beyond the custom tables: no custom value
      return;
    }
    spin->SetMin(row.Min);
    spin->SetMax(row.Max);
    spin->SetValue(row.Value);
  }
}

// The mode row as the display leaves it: the device's modes, the chosen one
// and the settings name, whose box the large car and Ardent families enable.
void ShowModeRow(TParameterPages& f) {
  const TModeRowLayout& layout = f.Model().Layout().ModeRow();
  const TModeRow& row = f.Model().ModeRow();
  if (!layout.InBuffer || !f.Definition().site.enabled || !row.Made) return;
  if (auto* mode = f.ModeList()) {
    ShowEntries(*mode, row.Entries);
    SelectEntry(*mode, row.Index);
  }
  if (auto* name = f.NameBox()) {
    name->SetText(UTF8ToUTF16(row.Name));
    if (!layout.NameAsTyped) name->SetEnabled(true);
  }
}

// What the display put into the model, item by item in order.
void ShowDisplayedRows(TParameterPages& f) {
  ShowModeRow(f);
  const TParameterLayout& layout = f.Model().Layout();
  for (int n = 0; n < layout.Count(); ++n) {
    const TItemLayout& item = *layout.Item(n);
    if (!item.Shown || f.Model().Row(n)->Made != TRowMade::Controls) continue;
    if (HasValueList(item.Kind)) ShowItemList(f, n);
    if (item.BoxShown) ShowItemBox(f, n);
  }
}

// A track bar whose position no write would send (general and airplane
// families) takes no changes.
void LockUnwrittenTrackBars(TParameterPages& f) {
  const TParameterLayout& layout = f.Model().Layout();
  for (int n = 0; n < layout.Count(); ++n) {
    if (layout.Item(n)->Kind != TItemKind::TrackBar) continue;
    if (auto* track = ItemBox<TzrTrackBar>(f, n)) track->SetEnabled(f.ValueBoxEditable(n));
  }
}

}  // namespace

void TParameterPages::SetComboItem(const std::string& name, int defaultIndex, int currentIndex,
                                   int lastValid, bool enabled) {
  const TParameterLayout& layout = FModel.Layout();
  for (int n = 0; n < layout.Count(); ++n) {
    TItemRow* row = FModel.Row(n);
    if (CompareTextUtf8(layout.Item(n)->ComboName, name) != 0 || !row->HasList()) continue;
    if (FModel.ShowList(*row, defaultIndex, currentIndex, lastValid, enabled)) FPageOutdated = true;
    ShowItemList(*this, n);
    return;
  }
}

void TParameterPages::Show() {
  // Entries set from the device are not the user's pick: no curve editor
  // opens while they are shown.
  const TFlagHold busy = FHost.MarkLinkBusy();
  TakeValues();
  FPageOutdated = FModel.Show(FHost.SettingsBuffer(), kSettingsBufferSize);
  ShowDisplayedRows(*this);
  LockUnwrittenTrackBars(*this);
  RunLinkPass();
  FHost.ShowPageAfterDisplay();
}

// Every item of the page's groups that governs others gives them their
// state again.
void TParameterPages::RunLinkPass() {
  const VERSION& def = Definition();
  for (int i = 0; i < def.tab && i < VERSION::MaxTabs; ++i)
    for (const std::u16string& entry : SplitString(u",", UTF8ToUTF16(def.tabs[i].group), 0)) {
      const std::optional<int> n = ParseWholeNumber(UTF16ToUTF8(entry));
      if (!n || *n < 0 || *n >= def.item || def.items[*n].link.empty()) continue;
      auto* combo = ItemCombo(*this, *n);
      if (combo && combo->GetEnabled()) ItemChange(combo);
    }
}

void TParameterPages::SetControlsEnabled(bool enabled) {
  // Curve items go to their last entry here; that is not the user's pick, so
  // no curve editor opens.
  const TFlagHold busy = FHost.MarkLinkBusy();
  const VERSION& def = Definition();
  for (int i = 0; i < def.tab && i < VERSION::MaxTabs; ++i)
    for (const std::u16string& entry : SplitString(u",", UTF8ToUTF16(def.tabs[i].group), 0)) {
      const std::optional<int> n = ParseWholeNumber(UTF16ToUTF8(entry));
      if (!n || *n < 0 || *n >= def.item) continue;
      const TItemLayout* item = FModel.Layout().Item(*n);
      if (!item) continue;
      const TItemKind kind = item->Kind;
      if (kind != TItemKind::Combo && kind != TItemKind::ComboSpin && kind != TItemKind::Curve)
        continue;
      auto* combo = ItemCombo(*this, *n);
      if (!combo) continue;
      // The entry first: its change handler shows the curve box, which must
      // still take the state given here.
      if (kind == TItemKind::Curve && combo->Count() > 0) combo->SetItemIndex(combo->Count() - 1);
      combo->SetEnabled(enabled);
      if (kind == TItemKind::ComboSpin) {
        if (auto* spin = ItemBox<TzrSpinBox>(*this, *n)) spin->SetEnabled(enabled);
      } else if (kind == TItemKind::Curve) {
        if (auto* curve = ItemBox<TzrTextBox>(*this, *n)) curve->SetEnabled(enabled);
      }
    }
}
