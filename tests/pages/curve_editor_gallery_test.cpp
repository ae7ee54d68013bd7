// What the curve editors show, written to the build folder's gallery in
// English and Chinese and checked at the points the curve and its nodes are
// computed to lie; and the editors shown modally and modeless.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "CurveEditorFixture.h"
#include "app/frmGraph.h"
#include "app/frmGraph2.h"
#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_labels.h"
#include "scene/zr_resources.h"
#include "tests/support/DisplayLocks.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SceneShot.h"

namespace {

using pagetest::Blue;
using pagetest::CurveMouse;
using pagetest::Green;
using pagetest::Pixel;
using pagetest::Red;

class CurveEditorGallery : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitializeCanvasGdiPlus();
    Application->Initialize();
  }
  CurveEditorGallery() { Main.OnActivate = nullptr; }

  // The captions and the detail text, as the opener sets them.
  template <class Editor>
  void Dress(Editor& Form, bool Chinese, const std::u16string& Detail) {
    Form.ControlsScene->SetStyle(TPeer::SceneStyle(Main));
    Form.btnInit->SetText(Chinese ? u"初始化" : u"Reset");
    Form.btnOk->SetText(Chinese ? u"确定" : u"Ok");
    Form.btnCancel->SetText(Chinese ? u"取消" : u"Cancel");
    Form.Label3->SetText(Detail);
  }
  template <class Editor>
  void SetLabels(Editor& Form, const char16_t* const (&X)[9], const char16_t* const (&Y)[9]) {
    for (int i = 0; i < 9; ++i) {
      Form.xLabels[i]->SetText(X[i]);
      Form.yLabels[i]->SetText(Y[i]);
    }
  }

  TfrmInterface Main{nullptr};
};

const char16_t* const kPercent[9] = {u"0%",    u"12.5%", u"25%",   u"37.5%", u"50%",
                                     u"62.5%", u"75%",   u"87.5%", u"100%"};
const char16_t* const kPercentDown[9] = {u"100%",  u"87.5%", u"75%",   u"62.5%", u"50%",
                                         u"37.5%", u"25%",   u"12.5%", u"0%"};

// Scene pixel of plot grid point (X, Y): the grid lies at 57, 30.
TzrColor PlotPixel(TzoRurev* Scene, float X, float Y) {
  return Pixel(Scene, 57 + int(X), 30 + int(Y));
}
bool IsRed(TzrColor C) { return Red(C) > 180 && Green(C) < 90 && Blue(C) < 90; }
bool IsBlue(TzrColor C) { return Blue(C) > 150 && Red(C) < 100; }
bool IsBrown(TzrColor C) { return Red(C) > 110 && Green(C) > 60 && Blue(C) < 60; }

// The pointer read-out follows the real pointer, which the window manager and
// other windows move in and out of the editor: it is left out of the pictures.
void ExpectEditorMatchesReference(TForm& Form, TzrCustomScene* Scene, TzrLabel* ReadOut,
                                  const std::string& Name) {
  const bool shown = ReadOut->GetVisible();
  ReadOut->SetVisible(false);
  pagetest::WaitDrawn(Scene);
  pagetest::ExpectWindowMatchesReference(Form, Name);
  ReadOut->SetVisible(shown);
  pagetest::WaitDrawn(Scene);
}

TEST_F(CurveEditorGallery, PercentCurveWithNodes) {
  TfrmGraph form(&Main);
  Dress(form, false,
        u"Throttle curve: drag a node with the left button, remove it with the right.");
  SetLabels(form, kPercent, kPercentDown);
  for (int i = 0; i < 256; ++i) form.FCurve[i] = i;
  CurveMouse mouse(form);
  mouse.Click(mbLeft, 16 + 2 * 64, 270 - 30);
  mouse.Click(mbLeft, 16 + 2 * 160, 270 - 200);
  ASSERT_EQ(form.FNodeCount, 4);
  form.Show();
  pagetest::WaitDrawn(form.ControlsScene);
  ExpectEditorMatchesReference(form, form.ControlsScene, form.Label65, "curve_editor_256_en");
  // The curve between nodes, and the nodes themselves.
  for (const int i : {20, 100, 130, 200, 240}) {
    const float x = 16 + 2 * i, y = 271 - form.FCurve[i];
    EXPECT_TRUE(IsRed(PlotPixel(form.ControlsScene, x, y)))
        << i << " " << std::hex << PlotPixel(form.ControlsScene, x, y);
  }
  for (const int n : {64, 160}) {
    const float x = 16 + 2 * n, y = 271 - form.FCurve[n];
    EXPECT_TRUE(IsBlue(PlotPixel(form.ControlsScene, x, y))) << n;
  }
  // Off the curve the grid shows through; the axes are black.
  EXPECT_FALSE(IsRed(PlotPixel(form.ControlsScene, 16 + 2 * 100, 271 - 150)));
  EXPECT_EQ(PlotPixel(form.ControlsScene, 300, 271) & 0xFFFFFF, 0u);
  form.Hide();
}

