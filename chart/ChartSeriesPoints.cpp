// Adding, copying, deleting and clearing the points of a series, and the
// notifications that follow.

#include <algorithm>

#include "chart/ChartException.h"
#include "chart/ChartSeries.h"
#include "chart/PlotConst.h"
#include "chart/PlotFunction.h"
#include "chart/SeriesMarks.h"
#include "chart/SeriesSources.h"
#include "platform/rtl/Format.h"

// ---------------- adding ----------------

int TChartSeries::AddXY(double X, double Y, const std::string& Label, TColor Color) {
  // Both coordinates are staged before OnBeforeAdd runs, and the insertions below read staged
  // values back after it. When the handler returns false nothing is stored and the result is -1.
  FX->SetTempValue(X);
  FY->SetTempValue(Y);
  if (OnBeforeAdd && !OnBeforeAdd(this)) return -1;
  // A normal series orders its points by X; a horizontal one by Y.
  TChartValueList* ordered = YMandatory ? FX : FY;
  TChartValueList* other = YMandatory ? FY : FX;
  // The ordered list picks the index and the other lists must insert at that same index, since one
  // point is one position across all of them. With ascending X values 1 and 3, adding 2 yields
  // index 1, so its Y goes between the two existing ones.
  const int index = ordered->AddChartValue();
  other->InsertChartValue(index, other->GetTempValue());
  // Lists 0 and 1 are X and Y. Any further list takes the temp value it holds, so a caller must
  // stage those before calling AddXY.
  for (int i = 2; i < FValuesList.Count(); ++i) {
    TChartValueList* list = FValuesList.Get(i);
    list->InsertChartValue(index, list->GetTempValue());
  }
  // Here the colour list is created by the first point with a colour of its own. Count() already
  // includes the new point, hence the one entry fewer before the insert: after three plain points,
  // a red one builds 3 automatic entries and inserts its own as the fourth.
  if (FColors) {
    FColors->insert(FColors->begin() + index, Color);
  } else if (Color != clDefault) {
    // One automatic colour for each point before this one.
    FColors = std::make_unique<std::vector<TColor>>(static_cast<size_t>(Count() - 1), clDefault);
    FColors->insert(FColors->begin() + index, Color);
  }
  // Labels start with the first non-empty one. From then on empty labels are inserted too, so that
  // later labels stay with their points.
  if (!Label.empty() || FLabels->Count() > 0) FLabels->InsertLabel(index, Label);
  if (FPictures) FPictures->Insert(index, nullptr);
  // Between BeginUpdate and EndUpdate single points are not announced; the outermost EndUpdate
  // sends one refresh in their place.
  if (IUpdating == 0) NotifyNewValue(this, index);
  return index;
}

// The current point count becomes X, so the first three points of an empty series get 0, 1 and 2.
int TChartSeries::AddY(double Y, const std::string& Label, TColor Color) {
  return AddXY(Count(), Y, Label, Color);
}

int TChartSeries::AddX(double X, const std::string& Label, TColor Color) {
  return AddXY(X, Count(), Label, Color);
}

int TChartSeries::Add(double Value, const std::string& Label, TColor Color) {
  return YMandatory ? AddY(Value, Label, Color) : AddX(Value, Label, Color);
}

// A null point still takes an index and stores a value; the colour clNone is what marks it.
int TChartSeries::AddNull(const std::string& Label) { return Add(FDefaultNull, Label, clNone); }

int TChartSeries::AddNull(double Value) { return Add(Value, {}, clNone); }

int TChartSeries::AddNullXY(double X, double Y, const std::string& Label) {
  return AddXY(X, Y, Label, clNone);
}

// The update bracket turns many additions into one refresh. The result is the number of values
// passed in, including those OnBeforeAdd refused.
int TChartSeries::AddArray(const std::vector<double>& Values) {
  BeginUpdate();
  for (double v : Values) Add(v);
  EndUpdate();
  return static_cast<int>(Values.size());
}

int TChartSeries::AddArray(const std::vector<int>& Values) {
  BeginUpdate();
  for (int v : Values) Add(v);
  EndUpdate();
  return static_cast<int>(Values.size());
}

int TChartSeries::AddArray(const std::vector<double>& XValues, const std::vector<double>& YValues) {
  // Surplus values of the longer vector are ignored: 5 X values with 3 Y values add 3 points.
  const size_t n = std::min(XValues.size(), YValues.size());
  BeginUpdate();
  for (size_t i = 0; i < n; ++i) AddXY(XValues[i], YValues[i]);
  EndUpdate();
  return static_cast<int>(n);
}

void TChartSeries::GrowColors() {
  FColors = std::make_unique<std::vector<TColor>>(static_cast<size_t>(Count()), clDefault);
}

// ---------------- copying from a source series ----------------

