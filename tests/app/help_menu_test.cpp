// The help entry: the help address is probed against a local HTTP server and
// falls back to the local page of the checked language.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/XwTimer.h"
#include "lang/LangCommon.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ShellOpen.h"
#include "scene/zr_scene.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/GdkInput.h"
#include "tests/support/HttpServer.h"
#include "tests/support/Waits.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own window, HTTP server and temporary program folder. The hook records the
// addresses that would be opened, so no browser starts and a test can compare Opened with what a
// click should have led to.
class HelpMenuTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitializeCanvasGdiPlus();
    Application->Initialize();
  }
  HelpMenuTest() {
    Form = std::make_unique<TfrmInterface>(nullptr);
    Form->OnActivate = nullptr;  // no device search here
    // Without its handler the timer cannot act on the window while a test runs the event loop.
    TPeer::Timer1(*Form)->SetOnTimer(nullptr);
    std::string pattern = (fs::temp_directory_path() / "eschelpXXXXXX").string();
    Folder = mkdtemp(pattern.data());
    // Must come before the language file is opened, which is looked up in the program folder.
    SetProgramFolder(Folder.string() + "/");
    TPeer::OpenLanguageFile(*Form);  // an empty one: the folder has none
    ShellOpenHook = [this](const std::string& uri) {
      Opened.push_back(uri);
      return true;
    };
  }
  // The hook goes first because it captures this fixture. The window is destroyed while its
  // program folder still exists, and the folder is removed last.
  ~HelpMenuTest() override {
    ShellOpenHook = nullptr;
    Form.reset();
    SetProgramFolder("");
    fs::remove_all(Folder);
  }
  // Writes the address for both languages, so a later change of language alters only the fallback
  // page. The language file must be open, as its pointer is used unchecked.
  void SetHelpUrl(const std::string& address) {
    TPeer::LangIni(*Form)->WriteString(LangCommonSection, "engHelpUrl", address);
    TPeer::LangIni(*Form)->WriteString(LangCommonSection, "chsHelpUrl", address);
  }
  void SetChinese(bool chinese) {
    TPeer::SetChinese(*Form, chinese);
  }
  // Joins the path as it stands, without percent-encoding, so it suits only names that need none.
  std::string LocalPage(const std::string& name) const {
    return "file://" + Folder.string() + "/help/" + name;
  }

  TTestHttpServer Server;
  std::unique_ptr<TfrmInterface> Form;
  fs::path Folder;
  std::vector<std::string> Opened;
};

// An address that answers is opened whatever the language; only the fallback depends on it. The
// local pages are never created here, so the fallback is opened without its file being there.
TEST_F(HelpMenuTest, ReachableAddressOpensOtherwiseTheLocalPageOfTheLanguage) {
  Server.Set("/help/", "<html></html>");
  const std::string base = Server.BaseUrl();
  const struct {
    std::string address;
    bool chinese;
    std::string opened;
  } cases[] = {
      {base + "/help/", false, base + "/help/"},
      {base + "/help/", true, base + "/help/"},
      {base + "/missing", true, LocalPage("index_cn.html")},
      {base + "/missing", false, LocalPage("index_en.html")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address + (c.chinese ? " chinese" : " english"));
    SetHelpUrl(c.address);
    SetChinese(c.chinese);
    // Emptied before each click, so the comparison also catches a click that opens two addresses.
    Opened.clear();
    TPeer::Help2Click(*Form, nullptr);
    EXPECT_EQ(Opened, std::vector<std::string>{c.opened});
  }
  // The probe asks for the headers only.
  ASSERT_FALSE(Server.Requests().empty());
  EXPECT_EQ(Server.Requests().front().Method, "HEAD");
}

TEST_F(HelpMenuTest, RefusedPortFallsBackToTheLocalPage) {
  // The address is taken while the server still runs; stopping it afterwards leaves a port where
  // nobody listens.
  SetHelpUrl(Server.BaseUrl() + "/help/");
  Server.Stop();
  for (const bool chinese : {true, false}) {
    SetChinese(chinese);
    Opened.clear();
    TPeer::Help2Click(*Form, nullptr);
    EXPECT_EQ(Opened,
              std::vector<std::string>{LocalPage(chinese ? "index_cn.html" : "index_en.html")});
  }
}

TEST_F(HelpMenuTest, EmptyAddressOpensNothing) {
  SetHelpUrl("");
  TPeer::Help2Click(*Form, nullptr);
  EXPECT_TRUE(Opened.empty());
  // An empty address is not probed either.
  EXPECT_TRUE(Server.Requests().empty());
}

