/*
 * Builds, publishes, copies and tears down a chart axis, and applies changes to its settings. The
 * collection passed to the constructor decides what the axis becomes: a sub-axis that follows a
 * master, or a member of the panel's axis list. Most setters hand their field to the panel when
 * there is one and write it directly otherwise. The value-to-pixel functions depend on flags such
 * as direction, so code that writes those flags directly calls SetCalcPosValue afterwards. The
 * label style, unless set explicitly, is worked out from the active series, and the depth axis
 * replaces that rule with its own.
 */
#include "chart/ChartAxis.h"

#include "chart/AxisPanel.h"
#include "chart/ChartException.h"
#include "chart/ChartLists.h"
#include "chart/PlotConst.h"
#include "chart/SharedEnumInfo.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_stream.h"

namespace {

// The collection an axis joins: none for the first six axes of a panel
// (its standard axes) and for an axis without a panel.
TCollection* CollectionFor(TCollection* Collection) {
  // The cast gives null both for a null collection and for one of another type; either way the
  // axis belongs to no collection.
  auto* axes = dynamic_cast<TChartCustomAxes*>(Collection);
  if (!axes || !axes->Panel()) return nullptr;
  // Sub-axes join their owner's collection however many axes the panel has, so this test must
  // precede the count of six.
  if (axes->OwnerAxis()) return Collection;
  // Runs in the base-class initialiser, before the new axis is added to the panel's list. With 5
  // axes listed, the one being built is the sixth and stays out of the collection; with 6 listed,
  // it is the seventh and joins.
  if (axes == axes->Panel()->GetCustomAxes() && axes->Panel()->GetAxes()->Count() < 6)
    return nullptr;
  return Collection;
}

}  // namespace

