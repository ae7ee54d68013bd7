// The line, point and area series' common class: settings, per-point
// pointers, stacking and origins, value ranges, margins, the visible range
// and the smoothed copy of the data.

#include "chart/CustomSeries.h"

#include <algorithm>
#include <cmath>

#include "chart/AxisPanel.h"
#include "chart/ChartAxis.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotGradient.h"
#include "chart/PlotRoutines.h"
#include "chart/SeriesMarks.h"
#include "chart/SeriesRtti.h"
#include "chart/SeriesSources.h"
#include "chart/SmoothingFunction.h"
#include "platform/rtl/RttiDecl.h"

namespace {

// The margin a pen of Width asks for: the whole width for stairs, else
// nothing below 2 and half the width plus one from 2 on.
int PenMargin(int Width, bool Stairs) {
  // A pen of width 4 asks for 2 + 1 = 3, a pen of width 1 for nothing; with stairs they ask for 4
  // and 1.
  if (Stairs) return Width;
  return Width < 2 ? 0 : PlotRound(Width * 0.5) + 1;
}

}  // namespace

// This and the three functions after it build their table once, on the first call, and return that
// same object from then on.
const TEnumInfo& DrawStyleInfo() {
  static const TEnumInfo info("TCustomSeriesDrawStyle", {"dsSegments", "dsAll", "dsCurve"});
  return info;
}

const TEnumInfo& SeriesStackInfo() {
  static const TEnumInfo info("TCustomSeriesStack",
                              {"cssNone", "cssOverlap", "cssStack", "cssStack100"});
  return info;
}

const TEnumInfo& MultiAreaInfo() {
  static const TEnumInfo info("TMultiArea", {"maNone", "maStacked", "maStacked100"});
  return info;
}

const TEnumInfo& LineBrushStyleInfo() {
  static const TEnumInfo info("TBrushStyle",
                              {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
                               "bsBDiagonal", "bsCross", "bsDiagCross"});
  return info;
}

// Picks a hatch for any pattern number, leaving out solid and clear. Numbers past the end wrap
// round and negative ones count as 0: 7 gives 7 % 6 = 1, bsVertical, and -3 gives bsHorizontal.
TBrushStyle SeriesHatchStyle(int Pattern) {
  static const TBrushStyle styles[6] = {bsHorizontal, bsVertical, bsFDiagonal,
                                        bsBDiagonal,  bsCross,    bsDiagCross};
  return styles[std::max(0, Pattern) % 6];
}

// ---------------- per-point pointers ----------------

const TClassInfo* TSeriesPointerItems::Class() {
  static const TClassInfo* info =
      TClassDecl<TSeriesPointerItems>("TSeriesPointerItems", TSeriesPointer::Class());
  return info;
}

TSeriesPointerItems::~TSeriesPointerItems() { IList.reset(); }

// Creates on demand: the list grows to reach Index, with null slots for the points skipped, and a
// missing entry is made from the shared settings of this object. Get(5) on an empty list leaves
// six slots with five of them null. Index must not be negative. Callers that only read should use
// InternalGet, which creates nothing.
TSeriesPointer* TSeriesPointerItems::Get(int Index) {
  if (!IList) IList = std::make_unique<std::vector<std::unique_ptr<TSeriesPointer>>>();
  if (Index >= int(IList->size())) IList->resize(size_t(Index) + 1);
  auto& entry = (*IList)[size_t(Index)];
  if (!entry) {
    entry = std::make_unique<TSeriesPointer>(FSeries);
    entry->Assign(this);
  }
  return entry.get();
}

// Takes ownership of Value and destroys the entry it replaces, so Value must not be owned
// elsewhere or already sit in the list. Null empties the slot without shortening the list, and the
// point falls back to the shared pointer.
void TSeriesPointerItems::Put(int Index, TSeriesPointer* Value) {
  if (Value) {
    if (!IList) IList = std::make_unique<std::vector<std::unique_ptr<TSeriesPointer>>>();
    if (Index >= int(IList->size())) IList->resize(size_t(Index) + 1);
    (*IList)[size_t(Index)].reset(Value);
  } else if (IList && Index < int(IList->size())) {
    (*IList)[size_t(Index)].reset();
  }
  Repaint();
}

