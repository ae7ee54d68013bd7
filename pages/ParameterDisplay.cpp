// The settings block of the parameter buffer shown in the page's controls, by
// model family: trimmed value lists with the factory default marked, current
// entries, curve texts, track bar positions, spin box values, the mode row.

#include <string>
#include <vector>

#include "app/Utils.h"
#include "app/frmInterface.h"
#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_listbox.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "link/HardwareClass.h"
#include "pages/PageBuilder.h"
#include "pages/SettingsName.h"
#include "platform/rtl/FlagHold.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_strings.h"

namespace {

int Byte(const TfrmInterface& f, int offset) {
  return offset >= 0 && offset < TfrmInterface::kParamsSize ? f.FParams[offset] : 0;
}

int Word(const TfrmInterface& f, int offset) { return Byte(f, offset) << 8 | Byte(f, offset + 1); }

void ShowCurve(TfrmInterface& f, int n, const TBufferRegion& region) {
  auto* box = ItemBox<TzrTextBox>(f, n);
  if (!box || region.Offset + region.Length > TfrmInterface::kParamsSize) return;
  box->SetText(UTF8ToUTF16(BytesToHex(f.FParams + region.Offset, region.Length)));
}

void ShowModeRow(TfrmInterface& f, bool enableName) {
  if (!f.FPageDef.site.enabled) return;
  const int modes = Byte(f, f.FModeInfoOffset);
  if (auto* mode = FindOnForm<TzrStringComboBox>(f, "cbMode")) {
    if (mode->Count() - 1 != modes) {
      TzrWideStrings* items = mode->GetItems();
      items->BeginUpdate();
      items->Clear();
      for (int k = 1; k <= modes + 1; ++k) items->Add(u"Mode " + UTF8ToUTF16(std::to_string(k)));
      items->EndUpdate();
    }
    const int selected = Byte(f, f.FSettingsOffset);
    if (selected < mode->Count()) mode->SetItemIndex(selected);
  }
  if (auto* name = FindOnForm<TzrTextBox>(f, "eName")) {
    name->SetText(UTF8ToUTF16(SettingsNameText(f.FParams + f.FSettingsOffset + 1, 15)));
    if (enableName) name->SetEnabled(true);
  }
}

struct TFixedCombo {
  int Current, Default, LastValid;
};

void ShowAirplane(TfrmInterface& f) {
  static const TFixedCombo first[] = {{7, 0, 2},  {8, 0, 2},  {9, 0, 2}, {10, 2, 3},
                                      {11, 0, 2}, {12, 1, 3}, {13, 0, 2}};
  static const TFixedCombo second[] = {{7, 1, 3},  {8, 0, 2},  {9, 0, 3},  {10, 0, 3},
                                       {11, 0, 2}, {12, 1, 3}, {13, 1, 3}, {14, 1, 2}};
  const bool v2 = ClassifyPage(f.FModel, f.FHardware).FixedCombos == 8;
  const TFixedCombo* table = v2 ? second : first;
  const int count = v2 ? 8 : 7;
  for (int i = 0; i < count && i < f.FLayout.Count(); ++i)
    f.SetComboItem(f.FLayout.Item(i)->ComboName, table[i].Default, f.FParams[table[i].Current],
                   table[i].LastValid, true);
}

// The large car, Ardent and general families: the item bytes at the places
// the page's layout gives.
void ShowItems(TfrmInterface& f) {
  const bool general = f.FLayout.Family() == TModelFamily::General;
  ShowModeRow(f, !general);
  const int supported = Byte(f, f.FModeInfoOffset + 1);
  for (int n = 0; n < f.FLayout.Count(); ++n) {
    const TItemLayout& item = *f.FLayout.Item(n);
    switch (item.Kind) {
      case TItemKind::None:
      case TItemKind::ReadOnly:
        continue;
      case TItemKind::TrackBar:
        if (auto* track = ItemBox<TzrTrackBar>(f, n); track && !item.Box.Empty())
          track->SetValue(static_cast<float>(Byte(f, item.Box.Offset)));
        continue;
      case TItemKind::Combo:
      case TItemKind::ComboSpin:
      case TItemKind::Curve:
        break;
    }
    // The value list starts at the item's minimum in the large car and
    // Ardent families, so the device's value less it is the entry (the
    // collection adds it back).
    f.SetComboItem(item.ComboName, Byte(f, item.Default) - item.DefaultMin,
                   Byte(f, item.Value) - item.ValueMin, Byte(f, item.Limit), n < supported);
    if (item.Kind == TItemKind::Curve && !item.Box.Empty()) ShowCurve(f, n, item.Box);
    if (item.Kind != TItemKind::ComboSpin || !general) continue;
    auto* spin = ItemBox<TzrSpinBox>(f, n);
    if (!spin) continue;
    if (item.Box.Empty()) {
      spin->SetEnabled(false);  // beyond the custom tables: no custom value
      continue;
    }
    const float scale = static_cast<float>(item.Scale);
    spin->SetMin(static_cast<float>(Word(f, item.BoxMin.Offset)) / scale);
    spin->SetMax(static_cast<float>(Word(f, item.BoxMax.Offset)) / scale);
    spin->SetValue(static_cast<float>(Word(f, item.Box.Offset)) / scale);
  }
}

// A track bar whose position no write would send (general and airplane
// families) takes no changes.
void LockUnwrittenTrackBars(TfrmInterface& f) {
  for (int n = 0; n < f.FLayout.Count(); ++n) {
    if (f.FLayout.Item(n)->Kind != TItemKind::TrackBar) continue;
    if (auto* track = ItemBox<TzrTrackBar>(f, n))
      track->SetEnabled(f.ValueBoxEditable(n));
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
  auto* combo = FindOnForm<TzrStringComboBox>(*this, name);
  if (!combo) return;
  TzrWideStrings* items = combo->GetItems();
  if (lastValid >= 0) {
    items->BeginUpdate();
    while (items->GetCount() > lastValid + 1) items->Delete(items->GetCount() - 1);
    items->EndUpdate();
  }
  for (int i = 0; i < items->GetCount(); ++i) {
    const std::u16string entry = items->Get(i);
    const size_t marker = entry.find(kDefaultMarker);
    if (marker == std::u16string::npos) continue;
    items->Put(i, entry.substr(0, marker));
    break;
  }
  const int count = items->GetCount();
  const bool outdated = enabled && ((lastValid >= 0 && count <= lastValid) ||
                                    currentIndex >= count || currentIndex < 0);
  if (outdated)
    FPageOutdated = true;
  else if (defaultIndex >= 0 && defaultIndex < count)
    items->Put(defaultIndex, items->Get(defaultIndex) + kDefaultMarker);
  combo->SetEnabled(enabled && lastValid != 0);
  if (currentIndex >= 0 && currentIndex < count)
    combo->SetItemIndex(currentIndex);
  else if (defaultIndex >= 0 && defaultIndex < count)
    combo->SetItemIndex(defaultIndex);
  else if (count > 0)
    combo->SetItemIndex(count - 1);
}

void TfrmInterface::ShowParameters() {
  // Entries set from the device are not the user's pick: no curve editor
  // opens while they are shown.
  const TFlagHold busy(FBusy);
  const TModelFamily family = FLayout.Family();
  // A device with more items than the page definition knows outdates the
  // page (the airplane models' pages are fixed).
  FPageOutdated =
      family != TModelFamily::Airplane && FPageDef.max < Byte(*this, FModeInfoOffset + 1);
  if (family == TModelFamily::Airplane)
    ShowAirplane(*this);
  else
    ShowItems(*this);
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
      const TItemLayout* item = FLayout.Item(*n);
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
        if (auto* curve = ItemBox<TzrTextBox>(*this, *n))
          curve->SetEnabled(enabled);
      }
    }
}
