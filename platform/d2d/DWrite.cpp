/*
 * Lays text out with Pango and either measures it or hands it to a renderer as glyph runs. The
 * factory checks its arguments and makes formats and layouts; a layout copies its text and format,
 * and its setters only record choices. GetMetrics and Draw each call Lay to build a fresh Pango
 * layout on a scratch context, so a changed setting counts from the next call. Draw converts each
 * run from Pango units to float arrays and lends them to the renderer together with a temporary
 * font face. GetGlyphRunOutline goes the other way, turning such arrays back into Pango glyphs and
 * then into a path for a geometry sink.
 */
#include "platform/d2d/DWrite.h"

#include <pango/pangocairo.h>

#include <vector>

#include "platform/d2d/D2D1Geometry.h"
#include "platform/gdiplus/FontsMade.h"
#include "platform/gdiplus/GdiPlusCairo.h"
#include "platform/gdiplus/GdiPlusTextLayout.h"

using namespace Gdiplus;

// ---------------------------------------------------------------- font face

IDWriteFontFace::IDWriteFontFace(PangoFont* font) : FFont(PANGO_FONT(g_object_ref(font))) {
  // The absolute size is in device units rather than points, scaled by PANGO_SCALE (1024): a
  // stored 16384 gives an em size of 16. The description belongs to this code and is freed below,
  // while the reference taken on the font keeps the face usable after the layout is gone.
  PangoFontDescription* d = pango_font_describe_with_absolute_size(FFont);
  FEmSize = FLOAT(pango_font_description_get_size(d)) / PANGO_SCALE;
  pango_font_description_free(d);
}

// Gives back the constructor's reference; copying is deleted, so it is released exactly once.
IDWriteFontFace::~IDWriteFontFace() { g_object_unref(FFont); }

// Builds a Pango glyph string from the arrays, lets Pango trace it as a path on a scratch context
// and feeds that path to the sink.
HRESULT IDWriteFontFace::GetGlyphRunOutline(FLOAT emSize, const uint16_t* glyphIndices,
                                            const FLOAT* glyphAdvances,
                                            const DWRITE_GLYPH_OFFSET* glyphOffsets,
                                            UINT32 glyphCount, BOOL, BOOL isRightToLeft,
                                            ID2D1SimplifiedGeometrySink* geometrySink) const {
  // Null indices are accepted for an empty run, which succeeds without any glyphs.
  if (!geometrySink || (glyphCount && !glyphIndices)) return E_INVALIDARG;
  PangoGlyphString* glyphs = pango_glyph_string_new();
  pango_glyph_string_set_size(glyphs, int(glyphCount));
  for (UINT32 i = 0; i < glyphCount; ++i) {
    PangoGlyphInfo& g = glyphs->glyphs[i];
    // 0xFFFF is the mark TGlyphRunData writes for a glyph with nothing to draw; the empty glyph
    // keeps its advance but adds no outline.
    g.glyph = glyphIndices[i] == 0xFFFF ? PANGO_GLYPH_EMPTY : glyphIndices[i];
    g.geometry.width = glyphAdvances ? int(glyphAdvances[i] * PANGO_SCALE) : 0;
    g.geometry.x_offset = glyphOffsets ? int(glyphOffsets[i].advanceOffset * PANGO_SCALE) : 0;
    // Pango's y grows downwards while the ascender offset grows upwards, hence the minus: an
    // offset of 2 becomes -2048.
    g.geometry.y_offset = glyphOffsets ? int(-glyphOffsets[i].ascenderOffset * PANGO_SCALE) : 0;
    g.attr.is_cluster_start = 1;
  }
  cairo_t* cr = CreateScratchContext();
  // the face's own size, scaled to the asked em size
  const double scale = FEmSize > 0 && emSize > 0 ? emSize / FEmSize : 1;
  // A face laid out at 16 and asked for at 24 is scaled by 1.5; if either size is not positive the
  // factor stays 1.
  cairo_scale(cr, isRightToLeft ? -scale : scale, scale);
  pango_cairo_glyph_string_path(cr, FFont, glyphs);
  (void)NoteGlyphsDrawn(cr, FFont);
  // Cairo hands a copied path back in current user space. Resetting the matrix first keeps the
  // scaling in the coordinates; with the scale still set, the copy would undo it.
  cairo_identity_matrix(cr);
  cairo_path_t* path = cairo_copy_path(cr);
  D2D1PathToSink(path, nullptr, geometrySink);
  cairo_path_destroy(path);
  cairo_destroy(cr);
  pango_glyph_string_free(glyphs);
  return S_OK;
}

