// Command frames, sending with retries, replies and acknowledgements.

#include <gtest/gtest.h>

#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_listbox.h"
#include "link/Crc.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_strings.h"
#include "tests/link/link_fixture.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

// Sends commands through the form to a simulated device and checks the bytes written, the time
// spent on retries and the result codes of reads. SetUp plugs the controller in and lets it
// arrive, so a test starts with an adapter listed. Device keeps the written frames, takes queued
// replies and can refuse writes or stay silent, while TPeer sets the form's inner state that
// shapes a frame.
class FrameTest : public LinkFixture {
 protected:
  void SetUp() override {
    PlugController();
    Arrive();
  }
  // Clears the record first, so the last frame in it belongs to this command. With nothing written
  // it returns an empty frame, as back() needs an element.
  std::vector<uint8_t> Sent(uint8_t command) {
    Device->Written.clear();
    EXPECT_TRUE(Form->SendCommand(command));
    return Device->Written.empty() ? std::vector<uint8_t>() : Device->Written.back();
  }
};

TEST_F(FrameTest, FramesAsTheyGoOut) {
  EXPECT_EQ(Sent(0), HexBytes("A5 00 FF 5A"));
  // In a short frame the third byte is the complement of the command: 05 and FA add up to FF.
  EXPECT_EQ(Sent(5), HexBytes("A5 05 FA 5A"));
  EXPECT_EQ(Sent(7), HexBytes("A5 07 00 00 00 1E 58 5A"));
  TPeer::LoadingSettings(*Form) = true;
  EXPECT_EQ(Sent(9), HexBytes("A5 09 01 00 00 FF 11 62 5A"));
  TPeer::Identity(*Form).Model = "AIRPLANE";
  // For this model the frame is one byte shorter, 8 instead of 9.
  EXPECT_EQ(Sent(9).size(), 8u);
  EXPECT_EQ(Sent(9)[4], 0);
}

TEST_F(FrameTest, ModeByteFromTheModeSelector) {
  auto* mode = new TzrStringComboBox(Form.get());
  mode->SetName("cbMode");
  mode->GetItems()->Add(u"a");
  mode->GetItems()->Add(u"b");
  Form->PickPageMode();
  EXPECT_EQ(Sent(10)[5], 255);  // nothing selected
  mode->SetItemIndex(1);
  Form->PickPageMode();
  const std::vector<uint8_t> frame = Sent(10);
  EXPECT_EQ(frame[5], 1);
  // The checksum covers the six bytes before it, start marker and mode included, and goes out low
  // byte first.
  const uint16_t crc = Crc16Ccitt(frame.data(), 6);
  EXPECT_EQ(frame[6], crc & 0xFF);
  EXPECT_EQ(frame[7], crc >> 8);
  // Scan mode counts at the moment of sending: no new pick is made, yet the byte turns from 1 to
  // 255.
  TPeer::ScanMode(*Form) = true;
  EXPECT_EQ(Sent(10)[5], 255);
  // The connection start reads the settings without a mode.
  TPeer::ScanMode(*Form) = false;
  TPeer::LoadingSettings(*Form) = true;
  Form->PickPageMode();
  EXPECT_EQ(Sent(10)[5], 255);
}

TEST_F(FrameTest, DataLinkCommandsCarryTheirOwnMarkers) {
  Device->Written.clear();
  // This command has its markers A8 and 8A before the form's own are changed. SendCommand takes
  // them from FrameStart and FrameEnd, which are set next.
  ASSERT_TRUE(Form->SendCommandArg(21, 1));
  EXPECT_EQ(Device->Written.back(), HexBytes("A8 15 00 00 01 8A 9F 8A"));
  TPeer::FrameStart(*Form) = 0xA8;
  TPeer::FrameEnd(*Form) = 0x8A;
  TPeer::ScanMode(*Form) = true;
  TPeer::MarkMode(*Form, Form->DATALINK4);
  EXPECT_EQ(Sent(17), HexBytes("A8 11 00 00 01 7B 55 8A"));
  // Mode 2 gets the sub byte of data-link modes 3 and 4.
  Device->Written.clear();
  ASSERT_TRUE(Form->SendCommandArg(21, 2));
  EXPECT_EQ(Device->Written.back()[3], 2);
  TPeer::MarkMode(*Form, Form->DATALINK3);
  ASSERT_TRUE(Form->SendCommandArg(21, 2));
  EXPECT_EQ(Device->Written.back()[3], 1);
}

