// Channel tuning on the window's page: the Modbus requests in their reports,
// reading the colour and rotation into the page, writing them to the
// channel's registers, and the replies that must change nothing. The frames
// themselves are the link's (tests/device_link/modbus_frames_test.cpp).

#include <gtest/gtest.h>

#include <cstring>

#include "app/frmInterface.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "controls/zr_memo.h"
#include "link/ChannelTuningFrames.h"
#include "platform/vcl/ListBox.h"
#include "tests/window_link/datalink_fixture.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

class DataLinkTuningTest : public DataLinkFixture {
 protected:
  DataLinkTuningTest() {
    ArriveInMode(TPeer::Member::DATALINK5Click);
    Channel = &Link->Attach(1);
  }
  std::string FirstLine() const {
    const auto lines = Lines(TPeer::ChannelTuning(*Form).sMessage);
    return lines.empty() ? "" : lines.front();
  }
  // The page as a read leaves it, for comparing before and after.
  struct TPage {
    bool red, green, blue, cw, ccw, write;
    std::vector<uint8_t> kept;
    bool operator==(const TPage&) const = default;
  };
  TPage Page() const {
    TfrmInterface& f = *Form;
    const TChannelTuningScreen& p = TPeer::ChannelTuning(f);
    return {p.cbRed->GetIsChecked(),
            p.cbGreen->GetIsChecked(),
            p.cbBlue->GetIsChecked(),
            p.rbCW->GetIsChecked(),
            p.rbCCW->GetIsChecked(),
            p.btnWrite->GetEnabled(),
            std::vector<uint8_t>(TPeer::KeptRegisters(f), TPeer::KeptRegisters(f) + 4)};
  }

  TSimChannelDevice* Channel = nullptr;
};

TEST_F(DataLinkTuningTest, ReadRequestTravelsInItsOwnReport) {
  TPeer::btnReadClick(*Form, TPeer::ChannelTuning(*Form).btnRead);
  ASSERT_EQ(Link->ModbusReports.size(), 1u);
  std::vector<uint8_t> report(49, 0);
  const std::vector<uint8_t> request = HexBytes("0A 01 03 00 00 00 04 44 09");
  std::copy(request.begin(), request.end(), report.begin());
  report[48] = 8;
  EXPECT_EQ(Link->ModbusReports[0], report);
  // The channel is selected first, with the box's markers.
  ASSERT_FALSE(Device->Written.empty());
  const std::vector<uint8_t>& select = Device->Written.back();
  EXPECT_EQ(std::vector<uint8_t>(select.begin(), select.begin() + 5), HexBytes("A8 12 00 00 01"));
  EXPECT_EQ(select[7], 0x8A);
}

TEST_F(DataLinkTuningTest, ReadShowsColourRotationAndKeepsTheMiddleRegisters) {
  Channel->Registers = {0x0064, 0x1234, 0x5678, 0x0001};
  TPeer::btnReadClick(*Form, TPeer::ChannelTuning(*Form).btnRead);
  EXPECT_EQ(Page(), (TPage{true, true, false, false, true, true, {0x12, 0x34, 0x56, 0x78}}));
  EXPECT_EQ(FirstLine(), "channel 1: Read the success.");

  Channel->Registers = {0x0080, 0, 0, 0x0000};
  TPeer::btnReadClick(*Form, TPeer::ChannelTuning(*Form).btnRead);
  EXPECT_EQ(Page(), (TPage{false, false, true, true, false, true, {0, 0, 0, 0}}));

  // A rotation the page does not know unchecks both buttons, but a radio
  // button is unchecked only by another of its group: CW, read before, stays.
  Channel->Registers = {0x0000, 0, 0, 0x0007};
  TPeer::btnReadClick(*Form, TPeer::ChannelTuning(*Form).btnRead);
  EXPECT_TRUE(TPeer::ChannelTuning(*Form).rbCW->GetIsChecked());
  EXPECT_FALSE(TPeer::ChannelTuning(*Form).rbCCW->GetIsChecked());
}

TEST_F(DataLinkTuningTest, WriteReachesTheRegistersWithTheKeptBytes) {
  Channel->Registers = {0x0020, 0xBEEF, 0xCAFE, 0x0000};
  TPeer::btnReadClick(*Form, TPeer::ChannelTuning(*Form).btnRead);
  TPeer::ChannelTuning(*Form).cbRed->SetIsChecked(false);
  TPeer::ChannelTuning(*Form).cbGreen->SetIsChecked(true);
  TPeer::ChannelTuning(*Form).cbBlue->SetIsChecked(true);
  TPeer::ChannelTuning(*Form).rbCCW->SetIsChecked(true);
  TPeer::btnWriteClick(*Form, TPeer::ChannelTuning(*Form).btnWrite);
  EXPECT_EQ(Channel->Registers, (std::array<uint16_t, 4>{0x00C4, 0xBEEF, 0xCAFE, 0x0001}));
  EXPECT_EQ(Channel->RegisterWrites, 1);
  EXPECT_EQ(FirstLine(), "channel 1: Save success");

  // The values read back come out as written.
  TPeer::ChannelTuning(*Form).cbGreen->SetIsChecked(false);
  TPeer::btnReadClick(*Form, TPeer::ChannelTuning(*Form).btnRead);
  EXPECT_EQ(Page(), (TPage{false, true, true, false, true, true, {0xBE, 0xEF, 0xCA, 0xFE}}));
}

