#pragma once
// The link as the handling of an adapter's arrival leaves it: a controller
// plugged behind an adapter, the adapters listed, the first picked and
// opened, and the markers of the product mode in force (a controller's).
// No identity is read yet, no connection stands and the owner does not hold
// the link: each test sets what its case needs.

#include <memory>
#include <string>

#include "tests/device_link/device_link_fixture.h"

class ArrivedLinkFixture : public DeviceLinkFixture {
 protected:
  void SetUp() override {
    UseVirtualClock();
    View.Busy = false;
    PlugController();
    Arrive();
  }

  // Plugs a controller behind an adapter (vendor 0x10C4, product 0x82CD).
  TSimController& PlugController(const std::string& model = "CAR_ESC",
                                 const std::string& hardware = "VL46_SL01",
                                 const std::string& firmware = "V1.2.3") {
    auto controller = std::make_unique<TSimController>(model, hardware, firmware);
    Controller = controller.get();
    Device = &Adapter.Plug(std::move(controller));
    return *Controller;
  }

  // Lists the adapters, opens the first and speaks with the markers of the
  // mode picked, as an arrival does with one adapter plugged.
  void Arrive() {
    Link.Close();
    Link.KeepAdapterRecords();
    Link.ListAdapters({});
    Link.PickAdapter(0);
    ASSERT_TRUE(Link.OpenPicked());
    Link.UseModeMarkers();
  }
};
