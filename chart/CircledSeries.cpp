/*
 * Works out the circle or ellipse a series draws in and converts between angles and screen points
 * on it. DoBeforeDrawValues starts from the chart rectangle, takes off room for marks, evens out
 * the two radii and leaves the result in FCircleRect with its size, centre and radii.
 * AdjustCircleRect derives size and centre from the rectangle; CalcRadius needs both, so it runs
 * second. The angle methods read that state plus IRotDegree. Circled and radius settings spread to
 * other series of the chart, and IBack3D holds the chart's 3D options from activation until
 * SetBackupProperties returns them.
 */
#include "chart/CircledSeries.h"

#include <gtk/gtk.h>

#include <cmath>
#include <numbers>

#include "chart/AxisPanel.h"
#include "chart/Callout.h"
#include "chart/Chart.h"
#include "chart/ChartAxis.h"
#include "chart/CircularFrame.h"
#include "chart/PlotCanvas.h"
#include "chart/PlotConst.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotGradient.h"
#include "chart/PlotShadow.h"
#include "chart/PlotView3D.h"
#include "chart/SeriesMarks.h"
#include "platform/rtl/RttiDecl.h"

namespace {

// The default screen's size in pixels; 0 x 0 without a display.
void ScreenPixels(int& Width, int& Height) {
  Width = Height = 0;
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return;
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  // GDK may know of no primary monitor, so the first one stands in; with neither, both sizes stay
  // 0 and the ratio correction falls back to square pixels.
  if (monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
  if (monitor == nullptr) return;
  GdkRectangle r;
  gdk_monitor_get_geometry(monitor, &r);
  Width = r.width;
  Height = r.height;
}

}  // namespace

const TClassInfo* TCircledSeries::Class() {
  using C = TCircledSeries;
  // Built once, on the first call, and shared from then on. Each Default or Stored qualifies the
  // Prop just before it. IsFrameStored only tests the pointer, so asking it makes no frame,
  // whereas reading through GetFrame does.
  static const TClassInfo* info =
      TClassDecl<C>("TCircledSeries", TChartSeries::Class())
          .Prop("Circled", &C::GetCircled, &C::SetCircled)
          .Default(1)
          .Prop("CustomXRadius", &C::GetCustomXRadius, &C::SetCustomXRadius)
          .Default(0)
          .Prop("CustomYRadius", &C::GetCustomYRadius, &C::SetCustomYRadius)
          .Default(0)
          .Prop("Frame", &C::GetFrame, &C::SetFrame)
          .Stored(&C::IsFrameStored)
          .Prop("UniqueCustomRadius", &C::GetUniqueCustomRadius, &C::SetUniqueCustomRadius)
          .Default(1)
          .Prop("Emboss", &C::GetEmboss, &C::SetEmboss)
          .Prop("Shadow", &C::GetShadow, &C::SetShadow);
  return info;
}

TCircledSeries::TCircledSeries(TComponent* AOwner)
    : TChartSeries(AOwner),
      FCircleBrush(std::make_unique<TPlotBrush>([this](TObject* S) { CanvasChanged(S); })),
      FEmboss(std::make_unique<TPlotEmboss>([this](TObject* S) { CanvasChanged(S); })),
      FShadow(std::make_unique<TPlotShadow>([this](TObject* S) { CanvasChanged(S); })) {
  // The current visibility is passed back in, so only the colour and size get new starting values.
  FEmboss->InitValues(FEmboss->GetVisible(), TColor(0xA0A0A0), 3);
  FShadow->InitValues(FShadow->GetVisible(), TColor(0xA0A0A0), 3);
  CalcVisiblePoints = false;
  XValues()->SetName(PlotMsg_ValuesAngle);
}

TCircledSeries::~TCircledSeries() {
  // Set first because SetParentProperties treats a restore request from a still active series as a
  // save unless this flag is up.
  IDestroying = true;
  SetBackupProperties();
}

// ---------------- chart membership and the chart's 3D view ----------------

void TCircledSeries::SetActive(bool Value) {
  TChartSeries::SetActive(Value);
  // GetActive is read after the base setter ran, so the state actually reached decides: active
  // saves the chart's 3D view, inactive gives it back.
  SetParentProperties(!GetActive());
}

void TCircledSeries::SetParentChart(TChartSeriesPanel* Value) {
  // Leaving the chart always gives its 3D view back, active or not.
  if (Value == nullptr) SetBackupProperties();
  if (Value == FParent) return;
  TChartSeries::SetParentChart(Value);
  // An existing frame follows the series to the new chart. With a null parent the cast yields
  // null, and the frame's Draw then returns at once.
  if (FFrame) FFrame->SetParent(dynamic_cast<TCustomPlotPanel*>(FParent));
  if (GetActive() && FParent) SetParentProperties(false);
}

void TCircledSeries::Removed() {
  // Must come before the base call, while the chart can still be reached through this series.
  SetBackupProperties();
  TChartSeries::Removed();
}

void TCircledSeries::SetParentProperties(bool Restore) {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (chart == nullptr || chart->IsPanelDestroying()) return;
  TCanvas3D* canvas = chart->GetCanvas();
  // A canvas with full rotation can show the circle in the chart's own view, so nothing is swapped
  // through this path.
  if (canvas && canvas->GetSupportsFullRotation()) return;
  if (chart->GetView3DOptions() == nullptr) return;
  if (!Restore || (GetActive() && !IDestroying)) {
    // The first copy wins. A second save would store the series' own view over the chart's
    // original one, and that original could no longer be given back.
    if (IBack3D) return;
    IBack3D = std::make_unique<TView3DOptions>();
    IBack3D->Assign(chart->GetView3DOptions());
    // Runs after the copy is taken, since an override may change the chart's options.
    InitCustom3DOptions();
    return;
  }
  SetBackupProperties();
}

void TCircledSeries::SetBackupProperties() {
  if (!IBack3D) return;
  TCustomAxisPanel* chart = AxisPanelOf(this);
  // A panel being destroyed, or one without options, gets nothing written to it. The copy is
  // dropped either way, so a repeated call finds none and returns.
  if (chart && !chart->IsPanelDestroying() && chart->GetView3DOptions())
    chart->GetView3DOptions()->Assign(IBack3D.get());
  IBack3D.reset();
}

// ---------------- settings shared with the other circled series ----------------

template <class Fn>
void TCircledSeries::ForOtherCircled(Fn F) {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (chart == nullptr) return;
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    TChartSeries* s = chart->GetSeries(i);
    // The test uses the run-time class of this series: instances of that class and its descendants
    // are reached, a series of a mere base class is not. It also makes the cast below valid.
    if (s == this || !s->InheritsFrom(ClassType())) continue;
    F(static_cast<TCircledSeries*>(s));
  }
}

