#pragma once
// The curve editors and the wave-table adjuster as the pages fill and read
// them. The window makes the editor (app/frmGraph.h, app/frmGraph2.h,
// app/frmAdjust.h), fills it from these, shows it in its style and place and
// hands back what the person confirmed.

#include <array>
#include <string>
#include <vector>

// The texts of a curve editor: its buttons, the item's detail text, and the
// axis scales (left to right, top to bottom), as shown.
struct TCurveEditorTexts {
  std::string Init, Ok, Cancel, Detail;
  std::vector<std::string> XLabels, YLabels;
};

// The curve of the curve editor: 256 percent points, or 64 rpm points with a
// tail locked at the top. The points are whole numbers shaped through nodes.
struct TCurveEdit {
  std::array<int, 256> Curve{};  // points 0..255; a 64-point curve uses 0..63
  std::array<int, 64> Nodes{};   // node positions, strictly increasing
  int NodeCount = 2;
  int MaxNodes = 16;   // node limit for inserting
  float XScale = 2;    // pixels per position
  float YScale = 1;    // value units per Y step (read-out of 64-point curves)
  float YOffset = 0;   // value at Y step 0 (read-out of 64-point curves)
  int LockIndex = 0;   // lock position of a 64-point curve
};

// The 64 samples of the sample editor, on a scale of 0 to 256.
struct TSampleEdit {
  std::array<int, 64> Samples{};
  std::array<int, 64> Nodes{};  // node positions 0..63, strictly increasing
  int NodeCount = 2;
  int MaxNodes = 16;
  float XScale = 2;
  int ScaleMax = 64;  // byte range: 32 or 64
};

// The adjuster's bars, one a value, and its texts.
struct TAdjusterEdit {
  std::string Caption, Linear, Ok, Cancel;
  int Minimum = 0, Maximum = 255;
  int Frequency = 0;  // the bars' tick frequency; 0 keeps the bars' own
  std::vector<int> Values;
};
