// The identity read (information block, device data, settings layout) and
// the settings read and write.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "app/frmInterface.h"
#include "app/frmProgress.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "controls/zr_objects.h"
#include "link/HardwareClass.h"
#include "scene/zr_ani.h"
#include "scene/zr_strings.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/window_link/link_fixture.h"

namespace {

using protocol::TResult;
using TRead = TDeviceLink::TIdentityRead;

// Fixture for the identity read. Each test plugs a simulated controller, shapes its information
// block, lets the device arrive and calls Read. The block holds text fields at 0 (firmware), 16
// (hardware) and 32 (model), followed by data at 48 and 64 whose use depends on the model.
class IdentityTest : public LinkFixture {
 protected:
  // Replaces the inherited set-up, so a test must call PlugController and Arrive itself and can
  // alter the information fields before the device arrives.
  void SetUp() override {}
  // Passing false for any accepts only the device already identified, as SameDeviceExpected shows.
  TDeviceLink::TIdentityRead Read(bool any = true) {
    TPeer::LinkBusy(*Form) = true;
    return TPeer::ReadDeviceInfo(*Form, any);
  }
  // Flattens the layout into a vector so that one EXPECT_EQ compares all six values. The order
  // here must match the rows of the table in LayoutByModelFamily.
  std::vector<int> Layout() const {
    const TSettingsLayout layout = TPeer::SettingsLayout(*Form);
    return {layout.Settings, layout.Length, layout.Value,
            layout.ModeInfo, layout.Limit,  layout.Default};
  }
  // Consecutive values make a misplaced copy visible: Bytes(200, 16) gives 200 to 215. The cast
  // wraps past 255, so a first of 250 would continue with 0 after six bytes.
  static std::vector<uint8_t> Bytes(uint8_t first, size_t count) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
  }
};

// Model and hardware together choose the layout: CAR_ESC gets 688 bytes from 48 with VL45_BSD01,
// but 64 bytes from 176 with VL46_SL01.
TEST_F(IdentityTest, LayoutByModelFamily) {
  const struct {
    const char* model;
    const char* hardware;
    std::vector<int> layout;
  } cases[] = {
      {"AIRPLANE", "H1", {0, 16, 7, 0, 0, 0}},
      {"AIRPLANE_PID_V2", "H1", {0, 16, 7, 0, 0, 0}},
      {"CAR_ESC", "VL45_BSD01", {48, 688, 64, 1376, 1424, 16}},
      {"CAR_ESC", "VELORIN_456", {48, 688, 64, 1376, 1424, 16}},
      {"CAR_ESC", "VL46_SL01", {176, 64, 192, 0, 96, 32}},
      {"Ardent_HV_V4", "H1", {48, 96, 64, 96, 144, 16}},
      {"Ardent_V4_FL", "H1", {48, 96, 64, 96, 144, 16}},
      {"BOAT_ESC", "VL80_YT", {176, 64, 192, 0, 96, 32}},
  };
  PlugController();
  Arrive();
  for (const auto& c : cases) {
    // One connection serves all rows, because every Read fetches the information block again.
    Controller->SetInfoField(32, c.model);
    Controller->SetInfoField(16, c.hardware);
    ASSERT_EQ(Read(), TRead::Accepted) << c.model;
    EXPECT_EQ(TPeer::Identity(*Form).Model, c.model);
    EXPECT_EQ(Layout(), c.layout) << c.model << " " << c.hardware;
  }
}

TEST_F(IdentityTest, TextFieldsAreTrimmedAndBounded) {
  PlugController();
  // The sixteen letters fill the field up to 47, so the read has to stop at the field's end and
  // not run on into the bytes at 48.
  Controller->SetInfoBytes(32, std::vector<uint8_t>(16, 'M'));  // no zero byte
  Controller->SetInfoField(16, "  HW 1\t ");
  // The leading control byte and the trailing blank are both dropped, while the blank inside "HW
  // 1" above survives.
  Controller->SetInfoField(0, "\x01V1.0 ");
  Arrive();
  ASSERT_EQ(Read(), TRead::Accepted);
  EXPECT_EQ(TPeer::Identity(*Form).Model, std::string(16, 'M'));
  EXPECT_EQ(TPeer::Identity(*Form).Hardware, "HW 1");
  EXPECT_EQ(TPeer::Identity(*Form).Firmware, "V1.0");
}