// The property table is built once, on the first call, and chained to the parent class. Several
// defaults repeat field initialisers in the header, such as 3 for MinorTickCount and 4 for
// TickLength, so change both places together. Settings with a Stored method decide for themselves
// whether they are written.
const TClassInfo* TChartAxis::Class() {
  using A = TChartAxis;
  static const TClassInfo* info =
      TClassDecl<A>("TChartAxis", TCollectionItem::Class())
          .Prop("Automatic", &A::GetAutomatic, &A::SetAutomatic)
          .Default(1)
          .Prop("AutomaticMaximum", &A::GetAutomaticMaximum, &A::SetAutomaticMaximum)
          .Default(1)
          .Prop("AutomaticMinimum", &A::GetAutomaticMinimum, &A::SetAutomaticMinimum)
          .Default(1)
          .Prop("Axis", &A::GetAxis, &A::SetAxis)
          .Prop("AxisValuesFormat", &A::GetAxisValuesFormat, &A::SetAxisValuesFormat)
          .Stored(&A::IsFormatStored)
          .Prop("DateTimeFormat", &A::GetDateTimeFormat, &A::SetDateTimeFormat)
          .Prop("ExactDateTime", &A::GetExactDateTime, &A::SetExactDateTime)
          .Default(1)
          .Prop("Grid", &A::GetGrid, &A::SetGrid)
          .Prop("GridCentered", &A::GetGridCentered, &A::SetGridCentered)
          .Default(0)
          .Prop("Increment", &A::GetIncrement, &A::SetDesiredIncrement)
          .Stored(&A::IsIncrementStored)
          .Prop("Inverted", &A::GetInverted, &A::SetInverted)
          .Default(0)
          .Prop("Horizontal", &A::GetHorizontal, &A::SetHorizontal)
          .Stored(&A::IsCustomStored)
          .Prop("OtherSide", &A::GetOtherSide, &A::SetOtherSide)
          .Stored(&A::IsCustomStored)
          .Prop("Labels", &A::GetLabelsVisible, &A::SetLabelsVisible)
          .Default(1)
          .Prop("LabelsFont", &A::GetLabelsFont, &A::SetLabelsFont)
          .Stored(false)
          .Prop("LabelsFormat", &A::GetLabelsFormat, &A::SetLabelsFormat)
          .Prop("LabelsAlternate", &A::GetLabelsAlternate, &A::SetLabelsAlternate)
          .Default(0)
          .Prop("LabelsAngle", &A::GetLabelsAngle, &A::SetLabelsAngle)
          .Default(0)
          .Enum("LabelsAlign", &A::GetLabelsAlign, &A::SetLabelsAlign, AxisLabelAlignInfo())
          .Default(alDefault)
          .Prop("LabelsBehind", &A::GetLabelsBehind, &A::SetLabelsBehind)
          .Default(0)
          .Prop("LabelsExponent", &A::GetLabelsExponent, &A::SetLabelsExponent)
          .Default(0)
          .Prop("LabelsGridIgnoresLabelSize", &A::GetLabelsGridIgnoresLabelSize,
                &A::SetLabelsGridIgnoresLabelSize)
          .Default(0)
          .Prop("LabelsMultiLine", &A::GetLabelsMultiLine, &A::SetLabelsMultiLine)
          .Default(0)
          .Prop("LabelsOnAxis", &A::GetLabelsOnAxis, &A::SetLabelsOnAxis)
          .Default(1)
          .Prop("LabelsSeparation", &A::GetLabelsSeparation, &A::SetLabelsSeparation)
          .Default(10)
          .Prop("LabelsSize", &A::GetLabelsSize, &A::SetLabelsSize)
          .Default(0)
          .Enum("LabelStyle", &A::GetLabelStyle, &A::SetLabelStyle, AxisLabelStyleInfo())
          .Default(talAuto)
          .Prop("Logarithmic", &A::GetLogarithmic, &A::SetLogarithmic)
          .Default(0)
          .Prop("LogarithmicBase", &A::GetLogarithmicBase, &A::SetLogarithmicBase)
          .Stored(&A::IsLogBaseStored)
          .Prop("Maximum", &A::GetMaximum, &A::SetMaximum)
          .Stored(&A::IsMaximumStored)
          .Prop("MaximumOffset", &A::GetMaximumOffset, &A::SetMaximumOffset)
          .Default(0)
          .Prop("MaximumRound", &A::GetMaximumRound, &A::SetMaximumRound)
          .Default(0)
          .Prop("Minimum", &A::GetMinimum, &A::SetMinimum)
          .Stored(&A::IsMinimumStored)
          .Prop("MinimumOffset", &A::GetMinimumOffset, &A::SetMinimumOffset)
          .Default(0)
          .Prop("MinimumRound", &A::GetMinimumRound, &A::SetMinimumRound)
          .Default(0)
          .Prop("MinorGrid", &A::GetMinorGrid, &A::SetMinorGrid)
          .Prop("MinorTickCount", &A::GetMinorTickCount, &A::SetMinorTickCount)
          .Default(3)
          .Prop("MinorTickLength", &A::GetMinorTickLength, &A::SetMinorTickLength)
          .Default(2)
          .Prop("MinorTicks", &A::GetMinorTicks, &A::SetMinorTicks)
          .Prop("StartPosition", &A::GetStartPosition, &A::SetStartPosition)
          .Stored(&A::IsStartStored)
          .Prop("EndPosition", &A::GetEndPosition, &A::SetEndPosition)
          .Stored(&A::IsEndStored)
          .Prop("PositionPercent", &A::GetPositionPercent, &A::SetPositionPercent)
          .Stored(&A::IsPercentStored)
          .Enum("PositionUnits", &A::GetPositionUnits, &A::SetPositionUnits, PlotUnitsInfo())
          .Default(muPercent)
          .Prop("RoundFirstLabel", &A::GetRoundFirstLabel, &A::SetRoundFirstLabel)
          .Default(1)
          .Prop("Shape", &A::GetShape, &A::SetShape)
          .Stored(&A::HasShape)
          .Prop("Title", &A::GetAxisTitle, &A::SetAxisTitle)
          .Prop("SubAxes", &A::GetSubAxes, &A::SetSubAxes)
          .Stored(&A::HasSubAxes)
          .Prop("TickInnerLength", &A::GetTickInnerLength, &A::SetTickInnerLength)
          .Default(0)
          .Prop("TickLength", &A::GetTickLength, &A::SetTickLength)
          .Default(4)
          .Prop("TickOnLabelsOnly", &A::GetTickOnLabelsOnly, &A::SetTickOnLabelsOnly)
          .Default(1)
          .Prop("Ticks", &A::GetTicks, &A::SetTicks)
          .Prop("TicksInner", &A::GetTicksInner, &A::SetTicksInner)
          .Prop("TitleSize", &A::GetTitleSize, &A::SetTitleSize)
          .Default(0)
          .Prop("Visible", &A::GetVisible, &A::SetVisible)
          .Default(1)
          .Prop("ZPosition", &A::GetZPosition, &A::SetZPosition)
          .Stored(&A::IsZPositionStored);
  return info;
}

