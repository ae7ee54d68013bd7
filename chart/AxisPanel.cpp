/*
 * Keeps a chart's series, axes, page state and palette together and answers the questions that
 * series and axes put to them. A joining series passes through InternalAddSeries, which gives it
 * the theme's look, lists it and then tells listeners; RemoveSeries and FreeAllSeries undo this.
 * Nearly every query walks the same series list, whose order decides which series wins a tie,
 * fills a legend row or answers for an axis. Mouse handling sets the hover index of axis labels
 * and series, and leaving the panel resets it. Streaming and Assign carry the settings, while the
 * axes have to exist from the constructor until the series are gone.
 */
#include "chart/AxisPanel.h"

#include <algorithm>

#include "chart/ChartException.h"
#include "chart/ChartSeriesTypes.h"
#include "chart/LegendSymbol.h"
#include "chart/PlotConst.h"
#include "chart/PlotFunction.h"
#include "chart/PlotHover.h"
#include "chart/PlotPalette.h"
#include "chart/PlotRoutines.h"
#include "chart/SeriesSources.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_stream.h"

// The description is built once, on the first call, and shared by later calls. The Default values
// have to agree with the field initialisers in the class (15 for F3DPercent, true for the flags),
// because a value equal to its default is left out of a stream and then comes from the initialiser
// on loading. CustomAxes and SeriesGroups are stored only when they have elements.
const TClassInfo* TCustomAxisPanel::Class() {
  using P = TCustomAxisPanel;
  static const TClassInfo* info =
      TClassDecl<P>("TCustomAxisPanel", TCustomPlotPanelExtended::Class())
          .Prop("AxisBehind", &P::GetAxisBehind, &P::SetAxisBehind)
          .Default(1)
          .Prop("AxisVisible", &P::GetAxisVisible, &P::SetAxisVisible)
          .Default(1)
          .Prop("BottomAxis", &P::GetBottomAxis, &P::SetBottomAxis)
          .Prop("TopAxis", &P::GetTopAxis, &P::SetTopAxis)
          .Prop("LeftAxis", &P::GetLeftAxis, &P::SetLeftAxis)
          .Prop("RightAxis", &P::GetRightAxis, &P::SetRightAxis)
          .Prop("DepthAxis", &P::GetDepthAxis, &P::SetDepthAxis)
          .Prop("DepthTopAxis", &P::GetDepthTopAxis, &P::SetDepthTopAxis)
          .Prop("Chart3DPercent", &P::GetChart3DPercent, &P::SetChart3DPercent)
          .Default(15)
          .Prop("ClipPoints", &P::GetClipPoints, &P::SetClipPoints)
          .Default(1)
          .Prop("CustomAxes", &P::GetCustomAxes, &P::SetCustomAxes)
          .Stored(&P::HasCustomAxes)
          .Prop("Pages", &P::GetPages, &P::SetPages)
          .Prop("SeriesGroups", &P::GetSeriesGroups, &P::SetSeriesGroups)
          .Stored(&P::HasSeriesGroups)
          .Prop("View3DWalls", &P::GetView3DWalls, &P::SetView3DWalls)
          .Default(1);
  return info;
}

// The lists are made before the axes, whose constructors receive this panel. AutoRepaint stays off
// until all six standard axes exist and are set up.
TCustomAxisPanel::TCustomAxisPanel(TComponent* AOwner) : TCustomPlotPanelExtended(AOwner) {
  AutoRepaint = false;
  FAxes = std::make_unique<TChartAxes>(this);
  FCustomAxes = std::make_unique<TChartCustomAxes>(this);
  FSeriesList = std::make_unique<TChartSeriesList>(this);
  FPage = std::make_unique<TChartPage>(this);

  FBottomAxis = MakeAxis("Bottom", false);
  FBottomAxis->SetHorizontal(true);
  FTopAxis = MakeAxis("Top", false);
  FTopAxis->SetHorizontal(true);
  FTopAxis->SetOtherSide(true);
  FTopAxis->SetZPosition(100);
  FTopAxis->GetGrid()->InitZ(100);
  FLeftAxis = MakeAxis("Left", false);
  FRightAxis = MakeAxis("Right", false);
  FRightAxis->SetOtherSide(true);
  FRightAxis->SetZPosition(100);
  FRightAxis->GetGrid()->InitZ(100);
  // The cast holds because MakeAxis creates a TChartDepthAxis whenever Depth is true.
  FDepthAxis = static_cast<TChartDepthAxis*>(MakeAxis("Depth", true));
  FDepthAxis->SetVisible(false);
  FDepthAxis->SetDepthAxis(true);
  FDepthAxis->SetOtherSide(true);
  // This axis is not moved to the other side, which keeps it opposite FDepthAxis.
  FDepthTopAxis = static_cast<TChartDepthAxis*>(MakeAxis("DepthTop", true));
  FDepthTopAxis->SetVisible(false);
  FDepthTopAxis->SetDepthAxis(true);
  AutoRepaint = true;
}

