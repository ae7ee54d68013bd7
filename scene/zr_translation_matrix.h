#pragma once
// The matrix that moves points by (Dx, Dy).

#include "scene/zr_geometry.h"

inline TzrMatrix zrTranslationMatrix(float Dx, float Dy) {
  TzrMatrix m = IdentityMatrix;
  m.m31 = Dx;
  m.m32 = Dy;
  return m;
}
