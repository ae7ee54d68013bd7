// The settings read, write and factory defaults run by the device link alone
// against the simulated controller: the results are read from the device's
// memory and from the frames it received.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/device_link/device_link_fixture.h"
#include "tests/support/DeviceLinkTestPeer.h"

namespace {

using protocol::TResult;

// The general family's block (the fixture's controller): bytes 176 to 239.
constexpr int kBlockStart = 176;
constexpr int kBlockLength = 64;
constexpr uint8_t kUnread = 0xEE;

class SettingsTransfer : public DeviceLinkFixture {
 protected:
  std::vector<uint8_t> LinkSettings(size_t n) const {
    return {Link.SettingsBuffer(), Link.SettingsBuffer() + n};
  }
  int FramesOf(uint8_t command) const {
    return static_cast<int>(std::count_if(
        Device->Written.begin(), Device->Written.end(), [&](const std::vector<uint8_t>& f) {
          return f.size() >= 4 && f[0] == Controller->Start && f[1] == command;
        }));
  }
};

struct TTransferCase {
  const char* Name;
  std::function<void(TSimController&, TSimDevice&, TTestView&, TDeviceLink&)> Setup;
  TResult Result;
  int Handshakes;
};

TEST_F(SettingsTransfer, AReadBringsTheDeviceBlockIntoTheSettingsBuffer) {
  const TTransferCase cases[] = {
      {"answered at once", [](auto&, auto&, auto&, auto&) {}, TResult::Done, 1},
      {"three handshakes unanswered",
       [](TSimController& c, auto&, auto&, auto&) { c.IgnoreHandshakes = 3; }, TResult::Done, 4},
      {"no handshake answered",
       [](TSimController& c, auto&, auto&, auto&) { c.IgnoreHandshakes = 100; },
       TResult::Unanswered, 10},
      {"settings request unanswered",
       [](TSimController& c, auto&, auto&, auto&) { c.IgnoreSettings = true; }, TResult::ReadFailed,
       1},
      {"link not held", [](auto&, auto&, TTestView& v, auto&) { v.Busy = false; }, TResult::Stopped,
       0},
      {"adapter takes no write", [](auto&, TSimDevice& d, auto&, auto&) { d.RefuseWrites = -1; },
       TResult::ConnectNotSent, 0},
      // A block the device ends with an end frame holds none of its settings.
      {"end frame at the first chunk",
       [](TSimController& c, auto&, auto&, auto&) { c.ChunkFaults[0] = TChunkFault::EndFrame; },
       TResult::BlockShort, 1},
      {"end frame at chunk 3",
       [](TSimController& c, auto&, auto&, auto&) { c.ChunkFaults[3] = TChunkFault::EndFrame; },
       TResult::BlockShort, 1},
  };
  const size_t size = Controller->Settings.size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TSimController fresh("BOAT_ESC", "HW1", "FW1");
    *Controller = fresh;
    Device->RefuseWrites = 0;
    View.Busy = true;
    std::fill(Link.SettingsBuffer(), Link.SettingsBuffer() + kSettingsBufferSize, kUnread);
    c.Setup(*Controller, *Device, View, Link);

    EXPECT_EQ(Link.ReadSettings(), c.Result);
    EXPECT_EQ(Controller->Handshakes, c.Handshakes);
    if (c.Result == TResult::Done)
      EXPECT_EQ(LinkSettings(size), Controller->Settings);
    else
      EXPECT_EQ(LinkSettings(size), std::vector<uint8_t>(size, kUnread));
    Device->ClearPending();
  }
}

