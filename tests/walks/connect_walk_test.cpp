// The connect button of the controller mode pressed with the mouse through
// the X server: the link is switched off and on, and the button names the
// next press; a connection's identity read shows the busy cursor.

#include <glib.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/zr_buttons.h"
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
  PickMenu(Form->ESCSpeedController1);
  ASSERT_TRUE(Form->btnConnect->CheckParentVisible());
  ASSERT_TRUE(TPeer::ConnectSwitch(*Form));
  const std::string connect =
      Form->FLangIni->ReadString("common", std::string(Lang()) + "Connect", "?");
  ASSERT_NE(connect, "?");
  Click(Scene, Form->btnConnect);
  EXPECT_FALSE(TPeer::ConnectSwitch(*Form));
  EXPECT_EQ(UTF16ToUTF8(Form->btnConnect->GetText()), connect);
  Click(Scene, Form->btnConnect);
  EXPECT_TRUE(TPeer::ConnectSwitch(*Form));
  EXPECT_NE(UTF16ToUTF8(Form->btnConnect->GetText()), connect);
}

// A controller plugged in with the pointer over the window: while its
// identity is read the X server shows another cursor there (the hourglass),
// and the one it showed before once the connection has started.
TEST_P(ConnectWalk, TheIdentityReadShowsTheHourglass) {
  StartWindow();
  PickMenu(Form->ESCSpeedController1);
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
  Form->HidDeviceChanged(hid::TDeviceChange::Arrival, device.Path());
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
// The box that tells the page outdated comes once for the connection; a new
// connection (the adapter plugged in again) tells it again.
TEST_P(ConnectWalk, AnOutdatedPageIsToldOncePerConnection) {
  StartWindow();
  auto model = std::make_unique<TSimController>("BOAT_ESC", "DEMO-G60_HW1", "BOAT_1.0");
  TSimController* controller = model.get();
  controller->Settings.assign(240, 0);
  controller->Settings[1] = 40;  // 40 settings; the page knows 36
  const std::string outdated =
      Form->FLangIni->ReadString("common", std::string(Lang()) + "please_upgrade_soft", "?");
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
        road::PickMenu(p->Form->ESCSpeedController1);
        p->Done = true;
        return G_SOURCE_REMOVE;
      },
      &pick);
  TSimDevice& device = Adapter.Plug(std::move(model));
  Form->HidDeviceChanged(hid::TDeviceChange::Arrival, device.Path());
  const auto connected = [&] { return TPeer::Connected(*Form) && !TPeer::Busy(*Form); };
  for (int connection = 1; connection <= 2; ++connection) {
    SCOPED_TRACE("connection " + std::to_string(connection));
    const int identityReads = controller->InfoRequests;
    std::string first, second;
    const auto answered = AnswerInfoBox(first, 60000);
    if (connection == 2) {
      Adapter.Unplug(device);
      Form->HidDeviceChanged(hid::TDeviceChange::Removal, device.Path());
      device.SetPlugged(true);
      Form->HidDeviceChanged(hid::TDeviceChange::Arrival, device.Path());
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
      EXPECT_EQ(controller->InfoRequests - identityReads, 2) << "the pick's reconnect is kept";
    }
    EXPECT_TRUE(TPeer::Connected(*Form));
    EXPECT_TRUE(Form->Pages().Outdated());
  }
}

INSTANTIATE_TEST_SUITE_P(Language, ConnectWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
