/*
 * Gives tests a way into a TfrmInterface through static functions that take the window as their
 * first argument and either return a reference to a member or pass a call on. The peer keeps no
 * state of its own; what a test changes through it is changed in the window. Members are reached
 * at three depths: in the window, in the subjects it holds, and in its link by way of
 * TDeviceLinkTestPeer. A few functions do more than forward: Settled weighs several flags
 * together, and SetChinese, SetDemo and MarkMode run the window's own switches. The templates at
 * the end find a page item's controls.
 */
#pragma once
// The one way tests reach the main window's private part: each accessor
// returns a reference to the member of the same name (without its "F"), and
// each operation calls the window's method of the same name. The window's
// public part is what the link, the pages and the window's other subjects
// call; the rest is the window's own.

#include <utility>

#include "app/frmInterface.h"
#include "app/frmUpdate.h"
#include "platform/vcl/Menus.h"
#include "tests/support/DeviceLinkTestPeer.h"

// Private members are open to this class by friendship, which goes by the class's name: renaming
// it means changing the friend declarations too. Writing through a returned reference stores the
// value and does nothing else, so the window's controls and marks do not follow by themselves.
// Where they must follow, use the operations that call the window's methods.
class TfrmInterfaceTestPeer {
 public:
  // FGovernor is followed as a pointer, so the governor has to exist before this is called. The
  // same holds for the accessors that go through FDataLink, FPages, FChannelTuning and FUpdates.
  static auto& SpeedForm(TfrmInterface& form) { return form.FGovernor->FSpeedForm; }
  // FCurveEditors is reached with a dot, as a part of the window, so unlike the governor there is
  // no pointer that could still be unset.
  static auto& GraphForm(TfrmInterface& form) { return form.FCurveEditors.FGraphForm; }
  static auto& Graph2Form(TfrmInterface& form) { return form.FCurveEditors.FGraph2Form; }
  // The name differs from the member's: this is FCapture of the curve editors.
  static auto& ReportCapture(TfrmInterface& form) { return form.FCurveEditors.FCapture; }
  // The link's members are open to TDeviceLinkTestPeer, not to this class, so the access goes
  // through that peer. Its result is a reference and stays one here: a test that binds it with
  // auto& follows later changes, while a plain auto takes a copy of the moment.
  static auto& Device(TfrmInterface& form) { return TDeviceLinkTestPeer::Device(form.FLink); }
  static auto& DeviceRecords(TfrmInterface& form) {
    return TDeviceLinkTestPeer::DeviceRecords(form.FLink);
  }
  static auto& DevicePath(TfrmInterface& form) {
    return TDeviceLinkTestPeer::DevicePath(form.FLink);
  }
  static auto& Product(TfrmInterface& form) { return TDeviceLinkTestPeer::Product(form.FLink); }
  static auto& ReadLength(TfrmInterface& form) {
    return TDeviceLinkTestPeer::ReadLength(form.FLink);
  }
  static auto& WriteLength(TfrmInterface& form) {
    return TDeviceLinkTestPeer::WriteLength(form.FLink);
  }
  // True as soon as the link counts as connected, even when a reconnect is still wished for. A
  // test that goes on to click entries should wait for Settled instead.
  static auto& Connected(TfrmInterface& form) { return TDeviceLinkTestPeer::Connected(form.FLink); }
  static auto& Polling(TfrmInterface& form) { return form.FPolling; }
  // Held by the window, not by the link. Settled takes it as the sign that a start of the
  // connection is still running.
  static auto& LinkBusy(TfrmInterface& form) { return form.FLinkBusy; }
  static auto& LoadingSettings(TfrmInterface& form) { return form.FLoadingSettings; }
  static auto& ReadAttempts(TfrmInterface& form) { return form.FReadAttempts; }
  static auto& SettingsRead(TfrmInterface& form) { return form.FSettingsRead; }
  static auto& Upgrading(TfrmInterface& form) { return form.FUpgrading; }
  // The wish for a new start. It can stay true for good while the link timer is off, so waiting
  // for it to become false may never end; Settled allows for that.
  static auto& Reconnect(TfrmInterface& form) { return TDeviceLinkTestPeer::Reconnect(form.FLink); }
  // The connection has started and nothing will start it again: no start
  // runs and no new one is wished. A mode pick that the program handles
  // during a tick's handshake (a data-link mode's handshake runs for seconds)
  // lets that handshake start the connection in the new mode, and the
  // reconnect the pick asked for starts it once more at the next tick, whose
  // page display selects an entry of its own: an entry clicked between the
  // two starts does not stay selected. The tuning mode's start leaves the
  // link timer off, and a wish for a new start then waits for the timer.
  static bool Settled(TfrmInterface& form) {
    // With Connected true, LinkBusy false and Reconnect true, the answer is false while the link
    // timer is on, as its next tick would start the connection again, and true once the timer is
    // off. Without a reconnect wish the timer makes no difference.
    return Connected(form) && !LinkBusy(form) && !(Reconnect(form) && form.LinkTimerEnabled());
  }
  // The link's peer calls the same member SwitchedOn; both names lead to FConnectSwitch.
  static auto& ConnectSwitch(TfrmInterface& form) {
    return TDeviceLinkTestPeer::SwitchedOn(form.FLink);
  }
  static auto& DisconnectSent(TfrmInterface& form) {
    return TDeviceLinkTestPeer::DisconnectSent(form.FLink);
  }
  static auto& DefinitionsLoaded(TfrmInterface& form) { return form.FDefinitionsLoaded; }
  static auto& Thread(TfrmInterface& form) { return form.FThread; }
  static auto& StatusKey(TfrmInterface& form) { return form.FStatusKey; }
  static auto& PendingFirmware(TfrmInterface& form) { return form.FPendingFirmware; }
  // This flag belongs to the data link subject, as the log file name further down does, not to the
  // link that the neighbouring accessors use.
  static auto& BootWait(TfrmInterface& form) { return form.FDataLink->FBootWait; }
  static auto& ProgressForm(TfrmInterface& form) { return form.FProgressForm; }
  static auto& FrameStart(TfrmInterface& form) {
    return TDeviceLinkTestPeer::FrameStart(form.FLink);
  }
  static auto& FrameEnd(TfrmInterface& form) { return TDeviceLinkTestPeer::FrameEnd(form.FLink); }
  // The link's peer calls the same member Scanning; both names lead to FScanMode.
  static auto& ScanMode(TfrmInterface& form) { return TDeviceLinkTestPeer::Scanning(form.FLink); }
  // The link itself, for a test that goes on with TDeviceLinkTestPeer: its report and command
  // operations, such as WriteReport or WaitAck, and FAdapters have no shortcut in this class.
  static TDeviceLink& Link(TfrmInterface& form) { return form.FLink; }
  // Kept by the pages subject. The Pages operation below calls the window's method instead of
  // reading FPages.
  static auto& PageOutdated(TfrmInterface& form) { return form.FPages->FPageOutdated; }
  // The language in force, its marks following, as a language pick sets it;
  // and the language itself (unset before the first ApplyLanguage).
  static void SetChinese(TfrmInterface& form, bool chinese) { form.SetLanguage(chinese); }
  // For looking at the language. An assignment through this reference changes FChinese without the
  // work of SetLanguage, so the marks would still show the former language; SetChinese is the way
  // to switch.
  static auto& Language(TfrmInterface& form) { return form.FChinese; }
  // Demo mode on without a model's item (Demo1 stands for it) or off, the
  // marks following.
  static void SetDemo(TfrmInterface& form, bool on) { form.SetDemoItem(on ? form.Demo1 : nullptr); }
  // Has the link serve the mode of a device menu item, whose mark then shows
  // it, as a mode switch does before the rest of its work.
  static void MarkMode(TfrmInterface& form, TMenuItem* item) {
    using TKind = TDeviceLink::TDeviceKind;
    // None means that the item is not one of the data-link modes; the item is then compared with
    // the other device items.
    const auto dataLinkMode = form.DataLinkModeOf(item);
    // The order decides: a data-link mode comes first, then the program card, then the analyzer,
    // and whatever is left counts as the controller. MotorChecker1, for which no data-link mode is
    // found, fails the comparison with LCDProgramCard1 and gives Analyzer. ESCSpeedController1 is
    // not named here and gives Controller by being left over, so a new device kind needs a test of
    // its own before the last branch.
    const TKind kind = dataLinkMode != TDeviceLink::TDataLinkMode::None ? TKind::DataLink
                       : item == form.LCDProgramCard1                   ? TKind::ProgramCard
                       : item == form.MotorChecker1                     ? TKind::Analyzer
                                                                        : TKind::Controller;
    // Kind and data-link mode go in together and agree with each other: the mode differs from None
    // exactly when the kind is DataLink.
    form.FLink.SelectMode(kind, dataLinkMode);
    // It is told neither the kind nor the item, so it has to come after SelectMode has put the new
    // mode in force; called earlier it would show the former one.
    form.ShowProductMode();
  }
  static auto& ChannelPresent(TfrmInterface& form) {
    return TDeviceLinkTestPeer::ChannelPresent(form.FLink);
  }
  // Lives in the channel tuning subject. The ChannelTuning operation below calls the window's
  // method and does not read this member.
  static auto& KeptRegisters(TfrmInterface& form) { return form.FChannelTuning->FKeptRegisters; }
  // The link's own buffer, not a copy. A test that compares the content before and after a further
  // transfer has to copy it first.
  static auto& BlockBuffer(TfrmInterface& form) {
    return TDeviceLinkTestPeer::BlockBuffer(form.FLink);
  }
  static auto& NotifyRegistered(TfrmInterface& form) { return form.FNotifyRegistered; }
  static auto& HeldClicks(TfrmInterface& form) { return form.FHeldClicks; }
  static auto& InfoForm(TfrmInterface& form) { return form.FInfoForm; }
  // This and the three accessors after it reach the governor's stored numbers, not the text of
  // controls on its page, so a test can set or check the figures without going through the page.
  static auto& GovernorBase(TfrmInterface& form) { return form.FGovernor->FGovernorBase; }
  static auto& GovernorPoles(TfrmInterface& form) { return form.FGovernor->FGovernorPoles; }
  static auto& GovernorRatio(TfrmInterface& form) { return form.FGovernor->FGovernorRatio; }
  static auto& GovernorMaxRpm(TfrmInterface& form) { return form.FGovernor->FGovernorMaxRpm; }
  static auto& LogFileName(TfrmInterface& form) { return form.FDataLink->FLogFileName; }
  static auto& Identity(TfrmInterface& form) { return TDeviceLinkTestPeer::Identity(form.FLink); }
  // Built on Identity, so it is the Data part of the link's identity itself. Bytes changed here
  // are changed for the link too, and a reference taken earlier still shows the new data after the
  // identity is assigned anew.
  static auto& DeviceData(TfrmInterface& form) { return Identity(form).Data; }
  // The local and remote version members are all kept by the updates subject. Being references,
  // they let a test put the two sides of a comparison in place directly.
  static auto& LocalDatabaseVersion(TfrmInterface& form) {
    return form.FUpdates->FLocalDatabaseVersion;
  }
  static auto& XmlNode(TfrmInterface& form) { return form.FUpdates->FXmlNode; }
  static auto& LocalSoftwareVersion(TfrmInterface& form) {
    return form.FUpdates->FLocalSoftwareVersion;
  }
  static auto& RemoteSoftwareVersion(TfrmInterface& form) {
    return form.FUpdates->FRemoteSoftwareVersion;
  }
  static auto& RemoteDatabaseVersion(TfrmInterface& form) {
    return form.FUpdates->FRemoteDatabaseVersion;
  }
  static auto& CheckUpdates(TfrmInterface& form) { return form.FUpdates->FCheckUpdates; }
  // The database update dialog while it is open, null otherwise.
  static TfrmUpdate* UpdateForm(TfrmInterface& form) {
    // The cast gives null both when FUpdateForm is null and when it holds a form of another class,
    // so a test checks the result before using it. The pointer is returned by value: one taken
    // while the dialog was open does not turn null when the dialog closes, so ask again.
    return dynamic_cast<TfrmUpdate*>(form.FUpdates->FUpdateForm);
  }

