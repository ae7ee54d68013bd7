// Text: the font family that follows Font, drawing, measuring, outlines and
// fonts added from streams.
#include <cmath>
#include <vector>

#include "canvas/zr_canvas_gdiplus.h"
#include "platform/rtl/Streams.h"

using namespace Gdiplus;

namespace {

INT GdiStyle(TzrFontStyle S) {
  switch (S) {
    case zrFontRegular:
      return FontStyleRegular;
    case zrFontBold:
      return FontStyleBold;
    case zrFontItalic:
      return FontStyleItalic;
    case zrFontBoldItalic:
      return FontStyleBoldItalic;
    case zrFontUnderline:
      return FontStyleUnderline;
    case zrFontStrikeout:
      return FontStyleStrikeout;
  }
  // A value without a case above falls back to regular.
  return FontStyleRegular;
}

StringAlignment GdiAlign(TzrTextAlign A) {
  switch (A) {
    case zrTextAlignCenter:
      return StringAlignmentCenter;
    case zrTextAlignNear:
      return StringAlignmentNear;
    case zrTextAlignFar:
      return StringAlignmentFar;
  }
  return StringAlignmentNear;
}

constexpr INT kNoClip = StringFormatFlagsNoClip;
// Without this flag GDI+ leaves trailing spaces out of the measured width.
constexpr INT kTrailing = StringFormatFlagsMeasureTrailingSpaces;
constexpr INT kNoWrap = StringFormatFlagsNoWrap;

}  // namespace

TextRenderingHint TzrCanvasGdiPlus::FontHint() const {
  return FFont->GetClearType() ? TextRenderingHintClearTypeGridFit : TextRenderingHintAntiAlias;
}

bool TzrCanvasGdiPlus::FractionalScale() const {
  // True for a scale of 1.5, false for 1 or 2. A rotation usually counts as well, since its cosine
  // stands on the diagonal.
  return FMatrix.m11 != std::trunc(FMatrix.m11) || FMatrix.m22 != std::trunc(FMatrix.m22);
}

void TzrCanvasGdiPlus::FontChanged(TObject* Sender) {
  (void)Sender;
  const std::string& name = FFont->GetFamily();
  // Every saved and restored state assigns the font again: a family already
  // resolved for this name is kept (a loaded font forgets it).
  if (FGPFamily && FGPFamilyName == name) {
    // The hint is set even when the family is kept, because ClearType can change while the name
    // stays the same.
    if (FGraphics) FGraphics->SetTextRenderingHint(FontHint());
    return;
  }
  FGPFamily.reset();
  // The name kept is the one asked for, not the one found, so a missing family is not searched for
  // again at the next assignment.
  FGPFamilyName = name;
  // The collection of loaded fonts is tried first, then the installed fonts, then the generic sans
  // serif. GDI+ shares that last object, so the owning pointer gets a clone.
  auto family = std::make_unique<FontFamily>(name, FFontCollection.get());
  if (!family->IsAvailable()) family = std::make_unique<FontFamily>(name);
  if (!family->IsAvailable()) family.reset(FontFamily::GenericSansSerif()->Clone());
  FGPFamily = std::move(family);
  if (FGraphics) FGraphics->SetTextRenderingHint(FontHint());
}

std::unique_ptr<Font> TzrCanvasGdiPlus::MakeFont(float EmSize, Unit AUnit) const {
  INT style = GdiStyle(FFont->GetStyle());
  // A family need not offer the wanted style. The first style it has in the order below is taken
  // instead; if it has none of them, the wanted style stays.
  if (!FGPFamily->IsStyleAvailable(style)) {
    for (TzrFontStyle s : {zrFontRegular, zrFontBold, zrFontItalic, zrFontBoldItalic,
                           zrFontUnderline, zrFontStrikeout}) {
      if (!FGPFamily->IsStyleAvailable(GdiStyle(s))) continue;
      style = GdiStyle(s);
      break;
    }
  }
  return std::make_unique<Font>(FGPFamily.get(), EmSize, style, AUnit);
}

void TzrCanvasGdiPlus::FillText(const TzrRect& ARect, const TzrRect& AClipRect,
                                const std::u16string& AText, bool WordWrap, float AOpacity,
                                TzrTextAlign ATextAlign, TzrTextAlign AVTextAlign) {
  (void)AClipRect;
  if (FFill->GetStyle() == zrBrushNone || AText.empty() || !CanDraw()) return;
  StringFormat format(WordWrap ? kNoClip : kNoClip | kNoWrap, 0);
  // A font size of 16 becomes 12 points while FFontScale is 1. MeasureText uses the same
  // expression, and the two must stay equal or measured boxes no longer match the drawn text.
  std::unique_ptr<Font> font = MakeFont(FFont->GetSize() * 0.75f * FFontScale, UnitPoint);
  format.SetAlignment(GdiAlign(ATextAlign));
  format.SetLineAlignment(GdiAlign(AVTextAlign));
  ApplyFill(ARect, AOpacity == 1 ? 0.99f : AOpacity);
  const RectF layout = ToRectF(ARect);
  const INT length = INT(AText.size());
  if (!FractionalScale()) {
    FGraphics->DrawString(AText.c_str(), length, font.get(), layout, &format, FGPBrush.get());
    return;
  }
  // At a fractional scale the text is drawn antialiased without grid fitting. The configured hint
  // is put back afterwards for later calls.
  FGraphics->SetTextRenderingHint(TextRenderingHintAntiAlias);
  FGraphics->DrawString(AText.c_str(), length, font.get(), layout, &format, FGPBrush.get());
  FGraphics->SetTextRenderingHint(FontHint());
}

