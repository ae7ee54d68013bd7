// Every operation a person starts in the window, walked with the simulated
// device from its start to the end a person gives it: its Stop or Cancel, the
// close of its dialog, or its natural end. While it runs the walk watches
// what a person can use (the window as a whole, the menu items, every named
// control in sight); afterwards everything usable before is usable again, and
// a control that ends the operation is usable while it runs. Each operation
// prints its row of the table "operation | ended by | closed meanwhile |
// afterwards".

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ChannelTuningScreen.h"
#include "app/frmInfo.h"
#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_grid.h"
#include "controls/zr_listbox.h"
#include "controls/zr_memo.h"
#include "controls/zr_objects_text.h"
#include "app/frmInput.h"
#include "app/frmUpdate.h"
#include "platform/hid/DeviceNotifier.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Cursors.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ShellOpen.h"
#include "scene/zr_control.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/HttpServer.h"
#include "tests/support/SimAnalyzer.h"
#include "tests/support/SimBootloader.h"
#include "tests/support/ShownWindows.h"
#include "tests/support/SimDataLink.h"
#include "tests/support/XInput.h"
#include "tests/support/XWindows.h"
#include "tests/support/ZipFixture.h"
#include "tests/walks/walk_fixture.h"

namespace {

namespace fs = std::filesystem;

// The menu items a person reaches from the menu bar.
const char* const kMenuItems[] = {
    "File1",         "English1",        "Chinese1",  "Export1",   "Import1",
    "Print1",        "Style1",          "Exit1",     "Device1",   "ESCSpeedController1",
    "MotorChecker1", "LCDProgramCard1", "DATALINK1", "DATALINK2", "DATALINK3",
    "DATALINK4",     "DATALINK5",       "Version1",  "Help1",     "Help2",
    "Update1",       "DBUpdate",        "History1",  "About1"};

// The generated controls of a parameter page, named after their item.
bool PageSetting(const std::string& Name) {
  for (const char* prefix : {"lItem", "cbItem", "eItem", "leItem", "item", "lMode", "cbMode"})
    if (Name.rfind(prefix, 0) == 0) return true;
  return Name == "eName";
}

// The names for the table: the page's settings counted, the rest by name.
std::string Describe(const std::set<std::string>& Names) {
  std::string text;
  int settings = 0;
  for (const std::string& name : Names) {
    if (PageSetting(name)) {
      ++settings;
      continue;
    }
    text += (text.empty() ? "" : ", ") + name;
  }
  if (settings > 0)
    text += (text.empty() ? "" : ", ") + std::to_string(settings) + " page settings";
  return text.empty() ? "nothing" : text;
}

class OperationWalk : public walk::TWalk {
 protected:
  using TUsable = std::map<std::string, bool>;

  ~OperationWalk() override { FileDialogHook = nullptr; }

  // What a person can use now: the window as a whole, the menu items shown,
  // and every named control of the window's scene that is in sight.
  TUsable Usable() const {
    TUsable usable;
    usable["the window (held)"] = gtk_widget_is_sensitive(Form->Handle());
    usable["the window (behind a modal dialog)"] = !ModalShown();
    usable["the usual pointer (not the hourglass)"] = Screen().GetCursor() == crDefault;
    for (const char* name : kMenuItems)
      if (auto* item = Find<TMenuItem>(name); item && item->GetVisible())
        usable[name] = item->GetEnabled();
    for (int i = 0; i < Form->ComponentCount(); ++i) {
      auto* control = dynamic_cast<TzrControl*>(Form->Component(i));
      if (control && !control->GetName().empty() && control->CheckParentVisible())
        usable[control->GetName()] = control->GetAbsoluteEnabled();
    }
    return usable;
  }

  // Walks one operation: Run starts it and ends it as a person does and
  // returns once that end is given; Settled tells when the window has come
  // back from it (a connection made again, a dialog gone). Prints the row.
  void Walk(const std::string& Operation, const std::string& EndedBy,
            const std::function<void()>& Run, const std::function<bool()>& Settled) {
    SCOPED_TRACE(Operation);
    FBefore = Usable();
    FClosed.clear();
    const guint watch = g_timeout_add(10, &OperationWalk::Watch, this);
    Run();
    const bool settled = PumpMessagesUntil(Settled, 60000);
    g_source_remove(watch);
    EXPECT_TRUE(settled) << Operation << " did not come to its end";
    std::set<std::string> grey;
    PumpMessagesUntil([&] { return (grey = StillClosed()).empty(); }, 5000);
    EXPECT_TRUE(grey.empty()) << Operation << " left closed: " << Describe(grey);
    std::cout << "| " << Operation << " | " << EndedBy << " | " << Describe(FClosed) << " | "
              << (grey.empty() ? "all back" : "left closed: " + Describe(grey)) << " |"
              << std::endl;
  }

