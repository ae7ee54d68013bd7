// The update dialog, the update checks and the help pages as a user meets
// them: menu picks, clicks on the real dialogs through the X server, and the
// results read from the dialog on screen, the information box and the
// program folder.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/frmInfo.h"
#include "controls/zr_buttons.h"
#include "controls/zr_controls.h"
#include "controls/zr_objects_text.h"
#include "app/frmUpdate.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ShellOpen.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/HttpServer.h"
#include "tests/support/WriteFaults.h"
#include "tests/support/XInput.h"
#include "tests/support/XWindows.h"
#include "tests/support/ZipFixture.h"
#include "tests/walks/walk_fixture.h"

namespace {

namespace fs = std::filesystem;

void Replace(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// Every file of the folder with its size, to see that nothing changed.
std::string Listing(const fs::path& folder) {
  std::string listing;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      listing += fs::relative(entry.path(), folder).string() + " " +
                 std::to_string(entry.file_size()) + "\n";
  return listing;
}

class UpdateWalk : public walk::TWalk {
 protected:
  ~UpdateWalk() override { ShellOpenHook = nullptr; }

  // The language file names the update service (or none); no quiet check
  // runs at start unless AtStart is set. The server offers a newer database
  // at Archive, and the program Software (a newer one at Installer, when given).
  void UseServer(bool Configured, const std::string& Archive = "/db/update.zip",
                 bool AtStart = false, const std::string& Software = "V1.0.0",
                 const std::string& Installer = "") {
    const fs::path lang = Folder.Path() / "lang.ini";
    std::string text = ReadFileBytes(lang);
    if (!AtStart) Replace(text, "autoupdate=1", "autoupdate=0");
    if (Configured) Replace(text, "update_server=", "update_server=" + Server.BaseUrl());
    std::ofstream(lang, std::ios::binary | std::ios::trunc) << text;
    const std::string url =
        Installer.empty() ? "" : "<Url>" + Server.BaseUrl() + Installer + "</Url>";
    Server.Set("/software/version_control.xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VersionControl><Software><Version>" +
                   Software + "</Version>" + url +
                   "</Software><Database><Version>2027-01-15</Version><Url>" + Server.BaseUrl() +
                   Archive + "</Url></Database></VersionControl>");
  }

  std::string Text(const std::string& Key) const {
    return TPeer::LangIni(*Form)->ReadString("common", Lang() + Key, "?");
  }

  // The database update dialog while it is open.
  std::function<TzrCustomScene*()> UpdateDialog() {
    return [this]() -> TzrCustomScene* {
      return TPeer::UpdateForm(*Form) ? TPeer::UpdateForm(*Form)->ControlsScene : nullptr;
    };
  }
  // Opens Help > Database update, clicks Install in its dialog, waits for the
  // run to end and keeps the dialog's headline, then cancels the dialog.
  void InstallFromTheDatabaseUpdate(std::string& Headline) {
    auto done = WhenShown(UpdateDialog(), [&] {
      TfrmUpdate& dialog = *TPeer::UpdateForm(*Form);
      Click(dialog.ControlsScene, dialog.btnInstall);
      ASSERT_TRUE(PumpMessagesUntil([&] { return !dialog.Run().Running(); }, 5000));
      Headline = UTF16ToUTF8(dialog.Label1->GetText());
      Click(dialog.ControlsScene, dialog.btnCancel);
    });
    road::PickMenu(Find<TMenuItem>("DBUpdate"));
    ASSERT_TRUE(*done) << "no update dialog";
  }
  // Any update dialog of the main window (the program's has no field of its
  // own), also while the window is still being started.
  static TfrmUpdate* AnyUpdateForm() {
    TForm* main = Application->MainForm();
    return main ? dynamic_cast<TfrmUpdate*>(main->FindComponent("frmUpdate")) : nullptr;
  }
  static std::function<TzrCustomScene*()> AnyUpdateDialog() {
    return []() -> TzrCustomScene* {
      return AnyUpdateForm() ? AnyUpdateForm()->ControlsScene : nullptr;
    };
  }

  TTestHttpServer Server;
};

TEST_P(UpdateWalk, AMissingUpdateFileIsNamedAndCannotBeDownloaded) {
  UseServer(true);
  StartWindow();
  std::string headline;
  bool installEnabled = true;
  auto done = WhenShown(UpdateDialog(), [&] {
    TfrmUpdate& dialog = *TPeer::UpdateForm(*Form);
    headline = UTF16ToUTF8(dialog.Label1->GetText());
    installEnabled = dialog.btnInstall->GetEnabled();
    Click(dialog.ControlsScene, dialog.btnCancel);
  });
  road::PickMenu(Find<TMenuItem>("DBUpdate"));
  ASSERT_TRUE(*done) << "no update dialog";
  EXPECT_FALSE(installEnabled);
  EXPECT_EQ(headline, Text("update_file_missing") + " (HTTP 404)");
}

// The check at start finds a newer database whose file the server does not
// have: the user did not ask, and could do nothing with the offer, so no
// dialog comes, start after start.
TEST_P(UpdateWalk, AnAutomaticCheckWhoseFileIsMissingStaysQuiet) {
  UseServer(true, "/db/update.zip", true);
  bool shown = false;
  auto done = WhenShown(AnyUpdateDialog(), [&] {
    shown = true;
    Click(AnyUpdateForm()->ControlsScene, AnyUpdateForm()->btnCancel);
  });
  StartWindow();
  const auto asked = [&] {
    for (const auto& request : Server.Requests())
      if (request.Method == "HEAD" && request.Path == "/db/update.zip") return true;
    return false;
  };
  ASSERT_TRUE(PumpMessagesUntil(asked, 10000)) << "the check at start did not run";
  // The first activation makes the check, then lists the devices.
  ASSERT_TRUE(PumpMessagesUntil([&] { return TPeer::DeviceRecords(*Form) != nullptr; }, 15000))
      << "the check at start did not end";
  EXPECT_FALSE(shown);
  EXPECT_FALSE(*done);
  EXPECT_EQ(TPeer::UpdateForm(*Form), nullptr);
}

// The program's installer arrives but the desktop cannot start it: the
// dialog names the file it left, with its path, and the program stays.
TEST_P(UpdateWalk, AnInstallerThatCannotStartIsNamedWithItsPath) {
  UseServer(true, "/db/update.zip", false, "V1.1.0", "/sw/esctool-1.1.exe");
  Server.Set("/sw/esctool-1.1.exe", "MZ");
  ShellOpenHook = [](const std::string&) { return false; };
  StartWindow();
  std::string headline;
  auto done = WhenShown(AnyUpdateDialog(), [&] {
    TfrmUpdate* dialog = AnyUpdateForm();
    Click(dialog->ControlsScene, dialog->btnInstall);
    ASSERT_TRUE(PumpMessagesUntil([&] { return !dialog->Run().Running(); }, 5000));
    headline = UTF16ToUTF8(dialog->Label1->GetText());
    Click(dialog->ControlsScene, dialog->btnCancel);
  });
  PickMenu(Find<TMenuItem>("Update1"));
  ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 15000)) << "no update dialog";
  EXPECT_EQ(headline, Text("installer_fail") + "\n" + (Folder.Path() / "_setup.exe").string());
  EXPECT_EQ(ReadFileBytes(Folder.Path() / "_setup.exe"), "MZ");
  EXPECT_FALSE(Application->Terminated());
}

