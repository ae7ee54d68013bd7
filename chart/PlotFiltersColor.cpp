// Filters that change each pixel of the area on its own: invert, gray
// scale, brightness, contrast, gamma, colour, colour replacer, hue /
// lightness / saturation and sepia.

#include <array>

#include "chart/PlotConst.h"
#include "chart/PlotFilters.h"
#include "chart/PlotFiltersCommon.h"
#include "chart/PlotGeometry.h"
#include "platform/rtl/RttiDecl.h"

using plot_filters::Clamp255;
using plot_filters::ClipArea;
using plot_filters::ForEachPixel;

namespace {

// The names carry no numbers, so their order is what ties them to the values of TGrayMethod. A new
// method needs its name here and a case in GreyLevel().
const TEnumInfo& GrayMethodInfo() {
  static const TEnumInfo info("TGrayMethod", {"gmSimple", "gmEye", "gmEye2", "gmLight"});
  return info;
}

// The order hue, lightness, saturation is also the order in which TColorReplaceFilter::Apply fills
// its array before indexing it with the method.
const TEnumInfo& ColorMethodInfo() {
  static const TEnumInfo info("TColorMethod", {"cmHue", "cmLum", "cmSat"});
  return info;
}

// Every colour byte of the area through Fn(value) -> new value.
template <class Fn>
void EachChannel(const TRGBArray& Lines, const TRect& R, Fn fn) {
  // The function gets the bare value without its colour or position, so this suits filters that
  // treat the three colours alike. It has to return a value already within 0 to 255, because
  // storing it in a byte would cut off the rest.
  ForEachPixel(Lines, R, [&](TRGB& p) {
    p.Blue = fn(p.Blue);
    p.Green = fn(p.Green);
    p.Red = fn(p.Red);
  });
}

}  // namespace

// ---------------- invert ----------------

const TClassInfo* TInvertFilter::Class() {
  static const TClassInfo* info = TClassDecl<TInvertFilter>("TInvertFilter", TPlotFilter::Class());
  return info;
}

TInvertFilter::TInvertFilter(TCollection* ACollection) : TPlotFilter(ACollection) {}

void TInvertFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  TPlotFilter::Apply(Bitmap, R);
  TRect a = R;
  if (Empty() || !ClipArea(a, Bitmap)) return;
  // Bitmaps with an alpha byte are reached through LinesRGBA, whose pixels have another size than
  // those of Lines. The alpha value is left alone, so transparency survives the inversion.
  if (RGBA) {
    ForEachPixel(LinesRGBA, a, [](TRGBA& p) {
      p.Red = 255 - p.Red;
      p.Green = 255 - p.Green;
      p.Blue = 255 - p.Blue;
    });
    return;
  }
  // 255 - v stays within a byte for each input, so no clamp is needed. Running the filter twice
  // gives the first picture back.
  EachChannel(Lines, a, [](uint8_t v) { return uint8_t(255 - v); });
}

std::string TInvertFilter::Description() { return PlotMsg_Invert; }

// ---------------- gray scale ----------------

const TClassInfo* TGrayScaleFilter::Class() {
  using F = TGrayScaleFilter;
  static const TClassInfo* info =
      TClassDecl<F>("TGrayScaleFilter", TPlotFilter::Class())
          .Enum("Method", &F::GetMethod, &F::SetMethod, GrayMethodInfo())
          .Default(gmSimple);
  return info;
}

TGrayScaleFilter::TGrayScaleFilter(TCollection* ACollection) : TPlotFilter(ACollection) {}

void TGrayScaleFilter::Assign(TPersistent* Source) {
  // A source of another class yields null and leaves the method unchanged; the base part is
  // assigned either way.
  if (auto* source = dynamic_cast<TGrayScaleFilter*>(Source)) FMethod = source->FMethod;
  TPlotFilter::Assign(Source);
}

