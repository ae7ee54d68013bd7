// Drawing one axis: its background shape, title, line, ticks, grid, minor
// marks and labels in a fixed order; the same drawing for an axis placed by
// hand; and the rectangle its drawing covers, for hit tests.

#include <algorithm>
#include <cmath>
#include <set>

#include "chart/AxisPanel.h"
#include "chart/ChartAxis.h"
#include "chart/ChartAxisTitle.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotHover.h"
#include "chart/PlotPicture.h"
#include "platform/rtl/AsciiCase.h"

namespace {

// Stands in for the grid pen's color when that color is clDefault; see DrawGrids.
constexpr TColor GridDefaultGrey = 0x808080;

// The tolerance scales with the larger magnitude: 1000 and 1000.0000000005 are the same, because
// the allowed gap is 1e-9. It shrinks along with the values, so 1e-15 does not count as 0; the
// 1e-300 floor matters just for extremely small numbers.
bool SameAxisValue(double A, double B) {
  const double eps = std::max(std::fabs(A), std::fabs(B)) * 1e-12;
  return std::fabs(A - B) <= std::max(eps, 1e-300);
}

// Canvas text-alignment codes of the labels.
constexpr unsigned AlignLeft = 0, AlignRight = 2, AlignCenter = 6, AlignBottom = 8;

}  // namespace

// Pixels by which AxisRect reaches past the axis line on the side away from the labels, so that a
// thin line can still be hit. It is a plain global, so a change affects the axes of all charts.
int PlotAxisClickGap = 3;

// Dereferences the parent chart without a test. Draw and Clicked check FParentChart before they
// come here, and new entry points need the same check.
TCanvas3D* TChartAxis::Canvas() const { return FParentChart->GetCanvas(); }

bool TChartAxis::Is3D() const { return FParentChart->GetView3D(); }

// The results are the same codes as AlignLeft (0) and AlignRight (2). Text of a depth axis on the
// other side starts at its anchor, otherwise it ends there.
int TChartAxis::DepthAxisAlign() const { return FOtherSide ? 0 : 2; }

int TChartAxis::DepthAxisPos() const {
  const TRect& r = FParentChart->ChartRect;
  return FOtherSide ? r.Bottom - CalcZPos() : r.Top + CalcZPos();
}

// The order matters. FPosAxis must be settled before anything is placed from it, and DrawBackShape
// stores the ShapeBounds that DrawAxisLabel later compares label boxes with. With CalcPosAxis
// false the FPosAxis set by the caller stays, which sub-axes and the manual drawing methods rely
// on. A sub-axis takes its date-time mode from its parent axis. Labels flagged as behind are not
// drawn here.
void TChartAxis::Draw(bool CalcPosAxis) {
  if (!FParentChart || !Canvas()) return;
  TCanvas3D* c = Canvas();
  c->BeginEntity(IAxisID, nullptr, Transform.get());
  TChartAxis* parent = GetParentAxis();
  IAxisDateTime = parent ? parent->IsDateTime() : IsDateTime();
  const TRect& r = FParentChart->ChartRect;
  if (CalcPosAxis) FPosAxis = ApplyPosition(GetRectangleEdge(r), r);
  if (FShape && FShape->GetVisible()) DrawBackShape();
  DrawAxisTitle();
  CalcLabels();
  DrawLineTicksGrid();
  if (GetLabelsVisible() && !FLabels->GetBehind()) DrawLabels();
  c->EndEntity();
  DrawSubAxes();
}

// Sub-axes share the start and end pixels of this axis, and RecalcSizeCenter has to follow that
// assignment. They draw after the parent's entity is closed, so theirs are not nested in it. Each
// one goes through Draw and so draws its own sub-axes in turn.
void TChartAxis::DrawSubAxes() {
  if (!HasSubAxes()) return;
  for (int i = 0; i < FSubAxes->Count(); ++i) {
    auto* sub = static_cast<TChartAxis*>(FSubAxes->GetItem(i));
    if (!sub->GetVisible()) continue;
    AssignToSub(sub);
    sub->IStartPos = IStartPos;
    sub->IEndPos = IEndPos;
    sub->RecalcSizeCenter();
    sub->Draw(false);
  }
}

void TChartAxis::DrawBackShape() {
  TAxisLabelsFormat* f = FLabels->GetFormat();
  TMargins* m = f->GetMargins();
  // The thickness of the shape, from label size, margins and 3 spare pixels. With labels of 30 and
  // margins of 4 this is 37. For ticks of size 5, labels not placed at the tick give max(5 - 2,
  // 37) = 37, while labels at the tick add the ticks and give 42.
  int s = SizeLabels() + (FHorizontal ? m->VertSize() : m->HorizSize()) + 3;
  if (FLabels->GetPosition() != lpAtTick)
    s = std::max(SizeTickAxis(true) - 2, s);
  else
    s += SizeTickAxis(true);
  if (FOtherSide) s = -s;
  FShape->ShapeBounds = FHorizontal ? TRect{IStartPos, FPosAxis, IEndPos, FPosAxis + s}
                                    : TRect{FPosAxis - s, IStartPos, FPosAxis, IEndPos};
  FShape->Draw(FParentChart, FShape->ShapeBounds, FShape->GetAngle(), IZPos);
}

