/*
 * Computes eased values from elapsed time, start value, change and duration, and blends floats and
 * packed colours by a factor. Nothing is kept between calls, so a result depends on the arguments
 * alone. The power, exponential, circular, elastic and back curves work on u, which runs 0 to 1
 * over the duration, and on h, which runs 0 to 2, so that h < 1 picks the first half of an in-out
 * curve. The bounce variants are all built from one falling-ball curve by mirroring and halving.
 */
#include "scene/zr_ani_interp.h"

#include <cmath>
#include <numbers>

namespace {

// Four parabolas of equal steepness, each shifted so that it meets its neighbour at the full value
// c + b. At u = 2 / 2.75 the second arc has k = -0.5 / 2.75 + 1 / 2.75, giving 0.25 + 0.75 = 1,
// and the third gives 0.0625 + 0.9375 = 1. Changing one constant alone breaks a join.
double BounceOut(double t, double b, double c, double d) {
  double u = t / d;
  if (u < 1 / 2.75) return c * 7.5625 * u * u + b;
  if (u < 2 / 2.75) {
    double k = u - 1.5 / 2.75;
    return c * (7.5625 * k * k + 0.75) + b;
  }
  if (u < 2.5 / 2.75) {
    double k = u - 2.25 / 2.75;
    return c * (7.5625 * k * k + 0.9375) + b;
  }
  double k = u - 2.625 / 2.75;
  return c * (7.5625 * k * k + 0.984375) + b;
}

double BounceIn(double t, double b, double c, double d) {
  // Runs the out curve backwards in time and upside down. The inner call gets 0 as its start
  // because b is added here; passing b would cancel it.
  return c - BounceOut(d - t, 0, c, d) + b;
}

}  // namespace

double zrInterpolateLinear(double t, double b, double c, double d) { return c * t / d + b; }

double zrInterpolateQuad(double t, double b, double c, double d, TzrAnimationType AType) {
  double u = t / d;
  double h = t / (d / 2);
  switch (AType) {
    case zrAnimationIn:
      return c * u * u + b;
    case zrAnimationOut:
      return -c * u * (u - 2) + b;
    case zrAnimationInOut: {
      if (h < 1) return c / 2 * h * h + b;
      double k = h - 1;
      // At h = 1 k is 0 and this gives c / 2 + b, where the first half ends; at h = 2 it gives c +
      // b.
      return -c / 2 * (k * (k - 2) - 1) + b;
    }
  }
  return 0;
}

double zrInterpolateCubic(double t, double b, double c, double d, TzrAnimationType AType) {
  double u = t / d;
  double h = t / (d / 2);
  switch (AType) {
    case zrAnimationIn:
      return c * u * u * u + b;
    case zrAnimationOut: {
      double k = u - 1;
      return c * (k * k * k + 1) + b;
    }
    case zrAnimationInOut: {
      if (h < 1) return c / 2 * h * h * h + b;
      double k = h - 2;
      return c / 2 * (k * k * k + 2) + b;
    }
  }
  return 0;
}

double zrInterpolateQuart(double t, double b, double c, double d, TzrAnimationType AType) {
  double u = t / d;
  double h = t / (d / 2);
  switch (AType) {
    case zrAnimationIn:
      return c * u * u * u * u + b;
    case zrAnimationOut: {
      double k = u - 1;
      // An even power of k is positive, so the sign is turned here, unlike in the cubic and
      // quintic curves.
      return -c * (k * k * k * k - 1) + b;
    }
    case zrAnimationInOut: {
      if (h < 1) return c / 2 * h * h * h * h + b;
      double k = h - 2;
      return -c / 2 * (k * k * k * k - 2) + b;
    }
  }
  return 0;
}

double zrInterpolateQuint(double t, double b, double c, double d, TzrAnimationType AType) {
  double u = t / d;
  double h = t / (d / 2);
  switch (AType) {
    case zrAnimationIn:
      return c * u * u * u * u * u + b;
    case zrAnimationOut: {
      double k = u - 1;
      return c * (k * k * k * k * k + 1) + b;
    }
    case zrAnimationInOut: {
      if (h < 1) return c / 2 * h * h * h * h * h + b;
      double k = h - 2;
      return c / 2 * (k * k * k * k * k + 2) + b;
    }
  }
  return 0;
}

double zrInterpolateSine(double t, double b, double c, double d, TzrAnimationType AType) {
  double u = t / d;
  switch (AType) {
    case zrAnimationIn:
      // The cosine falls from 1 to 0, so the extra c makes the curve start at b.
      return -c * std::cos(u * std::numbers::pi / 2) + c + b;
    case zrAnimationOut:
      return c * std::sin(u * std::numbers::pi / 2) + b;
    case zrAnimationInOut:
      return -c / 2 * (std::cos(std::numbers::pi * u) - 1) + b;
  }
  return 0;
}

double zrInterpolateExpo(double t, double b, double c, double d, TzrAnimationType AType) {
  double u = t / d;
  double h = t / (d / 2);
  switch (AType) {
    case zrAnimationIn:
      // The power never reaches 0: at t = 0 it is 2^-10, which would start the curve c / 1024 away
      // from b. The exact ends are therefore returned directly.
      if (t == 0) return b;
      return c * std::pow(2, 10 * (u - 1)) + b;
    case zrAnimationOut:
      if (t == d) return b + c;
      return c * (1 - std::pow(2, -10 * u)) + b;
    case zrAnimationInOut:
      if (t == 0) return b;
      if (t == d) return b + c;
      if (h < 1) return c / 2 * std::pow(2, 10 * (h - 1)) + b;
      return c / 2 * (2 - std::pow(2, -10 * (h - 1))) + b;
  }
  return 0;
}

