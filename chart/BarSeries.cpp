// The bar series' settings: construction, published properties, keeping
// the bar series of one chart in the same mode, copying, the legend and the
// gallery variants with their sample values.

#include "chart/BarSeries.h"

#include "chart/AxisPanel.h"
#include "chart/Callout.h"
#include "chart/CustomSeries.h"
#include "chart/PlotConst.h"
#include "chart/PlotGradient.h"
#include "chart/PlotShadow.h"
#include "chart/SeriesMarks.h"
#include "platform/rtl/RttiDecl.h"

namespace {

// The names stand in the order of TBarStyle, so a name's position equals its enumerator's value:
// bsRectangle is 0 and bsRoundRectangle is 14. A style added to the enum needs its name at the
// same place here.
const TEnumInfo& BarStyleInfo() {
  static const TEnumInfo info(
      "TBarStyle", {"bsRectangle", "bsPyramid", "bsInvPyramid", "bsCilinder", "bsEllipse",
                    "bsArrow", "bsRectGradient", "bsCone", "bsBevel", "bsSlantCube", "bsDiamond",
                    "bsInvArrow", "bsInvCone", "bsCustom", "bsRoundRectangle"});
  return info;
}

// Same order as TMultiBar, which ends with mbSideAll (4) and mbSelfStack (5).
const TEnumInfo& MultiBarInfo() {
  static const TEnumInfo info(
      "TMultiBar", {"mbNone", "mbSide", "mbStacked", "mbStacked100", "mbSideAll", "mbSelfStack"});
  return info;
}

const TEnumInfo& BarRoundInfo() {
  static const TEnumInfo info("TBarRound", {"brNone", "brAtValue", "brBothEnds"});
  return info;
}

const TEnumInfo& MarksLocationInfo() {
  static const TEnumInfo info("TMarksLocation", {"mlStart", "mlCenter", "mlEnd"});
  return info;
}

}  // namespace

// ---------------- type information ----------------

const TClassInfo* TCustomBarSeries::Class() {
  using S = TCustomBarSeries;
  // Built once, on the first call, after the parent's class information that it refers to. Each
  // default repeats the initial value of its field in the header, such as 70 for FBarWidthPercent,
  // so the two have to change together.
  static const TClassInfo* info =
      TClassDecl<S>("TCustomBarSeries", TChartSeries::Class())
          .Prop("AutoBarSize", &S::GetAutoBarSize, &S::SetAutoBarSize)
          .Default(0)
          .Prop("AutoMarkPosition", &S::GetAutoMarkPosition, &S::SetAutoMarkPosition)
          .Stored(false)
          .Prop("BarBrush", &S::GetBarBrush, &S::SetBarBrush)
          .Prop("BarPen", &S::GetBarPen, &S::SetBarPen)
          .Enum("BarRound", &S::GetBarRound, &S::SetBarRound, BarRoundInfo())
          .Default(brAtValue)
          .Enum("BarStyle", &S::GetBarStyleProp, &S::SetBarStyle, BarStyleInfo())
          .Default(bsRectangle)
          .Prop("BarWidthPercent", &S::GetBarWidthPercent, &S::SetBarWidthPercent)
          .Default(70)
          .Prop("BevelSize", &S::GetBevelSize, &S::SetBevelSize)
          .Default(1)
          .Prop("ConePercent", &S::GetConePercent, &S::SetConePercent)
          .Default(0)
          .Prop("Dark3D", &S::GetDark3D, &S::SetDark3D)
          .Default(1)
          .Prop("DarkPen", &S::GetDarkPen, &S::SetDarkPen)
          .Default(0)
          .Prop("DepthPercent", &S::GetDepthPercent, &S::SetDepthPercent)
          .Default(100)
          .Prop("Emboss", &S::GetEmboss, &S::SetEmboss)
          .Prop("Gradient", &S::GetGradient, &S::SetGradient)
          .Prop("GradientRelative", &S::GetGradientRelative, &S::SetGradientRelative)
          .Default(0)
          .Enum("MarksLocation", &S::GetMarksLocation, &S::SetMarksLocation, MarksLocationInfo())
          .Default(mlEnd)
          .Prop("MarksOnBar", &S::GetMarksOnBar, &S::SetMarksOnBar)
          .Default(0)
          .Enum("MultiBar", &S::GetMultiBar, &S::SetMultiBar, MultiBarInfo())
          .Default(mbSide)
          .Prop("OffsetPercent", &S::GetOffsetPercent, &S::SetOffsetPercent)
          .Default(0)
          .Prop("RoundSize", &S::GetRoundSize, &S::SetRoundSize)
          .Default(16)
          .Prop("SelfStack", &S::GetSelfStack, &S::SetSelfStack)
          .Prop("Shadow", &S::GetShadow, &S::SetShadow)
          .Prop("SideMargins", &S::GetSideMargins, &S::SetSideMargins)
          .Default(1)
          .Prop("Sides", &S::GetSides, &S::SetSides)
          .Default(32)
          .Prop("StackGroup", &S::GetStackGroup, &S::SetStackGroup)
          .Default(0)
          .Prop("TickLines", &S::GetTickLines, &S::SetTickLines)
          .Stored(&S::HasTickLines)
          .Prop("UseYOrigin", &S::GetUseYOrigin, &S::SetUseYOrigin)
          .Default(1)
          .Prop("YOrigin", &S::GetYOrigin, &S::SetYOrigin)
          .Event<S>("OnGetBarStyle", &S::OnGetBarStyle);
  return info;
}