TEST_F(HelpMenuTest, DefaultIsTheLocalStartPage) {
  // Without a language file the built-in address, a page of the program folder.
  TPeer::LangIni(*Form).reset();
  SetChinese(false);
  // Opened is not cleared between the two clicks: the first falls back to index_en.html, the
  // second finds help.html, and both are compared in order.
  TPeer::Help2Click(*Form, nullptr);  // the start page is not there yet
  fs::create_directories(Folder / "help");
  std::ofstream(Folder / "help" / "help.html") << "<html></html>";
  TPeer::Help2Click(*Form, nullptr);
  EXPECT_EQ(Opened, (std::vector<std::string>{LocalPage("index_en.html"), LocalPage("help.html")}));
  // A file address opens as it stands when the file is there.
  fs::create_directories(Folder / "my help");
  std::ofstream(Folder / "my help" / "start.html") << "<html></html>";
  // The language file was dropped above, and SetHelpUrl needs one to write to.
  TPeer::OpenLanguageFile(*Form);
  // The folder's space is written as %20, so the address must be decoded to find the file, yet it
  // is opened in its encoded form.
  const std::string address = "file://" + Folder.string() + "/my%20help/start.html";
  SetHelpUrl(address);
  Opened.clear();
  TPeer::Help2Click(*Form, nullptr);
  EXPECT_EQ(Opened, std::vector<std::string>{address});
}

TEST_F(HelpMenuTest, WindowRepaintsWhileTheServerAnswersLate) {
  TTestHttpServer::TRoute late{200, "", "", -1};
  // The server holds its answer back for 600 ms, long enough for a repaint to happen during the
  // probe.
  late.DelayMs = 600;
  Server.Set("/late", late);
  SetHelpUrl(Server.BaseUrl() + "/late");
  Form->Show();
  TzrCustomScene* scene = TPeer::ControlsScene(*Form);
  ASSERT_TRUE(PumpUntil([&] { return scene->DrawCount() > 0; }, 1000))
      << "the window was not drawn";
  Pump();
  // Counted after the pending events have run, so that drawing left over from showing the window
  // is not taken for a repaint during the click.
  const int before = scene->DrawCount();
  // Below any draw count, so the last check fails if the hook is never called.
  int drawnWhenOpened = -1;
  ShellOpenHook = [&](const std::string& uri) {
    Opened.push_back(uri);
    drawnWhenOpened = scene->DrawCount();
    return true;
  };
  // This redraw is only queued; it can be done before the address opens only if the click keeps
  // the event loop running while it waits.
  gtk_widget_queue_draw(Form->Handle());
  TPeer::Help2Click(*Form, nullptr);
  EXPECT_EQ(Opened, std::vector<std::string>{Server.BaseUrl() + "/late"});
  EXPECT_GT(drawnWhenOpened, before);
  Form->Hide();
}

TEST_F(HelpMenuTest, F1ClicksTheHelpEntry) {
  SetHelpUrl("");
  bool clicked = false;
  TMenuItem* help = dynamic_cast<TMenuItem*>(Form->FindComponent("Help2"));
  ASSERT_NE(help, nullptr);
  // 112 is the virtual key code of F1.
  EXPECT_EQ(help->GetShortCut(), 112);
  // Replaces the real handler, so the test sees only whether the key reaches the entry.
  help->OnClick = [&](TObject*) { clicked = true; };
  Form->Show();
  EXPECT_EQ(Form->GetMenu(), TPeer::MainMenu1(*Form));
  // Another function key must not trigger the entry, nor may F1 while the entry is disabled.
  TGdkInput(Form->Handle()).Key(GDK_KEY_F2);
  EXPECT_FALSE(clicked);
  help->SetEnabled(false);
  TGdkInput(Form->Handle()).Key(GDK_KEY_F1);
  EXPECT_FALSE(clicked);
  help->SetEnabled(true);
  TGdkInput(Form->Handle()).Key(GDK_KEY_F1);
  EXPECT_TRUE(clicked);
  Form->Hide();
}

TEST_F(HelpMenuTest, ExitClosesTheWindowAndStylesMoveOnlyTheirCheckMark) {
  // Gives null for an unknown name or another type, and the calls below use the result unchecked.
  auto item = [this](const char* name) {
    return dynamic_cast<TMenuItem*>(Form->FindComponent(name));
  };
  ASSERT_TRUE(item("Vista1")->GetChecked());
  // Remembered to show that choosing another style leaves this value alone. The mode's check mark
  // must stay too, so the styles' marks move apart from it.
  const uint8_t start = TPeer::FrameStart(*Form);
  item("Blend1")->Click();
  EXPECT_TRUE(item("Blend1")->GetChecked());
  EXPECT_FALSE(item("Vista1")->GetChecked());
  EXPECT_EQ(TPeer::FrameStart(*Form), start);
  EXPECT_TRUE(TPeer::ESCSpeedController1(*Form)->GetChecked());

  Form->Show();
  ASSERT_TRUE(Form->GetVisible());
  item("Exit1")->Click();
  EXPECT_FALSE(Form->GetVisible());
}

}  // namespace
