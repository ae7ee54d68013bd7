// The version file at start, the software update check and the history command.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/XwMemo.h"
#include "controls/zr_buttons.h"
#include "controls/zr_controls.h"
#include "controls/zr_memo.h"
#include "controls/zr_objects_text.h"
#include "files/UpdateRules.h"
#include "app/frmUpdate.h"
#include "platform/rtl/PartFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/zip/ZipFile.h"
#include "scene/zr_bitmap.h"
#include "tests/files/update_fixture.h"
#include "tests/support/EndedProcess.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/ProgramRuns.h"
#include "tests/support/ProxyEnvironment.h"
#include "tests/support/WriteFaults.h"
#include "tests/support/ZipFixture.h"

namespace {

// What one shown update dialog held.
struct TShownDialog {
  std::string Caption, Text, Readme, Urls;
  std::string After;  // the headline when the dialog closed
  int PictureWidth = 0;
  bool InstallVisible = false, InstallEnabled = false, ReadmeShown = false;
  std::string Button;  // the text of the dialog's other button
  float Max = 0;
};

class UpdateCheckTest : public UpdateFolderTest {
 protected:
  // The model databases a program folder holds, so that the start tells
  // only what a test puts wrong.
  UpdateCheckTest() { CopyBuiltModelDatabases(Dir); }
  // The canvas decodes the dialog's pictures.
  static void SetUpTestSuite() { InitializeCanvasGdiPlus(); }
  // A program folder with the local version file and a language file naming
  // the local server; the window is created as at start.
  void Start(const std::string& localVersion, bool chinese = false, const std::string& server = "",
             const std::string& extraLang = "") {
    WriteFile("version_control.xml", VersionXml(localVersion));
    WriteFile("lang.ini", "[common]\nupdate_server=" + (server.empty() ? Url("/svc/") : server) +
                              "\n" + extraLang);
    Restart(chinese);
  }
  // The window created anew as at start, on the files of the program folder.
  void Restart(bool chinese = false) {
    Form = std::make_unique<TfrmInterface>(nullptr);
    TPeer::SetChinese(*Form, chinese);
    TPeer::FormCreate(*Form, Form.get());
    TfrmUpdate::ModalHandler = [this](TfrmUpdate& d) {
      TShownDialog shown;
      shown.Caption = d.GetCaption();
      shown.Text = UTF16ToUTF8(d.Label1->GetText());
      shown.Readme = d.XwMemo1->GetText();
      shown.Urls = d.Run().FUrlList;
      shown.PictureWidth = d.Image1->GetBitmap()->GetWidth();
      shown.InstallVisible = d.btnInstall->GetVisible();
      shown.InstallEnabled = d.btnInstall->GetEnabled();
      shown.ReadmeShown = d.XwMemo1->GetVisible();
      shown.Button = UTF16ToUTF8(d.btnCancel->GetText());
      shown.Max = d.ProgressBar1->GetMax();
      Dialogs.push_back(shown);
      if (OnDialog) OnDialog(d);
      Dialogs.back().After = UTF16ToUTF8(d.Label1->GetText());
      return static_cast<int>(mrCancel);
    };
    TfrmInfo::ModalHandler = [this](TfrmInfo& box) {
      Boxes.push_back(UTF16ToUTF8(box.Label1->GetText()));
      Titles.push_back(box.GetCaption());
      return static_cast<int>(mrOk);
    };
  }
  ~UpdateCheckTest() override { TfrmInfo::ModalHandler = nullptr; }
  void Publish(const std::string& remoteVersion, const std::string& extra = "") {
    Server.Set("/svc/software/version_control.xml", VersionXml(remoteVersion, extra));
  }
  std::vector<std::u16string> Messages() const { return TPeer::eMessage(*Form)->GetUnwrapLines(); }

