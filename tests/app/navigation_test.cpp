// The navigation list and the governor page in the main window: which page
// and column each entry shows, and the governor values and read-outs.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/zr_checks.h"
#include "controls/zr_layouts.h"
#include "controls/zr_number_box.h"
#include "controls/zr_panels.h"
#include "controls/zr_text_control.h"
#include "controls/zr_tracks.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/WebBrowser.h"
#include "scene/zr_position.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

// Checks the main window's form by sending clicks straight to its list handler and reading the
// outcome through TPeer. Each case runs on a newly built form, so no page, menu mark or control
// value carries over from the case before. A click takes its entry from the tag, while the model
// and the checked data-link mode can redirect it to another page or to none. Opening the governor
// page also computes its speeds, so its tests fill in the controls first, then click, then
// compare.
class Navigation : public ::testing::Test {
 protected:
  // Runs once, before any form of this suite is built in SetUp.
  static void SetUpTestSuite() {
    InitializeCanvasGdiPlus();
    Application->Initialize();
  }
  void SetUp() override { Form = std::make_unique<TfrmInterface>(nullptr); }
  // Clicks an entry with that tag.
  void Click(int tag) {
    // The entry stands in for a list item: it has no owner and lives only for this call.
    TComponent entry(nullptr);
    entry.SetTag(tag);
    TPeer::ListBoxItemClick(*Form, &entry);
  }
  // The page shown (1 .. 13), 0 for none; -1 when more than one shows.
  int ShownPage() const {
    int shown = 0;
    for (int k = 0; k < 13; ++k)
      if (TPeer::tabLayout(*Form)[k]->GetVisible()) shown = shown ? -1 : k + 1;
    // Once two pages are found the value stays negative: -1 counts as true, so a third visible
    // page gives -1 again.
    return shown;
  }
  std::unique_ptr<TfrmInterface> Form;
};

// By default a tag from 0 to 9 shows page tag + 1. The other rows are exceptions: tag 3 goes to
// page 11 for some models, tag 7 follows the data-link mode, and tag 10 needs both the DATALINK_RX
// model and the DATALINK5 mode to show page 13.
TEST_F(Navigation, EachTagShowsItsPageAndTheHelpColumn) {
  struct {
    int Tag;
    const char* Model;
    TMenuItem* TfrmInterface::*Mode;  // the data-link mode checked, else none
    int Page;
    bool HelpColumn;
  } const cases[] = {
      {0, "", nullptr, 1, false},
      {1, "", nullptr, 2, true},
      {2, "", nullptr, 3, true},
      {3, "Ardent_V4_FL", nullptr, 11, true},
      {3, "Ardent_HV_V4", nullptr, 11, true},
      {3, "Ardent_V3", nullptr, 4, true},
      {3, "ardent_v4", nullptr, 4, true},  // letter case matters
      {4, "", nullptr, 5, true},
      {5, "", nullptr, 6, true},
      {6, "", nullptr, 7, true},
      {7, "", nullptr, 8, true},
      {7, "", TPeer::Member::DATALINK3, 12, true},
      {7, "", TPeer::Member::DATALINK5, 0, true},
      {8, "", nullptr, 9, false},
      {9, "", nullptr, 10, true},
      {10, "DATALINK_RX", nullptr, 0, false},
      {10, "DATALINK_RX", TPeer::Member::DATALINK5, 13, false},
      {10, "ESC", TPeer::Member::DATALINK5, 0, false},
      {11, "", nullptr, 0, false},
      {-1, "", nullptr, 0, false},
  };
  for (const auto& c : cases) {
    // Replaces the form GoogleTest's own SetUp call made, so a page left visible by the previous
    // row cannot count in this one.
    SetUp();
    TPeer::Identity(*Form).Model = c.Model;
    // Mode is a pointer to member, so it is resolved against the form just built; null leaves no
    // mode marked.
    if (c.Mode) TPeer::MarkMode(*Form, Form.get()->*c.Mode);
    // Start values that differ from those expected below, so 1800 and 0 can only come from the
    // click.
    TPeer::web(*Form)->SetLeft(575);
    TPeer::Panel2(*Form)->SetCalloutLength(11);
    Click(c.Tag);
    const std::string what = std::to_string(c.Tag) + " " + c.Model;
    EXPECT_EQ(ShownPage(), c.Page) << what;
    EXPECT_EQ(TPeer::Panel6(*Form)->GetVisible(), c.HelpColumn) << what;
    EXPECT_EQ(TPeer::web(*Form)->GetLeft(), 1800) << what;
    EXPECT_FLOAT_EQ(TPeer::Panel2(*Form)->GetCalloutLength(), 0) << what;
    EXPECT_FLOAT_EQ(TPeer::Panel2(*Form)->GetPosition()->GetX(), 4) << what;
    EXPECT_FLOAT_EQ(TPeer::Panel2(*Form)->GetWidth(), 215) << what;
  }
}

