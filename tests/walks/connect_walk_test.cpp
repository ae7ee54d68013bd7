// The connect button of the controller mode pressed with the mouse through
// the X server: the link is switched off and on, the button names the next
// press, and switched off the window shows the device gone; a connection's
// identity read shows the busy cursor; no progress window stands beside the
// box that tells a page outdated; a data-link mode selects its first page's
// entry.

#include <glib.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frmInfo.h"
#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_text_box.h"
#include "platform/hid/DeviceNotifier.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "tests/road/road_fixture.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SimController.h"
#include "tests/support/XInput.h"
#include "tests/walks/walk_fixture.h"

namespace {

class ConnectWalk : public walk::TWalk {};

TEST_P(ConnectWalk, TheConnectButtonSwitchesTheLinkOffAndOn) {
  StartWindow();
  // The program starts in a data-link mode, which has no connect button.
  PickMenu(TPeer::ESCSpeedController1(*Form));
  ASSERT_TRUE(TPeer::btnConnect(*Form)->CheckParentVisible());
  ASSERT_TRUE(TPeer::ConnectSwitch(*Form));
  const std::string connect =
      TPeer::LangIni(*Form)->ReadString("common", std::string(Lang()) + "Connect", "?");
  ASSERT_NE(connect, "?");
  Click(Scene, TPeer::btnConnect(*Form));
  EXPECT_FALSE(TPeer::ConnectSwitch(*Form));
  EXPECT_EQ(UTF16ToUTF8(TPeer::btnConnect(*Form)->GetText()), connect);
  Click(Scene, TPeer::btnConnect(*Form));
  EXPECT_TRUE(TPeer::ConnectSwitch(*Form));
  EXPECT_NE(UTF16ToUTF8(TPeer::btnConnect(*Form)->GetText()), connect);
}

// The switch turned off while a controller is connected: the device hears
// the disconnect command once, and the window shows it gone at once and
// after every tick: the identity boxes, the firmware list and Upgrade
// disabled, and the first page, however often the user opens another.
// Turned on again, a new connection reads the device.
TEST_P(ConnectWalk, SwitchedOffWhileConnectedTheDeviceIsShownGone) {
  auto model = std::make_unique<TSimController>("CAR_ESC", "DEMO-VL450SD", "CAR_3.0");
  model->Settings.assign(4832, 0);
  TSimController* controller = model.get();
  Adapter.Plug(std::move(model));
  StartWindow();
  PickMenu(TPeer::ESCSpeedController1(*Form));
  const auto upgradable = [&] {
    return TPeer::Settled(*Form) && TPeer::cbFirmware(*Form)->Count() > 0 &&
           TPeer::btnUpgrade(*Form)->GetEnabled();
  };
  ASSERT_TRUE(PumpMessagesUntil(upgradable, 30000)) << "the controller was not connected";
  const auto statusPageOpen = [&] {
    return TPeer::ListBox1(*Form)->GetSelected() == TPeer::ListBoxItem8(*Form);
  };
  Click(Scene, TPeer::ListBoxItem8(*Form));
  ASSERT_TRUE(statusPageOpen());

  const int disconnects = controller->Disconnects;
  Click(Scene, TPeer::btnConnect(*Form));
  const auto shownGone = [&] {
    for (TzrControl* control : std::initializer_list<TzrControl*>{
             TPeer::eController(*Form), TPeer::eHardware(*Form), TPeer::eFirmware(*Form),
             TPeer::cbFirmware(*Form), TPeer::btnUpgrade(*Form)})
      if (control->GetEnabled()) return false;
    return TPeer::ListBox1(*Form)->GetItemIndex() == 0;
  };
  EXPECT_TRUE(
      PumpMessagesUntil([&] { return controller->Disconnects > disconnects && shownGone(); }, 5000))
      << "the status page stays usable with the switch off";
  for (int again = 0; again < 2; ++again) {
    Click(Scene, TPeer::ListBoxItem8(*Form));
    EXPECT_TRUE(PumpMessagesUntil([&] { return !statusPageOpen() && shownGone(); }, 5000))
        << "the next tick did not show the disconnected display";
  }
  EXPECT_EQ(controller->Disconnects, disconnects + 1) << "the device is told once";

  const int identityReads = controller->InfoRequests;
  Click(Scene, TPeer::btnConnect(*Form));
  const auto readAgain = [&] { return controller->InfoRequests > identityReads && upgradable(); };
  EXPECT_TRUE(PumpMessagesUntil(readAgain, 30000))
      << "switched on, the controller was not connected again";
}

// A controller plugged in with the pointer over the window: while its
// identity is read the X server shows another cursor there (the hourglass),
// and the one it showed before once the connection has started.
TEST_P(ConnectWalk, TheIdentityReadShowsTheHourglass) {
  StartWindow();
  PickMenu(TPeer::ESCSpeedController1(*Form));
  int x = 0, y = 0;
  ASSERT_TRUE(XWidgetPoint(Scene->Handle(), Scene->GetWidth() / 2, Scene->GetHeight() / 2, x, y));
  XMoveTo(x, y);
  WaitHandled();
  const unsigned long before = XShownCursorSerial();
  ASSERT_NE(before, 0u) << "the X server does not tell its cursor";

  auto model = std::make_unique<TSimController>("BOAT_ESC", "DEMO-G60_HW1", "BOAT_1.0");
  TSimController* controller = model.get();
  std::vector<unsigned long> during;
  controller->OnInfoRequest = [&] { during.push_back(XShownCursorSerial()); };
  std::string told;
  const auto answered = AnswerInfoBox(told, 60000);
  TSimDevice& device = Adapter.Plug(std::move(model));
  TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Arrival, device.Path());
  ASSERT_TRUE(PumpMessagesUntil([&] { return TPeer::Connected(*Form); }, 30000))
      << "the controller was not connected";
  ASSERT_FALSE(during.empty());
  for (unsigned long shown : during) EXPECT_NE(shown, before) << "no busy cursor during the read";
  EXPECT_TRUE(PumpMessagesUntil([&] { return XShownCursorSerial() == before; }, 5000))
      << "the busy cursor stayed";
}