  std::unique_ptr<TfrmInterface> Form;
  std::vector<TShownDialog> Dialogs;
  std::vector<std::string> Boxes;   // texts of the information box
  std::vector<std::string> Titles;  // and its titles
  std::function<void(TfrmUpdate&)> OnDialog;
};

TEST_F(UpdateCheckTest, StartReadsBothLocalVersions) {
  Start("V1.2.0");
  EXPECT_EQ(TPeer::LocalSoftwareVersion(*Form), "V1.2.0");
  EXPECT_EQ(TPeer::LocalDatabaseVersion(*Form), "2026-12-01");
  EXPECT_EQ(TPeer::XmlNode(*Form).NodeName(), "VersionControl");
  EXPECT_TRUE(Messages().empty());
}

// A start removes the partial files a killed run of the program left in any
// folder of its tree, and nothing else: a user's file of a similar name, a
// name whose numbers no process has, and the file of a save that goes on
// stay; none of them stops the start.
TEST_F(UpdateCheckTest, StartRemovesOnlyThePartialFilesOfAKilledRun) {
  const std::string dead = std::to_string(EndedProcess());
  std::filesystem::create_directory(Dir + "databases");
  const std::vector<std::string> stale = {".esctool-" + dead + "-5-s0.part",
                                          "databases/.esctool-" + dead + "-5-2.part"};
  std::string writing;
  TFd held = CreatePartFile(Dir + "esc_settings.db3", writing);
  ASSERT_TRUE(held.Valid());
  const std::vector<std::string> kept = {"user.999997-1.part", "databases/user.999997-1.part",
                                         std::filesystem::path(writing).filename().string(),
                                         "databases/.esctool-1-99999999999999999999-a.part"};
  for (const std::string& name : stale) WriteFile(name, "left");
  for (const std::string& name : kept) WriteFile(name, "kept");
  Start("V1.2.0");
  EXPECT_EQ(TPeer::LocalSoftwareVersion(*Form), "V1.2.0");
  for (const std::string& name : stale) EXPECT_FALSE(std::filesystem::exists(Dir + name)) << name;
  for (const std::string& name : kept) EXPECT_EQ(ReadFile(name), "kept") << name;
  held.Reset();
}

// A version file that is missing, damaged or names no version leaves both
// versions empty; the window starts and, once it shows, says which file and
// why, with what follows.
TEST_F(UpdateCheckTest, MissingOrBrokenVersionFileStillStarts) {
  const std::string path = Dir + "version_control.xml";
  const struct {
    const char* Content;
    std::string Said;
  } cases[] = {
      {"", path + "\nGone. No versions."},
      {"<VersionControl><Software>", path + "\nBroken: "},
      {"<VersionControl><Software><Version>V1</Version></Software></VersionControl>",
       path + "\nNameless. No versions."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Content);
    std::filesystem::remove(path);
    if (*c.Content) WriteFile("version_control.xml", c.Content);
    WriteFile("lang.ini",
              "[common]\nautoupdate=0\nengfile_missing=Gone.\nengfile_damaged=Broken:\n"
              "engfile_no_versions=Nameless.\nengstart_versions_unknown=No versions.\n");
    Boxes.clear();
    ASSERT_NO_THROW(Restart());
    EXPECT_NE(TPeer::LangIni(*Form), nullptr);
    EXPECT_EQ(TPeer::LocalDatabaseVersion(*Form), "");
    EXPECT_TRUE(Boxes.empty()) << "told before the window shows";
    Form->DoActivate();
    ASSERT_EQ(Boxes.size(), 1u);
    const std::string headline = "These files of the program could not be read at start:\n\n";
    EXPECT_EQ(Boxes[0].rfind(headline + c.Said, 0), 0u) << Boxes[0];
    EXPECT_EQ(Boxes[0].size() - Boxes[0].rfind(" No versions."),
              std::string(" No versions.").size())
        << Boxes[0];
  }
}

TEST_F(UpdateCheckTest, EqualVersionsFromTheMenuAndQuiet) {
  Start("V1.2.0", false, "", "updateimage=done.png\nengUpdateAlready=Latest.\n");
  std::filesystem::copy_file(ESCTOOL_SOURCE_DIR "/resources/forms/about_logo.png",
                             Dir + "done.png");
  Publish("V1.2.0");
  TPeer::Update1Click(*Form, Form.get());
  EXPECT_TRUE(Dialogs.empty());
  TPeer::Update1Click(*Form, nullptr);
  ASSERT_EQ(Dialogs.size(), 1u);
  EXPECT_EQ(Dialogs[0].Text, "Latest.");
  EXPECT_EQ(Dialogs[0].Caption, "更新信息");
  EXPECT_FALSE(Dialogs[0].InstallVisible);
  EXPECT_EQ(Dialogs[0].Readme, "");
  EXPECT_EQ(Dialogs[0].PictureWidth, 221);  // the picture file, not the built-in one
  EXPECT_EQ(TPeer::RemoteSoftwareVersion(*Form), "V1.2.0");
  EXPECT_FALSE(std::filesystem::exists(Dir + "_control.tmp"));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(UpdateCheckTest, NewerVersionOfferedWithReadmeInTheChosenLanguage) {
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese);
    Dialogs.clear();
    Start("V1.2.0", chinese);
    Publish("V1.3.0", "<ReadmeCn>" + Url("/svc/cn.txt") + "</ReadmeCn><ReadmeEn>" +
                          Url("/svc/en.txt") + "</ReadmeEn><Url>" + Url("/svc/setup.exe") +
                          "</Url>");
    Server.Set("/svc/cn.txt", "新功能");
    Server.Set("/svc/en.txt", "New features");
    Server.Set("/svc/setup.exe", std::string(1234, 'x'));
    TPeer::Update1Click(*Form, Form.get());  // quiet: a newer version is still offered
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].Text, chinese ? "版本更新了！" : "A new version is available.");
    EXPECT_EQ(Dialogs[0].Readme, chinese ? "新功能" : "New features");
    EXPECT_TRUE(Dialogs[0].InstallVisible);
    EXPECT_TRUE(Dialogs[0].InstallEnabled);
    EXPECT_EQ(Dialogs[0].Max, 1234);
    EXPECT_EQ(Dialogs[0].PictureWidth, 118);  // the dialog's own picture
    EXPECT_EQ(Dialogs[0].Urls, Url("/svc/setup.exe"));
  }
}

TEST_F(UpdateCheckTest, TwoDigitMinorVersionIsNewer) {
  Start("V1.2.0");
  Publish("V1.10.0", "<Url>" + Url("/svc/a.exe") + "</Url>");
  Server.Set("/svc/a.exe", "x");
  TPeer::Update1Click(*Form, Form.get());
  ASSERT_EQ(Dialogs.size(), 1u);
  // An older server version offers nothing.
  Publish("V1.1.9");
  TPeer::Update1Click(*Form, nullptr);
  EXPECT_EQ(Dialogs.size(), 1u);
}

