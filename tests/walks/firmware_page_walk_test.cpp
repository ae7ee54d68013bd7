// The status and firmware page through the X server: a demo names itself in
// the identity boxes and its empty firmware list drops down as a list whose
// one line says there is no firmware; a controller whose model database is
// locked by another program, or is no file at all, gets the failure named;
// the upgrade gives the keyboard to the firmware list.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_listbox.h"
#include "controls/zr_memo.h"
#include "controls/zr_text_box.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FileKinds.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SimController.h"
#include "tests/support/XInput.h"
#include "tests/walks/page_walk.h"

namespace {

class FirmwarePageWalk : public walk::TPageWalk {
 protected:
  // A text of the shipped language file in the language in force.
  std::string Shipped(const std::string& Key) const {
    const TMemIniFile lang((Folder.Path() / "lang.ini").string());
    return lang.ReadString("common", std::string(Lang()) + Key, "?");
  }
  static std::string Text(TzrTextBox* Box) { return UTF16ToUTF8(Box->GetText()); }
  std::string TopMessage() const {
    const auto lines = TPeer::eMessage(*Form)->GetUnwrapLines();
    return lines.empty() ? "" : UTF16ToUTF8(lines[0]);
  }
  void OpenStatusPage() {
    auto* entry = Find<TzrListBoxItem>("ListBoxItem8");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->ListBox() == TPeer::ListBox1(*Form)) << "the status page is not offered";
    Click(Scene, entry);
    ASSERT_TRUE(
        PumpMessagesUntil([&] { return TPeer::cbFirmware(*Form)->CheckParentVisible(); }, 2000));
  }
};

TEST_P(FirmwarePageWalk, ADemoSaysItHasNoDeviceAndItsEmptyListOpensAsAList) {
  StartWindow();
  ASSERT_NO_FATAL_FAILURE(PickDemo("BOAT_ESC DEMO-G60_HW1"));
  ASSERT_NO_FATAL_FAILURE(OpenStatusPage());
  const std::string demo = Shipped("firmware_demo"), none = Shipped("firmware_none");
  ASSERT_NE(demo, "?");
  ASSERT_NE(none, "?");
  EXPECT_EQ(Text(TPeer::eController(*Form)), demo);
  EXPECT_EQ(Text(TPeer::eHardware(*Form)), Shipped("firmware_demo_version"));
  EXPECT_EQ(Text(TPeer::eFirmware(*Form)), Shipped("firmware_demo_version"));

  TzrComboBox* list = TPeer::cbFirmware(*Form);
  ASSERT_EQ(list->Count(), 0);
  const unsigned long window = OpenList(Scene, list);
  ASSERT_NE(window, 0u) << "the list did not open";
  int width = 0, height = 0;
  ASSERT_TRUE(XWindowSize(window, width, height));
  EXPECT_GE(height, 18) << "the open list is " << height << " pixels high";
  EXPECT_GE(width, int(list->GetWidth()) - 2);
  TzrListBoxItem* line = list->GetEmptyLine();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(UTF16ToUTF8(line->GetText()), none);
  // The line is drawn: its pixels on the screen are not of one colour.
  const std::vector<unsigned> pixels = walk::ScreenPixels(list->GetPopup()->GetPopupScene(), line);
  ASSERT_FALSE(pixels.empty()) << "the line is not on the screen";
  EXPECT_NE(std::count(pixels.begin(), pixels.end(), pixels.front()), long(pixels.size()));

  // A click on the line chooses nothing and closes the list.
  Click(list->GetPopup()->GetPopupScene(), line);
  EXPECT_TRUE(PumpMessagesUntil([&] { return !list->GetPopup()->GetIsOpen(); }, 2000));
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(list->GetItemIndex(), -1);
}

// The database that knows the controller is held by another program for the
// whole connection: the window names that in the language in force, and
// once the lock is gone the next connection lists the firmware.
TEST_P(FirmwarePageWalk, ALockedModelDatabaseIsNamed) {
  auto model = std::make_unique<TSimController>("CAR_ESC", "DEMO-VL450SD", "CAR_3.0");
  model->Settings.assign(4832, 0);
  Adapter.Plug(std::move(model));
  const std::string path = (Folder.Path() / "car_settings.db3").string();
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
  const std::string locked = Shipped("db_locked");
  ASSERT_NE(locked, "?");

  StartWindow();
  std::string boxText;
  const auto answered = AnswerInfoBox(boxText);
  PickMenu(TPeer::ESCSpeedController1(*Form));
  EXPECT_TRUE(PumpMessagesUntil([&] { return TopMessage() == locked; }, 30000))
      << "the message area says \"" << TopMessage() << "\"";
  // A box comes, if at all, from the same step that writes the area.
  if (*answered) {
    EXPECT_EQ(boxText, locked);
  }
  EXPECT_EQ(TPeer::cbFirmware(*Form)->Count(), 0);

  sqlite3_close(holder);
  Click(Scene, TPeer::btnConnect(*Form));
  Click(Scene, TPeer::btnConnect(*Form));
  EXPECT_TRUE(PumpMessagesUntil([&] { return TPeer::cbFirmware(*Form)->Count() > 0; }, 30000))
      << "the firmware list stayed empty after the lock was let go";
}

