/*
 * Finds how far a font must shrink for its text to fit a pixel height, and applies that share to a
 * label through CSS. FitLabelText asks FittingTextPercent for the share, which measures trial
 * sizes with LineHeight, starting from the full size. The only state kept between calls is a CSS
 * provider stored on the label, so a change of text, font or room takes effect only when
 * FitLabelText runs again.
 */
#include "platform/vcl/TextFit.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace {

// The search stops here even if the line is still taller than the room.
constexpr int kLeastPercent = 10;

// The height of a line of the font at Percent of its size, of Text where
// one is given.
int LineHeight(PangoContext* Context, const PangoFontDescription* Base, int Percent,
               const std::string& Text) {
  PangoFontDescription* font = pango_font_description_copy(Base);
  const int size = pango_font_description_get_size(Base) * Percent / 100;
  // The size keeps its kind: an absolute size set as points would be scaled by the resolution
  // again.
  if (pango_font_description_get_size_is_absolute(Base))
    pango_font_description_set_absolute_size(font, size);
  else
    pango_font_description_set_size(font, size);
  PangoFontMetrics* metrics = pango_context_get_metrics(Context, font, nullptr);
  int height = PANGO_PIXELS(pango_font_metrics_get_ascent(metrics) +
                            pango_font_metrics_get_descent(metrics));
  pango_font_metrics_unref(metrics);
  // The layout sees fallback fonts that the metrics miss; text with line breaks counts with all
  // its lines.
  if (!Text.empty()) {
    PangoLayout* layout = pango_layout_new(Context);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, Text.c_str(), -1);
    int width = 0, textHeight = 0;
    pango_layout_get_pixel_size(layout, &width, &textHeight);
    height = std::max(height, textHeight);
    g_object_unref(layout);
  }
  pango_font_description_free(font);
  return height;
}

}  // namespace

int FittingTextPercent(GtkWidget* Widget, int Room, const std::string& Text) {
  PangoContext* context = Widget ? gtk_widget_get_pango_context(Widget) : nullptr;
  const PangoFontDescription* base =
      context ? pango_context_get_font_description(context) : nullptr;
  if (!base || pango_font_description_get_size(base) <= 0) return 100;
  const int whole = LineHeight(context, base, 100, Text);
  // For example, a 30 pixel line in 20 pixels starts at 100 * 20 / 30 = 66 percent; a negative
  // Room counts as 0 and gives the least share.
  if (whole <= Room || whole <= 0) return 100;
  // Lines grow with the size, in whole pixels: from the share the heights
  // give, down to the first share that fits.
  int percent = std::clamp(100 * std::max(Room, 0) / whole, kLeastPercent, 100);
  while (percent > kLeastPercent && LineHeight(context, base, percent, Text) > Room) --percent;
  return percent;
}

void FitLabelText(GtkWidget* Label, GtkWidget* Widget, int Room) {
  // Measured in Widget's font, since an earlier call may already have shrunk Label's own.
  const int percent = FittingTextPercent(Widget, Room, gtk_label_get_text(GTK_LABEL(Label)));
  auto* provider = static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(Label), "esc-text-fit"));
  // At 100 percent an existing provider must still be rewritten, or the label would keep its
  // earlier, smaller size.
  if (percent == 100 && !provider) return;
  if (!provider) {
    provider = gtk_css_provider_new();
    gtk_style_context_add_provider(gtk_widget_get_style_context(Label),
                                   GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The label takes over the creation reference and drops it when it is finalized; later calls
    // find this provider instead of stacking another.
    g_object_set_data_full(G_OBJECT(Label), "esc-text-fit", provider, g_object_unref);
  }
  const std::string css = "label { font-size: " + std::to_string(percent) + "%; }";
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
}
