// The spin buttons' arrow glyphs: small monochrome pictures kept as rows of
// text ('#' black, '.' white) and turned into bitmaps on request.

#include <memory>

#include "controls/XwSpinBitmaps.h"
#include "controls/XwUtils.h"
#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Rows holds Width * Height characters with no row separators, so pixel (x, y) is Rows[y * Width +
// x]; in a picture 7 wide, (3, 1) is character 10. A changed size must go with a changed string,
// as nothing compares the two.
struct TGlyphResource {
  const char* Name;
  int Width, Height;
  const char* Rows;
};

constexpr TGlyphResource Glyphs[] = {
    {"XwSpinUP", 6, 6,
     "..##.."
     ".####."
     "######"
     "..##.."
     "..##.."
     "..##.."},
    {"XwSpinDOWN", 6, 6,
     "..##.."
     "..##.."
     "..##.."
     "######"
     ".####."
     "..##.."},
    {"XwSpinUPPOLE", 7, 4,
     "...#..."
     "..###.."
     ".#####."
     "#######"},
    {"XwSpinDOWNPOLE", 7, 4,
     "#######"
     ".#####."
     "..###.."
     "...#..."},
};

}  // namespace

// Letter case in name is ignored; an unknown name gives nullptr. The caller owns the bitmap.
TBitmap* LoadSpinGlyph(const std::string& name) {
  for (const TGlyphResource& g : Glyphs) {
    if (AsciiLowerCase(name) != AsciiLowerCase(g.Name)) continue;
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf32bit);
    bitmap->SetSize(g.Width, g.Height);
    TCanvas* canvas = bitmap->GetCanvas();
    for (int y = 0; y < g.Height; ++y)
      for (int x = 0; x < g.Width; ++x)
        canvas->SetPixels(x, y, g.Rows[y * g.Width + x] == '#' ? clBlack : clWhite);
    bitmap->SetTransparentColor(clWhite);
    bitmap->SetTransparent(true);
    return bitmap.release();
  }
  return nullptr;
}

// The embossed copy has clBtnFace behind the arrow, so that colour becomes the transparent one
// instead of white. glyph must not be null and stays untouched; the caller owns the new bitmap.
TBitmap* MakeGreyedGlyph(TBitmap* glyph) {
  TBitmap* greyed = MakeDisabledBitmap(glyph, clWhite);
  greyed->SetTransparentColor(clBtnFace);
  greyed->SetTransparent(true);
  return greyed;
}