// Depending on the family, the 16 bytes at 48 go to the low half of the device data, to the high
// half, or nowhere. VL45_BSD01 also takes the 16 bytes at 64 as its high half.
TEST_F(IdentityTest, DeviceDataByFamily) {
  const std::vector<uint8_t> first = Bytes(100, 16), second = Bytes(200, 16);
  const struct {
    const char* model;
    const char* hardware;
    bool lowHalf, highHalfFromFirst, highHalfFromSecond;
  } cases[] = {
      {"CAR_ESC", "VELORIN_456", true, false, false}, {"CAR_ESC", "VL46_SL01", false, true, false},
      {"Ardent_V3", "X", false, true, false},         {"BOAT_ESC", "VL80__YT", false, true, false},
      {"CAR_ESC", "VL45_BSD01", true, false, true},   {"Ardent_V4", "X", false, true, false},
      {"ESC_OTHER", "X", false, false, false},
  };
  PlugController();
  Controller->SetInfoBytes(48, first);
  Controller->SetInfoBytes(64, second);
  Arrive();
  for (const auto& c : cases) {
    // Refilled for every row so that a copy left by the previous row can't satisfy this one. 0xEE
    // is 238, which occurs in neither 100 to 115 nor 200 to 215. sizeof spans the whole array only
    // while DeviceData yields the array itself and not a pointer.
    std::memset(TPeer::DeviceData(*Form), 0xEE, sizeof(TPeer::DeviceData(*Form)));
    Controller->SetInfoField(32, c.model);
    Controller->SetInfoField(16, c.hardware);
    ASSERT_EQ(Read(), TRead::Accepted);
    const uint8_t* data = TPeer::DeviceData(*Form);
    EXPECT_EQ(std::equal(first.begin(), first.end(), data), c.lowHalf) << c.model << c.hardware;
    EXPECT_EQ(std::equal(first.begin(), first.end(), data + 16), c.highHalfFromFirst)
        << c.model << c.hardware;
    EXPECT_EQ(std::equal(second.begin(), second.end(), data + 16), c.highHalfFromSecond)
        << c.model << c.hardware;
    if (!c.lowHalf) {
      EXPECT_EQ(data[0], 0xEE) << "the other half keeps its contents";
    }
  }
}

TEST_F(IdentityTest, ExtraIdentifier) {
  PlugController("VO_VAV_OVI_V5", "HW", "FW9");
  Controller->SetInfoField(48, "OVI-2_x");
  Arrive();
  ASSERT_EQ(Read(), TRead::Accepted);
  EXPECT_EQ(TPeer::Identity(*Form).ExtraId, "OVI-2_x");
  // The byte 0x80 makes the text unacceptable as an identifier, and the firmware text "FW9" takes
  // its place.
  Controller->SetInfoBytes(48, {'A', 0x80, 'B', 0});
  ASSERT_EQ(Read(), TRead::Accepted);
  EXPECT_EQ(TPeer::Identity(*Form).ExtraId, "FW9");
}

TEST_F(IdentityTest, SameDeviceExpected) {
  PlugController("CAR_ESC", "VL46_SL01");
  Arrive();
  ASSERT_EQ(Read(), TRead::Accepted);
  TPeer::Connected(*Form) = true;
  EXPECT_EQ(Read(false), TRead::Accepted);
  EXPECT_TRUE(TPeer::Connected(*Form));
  // A different hardware name is refused and ends the connection, yet the new identity and its
  // layout are already stored: the length goes from 64 to 688.
  Controller->SetInfoField(16, "VL45_BSD01");
  EXPECT_EQ(Read(false), TRead::Refused);
  EXPECT_FALSE(TPeer::Connected(*Form));
  EXPECT_EQ(TPeer::Identity(*Form).Hardware, "VL45_BSD01");
  EXPECT_EQ(TPeer::SettingsLayout(*Form).Length, 688);
}

TEST_F(IdentityTest, FailedReadChangesNothing) {
  PlugController("CAR_ESC", "VL46_SL01");
  Arrive();
  ASSERT_EQ(Read(), TRead::Accepted);
  Controller->IgnoreInfo = true;
  // The device's model changes as well, so finding "CAR_ESC" afterwards proves that the old
  // identity was kept.
  Controller->SetInfoField(32, "OTHER");
  EXPECT_EQ(Read(), TRead::Failed);
  EXPECT_EQ(TPeer::Identity(*Form).Model, "CAR_ESC");
  EXPECT_EQ(TPeer::SettingsLayout(*Form).Settings, 176);
}