// Erasing the slot moves the later ones down by one, in step with the points. An index past the
// end is normal, as the list reaches only as far as the last point that was given an entry.
void TSeriesPointerItems::Delete(int Index) {
  if (Index < 0 || Index >= Count()) return;
  IList->erase(IList->begin() + Index);
}

void TSeriesPointerItems::Clear() {
  IList.reset();
  Repaint();
}

// Falls back to this object, the pointer shared by the whole series, so the result is never null
// and must not be deleted by the caller.
TSeriesPointer* TSeriesPointerItems::InternalGet(int Index) {
  if (IList && Index >= 0 && Index < int(IList->size()) && (*IList)[size_t(Index)])
    return (*IList)[size_t(Index)].get();
  return this;
}

void TSeriesPointerItems::Swap(int A, int B) {
  if (std::max(A, B) < Count()) std::swap((*IList)[size_t(A)], (*IList)[size_t(B)]);
}

// ---------------- self stack ----------------

const TClassInfo* TSelfStack::Class() {
  using S = TSelfStack;
  static const TClassInfo* info = TClassDecl<S>("TSelfStack", TPersistent::Class())
                                      .Prop("Position", &S::GetPosition, &S::SetPosition)
                                      .Default(0)
                                      .Prop("UsePosition", &S::GetUsePosition, &S::SetUsePosition)
                                      .Default(0);
  return info;
}

// Fields are copied directly, without the setters, so no repaint is asked for here.
void TSelfStack::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TSelfStack*>(Source)) {
    FPosition = s->FPosition;
    FUsePosition = s->FUsePosition;
    return;
  }
  TPersistent::Assign(Source);
}

void TSelfStack::SetPosition(double Value) {
  if (FPosition == Value) return;
  FPosition = Value;
  if (IParent) IParent->Repaint();
}

void TSelfStack::SetUsePosition(bool Value) {
  if (FUsePosition == Value) return;
  FUsePosition = Value;
  if (IParent) IParent->Repaint();
}

// ---------------- the series ----------------

const TClassInfo* TCustomLineSeries::Class() {
  static const TClassInfo* info =
      TClassDecl<TCustomLineSeries>("TCustomLineSeries", TChartSeries::Class());
  return info;
}

const TClassInfo* TCustomSeries::Class() {
  static const TClassInfo* info =
      TClassDecl<TCustomSeries>("TCustomSeries", TCustomLineSeries::Class());
  return info;
}

// The area brush, the pens and the other parts report changes through ChangedCallback; the series
// brush goes to ChangedBrush instead, because its colour can also set the series colour.
TCustomSeries::TCustomSeries(TComponent* AOwner) : TCustomLineSeries(AOwner) {
  FAreaBrush = std::make_unique<TPlotBrush>(ChangedCallback());
  FAreaBrush->SetColor(TColor(0x808080));
  FAreaBrush->SetBackColor(clDefault);
  FAreaLinesPen = std::make_unique<TPlotPen>(ChangedCallback());
  FEmboss = std::make_unique<TPlotEmboss>(ChangedCallback());
  FPointer = std::make_unique<TSeriesPointerItems>(this);
  FShadow = std::make_unique<TPlotShadow>(ChangedCallback());
  // A bit set with one bit for each element, here heCurrent alone.
  FHoverElement = 1u << heCurrent;
  FBrush->SetColor(clDefault);
  FBrush->SetBackColor(clDefault);
  // Hooked up after the two colours above are set, so that these first changes don't run
  // ChangedBrush.
  FBrush->OnChange = [this](TObject* Sender) { ChangedBrush(Sender); };
}