// Always passes the panel's custom-axes collection, even for a standard axis, because the other
// constructor finds the panel through it. CollectionFor then decides whether the axis really
// joins.
TChartAxis::TChartAxis(TCustomAxisPanel* Chart)
    : TChartAxis(Chart ? static_cast<TCollection*>(Chart->GetCustomAxes()) : nullptr) {}

TChartAxis::TChartAxis(TCollection* Collection) : TCollectionItem(CollectionFor(Collection)) {
  auto* axes = dynamic_cast<TChartCustomAxes*>(Collection);
  TCustomAxisPanel* panel = axes ? axes->Panel() : nullptr;
  // True for an axis that CollectionFor kept out of a collection: one of the first six, or one
  // without a panel.
  FResizeChart = !GetCollection();
  if (axes && axes->OwnerAxis()) FMaster = axes->OwnerAxis();
  // Must come before the code below, which uses FGrid, one of the parts made here.
  Init(panel);
  // A sub-axis takes its direction and side from its master and starts without a grid. Init
  // already ran SetCalcPosValue with the default direction, so it has to run again. The early
  // return keeps sub-axes out of the panel's axis list, whose first six places mark the standard
  // axes.
  if (FMaster) {
    FHorizontal = FMaster->FHorizontal;
    FOtherSide = FMaster->FOtherSide;
    FGrid->SetVisible(false);
    SetCalcPosValue();
    return;
  }
  if (!panel) return;
  // The position in this list matters later: IsCustom treats index 6 and above as custom.
  panel->GetAxes()->Add(this);
  panel->ApplyThemeAxes(this);
}

void TChartAxis::Init(TCustomAxisPanel* Chart) {
  FParentChart = Chart;
  SetCalcPosValue();
  ISeriesList = std::make_unique<TCustomSeriesList>();
  CreateParts();
}

// All pens share one change handler. It reads FParentChart when called, not when created, and does
// nothing for an axis without a panel. It holds a bare pointer to this axis, so the parts must not
// outlive it; the axis owns them for that reason.
void TChartAxis::CreateParts() {
  TNotifyEvent changed = [this](TObject* Sender) {
    if (FParentChart) FParentChart->CanvasChanged(Sender);
  };
  FAxisItems = std::make_unique<TAxisItems>(this);
  FLabels = std::make_unique<TAxisLabels>(this);
  FTicks = std::make_unique<TTicks>(changed);
  FTicksInner = std::make_unique<TTicks>(changed);
  FMinorTicks = std::make_unique<TTicks>(changed);
  FGrid = std::make_unique<TAxisGridPen>(changed);
  FMinorGrid = std::make_unique<TPlotHiddenPen>(changed);
  FAxis = std::make_unique<TChartAxisPen>(changed);
}

// Sub-axes go first, while their master still exists. Series are detached before the axis leaves
// the panel's list. That list is used even while the panel is being destroyed, so the panel must
// keep it alive until its axes are gone.
TChartAxis::~TChartAxis() {
  FShape.reset();
  FSubAxes.reset();
  FMinorTicks.reset();
  FTicks.reset();
  FTicksInner.reset();
  FGrid.reset();
  FMinorGrid.reset();
  FAxis.reset();
  FAxisTitle.reset();
  FAxisItems.reset();
  FLabels.reset();
  DetachSeries();
  ISeriesList.reset();
  if (FParentChart) FParentChart->GetAxes()->Remove(this);
  Transform.reset();
  Tick.clear();
}