void TChartAxis::DrawAxisTitle() {
  if (!FAxisTitle || !FAxisTitle->GetVisible() || FAxisTitle->GetCaption().empty()) return;
  int along = ICenterPos;
  if (FAxisTitle->GetPosition() != tpCenter) {
    // The font has to be selected before TextWidth, or the title would be measured in whatever
    // font the canvas held last.
    FParentChart->PrepareFont3D(FAxisTitle->GetFont());
    const int half = Canvas()->TextWidth(FAxisTitle->GetCaption()) / 2;
    // The start is the end where the minimum lies.
    bool atLowPixel = FHorizontal != FInverted;
    // On a horizontal axis that is not inverted the minimum lies at IStartPos, on a vertical one
    // at IEndPos, since screen y grows downwards. With a start of 50, an end of 450 and a title 80
    // wide, a horizontal title centers at 50 + 40 = 90, or at 410 for tpEnd.
    if (FAxisTitle->GetPosition() == tpEnd) atLowPixel = !atLowPixel;
    along = atLowPixel ? IStartPos + half : IEndPos - half;
  }
  if (IDepthAxis)
    DrawTitle(FPosTitle, DepthAxisPos());
  else if (FHorizontal)
    DrawTitle(along, FPosTitle);
  else
    DrawTitle(FPosTitle, along);
}

// Takes one of three routes: a depth axis draws rotated text halfway into the chart's depth, a
// flat or orthogonal view places the title's own shape, and any other 3D view borrows the label
// drawing. X and Y are the anchor, with FPosTitle as the coordinate across the axis.
void TChartAxis::DrawTitle(int X, int Y) {
  TChartAxisTitle* t = GetAxisTitle();
  TCanvas3D* c = Canvas();
  c->BeginEntity("Title", nullptr, t->Transform.get());
  FParentChart->PrepareFont3D(t->GetFont());
  c->SetBackMode(cbmTransparent);
  if (IDepthAxis) {
    c->SetTextAlign(unsigned(DepthAxisAlign()));
    c->RotateLabel3D(X, Y, FParentChart->Width3D / 2, t->GetCaption(), t->GetAngle(),
                     t->GetTextFormat() == ttfHtml);
  } else if (!Is3D() || FParentChart->GetView3DOptions()->GetOrthogonal()) {
    t->CalcBounds(FParentChart);
    const int w = t->GetWidth(), h = t->GetHeight();
    TPlotShadow* shadow = t->GetShadow();
    const int shadowY = shadow->GetVisible() ? shadow->GetVertSize() : 0;
    TPoint p;
    if (FHorizontal) {
      p = TPoint{X - w / 2, Y};
      if (t->GetAngle() == 90) p.Y += FOtherSide ? -h : h;
      if (FOtherSide) p.Y -= h + shadowY;
    } else {
      // Half the title's height outward from the title line, and the
      // shadow's depth further out, on either side: a right axis mirrors
      // the left, so neither title reaches into its labels.
      const int k = h / 2;
      const int o = FOtherSide ? k + shadowY : -k - shadowY;
      const double a = t->GetAngle() * M_PI / 180;
      // Makes up for the box being wide while its text may be turned. For a left axis with w 80
      // and h 20, an upright title (90 degrees) has s = 1, so the box centers 10 pixels left of X;
      // at 0 degrees s = 2 and the box ends 10 pixels left of X. On the right side s is 1 and 0,
      // which mirrors both cases.
      const double s = FOtherSide ? std::fabs(std::sin(a)) : 2 - std::fabs(std::sin(a));
      p = TPoint{X + o - PlotRound(w * s * 0.5), Y - k};
    }
    p = c->Calculate3DPosition(p, IZPos);
    t->MoveTo(p);
    t->Draw();
  } else {
    // A title is no number: the labels' exponent form is off for it. The
    // label drawing sets the format's text, so the title's lines come back.
    const std::string text = t->GetText();
    FLabels->IExponentOff = true;
    auto restore = [&] {
      FLabels->IExponentOff = false;
      t->SetText(text);
    };
    try {
      // Index -1 marks text that is not an axis item, so no rotated bounds are stored for it.
      // OnDrawLabel is still raised on this route, with the caption as its text.
      DrawAxisLabel(X, Y, -1, t->GetCaption(), t, IZPos, nullptr, t->GetAngle());
    } catch (...) {
      restore();
      throw;
    }
    restore();
  }
  c->EndEntity();
}

// IWallSize has to be set before the line and the ticks, because DrawLineSegment and DrawTick both
// add it to their offsets.
void TChartAxis::DrawLineTicksGrid() {
  TCanvas3D* c = Canvas();
  c->GetBrush()->SetStyle(bsClear);
  c->SetBackMode(cbmTransparent);
  IWallSize = FParentChart->CalcWallSize(this);
  if (FAxis->GetVisible()) {
    c->AssignVisiblePenColor(FAxis.get(), FAxis->GetColor());
    if (FAxis->GetLineMode() != lmLine) {
      // The other line modes draw solid bodies, so the outline is switched off and the brush is
      // filled with the axis color.
      c->GetPen()->SetStyle(psClear);
      c->GetBrush()->SetStyle(bsSolid);
      c->GetBrush()->SetColor(FAxis->GetColor());
    }
    // A handler replaces the built-in line; the pen and brush are already set up for it.
    if (OnDrawAxis)
      OnDrawAxis(this);
    else
      DrawLineSegment(IStartPos, IEndPos);
  }
  // Offset 1 starts one pixel beyond the line and runs outwards. The inner ticks below pass -1 and
  // a negated length, so the same DrawTick code runs into the chart instead.
  if (FTickLength != 0) DrawTicks(FTicks.get(), "Ticks", 1, FTickLength);
  DrawGrids(int(Tick.size()));
  if (FTickInnerLength != 0) DrawTicks(FTicksInner.get(), "InnerTicks", -1, -FTickInnerLength);
  if (FMinorTickLength != 0) {
    c->BeginEntity("MinorTicks", nullptr, nullptr);
    DrawMinorMarks(FMinorTicks.get(), false);
    c->EndEntity();
  }
  DrawMinorMarks(FMinorGrid.get(), true);
  c->SetBackMode(cbmOpaque);
}

