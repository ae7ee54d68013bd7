// The Direct2D canvas's painting: fill and stroke brushes, lines,
// rectangles with shaped corners, ellipses, paths fitted into rectangles,
// path hit tests and bitmaps.
#include <cmath>
#include <vector>

#include "canvas/zr_canvas_d2d.h"
#include "canvas/zr_canvas_shared.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_colors.h"

namespace {

// Splits a colour packed as alpha, red, green, blue from the top byte down into 0..1 floats.
// Opacity scales the alpha alone, so the colour channels stay as they were: 0x80FF0000 at opacity
// 0.5 gives red 1, green and blue 0, and alpha 128/255 * 0.5, about 0.25.
D2D1_COLOR_F ColorToD2D(TzrColor C, float Opacity) {
  return {float((C >> 16) & 255) / 255, float((C >> 8) & 255) / 255, float(C & 255) / 255,
          float(C >> 24) / 255 * Opacity};
}

// Direct2D wants a centre and two radii, not edges: a rectangle from (10, 20) to (50, 40) becomes
// centre (30, 30) with radii 20 and 10.
D2D1_ELLIPSE RectToD2DEllipse(const TzrRect& R) {
  return {{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2},
          (R.Right - R.Left) / 2,
          (R.Bottom - R.Top) / 2};
}

// Both the bitmap brush and DrawBitmap upload pixels with these default properties, so a change
// here alters how both read their pixels.
D2D1_BITMAP_PROPERTIES BitmapProperties() { return {}; }

}  // namespace

// ---------------------------------------------------------------- fill brushes

std::shared_ptr<ID2D1Brush> TzrCanvasD2D::MakeGradientBrush(const TzrGradient& G, const TzrRect& R,
                                                            float O) {
  const TzrGradientPoints& points = *G.GetPoints();
  const int n = points.Count();
  // A gradient needs two points to blend between. With fewer, a fully transparent brush is
  // returned instead of nil, so the caller still paints but nothing shows.
  if (n < 2) return RenderTarget->CreateSolidColorBrush(ColorToD2D(0, 0));
  const bool radial = G.GetStyle() == zrRadialGradient;
  // the stop list grows with the points, two end stops included
  std::vector<D2D1_GRADIENT_STOP> stops;
  // Direct2D counts a radial gradient from the centre (0) to the rim (1), while the points here
  // run from the rim inwards, so a radial offset of 0.25 becomes 0.75. The opacity is already
  // worked into the colour by zrOpacity, which is why ColorToD2D gets 1; passing O there too would
  // apply it twice.
  auto add = [&](float Position, TzrColor Color) {
    stops.push_back({radial ? 1 - Position : Position, ColorToD2D(zrOpacity(Color, O), 1)});
  };
  const TzrGradientPoint& first = *points.GetPoint(0);
  const TzrGradientPoint& last = *points.GetPoint(n - 1);
  // Extends the first colour back to 0, as the matching line after the loop extends the last one
  // to 1. Points at 0.2 and 0.7 thus give four stops: 0, 0.2, 0.7 and 1. The first and last points
  // are taken by index, so this relies on the list being in offset order.
  if (first.GetOffset() > 0) add(0, first.GetIntColor());
  for (int i = 0; i < n; ++i)
    add(points.GetPoint(i)->GetOffset(), points.GetPoint(i)->GetIntColor());
  if (last.GetOffset() < 1) add(1, last.GetIntColor());
  auto collection = RenderTarget->CreateGradientStopCollection(
      stops.data(), UINT32(stops.size()), D2D1_GAMMA_2_2, D2D1_EXTEND_MODE_CLAMP);
  if (!radial) {
    const TzrPosition& s = *G.GetStartPosition();
    const TzrPosition& e = *G.GetStopPosition();
    D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES p;
    p.startPoint = {s.GetX() * R.Right + R.Left, s.GetY() * R.Bottom + R.Top};
    p.endPoint = {e.GetX() * R.Right + R.Left, e.GetY() * R.Bottom + R.Top};
    return RenderTarget->CreateLinearGradientBrush(p, nullptr, collection);
  }
  const TzrPosition& c = *G.GetRadialTransform()->GetRotateCenter();
  D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES p;
  p.center = {zrRectWidth(R) * c.GetX(), zrRectHeight(R) * c.GetY()};
  // Half the size on each axis, so a rectangle that is not square gets an elliptical gradient: 100
  // by 40 gives radii 50 and 20.
  p.radiusX = zrRectWidth(R) / 2;
  p.radiusY = zrRectHeight(R) / 2;
  return RenderTarget->CreateRadialGradientBrush(p, nullptr, collection);
}

