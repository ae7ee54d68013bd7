// The painting walk, off-screen rendering, hit testing and the caret.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/rtl/Clock.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_ani.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_control.h"
#include "scene/zr_resources.h"
#include "tests/platform_gdiplus/color_near.h"
#include "tests/scene/object_fixture.h"
#include "tests/support/TestColors.h"
#include "visual_scene.h"

namespace {

using color_test::Near;

using VisualPaint = VisualTest;

// The squares overlap from 50 to 80, so 70, 70 lies in both. Painting runs through the children
// from first to last and hit testing from last to first, so the node seen on top is the one that
// is hit. A point on no child falls to the parent.
TEST_F(VisualPaint, LaterChildrenPaintOverEarlierOnesAndAreHitFirst) {
  TTestShape* red = Shape("red", Red, 20, 20, 60, 60);
  TTestShape* blue = Shape("blue", Blue, 50, 50, 60, 60);
  Scene.DrawAll();
  EXPECT_TRUE(Near(Scene.Pixel(30, 30), Red));
  EXPECT_TRUE(Near(Scene.Pixel(70, 70), Blue));
  EXPECT_TRUE(Near(Scene.Pixel(100, 100), Blue));
  EXPECT_TRUE(Near(Scene.Pixel(150, 150), White));
  EXPECT_EQ(Root->ObjectByPoint(70, 70), blue);
  EXPECT_EQ(Root->ObjectByPoint(30, 30), red);
  EXPECT_EQ(Root->ObjectByPoint(150, 150), Root);
  EXPECT_EQ(TTestShape::PaintLog, (std::vector<std::string>{"red", "blue"}));
}

TEST_F(VisualPaint, ClippingParentCutsChildrenThatAcceptIt) {
  TTestShape* clip = Shape("clip", 0, 20, 20, 50, 50);
  // Without a fill the parent leaves no colour of its own, so every coloured pixel here comes from
  // a child.
  clip->GetFill()->SetStyle(zrBrushNone);
  clip->SetClipChildren(true);
  // Covers 30 to 110 in the scene while the parent ends at 70, so 90, 90 lies inside this child
  // but beyond the clip.
  Shape("inside", Red, 10, 10, 80, 80, clip);
  TTestShape* free = Shape("free", Blue, 40, 0, 60, 20, clip);
  free->SetCanClipped(false);
  TTestShape* away = Shape("away", Blue, 100, 100, 10, 10, clip);
  away->SetCanClipped(false);
  Scene.DrawAll();
  EXPECT_TRUE(Near(Scene.Pixel(40, 40), Red));
  EXPECT_TRUE(Near(Scene.Pixel(90, 90), White)) << "cut at the parent's edge";
  EXPECT_TRUE(Near(Scene.Pixel(100, 30), Blue)) << "CanClipped false paints outside";
  // Turning CanClipped off lifts only the clipping. This child starts at 120, fully outside the
  // parent's 20 to 70, so it is skipped before clipping matters; the one called free still
  // overlaps the parent and is painted.
  EXPECT_EQ(away->Paints, 0) << "outside the parent's update rectangle";
}

TEST_F(VisualPaint, OpacityIsTheProductOverTheAncestors) {
  TTestShape* parent = Shape("parent", 0, 0, 0, 200, 200);
  parent->GetFill()->SetStyle(zrBrushNone);
  parent->SetOpacity(0.5f);
  TTestShape* child = Shape("child", Black, 10, 10, 80, 80, parent);
  child->SetOpacity(0.5f);
  Shape("grandchild", Black, 40, 40, 20, 20, child);
  Scene.DrawAll();
  // The child's opacity is 0.5 * 0.5 = 0.25, and black at 0.25 over white leaves 255 * 0.75 = 191,
  // or 0xBF. The grandchild inherits the same 0.25 and darkens that again: 191 * 0.75 = 143, or
  // 0x8F.
  EXPECT_TRUE(Near(Scene.Pixel(20, 20), 0xFFBFBFBF, 2));  // 0.25 black
  EXPECT_TRUE(Near(Scene.Pixel(60, 60), 0xFF8F8F8F, 3));  // 0.25 twice
}

// The node covers 50 to 150 by 75 to 125, and a quarter turn about its centre at 100, 100 makes
// that 75 to 125 by 50 to 150. So 100, 55 is red only when turned and 60, 100 only when not. Hit
// testing has to follow the same turn.
TEST_F(VisualPaint, RotatedNodePaintsTurnedAboutItsCentre) {
  TTestShape* node = Shape("node", Red, 50, 75, 100, 50);
  node->SetRotateAngle(90);
  Scene.DrawAll();
  EXPECT_TRUE(Near(Scene.Pixel(100, 55), Red));
  EXPECT_TRUE(Near(Scene.Pixel(100, 145), Red));
  EXPECT_TRUE(Near(Scene.Pixel(60, 100), White));
  EXPECT_TRUE(Near(Scene.Pixel(140, 100), White));
  EXPECT_EQ(Root->ObjectByPoint(100, 55), node);
  EXPECT_EQ(Root->ObjectByPoint(140, 100), Root);
}

TEST_F(VisualPaint, OnlyNodesTouchingPendingRectanglesArePainted) {
  TTestShape* a = Shape("a", Red, 10, 10, 30, 30);
  TTestShape* b = Shape("b", Blue, 100, 100, 30, 30);
  TTestShape* inB = Shape("inB", Red, 5, 5, 10, 10, b);
  // Its own rectangle misses, its child reaches into the pending one.
  TTestShape* reach = Shape("reach", 0, 150, 10, 10, 10);
  // Lies at 150 - 130 = 20 across and 10 + 10 = 20 down in the scene, far from its parent but
  // inside the pending rectangle. The walk must therefore judge a node together with its children.
  TTestShape* reaching = Shape("reaching", Red, -130, 10, 10, 10, reach);
  Scene.DrawAll();
  // The full drawing has already painted every node once, so the counts start again from zero.
  for (TTestShape* s : {a, b, inB, reach, reaching}) s->Paints = 0;
  // Replaces the pending list directly, so the next Draw depends on this rectangle alone and not
  // on earlier changes.
  Scene.Rects = {zrRect(0, 0, 50, 50)};
  Scene.Draw();
  EXPECT_EQ(a->Paints, 1);
  EXPECT_EQ(b->Paints, 0);
  EXPECT_EQ(inB->Paints, 0);
  EXPECT_EQ(reach->Paints, 1);
  EXPECT_EQ(reaching->Paints, 1);
  // A changed node asks for its own area only.
  b->SetOpacity(0.5f);
  Scene.Draw();
  EXPECT_EQ(a->Paints, 1);
  EXPECT_EQ(b->Paints, 1);
  // The child is painted again along with b, because it lies in b's area and takes its opacity
  // from it.
  EXPECT_EQ(inB->Paints, 1);
}

// A width of 0 is enough to drop the node with everything below it: the child that has an area of
// its own and the effect attached to the node are skipped too.
TEST_F(VisualPaint, ZeroSizeChildIsNeverPainted) {
  TTestShape* flat = Shape("flat", Red, 10, 10, 0, 40);
  TTestShape* inside = Shape("inside", Red, 0, 0, 20, 20, flat);
  auto* glow = new TTestGlow(&Owner);
  glow->SetAfterPaint(true);
  glow->SetParent(flat);
  Scene.DrawAll();
  EXPECT_EQ(flat->Paints, 0);
  EXPECT_EQ(inside->Paints, 0);
  EXPECT_EQ(glow->Processed, 0);
}

TEST_F(VisualPaint, DropTargetFrameIsDrawnWhileSomethingIsDraggedOver) {
  TTestShape* node = Shape("node", Red, 50, 50, 60, 60);
  node->DragEnter(TzrDragObject{}, {60, 60});
  Scene.Draw();
  // The frame's alpha 0xB2 is about 0.7, so red keeps 255 * 0.3 = 77, or 0x4D, while the frame
  // adds 0x5A * 0.7 = 0x3F of green and 0xCC * 0.7 = 0x8E of blue.
  EXPECT_TRUE(Near(Scene.Pixel(51, 80), 0xFF4D3F8E, 4));  // #B2005ACC over red
  EXPECT_TRUE(Near(Scene.Pixel(80, 80), Red));
  node->SetDragDisableHighlight(true);
  // Everything is redrawn, so the check does not depend on the setter asking for a repaint.
  Scene.DrawAll();
  EXPECT_TRUE(Near(Scene.Pixel(51, 80), Red));
  // Switched back on before leaving, so that it is DragLeave and not the switch that takes the
  // frame away.
  node->SetDragDisableHighlight(false);
  node->DragLeave();
  Scene.Draw();
  EXPECT_TRUE(Near(Scene.Pixel(51, 80), Red));
}

// A design tool's own selection is outlined in dashes on each node it holds
// selected, but not on the scene's selected node (the scene marks that one).
TEST_F(VisualPaint, DesignToolSelectionIsOutlinedInDashes) {
  struct TPickingDesigner : TzrDesigner {
    TPickingDesigner() : TzrDesigner(nullptr) {}
    void SelectObject(TComponent*, TzrObject*, const std::vector<TzrObject*>&) override {}
    void Modified(TComponent*) override {}
    std::string UniqueName(TComponent*, const std::string& Name) override { return Name; }
    bool IsSelected(TComponent* ADesigner, TObject* AObject) override {
      AskedWith = ADesigner;
      return std::find(Picked.begin(), Picked.end(), AObject) != Picked.end();
    }
    std::vector<TObject*> Picked;
    TComponent* AskedWith = nullptr;
  } designer;
  TTestShape* picked = Shape("picked", Red, 20, 20, 60, 40);
  TTestShape* sceneSelected = Shape("sceneSelected", Red, 100, 20, 60, 40);
  TTestShape* plain = Shape("plain", Red, 20, 120, 60, 40);
  // The scene's selected node is in the list as well. It would get dashes like the other one if
  // painting asked only the design tool.
  designer.Picked = {picked, sceneSelected};
  Scene.Selected = sceneSelected;
  // Columns along a node's top edge, inside its corners, that the outline's
  // green reaches.
  const auto outlined = [&](TTestShape* Node) {
    // The count covers 52 columns, from 4 to 55 units in from the left corner. Rows start at the
    // node's own top row, because the white background above it has a high green value and would
    // count as outline.
    const int left = int(Node->GetPosition()->GetX()), top = int(Node->GetPosition()->GetY());
    int columns = 0;
    for (int x = left + 4; x < left + 56; ++x) {
      bool green = false;
      for (int y = top; y <= top + 2; ++y) green = green || ((Scene.Pixel(x, y) >> 8) & 0xFF) > 60;
      columns += green;
    }
    return columns;
  };
  Scene.DrawAll();
  EXPECT_EQ(outlined(picked), 0) << "no design tool attached";
  // The design tool is a global pointer to a local object. It is set for this one drawing and
  // cleared before the checks, so no later drawing can reach it.
  zrDesigner = &designer;
  Scene.DrawAll();
  zrDesigner = nullptr;
  EXPECT_GT(outlined(picked), 20);
  // A solid line would fill all 52 columns, so fewer than 52 but more than 20 means a line with
  // gaps.
  EXPECT_LT(outlined(picked), 52) << "the outline is dashed";
  EXPECT_EQ(outlined(sceneSelected), 0);
  EXPECT_EQ(outlined(plain), 0);
  EXPECT_EQ(designer.AskedWith, Scene.GetOwner());
}

// The hole covers 30 to 60 in the scene and has no fill, so what shows at 45, 45 is the background
// behind the parent. Only the parent's own painting is cut; its other child keeps its colour.
TEST_F(VisualPaint, ClipParentChildCutsItselfOutOfItsParentsPainting) {
  TTestShape* parent = Shape("parent", Red, 20, 20, 100, 100);
  TTestShape* hole = Shape("hole", 0, 10, 10, 30, 30, parent);
  hole->GetFill()->SetStyle(zrBrushNone);
  hole->SetClipParent(true);
  Shape("over", Blue, 60, 10, 30, 30, parent);
  Scene.DrawAll();
  EXPECT_TRUE(Near(Scene.Pixel(45, 45), White));
  EXPECT_TRUE(Near(Scene.Pixel(100, 100), Red));
  EXPECT_TRUE(Near(Scene.Pixel(95, 45), Blue)) << "children are painted as usual";
}

// ---------------------------------------------------------------- hit testing

TEST_F(VisualPaint, PointsOnTheEdgesAreOutside) {
  TTestShape* node = Shape("node", Red, 10, 10, 40, 20);
  // Points are in scene coordinates, where the node spans 10 to 50 by 10 to 30. All four edges are
  // outside here, unlike the release of a click, which counts them as inside.
  const struct {
    float X, Y;
    bool Inside;
  } cases[] = {{10, 20, false}, {50, 20, false},   {30, 10, false},     {30, 30, false},
               {30, 20, true},  {10.5f, 20, true}, {49.5f, 29.5f, true}};
  for (const auto& c : cases)
    EXPECT_EQ(node->PointInObject(c.X, c.Y), c.Inside) << c.X << "," << c.Y;
}

TEST_F(VisualPaint, HitTestLockedAndDisabledNodes) {
  TTestShape* pass = Shape("pass", Red, 10, 10, 100, 100);
  // The node itself is passed over but its children are still searched, so the inner one is hit
  // while the bare area falls through to the parent.
  pass->SetHitTest(false);
  TTestShape* inner = Shape("inner", Red, 10, 10, 20, 20, pass);
  EXPECT_EQ(Root->ObjectByPoint(25, 25), inner);
  EXPECT_EQ(Root->ObjectByPoint(80, 80), Root) << "not the node without HitTest";
  // Design time ignores HitTest so that such a node can still be picked; there it is Locked that
  // takes a node out of the search.
  Scene.DesignTime = true;
  EXPECT_EQ(Root->ObjectByPoint(80, 80), pass);
  pass->SetLocked(true);
  EXPECT_EQ(Root->ObjectByPoint(80, 80), Root);
  Scene.DesignTime = false;

  // A disabled control hides its whole subtree from the search, so 135, 135 misses the child that
  // lies there. A disabled plain node hides only itself. At design time being disabled no longer
  // matters.
  auto* control = new TzrControl(&Owner);
  control->SetBounds(120, 120, 60, 60);
  control->SetParent(Root);
  TTestShape* inControl = Shape("inControl", Red, 10, 10, 20, 20, control);
  TTestShape* plain = Shape("plain", Red, 120, 10, 60, 60);
  TTestShape* inPlain = Shape("inPlain", Red, 10, 10, 20, 20, plain);
  control->SetEnabled(false);
  plain->SetEnabled(false);
  EXPECT_EQ(Root->ObjectByPoint(135, 135), Root);
  EXPECT_EQ(Root->ObjectByPoint(150, 150), Root);
  EXPECT_EQ(Root->ObjectByPoint(135, 25), inPlain);
  Scene.DesignTime = true;
  EXPECT_EQ(Root->ObjectByPoint(135, 135), inControl);
}

TEST_F(VisualPaint, ClippingNodeIsNotHitOutsideButStillAskedForDrops) {
  TTestShape* clip = Shape("clip", Red, 20, 20, 50, 50);
  clip->SetClipChildren(true);
  Shape("child", Blue, 30, 30, 60, 60, clip);
  int asked = 0;
  clip->OnDragOver = [&](TObject*, const TzrDragObject&, const TzrPoint&, bool& Accept) {
    ++asked;
    Accept = true;
  };
  EXPECT_EQ(Root->ObjectByPoint(100, 100), Root);
  EXPECT_EQ(Root->FindTarget({100, 100}, TzrDragObject{}), nullptr);
  // The clipping node is asked even though the point lies outside it, but its consent does not
  // count there. At 30, 30, inside its area, the same answer makes it the target.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Root->FindTarget({30, 30}, TzrDragObject{}), clip);
}

TEST_F(VisualPaint, DropTargetIsTheFirstNodeOfTheWalkThatAccepts) {
  std::vector<std::string> asked;
  auto answer = [&](TTestShape* Node, bool Accepts) {
    Node->OnDragOver = [&asked, Node, Accepts](TObject*, const TzrDragObject&, const TzrPoint&,
                                               bool& Accept) {
      asked.push_back(Node->GetName());
      Accept = Accepts;
    };
  };
  TTestShape* a = Shape("a", Red, 10, 10, 100, 100);
  TTestShape* b = Shape("b", Red, 50, 50, 100, 100);
  // Covers 130 to 140 in the scene, so 60, 60 is not inside it. It is asked first and accepts, yet
  // the search goes on.
  TTestShape* c = Shape("c", Red, 80, 80, 10, 10, b);
  answer(a, true);
  answer(b, false);
  answer(c, true);
  EXPECT_EQ(Root->FindTarget({60, 60}, TzrDragObject{}), a);
  // Later siblings come before earlier ones and children before their parent. c accepts but lies
  // elsewhere, b refuses, and a is the first that both accepts and holds the point.
  EXPECT_EQ(asked, (std::vector<std::string>{"c", "b", "a"}));
  asked.clear();
  a->SetHitTest(false);
  EXPECT_EQ(Root->FindTarget({60, 60}, TzrDragObject{}), nullptr);
}

// ---------------------------------------------------------------- off-screen

TEST_F(VisualPaint, PaintToRendersTheNodeIntoTheRectangleAndRestoresIt) {
  TTestShape* node = Shape("node", Red, 30, 40, 20, 10);
  Shape("child", Blue, 10, 0, 10, 10, node);
  // Scale and rotation are set so that the test can tell whether they are left out of the picture
  // and put back afterwards.
  node->GetScale()->SetPoint({2, 1});
  node->SetRotateAngle(30);
  const TzrMatrix before = node->GetAbsoluteMatrix();
  TTestRurev other(40, 20);
  // Set beforehand to show that PaintTo switches updates on when it ends, whatever the value was
  // before.
  Scene.DisableUpdate = true;
  node->PaintTo(other.Canvas.get(), zrRect(0, 0, 40, 20), nullptr);
  // The 20 x 10 node fills the 40 x 20 rectangle, a factor of 2, so its child at 10 to 20 appears
  // at 20 to 40. Neither the node's own position, scale nor angle shows.
  EXPECT_TRUE(Near(other.Pixel(5, 10), Red));
  EXPECT_TRUE(Near(other.Pixel(35, 10), Blue));
  EXPECT_EQ(node->GetPosition()->GetPoint(), (TzrPoint{30, 40}));
  EXPECT_EQ(node->GetScale()->GetPoint(), (TzrPoint{2, 1}));
  EXPECT_EQ(node->GetRotateAngle(), 30);
  EXPECT_EQ(node->GetParent(), Root);
  EXPECT_EQ(node->GetAbsoluteMatrix(), before);
  EXPECT_FALSE(node->GetInPaintTo());
  EXPECT_EQ(node->GetTempCanvas(), nullptr);
  EXPECT_FALSE(Scene.DisableUpdate) << "updates are on again afterwards";
  // A node without area draws nothing and changes nothing.
  Scene.DisableUpdate = true;
  // Without a width there is no factor to fit the rectangle, so PaintTo returns before touching
  // anything. The flag staying true proves the early return.
  node->SetWidth(0);
  other.Canvas->Clear(0);
  node->PaintTo(other.Canvas.get(), zrRect(0, 0, 40, 20), nullptr);
  EXPECT_EQ(other.Canvas->GetBufferBits()[0], 0u);
  EXPECT_TRUE(Scene.DisableUpdate);
}

TEST_F(VisualPaint, PaintToRestoresTheNodeWhenPaintingFails) {
  TTestShape* node = Shape("node", Red, 30, 40, 20, 10);
  TTestShape* child = Shape("child", Blue, 0, 0, 10, 10, node);
  // The child throws in the middle of the walk, when the node is already set up for the other
  // canvas. The way back must therefore also run while the exception passes through.
  child->OnPaint = [](TObject*, TzrCanvas*, const TzrRect&) { throw Exception("broken"); };
  TTestRurev other(40, 20);
  EXPECT_THROW(node->PaintTo(other.Canvas.get(), zrRect(0, 0, 40, 20), nullptr), Exception);
  EXPECT_EQ(node->GetPosition()->GetPoint(), (TzrPoint{30, 40}));
  EXPECT_EQ(node->GetScale()->GetPoint(), (TzrPoint{1, 1}));
  EXPECT_EQ(node->GetParent(), Root);
  EXPECT_FALSE(child->GetInPaintTo());
  EXPECT_FALSE(Scene.DisableUpdate);
  // Position reports its changes to the node through an event. If that were still unbound after
  // the failure, the matrix would keep its old offset of 30.
  node->GetPosition()->SetX(31);
  EXPECT_EQ(node->GetAbsoluteMatrix().m31, 31) << "the change event is bound again";
}

TEST_F(VisualPaint, VisualBrushPaintsTheNodeIntoTheShape) {
  TTestShape* node = Shape("node", Red, 150, 150, 20, 10);
  Shape("half", Blue, 10, 0, 10, 10, node);
  TTestRurev other(40, 40);
  TzrCanvas* c = other.Canvas.get();
  c->GetFill()->SetStyle(zrBrushVisual);
  c->GetFill()->GetVisual()->SetVisualObject(node);
  // The brush stretches the node over the filled shape: 20 x 10 onto 40 x 20, so the blue half
  // starts at 20. Pixels below the shape stay white, and the node keeps its place in the scene.
  c->FillRect(zrRect(0, 0, 40, 20), 0, 0, AllCorners, 1);
  EXPECT_TRUE(Near(other.Pixel(5, 10), Red));
  EXPECT_TRUE(Near(other.Pixel(35, 10), Blue));
  EXPECT_TRUE(Near(other.Pixel(5, 30), White));
  EXPECT_EQ(node->GetPosition()->GetPoint(), (TzrPoint{150, 150}));
}

TEST_F(VisualPaint, ScreenshotHasTheRoundedSizeOfTheNode) {
  TTestShape* node = Shape("node", Red, 30, 40, 10.4f, 20.6f);
  node->SetRotateAngle(45);
  std::unique_ptr<TzrBitmap> shot = node->MakeScreenshot();
  // Sizes go to the nearest whole number: 10.4 gives 10 and 20.6 gives 21. The angle is left out
  // of the picture, so the middle pixel is exactly the fill colour, and the node has its angle
  // back afterwards.
  EXPECT_EQ(shot->GetWidth(), 10);
  EXPECT_EQ(shot->GetHeight(), 21);
  EXPECT_EQ(shot->GetPixels(5, 10), Red);
  EXPECT_EQ(node->GetRotateAngle(), 45);
}

// ---------------------------------------------------------------- caret

TEST_F(VisualPaint, CaretIsARectangleChildMadeOnFirstUse) {
  TTestShape* edit = Shape("edit", White, 10, 10, 100, 30);
  EXPECT_EQ(edit->GetCaret(), nullptr);
  edit->SetCaretPos({10.5f, 3.5f});
  TzrVisualObject* caret = edit->GetCaret();
  ASSERT_NE(caret, nullptr);
  EXPECT_EQ(caret->ClassName(), "TzrRectangle");
  EXPECT_EQ(caret->GetParent(), edit);
  // Halves round to the even neighbour: 10.5 gives 10 and 3.5 gives 4. Always rounding up would
  // give 11.
  EXPECT_EQ(caret->GetPosition()->GetPoint(), (TzrPoint{10, 4}));
  EXPECT_EQ(caret->GetWidth(), 3);
  EXPECT_EQ(caret->GetHeight(), 20);
  EXPECT_FALSE(caret->GetVisible());
  EXPECT_FALSE(caret->GetStored());
  // HitTest off takes the caret out of hit testing at run time and Locked does so at design time,
  // so a press on it reaches the node beneath.
  EXPECT_FALSE(caret->GetHitTest());
  EXPECT_TRUE(caret->GetLocked());
  auto* shape = dynamic_cast<TzrRectangle*>(caret);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->GetFill()->GetSolidColor(), Blue);
  EXPECT_EQ(shape->GetStroke()->GetStyle(), zrBrushNone);
  edit->SetCaretPos({11.5f, 2.5f});
  EXPECT_EQ(caret->GetPosition()->GetPoint(), (TzrPoint{12, 2})) << "halves go to even";
  EXPECT_EQ(edit->GetCaret(), caret);