void TChartAxis::DrawLineSegment(int StartPos, int EndPos) {
  TCanvas3D* c = Canvas();
  const TRect& r = FParentChart->ChartRect;
  const int w = FAxis->GetWidth();
  // For a depth axis StartPos and EndPos are Z coordinates, so there is nothing to draw in a flat
  // view.
  if (IDepthAxis) {
    if (!Is3D()) return;
    const int y = FOtherSide
                      ? r.Bottom + FParentChart->CalcWallSize(FParentChart->GetBottomAxis()) - IZPos
                      : r.Top - IZPos;
    c->MoveTo3D(FPosAxis, y, StartPos);
    c->LineTo3D(FPosAxis, y, EndPos);
    return;
  }
  // Pushes the line out by half its width plus the wall: a width of 3 and a wall of 4 give 1 + 4 =
  // 5 pixels. A bottom axis is also lengthened by the left and right walls, so that it reaches
  // their outer edges; a top axis gets neither change.
  int d = w / 2 + IWallSize;
  const TPenLineMode mode = FAxis->GetLineMode();
  if (FHorizontal) {
    int s = StartPos, e = EndPos, y = FPosAxis;
    if (!FOtherSide) {
      s -= FParentChart->CalcWallSize(FParentChart->GetLeftAxis());
      e += FParentChart->CalcWallSize(FParentChart->GetRightAxis());
      y += d;
    }
    if (!Is3D())
      c->DoHorizLine(s, e, y);
    else if (mode == lmLine)
      c->HorizLine3D(s, e, y, IZPos);
    else if (mode == lmCylinder)
      c->Cylinder(false, s, y - w, e, y + w, IZPos - w, IZPos + w, true);
    else
      c->Cube(s, e, y - w, y + w, IZPos - w, IZPos + w, true, 0);
    return;
  }
  if (!FOtherSide) d = -d;
  const int x = FPosAxis + d;
  const int e = EndPos + FParentChart->CalcWallSize(FParentChart->GetBottomAxis());
  if (!Is3D())
    c->DoVertLine(x, StartPos, e);
  else if (mode == lmLine)
    c->VertLine3D(x, StartPos, e, IZPos);
  else if (mode == lmCylinder)
    c->Cylinder(true, x - w, StartPos, x + w, e, IZPos - w, IZPos + w, true);
  else
    c->Cube(x - w, x + w, StartPos, e, IZPos - w, IZPos + w, true, 0);
}

// Draws axis-parallel lines alone. When the two y values differ the line is vertical at X0 and X1
// is ignored, so a slanted line cannot be drawn with it.
void TChartAxis::DrawLine(int X0, int Y0, int X1, int Y1) {
  TCanvas3D* c = Canvas();
  if (Y0 == Y1) {
    if (Is3D())
      c->HorizLine3D(X0, X1, Y0, IZPos);
    else
      c->DoHorizLine(X0, X1, Y0);
  } else if (Is3D()) {
    c->VertLine3D(X0, Y0, Y1, IZPos);
  } else {
    c->DoVertLine(X0, Y0, Y1);
  }
}

// T is the pixel along the axis, or the Z coordinate for a depth axis; Offset and Length run
// outwards from the line, and negative values run inwards. For a bottom axis at 300 with pen width
// 1 and no wall, offset 1 and length 4 draw from 301 to 305, while -1 and -4 draw from 299 to 295.
void TChartAxis::DrawTick(int T, int Offset, int Length) {
  TCanvas3D* c = Canvas();
  const int w = FAxis->GetWidth();
  if (IDepthAxis) {
    const int y = DepthAxisPos();
    const int x0 = FOtherSide ? FPosAxis + Offset : FPosAxis - Offset;
    const int x1 = FOtherSide ? x0 + Length : x0 - Length;
    c->HorizLine3D(x0, x1, y, T);
    return;
  }
  if (FOtherSide) {
    if (FHorizontal) {
      DrawLine(T, FPosAxis - Offset, T, FPosAxis - Offset - Length);
    } else {
      const int x0 = FPosAxis + Offset + IWallSize;
      DrawLine(x0, T, x0 + Length, T);
    }
    return;
  }
  Offset += IWallSize;
  if (FHorizontal) {
    const int y0 = FPosAxis + Offset + w - 1;
    DrawLine(T, y0, T, y0 + Length);
  } else {
    const int x0 = FPosAxis - Offset - w + 1;
    DrawLine(x0, T, x0 - Length, T);
  }
}