std::shared_ptr<ID2D1Brush> TzrCanvasD2D::MakeBitmapBrush(const TzrRect& R, float O) {
  TzrBrushBitmap& part = *FFill->GetBitmap();
  TzrBitmap* image = part.GetBitmap();
  // When the bitmap refers to a further bitmap, that one supplies the size and the pixels. Only
  // one such step is followed.
  if (image && image->GetBitmap()) image = image->GetBitmap();
  // Sizes are tested while still signed; a negative one would turn into a huge value in the UINT32
  // casts below.
  if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0 || !image->GetStartLine())
    return RenderTarget->CreateSolidColorBrush(ColorToD2D(0, 0));
  const UINT32 w = UINT32(image->GetWidth()), h = UINT32(image->GetHeight());
  D2D1_BITMAP_BRUSH_PROPERTIES props;
  props.interpolationMode = D2D1_BITMAP_INTERPOLATION_MODE_LINEAR;
  D2D1_BRUSH_PROPERTIES brush;
  // The pixels are uploaded unchanged, so the opacity has to be carried by the brush itself.
  brush.opacity = O;
  switch (part.GetWrapMode()) {
    case zrWrapTile:
      props.extendModeX = props.extendModeY = D2D1_EXTEND_MODE_WRAP;
      break;
    case zrWrapTileOriginal:
      props.extendModeX = props.extendModeY = D2D1_EXTEND_MODE_CLAMP;
      break;
    case zrWrapTileStretch:
      props.extendModeX = props.extendModeY = D2D1_EXTEND_MODE_WRAP;
      // Scales one copy of the bitmap to the rectangle's size plus half the stroke thickness. A 50
      // pixel wide bitmap in a 200 wide rectangle with thickness 2 is scaled by 201 / 50 = 4.02.
      brush.transform._11 = (zrRectWidth(R) + FStrokeThickness / 2) / float(w);
      brush.transform._22 = (zrRectHeight(R) + FStrokeThickness / 2) / float(h);
      break;
  }
  // The stride of w * 4 takes the rows as lying directly after one another, four bytes to a pixel.
  auto bitmap =
      RenderTarget->CreateBitmap({w, h}, image->GetStartLine(), w * 4, BitmapProperties());
  if (!bitmap) return RenderTarget->CreateSolidColorBrush(ColorToD2D(0, 0));
  return RenderTarget->CreateBitmapBrush(bitmap, props, &brush);
}

void TzrCanvasD2D::ApplyFillD2D(const TzrRect& ARect, float AOpacity) {
  // Dropped before anything else, so that an early return or a style without a brush cannot leave
  // the previous shape's brush behind. Callers test Brush before they paint.
  Brush.reset();
  if (!RenderTarget) return;
  // Has to come before the switch, which reads the style again afterwards. A fill that still reads
  // zrBrushResource there has no brush to offer and leaves Brush nil.
  ResolveBrushResource(*FFill);
  switch (FFill->GetStyle()) {
    case zrBrushSolid:
      Brush = RenderTarget->CreateSolidColorBrush(ColorToD2D(FFill->GetSolidColor(), AOpacity));
      break;
    case zrBrushGradient:
      Brush = MakeGradientBrush(*FFill->GetGradient(), ARect, AOpacity);
      break;
    case zrBrushBitmap:
      Brush = MakeBitmapBrush(ARect, AOpacity);
      break;
    case zrBrushVisual:
    case zrBrushResource:
      break;  // nothing to paint with
    // Other styles get a transparent brush, not nil, so the caller's paint call still runs but
    // leaves no mark.
    default:
      Brush = RenderTarget->CreateSolidColorBrush(ColorToD2D(0, 0));
      break;
  }
}

// ---------------------------------------------------------------- stroke

