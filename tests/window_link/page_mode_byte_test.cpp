// The mode byte of the settings read and restore frames as the window's mode
// selector picks it. The frames themselves are the link's
// (tests/device_link/frames_test.cpp).

#include <gtest/gtest.h>

#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_text_box.h"
#include "link/Crc.h"
#include "scene/zr_strings.h"
#include "tests/window_link/link_fixture.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

class FrameTest : public LinkFixture {
 protected:
  void SetUp() override {
    PlugController();
    Arrive();
  }
  std::vector<uint8_t> Sent(uint8_t command) {
    Device->Written.clear();
    EXPECT_TRUE(TDeviceLinkTestPeer::SendCommand(TPeer::Link(*Form), command));
    return Device->Written.empty() ? std::vector<uint8_t>() : Device->Written.back();
  }
};

TEST_F(FrameTest, ModeByteFromTheModeSelector) {
  // The page's mode list, as the page build hands it over.
  auto* mode = new TzrStringComboBox(Form.get());
  mode->GetItems()->Add(u"a");
  mode->GetItems()->Add(u"b");
  TPeer::Pages(*Form).ModeRowMade(mode, new TzrTextBox(Form.get()));
  TPeer::PickPageMode(*Form);
  EXPECT_EQ(Sent(10)[5], 255);  // nothing selected
  mode->SetItemIndex(1);
  TPeer::PickPageMode(*Form);
  const std::vector<uint8_t> frame = Sent(10);
  EXPECT_EQ(frame[5], 1);
  const uint16_t crc = Crc16Ccitt(frame.data(), 6);
  EXPECT_EQ(frame[6], crc & 0xFF);
  EXPECT_EQ(frame[7], crc >> 8);
  TPeer::ScanMode(*Form) = true;
  EXPECT_EQ(Sent(10)[5], 255);
  // The connection start reads the settings without a mode.
  TPeer::ScanMode(*Form) = false;
  TPeer::LoadingSettings(*Form) = true;
  TPeer::PickPageMode(*Form);
  EXPECT_EQ(Sent(10)[5], 255);
}

}  // namespace