// The dialog offering a newer database names its buttons' work in the
// language in force.
TEST_P(UpdateWalk, TheButtonsNameTheirWorkInTheLanguage) {
  UseServer(true);
  Server.Set("/db/update.zip", "PK");
  StartWindow();
  std::string install, cancel;
  auto done = WhenShown(UpdateDialog(), [&] {
    TfrmUpdate& dialog = *TPeer::UpdateForm(*Form);
    install = UTF16ToUTF8(dialog.btnInstall->GetText());
    cancel = UTF16ToUTF8(dialog.btnCancel->GetText());
    Click(dialog.ControlsScene, dialog.btnCancel);
  });
  road::PickMenu(Find<TMenuItem>("DBUpdate"));
  ASSERT_TRUE(*done) << "no update dialog";
  EXPECT_EQ(install, Chinese() ? "下载" : "Download");
  EXPECT_EQ(cancel, Chinese() ? "取消" : "Cancel");
}

TEST_P(UpdateWalk, CancelStopsADownloadAndChangesNothing) {
  UseServer(true);
  // The archive's first bytes come, then nothing, as from a slow server.
  Server.Set("/db/update.zip", {200, std::string(400000, 'z'), "", 2000});
  StartWindow();
  const std::string before = Listing(Folder.Path());
  bool cancelEnabled = false, closedAtOnce = false;
  auto done = WhenShown(UpdateDialog(), [&] {
    TfrmUpdate& dialog = *TPeer::UpdateForm(*Form);
    Click(dialog.ControlsScene, dialog.btnInstall);
    ASSERT_TRUE(PumpMessagesUntil([&] { return dialog.ProgressBar1->GetValue() > 0; }, 2000));
    cancelEnabled = dialog.btnCancel->GetEnabled();
    Click(dialog.ControlsScene, dialog.btnCancel);
    // Well before the read time-out of three seconds would end the transfer.
    closedAtOnce = PumpMessagesUntil([&] { return !dialog.Run().Running(); }, 1000);
  });
  road::PickMenu(Find<TMenuItem>("DBUpdate"));
  ASSERT_TRUE(*done) << "no update dialog";
  EXPECT_TRUE(cancelEnabled);
  EXPECT_TRUE(closedAtOnce);
  EXPECT_EQ(TPeer::UpdateForm(*Form), nullptr);
  EXPECT_EQ(Listing(Folder.Path()), before);
  EXPECT_TRUE(!TPeer::InfoForm(*Form) || !TPeer::InfoForm(*Form)->GetVisible());
  EXPECT_TRUE(TPeer::ConnectSwitch(*Form));
}

