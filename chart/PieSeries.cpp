/*
 * Holds the data side of the pie: slice values, grouping of small values, angles, legend entries,
 * settings and gallery variants. Before a paint, DoBeforeDrawChart removes the previous other
 * slice, renumbers the points and adds a new one when small values are grouped; CalcAngles then
 * turns the values into start, middle and end angles, which marks and selection read. The angles
 * are a cache that is emptied when points change and refilled through CheckAngles. Explosion and
 * height are kept by point index in separate lists, so deleting or swapping points has to change
 * those lists too. The option objects hold a pointer back to the pie and ask it to repaint when a
 * setting changes.
 */
#include "chart/PieSeries.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "chart/AxisPanel.h"
#include "chart/Callout.h"
#include "chart/ChartAxis.h"
#include "chart/ChartSeriesTypes.h"
#include "chart/CustomSeries.h"
#include "chart/Legend.h"
#include "chart/PlotConst.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotGradient.h"
#include "chart/PlotUnitRoutines.h"
#include "chart/PlotView3D.h"
#include "chart/SeriesMarks.h"
#include "platform/rtl/RttiDecl.h"

namespace {

// A sample slice value from 1 to 1000.
int SampleSlice() {
  // Seeded once per run, on first use, so samples differ from one run to the next while later
  // calls continue the same sequence.
  static std::mt19937 generator(std::random_device{}());
  return std::uniform_int_distribution<int>(1, 1000)(generator);
}

const TEnumInfo& MultiPieInfo() {
  static const TEnumInfo info("TMultiPie", {"mpAutomatic", "mpDisabled", "mpConcentric"});
  return info;
}

const TEnumInfo& EdgeStyleInfo() {
  static const TEnumInfo info("TEdgeStyle", {"edFlat", "edCurved", "edNone"});
  return info;
}

const TEnumInfo& OtherStyleInfo() {
  static const TEnumInfo info("TPieOtherStyle", {"poNone", "poBelowPercent", "poBelowValue"});
  return info;
}

}  // namespace

// ---------------- slice lists ----------------

void TSliceValueList::GrowTo(int Size) {
  // Grows but never shortens. New entries are 0, meaning not exploded in the explosion list.
  if (Count() < Size) FItems.resize(size_t(Size), 0);
}

void TSliceValueList::Put(int Index, int Value) {
  if (Index < 0) return;
  // Writing past the end fills the gap: Put(3, 20) on an empty list gives 0, 0, 0, 20. A value
  // equal to the stored one causes no repaint.
  GrowTo(Index + 1);
  if (FItems[Index] == Value) return;
  FItems[Index] = Value;
  if (OwnerSeries) OwnerSeries->Repaint();
}

void TSliceValueList::Delete(int Index) {
  // Later entries move down by one, as the points do. The list can be shorter than the series, so
  // an index beyond its end simply has nothing to remove.
  if (Index >= 0 && Index < Count()) FItems.erase(FItems.begin() + Index);
}

void TSliceValueList::Exchange(int A, int B) {
  // Both entries must exist. A caller with a short list has to call GrowTo first, as
  // SwapValueIndex does, or the exchange is dropped.
  if (A < 0 || B < 0 || A >= Count() || B >= Count()) return;
  std::swap(FItems[A], FItems[B]);
}

// ---------------- other slice ----------------

TPieOtherSlice::TPieOtherSlice(TPieSeries* AOwner) : FOwner(AOwner) {}

// Defined where TChartLegend is a complete type, which the unique_ptr member needs in order to
// delete it.
TPieOtherSlice::~TPieOtherSlice() = default;

TChartLegend* TPieOtherSlice::GetLegend() {
  // The legend is created on first request, hidden and tied to the pie. Merely reading the
  // property therefore creates one; code that wants to know whether it exists has to look at
  // FLegend.
  if (FLegend) return FLegend.get();
  auto* chart = FOwner ? dynamic_cast<TCustomPlotPanel*>(FOwner->GetParentChart()) : nullptr;
  FLegend = std::make_unique<TChartLegend>(chart);
  FLegend->SetVisible(false);
  FLegend->SetSeries(FOwner);
  return FLegend.get();
}

void TPieOtherSlice::SetLegend(TChartLegend* Value) {
  // Null removes the legend. The next GetLegend call creates a new hidden one.
  if (Value == nullptr) {
    FLegend.reset();
    return;
  }
  GetLegend()->Assign(Value);
  // Set again after the copy, so that the legend lists this pie whatever series the copied one was
  // tied to.
  FLegend->SetSeries(FOwner);
}

