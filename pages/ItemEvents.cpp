// The shared handlers of the generated page controls: the settings name's
// length, the help callout beside the focused control, the link rules of an
// item's entry list, its value box, the mode combo's re-read and the track
// bars' value labels.

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "pages/Utils.h"
#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_combo_text_box.h"
#include "controls/zr_compound.h"
#include "controls/zr_labels.h"
#include "controls/zr_panels.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "link/HardwareClass.h"
#include "pages/PageBuilder.h"
#include "pages/PageDefinition.h"
#include "platform/rtl/FlagHold.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Holds the window for a scope and frees the progress window at its end,
// however the scope is left, before the window is given back.
class TProgressWindowHold {
 public:
  explicit TProgressWindowHold(TfrmInterface& F) : FForm(F) { FForm.HoldWindow(); }
  ~TProgressWindowHold() {
    FForm.FreeProgressForm();
    FForm.ReleaseWindow();
  }
  TProgressWindowHold(const TProgressWindowHold&) = delete;
  TProgressWindowHold& operator=(const TProgressWindowHold&) = delete;

 private:
  TfrmInterface& FForm;
};

// The settings name fills a 15-byte field; the page keeps it to 14 characters.
constexpr size_t kMaxNameLength = 14;

bool LastEntrySelected(const TzrStringComboBox& Combo) {
  return Combo.Count() > 0 && Combo.GetItemIndex() == Combo.Count() - 1;
}

// The value box of item N: the spin box of modes 1 and 2, the curve text box
// of the curve modes; nil for other modes and unknown items.
TzrControl* ValueBox(const TfrmInterface& F, int N) {
  const TItemLayout* item = F.Pages().Model().Layout().Item(N);
  if (!item) return nullptr;
  if (item->Kind == TItemKind::Curve) return ItemBox<TzrTextBox>(F, N);
  if (item->Kind == TItemKind::ComboSpin) return ItemBox<TzrSpinBox>(F, N);
  return nullptr;
}

void ApplyRule(TfrmInterface& F, const TLinkRule& Rule, int Selected) {
  auto* target = ItemCombo(F, Rule.Target);
  if (!target) return;
  TzrControl* box = ValueBox(F, Rule.Target);
  switch (Rule.Kind) {
    case 0:
      // The whole row: its label, its list and its value box.
      target->SetVisible(Rule.Value != Selected);
      if (box) box->SetVisible(target->GetVisible());
      if (auto* label = ItemLabel<TzrLabel>(F, Rule.Target))
        label->SetVisible(target->GetVisible());
      return;
    case 1:
      target->SetEnabled(Rule.Value != Selected);
      break;
    case 2:
      if (Rule.Value == Selected) target->SetItemIndex(Rule.Argument);
      break;
    default:
      return;
  }
  if (box)
    box->SetEnabled(target->GetEnabled() && LastEntrySelected(*target) &&
                    F.Pages().ValueBoxEditable(Rule.Target));
}

// Items whose change is running; a link cycle comes back to one of them and
// ends there.
std::vector<int>& RunningItems() {
  static std::vector<int> running;
  return running;
}

class TRunningItem {
 public:
  explicit TRunningItem(int N) : FN(N) { RunningItems().push_back(N); }
  ~TRunningItem() { RunningItems().pop_back(); }
  static bool IsRunning(int N) {
    for (const int n : RunningItems())
      if (n == N) return true;
    return false;
  }

 private:
  int FN;
};

// Applies the item's rules; false when a short rule line ends the handler.
bool RunLinkRules(TfrmInterface& F, const ITEM& Item, int Selected) {
  bool complete = true;
  const std::vector<TLinkRule> rules = ReadLinkRules(Item.link, complete);
  for (const TLinkRule& rule : rules) ApplyRule(F, rule, Selected);
  if (!complete) return false;
  for (const TLinkRule& rule : rules) {
    auto* target = ItemCombo(F, rule.Target);
    if (!target || !target->GetEnabled()) continue;
    if (rule.Target < 0 || rule.Target >= VERSION::MaxItems) continue;
    if (!F.FPageDef.items[rule.Target].link.empty()) F.itemChange(target);
  }
  return true;
}

void ItemComboChange(TfrmInterface& F, TzrStringComboBox& Combo) {
  const int n = Combo.GetTag();
  if (n < 0 || n >= VERSION::MaxItems || TRunningItem::IsRunning(n)) return;
  TRunningItem running(n);
  const ITEM& item = F.FPageDef.items[n];
  if (item.mode != imLinkedCurve64 && !RunLinkRules(F, item, Combo.GetItemIndex())) return;

  // A value box whose value no write would send stays read-only.
  const bool last = LastEntrySelected(Combo) && F.Pages().ValueBoxEditable(n);
  const TItemKind kind = ItemKindOf(item.mode);
  if (kind == TItemKind::ComboSpin) {
    auto* spin = ItemBox<TzrSpinBox>(F, n);
    if (!spin) return;
    spin->SetEnabled(last);
    if (last) spin->SetFocus();
    return;
  }
  if (kind != TItemKind::Curve) return;
  auto* box = ItemBox<TzrTextBox>(F, n);
  if (!box) return;
  box->SetEnabled(last);
  if (!last) return;
  box->SetFocus();
  if (!F.LinkHeld() && !F.FVersionSwitching) F.itemClick(box);
}

}  // namespace