TChartAxis* TCustomAxisPanel::MakeAxis(const char* ID, bool Depth) {
  TChartAxis* axis = Depth ? new TChartDepthAxis(this) : new TChartAxis(this);
  axis->IAxisID = ID;
  return axis;
}

// The series go first, since detaching them still works through the series list and the panel. The
// list itself goes last. The six axis pointers are plain pointers and must not be used once the
// axes are cleared.
TCustomAxisPanel::~TCustomAxisPanel() {
  FreeAllSeries();
  FPage.reset();
  FAxes->Clear();
  FAxes.reset();
  FCustomAxes.reset();
  FSeriesList.reset();
}

void TCustomAxisPanel::Invalidate() { TCustomPlotPanelExtended::Invalidate(); }

TPlotPen* TCustomAxisPanel::LegendPen() const {
  const TLegendSymbol* symbol = LegendSymbol();
  return symbol && !symbol->GetDefaultPen() ? symbol->GetPen() : nullptr;
}

bool TCustomAxisPanel::LegendContinuous() const {
  const TLegendSymbol* symbol = LegendSymbol();
  return symbol && symbol->GetContinuous();
}

bool TCustomAxisPanel::HasCustomAxes() const { return FCustomAxes->Count() > 0; }
bool TCustomAxisPanel::HasSeriesGroups() const { return GetSeriesGroups()->Count() > 0; }

// Out of range values are pulled to the nearest limit rather than rejected: 0 becomes 1 and 250
// becomes 100.
void TCustomAxisPanel::SetChart3DPercent(int Value) {
  SetIntegerProperty(F3DPercent, std::clamp(Value, 1, 100));
}

// ---------------- series ----------------

TChartSeries* TCustomAxisPanel::AddSeries(TChartSeries* ASeries) {
  // Setting the parent is the only step here. ApplyThemeSeries counts on the series being in the
  // list when this returns.
  ASeries->SetParentChart(this);
  return ASeries;
}

TChartSeries* TCustomAxisPanel::AddSeries(const TClassInfo* ASeriesClass) {
  // The new series gets the panel's owner as its owner, not the panel itself.
  auto* series = dynamic_cast<TChartSeries*>(ASeriesClass->Create(GetOwner()));
  if (!series) throw ChartException("Class " + ASeriesClass->Name() + " is no series");
  return AddSeries(series);
}

void TCustomAxisPanel::AddSeries(const std::vector<TChartSeries*>& Series) {
  for (TChartSeries* s : Series) AddSeries(s);
}

void TCustomAxisPanel::InternalAddSeries(TChartSeries* Series) {
  // A series already in the list is left alone, so adding it twice neither themes it again nor
  // sends a second event.
  if (FSeriesList->IndexOf(Series) != -1) return;
  ApplyThemeSeries(Series);
  Series->Added();
  FSeriesList->Add(Series);
  // Sent after the series is listed, so a listener can already ask for its index. The OnAddSeries
  // handler runs after the listeners.
  BroadcastSeriesEvent(Series, seAdd);
  if (OnAddSeries) OnAddSeries(Series);
  Invalidate();
}

// For a series that is not in the list IndexOf gives -1, which the index overload ignores.
void TCustomAxisPanel::RemoveSeries(TChartSeries* Series) {
  RemoveSeries(FSeriesList->IndexOf(Series));
}