void TPieOtherSlice::ChartChanged() {
  // A legend created before the pie joined a chart, or while it was in another, gets its new
  // parent here. One that does not exist yet picks up the chart in GetLegend.
  if (!FLegend) return;
  FLegend->SetParent(FOwner ? dynamic_cast<TCustomPlotPanel*>(FOwner->GetParentChart()) : nullptr);
}

const TClassInfo* TPieOtherSlice::Class() {
  using O = TPieOtherSlice;
  static const TClassInfo* info = TClassDecl<O>("TPieOtherSlice", TPersistent::Class())
                                      .Prop("Color", &O::GetColor, &O::SetColor)
                                      .Default(clDefault)
                                      .Prop("Legend", &O::GetLegend, &O::SetLegend)
                                      .Stored(&O::HasLegend)
                                      .Enum("Style", &O::GetStyle, &O::SetStyle, OtherStyleInfo())
                                      .Default(poNone)
                                      .Prop("Text", &O::GetText, &O::SetText)
                                      .Stored(&O::IsTextStored)
                                      .Prop("Value", &O::GetValue, &O::SetValue);
  return info;
}

void TPieOtherSlice::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TPieOtherSlice*>(Source);
  if (!s) return TPersistent::Assign(Source);
  FColor = s->FColor;
  // Reads the source's field rather than its getter, so copying does not create a legend there. If
  // the source has none, the one here is removed.
  SetLegend(s->FLegend.get());
  FStyle = s->FStyle;
  FText = s->FText;
  FValue = s->FValue;
}

void TPieOtherSlice::Repaint() {
  if (FOwner) FOwner->Repaint();
}

void TPieOtherSlice::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Repaint();
}

void TPieOtherSlice::SetStyle(TPieOtherStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Repaint();
}

// Without a text of its own the slice shows PlotMsg_PieOther, looked up on each call, so a change
// of that message takes effect at once.
std::string TPieOtherSlice::GetText() const { return FText.empty() ? PlotMsg_PieOther : FText; }

void TPieOtherSlice::SetText(const std::string& Value) {
  if (FText == Value) return;
  FText = Value;
  Repaint();
}

void TPieOtherSlice::SetValue(double Value) {
  // The threshold is a percentage or a plain value depending on the style; DoBeforeDrawChart
  // decides which when it groups the slices.
  if (FValue == Value) return;
  FValue = Value;
  Repaint();
}

// ---------------- bevel ----------------

const TClassInfo* TPieBevel::Class() {
  using B = TPieBevel;
  static const TClassInfo* info = TClassDecl<B>("TPieBevel", TPersistent::Class())
                                      .Prop("Bright", &B::GetBright, &B::SetBright)
                                      .Default(32)
                                      .Prop("Percent", &B::GetPercent, &B::SetPercent)
                                      .Default(0)
                                      .Prop("UseBorder", &B::GetUseBorder, &B::SetUseBorder)
                                      .Default(1);
  return info;
}

void TPieBevel::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TPieBevel*>(Source);
  // Copies the fields without repainting, and leaves ISeries alone so that the bevel still reports
  // to its own pie.
  if (!s) return TPersistent::Assign(Source);
  FBright = s->FBright;
  FPercent = s->FPercent;
  FUseBorder = s->FUseBorder;
}

void TPieBevel::Repaint() {
  if (ISeries) ISeries->Repaint();
}

void TPieBevel::SetBright(int Value) {
  if (FBright == Value) return;
  FBright = Value;
  Repaint();
}

void TPieBevel::SetPercent(int Value) {
  if (FPercent == Value) return;
  FPercent = Value;
  Repaint();
}

void TPieBevel::SetUseBorder(bool Value) {
  if (FUseBorder == Value) return;
  FUseBorder = Value;
  Repaint();
}

// ---------------- the series ----------------