double zrInterpolateCirc(double t, double b, double c, double d, TzrAnimationType AType) {
  double u = t / d;
  double h = t / (d / 2);
  switch (AType) {
    case zrAnimationIn:
      // For u = 0.6 the root is 0.8, so 0.2 of the change is done.
      return -c * (std::sqrt(1 - u * u) - 1) + b;
    case zrAnimationOut: {
      double k = u - 1;
      return c * std::sqrt(1 - k * k) + b;
    }
    case zrAnimationInOut: {
      if (h < 1) return -c / 2 * (std::sqrt(1 - h * h) - 1) + b;
      double k = h - 2;
      return c / 2 * (std::sqrt(1 - k * k) + 1) + b;
    }
  }
  return 0;
}

double zrInterpolateElastic(double t, double b, double c, double d, double a, double p,
                            TzrAnimationType AType) {
  // Checked first, since the early returns below would otherwise answer b or b + c for an unknown
  // variant.
  if (AType != zrAnimationIn && AType != zrAnimationOut && AType != zrAnimationInOut) return 0;
  if (t == 0) return b;
  double u = t / d;
  double h = t / (d / 2);
  if (AType != zrAnimationInOut && u == 1) return b + c;
  if (AType == zrAnimationInOut && h == 2) return b + c;
  if (p == 0) p = AType == zrAnimationInOut ? 0.45 * d : 0.3 * d;
  double s;
  // An amplitude smaller than the change, or a negative one, is replaced by c with a
  // quarter-period shift. Otherwise a >= |c| keeps c / a within the range of asin. Either way a *
  // sin(2 pi s / p) equals c, which makes the curve meet its end values; for c = 10 and a = 20, s
  // is p / 12.
  if (a == 0 || a < std::fabs(c)) {
    a = c;
    s = p / 4;
  } else {
    s = p / (2 * std::numbers::pi) * std::asin(c / a);
  }
  switch (AType) {
    case zrAnimationIn: {
      double k = u - 1;
      return -a * std::pow(2, 10 * k) * std::sin((k * d - s) * 2 * std::numbers::pi / p) + b;
    }
    case zrAnimationOut:
      return a * std::pow(2, -10 * u) * std::sin((u * d - s) * 2 * std::numbers::pi / p) + c + b;
    case zrAnimationInOut: {
      // At k = 0 both halves give c / 2 + b, because the shift s makes the sine term equal to c
      // there.
      double k = h - 1;
      if (h < 1)
        return -0.5 * a * std::pow(2, 10 * k) * std::sin((k * d - s) * 2 * std::numbers::pi / p) +
               b;
      return 0.5 * a * std::pow(2, -10 * k) * std::sin((k * d - s) * 2 * std::numbers::pi / p) + c +
             b;
    }
  }
  return 0;
}

double zrInterpolateBack(double t, double b, double c, double d, double s, TzrAnimationType AType) {
  if (s == 0) s = 1.70158;
  double u = t / d;
  double h = t / (d / 2);
  switch (AType) {
    case zrAnimationIn:
      // Negative until u = s / (s + 1), about 0.63 for the default, so the value first moves away
      // from the target.
      return c * u * u * ((s + 1) * u - s) + b;
    case zrAnimationOut: {
      double k = u - 1;
      return c * (k * k * ((s + 1) * k + s) + 1) + b;
    }
    case zrAnimationInOut: {
      // The halves meet at c / 2 + b for any q, so this factor changes the overshoot but not the
      // join.
      double q = s * 1.525;
      if (h < 1) return c / 2 * (h * h * ((q + 1) * h - q)) + b;
      double k = h - 2;
      return c / 2 * (k * k * ((q + 1) * k + q) + 2) + b;
    }
  }
  return 0;
}

double zrInterpolateBounce(double t, double b, double c, double d, TzrAnimationType AType) {
  switch (AType) {
    case zrAnimationIn:
      return BounceIn(t, b, c, d);
    case zrAnimationOut:
      return BounceOut(t, b, c, d);
    case zrAnimationInOut:
      // Each half runs a whole bounce at double speed with start 0, so that halving does not scale
      // b. With d = 8 and t = 6, the second half asks for BounceOut at 4.
      if (t < d / 2) return BounceIn(t * 2, 0, c, d) * 0.5 + b;
      return BounceOut(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
  }
  return 0;
}

float zrInterpolateSingle(float Start, float Stop, float T) { return Start + (Stop - Start) * T; }

float zrInterpolateRotation(float Start, float Stop, float T) {
  return zrInterpolateSingle(Start, Stop, T);
}

TzrColor zrInterpolateColor(TzrColor Start, TzrColor Stop, float T) {
  TzrColor Result = 0;
  for (int Shift = 0; Shift <= 24; Shift += 8) {
    int From = (Start >> Shift) & 0xFF;
    int To = (Stop >> Shift) & 0xFF;
    // Only the low 8 bits count, so a T far outside 0..1 is reduced modulo
    // 256 before it is turned into an integer.
    double Step = std::fmod(std::trunc(double(T) * (To - From)), 256.0);
    // A NaN or infinite T ends up here and leaves the start byte unchanged.
    if (!std::isfinite(Step)) Step = 0;
    int Byte = From + static_cast<int>(Step);
    // Byte can be negative or above 255, and the mask wraps it instead of clamping: 200 to 250 at
    // T = 2 gives 300, stored as 44. Without the mask it would spill into the neighbouring bytes.
    Result |= (static_cast<uint32_t>(Byte) & 0xFF) << Shift;
  }
  return Result;
}
