#pragma once
// The chart's two display fonts as TrueType files: "Elektra" (seven-segment
// LCD) and "DS-Digital" (dot-matrix LED), drawn by tools/make_chart_fonts.py.

extern const unsigned char PlotLcdFontData[];
extern const unsigned PlotLcdFontSize;
extern const unsigned char PlotLedFontData[];
extern const unsigned PlotLedFontSize;
