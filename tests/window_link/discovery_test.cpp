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
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/window_link/link_fixture.h"

namespace {

// Fixture for the discovery tests. A test plugs simulated devices, lets the window list them
// through Arrive or one of the handlers called directly, then checks the open handle, the path,
// the adapter list and the link timer. PickerPicks scripts the picker in place of a user, so it
// has to be called before the step that may show the dialog.
class DiscoveryTest : public LinkFixture {
 protected:
  // The handler is static and captures this fixture, so it must be cleared before the fixture
  // goes, or a picker shown later would call into a destroyed object.
  ~DiscoveryTest() override { TfrmHid::ModalHandler = nullptr; }
  // The picker picks this list position (-1: closes without a pick) and
  // remembers its lines.
  void PickerPicks(int position) {
    // Position is captured by value because the handler runs after PickerPicks has returned, once
    // for each picker shown.
    TfrmHid::ModalHandler = [this, position](TfrmHid& picker) {
      ++PickerShown;
      PickerLines.clear();
      for (int i = 0; i < picker.HidList->Count(); ++i)
        PickerLines.push_back(UTF16ToUTF8(picker.HidList->Item(i)));
      if (position >= 0) picker.HidList->SetItemIndex(position);
      // The double click is sent for -1 too, with the selection left as the picker had it.
      picker.HidListDblClick(picker.HidList);
    };
  }
  // Counts showings over the whole test, while PickerLines is emptied at each one and holds the
  // last showing only.
  int PickerShown = 0;
  std::vector<std::string> PickerLines;
};

TEST_F(DiscoveryTest, OneAdapterIsOpenedWithoutThePicker) {
  // The script is set only so that a picker shown by mistake would be counted; with a single
  // adapter it must never run.
  PickerPicks(0);
  Adapter.PlugOther();
  PlugController();
  Arrive();
  EXPECT_EQ(PickerShown, 0);
  // Two devices are plugged but one line is listed: the other device does not count as an adapter.
  EXPECT_EQ(TPeer::DevListBox(*Form)->Count(), 1);
  ASSERT_NE(TPeer::Device(*Form), nullptr);
  EXPECT_EQ(std::string(TPeer::DevicePath(*Form)), Device->Path());
  EXPECT_EQ(TPeer::ReadLength(*Form), Device->InputReportLength);
  EXPECT_EQ(TPeer::WriteLength(*Form), Device->OutputReportLength);
  EXPECT_EQ(TPeer::Product(*Form), u"USB HID Adapter");
  EXPECT_TRUE(TPeer::LinkTimerEnabled(*Form));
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
  // A line joins the last part of the device path, the product string and the kind of adapter. The
  // second device's product string contains DATALINK and its kind is shown as DATALINK.
  EXPECT_EQ(PickerLines[0], "hidraw0    USB HID Adapter    LCD Program Box");
  EXPECT_EQ(PickerLines[1], "hidraw1    FS DATALINK Box    DATALINK");
  ASSERT_NE(TPeer::DevicePath(*Form), nullptr);
  // Position 1 was picked, so the path must be the second adapter's and not simply the first one
  // found.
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
  EXPECT_EQ(TPeer::DevListBox(*Form)->Count(), 0);
  EXPECT_EQ(TPeer::Device(*Form), nullptr);
  EXPECT_EQ(TPeer::DevicePath(*Form), nullptr);
  // Emptied so that whatever is found after the timer's tick was sent by that tick.
  Device->Written.clear();
  TPeer::Timer1Timer(*Form, nullptr);
  EXPECT_TRUE(Device->Written.empty());
}

TEST_F(DiscoveryTest, ThirteenthAdapterGetsNoSlot) {
  // Positions count from 0, so 11 is the last of the twelve slots. The thirteen controllers are
  // hidraw0 to hidraw12, and the pick must open hidraw11.
  PickerPicks(11);
  for (int i = 0; i < 13; ++i) PlugController();
  Arrive();
  EXPECT_EQ(TPeer::DevListBox(*Form)->Count(), 12);
  EXPECT_EQ(PickerLines.size(), 12u);
  EXPECT_EQ(std::string(TPeer::DevicePath(*Form)), "/dev/hidraw11");
  EXPECT_EQ(TPeer::DeviceRecords(*Form)->size(), 12u);
}

TEST_F(DiscoveryTest, MarkersFollowTheProductMode) {
  PlugController();
  const struct {
    TMenuItem* TfrmInterface::*item;
    uint8_t start, end;
  } cases[] = {{TPeer::Member::MotorChecker1, 0xA5, 0x5A},
               {TPeer::Member::LCDProgramCard1, 0xC3, 0x3C},
               {TPeer::Member::DATALINK3, 0xA8, 0x8A},
               {TPeer::Member::ESCSpeedController1, 0xA5, 0x5A}};
  for (const auto& c : cases) {
    TPeer::MarkMode(*Form, Form.get()->*c.item);
    // A value that no case expects, so the check passes only if the arrival sets the marker
    // itself. The end marker needs no such step between cases, as each expected one differs from
    // the one before: 5A, 3C, 8A, 5A.
    TPeer::FrameStart(*Form) = 0xA6;
    Arrive();
    EXPECT_EQ(TPeer::FrameStart(*Form), c.start);
    EXPECT_EQ(TPeer::FrameEnd(*Form), c.end);
  }
}

TEST_F(DiscoveryTest, NoAdapterShowsTheStartPage) {
  Adapter.PlugOther();
  (new TzrListBoxItem(Form.get()))->SetParent(TPeer::ListBox1(*Form));
  // Moves off the start page, so that the index 0 expected below shows a real change.
  TPeer::ListBox1(*Form)->SetItemIndex(1);
  ASSERT_EQ(TPeer::ListBox1(*Form)->GetItemIndex(), 1);
  TPeer::Identity(*Form).Model = "CAR_ESC";
  TPeer::Connected(*Form) = true;
  Form->SetEnabled(false);
  Arrive();
  EXPECT_FALSE(TPeer::LinkTimerEnabled(*Form));
  EXPECT_EQ(TPeer::ListBox1(*Form)->GetItemIndex(), 0);
  EXPECT_TRUE(TPeer::Identity(*Form).Model.empty());
  EXPECT_FALSE(TPeer::Connected(*Form));
  EXPECT_TRUE(Form->GetEnabled());
  EXPECT_EQ(TPeer::Device(*Form), nullptr);
}

TEST_F(DiscoveryTest, AdapterThatCannotBeOpened) {
  PlugController();
  // The steps of an arrival are run by hand here, which leaves room to unplug the device after it
  // is listed and before it is opened.
  TPeer::DeviceRecords(*Form) = std::make_unique<std::vector<hid::hid_device_info*>>();
  TPeer::HidConnect(*Form);
  Adapter.Unplug(*Device);  // gone between enumeration and opening
  TPeer::OpenSelectedDevice(*Form);
  EXPECT_EQ(TPeer::Device(*Form), nullptr);
  EXPECT_EQ(TPeer::ReadLength(*Form), 0);
  EXPECT_EQ(TPeer::WriteLength(*Form), 0);
  // A failed opening still leaves the link timer running, so the tick below has to cope with a
  // null handle.
  EXPECT_TRUE(TPeer::LinkTimerEnabled(*Form));
  TPeer::Timer1Timer(*Form, nullptr);  // every send fails; the window stays usable
  EXPECT_FALSE(TPeer::Polling(*Form));
}

TEST_F(DiscoveryTest, RemovalOfAnotherDeviceKeepsTheAdapter) {
  PlugController();
  Arrive();
  TSimDevice& mouse = Adapter.PlugOther();
  Adapter.Unplug(mouse);
  TPeer::HidCtlDeviceRemove(*Form);
  EXPECT_EQ(TPeer::DevListBox(*Form)->Count(), 1);
  EXPECT_NE(TPeer::Device(*Form), nullptr);
  EXPECT_TRUE(TPeer::LinkTimerEnabled(*Form));
}

TEST_F(DiscoveryTest, RemovalOfTheAdapter) {
  PlugController();
  Arrive();
  Adapter.Unplug(*Device);
  TPeer::HidCtlDeviceRemove(*Form);
  EXPECT_EQ(TPeer::DevListBox(*Form)->Count(), 0);
  EXPECT_EQ(TPeer::Device(*Form), nullptr);
  EXPECT_FALSE(TPeer::LinkTimerEnabled(*Form));
}

TEST_F(DiscoveryTest, RemovalBeforeTheFirstActivationDoesNothing) {
  PlugController();
  TPeer::HidCtlDeviceRemove(*Form);
  // A controller is plugged, so a removal that went on to list the adapters would have something
  // to open; zero calls show it stopped before that.
  EXPECT_EQ(Adapter.OpenCalls, 0);
  EXPECT_EQ(TPeer::DevListBox(*Form)->Count(), 0);
}

TEST_F(DiscoveryTest, ResetLinkUiGivesTheDisconnectedState) {
  PlugController();
  Arrive();
  // Each state is first set to the opposite of what the reset must leave, so none of the checks
  // below can pass by default.
  TPeer::Connected(*Form) = TPeer::Polling(*Form) = true;
  Form->BeginLinkBusy();  // as a channel scan does
  TPeer::Identity(*Form).Model = "CAR_ESC";
  TPeer::Link(*Form).SetLinkUp(true);
  TPeer::btnUpdate(*Form)->SetEnabled(true);
  auto* demo = new TMenuItem(Form.get());
  TPeer::Version1(*Form)->Add(demo);
  demo->SetEnabled(false);
  auto* page = new TzrStringComboBox(Form.get());
  page->SetName("cbItem0");
  TPeer::PageDef(*Form).tab = TPeer::PageDef(*Form).item = 1;  // a page whose group lists item 0
  TPeer::PageDef(*Form).tabs[0].group = "0";
  TPeer::PageDef(*Form).items[0].mode = imCombo;
  // The page's model, as the page's build makes it.
  TPeer::Pages(*Form).Model() = TParameterModel(
      TPeer::PageDef(*Form),
      ClassifyPage(TPeer::Identity(*Form).Model, TPeer::Identity(*Form).Hardware), false);
  TPeer::ResetLinkUi(*Form);
  EXPECT_FALSE(TPeer::LinkTimerEnabled(*Form));
  EXPECT_FALSE(TPeer::Connected(*Form) || TPeer::LinkBusy(*Form) || TPeer::Polling(*Form));
  EXPECT_TRUE(TPeer::Identity(*Form).Model.empty());
  EXPECT_EQ(TPeer::Circle1(*Form)->GetFill()->GetColor(), "#FF004A00");
  EXPECT_FALSE(TPeer::btnUpdate(*Form)->GetEnabled());
  EXPECT_TRUE(demo->GetEnabled());
  EXPECT_FALSE(page->GetEnabled());
  EXPECT_NE(TPeer::Device(*Form), nullptr);  // the handle stays
}

TEST_F(DiscoveryTest, ProbesOfAnOpenAdapter) {
  PlugController();
  Arrive();
  // Taken after the arrival's own opening, so the last check proves that neither enumeration
  // opened a device.
  const int opens = Adapter.OpenCalls;
  EXPECT_TRUE(TPeer::HidCtlEnumerate(*Form));
  EXPECT_EQ(Controller->Handshakes, 5);      // all five probes run
  EXPECT_NE(TPeer::Device(*Form), nullptr);  // it answered: kept open
  // The last probe decides: an adapter that stops answering is let go and
  // the adapters are listed again.
  Controller->IgnoreHandshakes = 100;
  EXPECT_TRUE(TPeer::HidCtlEnumerate(*Form));
  // The count runs on over both calls, 5 and 5, and includes the handshakes left unanswered.
  EXPECT_EQ(Controller->Handshakes, 10);
  EXPECT_EQ(TPeer::Device(*Form), nullptr);
  EXPECT_EQ(TPeer::DevListBox(*Form)->Count(), 1);  // listed afresh, no stale line
  // Listing selects the adapter's path but does not open it, hence a path beside a null handle.
  EXPECT_EQ(std::string(TPeer::DevicePath(*Form)), Device->Path());
  EXPECT_EQ(Adapter.OpenCalls, opens);
}

TEST_F(DiscoveryTest, ArrivalWhileConnectedStartsOver) {
  PlugController();
  Arrive();
  TPeer::Timer1Timer(*Form, nullptr);
  ASSERT_TRUE(TPeer::Connected(*Form));
  Adapter.PlugOther();
  Arrive();
  EXPECT_FALSE(TPeer::Connected(*Form));
  EXPECT_TRUE(TPeer::Identity(*Form).Model.empty());
  EXPECT_NE(TPeer::Device(*Form), nullptr);
  EXPECT_EQ(TPeer::DevListBox(*Form)->Count(), 1);
  TPeer::Timer1Timer(*Form, nullptr);
  EXPECT_TRUE(TPeer::Connected(*Form));
  // One request for each connection: the first tick's, and another after the arrival dropped the
  // identity.
  EXPECT_EQ(Controller->InfoRequests, 2);
}

TEST_F(DiscoveryTest, ChangesOfOtherDevicesWaitForARunningOperation) {
  PlugController();
  Arrive();
  TPeer::Timer1Timer(*Form, nullptr);
  ASSERT_TRUE(TPeer::Connected(*Form));
  const int opens = Adapter.OpenCalls;
  // Set by hand in place of a transfer, so both changes below are held for the timer instead of
  // being handled.
  TPeer::LinkBusy(*Form) = true;  // a transfer runs
  TSimDevice& mouse = Adapter.PlugOther();
  TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Arrival, mouse.Path());
  Adapter.Unplug(mouse);
  TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Removal, mouse.Path());
  TPeer::DeviceChangeTimerTimer(*Form, nullptr);  // still running: still held
  EXPECT_TRUE(TPeer::Connected(*Form));
  EXPECT_EQ(Adapter.OpenCalls, opens);
  EXPECT_TRUE(TPeer::DeviceChangeTimer(*Form)->GetEnabled());

  TPeer::LinkBusy(*Form) = false;
  TPeer::DeviceChangeTimerTimer(*Form, nullptr);
  // The arrival and the removal held meanwhile cost one new listing between them, not one each.
  EXPECT_EQ(Adapter.OpenCalls, opens + 1);  // listed and opened afresh, once
  EXPECT_FALSE(TPeer::Connected(*Form));
  EXPECT_FALSE(TPeer::DeviceChangeTimer(*Form)->GetEnabled());

  // With nothing running, a change is handled at once.
  TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Arrival, "/dev/hidraw9");
  EXPECT_EQ(Adapter.OpenCalls, opens + 2);
  EXPECT_FALSE(TPeer::DeviceChangeTimer(*Form)->GetEnabled());
}

