// The database update from the help menu and at the first activation, with
// the simulated controller on the link, a program folder of the test's own
// and an update service on 127.0.0.1.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "controls/XwMemo.h"
#include "controls/zr_buttons.h"
#include "controls/zr_controls.h"
#include "controls/zr_memo.h"
#include "controls/zr_text_control.h"
#include "app/frmUpdate.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "tests/window_link/link_fixture.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/HttpServer.h"
#include "tests/support/ZipFixture.h"

namespace {

std::string VersionXml(const std::string& database, const std::string& extra = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VersionControl><Software><Version>V1.0.0"
         "</Version></Software><Database><Version>" +
         database + "</Version>" + extra + "</Database></VersionControl>";
}

class DatabaseUpdateTest : public LinkFixture {
 protected:
  DatabaseUpdateTest() {
    char pattern[] = "/tmp/esctool-dbupdate-XXXXXX";
    Dir = std::string(mkdtemp(pattern)) + "/";
    SetProgramFolder(Dir);
    Write("version_control.xml", VersionXml("2019-03-15"));
    Write("car_settings.db3", ModelDatabaseBytes("2019-03-15"));
    Write("lang.ini", "[common]\nlang=0\nupdate_server=" + Server.BaseUrl() +
                          "\nengVersion=Database\nengupgrade_succ=Updated.\n"
                          "engUpgrade_fail=Failed.\nengDBUpdateAlready=Latest database.\n");
    StartForm();
    TfrmInfo::ModalHandler = [this](TfrmInfo& box) {
      InfoTexts.push_back(UTF16ToUTF8(box.Label1->GetText()));
      SwitchAtInfo.push_back(TPeer::ConnectSwitch(*Form));
      return static_cast<int>(mrOk);
    };
    TfrmUpdate::ModalHandler = [this](TfrmUpdate& dialog) {
      ++Dialogs;
      EXPECT_EQ(TPeer::UpdateForm(*Form), &dialog);
      DialogText = UTF16ToUTF8(dialog.Label1->GetText());
      InstallVisible = dialog.btnInstall->GetVisible();
      if (OnDialog) OnDialog(dialog);
      return static_cast<int>(mrNone);
    };
  }
  ~DatabaseUpdateTest() override {
    TfrmUpdate::ModalHandler = nullptr;
    Form.reset();
    SetProgramFolder("");
    std::filesystem::remove_all(Dir);
  }
  // The window as the create handler leaves it for the files above, on the
  // link markers of the speed controller.
  void StartForm(bool checkUpdates = false) {
    Form = NewForm();
    TPeer::CheckUpdates(*Form) = checkUpdates;
    TPeer::OpenLanguageFile(*Form);
    TPeer::GetXMLDBVersion(*Form);
    TPeer::ApplyLanguage(*Form);
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Dir + name, std::ios::binary) << bytes;
  }
  void ConnectCar() {
    PlugController("CAR_ESC", "VL46_SL01");
    Arrive();
    Tick();
    ASSERT_TRUE(TPeer::Connected(*Form));
    // What the connection itself told (the test's language file defines no
    // settings page) is not the update's.
    InfoTexts.clear();
    SwitchAtInfo.clear();
  }
  void Tick() { TPeer::Timer1Timer(*Form, Form.get()); }
  // The service offers the database version with the archive as its address list.
  void Publish(const std::string& version, const std::string& archive = "/db/update.zip") {
    Server.Set("/software/version_control.xml",
               VersionXml(version, "<ReadmeEn>" + Server.BaseUrl() + "/db/notes.txt</ReadmeEn>" +
                                       "<Url>" + Server.BaseUrl() + archive + "</Url>"));
    Server.Set("/db/notes.txt", "New models.");
  }
  std::string Label() const { return UTF16ToUTF8(TPeer::lVersion(*Form)->GetText()); }
  std::string TopMessage() const {
    const auto& lines = TPeer::eMessage(*Form)->GetUnwrapLines();
    return lines.empty() ? std::string() : UTF16ToUTF8(lines.front());
  }
  void PressInstall() {
    OnDialog = [](TfrmUpdate& d) { d.btnInstall->Click(); };
  }

  std::string Dir;
  TTestHttpServer Server;
  int Dialogs = 0;
  std::string DialogText;
  bool InstallVisible = false;
  std::function<void(TfrmUpdate&)> OnDialog;
  std::vector<bool> SwitchAtInfo;
};