// Asked from the menu, a check that fails or finds nothing new tells the user
// in the chosen language, from the built-in texts when the language file has
// none: in the information box, since the mode the window starts in shows no
// message area.
TEST_F(UpdateCheckTest, OutcomesReachTheUserInTheChosenLanguage) {
  enum TServer { Down, Garbage, Equal };
  const struct {
    TServer server;
    bool chinese;
    const char* told;
  } cases[] = {
      {Down, false, "The update server cannot be reached."},
      {Down, true, "无法连接更新服务器。"},
      {Garbage, false, "The server's answer is not a version file."},
      {Garbage, true, "服务器的答复不是版本文件。"},
      {Equal, false, "You have the latest version."},
      {Equal, true, "已经是最新版本了！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told);
    Boxes.clear();
    Dialogs.clear();
    // Nothing listens on port 1 of this machine.
    Start("V1.2.0", c.chinese, c.server == Down ? "http://127.0.0.1:1/svc/" : "");
    ASSERT_FALSE(TPeer::MessageAreaShown(*Form));
    if (c.server == Garbage)
      Server.Set("/svc/software/version_control.xml", "HTTP garbage \x01\x02 <<");
    if (c.server == Equal) Publish("V1.2.0");
    TPeer::Update1Click(*Form, nullptr);
    if (c.server == Equal) {
      EXPECT_TRUE(Boxes.empty());
      ASSERT_EQ(Dialogs.size(), 1u);
      EXPECT_EQ(Dialogs[0].Text, c.told);
      EXPECT_FALSE(Dialogs[0].ReadmeShown);
      EXPECT_EQ(Dialogs[0].Button, c.chinese ? "确定" : "Ok");  // the information box's button text
      continue;
    }
    EXPECT_TRUE(Dialogs.empty());
    EXPECT_EQ(Boxes, std::vector<std::string>{c.told});
    // The area keeps it for when its page is shown.
    EXPECT_EQ(Messages(), std::vector<std::u16string>{UTF8ToUTF16(c.told)});
  }
}

// Where the mode shows its message area, the message goes there alone.
TEST_F(UpdateCheckTest, ShownMessageAreaNeedsNoBox) {
  Start("V1.2.0");
  for (TzrObject* o = TPeer::eMessage(*Form); o; o = o->GetParent())
    if (o->GetIsVisual()) o->GetVisual()->SetVisible(true);
  ASSERT_TRUE(TPeer::MessageAreaShown(*Form));
  Server.Stop();
  TPeer::Update1Click(*Form, nullptr);
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(Messages(), std::vector<std::u16string>{u"The update server cannot be reached."});
}

// The installer arrived but cannot be started: the dialog says so in the
// chosen language, and the program stays open.
TEST_F(UpdateCheckTest, InstallerThatCannotStartIsToldInTheChosenLanguage) {
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese);
    Dialogs.clear();
    Start("V1.2.0", chinese);
    Publish("V1.3.0", "<Url>" + Url("/svc/setup.exe") + "</Url>");
    Server.Set("/svc/setup.exe", "MZ");
    ShellOpenHook = [](const std::string&) { return false; };
    int closes = 0;
    Form->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
    OnDialog = [](TfrmUpdate& d) { d.btnInstall->Click(); };
    TPeer::Update1Click(*Form, nullptr);
    ASSERT_EQ(Dialogs.size(), 1u);
    // The headline names the installer it left, with its path.
    EXPECT_EQ(Dialogs[0].After,
              (chinese ? "更新已下载到程序文件夹，但无法启动安装程序。"
                       : "The update was downloaded to the program folder, but its installer "
                         "could not be started.") +
                  std::string("\n") + Dir + "_setup.exe");
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(ReadFile("_setup.exe"), "MZ");
  }
}

// A server that sends a request round in a loop of redirections is told as
// such, not as one that cannot be reached, in the chosen language: at the
// version file, at the update file's size, and at its download.
TEST_F(UpdateCheckTest, ARedirectLoopIsToldAsOne) {
  const std::string loop = "HTTP/1.1 302 Found\r\nLocation: /svc/loop\r\nContent-Length: 0\r\n\r\n";
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n";
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese);
    const std::string told = chinese
                                 ? "更新服务器把请求在重定向中来回转发，形成循环，始终没有答复。"
                                 : "The update server sent the request round in a loop of "
                                   "redirections and never answered it.";
    Boxes.clear();
    Dialogs.clear();
    Start("V1.2.0", chinese);
    Server.Set("/svc/loop", TTestHttpServer::TRoute{.Raw = loop, .RawHead = loop});
    Server.Set("/svc/software/version_control.xml",
               TTestHttpServer::TRoute{.Raw = loop, .RawHead = loop});
    TPeer::Update1Click(*Form, nullptr);
    EXPECT_TRUE(Dialogs.empty());
    EXPECT_EQ(Boxes, std::vector<std::string>{told});

    Publish("V1.3.0", "<Url>" + Url("/svc/loop") + "</Url>");
    TPeer::Update1Click(*Form, nullptr);
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_FALSE(Dialogs[0].InstallEnabled);
    EXPECT_EQ(Dialogs[0].Text, told);

    // The size is given, the download goes round.
    Server.Set("/svc/setup.exe", TTestHttpServer::TRoute{.Raw = loop, .RawHead = head});
    Publish("V1.3.0", "<Url>" + Url("/svc/setup.exe") + "</Url>");
    OnDialog = [](TfrmUpdate& d) { d.btnInstall->Click(); };
    TPeer::Update1Click(*Form, nullptr);
    OnDialog = nullptr;
    ASSERT_EQ(Dialogs.size(), 2u);
    EXPECT_EQ(Dialogs[1].After, told);
    EXPECT_TRUE(Opened.empty());
  }
}

// A redirect to an address that is no web address (or such an address in
// the version file), and an answer too large for the file, are told by
// their cause, not as a server that cannot be reached: at the update file's
// size (the HEAD request) and at its download (an endless body, one longer
// than the size announced); nothing is kept.
TEST_F(UpdateCheckTest, RedirectsElsewhereAndAnswersTooLargeAreToldAtEveryStep) {
  using TRoute = TTestHttpServer::TRoute;
  const TRoute toFile{.Status = 302, .Headers = "Location: file:///etc/hostname\r\n"};
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n";
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese ? "Chinese" : "English");
    const std::string refused =
        (chinese ? "更新服务器把请求转到了本程序不会访问的地址："
                 : "The update server sent the request on to an address the program does not "
                   "follow:") +
        std::string("\nfile:///etc/hostname");
    const std::string tooLarge = chinese
                                     ? "服务器的答复过大，不可能是所请求的文件。"
                                     : "The server's answer is too large for the file asked for.";
    Dialogs.clear();
    Start("V1.2.0", chinese);
    // The size: the HEAD request is sent on to a local file.
    Server.Set("/svc/setup.exe", toFile);
    Publish("V1.3.0", "<Url>" + Url("/svc/setup.exe") + "</Url>");
    TPeer::Update1Click(*Form, nullptr);
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_FALSE(Dialogs[0].InstallEnabled);
    EXPECT_EQ(Dialogs[0].Text, refused);
    // The version file names such an address itself.
    Dialogs.clear();
    Publish("V1.3.0", "<Url>file:///etc/hostname</Url>");
    TPeer::Update1Click(*Form, nullptr);
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_FALSE(Dialogs[0].InstallEnabled);
    EXPECT_EQ(Dialogs[0].Text, (chinese ? "更新中列出的地址不是本程序会访问的地址："
                                         : "The update names an address the program does not "
                                           "fetch:") +
                                   std::string("\nfile:///etc/hostname"));

    // The size is given; the download is sent on, endless, or longer.
    Publish("V1.3.0", "<Url>" + Url("/svc/setup.exe") + "</Url>");
    const TRoute downloads[] = {
        {.Raw = "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n",
         .RawHead = head},
        {.EndlessChunks = true, .RawHead = head},
        {.Body = std::string(5000, 'z'), .RawHead = head}};
    const std::string told[] = {refused, tooLarge, tooLarge};
    for (size_t i = 0; i < std::size(downloads); ++i) {
      SCOPED_TRACE(i);
      Dialogs.clear();
      Server.Set("/svc/setup.exe", downloads[i]);
      OnDialog = [](TfrmUpdate& d) { d.btnInstall->Click(); };
      TPeer::Update1Click(*Form, nullptr);
      OnDialog = nullptr;
      ASSERT_EQ(Dialogs.size(), 1u);
      EXPECT_EQ(Dialogs[0].After, told[i]);
      EXPECT_TRUE(Opened.empty());
      EXPECT_FALSE(std::filesystem::exists(Dir + "_setup.exe"));
    }
  }
}