// A controller that has more settings than the page knows, plugged in while
// the window serves the data link, and the controller mode picked while the
// link still shakes hands with the box's markers: the handshake answers in
// the new mode and the connection starts, and the reconnect the pick asked
// for starts it once more, each start reading the identity and the settings.
// The box that tells the page outdated comes once for the connection, the
// defaults' read-back within it included; a new connection (the adapter
// plugged in again) tells it again.
TEST_P(ConnectWalk, AnOutdatedPageIsToldOncePerConnection) {
  StartWindow();
  auto model = std::make_unique<TSimController>("BOAT_ESC", "DEMO-G60_HW1", "BOAT_1.0");
  TSimController* controller = model.get();
  controller->Settings.assign(240, 0);
  controller->Settings[1] = 40;  // 40 settings; the page knows 36
  const std::string outdated =
      TPeer::LangIni(*Form)->ReadString("common", std::string(Lang()) + "please_upgrade_soft", "?");
  ASSERT_NE(outdated, "?");
  // The pick comes from the menu while a tick's handshake runs.
  struct TPick {
    TfrmInterface* Form;
    bool Done = false;
  } pick{Form};
  g_timeout_add(
      10,
      [](gpointer data) -> gboolean {
        auto* p = static_cast<TPick*>(data);
        if (!TPeer::Polling(*p->Form)) return G_SOURCE_CONTINUE;
        road::PickMenu(TPeer::ESCSpeedController1(*p->Form));
        p->Done = true;
        return G_SOURCE_REMOVE;
      },
      &pick);
  TSimDevice& device = Adapter.Plug(std::move(model));
  TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Arrival, device.Path());
  const auto connected = [&] { return TPeer::Connected(*Form) && !TPeer::LinkBusy(*Form); };
  for (int connection = 1; connection <= 2; ++connection) {
    SCOPED_TRACE("connection " + std::to_string(connection));
    const int identityReads = controller->InfoRequests;
    std::string first, second;
    const auto answered = AnswerInfoBox(first, 60000);
    if (connection == 2) {
      Adapter.Unplug(device);
      TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Removal, device.Path());
      device.SetPlugged(true);
      TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Arrival, device.Path());
    }
    ASSERT_TRUE(PumpMessagesUntil([&] { return *answered && connected(); }, 60000))
        << "the controller was not connected and told as outdated";
    ASSERT_TRUE(pick.Done);
    EXPECT_EQ(first, outdated);
    // The link timer goes on with the connection; no second box comes.
    const auto again = AnswerInfoBox(second, 60000);
    const int handshakes = controller->Handshakes;
    PumpMessagesUntil([&] { return controller->Handshakes >= handshakes + 20; }, 10000);
    EXPECT_FALSE(*again) << "a second box: " << second;
    if (connection == 1) {
      // The pick lands within a handshake or between two: either way the
      // device is connected and read once.
      EXPECT_EQ(controller->InfoRequests - identityReads, 1) << "one pick, one read";
      // The defaults read the settings back within the same connection: the
      // box that comes tells their outcome, and no box tells the page again.
      std::string outcome, more;
      const auto outcomeTold = AnswerInfoBox(outcome, 60000);
      ASSERT_TRUE(
          PumpMessagesUntil([&] { return TPeer::btnDefault(*Form)->GetAbsoluteEnabled(); }, 5000));
      const int defaults = controller->Defaults;
      Click(Scene, TPeer::btnDefault(*Form));
      ASSERT_TRUE(PumpMessagesUntil([&] { return *outcomeTold && connected(); }, 60000))
          << "the defaults told nothing";
      EXPECT_EQ(controller->Defaults, defaults + 1);
      EXPECT_NE(outcome, outdated) << "the defaults told the outdated page again";
      const auto moreTold = AnswerInfoBox(more, 60000);
      const int after = controller->Handshakes;
      PumpMessagesUntil([&] { return controller->Handshakes >= after + 20; }, 10000);
      EXPECT_FALSE(*moreTold) << "another box after the defaults: " << more;
    }
    EXPECT_TRUE(TPeer::Connected(*Form));
    EXPECT_TRUE(TPeer::Pages(*Form).Outdated());
  }
}

