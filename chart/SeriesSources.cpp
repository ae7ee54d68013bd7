/*
 * Manages what feeds a series: its list of data sources, the components that load points into it,
 * and the detail series that it sums up. A source component loads when it is activated, or in
 * Loaded if it was activated while being streamed, and free notification lets it drop a series
 * that goes away first. Detail series are owned by their list, sit at the index of the parent
 * point they explain, and reach that point through ReCalculate.
 */
#include "chart/SeriesSources.h"

#include <algorithm>

#include "chart/ChartSeries.h"
#include "chart/ChartValueList.h"
#include "platform/rtl/RttiDecl.h"

// ---------------- TDataSourcesList ----------------

int TDataSourcesList::IndexOf(const TComponent* Component) const {
  auto it = std::find(List.begin(), List.end(), Component);
  return it == List.end() ? -1 : static_cast<int>(it - List.begin());
}

int TDataSourcesList::Add(TComponent* Component) {
  return Series->InternalSetDataSource(Component, false);
}

// Takes out the first match and does nothing if there is none. The links between the series
// themselves are left to the caller.
void TDataSourcesList::Remove(TComponent* Component) {
  auto it = std::find(List.begin(), List.end(), Component);
  if (it != List.end()) List.erase(it);
}

// Appends without looking for duplicates and without telling the series; the result is the index
// of the new entry.
int TDataSourcesList::InheritedAdd(TComponent* Component) {
  List.push_back(Component);
  return Count() - 1;
}

void TDataSourcesList::Clear() {
  // Unlinking comes first, while the list still names the sources.
  Series->RemoveAllLinkedSeries();
  List.clear();
  if (!Series->ManualData) Series->Clear();
}

// ---------------- TPlotSeriesSource ----------------

namespace {
const TEnumInfo& LoadModeInfo() {
  static const TEnumInfo info("TSourceLoadMode", {"lmClear", "lmAppend"});
  return info;
}
}  // namespace

const TClassInfo* TPlotSeriesSource::Class() {
  using S = TPlotSeriesSource;
  static const TClassInfo* info =
      TClassDecl<S>("TPlotSeriesSource", TComponent::Class())
          .Prop("Active", &S::GetActive, &S::SetActive)
          .Default(0)
          .Enum("LoadMode", &S::GetLoadMode, &S::SetLoadMode, LoadModeInfo())
          .Default(lmClear)
          .Prop("Series", &S::GetSeries, &S::SetSeries);
  return info;
}

TPlotSeriesSource::TPlotSeriesSource(TComponent* AOwner) : TComponent(AOwner) {}

TPlotSeriesSource::~TPlotSeriesSource() {
  // Marks the component as going before Close runs, so that Close takes its early exit and the
  // series keeps its points. A Close overridden in a derived class is not reached from here.
  Destroying();
  Close();
}

void TPlotSeriesSource::SetSeries(TChartSeries* Value) {
  if (FSeries == Value) return;
  // Closes against the old series, which may clear its points, before the field changes. The field
  // is set before SetDataSource, so a nested call with the same series returns at once.
  Close();
  TChartSeries* old = FSeries;
  if (old) old->RemoveFreeNotification(this);
  FSeries = Value;
  if (Value) {
    Value->FreeNotification(this);
    Value->SetDataSource(this);
  } else if (old && old->GetDataSource() == this) {
    old->SetDataSource(nullptr);
  }
}

void TPlotSeriesSource::SetActive(bool Value) {
  if (FActive == Value) return;
  if (FSeries) {
    if (Value) {
      // During streaming just the flag is stored, and Loaded does the loading later. FActive
      // changes last, so GetActive still returns false inside this Load, and a Load that throws
      // leaves the source inactive.
      if (!IsLoading()) Load();
    } else if (!IsDestroying() && !FSeries->IsDestroying() && FLoadMode != lmAppend &&
               !KeepDataOnClose) {
      FSeries->Clear();
    }
  }
  FActive = Value;
}