namespace {

// Reduces one pixel to a single grey value. The methods differ visibly: red 200, green 100, blue
// 50 gives 116 with gmSimple, 124 with gmEye, 126 with gmEye2 and 125 with gmLight.
uint8_t GreyLevel(TGrayMethod Method, int R, int G, int B) {
  switch (Method) {
    case gmEye:
      // The weights add up to 1, so white stays 255: here 59.8 + 58.7 + 5.7 = 124.2, rounded to
      // 124.
      return Clamp255(PlotRound(0.299 * R + 0.587 * G + 0.114 * B));
    case gmEye2:
      // An integer form of a weighted mean. The weights add up to 32, and the shift by 5 divides
      // by 32: 4050 >> 5 is 126.
      return uint8_t((11 * R + 16 * G + 5 * B) >> 5);
    case gmLight:
      // Halfway between the strongest and the weakest colour; the middle one has no influence.
      return uint8_t((std::max({R, G, B}) + std::min({R, G, B})) >> 1);
    // Leaves the switch for the plain mean below, which therefore also serves a method value
    // outside the four names.
    case gmSimple:
      break;
  }
  return uint8_t((R + G + B) / 3);
}

}  // namespace

void TGrayScaleFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  TPlotFilter::Apply(Bitmap, R);
  TRect a = R;
  if (Empty() || !ClipArea(a, Bitmap)) return;
  if (RGBA) {
    ForEachPixel(LinesRGBA, a, [&](TRGBA& p) {
      // The three arguments are read before the call, so overwriting the pixel in the same
      // statement is fine. Alpha is not touched.
      p.Red = p.Green = p.Blue = GreyLevel(FMethod, p.Red, p.Green, p.Blue);
    });
    return;
  }
  ForEachPixel(Lines, a, [&](TRGB& p) {
    p.Red = p.Green = p.Blue = GreyLevel(FMethod, p.Red, p.Green, p.Blue);
  });
}

void TGrayScaleFilter::CreateEditor(TFilterEditorCreator* Creator, const TNotifyEvent& AChanged) {
  TPlotFilter::CreateEditor(Creator, AChanged);
  if (Creator) Creator->AddChoice("Method");
}

std::string TGrayScaleFilter::Description() { return PlotMsg_GrayScale; }

// ---------------- amount ----------------

const TClassInfo* TAmountFilter::Class() {
  using F = TAmountFilter;
  // Subclasses that start from other values declare the property again with their own default, as
  // TMosaicFilter and TGammaCorrectionFilter do.
  static const TClassInfo* info = TClassDecl<F>("TAmountFilter", TPlotFilter::Class())
                                      .Prop("Percent", &F::GetPercent, &F::SetPercent)
                                      .Default(1)
                                      .Prop("Amount", &F::GetAmount, &F::SetAmount)
                                      .Default(5);
  return info;
}

TAmountFilter::TAmountFilter(TCollection* ACollection) : TPlotFilter(ACollection) {}

// Subclasses in these files that add no settings of their own, such as brightness and contrast,
// rely on this copy.
void TAmountFilter::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TAmountFilter*>(Source)) {
    FAmount = source->FAmount;
    FPercent = source->FPercent;
  }
  TPlotFilter::Assign(Source);
}

// Lower end of the amount scale: 0 for filters that set IOnlyPositive, otherwise the mirror image
// of ScrollMax(), so -100 in percent mode and -255 in absolute mode.
int TAmountFilter::ScrollMin() const {
  if (IOnlyPositive) return 0;
  return FPercent ? -100 : -255;
}

int TAmountFilter::ScrollMax() const { return FPercent ? 100 : 255; }

// Callback of the Percent check box. Switching the mode changes the meaning of the amount, so the
// scroll bar gets the limits of the new mode. The pointer is tested because it is filled in by
// CreateEditor().
void TAmountFilter::ResetScroll(TObject* /*Sender*/) {
  if (FScrollBar) FScrollBar->SetMinMax(ScrollMin(), ScrollMax());
}

void TAmountFilter::CreateEditor(TFilterEditorCreator* Creator, const TNotifyEvent& AChanged) {
  TPlotFilter::CreateEditor(Creator, AChanged);
  if (!Creator) return;
  // The scroll bar is kept in the filter so that the callback below can reach it later.
  FScrollBar = Creator->AddScroll("Amount", ScrollMin(), ScrollMax());
  // The callback holds a plain pointer to this filter, so the filter has to live as long as the
  // check box can fire.
  Creator->AddCheckBox("Percent", PlotMsg_Percent,
                       [this](TObject* Sender) { ResetScroll(Sender); });
}

// ---------------- brightness ----------------

const TClassInfo* TBrightnessFilter::Class() {
  static const TClassInfo* info =
      TClassDecl<TBrightnessFilter>("TBrightnessFilter", TAmountFilter::Class());
  return info;
}

TBrightnessFilter::TBrightnessFilter(TCollection* ACollection) : TAmountFilter(ACollection) {}

void TBrightnessFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  // Adding 0 would change nothing, so the rows are not even fetched.
  if (FAmount == 0) return;
  TPlotFilter::Apply(Bitmap, R);
  TRect a = R;
  if (Empty() || !ClipArea(a, Bitmap)) return;
  const float f = float(FAmount) * 0.01f;
  // One offset is worked out for the whole area. In percent mode 20 means 255 * 0.2 = 51 steps; in
  // absolute mode the amount is the offset itself.
  const int d = FPercent ? PlotRound(255.0f * f) : FAmount;
  // The addition is done in int and then clamped: 230 + 51 = 281 ends at 255 instead of wrapping
  // to 25.
  EachChannel(Lines, a, [d](uint8_t v) { return Clamp255(v + d); });
}

std::string TBrightnessFilter::Description() { return PlotMsg_Brightness; }

// ---------------- contrast ----------------

const TClassInfo* TContrastFilter::Class() {
  static const TClassInfo* info =
      TClassDecl<TContrastFilter>("TContrastFilter", TAmountFilter::Class());
  return info;
}

TContrastFilter::TContrastFilter(TCollection* ACollection) : TAmountFilter(ACollection) {}

// Moves each value away from 128 for a positive amount and towards it for a negative one. The
// value 128 itself stays, because its distance is 0.
void TContrastFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  TPlotFilter::Apply(Bitmap, R);
  TRect a = R;
  if (Empty() || !ClipArea(a, Bitmap)) return;
  if (FPercent) {
    const float f = float(FAmount) * 0.01f;
    EachChannel(Lines, a, [f](uint8_t v) {
      // In percent mode the strength grows with the value itself. At 50 percent, 200 gives 100 *
      // 72 = 7200, and 7200 / 256 = 28 makes it 228. The product is 64 bits wide, which also
      // selects the long long overload of Clamp255.
      long long product = (long long)PlotRound(float(v) * f) * (v - 128);
      return Clamp255(v + product / 256);
    });
    return;
  }
  const int amount = FAmount;
  // Here the strength is the same for each value. With amount 64, 200 moves by 64 * 72 / 256 = 18
  // to 218, and 50 moves by -19 to 31. The integer division drops the fraction towards zero.
  EachChannel(Lines, a, [amount](uint8_t v) { return Clamp255(v + (amount * (v - 128)) / 256); });
}

std::string TContrastFilter::Description() { return PlotMsg_Contrast; }

// ---------------- gamma ----------------

const TClassInfo* TGammaCorrectionFilter::Class() {
  // Amount is declared again just to give it the default 70, matching the constructor. Percent is
  // inherited from TAmountFilter unchanged.
  static const TClassInfo* info =
      TClassDecl<TGammaCorrectionFilter>("TGammaCorrectionFilter", TAmountFilter::Class())
          .Prop("Amount", &TAmountFilter::GetAmount, &TAmountFilter::SetAmount)
          .Default(70);
  return info;
}

TGammaCorrectionFilter::TGammaCorrectionFilter(TCollection* ACollection)
    : TAmountFilter(ACollection) {
  // A gamma below zero has no meaning here, so IOnlyPositive limits the scroll bar to 0 and up.
  FAmount = 70;
  IOnlyPositive = true;
}

void TGammaCorrectionFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  TPlotFilter::Apply(Bitmap, R);
  TRect a = R;
  if (Empty() || !ClipArea(a, Bitmap)) return;
  // The sign is dropped, so an amount set to a negative value in code acts like its positive
  // counterpart.
  const float amount = float(std::abs(FAmount));
  // A gamma of 1 means 100 in percent mode and 255 otherwise. The lower limit of 0.001 keeps an
  // amount of 0 from dividing by zero in the exponent.
  const float g = std::max(0.001f, FPercent ? amount * 0.01f : amount / 255.0f);
  // There are just 256 possible inputs, so the power is worked out once per value and not once per
  // colour of each pixel. Entry 0 keeps its initial 0, and the loop starts at 1 because the
  // logarithm of 0 is not finite.
  std::array<uint8_t, 256> table{};
  for (int i = 1; i < 256; ++i)
    table[size_t(i)] = Clamp255(PlotRound(255.0 * std::exp(std::log(i / 255.0) / double(g))));
  // The index is a byte, so it cannot leave the table. With 50 percent the exponent is 1 / 0.5 =
  // 2, and 128 becomes 255 * (128 / 255)^2 = 64. Gamma below 1 darkens, above 1 brightens.
  EachChannel(Lines, a, [&table](uint8_t v) { return table[v]; });
}