// Series that used this axis as a custom axis go back to the standard ones.
void TChartAxis::DetachSeries() {
  // Series are left alone while the whole panel is going away.
  if (!FParentChart || FParentChart->IsPanelDestroying()) return;
  for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
    TChartSeries* s = FParentChart->GetSeries(i);
    // Without this the series would keep a pointer to a freed axis. The horizontal and vertical
    // checks are separate because one series may refer to this axis in both roles.
    if (s->GetCustomHorizAxis() == this) {
      s->SetCustomHorizAxis(nullptr);
      s->SetHorizAxis(aBottomAxis);
    }
    if (s->GetCustomVertAxis() == this) {
      s->SetCustomVertAxis(nullptr);
      s->SetVertAxis(aLeftAxis);
    }
  }
}

// Copies fields directly instead of through the setters, so there is no repaint per field and
// copying FAutomatic does not overwrite the two automatic ends.
void TChartAxis::Assign(TPersistent* Source) {
  auto* a = dynamic_cast<TChartAxis*>(Source);
  if (!a) return TCollectionItem::Assign(Source);
  // Parts are copied into the existing objects, not replaced, so pointers handed out by the
  // getters stay valid.
  FAxis->Assign(a->FAxis.get());
  FAxisItems->CopyFrom(a->FAxisItems.get());
  FLabels->Assign(a->FLabels.get());
  FTicks->Assign(a->FTicks.get());
  FTicksInner->Assign(a->FTicksInner.get());
  FTitleSize = a->FTitleSize;
  FGrid->Assign(a->FGrid.get());
  FMinorTicks->Assign(a->FMinorTicks.get());
  FMinorGrid->Assign(a->FMinorGrid.get());
  FTickLength = a->FTickLength;
  FMinorTickLength = a->FMinorTickLength;
  FMinorTickCount = a->FMinorTickCount;
  FTickInnerLength = a->FTickInnerLength;
  FAxisValuesFormat = a->FAxisValuesFormat;
  FDesiredIncrement = a->FDesiredIncrement;
  FMaximumValue = a->FMaximumValue;
  FMaximumOffset = a->FMaximumOffset;
  FMaximumRound = a->FMaximumRound;
  FMinimumValue = a->FMinimumValue;
  FMinimumOffset = a->FMinimumOffset;
  FMinimumRound = a->FMinimumRound;
  FAutomatic = a->FAutomatic;
  FAutomaticMaximum = a->FAutomaticMaximum;
  FAutomaticMinimum = a->FAutomaticMinimum;
  // A source without a title passes null, which frees the title here; the shape below works the
  // same way.
  SetAxisTitle(a->FAxisTitle.get());
  FDateTimeFormat = a->FDateTimeFormat;
  FLogarithmic = a->FLogarithmic;
  FLogarithmicBase = a->FLogarithmicBase;
  FInverted = a->FInverted;
  FExactDateTime = a->FExactDateTime;
  FTickOnLabelsOnly = a->FTickOnLabelsOnly;
  IDepthAxis = a->IDepthAxis;
  FStartPosition = a->FStartPosition;
  FEndPosition = a->FEndPosition;
  FPositionPercent = a->FPositionPercent;
  FPosUnits = a->FPosUnits;
  FVisible = a->FVisible;
  FHorizontal = a->FHorizontal;
  FOtherSide = a->FOtherSide;
  SetShape(a->FShape.get());
  // A source whose sub-axes collection exists but is empty counts as having none, so the copy
  // drops its own collection too.
  SetSubAxes(a->HasSubAxes() ? a->FSubAxes.get() : nullptr);
  // Has to stay last, after the direction, logarithmic and depth flags have been copied.
  SetCalcPosValue();
}