const TClassInfo* TPieSeries::Class() {
  using P = TPieSeries;
  // AutoMarkPosition is published but not stored, because it only forwards to the automatic
  // position of the marks.
  static const TClassInfo* info =
      TClassDecl<P>("TPieSeries", TCircledSeries::Class())
          .Prop("AngleSize", &P::GetAngleSize, &P::SetAngleSize)
          .Default(360)
          .Prop("AutoMarkPosition", &P::GetAutoMarkPosition, &P::SetAutoMarkPosition)
          .Stored(false)
          .Prop("Bevel", &P::GetBevel, &P::SetBevel)
          .Prop("BevelPercent", &P::GetBevelPercent, &P::SetBevelPercent)
          .Default(0)
          .Prop("CircleBackColor", &P::GetCircleBackColor, &P::SetCircleBackColor)
          .Default(clDefault)
          .Prop("ColorEachPoint", &P::GetColorEachPoint, &P::SetColorEachPoint)
          .Default(1)
          .Prop("Dark3D", &P::GetDark3D, &P::SetDark3D)
          .Default(1)
          .Prop("DarkPen", &P::GetDarkPen, &P::SetDarkPen)
          .Default(0)
          .Enum("EdgeStyle", &P::GetEdgeStyle, &P::SetEdgeStyle, EdgeStyleInfo())
          .Default(edNone)
          .Prop("ExplodeBiggest", &P::GetExplodeBiggest, &P::SetExplodeBiggest)
          .Default(0)
          .Prop("Gradient", &P::GetCircleGradient, &P::SetCircleGradient)
          .Prop("GradientBright", &P::GetGradientBright, &P::SetGradientBright)
          .Default(0)
          .Enum("MultiPie", &P::GetMultiPie, &P::SetMultiPie, MultiPieInfo())
          .Default(mpAutomatic)
          .Prop("OtherSlice", &P::GetOtherSlice, &P::SetOtherSlice)
          .Prop("PieMarks", &P::GetPieMarks, &P::SetPieMarks)
          .Prop("PiePen", &P::GetPiePen, &P::SetPiePen)
          .Prop("PieValues", &P::GetPieValues, &P::SetPieValues)
          .Stored(false)
          .Prop("RotationAngle", &P::GetRotationAngle, &P::SetRotationAngle)
          .Default(0)
          .Prop("Transparency", &P::GetTransparency, &P::SetTransparency)
          .Default(0)
          .Prop("UsePatterns", &P::GetUsePatterns, &P::SetUsePatterns)
          .Default(0);
  return info;
}

// The option objects and both slice lists receive this pie, which they use later for repainting.
// They are built before the body runs, so the body may rely on them.
TPieSeries::TPieSeries(TComponent* AOwner)
    : TCircledSeries(AOwner),
      FBevel(std::make_unique<TPieBevel>(this)),
      FExplodedSlice(this),
      FOtherSlice(std::make_unique<TPieOtherSlice>(this)),
      FPieMarks(std::make_unique<TPieMarks>(this)),
      FSliceHeights(this) {
  XValues()->SetName("");
  YValues()->SetName(PlotMsg_ValuesPie);
  TSeriesMarks* marks = GetMarks();
  // The current and default values are changed in pairs, so a new pie's visible marks and callout
  // length of 8 match their defaults.
  marks->SetVisible(true);
  marks->DefaultVisible = true;
  marks->GetCallout()->SetLength(8);
  marks->GetCallout()->DefaultLength = 8;
  FColorEachPoint = true;
  IUseSeriesColor = false;
  IUseNotMandatory = false;
  TPlotGradient* g = GetCircleGradient();
  g->SetStartColor(clWhite);
  g->InitDirection(gdRadial);
  TMarksTail* tail = marks->GetTail();
  // Automatic alignment makes DrawMarks fit the tail to each slice. The custom point lets DrawMark
  // set the tail's end, 2 pixels from the arrow's start in each direction.
  tail->SetAutoAlign(true);
  tail->SetCustomPoint(true);
  tail->SetMargin(2);
}

TPieSeries::~TPieSeries() = default;

void TPieSeries::SetParentChart(TChartSeriesPanel* Value) {
  TCircledSeries::SetParentChart(Value);
  // The base has stored the new parent by now, and ChartChanged reads it. A pie that is being
  // destroyed leaves its other slice untouched.
  if ((GetComponentState() & csDestroying) == 0) FOtherSlice->ChartChanged();
}

void TPieSeries::InitCustom3DOptions() {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (chart == nullptr) return;
  TView3DOptions* o = chart->GetView3DOptions();
  o->SetOrthogonal(false);
  o->SetRotation(360);
  o->SetElevation(315);
  o->SetPerspective(0);
  o->SetTilt(0);
}

// Sets a fixed viewing angle without touching perspective or tilt, unlike InitCustom3DOptions.
// Without a chart nothing happens.
void TPieSeries::DisableRotation() {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (chart == nullptr) return;
  TView3DOptions* o = chart->GetView3DOptions();
  o->SetOrthogonal(false);
  o->SetRotation(0);
  o->SetElevation(305);
}