void TCircledSeries::SetCircled(bool Value) {
  SetBooleanProperty(FCircled, Value);
  // The others' fields are written directly instead of through their setters, which would each
  // start a round over all series again.
  ForOtherCircled([&](TCircledSeries* s) {
    s->FCircled = Value;
    // A series still being loaded keeps its custom radii, because they may already have been read
    // from the stream; the rest return to 0, the automatic radius.
    if ((s->GetComponentState() & csLoading) == 0) {
      s->FCustomXRadius = 0;
      s->FCustomYRadius = 0;
    }
  });
}

void TCircledSeries::SetOtherCustomRadius(bool IsXRadius, int Value) {
  // This series' own flag decides, not the flag of the receiving series. A 0 is passed on as well
  // and returns the others to the automatic radius.
  if (!FUniqueCustomRadius) return;
  ForOtherCircled(
      [&](TCircledSeries* s) { (IsXRadius ? s->FCustomXRadius : s->FCustomYRadius) = Value; });
}

void TCircledSeries::SetCustomXRadius(int Value) {
  SetIntegerProperty(FCustomXRadius, Value);
  SetOtherCustomRadius(true, Value);
}

void TCircledSeries::SetCustomYRadius(int Value) {
  SetIntegerProperty(FCustomYRadius, Value);
  SetOtherCustomRadius(false, Value);
}

