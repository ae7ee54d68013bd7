#include "platform/gdiplus/GdiPlusTextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/gdiplus/FontsMade.h"
#include "platform/gdiplus/GdiPlusCairo.h"
#include "platform/rtl/SysUtils.h"

namespace Gdiplus {

namespace {

PangoAlignment ToPango(StringAlignment a, bool rightToLeft) {
  if (a == StringAlignmentCenter) return PANGO_ALIGN_CENTER;
  bool left = (a == StringAlignmentNear) != rightToLeft;
  return left ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT;
}

// Unhinted metrics, so that text measures the same at every scale; the hint
// chooses between grey anti-aliasing and single-bit glyphs.
void SetFontOptions(PangoContext* context, bool singleBit, bool gridFit) {
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_antialias(fo, singleBit ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(fo, gridFit ? CAIRO_HINT_STYLE_SLIGHT : CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, fo);
  pango_context_set_round_glyph_positions(context, FALSE);
  cairo_font_options_destroy(fo);
}

// The font options a rendering hint chooses, as an index 0-3.
int HintFontOptions(TextRenderingHint hint) {
  const bool singleBit = hint == TextRenderingHintSingleBitPerPixel ||
                         hint == TextRenderingHintSingleBitPerPixelGridFit;
  const bool gridFit = hint == TextRenderingHintSingleBitPerPixelGridFit ||
                       hint == TextRenderingHintAntiAliasGridFit ||
                       hint == TextRenderingHintClearTypeGridFit;
  return (singleBit ? 2 : 0) + (gridFit ? 1 : 0);
}

// The Pango contexts of a thread, one for each state of the Cairo contexts
// texts are laid out for: the font options a hint chooses, the linear part of
// the matrix (a translation does not change a layout) and the target's font
// options. Making a context for every layout cost more than laying out a
// short text, and updating a kept context for every text made Pango lay out
// again every layout made on it, so a context is brought up to date once,
// when it is made, and never changed after: the layouts made on it stay laid
// out (Pango still lays them out anew when the font map changes). Each
// context has an id that is never given again, which the layout cache keys
// on. The least recently used context makes room for a new state.
class TextContexts {
 public:
  struct Found {
    PangoContext* Context;
    uint64_t Id;
  };
  TextContexts() : FTarget(cairo_font_options_create()) {}
  ~TextContexts() {
    for (Slot& slot : FSlots) Release(slot);
    cairo_font_options_destroy(FTarget);
  }
  TextContexts(const TextContexts&) = delete;
  TextContexts& operator=(const TextContexts&) = delete;

  Found For(cairo_t* cr, TextRenderingHint hint) {
    const int options = HintFontOptions(hint);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_surface_get_font_options(cairo_get_target(cr), FTarget);
    Slot* oldest = &FSlots[0];
    for (Slot& slot : FSlots) {
      if (slot.Context && Matches(slot, options, m)) {
        slot.LastUse = ++FUses;
        return {slot.Context, slot.Id};
      }
      if (slot.LastUse < oldest->LastUse) oldest = &slot;
    }
    Release(*oldest);
    Slot& slot = *oldest;
    slot.Context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    SetFontOptions(slot.Context, options & 2, options & 1);
    pango_cairo_update_context(cr, slot.Context);
    slot.Options = options;
    slot.Linear[0] = m.xx, slot.Linear[1] = m.yx, slot.Linear[2] = m.xy, slot.Linear[3] = m.yy;
    slot.Target = cairo_font_options_copy(FTarget);
    slot.Id = ++FIds;
    slot.LastUse = ++FUses;
    return {slot.Context, slot.Id};
  }

 private:
  struct Slot {
    PangoContext* Context = nullptr;
    int Options = 0;
    double Linear[4] = {};
    cairo_font_options_t* Target = nullptr;
    uint64_t Id = 0, LastUse = 0;
  };

  bool Matches(const Slot& slot, int options, const cairo_matrix_t& m) const {
    return slot.Options == options && slot.Linear[0] == m.xx && slot.Linear[1] == m.yx &&
           slot.Linear[2] == m.xy && slot.Linear[3] == m.yy &&
           cairo_font_options_equal(slot.Target, FTarget);
  }
  static void Release(Slot& slot) {
    if (slot.Context) g_object_unref(slot.Context);  // its layouts hold it while they live
    if (slot.Target) cairo_font_options_destroy(slot.Target);
    slot = Slot();
  }

  Slot FSlots[8];
  cairo_font_options_t* FTarget;  // the target's options of the latest request
  uint64_t FIds = 0, FUses = 0;
};

double Offset(StringAlignment a, double room, double used) {
  if (a == StringAlignmentCenter) return (room - used) / 2;
  if (a == StringAlignmentFar) return room - used;
  return 0;
}

// Font, hint and the underline and strikeout lines of the style. A line
// broken inside a word shows no hyphen the text does not hold: a file name or
// a path is read and copied from what is shown.
void SetFont(PangoLayout* layout, const FontFamily& family, INT style, double pixelSize) {
  PangoFontDescription* desc = CreateFontDescription(family, style, pixelSize);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  PangoAttrList* attrs = pango_attr_list_new();
  pango_attr_list_insert(attrs, pango_attr_insert_hyphens_new(FALSE));
  if (style & FontStyleUnderline)
    pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (style & FontStyleStrikeout) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);
}

// The box a layout is given: wrapping at the rectangle's width and ellipsis
// trimming, in Pango units (-1: none).
struct LayoutBox {
  int Width = -1;
  int Height = -1;
  PangoEllipsizeMode Ellipsize = PANGO_ELLIPSIZE_NONE;
  // The layout has the rectangle's width and aligns its lines itself.
  bool Bounded() const { return Width >= 0; }
};

LayoutBox LayoutBoxFor(const RectF& rect, const StringFormat* format) {
  LayoutBox box;
  bool noWrap = format->GetFormatFlags() & StringFormatFlagsNoWrap;
  StringTrimming trimming = format->GetTrimming();
  bool ellipsis = trimming == StringTrimmingEllipsisCharacter ||
                  trimming == StringTrimmingEllipsisWord || trimming == StringTrimmingEllipsisPath;
  if (!(rect.Width > 0 && (!noWrap || ellipsis))) return box;
  box.Width = int(rect.Width * PANGO_SCALE);
  if (!ellipsis) return box;
  box.Ellipsize =
      trimming == StringTrimmingEllipsisPath ? PANGO_ELLIPSIZE_MIDDLE : PANGO_ELLIPSIZE_END;
  if (!noWrap && rect.Height > 0) box.Height = int(rect.Height * PANGO_SCALE);
  return box;
}

void SetLayoutBox(PangoLayout* layout, const LayoutBox& box) {
  if (!box.Bounded()) return;
  pango_layout_set_width(layout, box.Width);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  if (box.Ellipsize != PANGO_ELLIPSIZE_NONE) pango_layout_set_ellipsize(layout, box.Ellipsize);
  if (box.Height >= 0) pango_layout_set_height(layout, box.Height);
}

// Everything a Pango layout is made from: its context, the text, the font
// (the installed family name, empty for the stand-in, the style and the
// size), the alignment and the box.
struct LayoutKey {
  uint64_t Context = 0;
  std::u16string_view Text;
  std::string_view Family;
  INT Style = 0;
  double PixelSize = 0;
  PangoAlignment Alignment = PANGO_ALIGN_LEFT;
  int Width = -1, Height = -1;
  PangoEllipsizeMode Ellipsize = PANGO_ELLIPSIZE_NONE;
  bool operator==(const LayoutKey&) const = default;
};

struct LayoutKeyHash {
  size_t operator()(const LayoutKey& k) const {
    size_t h = std::hash<std::u16string_view>()(k.Text);
    auto mix = [&h](size_t v) { h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<uint64_t>()(k.Context));
    mix(std::hash<std::string_view>()(k.Family));
    mix(std::hash<double>()(k.PixelSize));
    mix(size_t(k.Style) ^ (size_t(k.Alignment) << 8) ^ (size_t(k.Ellipsize) << 12));
    mix(std::hash<int>()(k.Width) ^ (std::hash<int>()(k.Height) << 1));
    return h;
  }
};

// The laid-out texts a thread drew or measured last, so that a text drawn
// again (a list's rows after a scroll, a label at every repaint) is not laid
// out anew. Keyed on everything the layout is made from; at most kCapacity
// texts, the least recently used leaving first; long texts are not kept.
class LayoutCache {
 public:
  static constexpr size_t kCapacity = 256;
  static constexpr size_t kLongestText = 1024;  // UTF-16 units

