/*
 * Makes shapes transparent by copying the canvas before they are drawn and mixing that copy back
 * over them. SetRectangle clamps the area and takes the copy, the shape is then drawn, and DoBlend
 * passes copy and canvas to PlotBlendBitmaps. That function trims the overlap and chooses the
 * device blend or the per-pixel loop. The copy must be taken before the shape is drawn, or there
 * is no clean background to bring back.
 */
#include "chart/PlotBlend.h"

#include <algorithm>
#include <cmath>

#include "chart/PlotCanvas3D.h"
#include "chart/PlotFilter.h"
#include "chart/PlotGeometry.h"
#include "platform/gdi/Gdi.h"

bool PlotBlendPerPixel = false;

namespace {

void BlendByDevice(TBitmap* Background, TBitmap* Destination, int X, int Y, int W, int H,
                   double Percent) {
  gdi::BLENDFUNCTION blend;
  // The background's weight is what Percent leaves over: 40 gives 255 - 102 = 153, or 60%
  // background.
  blend.SourceConstantAlpha = gdi::BYTE(255 - PlotRound(2.55 * Percent));
  blend.AlphaFormat = 0;
  gdi::AlphaBlend(Destination->GetCanvas()->GetHandle(), X, Y, W, H,
                  Background->GetCanvas()->GetHandle(), 0, 0, W, H, blend);
}

void BlendByPixel(TBitmap* Background, TBitmap* Destination, int X, int Y, int W, int H,
                  TBitmap* Mask, double Percent) {
  TRGBArray bg, dst, mask;
  PlotCalcLines(bg, Background);
  PlotCalcLines(dst, Destination);
  if (Mask) PlotCalcLines(mask, Mask);
  // Weights run from 0 to 256, so Percent 0 gives 256 and replaces the pixel entirely, while 50
  // gives 128, an even mix.
  const int a = 256 - PlotRound(2.56 * Percent);
  for (int j = 0; j < H; ++j) {
    // Pixels beyond the mask's height or width keep the destination's colour.
    if (Mask && j >= int(mask.size())) break;
    for (int i = 0; i < W; ++i) {
      if (Mask && i >= Mask->GetWidth()) break;
      const TRGB& b = bg[size_t(j)][i];
      TRGB& d = dst[size_t(Y + j)][X + i];
      const TRGB* m = Mask ? &mask[size_t(j)][i] : nullptr;
      // The difference is scaled as a signed int, so the result stays between the two colours:
      // from 200 towards 100 at weight 128 gives 200 - 50 = 150.
      auto mix = [](uint8_t& dc, uint8_t bc, int w) { dc = uint8_t(dc + ((bc - dc) * w) / 256); };
      mix(d.Blue, b.Blue, m ? m->Blue : a);
      mix(d.Green, b.Green, m ? m->Green : a);
      mix(d.Red, b.Red, m ? m->Red : a);
    }
  }
}

}  // namespace

void PlotBlendBitmaps(TBitmap* Background, TBitmap* Destination, TPoint Point, TBitmap* Mask,
                      double Percent) {
  int x = std::max(Point.X, 0), y = std::max(Point.Y, 0);
  int w = std::min(Background->GetWidth(), Destination->GetWidth() - x);
  int h = std::min(Background->GetHeight(), Destination->GetHeight() - y);
  // Leaves when nothing overlaps, before either path touches a pixel.
  if (w < 1 || h < 1) return;
  if (!Mask && !PlotBlendPerPixel)
    BlendByDevice(Background, Destination, x, y, w, h, Percent);
  else
    BlendByPixel(Background, Destination, x, y, w, h, Mask, Percent);
}

// ---------------- a shape's blend ----------------

TPlotBlend::TPlotBlend(TPlotCanvas* ACanvas, const TRect& R) : FCanvas(ACanvas) {
  if (FCanvas) SetRectangle(R);
}

TPlotBlend::~TPlotBlend() = default;

