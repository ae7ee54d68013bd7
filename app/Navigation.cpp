// The navigation list: selecting the page of an entry.

#include <string>

#include "app/frmInterface.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_panels.h"
#include "link/HardwareClass.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/WebBrowser.h"
#include "scene/zr_position.h"

// The page (1 .. 13) an entry's tag stands for; 0 for none.
int TfrmInterface::PageOfTag(int tag) const {
  // Without a special case a tag gives the page one higher, so tag 5 gives page 6. Tags 3, 7 and
  // 10 also depend on the model's class or the mode in force.
  switch (tag) {
    case 0:
      return 1;
    case 3:
      return PageClass().GovernorPage ? 11 : 4;
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
      return tag + 1;
    case 7:
      if (InDataLinkMode(TDataLinkMode::Tuning)) return 0;
      return InChannelMode() ? 12 : 8;
    case 8:
    case 9:
      return tag + 1;
    case 10:
      return InDataLinkMode(TDataLinkMode::Tuning) && PageClass().DataLinkBox ? 13 : 0;
    default:
      return 0;
  }
}

// Moves the window only: its client size is passed back unchanged. Without Panel1 the window
// starts at the left edge of the client area.
void TfrmInterface::PlaceOverPageArea(TForm& Window) {
  int left = 0, top = 0;
  ClientScreenOrigin(left, top);
  if (auto* panel = FindComponentAs<TzrControl>("Panel1"))
    left += static_cast<int>(panel->GetWidth());
  Window.SetCentered(false);
  Window.SetBounds(left, top, Window.GetClientWidth(), Window.GetClientHeight());
}

void TfrmInterface::ListBoxItemClick(TObject* Sender) {
  auto* component = dynamic_cast<TComponent*>(Sender);
  if (!component) return;
  const int tag = component->GetTag();
  PlaceWebView(false);
  const int page = PageOfTag(tag);
  // Page numbers start at 1 and the array at 0. Page 0 matches no layout, so an entry without a
  // page hides them all.
  for (int k = 0; k < 13; ++k)
    if (tabLayout[k]) tabLayout[k]->SetVisible(k + 1 == page);
  if (Panel6) Panel6->SetVisible((tag >= 1 && tag <= 7) || tag == 9);
  if (Panel2) {
    // Takes back the callout that ShowItemHelp draws. The right edge stays at 219 either way: 4 +
    // 215 here, -7 + 226 there.
    Panel2->SetCalloutLength(0);
    Panel2->GetPosition()->SetX(4);
    Panel2->SetWidth(215);
  }
  if (page == 11) {
    FGovernor->ShowValues();
    ShowHelpPanel(105);
  } else {
    ShowHelpPanel(-1);
  }
  if (page == 10) RecalculateGearCalculator();
  // The entry's place among the list's items; the list fires its OnChange
  // only when the current entry really changes.
  auto* item = dynamic_cast<TzrListBoxItem*>(Sender);
  // An entry parked in ListBox2 has an index of that list, which would select an unrelated row
  // here.
  if (item && ListBox1 && item->ListBox() == ListBox1) ListBox1->SetItemIndex(item->GetIndex());
}
