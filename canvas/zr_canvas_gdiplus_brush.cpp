// Fill and stroke set-up: the toolkit's brushes and stroke settings turned
// into layer brushes and pens; visual brushes; the layer bitmap cached in a
// TzrBitmap.
#include <cmath>

#include "canvas/zr_canvas_gdiplus.h"
#include "canvas/zr_canvas_shared.h"
#include "platform/rtl/Rtti.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_colors.h"

using namespace Gdiplus;

namespace {

// Stands in where no usable fill exists, so callers get a brush that paints nothing instead of a
// null pointer.
std::unique_ptr<Brush> Transparent() { return std::make_unique<SolidBrush>(Color(0)); }

// The axis of a linear gradient: the factors multiply the rectangle's right
// and bottom coordinates.
void GradientAxis(const TzrGradient& G, const TzrRect& R, PointF& P1, PointF& P2) {
  const TzrPosition& s = *G.GetStartPosition();
  const TzrPosition& e = *G.GetStopPosition();
  // With Left 10, Right 110 and a factor of 0.5, the x coordinate is 10 + 55 = 65.
  P1 = PointF(R.Left + s.GetX() * R.Right, R.Top + s.GetY() * R.Bottom);
  P2 = PointF(R.Left + e.GetX() * R.Right, R.Top + e.GetY() * R.Bottom);
}

// A scaling that would leave no area is refused, as the platform refuses a
// singular brush transformation, and the brush stays unscaled.
void ScaleBrush(TransformedBrush& B, float Sx, float Sy) {
  if (Sx == 0 || Sy == 0 || !std::isfinite(Sx) || !std::isfinite(Sy)) return;
  B.ScaleTransform(Sx, Sy, MatrixOrderPrepend);
}

// Runs as the bitmap's OnDestroyHandle. Zeroing the handle after the delete keeps BitmapHandle
// from returning a dead wrapper and lets UpdateBitmapHandle build a new one.
void FreeBitmapHandle(TObject* Sender) {
  auto* bitmap = dynamic_cast<TzrBitmap*>(Sender);
  if (!bitmap) return;
  delete reinterpret_cast<Bitmap*>(bitmap->GetHandle());
  bitmap->SetHandle(0);
}

}  // namespace

// ---------------------------------------------------------------- cached bitmaps

Bitmap* TzrCanvasGdiPlus::BitmapHandle(const TzrBitmap* ABitmap) {
  return ABitmap ? reinterpret_cast<Bitmap*>(ABitmap->GetHandle()) : nullptr;
}

// The wrapper is built on the bitmap's own pixel memory, so drawing through it lands in the
// TzrBitmap. A bitmap without pixels returns early with its handle unchanged, which is why callers
// still test BitmapHandle for null.
void TzrCanvasGdiPlus::UpdateBitmapHandle(TzrBitmap* ABitmap) {
  if (!ABitmap || ABitmap->IsEmpty() || !ABitmap->GetStartLine()) return;
  const int w = ABitmap->GetWidth(), h = ABitmap->GetHeight();
  auto* pixels = reinterpret_cast<uint8_t*>(ABitmap->GetStartLine());
  Bitmap* image = BitmapHandle(ABitmap);
  // remade when the size changed or the pixels moved
  if (image && (int(image->GetWidth()) != w || int(image->GetHeight()) != h || !image->Surface() ||
                cairo_image_surface_get_data(image->Surface()) != pixels)) {
    delete image;
    image = nullptr;
    // The handle is cleared together with the delete, so it doesn't point at freed memory while
    // the new wrapper is being made.
    ABitmap->SetHandle(0);
  }
  if (!image) {
    image = new Bitmap(w, h, 4 * w, PixelFormat32bppPARGB, pixels);
    ABitmap->SetHandle(reinterpret_cast<uintptr_t>(image));
    // The handle is a bare integer and frees nothing by itself; this callback is what ties the
    // wrapper's life to the bitmap.
    ABitmap->OnDestroyHandle = &FreeBitmapHandle;
  }
  ABitmap->SetNeedUpdate(false);
}

// ---------------------------------------------------------------- stops