TCustomSeries::~TCustomSeries() {
  IDestroying = true;
  // The handler captures this, so it is cut before any part is freed.
  FBrush->OnChange = nullptr;
  FAreaBrush.reset();
  FAreaLinesPen.reset();
  FEmboss.reset();
  FShadow.reset();
  FOutLine.reset();
  FPointer.reset();
  if (FSmoothSeries) {
    // The hidden series leaves this one's sources before it goes.
    if (HasDataSources()) RemoveDataSource(FSmoothSeries);
    // The link is undone on both sides before the delete: the source above, the linked series
    // here.
    FSmoothSeries->RemoveLinkedSeries(this);
    delete FSmoothSeries;
    FSmoothSeries = nullptr;
  }
}

// Only a sender that is a TBrush but not a TPlotBrush passes the brush colour on to the series;
// every sender ends in CanvasChanged.
void TCustomSeries::ChangedBrush(TObject* Sender) {
  if (dynamic_cast<TBrush*>(Sender) && !dynamic_cast<TPlotBrush*>(Sender))
    SetSeriesColor(FBrush->GetColor());
  CanvasChanged(Sender);
}

// Changes the pen colour without telling anyone: the handler is taken off for the one call and put
// back after it.
void TCustomSeries::QuietPenColor(TColor Color) {
  TNotifyEvent saved = FPen->OnChange;
  FPen->OnChange = nullptr;
  FPen->SetColor(Color);
  FPen->OnChange = saved;
}

void TCustomSeries::SetParentChart(TChartSeriesPanel* Value) {
  TChartSeries::SetParentChart(Value);
  // The pointer doesn't exist until the constructor makes it, nor after the destructor frees it. A
  // parent that is no TCustomPlotPanel is passed on as null.
  if (FPointer) FPointer->SetParent(dynamic_cast<TCustomPlotPanel*>(Value));
}

// FStacked is copied directly because SetStacked would spread the value to other series in the
// chart.
void TCustomSeries::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TCustomSeries*>(Source)) {
    FClickableLine = s->FClickableLine;
    FClickTolerance = s->FClickTolerance;
    FDrawStyle = s->FDrawStyle;
    FStacked = s->FStacked;
  }
  TCustomLineSeries::Assign(Source);
}

void TCustomSeries::AssignFormatting(TChartSeries* Source) {
  auto* s = dynamic_cast<TCustomSeries*>(Source);
  if (s) {
    FAreaBrush->Assign(s->FAreaBrush.get());
    FAreaColor = s->FAreaColor;
    FAreaLinesPen->Assign(s->FAreaLinesPen.get());
    FColorEachLine = s->FColorEachLine;
    FDark3D = s->FDark3D;
    FDrawArea = s->FDrawArea;
    FDrawLine = s->FDrawLine;
    FInflateMargins = s->FInflateMargins;
    FInvertedStairs = s->FInvertedStairs;
    FLineHeight = s->FLineHeight;
    FPointer->Assign(s->FPointer.get());
    FPointerBehind = s->FPointerBehind;
    FStairs = s->FStairs;
    // Reads the field and not GetOutLine, which would create an outline in the source. A source
    // without one removes it here too.
    SetOutLine(s->FOutLine.get());
    FEmboss->Assign(s->FEmboss.get());
    FShadow->Assign(s->FShadow.get());
  }
  TChartSeries::AssignFormatting(Source);
}

// Made on first request, even through a const series. Code that only asks whether there is an
// outline has to test FOutLine, as the margin methods do.
TPlotHiddenPen* TCustomSeries::GetOutLine() const {
  if (!FOutLine)
    FOutLine =
        std::make_unique<TPlotHiddenPen>(const_cast<TCustomSeries*>(this)->ChangedCallback());
  return FOutLine.get();
}

// Copies Value's settings and leaves its ownership alone; null drops the outline.
void TCustomSeries::SetOutLine(TPlotHiddenPen* Value) {
  if (Value == nullptr)
    FOutLine.reset();
  else
    GetOutLine()->Assign(Value);
}

void TCustomSeries::SetDrawStyle(TCustomSeriesDrawStyle Value) {
  if (FDrawStyle == Value) return;
  FDrawStyle = Value;
  Repaint();
}