// Listeners hear seRemove while the series still has its place in the list and seAfterRemove once
// it is out. The series object is not deleted here, so it stays usable for the handler and the
// second event. Index must be below SeriesCount().
void TCustomAxisPanel::RemoveSeries(int Index) {
  if (Index < 0) return;
  TChartSeries* series = FSeriesList->Get(Index);
  BroadcastSeriesEvent(series, seRemove);
  series->Removed();
  FSeriesList->Delete(Index);
  if (OnRemoveSeries) OnRemoveSeries(series);
  BroadcastSeriesEvent(series, seAfterRemove);
  Invalidate();
}

int TCustomAxisPanel::SeriesIndexOf(const TCustomChartSeries* Series) const {
  return FSeriesList->IndexOf(Series);
}

// Without a class all series go; with one, only those that inherit from it. The index advances
// only past series that stay, because a removal moves the next series into the current place.
void TCustomAxisPanel::FreeAllSeries(const TClassInfo* SeriesClass) {
  int i = 0;
  while (i < FSeriesList->Count()) {
    TChartSeries* s = FSeriesList->Get(i);
    if (SeriesClass && !s->InheritsFrom(SeriesClass)) {
      ++i;
      continue;
    }
    s->SetParentChart(nullptr);
    // Makes sure the list shrinks even if the parent change left the series in it; otherwise the
    // loop would meet the same series again.
    if (FSeriesList->IndexOf(s) != -1) FSeriesList->Remove(s);
    // A series that has a ParentSeries is only detached, not deleted.
    if (!s->ParentSeries) delete s;
  }
}

void TCustomAxisPanel::ExchangeSeries(int A, int B) {
  const int count = FSeriesList->Count();
  // An index that falls on an internal series moves on to the next one that is not internal, or
  // stays if none follows. With series 1 internal among 0, 1 and 2, ExchangeSeries(0, 1) swaps 0
  // and 2.
  auto skipInternal = [&](int Index) {
    if (!FSeriesList->Get(Index)->IInternalUse) return Index;
    for (int j = Index + 1; j < count; ++j)
      if (!FSeriesList->Get(j)->IInternalUse) return j;
    return Index;
  };
  A = skipInternal(A);
  B = skipInternal(B);
  FSeriesList->Exchange(A, B);
  TSeriesGroups* groups = GetSeriesGroups();
  // The swap is already done, so A now holds the series that was at B. The order inside a group
  // follows only when both series belong to that same group.
  const int g = groups->Contains(FSeriesList->Get(A));
  if (g != -1) {
    TCustomSeriesList* members = groups->Get(g)->Series();
    const int ia = members->IndexOf(FSeriesList->Get(A));
    const int ib = members->IndexOf(FSeriesList->Get(B));
    if (ib != -1) members->Exchange(ia, ib);
  }
  // A swap names no series, so listeners have to accept a null Series with seSwap.
  BroadcastSeriesEvent(nullptr, seSwap);
  Invalidate();
}

void TCustomAxisPanel::ExchangeSeries(TChartSeries* A, TChartSeries* B) {
  if (A->GetParentChart() == B->GetParentChart()) {
    ExchangeSeries(FSeriesList->IndexOf(A), FSeriesList->IndexOf(B));
    return;
  }
  // Both parents are read before either changes; after the first SetParentChart, A would already
  // report B's chart.
  TChartSeriesPanel* parentA = A->GetParentChart();
  TChartSeriesPanel* parentB = B->GetParentChart();
  A->SetParentChart(parentB);
  B->SetParentChart(parentA);
}

int TCustomAxisPanel::CountActiveSeries() const {
  const auto& items = FSeriesList->Items();
  return int(
      std::count_if(items.begin(), items.end(), [](TChartSeries* s) { return s->GetActive(); }));
}

int TCustomAxisPanel::GetMaxValuesCount() const {
  int result = 0;
  for (TChartSeries* s : FSeriesList->Items())
    if (s->GetActive()) result = std::max(result, s->Count());
  return result;
}

