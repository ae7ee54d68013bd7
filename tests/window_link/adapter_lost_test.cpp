// The window's side of an adapter pulled out while the link reads from it:
// the link and its state reset, and the adapters looked for again. The report
// layer itself is the link's (tests/device_link/crc_report_test.cpp).

#include <gtest/gtest.h>

#include <string>

#include "app/frmInterface.h"
#include "platform/vcl/ListBox.h"
#include "tests/window_link/link_fixture.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

class ReportTest : public LinkFixture {
 protected:
  void SetUp() override {
    PlugController();
    Arrive();
  }
  // The link reads one report, as every read of a transfer does.
  bool ReadOneReport() {
    uint8_t frame[48] = {};
    return TDeviceLinkTestPeer::ReadReport(TPeer::Link(*Form), frame, 150);
  }
};

TEST_F(ReportTest, PulledAdapterResetsTheLinkAndLooksAgain) {
  TPeer::Identity(*Form).Model = "CAR_ESC";
  TPeer::Connected(*Form) = true;
  const int initsBefore = Adapter.InitCalls;
  Adapter.Unplug(*Device);
  EXPECT_FALSE(ReadOneReport());
  EXPECT_EQ(TPeer::Device(*Form), nullptr);
  EXPECT_EQ(TPeer::DevicePath(*Form), nullptr);
  EXPECT_TRUE(TPeer::Identity(*Form).Model.empty());
  EXPECT_FALSE(TPeer::Connected(*Form));
  EXPECT_GT(Adapter.InitCalls, initsBefore);
  EXPECT_EQ(TPeer::DevListBox(*Form)->Count(), 0);
  EXPECT_FALSE(TPeer::LinkTimerEnabled(*Form));
}

TEST_F(ReportTest, PulledAdapterWithAnotherStillPluggedReopensThatOne) {
  TSimDevice& first = *Device;
  PlugController();
  first.UnplugAfterReads = 0;
  EXPECT_FALSE(ReadOneReport());
  EXPECT_EQ(TPeer::DevListBox(*Form)->Count(), 1);
  ASSERT_NE(TPeer::DevicePath(*Form), nullptr);
  EXPECT_EQ(std::string(TPeer::DevicePath(*Form)), Device->Path());
  EXPECT_NE(TPeer::Device(*Form), nullptr);
  EXPECT_TRUE(TPeer::LinkTimerEnabled(*Form));
}

}  // namespace