void TzrCanvasD2D::ApplyStrokeD2D(const TzrRect& ARect, float AOpacity) {
  (void)ARect;
  StrokeBrush.reset();
  StrokeStyle.reset();
  if (!RenderTarget || !SharedD2DFactory) return;
  ResolveBrushResource(*FStroke);
  const TzrBrushStyle style = FStroke->GetStyle();
  // Gradient and bitmap strokes are drawn in the stroke's solid colour; no gradient or bitmap
  // brush is built for them. The remaining styles get a transparent brush, since the drawing
  // methods hand StrokeBrush on without testing it.
  const bool coloured = style == zrBrushSolid || style == zrBrushGradient || style == zrBrushBitmap;
  StrokeBrush = RenderTarget->CreateSolidColorBrush(
      coloured ? ColorToD2D(FStroke->GetSolidColor(), AOpacity) : ColorToD2D(0, 0));
  D2D1_STROKE_STYLE_PROPERTIES p;
  // flat ends are drawn square
  const D2D1_CAP_STYLE cap =
      FStrokeCap == zrCapRound ? D2D1_CAP_STYLE_ROUND : D2D1_CAP_STYLE_SQUARE;
  p.startCap = p.endCap = p.dashCap = cap;
  // Indexed directly by FStrokeJoin, so the order must follow the toolkit's join values, and a new
  // join value needs an entry here.
  static const D2D1_LINE_JOIN kJoins[] = {D2D1_LINE_JOIN_MITER, D2D1_LINE_JOIN_ROUND,
                                          D2D1_LINE_JOIN_BEVEL};
  p.lineJoin = kJoins[FStrokeJoin];
  p.miterLimit = 10;
  // A plain cast: the toolkit's dash values have to keep the same numbers as Direct2D's dash
  // styles.
  p.dashStyle = D2D1_DASH_STYLE(FStrokeDash);
  p.dashOffset = FDashOffset;
  // Direct2D accepts a dash array only together with its custom dash style, so the built-in styles
  // must pass null and a count of 0.
  const bool custom = FStrokeDash == zrDashCustom;
  StrokeStyle = SharedD2DFactory->CreateStrokeStyle(p, custom ? FDash.data() : nullptr,
                                                    custom ? UINT32(FDash.size()) : 0);
}

// ---------------------------------------------------------------- filling shapes

void TzrCanvasD2D::FillRectShapeD2D(const TzrRect& ARect, float AOpacity) {
  const TzrBrushStyle style = FFill->GetStyle();
  // Tested before ApplyFillD2D so that a fill with nothing to paint builds no brush. A named brush
  // passes this test and is settled by the Brush check below.
  if (style == zrBrushNone || style == zrBrushVisual || !RenderTarget) return;
  ApplyFillD2D(ARect, AOpacity);
  if (Brush) RenderTarget->FillRectangle(ToD2D(ARect), Brush.get());
}

void TzrCanvasD2D::FillGeometryD2D(const ID2D1Geometry* AGeometry, const TzrRect& ARect,
                                   float AOpacity) {
  const TzrBrushStyle style = FFill->GetStyle();
  // A nil geometry is allowed here: FillRect and FillPath pass on the result of their geometry
  // builders without testing it.
  if (style == zrBrushNone || style == zrBrushVisual || !RenderTarget || !AGeometry) return;
  ApplyFillD2D(ARect, AOpacity);
  if (Brush) RenderTarget->FillGeometry(AGeometry, Brush.get());
}

void TzrCanvasD2D::DrawLine(const TzrPoint& APt1, const TzrPoint& APt2, float AOpacity) {
  if (FStroke->GetStyle() == zrBrushNone || !RenderTarget) return;
  // The rectangle only fills the parameter, as ApplyStrokeD2D does not use it, so the end points
  // may come in either order.
  ApplyStrokeD2D(zrRect(APt1.X, APt1.Y, APt2.X, APt2.Y), AOpacity);
  RenderTarget->DrawLine({APt1.X, APt1.Y}, {APt2.X, APt2.Y}, StrokeBrush.get(), FStrokeThickness,
                         StrokeStyle.get());
}

// ---------------------------------------------------------------- rectangles

namespace {

// Short names for the sink calls, so that each corner below fits in one expression. It only
// borrows the sink, which must outlive it.
struct TOutline {
  ID2D1GeometrySink& Sink;
  void Line(float X, float Y) { Sink.AddLine({X, Y}); }
  void Curve(float X1, float Y1, float X2, float Y2, float X3, float Y3) {
    Sink.AddBezier({{X1, Y1}, {X2, Y2}, {X3, Y3}});
  }
};

// A corner's value is its bit number in the set: a corner with value 2 is present when the set has
// bit 4.
bool Has(TzrCorners Set, TzrCorner C) { return ((Set >> C) & 1) != 0; }

}  // namespace