TEST_F(DatabaseUpdateTest, NewerDatabaseIsInstalledAndUsedAtTheNextConnection) {
  ConnectCar();
  EXPECT_EQ(Label(), "Database 03-15-2019");
  const std::string newDb = ModelDatabaseBytes("2019-04-01");
  Server.Set("/db/update.zip", ZipBytes({{"car_settings.db3", newDb},
                                         {"version_control.xml", VersionXml("2019-04-01")}}));
  Publish("2019-04-01");
  PressInstall();
  TPeer::DBUpdateClick(*Form, nullptr);
  EXPECT_EQ(Dialogs, 1);
  EXPECT_EQ(TPeer::UpdateForm(*Form), nullptr);
  EXPECT_EQ(ReadFileBytes(Dir + "car_settings.db3"), newDb);
  EXPECT_FALSE(std::filesystem::exists(Dir + "_dbupdate.zip"));
  // The success is told with the link off; then the link comes back.
  EXPECT_EQ(TopMessage(), "Updated.");
  EXPECT_EQ(InfoTexts, std::vector<std::string>{"Updated."});
  EXPECT_EQ(SwitchAtInfo, std::vector<bool>{false});
  EXPECT_TRUE(TPeer::ConnectSwitch(*Form));
  EXPECT_EQ(TPeer::LocalDatabaseVersion(*Form), "2019-04-01");
  EXPECT_EQ(Form->GetCaption(),
            "Quenby ESC System V3.0 V1.0.0      Database: 04-01-2019(MM-DD-YYYY)");
  Tick();
  EXPECT_TRUE(TPeer::Connected(*Form));
  EXPECT_EQ(TPeer::Models(*Form).DatabasePath(), Dir + "car_settings.db3");
  EXPECT_EQ(Label(), "Database 04-01-2019");
}

// A server or proxy that compresses its answers, the compressed size given
// as their length to HEAD and GET alike: the compressed version file is not
// put beside the program and no success is told; the offer says why.
TEST_F(DatabaseUpdateTest, ACompressedAnswerIsNeitherInstalledNorASuccess) {
  ConnectCar();
  const std::string before = ReadFileBytes(Dir + "version_control.xml");
  Server.Set("/db/version_control.xml",
             TTestHttpServer::TRoute{.Body = GzipBytes(VersionXml("2019-04-01")),
                                     .Headers = "Content-Encoding: gzip\r\n"});
  Publish("2019-04-01", "/db/version_control.xml");
  bool installEnabled = true;
  OnDialog = [&](TfrmUpdate& d) {
    installEnabled = d.btnInstall->GetEnabled();
    DialogText = UTF16ToUTF8(d.Label1->GetText());
    if (installEnabled) d.btnInstall->Click();
  };
  TPeer::DBUpdateClick(*Form, nullptr);
  EXPECT_EQ(ReadFileBytes(Dir + "version_control.xml"), before);
  EXPECT_TRUE(InfoTexts.empty());
  EXPECT_NE(TopMessage(), "Updated.");
  EXPECT_FALSE(installEnabled);
  EXPECT_EQ(DialogText, Form->LangText("update_not_the_file"));
  EXPECT_EQ(TPeer::LocalDatabaseVersion(*Form), "2019-03-15");
  for (const auto& request : Server.Requests()) {
    ASSERT_TRUE(request.Headers.count("accept-encoding")) << request.Path;
    EXPECT_EQ(request.Headers.at("accept-encoding"), "identity");
  }
}

TEST_F(DatabaseUpdateTest, CancelChangesNothing) {
  ConnectCar();
  Publish("2019-04-01");
  OnDialog = [](TfrmUpdate& d) { d.btnCancel->Click(); };
  TPeer::DBUpdateClick(*Form, nullptr);
  EXPECT_EQ(Dialogs, 1);
  EXPECT_TRUE(InfoTexts.empty());
  EXPECT_TRUE(TPeer::ConnectSwitch(*Form));
  EXPECT_TRUE(TPeer::Connected(*Form));  // never toggled
  EXPECT_EQ(TPeer::LocalDatabaseVersion(*Form), "2019-03-15");
}

TEST_F(DatabaseUpdateTest, AFailedDownloadIsToldInTheDialogAloneAndChangesNothing) {
  ConnectCar();
  // The archive's body stops half-way: the read times out.
  Server.Set("/db/update.zip", TTestHttpServer::TRoute{200, std::string(200, 'z'), "", 50});
  Publish("2019-04-01");
  std::string headline;
  OnDialog = [&](TfrmUpdate& d) {
    d.btnInstall->Click();
    headline = UTF16ToUTF8(d.Label1->GetText());
    d.btnCancel->Click();
  };
  TPeer::DBUpdateClick(*Form, nullptr);
  EXPECT_EQ(headline, Form->LangText("download_fail"));
  // No second box inviting a retry, and the link was never switched.
  EXPECT_TRUE(InfoTexts.empty());
  EXPECT_TRUE(TPeer::ConnectSwitch(*Form));
  EXPECT_TRUE(TPeer::Connected(*Form));
  EXPECT_EQ(TPeer::LocalDatabaseVersion(*Form), "2019-03-15");
  EXPECT_FALSE(std::filesystem::exists(Dir + "_dbupdate.zip"));
}