// A reply that is not the four registers (or not the write's echo) is
// reported and leaves the page, the kept bytes and the device untouched.
TEST_F(DataLinkTuningTest, BadRepliesChangeNothing) {
  const TModbusFault faults[] = {TModbusFault::Silent,        TModbusFault::BadCrc,
                                 TModbusFault::WrongFunction, TModbusFault::WrongByteCount,
                                 TModbusFault::Exception,     TModbusFault::WrongReportId,
                                 TModbusFault::ShortReport};
  Channel->Registers = {0x0044, 0x0102, 0x0304, 0x0000};
  for (TModbusFault fault : faults) {
    SCOPED_TRACE(static_cast<int>(fault));
    Channel->ModbusFault = TModbusFault::None;
    TPeer::btnReadClick(*Form, TPeer::ChannelTuning(*Form).btnRead);
    const TPage before = Page();
    Channel->ModbusFault = fault;
    Channel->Registers = {0x00E0, 0xFFFF, 0xFFFF, 0x0001};
    TPeer::btnReadClick(*Form, TPeer::ChannelTuning(*Form).btnRead);
    EXPECT_EQ(FirstLine(), "channel 1: Error to Read Parameter.");
    EXPECT_EQ(Page(), before);
    Channel->Registers = {0x0044, 0x0102, 0x0304, 0x0000};
  }
  for (TModbusFault fault : faults) {
    if (fault == TModbusFault::WrongByteCount) continue;  // a read-only fault
    SCOPED_TRACE(static_cast<int>(fault));
    Channel->ModbusFault = fault;
    TPeer::btnWriteClick(*Form, TPeer::ChannelTuning(*Form).btnWrite);
    EXPECT_EQ(FirstLine(), "channel 1: Save fail");
  }
}

TEST_F(DataLinkTuningTest, RefusedChannelIsReportedWithoutAModbusFrame) {
  Link->Attach(3);
  Link->RefuseSelection[2] = -1;
  TPeer::ChannelTuning(*Form).rbChannel[2]->SetIsChecked(true);
  TPeer::btnReadClick(*Form, TPeer::ChannelTuning(*Form).btnRead);
  EXPECT_EQ(Link->SelectRequests, std::vector<int>(6, 3));
  EXPECT_TRUE(Link->ModbusReports.empty());
  EXPECT_EQ(FirstLine(), "channel 3: Error to Read Parameter.");
  TPeer::btnWriteClick(*Form, TPeer::ChannelTuning(*Form).btnWrite);
  EXPECT_EQ(FirstLine(), "channel 3: Save fail");
  EXPECT_EQ(Lines(TPeer::ChannelTuning(*Form).sMessage).size(), 2u);
}

// A Modbus reply that comes late, twice or cut short is never taken for the
// answer to a later request: the next read shows the registers as they are
// then, and a next write that the channel leaves unanswered is reported failed.
TEST_F(DataLinkTuningTest, RepliesOutOfStepAreNeverTakenForALaterAnswer) {
  const struct {
    TReplyFault fault;
    const char* name;
    const char* firstRead;
  } faults[] = {{TReplyFault::Late, "late", "channel 1: Error to Read Parameter."},
                {TReplyFault::Duplicate, "duplicate", "channel 1: Read the success."},
                {TReplyFault::Short, "short", "channel 1: Error to Read Parameter."}};
  const auto modbus = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>&) {
    return !a.empty() && a[0] == 0x0A;
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.name);
    Channel->ModbusFault = TModbusFault::None;
    Channel->Registers = {0x0020, 0x0102, 0x0304, 0x0000};
    Device->ReplyFaults = SimFaultOnce(modbus, f.fault);
    TPeer::btnReadClick(*Form, TPeer::ChannelTuning(*Form).btnRead);
    EXPECT_EQ(FirstLine(), f.firstRead);
    Channel->Registers = {0x00C0, 0x0506, 0x0708, 0x0001};
    TPeer::btnReadClick(*Form, TPeer::ChannelTuning(*Form).btnRead);
    EXPECT_EQ(FirstLine(), "channel 1: Read the success.");
    EXPECT_EQ(Page(), (TPage{false, true, true, false, true, true, {5, 6, 7, 8}}));

    Device->ReplyFaults = SimFaultOnce(modbus, f.fault);
    TPeer::btnWriteClick(*Form, TPeer::ChannelTuning(*Form).btnWrite);
    Channel->ModbusFault = TModbusFault::Silent;
    TPeer::btnWriteClick(*Form, TPeer::ChannelTuning(*Form).btnWrite);
    EXPECT_EQ(FirstLine(), "channel 1: Save fail");
  }
}