  std::shared_ptr<const LaidOutText> Find(const LayoutKey& key) {
    if (!Keeps(key)) return nullptr;
    auto found = FIndex.find(key);
    if (found == FIndex.end()) return nullptr;
    FOrder.splice(FOrder.begin(), FOrder, found->second);
    return found->second->Text;
  }

  void Add(const LayoutKey& key, std::shared_ptr<const LaidOutText> text) {
    if (!Keeps(key)) return;
    if (FOrder.size() >= kCapacity) {
      FIndex.erase(FOrder.back().Key);
      FOrder.pop_back();
    }
    Entry& entry = FOrder.emplace_front();
    entry.Text16 = key.Text;
    entry.Family = key.Family;
    entry.Key = key;
    entry.Key.Text = entry.Text16;
    entry.Key.Family = entry.Family;
    entry.Text = std::move(text);
    FIndex.emplace(entry.Key, FOrder.begin());
  }

  size_t Size() const { return FOrder.size(); }

 private:
  // A size that is not a number would never find itself again.
  static bool Keeps(const LayoutKey& key) {
    return key.Text.size() <= kLongestText && std::isfinite(key.PixelSize);
  }

  struct Entry {
    std::u16string Text16;
    std::string Family;
    LayoutKey Key;  // its views point at the entry's own strings
    std::shared_ptr<const LaidOutText> Text;
  };
  std::list<Entry> FOrder;  // the most recently used first
  std::unordered_map<LayoutKey, std::list<Entry>::iterator, LayoutKeyHash> FIndex;
};

// A thread's contexts and laid-out texts.
struct ThreadTexts {
  TextContexts Contexts;
  LayoutCache Layouts;
};

ThreadTexts& ThisThreadTexts() {
  thread_local ThreadTexts texts;
  return texts;
}

std::u16string_view Utf16TextView(const char16_t* text, INT length) {
  if (!text) return {};
  if (length < 0) return std::u16string_view(text);
  return std::u16string_view(text, size_t(length));
}

std::shared_ptr<const LaidOutText> LayOutText(const LayoutKey& key, PangoContext* context,
                                              const FontFamily& family, const LayoutBox& box) {
  auto laid = std::make_shared<LaidOutText>();
  laid->Utf8 = UTF16ToUTF8(key.Text, &laid->ByteOf);
  laid->Layout = pango_layout_new(context);
  SetFont(laid->Layout, family, key.Style, key.PixelSize);
  pango_layout_set_text(laid->Layout, laid->Utf8.c_str(), int(laid->Utf8.size()));
  pango_layout_set_alignment(laid->Layout, key.Alignment);
  SetLayoutBox(laid->Layout, box);
  return laid;
}

}  // namespace

LaidOutText::~LaidOutText() {
  if (Layout) g_object_unref(Layout);
}

size_t CachedTextLayoutCount() { return ThisThreadTexts().Layouts.Size(); }

TextLayout::TextLayout(cairo_t* cr, const char16_t* text, INT length, const FontFamily& family,
                       INT style, double pixelSize, const RectF& layoutRect,
                       const StringFormat* format, TextRenderingHint hint) {
  if (!format) format = StringFormat::GenericDefault();
  INT flags = format->GetFormatFlags();
  FTrailingSpaces = flags & StringFormatFlagsMeasureTrailingSpaces;
  bool rtl = flags & StringFormatFlagsDirectionRightToLeft;

  ThreadTexts& texts = ThisThreadTexts();
  const TextContexts::Found context = texts.Contexts.For(cr, hint);
  const LayoutBox box = LayoutBoxFor(layoutRect, format);
  LayoutKey key;
  key.Context = context.Id;
  key.Text = Utf16TextView(text, length);
  key.Family = family.InstalledName();
  key.Style = style;
  key.PixelSize = pixelSize;
  key.Alignment = ToPango(format->GetAlignment(), rtl);
  key.Width = box.Width;
  key.Height = box.Height;
  key.Ellipsize = box.Ellipsize;
  FText = texts.Layouts.Find(key);
  if (!FText) {
    FText = LayOutText(key, context.Context, family, box);
    texts.Layouts.Add(key, FText);
  }

  PangoRectangle logical;
  pango_layout_get_extents(FText->Layout, nullptr, &logical);
  double usedW = double(logical.width) / PANGO_SCALE;
  double usedH = double(logical.height) / PANGO_SCALE;
  // an unbounded layout is placed by the alignment (mirrored right to left)
  StringAlignment across = format->GetAlignment();
  if (rtl && across != StringAlignmentCenter)
    across = across == StringAlignmentNear ? StringAlignmentFar : StringAlignmentNear;
  FOriginX = layoutRect.X + (box.Bounded() ? 0 : Offset(across, layoutRect.Width, usedW));
  FOriginY = layoutRect.Y + Offset(format->GetLineAlignment(), layoutRect.Height, usedH);
}

TextLayout::~TextLayout() = default;

INT TextLayout::LineCount() const { return pango_layout_get_line_count(Layout()); }

RectF TextLayout::Bounds() const {
  Region region;
  region.MakeEmpty();
  RangeRegion(0, Length(), &region);
  RectF r;
  region.GetBounds(&r);
  if (r.IsEmptyArea()) {
    PangoRectangle logical;
    pango_layout_get_extents(Layout(), nullptr, &logical);
    r = RectF(REAL(FOriginX + double(logical.x) / PANGO_SCALE),
              REAL(FOriginY + double(logical.y) / PANGO_SCALE), 0,
              Length() ? REAL(double(logical.height) / PANGO_SCALE) : 0);
  }
  return r;
}

void TextLayout::RangeRegion(INT first, INT length, Region* region) const {
  region->MakeEmpty();
  INT n = Length();
  first = std::clamp<INT>(first, 0, n);
  INT last = std::clamp<INT>(first + std::max<INT>(length, 0), 0, n);
  if (last <= first) return;
  int startByte = FText->ByteOf[size_t(first)], endByte = FText->ByteOf[size_t(last)];
  if (!FTrailingSpaces) {
    // trailing blanks of the range do not count
    while (endByte > startByte && FText->Utf8[size_t(endByte - 1)] == ' ') --endByte;
    if (endByte <= startByte) return;
  }
  PangoLayoutIter* it = pango_layout_get_iter(Layout());
  do {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
    int lineStart = line->start_index, lineEnd = line->start_index + line->length;
    if (lineEnd < startByte || lineStart > endByte) continue;
    PangoRectangle lineRect;
    pango_layout_iter_get_line_extents(it, nullptr, &lineRect);
    int* ranges = nullptr;
    int count = 0;
    pango_layout_line_get_x_ranges(line, std::max(startByte, lineStart), std::min(endByte, lineEnd),
                                   &ranges, &count);
    // Ranges that touch are one rectangle: a long line of many runs (each
    // change of script is one) would otherwise make a region of as many
    // parts as it has runs.
    const REAL top = REAL(FOriginY + double(lineRect.y) / PANGO_SCALE);
    const REAL height = REAL(double(lineRect.height) / PANGO_SCALE);
    for (int i = 0; i < count;) {
      int from = ranges[2 * i], to = ranges[2 * i + 1];
      for (++i; i < count && ranges[2 * i] <= to && ranges[2 * i + 1] >= from; ++i) {
        from = std::min(from, ranges[2 * i]);
        to = std::max(to, ranges[2 * i + 1]);
      }
      const double x0 = FOriginX + double(from) / PANGO_SCALE;
      const double x1 = FOriginX + double(to) / PANGO_SCALE;
      if (x1 > x0) region->Union(RectF(REAL(x0), top, REAL(x1 - x0), height));
    }
    g_free(ranges);
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
}

Status GraphicsPath::AddString(const char16_t* string, INT length, const FontFamily* family,
                               INT style, REAL emSize, const RectF& layoutRect,
                               const StringFormat* format) {
  if (!string || !family || !(emSize > 0)) return SetStatus(InvalidParameter);
  cairo_t* cr = CreateScratchContext();
  {
    TextLayout layout(cr, string, length, *family, style, emSize, layoutRect, format);
    cairo_move_to(cr, layout.OriginX(), layout.OriginY());
    pango_cairo_layout_path(cr, layout.Layout());
    (void)NoteLayoutDrawn(cr, layout.Layout());
  }
  cairo_path_t* data = cairo_copy_path(cr);
  StartFigure();
  AppendCairoPath(*this, data);
  cairo_path_destroy(data);
  cairo_destroy(cr);
  return Ok;
}

}  // namespace Gdiplus