TEST_F(CurveEditorGallery, RpmCurveWithItsBrownLockedTail) {
  TfrmGraph form(&Main);
  Dress(form, true, u"转速曲线：锁定位置之后的点保持在最高转速。");
  const char16_t* const x[9] = {u"1", u"8", u"16", u"24", u"32", u"40", u"48", u"56", u"64"};
  const char16_t* const y[9] = {u"3000", u"2750", u"2500", u"2250", u"2000",
                                u"1750", u"1500", u"1250", u"1000"};
  SetLabels(form, x, y);
  form.FXScale = 8;
  form.FYScale = 7.8125f;
  form.FYOffset = 1000;
  form.FLockIndex = 40;
  form.FNodes[1] = 63;
  form.btnInitClick(nullptr);
  form.FMaxNodes = 64;
  CurveMouse mouse(form);
  mouse.Click(mbLeft, 16 + 8 * 20, 270 - 60);
  form.Show();
  pagetest::WaitDrawn(form.ControlsScene);
  ExpectEditorMatchesReference(form, form.ControlsScene, form.Label65, "curve_editor_64_zh");
  auto node = [&](int n) {
    return PlotPixel(form.ControlsScene, 16 + 8 * n, 271 - form.FCurve[n]);
  };
  EXPECT_TRUE(IsBlue(node(20)));
  EXPECT_TRUE(IsBlue(node(39)));  // the lock position itself
  for (const int n : {40, 50, 63}) EXPECT_TRUE(IsBrown(node(n))) << n << " " << std::hex << node(n);
  EXPECT_TRUE(IsRed(PlotPixel(form.ControlsScene, 16 + 8 * 30 + 4,
                              271 - (form.FCurve[30] + form.FCurve[31]) / 2.0f)));
  form.Hide();
}

TEST_F(CurveEditorGallery, SampleCurveAfterAPreset) {
  // The editor's read-out follows the pointer: it stays parked outside.
  TPointerLock pointer;
  for (const bool chinese : {false, true}) {
    TfrmGraph2 form(&Main);
    Dress(form, chinese, chinese ? u"刹车频率曲线" : u"Brake frequency curve");
    const char16_t* const y[9] = {u"32k", u"28k", u"24k", u"20k", u"16k",
                                  u"12k", u"8k",  u"4k",  u"0k"};
    SetLabels(form, kPercent, y);
    form.FXScale = 8;
    form.FNodes[1] = 63;
    form.Show();  // fills the presets from the top label
    ASSERT_EQ(form.FScaleMax, 64);
    form.scbSelect->SetItemIndex(3);  // "16k"
    CurveMouse mouse(form);
    mouse.Click(mbLeft, 16 + 8 * 40, 270 - 200);
    ASSERT_EQ(form.FNodeCount, 3);
    pagetest::WaitDrawn(form.ControlsScene);
    ExpectEditorMatchesReference(form, form.ControlsScene, form.PointTips,
                                 chinese ? "sample_editor_zh" : "sample_editor_en");
    for (const int i : {5, 20, 50, 60}) {
      const float x = 24 + 8 * i, y = 271 - form.FSamples[i];
      EXPECT_TRUE(IsRed(PlotPixel(form.ControlsScene, x, y))) << i;
    }
    EXPECT_TRUE(IsBrown(PlotPixel(form.ControlsScene, 24 + 8 * 40, 271 - 200)));
    form.Hide();
  }
}

