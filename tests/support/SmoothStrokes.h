#pragma once
// Touchpad strokes of smooth wheel steps and how far each moves in all, in
// 120ths of a notch (positive up): steps below a 120th that add up, steps
// whose fractions a rounding step by step would round up, whole quarters.

struct TSmoothStroke {
  const char* Name;
  int Steps;
  double Dy;  // each step, in notches down
  int Total;
};

inline constexpr TSmoothStroke kSmoothStrokes[] = {
    {"a slow stroke of 100 x 0.003", 100, 0.003, -36},
    {"a stroke of 40 x 0.0125 up", 40, -0.0125, 60},
    {"20 quarter notches", 20, 0.25, -600},
};
