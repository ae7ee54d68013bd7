// The firmware images written by the device link alone to a simulated boot
// loader: what it received, in which order, and each way the transfer fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/device_link/device_link_fixture.h"
#include "tests/support/DeviceLinkTestPeer.h"
#include "tests/support/SimBootloader.h"

namespace {

using protocol::TUpgradeResult;

constexpr uint8_t kFirstImage = 12;
constexpr uint8_t kSecondImage = 4;

class FirmwareImages : public DeviceLinkFixture {
 protected:
  // The base fixture has already opened its own controller, so that handle is closed before the
  // boot loader is plugged in as a further device. Device now points to the boot loader, while
  // Controller still points to the first model. The link is connected here because an unconnected
  // one ends the transfer with Stopped.
  void SetUp() override {
    DeviceLinkFixture::SetUp();
    Link.Close();
    auto model = std::make_unique<TSimBootloader>("BOAT_ESC", "HW1", "FW1");
    Loader = model.get();
    Device = &Adapter.Plug(std::move(model));
    TDeviceLinkTestPeer::Device(Link) = hid::hid_open_path(Device->Path().c_str());
    ASSERT_TRUE(Link.AdapterOpen());
    Link.Connect();
    First = Image(100, 1);
    Second = Image(40, 7);
  }
  static std::vector<uint8_t> Image(size_t n, int step) {
    std::vector<uint8_t> image(n);
    // The steps differ so that the images cannot be mistaken for each other: the first runs 11,
    // 12, 13, the second 11, 18, 25.
    for (size_t i = 0; i < n; ++i) image[i] = static_cast<uint8_t>(i * step + 11);
    return image;
  }
  // Position in the written frames of the first (or last) frame of command.
  long Position(uint8_t command, bool last) const {
    const auto& w = Device->Written;
    // The size test keeps four-byte frames such as the handshake out and makes reading f[1] valid.
    const auto is = [&](const std::vector<uint8_t>& f) { return f.size() >= 8 && f[1] == command; };
    // Without a match the first position is the number of written frames, and the last position is
    // -1. With a match at index 5 of 10 frames, the reverse search leaves 6 frames up to rend, and
    // 6 - 1 gives 5 again.
    if (!last) return std::find_if(w.begin(), w.end(), is) - w.begin();
    return static_cast<long>(w.rend() - std::find_if(w.rbegin(), w.rend(), is)) - 1;
  }

  TSimBootloader* Loader = nullptr;
  std::vector<uint8_t> First, Second;
};

TEST_F(FirmwareImages, BothImagesLandInOrderEachAfterItsHandshake) {
  Loader->ExpectFirst = First;
  Loader->ExpectSecond = Second;
  Loader->NewFirmware = "FW2";

  ASSERT_EQ(Link.WriteFirmwareImages(First, Second), TUpgradeResult::Done);
  EXPECT_EQ(Loader->FirstImage, First);
  EXPECT_EQ(Loader->SecondImage, Second);
  EXPECT_TRUE(Loader->FirstDone);
  EXPECT_TRUE(Loader->SecondDone);
  EXPECT_EQ(Loader->Restarts, 1);

  const auto& w = Device->Written;
  const long firstStart = Position(kFirstImage, false);
  const long firstEnd = Position(kFirstImage, true);
  const long secondStart = Position(kSecondImage, false);
  // The count further down walks from firstEnd to secondStart, so it needs this order to be a
  // valid range.
  ASSERT_LT(firstEnd, secondStart);
  EXPECT_TRUE(SimIsShortFrame(w[firstStart - 1], 0));
  EXPECT_TRUE(SimIsShortFrame(w[secondStart - 1], 0));
  // Between the images: the wait for the restarted device's handshake, then
  // the second image's own.
  EXPECT_EQ(std::count_if(w.begin() + firstEnd, w.begin() + secondStart,
                          [](const auto& f) { return SimIsShortFrame(f, 0); }),
            2);
}

TEST_F(FirmwareImages, EachFailureNamesItsStep) {
  // Setup brings about one failure just before the transfer. SecondSent tells whether frames of
  // the second image are expected on the wire at all, which is so only when that image itself is
  // refused.
  struct TCase {
    const char* Name;
    std::function<void(TSimBootloader&, TSimDevice&, TDeviceLink&)> Setup;
    TUpgradeResult Result;
    bool SecondSent;
  };
  const TCase cases[] = {
      {"silent device", [](TSimBootloader& l, auto&, auto&) { l.Silent = true; },
       TUpgradeResult::Unanswered, false},
      {"first image refused", [](TSimBootloader& l, auto&, auto&) { l.FailFirst = true; },
       TUpgradeResult::FirstImageFailed, false},
      {"second image refused", [](TSimBootloader& l, auto&, auto&) { l.FailSecond = true; },
       TUpgradeResult::SecondImageFailed, true},
      {"adapter takes no write", [](auto&, TSimDevice& d, auto&) { d.RefuseWrites = -1; },
       TUpgradeResult::ConnectNotSent, false},
      {"not connected", [](auto&, auto&, TDeviceLink& k) { k.Disconnect(); },
       TUpgradeResult::Stopped, false},
      {"link not held", [this](auto&, auto&, auto&) { View.Busy = false; }, TUpgradeResult::Stopped,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TSimBootloader fresh("BOAT_ESC", "HW1", "FW1");
    *Loader = fresh;
    // Each case undoes what an earlier Setup may have left: refused writes, a dropped connection
    // or a view that is no longer busy. This has to come before c.Setup, or the failure would be
    // wiped out again.
    Device->RefuseWrites = 0;
    Device->Written.clear();
    Link.Connect();
    View.Busy = true;
    c.Setup(*Loader, *Device, Link);

    EXPECT_EQ(Link.WriteFirmwareImages(First, Second), c.Result);
    EXPECT_FALSE(Loader->SecondDone);
    // Position gives the number of written frames when nothing matches, so a smaller value means
    // that a second image frame went out.
    EXPECT_EQ(Position(kSecondImage, false) < static_cast<long>(Device->Written.size()),
              c.SecondSent);
    Device->ClearPending();
  }
}

// A silent device is given up on after 20 handshakes.
TEST_F(FirmwareImages, ASilentDeviceGetsTwentyHandshakes) {
  Loader->Silent = true;
  EXPECT_EQ(Link.WriteFirmwareImages(First, Second), TUpgradeResult::Unanswered);
  // Twenty is the exact number of handshakes, and no image frame may follow them.
  EXPECT_EQ(Loader->ConnectTicks.size(), 20u);
  EXPECT_TRUE(Loader->ImageFrames.empty());
}

TEST_F(FirmwareImages, TheHandshakeWaitEndsAfterFiveSecondsOfSilence) {
  Loader->Silent = true;
  // The ticks come from the fixture's virtual clock, so the test does not really take five
  // seconds.
  const uint32_t start = GetTickCount();
  Link.WaitForHandshake();
  const uint32_t waited = GetTickCount() - start;
  EXPECT_GE(waited, 5000u);
  EXPECT_LT(waited, 5500u);
  EXPECT_FALSE(Loader->ConnectTicks.empty());

  Loader->Silent = false;
  // Cleared so that the count below covers the second wait alone.
  Loader->ConnectTicks.clear();
  Link.WaitForHandshake();
  EXPECT_EQ(Loader->ConnectTicks.size(), 1u);  // answered: the wait ends at once
}

}  // namespace
