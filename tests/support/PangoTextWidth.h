#pragma once
// Width of a text as Pango sets it in a scene font's family, pixel size and
// weight: what tests hold a caption's or a box's width against.

#include <pango/pangocairo.h>

#include <string>

#include "platform/rtl/SysUtils.h"
#include "scene/zr_font.h"

inline float PangoTextWidth(const std::u16string& Text, const TzrFont& Font) {
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, Font.GetFamily().c_str());
  pango_font_description_set_absolute_size(description, Font.GetSize() * PANGO_SCALE);
  const bool bold = Font.GetStyle() == zrFontBold || Font.GetStyle() == zrFontBoldItalic;
  pango_font_description_set_weight(description, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, description);
  const std::string utf8 = UTF16ToUTF8(Text);
  pango_layout_set_text(layout, utf8.c_str(), int(utf8.size()));
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  pango_font_description_free(description);
  g_object_unref(layout);
  g_object_unref(context);
  return float(logical.width) / PANGO_SCALE;
}
