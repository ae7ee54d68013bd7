// CRC routines and the HID report layer: one frame in one report, by the
// device link alone.

#include <gtest/gtest.h>

#include <vector>

#include "link/Crc.h"
#include "platform/hid/HidApi.h"
#include "platform/rtl/Clock.h"
#include "tests/device_link/arrived_link_fixture.h"
#include "tests/support/DeviceLinkTestPeer.h"
#include "tests/support/HexText.h"

namespace {

// The customary check input for CRC routines, the text 123456789 without a terminating zero.
const uint8_t kDigits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};

TEST(Crc16, CheckValuesAndEmptyInput) {
  EXPECT_EQ(Crc16Ccitt(kDigits, 9), 0x31C3);
  // With no bytes the result is the starting value, 0 here and 0xFFFF for the Modbus form.
  EXPECT_EQ(Crc16Ccitt(kDigits, 0), 0);
  EXPECT_EQ(Crc16Modbus(kDigits, 9), 0x4B37);
  EXPECT_EQ(Crc16Modbus(kDigits, 0), 0xFFFF);
  const uint8_t request[] = {0x01, 0x03, 0x00, 0x00, 0x00, 0x04};
  // Sent low byte first, 0x0944 becomes the bytes 44 09 at the end of a Modbus frame.
  EXPECT_EQ(Crc16Modbus(request, 6), 0x0944);
}

TEST(Crc16, TableForAnotherPolynomialDoesNotLeakIntoFrameCrc) {
  // Builds a table for another polynomial first; if the frame CRC shared that table, the check
  // value below would change.
  BuildCrc16Table(0x8005);
  EXPECT_EQ(Crc16Ccitt(kDigits, 9), 0x31C3);
}

