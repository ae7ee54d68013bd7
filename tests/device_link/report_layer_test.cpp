// The device link's report layer on its own, against the simulated adapter:
// no window takes part, and the program links no window system.

#include <gtest/gtest.h>

#include <vector>

#include "tests/device_link/device_link_fixture.h"
#include "tests/support/DeviceLinkTestPeer.h"

namespace {

using ReportLayer = DeviceLinkFixture;

TEST_F(ReportLayer, AFrameReachesTheDeviceAndItsReplyComesBack) {
  const uint8_t handshake[] = {Controller->Start, 0, 255, Controller->End};
  ASSERT_TRUE(TDeviceLinkTestPeer::WriteReport(Link, handshake, 4));
  ASSERT_EQ(Device->Written.size(), 1u);
  EXPECT_EQ(Device->Written[0], std::vector<uint8_t>(handshake, handshake + 4));
  EXPECT_EQ(Controller->Handshakes, 1);

  uint8_t frame[TDeviceLink::kReportBufferSize] = {};
  int length = 0;
  ASSERT_TRUE(TDeviceLinkTestPeer::ReadReport(Link, frame, 200, &length));
  EXPECT_EQ(length, 4);
  EXPECT_TRUE(TDeviceLinkTestPeer::IsShortFrame(Link, frame, 1));
  EXPECT_EQ(View.Lost, 0);
}

// A report is a frame of the link only when both markers in force frame it
// at the length its identifier gives.
TEST_F(ReportLayer, OnlyReportsFramedByTheMarkersInForceAreFrames) {
  const uint8_t s = Controller->Start, e = Controller->End;
  struct Case {
    const char* name;
    std::vector<uint8_t> report;
    bool frame;
  };
  const Case cases[] = {
      {"short frame", {1, s, 1, 254, e}, true},
      {"other start marker", {1, 0xA8, 1, 254, e}, false},
      {"other end marker", {1, s, 1, 254, 0x8A}, false},
      {"end marker not where the identifier says", {2, s, 1, 254, e, 0, 0, 0, 0}, false},
      {"identifier alone", {1}, false},
  };
  for (const Case& c : cases) {
    Device->ReplyRaw(c.report);
    uint8_t frame[TDeviceLink::kReportBufferSize] = {};
    EXPECT_EQ(TDeviceLinkTestPeer::ReadReport(Link, frame, 50), c.frame) << c.name;
  }
  EXPECT_EQ(Device->Pending(), 0u);
}

// Whichever way the link meets a pulled adapter, the owner hears of it once
// and the link holds no handle of it any more.
TEST_F(ReportLayer, APulledAdapterIsReportedToTheOwnerOnReadAndOnWrite) {
  const uint8_t handshake[] = {Controller->Start, 0, 255, Controller->End};
  for (const bool writing : {false, true}) {
    SCOPED_TRACE(writing ? "write" : "read");
    View.Lost = 0;
    Link.Close();
    Device->SetPlugged(true);
    TDeviceLinkTestPeer::Device(Link) = hid::hid_open_path(Device->Path().c_str());
    ASSERT_TRUE(Link.AdapterOpen());
    Device->SetPlugged(false);
    uint8_t frame[TDeviceLink::kReportBufferSize] = {};
    const bool ok = writing ? TDeviceLinkTestPeer::WriteReport(Link, handshake, 4)
                            : TDeviceLinkTestPeer::ReadReport(Link, frame, 200);
    EXPECT_FALSE(ok);
    EXPECT_EQ(View.Lost, 1);
    EXPECT_FALSE(Link.AdapterOpen());
    // With no adapter, nothing more is tried and nothing more is reported.
    EXPECT_FALSE(TDeviceLinkTestPeer::WriteReport(Link, handshake, 4));
    EXPECT_FALSE(TDeviceLinkTestPeer::ReadReport(Link, frame, 200));
    EXPECT_EQ(View.Lost, 1);
  }
}

// What the adapter holds unread is taken off without waiting, the
// acknowledgements and refusals among it counted, anything else dropped.
TEST_F(ReportLayer, DrainingCountsHeldRepliesWithoutWaiting) {
  const uint8_t s = Controller->Start, e = Controller->End;
  Device->ReplyRaw({1, s, 2, 253, e});
  Device->ReplyRaw({1, 0xA8, 3, 252, 0x8A});  // another device's refusal
  Device->ReplyRaw({1, s, 3, 252, e});
  Device->ReplyRaw({1, s, 2, 253, e});
  const uint32_t before = GetTickCount();
  const auto drained = TDeviceLinkTestPeer::DrainInput(Link);
  EXPECT_EQ(drained.Acks, 2);
  EXPECT_EQ(drained.Naks, 1);
  EXPECT_EQ(Device->Pending(), 0u);
  EXPECT_EQ(GetTickCount(), before);
}

}  // namespace
