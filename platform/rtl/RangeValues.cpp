#include "platform/rtl/RangeValues.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond nine decimals a float holds no digit more.
constexpr int kMaxCompareDecimals = 9;

}  // namespace

float RoundedToStep(float Value, float Step) { return std::nearbyint(Value / Step) * Step; }

float SteppedValue(float Value, float Min, float Max, float Step) {
  if (Step != 0) Value = RoundedToStep(Value, Step);
  // Held below Max first, then above Min: where Min passes Max, Min wins.
  if (Value > Max) Value = Max;
  if (Value < Min) Value = Min;
  return Value;
}

float WrappedValue(float Value, float Min, float Max, bool Decimal, int Decimals) {
  const auto shown = [Decimal, Decimals](float v) -> double {
    if (!Decimal) return v;
    const double scale = std::pow(10.0, std::clamp(Decimals, 0, kMaxCompareDecimals));
    return std::nearbyint(double(v) * scale) / scale;
  };
  if (shown(Value) > shown(Max)) Value = Min;
  if (shown(Value) < shown(Min)) Value = Max;
  return Value;
}