TCustomPlotGradient* TCustomSeries::GetGradient() const { return GetGradientProp(); }

// The gradient belongs to whichever brush fills the series: the area brush while FDrawArea is set,
// otherwise the series brush. SetGradientProp has to make the same choice.
TPlotGradient* TCustomSeries::GetGradientProp() const {
  return FDrawArea ? FAreaBrush->GetGradient() : FBrush->GetGradient();
}

void TCustomSeries::SetGradientProp(TPlotGradient* Value) {
  if (FDrawArea)
    FAreaBrush->SetGradient(Value);
  else
    FBrush->SetGradient(Value);
}

void TCustomSeries::ResetBrush() {
  FBrush->SetStyle(bsSolid);
  FBrush->SetColor(clDefault);
  FBrush->SetBackColor(clDefault);
  SetDefaultColor();
  Repaint();
}

// Colouring each point wins over a fixed area colour, and clDefault means that the area follows
// AColor.
TColor TCustomSeries::GetAreaBrushColor(TColor AColor) const {
  return GetColorEachPoint() || FAreaColor == clDefault ? AColor : FAreaColor;
}

// An event handler decides alone when there is one; otherwise the point's own pointer does, or the
// shared one.
TSeriesPointerStyle TCustomSeries::DoGetPointerStyle(int ValueIndex) {
  if (OnGetPointerStyle) return OnGetPointerStyle(this, ValueIndex);
  return FPointer->InternalGet(ValueIndex)->GetStyle();
}

// ---------------- points ----------------

void TCustomSeries::Clear() {
  TChartSeries::Clear();
  // Tells SmoothOn that the data was emptied, so that it installs its own function even if the
  // series already has one.
  FDirty = true;
}

void TCustomSeries::Delete(int ValueIndex) {
  TChartSeries::Delete(ValueIndex);
  // The point's pointer goes with it, or the entries after it would belong to the wrong points.
  FPointer->Delete(ValueIndex);
}

void TCustomSeries::SwapValueIndex(int A, int B) {
  TChartSeries::SwapValueIndex(A, B);
  FPointer->Swap(A, B);
}

// ---------------- stacking and origins ----------------

void TCustomSeries::SetStacked(TCustomSeriesStack Value) {
  // Stacking is a matter for the whole chart, so the value also goes to each series whose class
  // this one's class inherits from; a series of a more derived class keeps its own. The field is
  // written directly, since the setter would start the same loop again in every series.
  if (FStacked == Value) return;
  FStacked = Value;
  if (TCustomAxisPanel* chart = AxisPanelOf(this))
    for (int i = 0; i < chart->SeriesCount(); ++i) {
      auto* s = dynamic_cast<TCustomSeries*>(chart->GetSeries(i));
      if (s && ClassType()->InheritsFrom(s->ClassType())) s->FStacked = Value;
    }
  Repaint();
}

// Only the very same class adds to a stack, a narrower test than the one in SetStacked.
bool TCustomSeries::SameClassOrigin(const TChartSeries* Series) const {
  return Series->ClassType() == ClassType();
}

// Sums the values of the matching series at this index: those before this one in chart order, or
// with SumAll all of them as absolute values. For values 10, -20 and 30 the third series has the
// origin 10 - 20 = -10 and the total 10 + 20 + 30 = 60.
double TCustomSeries::PointOrigin(int ValueIndex, bool SumAll) const {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (!chart) return 0;
  double result = 0;
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    TChartSeries* s = chart->GetSeries(i);
    if (!SumAll && s == this) break;
    // Hidden series and those too short to have this point add nothing.
    if (!s->GetActive() || !SameClassOrigin(s) || s->Count() <= ValueIndex) continue;
    const double v = s->GetOriginValue(ValueIndex);
    result += SumAll && v < 0 ? -v : v;
  }
  return result;
}

