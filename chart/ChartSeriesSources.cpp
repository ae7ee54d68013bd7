// The series' side of data sources, functions and detail series.

#include <algorithm>

#include "chart/ChartException.h"
#include "chart/ChartSeries.h"
#include "chart/ChartSeriesPanel.h"
#include "chart/PlotConst.h"
#include "chart/PlotFunction.h"
#include "chart/SeriesSources.h"
#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Rtti.h"

// ---------------- what the chart answers by default ----------------

bool TChartSeriesPanel::IsValidDataSource(TChartSeries* Series, TComponent* Component) {
  // The default answer leaves the decision to the series, so a panel that overrides this can
  // accept components that are not series.
  return Series->IsValidDataSource(Component);
}

// Follows the sources of Other recursively and throws when the first source of a series on the way
// is Series. Example: B already reads from A, and A is now given B. The call arrives with Series =
// A and Other = B, finds A as B's first source and refuses.
void TChartSeriesPanel::CheckOtherSeries(TChartSeries* Series, TChartSeries* Other) {
  if (!Other || !Other->HasDataSources()) return;
  if (Other->GetDataSource() == Series) throw ChartException(PlotMsg_CircularSeries);
  if (!dynamic_cast<TChartSeries*>(Other->GetDataSource())) return;
  for (TComponent* c : Other->DataSources()->List)
    CheckOtherSeries(Series, dynamic_cast<TChartSeries*>(c));
}

// ---------------- the source list ----------------

TComponent* TChartSeries::GetDataSource() const {
  // An empty list counts the same as no list, and asking does not create one.
  if (!FDataSources || FDataSources->Count() == 0) return nullptr;
  return FDataSources->Get(0);
}

// A component replaces the current sources, except while loading, when it is added to them. Null
// removes the first source, which in InternalRemoveDataSource empties the whole list.
void TChartSeries::SetDataSource(TComponent* Value) {
  if (Value) {
    InternalSetDataSource(Value, true);
    return;
  }
  if (TComponent* first = GetDataSource()) InternalRemoveDataSource(first);
}

TDataSourcesList* TChartSeries::DataSources() {
  if (!FDataSources) FDataSources = std::make_unique<TDataSourcesList>(this);
  return FDataSources.get();
}

// A series cannot be its own source, and an attached function may refuse further ones through
// IsValidSeriesSource.
bool TChartSeries::IsValidDataSource(TComponent* Component) const {
  auto* series = dynamic_cast<TChartSeries*>(Component);
  return series && series != this && IsValidSeriesSource(series);
}

bool TChartSeries::IsValidSeriesSource(TChartSeries* Source) const {
  return !FFunction || FFunction->IsValidSource(Source);
}

void TChartSeries::CheckOtherSeries(TChartSeries* Series) {
  if (FParent) FParent->CheckOtherSeries(this, Series);
}

namespace {
std::string SourceName(const TComponent* Component) {
  if (!Component->GetName().empty()) return Component->GetName();
  return Component->ClassType()->Name();
}
}  // namespace

// Returns the new index, or -1 for a component already in the list, which then stays unchanged.
// The checks that throw come before Clear, so a refused component leaves the existing sources in
// place.
int TChartSeries::InternalSetDataSource(TComponent* Component, bool ClearOthers) {
  if (FParent) {
    if (!FParent->IsValidDataSource(this, Component))
      throw ChartException(Format(PlotMsg_SeriesInvDataSource, {SourceName(Component)}));
  } else if (!IsValidDataSource(Component)) {
    throw ChartException(PlotMsg_SeriesSetDataSource);
  }
  // DataSources() creates the list when needed, which lets the lines below use FDataSources
  // directly.
  if (DataSources()->IndexOf(Component) != -1) return -1;
  if (auto* series = dynamic_cast<TChartSeries*>(Component)) CheckOtherSeries(series);
  // While loading, sources arrive one after another, and clearing would lose those already read.
  if (ClearOthers && !IsLoading()) FDataSources->Clear();
  const int result = InternalAddDataSource(Component);
  CheckDataSource();
  return result;
}

// Appends without any validity check or recalculation; InternalSetDataSource does both around this
// call. A source component that belonged to another series is moved over to this one.
int TChartSeries::InternalAddDataSource(TComponent* Component) {
  if (!Component) return -1;
  const int result = DataSources()->InheritedAdd(Component);
  ManualData = false;
  if (auto* series = dynamic_cast<TChartSeries*>(Component)) {
    // Series are tied together through the linked series list, whereas other components are
    // tracked by free notification.
    series->AddLinkedSeries(this);
    return result;
  }
  Component->FreeNotification(this);
  auto* source = dynamic_cast<TPlotSeriesSource*>(Component);
  TChartSeries* old = source ? source->GetSeries() : nullptr;
  // Only a source held by a different series needs the handover below.
  if (!old || old == this) return result;
  // The state is read before Close, because afterwards it could not tell whether to reopen the
  // source under its new series.
  const bool wasActive = source->GetActive();
  source->Close();
  // Ownership moves only if the old series owned the source; a source owned by a form, say, stays
  // with that owner.
  if (source->GetOwner() == old) {
    old->RemoveComponent(source);
    InsertComponent(source);
  }
  old->RemoveFreeNotification(source);
  source->InitSeries(this);
  // From here the source is told when this series is freed, in place of the old series.
  FreeNotification(source);
  if (wasActive) source->Open();
  return result;
}