void TPieSeries::GalleryChanged3D(bool Is3D) {
  TCircledSeries::GalleryChanged3D(Is3D);
  // Runs after the base so that its angles are the ones that remain, for 2D and 3D alike.
  DisableRotation();
}

// ---------------- properties ----------------

bool TPieSeries::GetAutoMarkPosition() { return GetMarks()->GetAutoPosition(); }
void TPieSeries::SetAutoMarkPosition(bool Value) { GetMarks()->SetAutoPosition(Value); }

void TPieSeries::SetEdgeStyle(TEdgeStyle Value) {
  if (FEdgeStyle == Value) return;
  FEdgeStyle = Value;
  Repaint();
}

void TPieSeries::SetExplodeBiggest(int Value) {
  SetIntegerProperty(FExplodeBiggest, Value);
  // Applied at once to the biggest slice present. A value of 0 puts that slice back against the
  // others.
  CalcExplodeBiggest();
}

void TPieSeries::SetGradientBright(int Value) {
  SetIntegerProperty(FGradientBright, Value);
  // White is the start colour set by the constructor. For other values the start colour is derived
  // from the slice colour in SetGradientColor.
  if (Value == 0) GetCircleGradient()->SetStartColor(clWhite);
}

void TPieSeries::SetMultiPie(TMultiPie Value) {
  if (FMultiPie == Value) return;
  FMultiPie = Value;
  Repaint();
}

// ---------------- data of one paint ----------------

int TPieSeries::AddPie(double AValue, const std::string& ALabel, TColor AColor) {
  return Add(AValue, ALabel, AColor);
}

// Finds the computed point by its special x value and stops after the first, since a paint adds at
// most one.
void TPieSeries::RemoveOtherSlice() {
  for (int i = 0; i < Count(); ++i) {
    if (GetxValue(i) != PieOtherSliceX) continue;
    BeginUpdate();
    // Calls the base version on purpose: the pie's own Delete would also take an entry out of the
    // explosion and height lists.
    TChartSeries::Delete(i);
    EndUpdate();
    return;
  }
}

void TPieSeries::WriteData(TStream* Stream) {
  // The other slice is computed, not data, so it is left out of the stream and built again at the
  // next paint.
  RemoveOtherSlice();
  TChartSeries::WriteData(Stream);
}

void TPieSeries::DoBeforeDrawChart() {
  TCircledSeries::DoBeforeDrawChart();
  // The other slice is about to be deleted and added anew. A position the user gave its mark would
  // be lost with it, so it is copied first and put back at the end.
  IOtherMarkPosition.reset();
  if (HasMarks())
    for (int i = 0; i < Count(); ++i) {
      if (GetxValue(i) != PieOtherSliceX) continue;
      TSeriesMarkPosition* p = FMarks->GetPositions()->Get(i);
      if (p && p->Custom) IOtherMarkPosition = std::make_unique<TSeriesMarkPosition>(*p);
      break;
    }
  // Sorting comes before the removal and before x is renumbered, so the sequence follows the
  // sorted order.
  if (YValues()->GetOrder() != loNone) YValues()->Sort();
  RemoveOtherSlice();
  // The points may change below, so the old angles are dropped and CheckAngles calculates new ones
  // when they are needed.
  FAngles.clear();
  BeginUpdate();
  // Gives the points plain x numbers again, which also undoes the -1 written to grouped points at
  // the previous paint.
  XValues()->FillSequence();
  EndUpdate();
  // Taken after the old other slice is gone; otherwise the grouped values would count twice and
  // the percentages would be too low.
  const double total = YValues()->TotalABS();
  if (FOtherSlice->GetStyle() == poNone || total <= 0) return;
  double sum = 0;
  bool grouped = false;
  for (int i = 0; i < Count(); ++i) {
    const double y = std::fabs(GetyValue(i));
    // With the values 50, 40, 6 and 4 and a limit of 10 percent, 6 and 4 are grouped and sum
    // becomes 10. A share equal to the limit stays a slice of its own. Negative values count by
    // their size.
    const double v = FOtherSlice->GetStyle() == poBelowPercent ? y * 100 / total : y;
    if (v >= FOtherSlice->GetValue()) continue;
    sum += y;
    XValues()->Value[i] = -1;
    grouped = true;
  }
  if (!grouped) return;
  BeginUpdate();
  // Ordering is off during the insertion so that the special x does not decide where the point
  // goes, and is switched on again afterwards.
  XValues()->SetOrder(loNone);
  const int index = AddXY(PieOtherSliceX, sum, FOtherSlice->GetText(), FOtherSlice->GetColor());
  XValues()->SetOrder(loAscending);
  EndUpdate();
  // The grouped points stay in the list next to the slice that sums them up. In the example above
  // the total would be 110; subtracting 10 restores 100.
  YValues()->SetTotalABS(YValues()->TotalABS() - sum);
  if (IOtherMarkPosition && index >= 0 && HasMarks())
    FMarks->GetPositions()->Put(index, *IOtherMarkPosition);
}

