// Pictures compared with their references: every effect on a rectangle and on Latin and
// Chinese text, a glow switched by its trigger, and plot grids as the curve
// editors and the analyzer use them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/zr_effects.h"
#include "controls/zr_plot_grid.h"
#include "tests/controls/effects_fixture.h"

namespace {

// A scene of its own size with a white root.
struct Picture {
  // Scene is built at the picture's size before the body runs, and the root is given the same size
  // so that nodes can be placed in picture coordinates.
  Picture(int W, int H) : Scene(W, H) {
    Root = new TzrVisualObject(&Owner);
    Scene.AddObject(Root);
    Root->SetBounds(0, 0, float(W), float(H));
  }
  template <class T>
  T* Node(float X, float Y, float W, float H, TzrVisualObject* Parent = nullptr) {
    auto* node = new T(&Owner);
    node->SetBounds(X, Y, W, H);
    node->SetParent(Parent ? Parent : Root);
    return node;
  }
  // Members are destroyed in reverse order, so Scene goes before the Owner its nodes were created
  // with. Keep Owner declared first.
  TComponent Owner{nullptr};
  TTestRurev Scene;
  TzrVisualObject* Root;
};

using EffectsGallery = EffectsTest;

TEST_F(EffectsGallery, EveryEffectOnARectangleAndOnText) {
  // Factories rather than objects, because an effect has one parent: six effects on three nodes
  // need 18 instances.
  const std::vector<std::function<TzrEffect*(TComponent*)>> effects = {
      [](TComponent* o) { return new TzrShadowEffect(o); },
      [](TComponent* o) { return new TzrGlowEffect(o); },
      [](TComponent* o) { return new TzrInnerGlowEffect(o); },
      [](TComponent* o) { return new TzrBlurEffect(o); },
      [](TComponent* o) { return new TzrBevelEffect(o); },
      [](TComponent* o) { return new TzrReflectionEffect(o); },
  };
  Picture p(660, 400);
  for (size_t i = 0; i < effects.size(); ++i) {
    // Columns start at 20, 130 and so on up to 570, where a text of width 90 ends exactly at the
    // picture's 660.
    const float x = 20 + 110 * float(i);
    auto* rect = p.Node<TTestShape>(x, 20, 80, 50);
    rect->GetFill()->SetSolidColor(0xFF2E7DD7);
    auto* latin = p.Node<TTestText>(x, 150, 90, 40);
    latin->Text = u"Esc 42";
    auto* chinese = p.Node<TTestText>(x, 280, 90, 40);
    chinese->Text = u"电调设置";
    chinese->Color = 0xFFC02020;
    for (TzrVisualObject* node : std::initializer_list<TzrVisualObject*>{rect, latin, chinese})
      effects[i](&p.Owner)->SetParent(node);
  }
  p.Scene.DrawAll();
  p.Scene.ExpectPictureMatchesReference("effects_all");
  // The centre of the first rectangle, 20 + 40 and 20 + 25, must not be white.
  EXPECT_NE(p.Scene.Pixel(60, 45), 0xFFFFFFFFu);
}

TEST_F(EffectsGallery, GlowSwitchedByItsTrigger) {
  Picture p(260, 100);
  TTestText* off = p.Node<TTestText>(10, 30, 110, 40);
  TTestText* on = p.Node<TTestText>(140, 30, 110, 40);
  for (TTestText* t : {off, on}) {
    t->Text = u"www 链接";
    t->Color = 0xFF1030A0;
    t->SetCanFocused(true);
    auto* glow = new TzrGlowEffect(&p.Owner);
    glow->SetGlowColor("#FFFF0000");
    // Both glows start disabled with the same trigger, so the focus given to one node below is
    // what tells them apart.
    glow->SetEnabled(false);
    glow->SetTrigger("IsFocused=true");
    glow->SetParent(t);
  }
  p.Scene.SetFocused(on);
  p.Scene.DrawAll();
  p.Scene.ExpectPictureMatchesReference("effects_glow_trigger");
  // Both points lie on the left edge of their node, 20 below its top. Text and colour are the
  // same, so a difference can come from the glow alone.
  EXPECT_NE(p.Scene.Pixel(140, 50), p.Scene.Pixel(10, 50));
}

TEST_F(EffectsGallery, PlotGridsOfTheCurveEditorsAndTheAnalyzer) {
  {
    // The curve editors: the grid fills a panel that casts a shadow.
    Picture p(580, 320);
    auto* panel = p.Node<TTestShape>(12, 12, 544, 286);
    auto* shadow = new TzrShadowEffect(&p.Owner);
    shadow->SetOpacity(0.8f);
    shadow->SetParent(panel);
    // The grid is a child of the panel, so (0, 0) is the panel's corner at (12, 12) of the
    // picture.
    auto* grid = p.Node<TzrPlotGrid>(0, 0, 544, 286, panel);
    grid->SetMarks(8);
    grid->SetFrequency(8);
    p.Scene.DrawAll();
    p.Scene.ExpectPictureMatchesReference("plot_grid_curve_editor");
    // Half of the grid's width of 544 is 272, and the panel's left edge adds 12: column 284 has to
    // carry the colour of the centre line.
    EXPECT_EQ(p.Scene.Pixel(12 + 272, 100), 0xFF505050u);
  }
  {
    // The block gives the second grid a scene of its own, without panel or shadow. Its left edge
    // is at 0, so the centre line is expected at 520 / 2 = 260.
    Picture p(520, 330);
    auto* grid = p.Node<TzrPlotGrid>(0, 0, 520, 330);
    grid->SetMarks(25);
    grid->SetFrequency(10);
    p.Scene.DrawAll();
    p.Scene.ExpectPictureMatchesReference("plot_grid_analyzer");
    EXPECT_EQ(p.Scene.Pixel(260, 100), 0xFF505050u);
  }
}

}  // namespace