// Places Value on top of the stack below it. With values 10, 20 and 30, the second series in
// cssStack100 has origin 10 and total 60, so its point lies at (10 + 20) * 100 / 60 = 50 percent.
// Plain stacking caps the pixel at IEndPos, and a zero total gives IEndPos instead of a division
// by zero.
int TCustomSeries::CalcStackedPos(int ValueIndex, double Value) const {
  TChartAxis* axis = MandatoryAxis();
  const double o = PointOrigin(ValueIndex, false);
  if (FStacked == cssStack) return std::min(axis->CalcPosValue(o + Value), axis->IEndPos);
  const double t = PointOrigin(ValueIndex, true);
  return t != 0 ? axis->CalcPosValue((o + Value) * 100 / t) : axis->IEndPos;
}

// Stacking moves a point only along the value direction; CalcXPos and CalcYPos use the base class
// for the other one.
int TCustomSeries::CalcXPos(int ValueIndex) const {
  if (!YMandatory && (FStacked == cssStack || FStacked == cssStack100))
    return CalcStackedPos(ValueIndex, GetxValue(ValueIndex));
  return TChartSeries::CalcXPos(ValueIndex);
}

int TCustomSeries::CalcYPos(int ValueIndex) const {
  if (YMandatory && (FStacked == cssStack || FStacked == cssStack100))
    return CalcStackedPos(ValueIndex, GetyValue(ValueIndex));
  return TChartSeries::CalcYPos(ValueIndex);
}

// A stacked series starts where the one below it ends, which is a value of 0 on top of its origin.
// Otherwise it starts at the axis's low end: IEndPos on an upright axis, since pixels grow
// downwards, and IStartPos on a horizontal one. Inversion swaps them.
int TCustomSeries::GetOriginPos(int ValueIndex) const {
  if (FStacked == cssStack || FStacked == cssStack100) return CalcStackedPos(ValueIndex, 0);
  if (YMandatory) {
    TChartAxis* a = GetVertAxisInUse();
    return a->GetInverted() ? a->IStartPos : a->IEndPos;
  }
  TChartAxis* a = GetHorizAxisInUse();
  return a->GetInverted() ? a->IEndPos : a->IStartPos;
}

void TCustomSeries::CalcZOrder() {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  // Any setting but cssNone counts here, so cssOverlap shares a row too, although it adds no
  // values up.
  if (FStacked == cssNone || !chart) {
    TChartSeries::CalcZOrder();
    return;
  }
  // Every stacked series shares the highest row taken so far, or the first
  // row when none is taken yet: the row lies within the chart's depth
  // whichever way the depth axis runs.
  if (chart->GetMaxZOrder() < 0) chart->SetMaxZOrder(0);
  IZOrder = chart->GetMaxZOrder();
}

// ---------------- value ranges ----------------

double TCustomSeries::CalcMinMaxValue(bool IsMin) const {
  // The first painted point seeds the result whatever its value, so 5 and 8 give a minimum of 5
  // and not 0. With no painted point the result is 0.
  bool any = false;
  double result = 0;
  for (int i = 0; i < Count(); ++i) {
    if (!IsPainted(i)) continue;
    const double v = MandatoryValueList->GetValue(i);
    if (!any || (IsMin ? v < result : v > result)) result = v;
    any = true;
  }
  return result;
}

namespace {

// The value-direction maximum or minimum of a stacked or plain series.
double StackedExtreme(const TCustomSeries& S, bool IsMin) {
  const TCustomSeriesStack stacked = S.GetStacked();
  if (stacked == cssStack100) {
    // Percentages top out at 100 by definition. The minimum starts at 0, so only a negative
    // running sum lowers it: for -20 with a total of 50 it becomes -40.
    if (!IsMin) return 100;
    double result = 0;
    for (int i = 0; i < S.Count(); ++i) {
      const double total = S.PointOrigin(i, true);
      if (total != 0)
        result = std::min(
            result, (S.PointOrigin(i, false) + S.MandatoryValueList->GetValue(i)) * 100 / total);
    }
    return result;
  }
  // Starts from the plain values and widens the range with the running sums. A value of 3 on an
  // origin of 4 raises the maximum to 7 while the minimum stays 3.
  double result = S.CalcMinMaxValue(IsMin);
  if (stacked == cssStack)
    for (int i = 0; i < S.Count(); ++i) {
      const double v = S.PointOrigin(i, false) + S.MandatoryValueList->GetValue(i);
      result = IsMin ? std::min(result, v) : std::max(result, v);
    }
  return result;
}

}  // namespace