void TPieSeries::CalcAngles() {
  const double A = FAngleSize * std::numbers::pi / 180;
  // With an other slice, or no visible range, the corrected total of the whole list applies. On a
  // page of points only the visible ones are added, so they fill the pie by themselves.
  const bool whole = FOtherSlice->GetStyle() != poNone || FFirstVisibleIndex == -1;
  double T = 0;
  if (whole)
    T = YValues()->TotalABS();
  else
    for (int i = FFirstVisibleIndex; i <= FLastVisibleIndex; ++i) T += std::fabs(GetyValue(i));
  // Radians per unit of value. With a full circle and the values 1, 1 and 2, k is pi / 2, so the
  // slices end at pi / 2, pi and 2 pi. A total of 0 gives 0 and avoids the division.
  const double k = T != 0 ? A / T : 0;
  // An entry is made for each point, so indexes match the series. Points outside the visible range
  // keep the default angles.
  FAngles.assign(size_t(Count()), TPieAngle{});
  const int first = FFirstVisibleIndex == -1 ? 0 : FFirstVisibleIndex;
  const int last = FFirstVisibleIndex == -1 ? Count() - 1 : FLastVisibleIndex;
  double s = 0;
  for (int i = first; i <= last; ++i) {
    TPieAngle& a = FAngles[i];
    a.StartAngle = i == first ? 0 : FAngles[i - 1].EndAngle;
    // A grouped point adds nothing, so it starts and ends at the same angle; its share is drawn by
    // the other slice.
    if (!BelongsToOtherSlice(i)) s += std::fabs(GetyValue(i));
    // When the running sum reaches the total the end is set to A itself, so rounding in the
    // product leaves no gap before the end of the pie. With a total of 0 the first slice takes the
    // whole angle.
    a.EndAngle = (T == 0 || s == T) ? A : s * k;
    if (a.EndAngle - a.StartAngle > A) a.EndAngle = a.StartAngle + A;
    a.MidAngle = (a.StartAngle + a.EndAngle) / 2;
  }
}

void TPieSeries::CheckAngles() {
  // Compares the sizes too, which catches points added without the angles being cleared.
  if (FAngles.empty() || int(FAngles.size()) != Count()) CalcAngles();
}

void TPieSeries::CalcExplodedRadius(int ValueIndex, int& AXRadius, int& AYRadius) const {
  // The explosion is a percentage of the radius: 30 on a radius of 100 gives 130. Both radii grow
  // by the same factor, so an ellipse keeps its shape.
  const int e = FExplodedSlice.Get(ValueIndex);
  AXRadius = FXRadius;
  AYRadius = FYRadius;
  if (e == 0) return;
  AXRadius = PlotRound(FXRadius * (1 + e / 100.0));
  AYRadius = PlotRound(FYRadius * (1 + e / 100.0));
}

void TPieSeries::CalcExplodedOffset(int ValueIndex, int& OffsetX, int& OffsetY) const {
  OffsetX = OffsetY = 0;
  if (!IsExploded || FExplodedSlice.Count() == 0) return;
  const int e = FExplodedSlice.Get(ValueIndex);
  if (e <= 0 || ValueIndex >= int(FAngles.size())) return;
  // The middle angle is taken before rotation, so IRotDegree is added here. An explosion of 20 on
  // a radius of 100 at a resulting angle of 0 gives an offset of (20, 0). Without calculated
  // angles the offset stays 0.
  const double t = FAngles[ValueIndex].MidAngle + IRotDegree;
  OffsetX = PlotRound(FXRadius * e / 100.0 * std::cos(t));
  OffsetY = PlotRound(FYRadius * e / 100.0 * std::sin(t));
}