TEST_F(DatabaseUpdateTest, EqualOlderAndQuietChecks) {
  Publish("2019-03-15");
  TPeer::DBUpdateClick(*Form, Form.get());
  EXPECT_EQ(Dialogs, 0);
  TPeer::DBUpdateClick(*Form, nullptr);
  EXPECT_EQ(Dialogs, 1);
  EXPECT_EQ(DialogText, "Latest database.");
  EXPECT_FALSE(InstallVisible);
  EXPECT_EQ(TPeer::RemoteDatabaseVersion(*Form), "2019-03-15");
  // The local database is the newer one: nothing, in either mode.
  Publish("2019-02-28");
  TPeer::DBUpdateClick(*Form, nullptr);
  TPeer::DBUpdateClick(*Form, Form.get());
  EXPECT_EQ(Dialogs, 1);
  EXPECT_TRUE(InfoTexts.empty());
}

TEST_F(DatabaseUpdateTest, FirstActivationChecksTheDatabaseQuietly) {
  Write("lang.ini", "[common]\nlang=0\nautoupdate=1\nupdate_server=" + Server.BaseUrl() + "\n");
  StartForm(true);
  Publish("2019-04-01");
  Server.Set("/db/update.zip", "archive");
  TPeer::FormActivate(*Form, Form.get());
  EXPECT_EQ(Dialogs, 1);
  EXPECT_EQ(DialogText, "A new model database is available.");
  EXPECT_EQ(TPeer::RemoteDatabaseVersion(*Form), "2019-04-01");
}

// The device dropping off the link enables install again after a run that
// failed, so it can be tried again; an offer that said beforehand why
// nothing can be fetched (the archive not on the server) keeps it off.
TEST_F(DatabaseUpdateTest, LinkDroppingEnablesInstallWhereItCanBeTaken) {
  ConnectCar();
  Server.Set("/db/damaged.zip", "not an archive");
  const struct {
    const char* what;
    const char* archive;
    bool press;
    bool enabled;
  } cases[] = {
      {"the archive is not on the server", "/db/missing.zip", false, false},
      {"a run that failed", "/db/damaged.zip", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Publish("2019-04-01", c.archive);
    bool before = true, after = !c.enabled;
    std::string headline;
    OnDialog = [&](TfrmUpdate& d) {
      if (c.press) d.btnInstall->Click();
      before = d.btnInstall->GetEnabled();
      headline = UTF16ToUTF8(d.Label1->GetText());
      TPeer::ConnectSwitch(*Form) = false;
      TPeer::Connected(*Form) = false;
      Tick();
      after = d.btnInstall->GetEnabled();
    };
    TPeer::DBUpdateClick(*Form, nullptr);
    EXPECT_FALSE(before);
    EXPECT_EQ(after, c.enabled);
    EXPECT_EQ(headline, c.press ? Form->LangText("update_archive_fail")
                                : Form->LangText("update_file_missing") + " (HTTP 404)");
    // Closed with the close box: no failure is told beyond the dialog.
    EXPECT_TRUE(InfoTexts.empty());
  }
}

TEST_F(DatabaseUpdateTest, LinkSwitchedOffByTheUserStaysOff) {
  ConnectCar();
  Server.Set("/db/update.zip", ZipBytes({{"car_settings.db3", ModelDatabaseBytes("2019-04-01")}}));
  Publish("2019-04-01");
  TPeer::btnConnectClick(*Form, nullptr);
  PressInstall();
  TPeer::DBUpdateClick(*Form, nullptr);
  EXPECT_EQ(InfoTexts, std::vector<std::string>{"Updated."});
  EXPECT_FALSE(TPeer::ConnectSwitch(*Form));
}

TEST_F(DatabaseUpdateTest, UnreachableServiceIsToldOnlyWhenAsked) {
  Server.Stop();
  TPeer::DBUpdateClick(*Form, Form.get());
  EXPECT_EQ(TopMessage(), "");
  TPeer::DBUpdateClick(*Form, nullptr);
  EXPECT_EQ(TopMessage(), "The update server cannot be reached.");
  // The window shows no message area before a device is connected: the box
  // tells it too.
  EXPECT_EQ(InfoTexts, std::vector<std::string>{"The update server cannot be reached."});
  EXPECT_EQ(Dialogs, 0);
}

}  // namespace