void TzrCanvasGdiPlus::FillStops(const TzrGradient& Gradient, float Opacity, bool AddEnds) {
  const TzrGradientPoints& points = *Gradient.GetPoints();
  const int n = points.Count();
  FStopColors.clear();
  FStopPositions.clear();
  const TzrGradientPoint& first = *points.GetPoint(0);
  const TzrGradientPoint& last = *points.GetPoint(n - 1);
  if (AddEnds && first.GetOffset() > 0) {
    FStopColors.push_back(Color(zrOpacity(first.GetIntColor(), Opacity)));
    FStopPositions.push_back(0);
  }
  for (int i = 0; i < n; ++i) {
    const TzrGradientPoint& p = *points.GetPoint(i);
    FStopColors.push_back(Color(zrOpacity(p.GetIntColor(), Opacity)));
    FStopPositions.push_back(p.GetOffset());
  }
  if (AddEnds && last.GetOffset() < 1) {
    FStopColors.push_back(Color(zrOpacity(last.GetIntColor(), Opacity)));
    FStopPositions.push_back(1);
  }
}

// ---------------------------------------------------------------- fill

std::unique_ptr<Brush> TzrCanvasGdiPlus::MakeFillBrush(const TzrRect& R, float o) {
  TzrBrush& fill = *FFill;
  // Worked out before the switch because it is also the fallback for a gradient with fewer than
  // two points and the starting colour of the linear brush.
  const Color solid(zrOpacity(fill.GetSolidColor(), o));
  switch (fill.GetStyle()) {
    case zrBrushSolid:
      return std::make_unique<SolidBrush>(solid);
    case zrBrushGradient: {
      const TzrGradient& g = *fill.GetGradient();
      if (g.GetPoints()->Count() < 2) return std::make_unique<SolidBrush>(solid);
      // Interpolation colours have to run from position 0 to position 1, so missing end stops are
      // added.
      FillStops(g, o, true);
      const INT count = INT(FStopColors.size());
      if (g.GetStyle() == zrRadialGradient) {
        // The radial gradient spreads inside the ellipse that touches the four sides of R.
        GraphicsPath ellipse;
        ellipse.AddEllipse(ToRectF(R));
        auto brush = std::make_unique<PathGradientBrush>(&ellipse);
        const TzrMatrix& m = g.GetRadialTransform()->GetMatrix();
        Matrix transform(m.m11, m.m12, m.m21, m.m22, m.m31, m.m32);
        brush->SetTransform(&transform);
        brush->SetWrapMode(WrapModeClamp);
        brush->SetInterpolationColors(FStopColors.data(), FStopPositions.data(), count);
        return brush;
      }
      PointF p1, p2;
      GradientAxis(g, R, p1, p2);
      // The two solid colours merely satisfy the constructor; the stop tables replace them below.
      auto brush = std::make_unique<LinearGradientBrush>(p1, p2, solid, solid);
      // Past the ends of the axis the gradient runs back mirrored, which avoids a hard jump from
      // the last colour to the first.
      brush->SetWrapMode(WrapModeTileFlipX);
      brush->SetInterpolationColors(FStopColors.data(), FStopPositions.data(), count);
      return brush;
    }
    case zrBrushBitmap: {
      TzrBitmap* image = fill.GetBitmap()->GetBitmap();
      // A bitmap that refers to another one takes both size and pixels from it, so the swap comes
      // before the size test and the wrapper.
      if (TzrBitmap* shared = image->GetBitmap()) image = shared;
      if (image->GetWidth() <= 0 || image->GetHeight() <= 0) return Transparent();
      UpdateBitmapHandle(image);
      Bitmap* gp = BitmapHandle(image);
      if (!gp) return Transparent();
      const float iw = float(image->GetWidth()), ih = float(image->GetHeight());
      std::unique_ptr<ImageAttributes> attributes;
      // Opacity goes through an identity colour matrix whose alpha factor is o, so at 0.5 an alpha
      // of 200 becomes 100. At full opacity the attributes stay null and the image is used as it
      // is.
      if (o != 1) {
        ColorMatrix cm = {};
        for (int i = 0; i < 5; ++i) cm.m[i][i] = 1;
        cm.m[3][3] = o;
        attributes = std::make_unique<ImageAttributes>();
        attributes->SetColorMatrix(&cm, ColorMatrixFlagsDefault, ColorAdjustTypeBitmap);
      }
      auto brush = std::make_unique<TextureBrush>(gp, RectF(0, 0, iw, ih), attributes.get());
      if (fill.GetBitmap()->GetWrapMode() == zrWrapTileStretch) {
        brush->SetWrapMode(WrapModeClamp);
        // Half the stroke thickness is added to each side before dividing: a rectangle 100 wide, a
        // thickness of 4 and an image 50 wide give (100 + 2) / 50 = 2.04.
        ScaleBrush(*brush, (zrRectWidth(R) + FStrokeThickness / 2) / iw,
                   (zrRectHeight(R) + FStrokeThickness / 2) / ih);
      } else {
        // The cast relies on the remaining wrap modes having the same numbers as the layer's, so
        // the stretch mode has to be dealt with before it.
        brush->SetWrapMode(WrapMode(fill.GetBitmap()->GetWrapMode()));
      }
      return brush;
    }
    default:
      return Transparent();
  }
}

