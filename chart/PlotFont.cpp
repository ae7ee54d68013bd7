/*
 * Holds a chart font's values, publishes them as properties and tells the owner of changes.
 * Setters of plain values compare first and then call Notify, which fires OnChange. Outline,
 * shadow and emboss are built by their getters with a handler made from OnChange, and dropped by
 * setting null. The global defaults feed both the constructor and the tests for values worth
 * storing, so PlotFontUnitStart must run before a font is made if the message texts are to apply
 * to it.
 */
#include "chart/PlotFont.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chart/ChangeForward.h"
#include "chart/PlotConst.h"
#include "platform/rtl/RttiDecl.h"

std::string GetDefaultFontName = "Arial";
int GetDefaultFontSize = 8;

void PlotFontUnitStart() {
  GetDefaultFontName = PlotMsg_DefaultFontName;
  // atoi gives 0 for a text that does not begin with a number.
  GetDefaultFontSize = std::atoi(PlotMsg_DefaultFontSize.c_str());
}

void PlotFontUnitEnd() { GetDefaultFontName.clear(); }

namespace {
// The names stand in the order of TPlotFontQuality, whose enumerators are used as plain numbers
// for the default.
const TEnumInfo& FontQualityInfo() {
  static const TEnumInfo info("TFontQuality", {"fqBest", "fqNormal", "fqDefault", "fqClearType"});
  return info;
}
const TEnumInfo& FontStyleInfo() { return *TFont::Class()->FindProperty("Style")->EnumType; }
}  // namespace

const TClassInfo* TPlotFont::Class() {
  using F = TPlotFont;
  // Gradient and Picture are the brush's own objects, reached again through Brush, so they are
  // marked as not stored here. Height is judged by the point size, not by the height itself.
  static const TClassInfo* info =
      TClassDecl<F>("TPlotFont", TFont::Class())
          .Prop("DefaultFont", &F::GetDefault, &F::SetDefault)
          .Default(0)
          .Prop("Charset", &F::GetCharset, &F::SetCharset)
          .Default(1)
          .Prop("Height", &F::GetHeight, &F::SetHeight)
          .Stored(&F::IsHeightStored)
          .Prop("Color", &F::GetColor, &F::SetColor)
          .Stored(&F::IsColorStored)
          .Prop("Name", &F::GetName, &F::SetName)
          .Stored(&F::IsNameStored)
          .Prop("SizeFloat", &F::GetSizeFloat, &F::SetSizeFloat)
          .Stored(&F::IsSizeFloatStored)
          .Prop("Brush", &F::GetBrush, &F::SetBrush)
          .Prop("Depth", &F::GetDepth, &F::SetDepth)
          .Stored(&F::IsDepthStored)
          .Prop("Emboss", &F::GetEmboss, &F::SetEmboss)
          .Prop("Gradient", &F::GetGradient, &F::SetGradient)
          .Stored(false)
          .Prop("InterCharSize", &F::GetInterCharSize, &F::SetInterCharSize)
          .Default(0)
          .Prop("OutLine", &F::GetOutLine, &F::SetOutLine)
          .Prop("Picture", &F::GetPicture, &F::SetPicture)
          .Stored(false)
          .Enum("Quality", &F::GetPlotQuality, &F::SetPlotQuality, FontQualityInfo())
          .Default(int(TPlotFontQuality::fqDefault))
          .Prop("Shadow", &F::GetShadow, &F::SetShadow)
          .Set("Style", &F::GetStyle, &F::SetStyle, FontStyleInfo())
          .Stored(&F::IsStyleStored);
  return info;
}

// OnChange is assigned after colour, size and name, so the handler passed in hears nothing of the
// initial values.
TPlotFont::TPlotFont(TNotifyEvent OnChangeEvent) : FBrush(std::make_unique<TPlotBrush>()) {
  InitColor(clBlack);
  SetSize(GetDefaultFontSize);
  SetName(GetDefaultFontName);
  OnChange = std::move(OnChangeEvent);
  FBrush->OnChange = ForwardChange(OnChange);
}

TPlotFont::~TPlotFont() = default;

void TPlotFont::Notify() {
  if (OnChange) OnChange(this);
}