const TClassInfo* TBarSeries::Class() {
  using S = TBarSeries;
  // CustomBarWidth is the inherited FCustomBarSize under another name; 0 means that CalcBarWidth
  // works out the thickness.
  static const TClassInfo* info =
      TClassDecl<S>("TBarSeries", TCustomBarSeries::Class())
          .Prop("CustomBarWidth", &S::GetCustomBarWidth, &S::SetCustomBarWidth)
          .Default(0);
  return info;
}

const TClassInfo* THorizBarSeries::Class() {
  using S = THorizBarSeries;
  // The same FCustomBarSize as in TBarSeries, published as a height because these bars are
  // measured vertically.
  static const TClassInfo* info =
      TClassDecl<S>("THorizBarSeries", TCustomBarSeries::Class())
          .Prop("CustomBarHeight", &S::GetCustomBarHeight, &S::SetCustomBarHeight)
          .Default(0);
  return info;
}

// ---------------- construction ----------------

TCustomBarSeries::TCustomBarSeries(TComponent* AOwner) : TChartSeries(AOwner) {
  FEmboss = std::make_unique<TPlotEmboss>(ChangedCallback());
  // Visibility and size are read back and passed in again, so only the colour changes to gray; the
  // shadow below gets the same treatment.
  FEmboss->InitValues(FEmboss->GetVisible(), clGray, FEmboss->GetSize());
  FShadow = std::make_unique<TPlotShadow>(ChangedCallback());
  FShadow->InitValues(FShadow->GetVisible(), clGray, FShadow->GetSize());
  FSelfStack = std::make_unique<TSelfStack>(this);
  FBrush->GetGradient()->SetVisible(false);
  TSeriesMarks* marks = GetMarks();
  // The default is moved together with the value, here and for the callout length, so a fresh
  // series has marks that equal their defaults.
  marks->DefaultVisible = true;
  marks->SetVisible(true);
  marks->SetOnTop(true);
  marks->GetCallout()->DefaultLength = 20;
  marks->GetCallout()->SetLength(20);
}

// The destructor lives in this file because the header only forward declares the owned types, and
// unique_ptr needs them complete to delete them. The parts go before the inherited destructor
// runs, while the series their callbacks point to still exists.
TCustomBarSeries::~TCustomBarSeries() {
  FSelfStack.reset();
  FEmboss.reset();
  FShadow.reset();
  FTickLines.reset();
}

TBarSeries::TBarSeries(TComponent* AOwner) : TCustomBarSeries(AOwner) {
  FBrush->GetGradient()->SetDirection(gdTopBottom);
  MandatoryValueList->SetName(PlotMsg_ValuesBar);
}

THorizBarSeries::THorizBarSeries(TComponent* AOwner) : TCustomBarSeries(AOwner) {
  SetHorizontal();
  // The values of this series lie along X and its categories along Y. The ascending order
  // therefore belongs to the Y list, and X stays in the order of entry.
  XValues()->SetOrder(loNone);
  YValues()->SetOrder(loAscending);
  FBrush->GetGradient()->SetDirection(gdLeftRight);
  MandatoryValueList->SetName(PlotMsg_ValuesBar);
}

