/*
 * Paints a frame as nested filled shapes, the largest first, so that each smaller one leaves a
 * ring of the one before it visible. CalcWidth turns the percentage width into pixels, and both
 * Draw methods divide that among the bands, insetting the rectangle as they go. TFramedBorder
 * takes the shares from its brushes' sizes and adds shadow and emboss; TCircularFrame takes them
 * from FrameElementWidths and can draw part of a turn. Drawing needs a parent with a canvas and is
 * skipped without one.
 */
#include "chart/CircularFrame.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "chart/Canvas3D.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotGradient.h"
#include "chart/PlotPanel.h"
#include "chart/PlotShadow.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_stream.h"

namespace {

// Moves all four sides in by the same amount: (0, 0, 100, 80) by 5 gives (5, 5, 95, 75). Nothing
// stops the sides from crossing when By exceeds half a side.
TRect Shrunk(const TRect& R, int By) {
  return TRect{R.Left + By, R.Top + By, R.Right - By, R.Bottom - By};
}

}  // namespace

// ---------------- band brush ----------------

const TClassInfo* TFrameBrush::Class() {
  // A size is stored only when it differs from the one given to InitSize, so each band can have
  // its own default.
  static const TClassInfo* info = TClassDecl<TFrameBrush>("TFrameBrush", TPlotBrush::Class())
                                      .Prop("Size", &TFrameBrush::GetSize, &TFrameBrush::SetSize)
                                      .Stored(&TFrameBrush::IsSizeStored);
  return info;
}

void TFrameBrush::SetSize(float Value) {
  if (FSize == Value) return;
  FSize = Value;
  Changed();
}

// ---------------- framed border ----------------

const TClassInfo* TFramedBorder::Class() {
  using F = TFramedBorder;
  // The default of 10 has to match the initial FWidth in the class.
  static const TClassInfo* info = TClassDecl<F>("TFramedBorder", TPlotCustomShapeBrushPen::Class())
                                      .Prop("Brush", &F::GetBrush, &F::SetBrush)
                                      .Prop("Circled", &F::GetCircled, &F::SetCircled)
                                      .Stored(&F::IsCircledStored)
                                      .Prop("Emboss", &F::GetEmboss, &F::SetEmboss)
                                      .Prop("InnerBrush", &F::GetInnerBrush, &F::SetInnerBrush)
                                      .Prop("MiddleBrush", &F::GetMiddleBrush, &F::SetMiddleBrush)
                                      .Prop("OuterBrush", &F::GetOuterBrush, &F::SetOuterBrush)
                                      .Prop("Shadow", &F::GetShadow, &F::SetShadow)
                                      .Prop("Visible", &F::GetVisible, &F::SetVisible)
                                      .Stored(&F::IsVisibleStored)
                                      .Prop("Width", &F::GetWidth, &F::SetWidth)
                                      .Default(10);
  return info;
}

// Each part gets a notifier from Changed(), so that editing a brush, the shadow or the emboss
// reports to the frame.
TFramedBorder::TFramedBorder()
    : FEmboss(std::make_unique<TPlotEmboss>(Changed())),
      FInner(std::make_unique<TFrameBrush>(Changed())),
      FMiddle(std::make_unique<TFrameBrush>(Changed())),
      FOuter(std::make_unique<TFrameBrush>(Changed())),
      FShadow(std::make_unique<TPlotShadow>(Changed())) {
  // The three shares add up to 100 percent of the frame width.
  FInner->InitSize(70);
  FMiddle->InitSize(10);
  FOuter->InitSize(20);
  // Sets the back colour, which the circular frame fills with, and the gradient's end colour,
  // which the TCircularFrame constructor reads afterwards.
  auto palette = [](TFrameBrush* B, TColor C) {
    B->SetBackColor(C);
    B->GetGradient()->SetEndColor(C);
  };
  palette(FInner.get(), TColor(0x0000FF));
  palette(FMiddle.get(), TColor(0x00FFFF));
  palette(FOuter.get(), TColor(0x008000));
}

TFramedBorder::~TFramedBorder() = default;

