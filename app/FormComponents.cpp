// The main window's components as its form resource makes them: the members
// that name them, the handlers bound to them, and the one helper the window
// makes itself (it holds no design of its own).

#include <string>

#include "app/ThreadNeeds.h"
#include "app/frmInterface.h"
#include "controls/SceneForms.h"
#include "controls/XwThreadTimer.h"
#include "controls/XwTimer.h"
#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_compound.h"
#include "controls/zr_controls.h"
#include "controls/zr_grid.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_memo.h"
#include "controls/zr_number_box.h"
#include "controls/zr_objects.h"
#include "controls/zr_objects_text.h"
#include "controls/zr_panels.h"
#include "controls/zr_plot_grid.h"
#include "controls/zr_tab_control.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timers.h"
#include "platform/vcl/WebBrowser.h"
#include "scene/zr_ani.h"

namespace {

// The components stem1 .. stemN of the form, each of which must be a T.
template <class T, size_t N>
void FindNumbered(const TComponent* form, const std::string& stem, T* (&fields)[N]) {
  for (size_t k = 0; k < N; ++k) FindSceneComponent(form, stem + std::to_string(k + 1), fields[k]);
}

}  // namespace

void TfrmInterface::FindFormComponents() {
  FindSceneComponent(this, "StatusBar1", StatusBar1);
  FindSceneComponent(this, "MainMenu1", MainMenu1);
  FindSceneComponent(this, "Timer1", Timer1);
  FindSceneComponent(this, "web", web);
  FindSceneComponent(this, "DevListBox", DevListBox);
  FindSceneComponent(this, "OpenDialog1", OpenDialog1);
  FindSceneComponent(this, "SaveDialog1", SaveDialog1);
  // Frame: navigation, pages, lamps, buttons and help column.
  FindSceneComponent(this, "ListBox1", ListBox1);
  FindSceneComponent(this, "ListBox2", ListBox2);
  FindSceneComponent(this, "ListBoxItem1", ListBoxItem1);
  FindSceneComponent(this, "ListBoxItem8", ListBoxItem8);
  FindSceneComponent(this, "ListBoxItem11", ListBoxItem11);
  FindNumbered(this, "tabLayout", tabLayout);
  FindSceneComponent(this, "Panel2", Panel2);
  FindSceneComponent(this, "Panel6", Panel6);
  FindSceneComponent(this, "imgLogo", imgLogo);
  FindSceneComponent(this, "Circle1", Circle1);
  FindSceneComponent(this, "Circle2", Circle2);
  FindSceneComponent(this, "ColorKeyAnimation1", ColorKeyAnimation1);
  FindSceneComponent(this, "ColorKeyAnimation2", ColorKeyAnimation2);
  FindSceneComponent(this, "Label1", Label1);
  FindSceneComponent(this, "GroupBox2", GroupBox2);
  FindSceneComponent(this, "btnConnect", btnConnect);
  FindSceneComponent(this, "btnUpdate", btnUpdate);
  FindSceneComponent(this, "btnDefault", btnDefault);
  // Device and data-link pages.
  FindSceneComponent(this, "eMessage", eMessage);
  FindSceneComponent(this, "zrmMessage", zrmMessage);
  FindSceneComponent(this, "eController", eController);
  FindSceneComponent(this, "eHardware", eHardware);
  FindSceneComponent(this, "eFirmware", eFirmware);
  FindSceneComponent(this, "tbController", tbController);
  FindSceneComponent(this, "tbHardware", tbHardware);
  FindSceneComponent(this, "tbFirmware", tbFirmware);
  FindSceneComponent(this, "cbFirmware", cbFirmware);
  FindSceneComponent(this, "scbFirmware", scbFirmware);
  FindSceneComponent(this, "lVersion", lVersion);
  FindSceneComponent(this, "btnUpgrade", btnUpgrade);
  FindSceneComponent(this, "btnUpgrade2", btnUpgrade2);
  FDataLink->FindComponents(*this);
  FChannelTuning->FindComponents(*this);
  FAnalyzer->FindComponents(*this);
  FUpdates->FindComponents(*this);
  FCalculator->FindComponents(*this);
  // Menus.
  FindSceneComponent(this, "English1", English1);
  FindSceneComponent(this, "Chinese1", Chinese1);
  FindSceneComponent(this, "Export1", Export1);
  FindSceneComponent(this, "Import1", Import1);
  FindSceneComponent(this, "Print1", Print1);
  FindSceneComponent(this, "ESCSpeedController1", ESCSpeedController1);
  FindSceneComponent(this, "MotorChecker1", MotorChecker1);
  FindSceneComponent(this, "LCDProgramCard1", LCDProgramCard1);
  TMenuItem* modes[5];
  FindNumbered(this, "DATALINK", modes);
  DATALINK1 = modes[0], DATALINK2 = modes[1], DATALINK3 = modes[2];
  DATALINK4 = modes[3], DATALINK5 = modes[4];
  FindSceneComponent(this, "Version1", Version1);
  FindSceneComponent(this, "Demo1", Demo1);
  FindSceneComponent(this, "test1", test1);
  FGovernor->FindComponents(*this);
}

