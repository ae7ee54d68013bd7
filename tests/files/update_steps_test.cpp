// The update checks and their download run with neither the window nor the
// update dialog: a host and a dialog view of the test's own, a local update
// server and a program folder of the test's own. What the steps did is read
// from outside: the files in the folder, the requests the server was sent,
// and what the host was asked to show and do.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "files/UpdateChecks.h"
#include "files/UpdateRun.h"
#include "files/UpdateView.h"
#include "lang/LangCommon.h"
#include "platform/xml/XMLDoc.h"
#include "tests/files/update_fixture.h"
#include "tests/support/ZipFixture.h"

namespace {

// The dialog as the steps see it: what they put on it, and a press of
// install (or of Cancel) where the test asks for one.
class TViewOfTest : public TUpdateView {
 public:
  void SetTexts(const std::string& caption, const std::string& headline, const std::string&,
                const std::string& cancel) override {
    Caption = caption;
    Headline = headline;
    Button = cancel;
  }
  void ShowUpToDate(const std::string& okText) override {
    UpToDate = true;
    Button = okText;
  }
  TzrImage* Picture() override { return nullptr; }
  void SetReadme(const std::string& text) override { Readme = text; }
  void SetDownloadSize(float bytes) override { Size = bytes; }
  void RefuseInstall(const std::string& reason) override { Refused = reason; }
  void EnableInstall() override {}
  int ShowModal() override {
    Shown = true;
    if (OnShow) OnShow(*this);
    return 0;
  }
  bool Showing() const override { return Shown; }
  TUpdateRun& Run() override { return FRun; }
  void ShowDownloading() override { Downloading = true; }
  void ShowProgress(float bytes) override {
    Progress = bytes;
    if (OnProgress) OnProgress(*this);
  }
  float ShownProgress() const override { return Progress; }

  std::string Caption, Headline, Button, Readme, Refused;
  std::string Failure;  // the headline of a failed run
  float Size = 0, Progress = 0;
  bool UpToDate = false, Shown = false, Downloading = false;
  std::function<void(TViewOfTest&)> OnShow, OnProgress;

 private:
  TUpdateRun FRun{*this};
};

// Install pressed on the dialog.
void PressInstall(TViewOfTest& view) { view.Failure = view.Run().Install(); }

// The window as the update checks see it, in one language, with its
// built-in texts.
class THostOfTest : public TUpdateHost {
 public:
  std::string LangText(const std::string& Base) const override {
    return LangFileText(nullptr, Chinese, Base);
  }
  std::string LangText(const std::string& Base, const std::string& Default) const override {
    return LangFileText(nullptr, Chinese, Base, Default);
  }
  bool IsChinese() const override { return Chinese; }
  std::string CommonSetting(const std::string& key) const override {
    return key == "update_server" ? Server : "";
  }
  std::string WriteFailureReason(int code) const override {
    return "error " + std::to_string(code);
  }
  void ShowMessageText(const std::string& text, TMessageKind) override {
    Messages.push_back(text);
  }
  void ShowFailureSeen(const std::string& text, const char*) override {
    Messages.push_back(text);
  }
  std::unique_ptr<TUpdateView> NewUpdateView() override {
    auto view = std::make_unique<TViewOfTest>();
    view->OnShow = OnShow;
    view->OnProgress = OnProgress;
    return view;
  }
  void LoadPicture(TzrImage*, const std::string&) override {}
  void OpenOrTell(const std::string&) override {}
  bool ConnectSwitchOn() const override { return SwitchOn; }
  void PressConnectSwitch() override {
    SwitchOn = !SwitchOn;
    ++Presses;
  }
  void ApplyWindowTitle() override {}
  void CloseWindow() override { Closed = true; }