TEST_F(FrameTest, NotConnectedFailedWriteIsNotRepeated) {
  // -1 refuses writes without end; a positive number refuses that many.
  Device->RefuseWrites = -1;
  Device->Written.clear();
  const uint32_t before = GetTickCount();
  EXPECT_FALSE(Form->SendCommand(0));
  // The unsigned difference stays right even if the tick count wraps around in between.
  EXPECT_LE(GetTickCount() - before, 400u);  // one write time-out, no retries
}

TEST_F(FrameTest, ConnectedSendRetriesWithinItsWindow) {
  TPeer::Connected(*Form) = true;
  Device->Written.clear();
  // Three refusals at 300 ms take 900 ms, inside the 1500 ms window, so the fourth attempt gets
  // through. Refused writes are not recorded, which leaves one frame.
  Device->RefuseWrites = 3;
  EXPECT_TRUE(Form->SendCommand(0));
  EXPECT_EQ(Device->Written.size(), 1u);
  Device->RefuseWrites = -1;
  const uint32_t before = GetTickCount();
  EXPECT_FALSE(Form->SendCommand(0));
  // Each refused write costs its 300 ms time-out: no attempt starts after 1500 ms.
  EXPECT_LE(GetTickCount() - before, 1500u + 300u + 10u);
}

TEST_F(FrameTest, NoAdapterListedFailsAtOnce) {
  Form->ClearAdapterList();
  const uint32_t before = GetTickCount();
  EXPECT_FALSE(Form->SendCommand(0));
  EXPECT_FALSE(Form->SendCommandArg(21, 1));
  EXPECT_EQ(Form->ReadReply(1), 2);
  EXPECT_EQ(Form->WaitAck(1), 2);
  // Equal ticks mean that none of the four calls waited at all.
  EXPECT_EQ(GetTickCount(), before);
  EXPECT_EQ(Device->Written.size(), 0u);
}

// The result is 0 for the command asked for, 1 for a frame with another command and 2 when nothing
// came.
TEST_F(FrameTest, ReplyResults) {
  ASSERT_TRUE(Form->SendCommand(0));
  EXPECT_EQ(Form->ReadReply(1), 0);
  EXPECT_EQ(Form->ReadReply(1), 2);  // nothing more
  Device->Reply(SimShortFrame(0xA5, 2, 0x5A));
  EXPECT_EQ(Form->ReadReply(1), 1);
}

// Bytes 5 to 12 stand for channels 0 to 7, so bytes 5, 7 and 12 mark channels 0, 2 and 7. The 9
// counts just like a 1.
TEST_F(FrameTest, StatusFrameSetsChannelPresence) {
  std::vector<uint8_t> status(24, 0);
  status[0] = 0xA5;
  status[1] = 17;
  status[5] = 1;
  status[7] = 9;
  status[12] = 1;
  status[23] = 0x5A;
  Device->Reply(status);
  EXPECT_EQ(Form->ReadReply(17), 0);
  const bool expected[8] = {true, false, true, false, false, false, false, true};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(TPeer::ChannelPresent(*Form)[k], expected[k]) << k;
}

TEST_F(FrameTest, WaitAckTriesTenTimes) {
  // Nine silent reads leave the tenth and last try for the reply.
  Device->SilentReads = 9;
  Device->Reply(SimShortFrame(0xA5, 2, 0x5A));
  EXPECT_EQ(Form->WaitAck(2), 0);
  Device->Reply(SimShortFrame(0xA5, 3, 0x5A));
  EXPECT_EQ(Form->WaitAck(2), 1);
  const int reads = Device->Reads;
  EXPECT_EQ(Form->WaitAck(2), 2);
  EXPECT_EQ(Device->Reads - reads, 10);
}

}  // namespace