// Closing the dialog while it downloads, by the window manager's close key
// (Alt+F4) or by its frame's close box, stops the download as Cancel does:
// at once, with nothing changed and nothing told.
TEST_P(UpdateWalk, ClosingTheDialogStopsADownload) {
  UseServer(true);
  // The archive's first bytes come, then nothing, as from a slow server.
  Server.Set("/db/update.zip", {200, std::string(400000, 'z'), "", 2000});
  StartWindow();
  const std::string before = Listing(Folder.Path());
  for (const bool closeKey : {true, false}) {
    SCOPED_TRACE(closeKey ? "Alt+F4" : "close box");
    // The download runs inside the install button's click: the dialog is
    // closed from the messages it pumps, once its first bytes have come.
    struct TCloser {
      TfrmUpdate* Dialog = nullptr;
      bool Key = false;
      gint64 SentAt = 0;
    } closer;
    gint64 endedAt = 0;
    bool cancelled = false;
    auto done = WhenShown(UpdateDialog(), [&] {
      TfrmUpdate& dialog = *TPeer::UpdateForm(*Form);
      closer = {&dialog, closeKey, 0};
      const guint source = g_timeout_add(
          20,
          +[](gpointer data) -> gboolean {
            auto* c = static_cast<TCloser*>(data);
            if (!c->Dialog->Run().Running() || c->Dialog->ProgressBar1->GetValue() <= 0)
              return TRUE;
            if (c->Key)
              XWindowManagerKey(XK_F4, XK_Alt_L);
            else
              CloseClientWindow(XWindowOf(c->Dialog->Handle()));
            c->SentAt = g_get_monotonic_time();
            // The close goes through the X server and the window manager:
            // the download's turn that sent it waits until the dialog has
            // taken it, so that a slow delivery is never the server's silence.
            TfrmUpdate* dialog = c->Dialog;
            PumpMessagesUntil([dialog] { return dialog->Run().FCancelled; }, 60000);
            return FALSE;
          },
          &closer);
      Click(dialog.ControlsScene, dialog.btnInstall);  // returns when the run has ended
      endedAt = g_get_monotonic_time();
      if (closer.SentAt == 0) g_source_remove(source);
      cancelled = dialog.Run().FCancelled;
    });
    road::PickMenu(Find<TMenuItem>("DBUpdate"));
    ASSERT_TRUE(*done) << "no update dialog";
    ASSERT_NE(closer.SentAt, 0) << "the download ended before the dialog was closed";
    // The close, taken while the transfer ran, ended it: the run was
    // cancelled, not ended by the server's silence.
    EXPECT_TRUE(cancelled) << (endedAt - closer.SentAt)
                           << " microseconds from the close to the end";
    EXPECT_EQ(TPeer::UpdateForm(*Form), nullptr);
    EXPECT_EQ(Listing(Folder.Path()), before);
    EXPECT_TRUE(!TPeer::InfoForm(*Form) || !TPeer::InfoForm(*Form)->GetVisible());
    EXPECT_TRUE(TPeer::ConnectSwitch(*Form));
  }
}

