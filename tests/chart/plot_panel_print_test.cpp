// The chart panel on paper: margins, proportional margins, the mapping of a
// printer rectangle, printing onto a canvas and its failures.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <stdexcept>

#include "chart/PlotPanelExtended.h"
#include "platform/gdi/Gdi.h"
#include "tests/support/DisplayLocks.h"

namespace {

// A panel whose chart is its background alone; counts its drawings.
class TPrintPanel : public TCustomPlotPanelExtended {
 public:
  using TCustomPlotPanelExtended::TCustomPlotPanelExtended;
  // Lets the tests tell that an empty rectangle or a failed print led to no drawing.
  int Draws = 0;
  void InternalDraw(const TRect& R) override {
    Draws++;
    PanelPaint(R);
  }
};

// Without bevels the whole 90 x 50 area is yellow, so a test may look at any pixel inside it.
std::unique_ptr<TPrintPanel> YellowPanel() {
  auto panel = std::make_unique<TPrintPanel>(nullptr);
  panel->SetBevelOuter(bvNone);
  panel->SetBevelInner(bvNone);
  panel->SetBounds(0, 0, 90, 50);
  panel->SetColor(clYellow);
  return panel;
}

TEST(PanelPrint, MarginsTable) {
  TPrintPanel panel(nullptr);
  // The margins are percentages of the page, 15 on each side by default: 2000 x 0.15 = 300 on the
  // left, 2000 - 300 = 1700 on the right.
  EXPECT_EQ(panel.PrintMarginsRect(2000, 3000), (TRect{300, 450, 1700, 2550}));
  // The rectangle's fields are four separate percentages, not corners: 5 on the right gives 1000 -
  // 50 = 950, and 50 at the bottom gives 500.
  panel.PrintMargins = TRect{10, 0, 5, 50};
  EXPECT_EQ(panel.PrintMarginsRect(1000, 1000), (TRect{100, 0, 950, 500}));

  const struct {
    int CW, CH, PW, PH;
    double Ratio;
    TRect Margins;
  } cases[] = {
      // A wide chart spans 70 % of the width: (1000 - 700 x 0.625) / 10 = 56.25 -> 56 / 2.
      {400, 250, 1000, 1000, 1, {15, 28, 15, 28}},
      // A tall chart spans 70 % of the height.
      {250, 400, 1000, 1000, 1, {28, 15, 28, 15}},
      {400, 250, 1000, 1000, 2, {15, 6, 15, 6}},
      {400, 250, 1000, 0, 1, {15, 0, 15, 0}},
  };
  // With a ratio of 2 the height is 700 x 0.625 x 2 = 875, which leaves 125, that is 12.5 percent,
  // cut to 12 and halved to 6. A page without height gets zero margins above and below.
  for (const auto& c : cases)
    EXPECT_EQ(TCustomPlotPanel::InternalCalcProportionalMargins(c.CW, c.CH, c.PW, c.PH, c.Ratio),
              c.Margins)
        << c.CW << "x" << c.CH << " on " << c.PW << "x" << c.PH;

  // No page: the screen stands in, and the margins stay within the page.
  panel.SetBounds(0, 0, 400, 250);
  // The chart is wider than high, so the left margin is 15 here; the top one depends on the
  // display, so only its lower limit is checked.
  const TRect screen = panel.CalcProportionalMargins(0, 0, 1);
  EXPECT_EQ(screen.Left, 15);
  EXPECT_GE(screen.Top, 0);
}

TEST(PanelPrint, MetaBoundsScaleThePrinterRectangleIntoWindowUnits) {
  TPrintPanel panel(nullptr);
  TRect r{100, 100, 1100, 700};
  int ww = 0, wh = 0, vw = 0, vh = 0;
  // The rectangle goes in as printer pixels and comes back in window units. It is 1000 x 600 for a
  // chart of 500 x 300, so the factor is one half: 100 becomes 50, 1100 becomes 550 and 700
  // becomes 350.
  ASSERT_TRUE(panel.CalcMetaBounds(r, TRect{0, 0, 500, 300}, ww, wh, vw, vh));
  EXPECT_EQ((std::vector<int>{ww, wh, vw, vh}), (std::vector<int>{500, 300, 1000, 600}));
  EXPECT_EQ(r, (TRect{50, 50, 550, 350}));

  // The units shrink by 20 percent, 500 to 400 and 300 to 240, while the printer area stays the
  // same, so each unit covers more of the paper.
  panel.PrintResolution = 20;  // thicker lines: fewer logical units
  r = TRect{0, 0, 1000, 600};
  ASSERT_TRUE(panel.CalcMetaBounds(r, TRect{0, 0, 500, 300}, ww, wh, vw, vh));
  EXPECT_EQ(ww, 400);
  EXPECT_EQ(wh, 240);
  EXPECT_EQ(r, (TRect{0, 0, 400, 240}));

  // An empty printer rectangle leaves everything as it was.
  r = TRect{10, 10, 10, 300};
  // A value the call would not produce, to show that the output is left untouched when it returns
  // false.
  ww = -1;
  EXPECT_FALSE(panel.CalcMetaBounds(r, TRect{0, 0, 500, 300}, ww, wh, vw, vh));
  EXPECT_EQ(ww, -1);
  EXPECT_EQ(r, (TRect{10, 10, 10, 300}));
}

TEST(PanelPrint, PartialCanvasDrawsIntoThePrinterRectangle) {
  auto panel = YellowPanel();
  TBitmap page;
  page.SetPixelFormat(pf24bit);
  page.SetSize(400, 200);
  page.GetCanvas()->GetBrush()->SetColor(clWhite);
  page.GetCanvas()->FillRect(TRect{0, 0, 400, 200});
  bool printingSeen = false;
  // The callback runs while printing is under way. Its variable starts as false, so the check
  // below also fails if the callback is not called.
  panel->OnBeforePrint = [&](TCustomPlotPanel* Sender, TCanvas*, TRect&) {
    printingSeen = Sender->Printing && Sender->IsPrinterCanvas;
  };
  // Twice the chart's size: drawn at screen scale, stretched by the mapping.
  panel->PrintPartialCanvas(page.GetCanvas(), TRect{380, 200, 200, 100});
  EXPECT_TRUE(printingSeen);
  // The rectangle is kept as it was given, corners reversed, while the drawing lands between x 200
  // and 380 and y 100 and 200.
  EXPECT_EQ(panel->ICustomPrinterRect, (TRect{380, 200, 200, 100}));
  EXPECT_EQ(page.GetCanvas()->GetPixels(290, 150), clYellow);
  // At its own size the chart would end at (290, 150); yellow this close to the far corner shows
  // that it was stretched.
  EXPECT_EQ(page.GetCanvas()->GetPixels(370, 190), clYellow);
  EXPECT_EQ(page.GetCanvas()->GetPixels(100, 50), clWhite);
  EXPECT_EQ(page.GetCanvas()->GetPixels(195, 150), clWhite);
  EXPECT_FALSE(panel->Printing);
  EXPECT_FALSE(panel->IsPrinterCanvas);
  // The mapping has to be back to plain pixels, or later drawing on the same canvas would be
  // scaled as well.
  EXPECT_EQ(gdi::GetMapMode(page.GetCanvas()->GetHandle()), gdi::MM_TEXT);

  // An empty printer rectangle prints nothing.
  const int draws = panel->Draws;
  // Left and right are both 50, so the width is zero although the height is not.
  panel->PrintPartialCanvas(page.GetCanvas(), TRect{50, 50, 50, 150});
  EXPECT_EQ(panel->Draws, draws);
}

TEST(PanelPrint, FailureBeforePrintingRestoresTheCanvasAndTheFlags) {
  auto panel = YellowPanel();
  TBitmap page;
  page.SetSize(200, 100);
  // The callback throws after the printing flags have been set and before the panel draws, so the
  // flags and the mapping have to be undone while the exception passes through.
  panel->OnBeforePrint = [](TCustomPlotPanel*, TCanvas*, TRect&) {
    throw std::runtime_error("paper jam");
  };
  // The exception is not swallowed: it reaches the caller after the clean-up.
  EXPECT_THROW(panel->PrintPartialCanvas(page.GetCanvas(), TRect{0, 0, 200, 100}),
               std::runtime_error);
  EXPECT_FALSE(panel->Printing);
  EXPECT_FALSE(panel->IsPrinterCanvas);
  EXPECT_EQ(gdi::GetMapMode(page.GetCanvas()->GetHandle()), gdi::MM_TEXT);
  EXPECT_EQ(panel->Draws, 0);
}

TEST(PanelPrint, AntiAliasGivesA24BitPictureOfThePanel) {
  auto panel = YellowPanel();
  // The function returns a plain pointer, which the caller owns.
  std::unique_ptr<TBitmap> bitmap(PlotAntiAlias(panel.get(), true));
  EXPECT_EQ(bitmap->GetPixelFormat(), pf24bit);
  EXPECT_EQ(bitmap->GetWidth(), 90);
  EXPECT_EQ(bitmap->GetHeight(), 50);
  EXPECT_EQ(bitmap->GetCanvas()->GetPixels(45, 25), clYellow);
}

TEST(PanelExport, BitmapOnTheClipboard) {
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "needs a display";
  // Held to the end of the test, so it covers both the copying and the reading back.
  TClipboardLock clipboard;
  auto panel = YellowPanel();
  panel->CopyToClipboardBitmap();
  // Returns null if the clipboard holds no image; otherwise the caller owns a reference, which is
  // released at the end.
  GdkPixbuf* image = gtk_clipboard_wait_for_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(gdk_pixbuf_get_width(image), 90);
  EXPECT_EQ(gdk_pixbuf_get_height(image), 50);
  // A row may be padded, so the way down is counted in row strides and only the way across in
  // channels: 25 rows down and 45 pixels along, the middle of the panel.
  const guchar* p = gdk_pixbuf_get_pixels(image) + 25 * gdk_pixbuf_get_rowstride(image) +
                    45 * gdk_pixbuf_get_n_channels(image);
  // The pixbuf stores red first, so yellow reads as 255, 255, 0.
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{255, 255, 0}));
  g_object_unref(image);
}

}  // namespace