// The closed corner outline, clockwise from the left side's top end; each
// corner as its row of the corner table says.
static std::shared_ptr<ID2D1PathGeometry> RectOutlineGeometry(const TzrRect& R, float XRadius,
                                                              float YRadius, TzrCorners C,
                                                              TzrCornerType T) {
  if (!SharedD2DFactory) return nullptr;
  const float L = R.Left, Tp = R.Top, Rt = R.Right, B = R.Bottom;
  const float w = Rt - L, h = B - Tp;
  // Two corners share each side, so a radius over half the side is cut to half. With a width of 30
  // and an XRadius of 20, 30 - 40 is below 0 and rx becomes 15. Each axis is limited separately,
  // so a round corner may become elliptical.
  const float rx = w - 2 * XRadius < 0 ? w / 2 : XRadius;
  const float ry = h - 2 * YRadius < 0 ? h / 2 : YRadius;
  // Distance of the curve's control points from the sharp corner, as a share of the radius. The
  // round top-left corner, for example, uses (L, Tp + ky) and (L + kx, Tp).
  const float kx = kQuarterEllipseCorner * rx, ky = kQuarterEllipseCorner * ry;
  auto geometry = SharedD2DFactory->CreatePathGeometry();
  std::shared_ptr<ID2D1GeometrySink> sink;
  if (!geometry || FAILED(geometry->Open(&sink))) return nullptr;
  TOutline o{*sink};
  // Starts below the top-left corner. Whichever branch a corner takes, it must end at the same
  // point, where the next side begins; the top-left ones all end at (L + rx, Tp). A new corner
  // type has to keep to this or the sides will be skewed.
  sink->BeginFigure({L, Tp + ry}, D2D1_FIGURE_BEGIN_FILLED);
  // A type that is none of these three reaches the last branch of each corner, which cuts an
  // inward notch from three straight lines. A corner missing from the set runs through the sharp
  // corner point, whatever the type.
  const bool round = T == zrCornerRound, bevel = T == zrCornerBevel;
  const bool innerRound = T == zrCornerInnerRound;
  // top-left
  if (!Has(C, zrCornerTopLeft))
    o.Line(L, Tp), o.Line(L + rx, Tp);
  else if (round)
    o.Curve(L, Tp + ky, L + kx, Tp, L + rx, Tp);
  else if (bevel)
    o.Line(L + rx, Tp);
  else if (innerRound)
    o.Curve(L + kx, Tp + ry, L + rx, Tp + ky, L + rx, Tp);
  else
    o.Line(L + kx, Tp + ry), o.Line(L + rx, Tp + ky), o.Line(L + rx, Tp);
  // The straight part of the top side. It has no length when rx was cut to half the width.
  o.Line(Rt - rx, Tp);
  // top-right
  if (!Has(C, zrCornerTopRight))
    o.Line(Rt, Tp), o.Line(Rt, Tp + ry);
  else if (round)
    o.Curve(Rt - kx, Tp, Rt, Tp + ky, Rt, Tp + ry);
  else if (bevel)
    o.Line(Rt, Tp + ry);
  else if (innerRound)
    o.Curve(Rt - rx, Tp + ky, Rt - kx, Tp + ry, Rt, Tp + ry);
  else
    o.Line(Rt - rx, Tp + ky), o.Line(Rt - kx, Tp + ry), o.Line(Rt, Tp + ry);
  o.Line(Rt, B - ry);
  // bottom-right
  if (!Has(C, zrCornerBottomRight))
    o.Line(Rt, B), o.Line(Rt - rx, B);
  else if (round)
    o.Curve(Rt, B - ky, Rt - kx, B, Rt - rx, B);
  else if (bevel)
    o.Line(Rt - rx, B);
  else if (innerRound)
    o.Curve(Rt - kx, B - ry, Rt - rx, B - ky, Rt - rx, B);
  else
    o.Line(Rt - kx, B - ry), o.Line(Rt - rx, B - ky), o.Line(Rt - rx, B);
  o.Line(L + rx, B);
  // bottom-left
  if (!Has(C, zrCornerBottomLeft))
    o.Line(L, B), o.Line(L, B - ry);
  else if (round)
    o.Curve(L + kx, B, L, B - ky, L, B - ry);
  else if (bevel)
    o.Line(L, B - ry);
  else if (innerRound)
    o.Curve(L + rx, B - ky, L + kx, B - ry, L, B - ry);
  else
    o.Line(L + rx, B - ky), o.Line(L + kx, B - ry), o.Line(L, B - ry);
  // Closing the figure draws the left side, from (L, B - ry) up to the starting point, so no line
  // is added for it.
  sink->EndFigure(D2D1_FIGURE_END_CLOSED);
  // Direct2D can use a path geometry only once its sink is closed.
  sink->Close();
  return geometry;
}

