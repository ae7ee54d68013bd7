// The link timer's handshake by the device link alone: the answer awaited
// pass after pass, the loss after the last pass, and the disconnect command
// while the connect switch is off. Results are read from what the simulated
// controller received and from the HID layer.

#include <gtest/gtest.h>

#include "tests/device_link/device_link_fixture.h"

namespace {

using Handshake = DeviceLinkFixture;
using THandshake = TDeviceLink::THandshake;

// Unanswered handshakes are sent again until the device answers.
TEST_F(Handshake, IsRepeatedUntilTheDeviceAnswers) {
  Controller->IgnoreHandshakes = 3;
  EXPECT_EQ(Link.Handshake(), THandshake::Answered);
  EXPECT_EQ(Controller->Handshakes, 4);
  EXPECT_TRUE(Link.AdapterOpen());
  EXPECT_EQ(View.Lost, 0);
}

// Twenty passes without an answer: the link lets the adapter go and forgets
// its path, so that the adapters are looked for again.
TEST_F(Handshake, TwentyUnansweredPassesLoseTheAdapter) {
  Controller->IgnoreHandshakes = 1000;
  Link.ListAdapters(nullptr);
  Link.PickAdapter(0);
  Link.Connect();
  EXPECT_EQ(Link.Handshake(), THandshake::Lost);
  EXPECT_EQ(Controller->Handshakes, 20);
  EXPECT_FALSE(Link.AdapterOpen());
  EXPECT_EQ(Link.DevicePath(), nullptr);
  EXPECT_FALSE(Link.Connected());
  EXPECT_EQ(Adapter.ExitCalls, 1);
  EXPECT_EQ(Adapter.InitCalls, 1);
}

// Turned off, the switch ends the connection that stood; the device is told
// once, whatever the number of ticks, and no handshake is sent; switched on
// again, the handshake resumes.
TEST_F(Handshake, SwitchedOffSendsTheDisconnectCommandOnce) {
  Link.Connect();
  Link.ConnectSwitchTurned(false);
  EXPECT_FALSE(Link.Connected());
  for (int tick = 0; tick < 3; ++tick) EXPECT_EQ(Link.Handshake(), THandshake::SwitchedOff);
  EXPECT_EQ(Controller->Disconnects, 1);
  EXPECT_EQ(Controller->Handshakes, 0);
  EXPECT_EQ(TDeviceLinkTestPeer::DisconnectSent(Link), 1);
  Link.ConnectSwitchTurned(true);
  EXPECT_EQ(Link.Handshake(), THandshake::Answered);
  EXPECT_EQ(Controller->Handshakes, 1);
}

// A new connection wished (a mode switch, a channel entered after a scan) is
// the link's: the next handshake drops the connection that stands, also one
// made after the wish, and is answered, so the owner starts the connection
// again; the wish is taken once. A dropped connection is down and its link
// lamp dark.
TEST_F(Handshake, AReconnectWishDropsTheStandingConnectionOnce) {
  Link.Connect();
  Link.Reconnect();
  Link.Connect();
  EXPECT_EQ(Link.Handshake(), THandshake::Answered);
  EXPECT_FALSE(Link.Connected());
  Link.Connect();
  EXPECT_EQ(Link.Handshake(), THandshake::Answered);
  EXPECT_TRUE(Link.Connected());
  EXPECT_EQ(Controller->Handshakes, 2);

  Link.Drop();
  EXPECT_FALSE(Link.Connected());
  EXPECT_FALSE(Link.LinkUp());
}

// A disconnect command the adapter does not take counts as not sent: the
// next tick sends it again.
TEST_F(Handshake, ADisconnectNotTakenIsSentAtTheNextTick) {
  Link.ConnectSwitchTurned(false);
  Device->RefuseWrites = -1;
  EXPECT_EQ(Link.Handshake(), THandshake::NotSent);
  EXPECT_EQ(TDeviceLinkTestPeer::DisconnectSent(Link), 0);
  Device->RefuseWrites = 0;
  EXPECT_EQ(Link.Handshake(), THandshake::SwitchedOff);
  EXPECT_EQ(Controller->Disconnects, 1);
}

// An arrival checks the open adapter with five handshakes; the last one's
// answer decides.
TEST_F(Handshake, ProbesSendFiveHandshakesAndTheLastAnswerDecides) {
  Controller->IgnoreHandshakes = 4;
  EXPECT_TRUE(Link.AnswersProbes());
  EXPECT_EQ(Controller->Handshakes, 5);
  Controller->IgnoreHandshakes = 5;
  EXPECT_FALSE(Link.AnswersProbes());
  EXPECT_EQ(Controller->Handshakes, 10);
}

}  // namespace