void TChartAxis::DrawTicks(TPlotPen* Pen, const char* Entity, int Offset, int Length) {
  if (!Pen->GetVisible()) return;
  TCanvas3D* c = Canvas();
  c->BeginEntity(Entity, nullptr, nullptr);
  c->AssignVisiblePenColor(Pen, Pen->GetColor());
  for (int t : Tick) DrawTick(t, Offset, Length);
  c->EndEntity();
}

void TChartAxis::DrawMinorMark(int P, bool AsGrid) {
  // Marks on or beyond either end of the axis are dropped here, so callers may compute positions
  // past the ends without checking them.
  if (P <= IStartPos || P >= IEndPos) return;
  if (AsGrid)
    DrawGridLine(P);
  else
    DrawTick(P, 1, FMinorTickLength);
}

void TChartAxis::DrawMinorMarks(TPlotPen* Pen, bool AsGrid) {
  if (Tick.empty() || !Pen->GetVisible()) return;
  TCanvas3D* c = Canvas();
  c->SetBackMode(cbmTransparent);
  c->GetBrush()->SetStyle(bsClear);
  c->AssignVisiblePenColor(Pen, Pen->GetColor());
  const int n = FMinorTickCount + 1;
  // A logarithmic axis can work from a single tick, because its marks come from values; the linear
  // case below needs two ticks to know a distance.
  if (FLogarithmic) {
    DrawLogMinorMarks(AsGrid);
    return;
  }
  if (Tick.size() < 2) return;
  // The first gap also sets the spacing outside the outermost ticks. Ticks at 100, 140 and 180
  // with three minor marks give d = 10, so marks go to 90, 80, 70 and to 190, 200, 210. The sign
  // of d follows the tick order, so this also works when positions decrease.
  double d = double(Tick[1] - Tick[0]) / n;
  for (int j = 1; j <= FMinorTickCount; ++j) {
    DrawMinorMark(Tick.front() - PlotRound(j * d), AsGrid);
    DrawMinorMark(Tick.back() + PlotRound(j * d), AsGrid);
  }
  for (size_t i = 1; i < Tick.size(); ++i) {
    d = double(Tick[i] - Tick[i - 1]) / n;
    for (int j = 1; j <= FMinorTickCount; ++j) DrawMinorMark(Tick[i] - PlotRound(d * j), AsGrid);
  }
}

// Splits the span from a start value to that value times the base into steps of equal value, not
// of equal pixels. With base 10 and 8 minor marks, the span from 1 gives 2, 3 and so on to 9. Tick
// must not be empty; DrawMinorMarks checks that.
void TChartAxis::DrawLogMinorMarks(bool AsGrid) {
  const double b = FLogarithmicBase;
  const int n = FMinorTickCount + 1;
  const int count = int(Tick.size());
  // The last tick divided by the base stands for the tick before it, which is why the loop stops
  // at count - 3. Ticks at 1, 10 and 100 give the starts 10, 1 and 100. With a single tick this
  // still covers the spans on both sides of it. The count is a signed int so that count - 3 can go
  // below zero.
  std::vector<double> starts{CalcPosPoint(Tick.back()) / b};
  for (int i = 0; i <= count - 3; ++i) starts.push_back(CalcPosPoint(Tick[size_t(i)]));
  starts.push_back(CalcPosPoint(Tick.back()));
  std::set<double> used;
  for (double x : starts) {
    if (!used.insert(x).second) continue;
    for (int j = 1; j <= FMinorTickCount; ++j) {
      const double v = x + j * (x * b - x) / n;
      if (v >= IMinimum && v <= IMaximum) DrawMinorMark(CalcPosValue(v), AsGrid);
    }
  }
}

void TChartAxis::DrawGrids(int NumTicks) {
  // Raised before the visibility test, so a handler is called even when the built-in grid is
  // hidden.
  if (OnDrawGrids) OnDrawGrids(this);
  if (!FGrid->GetVisible()) return;
  TCanvas3D* c = Canvas();
  c->BeginEntity("Grid", nullptr, nullptr);
  c->SetBackMode(cbmTransparent);
  c->GetBrush()->SetStyle(bsClear);
  const TColor color = FGrid->GetColor() == clDefault ? GridDefaultGrey : FGrid->GetColor();
  c->AssignVisiblePenColor(FGrid.get(), color);
  // A DrawEvery of zero or less counts as 1, which also keeps the modulo below from dividing by
  // zero.
  const int every = std::max(1, FGrid->GetDrawEvery());
  NumTicks = std::min(NumTicks, int(Tick.size()));
  // Centered lines lie midway between neighboring ticks, so five ticks give at most four lines.
  // With DrawEvery 2 the centered grid uses i = 2 and 4, the plain one the ticks 0, 2 and 4.
  if (FGrid->GetCentered()) {
    for (int i = 1; i < NumTicks; ++i)
      if (i % every == 0) DrawGridLine(PlotRound((Tick[size_t(i)] + Tick[size_t(i - 1)]) * 0.5));
  } else {
    for (int i = 0; i < NumTicks; ++i)
      if (i % every == 0) DrawGridLine(Tick[size_t(i)]);
  }
  c->EndEntity();
}