// Null without a parent and also when the parent is a panel of another kind, so callers test the
// result before using it.
TCustomAxisPanel* TCustomBarSeries::Chart() const {
  return dynamic_cast<TCustomAxisPanel*>(GetParentChart());
}

// ---------------- properties ----------------

bool TCustomBarSeries::GetAutoMarkPosition() const {
  // Asks MarksIfAny, so that reading the property does not create marks; a series without them
  // answers true.
  return MarksIfAny() ? MarksIfAny()->GetAutoPosition() : true;
}

void TCustomBarSeries::SetAutoMarkPosition(bool Value) { GetMarks()->SetAutoPosition(Value); }

void TCustomBarSeries::SetBarRound(TBarRound Value) {
  if (FBarRound == Value) return;
  FBarRound = Value;
  Repaint();
}

void TCustomBarSeries::SetBarStyle(TBarStyle Value) {
  if (FBarStyle == Value) return;
  FBarStyle = Value;
  // Plain rectangles turn the gradient off, but no other style turns it on: whoever wants one
  // calls SetVisible afterwards, as PrepareForGallery does. Setting bsRectangle again returns
  // above and leaves the gradient alone.
  if (Value == bsRectangle) FBrush->GetGradient()->SetVisible(false);
  Repaint();
}

void TCustomBarSeries::SetMarksLocation(TMarksLocation Value) {
  if (FMarksLocation == Value) return;
  FMarksLocation = Value;
  Repaint();
}

void TCustomBarSeries::SetMultiBar(TMultiBar Value) {
  if (FMultiBar == Value) return;
  FMultiBar = Value;
  // The mode must agree among the bar series of a chart, since each works out its slot from its
  // own FMultiBar. SetOtherBars writes the fields directly, so the setters do not call each other
  // in a circle.
  SetOtherBars(true);
  Repaint();
}

void TCustomBarSeries::SetSideMargins(bool Value) {
  SetBooleanProperty(FSideMargins, Value);
  // Runs even when the value did not change, which also brings the other series into line.
  SetOtherBars(true);
}

// These setters copy into the object the series owns instead of replacing it, so a pointer
// obtained from the getter stays valid.
void TCustomBarSeries::SetEmboss(TPlotEmboss* Value) { FEmboss->Assign(Value); }
void TCustomBarSeries::SetShadow(TPlotShadow* Value) { FShadow->Assign(Value); }
void TCustomBarSeries::SetSelfStack(TSelfStack* Value) { FSelfStack->Assign(Value); }
TPlotGradient* TCustomBarSeries::GetGradient() const { return FBrush->GetGradient(); }
void TCustomBarSeries::SetGradient(TPlotGradient* Value) { FBrush->GetGradient()->Assign(Value); }

TPlotHiddenPen* TCustomBarSeries::GetTickLines() const {
  // Reading creates the pen, and from then on HasTickLines is true, which decides whether the
  // property is stored. Code that only wants to know whether there is a pen should ask
  // HasTickLines.
  if (!FTickLines) {
    // The getter is const but the pen's change callback needs a series it can modify. The callback
    // keeps this raw pointer, so the pen must not outlive the series.
    auto* self = const_cast<TCustomBarSeries*>(this);
    FTickLines =
        std::make_unique<TPlotHiddenPen>([self](TObject* Sender) { self->CanvasChanged(Sender); });
    FTickLines->InitEndStyle(esFlat);
  }
  return FTickLines.get();
}

void TCustomBarSeries::SetTickLines(TPlotHiddenPen* Value) {
  // AssignFormatting relies on this branch: a source without tick lines removes them here too,
  // rather than leaving an old pen behind.
  if (!Value) {
    FTickLines.reset();
    return;
  }
  GetTickLines()->Assign(Value);
}

// ---------------- the bar series of one chart ----------------

void TCustomBarSeries::SetOtherBars(bool Propagate) {
  TCustomAxisPanel* chart = Chart();
  if (!chart) return;
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    auto* s = dynamic_cast<TCustomBarSeries*>(chart->GetSeries(i));
    // Takes in this series' class and classes derived from it. Vertical and horizontal bars in one
    // chart therefore keep separate modes.
    if (!s || !s->ClassType()->InheritsFrom(ClassType())) continue;
    // The first match decides and ends the search. It may be this series itself, in which case its
    // mode stays as it was; otherwise the newcomer gives up its own mode.
    if (!Propagate) {
      FMultiBar = s->FMultiBar;
      FSideMargins = s->FSideMargins;
      // In a self-stack every bar starts where earlier points end, so all points count as visible
      // and the usual search is switched off.
      CalcVisiblePoints = FMultiBar != mbSelfStack;
      return;
    }
    s->FMultiBar = FMultiBar;
    s->FSideMargins = FSideMargins;
    s->CalcVisiblePoints = FMultiBar != mbSelfStack;
  }
}