void TFramedBorder::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TFramedBorder*>(Source)) {
    // Fields are written directly, without the repaint of the setters. DefaultCircled is not
    // copied, so whether Circled is stored still depends on the target's own default.
    FCircled = s->FCircled;
    FInner->Assign(s->FInner.get());
    FMiddle->Assign(s->FMiddle.get());
    FOuter->Assign(s->FOuter.get());
    FEmboss->Assign(s->FEmboss.get());
    FShadow->Assign(s->FShadow.get());
    FWidth = s->FWidth;
  }
  TPlotCustomShapeBrushPen::Assign(Source);
}

void TFramedBorder::DefineProperties(TFiler* Filer) {
  TPlotCustomShapeBrushPen::DefineProperties(Filer);
  // The reader consumes the identifier so that loading can go on behind it; the final false says
  // there is nothing to write, so it is not saved again.
  Filer->DefineProperty(
      "ParentSeries", [](TReader* R) { R->ReadIdent(); }, [](TWriter*) {}, false);
}

void TFramedBorder::SetCircled(bool Value) {
  if (FCircled == Value) return;
  FCircled = Value;
  Repaint();
}

void TFramedBorder::SetEmboss(TPlotEmboss* Value) { FEmboss->Assign(Value); }

void TFramedBorder::SetShadow(TPlotShadow* Value) { FShadow->Assign(Value); }

void TFramedBorder::SetWidth(int Value) {
  if (FWidth == Value) return;
  FWidth = Value;
  Repaint();
}

float TFramedBorder::CalcWidth(const TRect& R) const {
  // Using the smaller side keeps the thickness equal all round: 300 x 200 at a width of 10 gives
  // 20. The result stays a float, and callers round it.
  const int side = std::min(R.Right - R.Left, R.Bottom - R.Top);
  return float(side) * float(FWidth) / 100.0f;
}

// Relies on Draw having checked the parent and its canvas.
void TFramedBorder::FillBand(TPlotBrush* Brush, const TRect& R) {
  TCanvas3D* c = FParent->GetCanvas();
  c->AssignBrush(Brush, Brush->GetColor(), Brush->GetColor());
  if (FCircled)
    c->Ellipse(R);
  else
    c->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
}

void TFramedBorder::Draw(const TRect& Rect) {
  if (FParent == nullptr || FParent->GetCanvas() == nullptr) return;
  TCanvas3D* c = FParent->GetCanvas();
  TRect R = Rect;
  float w = CalcWidth(R);
  // Both effects come before the bands, which then cover their inner part. The cast gives the list
  // one common pointer type.
  for (TPlotShadow* effect : {FShadow.get(), static_cast<TPlotShadow*>(FEmboss.get())}) {
    if (!effect->ShouldDraw()) continue;
    if (FCircled)
      effect->DrawEllipse(c, R, 0, 0, 360);
    else
      effect->Draw(c, R, 0);
  }
  // Without a pen, no outline appears between the bands.
  c->GetPen()->SetStyle(psClear);
  auto band = [&](TFrameBrush* B) {
    // The inset comes before the fill, so even the outer band starts inside the given rectangle. A
    // clear brush still takes its share of the width but paints nothing.
    const int by = PlotRound(w * B->GetSize() / 100);
    if (by != 0) R = Shrunk(R, by);
    if (B->GetStyle() != bsClear) FillBand(B, R);
  };
  band(FOuter.get());
  // The width is measured again on the smaller rectangle. At 200 x 200 and width 10, w is 20 and
  // the outer 20 percent takes 4 per side; for the remaining 192, w becomes 19.2.
  w = CalcWidth(R);
  band(FMiddle.get());
  band(FInner.get());
  FillBand(FBrush.get(), R);
}

// ---------------- circular frame ----------------

const TClassInfo* TCircularFrame::Class() {
  using F = TCircularFrame;
  static const TClassInfo* info =
      TClassDecl<F>("TCircularFrame", TFramedBorder::Class())
          .Prop("RotationAngle", &F::GetRotationAngle, &F::SetRotationAngle)
          .Default(0)
          .Prop("TotalAngle", &F::GetTotalAngle, &F::SetTotalAngle)
          .Default(360);
  return info;
}

TCircularFrame::TCircularFrame() {
  // The base constructor has already set the end colours. Copying each to the start, with white
  // between, makes a gradient that is alike at both ends and light in the middle.
  for (TFrameBrush* b : {FInner.get(), FMiddle.get(), FOuter.get()}) {
    TPlotGradient* g = b->GetGradient();
    g->SetVisible(true);
    g->SetMidColor(clWhite);
    g->SetStartColor(g->GetEndColor());
  }
}

