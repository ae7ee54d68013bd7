// The series' selection and hover settings and what they decide: whether
// hover is on, which point's mark or segment is hovered, the hover pen.

#include "chart/ChartSeries.h"
#include "chart/HoverElements.h"
#include "chart/PlotHover.h"

// Decides whether hover applies to a point's mark or segment, and sets up the pen for it. The
// settings in FSelected are created by GetSelected on first use, while the queries only read them,
// so hover stays off until they exist. HoverEnabled is tested before FSelected is used, which
// guards against a null pointer, and -1 means nothing is hovered.
TPlotSelected* TChartSeries::GetSelected() {
  if (!FSelected) FSelected = std::make_unique<TPlotSelected>(this);
  return FSelected.get();
}

void TChartSeries::SetSelected(TPlotSelected* Value) {
  if (Value == nullptr)
    FSelected.reset();
  else
    GetSelected()->Assign(Value);
}

bool TChartSeries::HoverEnabled() const {
  if (FParent && !FParent->HoverVisible()) return false;
  return FSelected && FSelected->GetHover()->GetVisible();
}

int TChartSeries::HoverOverMark() const {
  if (!HoverEnabled() || IClickedPart != scpMark) return -1;
  return FSelected->GetHoverIndex();
}

int TChartSeries::HoverOverSegment() const {
  if (!HoverEnabled() || IClickedPart != scpSegment) return -1;
  return FSelected->GetHoverIndex();
}

bool TChartSeries::PrepareHoverPen(int ValueIndex) {
  if (ValueIndex == -1 || !HoverEnabled() || FSelected->GetHoverIndex() != ValueIndex)
    return false;
  auto* chart = dynamic_cast<TCustomPlotPanel*>(FParent);
  if (chart == nullptr || chart->GetCanvas() == nullptr) return false;
  TPlotPen* pen = FSelected->GetHover()->GetPen();
  chart->GetCanvas()->AssignVisiblePenColor(pen, pen->GetColor());
  return true;
}

bool TChartSeries::ShouldHoverMark(int ValueIndex) const {
  if (HoverOverMark() == ValueIndex && HasHoverElement(FHoverElement, heCurrent)) return true;
  // Segment s joins points s and s + 1: when segment 4 is hovered, hePrevious selects mark 4 and
  // heNext mark 5, both only with heJoin.
  int segment = HoverOverSegment();
  if (segment == -1 || !HasHoverElement(FHoverElement, heJoin)) return false;
  return (HasHoverElement(FHoverElement, hePrevious) && segment == ValueIndex) ||
         (HasHoverElement(FHoverElement, heNext) && segment + 1 == ValueIndex);
}
