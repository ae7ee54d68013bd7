/*
 * Drives one main window against a simulated adapter with no timer firing by itself, so a test
 * decides when arrivals, ticks and losses happen. PlugController sets the Controller and Device
 * pointers that PullAfterReads and Replug dereference, so it or Connect must run first.
 */
#include "tests/window_link/link_fixture.h"

#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "controls/XwTimer.h"
#include "controls/zr_controls.h"
#include "platform/hid/DeviceNotifier.h"
#include "platform/vcl/Timers.h"
#include "tests/support/FrmInterfaceTestPeer.h"

LinkFixture::LinkFixture() {
  Form = NewForm();
  // The handler is static and captures this fixture, so the destructor has to clear it.
  TfrmInfo::ModalHandler = [this](TfrmInfo& box) {
    InfoTexts.push_back(UTF16ToUTF8(box.Label1->GetText()));
    return static_cast<int>(mrOk);
  };
}

std::unique_ptr<TfrmInterface> LinkFixture::NewForm() {
  auto form = std::make_unique<TfrmInterface>(nullptr);
  // The tests run the link timer's ticks (and the held device changes)
  // themselves, in a known order: the timers keep their state (on or off) but
  // have no handler to run.
  TPeer::Timer1(*form)->SetOnTimer(nullptr);
  TPeer::DeviceChangeTimer(*form)->SetOnTimer(nullptr);
  return form;
}

LinkFixture::~LinkFixture() {
  // The pump hook uses Form, so it goes before the window does.
  SetMessagePump(nullptr);
  Form.reset();
  TfrmInfo::ModalHandler = nullptr;
}

TSimController& LinkFixture::PlugController(const std::string& model, const std::string& hardware,
                                            const std::string& firmware) {
  auto controller = std::make_unique<TSimController>(model, hardware, firmware);
  // Taken before the move below empties the unique_ptr.
  Controller = controller.get();
  Device = &Adapter.Plug(std::move(controller));
  return *Controller;
}

void LinkFixture::Arrive() { TPeer::HidCtlDeviceArrival(*Form); }

TSimController& LinkFixture::Connect(const std::string& model, const std::string& hardware,
                                     const std::string& firmware) {
  TSimController& controller = PlugController(model, hardware, firmware);
  Arrive();
  TPeer::LinkBusy(*Form) = true;
  return controller;
}

void LinkFixture::PullAfterReads(int reads, TLoss loss) {
  if (loss == TLoss::ReadFails) {
    Device->UnplugAfterReads = reads;
    return;
  }
  FNoticeArmed = true;
  // Counted from the reads so far: with 7 done and reads = 2, the pump does nothing at 8 and pulls
  // at 9.
  FNoticeAfter = Device->Reads + reads;
  FNoticed = Device;
  const bool named = loss == TLoss::Notice;
  SetMessagePump([this, named] {
    if (!FNoticeArmed || FNoticed->Reads < FNoticeAfter) return;
    // Disarmed before the notice is handled, so messages pumped during that handling cannot
    // deliver it twice.
    FNoticeArmed = false;
    FNoticed->SetPlugged(false);
    TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Removal, named ? FNoticed->Path() : "");
  });
}

void LinkFixture::Replug() {
  // The hook stays installed; a notice still pending would pull the adapter out again.
  FNoticeArmed = false;
  Device->UnplugAfterReads = -1;
  Device->SetPlugged(true);
  Arrive();
  TPeer::Timer1Timer(*Form, Form.get());
}