  bool Chinese = false;
  std::string Server;
  std::vector<std::string> Messages;
  // Given to each view it makes: the test reads and presses the view there,
  // while the check runs.
  std::function<void(TViewOfTest&)> OnShow, OnProgress;
  bool SwitchOn = true, Closed = false;
  int Presses = 0;
};

// The version file of the server: a program version and a database version
// with the address list of each.
std::string RemoteVersions(const std::string& software, const std::string& softwareUrl,
                           const std::string& database, const std::string& databaseUrl) {
  return "<VersionControl><Software><Version>" + software + "</Version><Url>" + softwareUrl +
         "</Url></Software><Database><Version>" + database + "</Version><Url>" + databaseUrl +
         "</Url></Database></VersionControl>";
}

class UpdateStepsTest : public UpdateFolderTest {
 protected:
  UpdateStepsTest() {
    CopyBuiltModelDatabases(Dir);
    WriteFile("version_control.xml", VersionXml("V1.2.0"));
    Host.Server = Url("/svc/");
    Checks.XML = &Xml;
    Checks.GetXMLDBVersion();
  }
  // The paths the server was asked for, each after its method.
  std::vector<std::string> Asked() {
    std::vector<std::string> asked;
    for (const auto& request : Server.Requests()) asked.push_back(request.Method + " " + request.Path);
    return asked;
  }
  // The built-in text of Base in the language of the host.
  std::string Text(const std::string& Base) const { return Host.LangText(Base); }

  TXMLDocument Xml;
  THostOfTest Host;
  TUpdateChecks Checks{Host};
};

const std::string kNewVersions = "2026-12-24";

// The archive of a database update: a car database and the version file that
// names the database version it brings.
std::string DatabaseArchive(const std::string& car) {
  return ZipBytes({{"car_settings.db3", car},
                   {"version_control.xml", VersionXml("V1.2.0", "", kNewVersions)}});
}

TEST_F(UpdateStepsTest, ATakenDatabaseOfferPutsTheNewDatabaseInPlace) {
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese ? "Chinese" : "English");
    CopyBuiltModelDatabases(Dir);
    WriteFile("version_control.xml", VersionXml("V1.2.0"));
    Checks.GetXMLDBVersion();
    Host.Chinese = chinese;
    Host.Messages.clear();
    Host.Presses = 0;
    Server.ClearRequests();
    const std::string car = ModelDatabaseBytes(kNewVersions);
    const std::string archive = DatabaseArchive(car);
    Server.Set("/svc/software/version_control.xml",
               RemoteVersions("V1.2.0", "", kNewVersions, Url("/svc/db.zip")));
    Server.Set("/svc/db.zip", archive);
    Host.OnShow = [&](TViewOfTest& view) {
      EXPECT_EQ(Checks.UpdateForm(), &view);
      EXPECT_EQ(view.Headline, Text("DBUpdateNew"));
      EXPECT_EQ(view.Size, float(archive.size()));
      PressInstall(view);
      EXPECT_EQ(view.Failure, "");
      EXPECT_EQ(view.Progress, float(archive.size()));
    };
    Checks.CheckDatabase(false);
    EXPECT_EQ(Checks.UpdateForm(), nullptr);
    EXPECT_EQ(ReadFile("car_settings.db3"), car);
    EXPECT_EQ(Checks.LocalDatabaseVersion(), kNewVersions);
    // The device left the link while the database was taken up, and came back.
    EXPECT_EQ(Host.Presses, 2);
    EXPECT_TRUE(Host.SwitchOn);
    EXPECT_EQ(Host.Messages, std::vector<std::string>{Text("upgrade_succ")});
    EXPECT_EQ(Asked(), (std::vector<std::string>{"GET /svc/software/version_control.xml",
                                                 "HEAD /svc/db.zip", "GET /svc/db.zip"}));
    for (const std::string& name : Files()) EXPECT_EQ(name.find(".part"), std::string::npos);
  }
}

