#pragma once
// The update checks: the local version file, the server's version file, the
// program and database update commands with the update dialog they open,
// and the version history. They reach the window only through TUpdateHost;
// the window's menu handlers (Update1Click, DBUpdateClick, History1Click)
// and GetXMLDBVersion call them.

#include <memory>
#include <string>

#include "pages/MessageKind.h"
#include "platform/xml/XMLDoc.h"

class TComponent;
class THeldFolder;
class TUpdateView;
class TzrImage;

// What the update checks need of the window.
class TUpdateHost {
 public:
  virtual ~TUpdateHost() = default;
  // Section "common", key "chs" or "eng" + Base in the language in force,
  // with the built-in default or the given one; and whether that language is
  // Chinese.
  virtual std::string LangText(const std::string& Base) const = 0;
  virtual std::string LangText(const std::string& Base, const std::string& Default) const = 0;
  virtual bool IsChinese() const = 0;
  // A plain key of section "common" ("update_server", "updateimage"); empty
  // when the language file does not set it.
  virtual std::string CommonSetting(const std::string& key) const = 0;
  // Why a file write failed with the system's error number code.
  virtual std::string WriteFailureReason(int code) const = 0;
  // Shown where kind says (pages/MessageKind.h).
  virtual void ShowMessageText(const std::string& text, TMessageKind kind) = 0;
  // A failure the user asked to hear of, where the current mode lets it be
  // seen, in a box titled by the language file's titleKey.
  virtual void ShowFailureSeen(const std::string& text, const char* titleKey) = 0;
  // An update dialog owned by the window, in the window's style.
  virtual std::unique_ptr<TUpdateView> NewUpdateView() = 0;
  // The picture file name of the program folder into the image.
  virtual void LoadPicture(TzrImage* image, const std::string& name) = 0;
  // Opens the address with the desktop's handler, or names it.
  virtual void OpenOrTell(const std::string& address) = 0;
  // The connect switch: whether it is on, and a press of it, which takes the
  // device off the link or puts it back.
  virtual bool ConnectSwitchOn() const = 0;
  virtual void PressConnectSwitch() = 0;
  // The window's title, from the database version read last.
  virtual void ApplyWindowTitle() = 0;
  // Ends the program (an installer started to replace it).
  virtual void CloseWindow() = 0;
};

class TUpdateChecks {
 public:
  explicit TUpdateChecks(TUpdateHost& host);
  TUpdateChecks(const TUpdateChecks&) = delete;
  TUpdateChecks& operator=(const TUpdateChecks&) = delete;

  // The version file's component of the main window's form; raises when it
  // is missing or of another class.
  void FindComponents(const TComponent& form);
  TXMLDocument* XML = nullptr;  // the version file loaded last (local or downloaded)

  // Reads "version_control.xml" of the program folder; raises EXMLDocError
  // when it is missing or not well-formed (the versions then stay as they were).
  void GetXMLDBVersion();
  // The archive of a database update may have brought a new local version
  // file; one that cannot be read keeps the versions known so far and is told.
  void ReadLocalVersionsAfterUpdate();
  // Fetches the server's version file and reads the element "Software" or
  // "Database": its version into version, its readme address and address
  // list into FUpdateReadme and FUpdateUrl. False, changing none of them,
  // when there is no server address, the file cannot be fetched
  // (RequestFailureText) or the answer names no version of the element (not
  // a version file); failure then says why in the language in force.
  bool ReadRemoteVersion(const std::string& element, std::string& version, std::string& failure);
  // Keeps the server's answer as the downloaded copy and loads it into XML.
  void LoadDownloadedVersionFile(const THeldFolder& folder, const std::string& text);
  // ReadRemoteVersion that, unless quiet, tells why it read nothing.
  bool CheckRemoteVersion(const std::string& element, bool quiet, std::string& version);
  // Section "common", key LangKey(key); the default is the plain key
  // "update_server" followed by path, or empty without a server.
  std::string UpdateAddress(const std::string& key, const std::string& path) const;

  // The program update (files/UpdateCheck.cpp) and the database update
  // (files/DatabaseUpdate.cpp); quiet at the first activation, told
  // otherwise. The version history (files/History.cpp).
  void CheckSoftware(bool quiet);
  void CheckDatabase(bool quiet);
  void ShowHistory();

  // The update dialog with the main window's style, the caption and headline
  // of the given keys, the button texts and the failure text.
  std::unique_ptr<TUpdateView> NewUpdateDialog(const std::string& captionKey,
                                               const std::string& textKey);
  // The dialog of the outcome "up to date": install hidden, no readme, the
  // "updateimage" picture.
  std::unique_ptr<TUpdateView> NewUpToDateDialog(const std::string& captionKey,
                                                 const std::string& textKey);
  // The dialog offering a newer version: the readme of FUpdateReadme, the
  // download size and the address list FUpdateUrl. When a file of the list
  // is missing on the server, cannot be reached or has no size, install is
  // disabled and the headline says which of these it is; a quiet check then
  // offers nothing (null), since the user could do nothing with the offer.
  std::unique_ptr<TUpdateView> NewOfferDialog(const std::string& captionKey,
                                              const std::string& textKey, bool databaseMode,
                                              bool quiet);
  // Fills the dialog's progress maximum with the sum of the sizes the server
  // gives for every address of FUpdateUrl; answers "" then, or the reason
  // install cannot go ahead.
  std::string DownloadSizeOrReason(TUpdateView& dialog) const;
  std::string FetchReadme() const;

  const std::string& LocalSoftwareVersion() const { return FLocalSoftwareVersion; }
  const std::string& LocalDatabaseVersion() const { return FLocalDatabaseVersion; }
  // Whether the checks are still to run at the first activation.
  bool CheckUpdates() const { return FCheckUpdates; }
  void SetCheckUpdates(bool wanted) { FCheckUpdates = wanted; }
  // The database update dialog while it is open, null otherwise.
  TUpdateView* UpdateForm() const { return FUpdateForm; }

 private:
  // Tests reach this state through their one peer.
  friend class TfrmInterfaceTestPeer;

  TUpdateHost& FHost;
  std::string FLocalDatabaseVersion;  // database version of the local version file
  TXmlNode FXmlNode;                  // its root element
  TXmlNodeList FXmlNodes;             // the child list in use
  std::string FLocalSoftwareVersion;
  // What the last successful remote check read; kept until the next one succeeds.
  std::string FRemoteSoftwareVersion, FRemoteDatabaseVersion;
  std::string FUpdateReadme;  // readme address in the chosen language
  std::string FUpdateUrl;     // download addresses, separated by "|"
  // The update checks are still to run at the first activation ("autoupdate").
  bool FCheckUpdates = false;
  // The database update dialog while it is open, null otherwise; the link
  // enables its install button when the device drops off the link, unless
  // the dialog said beforehand why nothing can be fetched.
  TUpdateView* FUpdateForm = nullptr;
};