void TPlotFont::InitColor(TColor Value) {
  FBrush->InitColor(Value);
  // The handler is set aside so that SetColor stays silent. Moving IDefColor along makes the new
  // colour the default, and IsColorStored is false until the colour changes.
  TNotifyEvent saved = std::move(OnChange);
  OnChange = nullptr;
  SetColor(Value);
  IDefColor = Value;
  OnChange = std::move(saved);
}

void TPlotFont::InitStyle(TFontStyles Value) {
  TNotifyEvent saved = std::move(OnChange);
  OnChange = nullptr;
  SetStyle(Value);
  IDefStyle = Value;
  OnChange = std::move(saved);
}

void TPlotFont::SetSizeFloat(float Value) {
  if (std::isnan(Value)) return;
  Value = std::clamp(Value, -float(PlotMaxFontSize), float(PlotMaxFontSize));
  if (Value == GetSizeFloat()) return;
  // Rounding down keeps the fraction from being negative: 8.5 gives 8 and 0.5, -8.5 gives -9 and
  // 0.5. The fraction is written before SetSize because a handler fired from there may read
  // GetSizeFloat.
  float n = std::floor(Value);
  FSizeDecimals = Value - n;
  // The framework font tells of a change of its pixel height alone: a
  // change within one height (8 to 8.5) is told here.
  const int height = GetHeight();
  SetSize(int(n));
  if (GetHeight() == height) Notify();
}

void TPlotFont::SetCharset(uint8_t Value) {
  if (Value == FCharset) return;
  FCharset = Value;
  Notify();
}

void TPlotFont::SetDefault(bool Value) {
  if (Value == FDefault) return;
  FDefault = Value;
  Notify();
}

void TPlotFont::SetDepth(double Value) {
  if (Value == FDepth) return;
  FDepth = Value;
  Notify();
}

void TPlotFont::SetInterCharSize(int Value) {
  if (Value == FInterCharSize) return;
  FInterCharSize = Value;
  Notify();
}

void TPlotFont::SetPlotQuality(TPlotFontQuality Value) {
  if (Value == FQuality) return;
  FQuality = Value;
  Notify();
}

// Calling this creates the pen and makes HasOutLine true; ask HasOutLine to test without creating.
TPlotHiddenPen* TPlotFont::GetOutLine() {
  if (!FOutLine) FOutLine = std::make_unique<TPlotHiddenPen>(ForwardChange(OnChange));
  return FOutLine.get();
}

void TPlotFont::SetOutLine(TPlotHiddenPen* Value) {
  if (Value) {
    if (Value != FOutLine.get()) GetOutLine()->Assign(Value);
    return;
  }
  if (!FOutLine) return;
  // Pointers handed out earlier by GetOutLine dangle from here on.
  FOutLine.reset();
  Notify();
}

TPlotShadow* TPlotFont::GetShadow() {
  if (!FShadow) FShadow = std::make_unique<TPlotShadow>(ForwardChange(OnChange));
  return FShadow.get();
}

void TPlotFont::SetShadow(TPlotShadow* Value) {
  if (Value) {
    if (Value != FShadow.get()) GetShadow()->Assign(Value);
    return;
  }
  if (!FShadow) return;
  FShadow.reset();
  Notify();
}

TPlotEmboss* TPlotFont::GetEmboss() {
  if (!FEmboss) FEmboss = std::make_unique<TPlotEmboss>(ForwardChange(OnChange));
  return FEmboss.get();
}

void TPlotFont::SetEmboss(TPlotEmboss* Value) {
  if (Value) {
    if (Value != FEmboss.get()) GetEmboss()->Assign(Value);
    return;
  }
  if (!FEmboss) return;
  FEmboss.reset();
  Notify();
}

void TPlotFont::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TPlotFont*>(Source)) {
    FBrush->Assign(s->FBrush.get());
    FDefault = s->FDefault;
    FCharset = s->FCharset;
    FDepth = s->FDepth;
    // Passes the member itself, since the getter would create an emboss in the source. A null
    // removes this font's own.
    SetEmboss(s->FEmboss.get());
    FInterCharSize = s->FInterCharSize;
    SetOutLine(s->FOutLine.get());
    FQuality = s->FQuality;
    SetShadow(s->FShadow.get());
    FSizeDecimals = s->FSizeDecimals;
  }
  // Comes last, so a change told from here finds the chart values already copied; the plain fields
  // above are written without Notify.
  TFont::Assign(Source);
}
