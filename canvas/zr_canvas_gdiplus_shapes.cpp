// Lines, rectangles with shaped corners, ellipses, paths, path hit tests and
// bitmaps.
#include <cmath>

#include "canvas/zr_canvas_gdiplus.h"
#include "canvas/zr_canvas_shared.h"
#include "scene/zr_bitmap.h"

using namespace Gdiplus;

namespace {

PointF Pt(float X, float Y) { return PointF(X, Y); }

// Moves From by about 0.4477 of the vector from Dir to To; Dir gives only the direction and may
// differ from From. With From and Dir at (0, 0) and To at (0, 10) the result is (0, 4.48).
PointF Toward(const PointF& From, const PointF& Dir, const PointF& To) {
  return PointF(From.X + (To.X - Dir.X) * kQuarterEllipseCorner,
                From.Y + (To.Y - Dir.Y) * kQuarterEllipseCorner);
}

// One corner from S (on the side before it) by the corner point C to E (on
// the side after it).
void AddCorner(GraphicsPath& P, const PointF& S, const PointF& C, const PointF& E, bool Shaped,
               TzrCornerType Type) {
  // A corner that is not selected still runs through C, so the outline keeps its square corner
  // there.
  if (!Shaped) {
    P.AddLine(S, C);
    P.AddLine(C, E);
    return;
  }
  switch (Type) {
    case zrCornerRound:
      // Both control points lie on the sides next to the corner point. For S (0, 10), C (0, 0) and
      // E (10, 0) they are (0, 4.48) and (4.48, 0), so the curve bulges towards C.
      P.AddBezier(S, Toward(C, C, S), Toward(C, C, E), E);
      break;
    case zrCornerBevel:
      P.AddLine(S, E);
      break;
    case zrCornerInnerRound:
      // Here the control points leave S and E inwards, parallel to the other side: (4.48, 10) and
      // (10, 4.48) for the same corner, so the curve bends away from C.
      P.AddBezier(S, Toward(S, C, E), Toward(E, C, S), E);
      break;
    case zrCornerInnerLine: {
      // The same two inner points as for the inner round corner, joined by straight lines: (0,
      // 10), (4.48, 10), (10, 4.48), (10, 0) in that example.
      const PointF a = Toward(S, C, E), b = Toward(E, C, S);
      P.AddLine(S, a);
      P.AddLine(a, b);
      P.AddLine(b, E);
      break;
    }
  }
}

// The closed outline of FillRect and DrawRect; sides join corner to corner.
void AddRectOutline(GraphicsPath& P, const TzrRect& R, float XRadius, float YRadius,
                    TzrCorners ACorners, TzrCornerType Type) {
  const float L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  const float w = Rt - L, h = B - T;
  // A radius too large for its side is cut to half of it, each axis on its own, so neighbouring
  // corners meet in the middle at most: a width of 30 with XRadius 20 gives rx 15.
  const float rx = w - 2 * XRadius < 0 ? w / 2 : XRadius;
  const float ry = h - 2 * YRadius < 0 ? h / 2 : YRadius;
  // ACorners is a bit set indexed by the TzrCorner value.
  auto has = [ACorners](TzrCorner C) { return ((ACorners >> C) & 1) != 0; };
  // The corners go clockwise from the top left. Each begins on the side where the one before it
  // ended, and the path adds the straight piece between them; in another order the outline would
  // cross itself.
  AddCorner(P, Pt(L, T + ry), Pt(L, T), Pt(L + rx, T), has(zrCornerTopLeft), Type);
  AddCorner(P, Pt(Rt - rx, T), Pt(Rt, T), Pt(Rt, T + ry), has(zrCornerTopRight), Type);
  AddCorner(P, Pt(Rt, B - ry), Pt(Rt, B), Pt(Rt - rx, B), has(zrCornerBottomRight), Type);
  AddCorner(P, Pt(L + rx, B), Pt(L, B), Pt(L, B - ry), has(zrCornerBottomLeft), Type);
  P.CloseFigure();
}

// Maps path points from the path's bounds into the target rectangle.
struct TPathMap {
  TzrRect Bounds, Target;
  // Width and height of Bounds, used as divisors: the map may be applied only after MakePathMap
  // has returned true.
  float BW, BH;
  PointF operator()(const TzrPoint& P) const {
    // Each axis is scaled on its own, so the proportions can change. An x of 15 in bounds from 10
    // to 30 is a quarter of the way and lands on 25 in a target from 0 to 100.
    return PointF(Target.Left + (P.X - Bounds.Left) / BW * zrRectWidth(Target),
                  Target.Top + (P.Y - Bounds.Top) / BH * zrRectHeight(Target));
  }
};

bool MakePathMap(const TzrPathData& APath, const TzrRect& ARect, TPathMap& Map) {
  if (APath.IsEmpty()) return false;
  Map.Bounds = APath.GetBounds();
  Map.Target = ARect;
  Map.BW = zrRectWidth(Map.Bounds);
  Map.BH = zrRectHeight(Map.Bounds);
  // Bounds without area, as of a purely horizontal line, would make the map divide by zero, so the
  // callers skip such a path altogether.
  return Map.BW * Map.BH != 0;
}

// The path as a layer path in alternate fill mode; a curve whose two further
// entries are missing ends the walk.
void BuildGdiPath(const TzrPathData& APath, const TPathMap& Map, GraphicsPath& Out) {
  const auto& d = APath.PathData;
  PointF current, start;
  for (size_t i = 0; i < d.size(); ++i) {
    const PointF p = Map(d[i].Point);
    switch (d[i].Kind) {
      case zrPathPointMoveTo:
        // Without a new figure the next segment would be joined to the end of the previous one.
        Out.StartFigure();
        current = start = p;
        break;
      case zrPathPointLineTo:
        Out.AddLine(current, p);
        current = p;
        break;
      case zrPathPointCurveTo: {
        if (i + 2 >= d.size()) return;
        // A curve takes three entries: this one and the next are control points, the third is the
        // end point. The index then skips the two extra entries.
        const PointF c2 = Map(d[i + 1].Point), e = Map(d[i + 2].Point);
        Out.AddBezier(current, p, c2, e);
        current = e;
        i += 2;
        break;
      }
      case zrPathPointClose:
        Out.CloseFigure();
        // Closing leads back to the figure's first point, so a segment that follows without a move
        // starts there.
        current = start;
        break;
    }
  }
}

}  // namespace