void TzrCanvasGdiPlus::ApplyFill(const TzrRect& R, float Opacity) {
  FGPBrush.reset();
  // Comes before MakeFillBrush, which reads the style and contents of FFill to choose the brush.
  ResolveBrushResource(*FFill);
  FGPBrush = MakeFillBrush(R, Opacity);
}

// ---------------------------------------------------------------- stroke

std::unique_ptr<Brush> TzrCanvasGdiPlus::MakeStrokeBrush(const TzrRect& R, float o) {
  TzrBrush& stroke = *FStroke;
  const Color solid(zrOpacity(stroke.GetSolidColor(), o));
  switch (stroke.GetStyle()) {
    case zrBrushSolid:
      return std::make_unique<SolidBrush>(solid);
    case zrBrushGradient: {
      const TzrGradient& g = *stroke.GetGradient();
      if (g.GetPoints()->Count() < 2) return std::make_unique<SolidBrush>(solid);
      // No end stops are added here, so the tables hold just the gradient's own points.
      FillStops(g, o, false);
      PointF p1, p2;
      GradientAxis(g, R, p1, p2);
      auto brush = std::make_unique<LinearGradientBrush>(p1, p2, solid, solid);
      brush->SetInterpolationColors(FStopColors.data(), FStopPositions.data(),
                                    INT(FStopColors.size()));
      const TzrPosition& s = *g.GetStartPosition();
      const TzrPosition& e = *g.GetStopPosition();
      // The larger difference along the axis decides the order of the factors, and a tie counts as
      // horizontal. For a 200 x 50 rectangle, a mainly vertical axis scales by (50, 200) and the
      // others by (200, 50).
      if (std::fabs(s.GetY() - e.GetY()) > std::fabs(s.GetX() - e.GetX()))
        ScaleBrush(*brush, zrRectHeight(R), zrRectWidth(R));
      else
        ScaleBrush(*brush, zrRectWidth(R), zrRectHeight(R));
      return brush;
    }
    case zrBrushBitmap: {
      TzrBitmap* image = stroke.GetBitmap()->GetBitmap();
      if (image->GetWidth() <= 0 || image->GetHeight() <= 0) return Transparent();
      UpdateBitmapHandle(image);
      Bitmap* gp = BitmapHandle(image);
      if (!gp) return Transparent();
      if (stroke.GetBitmap()->GetWrapMode() == zrWrapTileStretch) {
        auto brush = std::make_unique<TextureBrush>(gp, WrapModeClamp);
        // Stretching takes the plain ratio of rectangle to image, without the stroke allowance of
        // the fill: 100 over 25 scales by 4.
        ScaleBrush(*brush, zrRectWidth(R) / float(image->GetWidth()),
                   zrRectHeight(R) / float(image->GetHeight()));
        return brush;
      }
      return std::make_unique<TextureBrush>(gp, WrapMode(stroke.GetBitmap()->GetWrapMode()));
    }
    default:
      return Transparent();
  }
}