// ---------------------------------------------------------------- format

IDWriteTextFormat::IDWriteTextFormat(const std::string& familyName, DWRITE_FONT_WEIGHT weight,
                                     DWRITE_FONT_STYLE style, DWRITE_FONT_STRETCH, FLOAT fontSize,
                                     const std::string& localeName)
    : FFamily(familyName), FWeight(weight), FStyle(style), FSize(fontSize), FLocale(localeName) {}

// ---------------------------------------------------------------- layout

IDWriteTextLayout::IDWriteTextLayout(const char16_t* string, UINT32 stringLength,
                                     const IDWriteTextFormat& format, FLOAT maxWidth,
                                     FLOAT maxHeight)
    : FText(string ? std::u16string(string, stringLength) : std::u16string()),
      FFormat(format),
      FMaxWidth(maxWidth),
      FMaxHeight(maxHeight) {}

// Only records the mode; Lay turns it into a format flag when the text is next measured or drawn.
HRESULT IDWriteTextLayout::SetWordWrapping(DWRITE_WORD_WRAPPING wordWrapping) {
  FWrap = wordWrapping;
  return S_OK;
}

HRESULT IDWriteTextLayout::SetTextAlignment(DWRITE_TEXT_ALIGNMENT textAlignment) {
  FAlign = textAlignment;
  return S_OK;
}

HRESULT IDWriteTextLayout::SetParagraphAlignment(DWRITE_PARAGRAPH_ALIGNMENT paragraphAlignment) {
  FParagraph = paragraphAlignment;
  return S_OK;
}

HRESULT IDWriteTextLayout::SetUnderline(BOOL hasUnderline, DWRITE_TEXT_RANGE) {
  // Any non-zero BOOL becomes true here.
  FUnderline = hasUnderline;
  return S_OK;
}

HRESULT IDWriteTextLayout::SetStrikethrough(BOOL hasStrikethrough, DWRITE_TEXT_RANGE) {
  FStrikethrough = hasStrikethrough;
  return S_OK;
}

namespace {

// A cast would not do: TRAILING is 1 and CENTER is 2, whereas GDI+ numbers centre 1 and far 2, so
// the two would swap. Other values fall back to near.
StringAlignment Across(DWRITE_TEXT_ALIGNMENT a) {
  if (a == DWRITE_TEXT_ALIGNMENT_CENTER) return StringAlignmentCenter;
  return a == DWRITE_TEXT_ALIGNMENT_TRAILING ? StringAlignmentFar : StringAlignmentNear;
}

// Same mapping for the vertical direction, where near is the top and far the bottom; FAR and
// CENTER are numbered the other way round here too.
StringAlignment Down(DWRITE_PARAGRAPH_ALIGNMENT a) {
  if (a == DWRITE_PARAGRAPH_ALIGNMENT_CENTER) return StringAlignmentCenter;
  return a == DWRITE_PARAGRAPH_ALIGNMENT_FAR ? StringAlignmentFar : StringAlignmentNear;
}

}  // namespace

// Translates the recorded settings into GDI+ style flags and a string format. The caller owns the
// result and must release it before the context it was built on.
std::unique_ptr<TextLayout> IDWriteTextLayout::Lay(cairo_t* cr, FLOAT originX, FLOAT originY,
                                                   bool trailingBlanks) const {
  INT flags = StringFormatFlagsNoClip;
  if (trailingBlanks) flags |= StringFormatFlagsMeasureTrailingSpaces;
  if (FWrap == DWRITE_WORD_WRAPPING_NO_WRAP) flags |= StringFormatFlagsNoWrap;
  StringFormat format(flags, 0);
  format.SetAlignment(Across(FAlign));
  format.SetLineAlignment(Down(FParagraph));
  format.SetTrimming(StringTrimmingNone);
  // The flag starts set and only a true italic clears it: NORMAL ends with this flag alone,
  // OBLIQUE with it and the italic flag, ITALIC with the italic flag alone.
  INT style = FontStyleObliqueFace;
  // Weights are reduced to two: 400 and 500 stay regular, 600 and above become bold.
  if (FFormat.GetFontWeight() >= 600) style |= FontStyleBold;
  if (FFormat.GetFontStyle() != DWRITE_FONT_STYLE_NORMAL) style |= FontStyleItalic;
  if (FFormat.GetFontStyle() == DWRITE_FONT_STYLE_ITALIC) style &= ~FontStyleObliqueFace;
  if (FUnderline) style |= FontStyleUnderline;
  if (FStrikethrough) style |= FontStyleStrikeout;
  FontFamily family(FFormat.GetFontFamilyName());
  // An unknown family name does not fail the layout; the generic sans serif takes its place.
  if (!family.IsAvailable()) family = *FontFamily::GenericSansSerif();
  return std::make_unique<TextLayout>(cr, FText.c_str(), INT(FText.size()), family, style,
                                      FFormat.GetFontSize(),
                                      RectF(originX, originY, FMaxWidth, FMaxHeight), &format);
}

