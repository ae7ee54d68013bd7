/*
 * Builds, combines and inverts affine matrices of six elements and applies them to points.
 * Translate, Scale, Rotate and Shear each make a small matrix and leave the rest to Multiply,
 * which puts it before or after the current one. Arguments that are refused set a status and leave
 * the elements as they were.
 */
#include "platform/gdiplus/GdiPlusMatrix.h"

#include <cmath>

namespace Gdiplus {

namespace {

// r = a * b for row-vector matrices: a acts first, then b.
void MultiplyElements(const REAL* a, const REAL* b, REAL* r) {
  // Multiply passes FM both as a factor and as the result, so the products are collected here
  // first. Writing straight to r would spoil elements that are still needed.
  REAL t[6];
  t[0] = a[0] * b[0] + a[1] * b[2];
  t[1] = a[0] * b[1] + a[1] * b[3];
  t[2] = a[2] * b[0] + a[3] * b[2];
  t[3] = a[2] * b[1] + a[3] * b[3];
  // The offset of a also goes through b. Moving by 10 and then scaling by 2 gives an offset of 20,
  // while scaling first and moving afterwards gives 10.
  t[4] = a[4] * b[0] + a[5] * b[2] + b[4];
  t[5] = a[4] * b[1] + a[5] * b[3] + b[5];
  for (int i = 0; i < 6; ++i) r[i] = t[i];
}

double Determinant(const REAL* m) { return double(m[0]) * m[3] - double(m[1]) * m[2]; }

}  // namespace

Matrix::Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy)
    : FM{m11, m12, m21, m22, dx, dy} {}

Matrix::Matrix(const RectF& rect, const PointF* dstplg) {
  // A width or height of 0 would divide by zero below. On refusal the matrix remains the identity.
  if (!dstplg || rect.Width == 0 || rect.Height == 0) {
    SetStatus(InvalidParameter);
    return;
  }
  REAL m11 = (dstplg[1].X - dstplg[0].X) / rect.Width;
  REAL m12 = (dstplg[1].Y - dstplg[0].Y) / rect.Width;
  REAL m21 = (dstplg[2].X - dstplg[0].X) / rect.Height;
  REAL m22 = (dstplg[2].Y - dstplg[0].Y) / rect.Height;
  FM[0] = m11;
  FM[1] = m12;
  FM[2] = m21;
  FM[3] = m22;
  // Chosen so that the rectangle's own corner lands on the first point. With X = 10, Y = 0, m11 =
  // 2 and a first point at 0, the offset is -20, and x = 10 maps to 0.
  FM[4] = dstplg[0].X - rect.X * m11 - rect.Y * m21;
  FM[5] = dstplg[0].Y - rect.X * m12 - rect.Y * m22;
}

Status Matrix::SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
  FM[0] = m11;
  FM[1] = m12;
  FM[2] = m21;
  FM[3] = m22;
  FM[4] = dx;
  FM[5] = dy;
  return Ok;
}

Status Matrix::Reset() { return SetElements(1, 0, 0, 1, 0, 0); }

Status Matrix::Multiply(const Matrix* matrix, MatrixOrder order) {
  if (!matrix) return SetStatus(InvalidParameter);
  // Prepend makes the new matrix act on points before the current one, and append makes it act
  // after.
  if (order == MatrixOrderPrepend)
    MultiplyElements(matrix->FM, FM, FM);
  else
    MultiplyElements(FM, matrix->FM, FM);
  return Ok;
}

Status Matrix::Translate(REAL offsetX, REAL offsetY, MatrixOrder order) {
  Matrix t(1, 0, 0, 1, offsetX, offsetY);
  return Multiply(&t, order);
}

Status Matrix::Scale(REAL scaleX, REAL scaleY, MatrixOrder order) {
  Matrix s(scaleX, 0, 0, scaleY, 0, 0);
  return Multiply(&s, order);
}

Status Matrix::Rotate(REAL angle, MatrixOrder order) {
  double rad = angle * M_PI / 180.0;
  REAL c = REAL(std::cos(rad));
  REAL s = REAL(std::sin(rad));
  // The angle is in degrees. At 90 the point (1, 0) goes to (0, 1), which looks clockwise where y
  // grows downwards.
  Matrix r(c, s, -s, c, 0, 0);
  return Multiply(&r, order);
}

Status Matrix::Shear(REAL shearX, REAL shearY, MatrixOrder order) {
  // The x shear multiplies y: with shearX = 2 and shearY = 0 the point (0, 1) moves to (2, 1).
  Matrix s(1, shearY, shearX, 1, 0, 0);
  return Multiply(&s, order);
}

Status Matrix::Invert() {
  double det = Determinant(FM);
  if (det == 0 || !std::isfinite(det)) return SetStatus(InvalidParameter);
  double m11 = FM[3] / det, m12 = -FM[1] / det;
  double m21 = -FM[2] / det, m22 = FM[0] / det;
  // The old offset is sent through the inverted part and negated. Scale 2 with offset 10 inverts
  // to scale 0.5 with offset -5.
  double dx = -(FM[4] * m11 + FM[5] * m21);
  double dy = -(FM[4] * m12 + FM[5] * m22);
  return SetElements(REAL(m11), REAL(m12), REAL(m21), REAL(m22), REAL(dx), REAL(dy));
}

Status Matrix::TransformPoints(PointF* pts, INT count) const {
  if (!pts || count < 0) return SetStatus(InvalidParameter);
  for (INT i = 0; i < count; ++i) {
    // Both coordinates are read first, since the new X is stored before Y is computed from the old
    // one.
    REAL x = pts[i].X, y = pts[i].Y;
    pts[i].X = x * FM[0] + y * FM[2] + FM[4];
    pts[i].Y = x * FM[1] + y * FM[3] + FM[5];
  }
  return Ok;
}

bool Matrix::IsInvertible() const {
  double det = Determinant(FM);
  return det != 0 && std::isfinite(det);
}

bool Matrix::IsIdentity() const {
  return FM[0] == 1 && FM[1] == 0 && FM[2] == 0 && FM[3] == 1 && FM[4] == 0 && FM[5] == 0;
}

bool Matrix::Equals(const Matrix* matrix) const {
  if (!matrix) return false;
  for (int i = 0; i < 6; ++i)
    if (FM[i] != matrix->FM[i]) return false;
  return true;
}

}  // namespace Gdiplus