void TCircledSeries::SetUniqueCustomRadius(bool Value) {
  SetBooleanProperty(FUniqueCustomRadius, Value);
  // Only the flag spreads. Radii that already differ stay so until a custom radius is next set.
  ForOtherCircled([&](TCircledSeries* s) { s->FUniqueCustomRadius = Value; });
}

// ---------------- plain properties ----------------

void TCircledSeries::SetEmboss(TPlotEmboss* Value) { FEmboss->Assign(Value); }
void TCircledSeries::SetShadow(TPlotShadow* Value) { FShadow->Assign(Value); }
void TCircledSeries::SetCircleBrush(TPlotBrush* Value) { FCircleBrush->Assign(Value); }
TColor TCircledSeries::GetCircleBackColor() const { return FCircleBrush->GetColor(); }
void TCircledSeries::SetCircleBackColor(TColor Value) { FCircleBrush->SetColor(Value); }
TPlotGradient* TCircledSeries::GetCircleGradient() const { return FCircleBrush->GetGradient(); }
void TCircledSeries::SetCircleGradient(TPlotGradient* Value) {
  FCircleBrush->GetGradient()->Assign(Value);
}

void TCircledSeries::SetRotationAngle(int Value) {
  // The remainder keeps the sign: 450 becomes 90, but -30 stays -30.
  SetIntegerProperty(FRotationAngle, Value % 360);
  // Held in radians despite its name, ready to be added to angles: 90 gives pi / 2. It must change
  // together with FRotationAngle, so write the angle through this setter.
  IRotDegree = FRotationAngle * std::numbers::pi / 180;
}

void TCircledSeries::Rotate(int Angle) { SetRotationAngle((Angle + FRotationAngle) % 360); }

TFramedBorder* TCircledSeries::GetFrame() {
  if (FFrame) return FFrame.get();
  auto frame = std::make_unique<TCircularFrame>();
  frame->SetDefaultCircled(true);
  frame->SetParent(dynamic_cast<TCustomPlotPanel*>(FParent));
  TCustomAxisPanel* chart = AxisPanelOf(this);
  const bool repaint = chart ? chart->AutoRepaint : true;
  // The frame's setters can ask for a repaint, so repainting is held back while the frame is set
  // up and then returned to its earlier value, which may have been false.
  if (chart) chart->AutoRepaint = false;
  frame->SetWidth(4);
  // The default is set along with the value, so a new frame starts out hidden as its normal state.
  frame->DefaultVisible = false;
  frame->SetVisible(false);
  // Replaces the gradient colours from the TCircularFrame constructor with greys around a white
  // middle; the back colours of the bands are left alone.
  auto colors = [](TFrameBrush* B, TColor Start, TColor End) {
    TPlotGradient* g = B->GetGradient();
    g->SetStartColor(Start);
    g->SetMidColor(clWhite);
    g->SetEndColor(End);
  };
  colors(frame->GetOuterBrush(), TColor(0xC0C0C0), TColor(0x404040));
  colors(frame->GetMiddleBrush(), TColor(0x808080), TColor(0x828282));
  colors(frame->GetInnerBrush(), TColor(0x404040), TColor(0x808080));
  if (chart) chart->AutoRepaint = repaint;
  FFrame = std::move(frame);
  return FFrame.get();
}

void TCircledSeries::SetFrame(TFramedBorder* Value) {
  if (Value == nullptr) {
    FFrame.reset();
    return;
  }
  GetFrame()->Assign(Value);
}

// ---------------- the circle of one paint ----------------