TEST_F(UpdateCheckTest, UnreachableServerIsToldOnlyWhenAsked) {
  Start("V1.2.0", false, "", "engnetwork_connect_fail=No server.\n");
  Server.Stop();
  TPeer::Update1Click(*Form, Form.get());
  EXPECT_TRUE(Messages().empty());
  TPeer::Update1Click(*Form, nullptr);
  EXPECT_EQ(Messages(), std::vector<std::u16string>{u"No server."});
  EXPECT_TRUE(Dialogs.empty());
  EXPECT_EQ(TPeer::LocalSoftwareVersion(*Form), "V1.2.0");
}

TEST_F(UpdateCheckTest, NoServerAddressMakesNoRequest) {
  Start("V1.2.0", false, " ");
  TPeer::LangIni(*Form)->WriteString("common", "update_server", "");
  TPeer::Update1Click(*Form, nullptr);
  EXPECT_TRUE(Server.Requests().empty());
  EXPECT_EQ(Messages(), std::vector<std::u16string>{
                            u"No update service is configured, so updates cannot be checked."});
  EXPECT_EQ(TPeer::Updates(*Form).UpdateAddress("HistoryUrl", "/"), "");
}

// A version file that is not well-formed, or an answer that breaks off
// (before its length, without a length, in its header, with two lengths):
// the versions of the last good check stay, and a check from the menu says
// that it failed: a file that is no version file as such, an answer that
// broke off as a server not reached.
TEST_F(UpdateCheckTest, BadRemoteFileKeepsTheLastVersions) {
  const std::string next = VersionXml("V1.3.0");
  const std::string cut = next.substr(0, next.size() - 20);
  const struct {
    const char* what;
    TTestHttpServer::TRoute route;
    const char* told;
  } cases[] = {
      {"not well-formed", {.Body = "<VersionControl><Software>"}, "update_not_version_file"},
      {"shorter than its length",
       {.Raw = "HTTP/1.1 200 OK\r\nContent-Length: 999\r\n\r\n" + cut},
       "network_connect_fail"},
      // Whole as far as HTTP can tell, but no version file.
      {"cut without a length", {.Raw = "HTTP/1.1 200 OK\r\n\r\n" + cut}, "update_not_version_file"},
      {"header cut off", {.Raw = "HTTP/1.1 200 OK\r\nContent-Len"}, "network_connect_fail"},
      {"two lengths",
       {.Raw = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: " +
               std::to_string(next.size()) + "\r\n\r\n" + next},
       "network_connect_fail"},
  };
  Start("V1.2.0");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Publish("V1.2.0");
    TPeer::Update1Click(*Form, Form.get());
    TPeer::eMessage(*Form)->Lines()->Clear();
    Server.Set("/svc/software/version_control.xml", c.route);
    TPeer::Update1Click(*Form, Form.get());
    EXPECT_EQ(TPeer::RemoteSoftwareVersion(*Form), "V1.2.0");
    // A file that failed to load leaves no node into the emptied document.
    if (c.route.Raw.empty()) {
      EXPECT_TRUE(TPeer::XmlNode(*Form).IsNull());
    }
    EXPECT_FALSE(std::filesystem::exists(Dir + "_control.tmp"));
    EXPECT_TRUE(Dialogs.empty());
    TPeer::Update1Click(*Form, nullptr);
    EXPECT_EQ(Messages(), std::vector<std::u16string>{UTF8ToUTF16(Form->LangText(c.told))});
  }
}