TEST_P(UpdateWalk, ADamagedArchiveIsToldOnceInTheDialog) {
  UseServer(true);
  Server.Set("/db/update.zip", "PK\x03\x04 this is no archive");
  StartWindow();
  const std::string before = Listing(Folder.Path());
  std::string headline;
  ASSERT_NO_FATAL_FAILURE(InstallFromTheDatabaseUpdate(headline));
  EXPECT_EQ(headline, Text("update_archive_fail"));
  // No second box after the dialog has closed.
  EXPECT_TRUE(!TPeer::InfoForm(*Form) || !TPeer::InfoForm(*Form)->GetVisible());
  EXPECT_EQ(Listing(Folder.Path()), before);
}

// The server sends the shipped car database in the esc database's place, of
// the right length for what it announced: the run finds it before anything
// is replaced, the dialog names the file, and no file changes or success is
// told.
TEST_P(UpdateWalk, TheCarDatabaseInTheEscDatabasesPlaceIsRefused) {
  UseServer(true);
  const fs::path esc = Folder.Path() / "esc_settings.db3";
  const std::string escBytes = ReadFileBytes(esc);
  Server.Set("/db/update.zip",
             ZipBytes({{"esc_settings.db3", ReadFileBytes(Folder.Path() / "car_settings.db3")}}));
  StartWindow();
  const std::string before = Listing(Folder.Path());
  std::string headline;
  ASSERT_NO_FATAL_FAILURE(InstallFromTheDatabaseUpdate(headline));
  EXPECT_EQ(headline, Text("update_wrong_database") + "\nesc_settings.db3");
  EXPECT_TRUE(!TPeer::InfoForm(*Form) || !TPeer::InfoForm(*Form)->GetVisible());
  EXPECT_EQ(Listing(Folder.Path()), before);
  EXPECT_EQ(ReadFileBytes(esc), escBytes);
}

// A program folder the user may not write to: the program's and the
// database's offers both say so before Download is pressed, and a click on
// Download fetches nothing.
TEST_P(UpdateWalk, AFolderTheUserCannotWriteIsToldBeforeDownload) {
  UseServer(true, "/db/update.zip", false, "V9.0.0", "/sw/esctool-9.0.run");
  Server.Set("/db/update.zip", ZipBytes({{"car_settings.db3", "x"}}));
  Server.Set("/sw/esctool-9.0.run", "#!/bin/sh\n");
  StartWindow();
  TFolderWriteFault fault(Folder.Path().string(), TWriteFault::NoPermission);
  ASSERT_TRUE(fault.Made()) << fault.Why();
  for (const char* name : {"Update1", "DBUpdate"}) {
    SCOPED_TRACE(name);
    std::string headline;
    bool installEnabled = true;
    auto done = WhenShown(AnyUpdateDialog(), [&] {
      TfrmUpdate* dialog = AnyUpdateForm();
      headline = UTF16ToUTF8(dialog->Label1->GetText());
      installEnabled = dialog->btnInstall->GetEnabled();
      Click(dialog->ControlsScene, dialog->btnInstall);
      Click(dialog->ControlsScene, dialog->btnCancel);
    });
    PickMenu(Find<TMenuItem>(name));
    ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 15000)) << "no update dialog";
    EXPECT_FALSE(installEnabled);
    EXPECT_EQ(headline, Text("update_folder_unwritable") + "\n" + Text("write_no_permission"));
  }
  for (const auto& request : Server.Requests())
    EXPECT_FALSE(request.Method == "GET" && request.Path != "/software/version_control.xml")
        << request.Path;
}