TEST_F(DiscoveryTest, AdapterRemovalEndsARunningOperationAtOnce) {
  // A removal that names no path may have been the adapter's.
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "named" : "no path");
    // The old window is destroyed before the next is made, so each pass starts unconnected and two
    // windows never share the simulated adapter.
    Form.reset();
    Form = NewForm();
    PlugController();
    Arrive();
    TPeer::Timer1Timer(*Form, nullptr);
    ASSERT_TRUE(TPeer::Connected(*Form));
    {
      // The running operation's hold: it stands until the operation returns.
      const TFlagHold running(TPeer::LinkBusy(*Form));
      Adapter.Unplug(*Device);
      TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Removal, named ? Device->Path() : "");
      // Unlike a change of another device, this one does not wait for the timer: the handle is
      // dropped while the operation still runs.
      EXPECT_EQ(TPeer::Device(*Form), nullptr);
      EXPECT_FALSE(TPeer::Connected(*Form));
      // The flag belongs to the running operation's hold, so the removal leaves it set; it falls
      // when the hold's scope ends, as checked after the block.
      EXPECT_TRUE(TPeer::LinkBusy(*Form));
      EXPECT_FALSE(TPeer::DeviceChangeTimer(*Form)->GetEnabled());
    }
    EXPECT_FALSE(TPeer::LinkBusy(*Form));
  }
}

}  // namespace