// Every failure to fetch the version file is told by its cause, for the
// program and the database check alike, in the chosen language, in a box
// titled as a failed check: a page in the file's place that parses as XML
// (a network's sign-in page) or a file naming no version of the check, the
// file not on the server, a request the server refuses or fails at, an
// https address answered by a plain server, an answer too large for a
// version file (endless, or announcing 10 GB) and a redirect to an address
// that is no web address. Nothing else is shown, and the versions of the
// last good check stay.
TEST_F(UpdateCheckTest, EachFailureToFetchTheVersionFileIsToldByItsCause) {
  using TRoute = TTestHttpServer::TRoute;
  const std::string signIn =
      "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>Sign in</title></head><body>"
      "<form action=\"/login\"><input name=\"user\"/></form></body></html>";
  const std::string noVersions =
      "<VersionControl><Software><Url>x</Url></Software><Database/></VersionControl>";
  const struct {
    const char* what;
    TRoute route;
    bool secure;  // the address asks for https
    const char* english;
    const char* chinese;
  } cases[] = {
      {"a sign-in page",
       {.Body = signIn},
       false,
       "The server's answer is not a version file.",
       "服务器的答复不是版本文件。"},
      {"a version file without versions",
       {.Body = noVersions},
       false,
       "The server's answer is not a version file.",
       "服务器的答复不是版本文件。"},
      {"not on the server",
       {.Status = 404, .Body = "Not Found"},
       false,
       "The update server does not have the version file. (HTTP 404)",
       "更新服务器上没有版本文件。 (HTTP 404)"},
      {"a bad request",
       {.Status = 400, .Body = "Bad Request"},
       false,
       "The update server refused the request. (HTTP 400)",
       "更新服务器拒绝了请求。 (HTTP 400)"},
      {"a server error",
       {.Status = 503, .Body = "Busy"},
       false,
       "The update server failed with an error of its own. (HTTP 503)",
       "更新服务器自身出错，未能答复。 (HTTP 503)"},
      {"https answered by a plain server",
       {.Body = VersionXml("V1.3.0")},
       true,
       "The update server gives no secure connection (https) that this computer can trust.",
       "更新服务器没有提供本机可以信任的安全连接（https）。"},
      {"an endless answer",
       {.EndlessChunks = true},
       false,
       "The server's answer is too large for the file asked for.",
       "服务器的答复过大，不可能是所请求的文件。"},
      {"10 GB announced",
       {.Body = "<", .ContentLength = "10737418240", .StallAfter = 0},
       false,
       "The server's answer is too large for the file asked for.",
       "服务器的答复过大，不可能是所请求的文件。"},
      {"a redirect to a local file",
       {.Status = 302, .Headers = "Location: file:///etc/hostname\r\n"},
       false,
       "The update server sent the request on to an address the program does not follow:\n"
       "file:///etc/hostname",
       "更新服务器把请求转到了本程序不会访问的地址：\nfile:///etc/hostname"},
  };
  const std::string secureServer = "https" + Server.BaseUrl().substr(4) + "/svc/";
  for (const auto& c : cases) {
    for (const bool chinese : {false, true}) {
      for (const bool database : {false, true}) {
        SCOPED_TRACE(std::string(c.what) + (chinese ? ", Chinese" : ", English") +
                     (database ? ", database" : ", program"));
        Boxes.clear();
        Titles.clear();
        Dialogs.clear();
        Start("V1.2.0", chinese, c.secure ? secureServer : "");
        Server.Set("/svc/software/version_control.xml", c.route);
        const auto check = database ? TPeer::Member::DBUpdateClick : TPeer::Member::Update1Click;
        (Form.get()->*check)(nullptr);
        EXPECT_EQ(Boxes, std::vector<std::string>{chinese ? c.chinese : c.english});
        EXPECT_EQ(Titles,
                  std::vector<std::string>{chinese ? "检查更新失败" : "Update check failed"});
        EXPECT_TRUE(Dialogs.empty());
        EXPECT_EQ(TPeer::RemoteSoftwareVersion(*Form), "");
        EXPECT_EQ(TPeer::RemoteDatabaseVersion(*Form), "");
        EXPECT_FALSE(std::filesystem::exists(Dir + "_control.tmp"));
        // At start the same failure says nothing.
        Boxes.clear();
        (Form.get()->*check)(Form.get());
        EXPECT_TRUE(Boxes.empty());
      }
    }
  }
}

// A proxy server that answers in the update server's place is told as the
// proxy, named as the environment gives it without its login, in either
// language: one that asks for a login, and one that could not reach the
// server.
TEST_F(UpdateCheckTest, WhatTheProxyAnsweredIsToldAsTheProxys) {
  TProxyEnvironment environment;
  environment.Set("http_proxy", "http://ann:secret@" + Server.BaseUrl().substr(7));
  const struct {
    int Status;
    const char* English;
    const char* Chinese;
  } cases[] = {
      {407, "The proxy server asks for a login; the request did not reach the update server.",
       "代理服务器要求登录，请求未到达更新服务器。"},
      {502, "The proxy server could not get an answer from the update server.",
       "代理服务器未能从更新服务器得到答复。"},
  };
  for (const auto& c : cases) {
    for (const bool chinese : {false, true}) {
      SCOPED_TRACE(std::to_string(c.Status) + (chinese ? ", Chinese" : ", English"));
      Boxes.clear();
      Start("V1.2.0", chinese, "http://update.example/svc/");
      Server.Set("http://update.example/svc/software/version_control.xml",
                 TTestHttpServer::TRoute{.Status = c.Status, .Body = "proxy page"});
      TPeer::Update1Click(*Form, nullptr);
      const std::string told =
          std::string(chinese ? c.Chinese : c.English) + " (HTTP " + std::to_string(c.Status) +
          ")\n" + (chinese ? "代理服务器：" : "Proxy server:") + " " + Server.BaseUrl();
      EXPECT_EQ(Boxes, std::vector<std::string>{told});
    }
  }
}

// A program folder on a file system that reports no size (no blocks, none
// free: many FUSE and network file systems) is not taken for a full one: the
// database update is offered with Download on, and goes in.
TEST_F(UpdateCheckTest, AFolderThatReportsNoSizeIsOfferedTheUpdate) {
  const std::string car = ModelDatabaseBytes("2027-01-01");
  Server.Set("/svc/db.zip", ZipBytes({{"car_settings.db3", car}}));
  Start("V1.2.0");
  Server.Set("/svc/software/version_control.xml",
             "<VersionControl><Software><Version>V1.2.0</Version></Software><Database><Version>"
             "2027-01-01</Version><Url>" +
                 Url("/svc/db.zip") + "</Url></Database></VersionControl>");
  TFolderWriteFault noSize(Dir, TWriteFault::SizeUnknown);
  ASSERT_TRUE(noSize.Made()) << noSize.Why();
  OnDialog = [](TfrmUpdate& d) {
    if (d.btnInstall->GetEnabled()) d.btnInstall->Click();
  };
  TPeer::DBUpdateClick(*Form, nullptr);
  OnDialog = nullptr;
  ASSERT_EQ(Dialogs.size(), 1u);
  EXPECT_TRUE(Dialogs[0].InstallEnabled) << Dialogs[0].Text;
  EXPECT_EQ(ReadFile("car_settings.db3"), car);
}