// Lays the text out twice, because the widths with and without trailing blanks need different
// format flags.
HRESULT IDWriteTextLayout::GetMetrics(DWRITE_TEXT_METRICS* m) const {
  if (!m) return E_INVALIDARG;
  cairo_t* cr = CreateScratchContext();
  {
    // The inner block destroys the layout before the context is destroyed below it.
    std::unique_ptr<TextLayout> layout = Lay(cr, 0, 0);
    PangoRectangle logical;
    // The logical rectangle is used rather than the ink one, so blanks and full line heights
    // count. Its position is relative to the Pango layout, so the layout's origin is added.
    pango_layout_get_extents(layout->Layout(), nullptr, &logical);
    m->left = FLOAT(layout->OriginX() + double(logical.x) / PANGO_SCALE);
    m->top = FLOAT(layout->OriginY() + double(logical.y) / PANGO_SCALE);
    m->widthIncludingTrailingWhitespace = FLOAT(double(logical.width) / PANGO_SCALE);
    m->height = FLOAT(double(logical.height) / PANGO_SCALE);
    m->lineCount = UINT32(layout->LineCount());
    m->layoutWidth = FMaxWidth;
    m->layoutHeight = FMaxHeight;
    // the width without the blanks that end the lines
    m->width = Lay(cr, 0, 0, false)->Bounds().Width;
  }
  cairo_destroy(cr);
  return S_OK;
}

namespace {

// Glyphs of one Pango run as a DirectWrite glyph run.
struct TGlyphRunData {
  // Three parallel arrays with one entry per glyph. A glyph run only points into them, so this
  // object has to outlive the run's use.
  std::vector<uint16_t> Indices;
  std::vector<FLOAT> Advances;
  std::vector<DWRITE_GLYPH_OFFSET> Offsets;
  explicit TGlyphRunData(const PangoGlyphString* g) {
    for (int i = 0; i < g->num_glyphs; ++i) {
      const PangoGlyphInfo& info = g->glyphs[i];
      // Pango flags characters the font has no glyph for; these are passed on as 0xFFFF, like
      // empty glyphs, instead of being cut to a meaningless 16-bit index.
      const bool empty = info.glyph == PANGO_GLYPH_EMPTY || (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG);
      Indices.push_back(empty ? 0xFFFF : uint16_t(info.glyph));
      Advances.push_back(FLOAT(info.geometry.width) / PANGO_SCALE);
      Offsets.push_back({FLOAT(info.geometry.x_offset) / PANGO_SCALE,
                         -FLOAT(info.geometry.y_offset) / PANGO_SCALE});
    }
  }
};

// Takes line thickness and position from the run's own font, so they follow the font from run to
// run.
void DrawLines(void* ctx, IDWriteTextRenderer* renderer, PangoFont* font, FLOAT x, FLOAT y,
               FLOAT width, bool underline, bool strikethrough) {
  if (!underline && !strikethrough) return;
  PangoFontMetrics* metrics = pango_font_get_metrics(font, nullptr);
  if (underline) {
    // Pango measures the position upwards from the baseline, the renderer's offset goes downwards:
    // -2048 becomes an offset of 2, below the baseline.
    DWRITE_UNDERLINE u{width,
                       FLOAT(pango_font_metrics_get_underline_thickness(metrics)) / PANGO_SCALE,
                       -FLOAT(pango_font_metrics_get_underline_position(metrics)) / PANGO_SCALE};
    renderer->DrawUnderline(ctx, x, y, &u, nullptr);
  }
  if (strikethrough) {
    // A strike-out lies above the baseline, so a position of 5120 becomes an offset of -5.
    DWRITE_STRIKETHROUGH s{
        width, FLOAT(pango_font_metrics_get_strikethrough_thickness(metrics)) / PANGO_SCALE,
        -FLOAT(pango_font_metrics_get_strikethrough_position(metrics)) / PANGO_SCALE};
    renderer->DrawStrikethrough(ctx, x, y, &s, nullptr);
  }
  pango_font_metrics_unref(metrics);
}

}  // namespace