int TChartSeries::AddChartValue(TChartSeries* Source, int ValueIndex) {
  double x = Source->FX->GetValue(ValueIndex);
  double y = Source->FY->GetValue(ValueIndex);
  // Between a vertical and a horizontal series X and Y trade places: a source point (2, 50)
  // arrives here as (50, 2).
  if (Source->YMandatory != YMandatory) std::swap(x, y);
  const int index = FX->AddChartValue(x);
  FY->InsertChartValue(index, y);
  for (int i = 2; i < FValuesList.Count(); ++i) {
    // A list the source does not have is filled with 0.0, which keeps all lists of this series
    // equally long.
    const double v =
        i < Source->FValuesList.Count() ? Source->FValuesList.Get(i)->GetValue(ValueIndex) : 0.0;
    FValuesList.Get(i)->InsertChartValue(index, v);
  }
  return index;
}

void TChartSeries::AddedValue(TChartSeries* Source, int ValueIndex) {
  const int index = AddChartValue(Source, ValueIndex);
  if (Source->FColors && ValueIndex < static_cast<int>(Source->FColors->size())) {
    // GrowColors sizes the list by Count(), which includes the new point, so its entry exists and
    // is overwritten. A list that was there before is one entry short and gets an insert.
    if (!FColors) GrowColors();
    // The point is in the value lists already; its colour entry follows.
    if (static_cast<int>(FColors->size()) < Count())
      FColors->insert(FColors->begin() + index, (*Source->FColors)[ValueIndex]);
    else
      (*FColors)[index] = (*Source->FColors)[ValueIndex];
  } else if (FColors) {
    FColors->insert(FColors->begin() + index, clDefault);
  }
  if (ValueIndex < Source->FLabels->Count() || FLabels->Count() > 0)
    FLabels->InsertLabel(index, Source->FLabels->GetLabel(ValueIndex));
  // The picture is copied, so each series holds its own; a point without one gets a null entry
  // once this series has a picture list.
  TPlotPicture* picture = Source->FPictures ? Source->FPictures->Get(ValueIndex) : nullptr;
  if (picture)
    Pictures()->Insert(index, TPlotPictureList::Copy(picture));
  else if (FPictures)
    FPictures->Insert(index, nullptr);
  if (Source->FDetail && ValueIndex < Source->FDetail->Count())
    Detail()->InsertCopy(index, Source->FDetail->Get(ValueIndex));
  else if (FDetail && index < FDetail->Count())
    FDetail->InsertCopy(index, nullptr);
  if (IUpdating == 0) NotifyNewValue(this, index);
}

void TChartSeries::DeletedValue(TChartSeries* Source, int ValueIndex) {
  (void)Source;
  Delete(ValueIndex);
}

// Rebuilds the series from Source. Clear runs inside the update bracket, so linked series do not
// see an empty series first; they get one refresh at the end. A source that fails IsValidSourceOf
// leaves a series without a function empty.
void TChartSeries::AddValues(TChartSeries* Source) {
  BeginUpdate();
  Clear();
  if (FFunction) {
    FX->SetDateTime(Source->FX->GetDateTime());
    FY->SetDateTime(Source->FY->GetDateTime());
    FFunction->AddPoints(Source);
  } else if (IsValidSourceOf(Source)) {
    for (int i = 0; i < Source->Count(); ++i) AddedValue(Source, i);
  }
  EndUpdate();
}

// ---------------- removing ----------------

void TChartSeries::ClearLists() {
  for (int i = 0; i < FValuesList.Count(); ++i) FValuesList.Get(i)->ClearValues();
  FColors.reset();
  FLabels->Clear();
  if (FPictures) FPictures->Clear();
  if (FVisuals) FVisuals->Clear();
  FDetail.reset();
}

void TChartSeries::Clear() {
  // An index of -1 means that no point is visible, so drawing does nothing until the range is
  // computed again.
  FFirstVisibleIndex = -1;
  FLastVisibleIndex = -1;
  ClearLists();
  if (FMarks) FMarks->Clear();
  if (OnClearValues) OnClearValues(this);
  NotifyValue(veClear, 0);
  if (FActive && FParent && !FParent->IsPanelDestroying()) Repaint();
}

// An index outside the series raises ChartException, unlike the range overload, which returns
// silently. The value lists shrink first; the optional lists may be shorter than the series, hence
// their own bounds checks.
void TChartSeries::Delete(int ValueIndex) {
  if (ValueIndex < 0 || ValueIndex >= Count())
    throw ChartException(Format(PlotMsg_SeriesDelete, {ValueIndex, Count() - 1}));
  for (int i = 0; i < FValuesList.Count(); ++i) FValuesList.Get(i)->Delete(ValueIndex);
  if (FColors && ValueIndex < static_cast<int>(FColors->size()))
    FColors->erase(FColors->begin() + ValueIndex);
  if (ValueIndex < FLabels->Count()) FLabels->DeleteLabel(ValueIndex);
  if (FPictures && ValueIndex < FPictures->Count()) FPictures->Delete(ValueIndex);
  if (FVisuals && ValueIndex < FVisuals->Count()) FVisuals->DeleteVisual(ValueIndex);
  if (FDetail) FDetail->DeleteRun(ValueIndex, 1);
  if (FMarks) FMarks->Delete(ValueIndex);
  NotifyValue(veDelete, ValueIndex);
  if (FActive) Repaint();
}

