/*
 * Registers the chart classes on the first start and unregisters them on the last end, with
 * EngineStarts counting in between, so each start needs its own end.
 */
#include "chart/ChartEngineStartup.h"

#include <vector>

#include "chart/AxisPanel.h"
#include "chart/Chart.h"
#include "chart/ChartPointLists.h"
#include "chart/ChartSeriesTypes.h"
#include "chart/FastLineSeries.h"
#include "chart/PlotWidgets.h"
#include "chart/SeriesMarks.h"
#include "platform/rtl/Rtti.h"

namespace {

int EngineStarts = 0;

std::vector<const TClassInfo*> StreamedClasses() {
  return {TChartAxisTitle::Class(),       TChartAxis::Class(),
          TChartDepthAxis::Class(),       TThemedSeries::Class(),
          TPlotPictureComponent::Class(), TSeriesMarks::Class(),
          TFastLineSeries::Class(),       TChart::Class()};
}

}  // namespace

void ChartEngineUnitStart() {
  // Tests the count before raising it: 0 goes on to register, 1 returns.
  if (EngineStarts++ > 0) return;
  PlotActivateGroup();
  for (const TClassInfo* c : StreamedClasses()) RegisterClass(c);
}

void ChartEngineUnitEnd() {
  // An end without a start returns before the decrement, so the count never drops below zero.
  if (EngineStarts == 0 || --EngineStarts > 0) return;
  for (const TClassInfo* c : StreamedClasses()) UnRegisterClass(c);
}