// Only the axis that carries the values needs the stacked range; here that is the horizontal one
// when YMandatory is off, and for the Y pair below the vertical one when it is on.
double TCustomSeries::MaxXValue() {
  return YMandatory ? TChartSeries::MaxXValue() : StackedExtreme(*this, false);
}
double TCustomSeries::MinXValue() {
  return YMandatory ? TChartSeries::MinXValue() : StackedExtreme(*this, true);
}
double TCustomSeries::MaxYValue() {
  return YMandatory ? StackedExtreme(*this, false) : TChartSeries::MaxYValue();
}
double TCustomSeries::MinYValue() {
  return YMandatory ? StackedExtreme(*this, true) : TChartSeries::MinYValue();
}

// ---------------- margins ----------------

void TCustomSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin) {
  TCustomLineSeries::CalcHorizMargins(LeftMargin, RightMargin);
  // Once points have their own pointers, only the first is measured for the left side and the last
  // for the right; the opposite side of each goes into unused.
  if (Count() == 0 || FPointer->Count() == 0) {
    FPointer->CalcHorizMargins(LeftMargin, RightMargin);
  } else {
    int unused = 0;
    FPointer->InternalGet(0)->CalcHorizMargins(LeftMargin, unused);
    FPointer->InternalGet(Count() - 1)->CalcHorizMargins(unused, RightMargin);
  }
  auto grow = [&](int Value) {
    LeftMargin = std::max(LeftMargin, Value);
    RightMargin = std::max(RightMargin, Value);
  };
  // The line, its outline and the area border each raise the margins to what they need; grow never
  // lowers one.
  if (FInflateMargins) {
    if (FDrawLine) {
      grow(PenMargin(FPen->GetWidth(), FStairs));
      if (FOutLine && FOutLine->GetVisible()) grow(FOutLine->GetWidth());
    }
    if (FDrawArea && FPen->GetVisible()) grow(PenMargin(FPen->GetWidth(), FStairs));
  }
  if (!YMandatory && HasMarks() && MarksIfAny()->GetVisible())
    RightMargin = std::max(LeftMargin, CalcMarkLength(0));
}

void TCustomSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin) {
  TCustomLineSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  // Unlike the horizontal case, this measures the shared pointer alone.
  FPointer->CalcVerticalMargins(TopMargin, BottomMargin);
  auto grow = [&](int Value) {
    TopMargin = std::max(TopMargin, Value);
    BottomMargin = std::max(BottomMargin, Value);
  };
  if (FInflateMargins) {
    if (FDrawLine) {
      grow(PenMargin(FPen->GetWidth(), FStairs));
      if (FOutLine && FOutLine->GetVisible()) grow(FOutLine->GetWidth());
    }
    if (FDrawArea && FPen->GetVisible()) grow(PenMargin(FPen->GetWidth(), FStairs));
  }
  if (YMandatory && HasMarks() && MarksIfAny()->GetVisible())
    TopMargin = std::max(BottomMargin, CalcMarkLength(0));
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (FLineHeight > 0 && !FDrawArea && FInflateMargins && chart && chart->GetView3D())
    BottomMargin = std::max(BottomMargin, FLineHeight);
}

// ---------------- marks ----------------

int TCustomSeries::CalcMarkLength(int ValueIndex) {
  (void)ValueIndex;
  // The same length holds for every point: the callout's length plus its distance from the point,
  // so 10 and 2 make 12.
  TMarksCallout* callout = GetMarks()->GetCallout();
  return callout->GetLength() + callout->GetDistance();
}