// The database that knows the controller replaced by what is no file: a
// pipe, a folder, a socket, a link to /dev/zero. The start names it, and
// each connection names it in the language in force, as the other database
// faults are named, instead of leaving the firmware list empty without a word.
TEST_P(FirmwarePageWalk, ADatabaseThatIsNoFileIsNamed) {
  auto model = std::make_unique<TSimController>("CAR_ESC", "DEMO-VL450SD", "CAR_3.0");
  model->Settings.assign(4832, 0);
  Adapter.Plug(std::move(model));
  const std::string path = (Folder.Path() / "car_settings.db3").string();
  const std::string named = Shipped("db_not_file");
  ASSERT_NE(named, "?");

  std::string startBox, box;
  auto answered = AnswerInfoBox(startBox);
  for (const auto& kind : NoFileKinds()) {
    SCOPED_TRACE(kind.Kind);
    std::filesystem::remove_all(path);
    ASSERT_TRUE(kind.Make(path));
    if (!Form) {
      StartWindow();
      ASSERT_TRUE(PumpMessagesUntil([&] { return *answered; }, 20000)) << "the start said nothing";
      EXPECT_NE(startBox.find(path + "\n" + Shipped("file_not_file")), std::string::npos)
          << startBox;
      box.clear();
      answered = AnswerInfoBox(box);
      PickMenu(TPeer::ESCSpeedController1(*Form));
    } else {
      TPeer::eMessage(*Form)->Lines()->Clear();
      box.clear();
      answered = AnswerInfoBox(box);
      Click(Scene, TPeer::btnConnect(*Form));
      Click(Scene, TPeer::btnConnect(*Form));
    }
    EXPECT_TRUE(PumpMessagesUntil([&] { return TopMessage() == named; }, 30000))
        << "the message area says \"" << TopMessage() << "\"";
    if (*answered) {
      EXPECT_EQ(box, named);
    }
    EXPECT_EQ(TPeer::cbFirmware(*Form)->Count(), 0);
  }
}

// The upgrade button pressed with the mouse gives the keyboard to the
// firmware list: once the version's readme question is declined, the down
// key sent through X picks the list's next version.
TEST_P(FirmwarePageWalk, TheUpgradeGivesTheKeyboardToTheFirmwareList) {
  {
    std::ofstream filter(Folder.Path() / "car_version_control.ini", std::ios::app);
    for (const char* version : {"CAR_3.0", "CAR_3.1", "CAR_3.2"})
      filter << "chs" << version << "_readme=说明\neng" << version << "_readme=Notes\n";
  }
  auto model = std::make_unique<TSimController>("CAR_ESC", "DEMO-VL450SD", "CAR_3.0");
  model->Settings.assign(4832, 0);
  Adapter.Plug(std::move(model));
  StartWindow();
  PickMenu(TPeer::ESCSpeedController1(*Form));
  TzrComboBox* list = TPeer::cbFirmware(*Form);
  ASSERT_TRUE(PumpMessagesUntil([&] { return list->Count() >= 2; }, 30000))
      << "no firmware was listed";
  ASSERT_NO_FATAL_FAILURE(OpenStatusPage());
  list->SetItemIndex(0);
  ASSERT_TRUE(PumpMessagesUntil([&] { return TPeer::btnUpgrade(*Form)->GetEnabled(); }, 5000));
  // The readme question of the chosen version is declined: nothing is
  // installed, and the window takes keys again.
  WhileDialogShown([](GtkWidget* w) { return GTK_IS_MESSAGE_DIALOG(w); }, [](GtkWidget*) {},
                   [&] { Click(Scene, TPeer::btnUpgrade(*Form)); });
  ASSERT_TRUE(PumpMessagesUntil([&] { return gtk_widget_is_sensitive(Scene->Handle()); }, 5000));
  Key(XK_Down);
  EXPECT_EQ(list->GetItemIndex(), 1) << "the down key did not reach the firmware list";
}

INSTANTIATE_TEST_SUITE_P(Language, FirmwarePageWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