void TChartAxis::DrawGridLine(int Pos) {
  if (Pos <= IStartPos || Pos >= IEndPos) return;
  TCanvas3D* c = Canvas();
  const TRect& r = FParentChart->ChartRect;
  int a = FHorizontal ? r.Top : r.Left;
  int b = FHorizontal ? r.Bottom : r.Right;
  // With a partner axis the line spans just that axis's range instead of the whole chart
  // rectangle. The swap keeps the two ends in the same order when the partner is inverted.
  if (FUsePartnerAxis && FPartnerAxis) {
    a = FPartnerAxis->CalcPosValue(FPartnerAxis->GetMinimum());
    b = FPartnerAxis->CalcPosValue(FPartnerAxis->GetMaximum());
    if (FPartnerAxis->GetInverted()) std::swap(a, b);
  }
  // Pos is a Z coordinate here, so the line runs down the left side and along the bottom of the
  // chart rectangle at that depth.
  if (IDepthAxis) {
    c->VertLine3D(r.Left, r.Top, r.Bottom, Pos);
    c->HorizLine3D(r.Left, r.Right, r.Bottom, Pos);
    return;
  }
  auto line = [&](int Z) {
    if (FHorizontal)
      c->VertLine3D(Pos, a, b, Z);
    else
      c->HorizLine3D(a, b, Pos, Z);
  };
  if (!Is3D()) {
    if (FHorizontal)
      c->DoVertLine(Pos, a, b);
    else
      c->DoHorizLine(a, b, Pos);
    return;
  }
  if (!FParentChart->GetAxisBehind()) {
    line(0);
    return;
  }
  const int depth = FParentChart->Width3D;
  if (!IHideBackGrid) line(depth);
  if (IHideSideGrid) return;
  // The grid's Z position is a percentage of the depth: with a depth of 40 and a value of 25 the
  // side line runs from 10 to 40. At 100 it would have no length and is skipped.
  const int z = PlotRound(depth * FGrid->GetZPosition() * 0.01);
  if (z == depth) return;
  if (FHorizontal)
    c->ZLine3D(Pos, FPosAxis, z, depth);
  else
    c->ZLine3D(FPosAxis, Pos, z, depth);
}

void TChartAxis::DrawLabels() {
  TCanvas3D* c = Canvas();
  c->BeginEntity("Labels", nullptr, nullptr);
  // The flag alternates per label that reaches DrawOneLabel, so skipped items do not disturb the
  // pattern. Starting from FHorizontal, the first label of a horizontal axis stays on the near row
  // and the first of a vertical axis is moved outwards.
  IAlternateFlag = FHorizontal;
  for (int i = 0; i < FAxisItems->Count(); ++i) {
    TAxisItem* item = FAxisItems->Get(i);
    const double v = item->GetValue();
    // The tolerance saves a label whose value fell just below the minimum through rounding. The
    // maximum has no such allowance.
    const bool inside = (v >= IMinimum && v <= IMaximum) || SameAxisValue(v, IMinimum);
    if (!inside && !FAxisItems->IDrawAll) continue;
    TAxisLabelsFormat* f = item->ActiveFormat();
    if (!f->GetVisible()) continue;
    DrawOneLabel(i, item->FLabelPos, item->GetText(), LabelFormat(i, f), item->GetPicture());
  }
  c->EndEntity();
}

// The hovered label draws in the hover look at the labels' font size.
TCustomTextShape* TChartAxis::LabelFormat(int Index, TAxisLabelsFormat* Format) {
  if (!FAxisItems->HoverShown() || FAxisItems->GetSelected()->GetHoverIndex() != Index)
    return Format;
  TPlotHover* hover = FAxisItems->GetSelected()->GetHover();
  // Writes to the hover shape's own font, and the new size stays there after the drawing.
  if (hover->GetFont()->GetSize() != GetLabelsFont()->GetSize())
    hover->GetFont()->SetSize(GetLabelsFont()->GetSize());
  return hover;
}

// Turns a position along the axis into the anchor for DrawAxisLabel. For a depth axis Pos is a Z
// coordinate and is passed on as such. The font is prepared first, because the text measurements
// here and in DrawAxisLabel use the canvas font.
void TChartAxis::DrawOneLabel(int Index, int Pos, const std::string& Text, TCustomTextShape* Format,
                              TPlotPicture* Picture) {
  TCanvas3D* c = Canvas();
  FParentChart->PrepareFont3D(Format ? Format->GetFont() : GetLabelsFont());
  c->GetBrush()->SetStyle(bsClear);
  c->SetBackMode(cbmTransparent);
  if (IDepthAxis) {
    c->SetTextAlign(unsigned(DepthAxisAlign()));
    TView3DOptions* o = FParentChart->GetView3DOptions();
    if (o->GetRotation() == 360 || o->GetOrthogonal()) Pos += c->TextHeight(std::string("W")) / 2;
    const int x = FOtherSide ? FPosLabels : FPosLabels - c->TextWidth(std::string("W")) / 2 - 2;
    DrawAxisLabel(x, DepthAxisPos(), Index, Text, Format, Pos, Picture, GetLabelsAngle());
    return;
  }
  int line = FPosLabels;
  if (FLabels->GetAlternate()) {
    if (!IAlternateFlag) {
      const int step = FHorizontal ? c->TextHeight(std::string("W")) : MaxLabelsWidth();
      // Outwards is up for a top axis and left for a left axis.
      const bool towardsLess = FHorizontal ? FOtherSide : !FOtherSide;
      line += towardsLess ? -step : step;
    }
    IAlternateFlag = !IAlternateFlag;
  }
  if (FHorizontal)
    DrawAxisLabel(Pos, line, Index, Text, Format, 0, Picture, GetLabelsAngle());
  else
    DrawAxisLabel(line, Pos, Index, Text, Format, 0, Picture, GetLabelsAngle());
}