// The box that tells the page outdated follows a settings read, whose
// progress window ("Working, please wait...") has gone by then: after the
// connection's read, after a re-plug and after the defaults' read-back no
// other window of the program stands on the screen beside the box.
TEST_P(ConnectWalk, TheOutdatedPageBoxStandsOverNoProgressWindow) {
  auto model = std::make_unique<TSimController>("BOAT_ESC", "DEMO-G60_HW1", "BOAT_1.0");
  TSimController* controller = model.get();
  controller->Settings.assign(240, 0);
  controller->Settings[1] = 40;  // 40 settings; the page knows 36
  TSimDevice& device = Adapter.Plug(std::move(model));
  StartWindow();
  const std::string outdated =
      TPeer::LangIni(*Form)->ReadString("common", std::string(Lang()) + "please_upgrade_soft", "?");
  ASSERT_NE(outdated, "?");
  const auto connected = [&] { return TPeer::Connected(*Form) && !TPeer::LinkBusy(*Form); };
  for (const std::string step : {"connection", "re-plug"}) {
    SCOPED_TRACE(step);
    std::string told;
    std::vector<std::string> beside;
    const auto answered = AnswerInfoBox(told, beside, 60000);
    if (step == "connection") {
      PickMenu(TPeer::ESCSpeedController1(*Form));
    } else {
      Adapter.Unplug(device);
      TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Removal, device.Path());
      device.SetPlugged(true);
      TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Arrival, device.Path());
    }
    ASSERT_TRUE(PumpMessagesUntil([&] { return *answered; }, 60000)) << "no box came";
    EXPECT_EQ(told, outdated);
    std::string windows;
    for (const std::string& title : beside) windows += " " + title;
    EXPECT_TRUE(beside.empty()) << "beside the box:" << windows;
    ASSERT_TRUE(PumpMessagesUntil(connected, 60000));
  }
}