// A stray acknowledgement ahead of the box's refusal does not select the
// channel: the registers of the channel selected before are never shown as
// those of the channel asked for.
TEST_F(DataLinkTuningTest, AStrayAcknowledgementDoesNotSelectARefusedChannel) {
  Channel->Registers = {0x0020, 0x0102, 0x0304, 0x0000};
  TPeer::btnReadClick(*Form, TPeer::ChannelTuning(*Form).btnRead);
  ASSERT_EQ(Link->Selected, 1);
  Link->Attach(2).Registers = {0x00E0, 0x0A0B, 0x0C0D, 0x0001};
  Link->RefuseSelection[1] = -1;
  TPeer::ChannelTuning(*Form).rbChannel[1]->SetIsChecked(true);
  const TPage cleared = Page();
  const size_t reports = Link->ModbusReports.size();
  Device->ReplyFaults = SimFaultOnce(
      [](const std::vector<uint8_t>& a, const std::vector<uint8_t>&) {
        return a.size() == 8 && a[1] == 18 && a[4] == 2;
      },
      TReplyFault::Stray);
  TPeer::btnReadClick(*Form, TPeer::ChannelTuning(*Form).btnRead);
  EXPECT_EQ(FirstLine(), "channel 2: Error to Read Parameter.");
  EXPECT_EQ(Page(), cleared);
  EXPECT_EQ(Link->ModbusReports.size(), reports);
}

TEST_F(DataLinkTuningTest, AnotherChannelClearsThePageUntilItIsRead) {
  TSimChannelDevice& second = Link->Attach(2);
  second.Registers = {0x00A0, 0, 0, 1};
  Channel->Registers = {0x0060, 0, 0, 1};
  TPeer::btnReadClick(*Form, TPeer::ChannelTuning(*Form).btnRead);
  ASSERT_TRUE(TPeer::ChannelTuning(*Form).btnWrite->GetEnabled());

  TPeer::ChannelTuning(*Form).rbChannel[1]->SetIsChecked(true);
  EXPECT_FALSE(TPeer::ChannelTuning(*Form).cbRed->GetIsChecked() ||
               TPeer::ChannelTuning(*Form).cbGreen->GetIsChecked() ||
               TPeer::ChannelTuning(*Form).cbBlue->GetIsChecked());
  EXPECT_TRUE(TPeer::ChannelTuning(*Form).rbCW->GetIsChecked());
  EXPECT_FALSE(TPeer::ChannelTuning(*Form).btnWrite->GetEnabled());

  TPeer::btnReadClick(*Form, TPeer::ChannelTuning(*Form).btnRead);
  EXPECT_EQ(Link->SelectRequests.back(), 2);
  EXPECT_TRUE(TPeer::ChannelTuning(*Form).cbRed->GetIsChecked() &&
              TPeer::ChannelTuning(*Form).cbBlue->GetIsChecked());
  EXPECT_EQ(FirstLine(), "channel 2: Read the success.");
}

// The tuning's reply is read as every report of the link is: an adapter pulled
// out during the read is forgotten and looked for again, and the read fails.
TEST_F(DataLinkTuningTest, AdapterPulledDuringTheReplyIsForgottenAndLookedForAgain) {
  const int initsBefore = Adapter.InitCalls;
  // The channel's acknowledgement is read; the adapter goes at the reply's read.
  Device->UnplugAfterReads = 1;
  TPeer::btnReadClick(*Form, TPeer::ChannelTuning(*Form).btnRead);
  EXPECT_EQ(TPeer::Device(*Form), nullptr);
  EXPECT_EQ(TPeer::DevicePath(*Form), nullptr);
  EXPECT_GT(Adapter.InitCalls, initsBefore);
  EXPECT_EQ(TPeer::DevListBox(*Form)->Count(), 0);
  EXPECT_EQ(FirstLine(), "channel 1: Error to Read Parameter.");
}

TEST_F(DataLinkTuningTest, NoAdapterGivesTheFailureText) {
  auto* const device = TPeer::Device(*Form);
  TPeer::Device(*Form) = nullptr;
  uint8_t reply[kModbusReplyLength] = {};
  EXPECT_FALSE(Form->ReadModbusReport(reply, kModbusReplyLength, 150));
  EXPECT_FALSE(Form->SendModbusReport(reply, 8));
  TPeer::Device(*Form) = device;
  TPeer::ClearAdapterList(*Form);
  TPeer::btnReadClick(*Form, TPeer::ChannelTuning(*Form).btnRead);
  EXPECT_EQ(FirstLine(), "channel 1: Error to Read Parameter.");
}

}  // namespace