void TCustomSeries::DrawMark(int ValueIndex, const std::string& Text,
                             TSeriesMarkPosition& Position) {
  TSeriesMarks* marks = GetMarks();
  // Depth and arrow length have to be settled before the base class draws the mark.
  marks->SetZPosition(StartZ);
  if (YMandatory) marks->ApplyArrowLength(&Position);
  TCustomLineSeries::DrawMark(ValueIndex, Text, Position);
}

// ---------------- visible range ----------------

bool TCustomSeries::IsPointInChartRect(int ValueIndex) const {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (!chart) return false;
  // Tests the pointer's rectangle and not just its centre, so a point slightly outside still
  // counts while its pointer reaches in. Rectangles that merely touch don't overlap. The shared
  // pointer's size is used for every point.
  const TRect r = RectFromCenter(CalcXPos(ValueIndex), CalcYPos(ValueIndex),
                                 FPointer->GetHorizSize(), FPointer->GetVertSize());
  const TRect& c = chart->ChartRect;
  return std::max(r.Left, c.Left) < std::min(r.Right, c.Right) &&
         std::max(r.Top, c.Top) < std::min(r.Bottom, c.Bottom);
}

void TCustomSeries::CalcFirstLastVisibleIndex() {
  TChartSeries::CalcFirstLastVisibleIndex();
  // -1 means that no point is visible, which leaves no range to widen.
  if (FFirstVisibleIndex == -1 || !AxisPanelOf(this)) return;
  WidenVisibleIndexes();
}

// ---------------- smoothing ----------------

void TCustomSeries::DoBeforeDrawChart() {
  TCustomLineSeries::DoBeforeDrawChart();
  // Smoothing is switched here, before drawing, and only for a series that draws a line or an
  // area. It goes off only while this series holds more points than the hidden copy.
  if (!FDrawArea && !FDrawLine) return;
  if (FSmoothed && !FSmoothSeries)
    SmoothOn();
  else if (!FSmoothed && FSmoothSeries && FSmoothSeries->Count() < Count())
    SmoothOff();
}

// Moves the original points into a hidden series and makes that the data source of this one, whose
// own points then come from the function. SmoothOff reverses it.
void TCustomSeries::SmoothOn() {
  auto* hidden = new TCustomSeries();
  hidden->IInternalUse = true;
  hidden->SetShowInEditor(false);
  hidden->SetShowInLegend(false);
  if (!YMandatory) hidden->SetHorizontal();
  // The copy has to be complete before the hidden series becomes the source.
  for (int i = 0; i < Count(); ++i) hidden->AddXY(GetxValue(i), GetyValue(i));
  FSmoothSeries = hidden;
  // A function already present is kept unless Clear has run since the last smoothing.
  if (!(GetFunction() && !FDirty)) {
    FSmoothFunction = new TSmoothingFunction();
    FSmoothFunction->SetInterpolate(true);
    FSmoothFunction->SetFactor(8);
    SetFunction(FSmoothFunction);
  }
  // Remembered before it is replaced, so that SmoothOff can put it back.
  OldDataSource = GetDataSource();
  SetDataSource(hidden);
  FDirty = false;
}

void TCustomSeries::SmoothOff() {
  TCustomSeries* hidden = FSmoothSeries;
  // The function goes first, so that the restored points aren't smoothed again.
  SetFunction(nullptr);
  FSmoothFunction = nullptr;
  if (OldDataSource) {
    SetDataSource(OldDataSource);
    CheckDataSource();
  } else {
    // Without an earlier source the points come back from the hidden series, which must therefore
    // outlive the loop below.
    SetDataSource(nullptr);
    BeginUpdate();
    // The base class's Clear is named on purpose: the override would set FDirty.
    TChartSeries::Clear();
    for (int i = 0; i < hidden->Count(); ++i) AddXY(hidden->GetxValue(i), hidden->GetyValue(i));
    EndUpdate();
    XValues()->SetModified(true);
    YValues()->SetModified(true);
  }
  // The pointers are cleared before the delete, so that this series never refers to a freed one.
  FSmoothSeries = nullptr;
  OldDataSource = nullptr;
  hidden->Clear();
  delete hidden;
  RefreshSeries();
}