TEST_P(UpdateWalk, WithoutAnUpdateServiceTheCheckSaysSo) {
  UseServer(false);
  StartWindow();
  for (const char* name : {"Update1", "DBUpdate"}) {
    TMenuItem* item = Find<TMenuItem>(name);
    SCOPED_TRACE(name);
    std::string text;
    std::string title;
    auto done = AnswerInfoBox(text, title);
    road::PickMenu(item);
    ASSERT_TRUE(*done) << "no information box";
    EXPECT_EQ(text, Text("no_update_service"));
    EXPECT_EQ(title, Text("UpdateFailTitle"));
  }
  EXPECT_TRUE(Server.Requests().empty());
}

TEST_P(UpdateWalk, HelpAndHistoryWithoutADesktopHandlerShowThePath) {
  std::vector<std::string> asked;
  ShellOpenHook = [&](const std::string& uri) {
    asked.push_back(uri);
    return false;
  };
  StartWindow();
  const std::string page = Chinese() ? "index_cn.html" : "index_en.html";
  std::string help, history;
  auto done = AnswerInfoBox(help);
  Key(XK_F1);
  ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 15000)) << "no information box for F1";
  done = AnswerInfoBox(history);
  road::PickMenu(Find<TMenuItem>("History1"));
  ASSERT_TRUE(*done) << "no information box for the history";
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(help, Text("open_fail") + "\n" + (Folder.Path() / "help/help.html").string());
  EXPECT_EQ(history, Text("open_fail") + "\n" + (Folder.Path() / "history" / page).string());
}

// A check asked for from the menu that fails says why in a box titled as a
// failure, as the window manager shows its title: the version file not on
// the server or refused, a page in its place, an endless answer, one
// announcing 10 GB, and a redirect to a file of this computer, which is not
// followed.
TEST_P(UpdateWalk, AFailedCheckIsTitledAsOneAndToldByItsCause) {
  using TRoute = TTestHttpServer::TRoute;
  UseServer(true);
  StartWindow();
  const std::string path = "/software/version_control.xml";
  const struct {
    const char* What;
    TRoute Route;
    std::string Told;
  } cases[] = {
      {"not on the server", {.Status = 404}, Text("version_file_missing") + " (HTTP 404)"},
      {"refused", {.Status = 400}, Text("update_refused") + " (HTTP 400)"},
      {"a sign-in page",
       {.Body = "<html><body><form action=\"/login\"/></body></html>"},
       Text("update_not_version_file")},
      {"an endless answer", {.EndlessChunks = true}, Text("update_answer_too_large")},
      {"10 GB announced",
       {.Body = "<", .ContentLength = "10737418240", .StallAfter = 0},
       Text("update_answer_too_large")},
      {"a redirect to a local file",
       {.Status = 302, .Headers = "Location: file:///etc/hostname\r\n"},
       Text("server_redirect_refused") + "\nfile:///etc/hostname"},
  };
  for (const auto& c : cases) {
    for (const char* check : {"Update1", "DBUpdate"}) {
      SCOPED_TRACE(std::string(c.What) + ", " + check);
      Server.Set(path, c.Route);
      std::string text, title;
      auto done = AnswerInfoBox(text, title);
      road::PickMenu(Find<TMenuItem>(check));
      ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 15000)) << "no information box";
      EXPECT_EQ(text, c.Told);
      EXPECT_EQ(title, Text("UpdateFailTitle"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Language, UpdateWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
