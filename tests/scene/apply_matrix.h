#pragma once
// A point carried through a matrix, as the scene carries its nodes' points.

#include "scene/zr_geometry.h"

inline TzrPoint ApplyMatrix(const TzrMatrix& M, TzrPoint P) {
  return zrPointFromVector(zrVectorTransform(zrVector(P), M));
}
