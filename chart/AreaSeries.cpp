// The area series: stacking groups, the origin it fills down to, its value
// range, depth order, legend symbol and gallery variants.

#include "chart/AreaSeries.h"

#include "chart/AxisPanel.h"
#include "chart/ChartAxis.h"
#include "chart/PlotConst.h"
#include "chart/PlotGradient.h"
#include "chart/SeriesMarks.h"
#include "chart/SeriesRtti.h"
#include "platform/rtl/SysUtils.h"

// Builds the property table once, on the first call. Default and Stored apply to the property
// declared just before them, so their place in the chain matters.
const TClassInfo* TAreaSeries::Class() {
  using S = TAreaSeries;
  static const TClassInfo* info = [] {
    TClassDecl<S> d("TAreaSeries", TCustomSeries::Class());
    DeclareCommonProperties(d);
    DeclareLineAreaProperties(d);
    d.Enum("AreaBrush", &S::GetAreaBrush, &S::SetAreaBrush, LineBrushStyleInfo())
        .Default(bsSolid)
        .Prop("AreaChartBrush", &S::GetAreaChartBrush, &S::SetAreaChartBrush)
        .Prop("AreaColor", &S::GetAreaColor, &S::SetAreaColor)
        .Default(clDefault)
        .Prop("AreaLinesPen", &S::GetAreaLinesPen, &S::SetAreaLinesPen)
        .Prop("DrawArea", &S::GetDrawArea, &S::SetDrawArea)
        .Stored(&S::AlwaysStored)
        .Enum("MultiArea", &S::GetMultiArea, &S::SetMultiArea, MultiAreaInfo())
        .Default(maNone)
        .Prop("StackGroup", &S::GetStackGroup, &S::SetStackGroup)
        .Default(0)
        .Prop("UseYOrigin", &S::GetUseYOrigin, &S::SetUseYOrigin)
        .Default(0)
        .Prop("YOrigin", &S::GetYOrigin, &S::SetYOrigin);
    return static_cast<const TClassInfo*>(d);
  }();
  return info;
}

TAreaSeries::TAreaSeries(TComponent* AOwner) : TCustomSeries(AOwner) {
  FDrawArea = true;
  AllowSinglePoint = false;
  // Points start hidden, and the pointer's default is set to match.
  FPointer->ChangeVisible(false);
  FPointer->DefaultVisible = false;
  DrawBetweenPoints = true;
}

// Takes any chart series; another kind of object raises EInvalidCast. The origin and stack group
// are copied only from exactly the same class, so a THorizAreaSeries given a TAreaSeries keeps its
// own and has its points hidden.
void TAreaSeries::Assign(TPersistent* Source) {
  auto* series = dynamic_cast<TChartSeries*>(Source);
  if (Source && !series) throw EInvalidCast("Invalid class typecast");
  TCustomSeries::Assign(Source);
  FDrawArea = true;
  FDrawLine = true;
  auto* s = dynamic_cast<TAreaSeries*>(Source);
  if (s && s->ClassType() == ClassType()) {
    FOrigin = s->FOrigin;
    FStackGroup = s->FStackGroup;
    FUseOrigin = s->FUseOrigin;
  } else {
    FPointer->ChangeVisible(false);
  }
}

// Stacking is kept in FStacked, and MultiArea is a view of it; a stacking mode with no area
// counterpart reads as maNone.
TMultiArea TAreaSeries::GetMultiArea() const {
  switch (FStacked) {
    case cssStack:
      return maStacked;
    case cssStack100:
      return maStacked100;
    default:
      return maNone;
  }
}

void TAreaSeries::SetMultiArea(TMultiArea Value) {
  SetStacked(Value == maStacked ? cssStack : Value == maStacked100 ? cssStack100 : cssNone);
}

// Narrows the base test by stack group, so series with groups 0 and 1 do not count as one stack in
// CalcZOrder.
bool TAreaSeries::SameClassOrigin(const TChartSeries* Series) const {
  auto* a = dynamic_cast<const TAreaSeries*>(Series);
  return TCustomSeries::SameClassOrigin(Series) && a && a->FStackGroup == FStackGroup;
}

