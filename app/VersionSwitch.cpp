// The language items and the demo-model items of the File and version menus:
// the texts are applied again and the parameter page is rebuilt, of the
// chosen demo model or of the connected device. A language switch puts back
// what the page showed and stays on the page in view.

#include "app/MemoryNeeds.h"
#include "app/frmInterface.h"
#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "controls/zr_memo.h"
#include "controls/zr_objects.h"
#include "link/HardwareClass.h"
#include "platform/rtl/FlagHold.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_ani.h"

// The device mode a demo model's page belongs to: the motor analyzer and the
// LCD program card have modes of their own, with their own pages and label;
// every other model is a speed controller's.
TMenuItem* TfrmInterface::DemoModeItem(const std::string& section) const {
  const THardwareClass model = ClassifyPage(section, "");
  if (model.MotorAnalyzer) return MotorChecker1;
  if (model.ProgramCard) return LCDProgramCard1;
  // The data link box works in five modes: its demo keeps the one in force.
  if (model.DataLinkBox) return InMode(TDeviceLink::TDeviceKind::DataLink) ? ModeItem() : DATALINK1;
  return ESCSpeedController1;
}

void TfrmInterface::VersionClick(TObject* Sender) {
  // Given back however the handler ends, so that an error while the texts
  // are applied does not leave the curve items waiting for good.
  const TFlagHold switching(FVersionSwitching);
  if (FDataLink->Scanning()) btnScanClick(FDataLink->btnScan);
  // A running link operation keeps the page it works on: the switch waits.
  if (HoldWhileBusy(Sender)) return;
  const auto* sender = dynamic_cast<TComponent*>(Sender);
  int tag = sender ? sender->GetTag() : 0;
  // A model's pages are made anew: their room is looked at first.
  if (tag >= 3 && !RoomForStep(kDemoMemory, "not_done_action")) return;
  if (tag >= 3 && tag <= Version1->Count()) {
    TMenuItem* picked = Version1->Items(tag - 1);
    // The demo model in force picked again: demo mode ends and the device
    // mode starts over without it, so that the next device connects.
    if (picked == FDemoItem) {
      TMenuItem* mode = ModeItem();
      if (mode->OnClick) mode->OnClick(mode);
      return;
    }
    // The demo shows its family's mode: a pick outside it switches to that
    // mode first, which ends any other demo.
    TMenuItem* mode = DemoModeItem(picked->GetHint());
    if (!DemoShown() || mode != ModeItem()) {
      if (mode->OnClick) mode->OnClick(mode);
    }
  }
  // A language item keeps what the page shows, the user's unwritten edits
  // among it, and the page in view.
  const bool languageSwitch = tag <= 2;
  TParameterModel shown;
  if (languageSwitch) {
    TakePageValues();
    shown = FPages->Model();
  }
  TzrListBoxItem* inView = languageSwitch ? ListBox1->GetSelected() : nullptr;
  // A language item's tag names its language; a pick before any language
  // was set starts in Chinese.
  if (tag == 1 || tag == 2)
    SetLanguage(tag == 1);
  else if (!FChinese)
    SetLanguage(true);
  // A language item keeps the demo model that is chosen.
  if (tag <= 2 && FDemoItem && FDemoItem->GetTag() >= 3) tag = FDemoItem->GetTag();
  ApplyLanguage();
  if (tag <= 2) {
    LoadModelDefinition("");
  } else {
    TMenuItem* model = Version1->Items(tag - 1);
    SetDemoItem(model);
    for (TzrColorKeyAnimation* animation : {ColorKeyAnimation1, ColorKeyAnimation2})
      animation->SetEnabled(false);
    FLink.Drop();
    Circle2->GetFill()->SetColor(kLampOff);
    FLink.ForgetIdentity();
    UpdateWriteButtons();
    LoadModelDefinition(model->GetHint());
  }
  // The channel scan, the channel tuning's read and the channel upgrade talk
  // to a device, which a demo does not have (the analyzer's start follows
  // the connected analyzer, UpdateWriteButtons).
  if (DemoShown()) {
    for (TzrButton* button : {FDataLink->btnScan, FChannelTuning->btnRead, btnUpgrade2})
      button->SetEnabled(false);
    FModels->ShowDemoIdentity(true);
  }
  BuildParameterPages();
  {
    // The values put back are not the user's picks: no curve editor opens
    // and the mode list reads nothing from the device.
    const TFlagHold busy = MarkLinkBusy();
    FPages->RestoreValues(shown);
  }
  if (!inView || inView->ListBox() != ListBox1) inView = ListBoxItem1;
  ListBox1->SetItemIndex(inView->GetIndex());
  ListBoxItemClick(inView);
  if (InDataLinkMode(TDataLinkMode::Tuning)) FChannelTuning->Reset();
}