// A program folder the user may not write to, on a read-only disk or a full
// one: the check still reads the server's version file (kept on the way
// through the checked writer, which cannot write it here), and the offer of
// the program and of the database says beforehand that the folder cannot
// take it and keeps Download off; a check at start shows no such offer.
// Nothing is left in the folder.
TEST_F(UpdateCheckTest, AFolderThatCannotTakeTheUpdateIsToldBeforeDownload) {
  const struct {
    TWriteFault fault;
    bool chinese;
  } cases[] = {
      {TWriteFault::NoPermission, false}, {TWriteFault::NoPermission, true},
      {TWriteFault::ReadOnly, false},     {TWriteFault::NoSpace, false},
      {TWriteFault::NoSpace, true},
  };
  Server.Set("/svc/setup.exe", InstallerBytes("setup.exe", std::string(20000, 'i')));
  Server.Set("/svc/db.zip", ZipBytes({{"car_settings.db3", ModelDatabaseBytes("2027-01-01")}}));
  for (const auto& c : cases) {
    for (const bool database : {false, true}) {
      SCOPED_TRACE(std::string(WriteFaultName(c.fault)) + (c.chinese ? ", Chinese" : "") +
                   (database ? ", database" : ", program"));
      Dialogs.clear();
      Boxes.clear();
      Start("V1.2.0", c.chinese);
      Server.Set("/svc/software/version_control.xml",
                 "<VersionControl><Software><Version>V1.3.0</Version><Url>" +
                     Url("/svc/setup.exe") +
                     "</Url></Software><Database><Version>2027-01-01</Version><Url>" +
                     Url("/svc/db.zip") + "</Url></Database></VersionControl>");
      const std::vector<std::string> before = Files();
      {
        TFolderWriteFault fault(Dir, c.fault);
        ASSERT_TRUE(fault.Made()) << fault.Why();
        const auto check = database ? TPeer::Member::DBUpdateClick : TPeer::Member::Update1Click;
        (Form.get()->*check)(Form.get());
        EXPECT_TRUE(Dialogs.empty());
        (Form.get()->*check)(nullptr);
      }
      EXPECT_TRUE(Boxes.empty());
      ASSERT_EQ(Dialogs.size(), 1u);
      EXPECT_TRUE(Dialogs[0].InstallVisible);
      EXPECT_FALSE(Dialogs[0].InstallEnabled);
      EXPECT_EQ(Dialogs[0].Text,
                (c.chinese ? "无法将更新保存到程序文件夹。\n"
                           : "The update cannot be saved in the program folder.\n") +
                    WriteFaultReason(c.fault, c.chinese));
      EXPECT_EQ(
          database ? TPeer::RemoteDatabaseVersion(*Form) : TPeer::RemoteSoftwareVersion(*Form),
          database ? "2027-01-01" : "V1.3.0");
      EXPECT_EQ(Files(), before);
    }
  }
}

TEST_F(UpdateCheckTest, UnwritableDownloadCopyStillChecks) {
  Start("V1.2.0");
  Publish("V1.2.0");
  // "_control.tmp" cannot be created: a folder of that name is in the way.
  std::filesystem::create_directory(Dir + "_control.tmp");
  WriteFile("_control.tmp/keep", "");
  TPeer::Update1Click(*Form, nullptr);
  EXPECT_EQ(Dialogs.size(), 1u);
  EXPECT_EQ(TPeer::RemoteSoftwareVersion(*Form), "V1.2.0");
}

TEST_F(UpdateCheckTest, DownloadSizeSumsEveryAddress) {
  Start("V1.2.0");
  const std::string list = Url("/svc/a.exe") + "|" + Url("/svc/b.txt");
  Publish("V1.3.0", "<Url>" + list + "</Url>");
  Server.Set("/svc/a.exe", std::string(300, 'a'));
  Server.Set("/svc/b.txt", std::string(45, 'b'));
  TPeer::Update1Click(*Form, Form.get());
  ASSERT_EQ(Dialogs.size(), 1u);
  EXPECT_TRUE(Dialogs[0].InstallEnabled);
  EXPECT_EQ(Dialogs[0].Max, 345);
  EXPECT_EQ(Dialogs[0].Urls, list);
  // One address the server does not have: install is disabled.
  Publish("V1.3.0", "<Url>" + list + "|" + Url("/svc/missing") + "</Url>");
  TPeer::Update1Click(*Form, nullptr);
  ASSERT_EQ(Dialogs.size(), 2u);
  EXPECT_FALSE(Dialogs[1].InstallEnabled);
}

// A newer version whose file the server does not have (HTTP 404): the check
// at start, which the user did not ask for, shows nothing, for the program
// and for the database; asked from the menu, the dialog says why nothing can
// be fetched.
TEST_F(UpdateCheckTest, QuietCheckOffersNothingThatCannotBeFetched) {
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese);
    Dialogs.clear();
    Start("V1.2.0", chinese, "", "autoupdate=1\n");
    Server.Set("/svc/software/version_control.xml",
               "<VersionControl><Software><Version>V1.3.0</Version><Url>" + Url("/svc/setup.exe") +
                   "</Url></Software><Database><Version>2027-01-01</Version><Url>" +
                   Url("/svc/db.zip") + "</Url></Database></VersionControl>");
    const size_t before = Server.Requests().size();
    TPeer::FormActivate(*Form, Form.get());
    EXPECT_TRUE(Dialogs.empty());
    EXPECT_TRUE(Boxes.empty());
    EXPECT_TRUE(Messages().empty());
    // Both checks found the newer version and asked for its file.
    std::vector<std::string> asked;
    const auto requests = Server.Requests();
    for (size_t i = before; i < requests.size(); ++i)
      if (requests[i].Method == "HEAD") asked.push_back(requests[i].Path);
    EXPECT_EQ(asked, (std::vector<std::string>{"/svc/setup.exe", "/svc/db.zip"}));
    TPeer::Update1Click(*Form, nullptr);
    TPeer::DBUpdateClick(*Form, nullptr);
    ASSERT_EQ(Dialogs.size(), 2u);
    for (const TShownDialog& shown : Dialogs) {
      EXPECT_FALSE(shown.InstallEnabled);
      EXPECT_EQ(shown.Text, (chinese ? "服务器上没有这个更新文件。"
                                     : "The update file is not available on the server.") +
                                std::string(" (HTTP 404)"));
    }
  }
}