// Rebuilds the pen from FStroke and the stroke settings. The pen is made from FGPPenBrush, so the
// old pen goes before the old brush and the new brush is made before the new pen.
void TzrCanvasGdiPlus::ApplyStroke(const TzrRect& R, float Opacity) {
  FGPPen.reset();
  FGPPenBrush.reset();
  ResolveBrushResource(*FStroke);
  FGPPenBrush = MakeStrokeBrush(R, Opacity);
  FGPPen = std::make_unique<Pen>(FGPPenBrush.get(), 1.0f);
  // One cap setting governs both line ends and the ends of each dash.
  const bool round = FStrokeCap == zrCapRound;
  FGPPen->SetLineCap(round ? LineCapRound : LineCapFlat, round ? LineCapRound : LineCapFlat,
                     round ? DashCapRound : DashCapFlat);
  if (FDash.empty()) {
    FGPPen->SetDashStyle(DashStyleSolid);
  } else {
    FGPPen->SetDashOffset(FDashOffset);
    // Dash lengths count in pen widths, so a pattern of 3 and 1 at a thickness of 2 draws 6 units
    // and skips 2.
    FGPPen->SetDashPattern(FDash.data(), INT(FDash.size()));
  }
  switch (FStrokeJoin) {
    case zrJoinMiter:
      FGPPen->SetLineJoin(LineJoinMiter);
      break;
    case zrJoinRound:
      FGPPen->SetLineJoin(LineJoinRound);
      break;
    case zrJoinBevel:
      FGPPen->SetLineJoin(LineJoinBevel);
      break;
  }
  FGPPen->SetWidth(FStrokeThickness);
}

// ---------------------------------------------------------------- filling shapes

void TzrCanvasGdiPlus::PaintVisual(const TzrRect& R, float Opacity) {
  TzrObject* visual = FFill->GetVisual()->GetVisualNode();
  if (!visual || !zrPaintVisualTo) return;
  // Opacity is looked up by name at run time, as the visual is known here just as a TzrObject. One
  // without that property is painted with no fading.
  const TPropInfo* opacity = GetPropInfo(visual, "Opacity");
  const long double oldOpacity = opacity ? opacity->GetFloat(visual) : 1;
  TzrBrush oldStroke;
  oldStroke.Assign(FStroke.get());
  const float oldThickness = FStrokeThickness;
  // The visual's own opacity is replaced for this one painting, not multiplied, and then set back.
  if (opacity) opacity->SetFloat(visual, Opacity);
  zrPaintVisualTo(visual, this, R);
  if (opacity) opacity->SetFloat(visual, oldOpacity);
  FStroke->Assign(&oldStroke);
  FStrokeThickness = oldThickness;
}

void TzrCanvasGdiPlus::FillRectShape(const TzrRect& R, float Opacity) {
  // Once CanDraw has passed, FGraphics is known to exist, so the SaveCanvas below gives a real
  // token to restore.
  if (FFill->GetStyle() == zrBrushNone || !CanDraw()) return;
  if (FFill->GetStyle() != zrBrushVisual) {
    ApplyFill(R, Opacity);
    FGraphics->FillRectangle(FGPBrush.get(), ToRectF(R));
    return;
  }
  const uint32_t state = SaveCanvas();
  // Intersecting keeps any clip already in force, and RestoreCanvas then takes away the narrowing.
  FGraphics->SetClip(ToRectF(R), CombineModeIntersect);
  PaintVisual(R, Opacity);
  RestoreCanvas(state);
}

// Path decides which pixels are covered, while R sets the extent that gradients, stretched images
// and visuals are fitted to.
void TzrCanvasGdiPlus::FillGdiPath(const GraphicsPath& Path, const TzrRect& R, float Opacity) {
  if (FFill->GetStyle() == zrBrushNone || !CanDraw()) return;
  if (FFill->GetStyle() != zrBrushVisual) {
    ApplyFill(R, Opacity);
    FGraphics->FillPath(FGPBrush.get(), &Path);
    return;
  }
  const uint32_t state = SaveCanvas();
  // A clip made from the path's region confines the visual to the shape, where FillRectShape can
  // clip to a plain rectangle.
  Region region(&Path);
  FGraphics->SetClip(&region, CombineModeIntersect);
  PaintVisual(R, Opacity);
  RestoreCanvas(state);
}