// Computes an unrotated box for the text from the anchor, the alignment and the line count,
// corrects it for rotation and 3D, then draws. The caller must already have prepared the font on
// the canvas, since the line height hW is measured from it before Format is looked at.
void TChartAxis::DrawAxisLabel(int X, int Y, int ItemIndex, const std::string& St,
                               TCustomTextShape* Format, int Z, TPlotPicture* Picture, int Angle) {
  TCanvas3D* c = Canvas();
  const int hW = PlotRound(c->TextHeight(std::string("W")));
  // Brings the angle into 0 to 359. The remainder of a negative number is negative in C++, hence
  // the added 360: -90 becomes 270.
  Angle = ((Angle % 360) + 360) % 360;
  unsigned align;
  const TAxisLabelAlign labelsAlign = FLabels->GetAlign();
  if (labelsAlign == alCenter) {
    X -= SizeLabels() / 2;
    align = AlignCenter;
  } else if (labelsAlign == alDefault || FHorizontal) {
    if (FHorizontal)
      align = FOtherSide ? AlignCenter + AlignBottom : AlignCenter;
    else
      align = FOtherSide ? AlignLeft : AlignRight;
  } else {
    // Moves the anchor to the far side of the label area and aligns from there, so labels of
    // different widths line up at their outer edge instead of next to the axis.
    X += FOtherSide ? SizeLabels() : -SizeLabels();
    align = FOtherSide ? AlignRight : AlignLeft;
  }
  if (!FHorizontal && !IDepthAxis) Y -= hW / 2;
  const int depth = IDepthAxis ? Z : IZPos;
  // Counted as the layout counts them, so that a closing separator, which
  // starts no line, does not move the label off its tick.
  const int parts = TCustomPlotPanel::LinesOfText(St);
  if (!Format) Format = FAxisItems->GetFormat();
  // The text has to be set before CalcBounds, and CalcBounds has to run before width and height
  // are read. Format may be shared by many labels, so it keeps the text of the last one drawn.
  Format->SetText(St);
  Format->CalcBounds(FParentChart);
  const int w = Format->GetWidth(), h = Format->GetHeight();
  int lines = parts;
  if (Format->GetTextFormat() == ttfHtml) FParentChart->MultiLineTextWidth(St, lines, ttfHtml);
  const int blockHeight = hW * lines;
  const bool exponent = FLabels->GetExponent() && !FLabels->IExponentOff;
  double dx = 0, dy = 0;
  if (exponent) {
    dx = FHorizontal ? w * 0.1 : 0;
    dy = FHorizontal ? h * 0.5 : h * 0.125;
  }
  // Together with the half line taken off above and the hW added to box.Top below, this centers a
  // vertical axis's label on its tick. With hW 14 and Y 200, one line starts at 193 and two lines
  // start at 186. On a horizontal axis the two hW terms cancel out and the box starts at Y.
  Y -= FHorizontal ? hW : PlotRound(hW * 0.5 * (parts + 1));
  TRect box;
  box.Left = X - PlotRound(dx);
  box.Top = PlotRound(dy) + hW + Y;
  if (align & AlignBottom) {
    box.Top -= blockHeight;
    // The bottom bit has done its work once the box is lifted. It must be cleared, because the
    // comparisons below expect the bare codes: 14 becomes 6, which is AlignCenter.
    align &= ~AlignBottom;
  } else if (FHorizontal && FOtherSide) {
    box.Top -= blockHeight;
  }
  box.Right = box.Left + w;
  box.Bottom = box.Top + h;
  if (align == AlignRight) {
    box.Left = X - w;
    box.Right = X;
  } else if (align == AlignCenter) {
    if (!FHorizontal && FOtherSide) {
      // X was moved left by half of SizeLabels above, so adding the full size centers the label
      // half that size to the right of the anchor. With X 500, a label size of 40 and w 20, the
      // box runs from 510 to 530.
      box.Left += SizeLabels() - w / 2;
      box.Right = box.Left + w;
    } else {
      box.Left -= w / 2;
      box.Right -= w / 2;
    }
  }
  if (Angle % 180 != 0) AdjustRotatedBox(box, X, Y, w, h, lines, Angle);
  if (Is3D()) {
    // Just the top left corner is projected; the box keeps its unprojected width and height.
    const TPoint p = c->Calculate3DPosition(TPoint{box.Left, box.Top}, depth);
    box = TRect{p.X, p.Y, p.X + box.Width(), p.Y + box.Height()};
  }
  // Stored before the handler runs, so a label that the handler refuses still has its bounds
  // updated.
  if (ItemIndex >= 0) StoreRotatedBounds(Format, box, Angle);
  std::string text = St;
  if (OnDrawLabel) {
    bool draw = true;
    int x = X, y = Y, z = depth;
    OnDrawLabel(this, x, y, z, text, draw);
    if (!draw) return;
    Format->SetText(text);
  }
  if (FShape && FShape->GetVisible() && !FShape->GetTransparent() && !Is3D()) {
    const TRect& b = FShape->ShapeBounds;
    const bool meets =
        box.Left < b.Right && b.Left < box.Right && box.Top < b.Bottom && b.Top < box.Bottom;
    if (!meets) return;
  }
  if (exponent && AsciiUpperCase(text).find('E') != std::string::npos)
    DrawExponent(Format, box, text, depth, hW);
  else
    Format->Draw(FParentChart, box, Angle, depth);
  if (FLabels->GetUseImages() && Picture && Picture->GetGraphic()) DrawLabelPicture(box, Picture);
}

