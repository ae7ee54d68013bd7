// The line, horizontal line and point series: their settings after
// construction and copying, published properties and gallery variants.

#include "chart/LineSeries.h"

#include "chart/AxisPanel.h"
#include "chart/PlotConst.h"
#include "chart/PlotGradient.h"
#include "chart/SeriesMarks.h"
#include "chart/SeriesRtti.h"
#include "platform/rtl/RttiDecl.h"

// ---------------- line ----------------

const TClassInfo* TLineSeries::Class() {
  // Built on the first call and shared by later ones. The parent's Class() runs inside the
  // initialiser, so the base description exists before this one refers to it.
  static const TClassInfo* info =
      DeclareLineProperties(TClassDecl<TLineSeries>("TLineSeries", TCustomSeries::Class()));
  return info;
}

// The base constructor runs first, so these settings override whatever it chose. A line shows
// without pointers until SetVisible or gallery variant 2 turns them on.
TLineSeries::TLineSeries(TComponent* AOwner) : TCustomSeries(AOwner) {
  FDrawLine = true;
  AllowSinglePoint = false;
  FPointer->ChangeVisible(false);
  FPointer->DefaultVisible = false;
  IMandatoryPen2D = true;
  DrawBetweenPoints = true;
}

// The base copy runs first because it can bring over the source's own draw flags. The two
// assignments at the end then force a line without an area, even when the source is a point
// series, whose FDrawLine is false.
void TLineSeries::Assign(TPersistent* Source) {
  TCustomSeries::Assign(Source);
  auto* s = dynamic_cast<TChartSeries*>(Source);
  // Copying from a TPointSeries hides the pointers that came with the copy. A THorizLineSeries
  // copied into a TLineSeries has another ClassType but passes the cast, so its pointer visibility
  // is kept. A source that is no chart series leaves the pointer alone here.
  if (s && s->ClassType() != ClassType() && !dynamic_cast<TLineSeries*>(s))
    FPointer->ChangeVisible(false);
  FDrawArea = false;
  FDrawLine = true;
}

void TLineSeries::CreateSubGallery(
    const std::function<void(const std::string& Name)>& AddSubChart) {
  TCustomSeries::CreateSubGallery(AddSubChart);
  // The names stand in the order of cases 1 to 8 in SetSubGallery, so a name added or moved here
  // needs the same change there.
  for (const std::string* t :
       {&PlotMsg_Stairs, &PlotMsg_Points, &PlotMsg_Height, &PlotMsg_Hollow, &PlotMsg_Colors,
        &PlotMsg_Marks, &PlotMsg_NoBorder, &PlotMsg_Outline})
    AddSubChart(*t);
}

// The variant is applied to Series, not to this object. A THorizLineSeries passes the cast as
// well, while a series of another kind is left unchanged.
void TLineSeries::SetSubGallery(TChartSeries* Series, int Index) {
  auto* s = dynamic_cast<TLineSeries*>(Series);
  if (!s) return;
  switch (Index) {
    case 1:
      s->SetStairs(true);
      break;
    case 2:
      s->GetPointer()->SetVisible(true);
      break;
    case 3:
      s->SetLineHeight(5);
      break;
    case 4:
      s->SetLineBrush(bsClear);
      break;
    case 5:
      s->SetColorEachPoint(true);
      break;
    case 6:
      s->GetMarks()->SetVisible(true);
      break;
    case 7:
      s->GetPen()->Hide();
      break;
    case 8:
      s->GetOutLine()->Show();
      break;
    // Index 0 and numbers above 8 are left to the base class.
    default:
      TCustomSeries::SetSubGallery(Series, Index);
  }
}

void TLineSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) {
  (void)ValueIndex;
  (void)BackColor;
  // The symbol is drawn with the line's own pen. Without an axis panel as parent there is no
  // canvas to prepare, but BrushStyle is still filled in below; BackColor keeps the caller's
  // value.
  if (auto* chart = dynamic_cast<TCustomAxisPanel*>(GetParentChart()))
    chart->GetCanvas()->AssignVisiblePen(FPen.get());
  BrushStyle = FBrush->GetStyle();
}

const TClassInfo* THorizLineSeries::Class() {
  static const TClassInfo* info =
      TClassDecl<THorizLineSeries>("THorizLineSeries", TLineSeries::Class());
  return info;
}

THorizLineSeries::THorizLineSeries(TComponent* AOwner) : TLineSeries(AOwner) {
  // Runs after the TLineSeries constructor and turns the series on its side, with the value lists
  // reordered below to match.
  SetHorizontal();
  CalcVisiblePoints = false;
  // The ordering role moves from x to y: points are sorted by height, and x values may go back and
  // forth along the line.
  XValues()->SetOrder(loNone);
  YValues()->SetOrder(loAscending);
}

// One length serves for each index, so room is reserved for the widest mark whichever point is
// asked about.
int THorizLineSeries::CalcMarkLength(int ValueIndex) {
  (void)ValueIndex;
  return MaxMarkWidth();
}

