// The window's side of the parameter pages: the window's routines that call
// them, and what they ask of the window.

#include "app/frmInterface.h"
#include "controls/zr_listbox.h"
#include "controls/zr_panels.h"
#include "link/HardwareClass.h"
#include "pages/ParameterPages.h"
#include "platform/vcl/Menus.h"

void TfrmInterface::BuildParameterPages() { FPages->Build(); }
void TfrmInterface::TakePageValues() { FPages->TakeValues(); }
void TfrmInterface::CollectParameters() { FPages->Collect(); }
void TfrmInterface::ShowParameters() { FPages->Show(); }
void TfrmInterface::SetComboItem(const std::string& name, int defaultIndex, int currentIndex,
                                 int lastValid, bool enabled) {
  FPages->SetComboItem(name, defaultIndex, currentIndex, lastValid, enabled);
}
void TfrmInterface::SetParameterControlsEnabled(bool enabled) {
  FPages->SetControlsEnabled(enabled);
}
void TfrmInterface::itemChange(TObject* Sender) { FPages->ItemChange(Sender); }
void TfrmInterface::itemEnterFocus(TObject* Sender) { FPages->ItemEnterFocus(Sender); }
void TfrmInterface::itemClick(TObject* Sender) { FPages->ItemClick(Sender); }
void TfrmInterface::itemKeyDown(TObject* Sender, uint16_t& Key, char16_t&, uint16_t) {
  FPages->ItemKeyDown(Sender, Key);
}

bool TfrmInterface::DeviceConnected() const { return FLink.Connected(); }

TFlagHold TfrmInterface::MarkLinkBusy() { return TFlagHold(FLinkBusy); }

THardwareClass TfrmInterface::PageClass() const {
  return ClassifyPage(Identity().Model, Identity().Hardware);
}

bool TfrmInterface::DeviceIdentified() const {
  return FLink.Connected() && !Identity().Model.empty() && !Identity().Hardware.empty() &&
         !Identity().Firmware.empty();
}

// The write buttons follow the display; an outdated page sends the user to
// the first entry's page, which the list then highlights, otherwise the
// navigation shows the first group (when the model opens one and the
// settings were read), the parameter settings page of the data link's fifth
// mode, or the status page. Every way goes through the entry's click, so the
// entry highlighted, the page shown and the help panel agree.
void TfrmInterface::ShowPageAfterDisplay() {
  UpdateWriteButtons();
  if (FPages->Outdated()) {
    ListBoxItemClick(ListBoxItem1);
    TellPageOutdated();
    return;
  }
  if (ListBox1) ListBox1->SetItemIndex(1);
  TObject* entry = nullptr;
  if (InMode(TDeviceLink::TDeviceKind::Controller) && !SettingsReadAbandoned() &&
      PageClass().OpensGroupPage)
    entry = FindComponent("ListBoxItem2");
  else if (InDataLinkMode(TDataLinkMode::Tuning))
    entry = ListBoxItem11;
  else
    entry = ListBoxItem8;
  if (entry) ListBoxItemClick(entry);
}

// Told once a connection, whichever display run finds it: the connection
// start, or the user's own (a mode re-read, the defaults, a language switch).
// Without a connection (a demo) every display run tells it.
void TfrmInterface::TellPageOutdated() {
  if (FLoadingSettings || FLink.Connected()) {
    const std::string device =
        Identity().Model + '\n' + Identity().Hardware + '\n' + Identity().Firmware;
    if (FOutdatedTold == device) return;
    FOutdatedTold = device;
  }
  ShowMessageText(LangText("please_upgrade_soft", "please_upgrade_soft"), TMessageKind::Box);
}

void TfrmInterface::ShowItemHelp(int offset, int code) {
  if (Panel2) {
    Panel2->SetCalloutOffset(static_cast<float>(offset));
    Panel2->SetCalloutLength(11);
    Panel2->GetPosition()->SetX(-7);
    Panel2->SetWidth(226);
  }
  ShowHelpPanel(code);
}