void TzrCanvasGdiPlus::DrawLine(const TzrPoint& APt1, const TzrPoint& APt2, float AOpacity) {
  if (FStroke->GetStyle() == zrBrushNone || !CanDraw()) return;
  ApplyStroke(zrRect(APt1.X, APt1.Y, APt2.X, APt2.Y), AOpacity);
  FGraphics->DrawLine(FGPPen.get(), APt1.X, APt1.Y, APt2.X, APt2.Y);
}

void TzrCanvasGdiPlus::FillRect(const TzrRect& ARect, float XRadius, float YRadius,
                                TzrCorners ACorners, float AOpacity, TzrCornerType ACornerType) {
  if (FFill->GetStyle() == zrBrushNone) return;
  // Both radii must be zero for the plain route; a single zero radius still goes through the
  // outline.
  if ((XRadius == 0 && YRadius == 0) || ACorners == 0) return FillRectShape(ARect, AOpacity);
  GraphicsPath path(FillModeAlternate);
  AddRectOutline(path, ARect, XRadius, YRadius, ACorners, ACornerType);
  FillGdiPath(path, ARect, AOpacity);
}

void TzrCanvasGdiPlus::DrawRect(const TzrRect& ARect, float XRadius, float YRadius,
                                TzrCorners ACorners, float AOpacity, TzrCornerType ACornerType) {
  if (FStroke->GetStyle() == zrBrushNone || !CanDraw()) return;
  ApplyStroke(ARect, AOpacity);
  // ACorners needs no test here, because AddRectOutline gives square corners when no bit is set.
  if (XRadius < Epsilon && YRadius < Epsilon) {
    FGraphics->DrawRectangle(FGPPen.get(), ToRectF(ARect));
    return;
  }
  GraphicsPath path(FillModeAlternate);
  AddRectOutline(path, ARect, XRadius, YRadius, ACorners, ACornerType);
  FGraphics->DrawPath(FGPPen.get(), &path);
}

void TzrCanvasGdiPlus::FillEllipse(const TzrRect& ARect, float AOpacity) {
  if (FFill->GetStyle() == zrBrushNone) return;
  GraphicsPath path;
  path.AddEllipse(ToRectF(ARect));
  // the fill is realised over (Left, Top, width, height)
  FillGdiPath(path, zrRect(ARect.Left, ARect.Top, zrRectWidth(ARect), zrRectHeight(ARect)),
              AOpacity);
}

void TzrCanvasGdiPlus::DrawEllipse(const TzrRect& ARect, float AOpacity) {
  if (FStroke->GetStyle() == zrBrushNone || !CanDraw()) return;
  ApplyStroke(ARect, AOpacity);
  FGraphics->DrawEllipse(FGPPen.get(), ToRectF(ARect));
}

