// The identity read (command 7) by the device link alone: the texts, where
// each hardware class's device data land, and another device refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/device_link/device_link_fixture.h"

namespace {

using TIdentity = TDeviceLink::TDeviceIdentity;
using TRead = TDeviceLink::TIdentityRead;

constexpr uint8_t kEarlier = 0x11;

class IdentityRead : public DeviceLinkFixture {
 protected:
  // The identity the owner held before the read.
  static TIdentity Held(const std::string& model, const std::string& hardware) {
    TIdentity identity{model, hardware, "FW0", "OLD"};
    std::fill(std::begin(identity.Data), std::end(identity.Data), kEarlier);
    return identity;
  }
  static std::vector<uint8_t> Run(uint8_t first) {
    std::vector<uint8_t> bytes(16);
    for (int i = 0; i < 16; ++i) bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
  }
};

TEST_F(IdentityRead, EachHardwareClassPlacesItsDeviceData) {
  struct TCase {
    const char* Model;
    const char* Hardware;
    int Lower;  // information byte that device data 0 comes from, -1: kept
    int Upper;  // information byte that device data 16 comes from, -1: kept
    const char* ExtraId;
  };
  const TCase cases[] = {
      {"CAR_ESC", "VELORIN_456A", 48, -1, "OLD"}, {"Ardent_V3", "HW3", -1, 48, "OLD"},
      {"BOAT_ESC", "VL80A_YT1", -1, 48, "OLD"},   {"CAR_ESC", "VL46ASD1", 48, 64, "OLD"},
      {"CAR_ESC", "VL46ASL1", -1, 48, "OLD"},     {"Ardent_V4", "HW4", -1, 48, "OLD"},
      {"BOAT_ESC", "HW1", -1, -1, "OLD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Model) + " " + c.Hardware);
    Controller->SetInfoField(32, c.Model);
    Controller->SetInfoField(16, c.Hardware);
    Controller->SetInfoBytes(48, Run(0xA0));
    Controller->SetInfoBytes(64, Run(0xC0));
    TIdentity& identity = TDeviceLinkTestPeer::Identity(Link) = Held(c.Model, c.Hardware);

    ASSERT_EQ(Link.ReadDeviceInfo(false), TRead::Accepted);
    EXPECT_EQ(identity.Model, c.Model);
    EXPECT_EQ(identity.Hardware, c.Hardware);
    EXPECT_EQ(identity.Firmware, "FW1");
    std::vector<uint8_t> expected(32, kEarlier);
    const auto from = [](int byte) { return Run(static_cast<uint8_t>(byte == 48 ? 0xA0 : 0xC0)); };
    if (c.Lower >= 0) std::ranges::copy(from(c.Lower), expected.begin());
    if (c.Upper >= 0) std::ranges::copy(from(c.Upper), expected.begin() + 16);
    EXPECT_EQ(std::vector<uint8_t>(identity.Data, identity.Data + 32), expected);
    EXPECT_EQ(identity.ExtraId, c.ExtraId);
  }
}

// The extra identifier is the text of bytes 48 to 63, or the firmware version
// when that text holds a character outside blank and "-" to "z".
TEST_F(IdentityRead, TheExtraIdentifierIsCleanTextOrTheFirmware) {
  struct TCase {
    const char* Model;
    const char* Text;
    const char* ExtraId;
  };
  const TCase cases[] = {
      {"VO_VAV_OVI_V5", " OVI-2_x ", "OVI-2_x"},
      {"VL_DATALINK", "BOX 7", "BOX 7"},
      {"VL_DATALINK", "BOX!7", "FW1"},
      {"VO_VAV_OVI_V5", "OVI~2", "FW1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Model) + " '" + c.Text + "'");
    Controller->SetInfoField(32, c.Model);
    Controller->SetInfoField(48, c.Text);
    TIdentity& identity = TDeviceLinkTestPeer::Identity(Link) = Held(c.Model, "HW1");
    ASSERT_EQ(Link.ReadDeviceInfo(false), TRead::Accepted);
    EXPECT_EQ(identity.ExtraId, c.ExtraId);
    EXPECT_EQ(std::vector<uint8_t>(identity.Data, identity.Data + 32),
              std::vector<uint8_t>(32, kEarlier));
  }
}

TEST_F(IdentityRead, AnotherDeviceIsRefusedUnlessAnyIsAccepted) {
  struct TCase {
    const char* Name;
    const char* HeldModel;
    const char* HeldHardware;
    bool AcceptAny;
    TRead Read;
  };
  const TCase cases[] = {
      {"the same device", "BOAT_ESC", "HW1", false, TRead::Accepted},
      {"another hardware", "BOAT_ESC", "HW2", false, TRead::Refused},
      {"another model", "CAR_ESC", "HW1", false, TRead::Refused},
      {"another device, any accepted", "CAR_ESC", "HW2", true, TRead::Accepted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Link.Connect();
    TIdentity& identity = TDeviceLinkTestPeer::Identity(Link) = Held(c.HeldModel, c.HeldHardware);
    EXPECT_EQ(Link.ReadDeviceInfo(c.AcceptAny), c.Read);
    EXPECT_EQ(Link.Connected(), c.Read == TRead::Accepted);
    // Either way the identity is now the device's.
    EXPECT_EQ(identity.Model, "BOAT_ESC");
    EXPECT_EQ(identity.Hardware, "HW1");
    EXPECT_EQ(identity.Firmware, "FW1");
  }
}

// An unanswered request, or an information block the device ends with an end
// frame at its first or a later chunk: no identity is taken.
TEST_F(IdentityRead, AnUnansweredOrShortBlockLeavesTheIdentityAsItWas) {
  for (int endFrameAt : {-1, 0, 3}) {
    SCOPED_TRACE(endFrameAt < 0 ? "unanswered" : "end frame at " + std::to_string(endFrameAt));
    TSimController fresh("BOAT_ESC", "HW1", "FW1");
    *Controller = fresh;
    Controller->IgnoreInfo = endFrameAt < 0;
    if (endFrameAt >= 0) Controller->ChunkFaults[endFrameAt] = TChunkFault::EndFrame;
    Controller->SetInfoField(32, "CAR_ESC");
    Controller->SetInfoField(16, "VELORIN_456A");
    Controller->SetInfoBytes(48, Run(0xA0));
    Link.Connect();
    TIdentity& identity = TDeviceLinkTestPeer::Identity(Link) = Held("OTHER", "HW9");

    EXPECT_EQ(Link.ReadDeviceInfo(false), TRead::Failed);
    EXPECT_GT(Controller->InfoRequests, 0);
    EXPECT_EQ(identity.Model, "OTHER");
    EXPECT_EQ(identity.Hardware, "HW9");
    EXPECT_EQ(identity.Firmware, "FW0");
    EXPECT_EQ(std::vector<uint8_t>(identity.Data, identity.Data + 32),
              std::vector<uint8_t>(32, kEarlier));
    EXPECT_TRUE(Link.Connected());
    Device->ClearPending();
  }
}

}  // namespace
