#pragma once
// What the program's files know of the connected model: the model database
// that covers it (with its version label), the firmware versions that may be
// installed over the device's own (with the identity boxes, lamps and upgrade
// buttons that follow from them) and its page definition in the language
// file. It reaches the window only through TModelCatalogueHost; the window's
// SelectModelDatabase, LoadFirmwareList, LoadModelDefinition and
// MapFirmwareName call it.

#include <string>

#include "link/DeviceLink.h"
#include "pages/PageDefinition.h"

class TMemIniFile;
class TzrButton;
class TzrComboBox;
class TzrTextBox;
class TzrTextControl;

// The identity the device reported; empty texts when none is connected.
struct TModelIdentity {
  std::string Model, Hardware, Firmware, ExtraId;
};

// The identity boxes, the firmware list and the upgrade button of one page:
// the status page of the controller modes or the data-link channel page.
struct TIdentityControls {
  TzrTextBox* Model = nullptr;
  TzrTextBox* Hardware = nullptr;
  TzrTextBox* Firmware = nullptr;
  TzrComboBox* List = nullptr;
  TzrButton* Upgrade = nullptr;
};

// The navigation entry the firmware list shows once it is filled.
enum class TFirmwarePage { Status, Settings };

// What the model catalogue needs of the window.
class TModelCatalogueHost {
 public:
  virtual ~TModelCatalogueHost() = default;
  // Section "common", key "chs" or "eng" + Base in the language in force, and
  // whether that language is Chinese.
  virtual std::string LangText(const std::string& Base) const = 0;
  virtual std::string LangText(const std::string& Base, const std::string& Default) const = 0;
  virtual bool IsChinese() const = 0;
  // The language file held in memory; nullptr when none was opened.
  virtual const TMemIniFile* LanguageFile() const = 0;
  // The newest line of the message area in force ("" when empty), and a
  // failure the user asked to hear of, where the current mode lets it be
  // seen, in a box titled by the language file's titleKey.
  virtual std::string NewestMessage() const = 0;
  virtual void ShowFailureSeen(const std::string& text, const char* titleKey) = 0;
  // The identity read from the device, and the model key a demo or an
  // explicit page choice puts in its place.
  virtual TModelIdentity ModelIdentity() const = 0;
  virtual void SetModelKey(const std::string& key) = 0;
  // Where a page definition goes (its pictures stay in the catalogue). The
  // definition worker may still be filling it; WaitForPageDefinition returns
  // once it has ended.
  virtual VERSION& PageDefinition() = 0;
  virtual void WaitForPageDefinition() = 0;
  // The product mode the link serves.
  virtual bool ProgramCardChosen() const = 0;
  virtual bool MotorAnalyzerChosen() const = 0;
  // The data link box's mode it serves (None in the other kinds' modes).
  virtual TDeviceLink::TDataLinkMode DataLinkMode() const = 0;
  // The program card's name as the device menu shows it.
  virtual std::string ProgramCardName() const = 0;
  // Runs the motor analyzer's pick again (its mode and page).
  virtual void RepeatMotorAnalyzerPick() = 0;
  // The controls of the status page (channelPage false) or of the data-link
  // channel page, and the model database's version label.
  virtual TIdentityControls IdentityControls(bool channelPage) = 0;
  virtual TzrTextControl* DatabaseVersionLabel() = 0;
  // The database version of the local version file.
  virtual std::string LocalDatabaseVersion() const = 0;
  // Selects the page definition's status entry in the navigation list and
  // shows the given page.
  virtual void ShowFirmwarePage(TFirmwarePage page) = 0;
  // The link lamp by whether the device was found in the model database; the
  // settings lamp also needs the settings read.
  virtual void ShowFirmwareLamps(bool found) = 0;
  // The write and default buttons follow what the list found.
  virtual void FirmwareListChanged() = 0;
};

class TModelCatalogue {
 public:
  explicit TModelCatalogue(TModelCatalogueHost& host) : F(host) {}
  TModelCatalogue(const TModelCatalogue&) = delete;
  TModelCatalogue& operator=(const TModelCatalogue&) = delete;

  // The path of the selected model database ("" while none is).
  const std::string& DatabasePath() const { return FModelDatabase; }
  void SetDatabasePath(const std::string& path) { FModelDatabase = path; }

  // Picks the model database of the model key among the program folder's
  // "*_settings.db3" files and shows its version in the version label. A
  // search that finds nothing leaves no path and an empty label.
  void SelectModelDatabase();
  // Fills the firmware list of the mode's page with the versions the model
  // database and its filter file allow over the device's own, shows the
  // identity and the page of the mode, and sets the lamps and buttons.
  void LoadFirmwareList();
  // Fills the page definition from the model section of the language file
  // chosen by the key or, with an empty key, by the device identity. May run
  // on the definition worker: it only reads the identity and the in-memory
  // language file and writes nothing but the page definition and its
  // pictures (and the model key for an explicit key, which only the GUI
  // thread passes).
  void LoadModelDefinition(const std::string& key);
  // The pictures the last page definition named, for the page's build.
  const TPageIcons& PageIcons() const { return FPageIcons; }
  // Display name of a firmware version through "parallel_table.ini".
  std::string MapFirmwareName(const std::string& name) const;
  // The firmware lists' line for an empty list, in the language in force.
  void ApplyFirmwareListTexts();
  // A demo has no device: the identity boxes say so rather than stand empty,
  // and the firmware lists are empty. Leaving the demo (false) empties the
  // boxes.
  void ShowDemoIdentity(bool demo);

 private:
  // Names a model database fault (a language key) where the user sees it,
  // once for as long as it is the newest message; "" names nothing.
  void ShowModelDatabaseFault(const std::string& key);

  TModelCatalogueHost& F;
  std::string FModelDatabase;
  TPageIcons FPageIcons;
};