void TzrCanvasGdiPlus::MeasureText(TzrRect& ARect, const TzrRect& AClipRect,
                                   const std::u16string& AText, bool WordWrap,
                                   TzrTextAlign ATextAlign, TzrTextAlign AVTextAlign) {
  (void)AClipRect;
  if (!WordWrap) ARect.Right = ARect.Left;  // no width: unbounded across
  // Empty text returns the rectangle as it stands here, with its width already collapsed if there
  // is no wrapping.
  if (AText.empty()) return;
  // without a graphics object of its own a 1 x 1 bitmap stands in
  std::unique_ptr<Bitmap> scratchImage;
  // Declared after the bitmap it draws on, so it is destroyed first.
  std::unique_ptr<Graphics> scratch;
  Graphics* g = FGraphics.get();
  if (!g) {
    scratchImage = std::make_unique<Bitmap>(1, 1, PixelFormat32bppARGB);
    scratch = std::make_unique<Graphics>(scratchImage.get());
    scratch->SetSmoothingMode(SmoothingModeHighQuality);
    scratch->SetInterpolationMode(InterpolationModeHighQuality);
    scratch->SetPixelOffsetMode(PixelOffsetModeHalf);
    scratch->SetTextRenderingHint(FontHint());
    g = scratch.get();
  }
  // The same switch of hint as in FillText, so that text is measured the way it is drawn.
  if (FractionalScale()) g->SetTextRenderingHint(TextRenderingHintAntiAlias);
  StringFormat format(WordWrap ? kNoClip | kTrailing : kNoClip | kTrailing | kNoWrap, 0);
  std::unique_ptr<Font> font = MakeFont(FFont->GetSize() * 0.75f * FFontScale, UnitPoint);
  format.SetAlignment(GdiAlign(ATextAlign));
  format.SetLineAlignment(GdiAlign(AVTextAlign));
  const INT length = INT(AText.size());
  // One range covers the whole text, so its region gives the box of all lines together.
  CharacterRange range(0, length);
  format.SetMeasurableCharacterRanges(1, &range);
  std::vector<Region> regions(format.GetMeasurableCharacterRangeCount());
  g->MeasureCharacterRanges(AText.c_str(), length, font.get(), ToRectF(ARect), &format,
                            INT(regions.size()), regions.data());
  for (size_t i = 0; i < regions.size(); ++i) {
    RectF b;
    regions[i].GetBounds(&b, g);
    const TzrRect r = zrRect(b.X, b.Y, b.X + b.Width, b.Y + b.Height);
    // ARect served as the layout rectangle until now; the first region replaces it and further
    // ones would extend it.
    ARect = i == 0 ? r : zrUnionRect(ARect, r);
  }
  // The scratch object dies with this call, so the hint needs restoring only on the canvas's own
  // graphics.
  if (!scratch) g->SetTextRenderingHint(FontHint());
}

bool TzrCanvasGdiPlus::TextToPath(TzrPathData& Path, const TzrRect& ARect,
                                  const std::u16string& AText, bool WordWrap,
                                  TzrTextAlign ATextAlign, TzrTextAlign AVTextAlign) {
  const INT style = GdiStyle(FFont->GetStyle());
  // There is no substitute style here as in MakeFont. The test comes before Path.Clear, so on
  // failure Path keeps its contents.
  if (AText.empty() || !FGPFamily->IsStyleAvailable(style)) return false;
  Path.Clear();
  StringFormat format(WordWrap ? 0 : kTrailing | kNoWrap, 0);
  format.SetAlignment(GdiAlign(ATextAlign));
  format.SetLineAlignment(GdiAlign(AVTextAlign));
  GraphicsPath outline(FillModeAlternate);
  // AddString takes the size in world units, not points, so the 0.75 factor does not apply.
  outline.AddString(AText.c_str(), INT(AText.size()), FGPFamily.get(), style, FFont->GetSize(),
                    ToRectF(ARect), &format);
  const auto& points = outline.Points();
  const auto& types = outline.Types();
  for (size_t i = 0; i < points.size(); ++i) {
    const uint8_t type = types[i];
    const TzrPoint p = {points[i].X, points[i].Y};
    size_t last = i;
    // The low bits of a type byte hold the kind of point; the close flag is a separate bit, so it
    // has to be masked off before comparing.
    if ((type & PathPointTypePathTypeMask) == PathPointTypeStart) {
      Path.MoveTo(p);
    } else if ((type & 3) == PathPointTypeBezier) {
      if (i + 2 >= points.size()) break;
      // A curve arrives as three points in a row: two control points and the end point.
      Path.CurveTo(p, {points[i + 1].X, points[i + 1].Y}, {points[i + 2].X, points[i + 2].Y});
      last = i + 2;
      i += 2;
    } else {
      Path.LineTo(p);
    }
    // The close flag sits on the final point of a figure. For a curve that is the end point, which
    // is why last is tracked.
    if (types[last] & PathPointTypeCloseSubpath) Path.ClosePath();
  }
  return true;
}

bool TzrCanvasGdiPlus::LoadFontFromStream(TStream* AStream) {
  if (!AStream) return false;
  // One collection gathers the fonts of successive calls, so those loaded earlier stay available.
  if (!FFontCollection) FFontCollection = std::make_unique<PrivateFontCollection>();
  // Only the name is dropped: FGPFamily stays in use until FontChanged runs again, which then
  // cannot take its early return.
  FGPFamilyName.reset();  // the name may now find the loaded font
  const int64_t size = AStream->GetSize();
  std::vector<uint8_t> block(size_t(std::max<int64_t>(size, 0)));
  if (!block.empty()) AStream->ReadBuffer(block.data(), int32_t(block.size()));
  return FFontCollection->AddMemoryFont(block.data(), INT(block.size())) == Ok;
}
