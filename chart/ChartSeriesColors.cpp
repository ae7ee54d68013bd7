// Point colours and nulls, sorting by values and labels, and random sample
// values of a series.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "chart/ChartSeries.h"
#include "chart/PlotPalette.h"
#include "chart/PlotSort.h"
#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Keeps the per-point colours of a series, reorders its points and fills it with random samples.
// The optional FColors list carries nulls as well as colours: clNone marks a null point and
// clDefault one without a colour of its own, so SetNull is just a call to SetValueColor. Sorting
// by labels moves points through SwapValueIndex, which keeps values, colours, labels and visuals
// on the same index. FillSampleValues clears the series, reseeds the shared generator, adds a
// random walk scaled by RandomBounds and then applies the series' sort order with CheckOrder.
std::mt19937& SampleRandom() {
  static std::mt19937 generator(std::random_device{}());
  return generator;
}

// The distribution includes both ends, so Limit - 1 gives results from 0 to Limit - 1. Limit must
// be at least 1.
int RandomBelow(int Limit) {
  return std::uniform_int_distribution<int>(0, Limit - 1)(SampleRandom());
}

// Today as a date-time value (days since 30 December 1899).
double Today() {
  using namespace std::chrono;
  const auto days = floor<std::chrono::days>(system_clock::now()).time_since_epoch().count();
  // The clock counts from 1 January 1970, which is day 25569 in this numbering.
  return static_cast<double>(days) + 25569.0;
}

// Series add random points at run time only when asked to; nothing asks.
constexpr bool PlotRandomAtRunTime = false;

}  // namespace

// ---------------- colours and nulls ----------------

TColor TChartSeries::InternalColor(int ValueIndex) const {
  // The colour list is optional, and an index outside it reads as clDefault instead of failing.
  if (!FColors || ValueIndex < 0 || ValueIndex >= static_cast<int>(FColors->size()))
    return clDefault;
  return (*FColors)[ValueIndex];
}

// The point's own colour wins, then the series colour, then a palette colour picked by index. A
// null point returns clNone here, because that differs from clDefault.
TColor TChartSeries::GetValueColor(int ValueIndex) const {
  const TColor color = InternalColor(ValueIndex);
  if (color != clDefault) return color;
  if (!FColorEachPoint) return GetSeriesColor();
  return FParent ? FParent->GetDefaultColor(ValueIndex) : ::GetDefaultColor(ValueIndex);
}

void TChartSeries::SetSeriesColor(TColor Color) {
  // Assigning the colour an automatic series already shows leaves it automatic instead of fixing
  // that colour.
  if (FColor == clDefault && Color == ISeriesColor) return;
  SetColorProperty(FColor, Color);
  ISeriesColor = Color;
  NotifyColorChanged();
}

void TChartSeries::ChangeInternalColor(TColor Color) {
  // Set before the call so that a series with FColor at clDefault takes the early return in
  // SetSeriesColor: its shown colour changes but it stays automatic and no event is sent.
  ISeriesColor = Color;
  SetSeriesColor(Color);
}

void TChartSeries::NotifyColorChanged() {
  if (FParent) FParent->BroadcastSeriesEvent(this, seChangeColor);
}

void TChartSeries::SetDefaultColor() {
  if (FColor == clDefault) return;
  FColor = clDefault;
  ISeriesColor = clDefault;
  if (FParent) FParent->ColorPaletteChanged();
  Repaint();
}

void TChartSeries::SetValueColor(int ValueIndex, TColor Color) {
  // Without a list each point already counts as clDefault, so there is nothing to store. Otherwise
  // the series is padded with nulls up to the index: with 3 points, index 5 adds three. The index
  // must not be negative.
  if (!FColors && Color == clDefault) return;
  while (Count() <= ValueIndex) AddNull(std::string());
  if (!FColors) GrowColors();
  (*FColors)[ValueIndex] = Color;
  NotifyColorChange(ValueIndex);
}

void TChartSeries::NotifyColorChange(int ValueIndex) {
  (void)ValueIndex;
  Repaint();
}

void TChartSeries::SetColorEachPoint(bool Value) {
  FColorEachPoint = Value;
  NotifyColorChange(-1);
}

void TChartSeries::SetNull(int ValueIndex, bool Null) {
  // Removing a null writes clDefault, so a colour the point had before it became null does not
  // come back.
  SetValueColor(ValueIndex, Null ? clNone : clDefault);
}

bool TChartSeries::IsPainted(int ValueIndex) const {
  return FTreatNulls == tnIgnore || !IsNull(ValueIndex);
}

void TChartSeries::ColorRange(TChartValueList* ValueList, double FromValue, double ToValue,
                              TColor Color) {
  for (int i = 0; i < ValueList->Count(); ++i) {
    const double v = ValueList->GetValue(i);
    // Both ends of the range are included. Nulls are skipped because a colour would overwrite
    // their clNone and turn them into ordinary points.
    if (v >= FromValue && v <= ToValue && !IsNull(i)) SetValueColor(i, Color);
  }
  Repaint();
}

// ---------------- sorting ----------------

