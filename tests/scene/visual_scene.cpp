/*
 * Paints visual objects into a memory canvas so that tests can inspect the result. Nodes report
 * dirty rectangles, which gather in Rects until a draw call clears the canvas, walks the top-level
 * nodes and empties the list; pixels, paint counts and whole pictures are then read back. The
 * scene holds its nodes by raw pointer and only attaches or detaches them, while the fixture's
 * Owner frees them. Classes are registered at suite setup, before the fixture builds a scene and
 * root for each test.
 */
#include "visual_scene.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "canvas/zr_gdiplus_unit.h"
#include "platform/rtl/RttiDecl.h"
#include "png_filter.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_classes.h"
#include "scene/zr_colors.h"
#include "scene/zr_filter.h"
#include "scene/zr_resources.h"
#include "tests/support/ReferencePicture.h"

// ---------------------------------------------------------------- scene

TTestRurev::TTestRurev(int AWidth, int AHeight)
    : TQuietScene(nullptr), Canvas(std::make_unique<TzrCanvasGdiPlus>(AWidth, AHeight)) {
  Canvas->SetMatrix(IdentityMatrix);
  Canvas->Clear(0xFFFFFFFF);
}

void TTestRurev::SetStyle(TzrResources* Value) {
  // The old sheet must drop this scene before the new one takes it, or its later changes would
  // still arrive here. Null is allowed, and setting the same sheet again still counts as an
  // update.
  if (Style) Style->RemoveSceneUpdater(this);
  Style = Value;
  if (Style) Style->AddSceneUpdater(this);
  UpdateResource();
}

void TTestRurev::UpdateResource() {
  ++StyleUpdates;
  for (TzrObject* object : Objects) object->UpdateResource();
}

TTestRurev::~TTestRurev() {
  if (Style) Style->RemoveSceneUpdater(this);
  // Top-level nodes belong to their owner; they only leave the scene here.
  for (TzrObject* object : Objects) object->SetNewScene(nullptr);
}

void TTestRurev::AddObject(TzrObject* AObject) {
  Objects.push_back(AObject);
  AObject->SetNewScene(this);
}

void TTestRurev::RemoveObject(TzrObject* AObject) { std::erase(Objects, AObject); }

void TTestRurev::AddUpdateRect(const TzrRect& R) {
  // Rectangles that arrive while updates are disabled are lost, not deferred.
  if (!DisableUpdate) Rects.push_back(R);
}

void TTestRurev::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation != opRemove) return;
  // Cleared directly rather than through SetFocused, which would call KillFocus on a node that is
  // being removed.
  if (AComponent == Focused) Focused = nullptr;
  if (AComponent == Selected) Selected = nullptr;
}

void TTestRurev::SetFocused(TzrVisualObject* Value) {
  if (Value == Focused) return;
  TzrVisualObject* old = Focused;
  Focused = Value;
  if (old) old->KillFocus();
  if (Value) Value->EnterFocus();
}

void TTestRurev::CheckFocused() {
  if (Focused &&
      !(Focused->CheckParentVisible() && Focused->GetAbsoluteEnabled() && Focused->GetCanFocused()))
    SetFocused(nullptr);
}

void TTestRurev::Draw() {
  if (Rects.empty()) return;
  Canvas->SetMatrix(IdentityMatrix);
  Canvas->SetClipRects(Rects);
  for (const TzrRect& r : Rects) Canvas->ClearRect(r, 0xFFFFFFFF);
  Walk();
  Canvas->ResetClipRect();
  // Emptied after the walk, so rectangles added while painting are dropped and cause no second
  // pass.
  Rects.clear();
}

void TTestRurev::DrawUnclipped() {
  Canvas->SetMatrix(IdentityMatrix);
  Canvas->Clear(0xFFFFFFFF);
  Walk();
  Rects.clear();
}

void TTestRurev::Walk() {
  for (TzrObject* object : Objects) {
    if (!object->GetIsVisual()) continue;
    TzrVisualObject* v = object->GetVisual();
    Canvas->SetMatrix(v->GetAbsoluteMatrix());
    v->BeforePaint();
    v->Paint();
    v->AfterPaint();
    v->PaintChildren();
  }
}

void TTestRurev::DrawAll() {
  // Replaces whatever was pending and bypasses AddUpdateRect, so it works with updates disabled
  // too.
  Rects.assign(1, zrRect(0, 0, float(Canvas->GetWidth()), float(Canvas->GetHeight())));
  Draw();
}

TzrColor TTestRurev::Pixel(int X, int Y) const {
  // Rows follow each other without padding: on a canvas 200 wide, (3, 2) is word 3 + 2 * 200 =
  // 403.
  return zrUnpremultyAlpha(Canvas->GetBufferBits()[X + Y * Canvas->GetWidth()]);
}