// Each X axis label is centred over the position it names, read from the
// drawn text: the editors count positions from 1 (an rpm label "8" names
// position 7, "12.5%" of 256 points position 31), the sample editor from 0
// ("12.5%" of 64 samples is sample 8). The opener sets the curve's kind
// (scale and last node) before showing the editor.
TEST_F(CurveEditorGallery, XAxisLabelsAreCentredOverThePositionsTheyName) {
  struct Case {
    bool Samples;  // the 64-sample editor
    float XScale;
    int LastNode;
    const char16_t* const* Labels;
    int Positions[9];
  };
  const char16_t* const rpm[9] = {u"1", u"8", u"16", u"24", u"32", u"40", u"48", u"56", u"64"};
  const Case cases[] = {{false, 2, 255, kPercent, {0, 31, 63, 95, 127, 159, 191, 223, 255}},
                        {false, 8, 63, rpm, {0, 7, 15, 23, 31, 39, 47, 55, 63}},
                        {true, 8, 63, kPercent, {0, 8, 16, 24, 32, 40, 48, 56, 64}}};
  auto check = [&](auto& Form, const Case& C, float Origin) {
    Form.ControlsScene->SetStyle(TPeer::SceneStyle(Main));
    for (int i = 0; i < 9; ++i) Form.xLabels[i]->SetText(C.Labels[i]);
    Form.FXScale = C.XScale;
    Form.FNodes[1] = C.LastNode;
    Form.Show();
    pagetest::WaitDrawn(Form.ControlsScene);
    const TzrPoint plot = Form.PlotGrid1->LocalToAbsolute(TzrPoint{0, 0});
    const int top = int(Form.xLabels[0]->LocalToAbsolute(TzrPoint{0, 0}).Y);
    for (int i = 0; i < 9; ++i) {
      const float tick = plot.X + Origin + C.Positions[i] * C.XScale;
      int left = 10000, right = -1;
      for (int x = int(tick) - 30; x <= int(tick) + 30; ++x)
        for (int y = top; y < top + 15; ++y) {
          const TzrColor c = Pixel(Form.ControlsScene, x, y);
          if (std::max({Red(c), Green(c), Blue(c)}) >= 110) continue;  // not the dark text
          left = std::min(left, x);
          right = std::max(right, x);
        }
      ASSERT_GE(right, left) << "no text under position " << C.Positions[i];
      EXPECT_LE(std::fabs((left + right + 1) / 2.0f - tick), 2)
          << "label " << i + 1 << " drawn from " << left << " to " << right << ", position at "
          << tick;
    }
    Form.Hide();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Samples ? "sample editor" : "curve editor");
    if (c.Samples) {
      TfrmGraph2 form(&Main);
      check(form, c, 24);
    } else {
      TfrmGraph form(&Main);
      check(form, c, 16);
    }
  }
}

// The frame's caption mark (the "Wingdings" "v", U+2756) is drawn at the
// caption's start in the box's top left, clear of the "Y" label beside the
// plot.
TEST_F(CurveEditorGallery, FrameMarkStandsAtTheCaptionStartClearOfTheYLabel) {
  TfrmGraph form(&Main);
  Dress(form, false, u"");
  form.Label2->SetVisible(false);  // its area must then show nothing
  form.Show();
  pagetest::WaitDrawn(form.ControlsScene);
  // Pixels of dark text on the light panel.
  auto ink = [&](int Left, int Top, int Right, int Bottom) {
    int count = 0;
    for (int y = Top; y < Bottom; ++y)
      for (int x = Left; x < Right; ++x) {
        const TzrColor c = Pixel(form.ControlsScene, x, y);
        count += std::max({Red(c), Green(c), Blue(c)}) < 160;
      }
    return count;
  };
  // The "Y" label's rectangle: the group box lies at 12, 0 and the label at
  // 57, 10 in it, 15 x 15.
  EXPECT_EQ(ink(12 + 57, 10, 12 + 57 + 15, 25), 0);
  // The caption starts 8, 11 inside the box, one line (16) high.
  EXPECT_GT(ink(12 + 8, 11, 12 + 8 + 16, 11 + 16), 10);

  EXPECT_EQ(form.GroupBox1->GetText(), u"\u2756");
  form.Hide();
}

// Ok and Cancel end the modal loop with results 1 and 2.
TEST_F(CurveEditorGallery, ShownModallyTheButtonsGiveTheResult) {
  for (const int result : {1, 2}) {
    TfrmGraph form(&Main);
    form.ControlsScene->SetStyle(TPeer::SceneStyle(Main));
    TzrRoundButton* button = result == 1 ? form.btnOk : form.btnCancel;
    const guint source = g_timeout_add(
        50,
        [](gpointer b) -> gboolean {
          static_cast<TzrRoundButton*>(b)->Click();
          return G_SOURCE_REMOVE;
        },
        button);
    EXPECT_EQ(form.ShowModal(), result);
    (void)source;
  }
  TfrmGraph2 form(&Main);
  const guint source = g_timeout_add(
      50,
      [](gpointer b) -> gboolean {
        static_cast<TzrRoundButton*>(b)->Click();
        return G_SOURCE_REMOVE;
      },
      form.btnOk);
  EXPECT_EQ(form.ShowModal(), 1);
  (void)source;
}

}  // namespace