// Shifts the box so that text turned about the box center ends near the tick. Take a bottom axis,
// one line, W 60, H 14 and 45 degrees: half is 30, so the box moves down by 21.2 + 14 and left by
// 21, which puts the upper right end of the text at the tick. A vertical axis instead centers the
// box H pixels outwards from X.
void TChartAxis::AdjustRotatedBox(TRect& Box, int X, int Y, int W, int H, int Lines, int Angle) {
  const double a = Angle * M_PI / 180;
  double half = W * 0.5;
  if (FOtherSide) half -= H * 0.25;
  double dy = std::fabs(std::sin(a)) * half;
  if (FOtherSide) dy = -dy;
  if (FHorizontal && !FOtherSide && Lines == 1) dy += H;
  if (FHorizontal) {
    Box.Top = PlotRound(dy) + Y;
    Box.Bottom = Box.Top + H;
    double dx =
        FLabels->GetAlign() == alCenter ? std::fabs(std::sin(a)) * (H + half) : std::cos(a) * half;
    if ((FOtherSide && Angle > 180) || (!FOtherSide && Angle < 180)) dx = -dx;
    Box.Left += PlotRound(dx);
    Box.Right = Box.Left + W;
    return;
  }
  Box.Left = X - PlotRound(W * 0.5) + (FOtherSide ? H : -H);
  Box.Right = Box.Left + W;
}

// Turns the four corners about the box center, starting at the top left and going clockwise. A box
// 40 by 10 centered on (100, 50) and turned by 90 degrees sends its top left corner (80, 45) to
// (95, 70). Shapes that are not a TAxisLabelsFormat are left alone.
void TChartAxis::StoreRotatedBounds(TCustomTextShape* Format, const TRect& Box, int Angle) {
  auto* f = dynamic_cast<TAxisLabelsFormat*>(Format);
  if (!f) return;
  const double a = Angle * M_PI / 180, cs = std::cos(a), sn = std::sin(a);
  const double cx = (Box.Left + Box.Right) * 0.5, cy = (Box.Top + Box.Bottom) * 0.5;
  const TPoint corners[4] = {
      {Box.Left, Box.Top}, {Box.Right, Box.Top}, {Box.Right, Box.Bottom}, {Box.Left, Box.Bottom}};
  for (int i = 0; i < 4; ++i) {
    const double x = corners[i].X - cx, y = corners[i].Y - cy;
    // Screen y runs down, so a counter-clockwise turn subtracts the sine.
    f->RotatedBounds[i] = TPoint{PlotRound(cx + x * cs + y * sn), PlotRound(cy - x * sn + y * cs)};
  }
}

// Splits the text at the first e or E, drops that letter and draws the rest as a smaller, raised
// power: 1.5E6 becomes 1.5 with a 6. The angle is not passed in, so this form is drawn unrotated.
void TChartAxis::DrawExponent(TCustomTextShape* Format, const TRect& Box, const std::string& Text,
                              int Z, int HW) {
  TCanvas3D* c = Canvas();
  int x = Box.Left;
  Format->CalcTextAlign(FParentChart, x, Text, Box);
  int y = Box.Top;
  if (!Format->GetTransparent()) {
    x += Format->GetMargins()->Last().Left;
    y += Format->GetMargins()->Last().Top;
  }
  const size_t e = [&] {
    for (size_t i = 0; i < Text.size(); ++i)
      if (Text[i] == 'e' || Text[i] == 'E') return i;
    return Text.size();
  }();
  const std::string mantissa = Text.substr(0, e);
  const std::string power = e < Text.size() ? Text.substr(e + 1) : std::string();
  FParentChart->PrepareFont3D(Format->GetFont());
  c->SetTextAlign(AlignLeft);
  c->TextOut3D(x, y, Z, mantissa);
  // The mantissa is measured before the font shrinks to three quarters and the power after it, so
  // both widths match what is drawn. The canvas font is restored at the end.
  const int mantissaWidth = c->TextWidth(mantissa);
  TPlotFont* font = c->GetFont();
  const float size = font->GetSizeFloat();
  font->SetSizeFloat(size * 0.75f);
  const int powerWidth = c->TextWidth(power);
  int px;
  if (Format->GetTextAlignment() == taLeftJustify) {
    px = x + mantissaWidth + 1;
  } else {
    px = x + (mantissaWidth + 1) / 2;
    if (Format->GetTextAlignment() == taCenter) px += powerWidth / 2;
  }
  c->TextOut3D(px, y - HW / 2 + 2, Z, power);
  font->SetSizeFloat(size);
}

