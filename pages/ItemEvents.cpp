// The shared handlers of the generated page controls: the settings name's
// length, the help callout beside the focused control, the link rules of an
// item's entry list, its value box, the mode combo's re-read and the track
// bars' value labels.

#include <array>
#include <string>
#include <vector>

#include "controls/zr_combo_box.h"
#include "controls/zr_combo_text_box.h"
#include "controls/zr_compound.h"
#include "controls/zr_labels.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "pages/PageBuilder.h"
#include "pages/PageDefinition.h"
#include "pages/ParameterPages.h"
#include "pages/Utils.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The settings name fills a 15-byte field; the page keeps it to 14 characters.
constexpr size_t kMaxNameLength = 14;

bool LastEntrySelected(const TzrStringComboBox& Combo) {
  return Combo.Count() > 0 && Combo.GetItemIndex() == Combo.Count() - 1;
}

// The value box of item N: the spin box of modes 1 and 2, the curve text box
// of the curve modes; nil for other modes and unknown items.
TzrControl* ValueBox(const TParameterPages& F, int N) {
  const TItemLayout* item = F.Model().Layout().Item(N);
  if (!item) return nullptr;
  if (item->Kind == TItemKind::Curve) return ItemBox<TzrTextBox>(F, N);
  if (item->Kind == TItemKind::ComboSpin) return ItemBox<TzrSpinBox>(F, N);
  return nullptr;
}

void ApplyRule(TParameterPages& F, const TLinkRule& Rule, int Selected) {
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
                    F.ValueBoxEditable(Rule.Target));
}

// Items whose change is running; a link cycle comes back to one of them and
// ends there.
std::vector<int>& RunningItems() {
  static std::vector<int> running;
  return running;
}

class TRunningItem {
 public:
  explicit TRunningItem(int N) { RunningItems().push_back(N); }
  ~TRunningItem() { RunningItems().pop_back(); }
  static bool IsRunning(int N) {
    for (const int n : RunningItems())
      if (n == N) return true;
    return false;
  }
};

// Applies the item's rules; false when a short rule line ends the handler.
bool RunLinkRules(TParameterPages& F, const ITEM& Item, int Selected) {
  bool complete = true;
  const std::vector<TLinkRule> rules = ReadLinkRules(Item.link, complete);
  for (const TLinkRule& rule : rules) ApplyRule(F, rule, Selected);
  if (!complete) return false;
  for (const TLinkRule& rule : rules) {
    auto* target = ItemCombo(F, rule.Target);
    if (!target || !target->GetEnabled()) continue;
    if (rule.Target < 0 || rule.Target >= VERSION::MaxItems) continue;
    if (!F.Definition().items[rule.Target].link.empty()) F.ItemChange(target);
  }
  return true;
}

void ItemComboChange(TParameterPages& F, TParameterPagesHost& Host, TzrStringComboBox& Combo) {
  const int n = Combo.GetTag();
  if (n < 0 || n >= VERSION::MaxItems || TRunningItem::IsRunning(n)) return;
  TRunningItem running(n);
  const ITEM& item = F.Definition().items[n];
  if (item.mode != imLinkedCurve64 && !RunLinkRules(F, item, Combo.GetItemIndex())) return;

  // A value box whose value no write would send stays read-only.
  const bool last = LastEntrySelected(Combo) && F.ValueBoxEditable(n);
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
  if (!Host.PageBusy()) F.ItemClick(box);
}

}  // namespace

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

void TParameterPages::ItemChange(TObject* Sender) {
  if (auto* combo = dynamic_cast<TzrStringComboBox*>(Sender)) {
    if (combo == ModeList())
      FHost.ReReadModeSettings();
    else
      ItemComboChange(*this, FHost, *combo);
    return;
  }
  if (auto* track = dynamic_cast<TzrTrackBar*>(Sender)) ShowTrackValue(Owner(), *track);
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

void TParameterPages::ItemEnterFocus(TObject* Sender) {
  int offset = 0, code = 0;
  HelpPlace<TzrStringComboBox>(Sender, offset, code) ||
      HelpPlace<TzrSpinBox>(Sender, offset, code) || HelpPlace<TzrTextBox>(Sender, offset, code) ||
      HelpPlace<TzrTrackBar>(Sender, offset, code) ||
      HelpPlace<TzrComboTextBox>(Sender, offset, code) ||
      HelpPlace<TzrCompoundTextBox>(Sender, offset, code) ||
      HelpPlace<TzrComboBox>(Sender, offset, code);  // the firmware list
  FHost.ShowItemHelp(offset, code);
}

void TParameterPages::ItemKeyDown(TObject* Sender, uint16_t& Key) {
  auto* box = dynamic_cast<TzrTextBox*>(Sender);
  if (!box) return;
  const std::u16string text = box->GetText();
  if (text.size() <= kMaxNameLength) return;
  box->SetText(text.substr(0, kMaxNameLength));
  Key = 0;
}