// What the server answers is bounded before it sizes a loop, a sum or what
// is kept: a version file longer than a version file can be is refused as
// too large; sizes beyond any update, or more files than an update has, are
// named in the dialog and nothing can be fetched; a download longer than its
// announced size is refused as too large and nothing is kept.
TEST_F(UpdateCheckTest, AnswersBeyondWhatAnUpdateHoldsAreRefused) {
  Start("V1.2.0");
  Publish("V1.3.0", "<!--" + std::string(8 << 20, 'x') + "-->");
  TPeer::Update1Click(*Form, nullptr);
  EXPECT_TRUE(Dialogs.empty());
  EXPECT_EQ(Boxes,
            std::vector<std::string>{"The server's answer is too large for the file asked for."});

  // Two sizes near the largest integer: their sum would overflow.
  Dialogs.clear();
  const std::string huge = "4611686018427387904";  // 2^62
  Server.Set("/svc/a.exe", TTestHttpServer::TRoute{200, "MZ", huge});
  Server.Set("/svc/b.exe", TTestHttpServer::TRoute{200, "MZ", huge});
  Publish("V1.3.0", "<Url>" + Url("/svc/a.exe") + "|" + Url("/svc/b.exe") + "</Url>");
  TPeer::Update1Click(*Form, nullptr);
  ASSERT_EQ(Dialogs.size(), 1u);
  EXPECT_FALSE(Dialogs[0].InstallEnabled);
  EXPECT_EQ(Dialogs[0].Text,
            "The update file on the server is larger than any update of this program.");

  // Twenty thousand addresses would be asked one after the other.
  Dialogs.clear();
  std::string list = Url("/svc/c.exe");
  for (int i = 1; i < 20000; ++i) list += "|" + Url("/svc/c.exe");
  Server.Set("/svc/c.exe", "MZ");
  Publish("V1.3.0", "<Url>" + list + "</Url>");
  const size_t asked = Server.Requests().size();
  TPeer::Update1Click(*Form, nullptr);
  ASSERT_EQ(Dialogs.size(), 1u);
  EXPECT_FALSE(Dialogs[0].InstallEnabled);
  EXPECT_EQ(Dialogs[0].Text, "The update on the server names more files than an update has.");
  EXPECT_LE(Server.Requests().size(), asked + 2);  // the version file and the readme at most

  // The server announced 2 bytes and then sends 5000.
  Dialogs.clear();
  Server.Set("/svc/d.exe", "MZ");
  Publish("V1.3.0", "<Url>" + Url("/svc/d.exe") + "</Url>");
  OnDialog = [this](TfrmUpdate& d) {
    Server.Set("/svc/d.exe", std::string(5000, 'z'));
    d.btnInstall->Click();
  };
  TPeer::Update1Click(*Form, nullptr);
  ASSERT_EQ(Dialogs.size(), 1u);
  EXPECT_EQ(Dialogs[0].After, Form->LangText("update_answer_too_large"));
  EXPECT_TRUE(Opened.empty());
  EXPECT_FALSE(std::filesystem::exists(Dir + "_setup.exe"));
}

// Any installer (".exe", or ".run" as on Linux) is opened with the desktop's
// handler, and the window closes only when it started; otherwise it stays
// open and the dialog says where the installer was saved.
TEST_F(UpdateCheckTest, WindowClosesOnlyForAStartedInstaller) {
  for (const std::string file : {"_setup.exe", "esctool-1.3.run"}) {
    for (const bool starts : {true, false}) {
      SCOPED_TRACE(file + (starts ? " starts" : " does not start"));
      Dialogs.clear();
      Opened.clear();
      Start("V1.2.0");
      const std::string path = file == "_setup.exe" ? "/svc/setup.exe" : "/svc/" + file;
      Publish("V1.3.0", "<Url>" + Url(path) + "</Url>");
      Server.Set(path, InstallerBytes(file));
      ShellOpenHook = [&](const std::string& uri) {
        Opened.push_back(uri);
        return starts;
      };
      int closes = 0;
      Form->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
      OnDialog = [](TfrmUpdate& d) { d.btnInstall->Click(); };
      TPeer::Update1Click(*Form, nullptr);
      EXPECT_EQ(Opened, std::vector<std::string>{"file://" + Dir + file});
      EXPECT_EQ(closes, starts ? 1 : 0);
      EXPECT_EQ(ReadFile(file), InstallerBytes(file));
      ASSERT_EQ(Dialogs.size(), 1u);
      if (!starts) {
        EXPECT_EQ(Dialogs[0].After, Form->LangText("installer_fail") + "\n" + Dir + file);
      }
    }
  }
}

// The HEAD answer announced the installer's size; the server then sends less
// without a length and closes: the dialog says the download was cut short,
// nothing is saved or opened, and the window stays.
TEST_F(UpdateCheckTest, InstallerCutShortIsNeitherKeptNorOpened) {
  Start("V1.2.0");
  Publish("V1.3.0", "<Url>" + Url("/svc/setup.run") + "</Url>");
  Server.Set("/svc/setup.run",
             TTestHttpServer::TRoute{.Body = std::string(1000, 'x'),
                                     .Raw = "HTTP/1.1 200 OK\r\n\r\n" + std::string(400, 'x')});
  int closes = 0;
  Form->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
  OnDialog = [](TfrmUpdate& d) { d.btnInstall->Click(); };
  TPeer::Update1Click(*Form, nullptr);
  ASSERT_EQ(Dialogs.size(), 1u);
  EXPECT_EQ(Dialogs[0].Max, 1000);
  EXPECT_EQ(Dialogs[0].After, Form->LangText("download_incomplete"));
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(Opened.empty());
  EXPECT_FALSE(std::filesystem::exists(Dir + "setup.run"));
}