void THorizLineSeries::DrawMark(int ValueIndex, const std::string& Text,
                                TSeriesMarkPosition& Position) {
  TMarksCallout* callout = GetMarks()->GetCallout();
  // With a callout length of 10, a distance of 5 and a box 40 wide, length is 15. To the right the
  // box moves by 15 + 20 = 35; to the left shift is -15 - 40 = -55, so it moves by -55 + 20 = -35.
  // The two sides mirror each other.
  int length = callout->GetLength() + callout->GetDistance();
  int distance = callout->GetDistance();
  int shift = length;
  // The side is decided from ArrowFrom before it is moved below; testing it afterwards would
  // compare a shifted point with the origin.
  if (Position.ArrowFrom.X < GetOriginPos(ValueIndex)) {
    length = -length;
    distance = -distance;
    // Uses length after its sign has changed, so the full box width is added on the far side of
    // the arrow.
    shift = length - Position.Width;
  }
  Position.LeftTop.X += shift + Position.Width / 2;
  Position.LeftTop.Y += Position.Height / 2;
  Position.ArrowTo.X += length;
  Position.ArrowFrom.X += distance;
  // The base draws from the adjusted position, so the changes to Position have to be complete by
  // now.
  TLineSeries::DrawMark(ValueIndex, Text, Position);
}

// ---------------- point ----------------

const TClassInfo* TPointSeries::Class() {
  static const TClassInfo* info =
      DeclarePointProperties(TClassDecl<TPointSeries>("TPointSeries", TCustomSeries::Class()));
  return info;
}

TPointSeries::TPointSeries(TComponent* AOwner) : TCustomSeries(AOwner) {
  FixedSettings();
  // Marks stand on their points: no callout length between point and box.
  TMarksCallout* callout = GetMarks()->GetCallout();
  // The default and the current length are both 0, so they agree right after construction.
  callout->DefaultLength = 0;
  callout->SetLength(0);
}

// Shared by the constructor and Assign, so a new series and a copied one end up with the same
// fixed flags.
void TPointSeries::FixedSettings() {
  FPointer->ChangeVisible(true);
  FPointer->DefaultVisible = true;
  FDrawArea = false;
  FDrawLine = false;
  FClickableLine = false;
}

void TPointSeries::Assign(TPersistent* Source) {
  // The copy comes first: a line series as source would otherwise leave its line switched on and
  // its pointers hidden.
  TCustomSeries::Assign(Source);
  FixedSettings();
}

void TPointSeries::SetColorEachPoint(bool Value) {
  TCustomSeries::SetColorEachPoint(Value);
  // Switching off does not bring back the pointer colour that was set before.
  if (Value) FPointer->SetColor(clDefault);
}

void TPointSeries::SetTransparency(int Value) {
  TCustomSeries::SetTransparency(Value);
  FPointer->SetTransparency(Value);
}

void TPointSeries::PrepareForGallery() {
  TCustomSeries::PrepareForGallery();
  TCustomAxisPanel* chart = AxisPanelOf(this);
  // A series outside an axis panel gets the base preparation and keeps its pointer size and style.
  if (chart == nullptr) return;
  FPointer->SetSize(chart->GetWidth() >= 50 ? 6 : 4);
  if (chart->SeriesIndexOf(this) == 1) FPointer->SetStyle(psTriangle);
}

void TPointSeries::CreateSubGallery(
    const std::function<void(const std::string& Name)>& AddSubChart) {
  TCustomSeries::CreateSubGallery(AddSubChart);
  for (const std::string* t :
       {&PlotMsg_Colors, &PlotMsg_Marks, &PlotMsg_Hollow, &PlotMsg_NoBorder, &PlotMsg_Gradient})
    AddSubChart(*t);
  // A derived class that returns false from CanDoExtra offers just the first five names; the ten
  // after this match indexes 6 to 15 of SetSubGallery.
  if (!CanDoExtra()) return;
  for (const std::string* t : {&PlotMsg_Point2D, &PlotMsg_Triangle, &PlotMsg_Star, &PlotMsg_Circle,
                               &PlotMsg_DownTri, &PlotMsg_Cross, &PlotMsg_Diamond, &PlotMsg_Hexagon,
                               &PlotMsg_GalleryDonut, &PlotMsg_GalleryArrow})
    AddSubChart(*t);
}

void TPointSeries::SetSubGallery(TChartSeries* Series, int Index) {
  auto* s = dynamic_cast<TPointSeries*>(Series);
  if (!s) return;
  TSeriesPointer* p = s->GetPointer();
  // The order follows the shape names of CreateSubGallery, starting at index 7: index 9 gives
  // shapes[2], the circle.
  static const TSeriesPointerStyle shapes[] = {psTriangle,     psStar,  psCircle,
                                               psDownTriangle, psCross, psDiamond,
                                               psHexagon,      psDonut, psArrow};
  switch (Index) {
    case 1:
      s->SetColorEachPoint(true);
      break;
    case 2:
      s->GetMarks()->SetVisible(true);
      break;
    case 3:
      p->GetBrush()->SetStyle(bsClear);
      break;
    case 4:
      p->GetPen()->Hide();
      break;
    case 5:
      p->GetGradient()->SetVisible(true);
      break;
    case 6:
      p->SetDraw3D(false);
      break;
    default:
      // The range has to match the nine entries of shapes, since the index is used without a
      // further check. Index 0 and numbers above 15 go to the base class.
      if (Index >= 7 && Index <= 15) {
        p->SetStyle(shapes[Index - 7]);
        if (shapes[Index - 7] == psCircle) p->SetSize(8);
      } else {
        TCustomSeries::SetSubGallery(Series, Index);
      }
  }
}