// The helpers the window makes itself: the timers that run the device
// changes (device notifications come from the udev monitor, which the form
// knows nothing of) and the menu picks held while a link operation runs.
void TfrmInterface::CreateHelperComponents() {
  DeviceChangeTimer = new TTimer(this);
  DeviceChangeTimer->SetName("DeviceChangeTimer");
  DeviceChangeTimer->SetEnabled(false);
  DeviceChangeTimer->SetInterval(100);
  HeldClickTimer = new TTimer(this);
  HeldClickTimer->SetName("HeldClickTimer");
  HeldClickTimer->SetEnabled(false);
  HeldClickTimer->SetInterval(100);
}

void TfrmInterface::BindFormHandlers() {
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnDestroy = [this](TObject* s) { FormDestroy(s); };
  // The link timer is held off until the create handler has ended (DoCreate).
  FLinkTimerWanted = Timer1->GetEnabled();
  Timer1->SetEnabled(false);
  Timer1->SetOnTimer([this](TObject* sender) { Timer1Timer(sender); });
  DeviceChangeTimer->SetOnTimer([this](TObject* sender) { DeviceChangeTimerTimer(sender); });
  // A file dialog starts threads GLib cannot do without: every dialog of the
  // window (the records', the parameter file's, the sheet's) says so where
  // this user has too little room for them, in place of showing.
  const auto dialogRoom = [this] {
    return FileDialogRoom([this](const char* key) { return LangText(key); },
                          [this](const std::string& text) { ShowFailureText(text, TMessageKind::Box); });
  };
  OpenDialog1->CanShow = dialogRoom;
  SaveDialog1->CanShow = dialogRoom;
  HeldClickTimer->SetOnTimer([this](TObject* sender) { HeldClickTimerTimer(sender); });
  FDataLink->ttMyThread->SetOnTimer([this](TObject* sender) { ttMyThreadTimer(sender); });

  BindHelpFocus();
  // Every navigation entry selects its page; the list hands its press on.
  for (int k = 1; k <= 11; ++k)
    if (auto* entry = FindComponentAs<TzrListBoxItem>("ListBoxItem" + std::to_string(k)))
      entry->OnClick = [this](TObject* s) { ListBoxItemClick(s); };
  btnUpgrade->OnClick = [this](TObject* s) { btnUpgradeClick(s); };
  btnUpdate->OnClick = [this](TObject* s) { btnUpdateClick(s); };
  btnDefault->OnClick = [this](TObject* s) { btnDefaultClick(s); };
  btnUpgrade2->OnClick = [this](TObject* s) { btnUpgrade2Click(s); };
  FDataLink->btnScan->OnClick = [this](TObject* s) { btnScanClick(s); };
  FChannelTuning->btnRead->OnClick = [this](TObject* s) { btnReadClick(s); };
  FChannelTuning->btnWrite->OnClick = [this](TObject* s) { btnWriteClick(s); };
  for (TzrRadioButton* button : FChannelTuning->rbChannel)
    button->OnChange = [this](TObject* sender) { rbChannelChange(sender); };
  FAnalyzer->btnStart->OnClick = [this](TObject* s) { btnStartClick(s); };
  FAnalyzer->btnSave->OnClick = [this](TObject* s) { btnSaveClick(s); };
  FAnalyzer->btnLoad->OnClick = [this](TObject* s) { btnLoadClick(s); };
  FAnalyzer->btnPrint->OnClick = [this](TObject* s) { btnPrintClick(s); };
  // The calculator's input boxes: 1-6 numbers, 7-9 the battery boxes.
  for (int n = 1; n <= 9; ++n) {
    TzrCustomTextBox* box = FCalculator->calcTextBox[n - 1];
    if (n <= 6) box->OnChange = [this](TObject* s) { calcChange(s); };
    if (n >= 7) box->OnChange = [this](TObject* s) { calcTextBoxChange(s); };
    box->OnKillFocus = [this](TObject* s) { calcChange(s); };
    box->OnKeyDown = [this](TObject* s, uint16_t& k, char16_t& c, TShiftState sh) {
      calcTextBoxKeyDown(s, k, c, sh);
    };
  }
  if (test1) test1->OnClick = [this](TObject* s) { test1Click(s); };
  TGovernorScreen& governor = *FGovernor;
  governor.tbPercent->OnChange = [this](TObject* s) { tbPercentChange(s); };
  governor.nbPoles->OnChange = [this](TObject* s) { nbPolesChange(s); };
  governor.nbDJC->OnChange = [this](TObject* s) { nbDJCChange(s); };
  governor.nbZC->OnChange = [this](TObject* s) { nbZCChange(s); };
  governor.nbCB->OnChange = [this](TObject* s) { nbCBChange(s); };
  governor.rbDJC->OnChange = [this](TObject* s) { rbDJCChange(s); };
  governor.rbCB->OnChange = [this](TObject* s) { rbCBChange(s); };
  governor.nbRPM1->OnChange = [this](TObject* s) { nbRPM1Change(s); };
  governor.nbRPM2->OnChange = [this](TObject* s) { nbRPM2Change(s); };
  governor.nbRPM3->OnChange = [this](TObject* s) { nbRPM3Change(s); };
  governor.btnShow->OnClick = [this](TObject* s) { btnShowClick(s); };
  // PlotGrid1Paint is published but bound to nothing: the chart tab shows
  // the grid alone, without the handler's two rules.
  FLink.ReceiveLogRings(
      [this](const uint8_t* ring, int count) { FAnalyzer->ProcessLogRecords(ring, count); });

  TMenuItem* const modes[] = {DATALINK1, DATALINK2, DATALINK3, DATALINK4, DATALINK5};
  void (TfrmInterface::*const handlers[])(TObject*) = {
      &TfrmInterface::DATALINK1Click, &TfrmInterface::DATALINK2Click,
      &TfrmInterface::DATALINK3Click, &TfrmInterface::DATALINK4Click,
      &TfrmInterface::DATALINK5Click};
  for (int i = 0; i < 5; ++i)
    modes[i]->OnClick = [this, h = handlers[i]](TObject* s) { (this->*h)(s); };
  for (TMenuItem* language : {English1, Chinese1})
    language->OnClick = [this](TObject* s) { VersionClick(s); };
  ESCSpeedController1->OnClick = [this](TObject* s) { ESCSpeedController1Click(s); };
  MotorChecker1->OnClick = [this](TObject* s) { MotorChecker1Click(s); };
  LCDProgramCard1->OnClick = [this](TObject* s) { LCDProgramCard1Click(s); };
  // The product mode is the link's: a pick's mark moves when the link serves
  // the picked mode (ShowProductMode), not with the click, which a running
  // transfer may hold.
  for (TMenuItem* mode : ModeItems()) mode->SetAutoCheck(false);
  // So are the language and the demo: their marks move when the window takes
  // the pick (SetLanguage, SetDemoItem).
  for (TMenuItem* item : {English1, Chinese1, Demo1}) item->SetAutoCheck(false);
  btnConnect->OnClick = [this](TObject* s) { btnConnectClick(s); };
  if (TMenuItem* exit = FindComponentAs<TMenuItem>("Exit1"))
    exit->OnClick = [this](TObject* s) { Exit1Click(s); };
  for (const char* name : {"Default1", "Modern1", "Vista1", "AIR1", "Blend1", "Extreme1"})
    if (TMenuItem* style = FindComponentAs<TMenuItem>(name))
      style->OnClick = [this](TObject* s) { StyleClick(s); };
  if (TMenuItem* help = FindComponentAs<TMenuItem>("Help2"))
    help->OnClick = [this](TObject* s) { Help2Click(s); };
  if (TMenuItem* about = FindComponentAs<TMenuItem>("About1"))
    about->OnClick = [this](TObject* s) { About1Click(s); };
  if (TMenuItem* update = FindComponentAs<TMenuItem>("Update1"))
    update->OnClick = [this](TObject* s) { Update1Click(s); };
  if (TMenuItem* history = FindComponentAs<TMenuItem>("History1"))
    history->OnClick = [this](TObject* s) { History1Click(s); };
  if (TMenuItem* database = FindComponentAs<TMenuItem>("DBUpdate"))
    database->OnClick = [this](TObject* s) { DBUpdateClick(s); };
  Export1->OnClick = [this](TObject* s) { Export1Click(s); };
  Print1->OnClick = [this](TObject* s) { Print1Click(s); };
  Import1->OnClick = [this](TObject* s) { Import1Click(s); };
}

// While the create handler runs, the link timer only remembers whether it is
// to run: it starts when the handler has ended.
void TfrmInterface::SetLinkTimerEnabled(bool enabled) {
  if (FCreating) {
    FLinkTimerWanted = enabled;
    return;
  }
  if (Timer1) Timer1->SetEnabled(enabled);
}

bool TfrmInterface::LinkTimerEnabled() const {
  if (FCreating) return FLinkTimerWanted;
  return Timer1 && Timer1->GetEnabled();
}