void TChartSeries::Delete(int Start, int Quantity, bool RemoveGap) {
  if (Start < 0 || Start >= Count() || Quantity <= 0) return;
  // Trims the run to the end of the series: with 10 points, Start 8 and Quantity 5 remove 2.
  Quantity = std::min(Quantity, Count() - Start);
  for (int i = 0; i < FValuesList.Count(); ++i) FValuesList.Get(i)->Delete(Start, Quantity);
  if (FColors) {
    const int size = static_cast<int>(FColors->size());
    if (Start < size)
      FColors->erase(FColors->begin() + Start, FColors->begin() + std::min(size, Start + Quantity));
    if (FColors->empty()) FColors.reset();
  }
  const int labels = FLabels->Count();
  if (Start < labels)
    FLabels->List.erase(FLabels->List.begin() + Start,
                        FLabels->List.begin() + std::min(labels, Start + Quantity));
  if (FVisuals) {
    const int last = std::min(FVisuals->Count(), Start + Quantity) - 1;
    // Goes from the end backwards, because each deletion shifts the items behind it and would make
    // later indexes point at the wrong ones.
    for (int i = last; i >= Start; --i) FVisuals->DeleteVisual(i);
  }
  if (FDetail) FDetail->DeleteRun(Start, Quantity);
  if (FMarks) {
    // Positions exist only for the points drawn so far.
    FMarks->GetPositions()->DeleteMany(Start, Quantity);
    for (int i = std::min(FMarks->GetItems()->Count(), Start + Quantity) - 1; i >= Start; --i)
      FMarks->GetItems()->Delete(i);
  }
  NotifyValue(veDelete, -1);
  if (FActive) Repaint();
  if (RemoveGap) NotMandatoryValueList->FillSequence();
}

// ---------------- notifications ----------------

void TChartSeries::NotifyNewValue(TChartSeries* Sender, int ValueIndex) {
  if (OnAfterAdd) OnAfterAdd(Sender, ValueIndex);
  NotifyValue(veAdd, ValueIndex);
  if (FActive) Repaint();
}

void TChartSeries::NotifyValue(TValueEvent Event, int ValueIndex) {
  if (IUpdating != 0) return;
  // The loop runs over a copy, so a linked series that links or unlinks during its handling does
  // not upset the iteration.
  const std::vector<TChartSeries*> linked = FLinkedSeries;
  for (TChartSeries* series : linked) {
    // The options are those of the listening series, so each one decides which events it follows.
    // A veRefresh ignores them and always recomputes.
    const TSeriesRecalcOptions options = series->FRecalcOptions;
    // A series computed by a function cannot copy one point: it is computed
    // again once the point is complete.
    const bool copies = series->FFunction == nullptr;
    switch (Event) {
      case veClear:
        if (HasRecalcOption(options, rOnClear)) series->Clear();
        break;
      case veAdd:
        if (!HasRecalcOption(options, rOnInsert)) break;
        if (copies)
          series->AddedValue(this, ValueIndex);
        else
          series->AddValues(this);
        break;
      case veDelete:
        if (!HasRecalcOption(options, rOnDelete)) break;
        if (copies)
          series->DeletedValue(this, ValueIndex);
        else
          series->AddValues(this);
        break;
      case veRefresh:
        series->AddValues(this);
        break;
      case veModify:
        if (HasRecalcOption(options, rOnModify)) series->AddValues(this);
        break;
    }
  }
  NotifyParentDetail();
}

// A detail series passes its change on to its point in the parent.
void TChartSeries::NotifyParentDetail() {
  // Stops when the parent is already updating, since its own refresh will follow and a nested
  // change would come back here.
  if (FRecalcOptions == 0 || !ParentSeries || IsDestroying() || ParentSeries->IUpdating != 0)
    return;
  if (!ParentSeries->FDetail) return;
  const int index = ParentSeries->FDetail->IndexOf(this);
  if (index < 0) return;
  // The bracket holds back notifications while the parent's value is replaced by the one
  // calculated from this detail; EndUpdate then refreshes the series linked to the parent.
  ParentSeries->BeginUpdate();
  if (index < ParentSeries->Count())
    ParentSeries->MandatoryValueList->SetValue(
        index, ParentSeries->FDetail->Calculate(MandatoryValueList));
  ParentSeries->Repaint();
  ParentSeries->EndUpdate();
}

void TChartSeries::EndUpdate() {
  // Brackets nest, and only the call that brings the count to zero refreshes. A surplus EndUpdate
  // is ignored, so the count cannot go negative.
  if (IUpdating == 0) return;
  if (--IUpdating == 0) RefreshSeries();
}

void TChartSeries::RefreshSeries() {
  NotifyValue(veRefresh, 0);
  if (FParent) FParent->BroadcastSeriesEvent(this, seDataChanged);
}