  // Whether the control that ends an operation can be used now: enabled, in
  // sight, and its window open to input.
  static bool CanUse(TzrCustomScene* In, TzrControl* Control) {
    GtkWidget* window = gtk_widget_get_toplevel(In->Handle());
    return Control->CheckParentVisible() && Control->GetAbsoluteEnabled() &&
           gtk_widget_is_sensitive(window);
  }

  std::string Text(const std::string& Key) const {
    return TPeer::LangIni(*Form)->ReadString("common", std::string(Lang()) + Key, "?");
  }
  std::string TopMessage() const {
    const auto lines = TPeer::eMessage(*Form)->GetUnwrapLines();
    return lines.empty() ? "" : UTF16ToUTF8(lines[0]);
  }
  // The link is up, the device answers, nothing runs on it.
  bool Ready() const {
    return TPeer::Circle1(*Form)->GetFill()->GetColor() == TPeer::kLampOn &&
           TPeer::Settled(*Form) && !TPeer::Polling(*Form) &&
           gtk_widget_is_sensitive(Form->Handle());
  }
  // Runs Act from within the message loop running then, once When holds;
  // gives up once the flag it answers is let go.
  std::shared_ptr<bool> Once(const std::function<bool()>& When, const std::function<void()>& Act) {
    return WhenShown([this, When]() -> TzrCustomScene* { return When() ? Scene : nullptr; }, Act,
                     60000);
  }
  static std::vector<TSimLogSample> Samples(int Count) {
    std::vector<TSimLogSample> samples;
    for (int i = 0; i < Count; ++i) samples.push_back({3000 + i, 16.0f, 0.5f});
    return samples;
  }
  // A whole record file of Samples samples in the program folder.
  std::string WriteRecord(const std::string& Name, int Samples) const {
    std::string text = "[setup]\ncount=" + std::to_string(Samples + 1) + "\n";
    for (int i = 1; i <= Samples; ++i) {
      const std::string n = std::to_string(i);
      text += "rpm" + n + "=" + std::to_string(3000 + i) + "\nvoltage" + n + "=16.25\ncurrent" + n +
              "=0.75\n";
    }
    for (const char* key : {"rpm", "voltage", "current"})
      for (const char* kind : {"avg", "max", "min"}) text += std::string(key) + kind + "=1\n";
    const std::string path = (Folder.Path() / Name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The large car family's block: the mode at 48 and the written part from
  // 48 to 735, three modes (byte 1376 counts them from 0), eight items
  // supported (1377), and the items' last entries from 1424 on.
  static void HoldLargeCarSettings(TSimController& Device) {
    Device.Settings.assign(4832, 0);
    Device.Settings[1376] = 2;
    Device.Settings[1377] = 8;
    for (int n = 0; n < 12; ++n) Device.Settings[1424 + n] = 1;
  }
  int LogRows() const { return TPeer::Analyzer(*Form).StringGrid1->GetRowCount(); }
  bool LoadOver() const {
    return gtk_widget_is_sensitive(Form->Handle()) && Screen().GetCursor() == crDefault;
  }
  // Whether a modal window of the program is on the screen.
  static bool ModalShown() { return ShownModal() != nullptr; }
  static bool IsFileDialog(GtkWidget* Window) { return GTK_IS_FILE_CHOOSER_DIALOG(Window); }

  void OpenEntry(const std::string& Entry) {
    auto* item = Find<TzrListBoxItem>(Entry);
    ASSERT_NE(item, nullptr) << Entry;
    ASSERT_EQ(item->ListBox(), TPeer::ListBox1(*Form)) << Entry << " is not offered";
    Click(Scene, item);
  }

 private:
  static int Watch(void* Data) {
    auto* self = static_cast<OperationWalk*>(Data);
    for (const auto& [name, usable] : self->Usable())
      if (!usable && self->FBefore.count(name) && self->FBefore.at(name))
        self->FClosed.insert(name);
    return G_SOURCE_CONTINUE;
  }
  // What was usable before and is in sight but not usable now.
  std::set<std::string> StillClosed() const {
    std::set<std::string> grey;
    for (const auto& [name, usable] : Usable())
      if (!usable && FBefore.count(name) && FBefore.at(name)) grey.insert(name);
    return grey;
  }

  TUsable FBefore;
  std::set<std::string> FClosed;
};

// A controller whose boot loader takes a firmware upgrade: its settings read
// by a pick in the page's mode list, written, set back to the factory's, and
// its firmware upgraded, each to its natural end and the box that tells it.
TEST_P(OperationWalk, ControllerSettingsAndFirmware) {
  auto model = std::make_unique<TSimBootloader>("CAR_ESC", "DEMO-VL450SD", "CAR_3.0");
  HoldLargeCarSettings(*model);
  model->FactorySettings = model->Settings;
  model->FactorySettings[64] = 1;
  model->KeepWritesAt = 48;
  model->NewFirmware = "CAR_3.2";
  TSimBootloader& device = *model;
  // The device answers a read with the settings of the mode asked for.
  model->OnSettingsRequest = [&device] {
    if (device.LastModeFrame.size() == 9 && device.LastModeFrame[5] < 3)
      device.Settings[48] = device.LastModeFrame[5];
  };
  Adapter.Plug(std::move(model));
  StartWindow();
  PickMenu(TPeer::ESCSpeedController1(*Form));
  // A connection that stood before the pick starts again at its wish: the
  // page is built anew then, so its mode list is looked up afterwards.
  ASSERT_TRUE(PumpMessagesUntil(
      [&] { return Ready() && TPeer::btnUpdate(*Form)->GetEnabled() && !TPeer::Reconnect(*Form); },
      30000))
      << "the controller did not connect";

  // The first group's page holds the mode list.
  ASSERT_NO_FATAL_FAILURE(OpenEntry("ListBoxItem2"));
  auto* mode = Find<TzrStringComboBox>("cbMode");
  ASSERT_NE(mode, nullptr) << "the page has no mode list";
  ASSERT_GT(mode->Count(), 1);
  const int reads = device.SettingsRequests;
  Walk(
      "settings read (a pick in the mode list)", "natural end",
      [&] { EXPECT_TRUE(road::PickEntry(Scene, mode, 2)); },
      [&] { return device.SettingsRequests > reads && Ready(); });
  // The read asked for the mode picked.
  ASSERT_EQ(device.LastModeFrame.size(), 9u);
  EXPECT_EQ(device.LastModeFrame[5], 2);

  std::string told;
  Walk(
      "settings write", "natural end, its box closed with Enter",
      [&] {
        const auto answered = AnswerInfoBox(told);
        Click(Scene, TPeer::btnUpdate(*Form));
        EXPECT_TRUE(PumpMessagesUntil([&] { return *answered; }, 30000)) << "no box";
      },
      [&] { return Ready(); });
  EXPECT_EQ(told, Text("setting_succ"));
  // The block went whole, under the mode the page shows.
  ASSERT_EQ(device.LastWrite.size(), 688u);
  EXPECT_EQ(device.LastWrite[0], 2);

  Walk(
      "factory defaults", "natural end, its box closed with Enter",
      [&] {
        const auto answered = AnswerInfoBox(told);
        Click(Scene, TPeer::btnDefault(*Form));
        EXPECT_TRUE(PumpMessagesUntil([&] { return *answered; }, 30000)) << "no box";
      },
      [&] { return Ready(); });
  EXPECT_EQ(told, Text("default_succ"));
  EXPECT_EQ(device.Defaults, 1);

  ASSERT_NO_FATAL_FAILURE(OpenEntry("ListBoxItem8"));
  int newest = -1;
  for (int i = 0; i < TPeer::cbFirmware(*Form)->Count(); ++i)
    if (TPeer::cbFirmware(*Form)->GetListBox()->ItemByIndex(i)->GetText() == u"CAR_3.2") newest = i;
  ASSERT_NE(newest, -1) << "CAR_3.2 is not offered";
  TPeer::cbFirmware(*Form)->SetItemIndex(newest);
  ASSERT_TRUE(PumpMessagesUntil([&] { return CanUse(Scene, TPeer::btnUpgrade(*Form)); }, 5000));
  Walk(
      "firmware upgrade", "natural end",
      [&] {
        const auto answered = AnswerInfoBox(told);
        Click(Scene, TPeer::btnUpgrade(*Form));
        EXPECT_TRUE(PumpMessagesUntil([&] { return *answered; }, 60000)) << "no box";
      },
      [&] { return Ready() && TPeer::Identity(*Form).Firmware == "CAR_3.2"; });
  EXPECT_TRUE(device.FirstDone && device.SecondDone);
  // The message area names the version sent.
  const std::u16string messages = TPeer::eMessage(*Form)->GetText();
  EXPECT_NE(messages.find(u"(Version CAR_3.2)"), std::u16string::npos) << UTF16ToUTF8(messages);
  EXPECT_EQ(told, Text("upgrade_succ"));
}

// The motor analyzer's data recorder: the log read stopped with the button
// that started it (its caption then says Stop), and read to its end; a
// record load whose file dialog is cancelled, and one read to its end.
TEST_P(OperationWalk, AnalyzerLogAndRecord) {
  auto model = std::make_unique<TSimAnalyzer>();
  model->SetSamples(Samples(3000));
  model->Settings.assign(240, 0);
  TSimAnalyzer& analyzer = *model;
  StartWindow();
  // The recorder's Start serves a connected analyzer, and only one. The
  // shipped language file hides the analyzer's mode from the device menu;
  // its demo brings the window into that mode, and the demo picked again
  // leaves demo mode for it, still without a device. The demos are offered
  // while no device is connected.
  TMenuItem* demo = DemoItem("MOTOR_CHECKER DEMO-MC10_V1");
  ASSERT_NE(demo, nullptr);
  PickMenu(demo);
  PickMenu(demo);
  ASSERT_TRUE(TPeer::MotorChecker1(*Form)->GetChecked());
  ASSERT_FALSE(TPeer::Demo1(*Form)->GetChecked());
  EXPECT_FALSE(TPeer::Analyzer(*Form).btnStart->GetEnabled())
      << "Start offered with no analyzer connected";
  TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Arrival,
                          Adapter.Plug(std::move(model)).Path());
  ASSERT_TRUE(PumpMessagesUntil([&] { return Ready(); }, 30000)) << "the analyzer did not connect";
  ASSERT_NO_FATAL_FAILURE(OpenEntry("ListBoxItem9"));
  TzrButton* start = TPeer::Analyzer(*Form).btnStart;
  const std::string startText = UTF16ToUTF8(start->GetText());
  ASSERT_TRUE(CanUse(Scene, start));

  std::string stopText;
  bool stopUsable = false;
  std::shared_ptr<bool> stop;
  int rowsAtStop = -1;
  Walk(
      "analyzer log read", "its Stop (the start button)",
      [&] {
        // Once the first ring of records is in, Stop is pressed.
        stop = Once([&] { return analyzer.LogRequests > 0 && LogRows() > 17; },
                    [&] {
                      stopText = UTF16ToUTF8(start->GetText());
                      stopUsable = CanUse(Scene, start);
                      EXPECT_TRUE(road::XClickObject(Scene, start));
                      WaitHandled();
                      rowsAtStop = LogRows();
                    });
        Click(Scene, start);  // returns when the read has ended
      },
      [&] { return Ready(); });
  stop.reset();
  ASSERT_NE(rowsAtStop, -1) << "Stop was not pressed: the read ended first, or none ran ("
                            << analyzer.LogRequests << " log requests, " << LogRows() << " rows)";
  EXPECT_TRUE(stopUsable) << "Stop could not be used while the log came in";
  EXPECT_NE(stopText, startText) << "the button did not say Stop";
  // The ring of sixteen records being shown is finished; no more is read.
  EXPECT_LE(LogRows(), rowsAtStop + 16) << "the read went on after Stop";
  EXPECT_EQ(UTF16ToUTF8(start->GetText()), startText);

  analyzer.SetSamples(Samples(40));
  Walk(
      "analyzer log read", "natural end", [&] { Click(Scene, start); }, [&] { return Ready(); });
  EXPECT_EQ(LogRows(), 41);
  EXPECT_EQ(UTF16ToUTF8(TPeer::Analyzer(*Form).StringGrid1->GetCells(1, 40)), "3039");
  EXPECT_EQ(UTF16ToUTF8(start->GetText()), startText);

  // Load pressed while the log comes in is refused with a word; the log goes
  // on into the table alone.
  analyzer.SetSamples(Samples(60));
  std::string refusal;
  std::shared_ptr<bool> load;
  Walk(
      "analyzer log read", "natural end, Load refused meanwhile",
      [&] {
        const auto answered = AnswerInfoBox(refusal);
        load = Once([&] { return LogRows() > 17; },
                    [&] {
                      EXPECT_TRUE(road::XClickObject(Scene, TPeer::Analyzer(*Form).btnLoad));
                      WaitHandled();
                    });
        Click(Scene, start);  // returns when the read has ended
        EXPECT_TRUE(PumpMessagesUntil([&] { return *answered; }, 30000)) << "no box";
      },
      [&] { return Ready(); });
  load.reset();
  EXPECT_EQ(refusal, Text("record_while_reading"));
  EXPECT_EQ(LogRows(), 61);
  EXPECT_EQ(UTF16ToUTF8(TPeer::Analyzer(*Form).StringGrid1->GetCells(1, 60)), "3059");

  FileDialogHook = nullptr;
  Walk(
      "record load", "its file dialog cancelled with Escape",
      [&] {
        WhileDialogShown(
            IsFileDialog, [&](GtkWidget*) { Key(XK_Escape); },
            [&] { Click(Scene, TPeer::Analyzer(*Form).btnLoad); });
      },
      [&] { return LoadOver(); });
  EXPECT_EQ(LogRows(), 61);

  const std::string record = WriteRecord("record.txt", 30000);
  FileDialogHook = [record](TFileDialog& Dialog) {
    Dialog.SetFileName(record);
    return true;
  };
  Walk(
      "record load", "natural end", [&] { Click(Scene, TPeer::Analyzer(*Form).btnLoad); },
      [&] { return LoadOver() && LogRows() == 30001; });
  EXPECT_EQ(UTF16ToUTF8(TPeer::Analyzer(*Form).StringGrid1->GetCells(1, 30000)), "33000");

  // The window's close box while the log comes in ends the program without
  // waiting for the rest of the log. The close goes through the X server and
  // the window manager; the read's turn of the message loop that sends it
  // waits until the program has taken it, as the Stop above waits for its
  // click, so that the read cannot run on to its end meanwhile.
  analyzer.SetSamples(Samples(3000));
  const int requests = analyzer.LogRequests;
  bool closed = false;
  int rowsAtEnd = -1;
  Walk(
      "analyzer log read", "the window's close box (the program ends)",
      [&] {
        const auto close =
            Once([&] { return analyzer.LogRequests > requests && LogRows() > 17; },
                 [&] {
                   CloseClientWindow(XWindowOf(Form->Handle()));
                   closed = true;
                   if (PumpMessagesUntil([] { return Application->Terminated(); }, 60000))
                     rowsAtEnd = LogRows();
                 });
        Click(Scene, start);  // returns when the read has ended
        ASSERT_TRUE(closed) << "the window was not closed during the read";
      },
      [&] { return Application->Terminated(); });
  ASSERT_NE(rowsAtEnd, -1) << "the close did not end the program during the read";
  EXPECT_LE(LogRows(), rowsAtEnd + 16) << "the read went on after the close";
}

// The update service: the program's download stopped with its dialog's
// Cancel, and the database update run to its end, the box that tells it
// closed with Enter.
TEST_P(OperationWalk, DownloadAndDatabaseUpdate) {
  TTestHttpServer server;
  {
    std::string lang = ReadFileBytes(Folder.Path() / "lang.ini");
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"autoupdate=1", "autoupdate=0"},
          {"update_server=", "update_server=" + server.BaseUrl()}})
      lang.replace(lang.find(from), from.size(), to);
    std::ofstream(Folder.Path() / "lang.ini", std::ios::binary | std::ios::trunc) << lang;
  }
  server.Set("/software/version_control.xml",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VersionControl><Software>"
             "<Version>V1.1.0</Version><Url>" +
                 server.BaseUrl() +
                 "/sw/esctool.run</Url></Software><Database><Version>2027-01-15</Version><Url>" +
                 server.BaseUrl() + "/db/update.zip</Url></Database></VersionControl>");
  // The installer's first bytes come, then nothing, as from a slow server.
  server.Set("/sw/esctool.run", {200, std::string(400000, 'z'), "", 2000});
  // The shipped car database, marked as the newer one.
  const fs::path car = Folder.Path() / "car_settings.db3";
  const fs::path newer = Folder.Path().parent_path() / (Folder.Path().filename().string() + ".db3");
  fs::copy_file(car, newer, fs::copy_options::overwrite_existing);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(newer.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "pragma user_version = 7", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  server.Set("/db/update.zip", ZipBytes({{"car_settings.db3", ReadFileBytes(newer)}}));
  fs::remove(newer);
  StartWindow();
  const auto dialog = [] {
    return dynamic_cast<TfrmUpdate*>(Application->MainForm()->FindComponent("frmUpdate"));
  };
  const auto dialogScene = [dialog]() -> TzrCustomScene* {
    return dialog() ? dialog()->ControlsScene : nullptr;
  };

  bool cancelUsable = false;
  std::shared_ptr<bool> cancel;
  Walk(
      "program download", "its dialog's Cancel",
      [&] {
        const auto shown = WhenShown(dialogScene, [&] {
          TfrmUpdate& update = *dialog();
          cancel = Once([&] { return update.Run().Running() && update.ProgressBar1->GetValue() > 0; },
                        [&] {
                          cancelUsable = CanUse(update.ControlsScene, update.btnCancel);
                          EXPECT_TRUE(road::XClickObject(update.ControlsScene, update.btnCancel));
                          WaitHandled();
                        });
          Click(update.ControlsScene, update.btnInstall);  // returns when the run has ended
        });
        PickMenu(Form->FindComponentAs<TMenuItem>("Update1"));
        EXPECT_TRUE(PumpMessagesUntil([&] { return *shown; }, 15000)) << "no update dialog";
      },
      [&] { return !dialog() && gtk_widget_is_sensitive(Form->Handle()); });
  cancel.reset();
  EXPECT_TRUE(cancelUsable) << "Cancel could not be used while the download ran";
  EXPECT_FALSE(fs::exists(Folder.Path() / "esctool.run"));

  std::string told;
  Walk(
      "database update", "natural end, its box closed with Enter",
      [&] {
        const auto shown =
            WhenShown(dialogScene, [&] { Click(dialog()->ControlsScene, dialog()->btnInstall); });
        const auto answered = AnswerInfoBox(told, 30000);
        PickMenu(Form->FindComponentAs<TMenuItem>("DBUpdate"));
        EXPECT_TRUE(PumpMessagesUntil([&] { return *answered; }, 30000)) << "no box";
      },
      [&] { return !dialog() && gtk_widget_is_sensitive(Form->Handle()); });
  EXPECT_EQ(told, Text("upgrade_succ"));
  ASSERT_EQ(sqlite3_open(car.c_str(), &db), SQLITE_OK);
  int version = 0;
  sqlite3_exec(
      db, "pragma user_version",
      [](void* out, int, char** values, char**) {
        *static_cast<int*>(out) = std::atoi(values[0]);
        return 0;
      },
      &version, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(version, 7) << "the database on disk is not the update's";

  // The whole installer comes and is opened: the program ends for it.
  server.Set("/sw/esctool.run", "#!/bin/sh\n");
  std::vector<std::string> opened;
  ShellOpenHook = [&opened](const std::string& Path) {
    opened.push_back(Path);
    return true;
  };
  Walk(
      "program download", "natural end (the installer starts, the program ends)",
      [&] {
        const auto shown =
            WhenShown(dialogScene, [&] { Click(dialog()->ControlsScene, dialog()->btnInstall); });
        PickMenu(Form->FindComponentAs<TMenuItem>("Update1"));
        EXPECT_TRUE(PumpMessagesUntil([&] { return *shown; }, 15000)) << "no update dialog";
      },
      [&] { return Application->Terminated(); });
  ShellOpenHook = nullptr;
  const fs::path installer = Folder.Path() / "esctool.run";
  EXPECT_EQ(opened, std::vector<std::string>{"file://" + installer.string()});
  EXPECT_EQ(ReadFileBytes(installer), "#!/bin/sh\n");
}

// The setup sheet of the car demo: its header dialog cancelled, and the
// sheet made to its end, the box that tells where it went closed with Enter.
TEST_P(OperationWalk, SetupSheet) {
  StartWindow();
  PickMenu(DemoItem("CAR_ESC DEMO-VL450SD"));
  const std::string file = (Folder.Path() / "sheet.pdf").string();
  FileDialogHook = [file](TFileDialog& Dialog) {
    Dialog.SetFileName(file);
    return true;
  };
  const auto header = [this] { return Form->FindComponentAs<TfrmInput>("frmInput"); };
  const auto headerScene = [header]() -> TzrCustomScene* {
    return header() ? header()->ControlsScene : nullptr;
  };

  Walk(
      "setup sheet", "its header dialog's Cancel",
      [&] {
        const auto shown =
            WhenShown(headerScene, [&] { Click(header()->ControlsScene, header()->btnCancel); });
        PickMenu(TPeer::Print1(*Form));
        EXPECT_TRUE(PumpMessagesUntil([&] { return *shown; }, 15000)) << "no header dialog";
      },
      [&] { return !header() && gtk_widget_is_sensitive(Form->Handle()); });
  EXPECT_FALSE(fs::exists(file));

  Walk(
      "setup sheet", "its header dialog's close box",
      [&] {
        const auto shown = WhenShown(headerScene, [&] {
          TfrmInput& dialog = *header();
          CloseClientWindow(XWindowOf(dialog.Handle()));
          EXPECT_TRUE(PumpMessagesUntil([&] { return dialog.GetModalResult() != mrNone; }, 60000))
              << "the close box left the dialog open";
        });
        PickMenu(TPeer::Print1(*Form));
        EXPECT_TRUE(PumpMessagesUntil([&] { return *shown; }, 15000)) << "no header dialog";
      },
      [&] { return !header() && gtk_widget_is_sensitive(Form->Handle()); });
  EXPECT_FALSE(fs::exists(file));

  std::string told;
  Walk(
      "setup sheet", "natural end, its box closed with Enter",
      [&] {
        const auto shown =
            WhenShown(headerScene, [&] { Click(header()->ControlsScene, header()->btnOk); });
        const auto answered = AnswerInfoBox(told, 120000);
        PickMenu(TPeer::Print1(*Form));
        EXPECT_TRUE(PumpMessagesUntil([&] { return *answered; }, 120000)) << "no box";
      },
      [&] { return !header() && gtk_widget_is_sensitive(Form->Handle()); });
  EXPECT_EQ(told, Text("print_done") + "\n" + file);
  EXPECT_EQ(ReadFileBytes(file).substr(0, 5), "%PDF-");
}

// The data link box with devices on channels 2 and 5: the channel scan
// stopped by its button, which selects the first channel found, and the
// channel upgrade of the channels found, run to its end.
TEST_P(OperationWalk, ChannelScanAndUpgrade) {
  auto box = std::make_unique<TSimDataLink>();
  TSimDataLink& link = *box;
  for (int channel : {2, 5}) {
    HoldLargeCarSettings(link.Attach(channel, "CAR_ESC", "DEMO-VL450SD", "CAR_3.0").Controller());
  }
  TSimDevice& adapter = Adapter.Plug(std::move(box), 0x0483, 0x5720, L"FS DATALINK");
  adapter.InputReportLength = adapter.OutputReportLength = 49;
  StartWindow();
  PickMenu(TPeer::DATALINK2(*Form));
  TzrButton* scan = TPeer::DataLink(*Form).btnScan;
  ASSERT_TRUE(PumpMessagesUntil([&] { return Ready() && CanUse(Scene, scan); }, 30000))
      << "the data link did not connect";
  const std::string scanText = UTF16ToUTF8(scan->GetText());

  bool stopUsable = false;
  std::string stopText;
  Walk(
      "channel scan", "its Stop (the scan button)",
      [&] {
        Click(Scene, scan);
        ASSERT_TRUE(PumpMessagesUntil(
            [&] {
              return TPeer::DataLink(*Form).cbChannel[1]->GetIsChecked() &&
                     TPeer::DataLink(*Form).cbChannel[4]->GetIsChecked();
            },
            15000))
            << "the scan did not find channels 2 and 5";
        stopText = UTF16ToUTF8(scan->GetText());
        stopUsable = CanUse(Scene, scan);
        Click(Scene, scan);
      },
      // The link timer then connects to the device behind the channel.
      [&] {
        return !TPeer::ScanMode(*Form) && link.Selected == 2 && Ready() &&
               TPeer::Identity(*Form).Model == "CAR_ESC";
      });
  EXPECT_TRUE(stopUsable) << "Stop could not be used while the scan ran";
  EXPECT_NE(stopText, scanText);
  EXPECT_EQ(UTF16ToUTF8(scan->GetText()), scanText);
  EXPECT_EQ(link.Selected, 2) << "the first channel found was not selected";
  EXPECT_EQ(TPeer::Identity(*Form).Model, "CAR_ESC");

  ASSERT_TRUE(PumpMessagesUntil([&] { return CanUse(Scene, TPeer::btnUpgrade2(*Form)); }, 15000))
      << "the channel upgrade is not offered";
  Walk(
      "channel upgrade", "natural end", [&] { Click(Scene, TPeer::btnUpgrade2(*Form)); },
      [&] { return !TPeer::LinkBusy(*Form) && gtk_widget_is_sensitive(Form->Handle()); });
  for (int channel : {2, 5}) {
    SCOPED_TRACE(channel);
    EXPECT_FALSE(link.Channel(channel)->Image1.empty());
    EXPECT_FALSE(link.Channel(channel)->Image2.empty());
  }
  // The message area counts the channels upgraded, and the link comes back.
  const std::string summary = Chinese() ? "2个通道更新固件完成，0个通道更新固件失败"
                                        : "Update the firmware successfully 2 channels, "
                                          "Update the firmware failed 0 channels";
  const auto lines = TPeer::zrmMessage(*Form)->GetUnwrapLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(UTF16ToUTF8(lines[0]), summary);
  EXPECT_TRUE(TPeer::zrmMessage(*Form)->CheckParentVisible());
  EXPECT_TRUE(PumpMessagesUntil([&] { return Ready(); }, 15000)) << "the link did not come back";
}

// The data link's tuning mode: the registers of the device on channel 2
// read and written, each to its natural end.
TEST_P(OperationWalk, ChannelTuningReadAndWrite) {
  auto box = std::make_unique<TSimDataLink>();
  TSimDataLink& link = *box;
  link.Attach(2).Registers = {0x0020, 0x1234, 0x5678, 0x0001};
  TSimDevice& adapter = Adapter.Plug(std::move(box), 0x0483, 0x5720, L"FS DATALINK");
  adapter.InputReportLength = adapter.OutputReportLength = 49;
  StartWindow();
  PickMenu(TPeer::DATALINK5(*Form));
  ASSERT_TRUE(PumpMessagesUntil([&] { return Ready(); }, 30000))
      << "the tuning mode did not connect";
  ASSERT_NO_FATAL_FAILURE(OpenEntry("ListBoxItem11"));
  TChannelTuningScreen& tuning = TPeer::ChannelTuning(*Form);
  Click(Scene, tuning.rbChannel[1]);
  // The page's memo, newest line first, names the channel and the outcome.
  const auto memo = [&] {
    const auto* lines = tuning.sMessage->Lines();
    return lines->GetCount() > 0 ? UTF16ToUTF8(lines->Get(0)) : std::string();
  };
  const auto says = [&](const std::string& Key) {
    const std::string told = memo(), text = Text(Key);
    return told.size() > text.size() &&
           told.compare(told.size() - text.size(), text.size(), text) == 0;
  };
  Walk(
      "channel tuning read", "natural end", [&] { Click(Scene, tuning.btnRead); },
      [&] { return !memo().empty(); });
  EXPECT_TRUE(says("ReadSuccess")) << memo();
  EXPECT_TRUE(tuning.cbRed->GetIsChecked()) << "the device's colour bits did not arrive";
  EXPECT_TRUE(CanUse(Scene, tuning.btnWrite));
  Walk(
      "channel tuning write", "natural end", [&] { Click(Scene, tuning.btnWrite); },
      [&] { return link.Channel(2)->RegisterWrites == 1; });
  EXPECT_TRUE(says("setting_succ")) << memo();
}

INSTANTIATE_TEST_SUITE_P(Language, OperationWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