// A database update killed between the renames of its files: at the next
// start the version file on disk tells either the new version with every
// new file in place, or the old one, and then the update is offered again.
TEST_F(UpdateCheckTest, DatabaseUpdateKilledHalfWayIsOfferedAgain) {
  const std::string newXml =
      "<VersionControl><Software><Version>V1.2.0</Version></Software><Database><Version>"
      "2026-12-24</Version><Url>" +
      Url("/svc/db.zip") + "</Url></Database></VersionControl>";
  // The version file between the databases in the archive.
  const std::string car = ModelDatabaseBytes("2026-12-24"),
                    esc = ModelDatabaseBytes("2026-12-24", "ESC");
  const std::string archive = ZipBytes(
      {{"car_settings.db3", car}, {"version_control.xml", newXml}, {"esc_settings.db3", esc}});
  Server.Set("/svc/software/version_control.xml", newXml);
  Server.Set("/svc/db.zip", archive);
  Start("V1.2.0");
  for (int killAt = 0; killAt <= 3; ++killAt) {
    SCOPED_TRACE(killAt);
    WriteFile("version_control.xml", VersionXml("V1.2.0"));
    WriteFile("car_settings.db3", "OLD");
    WriteFile("esc_settings.db3", "OLD");
    const std::string fetched = PartFileName(Dir + "_dbupdate.zip");
    WriteFile(std::filesystem::path(fetched).filename().string(), archive);
    // The update runs in a process of its own, started afresh: a forked
    // copy of this one (its threads gone) could wait for ever on a lock one
    // of them held at the fork.
    TRunOptions options;
    options.Environment = {"ESCTOOL_UPDATE_FOLDER=" + Dir, "ESCTOOL_UPDATE_ARCHIVE=" + fetched,
                           "ESCTOOL_KILL_AT_RENAME=" + std::to_string(killAt),
                           "GTEST_TOTAL_SHARDS=1", "GTEST_SHARD_INDEX=0"};  // not this shard's
    TProcessRun child({std::filesystem::read_symlink("/proc/self/exe").string(),
                       "--gtest_also_run_disabled_tests",
                       "--gtest_filter=UpdateInPlaceChild.DISABLED_KillsItselfAtARename"},
                      options, "update_in_place");
    const int status = child.End(std::chrono::seconds(120));
    EXPECT_EQ(status, killAt < 3 ? 128 + SIGKILL : 0) << child.Errors();

    Dialogs.clear();
    Restart();
    // A loaded machine may let the check's 3 s read time-out pass before the
    // local server answers; the check is then asked again.
    for (int attempt = 0; attempt < 3 && Dialogs.empty(); ++attempt)
      TPeer::DBUpdateClick(*Form, nullptr);
    if (TPeer::LocalDatabaseVersion(*Form) == "2026-12-24") {
      EXPECT_EQ(ReadFile("car_settings.db3"), car);
      EXPECT_EQ(ReadFile("esc_settings.db3"), esc);
      ASSERT_EQ(Dialogs.size(), 1u);
      EXPECT_FALSE(Dialogs[0].InstallVisible);  // up to date
    } else {
      EXPECT_EQ(TPeer::LocalDatabaseVersion(*Form), "2026-12-01");
      ASSERT_EQ(Dialogs.size(), 1u);
      EXPECT_TRUE(Dialogs[0].InstallEnabled);  // offered again
      EXPECT_EQ(Dialogs[0].Urls, Url("/svc/db.zip"));
    }
    // The killed run's partial files are gone after the start.
    for (const std::string& name : Files())
      EXPECT_EQ(name.find(".part"), std::string::npos) << name;
  }
}

// The update of DatabaseUpdateKilledHalfWayIsOfferedAgain, in the process
// that test starts: puts the fetched archive in place in the folder it names
// and kills itself before the rename it names. Disabled: it runs only there.
TEST(UpdateInPlaceChild, DISABLED_KillsItselfAtARename) {
  const char* folder = std::getenv("ESCTOOL_UPDATE_FOLDER");
  const char* archive = std::getenv("ESCTOOL_UPDATE_ARCHIVE");
  const char* killAt = std::getenv("ESCTOOL_KILL_AT_RENAME");
  ASSERT_TRUE(folder && archive && killAt);
  int renames = 0;
  const int dieAt = std::atoi(killAt);
  TZipStaging::BeforeRename = [&](const std::string&) {
    if (renames++ == dieAt) kill(getpid(), SIGKILL);
  };
  PutUpdateInPlace({archive}, {}, folder, {"Database", "2026-12-24"});
}

TEST_F(UpdateCheckTest, FirstActivationChecksQuietlyOnce) {
  Start("V1.2.0", false, "", "autoupdate=1\n");
  Publish("V1.3.0", "<Url>" + Url("/svc/a.exe") + "</Url>");
  Server.Set("/svc/a.exe", "x");
  TPeer::FormActivate(*Form, Form.get());
  TPeer::FormActivate(*Form, Form.get());
  EXPECT_EQ(Dialogs.size(), 1u);
  Start("V1.2.0", false, "", "autoupdate=0\n");
  Dialogs.clear();
  TPeer::FormActivate(*Form, Form.get());
  EXPECT_TRUE(Dialogs.empty());
}

TEST_F(UpdateCheckTest, HistoryOpensTheSiteOrTheLocalPageOfTheLanguage) {
  Start("V1.2.0", true);
  Server.Set("/svc/", "<html></html>");
  TPeer::History1Click(*Form, nullptr);
  ASSERT_EQ(Opened.size(), 1u);
  EXPECT_EQ(Opened[0], Url("/svc/"));
  // A HEAD answer that breaks off inside its header does not count as the
  // site answering.
  Server.Set("/svc/", TTestHttpServer::TRoute{.RawHead = "HTTP/1.1 200 OK\r\nContent-Len"});
  TPeer::History1Click(*Form, nullptr);
  Server.Stop();
  TPeer::History1Click(*Form, nullptr);
  TPeer::SetChinese(*Form, false);
  TPeer::History1Click(*Form, nullptr);
  ASSERT_EQ(Opened.size(), 4u);
  EXPECT_EQ(Opened[1], "file://" + Dir + "history/index_cn.html");
  EXPECT_EQ(Opened[2], "file://" + Dir + "history/index_cn.html");
  EXPECT_EQ(Opened[3], "file://" + Dir + "history/index_en.html");
}

}  // namespace