// Walks the layout run by run, in visual order, and reports each run's glyphs before its lines.
HRESULT IDWriteTextLayout::Draw(void* ctx, IDWriteTextRenderer* renderer, FLOAT originX,
                                FLOAT originY) const {
  if (!renderer) return E_INVALIDARG;
  cairo_t* cr = CreateScratchContext();
  std::unique_ptr<TextLayout> layout = Lay(cr, originX, originY);
  PangoLayoutIter* it = pango_layout_get_iter(layout->Layout());
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
    // In a do-while loop, continue jumps to the condition, so the iterator still advances past the
    // null run.
    if (!run) continue;  // the end of a line
    PangoRectangle logical;
    pango_layout_iter_get_run_extents(it, nullptr, &logical);
    const FLOAT x = FLOAT(layout->OriginX() + double(logical.x) / PANGO_SCALE);
    // The renderer expects the baseline, so y comes from the iterator's baseline and not from the
    // top of the run's rectangle.
    const FLOAT y =
        FLOAT(layout->OriginY() + double(pango_layout_iter_get_baseline(it)) / PANGO_SCALE);
    // The face and the arrays live for one pass of the loop; a renderer must not keep pointers to
    // them after its call returns.
    IDWriteFontFace face(run->item->analysis.font);
    TGlyphRunData data(run->glyphs);
    DWRITE_GLYPH_RUN glyphRun;
    glyphRun.fontFace = &face;
    // Passing the face's own size means an outline requested at this em size is scaled by 1.
    glyphRun.fontEmSize = face.EmSize();
    glyphRun.glyphCount = UINT32(data.Indices.size());
    glyphRun.glyphIndices = data.Indices.data();
    glyphRun.glyphAdvances = data.Advances.data();
    glyphRun.glyphOffsets = data.Offsets.data();
    // An odd level marks a right-to-left run, an even one left-to-right.
    glyphRun.bidiLevel = run->item->analysis.level;
    DWRITE_GLYPH_RUN_DESCRIPTION description;
    description.string = FText.c_str();
    description.stringLength = UINT32(FText.size());
    renderer->DrawGlyphRun(ctx, x, y, DWRITE_MEASURING_MODE_NATURAL, &glyphRun, &description,
                           nullptr);
    DrawLines(ctx, renderer, run->item->analysis.font, x, y,
              FLOAT(double(logical.width) / PANGO_SCALE), FUnderline, FStrikethrough);
  } while (pango_layout_iter_next_run(it));
  pango_layout_iter_free(it);
  // Released by hand because the pointer would otherwise live until the function returns, after
  // its context is destroyed.
  layout.reset();
  cairo_destroy(cr);
  return S_OK;
}

// ---------------------------------------------------------------- factory

std::shared_ptr<IDWriteTextFormat> IDWriteFactory::CreateTextFormat(
    const std::string& familyName, void*, DWRITE_FONT_WEIGHT weight, DWRITE_FONT_STYLE style,
    DWRITE_FONT_STRETCH stretch, FLOAT fontSize, const std::string& localeName) {
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
  if (!(fontSize > 0)) return nullptr;
  return std::make_shared<IDWriteTextFormat>(familyName, weight, style, stretch, fontSize,
                                             localeName);
}

std::shared_ptr<IDWriteTextLayout> IDWriteFactory::CreateTextLayout(
    const char16_t* string, UINT32 stringLength, const IDWriteTextFormat* textFormat,
    FLOAT maxWidth, FLOAT maxHeight) {
  // A null string is fine only with length 0 and then gives an empty text. The format is copied,
  // so the caller may drop its own afterwards.
  if (!textFormat || (stringLength && !string)) return nullptr;
  return std::make_shared<IDWriteTextLayout>(string, stringLength, *textFormat, maxWidth,
                                             maxHeight);
}