void TCustomBarSeries::SetParentChart(TChartSeriesPanel* Value) {
  // The inherited call comes first because SetOtherBars finds the siblings through the new parent.
  // When the series leaves its chart there is no parent, and SetOtherBars returns at once.
  TChartSeries::SetParentChart(Value);
  SetOtherBars(false);
}

// ---------------- copying ----------------

void TCustomBarSeries::Assign(TPersistent* Source) {
  // A source that is not a bar series skips this block and gets only the inherited copy. The
  // fields are written without their setters, so these lines neither repaint nor pass MultiBar to
  // the siblings.
  if (auto* s = dynamic_cast<TCustomBarSeries*>(Source)) {
    FBarStyle = s->FBarStyle;
    FMultiBar = s->FMultiBar;
    FOrigin = s->FOrigin;
    FSelfStack->Assign(s->FSelfStack.get());
    FStackGroup = s->FStackGroup;
    FUseOrigin = s->FUseOrigin;
  }
  TChartSeries::Assign(Source);
}

void TCustomBarSeries::AssignFormatting(TChartSeries* Source) {
  auto* s = dynamic_cast<TCustomBarSeries*>(Source);
  // Another kind of series has no bar settings to offer, so only the common formatting is taken.
  if (!s) {
    TChartSeries::AssignFormatting(Source);
    return;
  }
  FBarWidthPercent = s->FBarWidthPercent;
  FBarRound = s->FBarRound;
  FBevelSize = s->FBevelSize;
  FConePercent = s->FConePercent;
  FCustomBarSize = s->FCustomBarSize;
  FDark3D = s->FDark3D;
  FDarkPen = s->FDarkPen;
  FDepthPercent = s->FDepthPercent;
  FEmboss->Assign(s->FEmboss.get());
  FGradientRelative = s->FGradientRelative;
  FMarksLocation = s->FMarksLocation;
  FMarksOnBar = s->FMarksOnBar;
  FOffsetPercent = s->FOffsetPercent;
  FRoundSize = s->FRoundSize;
  FShadow->Assign(s->FShadow.get());
  FSideMargins = s->FSideMargins;
  // Passes the field and not GetTickLines, which would create a pen in the source just by being
  // asked.
  SetTickLines(s->FTickLines.get());
  TChartSeries::AssignFormatting(Source);
}

// ---------------- legend ----------------

void TCustomBarSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor,
                                           TBrushStyle& BrushStyle) {
  PrepareBarPen(ValueIndex);
  BrushStyle = FBrush->GetStyle();
  BackColor = FBrush->GetColor();
  // This one colour value is replaced by the chart's background colour; without a chart it is
  // passed on unchanged.
  if (BackColor == TColor(0x20000000) && Chart()) BackColor = Chart()->GetBackColor();
}

void TCustomBarSeries::DrawLegendShape(int ValueIndex, const TRect& Rect) {
  // The brush image has to be on the canvas before the inherited method paints the legend shape
  // with it.
  if (FBrush->HasGraphic() && Chart())
    Chart()->GetCanvas()->GetBrush()->SetImage(FBrush->GetImage());
  TChartSeries::DrawLegendShape(ValueIndex, Rect);
}

// ---------------- gallery and sample values ----------------

void TCustomBarSeries::PrepareForGallery() {
  TChartSeries::PrepareForGallery();
  SetBarWidthPercent(85);
  SetBarStyle(bsRectGradient);
  GetGradient()->SetVisible(true);
  // Through SetOtherBars this also puts the chart's other bar series into mbNone.
  SetMultiBar(mbNone);
  SetDarkPen(130);
}