void TChartAxis::DefineProperties(TFiler* Filer) {
  TCollectionItem::DefineProperties(Filer);
  // Items are written only when they are custom; automatic ones are made again by the label pass.
  Filer->DefineBinaryProperty(
      "Items", [this](TStream* S) { FAxisItems->ReadItems(S); },
      [this](TStream* S) { FAxisItems->WriteItems(S); }, !FAxisItems->GetAuto());
}

// Gives null for standard axes and for the panel's own custom axes, since only a sub-axes
// collection has an owner axis.
TChartAxis* TChartAxis::GetParentAxis() const {
  auto* axes = dynamic_cast<TChartCustomAxes*>(GetCollection());
  return axes ? axes->OwnerAxis() : nullptr;
}

// Sub-axes are not in the panel's list, so the parent is checked first. An axis missing from the
// list has index -1 and counts as not custom. This also decides whether Horizontal and OtherSide
// are stored.
bool TChartAxis::IsCustom() const {
  if (GetParentAxis()) return true;
  return FParentChart && FParentChart->GetAxes()->IndexOf(this) >= 6;
}

void TChartAxis::SetDepthAxis(bool Value) {
  IDepthAxis = Value;
  SetCalcPosValue();
}

// Writes the fields directly because the sub-axis' SetInverted would write back into its master.
// Limits and automatic flags are not passed on.
void TChartAxis::AssignToSub(TChartAxis* Axis) {
  Axis->FHorizontal = FHorizontal;
  Axis->FOtherSide = FOtherSide;
  Axis->FInverted = FInverted;
  Axis->FLogarithmic = FLogarithmic;
  Axis->FLogarithmicBase = FLogarithmicBase;
  Axis->SetCalcPosValue();
}

// Creates the title on first use, so call HasTitle to test for one without making it.
TChartAxisTitle* TChartAxis::GetAxisTitle() {
  if (FAxisTitle) return FAxisTitle.get();
  FAxisTitle = std::make_unique<TChartAxisTitle>(FParentChart);
  if (!FHorizontal) {
    // A vertical title reads at 90 degrees, or at 270 on the other side, but the panel's left axis
    // gets 90 whatever its side flag says. The angle is chosen only when the title is created;
    // changing the direction later does not turn it.
    const bool left = FParentChart && FParentChart->GetLeftAxis() == this;
    FAxisTitle->InitDefaultAngle(left || !FOtherSide ? 90 : 270);
  }
  return FAxisTitle.get();
}

// Null frees the title, so pointers from an earlier GetAxisTitle are then invalid.
void TChartAxis::SetAxisTitle(TChartAxisTitle* Value) {
  if (!Value) {
    FAxisTitle.reset();
    return;
  }
  GetAxisTitle()->Assign(Value);
}

TAxisBackShape* TChartAxis::GetShape() {
  if (!FShape) FShape = std::make_unique<TAxisBackShape>(FParentChart);
  return FShape.get();
}

void TChartAxis::SetShape(TAxisBackShape* Value) {
  if (!Value) {
    FShape.reset();
    return;
  }
  GetShape()->Assign(Value);
}

TChartCustomAxes* TChartAxis::GetSubAxes() {
  // Passing this axis as owner is what makes axes created in the collection find their master.
  if (!FSubAxes) FSubAxes = std::make_unique<TChartCustomAxes>(FParentChart, this);
  return FSubAxes.get();
}

void TChartAxis::SetSubAxes(TChartCustomAxes* Value) {
  if (!Value) {
    FSubAxes.reset();
    return;
  }
  GetSubAxes()->Assign(Value);
}

bool TChartAxis::HasSubAxes() const { return FSubAxes && FSubAxes->Count() > 0; }

// ---------------- setters that repaint ----------------

bool TChartAxis::PanelReading() const { return FParentChart && FParentChart->IsPanelLoading(); }

// The field goes to the panel by reference so that the panel can compare, store and react in one
// place. The three helpers below follow the same pattern for other types.
void TChartAxis::RepaintBool(bool& Field, bool Value) {
  if (FParentChart)
    FParentChart->SetBooleanProperty(Field, Value);
  else
    Field = Value;
}

