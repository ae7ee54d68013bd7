// Compares with tests/reference/chart_canvas.png: the ten gradient directions and a
// rotated one, text effects, rotated and HTML labels, pies and donuts,
// shadows and blends, and 3D figures in a flat, an orthogonal and a
// rotated view, each panel drawn through a buffered GDI chart canvas.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <numbers>

#include "chart/PlotBlend.h"
#include "chart/PlotCanvas3D.h"
#include "chart/PlotHtml.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/GraphicsCodec.h"
#include "tests/support/GalleryPng.h"

namespace {

// Draws one panel of the sheet through its own buffered canvas.
void Panel(TBitmap& Sheet, const TRect& R, TView3DOptions* Options, bool Is3D,
           const std::function<void(TPlotCanvas3D&)>& Draw) {
  // Order matters here. InitWindow returns the inner rectangle that Projection and the background
  // fill both use, and nothing reaches the sheet until ShowImage at the end.
  TPlotCanvas3D c;
  TRect inner = c.InitWindow(Sheet.GetCanvas(), Options, clWhite, Is3D, R);
  c.Projection(60, inner, inner);
  // The pen is cleared while the grey background is filled, so the rectangle gets no outline. It
  // is then set back to solid black, which gives each Draw callback the same starting pen.
  c.GetPen()->SetStyle(psClear);
  c.GetBrush()->SetColor(TColor(0xF4F4F4));
  c.FillRect(inner);
  c.GetPen()->SetStyle(psSolid);
  c.GetPen()->SetColor(clBlack);
  c.SetBackMode(cbmTransparent);
  Draw(c);
  // Has to stay last: anything drawn on the canvas after this call would be missing from the
  // sheet.
  c.ShowImage(Sheet.GetCanvas(), Sheet.GetCanvas(), R);
}

void Gradients(TPlotCanvas3D& c) {
  for (int d = 0; d < 10; d++) {
    // Cells are 75 by 60 pixels, five to a row, stepping 85 across and 75 down. For d = 7 the
    // column is 2 and the row 1, which gives {180, 85, 255, 145}.
    TRect r{10 + (d % 5) * 85, 10 + (d / 5) * 75, 85 + (d % 5) * 85, 70 + (d / 5) * 75};
    // The loop counter is cast straight to the direction, so the picture depends on the
    // enumerators' numeric order. Reordering them would move the cells and break the comparison.
    c.GradientFill(r, clNavy, clYellow, TGradientDirection(d), 50, 0, 0);
  }
  TPlotGradient g;
  g.SetVisible(true);
  g.SetStartColor(clRed);
  g.SetMidColor(clWhite);
  g.SetEndColor(clBlue);
  g.SetAngle(30);
  c.GradientFill(&g, TRect{10, 165, 180, 225});
  TPlotGradient sub;
  sub.SetVisible(true);
  sub.SetStartColor(clGreen);
  sub.SetEndColor(clAqua);
  sub.GetSub()->SetVisible(true);
  sub.GetSub()->SetDirection(gdRadial);
  sub.GetSub()->SetStartColor(clWhite);
  sub.GetSub()->SetEndColor(clPurple);
  sub.Draw(&c, TRect{200, 165, 420, 225}, 12);
}

void Texts(TPlotCanvas3D& c) {
  // One font object is reused for the five effect words. AssignFont is called again after each
  // change and before the next TextOut, so a changed setting is never drawn without being handed
  // to the canvas.
  TPlotFont font;
  font.SetSize(18);
  font.SetStyle(FontStyleBit(fsBold));
  font.SetColor(clNavy);
  font.GetShadow()->SetSize(3);
  font.GetShadow()->SetColor(clGray);
  font.GetShadow()->SetSmooth(false);
  c.AssignFont(&font);
  c.TextOut(10, 10, std::string("Shadow"));
  font.GetShadow()->SetSmooth(true);
  font.GetShadow()->SetSmoothBlur(3);
  c.AssignFont(&font);
  c.TextOut(150, 10, std::string("Smooth"));
  // The previous effect is set to null before the next one is configured, so each word is there to
  // show a single effect. The same step is repeated for the emboss and the outline.
  font.SetShadow(nullptr);
  font.GetEmboss()->SetSize(1);
  font.GetEmboss()->SetColor(clWhite);
  font.SetColor(clGray);
  c.AssignFont(&font);
  c.TextOut(290, 10, std::string("Emboss"));
  font.SetEmboss(nullptr);
  font.SetColor(clYellow);
  font.GetOutLine()->SetVisible(true);
  font.GetOutLine()->SetColor(clRed);
  font.GetOutLine()->SetWidth(2);
  c.AssignFont(&font);
  c.TextOut(10, 50, std::string("Outline"));
  font.SetOutLine(nullptr);
  font.GetGradient()->SetVisible(true);
  font.GetGradient()->SetStartColor(clRed);
  font.GetGradient()->SetEndColor(clBlue);
  font.SetSize(26);
  c.AssignFont(&font);
  c.TextOut(150, 45, std::string("Gradient"));
  TPlotFont plain;
  plain.SetSize(11);
  c.AssignFont(&plain);
  // The x position comes from the angle by integer division: 0, 45, 90, 270 and 450 start at 40,
  // 62, 85, 175 and 265. 450 is 90 plus a full turn, so angles above 360 are covered too.
  for (int a : {0, 45, 90, 270, 450})
    c.RotateLabel(40 + a / 2, 160, "rotated " + std::to_string(a), a, false);
  // Both stacks live outside the canvas, so tags or fonts left on them by earlier text could carry
  // over into this label. Clearing them makes the result independent of what ran before.
  HtmlTagStack.clear();
  HtmlFontStack.clear();
  c.TextOut(260, 100,
            "<B>Bold</B> <I>italic</I> <U>under</U><BR><FONT COLOR=RED SIZE=+4>big red</FONT> "
            "x<SUP>2</SUP> &amp; <IMG SRC=a.png WIDTH=20 HEIGHT=20>",
            true);
}

void PiesAndShadows(TPlotCanvas3D& c) {
  c.GetBrush()->SetColor(clYellow);
  c.Pie(TRect{10, 10, 90, 90}, 0, 360);
  c.GetBrush()->SetColor(clAqua);
  c.Pie(TRect{100, 10, 180, 90}, 30, 300);
  c.GetBrush()->SetColor(clLime);
  c.Donut(230, 50, 40, 40, 0, 360, 50);
  c.GetBrush()->SetColor(clFuchsia);
  c.Donut(320, 50, 40, 40, 45, 200, 40);
  c.GetGradient()->SetVisible(true);
  c.GetGradient()->SetDirection(gdRadial);
  c.GetGradient()->SetStartColor(clWhite);
  c.GetGradient()->SetEndColor(clNavy);
  c.Donut(410, 50, 40, 40, 0, 270, 30);
  // The gradient is a setting of the canvas and outlasts the call that used it. Left on, it would
  // also colour the rectangles and ellipses below.
  c.GetGradient()->SetVisible(false);
  TPlotShadow flat;
  flat.SetSize(6);
  flat.SetSmooth(false);
  flat.SetColor(clGray);
  flat.SetTransparency(0);
  // Each shadow is drawn before its shape and with the same bounds, so the shape covers it and
  // only the part that sticks out remains visible.
  flat.Draw(&c, TRect{20, 110, 110, 170});
  c.GetBrush()->SetColor(TColor(0xF0CAA6));
  c.Rectangle(20, 110, 110, 170);
  TPlotShadow smooth;
  smooth.SetSize(8);
  smooth.SetColor(clBlack);
  smooth.SetTransparency(0);
  smooth.Draw(&c, TRect{140, 110, 230, 170}, 10);
  c.GetBrush()->SetColor(clWhite);
  c.RoundRect(140, 110, 230, 170, 20, 20);
  smooth.DrawEllipse(&c, TRect{260, 110, 330, 170});
  c.Ellipse(260, 110, 330, 170);
  c.GetBrush()->SetColor(clRed);
  c.Rectangle(360, 110, 420, 170);
  // The blended area overlaps the red square between x 390 and 420 and y 130 and 170, so the blue
  // ellipse is mixed with red there and with the panel background elsewhere. The returned object
  // has to be handed to EndBlending once the ellipse is drawn.
  TPlotBlend* blend = c.BeginBlending(TRect{390, 130, 450, 190}, 50);
  c.GetBrush()->SetColor(clBlue);
  c.Ellipse(390, 130, 450, 190);
  c.EndBlending(blend);
}

void Solids(TPlotCanvas3D& c) {
  c.GetBrush()->SetColor(clRed);
  c.Cube(20, 70, 60, 150, 10, 40, true, 0);
  c.GetBrush()->SetColor(clLime);
  c.Cylinder(true, 90, 60, 140, 150, 10, 40, true);
  c.GetGradient()->SetVisible(false);  // the cylinder leaves its gradient on
  c.GetBrush()->SetColor(clAqua);
  c.Pyramid(true, 160, 60, 210, 150, 10, 40, true);
  c.GetGradient()->SetVisible(false);
  c.GetBrush()->SetColor(clYellow);
  // Angles are in radians here, unlike the degrees given to Pie and Donut: 0.3 to 5.0 is about 17
  // to 286 degrees.
  c.Pie3D(90, 195, 50, 25, 0, 15, 0.3, 5.0, true, true, 0, nullptr, 0, edNone, 0, 0, false, false);
  c.GetBrush()->SetColor(clSilver);
  c.Sphere(190, 195, 20, 18);
}

// The caller owns the options and must keep them alive while Panel runs, because Panel receives
// only a raw pointer.
std::unique_ptr<TView3DOptions> Ortho() {
  auto o = std::make_unique<TView3DOptions>();
  o->SetOrthoAngle(45);
  return o;
}

std::unique_ptr<TView3DOptions> Rotated() {
  auto o = std::make_unique<TView3DOptions>();
  o->SetOrthogonal(false);
  // Rotation and elevation are given as positive angles within a full turn: 330 is 30 degrees
  // short of it and 340 is 20 short.
  o->SetRotation(330);
  o->SetElevation(340);
  o->SetPerspective(20);
  return o;
}

// Slices of a 3D pie: plain, bevelled, a donut, and with smooth arcs.
void Pies3D(TPlotCanvas3D& c) {
  const double d = std::numbers::pi / 180;
  const TColor colours[] = {clRed, clLime, clBlue, clYellow};
  // Slice i runs from cuts[i] to cuts[i + 1], so four slices need five cuts. The last one ends at
  // 380, which is 20 after a full turn, and so meets the start of the first without a gap.
  const int cuts[] = {20, 130, 220, 300, 380};
  for (int row = 0; row < 2; row++) {
    // Every slice is added to all three pies before the next slice starts, so within one pie later
    // slices paint over earlier ones.
    for (int i = 0; i < 4; i++) {
      c.GetBrush()->SetColor(colours[i]);
      c.GetPen()->SetStyle(psSolid);
      // The flag stays set on the canvas, so it is chosen anew for each row: off for the upper
      // row, on for the lower. It is switched off again after the loops.
      c.Pie3DUsingArcs = row == 1;
      c.Pie3D(70, 70 + row * 130, 55, 35, 0, 18, cuts[i] * d, cuts[i + 1] * d, true, true, 0,
              nullptr, 0, edNone, 0, 0, false, false);
      c.Pie3D(200, 70 + row * 130, 55, 35, 0, 18, cuts[i] * d, cuts[i + 1] * d, true, true, 0,
              nullptr, 40, edNone, 0, 50, false, false);
      c.Pie3D(330, 70 + row * 130, 55, 35, 0, 18, cuts[i] * d, cuts[i + 1] * d, true, true, 40,
              nullptr, 0, edNone, 0, 0, false, false);
    }
  }
  c.Pie3DUsingArcs = false;
}

TEST(ChartCanvasGallery, WritesThreeDPies) {
  TBitmap sheet;
  sheet.SetPixelFormat(pf32bit);
  sheet.SetSize(820, 270);
  auto ortho = Ortho();
  Panel(sheet, TRect{0, 0, 400, 270}, nullptr, false, Pies3D);
  Panel(sheet, TRect{410, 0, 810, 270}, ortho.get(), true, Pies3D);
  ExpectSheetMatchesReference(sheet, "chart_pie3d");
}

TEST(ChartCanvasGallery, WritesThePanels) {
  TBitmap sheet;
  sheet.SetPixelFormat(pf32bit);
  sheet.SetSize(930, 770);
  Panel(sheet, TRect{0, 0, 450, 240}, nullptr, false, Gradients);
  Panel(sheet, TRect{460, 0, 930, 240}, nullptr, false, Texts);
  Panel(sheet, TRect{0, 250, 470, 450}, nullptr, false, PiesAndShadows);
  auto ortho = Ortho();
  auto rotated = Rotated();
  Panel(sheet, TRect{0, 460, 300, 760}, nullptr, false, Solids);
  Panel(sheet, TRect{310, 460, 610, 760}, ortho.get(), true, Solids);
  Panel(sheet, TRect{620, 460, 920, 760}, rotated.get(), true, Solids);

  ExpectSheetMatchesReference(sheet, "chart_canvas");
  // Above the cube's front face: background in the flat view, the top face
  // in the orthogonal one.
  EXPECT_NE(sheet.GetCanvas()->GetPixels(50, 460 + 55),
            sheet.GetCanvas()->GetPixels(310 + 50, 460 + 55));
}

}  // namespace