TEST_F(SettingsTransfer, AWriteSendsTheLayoutsBlock) {
  const TTransferCase cases[] = {
      {"taken", [](auto&, auto&, auto&, auto&) {}, TResult::Done, 1},
      {"refused by the device",
       [](TSimController& c, auto&, auto&, auto&) { c.RefuseBlocks = true; }, TResult::WriteFailed,
       1},
      {"no handshake answered",
       [](TSimController& c, auto&, auto&, auto&) { c.IgnoreHandshakes = 100; },
       TResult::Unanswered, 10},
      {"not connected", [](auto&, auto&, auto&, TDeviceLink& l) { l.Disconnect(); },
       TResult::Stopped, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TSimController fresh("BOAT_ESC", "HW1", "FW1");
    *Controller = fresh;
    Controller->KeepWritesAt = kBlockStart;
    const std::vector<uint8_t> before = Controller->Settings;
    Link.Connect();
    for (int i = 0; i < kSettingsBufferSize; ++i)
      Link.SettingsBuffer()[i] = static_cast<uint8_t>(i * 5 + 3);
    c.Setup(*Controller, *Device, View, Link);

    EXPECT_EQ(Link.WriteSettings(), c.Result);
    EXPECT_EQ(Controller->Handshakes, c.Handshakes);
    std::vector<uint8_t> expected = before;
    if (c.Result == TResult::Done)
      std::copy_n(Link.SettingsBuffer() + kBlockStart, kBlockLength,
                  expected.begin() + kBlockStart);
    EXPECT_EQ(Controller->Settings, expected);
    Device->ClearPending();
  }
}

TEST_F(SettingsTransfer, DefaultsAreRestoredAfterAHandshakeAndReadBack) {
  std::vector<uint8_t> factory(Controller->Settings.size());
  for (size_t i = 0; i < factory.size(); ++i) factory[i] = static_cast<uint8_t>(i ^ 0x5A);
  Controller->FactorySettings = factory;
  Link.Connect();

  ASSERT_EQ(Link.RestoreDefaults(), TResult::Done);
  EXPECT_EQ(Controller->Defaults, 1);
  // The handshake's connect command goes first, then the defaults command.
  ASSERT_GE(Device->Written.size(), 2u);
  EXPECT_TRUE(SimIsShortFrame(Device->Written[Device->Written.size() - 2], 0));
  EXPECT_EQ(Device->Written.back()[1], 10);
  ASSERT_EQ(Link.ReadSettings(), TResult::Done);
  EXPECT_EQ(LinkSettings(factory.size()), factory);
  EXPECT_TRUE(Link.Connected());
}

// The adapter pulled out once the device has taken what was sent (the
// written block, the defaults) and before its answer is read: the result
// says so, whatever the device holds; pulled out before the last chunk went,
// the write failed and the device keeps its block. The loss is the same
// whether a read finds it or the removal notice tells it first.
TEST_F(SettingsTransfer, AnAdapterPulledBeforeTheAnswerLeavesTheOutcomeOpen) {
  struct TCase {
    const char* Name;
    bool Defaults;
    int PullAtChunk;  // -1: once the device has taken it
    TResult Result;
  };
  const TCase cases[] = {
      {"write, pulled after the last chunk", false, -1, TResult::VerdictLost},
      {"write, pulled after chunk 1", false, 1, TResult::CutShort},
      {"defaults, pulled after command 10", true, -1, TResult::VerdictLost},
  };
  for (const auto& c : cases)
    for (const bool notice : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) +
                   (notice ? ", the removal noticed first" : ", a read fails"));
      TSimController fresh("BOAT_ESC", "HW1", "FW1");
      *Controller = fresh;
      Controller->KeepWritesAt = kBlockStart;
      Controller->FactorySettings.assign(Controller->Settings.size(), 0x77);
      const std::vector<uint8_t> before = Controller->Settings;
      Device->UnplugAfterReads = -1;
      Device->SetPlugged(true);
      Link.Close();
      Link.ListAdapters({});
      Link.PickAdapter(0);
      TDeviceLinkTestPeer::Device(Link) = hid::hid_open_path(Device->Path().c_str());
      ASSERT_TRUE(Link.AdapterOpen());
      Link.Connect();
      for (int i = 0; i < kSettingsBufferSize; ++i)
        Link.SettingsBuffer()[i] = static_cast<uint8_t>(i * 5 + 3);
      // Pulled now: a read that waits finds it, or the notice comes at the
      // next message pump, before any read, and the owner lets the adapter go.
      bool pulled = false;
      const auto pull = [&] {
        if (!notice) Device->UnplugAfterReads = 0;
        pulled = notice;
      };
      SetMessagePump([&] {
        if (!pulled) return;
        pulled = false;
        Device->SetPlugged(false);
        Link.RemovalNoticed(Device->Path());
        Link.Close();
        Link.ForgetAdapters();
      });
      Controller->OnTaken = pull;
      if (c.PullAtChunk >= 0) {
        Controller->OnTaken = nullptr;
        Device->ReplyFaults = [&](const std::vector<uint8_t>& answered,
                                  const std::vector<uint8_t>&) {
          if (SimIsChunk(answered, 8, c.PullAtChunk)) pull();
          return TReplyFault::None;
        };
      }
      const int lost = View.Lost;

      EXPECT_EQ(c.Defaults ? Link.RestoreDefaults() : Link.WriteSettings(), c.Result);
      SetMessagePump(nullptr);
      EXPECT_EQ(View.Lost, notice ? lost : lost + 1);
      EXPECT_FALSE(Device->Plugged());
      std::vector<uint8_t> expected = before;
      if (c.Defaults)
        expected = Controller->FactorySettings;
      else if (c.PullAtChunk < 0)
        std::copy_n(Link.SettingsBuffer() + kBlockStart, kBlockLength,
                    expected.begin() + kBlockStart);
      EXPECT_EQ(Controller->Settings, expected);
      Device->ReplyFaults = nullptr;
    }
}

TEST_F(SettingsTransfer, RefusedDefaultsEndTheConnectionAfterTenTries) {
  const std::vector<uint8_t> before = Controller->Settings;
  Controller->FactorySettings.assign(before.size(), 0);
  Controller->RefuseDefaults = true;
  Link.Connect();

  EXPECT_EQ(Link.RestoreDefaults(), TResult::Unanswered);
  EXPECT_EQ(FramesOf(10), 10);
  EXPECT_FALSE(Link.Connected());
  EXPECT_EQ(Controller->Settings, before);
}

TEST_F(SettingsTransfer, NoDefaultsWhileTheLinkLampIsOff) {
  Link.SetLinkUp(false);
  Link.Connect();
  EXPECT_EQ(Link.RestoreDefaults(), TResult::NoLink);
  EXPECT_TRUE(Device->Written.empty());
  EXPECT_EQ(Controller->Defaults, 0);
}

}  // namespace