void TChartSeries::InternalRemoveDataSource(TComponent* Component) {
  // During destruction the component is only dropped from the list; notifying the panel or
  // recalculating would work on a half-destroyed series.
  if (IsDestroying()) {
    if (FDataSources) FDataSources->Remove(Component);
    return;
  }
  if (!dynamic_cast<TChartSeries*>(Component)) Component->RemoveFreeNotification(this);
  // The panel is told while the list still holds the component.
  if (FParent && GetDataSource()) FParent->RemovedDataSource(this, Component);
  const int index = FDataSources ? FDataSources->IndexOf(Component) : -1;
  // The first source is the main one: removing it drops the others too. With sources A, B and C,
  // removing A leaves none, while removing B leaves A and C.
  if (index == 0) {
    FDataSources->Clear();
    CheckDataSource();
  } else if (index > 0) {
    if (auto* series = dynamic_cast<TChartSeries*>(Component)) series->RemoveLinkedSeries(this);
    FDataSources->Remove(Component);
    CheckDataSource();
  } else if (FFunction && FFunction->NoSourceRequired) {
    CheckDataSource();
  }
}

// Takes the component off the list only, with no notification and no recalculation.
void TChartSeries::RemoveDataSource(TComponent* Component) {
  if (FDataSources) FDataSources->Remove(Component);
}

// ---------------- the function ----------------

void TChartSeries::SetFunction(TPlotFunction* Value) {
  if (FFunction == Value) return;
  TPlotFunction* old = FFunction;
  // The field is cleared first, so that anything called back during the teardown finds no function
  // instead of a dying one.
  FFunction = nullptr;
  if (old) {
    old->InitParent(nullptr);
    old->RemoveFreeNotification(this);
    delete old;
  }
  FFunction = Value;
  if (Value) {
    // This must come before InitParent, which would replace the former parent. Otherwise two
    // series would hold, and later delete, the same function.
    if (TChartSeries* former = Value->GetParentSeries(); former && former != this)
      former->ForgetFunction(Value);
    Value->InitParent(this);
    ManualData = false;
    Value->FreeNotification(this);
  }
  CheckDataSource();
}

// Lets go of the function without deleting it, since its new series now owns it.
void TChartSeries::ForgetFunction(TPlotFunction* Value) {
  if (FFunction != Value) return;
  FFunction = nullptr;
  Value->RemoveFreeNotification(this);
}

TChartValueList* TChartSeries::GetYValueList(const std::string& Name) const {
  // The search starts at the third list, and a name not found there, ignoring ASCII case, gives
  // the mandatory list.
  for (int i = 2; i < FValuesList.Count(); ++i) {
    TChartValueList* list = FValuesList.Get(i);
    if (AsciiSameText(list->GetName(), Name)) return list;
  }
  return MandatoryValueList;
}

// ---------------- detail series ----------------

TSeriesDetail* TChartSeries::Detail() {
  if (!FDetail) FDetail = std::make_unique<TSeriesDetail>(this);
  return FDetail.get();
}

// Adds one point whose value is calculated from a list of detail values, which are kept in a
// detail series of their own.
int TChartSeries::Add(const std::vector<double>& DetailValues, const std::string& Label,
                      TColor Color) {
  // Points added without details first get empty detail series, so that positions match. With 3
  // points and 1 detail series, two empty ones are created and the new one becomes the fourth.
  TSeriesDetail* detail = Detail();
  while (detail->Count() < Count()) detail->CreateNew();
  TChartSeries* series = detail->CreateNew();
  series->SetTitle(Label);
  const TSeriesRecalcOptions options = series->GetRecalcOptions();
  // Recalculation is switched off while the array goes in and restored before the total is
  // calculated.
  series->SetRecalcOptions(0);
  series->AddArray(DetailValues);
  series->SetRecalcOptions(options);
  const int index = Add(detail->Calculate(series->MandatoryValueList), Label, Color);
  // The colour is read back from the point, so the detail series gets the one the point really
  // shows.
  series->SetSeriesColor(GetValueColor(index));
  RefreshSeries();
  return index;
}
