// Finding adapters, the picker, arrival and removal.

#include <gtest/gtest.h>

#include "app/frmHid.h"
#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "controls/zr_objects.h"
#include "link/HardwareClass.h"
#include "platform/hid/DeviceNotifier.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timers.h"
#include "tests/window_link/link_fixture.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

class DiscoveryTest : public LinkFixture {
 protected:
  ~DiscoveryTest() override { TfrmHid::ModalHandler = nullptr; }
  // The picker picks this list position (-1: closes without a pick) and
  // remembers its lines.
  void PickerPicks(int position) {
    TfrmHid::ModalHandler = [this, position](TfrmHid& picker) {
      ++PickerShown;
      PickerLines.clear();
      for (int i = 0; i < picker.HidList->Count(); ++i)
        PickerLines.push_back(UTF16ToUTF8(picker.HidList->Item(i)));
      if (position >= 0) picker.HidList->SetItemIndex(position);
      picker.HidListDblClick(picker.HidList);
    };
  }
  int PickerShown = 0;
  std::vector<std::string> PickerLines;
};

TEST_F(DiscoveryTest, OneAdapterIsOpenedWithoutThePicker) {
  PickerPicks(0);
  Adapter.PlugOther();
  PlugController();
  Arrive();
  EXPECT_EQ(PickerShown, 0);
  EXPECT_EQ(Form->DevListBox->Count(), 1);
  ASSERT_NE(TPeer::Device(*Form), nullptr);
  EXPECT_EQ(std::string(TPeer::DevicePath(*Form)), Device->Path());
  EXPECT_EQ(TPeer::ReadLength(*Form), Device->InputReportLength);
  EXPECT_EQ(TPeer::WriteLength(*Form), Device->OutputReportLength);
  EXPECT_EQ(TPeer::Product(*Form), u"USB HID Adapter");
  EXPECT_TRUE(Form->LinkTimerEnabled());
  EXPECT_EQ(TPeer::FrameStart(*Form), 0xA5);
  EXPECT_EQ(TPeer::FrameEnd(*Form), 0x5A);
}

TEST_F(DiscoveryTest, PickerForSeveralAdapters) {
  PickerPicks(1);
  PlugController();
  TSimDevice& first = *Device;
  auto second = std::make_unique<TSimController>("CAR_ESC", "H", "F");
  TSimDevice& other = Adapter.Plug(std::move(second), 0x0483, 0x5720, L"FS DATALINK Box");
  Arrive();
  EXPECT_EQ(PickerShown, 1);
  ASSERT_EQ(PickerLines.size(), 2u);
  EXPECT_EQ(PickerLines[0], "hidraw0    USB HID Adapter    LCD Program Box");
  EXPECT_EQ(PickerLines[1], "hidraw1    FS DATALINK Box    DATALINK");
  ASSERT_NE(TPeer::DevicePath(*Form), nullptr);
  EXPECT_EQ(std::string(TPeer::DevicePath(*Form)), other.Path());
  EXPECT_NE(std::string(TPeer::DevicePath(*Form)), first.Path());
  EXPECT_NE(TPeer::Device(*Form), nullptr);
}

TEST_F(DiscoveryTest, PickerClosedWithoutAPickUsesNoAdapter) {
  PickerPicks(-1);
  PlugController();
  PlugController();
  Arrive();
  EXPECT_EQ(PickerShown, 1);
  EXPECT_EQ(Form->DevListBox->Count(), 0);
  EXPECT_EQ(TPeer::Device(*Form), nullptr);
  EXPECT_EQ(TPeer::DevicePath(*Form), nullptr);
  Device->Written.clear();
  Form->Timer1Timer(nullptr);
  EXPECT_TRUE(Device->Written.empty());
}

TEST_F(DiscoveryTest, ThirteenthAdapterGetsNoSlot) {
  PickerPicks(11);
  for (int i = 0; i < 13; ++i) PlugController();
  Arrive();
  EXPECT_EQ(Form->DevListBox->Count(), 12);
  EXPECT_EQ(PickerLines.size(), 12u);
  EXPECT_EQ(std::string(TPeer::DevicePath(*Form)), "/dev/hidraw11");
  EXPECT_EQ(TPeer::DeviceRecords(*Form)->size(), 12u);
}

TEST_F(DiscoveryTest, MarkersFollowTheProductMode) {
  PlugController();
  const struct {
    TMenuItem* TfrmInterface::*item;
    uint8_t start, end;
  } cases[] = {{&TfrmInterface::MotorChecker1, 0xA5, 0x5A},
               {&TfrmInterface::LCDProgramCard1, 0xC3, 0x3C},
               {&TfrmInterface::DATALINK3, 0xA8, 0x8A},
               {&TfrmInterface::ESCSpeedController1, 0xA5, 0x5A}};
  for (const auto& c : cases) {
    TPeer::MarkMode(*Form, Form.get()->*c.item);
    TPeer::FrameStart(*Form) = 0xA6;
    Arrive();
    EXPECT_EQ(TPeer::FrameStart(*Form), c.start);
    EXPECT_EQ(TPeer::FrameEnd(*Form), c.end);
  }
}

