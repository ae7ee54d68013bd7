#pragma once
// The values a chart value list holds, in their order.

#include <vector>

#include "chart/ChartValueList.h"

inline std::vector<double> ValuesOf(const TChartValueList& L) {
  return std::vector<double>(L.Value.begin(), L.Value.begin() + L.Count());
}