bool TzrCanvasGdiPlus::PtInPath(const TzrPoint& APoint, const TzrRect& ARect,
                                const TzrPathData& APath) {
  // The rectangle test spares building the path for points outside. The path is built in ARect's
  // coordinates, so APoint can be tested as it is.
  if (!zrPtInRect(APoint, ARect)) return false;
  TPathMap map;
  if (!MakePathMap(APath, ARect, map)) return false;
  GraphicsPath path(FillModeAlternate);
  BuildGdiPath(APath, map, path);
  return path.IsVisible(APoint.X, APoint.Y);
}

void TzrCanvasGdiPlus::FillPath(const TzrPathData& APath, const TzrRect& ARect, float AOpacity) {
  TPathMap map;
  if (!MakePathMap(APath, ARect, map)) return;
  GraphicsPath path(FillModeAlternate);
  BuildGdiPath(APath, map, path);
  FillGdiPath(path, ARect, AOpacity);
}

void TzrCanvasGdiPlus::DrawPath(const TzrPathData& APath, const TzrRect& ARect, float AOpacity) {
  if (FStroke->GetStyle() == zrBrushNone || !CanDraw()) return;
  TPathMap map;
  if (!MakePathMap(APath, ARect, map)) return;
  ApplyStroke(map.Bounds, AOpacity);
  // every segment on its own: dashes restart on each and no joins are drawn
  const auto& d = APath.PathData;
  PointF current, start;
  for (size_t i = 0; i < d.size(); ++i) {
    const PointF p = map(d[i].Point);
    switch (d[i].Kind) {
      case zrPathPointMoveTo:
        current = start = p;
        break;
      case zrPathPointLineTo:
        FGraphics->DrawLine(FGPPen.get(), current, p);
        current = p;
        break;
      case zrPathPointCurveTo: {
        if (i + 2 >= d.size()) return;
        const PointF c2 = map(d[i + 1].Point), e = map(d[i + 2].Point);
        FGraphics->DrawBezier(FGPPen.get(), current, p, c2, e);
        current = e;
        i += 2;
        break;
      }
      case zrPathPointClose:
        FGraphics->DrawLine(FGPPen.get(), current, start);
        break;
    }
  }
}

void TzrCanvasGdiPlus::DrawBitmap(TzrBitmap& ABitmap, const TzrRect& SrcRect,
                                  const TzrRect& DstRect, float AOpacity, bool HighSpeed) {
  if (!FGraphics) return;
  // Set before the opacity test, so the graphics object takes on this mode even when nothing is
  // drawn.
  FGraphics->SetInterpolationMode(HighSpeed ? InterpolationModeNearestNeighbor
                                            : InterpolationModeHighQuality);
  if (AOpacity == 0 || !CanDraw()) return;
  UpdateBitmapHandle(&ABitmap);
  Bitmap* image = BitmapHandle(&ABitmap);
  if (!image) return;
  const RectF src = ToRectF(SrcRect);
  if (AOpacity >= 1) {
    FGraphics->DrawImage(image, ToRectF(DstRect), src.X, src.Y, src.Width, src.Height, UnitPixel);
    return;
  }
  ColorMatrix cm = {};
  // The identity keeps the colours, and entry [3][3] scales alpha: at opacity 0.5 a pixel of alpha
  // 200 is drawn with alpha 100.
  for (int i = 0; i < 5; ++i) cm.m[i][i] = 1;
  cm.m[3][3] = AOpacity;
  ImageAttributes attributes;
  attributes.SetColorMatrix(&cm, ColorMatrixFlagsDefault, ColorAdjustTypeBitmap);
  FGraphics->DrawImage(image, ToRectF(DstRect), src.X, src.Y, src.Width, src.Height, UnitPixel,
                       &attributes);
}

void TzrCanvasGdiPlus::DrawThumbnail(TzrBitmap& ABitmap, float AWidth, float AHeight) {
  (void)AHeight;  // the width decides the scale
  UpdateBitmapHandle(&ABitmap);
  Bitmap* image = BitmapHandle(&ABitmap);
  if (!image || FBuffered || !FBitmap || !CanDraw()) return;
  // One factor serves both axes: a width of 50 for a bitmap 200 wide gives 0.25.
  const float s = AWidth / float(ABitmap.GetWidth());
  // high quality averages every source pixel a reduced pixel covers
  FGraphics->SetInterpolationMode(InterpolationModeHighQuality);
  // Prepended, the scale acts on the coordinates before the transform already set. The image can
  // then be drawn at its own pixel size.
  FGraphics->ScaleTransform(s, s, MatrixOrderPrepend);
  FGraphics->DrawImage(image, RectF(0, 0, float(image->GetWidth()), float(image->GetHeight())));
}