void TTestRurev::ExpectPictureMatchesReference(const std::string& Name) const {
  // The surface borrows the canvas buffer without copying it, so destroying it leaves the pixels
  // alone.
  cairo_surface_t* shot = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(Canvas->GetBufferBits()), CAIRO_FORMAT_ARGB32,
      Canvas->GetWidth(), Canvas->GetHeight(), Canvas->GetWidth() * 4);
  reftest::ExpectMatchesReference(Name, shot);
  cairo_surface_destroy(shot);
}

bool TTestRurev::Covered(const TzrRect& R) const {
  // One rectangle has to contain R by itself; two that cover it only together do not count.
  return std::any_of(Rects.begin(), Rects.end(), [&](const TzrRect& P) {
    return P.Left <= R.Left && P.Top <= R.Top && P.Right >= R.Right && P.Bottom >= R.Bottom;
  });
}

// ---------------------------------------------------------------- shape

TTestShape::TTestShape(TComponent* AOwner) : TzrRectangle(AOwner) {
  GetFill()->SetSolidColor(0xFFFFFFFF);
  GetStroke()->SetStyle(zrBrushNone);
}

const TClassInfo* TTestShape::Class() {
  static const TClassInfo* info = TClassDecl<TTestShape>("TTestShape", TzrRectangle::Class());
  return info;
}

void TTestShape::Paint() {
  ++Paints;
  PaintLog.push_back(GetName());
  TzrRectangle::Paint();
}

// ---------------------------------------------------------------- effect

const TClassInfo* TTestGlow::Class() {
  static const TClassInfo* info = TClassDecl<TTestGlow>("TTestGlow", TzrEffect::Class());
  return info;
}

TzrRect TTestGlow::GetRect(const TzrRect& ARect) {
  TzrRect r = ARect;
  zrInflateRect(r, Margin, Margin);
  return r;
}

void TTestGlow::ProcessEffect(TzrCanvas* Canvas, TzrBitmap* Visual, float Data) {
  (void)Canvas;
  (void)Data;
  ++Processed;
  // The silhouette, grown by Margin: every pixel within Margin of a painted
  // one takes the colour.
  const int w = Visual->GetWidth(), h = Visual->GetHeight(), m = int(Margin);
  // Taken before any row is overwritten; testing the live pixels would let freshly coloured ones
  // spread the glow further.
  std::vector<bool> painted(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) painted[size_t(x + y * w)] = (Visual->GetPixels(x, y) >> 24) != 0;
  for (int y = 0; y < h; ++y) {
    TzrColor* row = Visual->GetScanline(y);
    for (int x = 0; x < w; ++x) {
      bool near = false;
      // Searches a square, not a circle: with Margin 5 a lone pixel at (20, 20) colours 15 to 25
      // on both axes.
      for (int dy = -m; dy <= m && !near; ++dy)
        for (int dx = -m; dx <= m && !near; ++dx) {
          const int sx = x + dx, sy = y + dy;
          near = sx >= 0 && sy >= 0 && sx < w && sy < h && painted[size_t(sx + sy * w)];
        }
      row[x] = near ? Color : 0;
    }
  }
  Visual->SetNeedUpdate(true);
}

// ---------------------------------------------------------------- fixture

void VisualTest::SetUpTestSuite() {
  // The canvas class draws effects and screenshots; the codec stays as the
  // other scene tests expect it.
  const TClassInfo* filter = DefaultFilterClass;
  InitializeCanvasGdiPlus();
  DefaultFilterClass = filter;
  // The static initialiser registers once per process, though this function runs for every suite
  // built on the fixture.
  static const bool registered = [] {
    RegisterVisualClasses();
    RegisterControlClasses();
    RegisterShapes();
    RegisterZRObjects("Test", {TTestShape::Class(), TTestGlow::Class()});
    return true;
  }();
  (void)registered;
}

// Owner is declared before Scene, so the scene is destroyed first and detaches nodes that are
// still alive.
VisualTest::VisualTest() {
  Root = new TzrVisualObject(&Owner);
  Root->SetName("root");
  Scene.AddObject(Root);
  Root->SetBounds(0, 0, 200, 200);
  // The log is static, so names from an earlier test would linger.
  TTestShape::PaintLog.clear();
}

TTestShape* VisualTest::Shape(const std::string& Name, TzrColor Color, float X, float Y, float W,
                              float H, TzrVisualObject* Parent) {
  auto* shape = new TTestShape(&Owner);
  shape->SetName(Name);
  shape->GetFill()->SetSolidColor(Color);
  shape->SetBounds(X, Y, W, H);
  shape->SetParent(Parent ? Parent : Root);
  return shape;
}
