// The governor page's read-outs.

#include "app/GovernorCalc.h"

#include <cmath>

#include "platform/rtl/NumberText.h"
#include "platform/rtl/UserNumbers.h"

// Steps of 6, 6 and 8 from 424 up to 52.
const std::array<int32_t, 57> PercentLabelY = {
    424, 418, 412, 404, 398, 392, 384, 378, 372, 364, 358, 352, 344, 338, 332, 324, 318, 312, 304,
    298, 292, 284, 278, 272, 264, 258, 252, 244, 238, 232, 224, 218, 212, 204, 198, 192, 184, 178,
    172, 164, 158, 152, 144, 138, 132, 124, 118, 112, 104, 98,  92,  84,  78,  72,  64,  58,  52};

// The result indexes the 57 entries of PercentLabelY: 43 gives 1 and 97 gives 55, while values
// outside that range take the end entries, so 97.5 gives 56.
int PercentLabelIndex(double throttle) {
  if (throttle < 43) return 0;
  if (throttle > 97) return 56;
  return static_cast<int>(std::trunc(throttle - 42));
}

namespace {

std::string SpeedText(long double rpm, TGovernorNumberFormat format) {
  // Truncates instead of rounding: 40% of 2001 is 800.4 and shows as "800".
  if (format == TGovernorNumberFormat::Whole) return IntToStr(Trunc(rpm));
  return FloatToUserStr(rpm);
}

}  // namespace

TGovernorSpeedTexts GovernorSpeedTexts(int32_t maxRpm, double throttle,
                                       TGovernorNumberFormat format) {
  const long double max = maxRpm;
  // The throttle product is formed before the division, so 3000 at 70 is exactly 2100 and
  // truncation cannot drop it to 2099.
  return {SpeedText(max, format), SpeedText(max * 0.4L, format),
          "<-- " + SpeedText(max * throttle / 100, format)};
}

std::string ThrottlePercentText(double throttle) { return FloatToUserStr(throttle) + "%-->"; }

std::string ThrottleSpeedText(int32_t maxRpm, double throttle) {
  return "<-- " + FloatToUserStr(maxRpm * (static_cast<long double>(throttle) / 100));
}

// Both limits are exclusive: exactly 60 or 90 gives no tip.
TThrottleTip ThrottleTipFor(double percent) {
  if (percent > 90) return TThrottleTip::High;
  if (percent < 60) return TThrottleTip::Low;
  return TThrottleTip::None;
}

const char* ThrottleTipKey(TThrottleTip tip) {
  switch (tip) {
    case TThrottleTip::High:
      return "ThHigh";
    case TThrottleTip::Low:
      return "ThLow";
    default:
      return "";
  }
}

// Y falls as the percentage rises (PercentLabelY), so a High tip sits on the lower-percentage side
// of the read-out and a Low tip on the higher. Without a tip the position stays as passed in.
float ThrottleTipY(TThrottleTip tip, float readoutY, float tipY) {
  switch (tip) {
    case TThrottleTip::High:
      return readoutY + 20;
    case TThrottleTip::Low:
      return readoutY - 20;
    default:
      return tipY;
  }
}

TRequiredSpeedRow RequiredSpeedRow(double requiredRpm, int32_t maxRpm) {
  // Keeps the division below from a zero divisor.
  if (maxRpm == 0) return {"-->0%", TThrottleTip::None};
  const long double percent = Round(requiredRpm) / static_cast<long double>(maxRpm) * 100;
  // The tip is chosen from the unrounded percentage, the text has three significant digits: 9001
  // of 10000 shows 90% yet gives High.
  return {"-->" + FloatToUserStrF(percent, TFloatFormat::ffGeneral, 3, 0) + "%",
          ThrottleTipFor(static_cast<double>(percent))};
}
