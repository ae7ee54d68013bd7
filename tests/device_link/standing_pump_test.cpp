// The link's waits count the device's silence only: window messages that
// stand still (a paused X server, a modal box) while the simulated adapter
// answers on time end no wait and hide no answer.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/device_link/device_link_fixture.h"

namespace {

constexpr int kStandPostDelay = 500;
constexpr uint32_t kStand = 5000;

class StandingPumpLink : public DeviceLinkFixture {
 protected:
  void SetUp() override {
    DeviceLinkFixture::SetUp();
    Controller->KeepWritesAt = 0;
  }
  void TearDown() override {
    SetMessagePump(nullptr);
    DeviceLinkFixture::TearDown();
  }
  // The pump stands still for kStand of the link's time whenever When says
  // so; Meanwhile runs first (what the device does while the program is away).
  void StandWhen(std::function<bool()> when, std::function<void()> meanwhile = {}) {
    SetMessagePump([this, when, meanwhile] {
      if (!when()) return;
      Stood = true;
      if (meanwhile) meanwhile();
      Clock.Advance(kStand);
    });
  }
  bool Stood = false;
};

// A connected command frame goes out after the messages stood still longer
// than the window its retries have (every pump stands until the device has
// heard from the program): the whole settings write goes through.
TEST_F(StandingPumpLink, ASettingsWriteGoesOnAfterThePumpStoodStill) {
  Link.Connect();
  Device->Written.clear();
  StandWhen([this] { return Device->Written.empty(); });
  EXPECT_EQ(Link.WriteSettings(), protocol::TResult::Done);
  EXPECT_TRUE(Stood);
  EXPECT_FALSE(Controller->LastWrite.empty());
  EXPECT_TRUE(Link.Connected());
}

// The device refuses the block at once after acknowledging its last chunk,
// while the program's messages stand still through the whole listen: the
// refusal is still heard. Without it, the block is taken.
TEST_F(StandingPumpLink, ARefusalThatCameWhileThePumpStoodIsHeard) {
  std::vector<uint8_t> data(100);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(7 + i);
  for (const bool refuses : {true, false}) {
    SCOPED_TRACE(refuses ? "refused" : "taken");
    Stood = false;
    bool taken = false;
    Controller->OnTaken = [&] { taken = true; };
    Link.Connect();
    // Once the block's acknowledgement has been read, the device's refusal
    // comes while the messages stand still.
    StandWhen([&] { return !Stood && taken && Device->Pending() == 0; },
              [&] {
                if (refuses) Device->Reply(SimShortFrame(Controller->Start, 3, Controller->End));
              });
    EXPECT_EQ(TDeviceLinkTestPeer::WriteBlock(Link, protocol::kWriteCommand, data.data(),
                                              kStandPostDelay, 100),
              !refuses);
    EXPECT_TRUE(Stood);
    Device->ClearPending();
  }
}

}  // namespace
