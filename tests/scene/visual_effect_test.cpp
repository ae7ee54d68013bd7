// Effects: bookkeeping on the node, triggers, and drawing before, after or
// in place of the node.
#include <gtest/gtest.h>

#include "scene/zr_bitmap.h"
#include "tests/platform_gdiplus/color_near.h"
#include "tests/support/TestColors.h"
#include "visual_scene.h"

namespace {

using color_test::Near;

// The colour the glow leaves behind, which the pixel checks look for.
constexpr TzrColor Green = 0xFF00C000;

// Fixture that attaches a test glow to a node. The glow is a child of the node, and the node's
// effect flags are up to date as soon as SetParent returns.
class VisualEffect : public VisualTest {
 protected:
  TTestGlow* Glow(TzrVisualObject* Node) {
    auto* glow = new TTestGlow(&Owner);
    glow->SetParent(Node);
    return glow;
  }
};

TEST_F(VisualEffect, GlowIsDrawnBeforeAfterOrInPlaceOfTheNode) {
  struct Case {
    const char* Name;
    bool After, Replace;
    TzrColor Centre, Child;
    bool OwnPaint;
  };
  // A glow drawn before the node is covered by it, so node and child keep their colours and green
  // shows only in the margin. Drawn after or instead of the node, it covers both.
  const Case cases[] = {
      {"before", false, false, Red, 0xFF0000FF, true},
      {"after", true, false, Green, Green, true},
      {"replacing", false, true, Green, Green, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestShape* node = Shape("node", Red, 50, 50, 40, 40);
    Shape("child", 0xFF0000FF, 25, 25, 10, 10, node);
    int onPaint = 0;
    node->OnPaint = [&](TObject*, TzrCanvas*, const TzrRect&) { ++onPaint; };
    TTestGlow* glow = Glow(node);
    glow->SetAfterPaint(c.After);
    glow->SetDisablePaint(c.Replace);
    Scene.DrawAll();
    // The node covers 50 to 90 and its child 75 to 85, so (70, 70) is node alone and (80, 80) is
    // child. The glow reaches 5 units further out, to 45: X = 47 lies in it and 42 beyond it.
    EXPECT_TRUE(Near(Scene.Pixel(70, 70), c.Centre));
    EXPECT_TRUE(Near(Scene.Pixel(80, 80), c.Child));
    EXPECT_TRUE(Near(Scene.Pixel(47, 70), Green)) << "the glow margin";
    EXPECT_TRUE(Near(Scene.Pixel(42, 70), White));
    EXPECT_EQ(onPaint > 0, c.OwnPaint);
    EXPECT_EQ(glow->Processed, 1);
    // The handler refers to the local counter, so the node must go before the counter does; it
    // also clears the place for the next case.
    delete node;
  }
}

TEST_F(VisualEffect, CachedEffectImageIsRenderedAgainOnlyWhenStale) {
  TTestShape* node = Shape("node", Red, 50, 50, 40, 40);
  TTestGlow* glow = Glow(node);
  Scene.DrawAll();
  Scene.DrawAll();
  // The second drawing reuses the kept image, so the effect has run once for two passes.
  EXPECT_EQ(glow->Processed, 1);
  EXPECT_TRUE(Near(Scene.Pixel(47, 70), Green));
  node->GetPosition()->SetPoint({60, 50});
  Scene.Draw();
  EXPECT_EQ(glow->Processed, 2);
  // The old margin turns white again, so the move must have requested the old area including the
  // glow, not just the node's own rectangle.
  EXPECT_TRUE(Near(Scene.Pixel(47, 70), White));
  EXPECT_TRUE(Near(Scene.Pixel(57, 70), Green));
  // A child's change makes the ancestor's image stale (it shows the subtree).
  TTestShape* child = Shape("child", Red, 5, 5, 5, 5, node);
  Scene.Draw();
  // Adding the child made the image stale too. The count is taken after a drawing, so the next
  // increase is due to the child's move alone.
  const int before = glow->Processed;
  child->GetPosition()->SetX(6);
  // The move merely marks the image; the effect itself runs at the next drawing.
  EXPECT_TRUE(node->GetEffectsStale());
  Scene.Draw();
  EXPECT_EQ(glow->Processed, before + 1);
}

TEST_F(VisualEffect, AfterPaintEffectIsDrawnThoughItsNodeIsNot) {
  TTestShape* node = Shape("node", Red, 100, 100, 40, 40);
  Glow(node)->SetAfterPaint(true);
  Scene.DrawAll();
  node->Paints = 0;
  // The requested area lies far from the node at 100, 100. The node's own painting is skipped, but
  // its after-paint effect must not depend on that.
  Scene.Rects = {zrRect(0, 0, 50, 50)};
  Scene.DrawUnclipped();
  EXPECT_EQ(node->Paints, 0);
  EXPECT_TRUE(Near(Scene.Pixel(120, 120), Green));
  EXPECT_TRUE(Near(Scene.Pixel(97, 120), Green));
}

TEST_F(VisualEffect, BookkeepingFollowsTheEnabledEffectChildren) {
  TTestShape* node = Shape("node", Red, 50, 50, 40, 40);
  EXPECT_FALSE(node->GetHasEffect());
  TTestGlow* glow = Glow(node);
  EXPECT_TRUE(node->GetHasEffect());
  // The effects rectangle is in the node's own coordinates, the update rectangle in the scene's:
  // -5 to 45 becomes 45 to 95 for a node at 50.
  EXPECT_EQ(node->GetEffectsRect(), zrRect(-5, -5, 45, 45));
  EXPECT_EQ(node->GetUpdateRect(), zrRect(45, 45, 95, 95));
  glow->SetEnabled(false);
  EXPECT_EQ(node->GetEffectsRect(), zrRect(0, 0, 40, 40)) << "a disabled effect adds nothing";
  EXPECT_EQ(node->GetUpdateRect(), zrRect(50, 50, 90, 90));
  glow->SetEnabled(true);
  glow->SetAfterPaint(true);
  glow->SetDisablePaint(true);
  EXPECT_TRUE(node->HasAfterPaintEffect());
  EXPECT_TRUE(node->HasDisablePaintEffect());
  node->SetDisableEffect(true);
  // Disabling effects on the node hides them from all three flags, although the glow itself
  // remains enabled.
  node->RecalcHasEffect();
  EXPECT_FALSE(node->GetHasEffect());
  EXPECT_FALSE(node->HasAfterPaintEffect());
  EXPECT_FALSE(node->HasDisablePaintEffect());
  node->SetDisableEffect(false);
  glow->SetAfterPaint(false);
  glow->SetDisablePaint(false);
  node->RecalcHasEffect();
  Scene.Rects.clear();
  delete glow;
  EXPECT_FALSE(node->GetHasEffect()) << "the last effect left";
  // The glow is already leaving when the repaint is asked for, so the request has to cover the
  // former margins from 45 to 95, not the node's present 50 to 90.
  EXPECT_TRUE(Scene.Covered(zrRect(45, 45, 95, 95))) << "its margins are repainted";
  EXPECT_EQ(node->GetUpdateRect(), zrRect(50, 50, 90, 90));
}

TEST_F(VisualEffect, FocusTriggerSwitchesTheEffectAndRepaintsItsMargin) {
  TTestShape* node = Shape("node", Red, 50, 50, 40, 40);
  node->SetCanFocused(true);
  TTestGlow* glow = Glow(node);
  glow->SetTrigger("IsFocused=true");
  glow->SetEnabled(false);
  Scene.SetFocused(node);
  // The trigger, not the test, turns the effect on. When focus goes, the same condition becomes
  // false and turns it off.
  EXPECT_TRUE(glow->GetEnabled());
  Scene.Rects.clear();
  Scene.SetFocused(nullptr);
  EXPECT_FALSE(glow->GetEnabled());
  EXPECT_TRUE(Scene.Covered(zrRect(45, 45, 95, 95))) << "the glow's area is repainted";
  Scene.Draw();
  EXPECT_TRUE(Near(Scene.Pixel(47, 70), White));
}

TEST_F(VisualEffect, TheLastEvaluatedConditionDecides) {
  TTestShape* node = Shape("node", Red, 50, 50, 40, 40);
  TTestGlow* glow = Glow(node);
  struct Case {
    const char* Trigger;
    const char* Called;
    bool Before, After;
  };
  // Conditions are evaluated from left to right and the last result wins, so swapping the same two
  // conditions swaps the outcome. Names and values match regardless of case and surrounding
  // spaces. If the called property does not occur in the trigger, the effect keeps its state.
  const Case cases[] = {
      {"IsFocused=true;IsVisible=true", "IsVisible", false, true},
      {"IsVisible=true;IsFocused=true", "IsVisible", true, false},
      {"IsVisible = TRUE", "isvisible", false, true},
      {"Caption=abc;Width=40", "Width", true, false},  // no enumeration: off
      {"IsVisible=true", "IsFocused", true, true},     // another trigger: untouched
      {"", "IsVisible", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Trigger);
    // In the first four cases the starting state is the opposite of the expected one, so the call
    // must really switch the effect.
    glow->SetEnabled(c.Before);
    glow->SetTrigger(c.Trigger);
    node->ApplyTriggerEffect(node, c.Called);
    EXPECT_EQ(glow->GetEnabled(), c.After);
  }
}

}  // namespace