  // The node stands at 10, 10, so the caret covers 20 to 23 by 14 to 34 in the scene, and 21, 20
  // lies inside it.
  edit->SetCaretPos({10, 4});
  edit->ShowCaretProc();
  Scene.DrawAll();
  EXPECT_TRUE(Near(Scene.Pixel(21, 20), Blue));
  edit->SetCaretColor(0xFF00FF00);
  edit->SetCaretSize({2, 8});
  EXPECT_EQ(caret->GetWidth(), 2);
  // Draw repaints only what was asked for, so the colour and size setters must have requested it.
  // The caret now ends at 14 + 8 = 22, and 21, 25, which it covered before, has to turn white
  // again.
  Scene.Draw();
  EXPECT_TRUE(Near(Scene.Pixel(21, 15), 0xFF00FF00));
  EXPECT_TRUE(Near(Scene.Pixel(21, 25), White));
  edit->HideCaret();
  Scene.Draw();
  EXPECT_TRUE(Near(Scene.Pixel(21, 15), White));
}

TEST_F(VisualPaint, AnimatedCaretBlinksThroughABoundAnimation) {
  RegisterTestClasses();
  TScopedVirtualClock clock;
  Scene.AnimatedCaret = true;
  TTestShape* edit = Shape("edit", White, 10, 10, 100, 30);
  edit->ShowCaretProc();
  ASSERT_EQ(edit->GetCaret()->GetChildrenCount(), 1);
  auto* blink = dynamic_cast<TzrFloatAnimation*>(edit->GetCaret()->GetChild(0));
  ASSERT_NE(blink, nullptr);
  EXPECT_EQ(blink->GetBindingName(), "caret");
  EXPECT_EQ(blink->GetPropertyName(), "Opacity");
  EXPECT_EQ(blink->GetStopValue(), 0);
  EXPECT_FLOAT_EQ(blink->GetDuration(), 0.1f);
  // The animation hangs below the caret in the tree but is owned by the edited node.
  EXPECT_EQ(blink->GetOwner(), edit);
  EXPECT_TRUE(blink->GetRunning());
  edit->ShowCaretProc();
  EXPECT_EQ(edit->GetCaret()->GetChildrenCount(), 1) << "a running blink is left to run";
  EXPECT_TRUE(blink->GetRunning());
  blink->Stop();
  EXPECT_FALSE(blink->GetRunning());
  // Showing the caret again restarts the stopped animation; the same object runs, not a second
  // one.
  edit->ShowCaretProc();
  EXPECT_TRUE(blink->GetRunning());
}

}  // namespace