// The first active series on the axis wins. Without one, the first inactive series on it is the
// answer, and nullptr means that no series uses the axis.
TChartSeries* TCustomAxisPanel::GetAxisSeries(TChartAxis* Axis) const {
  TChartSeries* any = nullptr;
  for (TChartSeries* s : FSeriesList->Items()) {
    if (!s->AssociatedToAxis(Axis)) continue;
    if (s->GetActive()) return s;
    if (!any) any = s;
  }
  return any;
}

TChartSeries* TCustomAxisPanel::GetAxisSeriesMaxPoints(TChartAxis* Axis) const {
  // Inactive series count only when the axis has no active one.
  const bool onlyActive = !NoActiveSeries(Axis);
  TChartSeries* result = nullptr;
  for (TChartSeries* s : FSeriesList->Items()) {
    if (!s->AssociatedToAxis(Axis) || (onlyActive && !s->GetActive())) continue;
    // The strict comparison keeps the earlier series on a tie: with counts 5, 8 and 8 the second
    // series is returned.
    if (!result || s->Count() > result->Count()) result = s;
  }
  return result;
}

// Default is the answer only when the chart has no active series at all. Otherwise one active
// series on the axis is enough for true.
bool TCustomAxisPanel::HasActiveSeries(TChartAxis* Axis, bool Default) const {
  bool result = Default;
  for (TChartSeries* s : FSeriesList->Items()) {
    if (!s->GetActive()) continue;
    // An active series that uses no axes ends the search with false, unless a series before it
    // already matched.
    if (!s->UseAxis()) return false;
    result = s->AssociatedToAxis(Axis);
    if (result) break;
  }
  return result;
}

bool TCustomAxisPanel::NoActiveSeries(TChartAxis* Axis) const {
  for (TChartSeries* s : FSeriesList->Items())
    if (s->GetActive() && s->AssociatedToAxis(Axis)) return false;
  return true;
}

bool TCustomAxisPanel::CalcIsAxisVisible(TChartAxis* Axis) const {
  if (!FAxisVisible || !Axis->GetVisible()) return false;
  // A depth axis depends on the 3D view alone. For the others the default of true keeps the axes
  // visible on a chart without active series.
  return Axis->IsDepthAxis() ? GetView3D() : HasActiveSeries(Axis, true);
}

bool TCustomAxisPanel::CheckMouseSeries(int X, int Y) {
  bool result = false;
  // This is a copy, so the iterators stay valid if a CheckMouse call changes the panel's list.
  const auto items = FSeriesList->Items();
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if ((*it)->GetActive() && (*it)->CheckMouse(X, Y)) result = true;
  return result;
}

// ---------------- hover of axis labels and leaving ----------------

bool TCustomAxisPanel::CheckMouseAxes(int X, int Y) {
  if (!FHoverVisible) return false;
  bool result = false;
  // The loop does not stop at the first hit: the remaining axes must also be checked so that one
  // the mouse has just left drops its hovered label.
  for (int i = 0; i < FAxes->Count(); ++i)
    if (CheckMouseAxis(FAxes->Get(i), X, Y)) result = true;
  return result;
}