// A damaged archive, or a run the user stopped, changes no file and leaves
// the link as it was; the damage is told on the dialog in the language in
// force.
TEST_F(UpdateStepsTest, ADamagedOrStoppedRunChangesNoFile) {
  const std::string archive = DatabaseArchive(ModelDatabaseBytes(kNewVersions));
  Server.Set("/svc/software/version_control.xml",
             RemoteVersions("V1.2.0", "", kNewVersions, Url("/svc/db.zip")));
  const std::string before = ReadFile("car_settings.db3");
  const struct {
    const char* name;
    bool chinese;
    bool stop;  // Cancel pressed as the bytes arrive
    std::string body;
    const char* told;  // "" for a stopped run
  } cases[] = {
      {"damaged, English", false, false, WithBadCrc(archive, 0), "update_archive_fail"},
      {"damaged, Chinese", true, false, WithBadCrc(archive, 0), "update_archive_fail"},
      {"stopped", false, true, archive, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Host.Chinese = c.chinese;
    Host.Presses = 0;
    Host.Messages.clear();
    Server.Set("/svc/db.zip", c.body);
    std::string failure;
    bool cancelled = false;
    Host.OnProgress = [&](TViewOfTest& view) {
      if (c.stop && view.Progress > 0) view.Run().Cancel();
    };
    Host.OnShow = [&](TViewOfTest& view) {
      PressInstall(view);
      failure = view.Failure;
      cancelled = view.Run().FCancelled;
    };
    Checks.CheckDatabase(false);
    EXPECT_EQ(cancelled, c.stop);
    if (!c.stop) {
      EXPECT_EQ(failure, Text(c.told));
    }
    EXPECT_FALSE(failure.empty());
    EXPECT_EQ(ReadFile("car_settings.db3"), before);
    EXPECT_EQ(Checks.LocalDatabaseVersion(), "2026-12-01");
    EXPECT_EQ(Host.Presses, 0);
    EXPECT_TRUE(Host.Messages.empty());
    for (const std::string& name : Files()) EXPECT_EQ(name.find(".part"), std::string::npos);
  }
}

TEST_F(UpdateStepsTest, ATakenProgramOfferStartsItsInstallerAndEndsTheProgram) {
  const std::string installer = InstallerBytes("esctool.run");
  Server.Set("/svc/software/version_control.xml",
             RemoteVersions("V1.3.0", Url("/svc/esctool.run"), "2026-12-01", ""));
  Server.Set("/svc/esctool.run", installer);
  Host.OnShow = PressInstall;
  Checks.CheckSoftware(false);
  EXPECT_EQ(ReadFile("esctool.run"), installer);
  EXPECT_EQ(Opened, std::vector<std::string>{"file://" + Dir + "esctool.run"});
  EXPECT_TRUE(Host.Closed);
  EXPECT_EQ(Asked(), (std::vector<std::string>{"GET /svc/software/version_control.xml",
                                               "HEAD /svc/esctool.run", "GET /svc/esctool.run"}));
}

// The same version on both sides: the dialog says so with its one button,
// and nothing but the version file is asked for.
TEST_F(UpdateStepsTest, AnUpToDateCheckAsksForNothingMore) {
  Server.Set("/svc/software/version_control.xml",
             RemoteVersions("V1.2.0", Url("/svc/esctool.run"), "2026-12-01", Url("/svc/db.zip")));
  for (const bool database : {false, true}) {
    SCOPED_TRACE(database ? "database" : "program");
    Server.ClearRequests();
    bool upToDate = false;
    std::string button;
    Host.OnShow = [&](TViewOfTest& view) {
      upToDate = view.UpToDate;
      button = view.Button;
    };
    if (database)
      Checks.CheckDatabase(false);
    else
      Checks.CheckSoftware(false);
    EXPECT_TRUE(upToDate);
    EXPECT_EQ(button, Text("btn_Ok"));
    EXPECT_EQ(Asked(), std::vector<std::string>{"GET /svc/software/version_control.xml"});
    EXPECT_FALSE(Host.Closed);
  }
}

// The server's version file is kept as a copy in the program folder. A link
// another user puts at the copy's name while the check waits for the server
// is neither written through nor read: the running user's own file it leads
// to keeps its bytes, and the check reads the answer that came.
TEST_F(UpdateStepsTest, AnotherUsersLinkAtTheDownloadedCopyIsNotWrittenThrough) {
  if (geteuid() != 0) GTEST_SKIP() << "a link of another user is made only as root";
  WriteFile("private.txt", "mine\n");
  TTestHttpServer::TRoute answer;
  answer.Body = RemoteVersions("V1.2.0", Url("/svc/esctool.run"), "2026-12-01", Url("/svc/db.zip"));
  answer.DelayMs = 400;
  Server.Set("/svc/software/version_control.xml", answer);
  // Planted once the request reached the server, so after the check cleared
  // the name and before its answer is written.
  std::thread planter([this] {
    for (int i = 0; i < 200 && Server.Requests().empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::string link = Dir + "_control.tmp";
    ASSERT_EQ(symlink((Dir + "private.txt").c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), 65534, 65534), 0);
  });
  bool upToDate = false;
  Host.OnShow = [&](TViewOfTest& view) { upToDate = view.UpToDate; };
  Checks.CheckSoftware(false);
  planter.join();
  EXPECT_EQ(ReadFile("private.txt"), "mine\n");
  EXPECT_TRUE(upToDate);
}

}  // namespace