void TChartAxis::RepaintInt(int& Field, int Value) {
  if (FParentChart)
    FParentChart->SetIntegerProperty(Field, Value);
  else
    Field = Value;
}

void TChartAxis::RepaintDouble(double& Field, double Value) {
  if (FParentChart)
    FParentChart->SetDoubleProperty(Field, Value);
  else
    Field = Value;
}

void TChartAxis::RepaintString(std::string& Field, const std::string& Value) {
  if (FParentChart)
    FParentChart->SetStringProperty(Field, Value);
  else
    Field = Value;
}

void TChartAxis::SetAutomatic(bool Value) {
  RepaintBool(FAutomatic, Value);
  // While a panel loads, the two ends keep their own values; otherwise reading Automatic could
  // overwrite an end that is stored separately.
  if (PanelReading()) return;
  FAutomaticMinimum = Value;
  FAutomaticMaximum = Value;
}

// Keeps FAutomatic true only while both ends are automatic. Starting with both false, setting the
// maximum to true leaves FAutomatic false; setting the minimum to true as well turns it on.
void TChartAxis::SetAutomaticMaximum(bool Value) {
  RepaintBool(FAutomaticMaximum, Value);
  if (!Value)
    FAutomatic = false;
  else if (FAutomaticMinimum)
    FAutomatic = true;
}

void TChartAxis::SetAutomaticMinimum(bool Value) {
  RepaintBool(FAutomaticMinimum, Value);
  if (!Value)
    FAutomatic = false;
  else if (FAutomaticMaximum)
    FAutomatic = true;
}

void TChartAxis::SetInverted(bool Value) {
  // Sets the master's field directly, so its own setter, and any override of it, does not run.
  if (FMaster) FMaster->FInverted = Value;
  RepaintBool(FInverted, Value);
}

void TChartAxis::SetHorizontal(bool Value) {
  RepaintBool(FHorizontal, Value);
  // Needs the new direction already stored, so keep this after the assignment.
  SetCalcPosValue();
}

void TChartAxis::SetOtherSide(bool Value) { RepaintBool(FOtherSide, Value); }
void TChartAxis::SetAxisValuesFormat(const std::string& Value) {
  RepaintString(FAxisValuesFormat, Value);
}
void TChartAxis::SetDateTimeFormat(const std::string& Value) {
  RepaintString(FDateTimeFormat, Value);
}
void TChartAxis::SetExactDateTime(bool Value) { RepaintBool(FExactDateTime, Value); }
void TChartAxis::SetMaximumOffset(int Value) { RepaintInt(FMaximumOffset, Value); }
void TChartAxis::SetMinimumOffset(int Value) { RepaintInt(FMinimumOffset, Value); }
void TChartAxis::SetMaximumRound(bool Value) { RepaintBool(FMaximumRound, Value); }
void TChartAxis::SetMinimumRound(bool Value) { RepaintBool(FMinimumRound, Value); }
void TChartAxis::SetMinorTickCount(int Value) { RepaintInt(FMinorTickCount, Value); }
void TChartAxis::SetMinorTickLength(int Value) { RepaintInt(FMinorTickLength, Value); }
void TChartAxis::SetTickInnerLength(int Value) { RepaintInt(FTickInnerLength, Value); }
void TChartAxis::SetTickLength(int Value) { RepaintInt(FTickLength, Value); }
void TChartAxis::SetTickOnLabelsOnly(bool Value) { RepaintBool(FTickOnLabelsOnly, Value); }
void TChartAxis::SetTitleSize(int Value) { RepaintInt(FTitleSize, Value); }
void TChartAxis::SetVisible(bool Value) { RepaintBool(FVisible, Value); }
void TChartAxis::SetStartPosition(double Value) { RepaintDouble(FStartPosition, Value); }
void TChartAxis::SetEndPosition(double Value) { RepaintDouble(FEndPosition, Value); }
void TChartAxis::SetPositionPercent(double Value) { RepaintDouble(FPositionPercent, Value); }

