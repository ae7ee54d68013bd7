/*
 * Hands out shared descriptions of enumerations, each an enumeration's name with the names of its
 * values. A description is a static local of an inline function, so it is built on the first call,
 * and every source file that includes this header gets a reference to the same object. Callers may
 * keep that reference until static objects are destroyed at program end, and need no set-up call
 * first.
 */
#pragma once
// The type information of the enumerations that several chart classes
// publish, each table made once.

#include "platform/rtl/Rtti.h"

inline const TEnumInfo& PlotUnitsInfo() {
  static const TEnumInfo info("TPlotUnits", {"muPercent", "muPixels"});
  return info;
}

inline const TEnumInfo& BevelCutInfo() {
  static const TEnumInfo info("TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"});
  return info;
}

inline const TEnumInfo& ShapeStyleInfo() {
  static const TEnumInfo info("TChartObjectShapeStyle",
                              {"fosRectangle", "fosRoundRectangle", "fosEllipse"});
  return info;
}

inline const TEnumInfo& BackImageModeInfo() {
  static const TEnumInfo info("TPlotBackImageMode",
                              {"pbmStretch", "pbmTile", "pbmCenter", "pbmCustom"});
  return info;
}

inline const TEnumInfo& MouseButtonInfo() {
  static const TEnumInfo info("TMouseButton", {"mbLeft", "mbRight", "mbMiddle"});
  return info;
}

inline const TEnumInfo& MouseWheelStyleInfo() {
  static const TEnumInfo info("TMouseWheelStyle", {"pmwNormal", "pmwInverted", "pmwNone"});
  return info;
}

inline const TEnumInfo& AxisLabelStyleInfo() {
  static const TEnumInfo info(
      "TAxisLabelStyle", {"talAuto", "talNone", "talValue", "talMark", "talText", "talPointValue"});
  return info;
}