  // The window's controls, menu items, timers and dialogs, as the form
  // resource and the window's start set them (a const window gives const ones).
  template <class W>
  static auto& ControlsScene(W& form) {
    // W becomes TfrmInterface or const TfrmInterface, and auto& carries that constness into the
    // result. For a member that is a pointer, as the menu items are, a const window fixes the
    // pointer and not the object behind it: the item can still be changed.
    return form.ControlsScene;
  }
  // In these templates the member's name is looked up when a test uses the accessor. A member
  // renamed in the window therefore shows up as an error in the tests that need it, while the
  // plain accessors above fail as soon as this header is included.
  template <class W>
  static auto& Backgroup(W& form) {
    return form.Backgroup;
  }
  template <class W>
  static auto& SceneStyle(W& form) {
    return form.SceneStyle;
  }
  template <class W>
  static auto& StatusBar1(W& form) {
    return form.StatusBar1;
  }
  // This accessor, LangIni, VersionSwitching and PageDef reach members whose names begin with F;
  // the other templates in this group use the member's name unchanged.
  template <class W>
  static auto& DeviceNotifier(W& form) {
    return form.FDeviceNotifier;
  }
  template <class W>
  static auto& MainMenu1(W& form) {
    return form.MainMenu1;
  }
  template <class W>
  static auto& LangIni(W& form) {
    return form.FLangIni;
  }
  template <class W>
  static auto& VersionSwitching(W& form) {
    return form.FVersionSwitching;
  }
  // A test need not wait for this timer: HeldClickTimerTimer below calls the window's method at
  // once.
  template <class W>
  static auto& HeldClickTimer(W& form) {
    return form.HeldClickTimer;
  }
  template <class W>
  static auto& ListBox2(W& form) {
    return form.ListBox2;
  }
  template <class W>
  static auto& tabLayout(W& form) {
    return form.tabLayout;
  }
  template <class W>
  static auto& Panel2(W& form) {
    return form.Panel2;
  }
  template <class W>
  static auto& Panel6(W& form) {
    return form.Panel6;
  }
  template <class W>
  static auto& imgLogo(W& form) {
    return form.imgLogo;
  }
  template <class W>
  static auto& web(W& form) {
    return form.web;
  }
  // Timer1Timer below runs the window's method directly, whether or not this timer is enabled.
  template <class W>
  static auto& Timer1(W& form) {
    return form.Timer1;
  }
  template <class W>
  static auto& Circle1(W& form) {
    return form.Circle1;
  }
  template <class W>
  static auto& Circle2(W& form) {
    return form.Circle2;
  }
  template <class W>
  static auto& ColorKeyAnimation1(W& form) {
    return form.ColorKeyAnimation1;
  }
  template <class W>
  static auto& ColorKeyAnimation2(W& form) {
    return form.ColorKeyAnimation2;
  }
  template <class W>
  static auto& eMessage(W& form) {
    return form.eMessage;
  }
  template <class W>
  static auto& zrmMessage(W& form) {
    return form.zrmMessage;
  }
  template <class W>
  static auto& eController(W& form) {
    return form.eController;
  }
  template <class W>
  static auto& eHardware(W& form) {
    return form.eHardware;
  }
  template <class W>
  static auto& eFirmware(W& form) {
    return form.eFirmware;
  }
  template <class W>
  static auto& tbController(W& form) {
    return form.tbController;
  }
  template <class W>
  static auto& tbHardware(W& form) {
    return form.tbHardware;
  }
  template <class W>
  static auto& tbFirmware(W& form) {
    return form.tbFirmware;
  }
  template <class W>
  static auto& cbFirmware(W& form) {
    return form.cbFirmware;
  }
  template <class W>
  static auto& scbFirmware(W& form) {
    return form.scbFirmware;
  }
  template <class W>
  static auto& btnUpdate(W& form) {
    return form.btnUpdate;
  }
  template <class W>
  static auto& btnDefault(W& form) {
    return form.btnDefault;
  }
  template <class W>
  static auto& btnUpgrade(W& form) {
    return form.btnUpgrade;
  }
  template <class W>
  static auto& btnUpgrade2(W& form) {
    return form.btnUpgrade2;
  }
  template <class W>
  static auto& ListBox1(W& form) {
    return form.ListBox1;
  }
  template <class W>
  static auto& ListBoxItem1(W& form) {
    return form.ListBoxItem1;
  }
  template <class W>
  static auto& DevListBox(W& form) {
    return form.DevListBox;
  }
  // MarkMode has no comparison for this item; it reaches the controller kind as the case that is
  // left over.
  template <class W>
  static auto& ESCSpeedController1(W& form) {
    return form.ESCSpeedController1;
  }
  // The item MarkMode takes for the analyzer kind, provided that DataLinkModeOf gives None for it.
  template <class W>
  static auto& MotorChecker1(W& form) {
    return form.MotorChecker1;
  }
  template <class W>
  static auto& LCDProgramCard1(W& form) {
    return form.LCDProgramCard1;
  }
  // The data-link items are told apart by the window's DataLinkModeOf, so MarkMode needs no
  // comparison for them. DATALINK4 has no accessor in this group; it can be reached by its pointer
  // in Member.
  template <class W>
  static auto& DATALINK1(W& form) {
    return form.DATALINK1;
  }
  template <class W>
  static auto& DATALINK2(W& form) {
    return form.DATALINK2;
  }
  template <class W>
  static auto& DATALINK3(W& form) {
    return form.DATALINK3;
  }
  template <class W>
  static auto& DATALINK5(W& form) {
    return form.DATALINK5;
  }
  // SetDemo passes this item to SetDemoItem to turn demo mode on and null to turn it off. To
  // change the mode, go through SetDemo rather than through the item's mark.
  template <class W>
  static auto& Demo1(W& form) {
    return form.Demo1;
  }
  template <class W>
  static auto& Version1(W& form) {
    return form.Version1;
  }
  // The menu item, which is a different thing from the language in force: that is FChinese, read
  // with Language and switched with SetChinese.
  template <class W>
  static auto& Chinese1(W& form) {
    return form.Chinese1;
  }
  // DeviceChangeTimerTimer below calls the window's method without waiting for this timer.
  template <class W>
  static auto& DeviceChangeTimer(W& form) {
    return form.DeviceChangeTimer;
  }
  template <class W>
  static auto& Label1(W& form) {
    return form.Label1;
  }
  template <class W>
  static auto& GroupBox2(W& form) {
    return form.GroupBox2;
  }
  template <class W>
  static auto& btnConnect(W& form) {
    return form.btnConnect;
  }
  template <class W>
  static auto& English1(W& form) {
    return form.English1;
  }
  template <class W>
  static auto& Export1(W& form) {
    return form.Export1;
  }
  template <class W>
  static auto& Import1(W& form) {
    return form.Import1;
  }
  template <class W>
  static auto& Print1(W& form) {
    return form.Print1;
  }
  template <class W>
  static auto& OpenDialog1(W& form) {
    return form.OpenDialog1;
  }
  template <class W>
  static auto& SaveDialog1(W& form) {
    return form.SaveDialog1;
  }
  // Leads to FPageDef, held by the window and not by the pages subject that PageOutdated goes to.
  template <class W>
  static auto& PageDef(W& form) {
    return form.FPageDef;
  }
  template <class W>
  static auto& lVersion(W& form) {
    return form.lVersion;
  }
  template <class W>
  static auto& ListBoxItem8(W& form) {
    return form.ListBoxItem8;
  }
  template <class W>
  static auto& ListBoxItem11(W& form) {
    return form.ListBoxItem11;
  }