// A label is hit inside its rectangle's four corners as the last drawing
// placed the label.
bool TCustomAxisPanel::CheckMouseAxis(TChartAxis* Axis, int X, int Y) {
  bool result = false;
  TAxisItems* items = Axis->GetItems();
  if (Axis->IsVisible && items->GetSelected()->GetHover()->GetVisible()) {
    int hit = -1;
    // The rectangles read by RectOf below are prepared here, so this has to come before the loop.
    items->InitCalcRect();
    // Where labels overlap, the one with the lowest index is hit.
    for (int i = 0; i < items->Count() && hit == -1; ++i) {
      const TRect r = items->RectOf(i);
      const TPoint corners[4] = {
          {r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
      if (PointInPolygon(TPoint{X, Y}, corners, 4)) hit = i;
    }
    // Also set when nothing was hit, since -1 clears the label hovered before.
    items->GetSelected()->SetHoverIndex(hit);
    result = hit != -1;
  }
  // Sub-axes are checked even when this axis is hidden or its labels do not hover.
  if (!Axis->HasSubAxes()) return result;
  TChartCustomAxes* subs = Axis->GetSubAxes();
  for (int i = 0; i < subs->Count(); ++i)
    if (CheckMouseAxis(subs->Get(i), X, Y)) result = true;
  return result;
}

void TCustomAxisPanel::ClearAxisHover(TChartAxis* Axis) {
  // HasSelected is asked first, so axes without a selection object are passed over.
  if (Axis->GetItems()->HasSelected()) Axis->GetItems()->GetSelected()->SetHoverIndex(-1);
  if (!Axis->HasSubAxes()) return;
  TChartCustomAxes* subs = Axis->GetSubAxes();
  for (int i = 0; i < subs->Count(); ++i) ClearAxisHover(subs->Get(i));
}

void TCustomAxisPanel::InternalDoMouseLeave() {
  for (int i = 0; i < FAxes->Count(); ++i) ClearAxisHover(FAxes->Get(i));
  for (TChartSeries* s : FSeriesList->Items())
    if (s->HasSelected()) s->GetSelected()->SetHoverIndex(-1);
  ToolsAndAnimations(cteMouseLeave);
}

void TCustomAxisPanel::WndProc(TMessage& Message) {
  // Read before the base class handles the message, which it gets by reference and could alter.
  const bool leaving = Message.Msg == CM_MOUSELEAVE;
  TCustomPlotPanelExtended::WndProc(Message);
  // A panel being freed has no axes left to clear.
  if (leaving && !IsDestroying()) InternalDoMouseLeave();
}

// ---------------- legend series and text widths ----------------

TChartSeries* TCustomAxisPanel::SeriesLegend(int ItemIndex, bool OnlyActive) const {
  if (ItemIndex < 0) return nullptr;
  int n = 0;
  for (TChartSeries* s : FSeriesList->Items()) {
    if (!s->GetShowInLegend() || (OnlyActive && !s->GetActive())) continue;
    // Only series that pass the filter are counted. If the second of three series is not shown in
    // the legend, ItemIndex 1 returns the third.
    if (n++ == ItemIndex) return s;
  }
  return nullptr;
}

std::string TCustomAxisPanel::SeriesTitleLegend(int ItemIndex, bool OnlyActive) const {
  TChartSeries* s = SeriesLegend(ItemIndex, OnlyActive);
  if (s == nullptr) return {};
  std::string t = s->GetLegendTitle();
  if (t.empty()) return SeriesTitleOrName(s, false);
  std::replace(t.begin(), t.end(), PlotColumnSeparator, ' ');
  // Of a two-character line break one character is dropped, so that it does not turn into two
  // spaces: "A\r\nB" becomes "A\nB" and finally "A B".
  size_t pair = t.find("\n\r");
  if (pair == std::string::npos) pair = t.find("\r\n");
  if (pair != std::string::npos) t.erase(pair, 1);
  std::replace(t.begin(), t.end(), PlotLineSeparator, ' ');
  std::replace(t.begin(), t.end(), '\n', ' ');
  return t;
}

int TCustomAxisPanel::MaxTextWidth() {
  int result = 0;
  for (TChartSeries* s : FSeriesList->Items())
    for (int j = 0; j < s->Count(); ++j) {
      // Needed only as an argument of MultiLineTextWidth; its value is not used afterwards.
      int lines = 1;
      result = std::max(result, MultiLineTextWidth(s->GetXLabel(j), lines));
    }
  return result;
}

int TCustomAxisPanel::MaxMarkWidth() const {
  int result = 0;
  for (TChartSeries* s : FSeriesList->Items())
    if (s->GetActive()) result = std::max(result, s->MaxMarkWidth());
  return result;
}

// ---------------- theme ----------------

TChartSeries* TCustomAxisPanel::FindSameSeriesClass(const TChartSeries* Series) const {
  for (TChartSeries* s : FSeriesList->Items())
    if (s->SameClass(Series)) return s;
  return nullptr;
}

TChartSeries* TCustomAxisPanel::FindThemedSeries() const {
  for (TChartSeries* s : FSeriesList->Items())
    if (s->InheritsFrom(TThemedSeries::Class())) return s;
  return nullptr;
}

TChartAxis* TCustomAxisPanel::FindSameAxisClass(const TChartAxis* Axis) const {
  for (int i = 0; i < FAxes->Count(); ++i) {
    TChartAxis* a = FAxes->Get(i);
    if (a->GetVisible() && a->GetHorizontal() == Axis->GetHorizontal()) return a;
  }
  return nullptr;
}

// Without a series of its family or a themed one, the theme gets a plain
// series and the theme's first series is the model.
void TCustomAxisPanel::ApplyThemeSeries(TChartSeries* Series) {
  auto* theme = dynamic_cast<TCustomAxisPanel*>(Theme);
  // Without a theme panel, or when the panel is its own theme, the series keeps its own
  // formatting.
  if (!theme || theme == this) return;
  TChartSeries* source = theme->FindSameSeriesClass(Series);
  if (!source) source = theme->FindThemedSeries();
  if (!source) {
    theme->AddSeries(new TChartSeries(theme));
    // This is the series just added only if the theme had none; otherwise it is the theme's
    // existing first series.
    source = theme->GetSeries(0);
  }
  Series->AssignFormatting(source);
}

// Without a visible axis of the same direction, the theme gets a custom
// axis and its first custom axis is the model.
void TCustomAxisPanel::ApplyThemeAxes(TChartAxis* Axis) {
  auto* theme = dynamic_cast<TCustomAxisPanel*>(Theme);
  if (!theme || theme == this) return;
  TChartAxis* source = theme->FindSameAxisClass(Axis);
  if (!source) {
    theme->GetCustomAxes()->Add();
    source = theme->GetCustomAxes()->Get(0);
  }
  Axis->Assign(source);
}

// ---------------- notifications ----------------

void TCustomAxisPanel::BroadcastSeriesEvent(TCustomChartSeries* Series, TChartSeriesEvent Event) {
  if (DoNotBroadcast || ListenerCount() == 0) return;
  // The event lives on the stack for the length of the broadcast, so a listener must copy what it
  // wants to keep.
  TPlotSeriesEvent event;
  event.Event = Event;
  event.Series = Series;
  BroadcastPlotEvent(&event);
}

void TCustomAxisPanel::ChangedAxisScale(TChartAxis* Axis) {
  for (TChartSeries* s : FSeriesList->Items()) s->ChangedAxisScale(Axis);
  Invalidate();
}

// ---------------- data sources ----------------

void TCustomAxisPanel::CheckDatasource(TChartSeries* Series) {
  // Points are looked for in a fixed order: the data source, then a function that needs no source,
  // then sample values. A series still being loaded is left untouched.
  if (Series->IsLoading()) return;
  if (TComponent* source = Series->GetDataSource()) {
    if (auto* series = dynamic_cast<TChartSeries*>(source))
      Series->AddValues(series);
    else if (auto* loader = dynamic_cast<TPlotSeriesSource*>(source))
      loader->Refresh();
    // Any data source ends the search, even one of neither kind above, so sample values never
    // replace the points of a series tied to a source.
    return;
  }
  TPlotFunction* function = Series->GetFunction();
  if (function && function->NoSourceRequired) {
    // The update bracket joins clearing and refilling into one change.
    Series->BeginUpdate();
    Series->Clear();
    function->AddPoints(nullptr);
    Series->EndUpdate();
    return;
  }
  if (Series->ManualData || !Series->CanAddRandomPoints()) return;
  Series->FillSampleValues(Series->NumSampleValues());
}

void TCustomAxisPanel::RemovedDataSource(TChartSeries* ASeries, TComponent* AComponent) {
  auto* source = dynamic_cast<TPlotSeriesSource*>(AComponent);
  if (source && ASeries->GetDataSource() == source) source->SetSeries(nullptr);
}

bool TCustomAxisPanel::IsValidDataSource(TChartSeries* ASeries, TComponent* AComponent) {
  bool valid = ASeries->IsValidDataSource(AComponent);
  // A series source that the series itself refuses can still be accepted here, if it is available
  // for this panel.
  if (!valid && dynamic_cast<TPlotSeriesSource*>(AComponent))
    valid = TPlotSeriesSource::Available(this);
  // The handler is asked only about components accepted so far, so it can veto one but cannot
  // admit a refused one.
  if (valid && OnValidDataSource) OnValidDataSource(this, ASeries, AComponent, valid);
  return valid;
}

// ---------------- colours ----------------

TColor TCustomAxisPanel::GetDefaultColor(int Index) const {
  if (ColorPalette.empty()) return ::GetDefaultColor(Index);
  // The palette repeats when it runs out: with three colours, index 4 gives 4 % 3 = 1, the second
  // colour. Index must not be negative.
  return ColorPalette[size_t(Index) % ColorPalette.size()];
}

TColor TCustomAxisPanel::GetFreeSeriesColor(bool CheckBackground, TChartSeries* Series) {
  const std::vector<TColor>& palette = ColorPalette.empty() ? PlotColorPalette() : ColorPalette;
  const int high = int(palette.size()) - 1;
  for (int i = 0; i + 1 <= high; ++i)
    if (IsFreeSeriesColor(palette[size_t(i)], CheckBackground, Series)) return palette[size_t(i)];
  // With no free colour found, the series count picks one, so colours may then repeat.
  return GetDefaultColor(SeriesCount());
}

void TCustomAxisPanel::ColorPaletteChanged() {
  // Series with a stored colour keep it; the others choose anew from the current palette.
  for (TChartSeries* s : FSeriesList->Items())
    if (!s->IsColorStored()) s->ChangeInternalColor(GetFreeSeriesColor(true, s));
}

// ---------------- streaming ----------------

void TCustomAxisPanel::DefineProperties(TFiler* Filer) {
  TCustomPlotPanelExtended::DefineProperties(Filer);
  // These three names are only read: they have no writer and report nothing to store. Their values
  // land in the same page object that the Pages property streams.
  Filer->DefineProperty(
      "MaxPointsPerPage", [this](TReader* R) { FPage->SetMaxPointsPerPage(R->ReadInteger()); },
      nullptr, false);
  Filer->DefineProperty(
      "Page", [this](TReader* R) { FPage->SetCurrent(R->ReadInteger()); }, nullptr, false);
  Filer->DefineProperty(
      "ScaleLastPage", [this](TReader* R) { FPage->SetScaleLastPage(R->ReadBoolean()); }, nullptr,
      false);
}

void TCustomAxisPanel::Loaded() {
  TCustomPlotPanelExtended::Loaded();
  // Groups may still hold references to series that were pending during loading. They are resolved
  // against the finished series list, after the base class has completed its own loading.
  TSeriesGroups* groups = GetSeriesGroups();
  for (int i = 0; i < groups->Count(); ++i)
    if (groups->Get(i)->HasPendingSeries()) groups->Get(i)->ResolveSeries(FSeriesList.get());
}

void TCustomAxisPanel::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TCustomPlotPanelExtended::GetChildren(Proc, Root);
  // Series are handed on as children to be streamed with the panel, except those marked
  // DontSerialize.
  for (TChartSeries* s : FSeriesList->Items())
    if (!s->DontSerialize) Proc(s);
}

// Plain fields are copied directly instead of through their setters, which avoids a change notice
// for each. The series and their groups are not copied here. The base class gets Source in either
// case, so a source that is not an axis panel still passes on what the base class understands.
void TCustomAxisPanel::Assign(TPersistent* Source) {
  if (auto* p = dynamic_cast<TCustomAxisPanel*>(Source)) {
    F3DPercent = p->F3DPercent;
    FAxisBehind = p->FAxisBehind;
    FAxisVisible = p->FAxisVisible;
    FBottomAxis->Assign(p->FBottomAxis);
    FClipPoints = p->FClipPoints;
    ColorPalette = p->ColorPalette;
    FCustomAxes->Assign(p->FCustomAxes.get());
    FHoverVisible = p->FHoverVisible;
    FLeftAxis->Assign(p->FLeftAxis);
    FDepthAxis->Assign(p->FDepthAxis);
    FDepthTopAxis->Assign(p->FDepthTopAxis);
    FPage->Assign(p->FPage.get());
    FRightAxis->Assign(p->FRightAxis);
    FTopAxis->Assign(p->FTopAxis);
    FView3DWalls = p->FView3DWalls;
  }
  TCustomPlotPanelExtended::Assign(Source);
}

TCustomAxisPanel* AxisPanelOf(const TChartSeries* Series) {
  return dynamic_cast<TCustomAxisPanel*>(Series->GetParentChart());
}
