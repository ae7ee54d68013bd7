// Pictures of the update dialog in both languages compared with their
// references, drawn on the display the test command starts, with checks at
// sample points.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>

#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/XwMemo.h"
#include "controls/zr_buttons.h"
#include "controls/zr_controls.h"
#include "controls/zr_labels.h"
#include "app/frmUpdate.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "tests/files/update_fixture.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SceneShot.h"
#include "tests/support/WriteFaults.h"
#include "tests/support/ZipFixture.h"

namespace {

using pagetest::Pixel;

class UpdateDialogGallery : public UpdateFolderTest {
 protected:
  static void SetUpTestSuite() {
    InitializeCanvasGdiPlus();
    Application->Initialize();
  }
  UpdateDialogGallery() {
    std::filesystem::copy_file(std::string(ESCTOOL_SOURCE_DIR) + "/resources/lang.ini",
                               Dir + "lang.ini");
    Main.OnActivate = nullptr;
    TPeer::OpenLanguageFile(Main);
  }
  std::unique_ptr<TfrmUpdate> Offer(bool chinese, const char* readme) {
    TPeer::SetChinese(Main, chinese);
    std::unique_ptr<TfrmUpdate> dialog(dynamic_cast<TfrmUpdate*>(
        TPeer::Updates(Main).NewUpdateDialog("UpdateTitle", "UpdateNew").release()));
    dialog->XwMemo1->SetText(readme);
    return dialog;
  }
  // Shows the dialog, writes its picture and checks what every shot shows:
  // the scene fills the client area, the built-in picture is blue.
  void Shoot(TfrmUpdate& dialog, const std::string& name) {
    // The progress bar's shine moves with the clock: a virtual one holds it
    // in place for the picture.
    TScopedVirtualClock clock;
    dialog.Show();
    pagetest::WaitDrawn(dialog.ControlsScene);
    pagetest::WaitAnimations(dialog.ControlsScene);
    pagetest::ExpectWindowMatchesReference(dialog, name);
    TzrCustomScene* scene = dialog.ControlsScene;
    EXPECT_EQ(scene->GetWidth(), 493);
    EXPECT_EQ(scene->GetHeight(), 408);
    const TzrColor picture = Pixel(scene, 14 + 5, 95 + 5);
    EXPECT_GT(pagetest::Blue(picture), pagetest::Red(picture) + 80) << name;
    dialog.Hide();
  }
  TfrmInterface Main{nullptr};
};

TEST_F(UpdateDialogGallery, NewVersionInBothLanguages) {
  const struct {
    bool chinese;
    const char* readme;
    const char* file;
  } cases[] = {
      {true, "V1.3.0 更新内容：\n- 支持新的数据链通道升级\n- 修正分析仪记录保存",
       "update_dialog_zh"},
      {false,
       "What's new in V1.3.0:\n- Upgrades devices behind data-link channels\n"
       "- Analyzer record files save reliably",
       "update_dialog_en"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::unique_ptr<TfrmUpdate> dialog = Offer(c.chinese, c.readme);
    dialog->ProgressBar1->SetVisible(true);
    dialog->ProgressBar1->SetValue(40);
    EXPECT_EQ(UTF16ToUTF8(dialog->btnInstall->GetText()), c.chinese ? "下载" : "Download");
    Shoot(*dialog, c.file);
    EXPECT_EQ(dialog->XwMemo1->GetText(), c.readme);
  }
}

TEST_F(UpdateDialogGallery, FailedRunShowsItsReason) {
  // The answer breaks off after a few bytes: the download failed.
  Server.Set(
      "/sw/setup.exe",
      TTestHttpServer::TRoute{.Raw = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nnot found"});
  std::unique_ptr<TfrmUpdate> dialog = Offer(false, "");
  dialog->Run().FUrlList = Url("/sw/setup.exe");
  dialog->btnInstall->Click();
  EXPECT_EQ(UTF16ToUTF8(dialog->Label1->GetText()), Main.LangText("download_fail"));
  EXPECT_TRUE(dialog->btnCancel->GetEnabled());
  // The headline says what failed, not where: no address of the server.
  const std::string port = Server.BaseUrl().substr(Server.BaseUrl().rfind(':'));
  EXPECT_EQ(UTF16ToUTF8(dialog->Label1->GetText()).find(port), std::string::npos);
  Shoot(*dialog, "update_dialog_failed_en");
}

// A server that sends the installer compressed: the headline says that what
// came is not the file, in three lines above the notes, in both languages.
TEST_F(UpdateDialogGallery, AnswerThatIsNotTheFileIsNamed) {
  Server.Set("/sw/setup.exe", TTestHttpServer::TRoute{.Body = GzipBytes(InstallerBytes(".exe")),
                                                      .Headers = "Content-Encoding: gzip\r\n"});
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese);
    std::unique_ptr<TfrmUpdate> dialog = Offer(chinese, chinese ? "V1.3.0 更新内容" : "What's new");
    dialog->Run().FUrlList = Url("/sw/setup.exe");
    dialog->btnInstall->Click();
    EXPECT_EQ(UTF16ToUTF8(dialog->Label1->GetText()), Main.LangText("update_not_the_file"));
    EXPECT_TRUE(Opened.empty());
    Shoot(*dialog, chinese ? "update_dialog_not_the_file_zh" : "update_dialog_not_the_file_en");
  }
}

// The longest headlines: an update the program folder cannot take, with the
// reason, and an installer that cannot be started, named with its path; the
// whole text stands in the headline above the notes.
TEST_F(UpdateDialogGallery, FailedSaveAndInstallerSayWhyAndWhere) {
  Server.Set("/sw/setup.exe", "MZ");
  {
    std::unique_ptr<TfrmUpdate> dialog = Offer(true, "V1.3.0 更新内容");
    dialog->Run().FUrlList = Url("/sw/setup.exe");
    TFolderWriteFault fault(Dir, TWriteFault::NoPermission);
    ASSERT_TRUE(fault.Made()) << fault.Why();
    dialog->btnInstall->Click();
    EXPECT_EQ(UTF16ToUTF8(dialog->Label1->GetText()),
              "无法将更新保存到程序文件夹。\n没有在此文件夹中写入的权限。");
    Shoot(*dialog, "update_dialog_unsaved_zh");
  }
  // The picture shows the path: a program folder of a fixed name.
  const std::string folder = "/tmp/esctool-update-gallery/";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  SetProgramFolder(folder);
  ShellOpenHook = [](const std::string&) { return false; };
  std::unique_ptr<TfrmUpdate> dialog = Offer(false, "What's new in V1.3.0");
  dialog->Run().FUrlList = Url("/sw/setup.exe");
  dialog->btnInstall->Click();
  EXPECT_EQ(UTF16ToUTF8(dialog->Label1->GetText()),
            "The update was downloaded to the program folder, but its installer could not be "
            "started.\n" +
                folder + "_setup.exe");
  Shoot(*dialog, "update_dialog_installer_en");
  std::filesystem::remove_all(folder);
}

// Equal versions, asked from the help menu: the dialog as shown.
TEST_F(UpdateDialogGallery, UpToDateFromTheHelpMenu) {
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese);
    WriteFile("version_control.xml", VersionXml("V1.2.0"));
    TPeer::LangIni(Main)->WriteString("common", "update_server", Server.BaseUrl());
    TPeer::GetXMLDBVersion(Main);
    TPeer::SetChinese(Main, chinese);
    Server.Set("/software/version_control.xml", VersionXml("V1.2.0"));
    std::string headline, readme, button;
    bool readmeShown = true, installShown = true;
    const std::string name = chinese ? "update_dialog_latest_zh" : "update_dialog_latest_en";
    cairo_surface_t* shot = nullptr;
    TfrmUpdate::ModalHandler = [&](TfrmUpdate& dialog) {
      dialog.Show();
      pagetest::WaitDrawn(dialog.ControlsScene);
      pagetest::WaitAnimations(dialog.ControlsScene);
      shot = pagetest::WindowShot(dialog);
      Shoot(dialog, name);
      headline = UTF16ToUTF8(dialog.Label1->GetText());
      readme = dialog.XwMemo1->GetText();
      readmeShown = dialog.XwMemo1->GetVisible();
      installShown = dialog.btnInstall->GetVisible();
      button = UTF16ToUTF8(dialog.btnCancel->GetText());
      return static_cast<int>(mrCancel);
    };
    dynamic_cast<TMenuItem*>(Main.FindComponent("Update1"))->Click();
    TfrmUpdate::ModalHandler = nullptr;
    EXPECT_EQ(headline, chinese ? "已经是最新版本了！" : "You have the latest version.");
    EXPECT_EQ(readme, "");
    EXPECT_FALSE(readmeShown);  // no empty box
    EXPECT_FALSE(installShown);
    EXPECT_EQ(button, chinese ? "确定" : "Ok");
    // The window as drawn: no white box where the readme would be, and the
    // headline's dark text where the box was.
    ASSERT_NE(shot, nullptr);
    cairo_surface_flush(shot);
    const auto* bits = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(shot));
    const int stride = cairo_image_surface_get_stride(shot) / 4;
    int white = 0, dark = 0;
    for (int y = 72; y < 353; ++y)
      for (int x = 144; x < 481; ++x) {
        const uint32_t c = bits[x + y * stride] & 0xFFFFFF;
        white += c == 0xFFFFFF;
        dark += pagetest::Red(c) < 0x60;
      }
    cairo_surface_destroy(shot);
    EXPECT_EQ(white, 0);
    EXPECT_GT(dark, 20);
  }
}

