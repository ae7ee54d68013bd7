// The parameter pages: one layout per group of the page definition, made
// afresh at every build, with one row of controls per item.

#include <string>
#include <vector>

#include "pages/Utils.h"
#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_objects_text.h"
#include "controls/zr_scroll_box.h"
#include "link/HardwareClass.h"
#include "pages/PageBuilder.h"
#include "platform/rtl/FlagHold.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The rows of a group go into a vertical scroll box filling its page: a
// group with more rows than the page holds scrolls inside the page instead
// of running over the panels below it. The bar shows only then.
TzrVisualObject* RowArea(TfrmInterface& F, TzrLayout* Page) {
  auto* rows = new TzrVertScrollBox(&F);
  rows->SetParent(Page);
  rows->SetAlign(vaClient);
  rows->SetStored(false);
  rows->SetClipChildren(true);
  rows->NeedResource();
  rows->ApplyResource();
  return rows;
}

}  // namespace

void TfrmInterface::BuildParameterPages() {
  // The build's link pass and the display select entries: none of that is
  // the user's pick, so no curve editor opens while the page is made.
  const TFlagHold busy(FBusy);
  LoadPicture(FindComponentAs<TzrImage>("tabImage1"), FPageIcons.about);
  LoadPicture(FindComponentAs<TzrImage>("tabImage8"), FPageIcons.firmware);
  LoadPicture(FindComponentAs<TzrImage>("tabImage9"), FPageIcons.data);
  LoadPicture(FindComponentAs<TzrImage>("tabImage10"), FPageIcons.calc);
  LoadPicture(FindComponentAs<TzrImage>("tabImage11"), FPageIcons.bs);

  // Fresh group layouts: the old ones go with every control on them.
  auto* panel = FindComponentAs<TzrLayout>("Panel3");
  for (int k = 2; k <= 7; ++k) {
    const std::string name = "tabLayout" + std::to_string(k);
    auto* old = FindComponentAs<TzrLayout>(name);
    if (!old) continue;
    delete old;
    auto* layout = new TzrLayout(this);
    layout->SetName(name);
    layout->SetParent(panel);
    layout->SetAlign(vaClient);
    layout->SetVisible(false);
    tabLayout[k - 1] = layout;
  }
  if (auto* status = FindComponentAs<TzrLayout>("tabLayout8")) {
    status->SetParent(panel);
    status->SetAlign(vaClient);
    status->SetVisible(false);
  }

  FPages->Model() = TParameterModel(FPageDef, ClassifyPage(FModel, FHardware), IsChinese());
  TPageBuilder builder(*this);
  const int groups = std::min(FPageDef.tab, VERSION::MaxTabs);
  for (int j = 0; j < groups; ++j) {
    const TAB& group = FPageDef.tabs[j];
    const std::string number = std::to_string(j + 2);
    if (auto* caption = FindComponentAs<TzrLabel>("tabLabel" + number))
      caption->SetText(UTF8ToUTF16(IsChinese() ? group.cname : group.ename));
    LoadPicture(FindComponentAs<TzrImage>("tabImage" + number), group.icon);
    if (auto* layout = FindComponentAs<TzrLayout>("tabLayout" + number))
      builder.BuildGroup(j, RowArea(*this, layout));
  }

  // The link pass: items that govern others give them their state.
  for (const int n : FPages->Model().ControlRows()) {
    if (FPageDef.items[n].link.empty()) continue;
    auto* combo = ItemCombo(*this, n);
    if (combo && combo->GetEnabled()) itemChange(combo);
  }

  PlaceNavigationEntries();
  FPages->ShowAddonReadouts();
  if (FLink.Connected() && !FModel.empty() && !FHardware.empty() && !FFirmware.empty())
    ShowParameters();
}