void TPieSeries::CalcExplodeBiggest() {
  // A lone slice has nothing to stand out from.
  if (Count() < 2) return;
  TCustomAxisPanel* chart = AxisPanelOf(this);
  int biggest = -1;
  if (chart && chart->GetMaxPointsPerPage() > 0) {
    // On a paged chart the biggest slice of the visible page is chosen, and a page with a single
    // point is left alone. In both branches the first of several equal values wins.
    if (FFirstVisibleIndex == -1 || FLastVisibleIndex - FFirstVisibleIndex < 1) return;
    for (int i = FFirstVisibleIndex; i <= FLastVisibleIndex; ++i)
      if (biggest == -1 || GetyValue(i) > GetyValue(biggest)) biggest = i;
  } else {
    const double m = YValues()->MaxValue();
    for (int i = 0; i < Count() && biggest == -1; ++i)
      if (GetyValue(i) == m) biggest = i;
  }
  if (biggest != -1) FExplodedSlice.Put(biggest, FExplodeBiggest);
}

int TPieSeries::SliceEndZ(int ValueIndex) const {
  // A slice without an entry has the full depth. Otherwise the height is a percentage of it: 50
  // with StartZ 0 and EndZ 40 ends at 20.
  if (ValueIndex >= FSliceHeights.Count()) return EndZ;
  return StartZ + PlotRound(FSliceHeights.Get(ValueIndex) * (EndZ - StartZ) / 100.0);
}

// ---------------- visible range and axes ----------------

void TPieSeries::CalcFirstLastVisibleIndex() {
  // Grouping needs the whole list, so paging is bypassed; -1 then makes the base calculate the
  // range.
  if (FOtherSlice->GetStyle() != poNone) {
    FFirstVisibleIndex = -1;
  } else {
    CalcFirstLastPage(FFirstVisibleIndex, FLastVisibleIndex);
  }
  if (FFirstVisibleIndex == -1) TCircledSeries::CalcFirstLastVisibleIndex();
}

double TPieSeries::MaxXValue() {
  // The pie reports the current range of its axis instead of its values, so slice sizes do not
  // count as axis positions. The other three limits work alike.
  TChartAxis* a = GetHorizAxisInUse();
  return a ? a->GetMaximum() : 0;
}
double TPieSeries::MinXValue() {
  TChartAxis* a = GetHorizAxisInUse();
  return a ? a->GetMinimum() : 0;
}
double TPieSeries::MaxYValue() {
  TChartAxis* a = GetVertAxisInUse();
  return a ? a->GetMaximum() : 0;
}
double TPieSeries::MinYValue() {
  TChartAxis* a = GetVertAxisInUse();
  return a ? a->GetMinimum() : 0;
}

int TPieSeries::CalcXPos(int ValueIndex) const {
  // The x of the other slice is a marker, not a position, and must not be converted by the axis.
  if (GetxValue(ValueIndex) == PieOtherSliceX) return 0;
  return TCircledSeries::CalcXPos(ValueIndex);
}

// A pie takes no depth row of its own: it stands at the front of the chart
// whatever the other series do.
void TPieSeries::CalcZOrder() {
  IZOrder = 0;
  TCustomAxisPanel* chart = AxisPanelOf(this);
  // Raises an unset maximum to row 0, where the pie stands, but never lowers one that another
  // series has set.
  if (chart && chart->GetMaxZOrder() < 0) chart->SetMaxZOrder(0);
}

// ---------------- legend ----------------

int TPieSeries::CountLegendItems() const {
  int grouped = 0;
  for (int i = 0; i < Count(); ++i)
    if (BelongsToOtherSlice(i)) ++grouped;
  // The same points serve two legends. With five points, two grouped and one being the other
  // slice, the main legend has three items and the other slice's legend two; LegendDrawing tells
  // which is being drawn.
  return FOtherSlice->LegendDrawing ? grouped : Count() - grouped;
}

// Counts only the points that belong to the legend being drawn. If points 1 and 3 of five are
// grouped, items 0, 1 and 2 of the main legend are points 0, 2 and 4. An item not found is
// returned unchanged.
int TPieSeries::LegendToValueIndex(int LegendIndex) const {
  const bool other = FOtherSlice->LegendDrawing;
  int n = -1;
  for (int i = 0; i < Count(); ++i) {
    if (BelongsToOtherSlice(i) != other) continue;
    if (++n == LegendIndex) return i;
  }
  return LegendIndex;
}

void TPieSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) {
  BackColor = CalcCircleBackColor();
  // The pen is prepared for this very slice, so the symbol's border matches what the pie shows.
  PreparePiePen(ValueIndex);
  BrushStyle = SliceBrushStyle(ValueIndex);
}

