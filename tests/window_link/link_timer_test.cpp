// The real link timer on the system clock: its worker thread hands every tick
// to the GUI thread, and the tick's handler switches that very timer off and
// on while a connection starts. The other link tests tick by hand on the
// virtual clock; this one lets the timer run the cycle by itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "controls/XwTimer.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SimAdapter.h"
#include "tests/support/SimController.h"
#include "tests/support/Waits.h"

namespace {

// Turns of the pump (each waits 1 ms at least): far beyond what the cycle
// needs (well under a second), so only a hang misses it.
constexpr int kTurns = 30000;

TEST(LinkTimer, ConnectsReadsSettingsAndKeepsTheLinkAlive) {
  TSimAdapter adapter;
  auto model = std::make_unique<TSimController>("CAR_ESC", "VL46_SL01", "V1.2.3");
  TSimController& controller = *model;
  adapter.Plug(std::move(model));
  auto form = std::make_unique<TfrmInterface>(nullptr);
  // Without a page definition for the model the page asks for a newer
  // program once the settings are shown: the box is answered at once.
  TfrmInfo::ModalHandler = [](TfrmInfo&) { return static_cast<int>(mrOk); };
  TPeer::HidCtlDeviceArrival(*form);
  ASSERT_TRUE(TPeer::LinkTimerEnabled(*form));

  int handshakesAtConnect = -1;
  PumpMessagesUntil(
      [&] {
        if (handshakesAtConnect < 0 && TPeer::Connected(*form) && TPeer::SettingsRead(*form))
          handshakesAtConnect = controller.Handshakes;
        // Three ticks of keep-alive after the connection start.
        return handshakesAtConnect >= 0 && controller.Handshakes >= handshakesAtConnect + 3;
      },
      kTurns);

  ASSERT_GE(handshakesAtConnect, 0) << "no connection within the bound";
  EXPECT_GE(controller.Handshakes, handshakesAtConnect + 3) << "the link timer stopped";
  EXPECT_EQ(TPeer::Identity(*form).Model, "CAR_ESC");
  EXPECT_EQ(TPeer::Identity(*form).Hardware, "VL46_SL01");
  EXPECT_EQ(controller.InfoRequests, 1);
  EXPECT_EQ(controller.SettingsRequests, 1);
  EXPECT_TRUE(TPeer::Connected(*form));
  EXPECT_TRUE(TPeer::LinkTimerEnabled(*form));
  EXPECT_TRUE(
      std::equal(controller.Settings.begin(), controller.Settings.end(), form->SettingsBuffer()));
  form.reset();  // stops the timer's worker
  TfrmInfo::ModalHandler = nullptr;
}

}  // namespace
