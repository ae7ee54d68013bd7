// The design-time overlay the scene paints over its nodes: the selection
// frame with its handles (red while the pointer is over one), the dashed
// alignment guides and the drop container with its label.

#include <cmath>

#include "platform/rtl/Rtti.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_brush.h"
#include "scene/zr_font.h"
#include "scene/zr_scene.h"

namespace {

// Colours read alpha, red, green, blue from the top byte down, and FF in front makes all four
// opaque. kColdColor fills idle handles and also colours the drop label's text.
constexpr TzrColor kFrameColor = 0xFF1072C5;
constexpr TzrColor kPlaceColor = 0xFF5B91DE;
constexpr TzrColor kHotColor = 0xFFFF0000;
constexpr TzrColor kColdColor = 0xFFFFFFFF;

TzrPoint RectCentre(const TzrRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

// The dash pattern stays on the canvas after the call, so painters that ask for dashes switch back
// to zrDashSolid once their dashed lines are drawn.
void Stroke(TzrCanvas* C, TzrColor Color, TzrStrokeDash Dash) {
  C->GetStroke()->SetStyle(zrBrushSolid);
  C->GetStroke()->SetSolidColor(Color);
  C->SetStrokeThickness(1);
  C->SetStrokeDash(Dash);
}

}  // namespace

void TzrCustomScene::PaintDesignOverlay() {
  if (!FDesignTime) return;
  TCanvasState state(FCanvas.get());
  FCanvas->SetMatrix(IdentityMatrix);
  Stroke(FCanvas.get(), kFrameColor, zrDashSolid);
  // FSelected comes after the members of FSelection, so its frame and handles lie on top where the
  // frames overlap.
  for (TzrVisualObject* n : FSelection) PaintMultiFrame(n);
  if (FSelected) PaintSelectionFrame();
  PaintGuides();
  if (FDesignPlaceObject) PaintPlaceObject();
}

void TzrCustomScene::PaintSelectionFrame() {
  TzrCanvas* c = FCanvas.get();
  TzrVisualObject* s = FSelected;
  // Drawing in the node's own coordinates lets the frame and the handles follow its rotation and
  // scale.
  c->SetMatrix(s->GetAbsoluteMatrix());
  TzrRect b = s->GetBoundsRect();
  // The outline moves in by half a unit, so a centred one-unit stroke stays inside the node:
  // bounds 0 to 100 give a line at 0.5 and 99.5.
  zrInflateRect(b, -0.5f, -0.5f);
  Stroke(c, kFrameColor, zrDashDash);
  c->DrawRect(b, 0, 0, AllCorners, 1, zrCornerRound);
  c->SetStrokeDash(zrDashSolid);
  // A node that refuses resizing still gets the dashed frame, but neither the rotation line nor
  // the handles.
  if (s->DisableDesignResize) return;
  const float w = s->GetWidth(), h = s->GetHeight();
  const TzrRect bounds = s->GetBoundsRect();
  c->GetFill()->SetStyle(zrBrushSolid);
  // The rotation handle hangs on a line from the top edge's midpoint.
  c->DrawLine({w / 2, 0}, {w / 2, -7}, 1);
  // The loop and the square test depend on the order of TzrDesignHandle: dhRotate first, dhRight
  // last, and the handles from dhTop on are the edge ones drawn as squares. Those before dhTop are
  // drawn round.
  for (int i = dhRotate; i <= dhRight; ++i) {
    const auto handle = TzrDesignHandle(i);
    const bool square = handle >= dhTop;
    // Top and bottom handles depend on the width, left and right ones on the height: at 12 units
    // the pair is left out, at 13 it is drawn.
    if ((handle == dhTop || handle == dhBottom) && w <= 12) continue;
    if ((handle == dhLeft || handle == dhRight) && h <= 12) continue;
    const TzrRect r = zrDesignHandleRect(handle, w, h, bounds);
    c->GetFill()->SetSolidColor(handle == FHotHandle ? kHotColor : kColdColor);
    if (square) {
      c->FillRect(r, 0, 0, AllCorners, 1, zrCornerRound);
      c->DrawRect(r, 0, 0, AllCorners, 1, zrCornerRound);
    } else {
      c->FillEllipse(r, 1);
      c->DrawEllipse(r, 1);
    }
  }
  c->SetMatrix(IdentityMatrix);
}

// The other members of a multiple selection: the dashed frame only.
void TzrCustomScene::PaintMultiFrame(TzrVisualObject* Node) {
  TzrCanvas* c = FCanvas.get();
  c->SetMatrix(Node->GetAbsoluteMatrix());
  TzrRect b = Node->GetBoundsRect();
  zrInflateRect(b, -0.5f, -0.5f);
  Stroke(c, kFrameColor, zrDashDash);
  c->DrawRect(b, 0, 0, AllCorners, 1, zrCornerRound);
  c->SetStrokeDash(zrDashSolid);
  c->SetMatrix(IdentityMatrix);
}

// Each guide gets dashed lines through the centre lines and the edges it
// shares with the selection, drawn in the parent's coordinates.
void TzrCustomScene::PaintGuides() {
  // The guides are compared with FSelected in its parent's coordinates, so the nodes in
  // FDesignGridLines have to be children of that same parent.
  if (FDesignGridLines.empty() || !FSelected) return;
  TzrObject* p = FSelected->GetParent();
  if (!p || !p->GetIsVisual()) return;
  TzrVisualObject* parent = p->GetVisual();
  TzrCanvas* c = FCanvas.get();
  c->SetMatrix(parent->GetAbsoluteMatrix());
  Stroke(c, kFrameColor, zrDashDash);
  // Both rectangles come from position and size alone, so a rotated node is matched by its
  // unrotated box.
  const TzrPoint sp = FSelected->GetPosition()->GetPoint();
  const TzrRect s = zrRect(sp.X, sp.Y, sp.X + FSelected->GetWidth(), sp.Y + FSelected->GetHeight());
  for (TzrVisualObject* g : FDesignGridLines) {
    const TzrPoint gp = g->GetPosition()->GetPoint();
    const TzrRect r = zrRect(gp.X, gp.Y, gp.X + g->GetWidth(), gp.Y + g->GetHeight());
    // A line reaches across both nodes: a selection from 10 to 60 and a guide from 100 to 150 give
    // a horizontal line from 10 to 150.
    const float left = std::min(r.Left, s.Left), right = std::max(r.Right, s.Right);
    const float top = std::min(r.Top, s.Top), bottom = std::max(r.Bottom, s.Bottom);
    const auto same = [](float a, float b) { return std::fabs(a - b) < 1; };
    // Centre, top and bottom are compared in all nine pairings, so a centre may also match an
    // edge. A guide with top 20 and height 40 has its centre at 40; a selection whose top is 40.3
    // matches, and the line is drawn at the guide's 40.
    for (float y : {RectCentre(r).Y, r.Top, r.Bottom})
      for (float own : {RectCentre(s).Y, s.Top, s.Bottom})
        if (same(y, own)) c->DrawLine({left, y}, {right, y}, 1);
    for (float x : {RectCentre(r).X, r.Left, r.Right})
      for (float own : {RectCentre(s).X, s.Left, s.Right})
        if (same(x, own)) c->DrawLine({x, top}, {x, bottom}, 1);
  }
  c->SetStrokeDash(zrDashSolid);
  c->SetMatrix(IdentityMatrix);
}

void TzrCustomScene::PaintPlaceObject() {
  TzrCanvas* c = FCanvas.get();
  const TzrRect r = FDesignPlaceObject->GetAbsoluteRect();
  Stroke(c, kPlaceColor, zrDashSolid);
  c->DrawRect(r, 0, 0, AllCorners, 1, zrCornerRound);
  // The label is a strip of fixed size standing on the container's top edge: a top of 100 puts it
  // between 81 and 100, 160 wide whatever the container's width.
  const TzrRect label = zrRect(r.Left, r.Top - 19, r.Left + 160, r.Top);
  c->GetFill()->SetStyle(zrBrushSolid);
  c->GetFill()->SetSolidColor(kPlaceColor);
  c->FillRect(label, 0, 0, AllCorners, 1, zrCornerRound);
  const std::string name = FDesignPlaceObject->GetName().empty()
                               ? FDesignPlaceObject->ClassType()->Name()
                               : FDesignPlaceObject->GetName();
  c->GetFont()->SetFamily("Tahoma");
  c->GetFont()->SetSize(9);
  // Text takes the fill colour, so the fill changes only after the strip has been painted with
  // kPlaceColor.
  c->GetFill()->SetSolidColor(kColdColor);
  TzrRect text = label;
  zrInflateRect(text, -3, 0);
  c->FillText(text, text, UTF8ToUTF16("ALT-drag to place into [" + name + "]"), false, 1,
              zrTextAlignNear, zrTextAlignCenter);
}
