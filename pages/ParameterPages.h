#pragma once
// The parameter pages: the page's model and the page's controls that show
// it. The object holds the model, takes the controls' values into it, shows
// its values through the controls and writes it into the settings buffer.
// It reaches the window only through TParameterPagesHost.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/HardwareClass.h"
#include "pages/MessageKind.h"
#include "pages/PageDefinition.h"
#include "pages/ParameterModel.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/FlagHold.h"

struct TAdjusterEdit;
struct TCurveEdit;
struct TCurveEditorTexts;
struct TSampleEdit;
class TzrFreeWatch;
class TzrStringComboBox;
class TzrTextBox;

// What the parameter pages need of the window.
class TParameterPagesHost {
 public:
  virtual ~TParameterPagesHost() = default;
  // The window: it owns the page's generated controls and finds them by
  // name (any letter case).
  virtual TComponent& PageOwner() = 0;
  virtual const TComponent& PageOwner() const = 0;
  // The page definition the page is built from. A curve item's links that
  // the definition leaves empty get their defaults written into it when its
  // editor opens.
  virtual const VERSION& PageDefinition() const = 0;
  virtual VERSION& PageDefinition() = 0;
  // Whether the page's texts are the Chinese ones.
  virtual bool IsChinese() const = 0;
  // The hardware class of the device the page is for, the pictures its
  // definition named, and whether the device's identity was read over a
  // live connection (the page then shows the device's values).
  virtual THardwareClass PageClass() const = 0;
  virtual const TPageIcons& PageIcons() const = 0;
  virtual bool DeviceIdentified() const = 0;
  // Section "common", key "chs" or "eng" + Base in the language in force,
  // with the built-in default or the given one.
  virtual std::string LangText(const std::string& Base) const = 0;
  virtual std::string LangText(const std::string& Base, const std::string& Default) const = 0;
  // Shown where kind says (pages/MessageKind.h).
  virtual void ShowMessageText(const std::string& text, TMessageKind kind) = 0;
  // Loads the picture file name of the program folder into the image; an
  // empty name or a missing file leaves the image as it was.
  virtual void LoadPicture(class TzrImage* image, const std::string& name) = 0;
  // The group page number (1 to 6) was made afresh as layout.
  virtual void GroupLayoutMade(int page, class TzrLayout* layout) = 0;
  // After a build: the navigation column offers the entries of the page.
  virtual void PlaceNavigationEntries() = 0;
  // Whether a device is connected: without one nothing is written, and
  // every value box takes the user's changes.
  virtual bool DeviceConnected() const = 0;
  // The settings buffer the link reads and writes (kSettingsBufferSize bytes).
  virtual uint8_t* SettingsBuffer() = 0;
  // Marks the link busy for the caller's scope: entries set by the
  // program are not the user's picks, so no curve editor opens and the mode
  // list reads nothing from the device meanwhile.
  virtual TFlagHold MarkLinkBusy() = 0;
  // After the display: the write buttons follow, and the navigation shows
  // the page that comes after a read.
  virtual void ShowPageAfterDisplay() = 0;
  // The user picked another mode in the mode list: its settings are read
  // again from the device.
  virtual void ReReadModeSettings() = 0;
  // Whether a link operation or a language switch holds the page: picking a
  // curve item's custom entry then opens no curve editor.
  virtual bool PageBusy() const = 0;
  // The curve editors and the wave-table adjuster (pages/CurveItems.cpp,
  // pages/CurveEditorView.h). The window makes the editor in its style and
  // places it over the page area (the curve editors) or at the window's
  // right edge, half way down it (the adjuster), with the help column hidden
  // while a curve editor is open. A curve editor runs modal: onOk runs with
  // the edited curve when the user confirms, then it is freed and the help
  // column shows again; while a report capture is held it is shown modeless
  // and left open for the report. The adjuster runs modal and answers true
  // on OK, with the bars' values in Bars.Values.
  virtual void RunCurveEditor(const TCurveEditorTexts& Texts, const TCurveEdit& Curve,
                              const std::function<void(const TCurveEdit&)>& onOk) = 0;
  virtual void RunSampleEditor(const TCurveEditorTexts& Texts, const TSampleEdit& Samples,
                               const std::function<void(const TSampleEdit&)>& onOk) = 0;
  virtual bool RunAdjuster(TAdjusterEdit& Bars) = 0;
  // The help of code beside the focused control, whose top is offset
  // pixels down the page.
  virtual void ShowItemHelp(int offset, int code) = 0;
  // The device's data bytes (the add-on read-outs), and whether a demo
  // model is shown in place of a device.
  virtual const uint8_t* DeviceData() const = 0;
  virtual bool DemoShown() const = 0;
};

class TParameterPages {
 public:
  explicit TParameterPages(TParameterPagesHost& host);
  ~TParameterPages();
  TParameterPages(const TParameterPages&) = delete;
  TParameterPages& operator=(const TParameterPages&) = delete;

  // Builds the page (pages/ParameterPages.cpp): the group layouts afresh,
  // the model from the page definition and the device's hardware class, one
  // row of controls per item, then the link pass, the navigation entries and
  // the add-on read-outs, and the device's values when a device is
  // connected.
  void Build();