// Default pressed on a group page whose page turns out outdated: the
// read-back sends the user to the first entry's page. The entry highlighted,
// the page shown and the help panel agree: the first entry, its page alone,
// and no item's help left from the group page.
TEST_P(ConnectWalk, AnOutdatedReadBackShowsThePageOfTheEntryHighlighted) {
  auto model = std::make_unique<TSimController>("BOAT_ESC", "DEMO-G60_HW1", "BOAT_1.0");
  TSimController* controller = model.get();
  controller->Settings.assign(240, 0);
  controller->Settings[1] = 40;  // 40 settings; the page knows 36
  Adapter.Plug(std::move(model));
  StartWindow();
  const auto connected = [&] { return TPeer::Connected(*Form) && !TPeer::LinkBusy(*Form); };
  std::string told;
  const auto answered = AnswerInfoBox(told, 60000);
  PickMenu(TPeer::ESCSpeedController1(*Form));
  ASSERT_TRUE(PumpMessagesUntil([&] { return *answered && connected(); }, 60000));
  const auto helpShown = [&] {
    auto* layout = Form->FindComponent("helpLayout");
    for (int i = 0; i < Form->ComponentCount(); ++i)
      if (auto* label = dynamic_cast<TzrLabel*>(Form->Component(i)))
        if (label->GetParent() == layout && !label->GetText().empty()) return true;
    return false;
  };
  auto* group = Find<TzrListBoxItem>("ListBoxItem2");
  Click(Scene, group);
  ASSERT_EQ(TPeer::ListBox1(*Form)->GetSelected(), group);
  ASSERT_TRUE(TPeer::tabLayout(*Form)[1]->GetVisible());
  Find<TzrControl>("cbItem0")->SetFocus();
  ASSERT_TRUE(helpShown()) << "the item's help did not show";

  std::string outcome;
  const auto outcomeTold = AnswerInfoBox(outcome, 60000);
  ASSERT_TRUE(
      PumpMessagesUntil([&] { return TPeer::btnDefault(*Form)->GetAbsoluteEnabled(); }, 5000));
  const int defaults = controller->Defaults;
  Click(Scene, TPeer::btnDefault(*Form));
  ASSERT_TRUE(PumpMessagesUntil([&] { return *outcomeTold && connected(); }, 60000));
  ASSERT_EQ(controller->Defaults, defaults + 1);
  EXPECT_EQ(TPeer::ListBox1(*Form)->GetSelected(), TPeer::ListBoxItem1(*Form));
  for (int k = 0; k < 13; ++k) {
    if (TzrLayout* page = TPeer::tabLayout(*Form)[k]) {
      EXPECT_EQ(page->GetVisible(), k == 0) << "page " << k + 1;
    }
  }
  EXPECT_FALSE(helpShown()) << "the group page's help stays beside the first page";
}

// A data-link mode picked while a controller's second group is open shows
// the first page with its own entry selected, never the entry of a page that
// is not shown.
TEST_P(ConnectWalk, ADataLinkModeSelectsTheEntryOfTheFirstPage) {
  auto model = std::make_unique<TSimController>("CAR_ESC", "DEMO-VL450SD", "CAR_3.0");
  model->Settings.assign(4832, 0);
  Adapter.Plug(std::move(model));
  StartWindow();
  for (TMenuItem* dataLink : {TPeer::DATALINK2(*Form), TPeer::DATALINK5(*Form)}) {
    SCOPED_TRACE(dataLink->GetName());
    PickMenu(TPeer::ESCSpeedController1(*Form));
    auto* second = Find<TzrListBoxItem>("ListBoxItem3");
    const auto offered = [&] {
      return TPeer::Settled(*Form) && second->ListBox() == TPeer::ListBox1(*Form);
    };
    ASSERT_TRUE(PumpMessagesUntil(offered, 30000)) << "the controller's groups were not offered";
    Click(Scene, second);
    // A click that selected another entry names it, and where the second stood.
    TzrListBoxItem* selected = TPeer::ListBox1(*Form)->GetSelected();
    ASSERT_EQ(selected, second) << "selected " << (selected ? selected->GetName() : "nothing")
                                << "; the second group's entry at y "
                                << second->GetPosition()->GetY() << ", shown "
                                << second->CheckParentVisible();
    PickMenu(dataLink);
    EXPECT_EQ(TPeer::ListBox1(*Form)->GetSelected(), TPeer::ListBoxItem1(*Form));
    EXPECT_TRUE(TPeer::tabLayout(*Form)[0]->GetVisible()) << "the first page is not shown";
    EXPECT_FALSE(TPeer::tabLayout(*Form)[2]->GetVisible());
  }
}

INSTANTIATE_TEST_SUITE_P(Language, ConnectWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
