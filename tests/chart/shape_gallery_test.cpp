// Compares with tests/reference/chart_shapes.png (styles, corners, callouts on each
// side, shadow, emboss, gradient, picture, children, transparency, turn,
// bevel) and tests/reference/chart_text_shapes.png (alignments, margins,
// lines, turned and HTML texts).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "chart/PlotShape.h"
#include "chart/TextShape.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/GraphicsCodec.h"
#include "shape_fixture.h"
#include "tests/support/GalleryPng.h"

namespace {

// A shape in a cell of the sheet, set up by Setup and drawn at its bounds.
void Cell(TShapeFixture& F, int Col, int Row, const std::function<void(TPlotShape&)>& Setup) {
  // The shape is local to each call, so a cell starts from the shape defaults plus the four
  // settings below, and nothing set on one cell's shape reaches the next.
  TPlotShape s(&F.Panel);
  s.SetColor(0xE0F0FF);
  s.GetShadow()->SetSize(4);
  s.GetShadow()->SetColor(clGray);
  // Cells are 100 by 70 pixels at a pitch of 150 by 130. Column 4, row 2 covers x 630 to 730 and y
  // 290 to 360, inside the 780 by 420 sheet with room for shadows and callouts.
  s.ShapeBounds = TRect{30 + Col * 150, 30 + Row * 130, 130 + Col * 150, 100 + Row * 130};
  Setup(s);
  // Bounds and angle are read only after Setup has run, so a Setup may change either and the
  // drawing follows.
  s.Draw(s.ShapeBounds, s.GetAngle(), 0);
}

TEST(ShapeGallery, WritesShapes) {
  TShapeFixture f(780, 420);
  f.Canvas->Fill(clWhite);
  Cell(f, 0, 0, [](TPlotShape&) {});
  Cell(f, 1, 0, [](TPlotShape& s) { s.SetRoundSize(20); });
  Cell(f, 2, 0, [](TPlotShape& s) { s.SetShapeStyle(fosEllipse); });
  Cell(f, 3, 0, [](TPlotShape& s) {
    s.SetRoundSize(24);
    s.GetCorners()->GetLeftTop()->SetStyle(cosBevel);
    s.GetCorners()->GetRightBottom()->SetStyle(cosNone);
  });
  Cell(f, 4, 0, [](TPlotShape& s) {
    s.GetShadow()->SetVisible(false);
    s.GetEmboss()->SetVisible(true);
    s.GetEmboss()->SetSize(4);
  });
  const TShapeCalloutSide sides[] = {csTop, csRight, csBottom, csLeft};
  // The index picks the side and, by its parity, the outline: top and bottom callouts hang on
  // plain rectangles, right and left ones on rounded rectangles.
  for (int i = 0; i < 4; ++i)
    Cell(f, i, 1, [&](TPlotShape& s) {
      s.GetShadow()->SetVisible(false);
      s.GetCallout()->SetSide(sides[i]);
      s.GetCallout()->SetPosition(30);
      if (i % 2 == 1) s.SetRoundSize(12);
      s.SetShapeStyle(i % 2 == 1 ? fosRoundRectangle : fosRectangle);
    });
  Cell(f, 4, 1, [](TPlotShape& s) {
    s.GetGradient()->SetVisible(true);
    s.GetGradient()->SetStartColor(clNavy);
    s.GetGradient()->SetEndColor(clAqua);
  });
  Cell(f, 0, 2, [](TPlotShape& s) {
    // The bitmap is destroyed when this Setup returns, before Cell draws, so the cell depends on
    // SetGraphic not keeping a pointer to it.
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(16, 16);
    // Checks of 4 by 4 pixels: (0,0) is green, (4,0) lime, (4,4) green again. Four checks a side
    // is an even number, so the pattern runs on unbroken where tiles meet.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        picture.GetCanvas()->SetPixels(x, y, ((x / 4 + y / 4) % 2) ? clLime : clGreen);
    s.GetPicture()->SetGraphic(&picture);
    s.GetPicture()->SetMode(pbmTile);
    s.SetShapeStyle(fosEllipse);
  });
  Cell(f, 1, 2, [](TPlotShape& s) {
    s.GetShadow()->SetVisible(false);
    const TColor colours[] = {clRed, clYellow, clBlue};
    // The colour selects the alignment: red left, yellow centred, blue right. All three get the
    // same bounds, so their separate places come from the parent's drawing.
    for (TColor c : colours) {
      TPlotCustomShape* k = s.GetChildren()->Add()->GetShape();
      k->SetTransparent(false);
      k->GetShadow()->SetVisible(false);
      k->SetColor(c);
      k->ShapeBounds = TRect{0, 0, 60, 20};
      k->SetAlignment(c == clYellow ? taCenter : c == clBlue ? taRightJustify : taLeftJustify);
    }
  });
  Cell(f, 2, 2, [&](TPlotShape& s) {
    // Setup runs before the shape is drawn, so this line lies underneath and shows through the
    // half-transparent red. For this cell it runs from (320,300) to (440,350), ten pixels past
    // either side, where it stays uncovered for comparison.
    f.Canvas->GetPen()->SetColor(clBlack);
    f.Canvas->GetPen()->SetWidth(3);
    f.Canvas->Line(s.ShapeBounds.Left - 10, s.ShapeBounds.Top + 10, s.ShapeBounds.Right + 10,
                   s.ShapeBounds.Bottom - 10);
    s.SetColor(clRed);
    s.SetTransparency(50);
  });
  Cell(f, 3, 2, [](TPlotShape& s) {
    s.SetAngle(30);
    s.SetBevel(bvRaised);
  });
  Cell(f, 4, 2, [](TPlotShape& s) {
    s.SetBevel(bvRaised);
    s.SetBevelWidth(4);
    s.SetColor(clSilver);
  });
  ExpectSheetMatchesReference(f.Canvas->Bitmap, "chart_shapes");
  // The centre of the first cell, whose bounds are 30 to 130 by 30 to 100. It checks the fill
  // colour without relying on the reference picture.
  EXPECT_EQ(f.Canvas->Pixel(80, 65), TColor(0xE0F0FF));
}

void TextCell(TShapeFixture& F, int Col, int Row,
              const std::function<void(TCustomTextShape&)>& Setup) {
  TCustomTextShape s(&F.Panel);
  s.SetColor(0xF0FFF0);
  s.GetShadow()->SetSize(3);
  s.GetShadow()->SetColor(clSilver);
  s.GetFont()->SetSize(11);
  s.SetText("Motor RPM\rline two");
  // The box starts with no size. Only its left top corner matters, because CalcBounds grows an
  // auto-sized shape from there.
  s.ShapeBounds = TRect{20 + Col * 190, 20 + Row * 110, 20 + Col * 190, 20 + Row * 110};
  Setup(s);
  // Must follow Setup, since text, font and margins decide the size, and precede Draw, which takes
  // the resulting bounds.
  s.CalcBounds(&F.Panel);
  s.Draw(s.ShapeBounds, s.GetAngle(), 0);
}

TEST(ShapeGallery, WritesTextShapes) {
  TShapeFixture f(780, 340);
  f.Canvas->Fill(clWhite);
  TextCell(f, 0, 0, [](TCustomTextShape&) {});
  TextCell(f, 1, 0, [](TCustomTextShape& s) {
    s.SetText("Centred\rtext lines\rthree");
    s.SetTextAlignment(taCenter);
  });
  TextCell(f, 2, 0, [](TCustomTextShape& s) {
    s.SetText("Right\raligned text");
    s.SetTextAlignment(taRightJustify);
    s.SetRoundSize(10);
  });
  TextCell(f, 3, 0, [](TCustomTextShape& s) {
    s.GetMargins()->SetUnits(maPixels);
    s.GetMargins()->SetLeft(20);
    s.GetMargins()->SetTop(15);
    s.GetMargins()->SetBottom(15);
    s.SetText("Wide margins");
  });
  TextCell(f, 0, 1, [](TCustomTextShape& s) {
    s.SetTextFormat(ttfHtml);
    s.SetText("<b>Bold</b> and <i>italic</i>\r<font color=clRed>red</font> text");
  });
  TextCell(f, 1, 1, [](TCustomTextShape& s) {
    s.SetText("Transparent");
    s.SetTransparent(true);
    s.GetFont()->SetColor(clBlue);
  });
  TextCell(f, 2, 1, [](TCustomTextShape& s) {
    // With auto-sizing off, CalcBounds leaves the 60 by 40 box alone, and the longer text is cut
    // at its edges. The corner (400,130) is the one this cell has anyway: 20 + 2 * 190 and 20 +
    // 110.
    s.SetAutoSize(false);
    s.ShapeBounds = TRect{400, 130, 460, 170};
    s.SetText("Clipped long text");
  });
  TextCell(f, 3, 1, [](TCustomTextShape& s) {
    s.GetCallout()->SetSide(csBottom);
    s.SetText("Callout");
  });
  TextCell(f, 0, 2, [](TCustomTextShape& s) {
    s.SetAutoSize(false);
    s.ShapeBounds = TRect{60, 240, 180, 290};
    s.SetAngle(20);
    s.SetTextAlignment(taCenter);
    s.SetText("Turned 20");
  });
  TextCell(f, 1, 2, [](TCustomTextShape& s) {
    s.SetAutoSize(false);
    s.ShapeBounds = TRect{250, 240, 370, 290};
    s.SetAngle(90);
    s.SetTextAlignment(taCenter);
    s.SetText("Turned 90");
  });
  ExpectSheetMatchesReference(f.Canvas->Bitmap, "chart_text_shapes");
  // The first cell starts at (20,20), so the corner keeps the white of the initial fill.
  EXPECT_EQ(f.Canvas->Pixel(0, 0), clWhite);
}

}  // namespace