  // The window's own operations and handlers: each calls the window's method
  // of the same name with the arguments given.
  template <class W, class... A>
  static decltype(auto) FormCreate(W& form, A&&... a) {
    // std::forward keeps each argument as the test passed it: a variable reaches a reference
    // parameter as the test's own variable, and a temporary can be moved from. decltype(auto)
    // returns exactly what the method returns, so a reference is not turned into a copy and a
    // method without a result works as well.
    return form.FormCreate(std::forward<A>(a)...);
  }
  // For a pointer parameter pass nullptr, not 0: on its way through the parameter pack 0 becomes
  // an ordinary int, which no longer converts to a pointer.
  template <class W, class... A>
  static decltype(auto) FormActivate(W& form, A&&... a) {
    return form.FormActivate(std::forward<A>(a)...);
  }
  // An argument left out here is left out of the window's call too, so the default values that the
  // method declares still apply.
  template <class W, class... A>
  static decltype(auto) OpenLanguageFile(W& form, A&&... a) {
    return form.OpenLanguageFile(std::forward<A>(a)...);
  }
  // With a const window W is const as well, and the call compiles just when the window's method is
  // declared const.
  template <class W, class... A>
  static decltype(auto) LangKey(W& form, A&&... a) {
    return form.LangKey(std::forward<A>(a)...);
  }
  // Before this has run on a window, a test cannot count on Language holding a value.
  template <class W, class... A>
  static decltype(auto) ApplyLanguage(W& form, A&&... a) {
    return form.ApplyLanguage(std::forward<A>(a)...);
  }
  // The method runs inside the test's call, not in a turn of the main loop. What it throws comes
  // straight to the test, and what it changed can be checked on the next line.
  template <class W, class... A>
  static decltype(auto) HeldClickTimerTimer(W& form, A&&... a) {
    return form.HeldClickTimerTimer(std::forward<A>(a)...);
  }
  // Runs the handler as a function, without the menu: whether the item is enabled or visible is
  // not asked on the way. Member holds the same handler as a pointer, for tables that go through
  // several modes.
  template <class W, class... A>
  static decltype(auto) ESCSpeedController1Click(W& form, A&&... a) {
    return form.ESCSpeedController1Click(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) LCDProgramCard1Click(W& form, A&&... a) {
    return form.LCDProgramCard1Click(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) Help2Click(W& form, A&&... a) {
    return form.Help2Click(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) About1Click(W& form, A&&... a) {
    return form.About1Click(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) btnConnectClick(W& form, A&&... a) {
    return form.btnConnectClick(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) MessageArea(W& form, A&&... a) {
    return form.MessageArea(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) MessageAreaShown(W& form, A&&... a) {
    return form.MessageAreaShown(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) ActionFailureText(W& form, A&&... a) {
    return form.ActionFailureText(std::forward<A>(a)...);
  }
  // If the clicked entry is to stay selected, wait for Settled first; a start that is still due
  // would display the page anew and select an entry of its own.
  template <class W, class... A>
  static decltype(auto) ListBoxItemClick(W& form, A&&... a) {
    return form.ListBoxItemClick(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) PageOfTag(W& form, A&&... a) {
    return form.PageOfTag(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) Calculator(W& form, A&&... a) {
    return form.Calculator(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) calcChange(W& form, A&&... a) {
    return form.calcChange(std::forward<A>(a)...);
  }
  // Goes through the window's method of this name, whereas SpeedForm and the governor's numbers
  // above follow FGovernor directly.
  template <class W, class... A>
  static decltype(auto) Governor(W& form, A&&... a) {
    return form.Governor(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) btnShowClick(W& form, A&&... a) {
    return form.btnShowClick(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) ShowHelpPanel(W& form, A&&... a) {
    return form.ShowHelpPanel(std::forward<A>(a)...);
  }
  // Settled asks the window the same question: a wished reconnect counts against it just while
  // this is true.
  template <class W, class... A>
  static decltype(auto) LinkTimerEnabled(W& form, A&&... a) {
    return form.LinkTimerEnabled(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) ClearAdapterList(W& form, A&&... a) {
    return form.ClearAdapterList(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) HidConnect(W& form, A&&... a) {
    return form.HidConnect(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) HidCtlEnumerate(W& form, A&&... a) {
    return form.HidCtlEnumerate(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) HidCtlDeviceArrival(W& form, A&&... a) {
    return form.HidCtlDeviceArrival(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) HidCtlDeviceRemove(W& form, A&&... a) {
    return form.HidCtlDeviceRemove(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) OpenSelectedDevice(W& form, A&&... a) {
    return form.OpenSelectedDevice(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) ResetLinkUi(W& form, A&&... a) {
    return form.ResetLinkUi(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) HidDeviceChanged(W& form, A&&... a) {
    return form.HidDeviceChanged(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) DeviceChangeTimerTimer(W& form, A&&... a) {
    return form.DeviceChangeTimerTimer(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) DATALINK1Click(W& form, A&&... a) {
    return form.DATALINK1Click(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) DATALINK2Click(W& form, A&&... a) {
    return form.DATALINK2Click(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) DATALINK3Click(W& form, A&&... a) {
    return form.DATALINK3Click(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) DATALINK5Click(W& form, A&&... a) {
    return form.DATALINK5Click(std::forward<A>(a)...);
  }
  // Runs the window's own switch. MarkMode is the smaller step, for a test that needs the link's
  // mode and the mark in place and nothing more.
  template <class W, class... A>
  static decltype(auto) SwitchDataLinkMode(W& form, A&&... a) {
    return form.SwitchDataLinkMode(std::forward<A>(a)...);
  }
  // Calls the window's method; BootWait and LogFileName reach into FDataLink without it.
  template <class W, class... A>
  static decltype(auto) DataLink(W& form, A&&... a) {
    return form.DataLink(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) btnScanClick(W& form, A&&... a) {
    return form.btnScanClick(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) btnUpgrade2Click(W& form, A&&... a) {
    return form.btnUpgrade2Click(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) ttMyThreadTimer(W& form, A&&... a) {
    return form.ttMyThreadTimer(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) GetTimeString(W& form, A&&... a) {
    return form.GetTimeString(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) WriteLog(W& form, A&&... a) {
    return form.WriteLog(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) ChannelTuning(W& form, A&&... a) {
    return form.ChannelTuning(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) btnReadClick(W& form, A&&... a) {
    return form.btnReadClick(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) btnWriteClick(W& form, A&&... a) {
    return form.btnWriteClick(std::forward<A>(a)...);
  }
  // One call is one run of the method, so a test can step through ticks at its own pace, looking
  // at LinkBusy, Reconnect or Settled in between.
  template <class W, class... A>
  static decltype(auto) Timer1Timer(W& form, A&&... a) {
    return form.Timer1Timer(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) ReadDeviceInfo(W& form, A&&... a) {
    return form.ReadDeviceInfo(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) SettingsLayout(W& form, A&&... a) {
    return form.SettingsLayout(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) ReadSettings(W& form, A&&... a) {
    return form.ReadSettings(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) WriteSettings(W& form, A&&... a) {
    return form.WriteSettings(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) PickPageMode(W& form, A&&... a) {
    return form.PickPageMode(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) UpgradeFirmware(W& form, A&&... a) {
    return form.UpgradeFirmware(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) UpgradeResultText(W& form, A&&... a) {
    return form.UpgradeResultText(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) btnUpgradeClick(W& form, A&&... a) {
    return form.btnUpgradeClick(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) UpgradeDeviceFirmware(W& form, A&&... a) {
    return form.UpgradeDeviceFirmware(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) Analyzer(W& form, A&&... a) {
    return form.Analyzer(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) btnStartClick(W& form, A&&... a) {
    return form.btnStartClick(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) btnSaveClick(W& form, A&&... a) {
    return form.btnSaveClick(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) btnLoadClick(W& form, A&&... a) {
    return form.btnLoadClick(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) PlotGrid1Paint(W& form, A&&... a) {
    return form.PlotGrid1Paint(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) LoadModelDefinition(W& form, A&&... a) {
    return form.LoadModelDefinition(std::forward<A>(a)...);
  }
  // ItemCombo, ItemBox and ItemLabel at the end call this with a const window, so the window's
  // Pages method has to stay callable on a const object, or those three stop compiling.
  template <class W, class... A>
  static decltype(auto) Pages(W& form, A&&... a) {
    return form.Pages(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) Models(W& form, A&&... a) {
    return form.Models(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) SelectModelDatabase(W& form, A&&... a) {
    return form.SelectModelDatabase(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) LoadFirmwareList(W& form, A&&... a) {
    return form.LoadFirmwareList(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) BuildParameterPages(W& form, A&&... a) {
    return form.BuildParameterPages(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) itemChange(W& form, A&&... a) {
    return form.itemChange(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) itemEnterFocus(W& form, A&&... a) {
    return form.itemEnterFocus(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) itemKeyDown(W& form, A&&... a) {
    return form.itemKeyDown(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) itemClick(W& form, A&&... a) {
    return form.itemClick(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) SetComboItem(W& form, A&&... a) {
    return form.SetComboItem(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) SetParameterControlsEnabled(W& form, A&&... a) {
    return form.SetParameterControlsEnabled(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) CollectParameters(W& form, A&&... a) {
    return form.CollectParameters(std::forward<A>(a)...);
  }
  // Needs the window at hand; a table of cases takes the pointer of the same name from Member
  // instead, as it does for btnDefaultClick, Update1Click and DBUpdateClick.
  template <class W, class... A>
  static decltype(auto) btnUpdateClick(W& form, A&&... a) {
    return form.btnUpdateClick(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) btnDefaultClick(W& form, A&&... a) {
    return form.btnDefaultClick(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) UpdateWriteButtons(W& form, A&&... a) {
    return form.UpdateWriteButtons(std::forward<A>(a)...);
  }
  // Calls the window's method. The version accessors, XmlNode, CheckUpdates and UpdateForm above
  // go to FUpdates directly.
  template <class W, class... A>
  static decltype(auto) Updates(W& form, A&&... a) {
    return form.Updates(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) GetXMLDBVersion(W& form, A&&... a) {
    return form.GetXMLDBVersion(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) Update1Click(W& form, A&&... a) {
    return form.Update1Click(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) History1Click(W& form, A&&... a) {
    return form.History1Click(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) DBUpdateClick(W& form, A&&... a) {
    return form.DBUpdateClick(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) Import1Click(W& form, A&&... a) {
    return form.Import1Click(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) SetupSheet(W& form, A&&... a) {
    return form.SetupSheet(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) Print1Click(W& form, A&&... a) {
    return form.Print1Click(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) ParameterExportText(W& form, A&&... a) {
    return form.ParameterExportText(std::forward<A>(a)...);
  }
  template <class W, class... A>
  static decltype(auto) ImportParameterFile(W& form, A&&... a) {
    return form.ImportParameterFile(std::forward<A>(a)...);
  }

  // The window's constants.
  static constexpr auto kLampOn = TfrmInterface::kLampOn;
  // Both lamp constants are fixed at compile time, so the window has to define them as constant
  // expressions; tests can compare with them without having a window.
  static constexpr auto kLampOff = TfrmInterface::kLampOff;

  // Pointers to the window's handlers and menu items, for tables of cases.
  struct Member {
    // Access is checked where the pointer is formed, which is here, and not where it is used. A
    // test can therefore write (form.*handler)(arguments) for a method that it could not name
    // itself. The auto needs the name to stand for a single method: a second overload in the
    // window would make this initialiser ambiguous.
    static constexpr auto ESCSpeedController1Click = &TfrmInterface::ESCSpeedController1Click;
    static constexpr auto MotorChecker1Click = &TfrmInterface::MotorChecker1Click;
    static constexpr auto LCDProgramCard1Click = &TfrmInterface::LCDProgramCard1Click;
    // A pointer to a data member names the place in the class, not an item of some window. A table
    // can be filled before a window exists, and form.*item then gives the item of the window it is
    // applied to.
    static constexpr auto ESCSpeedController1 = &TfrmInterface::ESCSpeedController1;
    static constexpr auto MotorChecker1 = &TfrmInterface::MotorChecker1;
    static constexpr auto LCDProgramCard1 = &TfrmInterface::LCDProgramCard1;
    // The five data-link items and the five Click pointers further down pair up by number, so one
    // row of a table can hold an item together with its handler.
    static constexpr auto DATALINK1 = &TfrmInterface::DATALINK1;
    static constexpr auto DATALINK2 = &TfrmInterface::DATALINK2;
    static constexpr auto DATALINK3 = &TfrmInterface::DATALINK3;
    // Together with DATALINK4Click this is the way to the fourth data-link mode, which has neither
    // an accessor nor a forwarding function above.
    static constexpr auto DATALINK4 = &TfrmInterface::DATALINK4;
    static constexpr auto DATALINK5 = &TfrmInterface::DATALINK5;
    static constexpr auto DATALINK1Click = &TfrmInterface::DATALINK1Click;
    static constexpr auto DATALINK2Click = &TfrmInterface::DATALINK2Click;
    static constexpr auto DATALINK3Click = &TfrmInterface::DATALINK3Click;
    static constexpr auto DATALINK4Click = &TfrmInterface::DATALINK4Click;
    static constexpr auto DATALINK5Click = &TfrmInterface::DATALINK5Click;
    // This and the three after it are handlers alone; the struct has no pointer to a control or
    // menu item to go with them.
    static constexpr auto btnUpdateClick = &TfrmInterface::btnUpdateClick;
    static constexpr auto btnDefaultClick = &TfrmInterface::btnDefaultClick;
    static constexpr auto Update1Click = &TfrmInterface::Update1Click;
    static constexpr auto DBUpdateClick = &TfrmInterface::DBUpdateClick;
  };
};

using TPeer = TfrmInterfaceTestPeer;

// Item n's controls on the window's page (pages/ParameterPages.h).
template <class T = TzrStringComboBox>
T* ItemCombo(const TfrmInterface& form, int n) {
  // The call goes to the ItemCombo that takes the pages; the type of the first argument tells the
  // two apart. T is handed on, so a combo of another class is asked for as ItemCombo<T>(form, n).
  // The window is const here but the control comes back as a plain pointer, so a test can change
  // it.
  return ItemCombo<T>(TPeer::Pages(form), n);
}
// Unlike ItemCombo this has no default type, and T appears just in the result, where it cannot be
// deduced: the caller has to write it, as in ItemBox<T>(form, n).
template <class T>
T* ItemBox(const TfrmInterface& form, int n) {
  return ItemBox<T>(TPeer::Pages(form), n);
}
template <class T>
T* ItemLabel(const TfrmInterface& form, int n) {
  // The number is passed on unchanged, so it counts as the pages count it, and what comes back for
  // an item without such a control is decided there.
  return ItemLabel<T>(TPeer::Pages(form), n);
}
