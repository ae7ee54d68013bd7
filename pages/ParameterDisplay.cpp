// The settings block of the parameter buffer shown on the page: the model
// takes it by model family (pages/ParameterModel.cpp), and the page's
// controls then show what it holds: trimmed value lists with the factory
// default marked, current entries, curve texts, track bar positions, spin
// box values, the mode row.

#include <string>
#include <vector>

#include "pages/Utils.h"
#include "app/frmInterface.h"
#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_listbox.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "link/HardwareClass.h"
#include "pages/PageBuilder.h"
#include "platform/rtl/FlagHold.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"
#include "platform/vcl/Menus.h"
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
void ShowItemList(TfrmInterface& f, int n) {
  auto* combo = ItemCombo(f, n);
  const TItemRow* row = f.Pages().Model().Row(n);
  if (!combo || !row) return;
  ShowEntries(*combo, row->Entries);
  combo->SetEnabled(row->ListEnabled);
  SelectEntry(*combo, row->Index);
}

// Item n's value box as the display sets it: the curve, the track bar's
// position, the spin box's range and custom value (disabled where the
// family keeps no custom value for the item).
void ShowItemBox(TfrmInterface& f, int n) {
  const TItemLayout& item = *f.Pages().Model().Layout().Item(n);
  const TItemRow& row = *f.Pages().Model().Row(n);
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
void ShowModeRow(TfrmInterface& f) {
  const TModeRowLayout& layout = f.Pages().Model().Layout().ModeRow();
  const TModeRow& row = f.Pages().Model().ModeRow();
  if (!layout.InBuffer || !f.FPageDef.site.enabled || !row.Made) return;
  if (auto* mode = f.FindComponentAs<TzrStringComboBox>("cbMode")) {
    ShowEntries(*mode, row.Entries);
    SelectEntry(*mode, row.Index);
  }
  if (auto* name = f.FindComponentAs<TzrTextBox>("eName")) {
    name->SetText(UTF8ToUTF16(row.Name));
    if (!layout.NameAsTyped) name->SetEnabled(true);
  }
}

// What the display put into the model, item by item in order.
void ShowDisplayedRows(TfrmInterface& f) {
  ShowModeRow(f);
  const TParameterLayout& layout = f.Pages().Model().Layout();
  for (int n = 0; n < layout.Count(); ++n) {
    const TItemLayout& item = *layout.Item(n);
    if (!item.Shown || f.Pages().Model().Row(n)->Made != TRowMade::Controls) continue;
    if (HasValueList(item.Kind)) ShowItemList(f, n);
    if (item.BoxShown) ShowItemBox(f, n);
  }
}

// A track bar whose position no write would send (general and airplane
// families) takes no changes.
void LockUnwrittenTrackBars(TfrmInterface& f) {
  const TParameterLayout& layout = f.Pages().Model().Layout();
  for (int n = 0; n < layout.Count(); ++n) {
    if (layout.Item(n)->Kind != TItemKind::TrackBar) continue;
    if (auto* track = ItemBox<TzrTrackBar>(f, n)) track->SetEnabled(f.Pages().ValueBoxEditable(n));
  }
}

void RunLinkPass(TfrmInterface& f) {
  for (int i = 0; i < f.FPageDef.tab && i < VERSION::MaxTabs; ++i)
    for (const std::u16string& entry :
         SplitString(u",", UTF8ToUTF16(f.FPageDef.tabs[i].group), 0)) {
      const std::optional<int> n = ParseWholeNumber(UTF16ToUTF8(entry));
      if (!n || *n < 0 || *n >= f.FPageDef.item || f.FPageDef.items[*n].link.empty()) continue;
      auto* combo = ItemCombo(f, *n);
      if (combo && combo->GetEnabled()) f.itemChange(combo);
    }
}

void SelectNavigationPage(TfrmInterface& f) {
  f.UpdateWriteButtons();
  if (f.FPageOutdated) {
    if (f.ListBox1) f.ListBox1->SetItemIndex(0);
    f.ShowMessageText(f.LangText("please_upgrade_soft", "please_upgrade_soft"), 1);
    return;
  }
  if (f.ListBox1) f.ListBox1->SetItemIndex(1);
  const bool esc = f.ESCSpeedController1 && f.ESCSpeedController1->GetChecked();
  TObject* entry = nullptr;
  if (esc && !f.SettingsReadAbandoned() && ClassifyPage(f.FModel, f.FHardware).OpensGroupPage)
    entry = f.FindComponent("ListBoxItem2");
  else if (f.DATALINK5 && f.DATALINK5->GetChecked())
    entry = f.ListBoxItem11;
  else
    entry = f.ListBoxItem8;
  if (entry) f.ListBoxItemClick(entry);
}

}  // namespace

void TfrmInterface::SetComboItem(const std::string& name, int defaultIndex, int currentIndex,
                                 int lastValid, bool enabled) {
  const TParameterLayout& layout = FPages->Model().Layout();
  for (int n = 0; n < layout.Count(); ++n) {
    TItemRow* row = FPages->Model().Row(n);
    if (CompareTextUtf8(layout.Item(n)->ComboName, name) != 0 || !row->HasList()) continue;
    if (FPages->Model().ShowList(*row, defaultIndex, currentIndex, lastValid, enabled))
      FPageOutdated = true;
    ShowItemList(*this, n);
    return;
  }
}

void TfrmInterface::ShowParameters() {
  // Entries set from the device are not the user's pick: no curve editor
  // opens while they are shown.
  const TFlagHold busy(FBusy);
  TakePageValues();
  FPageOutdated = FPages->Model().Show(Params(), kParamsSize);
  ShowDisplayedRows(*this);
  LockUnwrittenTrackBars(*this);
  RunLinkPass(*this);
  SelectNavigationPage(*this);
}

void TfrmInterface::SetParameterControlsEnabled(bool enabled) {
  // Curve items go to their last entry here; that is not the user's pick, so
  // no curve editor opens.
  const TFlagHold busy(FBusy);
  for (int i = 0; i < FPageDef.tab && i < VERSION::MaxTabs; ++i)
    for (const std::u16string& entry : SplitString(u",", UTF8ToUTF16(FPageDef.tabs[i].group), 0)) {
      const std::optional<int> n = ParseWholeNumber(UTF16ToUTF8(entry));
      if (!n || *n < 0 || *n >= FPageDef.item) continue;
      const TItemLayout* item = FPages->Model().Layout().Item(*n);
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