void TCircledSeries::AdjustCircleRect() {
  TRect& r = FCircleRect;
  // Even sizes make the halves exact and put the centre on a whole pixel. Left 10 and Right 111
  // give a width of 101, so Right becomes 110, the width 100 and the centre 60.
  if ((r.Right - r.Left) % 2 != 0) --r.Right;
  if ((r.Bottom - r.Top) % 2 != 0) --r.Bottom;
  if (r.Right - r.Left < 4) r.Right = r.Left + 4;
  if (r.Bottom - r.Top < 4) r.Bottom = r.Top + 4;
  FCircleWidth = r.Right - r.Left;
  FCircleHeight = r.Bottom - r.Top;
  FCircleXCenter = (r.Left + r.Right) / 2;
  FCircleYCenter = (r.Top + r.Bottom) / 2;
}

void TCircledSeries::CalcRadius() {
  // A custom radius of 0 means automatic, half the present width. Any other value overrides the
  // rectangle: 80 makes the circle 160 wide whatever room there is. The two axes are decided
  // separately.
  if (FCustomXRadius != 0) {
    FXRadius = FCustomXRadius;
    FCircleWidth = 2 * FXRadius;
  } else {
    FXRadius = FCircleWidth / 2;
  }
  if (FCustomYRadius != 0) {
    FYRadius = FCustomYRadius;
    FCircleHeight = 2 * FYRadius;
  } else {
    FYRadius = FCircleHeight / 2;
  }
  // Rebuilt around the unchanged centre so that the rectangle agrees with a custom radius; with
  // automatic radii and even sizes it comes out as it was.
  FCircleRect = TRect{FCircleXCenter - FXRadius, FCircleYCenter - FYRadius,
                      FCircleXCenter + FXRadius, FCircleYCenter + FYRadius};
}

void TCircledSeries::SetCircleRect(const TRect& R) {
  FCircleRect = R;
  AdjustCircleRect();
  CalcRadius();
}

// The factor f is the horizontal pixel density over the vertical one. A zero height or printing
// leaves it at 1, and a zero device ratio skips the division.
void TCircledSeries::AdjustScreenRatio(int ScreenWidth, int ScreenHeight, double DeviceRatio,
                                       int AXRadius, int AYRadius, TRect& R, bool IsPrint) {
  double f = 1;
  if (!IsPrint && ScreenHeight != 0) {
    f = double(ScreenWidth) / ScreenHeight;
    if (DeviceRatio != 0) f /= DeviceRatio;
  }
  // Compares both radii in horizontal pixels and trims the longer direction. With f = 1, radii 200
  // and 100 move Left and Right in by 100 each. With f = 2, radii 100 and 100 move Top and Bottom
  // in by 50, since each row is twice as tall as a column is wide.
  const int ry = PlotRound(AYRadius * f);
  if (ry < AXRadius) {
    const int d = AXRadius - ry;
    R.Left += d;
    R.Right -= d;
  } else {
    const int d = AYRadius - PlotRound(AXRadius / f);
    R.Top += d;
    R.Bottom -= d;
  }
}

void TCircledSeries::AdjustScreenRatio(TCanvas3D* ACanvas, int AXRadius, int AYRadius, TRect& R,
                                       bool IsPrint) {
  int w = 0, h = 0;
  if (!IsPrint) ScreenPixels(w, h);
  const double ratio = (ACanvas && h != 0) ? ScreenRatio(ACanvas) : 0;
  AdjustScreenRatio(w, h, ratio, AXRadius, AYRadius, R, IsPrint);
}

void TCircledSeries::CheckOtherSeriesMarks() {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (chart == nullptr) return;
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    TChartSeries* s = chart->GetSeries(i);
    // Class equality is stricter here than in ForOtherCircled: a descendant does not lend its
    // circle.
    if (s == this || !s->GetActive() || s->ClassType() != ClassType()) continue;
    if (!s->HasMarks() || !s->MarksIfAny()->GetVisible()) continue;
    auto* other = static_cast<TCircledSeries*>(s);
    // A series further down the list is made to work out its circle now, because its rectangle is
    // copied on the next line.
    if (i > chart->GetSeriesList()->IndexOf(this)) other->DoBeforeDrawValues();
    SetCircleRect(other->FCircleRect);
    return;
  }
}