void TzrCanvasD2D::FillRect(const TzrRect& ARect, float XRadius, float YRadius, TzrCorners ACorners,
                            float AOpacity, TzrCornerType ACornerType) {
  if (FFill->GetStyle() == zrBrushNone) return;
  // One radius above zero is enough to take the outline route. With no radius or no shaped corner
  // the plain rectangle call gives the same shape without building a geometry.
  if ((XRadius == 0 && YRadius == 0) || ACorners == 0) return FillRectShapeD2D(ARect, AOpacity);
  auto outline = RectOutlineGeometry(ARect, XRadius, YRadius, ACorners, ACornerType);
  FillGeometryD2D(outline.get(), ARect, AOpacity);
}

void TzrCanvasD2D::DrawRect(const TzrRect& ARect, float XRadius, float YRadius, TzrCorners ACorners,
                            float AOpacity, TzrCornerType ACornerType) {
  if (FStroke->GetStyle() == zrBrushNone || !RenderTarget) return;
  ApplyStrokeD2D(ARect, AOpacity);
  // Unlike FillRect, this does not look at ACorners: an empty set with a real radius still builds
  // the outline, which then has four sharp corners.
  if (XRadius < Epsilon && YRadius < Epsilon) {
    RenderTarget->DrawRectangle(ToD2D(ARect), StrokeBrush.get(), FStrokeThickness,
                                StrokeStyle.get());
    return;
  }
  auto outline = RectOutlineGeometry(ARect, XRadius, YRadius, ACorners, ACornerType);
  RenderTarget->DrawGeometry(outline.get(), StrokeBrush.get(), FStrokeThickness, StrokeStyle.get());
}

// ---------------------------------------------------------------- ellipses

void TzrCanvasD2D::FillEllipse(const TzrRect& ARect, float AOpacity) {
  const TzrBrushStyle style = FFill->GetStyle();
  if (style == zrBrushNone || style == zrBrushVisual || !RenderTarget) return;
  // The brush is fitted to the ellipse's bounding rectangle, so a gradient or stretched bitmap is
  // laid out as it would be for FillRect on the same ARect.
  ApplyFillD2D(ARect, AOpacity);
  if (Brush) RenderTarget->FillEllipse(RectToD2DEllipse(ARect), Brush.get());
}

void TzrCanvasD2D::DrawEllipse(const TzrRect& ARect, float AOpacity) {
  if (FStroke->GetStyle() == zrBrushNone || !RenderTarget) return;
  ApplyStrokeD2D(ARect, AOpacity);
  // Direct2D centres a stroke on the outline, so half of FStrokeThickness falls outside ARect.
  RenderTarget->DrawEllipse(RectToD2DEllipse(ARect), StrokeBrush.get(), FStrokeThickness,
                            StrokeStyle.get());
}

// ---------------------------------------------------------------- paths

// The path stretched from its bounds into ARect; nil for an empty path or
// bounds without width or height. A curve entry without its two followers
// ends the walk.
static std::shared_ptr<ID2D1PathGeometry> FittedPath(const TzrPathData& APath,
                                                     const TzrRect& ARect) {
  if (APath.IsEmpty() || !SharedD2DFactory) return nullptr;
  const TzrRect b = APath.GetBounds();
  const float bw = zrRectWidth(b), bh = zrRectHeight(b);
  // Both sizes are divisors in the mapping below, so a path that is one straight horizontal or
  // vertical line yields no geometry.
  if (bw == 0 || bh == 0) return nullptr;
  // Takes a point's share of the bounds and applies it to ARect, each axis on its own, so
  // proportions are not kept. With bounds 0 to 10 and an ARect starting at 100 and 50 wide, x = 4
  // maps to 4 / 10 * 50 + 100 = 120.
  auto map = [&](const TzrPoint& P) {
    return D2D1_POINT_2F{(P.X - b.Left) / bw * zrRectWidth(ARect) + ARect.Left,
                         (P.Y - b.Top) / bh * zrRectHeight(ARect) + ARect.Top};
  };
  auto geometry = SharedD2DFactory->CreatePathGeometry();
  std::shared_ptr<ID2D1GeometrySink> sink;
  if (!geometry || FAILED(geometry->Open(&sink))) return nullptr;
  const auto& d = APath.PathData;
  // True while a figure has been begun and not ended. Direct2D needs each BeginFigure matched by
  // an EndFigure before the next one and before Close.
  bool open = false;
  for (size_t i = 0; i < d.size(); ++i) {
    switch (d[i].Kind) {
      case zrPathPointMoveTo:
        if (open) sink->EndFigure(D2D1_FIGURE_END_OPEN);
        // Begun as filled even when the path is only stroked, because the same geometry also
        // serves FillPath and PtInPath.
        sink->BeginFigure(map(d[i].Point), D2D1_FIGURE_BEGIN_FILLED);
        open = true;
        break;
      case zrPathPointLineTo:
        sink->AddLine(map(d[i].Point));
        break;
      case zrPathPointCurveTo:
        // A curve takes three entries: two control points and the end point. With 5 entries a
        // curve at index 2 is complete (4 < 5), but one at index 3 is not, and setting i to the
        // size ends the loop. After a complete curve, i += 2 and the loop's own step move past all
        // three.
        if (i + 2 >= d.size())
          i = d.size();  // the followers are missing
        else
          sink->AddBezier({map(d[i].Point), map(d[i + 1].Point), map(d[i + 2].Point)}), i += 2;
        break;
      case zrPathPointClose:
        sink->EndFigure(D2D1_FIGURE_END_CLOSED);
        open = false;
        break;
    }
  }
  // Also reached when an incomplete curve stopped the walk, so the segments added before it are
  // kept as an open figure.
  if (open) sink->EndFigure(D2D1_FIGURE_END_OPEN);
  sink->Close();
  return geometry;
}

