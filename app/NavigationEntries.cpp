// The navigation column after a page build: which entries the product mode,
// the demo switch, the connection and the model key offer.

#include <string>

#include "app/frmInterface.h"
#include "controls/zr_listbox.h"
#include "link/HardwareClass.h"
#include "platform/vcl/Menus.h"

void TfrmInterface::PlaceNavigationEntries() {
  using TKind = TDeviceLink::TDeviceKind;
  const bool esc = InMode(TKind::Controller);
  const bool analyzer = InMode(TKind::Analyzer);
  const bool shown = DemoShown() || FLink.Connected();
  const bool known = !Identity().Model.empty();
  const THardwareClass model = PageClass();
  const bool card = model.ProgramCard;
  // An analyzer gets the status entry even before a model is known; the controller, box and
  // channel modes need a model key that is not a program card's.
  const bool status =
      (esc && known && !card && !model.Hub && !model.DataLinkBox) || analyzer ||
      (InMode(TKind::ProgramCard) && card) ||
      (InDataLinkMode(TDataLinkMode::Box) && known && !card && (model.DataLinkBox || model.Hub)) ||
      (InChannelMode() && known && !card);
  // The order is that of ListBoxItem2 to ListBoxItem11. The first six are the groups: with tab at
  // 3, entries 2, 3 and 4 are offered and 5, 6 and 7 are not.
  const bool offered[10] = {
      esc && FPageDef.tab > 0 && shown,
      esc && FPageDef.tab > 1 && shown,
      esc && FPageDef.tab > 2 && shown,
      esc && FPageDef.tab > 3 && shown,
      esc && FPageDef.tab > 4 && shown,
      esc && FPageDef.tab > 5 && shown,
      status,
      analyzer,
      esc && shown && model.SpeedCalculator,
      InDataLinkMode(TDataLinkMode::Tuning) && known && !card,
  };
  // An entry is not hidden but moved: offered ones go to ListBox1, the others to ListBox2, from
  // where a later run can bring them back.
  for (int k = 2; k <= 11; ++k) {
    auto* entry = FindComponentAs<TzrListBoxItem>("ListBoxItem" + std::to_string(k));
    TzrListBox* list = offered[k - 2] ? ListBox1 : ListBox2;
    if (entry && list) entry->SetParent(list);
  }
}