std::string TGammaCorrectionFilter::Description() { return PlotMsg_GammaCorrection; }

// ---------------- colour ----------------

const TClassInfo* TColorFilter::Class() {
  using F = TColorFilter;
  static const TClassInfo* info = TClassDecl<F>("TColorFilter", TPlotFilter::Class())
                                      .Prop("Blue", &F::GetBlue, &F::SetBlue)
                                      .Default(0)
                                      .Prop("Green", &F::GetGreen, &F::SetGreen)
                                      .Default(0)
                                      .Prop("Red", &F::GetRed, &F::SetRed)
                                      .Default(0);
  return info;
}

TColorFilter::TColorFilter(TCollection* ACollection) : TPlotFilter(ACollection) {}

void TColorFilter::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TColorFilter*>(Source)) {
    FRed = source->FRed;
    FGreen = source->FGreen;
    FBlue = source->FBlue;
  }
  TPlotFilter::Assign(Source);
}

void TColorFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  // The three offsets may be positive or negative, and the filter has nothing to do when none is
  // set. This return comes before the base Apply.
  if (FRed == 0 && FGreen == 0 && FBlue == 0) return;
  TPlotFilter::Apply(Bitmap, R);
  TRect a = R;
  if (Empty() || !ClipArea(a, Bitmap)) return;
  ForEachPixel(Lines, a, [this](TRGB& p) {
    // Each colour has its own offset, which is why EachChannel() does not fit here. A red of 40
    // with an offset of -60 ends at 0.
    if (FRed != 0) p.Red = Clamp255(p.Red + FRed);
    if (FGreen != 0) p.Green = Clamp255(p.Green + FGreen);
    if (FBlue != 0) p.Blue = Clamp255(p.Blue + FBlue);
  });
}

void TColorFilter::CreateEditor(TFilterEditorCreator* Creator, const TNotifyEvent& AChanged) {
  TPlotFilter::CreateEditor(Creator, AChanged);
  if (!Creator) return;
  // The strings double as the property names from Class(). An offset of 255 either way is enough
  // to push a colour to its limit.
  for (const char* name : {"Red", "Green", "Blue"}) Creator->AddScroll(name, -255, 255);
}

std::string TColorFilter::Description() { return PlotMsg_Color; }

// ---------------- colour replacer ----------------

const TClassInfo* TColorReplaceFilter::Class() {
  using F = TColorReplaceFilter;
  static const TClassInfo* info =
      TClassDecl<F>("TColorReplaceFilter", TPlotFilter::Class())
          .Prop("Color", &F::GetColor, &F::SetColor)
          .Default(clWhite)
          .Prop("FromValue", &F::GetFromValue, &F::SetFromValue)
          .Default(0)
          .Enum("Method", &F::GetMethod, &F::SetMethod, ColorMethodInfo())
          .Default(cmHue)
          .Prop("ToValue", &F::GetToValue, &F::SetToValue)
          .Default(0);
  return info;
}

TColorReplaceFilter::TColorReplaceFilter(TCollection* ACollection) : TPlotFilter(ACollection) {}

void TColorReplaceFilter::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TColorReplaceFilter*>(Source)) {
    FColor = source->FColor;
    FFromValue = source->FFromValue;
    FMethod = source->FMethod;
    FToValue = source->FToValue;
  }
  TPlotFilter::Assign(Source);
}

void TColorReplaceFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  TPlotFilter::Apply(Bitmap, R);
  TRect a = R;
  if (Empty() || !ClipArea(a, Bitmap)) return;
  // The replacement is converted once before the loop, as it is the same for each matching pixel.
  const TRGB color = RGBValue(FColor);
  ForEachPixel(Lines, a, [&](TRGB& p) {
    uint16_t hls[3];
    RGBToHLS(p, hls[0], hls[1], hls[2]);
    // The method serves as the index, so cmHue, cmLum and cmSat have to keep the values 0, 1 and 2
    // that match the order of the conversion's results.
    const uint16_t value = hls[FMethod];
    // Both ends belong to the range: 30 to 40 catches 30 and 40 as well. If FFromValue is larger
    // than FToValue nothing matches and the picture stays as it was. Matching pixels get the flat
    // colour, without shading.
    if (FFromValue <= value && value <= FToValue) p = color;
  });
}