void TPieSeries::DrawLegendShape(int ValueIndex, const TRect& Rect) {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (chart && chart->GetCanvas() && GetCircleGradient()->GetVisible()) {
    const TColor color = chart->GetMonochrome() ? clBlack : GetValueColor(ValueIndex);
    if (color != clNone) {
      // Works on the canvas's gradient, so the colours of one slice do not end up in the series'
      // own. A slice without a colour gets no gradient.
      TPlotGradient* g = chart->GetCanvas()->GetGradient();
      g->Assign(GetCircleGradient());
      g->SetVisible(true);
      SetGradientColor(g, color);
    }
  }
  TCircledSeries::DrawLegendShape(ValueIndex, Rect);
}

// ---------------- editing the points ----------------

void TPieSeries::Delete(int ValueIndex) {
  TCircledSeries::Delete(ValueIndex);
  // The lists follow the base deletion at the same index; otherwise the explosion of a removed
  // slice would pass to its neighbour. The angles no longer fit and are recalculated on demand.
  FExplodedSlice.Delete(ValueIndex);
  FSliceHeights.Delete(ValueIndex);
  FAngles.clear();
}

void TPieSeries::SwapValueIndex(int A, int B) {
  TCircledSeries::SwapValueIndex(A, B);
  for (TSliceValueList* l : {&FExplodedSlice, &FSliceHeights}) {
    // An empty list has nothing to swap. A shorter one is filled with zeros first, or Exchange
    // would ignore a point beyond its end and the setting would stay with the wrong slice.
    if (l->Count() == 0) continue;
    l->GrowTo(Count());
    l->Exchange(A, B);
  }
}

void TPieSeries::Clear() {
  TCircledSeries::Clear();
  FAngles.clear();
}

void TPieSeries::ClearLists() {
  TCircledSeries::ClearLists();
  FExplodedSlice.Clear();
  // Explosion and heights are emptied together with the base's lists, whereas Clear itself adds
  // only the dropping of the angles.
  FSliceHeights.Clear();
}

void TPieSeries::CheckOrder() {
  XValues()->SetOrder(loAscending);
  Repaint();
}

void TPieSeries::CalcSelectionPos(int ValueIndex, int& X, int& Y) const {
  // Before the angles exist the slice's place is unknown, so the base answers. Otherwise the point
  // is the middle of the slice's rim, moved out if it is exploded.
  if (ValueIndex < 0 || ValueIndex >= int(FAngles.size())) {
    TCircledSeries::CalcSelectionPos(ValueIndex, X, Y);
    return;
  }
  int rx, ry;
  CalcExplodedRadius(ValueIndex, rx, ry);
  AngleToPos(FAngles[ValueIndex].MidAngle, rx, ry, X, Y);
}

// ---------------- copying ----------------

void TPieSeries::AssignFormatting(TChartSeries* Source) {
  // Options that only a pie has are copied from another pie; from other series just the base
  // formatting comes over. The option objects are copied by content, so the two pies share none of
  // them.
  if (auto* s = dynamic_cast<TPieSeries*>(Source)) {
    FAngleSize = s->FAngleSize;
    FBevel->Assign(s->FBevel.get());
    FDark3D = s->FDark3D;
    FDarkPen = s->FDarkPen;
    FDonutPercent = s->FDonutPercent;
    FExplodeBiggest = s->FExplodeBiggest;
    FExplodedSlice.Assign(s->FExplodedSlice);
    FMultiPie = s->FMultiPie;
    FSliceHeights.Assign(s->FSliceHeights);
    FUsePatterns = s->FUsePatterns;
    FOtherSlice->Assign(s->FOtherSlice.get());
    FPieMarks->Assign(s->FPieMarks.get());
  }
  TCircledSeries::AssignFormatting(Source);
  // Set after the base copy, which can bring a single colour from the source; the slices would
  // then be hard to tell apart.
  SetColorEachPoint(true);
}

// ---------------- colours ----------------

TColor TPieSeries::ChangeColor(TColor AColor, int Amount) const {
  // The sign chooses the direction and the size the strength: -40 darkens by 40, 40 brightens by
  // 40. The limit of 255 keeps larger numbers from wrapping in the byte.
  if (Amount == 0) return AColor;
  if (Amount < 0) return ApplyDark(AColor, uint8_t(std::min(255, -Amount)));
  return ApplyBright(AColor, uint8_t(std::min(255, Amount)));
}

void TPieSeries::SetGradientColor(TPlotGradient* AGradient, TColor AColor) const {
  AGradient->SetEndColor(AColor);
  // With GradientBright at 0 both ends have the slice colour, so the fill looks flat.
  AGradient->SetStartColor(ChangeColor(AColor, FGradientBright));
}