class SettingsTest : public LinkFixture {
 protected:
  // Identity read and link lamp on, as after a connection start.
  void Ready(const char* model, const char* hardware) {
    // ASSERT_EQ below works only in a function returning void, so Ready has to stay void.
    Connect(model, hardware);
    ASSERT_EQ(TPeer::ReadDeviceInfo(*Form, true), TDeviceLink::TIdentityRead::Accepted);
    TPeer::Connected(*Form) = true;
    TPeer::Link(*Form).SetLinkUp(true);
  }
};

TEST_F(SettingsTest, DarkLampMeansNoTraffic) {
  Connect();
  TPeer::Identity(*Form).Model = "CAR_ESC";
  TPeer::Identity(*Form).Hardware = "VL46_SL01";
  TPeer::Connected(*Form) = true;
  // Drops the traffic of the connection start, so that the final check sees only what the settings
  // calls send.
  Device->Written.clear();
  EXPECT_EQ(TPeer::ReadSettings(*Form), TResult::NoLink);
  EXPECT_EQ(TPeer::WriteSettings(*Form), TResult::NoLink);
  TPeer::Link(*Form).SetLinkUp(true);
  // With the lamp now lit, an empty hardware name alone is enough to give NoLink.
  TPeer::Identity(*Form).Hardware.clear();
  EXPECT_EQ(TPeer::ReadSettings(*Form), TResult::NoLink);
  EXPECT_TRUE(Device->Written.empty());
}

TEST_F(SettingsTest, ReadFillsTheParameterBuffer) {
  Ready("CAR_ESC", "VL46_SL01");
  EXPECT_EQ(TPeer::ReadSettings(*Form), TResult::Done);
  EXPECT_TRUE(
      std::equal(Controller->Settings.begin(), Controller->Settings.end(), Form->SettingsBuffer()));
  EXPECT_FALSE(TPeer::ColorKeyAnimation1(*Form)->GetRunning());
}

TEST_F(SettingsTest, ReadResults) {
  Ready("CAR_ESC", "VL46_SL01");
  // More than the read will ever try: it gives up after ten handshakes and leaves the buffer as it
  // was.
  Controller->IgnoreHandshakes = 100;
  std::memset(Form->SettingsBuffer(), 0x11, 300);
  EXPECT_EQ(TPeer::ReadSettings(*Form), TResult::Unanswered);
  EXPECT_EQ(Controller->Handshakes, 10);
  EXPECT_EQ(Form->SettingsBuffer()[0], 0x11);
  Controller->IgnoreHandshakes = 0;
  // The connect command is answered again but the block is not, which separates ReadFailed from
  // Unanswered.
  Controller->IgnoreSettings = true;
  EXPECT_EQ(TPeer::ReadSettings(*Form), TResult::ReadFailed);
  EXPECT_EQ(Form->SettingsBuffer()[0], 0x11);
  Device->RefuseWrites = -1;
  EXPECT_EQ(TPeer::ReadSettings(*Form), TResult::ConnectNotSent);
  // Writes are still refused here, so Stopped shows that a cleared busy flag takes precedence over
  // ConnectNotSent.
  TPeer::LinkBusy(*Form) = false;
  EXPECT_EQ(TPeer::ReadSettings(*Form), TResult::Stopped);
}

// A reply that comes late, twice, cut short or after a stray acknowledgement,
// to the connect command or as the first, a middle or the closing chunk of
// the block: the buffer ends up holding the device's settings.
TEST_F(SettingsTest, ReadRepliesOutOfStepStillGiveTheDevicesSettings) {
  for (const auto& f : kSimReplyFaults)
    for (int chunk : {-1, 0, 7, 15}) {  // -1: the connect reply; 240 bytes end with chunk 15
      SCOPED_TRACE(std::string(f.Name) + " reply, chunk " + std::to_string(chunk));
      Ready("CAR_ESC", "VL46_SL01");
      // Multiplying by 11 gives 240 different bytes, since 11 and 256 share no factor, so a
      // swapped or repeated chunk shows up. Adding chunk changes the pattern between passes, so
      // the previous pass's buffer can't pass for a fresh read.
      for (size_t i = 0; i < Controller->Settings.size(); ++i)
        Controller->Settings[i] = static_cast<uint8_t>(i * 11 + chunk);
      // The lambda refers to this pass's chunk, so it must not be called once the pass is over.
      // The connect command is recognised as four bytes with a zero second byte.
      Device->ReplyFaults = SimFaultOnce(
          [&](const std::vector<uint8_t>& a, const std::vector<uint8_t>& r) {
            return chunk < 0 ? a.size() == 4 && a[1] == 0 : SimIsChunk(r, 9, chunk);
          },
          f.Fault);
      EXPECT_EQ(TPeer::ReadSettings(*Form), TResult::Done);
      EXPECT_TRUE(std::equal(Controller->Settings.begin(), Controller->Settings.end(),
                             Form->SettingsBuffer()));
      Adapter.Unplug(*Device);
    }
}