namespace {

// A size change repaints the old and the new area: a node that grows is
// drawn in its new area, one that shrinks leaves nothing behind.
TEST_F(VisualPaint, ASizeChangeRepaintsTheOldAndTheNewArea) {
  TTestShape* shape = Shape("shape", Blue, 10, 10, 50, 50);
  Scene.DrawAll();
  // The node now reaches from 10 to 160. Draw is used and not DrawAll, so 140, 30 turns blue only
  // if the size change itself asked for the new area.
  shape->SetWidth(150);
  Scene.Draw();
  EXPECT_TRUE(Near(Scene.Pixel(140, 30), Blue)) << "grown wider";
  shape->SetHeight(120);
  Scene.Draw();
  EXPECT_TRUE(Near(Scene.Pixel(30, 110), Blue)) << "grown taller";
  shape->SetWidth(30);
  shape->SetHeight(30);
  Scene.Draw();
  // This point was blue at the earlier width, so white here means that the area the node gave up
  // was repainted too.
  EXPECT_TRUE(Near(Scene.Pixel(100, 30), White)) << "narrower";
  EXPECT_TRUE(Near(Scene.Pixel(20, 100), White)) << "lower";
  EXPECT_TRUE(Near(Scene.Pixel(20, 20), Blue));
}

// Closing an update bracket repaints the node's old and new areas, also
// when it moved as the child of the node that opened the bracket.
TEST_F(VisualPaint, ANodeMovedInsideAnUpdateBracketLeavesNoGhost) {
  for (bool fromParent : {false, true}) {
    TTestShape* holder = Shape("holder", 0, 0, 0, 200, 200);
    holder->GetFill()->SetStyle(zrBrushNone);
    TTestShape* shape = Shape("shape", Blue, 10, 10, 30, 30, holder);
    // Puts the node on the canvas at its old place first; otherwise there would be nothing there
    // that could be left behind.
    Scene.DrawAll();
    TzrVisualObject* bracket = fromParent ? static_cast<TzrVisualObject*>(holder) : shape;
    bracket->BeginUpdate();
    shape->GetPosition()->SetPoint({120, 120});
    shape->SetWidth(40);
    bracket->EndUpdate();
    Scene.Draw();
    EXPECT_TRUE(Near(Scene.Pixel(20, 20), White)) << "old place, bracket on parent " << fromParent;
    // The node moves to 120 and grows from 30 to 40, so 155 lies in the last 10 units and is blue
    // only if the new width counts as well as the new position.
    EXPECT_TRUE(Near(Scene.Pixel(155, 130), Blue)) << "new place, bracket on parent " << fromParent;
    // Removes this pass's nodes; otherwise their blue at the new place would satisfy the second
    // pass as well.
    delete holder;
  }
}

}  // namespace
