// Captions of the main window's framed boxes and radio buttons in both
// languages: each caption's text, measured with Pango, fits its place, and no
// control of a box stands on the box's caption or on a radio button's mark.

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <string>

#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/zr_checks.h"
#include "controls/zr_layouts.h"
#include "controls/zr_objects_text.h"
#include "controls/zr_text_control.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_font.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/PangoTextWidth.h"
#include "tests/support/SceneShot.h"

namespace {

bool CaptionRoomOverlap(const TzrRect& a, const TzrRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

class CaptionRoom : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitializeCanvasGdiPlus();
    Application->Initialize();
  }
  void ShowIn(bool chinese) {
    Form = std::make_unique<TfrmInterface>(nullptr);
    Form->OnActivate = nullptr;  // no device search here
    TPeer::OpenLanguageFile(*Form);
    TPeer::SetChinese(*Form, chinese);
    TPeer::ApplyLanguage(*Form);
    Form->Show();
    pagetest::WaitAnimations(TPeer::ControlsScene(*Form));
  }
  void TearDown() override {
    if (Form) Form->Hide();
  }
  std::unique_ptr<TfrmInterface> Form;
};

// The caption's text as drawn: its measured width centred or at the left of
// the style's text object, one text object high.
TzrRect CaptionInk(TzrText* text) {
  const TzrRect place = text->GetAbsoluteRect();
  const float width = PangoTextWidth(text->GetText(), *text->GetFont());
  float left = place.Left;
  if (text->GetHorzTextAlign() == zrTextAlignCenter) left += (place.Right - place.Left - width) / 2;
  return zrRect(left, place.Top, left + width, place.Bottom);
}

TEST_F(CaptionRoom, NoControlStandsOnABoxCaption) {
  for (bool chinese : {false, true}) {
    ShowIn(chinese);
    for (const char* name : {"GroupBox1", "GroupBox2", "gbSelect"}) {
      SCOPED_TRACE(std::string(name) + (chinese ? " Chinese" : " English"));
      auto* box = dynamic_cast<TzrGroupBox*>(Form->FindComponent(name));
      ASSERT_NE(box, nullptr);
      box->ApplyResource();
      auto* text = dynamic_cast<TzrText*>(box->FindResource("text"));
      ASSERT_NE(text, nullptr);
      ASSERT_FALSE(text->GetText().empty());
      const TzrRect place = text->GetAbsoluteRect();
      const TzrRect ink = CaptionInk(text);
      EXPECT_GE(ink.Left, place.Left - 0.5f);
      EXPECT_LE(ink.Right, place.Right + 0.5f);
      for (int i = 0; i < box->GetChildrenCount(); ++i) {
        auto* child = dynamic_cast<TzrControl*>(box->GetChild(i));
        if (!child || !child->GetVisible()) continue;
        EXPECT_FALSE(CaptionRoomOverlap(ink, child->GetAbsoluteRect())) << child->GetName();
      }
    }
  }
}

TEST_F(CaptionRoom, ARadioButtonsTextKeepsClearOfItsMark) {
  for (bool chinese : {false, true}) {
    ShowIn(chinese);
    for (TzrRadioButton* radio : {TPeer::Governor(*Form).rbDJC, TPeer::Governor(*Form).rbCB}) {
      SCOPED_TRACE(radio->GetName() + (chinese ? " Chinese" : " English"));
      radio->ApplyResource();
      auto* mark = dynamic_cast<TzrVisualObject*>(radio->FindResource("background"));
      auto* text = dynamic_cast<TzrText*>(radio->FindResource("text"));
      ASSERT_TRUE(mark && text);
      const TzrRect ink = CaptionInk(text);
      // A clear gap: a Chinese character's ink starts at its cell's edge.
      EXPECT_GE(ink.Left - mark->GetAbsoluteRect().Right, 6);
      EXPECT_LE(ink.Right, radio->GetAbsoluteRect().Right);
    }
  }
}

// The governor page's required-speed rows: the widest read-out and either
// tip, in the menu language, stand whole inside the page, side by side.
TEST_F(CaptionRoom, GovernorReadoutsAndTipsFitThePage) {
  for (bool chinese : {false, true}) {
    ShowIn(chinese);
    TPeer::SetDemo(*Form, true);
    TPeer::Identity(*Form).Model = "Ardent_V4";
    TComponent entry(nullptr);
    entry.SetTag(3);  // the governor page
    TPeer::ListBoxItemClick(*Form, &entry);
    pagetest::WaitAnimations(TPeer::ControlsScene(*Form));
    for (int row = 0; row < 3; ++row) {
      SCOPED_TRACE(std::to_string(row) + (chinese ? " Chinese" : " English"));
      TzrTextControl* readout = TPeer::Governor(*Form).lblRP[row];
      TzrTextControl* tip = TPeer::Governor(*Form).lblRPTip[row];
      TzrVisualObject* page = TPeer::tabLayout(*Form)[10];  // the governor page
      ASSERT_TRUE(page && page->GetVisible());
      const float pageRight = page->GetAbsoluteRect().Right;
      readout->SetText(u"-->0.859%");  // three digits after "0."
      float right = 0;
      for (const char* key : {"ThHigh", "ThLow"}) {
        tip->SetText(UTF8ToUTF16(Form->LangText(key)));
        tip->ApplyResource();
        readout->ApplyResource();
        auto* tipText = dynamic_cast<TzrText*>(tip->FindResource("text"));
        auto* readoutText = dynamic_cast<TzrText*>(readout->FindResource("text"));
        ASSERT_TRUE(tipText && readoutText);
        const TzrRect readoutInk = CaptionInk(readoutText);
        const TzrRect tipInk = CaptionInk(tipText);
        EXPECT_LE(readoutInk.Right, readoutText->GetAbsoluteRect().Right) << key;
        EXPECT_LT(readoutInk.Right, tipInk.Left) << key;
        EXPECT_LE(tipInk.Right, tipText->GetAbsoluteRect().Right) << key;
        right = std::max(right, tipInk.Right);
      }
      EXPECT_LE(right, pageRight);
      EXPECT_LE(tip->GetAbsoluteRect().Right, pageRight);
    }
  }
}

}  // namespace