void TCircledSeries::DoBeforeDrawValues() {
  TChartSeries::DoBeforeDrawValues();
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (chart == nullptr) return;
  FCircleRect = chart->ChartRect;
  AdjustCircleRect();
  // Room is reserved on all four sides for this series' own marks. Without them, the circle of a
  // series with marks is borrowed, so both stay the same size.
  if (HasMarks() && FMarks->GetVisible() && IAdjustCircleForMarks) {
    TSeriesMarks* marks = FMarks.get();
    int L = marks->GetCallout()->GetLength();
    if (marks->GetPen()->GetVisible()) L += 2 * marks->GetPen()->GetWidth();
    // A blank text is measured to get the height of one line. With a callout length of 8, a
    // visible pen of width 1 and a height of 16, L is 10 and Top and Bottom each move in by 26.
    marks->SetText(" ");
    marks->CalcBounds(chart);
    const int H = marks->GetHeight();
    FCircleRect.Top += L + H;
    FCircleRect.Bottom -= L + H;
    TCanvas3D* c = chart->GetCanvas();
    const int W = (c ? c->TextWidth("W") : 0) + MaxMarkWidth() + L;
    FCircleRect.Left += W;
    FCircleRect.Right -= W;
    AdjustCircleRect();
  } else {
    CheckOtherSeriesMarks();
  }
  if (FCircled) {
    CalcRadius();
    // Needs the radii from the CalcRadius call above. A 400 x 300 rectangle with square pixels has
    // radii 200 and 150, so each side moves in by 50 and leaves 300 x 300.
    AdjustScreenRatio(chart->GetCanvas(), FXRadius, FYRadius, FCircleRect, chart->Printing);
    AdjustCircleRect();
  }
  // Refreshes the radii from the final rectangle. Custom radii are applied again here, so they win
  // over the roundness correction.
  CalcRadius();
}

// ---------------- angles ----------------

void TCircledSeries::AngleToPos(double Angle, double AXRadius, double AYRadius, int& X,
                                int& Y) const {
  // Rotation is added here and subtracted in PointToAngle. The sine is subtracted because screen Y
  // grows downwards: centre (100, 100), radii 50, angle pi / 2 and no rotation give (100, 50).
  const double t = Angle + IRotDegree;
  X = FCircleXCenter + PlotRound(AXRadius * std::cos(t));
  Y = FCircleYCenter - PlotRound(AYRadius * std::sin(t));
}

void TCircledSeries::AngleToPos(double Angle, double AXRadius, double AYRadius, float& X,
                                float& Y) const {
  const double t = Angle + IRotDegree;
  X = float(FCircleXCenter + AXRadius * std::cos(t));
  Y = float(FCircleYCenter - AYRadius * std::sin(t));
}

double TCircledSeries::PointToAngle(int X, int Y) const {
  constexpr double pi = std::numbers::pi;
  double result;
  // Straight above or below the centre needs no radius; the centre itself counts as above.
  if (X == FCircleXCenter)
    result = Y > FCircleYCenter ? -pi / 2 : pi / 2;
  else if (FXRadius == 0 || FYRadius == 0)
    result = 0;
  else
    result =
        std::atan2(double(FCircleYCenter - Y) / FYRadius, double(X - FCircleXCenter) / FXRadius);
  // Brings the angle to a positive turn before the rotation comes off. With a rotation of 90
  // degrees, a point at three o'clock gives 0, then -pi / 2, then 3 pi / 2, which AngleToPos maps
  // back to three o'clock.
  if (result < 0) result += 2 * pi;
  result -= IRotDegree;
  if (result < 0) result += 2 * pi;
  return result;
}

double TCircledSeries::PointToRadius(int X, int Y) const {
  TChartAxis* axis = GetVertAxisInUse();
  if (axis == nullptr || FXRadius == 0 || FYRadius == 0) return 0;
  const double r = axis->GetMaximum() - axis->GetMinimum();
  if (r == 0) return 0;
  // Pixels are scaled to axis units per direction, so any point on the ellipse yields the axis
  // maximum. For an axis from 10 to 60 and an X radius of 100, a point 50 pixels to the right
  // gives 25 + 10 = 35.
  const double dx = r * (X - FCircleXCenter) / FXRadius;
  const double dy = r * (Y - FCircleYCenter) / FYRadius;
  return std::sqrt(dx * dx + dy * dy) + axis->GetMinimum();
}