// The governor page's controls as the user left them.
struct TGovernorCase {
  const char* Name;
  bool Demo;
  // High byte first: 0x01 and 0x90 give 1 * 256 + 144 = 400.
  uint8_t Byte19, Byte20;
  float Poles;
  bool ByTeeth;
  float Pinion, MainGear, Ratio, Throttle;
  // MaxRpm fits Base * 2000 / Poles / ratio, cut to a whole number: 512 * 2000 / 4 / 10 = 25600,
  // and with 8 poles and ratio 11, 11636.36 becomes 11636.
  int32_t Base, MaxRpm;
  const char* High;
  // 40 percent of MaxRpm whatever the throttle, taken after the cut: 11636 * 0.4 = 4654.4.
  const char* Low;
  // MaxRpm at the throttle's percentage: 91 percent of 25600 is 23296.
  const char* Right;
  const char* Tip;
  float TipShift;  // where the tip stands against the read-out (0: not moved)
};

TEST_F(Navigation, TheGovernorPageComputesItsValues) {
  // Kept for the whole test, since the expected texts such as "4654.4" are written with a decimal
  // point.
  const TPointLocale point;
  const TGovernorCase cases[] = {
      {"demo, ratio box, throttle 40", true, 0, 0, 4, false, 10, 110, 10, 40, 512, 25600, "25600",
       "10240", "<-- 10240", "TH is too low", -20},
      {"throttle 60 clears the tip", true, 0, 0, 4, false, 10, 110, 10, 60, 512, 25600, "25600",
       "10240", "<-- 15360", "", 0},
      {"throttle 90 clears the tip", true, 0, 0, 4, false, 10, 110, 10, 90, 512, 25600, "25600",
       "10240", "<-- 23040", "", 0},
      {"throttle 91 is too high", true, 0, 0, 4, false, 10, 110, 10, 91, 512, 25600, "25600",
       "10240", "<-- 23296", "TH is too high", 20},
      {"device K is 16 bits", false, 0x01, 0x90, 4, false, 10, 110, 10, 60, 400, 20000, "20000",
       "8000", "<-- 12000", "", 0},
      {"ratio is main gear over pinion", true, 0, 0, 8, true, 10, 110, 10, 40, 512, 11636, "11636",
       "4654.4", "<-- 4654.4", "TH is too low", -20},
      {"no device data gives 0", false, 0, 0, 8, false, 10, 110, 10, 70, 0, 0, "0", "0", "<-- 0",
       "", 0},
  };
  for (const TGovernorCase& c : cases) {
    SetUp();
    TfrmInterface& f = *Form;
    TPeer::Identity(f).Model = "Ardent_V4";
    TPeer::SetDemo(f, c.Demo);
    TPeer::DeviceData(f)[19] = c.Byte19;
    TPeer::DeviceData(f)[20] = c.Byte20;
    TPeer::Governor(f).nbPoles->SetValue(c.Poles);
    if (c.ByTeeth)
      TPeer::Governor(f).rbDJC->SetIsChecked(true);
    else
      dynamic_cast<TzrRadioButton*>(f.FindComponent("rbCB"))->SetIsChecked(true);
    // Teeth and ratio box are both filled in every row and disagree (110 / 10 = 11 against 10), so
    // using the wrong source changes the result.
    TPeer::Governor(f).nbDJC->SetValue(c.Pinion);
    TPeer::Governor(f).nbZC->SetValue(c.MainGear);
    TPeer::Governor(f).nbCB->SetValue(c.Ratio);
    TPeer::Governor(f).tbPercent->SetValue(c.Throttle);
    // Taken before the click, as the reference for rows where the tip must stay in place.
    const float tipY = TPeer::Governor(f).lblTips->GetPosition()->GetY();
    Click(3);
    ASSERT_EQ(ShownPage(), 11) << c.Name;
    EXPECT_EQ(TPeer::GovernorBase(f), c.Base) << c.Name;
    EXPECT_EQ(TPeer::GovernorMaxRpm(f), c.MaxRpm) << c.Name;
    EXPECT_EQ(TPeer::GovernorPoles(f), static_cast<int32_t>(c.Poles)) << c.Name;
    EXPECT_FLOAT_EQ(TPeer::GovernorRatio(f), c.ByTeeth ? c.MainGear / c.Pinion : c.Ratio) << c.Name;
    EXPECT_EQ(UTF16ToUTF8(TPeer::Governor(f).lblHighRPM->GetText()), c.High) << c.Name;
    EXPECT_EQ(UTF16ToUTF8(TPeer::Governor(f).lblLowRPM->GetText()), c.Low) << c.Name;
    EXPECT_EQ(UTF16ToUTF8(TPeer::Governor(f).lblRightRPM->GetText()), c.Right) << c.Name;
    EXPECT_EQ(UTF16ToUTF8(TPeer::Governor(f).lblTips->GetText()), c.Tip) << c.Name;
    const float readoutY = TPeer::Governor(f).lblRightRPM->GetPosition()->GetY();
    // A shift of 0 marks "not moved" and compares with the earlier position; otherwise -20 puts
    // the tip above the read-out and 20 below it.
    EXPECT_FLOAT_EQ(TPeer::Governor(f).lblTips->GetPosition()->GetY(),
                    c.TipShift ? readoutY + c.TipShift : tipY)
        << c.Name;
    // The computed maximum also becomes the upper limit of the three required-speed boxes.
    for (TzrNumberBox* box :
         {TPeer::Governor(f).nbRPM1, TPeer::Governor(f).nbRPM2, TPeer::Governor(f).nbRPM3})
      EXPECT_FLOAT_EQ(box->GetMax(), static_cast<float>(c.MaxRpm)) << c.Name;
  }
}