void TzrCanvasD2D::DrawPath(const TzrPathData& APath, const TzrRect& ARect, float AOpacity) {
  if (FStroke->GetStyle() == zrBrushNone || APath.IsEmpty() || !RenderTarget) return;
  auto geometry = FittedPath(APath, ARect);
  // Tested before the stroke is realised, so a path that cannot be fitted leaves StrokeBrush and
  // StrokeStyle as they were.
  if (!geometry) return;
  ApplyStrokeD2D(ARect, AOpacity);
  RenderTarget->DrawGeometry(geometry.get(), StrokeBrush.get(), FStrokeThickness,
                             StrokeStyle.get());
}

void TzrCanvasD2D::FillPath(const TzrPathData& APath, const TzrRect& ARect, float AOpacity) {
  if (FFill->GetStyle() == zrBrushNone || APath.IsEmpty()) return;
  auto geometry = FittedPath(APath, ARect);
  FillGeometryD2D(geometry.get(), ARect, AOpacity);
}

bool TzrCanvasD2D::PtInPath(const TzrPoint& APoint, const TzrRect& ARect,
                            const TzrPathData& APath) {
  // A cheap test first: a point outside ARect is never a hit, and no geometry is built for it.
  if (!zrPtInRect(APoint, ARect) || APath.IsEmpty()) return false;
  auto geometry = FittedPath(APath, ARect);
  BOOL contains = 0;
  // Asks about the filled inside, whatever the stroke thickness. It works on the geometry alone
  // and needs no render target, so it can be called outside a scene. Without a geometry, contains
  // stays 0 and the answer is false.
  if (geometry) geometry->FillContainsPoint({APoint.X, APoint.Y}, nullptr, 1.0f, &contains);
  return contains != 0;
}

// ---------------------------------------------------------------- bitmaps

void TzrCanvasD2D::DrawBitmap(TzrBitmap& ABitmap, const TzrRect& SrcRect, const TzrRect& DstRect,
                              float AOpacity, bool HighSpeed) {
  if (!RenderTarget || ABitmap.IsEmpty() || !ABitmap.GetStartLine()) return;
  const UINT32 w = UINT32(ABitmap.GetWidth()), h = UINT32(ABitmap.GetHeight());
  // Made afresh from the current pixels at each call and dropped on return. Changes to ABitmap
  // therefore show at the next draw with no cache to refresh, at the price of an upload each time.
  auto bitmap =
      RenderTarget->CreateBitmap({w, h}, ABitmap.GetStartLine(), w * 4, BitmapProperties());
  if (!bitmap) return;
  // Named locals because DrawBitmap takes both rectangles by address. The source one selects the
  // part of the bitmap that is stretched into the destination.
  const D2D1_RECT_F dst = ToD2D(DstRect), src = ToD2D(SrcRect);
  RenderTarget->DrawBitmap(bitmap.get(), &dst, AOpacity,
                           HighSpeed ? D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR
                                     : D2D1_BITMAP_INTERPOLATION_MODE_LINEAR,
                           &src);
}

void TzrCanvasD2D::DrawThumbnail(TzrBitmap&, float, float) {}