// The settings of the mode now selected in the mode combo, read again from
// the device. A failed read puts the combo back on the mode whose settings
// the page holds, so that the next write does not send them under another
// mode, and says so in the message area. The read pumps messages, and a lost
// adapter rebuilds the page meanwhile: the combo is found again by name
// afterwards.
void TfrmInterface::ReReadModeSettings() {
  if (FBusy || !FLink.Connected()) return;
  // Held as the write and default buttons hold it: FBusy set and the window
  // disabled, both given back however the read ends.
  const TFlagHold busy(FBusy);
  const TProgressWindowHold window(*this);
  ShowSettingsProgress(ClassifyHardware(FModel, FHardware).LargeCarHardware ? 736 : 240);
  std::vector<uint8_t> held(Params(), Params() + kParamsSize);
  const std::string result = ReadSettings();
  if (result.empty()) {
    FPageUnread = false;
    ShowParameters();
    return;
  }
  std::memcpy(Params(), held.data(), held.size());
  const int offset = FPages->Model().Layout().ModeRow().Mode;
  auto* mode = FindComponentAs<TzrStringComboBox>("cbMode");
  if (mode && offset >= 0 && offset < kParamsSize && held[offset] < mode->Count())
    mode->SetItemIndex(held[offset]);  // FBusy is still set: no new read
  ShowMessageText(LangText("mode_read_failed", "The settings of the mode could not be read:") +
                      " " + SettingsReadFailure(result),
                  0);
}

// What a failed settings read names: a block the device ended early in the
// user's language, any other failure by the link's own text.
std::string TfrmInterface::SettingsReadFailure(const std::string& result) const {
  if (result == TDeviceLink::kShortBlockResult) return LangText("settings_block_short");
  return result;
}

// The page builder names the lines left out here; the change handler skips
// them and applies the others in order.
std::vector<TLinkRule> ReadLinkRules(const std::string& Link, bool& Complete,
                                     std::vector<std::string>* Unreadable) {
  std::vector<TLinkRule> rules;
  Complete = true;
  std::vector<std::u16string> lines;
  try {
    lines = ExpandValueList(UTF8ToUTF16(Link));
  } catch (const std::exception&) {
    if (Unreadable) Unreadable->push_back(Link);
    return rules;
  }
  for (const std::u16string& line : lines) {
    const std::vector<std::u16string> fields = SplitString(u",", line, 0);
    if (fields.size() < 4) {
      Complete = false;
      break;
    }
    int32_t value[4] = {};
    bool read = true;
    for (int i = 0; i < 4 && read; ++i) read = TryStrToInt(UTF16ToUTF8(fields[i]), value[i]);
    if (!read) {
      if (Unreadable) Unreadable->push_back(UTF16ToUTF8(line));
      continue;
    }
    rules.push_back({value[0], value[1], value[2], value[3]});
  }
  return rules;
}

void TfrmInterface::itemChange(TObject* Sender) {
  if (auto* combo = dynamic_cast<TzrStringComboBox*>(Sender)) {
    if (combo->GetName() == "cbMode")
      ReReadModeSettings();
    else
      ItemComboChange(*this, *combo);
    return;
  }
  if (auto* track = dynamic_cast<TzrTrackBar*>(Sender)) ShowTrackValue(*this, *track);
}

namespace {

// The focused control's place (its parent's Y plus its own, less 5) and
// help code (its Tag), for the control kinds that carry help.
template <class T>
bool HelpPlace(TObject* Sender, int& Offset, int& Code) {
  auto* control = dynamic_cast<T*>(Sender);
  if (!control) return false;
  float parentY = 0;
  if (auto* parent = dynamic_cast<TzrControl*>(control->GetParent()))
    parentY = parent->GetPosition()->GetY();
  Offset = static_cast<int>(parentY + control->GetPosition()->GetY() - 5);
  Code = control->GetTag();
  return true;
}

}  // namespace

void TfrmInterface::itemEnterFocus(TObject* Sender) {
  int offset = 0, code = 0;
  HelpPlace<TzrStringComboBox>(Sender, offset, code) ||
      HelpPlace<TzrSpinBox>(Sender, offset, code) || HelpPlace<TzrTextBox>(Sender, offset, code) ||
      HelpPlace<TzrTrackBar>(Sender, offset, code) ||
      HelpPlace<TzrComboTextBox>(Sender, offset, code) ||
      HelpPlace<TzrCompoundTextBox>(Sender, offset, code) ||
      HelpPlace<TzrComboBox>(Sender, offset, code);  // the firmware list
  if (Panel2) {
    Panel2->SetCalloutOffset(static_cast<float>(offset));
    Panel2->SetCalloutLength(11);
    Panel2->GetPosition()->SetX(-7);
    Panel2->SetWidth(226);
  }
  ShowHelpPanel(code);
}

void TfrmInterface::itemKeyDown(TObject* Sender, uint16_t& Key, char16_t& KeyChar, uint16_t Shift) {
  (void)KeyChar;
  (void)Shift;
  auto* box = dynamic_cast<TzrTextBox*>(Sender);
  if (!box) return;
  const std::u16string text = box->GetText();
  if (text.size() <= kMaxNameLength) return;
  box->SetText(text.substr(0, kMaxNameLength));
  Key = 0;
}

void TfrmInterface::BindHelpFocus() {
  const auto bind = [this](TzrControl* Control, int Code) {
    if (!Control) return;
    Control->SetTag(Code);
    Control->OnEnterFocus = [this](TObject* s) { itemEnterFocus(s); };
  };
  bind(eController, 100);
  bind(eHardware, 101);
  bind(eFirmware, 102);
  bind(cbFirmware, 103);
  for (TzrCustomTextBox* box : FCalculator->calcTextBox) bind(box, 104);
  bind(FCalculator->calcTextBox16, 104);
  bind(FCalculator->calcTextBox17, 104);
}
