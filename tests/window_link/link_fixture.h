#pragma once
// A main window on the virtual clock with the simulated adapter, for tests of
// the device link.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Clock.h"
#include "tests/support/HexText.h"
#include "tests/support/SimAdapter.h"
#include "tests/support/SimController.h"

class TfrmInterface;

class LinkFixture : public ::testing::Test {
 protected:
  LinkFixture();
  ~LinkFixture() override;

  // A main window whose link timer delivers no ticks of its own.
  static std::unique_ptr<TfrmInterface> NewForm();
  // Plugs a controller behind an adapter (vendor 0x10C4, product 0x82CD).
  TSimController& PlugController(const std::string& model = "CAR_ESC",
                                 const std::string& hardware = "VL46_SL01",
                                 const std::string& firmware = "V1.2.3");
  // Runs the arrival handling: enumerate, open, markers of the product mode.
  void Arrive();
  // Plugs a controller, runs the arrival and lets the link own the transfer.
  TSimController& Connect(const std::string& model = "CAR_ESC",
                          const std::string& hardware = "VL46_SL01",
                          const std::string& firmware = "V1.2.3");

  // How the window learns that the adapter was pulled out: a read that
  // fails, or the desktop's removal notice, handled before any read fails,
  // naming the adapter's path or no path at all (some desktops give none).
  enum class TLoss { ReadFails, Notice, NoticeWithoutPath };
  static constexpr TLoss kLosses[] = {TLoss::ReadFails, TLoss::Notice, TLoss::NoticeWithoutPath};
  static const char* LossName(TLoss loss) {
    if (loss == TLoss::NoticeWithoutPath) return "a removal notice without a path first";
    return loss == TLoss::Notice ? "the removal notice first" : "a read fails";
  }
  // Pulls the adapter out once reads more reads that wait have run: the read
  // after them fails, or the removal notice comes at the first message pump
  // after them.
  void PullAfterReads(int reads, TLoss loss);
  // Plugs the pulled adapter in again, runs the arrival and one link timer
  // tick: the next connection.
  void Replug();

  // Texts the information box showed, in order.
  std::vector<std::string> InfoTexts;

  TScopedVirtualClock Clock;
  TSimAdapter Adapter;
  std::unique_ptr<TfrmInterface> Form;
  TSimController* Controller = nullptr;
  TSimDevice* Device = nullptr;

 private:
  // The notice's pull: armed, the waiting reads it comes after, the device.
  bool FNoticeArmed = false;
  int FNoticeAfter = 0;
  TSimDevice* FNoticed = nullptr;
};