// ---------------- colours, shadow and frame ----------------

TColor TCircledSeries::CalcCircleBackColor() const {
  TColor result = FCircleBrush->GetColor();
  // A colour set on the brush wins even when printing; clDefault stands for none set and is
  // returned as it is when there is no chart.
  if (result != clDefault) return result;
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (chart == nullptr) return result;
  if (chart->Printing) return clWhite;
  // Behind a chart control's opaque back wall the circle takes the wall's
  // colour; a see-through wall (the default) shows the chart's colour.
  if (const auto* control = dynamic_cast<const TCustomChart*>(chart)) {
    const TChartBackWall* wall = control->GetBackWall();
    if (!wall->GetTransparent()) result = wall->GetColor();
  }
  if (result != clDefault) return result;
  return chart->GetColor();
}

void TCircledSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor,
                                         TBrushStyle& BrushStyle) {
  (void)ValueIndex;
  (void)BrushStyle;
  BackColor = CalcCircleBackColor();
}

void TCircledSeries::DrawCircleShadow() {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (chart == nullptr) return;
  if (!FShadow->GetVisible() && !FEmboss->GetVisible()) return;
  const bool view3D = chart->GetView3D();
  // In 3D the effects are flat ellipses, which fit the circle only in an orthogonal view.
  if (view3D && !chart->GetView3DOptions()->GetOrthogonal()) return;
  TCanvas3D* c = chart->GetCanvas();
  TRect r{FCircleXCenter - FCircleWidth / 2, FCircleYCenter - FCircleHeight / 2,
          FCircleXCenter + FCircleWidth / 2, FCircleYCenter + FCircleHeight / 2};
  // Projects the rectangle at the back depth of the series, so the effect lies behind it.
  if (view3D) r = c->CalcRect3D(r, EndZ);
  if (FShadow->GetVisible()) FShadow->DrawEllipse(c, r, 0, 0, 360);
  if (FEmboss->GetVisible()) FEmboss->DrawEllipse(c, r, 0, 0, 360);
}

void TCircledSeries::DrawFrame() {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (!FFrame || chart == nullptr || chart->GetView3D() || !FFrame->GetVisible()) return;
  // With the frame shown, a later DrawCircleShadow call draws no shadow for the series; the emboss
  // is unaffected.
  FShadow->SetVisible(false);
  FFrame->Draw(FCircleRect);
  // A circle 200 pixels across with a frame width of 4 percent gives w = 8, leaving 184 for the
  // series. Each call shrinks the circle again, so DoBeforeDrawValues has to set it afresh for
  // each paint.
  const int w = PlotRound(FFrame->CalcWidth(FCircleRect));
  SetCircleRect(TRect{FCircleRect.Left + w, FCircleRect.Top + w, FCircleRect.Right - w,
                      FCircleRect.Bottom - w});
}

// ---------------- copying ----------------

void TCircledSeries::AssignFormatting(TChartSeries* Source) {
  if (auto* s = dynamic_cast<TCircledSeries*>(Source)) {
    FCircled = s->FCircled;
    // Goes through the setter so that IRotDegree follows; the plain fields around it are copied
    // directly and so do not spread to other series.
    SetRotationAngle(s->FRotationAngle);
    FCustomXRadius = s->FCustomXRadius;
    FCustomYRadius = s->FCustomYRadius;
    FCircleBrush->Assign(s->FCircleBrush.get());
    FEmboss->Assign(s->FEmboss.get());
    // A source without a frame removes this one's frame too.
    SetFrame(s->FFrame.get());
    FShadow->Assign(s->FShadow.get());
    FUniqueCustomRadius = s->FUniqueCustomRadius;
  }
  TChartSeries::AssignFormatting(Source);
}