TEST(Reports, IdentifierByFrameLength) {
  // Lengths 4, 8 and 9 have identifiers of their own; the others tried, shorter or longer, fall to
  // 4.
  const struct {
    int length, id;
  } cases[] = {{4, 1}, {8, 2}, {9, 3}, {24, 4}, {12, 4}, {1, 4}, {48, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(TDeviceLinkTestPeer::ReportIdForFrameLength(c.length), c.id) << "length " << c.length;
}

TEST(Reports, FrameLengthByIdentifier) {
  // Identifiers 5 to 8 repeat the lengths of 1 to 4, so 6 means 8 bytes as 2 does; 0 and those
  // tried above 8 mean 48.
  const struct {
    int id, length;
  } cases[] = {{1, 4},  {5, 4},  {2, 8},  {6, 8},   {3, 9},    {7, 9},   {4, 24},
               {8, 24}, {0, 48}, {9, 48}, {10, 48}, {200, 48}, {255, 48}};
  for (const auto& c : cases)
    EXPECT_EQ(TDeviceLinkTestPeer::FrameLengthForReportId(c.id), c.length) << "id " << c.id;
}

class ReportTest : public ArrivedLinkFixture {
 protected:
  // Reads one report after queuing a raw input report.
  bool ReadRaw(const std::vector<uint8_t>& report, uint8_t* frame) {
    // Drops replies left from an earlier step, so the read gets this report and no older one.
    Device->ClearPending();
    Device->ReplyRaw(report);
    return TDeviceLinkTestPeer::ReadReport(Link, frame, 150);
  }
};

TEST_F(ReportTest, EmptyQueuedReportReadsAsATimeOut) {
  Device->ClearPending();
  Device->ReplyRaw({});
  Device->ReplyRaw({1, 0xA5, 0x01, 0xFE, 0x5A});
  unsigned char data[8] = {0xEE};
  hid::hid_device* handle = TDeviceLinkTestPeer::Device(Link);
  // The empty report gives 0, as an expired wait does, yet it is used up: the next read gets the
  // 5-byte report behind it.
  EXPECT_EQ(hid::hid_read_timeout(handle, data, sizeof data, 50), 0);
  EXPECT_EQ(data[0], 0xEE);  // nothing copied
  EXPECT_EQ(hid::hid_read_timeout(handle, data, sizeof data, 50), 5);
}

TEST_F(ReportTest, WriteUsesIdentifierAndZeroPadding) {
  const uint8_t frame[] = {0xA5, 0x00, 0xFF, 0x5A};
  ASSERT_TRUE(TDeviceLinkTestPeer::WriteReport(Link, frame, 4));
  // Compared with the four frame bytes alone, so neither identifier nor padding may appear in
  // Written.
  ASSERT_EQ(Device->Written.back(), HexBytes("A5 00 FF 5A"));
}

TEST_F(ReportTest, ValidFramesByIdentifier) {
  uint8_t frame[48] = {};
  EXPECT_TRUE(ReadRaw({1, 0xA5, 0x01, 0xFE, 0x5A}, frame));
  EXPECT_EQ(std::vector<uint8_t>(frame, frame + 4), HexBytes("A5 01 FE 5A"));
  // Identifiers 0 and 9 mean a 48-byte frame: its end marker sits at byte 48.
  for (uint8_t id : {0, 9}) {
    std::vector<uint8_t> report(49, 0);
    report[0] = id;
    report[1] = 0xA5;
    report[48] = 0x5A;
    EXPECT_TRUE(ReadRaw(report, frame)) << int(id);
    // Moves the end marker to byte 4, where identifier 1 would have it. The read must fail,
    // because the identifier sets the marker's place and no search is made for it.
    report[48] = 0;
    report[4] = 0x5A;
    EXPECT_FALSE(ReadRaw(report, frame)) << int(id);
  }
}

TEST_F(ReportTest, RejectedReports) {
  uint8_t frame[48] = {};
  // Identifier says 4 bytes but byte 4 is not the end marker.
  EXPECT_FALSE(ReadRaw({1, 0xA5, 0x01, 0xFE, 0x00, 0x5A}, frame));
  // Wrong start marker.
  EXPECT_FALSE(ReadRaw({1, 0xA6, 0x01, 0xFE, 0x5A}, frame));
  // Fewer than 2 bytes, or none at all.
  EXPECT_FALSE(ReadRaw({1}, frame));
  EXPECT_FALSE(ReadRaw({}, frame));
  // 64 bytes or more.
  TDeviceLinkTestPeer::ReadLength(Link) = 65;
  // The start is a valid 4-byte frame for identifier 1, so only the total size decides: 64 bytes
  // are refused, 63 accepted.
  std::vector<uint8_t> longReport(64, 0);
  longReport[0] = 1;
  longReport[1] = 0xA5;
  longReport[4] = 0x5A;
  EXPECT_FALSE(ReadRaw(longReport, frame));
  longReport.resize(63);
  EXPECT_TRUE(ReadRaw(longReport, frame));
}

TEST_F(ReportTest, NothingArrivesWithinTheTimeOut) {
  const uint32_t before = GetTickCount();
  uint8_t frame[48] = {};
  EXPECT_FALSE(TDeviceLinkTestPeer::ReadReport(Link, frame, 150));
  // The time passes on the fixture's virtual clock; a read that gave up early would show less than
  // 150.
  EXPECT_GE(GetTickCount() - before, 150u);
}

TEST_F(ReportTest, NoOpenAdapterTouchesNothing) {
  Link.ReleaseAdapter();
  // Counted after the release, so traffic from the release itself cannot disturb the comparison.
  const size_t writes = Device->Written.size();
  const int reads = Device->Reads;
  uint8_t frame[48] = {};
  EXPECT_FALSE(TDeviceLinkTestPeer::WriteReport(Link, frame, 4));
  EXPECT_FALSE(TDeviceLinkTestPeer::ReadReport(Link, frame, 150));
  EXPECT_EQ(Device->Written.size(), writes);
  EXPECT_EQ(Device->Reads, reads);
}

TEST_F(ReportTest, AdapterThatTakesNoReportFailsTheWrite) {
  // One refusal only: a retry inside WriteReport would hide it and return true. The second call
  // shows that a refused write leaves the adapter usable.
  Device->RefuseWrites = 1;
  const uint8_t frame[] = {0xA5, 0x00, 0xFF, 0x5A};
  EXPECT_FALSE(TDeviceLinkTestPeer::WriteReport(Link, frame, 4));
  EXPECT_TRUE(TDeviceLinkTestPeer::WriteReport(Link, frame, 4));
}

}  // namespace