  // The page's model (pages/ParameterModel.h): what each row of the page
  // holds and, in its layout table, where each item lives in the settings
  // buffer and the names of its controls. Made from the page definition and
  // the page's hardware class before the rows; the controls show it.
  TParameterModel& Model() { return FModel; }
  const TParameterModel& Model() const { return FModel; }
  // The window that owns the page's controls.
  const TComponent& Owner() const { return FHost.PageOwner(); }
  // The page definition the page is built from.
  const VERSION& Definition() const { return FHost.PageDefinition(); }
  // The mode row's list of modes ("cbMode") and its settings name box
  // ("eName") as the build made them (pages/PageBuilder.cpp); null on a page
  // without a mode row and once the controls are freed.
  TzrStringComboBox* ModeList() const;
  TzrTextBox* NameBox() const;
  // The build made the mode row's controls.
  void ModeRowMade(TzrStringComboBox* List, TzrTextBox* Name);

  // Values (pages/PageValues.cpp). The values the page's controls hold
  // (chosen entries, spin box and track bar values, curves, the mode and the
  // name) into the model: the user's edits, before the model is read.
  void TakeValues();
  // Shows the model's values of the given items on the page through the
  // controls' setters, so that their change events run, in the given order;
  // the model then takes the page's values (the change events' effects).
  void ShowValues(const std::vector<TPageValue>& Values);
  // Puts the values of Kept into the rebuilt page's model for the rows and
  // the mode row that both pages have, and shows them, lists first (so the
  // link rules and the value boxes follow), as the device's values are
  // shown. The user's unwritten edits outlive a rebuild of the page (a
  // language switch); the caller marks the link busy, so that no curve
  // editor opens and the mode list reads nothing from the device.
  void RestoreValues(const TParameterModel& Kept);

  // Collection (pages/ParameterCollection.cpp): the page's values, through
  // the model, into the settings buffer.
  void Collect();
  // Whether the value box of item n (custom value, curve, track bar) may
  // take the user's changes: with a device, only when the collection takes
  // its value into the block that a write sends; without one nothing is
  // written.
  bool ValueBoxEditable(int n) const;

  // Display (pages/ParameterDisplay.cpp): the settings buffer into the
  // model, which the page's controls then show, followed by the link rules
  // and the page after a read.
  void Show();
  // The list of the value combo named name, trimmed to lastValid and with
  // the default marked, set to currentIndex; an index the list cannot take
  // makes the page outdated.
  void SetComboItem(const std::string& name, int defaultIndex, int currentIndex, int lastValid,
                    bool enabled);
  // The device's values did not fit the page (the program is older than the
  // device): no write until the page is shown again.
  bool Outdated() const { return FPageOutdated; }
  // Enables or disables the lists and value boxes of the page's items.
  void SetControlsEnabled(bool enabled);
  // The four add-on read-outs of the device data (pages/AddonReadouts.cpp).
  void ShowAddonReadouts();

  // Shared handlers of the generated controls (pages/ItemEvents.cpp): an
  // item's entry list runs its link rules and enables its value box, the
  // mode list reads the mode's settings again and a track bar shows its
  // value; a focused control shows its help; the settings name keeps to 14
  // characters.
  void ItemChange(TObject* Sender);
  void ItemEnterFocus(TObject* Sender);
  void ItemKeyDown(TObject* Sender, uint16_t& Key);
  // A curve text box's click (pages/CurveItems.cpp): opens the editor that
  // suits the item's mode with the curve decoded from the box and, on OK,
  // writes the edited curve back into the box as hexadecimal text.
  void ItemClick(TObject* Sender);

 private:
  // Tests reach this state through the window's test peer.
  friend class TfrmInterfaceTestPeer;

  void RunLinkPass();

  TParameterPagesHost& FHost;
  TParameterModel FModel;
  bool FPageOutdated = false;
  // The mode row's controls, each with a watch that tells when it is freed
  // (a rebuild frees the old page's controls with their layouts).
  TzrStringComboBox* FModeList = nullptr;
  TzrTextBox* FNameBox = nullptr;
  std::unique_ptr<TzrFreeWatch> FModeListWatch, FNameBoxWatch;
};

// Item n's value combo ("cbItem"n), value box ("eItem"n) and row label
// ("lItem"n) as a T, reached through the page's layout: nullptr when the page
// has no such item or control, or one of another class.
template <class T = TzrStringComboBox>
T* ItemCombo(const TParameterPages& pages, int n) {
  const TItemLayout* item = pages.Model().Layout().Item(n);
  return item ? pages.Owner().FindComponentAs<T>(item->ComboName) : nullptr;
}
template <class T>
T* ItemBox(const TParameterPages& pages, int n) {
  const TItemLayout* item = pages.Model().Layout().Item(n);
  return item ? pages.Owner().FindComponentAs<T>(item->BoxName) : nullptr;
}
template <class T>
T* ItemLabel(const TParameterPages& pages, int n) {
  const TItemLayout* item = pages.Model().Layout().Item(n);
  return item ? pages.Owner().FindComponentAs<T>(item->LabelName) : nullptr;
}