TEST_F(SettingsTest, LargeCarWriteSends688BytesFromPosition48) {
  Ready("CAR_ESC", "VL45_BSD01");
  // Fills beyond the block's end at 48 + 688 = 736. Position 67 starts as 67 * 3 = 201 and must
  // become the combo's 7 before the block is sent.
  for (int i = 0; i < 800; ++i) Form->SettingsBuffer()[i] = static_cast<uint8_t>(i * 3);
  auto* item = new TzrStringComboBox(Form.get());
  item->SetName("cbItem3");
  for (int i = 0; i < 10; ++i) item->GetItems()->Add(u"v");
  item->SetItemIndex(7);
  TPeer::PageDef(*Form).item = 4;  // item 3 is a value combo of the page
  TPeer::PageDef(*Form).items[3].mode = imCombo;
  TPeer::PageDef(*Form).tab = 1;
  TPeer::PageDef(*Form).tabs[0].group = "3";
  // The page's model, as the page's build makes it.
  TPeer::Pages(*Form).Model() = TParameterModel(
      TPeer::PageDef(*Form),
      ClassifyPage(TPeer::Identity(*Form).Model, TPeer::Identity(*Form).Hardware), false);
  // The progress window as the device takes the block: one, counting its bytes.
  float maximum = 0, value = 0;
  // The window is gone once WriteSettings returns, so its figures are sampled while the device
  // takes the block. Both start at 0, so the checks also fail if this is never called.
  Controller->OnTaken = [&] {
    ASSERT_NE(TPeer::ProgressForm(*Form), nullptr);
    maximum = TPeer::ProgressForm(*Form)->ProgressBar1->GetMax();
    value = TPeer::ProgressForm(*Form)->ProgressBar1->GetValue();
  };
  EXPECT_EQ(TPeer::WriteSettings(*Form), TResult::Done);
  EXPECT_EQ(maximum, 688);
  EXPECT_EQ(value, 688);
  // The size is settled first because std::equal would accept an empty or shortened block. The
  // collected 7 travels at offset 67 - 48 = 19.
  ASSERT_EQ(Controller->LastWrite.size(), 688u);
  EXPECT_EQ(Form->SettingsBuffer()[64 + 3], 7);  // collected from the page first
  EXPECT_TRUE(std::equal(Controller->LastWrite.begin(), Controller->LastWrite.end(),
                         Form->SettingsBuffer() + 48));
  EXPECT_EQ(TPeer::ProgressForm(*Form), nullptr);
}

TEST_F(SettingsTest, AirplaneWriteSends16BytesFromPosition0) {
  Ready("AIRPLANE_PID_V2", "H1");
  for (int i = 0; i < 16; ++i) Form->SettingsBuffer()[i] = static_cast<uint8_t>(0xC0 + i);
  EXPECT_EQ(TPeer::WriteSettings(*Form), TResult::Done);
  // Comparing whole vectors checks the length of 16 along with the contents.
  EXPECT_EQ(Controller->LastWrite,
            std::vector<uint8_t>(Form->SettingsBuffer(), Form->SettingsBuffer() + 16));
}

TEST_F(SettingsTest, WriteResults) {
  Ready("CAR_ESC", "VL46_SL01");
  Controller->IgnoreHandshakes = 100;
  EXPECT_EQ(TPeer::WriteSettings(*Form), TResult::Unanswered);
  Controller->IgnoreHandshakes = 0;
  Controller->RejectWrites = true;
  // Reaching WriteFailed also shows that the unanswered attempt above left the connection
  // standing, since a dropped one gives Stopped.
  EXPECT_EQ(TPeer::WriteSettings(*Form), TResult::WriteFailed);
  EXPECT_FALSE(TPeer::Connected(*Form));  // the abandoned transfer drops the connection
  EXPECT_EQ(TPeer::WriteSettings(*Form), TResult::Stopped);
  // Restored by hand, as otherwise the next write would end with Stopped before trying the connect
  // command.
  TPeer::Connected(*Form) = true;
  Device->RefuseWrites = -1;
  EXPECT_EQ(TPeer::WriteSettings(*Form), TResult::ConnectNotSent);
}

}  // namespace