void TChartAxis::SetPositionUnits(TPlotUnits Value) {
  // There is no panel helper for this type here, so the setter itself skips unchanged values to
  // avoid a needless redraw.
  if (FPosUnits == Value) return;
  FPosUnits = Value;
  if (FParentChart) FParentChart->Invalidate();
}

void TChartAxis::SetZPosition(double Value) {
  RepaintDouble(FZPosition, Value);
  if (FZPosition == 0) FZPosition = 0.01;
}

// The default depends on the side: 100 on the other side, about zero on the normal one. A depth
// axis never stores this setting.
bool TChartAxis::IsZPositionStored() const {
  if (IDepthAxis) return false;
  return FOtherSide ? FZPosition != 100 : FZPosition > 0.011;
}

// ---------------- labels ----------------

TAxisLabelStyle TChartAxis::CalcLabelStyle() {
  const TAxisLabelStyle style = FLabels->GetStyle();
  return style == talAuto ? InternalCalcLabelStyle() : style;
}

TAxisLabelStyle TChartAxis::InternalCalcLabelStyle() {
  // A sub-axis uses the style of its parent; the call is virtual and climbs until it reaches an
  // axis without a parent.
  if (TChartAxis* parent = GetParentAxis()) return parent->InternalCalcLabelStyle();
  TAxisLabelStyle result = talNone;
  if (!FParentChart) return result;
  for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
    TChartSeries* s = FParentChart->GetSeries(i);
    if (!s->GetActive() || !s->AssociatedToAxis(this)) continue;
    result = s->AxisLabelStyle(this);
    // The first associated series wanting something other than talValue decides. Styles talValue,
    // talText, talValue give talText, and the third series is not asked. If all want talValue the
    // result is talValue; with no active associated series it stays talNone.
    if (result != talValue) break;
  }
  return result;
}

// ---------------- depth axis ----------------

const TClassInfo* TChartDepthAxis::Class() {
  using A = TChartDepthAxis;
  static const TClassInfo* info =
      TClassDecl<A>("TChartDepthAxis", TChartAxis::Class())
          .Prop("LabelsAsSeriesTitles", &A::GetLabelsAsSeriesTitles, &A::SetLabelsAsSeriesTitles)
          .Default(1)
          .Prop("Visible", &A::GetVisible, &A::SetVisible)
          .Default(0);
  return info;
}

// Neither constructor sets IDepthAxis; it stays false until SetDepthAxis is called.
TChartDepthAxis::TChartDepthAxis(TCustomAxisPanel* Chart) : TChartAxis(Chart) {}
TChartDepthAxis::TChartDepthAxis(TCollection* Collection) : TChartAxis(Collection) {}

// Repeats the pattern of RepaintBool, which is private to the base class.
void TChartDepthAxis::SetLabelsAsSeriesTitles(bool Value) {
  if (GetParentChart())
    GetParentChart()->SetBooleanProperty(FLabelsAsTitles, Value);
  else
    FLabelsAsTitles = Value;
}

// Unlike the base version, this looks at every active series, associated or not, until one has
// real depth values, and falls back to talText, even without a chart.
TAxisLabelStyle TChartDepthAxis::InternalCalcLabelStyle() {
  TCustomAxisPanel* chart = GetParentChart();
  if (!chart) return talText;
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    TChartSeries* s = chart->GetSeries(i);
    if (!s->GetActive()) continue;
    // Either the series says it has Z values or its Z range is not a single point: a range of 0 to
    // 3 gives talValue, while 0 to 0 without the flag moves on to the next series.
    if (s->HasZValues || s->MaxZValue() != s->MinZValue()) return talValue;
  }
  return talText;
}

void TChartDepthAxis::SetInverted(bool Value) {
  TChartAxis::SetInverted(Value);
  TCustomAxisPanel* chart = GetParentChart();
  if (!chart) return;
  TChartAxis* other = this == chart->GetDepthAxis()
                          ? static_cast<TChartAxis*>(chart->GetDepthTopAxis())
                          : chart->GetDepthAxis();
  // Writes only the partner's flag. Calling its SetInverted would call back into this axis, and
  // the two would recurse without end.
  if (other && other != this) other->InternalSetInverted(Value);
}
