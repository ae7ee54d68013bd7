// Compares what visual objects draw with tests/reference/:
// nested nodes (rotated, clipped, translucent, disabled), aligned layouts,
// the test effect in its three placements with a drop-target frame, and a
// text caret.
#include <gtest/gtest.h>

#include "tests/platform_gdiplus/color_near.h"
#include "visual_scene.h"

namespace {

using color_test::Near;
using VisualGallery = VisualTest;

TEST_F(VisualGallery, NestedNodes) {
  TTestShape* panel = Shape("panel", 0xFFDDDDDD, 10, 10, 180, 180);
  panel->SetClipChildren(true);
  TTestShape* turned = Shape("turned", 0xFF2050C0, 20, 30, 80, 40, panel);
  turned->SetRotateAngle(30);
  TTestShape* glass = Shape("glass", 0xFFD02020, 60, 60, 90, 70, panel);
  glass->SetOpacity(0.5f);
  TTestShape* inner = Shape("inner", 0xFF20A020, 40, 40, 100, 60, glass);
  inner->SetOpacity(0.6f);
  TTestShape* off = Shape("off", 0xFF202020, 10, 140, 60, 30, panel);
  TTestShape* offChild = Shape("offChild", 0xFF202020, 30, 5, 40, 20, off);
  off->SetEnabled(false);
  Scene.DrawAll();
  Scene.ExpectPictureMatchesReference("visual_nested");
  EXPECT_TRUE(Near(Scene.Pixel(195, 195), 0xFFFFFFFF)) << "the green child is clipped";
  // The pixel lies right of the glass, where inner shows over the panel at 0.5 x 0.6 = 0.3. Red
  // channel: 221 x 0.7 + 32 x 0.3 = 164, which is A4.
  EXPECT_TRUE(Near(Scene.Pixel(185, 150), 0xFFA4CBA4, 3)) << "green at 0.5 x 0.6";
  // The glass first blends at 0.5 with the grey: (221 + 208) / 2 = 214.5. The green then gives
  // 214.5 x 0.7 + 32 x 0.3 = 160, which is A0.
  EXPECT_TRUE(Near(Scene.Pixel(130, 130), 0xFFA08962, 3)) << "green over red over grey";
  // The fading adds up per level, so offChild is paler than off although only off was disabled.
  EXPECT_LT(offChild->GetAbsoluteOpacity(), off->GetAbsoluteOpacity());
}

TEST_F(VisualGallery, AlignedLayout) {
  TTestShape* frame = Shape("frame", 0xFFEEEEEE, 0, 0, 200, 200);
  frame->SetSizeWithoutChange(200, 200);
  frame->GetMargins()->SetRect(zrRect(6, 6, 6, 6));
  const struct {
    const char* Name;
    TzrColor Color;
    TzrAlign Align;
    float W, H;
  } parts[] = {
      {"top", 0xFF303F9F, vaTop, 10, 28},       {"bottom", 0xFF5C6BC0, vaBottom, 10, 18},
      {"left", 0xFF00897B, vaLeft, 36, 10},     {"right", 0xFF80CBC4, vaRight, 24, 10},
      {"client", 0xFFFFFFFF, vaClient, 10, 10},
  };
  TTestShape* client = nullptr;
  for (const auto& p : parts) {
    TTestShape* s = Shape(p.Name, p.Color, 0, 0, p.W, p.H, frame);
    s->GetPadding()->SetRect(zrRect(2, 2, 2, 2));
    s->SetAlign(p.Align);
    // After the loop this holds the last entry, the client part, which becomes the parent of the
    // next two shapes.
    client = s;
  }
  // Records the size the layout has just given as the reference for the children added below.
  client->SetSizeWithoutChange(client->GetWidth(), client->GetHeight());
  Shape("fit", 0xFFE91E63, 0, 0, 20, 10, client)->SetAlign(vaFitLeft);
  Shape("centre", 0xFFFF9800, 0, 0, 30, 30, client)->SetAlign(vaCenter);
  Scene.DrawAll();
  Scene.ExpectPictureMatchesReference("visual_layout");
  EXPECT_TRUE(Near(Scene.Pixel(100, 20), 0xFF303F9F));
  EXPECT_TRUE(Near(Scene.Pixel(25, 100), 0xFF00897B));
  // The client part spans 48 to 164 by 40 to 170. The fitted child grows by 116 / 20 = 5.8 to 116
  // x 58, and the 30 x 30 square covers 91 to 121 by 90 to 120, on top because it was added later.
  EXPECT_TRUE(Near(Scene.Pixel(105, 100), 0xFFFF9800)) << "centred over the fitted child";
}

TEST_F(VisualGallery, EffectsAndDropFrame) {
  const struct {
    const char* Name;
    float X;
    bool After, Replace;
  } nodes[] = {
      {"before", 15, false, false}, {"after", 80, true, false}, {"replace", 145, false, true}};
  for (const auto& n : nodes) {
    TTestShape* node = Shape(n.Name, 0xFFD02020, n.X, 30, 40, 40);
    Shape("dot", 0xFF2050C0, 10, 10, 20, 20, node);
    auto* glow = new TTestGlow(&Owner);
    glow->Margin = 6;
    glow->SetAfterPaint(n.After);
    glow->SetDisablePaint(n.Replace);
    // The glow is attached last, so the node takes it over with its margin and placement already
    // set.
    glow->SetParent(node);
  }
  TTestShape* target = Shape("target", 0xFFFFF59D, 40, 110, 120, 60);
  // The drag is not ended before drawing, so the target is still in its drop state and shows the
  // frame.
  target->DragEnter(TzrDragObject{}, {50, 120});
  Scene.DrawAll();
  Scene.ExpectPictureMatchesReference("visual_effects");
  // Both pixels lie on a blue dot. The glow drawn before leaves the dot visible, the one drawn
  // after covers it.
  EXPECT_TRUE(Near(Scene.Pixel(35, 50), 0xFF2050C0));
  EXPECT_TRUE(Near(Scene.Pixel(100, 50), 0xFF00C000));
}

TEST_F(VisualGallery, Caret) {
  TTestShape* border = Shape("border", 0xFF607D8B, 20, 80, 160, 36);
  TTestShape* edit = Shape("edit", 0xFFFFFFFF, 1, 1, 158, 34, border);
  edit->SetCaretPos({40.5f, 7.2f});
  edit->ShowCaretProc();
  Scene.DrawAll();
  Scene.ExpectPictureMatchesReference("visual_caret");
  // The edit field starts at (21, 81) in the scene, so the caret stands at about (61.5, 88.2) and
  // the pixel falls on its line.
  EXPECT_TRUE(Near(Scene.Pixel(62, 95), 0xFF0000FF));
}

}  // namespace