void TColorReplaceFilter::CreateEditor(TFilterEditorCreator* Creator,
                                       const TNotifyEvent& AChanged) {
  TPlotFilter::CreateEditor(Creator, AChanged);
  if (!Creator) return;
  Creator->AddChoice("Method");
  Creator->AddScroll("FromValue", 0, 255);
  Creator->AddScroll("ToValue", 0, 255);
  Creator->AddColor("Color", PlotMsg_Color);
}

std::string TColorReplaceFilter::Description() { return PlotMsg_ColorReplacer; }

// ---------------- hue, lightness, saturation ----------------

const TClassInfo* THueLumSatFilter::Class() {
  using F = THueLumSatFilter;
  static const TClassInfo* info = TClassDecl<F>("THueLumSatFilter", TPlotFilter::Class())
                                      .Prop("Hue", &F::GetHue, &F::SetHue)
                                      .Default(0)
                                      .Prop("Luminance", &F::GetLuminance, &F::SetLuminance)
                                      .Default(0)
                                      .Prop("Saturation", &F::GetSaturation, &F::SetSaturation)
                                      .Default(0);
  return info;
}

THueLumSatFilter::THueLumSatFilter(TCollection* ACollection) : TPlotFilter(ACollection) {}

void THueLumSatFilter::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<THueLumSatFilter*>(Source)) {
    FHue = source->FHue;
    FLuminance = source->FLuminance;
    FSaturation = source->FSaturation;
  }
  TPlotFilter::Assign(Source);
}

void THueLumSatFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  // With no change asked for, the pixels are spared the conversion to HLS and back, which works in
  // whole numbers.
  if (FHue == 0 && FLuminance == 0 && FSaturation == 0) return;
  TPlotFilter::Apply(Bitmap, R);
  TRect a = R;
  if (Empty() || !ClipArea(a, Bitmap)) return;
  // The sum is formed in int, so a negative amount cannot wrap the unsigned value before the
  // clamp. Hue is clamped like the other two and does not run round the colour circle: 240 + 30
  // gives 255.
  auto add = [](uint16_t& v, int amount) {
    if (amount != 0) v = uint16_t(std::clamp(v + amount, 0, 255));
  };
  ForEachPixel(Lines, a, [&](TRGB& p) {
    uint16_t h, l, s;
    RGBToHLS(p, h, l, s);
    add(h, FHue);
    add(l, FLuminance);
    add(s, FSaturation);
    // The conversion back happens even when one component alone has changed, because a pixel's
    // red, green and blue each depend on the three together.
    HLSToRGB(h, l, s, p);
  });
}

void THueLumSatFilter::CreateEditor(TFilterEditorCreator* Creator, const TNotifyEvent& AChanged) {
  TPlotFilter::CreateEditor(Creator, AChanged);
  if (!Creator) return;
  for (const char* name : {"Hue", "Luminance", "Saturation"}) Creator->AddScroll(name, -255, 255);
}

std::string THueLumSatFilter::Description() { return PlotMsg_HueLumSat; }

// ---------------- sepia ----------------

const TClassInfo* TSepiaFilter::Class() {
  static const TClassInfo* info = TClassDecl<TSepiaFilter>("TSepiaFilter", TPlotFilter::Class());
  return info;
}

TSepiaFilter::TSepiaFilter(TCollection* ACollection) : TPlotFilter(ACollection) {}

void TSepiaFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  TPlotFilter::Apply(Bitmap, R);
  TRect a = R;
  if (Empty() || !ClipArea(a, Bitmap)) return;
  ForEachPixel(Lines, a, [](TRGB& p) {
    // The old colours are copied first, because red is overwritten before green and blue are
    // worked out from it.
    const double r = p.Red, g = p.Green, b = p.Blue;
    // The weights of red and green add up to more than 1, so bright pixels are cut off by the
    // clamp. White gives 344.5, 306.8 and 238.9 and ends as 255, 255, 239, a light yellow.
    p.Red = Clamp255(PlotRound(0.393 * r + 0.769 * g + 0.189 * b));
    p.Green = Clamp255(PlotRound(0.349 * r + 0.686 * g + 0.168 * b));
    p.Blue = Clamp255(PlotRound(0.272 * r + 0.534 * g + 0.131 * b));
  });
}

std::string TSepiaFilter::Description() { return PlotMsg_Sepia; }
