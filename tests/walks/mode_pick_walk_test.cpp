// A product mode picked from the device menu with the mouse through the X
// server while the link timer's handshakes run: one connection, one read.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/vcl/Menus.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SimController.h"
#include "tests/walks/walk_fixture.h"

namespace {

class ModePickWalk : public walk::TWalk {};

// The program starts in the data link box's mode, whose markers a controller
// does not answer, so the link timer's handshakes run on. The speed
// controller's item picked meanwhile connects once and reads the device once.
TEST_P(ModePickWalk, OnePickOfTheControllerReadsTheDeviceOnce) {
  auto model = std::make_unique<TSimController>("BOAT_ESC", "DEMO-G60_HW1", "BOAT_1.0");
  model->Settings.assign(240, 0);
  TSimController* controller = model.get();
  Adapter.Plug(std::move(model));
  StartWindow();
  std::string told;
  const auto answered = AnswerInfoBox(told, 60000);
  PickMenu(TPeer::ESCSpeedController1(*Form));
  const auto connected = [&] { return TPeer::Connected(*Form) && !TPeer::LinkBusy(*Form); };
  ASSERT_TRUE(PumpMessagesUntil(connected, 60000)) << "the controller was not connected";
  const int handshakes = controller->Handshakes;
  EXPECT_TRUE(PumpMessagesUntil([&] { return controller->Handshakes >= handshakes + 5; }, 20000))
      << "the link timer stopped";
  EXPECT_EQ(controller->InfoRequests, 1);
  EXPECT_EQ(controller->SettingsRequests, 1);
}

INSTANTIATE_TEST_SUITE_P(Language, ModePickWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
