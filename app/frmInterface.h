#pragma once
// The main window. Declared here once; its methods are defined in app/. The
// analyzer's page, the calculator page, the governor page, the data link's
// channel page and its channel tuning page, the parameter pages, the model
// catalogue (model database, firmware list and page definition load), the
// update checks, the parameter files and the setup sheet are objects of their
// own that the window owns and serves through their host interfaces, whose
// overrides alone are public. Members are grouped by the owning subsystem.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AnalyzerScreen.h"
#include "app/CalculatorScreen.h"
#include "app/ChannelTuningScreen.h"
#include "app/CurveEditors.h"
#include "app/DataLinkScreen.h"
#include "app/DialogChoice.h"
#include "app/GovernorScreen.h"
#include "app/StartFiles.h"
#include "files/ParameterFiles.h"
#include "files/SetupSheet.h"
#include "files/UpdateChecks.h"
#include "link/DeviceLink.h"
#include "pages/MessageKind.h"
#include "pages/ModelCatalogue.h"
#include "pages/PageDefinition.h"
#include "pages/ParameterModel.h"
#include "pages/ParameterPages.h"
#include "platform/rtl/FlagHold.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Forms.h"
#include "platform/xml/XMLDoc.h"

class TTimer;
class TXwTimer;
class TzrCircle;
class TzrColorKeyAnimation;
class TzrMemo;
class TzrTextControl;
class TzrTextBox;
class TzrCustomTextBox;
class TzrComboBox;
class TzrStringComboBox;
class TzrButton;
class TzrCheckBox;
class TzrListBox;
class TListBox;
class TzrListBoxItem;
class TMenuItem;
class TzrStringGrid;
class TzrTabControl;
class TzrTabItem;
class TzrPlotGrid;
class TzrCanvas;
class TzoRurev;
class TzrBackground;
class TzrResources;
class TzrVisualObject;
struct TzrRect;
class TOpenDialog;
class TSaveDialog;
class TfrmHid;
class TfrmInfo;
class TfrmProgress;
class MyThread;
struct TCaptionBinding;
enum class TCaptionGroup;
namespace hid {
struct hid_device;
struct hid_device_info;
class THidDeviceNotifier;
enum class TDeviceChange;
}  // namespace hid

