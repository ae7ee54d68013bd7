#pragma once
// Lays out UTF-16 text in a rectangle the way the string formats ask:
// wrapping at the rectangle's width, alignment across and down, ellipsis
// trimming. Shared by drawing, measuring and text outlines. Each thread keeps
// the texts it laid out last, keyed on the text, font, box, alignment and the
// state of the Cairo context, and hands them out again read-only.

#include <cairo.h>
#include <pango/pango.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdiplus/GdiPlusFont.h"
#include "platform/gdiplus/GdiPlusRegion.h"
#include "platform/gdiplus/GdiPlusStringFormat.h"
#include "platform/gdiplus/GdiPlusTypes.h"

namespace Gdiplus {

// A text laid out by Pango, with the byte offset of every UTF-16 unit (plus
// the end). Shared between the thread's layout cache and the text layouts
// that use it; none of them changes it.
struct LaidOutText {
  LaidOutText() = default;
  LaidOutText(const LaidOutText&) = delete;
  LaidOutText& operator=(const LaidOutText&) = delete;
  ~LaidOutText();
  PangoLayout* Layout = nullptr;
  std::string Utf8;
  std::vector<int> ByteOf;
};

// The number of laid-out texts the calling thread keeps.
size_t CachedTextLayoutCount();

class TextLayout {
 public:
  // length -1: the text ends at its first zero unit.
  TextLayout(cairo_t* cr, const char16_t* text, INT length, const FontFamily& family, INT style,
             double pixelSize, const RectF& layoutRect, const StringFormat* format,
             TextRenderingHint hint = TextRenderingHintAntiAlias);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // Shared with other layouts of the same text: read it, never change it.
  PangoLayout* Layout() const { return FText->Layout; }
  // Where the layout's top-left corner goes.
  double OriginX() const { return FOriginX; }
  double OriginY() const { return FOriginY; }
  INT Length() const { return INT(FText->ByteOf.size()) - 1; }
  // Bounds of the laid-out lines.
  RectF Bounds() const;
  // The area covered by the UTF-16 range, line by line.
  void RangeRegion(INT first, INT length, Region* region) const;
  INT LineCount() const;

 private:
  std::shared_ptr<const LaidOutText> FText;
  double FOriginX = 0, FOriginY = 0;
  bool FTrailingSpaces = true;
};

}  // namespace Gdiplus
