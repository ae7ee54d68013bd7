// The chart's display fonts: installed at the chart's start, seen by Pango
// under their family names, released and installed again.

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <string>

#include "chart/PlotGeometry.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/gdiplus/GdiPlusFont.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"

namespace {

// Asks Pango (not the chart) whether a family is installed.
bool ChartFontsPangoHasFamily(const std::string& name) {
  // Pango fills in an array that the caller frees, while the families in it and the default font
  // map stay Pango's own and must not be released here.
  PangoFontFamily** families = nullptr;
  int n = 0;
  pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &n);
  bool found = false;
  for (int i = 0; i < n; ++i) found = found || name == pango_font_family_get_name(families[i]);
  g_free(families);
  return found;
}

// The family Pango really loads for a description.
std::string ChartFontsLoadedFamily(const std::string& description) {
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  PangoFontDescription* wanted = pango_font_description_from_string(description.c_str());
  // Pango may load a substitute when the wanted family is missing, so the name has to be read back
  // from the font itself. No font at all gives an empty string. The name is copied before the
  // description that owns it is freed.
  PangoFont* font = pango_context_load_font(context, wanted);
  std::string family;
  if (font) {
    PangoFontDescription* got = pango_font_describe(font);
    family = pango_font_description_get_family(got);
    pango_font_description_free(got);
    g_object_unref(font);
  }
  pango_font_description_free(wanted);
  g_object_unref(context);
  return family;
}

int PlotChartFontsTestCalls = 0;
// Stands in for the registration: it counts its calls and returns null, so nothing gets installed.
TPlotFontHandle PlotChartFontsTestCountingAdd(const void*, uint32_t, void*, uint32_t*) {
  ++PlotChartFontsTestCalls;
  return nullptr;
}

// These two pass straight on to the GDI layer, so release and install act on the fonts Pango
// really sees.
int ChartFontsRealRemove(TPlotFontHandle h) { return gdi::RemoveFontMemResourceEx(h); }
TPlotFontHandle ChartFontsRealAdd(const void* d, uint32_t s, void* r, uint32_t* c) {
  return gdi::AddFontMemResourceEx(d, s, r, c);
}

TEST(PlotChartFonts, InstalledAtStartAndFoundByName) {
  EXPECT_NE(LcdFontHandle, nullptr);
  EXPECT_NE(LedFontHandle, nullptr);
  EXPECT_TRUE(ChartFontsPangoHasFamily("Elektra"));
  EXPECT_TRUE(ChartFontsPangoHasFamily("DS-Digital"));
  EXPECT_EQ(ChartFontsLoadedFamily("Elektra 40px"), "Elektra");
  EXPECT_EQ(ChartFontsLoadedFamily("DS-Digital 40px"), "DS-Digital");
  // the family look-up the device-context layer's text goes through
  EXPECT_TRUE(Gdiplus::FontFamily("Elektra").IsAvailable());

  ASSERT_NE(PlotAddFontNames, nullptr);
  TStringList names;
  PlotAddFontNames(&names);
  // A wrong count ends the test here, before the names are read by index.
  ASSERT_EQ(names.Count(), 2);
  EXPECT_EQ(names[0], "Elektra");
  EXPECT_EQ(names[1], "DS-Digital");
}

TEST(PlotChartFonts, ReleaseRemovesBothAndInstallBringsThemBack) {
  ReleaseChartFonts(ChartFontsRealRemove);
  EXPECT_EQ(LcdFontHandle, nullptr);
  EXPECT_EQ(LedFontHandle, nullptr);
  EXPECT_FALSE(ChartFontsPangoHasFamily("Elektra"));
  EXPECT_FALSE(ChartFontsPangoHasFamily("DS-Digital"));
  EXPECT_FALSE(Gdiplus::FontFamily("Elektra").IsAvailable());
  // The handles are null by now, and a second release has to cope with that.
  ReleaseChartFonts(ChartFontsRealRemove);  // nothing left to release

  // The fonts are shared by the whole process, so they have to be back before another test looks
  // for them.
  InstallChartFonts(ChartFontsRealAdd);
  EXPECT_NE(LcdFontHandle, nullptr);
  EXPECT_TRUE(ChartFontsPangoHasFamily("Elektra"));
  EXPECT_TRUE(ChartFontsPangoHasFamily("DS-Digital"));
  EXPECT_TRUE(Gdiplus::FontFamily("Elektra").IsAvailable());
}

TEST(PlotChartFonts, ResourceThatIsMissingOrNoFontRegistersNothing) {
  // The counter is global, so it is set to zero first. A missing resource is noticed before the
  // registration is called, which leaves it at zero.
  PlotChartFontsTestCalls = 0;
  EXPECT_EQ(InstallResourceFont("PLOTNOSUCHFONT", PlotChartFontsTestCountingAdd), nullptr);
  EXPECT_EQ(PlotChartFontsTestCalls, 0);

  static const char junk[] = "not a font at all";
  RegisterResource("PLOTJUNKFONT", junk, sizeof junk);
  // This resource exists, so it is the real registration that has to turn its bytes down. The line
  // after it passes a made-up handle, for which removal reports failure.
  EXPECT_EQ(InstallResourceFont("PLOTJUNKFONT", ChartFontsRealAdd), nullptr);
  EXPECT_EQ(gdi::RemoveFontMemResourceEx(reinterpret_cast<gdi::HANDLE>(uintptr_t(999999))), FALSE);
}

}  // namespace