namespace {

// The surface the canvas draws on: its off-screen bitmap when it has one.
TBitmap* CanvasBuffer(TPlotCanvas* Canvas) {
  auto* gdiCanvas = dynamic_cast<TPlotCanvas3D*>(Canvas);
  return gdiCanvas ? gdiCanvas->GetBitmap() : nullptr;
}

}  // namespace

void TPlotBlend::SetRectangle(const TRect& R) {
  TRect r = OrientRectangle(R);
  r.Left = std::max(r.Left, 0);
  r.Top = std::max(r.Top, 0);
  r.Right = std::max(r.Right, 0);
  r.Bottom = std::max(r.Bottom, 0);
  // A line or point has no area, so it is widened to one pixel to have something to save.
  if (r.Right - r.Left <= 0) r.Right = r.Left + 1;
  if (r.Bottom - r.Top <= 0) r.Bottom = r.Top + 1;
  const TRect& bounds = FCanvas->GetBounds();
  // Clamping to the canvas comes last and can empty the rectangle again: on a canvas 100 wide, 120
  // to 150 becomes 120 to 100. IValidSize is then false and DoBlend does nothing.
  r.Right = std::min(r.Right, bounds.Right);
  r.Bottom = std::min(r.Bottom, bounds.Bottom);
  FRect = r;
  IValidSize = r.Right - r.Left > 0 && r.Bottom - r.Top > 0;
  if (!IValidSize) return;
  FBitmap = std::make_unique<TBitmap>();
  FBitmap->SetPixelFormat(pf24bit);
  FBitmap->SetSize(r.Right - r.Left, r.Bottom - r.Top);
  TBitmap* buffer = CanvasBuffer(FCanvas);
  // Reads from the off-screen bitmap when there is one, since DoBlend writes to that same surface.
  TCanvas* source = buffer ? buffer->GetCanvas() : FCanvas->GetReferenceCanvas();
  if (!source) return;
  gdi::BitBlt(FBitmap->GetCanvas()->GetHandle(), 0, 0, FBitmap->GetWidth(), FBitmap->GetHeight(),
              source->GetHandle(), r.Left, r.Top, gdi::SRCCOPY);
}

void TPlotBlend::DoBlend(int Transparency) {
  if (FCanvas->GetMetafiling() || !IValidSize || !FBitmap) return;
  TBitmap* destination = CanvasBuffer(FCanvas);
  TPoint point{FRect.Left, FRect.Top};
  std::unique_ptr<TBitmap> temporary;
  TCanvas* platform = FCanvas->GetReferenceCanvas();
  // With no off-screen bitmap, the finished drawing is copied out, blended at its own origin
  // (hence the point 0, 0) and drawn back at the end.
  if (!destination) {
    if (!platform) return;
    temporary = std::make_unique<TBitmap>();
    temporary->SetPixelFormat(pf24bit);
    temporary->SetSize(FRect.Right - FRect.Left, FRect.Bottom - FRect.Top);
    gdi::BitBlt(temporary->GetCanvas()->GetHandle(), 0, 0, temporary->GetWidth(),
                temporary->GetHeight(), platform->GetHandle(), FRect.Left, FRect.Top, gdi::SRCCOPY);
    destination = temporary.get();
    point = TPoint{0, 0};
  }
  unsigned align = FCanvas->GetTextAlign();
  // PlotBlendBitmaps expects the share of the drawing that remains, so a transparency of 30 is
  // passed as 70.
  PlotBlendBitmaps(FBitmap.get(), destination, point, nullptr, 100 - Transparency);
  // If blending changed the canvas's text alignment, the font is assigned again and the alignment
  // saved above is put back, so later text is placed as before.
  if (FCanvas->GetTextAlign() != align) {
    FCanvas->AssignFont(FCanvas->GetFont());
    FCanvas->SetTextAlign(align);
  }
  if (temporary) platform->Draw(FRect.Left, FRect.Top, temporary.get());
}
