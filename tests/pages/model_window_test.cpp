/*
 * Runs the main window's loading steps without a user: tests set the identity, the database path
 * and the flags through TPeer, call a loader and read the controls back. The page definition comes
 * from a section of the language file chosen by model, hardware and firmware. The firmware list
 * joins the rows of a model database with the batches of a filter file beside it. Faults go to the
 * message area and to information boxes, whose texts a handler collects in Boxes. Identity, path
 * and flags stay in the form between loads, so the order of steps within a test matters.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "controls/zr_memo.h"
#include "controls/zr_objects.h"
#include "controls/zr_text_box.h"
#include "pages/ModelDatabase.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "tests/pages/PageFixtures.h"
#include "tests/support/FileKinds.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/Waits.h"

// The main window's model definition and firmware list over small fixtures.

namespace {

using pagetest::DatabaseFolder;
using pagetest::LangFixture;
using pagetest::SoftwareRows;

// The most specific section wins: model with hardware and firmware, then model with hardware, then
// the model alone. Hardware and firmware match by prefix, so FW1234 finds the section of FW12.
TEST(LoadModelDefinition, WindowReadsByIdentityOrKey) {
  LangFixture lang(
      "[FIRST 1]\ntab=1\n"
      "[M HW FW12]\nitem=2\nbsicon=no.png\n"
      "[M HW]\nitem=3\n"
      "[M]\nitem=4\n");
  TfrmInterface form(nullptr);
  TPeer::LangIni(form) = std::move(lang.Ini);

  TPeer::Identity(form).Model = "M";
  TPeer::Identity(form).Hardware = "HW";
  TPeer::Identity(form).Firmware = "FW1234";
  TPeer::LoadModelDefinition(form, "");
  EXPECT_EQ(TPeer::PageDef(form).item, 2);  // the firmware prefix, not the hardware section
  // The section does name a bsicon, no.png, yet the icon stays empty.
  EXPECT_EQ(TPeer::Models(form).PageIcons().bs, "");

  // ZZ does not begin with FW12, so the search falls back to the section of model and hardware.
  TPeer::Identity(form).Firmware = "ZZ";
  TPeer::LoadModelDefinition(form, "");
  EXPECT_EQ(TPeer::PageDef(form).item, 3);
  TPeer::Identity(form).Hardware = "HW9";  // a longer hardware text finds its prefix
  TPeer::LoadModelDefinition(form, "");
  EXPECT_EQ(TPeer::PageDef(form).item, 3);
  TPeer::Identity(form).Hardware = "H";  // prefixes are at least 2 characters long
  TPeer::LoadModelDefinition(form, "");
  EXPECT_EQ(TPeer::PageDef(form).item, 4);

  // A key passed in takes the place of the identity and is stored as the model just as it was
  // given, not in the section's spelling.
  TPeer::LoadModelDefinition(form, "first 1");  // the very first section, any case
  EXPECT_EQ(TPeer::Identity(form).Model, "first 1");
  EXPECT_EQ(TPeer::PageDef(form).tab, 1);

  // A key without a section still becomes the model, and the definition is emptied: the tab count
  // of 1 from the load before must not survive.
  TPeer::LoadModelDefinition(form, "NO SUCH MODEL");
  EXPECT_EQ(TPeer::Identity(form).Model, "NO SUCH MODEL");
  EXPECT_EQ(TPeer::PageDef(form).tab, 0);
  EXPECT_EQ(TPeer::PageDef(form).item, 0);
}

// The window's firmware list over a fixture database.
class WindowFirmwareList : public DatabaseFolder {
 protected:
  // Prepares the controls a load touches, a link that is up and a device ESC_A, HW1, fw1; each
  // test then changes what it is about.
  void SetUp() override {
    DatabaseFolder::SetUp();
    FForm = std::make_unique<TfrmInterface>(nullptr);
    TfrmInterface& f = *FForm;
    Ensure(TPeer::Circle1(f));
    Ensure(TPeer::Circle2(f));
    Ensure(TPeer::eController(f));
    Ensure(TPeer::eHardware(f));
    Ensure(TPeer::eFirmware(f));
    Ensure(TPeer::tbController(f));
    Ensure(TPeer::tbHardware(f));
    Ensure(TPeer::tbFirmware(f));
    Ensure(TPeer::cbFirmware(f));
    Ensure(TPeer::scbFirmware(f));
    Ensure(TPeer::btnUpdate(f));
    Ensure(TPeer::btnDefault(f));
    Ensure(TPeer::btnUpgrade(f));
    Ensure(TPeer::btnUpgrade2(f));
    Ensure(TPeer::DATALINK1(f));
    Ensure(TPeer::DATALINK2(f));
    Ensure(TPeer::DATALINK5(f));
    Ensure(TPeer::LCDProgramCard1(f));
    // The buttons start disabled, so one found enabled later was enabled by the load.
    for (auto* control :
         {TPeer::btnUpdate(f), TPeer::btnDefault(f), TPeer::btnUpgrade(f), TPeer::btnUpgrade2(f)})
      control->SetEnabled(false);
    TPeer::Link(f).SetLinkUp(true);
    TPeer::Identity(f).Model = "ESC_A";
    TPeer::Identity(f).Hardware = "HW1";
    TPeer::Identity(f).Firmware = "fw1";
    // Answers a box at once in place of a user and keeps its text. The handler is static and holds
    // this fixture's address, so TearDown must clear it before the fixture is gone.
    TfrmInfo::ModalHandler = [this](TfrmInfo& box) {
      Boxes.push_back(UTF16ToUTF8(box.Label1->GetText()));
      return static_cast<int>(mrOk);
    };
  }
  void TearDown() override {
    TfrmInfo::ModalHandler = nullptr;
    DatabaseFolder::TearDown();
  }
  // Fills the window's own pointer through the reference, so the code under test finds the control
  // there. One that exists already is kept.
  template <class T>
  void Ensure(T*& control) {
    if (!control) control = new T(FForm.get());
  }
  template <class T>
  std::string Text(T* control) const {
    return UTF16ToUTF8(control->GetText());
  }

  std::unique_ptr<TfrmInterface> FForm;
  std::vector<std::string> Boxes;  // the information boxes shown
};

TEST_F(WindowFirmwareList, IdentityFieldsAreReadOnlyTextBoxes) {
  TfrmInterface& f = *FForm;
  for (TzrTextBox* box : {TPeer::eController(f), TPeer::eHardware(f), TPeer::eFirmware(f),
                          TPeer::tbController(f), TPeer::tbHardware(f), TPeer::tbFirmware(f)}) {
    SCOPED_TRACE(box->GetName());
    EXPECT_TRUE(box->GetReadOnly());
    // Read-only stops keys, not the program: SetText still writes, while neither a typed character
    // nor a key without one changes the text.
    box->SetText(u"ESC_A");
    uint16_t key = 0;
    char16_t typed = u'x';
    box->KeyDown(key, typed, 0);
    key = 8;
    typed = 0;
    box->KeyDown(key, typed, 0);
    EXPECT_EQ(Text(box), "ESC_A");
  }
}

TEST_F(WindowFirmwareList, LampsButtonsAndBoxesFollowTheRowsAndTheSettingsRead) {
  TfrmInterface& f = *FForm;
  TPeer::Models(f).SetDatabasePath(
      MakeDatabase("m_settings.db3", SoftwareRows({{1, "X"}, {2, "Z"}})));
  // The device runs fw1, which batch 1 lists as FW1. The batch also lists x, which lets row X
  // through, again without regard to case. Z is in no batch, so one entry remains.
  WriteFile("m_version_control.ini",
            "[ESC_A HW1]\nbatch=1\nversionnum1=2\nversion1_1=FW1\n"
            "version1_2=x\n");
  TPeer::LoadFirmwareList(f);  // first run: settings not read yet
  ASSERT_EQ(TPeer::cbFirmware(f)->Count(), 1);
  EXPECT_EQ(UTF16ToUTF8(zrComboText(TPeer::cbFirmware(f))), "X");
  EXPECT_EQ(TPeer::cbFirmware(f)->GetItemIndex(), 0);
  // The brighter green is a lit lamp, the darker one an unlit lamp. The first follows the link and
  // the rows, the second also needs the settings to have been read.
  EXPECT_EQ(TPeer::Circle1(f)->GetFill()->GetColor(), "#FF00AA00");
  EXPECT_EQ(TPeer::Circle2(f)->GetFill()->GetColor(), "#FF004A00");
  // These two buttons wait for the settings; the upgrade button does not.
  EXPECT_FALSE(TPeer::btnUpdate(f)->GetEnabled());
  EXPECT_FALSE(TPeer::btnDefault(f)->GetEnabled());
  EXPECT_TRUE(TPeer::btnUpgrade(f)->GetEnabled());
  EXPECT_EQ(Text(TPeer::eController(f)), "ESC_A");
  EXPECT_EQ(Text(TPeer::eFirmware(f)), "fw1");

  TPeer::SettingsRead(f) = true;
  TPeer::PageDef(f).tab = 1;
  TPeer::LoadFirmwareList(f);                   // second run, after the settings read
  EXPECT_EQ(TPeer::cbFirmware(f)->Count(), 1);  // rebuilt, not appended
  EXPECT_EQ(TPeer::Circle2(f)->GetFill()->GetColor(), "#FF00AA00");
  EXPECT_TRUE(TPeer::btnUpdate(f)->GetEnabled());
  EXPECT_TRUE(TPeer::btnDefault(f)->GetEnabled());

  TPeer::PageDef(f).tab = 0;  // a page without groups cannot be written
  TPeer::LoadFirmwareList(f);
  EXPECT_FALSE(TPeer::btnUpdate(f)->GetEnabled());
}

// Names ending in @ or $ cannot be offered, so the database counts as holding no firmware. The
// link is up, the settings are read and the page has two tabs, which leaves the rows as the reason
// for the dark lamps.
TEST_F(WindowFirmwareList, OnlyUnusableRowsDarkenTheLinkLamp) {
  TfrmInterface& f = *FForm;
  TPeer::Models(f).SetDatabasePath(
      MakeDatabase("m_settings.db3", SoftwareRows({{1, "X@"}, {2, "Y$"}})));
  TPeer::SettingsRead(f) = true;
  TPeer::PageDef(f).tab = 2;
  TPeer::LoadFirmwareList(f);
  EXPECT_EQ(TPeer::Circle1(f)->GetFill()->GetColor(), "#FF004A00");
  EXPECT_EQ(TPeer::Circle2(f)->GetFill()->GetColor(), "#FF004A00");
  EXPECT_FALSE(TPeer::btnUpdate(f)->GetEnabled());
  EXPECT_FALSE(TPeer::btnUpgrade(f)->GetEnabled());
  EXPECT_FALSE(TPeer::eController(f)->GetEnabled());
}

TEST_F(WindowFirmwareList, ChannelPageUsesItsOwnBoxesAndNeverUpgradesADataLink) {
  TfrmInterface& f = *FForm;
  // With this mode marked, the load fills the tb boxes and scbFirmware and leaves cbFirmware
  // empty.
  TPeer::MarkMode(f, TPeer::DATALINK2(f));
  TPeer::Identity(f).Model = "VL_DATALINK";
  TPeer::Models(f).SetDatabasePath(
      MakeDatabase("m_settings.db3",
                   "insert into splash values (1, 'VL_DATALINK');"
                   "insert into controller values (10, 'VL316A', 1);"
                   "insert into software values (1, '', x'00', 'D1', 10);"));
  TPeer::Identity(f).Hardware = "VL316A";
  TPeer::Identity(f).Firmware = "D1";
  WriteFile("m_version_control.ini",
            "[VL_DATALINK VL316A]\nbatch=1\nversionnum1=1\nversion1_1=D1\n");
  TPeer::LoadFirmwareList(f);
  // Only the shown text is changed. The rows and the filter section are looked up under
  // VL_DATALINK and VL316A, so replacing the names in the identity itself would find neither.
  EXPECT_EQ(Text(TPeer::tbController(f)), "QB_DATALINK");
  EXPECT_EQ(Text(TPeer::tbHardware(f)), "QB316A");
  EXPECT_EQ(Text(TPeer::tbFirmware(f)), "D1");
  EXPECT_EQ(TPeer::scbFirmware(f)->Count(), 1);
  EXPECT_EQ(TPeer::cbFirmware(f)->Count(), 0);
  // The list holds D1 and is enabled, so the disabled button is not the result of an empty list.
  EXPECT_TRUE(TPeer::scbFirmware(f)->GetEnabled());
  EXPECT_FALSE(TPeer::btnUpgrade2(f)->GetEnabled());
}

TEST_F(WindowFirmwareList, ExtraIdentityReplacesTheFirmwareOfOneModel) {
  TfrmInterface& f = *FForm;
  TPeer::Identity(f).Model = "VO_VAV_OVI_V5";
  TPeer::Identity(f).ExtraId = "EXTRA7";
  TPeer::Models(f).SetDatabasePath(
      MakeDatabase("m_settings.db3",
                   "insert into splash values (1, 'VO_VAV_OVI_V5');"
                   "insert into controller values (10, 'HW1', 1);"
                   "insert into software values (1, '', x'00', 'N8', 10);"));
  // The batch names extra7 and not fw1. If the replacement took place in the text box alone, no
  // batch would match and N8 would not be listed.
  WriteFile("m_version_control.ini",
            "[VO_VAV_OVI_V5 HW1]\nbatch=1\nversionnum1=2\nversion1_1=extra7\nversion1_2=N8\n");
  TPeer::LoadFirmwareList(f);
  EXPECT_EQ(Text(TPeer::eFirmware(f)), "EXTRA7");
  EXPECT_EQ(TPeer::cbFirmware(f)->Count(), 1);
}

TEST_F(WindowFirmwareList, BrokenOrMissingDatabaseChangesLittle) {
  TfrmInterface& f = *FForm;
  TPeer::MarkMode(f, TPeer::LCDProgramCard1(f));
  TPeer::LCDProgramCard1(f)->SetCaption("LCD Program Card");
  TPeer::Identity(f).Model = "PROGRAMECARD";
  TPeer::Identity(f).Hardware = "MYXHarLINKV1.0";
  // No table software: the identity boxes only.
  TPeer::Models(f).SetDatabasePath(MakeDatabase("m_settings.db3", "drop table software;"));
  TPeer::LoadFirmwareList(f);
  EXPECT_EQ(Boxes, std::vector<std::string>{f.LangText("db_not_model")});
  // The controller box shows the caption of the marked mode's control, and the hardware text is
  // translated for display. Both happen although the rows cannot be read.
  EXPECT_EQ(Text(TPeer::eController(f)), "LCD Program Card");
  EXPECT_EQ(Text(TPeer::eHardware(f)), "VL310 V1.0");
  EXPECT_EQ(Text(TPeer::eFirmware(f)), "fw1");
  EXPECT_EQ(TPeer::Circle1(f)->GetFill()->GetColor(), "#FF00AA00");  // lamps unchanged

  // A missing file or an empty path ends the load earlier than a broken database does: the
  // identity boxes are not touched, as the marker text shows.
  TPeer::eController(f)->SetText(u"kept");
  TPeer::Models(f).SetDatabasePath(FDir + "missing_settings.db3");
  TPeer::LoadFirmwareList(f);
  EXPECT_EQ(Text(TPeer::eController(f)), "kept");
  // A plain sqlite3_open creates a file that is missing, which would leave an empty database
  // behind at this path.
  EXPECT_FALSE(std::filesystem::exists(TPeer::Models(f).DatabasePath()));  // never created
  TPeer::Models(f).SetDatabasePath("");
  TPeer::LoadFirmwareList(f);
  EXPECT_EQ(Text(TPeer::eController(f)), "kept");
}

// A model database the list cannot read is named in the language in force,
// as the upgrade names it; a lock is waited for first.
class UnreadableDatabase : public WindowFirmwareList {
 protected:
  // Adds the message area, so that a fault has two places to appear: the first line there and an
  // information box.
  void SetUp() override {
    WindowFirmwareList::SetUp();
    Ensure(TPeer::eMessage(*FForm));
    Ensure(TPeer::Chinese1(*FForm));
  }
  // Closing the connection rolls back its transaction and drops the lock before the base class
  // runs its own TearDown.
  void TearDown() override {
    if (FHolder) sqlite3_close(FHolder);
    WindowFirmwareList::TearDown();
  }
  // Another program's write transaction on the database.
  void Lock(const std::string& path) {
    // An exclusive transaction shuts out readers as well as writers, and it lasts as long as the
    // connection is open. FHolder must be null on entry, or the earlier connection can no longer
    // be closed.
    sqlite3_open(path.c_str(), &FHolder);
    ASSERT_EQ(sqlite3_exec(FHolder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // Unwrapped lines are read, so a long message is compared whole however narrow the area is. An
  // empty area gives an empty text.
  std::string TopLine() const {
    const auto lines = TPeer::eMessage(*FForm)->GetUnwrapLines();
    return lines.empty() ? "" : UTF16ToUTF8(lines[0]);
  }
  // The database is readable when made; the tests spoil or lock it afterwards.
  std::string Database() const {
    return MakeDatabase("m_settings.db3", SoftwareRows({{1, "X"}, {2, "Z"}}));
  }
  // Null while no lock is held. Whoever closes it early must also reset it, since TearDown closes
  // what it finds here.
  sqlite3* FHolder = nullptr;
};

TEST_F(UnreadableDatabase, TheListNamesWhatIsWrongInEitherLanguage) {
  TfrmInterface& f = *FForm;
  WriteFile("m_version_control.ini",
            "[ESC_A HW1]\nbatch=1\nversionnum1=2\nversion1_1=FW1\n"
            "version1_2=x\n");
  // Each case spoils a fresh database in one way. The key looks up the English text, while the
  // Chinese wording is fixed here. A length of 5000 is no multiple of a SQLite page size, which is
  // a power of two from 512 up, so the truncated file ends within a page.
  const struct {
    const char* name;
    std::function<void(const std::string&)> spoil;
    const char* key;
    const char* chinese;
  } cases[] = {
      {"empty", [](const std::string& p) { std::filesystem::resize_file(p, 0); }, "db_empty",
       "型号数据库文件是空的。"},
      {"truncated", [](const std::string& p) { std::filesystem::resize_file(p, 5000); },
       "db_damaged", "型号数据库已损坏（不完整或被改动）。"},
      {"no database",
       [](const std::string& p) {
         // The file has a plausible size but lacks the header with which a SQLite database begins.
         std::ofstream(p, std::ios::binary | std::ios::trunc) << std::string(9000, 'q');
       },
       "db_not_sqlite", "型号数据库文件不是数据库。"},
      {"no firmware table",
       [](const std::string& p) {
         // The file remains a valid database, and the connection is closed before the load, so the
         // missing table is the one fault left to find.
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db, "drop table software", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       },
       "db_not_model", "型号数据库中没有固件表。"},
      {"locked", [this](const std::string& p) { Lock(p); }, "db_locked",
       "型号数据库被其他程序锁定，请稍候再试。"},
  };
  for (const bool chinese : {false, true}) {
    TPeer::SetChinese(f, chinese);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (chinese ? " in Chinese" : " in English"));
      // The case before left this file spoiled, so it is removed and built anew.
      std::filesystem::remove(FDir + "m_settings.db3");
      TPeer::Models(f).SetDatabasePath(Database());
      c.spoil(TPeer::Models(f).DatabasePath());
      Boxes.clear();
      TPeer::LoadFirmwareList(f);
      const std::string text = chinese ? std::string(c.chinese) : f.LangText(c.key);
      // Without this check a text missing from the language file would equal an empty message
      // area, and the case would pass with nothing shown.
      EXPECT_NE(text, "");
      EXPECT_EQ(TopLine(), text);
      // No message area on screen: the information box says it too, once
      // however often the list is loaded.
      TPeer::LoadFirmwareList(f);
      EXPECT_EQ(Boxes, std::vector<std::string>{text});
      EXPECT_EQ(TPeer::cbFirmware(f)->Count(), 0);
      EXPECT_EQ(Text(TPeer::eController(f)), "ESC_A");  // the identity boxes are filled
      // The lock must go before the next round rebuilds the file, and the null keeps TearDown from
      // closing the connection twice.
      if (FHolder) sqlite3_close(FHolder);
      FHolder = nullptr;
      TPeer::eMessage(f)->Lines()->Clear();
    }
  }
}

// A model database that is no file (a pipe, which would hold SQLite for
// good; a folder; a socket; a link to /dev/zero) is never opened, and the
// list and the selection name it as the other faults are named.
TEST_F(UnreadableDatabase, ADatabaseThatIsNoFileIsNamed) {
  TfrmInterface& f = *FForm;
  // The selection searches the program folder, so it is pointed at the fixture's folder. The
  // setting lies outside the form and is reset at the end for the tests that follow.
  SetProgramFolder(FDir);
  for (const bool chinese : {false, true}) {
    TPeer::SetChinese(f, chinese);
    const std::string text = chinese ? "型号数据库不是文件（而是文件夹、管道、设备或套接字）。"
                                     : "The model database is not a file (a folder, a pipe, a "
                                       "device or a socket).";
    for (const auto& kind : NoFileKinds()) {
      SCOPED_TRACE(std::string(kind.Kind) + (chinese ? " in Chinese" : " in English"));
      const std::string path = FDir + "m_settings.db3";
      // The kind made in the round before may be a folder, which remove_all clears as well as a
      // single file.
      std::filesystem::remove_all(path);
      ASSERT_TRUE(kind.Make(path));
      TPeer::eMessage(f)->Lines()->Clear();
      Boxes.clear();
      TPeer::Models(f).SetDatabasePath(path);
      TPeer::LoadFirmwareList(f);
      TPeer::LoadFirmwareList(f);
      EXPECT_EQ(TopLine(), text);
      // A box is expected again for every kind although the text is the same: repeated loads are
      // held to one box, not repeated texts.
      EXPECT_EQ(Boxes, std::vector<std::string>{text});  // once, however often loaded
      EXPECT_EQ(TPeer::cbFirmware(f)->Count(), 0);

      // Cleared so that the line found next comes from the selection, which also has to give up
      // the path.
      TPeer::eMessage(f)->Lines()->Clear();
      TPeer::SelectModelDatabase(f);
      EXPECT_EQ(TPeer::Models(f).DatabasePath(), "");
      EXPECT_EQ(TopLine(), text);
    }
  }
  SetProgramFolder("");
}

TEST_F(UnreadableDatabase, AListWaitsForALockLetGoWithinTheWait) {
  TfrmInterface& f = *FForm;
  WriteFile("m_version_control.ini",
            "[ESC_A HW1]\nbatch=1\nversionnum1=2\nversion1_1=FW1\n"
            "version1_2=x\n");
  TPeer::Models(f).SetDatabasePath(Database());
  Lock(TPeer::Models(f).DatabasePath());
  // The releasing thread takes over the connection; clearing FHolder keeps TearDown from closing
  // it a second time.
  sqlite3* holder = FHolder;
  FHolder = nullptr;
  // The load keeps this thread busy while it waits, so another one has to let go. 400 milliseconds
  // lie well within the two seconds of the wait.
  std::thread release([holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    sqlite3_close(holder);
  });
  TPeer::LoadFirmwareList(f);
  release.join();
  // Row X could be listed only once the lock was gone, and the empty message area shows that a
  // lock waited out is not reported as a fault.
  EXPECT_EQ(TPeer::cbFirmware(f)->Count(), 1);
  EXPECT_EQ(TopLine(), "");
  EXPECT_TRUE(Boxes.empty());
}

// The wait for a lock held all along runs on the clock and pumps the window's
// messages: a window that asks to be drawn again is drawn during the wait,
// which gives up after its two seconds of the clock's time.
TEST_F(UnreadableDatabase, TheWindowIsDrawnWhileALockIsWaitedFor) {
  Application->Initialize();
  const std::string path = Database();
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 120, 80);
  int draws = 0;
  // The plus sign turns the lambda into the plain function pointer that G_CALLBACK casts, and
  // FALSE lets GTK go on with its own drawing. The counter is passed by address, so it has to
  // outlive the window.
  g_signal_connect(window, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer count) {
                     ++*static_cast<int*>(count);
                     return FALSE;
                   }),
                   &draws);
  gtk_widget_show(window);
  // The window must have been drawn once before the lock is taken, or its first draw could be
  // mistaken for the one requested later.
  PumpUntil([&] { return draws > 0; }, 500);
  ASSERT_GT(draws, 0) << "the window was never drawn";
  Lock(path);
  TScopedVirtualClock clock;
  // Real time passes with the clock's, so that the display can answer.
  clock->AddAdvanceListener([](uint32_t) { g_usleep(1000); });
  // Counted before the redraw is requested. Nothing in the test itself pumps messages after this,
  // so a higher count comes from within ReadSoftwareVersions.
  const int before = draws;
  gtk_widget_queue_draw(window);
  const uint32_t start = GetTickCount();
  const TSoftwareRows rows = ReadSoftwareVersions(path, "HW1", "ESC_A");
  // The lower bound shows that the wait ran its full length, the upper one that it ended less than
  // half a second later.
  EXPECT_GE(GetTickCount() - start, uint32_t(kModelDatabaseBusyWait));
  EXPECT_LT(GetTickCount() - start, uint32_t(kModelDatabaseBusyWait + 500));
  EXPECT_EQ(rows.FaultKey, "db_locked");
  EXPECT_GT(draws, before);
  gtk_widget_destroy(window);
}

// The selection names an unreadable database when no other file knows the
// model, and finds the model in another file all the same.
TEST_F(UnreadableDatabase, TheSelectionNamesADatabaseItCannotRead) {
  TfrmInterface& f = *FForm;
  SetProgramFolder(FDir);
  // The one database in the folder is locked, and the lock is held until TearDown.
  Lock(Database());
  TPeer::SelectModelDatabase(f);
  EXPECT_EQ(TPeer::Models(f).DatabasePath(), "");
  EXPECT_EQ(TopLine(), f.LangText("db_locked"));
  EXPECT_EQ(Boxes, std::vector<std::string>{f.LangText("db_locked")});

  TPeer::eMessage(f)->Lines()->Clear();
  Boxes.clear();
  // The first database is still locked here. One readable file that knows ESC_A is enough: its
  // path is taken and the fault of the other goes unmentioned.
  MakeDatabase("n_settings.db3", SoftwareRows({{1, "X"}}));
  TPeer::SelectModelDatabase(f);
  EXPECT_EQ(TPeer::Models(f).DatabasePath(), FDir + "n_settings.db3");
  EXPECT_EQ(TopLine(), "");
  SetProgramFolder("");
}

}  // namespace

namespace {

// Tells two cases apart: without an identity the path and the label stay as they are, while a
// model that no database knows clears both. A path kept in the second case would belong to an
// earlier model.
TEST(SelectModelDatabase, UnknownModelLeavesNoEarlierPathBehind) {
  TfrmInterface form(nullptr);
  if (!TPeer::lVersion(form)) TPeer::lVersion(form) = new TzrTextControl(&form);
  TPeer::lVersion(form)->SetText(u"Database Version 1");
  TPeer::Models(form).SetDatabasePath("/old/esc_settings.db3");

  TPeer::Identity(form).Model.clear();  // no identity: nothing happens
  TPeer::SelectModelDatabase(form);
  EXPECT_EQ(TPeer::Models(form).DatabasePath(), "/old/esc_settings.db3");
  EXPECT_EQ(TPeer::lVersion(form)->GetText(), u"Database Version 1");

  TPeer::Identity(form).Model = "NO_DATABASE_KNOWS_THIS_MODEL";
  TPeer::SelectModelDatabase(form);
  EXPECT_EQ(TPeer::Models(form).DatabasePath(), "");
  EXPECT_EQ(TPeer::lVersion(form)->GetText(), u"");
}

}  // namespace