TEST_F(DiscoveryTest, NoAdapterShowsTheStartPage) {
  Adapter.PlugOther();
  (new TzrListBoxItem(Form.get()))->SetParent(Form->ListBox1);
  Form->ListBox1->SetItemIndex(1);
  ASSERT_EQ(Form->ListBox1->GetItemIndex(), 1);
  TPeer::Identity(*Form).Model = "CAR_ESC";
  TPeer::Connected(*Form) = true;
  Form->SetEnabled(false);
  Arrive();
  EXPECT_FALSE(Form->LinkTimerEnabled());
  EXPECT_EQ(Form->ListBox1->GetItemIndex(), 0);
  EXPECT_TRUE(TPeer::Identity(*Form).Model.empty());
  EXPECT_FALSE(TPeer::Connected(*Form));
  EXPECT_TRUE(Form->GetEnabled());
  EXPECT_EQ(TPeer::Device(*Form), nullptr);
}

TEST_F(DiscoveryTest, AdapterThatCannotBeOpened) {
  PlugController();
  TPeer::DeviceRecords(*Form) = std::make_unique<std::vector<hid::hid_device_info*>>();
  Form->HidConnect();
  Adapter.Unplug(*Device);  // gone between enumeration and opening
  Form->OpenSelectedDevice();
  EXPECT_EQ(TPeer::Device(*Form), nullptr);
  EXPECT_EQ(TPeer::ReadLength(*Form), 0);
  EXPECT_EQ(TPeer::WriteLength(*Form), 0);
  EXPECT_TRUE(Form->LinkTimerEnabled());
  Form->Timer1Timer(nullptr);  // every send fails; the window stays usable
  EXPECT_FALSE(TPeer::Polling(*Form));
}

TEST_F(DiscoveryTest, RemovalOfAnotherDeviceKeepsTheAdapter) {
  PlugController();
  Arrive();
  TSimDevice& mouse = Adapter.PlugOther();
  Adapter.Unplug(mouse);
  Form->HidCtlDeviceRemove();
  EXPECT_EQ(Form->DevListBox->Count(), 1);
  EXPECT_NE(TPeer::Device(*Form), nullptr);
  EXPECT_TRUE(Form->LinkTimerEnabled());
}

TEST_F(DiscoveryTest, RemovalOfTheAdapter) {
  PlugController();
  Arrive();
  Adapter.Unplug(*Device);
  Form->HidCtlDeviceRemove();
  EXPECT_EQ(Form->DevListBox->Count(), 0);
  EXPECT_EQ(TPeer::Device(*Form), nullptr);
  EXPECT_FALSE(Form->LinkTimerEnabled());
}

TEST_F(DiscoveryTest, RemovalBeforeTheFirstActivationDoesNothing) {
  PlugController();
  Form->HidCtlDeviceRemove();
  EXPECT_EQ(Adapter.OpenCalls, 0);
  EXPECT_EQ(Form->DevListBox->Count(), 0);
}

TEST_F(DiscoveryTest, ResetLinkUiGivesTheDisconnectedState) {
  PlugController();
  Arrive();
  TPeer::Connected(*Form) = TPeer::Polling(*Form) = true;
  Form->HoldLink();  // as a channel scan holds it
  TPeer::Identity(*Form).Model = "CAR_ESC";
  TPeer::Link(*Form).SetLinkUp(true);
  Form->btnUpdate->SetEnabled(true);
  auto* demo = new TMenuItem(Form.get());
  Form->Version1->Add(demo);
  demo->SetEnabled(false);
  auto* page = new TzrStringComboBox(Form.get());
  page->SetName("cbItem0");
  Form->FPageDef.tab = Form->FPageDef.item = 1;  // a page whose group lists item 0
  Form->FPageDef.tabs[0].group = "0";
  Form->FPageDef.items[0].mode = imCombo;
  // The page's model, as the page's build makes it.
  Form->Pages().Model() = TParameterModel(
      Form->FPageDef, ClassifyPage(TPeer::Identity(*Form).Model, TPeer::Identity(*Form).Hardware),
      false);
  Form->ResetLinkUi();
  EXPECT_FALSE(Form->LinkTimerEnabled());
  EXPECT_FALSE(TPeer::Connected(*Form) || TPeer::Busy(*Form) || TPeer::Polling(*Form));
  EXPECT_TRUE(TPeer::Identity(*Form).Model.empty());
  EXPECT_EQ(Form->Circle1->GetFill()->GetColor(), "#FF004A00");
  EXPECT_FALSE(Form->btnUpdate->GetEnabled());
  EXPECT_TRUE(demo->GetEnabled());
  EXPECT_FALSE(page->GetEnabled());
  EXPECT_NE(TPeer::Device(*Form), nullptr);  // the handle stays
}