void TCustomBarSeries::CreateSubGallery(
    const std::function<void(const std::string& Name)>& AddSubChart) {
  // SetSubGallery identifies the variants by position, so the order here is fixed: Colors 1,
  // Pyramid 2, Ellipse 3, InvPyramid 4, Stack 5, Stack100 6, SelfStack 7, Sides 8 and SideAll 9.
  // Without the three stacks, Sides becomes 5 and SideAll 6.
  TChartSeries::CreateSubGallery(AddSubChart);
  for (const std::string* t :
       {&PlotMsg_Colors, &PlotMsg_Pyramid, &PlotMsg_Ellipse, &PlotMsg_InvPyramid})
    AddSubChart(*t);
  if (SubGalleryStack())
    for (const std::string* t : {&PlotMsg_Stack, &PlotMsg_Stack100, &PlotMsg_SelfStack})
      AddSubChart(*t);
  AddSubChart(PlotMsg_Sides);
  AddSubChart(PlotMsg_SideAll);
}

void TCustomBarSeries::SetSubGallery(TChartSeries* Series, int Index) {
  auto* s = dynamic_cast<TCustomBarSeries*>(Series);
  if (!s) return;
  switch (Index) {
    case 0:
      return;
    case 1:
      s->SetColorEachPoint(true);
      return;
    case 2:
      s->SetBarStyle(bsPyramid);
      return;
    case 3:
      s->SetBarStyle(bsEllipse);
      return;
    case 4:
      s->SetBarStyle(bsInvPyramid);
      return;
    default:
      break;
  }
  TCustomAxisPanel* chart = s->Chart();
  // The remaining variants show several series together, so a lone series gets a partner of its
  // own class, both with two sample points.
  if (chart && chart->SeriesCount() == 1) {
    s->FillSampleValues(2);
    s->SetColorEachPoint(false);
    s->GetMarks()->SetVisible(false);
    // Creating through the class information gives the partner the exact class of s, which is what
    // makes the static_cast valid and lets the two share categories.
    auto* other = static_cast<TCustomBarSeries*>(s->ClassType()->Create(chart->GetOwner()));
    other->SetName(PlotGetUniqueName(chart->GetOwner(), "Series"));
    chart->AddSeries(other);
    other->SetTitle("");
    other->FillSampleValues(2);
    other->SetColorEachPoint(false);
    other->GetMarks()->SetVisible(false);
    other->GetGradient()->SetVisible(true);
    other->SetBarWidthPercent(s->FBarWidthPercent);
    // The partner gets the index before the shift below, because its own call shifts it again. The
    // chart now holds two series, so that call does not add a third.
    other->SetSubGallery(other, Index);
  }
  // Closes the gap left by the missing stack variants: Sides arrives as 5, becomes 8 and selects
  // modes[3], which is mbSide. An index outside 5 to 9 goes to the inherited method.
  if (!SubGalleryStack()) Index += 3;
  static const TMultiBar modes[] = {mbStacked, mbStacked100, mbSelfStack, mbSide, mbSideAll};
  if (Index >= 5 && Index <= 9)
    s->SetMultiBar(modes[Index - 5]);
  else
    TChartSeries::SetSubGallery(Series, Index);
}

int TCustomBarSeries::NumSampleValues() const {
  TCustomAxisPanel* chart = Chart();
  if (!chart || chart->SeriesCount() <= 1) return 6;
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    auto* s = dynamic_cast<TCustomBarSeries*>(chart->GetSeries(i));
    // Takes the count of the first other bar series that has points, so the samples of both fill
    // the same categories; 6 is used when there is none.
    if (s && s != this && s->Count() > 0) return s->Count();
  }
  return 6;
}

void TCustomBarSeries::AddSampleValues(int NumValues, bool OnlyMandatory) {
  bool ownX = false;
  if (TCustomAxisPanel* chart = Chart())
    for (int i = 0; i < chart->SeriesCount() && !ownX; ++i) {
      TChartSeries* s = chart->GetSeries(i);
      // Only series of exactly the same class are compared, as only those share categories with
      // this one.
      if (s == this || s->ClassType() != ClassType()) continue;
      // Categories 0, 1, 2 equal the point indexes and leave ownX false; 0, 1, 5 set it. Only in
      // the second case does the caller's OnlyMandatory count, otherwise the inherited method is
      // asked for the mandatory values alone.
      for (int k = 0; k < s->Count(); ++k)
        if (s->NotMandatoryValueList->GetValue(k) != k) ownX = true;
    }
  TChartSeries::AddSampleValues(NumValues, ownX ? OnlyMandatory : true);
}

int TCustomBarSeries::AddBar(double AValue, const std::string& ALabel, TColor AColor) {
  return Add(AValue, ALabel, AColor);
}