void TCircularFrame::Assign(TPersistent* Source) {
  // Only a circular source has angles to copy; for a plain TFramedBorder the angles here stay as
  // they are and the base copies the rest.
  if (auto* s = dynamic_cast<TCircularFrame*>(Source)) {
    FRotationAngle = s->FRotationAngle;
    FTotalAngle = s->FTotalAngle;
  }
  TFramedBorder::Assign(Source);
}

void TCircularFrame::SetRotationAngle(int Value) {
  if (FRotationAngle == Value) return;
  FRotationAngle = Value;
  Repaint();
}

void TCircularFrame::SetTotalAngle(int Value) {
  if (FTotalAngle == Value) return;
  FTotalAngle = Value;
  Repaint();
}

void TCircularFrame::RationaliseValues(double& A, double& B, double& C) {
  const double sum = A + B + C;
  // Skipping 0 avoids a division by zero. Otherwise 50, 120 and 30, with a sum of 200, are halved
  // to 25, 60 and 15.
  if (sum == 100 || sum == 0) return;
  const double k = 100 / sum;
  A *= k;
  B *= k;
  C *= k;
}

void TCircularFrame::FillArcBand(TPlotBrush* Brush, const TRect& R) {
  if (Brush->GetStyle() == bsClear) return;
  TCanvas3D* c = FParent->GetCanvas();
  // A band fills with its back colour, where the frame keeps its palette;
  // the brush's own colour becomes the canvas's back colour.
  c->AssignBrush(Brush, Brush->GetBackColor());
  c->GetPen()->SetStyle(psClear);
  // A rectangular frame ignores both angles.
  if (!FCircled) {
    c->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
    return;
  }
  if (FTotalAngle == 360) {
    c->Ellipse(R);
    return;
  }
  // The arc as a polygon, one point per degree, closed through the centre
  // when the arc is shorter than half a turn.
  const double start = FRotationAngle + 135.0;
  // At least two steps, so that a total angle of 0 does not divide by zero below; the absolute
  // value allows for negative angles, which run clockwise.
  const int steps = std::max(2, std::abs(FTotalAngle));
  const double cx = (R.Left + R.Right) / 2.0, cy = (R.Top + R.Bottom) / 2.0;
  const double rx = (R.Right - R.Left) / 2.0, ry = (R.Bottom - R.Top) / 2.0;
  std::vector<TPoint> points;
  points.reserve(steps + 2);
  // Both ends are included, giving steps + 1 points. With no rotation and a total of 90, the arc
  // runs from 135 to 225 degrees, upper left to lower left, in 91 points.
  for (int i = 0; i <= steps; ++i) {
    const double a = (start + double(FTotalAngle) * i / steps) * std::numbers::pi / 180;
    points.push_back(TPoint{PlotRound(cx + rx * std::cos(a)), PlotRound(cy - ry * std::sin(a))});
  }
  // The centre turns a short arc into a wedge; from 180 degrees on, the polygon closes straight
  // from the last point to the first.
  if (FTotalAngle < 180) points.push_back(TPoint{PlotRound(cx), PlotRound(cy)});
  c->Polygon(points);
}

void TCircularFrame::Draw(const TRect& Rect) {
  if (FParent == nullptr || FParent->GetCanvas() == nullptr) return;
  TRect R = Rect;
  const float w = CalcWidth(R);
  // Scales the member values in place, so shares that did not sum to 100 read back changed after
  // the first drawing.
  RationaliseValues(FrameElementWidths[0], FrameElementWidths[1], FrameElementWidths[2]);
  const double inner = FrameElementWidths[0], middle = FrameElementWidths[1],
               outer = FrameElementWidths[2];
  // Each band is filled before the inset for the next. With a side of 500 and a width of 4, w is
  // 20: the outer band fills from the edge, the middle one starts 3 pixels in and the inner one 15
  // in, leaving it 5 up to the series' circle.
  FillArcBand(FOuter.get(), R);
  R = Shrunk(R, PlotRound(outer * w / 100));
  FillArcBand(FMiddle.get(), R);
  R = Shrunk(R, PlotRound(middle * w / 100));
  FillArcBand(FInner.get(), R);
  (void)inner;  // the inner band ends at the circle the series draws in
}