TBrushStyle TPieSeries::SliceBrushStyle(int ValueIndex) const {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  const bool mono = chart && chart->GetMonochrome();
  // Six patterns are used in turn, so slice 7 has the same one as slice 1. Index -1 stands for no
  // particular slice and must not reach the remainder; it gets a solid fill.
  if ((FUsePatterns || mono) && ValueIndex != -1) return SeriesHatchStyle(ValueIndex % 6);
  return bsSolid;
}

int TPieSeries::PieCount() const {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (chart == nullptr) return 0;
  int n = 0;
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    TChartSeries* s = chart->GetSeries(i);
    // Compares the exact class, so active series of a class derived from this one are not counted
    // with it.
    if (s->GetActive() && s->ClassType() == ClassType()) ++n;
  }
  return n;
}

// ---------------- gallery and samples ----------------

void TPieSeries::AddSampleValues(int NumValues, bool OnlyMandatory) {
  (void)OnlyMandatory;
  const std::string* labels[8] = {&PlotMsg_PieSample1, &PlotMsg_PieSample2, &PlotMsg_PieSample3,
                                  &PlotMsg_PieSample4, &PlotMsg_PieSample5, &PlotMsg_PieSample6,
                                  &PlotMsg_PieSample7, &PlotMsg_PieSample8};
  // The eight labels repeat: the ninth value uses the first one again.
  for (int i = 0; i < NumValues; ++i) Add(SampleSlice(), *labels[i % 8], clDefault);
}

void TPieSeries::PrepareForGallery() {
  TCircledSeries::PrepareForGallery();
  TCustomAxisPanel* chart = AxisPanelOf(this);
  FillSampleValues(8);
  // Without a chart only this step and the rotation have no effect; the samples and mark settings
  // are still applied.
  if (chart) chart->SetChart3DPercent(75);
  GetMarks()->GetCallout()->SetLength(0);
  GetMarks()->SetDrawEvery(1);
  GetCircleGradient()->SetVisible(true);
  DisableRotation();
  SetColorEachPoint(true);
}

void TPieSeries::CreateSubGallery(const std::function<void(const std::string& Name)>& AddSubChart) {
  TCircledSeries::CreateSubGallery(AddSubChart);
  // The names stand in the order of cases 1 to 8 in SetSubGallery; keep the two in step.
  for (const std::string* name :
       {&PlotMsg_Patterns, &PlotMsg_Exploded, &PlotMsg_Shadow, &PlotMsg_Marks, &PlotMsg_SemiPie,
        &PlotMsg_NoBorder, &PlotMsg_DarkPen, &PlotMsg_Concentric})
    AddSubChart(*name);
}

void TPieSeries::SetSubGallery(TChartSeries* Series, int Index) {
  auto* pie = dynamic_cast<TPieSeries*>(Series);
  if (pie == nullptr) return;
  switch (Index) {
    case 1:
      pie->SetUsePatterns(true);
      // PrepareForGallery switches the gradient on, so it is switched off here to let the patterns
      // show.
      pie->GetCircleGradient()->SetVisible(false);
      break;
    case 2:
      pie->SetExplodeBiggest(30);
      break;
    case 3:
      pie->GetShadow()->SetHorizSize(10);
      pie->GetShadow()->SetVertSize(10);
      break;
    case 4:
      pie->GetMarks()->SetVisible(true);
      // The samples are replaced by two named slices. Of a total of 102 they take about 29 and 71
      // percent.
      pie->Clear();
      pie->Add(30, "A", clDefault);
      pie->Add(72, "B", clDefault);
      break;
    case 5:
      pie->SetAngleSize(180);
      break;
    case 6:
      pie->GetPen()->SetVisible(false);
      break;
    case 7:
      pie->SetDarkPen(32);
      break;
    case 8: {
      pie->SetMultiPie(mpConcentric);
      auto* chart = dynamic_cast<TCustomAxisPanel*>(pie->GetParentChart());
      if (chart == nullptr) break;
      // Concentric rings need a second pie. It gets the same owner as the first, which frees it,
      // and is filled after joining the chart with as many points as the first one has.
      auto* second = new TPieSeries(pie->GetOwner());
      second->SetMultiPie(mpConcentric);
      second->GetMarks()->SetVisible(false);
      chart->AddSeries(second);
      second->FillSampleValues(pie->Count());
      break;
    }
    default:
      break;
  }
}