// The database update as a user meets it: the help menu's item, the dialog
// shown as a window, the install button, the message of the outcome.
TEST_F(UpdateDialogGallery, DatabaseUpdateFromTheHelpMenu) {
  WriteFile("version_control.xml", VersionXml("V1.0.0", "", "2019-03-15"));
  TPeer::LangIni(Main)->WriteString("common", "update_server", Server.BaseUrl());
  TPeer::GetXMLDBVersion(Main);
  TPeer::SetChinese(Main, false);
  const std::string archive = Url("/db/update.zip");
  Server.Set("/software/version_control.xml",
             "<VersionControl><Database><Version>2019-04-01</Version><ReadmeEn>" +
                 Url("/db/notes.txt") + "</ReadmeEn><Url>" + archive +
                 "</Url></Database></VersionControl>");
  Server.Set("/db/notes.txt", "Database 2019-04-01:\n- Two new car controllers");
  const std::string database = ModelDatabaseBytes("2019-04-01");
  Server.Set("/db/update.zip",
             ZipBytes({{"car_settings.db3", database},
                       {"version_control.xml", VersionXml("V1.0.0", "", "2019-04-01")}}));
  std::vector<std::string> told;
  TfrmInfo::ModalHandler = [&](TfrmInfo& box) {
    told.push_back(UTF16ToUTF8(box.Label1->GetText()));
    return static_cast<int>(mrOk);
  };
  // Once the dialog is up: its picture, then the install button.
  struct TShot {
    TfrmInterface* Main;
    bool Shown = false;
  } shot{&Main};
  g_timeout_add(
      100,
      +[](gpointer data) -> gboolean {
        auto* s = static_cast<TShot*>(data);
        TfrmUpdate* dialog = TPeer::UpdateForm(*s->Main);
        if (!dialog || !dialog->Showing()) return TRUE;
        s->Shown = true;
        pagetest::WaitDrawn(dialog->ControlsScene);
        pagetest::WaitAnimations(dialog->ControlsScene);
        pagetest::ExpectWindowMatchesReference(*dialog, "database_update_dialog_en");
        dialog->btnInstall->Click();
        return FALSE;
      },
      &shot);
  dynamic_cast<TMenuItem*>(Main.FindComponent("DBUpdate"))->Click();
  TfrmInfo::ModalHandler = nullptr;
  EXPECT_TRUE(shot.Shown);
  EXPECT_EQ(ReadFile("car_settings.db3"), database);
  EXPECT_EQ(told, std::vector<std::string>{"Upgrade complete."});
  EXPECT_EQ(TPeer::LocalDatabaseVersion(Main), "2019-04-01");
  EXPECT_NE(Main.GetCaption().find("04-01-2019(MM-DD-YYYY)"), std::string::npos);
}

}  // namespace
