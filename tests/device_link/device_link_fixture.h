#pragma once
// The device link on its own against the simulated adapter and one simulated
// controller: no window takes part. The owner's side (TTestView) answers what
// the link asks and records what it is told to show.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "link/DeviceLink.h"
#include "platform/rtl/Clock.h"
#include "tests/support/DeviceLinkTestPeer.h"
#include "tests/support/SimAdapter.h"
#include "tests/support/SimController.h"

class TTestView : public TLinkView {
 public:
  TDeviceLink* Link = nullptr;
  // What the link reads.
  bool Busy = true;
  // What the link told.
  int Lost = 0;
  std::vector<bool> Activity;  // each lamp change, in order
  int ProgressShown = 0;
  int Sent = 0;  // bytes the progress was advanced by
  int Received = 0;

  // As the window does, the lost adapter is let go and the list emptied.
  void AdapterLost() override {
    ++Lost;
    Link->Close();
    Link->ForgetAdapters();
  }
  bool OperationGoesOn() const override { return Busy; }
  // The settings write's block lengths, as each went out after its handshake.
  std::vector<int> WritesAnswered;
  void SettingsWriteAnswered(int length) override { WritesAnswered.push_back(length); }
  void ShowActivity(bool active) override { Activity.push_back(active); }
  void ShowProgressWindow() override { ++ProgressShown; }
  void AdvanceProgress(int n) override { Sent += n; }
  void ShowReceived(int received) override { Received = received; }

  // The link lamp as the link shows it.
  bool LampOn = false;
  void ShowLinkLamp(bool on) override { LampOn = on; }
};

class DeviceLinkFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    UseVirtualClock();
    auto model = std::make_unique<TSimController>("BOAT_ESC", "HW1", "FW1");
    Controller = model.get();
    Device = &Adapter.Plug(std::move(model));
    Link.ListAdapters({});
    TDeviceLinkTestPeer::Device(Link) = hid::hid_open_path(Device->Path().c_str());
    ASSERT_TRUE(Link.AdapterOpen());
    TDeviceLinkTestPeer::ReadLength(Link) = Device->InputReportLength;
    TDeviceLinkTestPeer::WriteLength(Link) = Device->OutputReportLength;
    TDeviceLinkTestPeer::FrameStart(Link) = Controller->Start;
    TDeviceLinkTestPeer::FrameEnd(Link) = Controller->End;
    Link.SetLinkUp(true);
    TDeviceLinkTestPeer::Identity(Link) = {"BOAT_ESC", "HW1", "FW1", ""};
  }
  void TearDown() override {
    Link.Close();
    SetClock(nullptr);
  }
  // The link waits on the virtual clock and speaks to the test's view.
  void UseVirtualClock() {
    SetClock(&Clock);
    View.Link = &Link;
  }

  TVirtualClock Clock;
  TSimAdapter Adapter;
  TTestView View;
  TDeviceLink Link{View};
  TSimController* Controller = nullptr;
  TSimDevice* Device = nullptr;
};