void TChartSeries::SwapValueIndex(int A, int B) {
  // All the lists swap, not just the sorted one, since a point is whatever sits at one index
  // across them.
  for (int i = 0; i < FValuesList.Count(); ++i) {
    TChartValueList* list = FValuesList.Get(i);
    std::swap(list->Value[A], list->Value[B]);
    list->SetModified(true);
  }
  if (FColors) std::swap((*FColors)[A], (*FColors)[B]);
  if (FLabels->Count() > 0) FLabels->Exchange(A, B);
  if (FVisuals && FVisuals->Count() > 0) {
    // An entry past the end counts as empty.
    const int needed = std::max(A, B) + 1;
    while (FVisuals->Count() < needed) FVisuals->InsertVisual(FVisuals->Count(), nullptr);
    FVisuals->Exchange(A, B);
  }
}

void TChartSeries::CheckOrder() {
  bool sorted = false;
  if (MandatoryValueList->GetOrder() != loNone) {
    MandatoryValueList->Sort();
    // The other list is refilled after the sort so that positions follow the new order, unless a
    // value source supplies it.
    if (NotMandatoryValueList->GetValueSource().empty()) NotMandatoryValueList->FillSequence();
    sorted = true;
  }
  if (NotMandatoryValueList->GetOrder() != loNone) {
    NotMandatoryValueList->Sort();
    sorted = true;
  }
  if (sorted) Repaint();
}

void TChartSeries::SortByLabels(TChartListOrder Order) {
  if (Order == loNone) return;
  // CompareLabelIndex reads the direction from this field, so it must be set before PlotSort and
  // goes back to loNone afterwards.
  ILabelOrder = Order;
  PlotSort(
      0, Count() - 1, [this](int a, int b) { return CompareLabelIndex(a, b); },
      [this](int a, int b) { SwapValueIndex(a, b); });
  ILabelOrder = loNone;
  NotMandatoryValueList->FillSequence();
  Repaint();
}

int TChartSeries::CompareLabelIndex(int A, int B) const {
  std::string a = FLabels->GetLabel(A);
  std::string b = FLabels->GetLabel(B);
  // With the flag set, labels differing by more than case compare in lower case, so "apple" comes
  // before "Banana". Labels differing only in case compare as written, which puts "Apple" before
  // "apple".
  if (FLabels->GetCaseSensitive() && AsciiLowerCase(a) != AsciiLowerCase(b)) {
    a = AsciiLowerCase(a);
    b = AsciiLowerCase(b);
  }
  const int result = a < b ? -1 : (a > b ? 1 : 0);
  return ILabelOrder == loDescending ? -result : result;
}

// ---------------- sample values ----------------

void TChartSeries::FillSampleValues(int NumValues) {
  if (NumValues == 0) NumValues = INumSampleValues;
  if (NumValues <= 0) NumValues = NumSampleValues();
  Clear();
  SampleRandom().seed(static_cast<unsigned>(RandomBelow(7774444)));
  // Adding and sorting share one update, so the points are already in order when it ends.
  BeginUpdate();
  AddSampleValues(NumValues, false);
  CheckOrder();
  EndUpdate();
  ManualData = false;
}

TSeriesRandomBounds TChartSeries::RandomBounds(int NumValues) {
  double minY = 0, maxY = 1000, minX = 0, maxX = NumValues - 1;
  if (FParent && FParent->GetMaxValuesCount() > 0) {
    // When X holds the main values the axes trade places, so minY and maxY describe the main
    // values in either layout.
    TChartAxis* vert = YMandatory ? FGetVertAxis : FGetHorizAxis;
    TChartAxis* horiz = YMandatory ? FGetHorizAxis : FGetVertAxis;
    minY = FParent->MinYValue(vert);
    maxY = FParent->MaxYValue(vert);
    // A flat range is widened so the samples can vary: 50 to 50 becomes 50 to 100, and 0 to 0
    // becomes 0 to 1000.
    if (minY == maxY) maxY = minY != 0 ? 2 * minY : 1000;
    minX = FParent->MinXValue(horiz);
    maxX = FParent->MaxXValue(horiz);
    if (minX == maxX) maxX = minX != 0 ? 2 * minX : NumValues - 1;
  } else if (FX->GetDateTime()) {
    minX = Today();
    maxX = minX + NumValues - 1;
  }
  TSeriesRandomBounds result;
  result.StepX = maxX - minX;
  // N points have N - 1 gaps: five points over 0 to 4 step by 1. A single point skips the division
  // by zero.
  if (NumValues > 1) result.StepX /= NumValues - 1;
  result.DifY = std::clamp(maxY - minY, -2147483647.0, 2147483647.0);
  result.MinY = minY;
  result.tmpY = RandomBelow(100) * result.DifY * 0.01 + minY;
  result.tmpX = minX;
  return result;
}

void TChartSeries::AddSampleValues(int NumValues, bool OnlyMandatory) {
  TSeriesRandomBounds bounds = RandomBounds(NumValues);
  const double d = bounds.DifY * 0.25;
  for (int i = 0; i < NumValues; ++i) {
    // Each value moves from the last by at most an eighth of the range: with DifY 1000, d is 250
    // and the step runs from -125 to 122.5. The absolute value folds results below zero back up.
    bounds.tmpY = std::fabs(RandomBelow(100) * d * 0.01 + bounds.tmpY - d * 0.5);
    if (OnlyMandatory) {
      Add(bounds.tmpY);
      continue;
    }
    if (YMandatory)
      AddXY(bounds.tmpX, bounds.tmpY);
    else
      AddXY(bounds.tmpY, bounds.tmpX);
    bounds.tmpX += bounds.StepX;
  }
}

bool TChartSeries::CanAddRandomPoints() const { return PlotRandomAtRunTime || IsDesigning(); }
