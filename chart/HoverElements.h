#pragma once
// Whether a series' hover setting holds one of the parts it highlights.

#include "chart/ChartSeries.h"

inline bool HasHoverElement(THoverElements Set, THoverElement Element) {
  return (Set & (1u << Element)) != 0;
}