// Under a German locale the page's read-outs and the required-speed rows
// show a decimal comma.
TEST_F(Navigation, TheGovernorPagesNumbersFollowTheLocale) {
  const TCommaLocale german;
  // Stops here if the locale did not take effect, since the comma checks would then mean nothing.
  ASSERT_TRUE(german.Active());
  TfrmInterface& f = *Form;
  TPeer::Identity(f).Model = "Ardent_V4";
  TPeer::SetDemo(f, true);
  TPeer::Governor(f).nbPoles->SetValue(8);
  TPeer::Governor(f).rbDJC->SetIsChecked(true);
  TPeer::Governor(f).nbDJC->SetValue(10);
  TPeer::Governor(f).nbZC->SetValue(110);
  TPeer::Governor(f).tbPercent->SetValue(40);
  Click(3);
  ASSERT_EQ(TPeer::GovernorMaxRpm(f), 11636);
  EXPECT_EQ(UTF16ToUTF8(TPeer::Governor(f).lblLowRPM->GetText()), "4654,4");
  EXPECT_EQ(UTF16ToUTF8(TPeer::Governor(f).lblRightRPM->GetText()), "<-- 4654,4");
  TPeer::Governor(f).nbRPM1->SetValue(3879);
  // The handler is called directly with the box as its sender; 3879 of 11636 is 33.34 percent,
  // shown with one decimal.
  TPeer::Governor(f).RequiredSpeedChange(TPeer::Governor(f).nbRPM1);
  EXPECT_EQ(UTF16ToUTF8(TPeer::Governor(f).lblRP[0]->GetText()), "-->33,3%");
}

}  // namespace