class TfrmInterface : public TForm,
                      public TLinkView,
                      public TAnalyzerHost,
                      public TCalculatorHost,
                      public TChannelTuningHost,
                      public TDataLinkHost,
                      public TGovernorHost,
                      public TUpdateHost,
                      public TParameterFilesHost,
                      public TSetupSheetHost,
                      public TModelCatalogueHost,
                      public TParameterPagesHost {
 public:
  explicit TfrmInterface(TComponent* AOwner);
  ~TfrmInterface() override;
  std::string ClassName() const override { return "TfrmInterface"; }

  // ---- Program start and window life (app/) ----
  // Runs the create handler, then starts the link timer if it is to run: no
  // tick comes before the handler has set the markers and opened the
  // language file.
  void DoCreate() override;
  // Saves the language file without a byte-order mark, through a partial
  // file renamed over it (a failed save leaves the old file whole), when it
  // was changed and was read as text, and no other user's copy held the
  // program folder at start. A failure is told in a message box: the text of
  // failureKey, the file and the reason, in the language in force.
  void SaveLanguageFile(const char* failureKey = "lang_save_fail") override;

  // ---- Language file and texts (app/) ----
  // Section "common", key LangKey(Base), with the given or the built-in default.
  std::string LangText(const std::string& Base, const std::string& Default) const override;
  std::string LangText(const std::string& Base) const override;
  // Section "common", the literal "chs" or "eng" key of a language pair, with
  // the built-in default of that language.
  std::string LangPairText(const std::string& Base) const override;
  // Section "common", a plain key, with its default from the key catalogue.
  bool ReadCommonBool(const std::string& key) const override;
  std::string ReadCommonText(const std::string& key) const override;

  // ---- Timers, menus and window frame (app/) ----
  // The data link box's mode the link serves.
  TDeviceLink::TDataLinkMode DataLinkMode() const override { return FLink.DataLinkMode(); }
  // Opens the address with the desktop's handler; when there is none, the
  // information box names the address, so the user can open it by hand.
  void OpenOrTell(const std::string& address) override;

  // ---- Message output, progress window and navigation list (app/) ----
  // Shown where kind says (pages/MessageKind.h).
  void ShowMessageText(const std::string& text, TMessageKind kind) override;
  // As ShowMessageText for a failure: the box is titled as one, by the
  // language file's titleKey ("ErrorTitle", "UpdateFailTitle").
  void ShowFailureText(const std::string& text, TMessageKind kind) override;
  // A failure the user asked to hear of: in the message area, and in the
  // box titled by titleKey as well when the current mode shows no message
  // area.
  void ShowFailureSeen(const std::string& text, const char* titleKey) override;
  // Why a file write failed with the system's error number code, in the
  // language in force.
  std::string WriteFailureReason(int code) const override;
  // The message of a failed file write: the text of headlineKey, the file's
  // name and the reason of e, one a line.
  std::string WriteFailureText(const std::string& headlineKey, const std::string& fileName,
                               const std::exception& e) const override;
  // Shows WriteFailureText in an error box.
  void ShowWriteFailure(const std::string& headlineKey, const std::string& fileName,
                        const std::exception& e) override;
  // The error box of a failed save, titled as one ("SaveFailTitle").
  void ShowSaveFailure(const std::string& text) override;
  // The error box of a failed action: why, then the text of notDoneKey.
  void ShowActionFailure(const std::exception& e, const char* notDoneKey) override;
  // Loads the picture file Name of the program folder into the image; an
  // empty name or a missing file leaves the image as it was.
  void LoadPicture(class TzrImage* image, const std::string& name) override;
  // What the calculator page asks of the window besides its texts.
  const TMemIniFile* LanguageFile() const override { return FLangIni.get(); }
  // What the governor page asks of the window (app/GovernorHost.cpp).
  int32_t GovernorValue() const override;
  std::unique_ptr<TfrmSpeed> NewSpeedWindow() override;
  bool ReportCaptureHeld() const override;
  void ShowHelpColumn(bool visible) override;
  TzrLayout* PageArea() override;

  // ---- The window's side of the device link (app/; the link itself is link/) ----
  void SetLinkTimerEnabled(bool enabled) override;
  // The link busy for an operation that spans several calls (the channel
  // scan from its start to its stop, a channel run across its channels):
  // BeginLinkBusy sets FLinkBusy until EndLinkBusy gives it its earlier value
  // back; beginning again while it is busy so changes nothing.
  void BeginLinkBusy() override;
  void EndLinkBusy() override;
  // What the link reads and shows of the window (TLinkView, app/LinkReports.cpp).
  // A lost adapter is forgotten, the start page comes back and the adapters
  // are looked for again.
  void AdapterLost() override;
  void ShowLinkLamp(bool on) override;
  void ShowActivity(bool active) override;
  void SettingsWriteAnswered(int length) override;
  void ShowProgressWindow() override;
  void AdvanceProgress(int n) override;
  void ShowReceived(int received) override;
  // Background work holds the window (TWindowHold): the first hold disables
  // it, the last release enables it. EnableWindow enables it unless held;
  // a device change, the link timer or a mode switch use it, so that none
  // opens the window under running work.
  void HoldWindow() override;
  void ReleaseWindow() override;
  void EnableWindow() override;
  // Whether a link operation owns the link (FLinkBusy, set only through
  // MarkLinkBusy and BeginLinkBusy): the one reader of the state.
  bool LinkBusy() const override { return FLinkBusy; }
  // A link operation goes on while the link is busy for it; a log read asked
  // to stop, or running while the program ends, lets go of it, so that its
  // block read ends at its next step.
  bool OperationGoesOn() const override { return LinkBusy() && !LogReadEnding(); }
  void EnableDeviceMenus(bool enabled) override;
  // What the channel page asks of the window (app/DataLinkHost.cpp).
  void EnableChannelUpgrade(bool enabled) override;
  void ReconnectLink() override;
  // What the channel tuning page asks of the window (app/ChannelTuningHost.cpp).
  bool ReadModbusReport(uint8_t* destination, int length, int timeout) override;
  bool SendModbusReport(const uint8_t* frame, int length) override;
  // Whether demo mode is on (the parameter pages and the data link's pages ask too).
  bool DemoShown() const override;
  bool SelectTuningChannel(int channel) override;
  protocol::TUpgradeResult UpgradeChannelFirmware(const std::string& channel) override;
  // What the analyzer's page asks of the window (app/AnalyzerHost.cpp).
  bool LogReadPossible() const override;
  void ReadLog() override;
  void StopLogRead() override;
  std::unique_ptr<TfrmProgress> NewProgressWindow() override;
  TOpenDialog& OpenFileDialog() override { return *OpenDialog1; }
  TSaveDialog& SaveFileDialog() override { return *SaveDialog1; }
  TFileChoice& OpenFileChoice() override;
  TFileChoice& SaveFileChoice() override;

  // ---- Model definitions and parameter pages (pages/) ----
  TParameterModel& PageModel() override { return FPages->Model(); }
  void TakePageValues() override;
  TComponent& PageOwner() override { return *this; }
  const TComponent& PageOwner() const override { return *this; }
  const VERSION& PageDefinition() const override { return FPageDef; }
  bool DeviceConnected() const override;
  uint8_t* SettingsBuffer() override { return FLink.SettingsBuffer(); }
  TFlagHold MarkLinkBusy() override;
  void ShowPageAfterDisplay() override;
  bool PageBusy() const override { return LinkBusy() || FVersionSwitching; }
  void ShowItemHelp(int offset, int code) override;
  const uint8_t* DeviceData() const override { return Identity().Data; }
  THardwareClass PageClass() const override;
  const TPageIcons& PageIcons() const override { return FModels->PageIcons(); }
  bool DeviceIdentified() const override;
  void GroupLayoutMade(int page, TzrLayout* layout) override { tabLayout[page] = layout; }
  VERSION& PageDefinition() override { return FPageDef; }  // the model catalogue's too
  // The curve editors and the adjuster made, filled and shown for the pages
  // (app/CurveEditors.cpp): a curve editor modal, running onOk when the user
  // confirms; while the report captures it, it is left open.
  void RunCurveEditor(const TCurveEditorTexts& Texts, const TCurveEdit& Curve,
                      const std::function<void(const TCurveEdit&)>& onOk) override;
  void RunSampleEditor(const TCurveEditorTexts& Texts, const TSampleEdit& Samples,
                       const std::function<void(const TSampleEdit&)>& onOk) override;
  bool RunAdjuster(TAdjusterEdit& Bars) override;
  // What the model catalogue asks of the window (app/ModelCatalogueHost.cpp).
  std::string NewestMessage() const override;
  TModelIdentity ModelIdentity() const override;
  void SetModelKey(const std::string& key) override;
  void WaitForPageDefinition() override;
  bool MotorAnalyzerChosen() const override;
  bool ProgramCardChosen() const override;
  std::string ProgramCardName() const override;
  void RepeatMotorAnalyzerPick() override;
  TIdentityControls IdentityControls(bool channelPage) override;
  TzrTextControl* DatabaseVersionLabel() override { return lVersion; }
  std::string LocalDatabaseVersion() const override;
  void ShowFirmwarePage(TFirmwarePage page) override;
  void ShowFirmwareLamps(bool found) override;
  void FirmwareListChanged() override;
  // Navigation entries (app/NavigationEntries.cpp).
  void PlaceNavigationEntries() override;
  // The settings of the mode now selected in the mode combo, read again
  // (app/ModeReread.cpp).
  void ReReadModeSettings() override;

  // ---- Files, report, calculators and updates (files/) ----
  // What the update checks ask of the window (app/UpdateHost.cpp).
  bool IsChinese() const override;
  std::string CommonSetting(const std::string& key) const override;
  std::unique_ptr<TUpdateView> NewUpdateView() override;
  bool ConnectSwitchOn() const override;
  void PressConnectSwitch() override;
  void CloseWindow() override;
  // The window's title from the language, the program version and the
  // database version of the local version file.
  void ApplyWindowTitle() override;
  TParameterFileTexts ParameterFileTexts() const override;
  bool PageHasGroups() const override;
  TParameterFileIdentity PageIdentity() const override;
  void ShowImportedValues(const std::vector<TPageValue>& Values) override;
  TMemIniFile& SheetSettings() override;
  std::unique_ptr<THeaderView> NewHeaderView() override;
  TzrResources* SheetStyle() const override;
  TzrCustomScene& SheetScene() override;
  TzrVisualObject* SheetVisual(const std::string& name) override;
  void ShowNavigationPage(int position, int entry) override;
  std::unique_ptr<TzrBitmap> CaptureCurveEditor(int group, int item, bool samples) override;
  const TParameterModel& SheetPageModel() const override;
  int SheetGroupCount() const override;
  THardwareClass SheetHardwareClass() const override;
  std::string SheetFirmware() const override;

 private:
  // Tests reach this part through their one peer; the definition worker
  // runs the window's own load.
  friend class TfrmInterfaceTestPeer;
  friend class MyThread;

  // ---- Where the window's own windows open ----
  // Places a window at the page area's top-left on the screen, right of the
  // navigation column and below the menu bar (the RPM chart window and the
  // curve editors; app/Navigation.cpp).
  void PlaceOverPageArea(TForm& Window);
  // Places the wave-table adjuster at the window's right edge, half way down.
  void PlaceAtRightEdge(TForm& Window);

  // ---- Program start and window life (app/) ----
  // The scene filling the client area and its root, from the form resource.
  TzoRurev* ControlsScene = nullptr;
  TzrBackground* Backgroup = nullptr;
  TzrResources* SceneStyle = nullptr;
  class TStatusBar* StatusBar1 = nullptr;  // below the scene; says when no adapter is open
  class TMainMenu* MainMenu1 = nullptr;
  // Reads the form resource; raises when it does not load cleanly.
  void ReadForm();
  // Sets the members below from the form's components; raises when one is
  // missing or of another class.
  void FindFormComponents();
  void CreateHelperComponents();
  void BindFormHandlers();
  void FormCreate(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  // Device notifications (the udev monitor): registered by the first
  // activation; a failure is told in a message box and not retried.
  void RegisterDevice();
  // The session's settings (language, calculator values) into the language
  // file, saved: the destroy handler's save, and a lost display's.
  void SaveSessionSettings();
  // The files read at start that were not read as they are (app/StartFiles.cpp):
  // noted while the window is made and shown in the information box at the
  // first activation; nothing is noted once they have been shown.
  std::vector<TStartFault> FStartFaults;
  bool FStartFaultsTold = false;
  void NoteStartFault(TStartFault Fault);
  void NoteStartRead(const std::string& Path, TFileReadFault Fault, uintmax_t Limit,
                     const char* Instead);
  void ReadLocalVersionFile();
  void CheckStartFiles();
  std::string StartFaultText(const TStartFault& Fault) const;
  void ShowStartFaults();
  // Reads the picture file at path into picture; false when there is none
  // or it cannot be shown, which a file that is there notes as a start fault.
  bool ReadPictureFile(const std::string& path, class TzrBitmap& picture);

  // ---- Language file and texts (app/) ----
  // "lang.ini" of the program folder, held in memory for the window's life.
  std::unique_ptr<TMemIniFile> FLangIni;
  void OpenLanguageFile();
  // "chs" + Base while the language in force is Chinese (IsChinese), otherwise
  // "eng" + Base.
  std::string LangKey(const std::string& Base) const;
  // LangText, but the built-in text while the language file was not read as
  // text: the boxes that tell of the file, and the information box's title
  // and button, must read whatever the file's own texts became.
  std::string LangFileBoxText(const std::string& Base) const;
  int ReadCommonInteger(const std::string& key) const;
  // Puts section "common" onto the window: options, pictures, the title and
  // every caption in the language in force, the product label, and on the
  // first run the demo-model items of Version1, the calculator fields and the
  // update option; ends by selecting the model database. Errors reach the
  // caller.
  void ApplyLanguage();
  void ApplyCaptions(TCaptionGroup group);
  // The desktop dialogs' buttons and titles and the file dialogs' filters in
  // the language in force (app/DialogTexts.cpp).
  void ApplyDialogTexts();
  void SetBoundCaption(const TCaptionBinding& binding, const std::string& text);
  void ApplyPictures();
  void ApplyProductLabel();
  // The write button's caption names what the mode in force writes to.
  void ApplyWriteCaption();
  void AddDemoModelItems(const std::vector<std::string>& sections);
  void ApplyDemoModelCaptions();
  void ApplyNavigationLook();
  // Handler of the language items (Tag 1 Chinese, 2 English) and the
  // demo-model items (Tag 3 and up): applies the texts again and rebuilds the
  // parameter page, of the chosen demo model or of the device.
  void VersionClick(TObject* Sender);
  // The device mode item a demo model's page belongs to.
  TMenuItem* DemoModeItem(const std::string& section) const;
  // On while VersionClick rebuilds the page.
  bool FVersionSwitching = false;
  // Ends demo mode (SetDemoItem(nullptr)); true when it was on.
  bool LeaveDemoMode();
  // The language in force and the demo model shown are the window's own
  // (FChinese, FDemoItem); the marks of the language items, Demo1 and the
  // demo-model items only show them, and move only here.
  void SetLanguage(bool chinese);
  void SetDemoItem(TMenuItem* item);
  // A language, demo-model or product-mode pick that arrives while a link
  // operation keeps the link busy would rebuild the page under it (a product
  // mode would also end the operation): the pick is held, and HeldClickTimer
  // (100 ms) runs the held picks in order once the link is no longer busy.
  // True when Sender was held.
  bool HoldWhileBusy(TObject* Sender);
  // Whether a step that takes Memory MB of the address space may begin
  // (app/MemoryNeeds.h); where not, a box says why and what was not done
  // (notDoneKey).
  bool RoomForStep(long Memory, const char* notDoneKey);
  TTimer* HeldClickTimer = nullptr;
  void HeldClickTimerTimer(TObject* Sender);

  // ---- Timers, menus and window frame (app/) ----
  // Product modes of the device menu (app/ProductModes.cpp): the speed
  // controller (markers 0xA5/0x5A), the motor analyzer (0xA6/0x6A) and the
  // program card (0xC3/0x3C).
  void ESCSpeedController1Click(TObject* Sender);
  void MotorChecker1Click(TObject* Sender);
  void LCDProgramCard1Click(TObject* Sender);
  // The switch every mode runs: stops a scan, checks the item and ends demo
  // mode; a device mode that is already active (and was not in demo mode)
  // stops there. Otherwise the page, the markers, the identity and the
  // connection start over in the new mode, with the markers of the kind of
  // device it serves; the data-link modes hide the write and connect buttons
  // and disable the file items. False when the switch is held until a running
  // link operation has ended.
  bool SwitchProductMode(TMenuItem* item, TDeviceLink::TDeviceKind kind);
  // The product mode is the link's (TDeviceLink::Mode, DataLinkMode); the
  // window asks the link, and the device menu's mark only shows it. The
  // frame markers follow a data-link scan or an adapter's arrival, so they
  // do not tell the mode either.
  // The device menu's mode items: the controller, the analyzer, the program
  // card and the five data-link modes, in menu order.
  std::array<TMenuItem*, 8> ModeItems() const;
  // The item of the mode the link serves.
  TMenuItem* ModeItem() const;
  // Puts the device menu's mark on the mode the link serves.
  void ShowProductMode();
  // Whether the link serves the kind of device; the data link box's mode it
  // serves, whether it is the given one, and whether it is one of the modes
  // whose devices sit on the box's channels (TDeviceLink::ServesChannels).
  using TDataLinkMode = TDeviceLink::TDataLinkMode;
  bool InMode(TDeviceLink::TDeviceKind kind) const { return FLink.Mode() == kind; }
  bool InDataLinkMode(TDataLinkMode mode) const { return FLink.DataLinkMode() == mode; }
  bool InChannelMode() const { return TDeviceLink::ServesChannels(FLink.DataLinkMode()); }
  // Plain menu entries (app/MenuCommands.cpp).
  void Exit1Click(TObject* Sender);
  // The style entries only move their check mark.
  void StyleClick(TObject* Sender);
  // Opens the help address when it answers, otherwise the local help page of
  // the checked language; an empty address opens nothing.
  void Help2Click(TObject* Sender);
  // Shows the about box with the texts of the checked language (app/AboutBox.cpp).
  void About1Click(TObject* Sender);
  // The connect switch (app/ConnectSwitch.cpp): takes the device off the link
  // and puts it back.
  void btnConnectClick(TObject* Sender);

  // ---- Message output, progress window and navigation list (app/) ----
  void ShowTitledText(const std::string& text, TMessageKind kind, const char* titleKey);
  TzrMemo* MessageArea() const;
  // True when the current mode shows the message area on its page.
  bool MessageAreaShown() const;
  void ShowInfoBox(const std::string& text, const char* titleKey);
  // What the user reads when an action failed with e (ActionFailureText of
  // lang/LangCommon.h: why, then the text of notDoneKey) in the language in
  // force; ShowActionFailure shows it in an error box. The window shows every
  // failure a handler leaves to the application object this way.
  std::string ActionFailureText(const std::exception& e, const char* notDoneKey) const;
  // Navigation column, pages and help column.
  class TzrListBox* ListBox2 = nullptr;     // entries the model does not use
  class TzrLayout* tabLayout[13] = {};      // tabLayout1 .. tabLayout13
  class TzrCalloutPanel* Panel2 = nullptr;  // the help callout
  class TzrLayout* Panel6 = nullptr;        // the help column
  class TzrImage* imgLogo = nullptr;
  // Shows the page the sender's tag stands for and hides the others, shows
  // the help column for the parameter and calculator pages, and selects the
  // sender in the navigation list when it stands there.
  void ListBoxItemClick(TObject* Sender);
  int PageOfTag(int tag) const;
  // Gear and battery calculator page (app/CalculatorScreen.h): the handlers
  // of its boxes, which recompute its outputs.
  TCalculatorScreen& Calculator() { return *FCalculator; }
  void RecalculateGearCalculator();
  void calcChange(TObject* Sender);
  void calcTextBoxChange(TObject* Sender);
  void calcTextBoxKeyDown(TObject* Sender, uint16_t& Key, char16_t& KeyChar, TShiftState Shift);
  // The hidden menu entry "test1", which does nothing.
  TMenuItem* test1 = nullptr;
  void test1Click(TObject* Sender);
  // Governor page and its RPM chart window (app/GovernorScreen.h): the
  // handlers of its controls.
  TGovernorScreen& Governor() { return *FGovernor; }
  void tbPercentChange(TObject* Sender);
  void nbPolesChange(TObject* Sender);
  void nbCBChange(TObject* Sender);
  void nbDJCChange(TObject* Sender);
  void nbZCChange(TObject* Sender);
  void rbDJCChange(TObject* Sender);
  void rbCBChange(TObject* Sender);
  void nbRPM1Change(TObject* Sender);
  void nbRPM2Change(TObject* Sender);
  void nbRPM3Change(TObject* Sender);
  void rpmChange(int row);
  void btnShowClick(TObject* Sender);
  // Help column (app/HelpPanel.cpp): the web view beside the scene, out of
  // sight at left 1800 and over the help column at 543, and the help of a
  // code (0-39 item, 99 site, 100-105 fixed topics, below 0 none).
  class TWebBrowser* web = nullptr;
  std::string HelpText(int code) const;
  void ShowHelpPanel(int code);
  // Puts the web view over the help column or out of sight; the callout
  // panel shows only while the view is out of sight, so no strip of it
  // stands beside the narrower view.
  void PlaceWebView(bool inView);

  // ---- The window's side of the device link (app/; the link itself is link/) ----
  // Controls and menu items the link reads and drives.
  TXwTimer* Timer1 = nullptr;  // the link timer, 100 ms
  // The link lamp's colours: green while a device answers; the write and the
  // upgrade start only while it is green.
  static constexpr const char* kLampOn = "#FF00AA00";
  static constexpr const char* kLampOff = "#FF004A00";
  TzrCircle* Circle1 = nullptr;                        // link lamp
  TzrCircle* Circle2 = nullptr;                        // activity lamp
  TzrColorKeyAnimation* ColorKeyAnimation1 = nullptr;  // blinks the link lamp
  TzrColorKeyAnimation* ColorKeyAnimation2 = nullptr;  // blinks the activity lamp
  TzrMemo* eMessage = nullptr;                         // message area of the controller pages
  TzrMemo* zrmMessage = nullptr;                       // message area of the data-link pages
  // Identity of the connected device: read-only text boxes.
  TzrTextBox* eController = nullptr;
  TzrTextBox* eHardware = nullptr;
  TzrTextBox* eFirmware = nullptr;
  TzrTextBox* tbController = nullptr;
  TzrTextBox* tbHardware = nullptr;
  TzrTextBox* tbFirmware = nullptr;
  TzrComboBox* cbFirmware = nullptr;
  TzrComboBox* scbFirmware = nullptr;
  TzrButton* btnUpdate = nullptr;
  TzrButton* btnDefault = nullptr;
  TzrButton* btnUpgrade = nullptr;
  TzrButton* btnUpgrade2 = nullptr;
  TzrListBox* ListBox1 = nullptr;  // navigation list
  TzrListBoxItem* ListBoxItem1 = nullptr;
  TListBox* DevListBox = nullptr;  // hidden: one line per usable adapter
  TMenuItem* ESCSpeedController1 = nullptr;
  TMenuItem* MotorChecker1 = nullptr;
  TMenuItem* LCDProgramCard1 = nullptr;
  TMenuItem *DATALINK1 = nullptr, *DATALINK2 = nullptr, *DATALINK3 = nullptr, *DATALINK4 = nullptr,
            *DATALINK5 = nullptr;
  TMenuItem* Demo1 = nullptr;
  TMenuItem* Version1 = nullptr;
  TMenuItem* Chinese1 = nullptr;
  bool LinkTimerEnabled() const;
  // The identity of the device as the link read it, the model key in the
  // model's place.
  const TDeviceLink::TDeviceIdentity& Identity() const { return FLink.Identity(); }
  // The classifier's answers for it, as the link takes them (the settings
  // read and write) and as the pages take them (PageClass: a demo's section
  // name read as model and hardware).
  THardwareClass DeviceClass() const { return FLink.DeviceClass(); }
  // The calls of the link the window's own work makes: the program card's
  // connect command and the analyzer log's block read (link/Frames.cpp,
  // link/BlockTransfer.cpp).
  bool SendConnect();
  static constexpr int kBlockBufferSize = TDeviceLink::kBlockBufferSize;
  bool ReadBlock(uint8_t command, uint8_t* destination, bool ackFirst);
  // Adapter discovery and notifications (app/AdapterDiscovery.cpp; the HID
  // work is the link's, link/Discovery.cpp).
  // Empties the adapter list, and the link's with it: no frame goes out
  // until the adapters are listed again.
  void ClearAdapterList();
  bool AdapterListed() const { return FLink.AdapterListed(); }
  void HidConnect();
  bool HidCtlEnumerate();
  void HidCtlDeviceArrival();
  void HidCtlDeviceRemove();
  void OpenSelectedDevice();
  void ResetLinkUi();
  void WaitMs(uint32_t milliseconds);
  void ReleaseAdapter();
  // Closes the adapter and forgets it: its path, the identity read from it
  // (once the definition worker has ended) and the link's display state.
  void ForgetAdapter();
  // The status bar's first panel says when there is no adapter to work with
  // (none found, or found but not opened), and is empty while one is open.
  void ShowAdapterState();
  bool AdapterUnopened() const;
  bool AdapterRefused() const;
  std::string AdapterRefusedText() const;
  // The first page with the empty page definition, after the adapter was lost.
  void ShowStartPage(bool hideScanButton);
  // A device arrival or removal reported by the notifier, with the device's
  // node path. While a link operation runs, only the open adapter's removal is
  // handled at once; other changes are held, and DeviceChangeTimer (100 ms)
  // runs them once the operation has ended.
  void HidDeviceChanged(hid::TDeviceChange change, const std::string& path);
  bool LinkOperationRunning() const;
  bool WindowHeld() const { return FWindowHolds > 0; }
  // The third settings read in a row has failed: the page was built without
  // the device's values and the user told so.
  bool SettingsReadAbandoned() const { return FReadAttempts == 3; }
  TTimer* DeviceChangeTimer = nullptr;
  void DeviceChangeTimerTimer(TObject* Sender);
  // Window end: stops the worker, closes the adapter, frees the enumeration.
  void CloseLink();
  // Data link (app/DataLink*.cpp): the modes, the boot wait and the debug
  // log; window controls and menu items that the data-link modes set.
  TzrTextControl* Label1 = nullptr;       // mode label beside the link lamp
  class TzrControl* GroupBox2 = nullptr;  // parameter write and default buttons
  TzrButton* btnConnect = nullptr;
  TMenuItem *English1 = nullptr, *Export1 = nullptr, *Import1 = nullptr, *Print1 = nullptr;
  void DATALINK1Click(TObject* Sender);
  void DATALINK2Click(TObject* Sender);
  void DATALINK3Click(TObject* Sender);
  void DATALINK4Click(TObject* Sender);
  void DATALINK5Click(TObject* Sender);
  // The steps every data-link mode shares (item: the mode's menu item); false
  // when the switch is held until a running link operation has ended.
  bool SwitchDataLinkMode(TMenuItem* item);
  // The data link box's mode of its menu item; None for another item.
  TDataLinkMode DataLinkModeOf(const TMenuItem* item) const;
  // The channel scan, the channel boxes and the channel upgrade
  // (app/DataLinkScreen.h): the handlers of its buttons.
  TDataLinkScreen& DataLink() { return *FDataLink; }
  void UpdateChannelBoxes();
  void btnScanClick(TObject* Sender);
  void btnUpgrade2Click(TObject* Sender);
  // The boot wait's timer handler and the debug log.
  void ttMyThreadTimer(TObject* Sender);
  std::string GetTimeString() const;
  void WriteLog(const std::string& text) const;
  // Channel tuning page (app/ChannelTuningScreen.h; its reports are the
  // link's, link/ChannelTuningReports.cpp): the handlers of its controls,
  // the frame sent to the checked channel and the page's memo.
  TChannelTuningScreen& ChannelTuning() { return *FChannelTuning; }
  void btnReadClick(TObject* Sender);
  void btnWriteClick(TObject* Sender);
  void rbChannelChange(TObject* Sender);
  bool SendToSelectedChannel(int length, const uint8_t* frame);
  void ShowChannelMessage(const std::string& text);
  // Connection cycle (app/ConnectionCycle.cpp; the handshake is the link's,
  // link/Handshake.cpp).
  void Timer1Timer(TObject* Sender);
  void PollLink();
  // The connection start after an answered handshake; restart: the
  // connection stood until the handshake started it anew.
  bool RunConnectionStart(bool restart);
  // The connection start from the moment the link is connected: the settings
  // read and the page. An exception from it drops the connection.
  bool RunConnectedStart();
  void ShowDisconnected();
  void StartDefinitionWorker();
  void WaitForDefinitions();
  // Waits for a running worker to end (before the identity it reads changes).
  void FinishDefinitionWorker();
  // Identity and settings (app/DeviceIdentity.cpp, app/SettingsTransfer.cpp).
  TDeviceLink::TIdentityRead ReadDeviceInfo(bool acceptAnyDevice);
  // The settings layout of the device the identity names: where its block
  // starts and how long it is (what a write sends), and its other offsets.
  TSettingsLayout SettingsLayout() const;
  protocol::TResult ReadSettings();
  // The settings read with its progress window, which goes as the read ends,
  // an exception included: the page and any box that follow never open over a
  // window left standing empty. The bar's maximum follows the device's
  // hardware and whether the connection start reads.
  protocol::TResult ReadSettingsWithProgress();
  protocol::TResult WriteSettings();
  // The index picked in the page's mode list, -1 without one: the settings
  // reads and the defaults are for that mode (none while the connection
  // start reads the settings).
  int ModePick() const;
  // The link is up and the device's model and hardware are known: what a
  // settings transfer or an upgrade needs before it starts; without it they
  // answer NoLink, told as "link_no_link".
  bool LinkUpWithIdentity() const;
  void PickPageMode();
  void LoadDefinitionsThreadBody();
  // Firmware upgrade: deciphering and digests (app/FirmwareDecipher.cpp),
  // the transfer (app/FirmwareUpgrade.cpp) and the version gates
  // (app/FirmwareGate.cpp).
  void DecipherFirmware(const std::string& keyText, const uint8_t* data, size_t length,
                        uint8_t* out);
  std::string FirmwareDigest(const uint8_t* data, size_t length);
  // What an upgrade gave, and for a database that could not be read the
  // language key of what was wrong with it (empty when it cannot be named).
  struct TUpgradeOutcome {
    TUpgradeOutcome(protocol::TUpgradeResult result = protocol::TUpgradeResult::Done,
                    std::string databaseFault = {})
        : Result(result), DatabaseFault(std::move(databaseFault)) {}
    protocol::TUpgradeResult Result;
    std::string DatabaseFault;
  };
  // The upgrade of the device connected, or of the device behind the data
  // link's channel named by its caption (empty for none).
  TUpgradeOutcome UpgradeFirmware(const std::string& version, const std::string& channel);
  // What an upgrade's outcome tells the user, in the language in force
  // (app/LinkResultText.cpp).
  std::string UpgradeResultText(const TUpgradeOutcome& outcome) const;
  void btnUpgradeClick(TObject* Sender);
  bool UpgradeDeviceFirmware();
  // Whether the device gate lets an upgrade run start: a device connected,
  // not in demo mode, the upgrade button enabled and the link not held by
  // another operation (a program card's next run holds it already). Selects
  // the pending firmware entry again.
  bool DeviceGateOpen();
  // One run of the device gate up to the transfer's report, with the link
  // held. A failed transfer of the LCD program card asks for another run.
  enum class TGateRun { Done, Repeat };
  TGateRun RunDeviceGate(bool& upgraded, TUpgradeOutcome& failure);
  // The steps both gates share (app/FirmwareGate.cpp).
  struct TGateSteps;
  std::u16string ReadmeToWide(const std::string& readme) const;
  // The window's file dialogs (records, parameter files, the setup sheet).
  TOpenDialog* OpenDialog1 = nullptr;
  TSaveDialog* SaveDialog1 = nullptr;
  // The two dialogs as the file commands see them, made on first use.
  std::unique_ptr<TDialogChoice> FOpenChoice;
  std::unique_ptr<TDialogChoice> FSaveChoice;
  // Motor analyzer page (app/AnalyzerScreen.h): the handlers of its buttons
  // and its plot grid's paint (bound to nothing).
  TAnalyzerScreen& Analyzer() { return *FAnalyzer; }
  void btnStartClick(TObject* Sender);
  void btnSaveClick(TObject* Sender);
  void btnLoadClick(TObject* Sender);
  void btnPrintClick(TObject* Sender);
  void PlotGrid1Paint(TObject* Sender, TzrCanvas* Canvas, const TzrRect& ARect);
  bool LogReadEnding() const;

  // ---- Model definitions and parameter pages (pages/) ----
  // Page definition (the model catalogue, pages/ModelCatalogue.h). Runs on
  // the definition worker: reads the identity and the language file, writes
  // the model key (explicit key only), FPageDef and the catalogue's pictures.
  void LoadModelDefinition(const std::string& key);
  VERSION FPageDef;
  // A read-back that failed left the page without the device's values: no
  // write until the settings are shown again.
  bool FPageUnread = false;
  // The parameter pages (pages/ParameterPages.h): the page's model and the
  // controls that show it. What they ask of the window is in
  // app/ParameterPagesHost.cpp.
  TParameterPages& Pages() { return *FPages; }
  const TParameterPages& Pages() const { return *FPages; }
  // The information box that says the device has more settings than the
  // page knows.
  void TellPageOutdated();
  // Model database and firmware list (pages/ModelCatalogue.h): the
  // connection start and the language pass call these.
  TModelCatalogue& Models() { return *FModels; }
  const TModelCatalogue& Models() const { return *FModels; }
  void SelectModelDatabase();
  void LoadFirmwareList();
  // Display name of a firmware version through "parallel_table.ini"; shared
  // with the firmware upgrade gate.
  std::string MapFirmwareName(const std::string& name) const;
  TzrTextControl* lVersion = nullptr;       // database version label
  TzrListBoxItem* ListBoxItem8 = nullptr;   // status and firmware page
  TzrListBoxItem* ListBoxItem11 = nullptr;  // parameter settings page
  // The group pages of the page definition, one row of controls per item,
  // then the link pass, the navigation entries and the add-on read-outs, and
  // the device's values when a device is connected.
  void BuildParameterPages();
  // Shared handlers of the generated controls.
  void itemChange(TObject* Sender);
  void itemEnterFocus(TObject* Sender);
  void itemKeyDown(TObject* Sender, uint16_t& Key, char16_t& KeyChar, uint16_t Shift);
  void itemClick(TObject* Sender);
  // What a settings transfer's result tells the user, in the language in
  // force (app/LinkResultText.cpp); empty for Done.
  std::string LinkResultText(protocol::TResult result) const;
  // The identity and firmware boxes of the upgrade page (help codes 100 to
  // 103) and the calculator boxes (104) show their help on focus too
  // (app/HelpFocus.cpp).
  void BindHelpFocus();
  // Display: the settings buffer (SettingsBuffer()) into the page's model, which the
  // page's controls then show.
  void ShowParameters();
  void SetComboItem(const std::string& name, int defaultIndex, int currentIndex, int lastValid,
                    bool enabled);
  void SetParameterControlsEnabled(bool enabled);
  // Collection: the page's values, through its model, into the settings
  // buffer.
  void CollectParameters();
  // Write and default buttons (app/SettingsButtons.cpp).
  void btnUpdateClick(TObject* Sender);
  void btnDefaultClick(TObject* Sender);
  // The message of the defaults: from the result of a restore the device did
  // not acknowledge, or, once it did, from the read-back's result.
  std::string DefaultsOutcome(protocol::TResult result) const;
  std::string RestoredOutcome(protocol::TResult readBack) const;
  // The one place that enables the two buttons: usable only while the link
  // lamp is green (what the write and the upgrade test before they start),
  // the switch is on, no demo model is shown and the device's settings are
  // on a page with groups; the write button not while the page is outdated.
  // The analyzer's start follows the same changes (ShowStartEnabled).
  void UpdateWriteButtons();

  // ---- Files, report, calculators and updates (files/) ----
  // The version file, the update checks and the version history
  // (files/UpdateChecks.h); the menu handlers and the version file's read
  // call them, Sender this meaning quiet (first activation).
  TUpdateChecks& Updates() { return *FUpdates; }
  void GetXMLDBVersion();
  void Update1Click(TObject* Sender);
  void History1Click(TObject* Sender);
  void DBUpdateClick(TObject* Sender);
  // The parameter text file of the current page (files/ParameterFiles.h):
  // the menu handlers, the export's text (ParameterExportText) and the
  // import of a named file (ImportParameterFile) call the commands, which ask
  // the window what follows (app/ParameterFilesHost.cpp).
  void Export1Click(TObject* Sender);
  void Import1Click(TObject* Sender);
  // The setup sheet (files/SetupSheet.h): a one-page PDF with pictures of
  // the group pages, the curve editors, the calculator page of the airplane
  // models and a filled-in header, drawn off-screen; ends on the first page.
  // What it asks of the window is in app/SetupSheetHost.cpp.
  TSetupSheet& SetupSheet() { return *FSetupSheet; }
  void Print1Click(TObject* Sender);
  std::string ParameterExportText();
  bool ImportParameterFile(const std::string& fileName);

  // ---- State only the window's methods use ----
  // Window life, texts, held picks and the information box (app/).
  bool FCreating = false;
  bool FLinkTimerWanted = false;
  bool FNotifyRegistered = false;
  std::string FSoftwareVersion;  // "software_version", shown in the title
  // The demo-model item whose page is shown; null outside demo mode. Picking
  // it again ends demo mode, as a device-mode pick does (LeaveDemoMode).
  TMenuItem* FDemoItem = nullptr;
  // The language in force: Chinese or English; unset until the first
  // ApplyLanguage reads the starting one.
  std::optional<bool> FChinese;
  std::vector<TMenuItem*> FHeldClicks;
  TfrmInfo* FInfoForm = nullptr;
  // Texts for the information box that came while it was open (from a timer
  // tick or a device message in its loop), each with its title's key: shown
  // in order once it closes.
  struct TPendingBox {
    std::string Text;
    const char* TitleKey;
  };
  std::vector<TPendingBox> FPendingInfo;

  // The curve editor on show, and the report's capture of it.
  TCurveEditors FCurveEditors{[this] { ShowHelpColumn(true); }};

  // Device link (link/): the adapters listed and the one open, the frame
  // markers, reports, frames and block transfers, the handshake, the settings,
  // identity and firmware transfers.
  TDeviceLink FLink{*this};
  // The picker shown when several adapters are found.
  TfrmHid* FHidForm = nullptr;

  // Connection flags and counters (the link holds the connection's own);
  // FLinkBusy: a link operation owns the link (LinkBusy reads it);
  // FLinkBusySpan keeps it set from BeginLinkBusy to EndLinkBusy.
  bool FPolling = false;
  bool FLinkBusy = false;
  std::optional<TFlagHold> FLinkBusySpan;
  bool FLogReading = false;      // a log read runs
  bool FLogReadStopped = false;  // the running log read was asked to stop
  // The refused adapter node whose words were told (empty once one opens).
  std::string FRefusalTold;
  int32_t FWindowHolds = 0;
  int FHeldCursor = 0;  // the cursor shown before the first hold
  bool FLoadingSettings = false;
  int32_t FReadAttempts = 0;
  bool FSettingsRead = false;
  bool FUpgrading = false;
  // The device (model key, hardware, firmware) whose outdated page the
  // connection start has told; a start that restarts the standing connection
  // (at a wish for a new one, TDeviceLink::Reconnect) keeps quiet about the
  // same device, every other start forgets it.
  std::string FOutdatedTold;
  std::atomic<bool> FDefinitionsLoaded{false};
  MyThread* FThread = nullptr;
  std::string FStatusKey;
  int32_t FPendingFirmware = 0;
  // The progress window of the running settings or firmware transfer, none
  // between transfers: each transfer frees it as it ends (TProgressScope), and
  // a reset of the link frees the window of a transfer it cuts short.
  std::unique_ptr<TfrmProgress> FProgressForm;
  // Opens the progress window of a transfer with its bar's maximum, in place
  // of any still open.
  void ShowSettingsProgress(int maximum);

  // The data link's channel scan, channel boxes and channel upgrade.
  std::unique_ptr<TDataLinkScreen> FDataLink;
  // The channel tuning page.
  std::unique_ptr<TChannelTuningScreen> FChannelTuning;
  // The analyzer's page.
  std::unique_ptr<TAnalyzerScreen> FAnalyzer;
  // The gear and battery calculator page.
  std::unique_ptr<TCalculatorScreen> FCalculator;
  // The governor page.
  std::unique_ptr<TGovernorScreen> FGovernor;
  // The version file and the update checks.
  std::unique_ptr<TUpdateChecks> FUpdates;
  // The setup sheet.
  std::unique_ptr<TSetupSheet> FSetupSheet;
  // The parameter file's export and import.
  std::unique_ptr<TParameterFiles> FParameterFiles;
  // The model database, the firmware list and the page definition's load.
  std::unique_ptr<TModelCatalogue> FModels;
  // The parameter pages.
  std::unique_ptr<TParameterPages> FPages;

  // Device notifications.
  hid::THidDeviceNotifier* FDeviceNotifier = nullptr;
  bool FHeldArrival = false;
  bool FHeldRemoval = false;
};

// The main window, set when the application object creates it.
extern TfrmInterface* frmInterface;
