#include "fuzz/window_harness.h"

#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "controls/XwTimer.h"
#include "tests/support/FrmInterfaceTestPeer.h"

TWindowHarness& TWindowHarness::Get() {
  // Never freed: the window outlives every input, and the process ends with it.
  static TWindowHarness* harness = new TWindowHarness();
  return *harness;
}

TWindowHarness::TWindowHarness() {
  Form = std::make_unique<TfrmInterface>(nullptr);
  // No device is plugged: the link timer has nothing to do.
  TPeer::Timer1(*Form)->SetOnTimer(nullptr);
  TfrmInfo::ModalHandler = [](TfrmInfo&) { return static_cast<int>(mrOk); };
}

TWindowHarness::~TWindowHarness() {
  Form.reset();
  TfrmInfo::ModalHandler = nullptr;
}