// Places the picture at its own size next to the label on the side away from the axis, centered on
// the label, so it does not cover the text.
void TChartAxis::DrawLabelPicture(const TRect& Box, TPlotPicture* Picture) {
  TGraphic* g = Picture->GetGraphic();
  const int pw = g->GetWidth(), ph = g->GetHeight();
  TRect r;
  if (FHorizontal) {
    const int cx = (Box.Left + Box.Right) / 2;
    r.Left = cx - pw / 2;
    r.Top = FOtherSide ? Box.Top - ph : Box.Bottom;
  } else {
    const int cy = (Box.Top + Box.Bottom) / 2;
    r.Top = cy - ph / 2;
    r.Left = FOtherSide ? Box.Right : Box.Left - pw;
  }
  r.Right = r.Left + pw;
  r.Bottom = r.Top + ph;
  Canvas()->StretchDraw(r, g);
}

// ---- manual drawing

void TChartAxis::CustomDrawStartEnd(int PosLabels, int PosTitle, int PosAxis, bool GridVisible,
                                    int StartPos, int EndPos) {
  // These fields are overwritten for one drawing, and InternalCalcPositions in restore computes
  // the layout again. RecalcSizeCenter must come after the new start and end.
  FPosLabels = PosLabels;
  FPosTitle = PosTitle;
  FPosAxis = PosAxis;
  IStartPos = StartPos;
  IEndPos = EndPos;
  RecalcSizeCenter();
  const bool wasVisible = FGrid->GetVisible();
  TNotifyEvent changed = FGrid->OnChange;
  // The handler is detached so that switching the grid for this drawing does not report a change.
  // It is put back after the old visibility has been restored, for the same reason.
  FGrid->OnChange = nullptr;
  FGrid->SetVisible(GridVisible);
  auto restore = [&] {
    FGrid->SetVisible(wasVisible);
    FGrid->OnChange = changed;
    InternalCalcPositions();
  };
  try {
    Draw(false);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

void TChartAxis::CustomDraw(int PosLabels, int PosTitle, int PosAxis, bool GridVisible) {
  // Refreshes IStartPos and IEndPos before they are passed on as the span to draw.
  InternalCalcPositions();
  CustomDrawStartEnd(PosLabels, PosTitle, PosAxis, GridVisible, IStartPos, IEndPos);
}

void TChartAxis::CustomDrawMinMaxStartEnd(int PosLabels, int PosTitle, int PosAxis,
                                          bool GridVisible, double Minimum, double Maximum,
                                          double Increment, int StartPos, int EndPos) {
  // The range is lent for one drawing. Both the stored limits and the working copies IMinimum and
  // IMaximum are saved, and restore puts them back before it runs InternalCalcRange, also when the
  // drawing throws.
  const double oldMin = FMinimumValue, oldMax = FMaximumValue, oldInc = FDesiredIncrement;
  const bool oldAuto = FAutomatic;
  const double oldIMin = IMinimum, oldIMax = IMaximum;
  auto restore = [&] {
    FAutomatic = oldAuto;
    FMinimumValue = oldMin;
    FMaximumValue = oldMax;
    FDesiredIncrement = oldInc;
    IMinimum = oldIMin;
    IMaximum = oldIMax;
    InternalCalcRange();
  };
  FAutomatic = false;
  FMinimumValue = IMinimum = Minimum;
  FMaximumValue = IMaximum = Maximum;
  FDesiredIncrement = Increment;
  InternalCalcRange();
  try {
    CustomDrawStartEnd(PosLabels, PosTitle, PosAxis, GridVisible, StartPos, EndPos);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

void TChartAxis::CustomDrawMinMax(int PosLabels, int PosTitle, int PosAxis, bool GridVisible,
                                  double Minimum, double Maximum, double Increment) {
  // Uses the start and end pixels as they currently stand; unlike CustomDraw it does not calculate
  // the positions first.
  CustomDrawMinMaxStartEnd(PosLabels, PosTitle, PosAxis, GridVisible, Minimum, Maximum, Increment,
                           IStartPos, IEndPos);
}

// ---- hit test

TRect TChartAxis::AxisRect() const {
  // Start and end are sorted, so the rectangle is well formed in either order. With the axis at
  // 300, labels at 310 and a gap of 3 it reaches from 297 to 310 across the axis. With labels
  // hidden it collapses onto the line itself.
  const int a = std::min(IStartPos, IEndPos), b = std::max(IStartPos, IEndPos);
  int from = FPosAxis, to = FPosAxis;
  if (GetLabelsVisible()) {
    // The labels lie on one side of the line; the gap reaches past the line.
    const int gap = FPosLabels >= FPosAxis ? -PlotAxisClickGap : PlotAxisClickGap;
    from = std::min(FPosAxis + gap, FPosLabels);
    to = std::max(FPosAxis + gap, FPosLabels);
  }
  return FHorizontal ? TRect{a, from, b, to} : TRect{from, a, to, b};
}

// Edges count as hits, so even the collapsed rectangle of an axis without labels can be hit on its
// exact pixel. In 3D the rectangle is projected first, at the full chart depth for an axis on the
// other side and at depth 0 otherwise.
bool TChartAxis::Clicked(int X, int Y) {
  if (!FParentChart || !FParentChart->IsAxisVisible(this)) return false;
  TRect r = AxisRect();
  if (Is3D() && Canvas()) r = Canvas()->CalcRect3D(r, FOtherSide ? FParentChart->Width3D : 0);
  return X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom;
}
