// Compares with tests/reference/chart_filters.png: a picture, its blur and its smooth
// stretches, to be looked at.

#include <gtest/gtest.h>

#include <filesystem>

#include "chart/PlotPicture.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/GraphicsCodec.h"
#include "tests/support/GalleryPng.h"

namespace {

// The sheet shows, from left to right, the source, its blurred version, and the best quality and
// best performance stretches.
TEST(ChartFilterGallery, WritesTheSheet) {
  TBitmap source;
  source.SetSize(40, 40);
  TCanvas* c = source.GetCanvas();
  c->GetBrush()->SetColor(clNavy);
  c->FillRect(Rect(0, 0, 40, 40));
  c->GetBrush()->SetColor(clYellow);
  c->GetPen()->SetColor(clRed);
  c->GetPen()->SetWidth(3);
  c->Ellipse(6, 6, 34, 34);
  c->GetFont()->SetHeight(-12);
  c->GetFont()->SetColor(clWhite);
  // A clear brush keeps the text from painting a box over the ellipse.
  c->GetBrush()->SetStyle(bsClear);
  c->TextOut(12, 13, u"Ab");

  TPlotPicture picture;
  picture.Assign(&source);
  // Add is given the class to create, so the cast to that same class holds.
  auto* blur = static_cast<TBlurFilter*>(picture.GetFilters()->Add(TBlurFilter::Class()));
  blur->SetSteps(3);

  TBitmap sheet;
  sheet.SetSize(400, 170);
  TCanvas* s = sheet.GetCanvas();
  s->Draw(10, 10, &source);
  s->Draw(60, 10, picture.Filtered());
  TBitmap best, fast;
  best.SetSize(150, 150);
  fast.SetSize(150, 150);
  TBitmap copy;
  copy.Assign(&source);
  SmoothStretch(&copy, &best, ssBestQuality);
  SmoothStretch(&copy, &fast, ssBestPerformance);
  s->Draw(100, 10, &best);
  s->Draw(250, 10, &fast);

  ExpectSheetMatchesReference(sheet, "chart_filters");
  // Point (175, 85) is the centre of the stretch drawn at (100, 10), 75 pixels in each way; (10,
  // 10) is the navy corner of the source.
  EXPECT_NE(s->GetPixels(175, 85), s->GetPixels(10, 10));  // the stretch drew something
}

}  // namespace