int TAreaSeries::GetOriginPos(int ValueIndex) const {
  // A fixed origin gives the same position for every point, so the index is not used.
  if (FUseOrigin) return CalcPosValue(FOrigin);
  return TCustomSeries::GetOriginPos(ValueIndex);
}

void TAreaSeries::CalcZOrder() {
  if (GetMultiArea() == maNone) {
    TCustomSeries::CalcZOrder();
    return;
  }
  // Stacked areas share one depth. With A, B and C in one group, A finds no earlier member and
  // gets its own place below, while B and C copy A's. This needs the depth of earlier series to be
  // settled before that of later ones.
  if (TCustomAxisPanel* chart = AxisPanelOf(this))
    for (int i = 0; i < chart->SeriesCount(); ++i) {
      TChartSeries* s = chart->GetSeries(i);
      if (s == this) break;
      if (s->GetActive() && SameClassOrigin(s)) {
        IZOrder = s->GetZOrder();
        return;
      }
    }
  // The first of a stack is placed by the base class as if it were unstacked; the field is set
  // directly and restored right after.
  const TCustomSeriesStack saved = FStacked;
  FStacked = cssNone;
  TCustomSeries::CalcZOrder();
  FStacked = saved;
}

bool TAreaSeries::DrawSeriesForward(int ValueIndex) const {
  // For stacked areas the drawing direction depends only on whether the value axis is inverted.
  if (GetMultiArea() != maNone) return !MandatoryAxis()->GetInverted();
  return TCustomSeries::DrawSeriesForward(ValueIndex);
}

// Widens one end of the range to take in the fixed origin. For values 5 to 20, an origin of 0
// gives 0 to 20 and an origin of 30 gives 5 to 30.
double TAreaSeries::WithOrigin(double Value, bool IsMin) const {
  if (!FUseOrigin) return Value;
  return IsMin ? std::min(Value, FOrigin) : std::max(Value, FOrigin);
}

// The origin lies on the value axis, so it widens the X range only when YMandatory is false, and
// the Y range only when it is true. The four range methods must agree on this.
double TAreaSeries::MaxXValue() {
  const double v = TCustomSeries::MaxXValue();
  return YMandatory ? v : WithOrigin(v, false);
}
double TAreaSeries::MinXValue() {
  const double v = TCustomSeries::MinXValue();
  return YMandatory ? v : WithOrigin(v, true);
}
double TAreaSeries::MaxYValue() {
  const double v = TCustomSeries::MaxYValue();
  return YMandatory ? WithOrigin(v, false) : v;
}
double TAreaSeries::MinYValue() {
  const double v = TCustomSeries::MinYValue();
  return YMandatory ? WithOrigin(v, true) : v;
}

void TAreaSeries::ResetBrush() {
  FAreaBrush->SetStyle(bsSolid);
  FAreaBrush->SetColor(clDefault);
  FAreaBrush->SetBackColor(clDefault);
  TCustomSeries::ResetBrush();
}

void TAreaSeries::CreateSubGallery(
    const std::function<void(const std::string& Name)>& AddSubChart) {
  TCustomSeries::CreateSubGallery(AddSubChart);
  // The order is tied to the case numbers in SetSubGallery, from 1 for stairs to 9 for the
  // gradient; a name added or moved here needs the same change there.
  for (const std::string* t :
       {&PlotMsg_Stairs, &PlotMsg_Marks, &PlotMsg_Colors, &PlotMsg_Hollow, &PlotMsg_NoLines,
        &PlotMsg_Stack, &PlotMsg_Stack100, &PlotMsg_Points, &PlotMsg_Gradient})
    AddSubChart(*t);
}

