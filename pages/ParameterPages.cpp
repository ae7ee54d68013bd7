// The parameter pages: one layout per group of the page definition, made
// afresh at every build, with one row of controls per item.

#include "pages/ParameterPages.h"

#include <string>
#include <vector>

#include "controls/zr_combo_box.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_objects_text.h"
#include "controls/zr_scroll_box.h"
#include "controls/zr_text_box.h"
#include "link/HardwareClass.h"
#include "pages/PageBuilder.h"
#include "pages/Utils.h"
#include "platform/rtl/FlagHold.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_object.h"

namespace {

// The rows of a group go into a vertical scroll box filling its page: a
// group with more rows than the page holds scrolls inside the page instead
// of running over the panels below it. The bar shows only then.
TzrVisualObject* RowArea(TComponent& Owner, TzrLayout* Page) {
  auto* rows = new TzrVertScrollBox(&Owner);
  rows->SetParent(Page);
  rows->SetAlign(vaClient);
  rows->SetStored(false);
  rows->SetClipChildren(true);
  rows->NeedResource();
  rows->ApplyResource();
  return rows;
}

}  // namespace

TParameterPages::TParameterPages(TParameterPagesHost& host) : FHost(host) {}

TParameterPages::~TParameterPages() = default;

TzrStringComboBox* TParameterPages::ModeList() const {
  return FModeListWatch && !FModeListWatch->Freed() ? FModeList : nullptr;
}

TzrTextBox* TParameterPages::NameBox() const {
  return FNameBoxWatch && !FNameBoxWatch->Freed() ? FNameBox : nullptr;
}

void TParameterPages::ModeRowMade(TzrStringComboBox* List, TzrTextBox* Name) {
  FModeList = List;
  FNameBox = Name;
  FModeListWatch = std::make_unique<TzrFreeWatch>(List);
  FNameBoxWatch = std::make_unique<TzrFreeWatch>(Name);
}

void TParameterPages::Build() {
  // The build's link pass and the display select entries: none of that is
  // the user's pick, so no curve editor opens while the page is made.
  const TFlagHold busy = FHost.MarkLinkBusy();
  TComponent& owner = FHost.PageOwner();
  const auto picture = [&](const std::string& name) {
    return owner.FindComponentAs<TzrImage>(name);
  };
  const TPageIcons& icons = FHost.PageIcons();
  FHost.LoadPicture(picture("tabImage1"), icons.about);
  FHost.LoadPicture(picture("tabImage8"), icons.firmware);
  FHost.LoadPicture(picture("tabImage9"), icons.data);
  FHost.LoadPicture(picture("tabImage10"), icons.calc);
  FHost.LoadPicture(picture("tabImage11"), icons.bs);

  // Fresh group layouts: the old ones go with every control on them.
  auto* panel = owner.FindComponentAs<TzrLayout>("Panel3");
  for (int k = 2; k <= 7; ++k) {
    const std::string name = "tabLayout" + std::to_string(k);
    auto* old = owner.FindComponentAs<TzrLayout>(name);
    if (!old) continue;
    delete old;
    auto* layout = new TzrLayout(&owner);
    layout->SetName(name);
    layout->SetParent(panel);
    layout->SetAlign(vaClient);
    layout->SetVisible(false);
    FHost.GroupLayoutMade(k - 1, layout);
  }
  if (auto* status = owner.FindComponentAs<TzrLayout>("tabLayout8")) {
    status->SetParent(panel);
    status->SetAlign(vaClient);
    status->SetVisible(false);
  }

  ModeRowMade(nullptr, nullptr);
  const VERSION& def = Definition();
  const bool chinese = FHost.IsChinese();
  FModel = TParameterModel(def, FHost.PageClass(), chinese);
  TPageBuilder builder(*this, FHost);
  const int groups = std::min(def.tab, VERSION::MaxTabs);
  for (int j = 0; j < groups; ++j) {
    const TAB& group = def.tabs[j];
    const std::string number = std::to_string(j + 2);
    if (auto* caption = owner.FindComponentAs<TzrLabel>("tabLabel" + number))
      caption->SetText(UTF8ToUTF16(chinese ? group.cname : group.ename));
    FHost.LoadPicture(picture("tabImage" + number), group.icon);
    if (auto* layout = owner.FindComponentAs<TzrLayout>("tabLayout" + number))
      builder.BuildGroup(j, RowArea(owner, layout));
  }

  // The link pass: items that govern others give them their state.
  for (const int n : FModel.ControlRows()) {
    if (def.items[n].link.empty()) continue;
    auto* combo = ItemCombo(*this, n);
    if (combo && combo->GetEnabled()) ItemChange(combo);
  }

  FHost.PlaceNavigationEntries();
  ShowAddonReadouts();
  if (FHost.DeviceIdentified()) Show();
}