bool TPlotSeriesSource::HasSeries(TChartSeries* Series) const {
  const TComponent* source = Series ? Series->GetDataSource() : nullptr;
  // Compares class names, not objects: another source of the same class also counts.
  return source && source->ClassType()->Name() == ClassType()->Name();
}

void TPlotSeriesSource::Close() {
  // SetSeries calls Close during streaming too; leaving here keeps an Active flag that was already
  // read, for Loaded to act on.
  if (IsLoading()) return;
  // While the component goes, its series keeps its points.
  if (IsDestroying()) {
    FActive = false;
    return;
  }
  SetActive(false);
}

void TPlotSeriesSource::Refresh() {
  if (FActive && !IsLoading()) Load();
}

void TPlotSeriesSource::Loaded() {
  TComponent::Loaded();
  Refresh();
}

void TPlotSeriesSource::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FSeries) {
    // The field is reset directly because SetSeries would close the source and could clear a
    // series that is being freed.
    FSeries->RemoveFreeNotification(this);
    FSeries = nullptr;
  }
}

std::vector<const TClassInfo*>& PlotSources() {
  static std::vector<const TClassInfo*> sources;
  return sources;
}

// ---------------- TSeriesDetail ----------------

TSeriesDetail::~TSeriesDetail() {
  // Works on a copy with the list already empty, so the list never holds a pointer to a freed
  // series.
  const std::vector<TChartSeries*> items = FItems;
  FItems.clear();
  for (TChartSeries* s : items) delete s;
}

void TSeriesDetail::SetAggregate(TDetailAggregate Value) {
  if (FAggregate == Value) return;
  FAggregate = Value;
  ReCalculate();
}

TChartSeries* TSeriesDetail::CreateNew() {
  auto* series = dynamic_cast<TChartSeries*>(IParent->ClassType()->Create(IParent));
  if (!series) series = new TChartSeries(IParent);
  series->ManualData = true;
  series->ParentSeries = IParent;
  Add(series);
  return series;
}

void TSeriesDetail::InsertCopy(int Index, TChartSeries* Source) {
  while (Count() < Index) CreateNew();
  // CreateNew appends, so the new series is taken off the end again and inserted at Index. With
  // one detail and Index 3, two empty ones fill slots 1 and 2 first.
  TChartSeries* series = CreateNew();
  FItems.pop_back();
  Insert(Index, series);
  if (Source) series->Assign(Source);
  // Set again so that the parent link holds whatever Assign did to it.
  series->ParentSeries = IParent;
}

void TSeriesDetail::DeleteRun(int Start, int Quantity) {
  const int end = std::min(Count(), Start + Quantity);
  // Runs backwards so that the indexes still to be visited stay valid. With 5 details, Start 3 and
  // Quantity 4, end is 5 and details 4 and 3 go.
  for (int i = end - 1; i >= Start; --i) {
    TChartSeries* series = Get(i);
    Delete(i);
    delete series;
  }
}

double TSeriesDetail::Calculate(const TChartValueList* List) const {
  const int n = List->Count();
  // Guards the read of value 0 and the division for the average. For 2, 4 and 9 the results are
  // sum 15, count 3, average 5, low 2 and high 9.
  if (n == 0) return 0;
  double sum = 0;
  double low = List->GetValue(0);
  double high = low;
  for (int i = 0; i < n; ++i) {
    const double v = List->GetValue(i);
    sum += v;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  switch (FAggregate) {
    case daSum:
      return sum;
    case daCount:
      return n;
    case daAverage:
      return sum / n;
    case daMin:
      return low;
    case daMax:
      return high;
  }
  return 0;
}

void TSeriesDetail::ReCalculate() {
  IParent->BeginUpdate();
  // Adds the parent points that are missing, each labelled with the title of the detail at its own
  // index. Parent points beyond the last detail keep their values.
  while (IParent->Count() < Count())
    IParent->Add(0.0, Get(IParent->Count())->GetTitle(), clDefault);
  for (int i = 0; i < Count(); ++i)
    IParent->MandatoryValueList->SetValue(i, Calculate(Get(i)->MandatoryValueList));
  IParent->Repaint();
  IParent->EndUpdate();
}