TEST_F(DiscoveryTest, ProbesOfAnOpenAdapter) {
  PlugController();
  Arrive();
  const int opens = Adapter.OpenCalls;
  EXPECT_TRUE(Form->HidCtlEnumerate());
  EXPECT_EQ(Controller->Handshakes, 5);      // all five probes run
  EXPECT_NE(TPeer::Device(*Form), nullptr);  // it answered: kept open
  // The last probe decides: an adapter that stops answering is let go and
  // the adapters are listed again.
  Controller->IgnoreHandshakes = 100;
  EXPECT_TRUE(Form->HidCtlEnumerate());
  EXPECT_EQ(Controller->Handshakes, 10);
  EXPECT_EQ(TPeer::Device(*Form), nullptr);
  EXPECT_EQ(Form->DevListBox->Count(), 1);  // listed afresh, no stale line
  EXPECT_EQ(std::string(TPeer::DevicePath(*Form)), Device->Path());
  EXPECT_EQ(Adapter.OpenCalls, opens);
}

TEST_F(DiscoveryTest, ArrivalWhileConnectedStartsOver) {
  PlugController();
  Arrive();
  Form->Timer1Timer(nullptr);
  ASSERT_TRUE(TPeer::Connected(*Form));
  Adapter.PlugOther();
  Arrive();
  EXPECT_FALSE(TPeer::Connected(*Form));
  EXPECT_TRUE(TPeer::Identity(*Form).Model.empty());
  EXPECT_NE(TPeer::Device(*Form), nullptr);
  EXPECT_EQ(Form->DevListBox->Count(), 1);
  Form->Timer1Timer(nullptr);
  EXPECT_TRUE(TPeer::Connected(*Form));
  EXPECT_EQ(Controller->InfoRequests, 2);
}

TEST_F(DiscoveryTest, ChangesOfOtherDevicesWaitForARunningOperation) {
  PlugController();
  Arrive();
  Form->Timer1Timer(nullptr);
  ASSERT_TRUE(TPeer::Connected(*Form));
  const int opens = Adapter.OpenCalls;
  TPeer::Busy(*Form) = true;  // a transfer runs
  TSimDevice& mouse = Adapter.PlugOther();
  Form->HidDeviceChanged(hid::TDeviceChange::Arrival, mouse.Path());
  Adapter.Unplug(mouse);
  Form->HidDeviceChanged(hid::TDeviceChange::Removal, mouse.Path());
  Form->DeviceChangeTimerTimer(nullptr);  // still running: still held
  EXPECT_TRUE(TPeer::Connected(*Form));
  EXPECT_EQ(Adapter.OpenCalls, opens);
  EXPECT_TRUE(Form->DeviceChangeTimer->GetEnabled());

  TPeer::Busy(*Form) = false;
  Form->DeviceChangeTimerTimer(nullptr);
  EXPECT_EQ(Adapter.OpenCalls, opens + 1);  // listed and opened afresh, once
  EXPECT_FALSE(TPeer::Connected(*Form));
  EXPECT_FALSE(Form->DeviceChangeTimer->GetEnabled());

  // With nothing running, a change is handled at once.
  Form->HidDeviceChanged(hid::TDeviceChange::Arrival, "/dev/hidraw9");
  EXPECT_EQ(Adapter.OpenCalls, opens + 2);
  EXPECT_FALSE(Form->DeviceChangeTimer->GetEnabled());
}

TEST_F(DiscoveryTest, AdapterRemovalEndsARunningOperationAtOnce) {
  // A removal that names no path may have been the adapter's.
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "named" : "no path");
    Form.reset();
    Form = NewForm();
    PlugController();
    Arrive();
    Form->Timer1Timer(nullptr);
    ASSERT_TRUE(TPeer::Connected(*Form));
    {
      // The running operation's hold: it stands until the operation returns.
      const TFlagHold running(TPeer::Busy(*Form));
      Adapter.Unplug(*Device);
      Form->HidDeviceChanged(hid::TDeviceChange::Removal, named ? Device->Path() : "");
      EXPECT_EQ(TPeer::Device(*Form), nullptr);
      EXPECT_FALSE(TPeer::Connected(*Form));
      EXPECT_TRUE(TPeer::Busy(*Form));
      EXPECT_FALSE(Form->DeviceChangeTimer->GetEnabled());
    }
    EXPECT_FALSE(TPeer::Busy(*Form));
  }
}

}  // namespace