// Changes the series passed in, not this one. Index 0 and those above 9 go to the base class.
void TAreaSeries::SetSubGallery(TChartSeries* Series, int Index) {
  auto* s = dynamic_cast<TAreaSeries*>(Series);
  if (!s) return;
  switch (Index) {
    case 1:
      s->SetStairs(true);
      break;
    case 2:
      s->GetMarks()->SetVisible(true);
      break;
    case 3:
      s->SetColorEachPoint(true);
      break;
    case 4:
      s->SetAreaBrush(bsClear);
      break;
    case 5:
      s->GetAreaLinesPen()->Hide();
      break;
    case 6:
      s->SetMultiArea(maStacked);
      break;
    case 7:
      s->SetMultiArea(maStacked100);
      break;
    case 8:
      s->GetPointer()->SetVisible(true);
      break;
    case 9:
      s->GetGradientProp()->SetVisible(true);
      break;
    default:
      TCustomSeries::SetSubGallery(Series, Index);
  }
}

void TAreaSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) {
  (void)ValueIndex;
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (!chart) return;
  TCanvas3D* c = chart->GetCanvas();
  // The brush colour now on the canvas is passed in as the default for the area colour. Without a
  // chart, both output values stay as the caller set them.
  BackColor = GetAreaBrushColor(c->GetBrush()->GetColor());
  c->AssignVisiblePen(FAreaLinesPen.get());
  BrushStyle = FAreaBrush->GetStyle();
}

void TAreaSeries::DrawLegendShape(int ValueIndex, const TRect& Rect) {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (!chart) return;
  // An index of -1 stands for the series as a whole, any other for one point with its own legend
  // colour.
  const TColor item = ValueIndex == -1 ? GetSeriesColor() : LegendItemColor(ValueIndex);
  if (FAreaBrush->HasGradient())
    chart->SetBrushCanvas(GetSeriesColor(), FAreaBrush.get(), FBrush->GetBackColor());
  else if (FAreaBrush->GetStyle() != bsSolid || FAreaBrush->HasGraphic()) {
    // The area brush's colour draws the pattern, or the item's colour when it is clDefault. The
    // background must differ from it: a red item with a default brush gives red on white, with a
    // blue brush blue on red.
    const TColor color = FAreaBrush->GetColor() == clDefault ? item : FAreaBrush->GetColor();
    chart->SetBrushCanvas(color, FAreaBrush.get(), color == item ? clWhite : item);
  } else {
    // A plain solid area is filled with the item's colour through the series brush, and the area
    // brush's own colour is not used.
    chart->SetBrushCanvas(item, FBrush.get(), FBrush->GetBackColor());
  }
  TCustomSeries::DrawLegendShape(ValueIndex, Rect);
}

const TClassInfo* THorizAreaSeries::Class() {
  static const TClassInfo* info =
      TClassDecl<THorizAreaSeries>("THorizAreaSeries", TAreaSeries::Class());
  return info;
}

THorizAreaSeries::THorizAreaSeries(TComponent* AOwner) : TAreaSeries(AOwner) {
  SetHorizontal();
  // The points run along Y here, so Y is the sorted list and X keeps the order in which values
  // were added.
  XValues()->SetOrder(loNone);
  YValues()->SetOrder(loAscending);
  FAreaBrush->GetGradient()->SetDirection(gdRightLeft);
}

// Moves the mark to the right of its point and centres it vertically on the arrow. With length 10,
// distance 5 and width 40, the left edge moves by 35, the arrow's end by 15 and its start by 5. A
// mark that came in centred on X = 200, with its left edge at 180, then begins at 215, where an
// arrow end that was at 200 now lies.
void THorizAreaSeries::DrawMark(int ValueIndex, const std::string& Text,
                                TSeriesMarkPosition& Position) {
  TMarksCallout* callout = GetMarks()->GetCallout();
  const int length = callout->GetLength() + callout->GetDistance();
  Position.LeftTop.Y = Position.ArrowTo.Y - Position.Height / 2;
  Position.LeftTop.X += length + Position.Width / 2;
  Position.ArrowTo.X += length;
  Position.ArrowFrom.Y = Position.ArrowTo.Y;
  Position.ArrowFrom.X += callout->GetDistance();
  TAreaSeries::DrawMark(ValueIndex, Text, Position);
}
