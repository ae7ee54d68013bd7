/*
 * Draws shapes, images and text on a Cairo image surface through one context kept for the object's
 * life. The world transformation, smoothing and compositing are only stored when set; PrepareDraw
 * puts them on the context before a shape, image or text is drawn. The path is then added in world
 * coordinates, and StrokeCurrentPath or FillCurrentPath paints it between cairo_save and
 * cairo_restore. The clip goes another way: it is kept in device pixels and stays on the context
 * from call to call until ApplyClip changes it. Without a context drawing calls fail, while
 * measuring text uses a scratch context.
 */
#include "platform/gdiplus/GdiPlusGraphics.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/gdiplus/FontsMade.h"
#include "platform/gdiplus/GdiPlusCairo.h"
#include "platform/gdiplus/GdiPlusTextLayout.h"

namespace Gdiplus {

namespace {

// For these two modes PrepareDraw leaves out its half pixel shift, so whole coordinates fall on
// pixel edges, as they do in Cairo itself.
bool HalfPixelOffset(PixelOffsetMode mode) {
  return mode == PixelOffsetModeHalf || mode == PixelOffsetModeHighQuality;
}

// Any other mode, the default one included, draws with hard edges.
bool AntiAliased(SmoothingMode mode) {
  return mode == SmoothingModeAntiAlias || mode == SmoothingModeHighQuality ||
         mode == SmoothingModeAntiAlias8x8;
}

void AddRect(cairo_t* cr, const RectF& r) { cairo_rectangle(cr, r.X, r.Y, r.Width, r.Height); }

}  // namespace

// A missing image or one without a surface leaves FCr and FSurface null. The object can still be
// destroyed, and its drawing calls then fail instead of touching Cairo.
Graphics::Graphics(Image* image) {
  if (!image || !image->Surface()) {
    SetStatus(InvalidParameter);
    return;
  }
  FDpiX = image->GetHorizontalResolution();
  FDpiY = image->GetVerticalResolution();
  Init(image->Surface());
}

// Only image surfaces are taken, because the clip limits and visibility tests read the size with
// the cairo_image_surface functions.
Graphics::Graphics(cairo_surface_t* surface) {
  if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
    SetStatus(InvalidParameter);
    return;
  }
  Init(surface);
}

// Takes a reference of its own to the surface, which the destructor gives back, so the caller may
// release its own earlier.
void Graphics::Init(cairo_surface_t* surface) {
  FSurface = cairo_surface_reference(surface);
  FCr = cairo_create(surface);
  // cairo_create reports failure through the status of the context it returns, not by returning
  // null. The failed context is dropped so that a non-null FCr means a usable one at this point;
  // FSurface stays set.
  if (cairo_status(FCr) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(FCr);
    FCr = nullptr;
    SetStatus(OutOfMemory);
  }
}

Graphics::~Graphics() {
  if (FCr) {
    cairo_surface_flush(FSurface);
    cairo_destroy(FCr);
  }
  if (FSurface) cairo_surface_destroy(FSurface);
}

Status Graphics::Flush() {
  if (!FCr) return SetStatus(WrongState);
  cairo_surface_flush(FSurface);
  return Ok;
}

// ---------------- settings ----------------

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
  // The range test relies on the order of the enum's values, from the default mode to the last
  // one.
  if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias8x8)
    return SetStatus(InvalidParameter);
  FSmoothing = mode;
  return Ok;
}

Status Graphics::SetInterpolationMode(InterpolationMode mode) {
  if (mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic)
    return SetStatus(InvalidParameter);
  FInterpolation = mode;
  return Ok;
}

Status Graphics::SetPixelOffsetMode(PixelOffsetMode mode) {
  if (mode < PixelOffsetModeDefault || mode > PixelOffsetModeHalf)
    return SetStatus(InvalidParameter);
  FPixelOffset = mode;
  return Ok;
}

Status Graphics::SetCompositingMode(CompositingMode mode) {
  if (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy)
    return SetStatus(InvalidParameter);
  FCompositing = mode;
  return Ok;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint) {
  if (hint < TextRenderingHintSystemDefault || hint > TextRenderingHintClearTypeGridFit)
    return SetStatus(InvalidParameter);
  FTextHint = hint;
  return Ok;
}

Status Graphics::SetTextContrast(UINT contrast) {
  // The value is unsigned, so only the upper bound needs a test.
  if (contrast > 12) return SetStatus(InvalidParameter);
  FTextContrast = contrast;
  return Ok;
}

cairo_filter_t Graphics::ImageFilter() const {
  switch (FInterpolation) {
    case InterpolationModeNearestNeighbor:
      return CAIRO_FILTER_NEAREST;
    case InterpolationModeHighQuality:
    case InterpolationModeHighQualityBilinear:
    case InterpolationModeHighQualityBicubic:
    case InterpolationModeBicubic:
      return CAIRO_FILTER_GOOD;
    default:
      return CAIRO_FILTER_BILINEAR;
  }
}

// ---------------- transformation ----------------

Status Graphics::SetTransform(const Matrix* matrix) {
  // Only the stored matrix changes here. The context gets it at the next PrepareDraw, and clips
  // set earlier stay where they are because they are already in device pixels.
  if (!matrix) return SetStatus(InvalidParameter);
  FWorld = *matrix;
  return Ok;
}

Status Graphics::GetTransform(Matrix* matrix) const {
  if (!matrix) return SetStatus(InvalidParameter);
  *matrix = FWorld;
  return Ok;
}

Status Graphics::ResetTransform() { return FWorld.Reset(); }

Status Graphics::MultiplyTransform(const Matrix* matrix, MatrixOrder order) {
  if (!matrix) return SetStatus(InvalidParameter);
  return FWorld.Multiply(matrix, order);
}

Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order) {
  return FWorld.Translate(dx, dy, order);
}

Status Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) {
  return FWorld.Scale(sx, sy, order);
}

// Sets the matrix, antialiasing and operator outright rather than adding to what is there, so
// nothing left by ApplyClip or an earlier call shows through. It must run before path points are
// added, since Cairo transforms them by the matrix in force at that time.
void Graphics::PrepareDraw() {
  cairo_matrix_t m;
  ToCairoMatrix(FWorld, &m);
  // x0 and y0 are added after the world's scaling, so the shift is half a device pixel at any
  // scale. With no scaling, a line of width 1 at y = 3 is centred on 3.5 and covers pixel row 3
  // exactly; without the shift it would cover half of row 2 and half of row 3.
  if (!HalfPixelOffset(FPixelOffset)) {
    // pixel centres sit on whole coordinates: move half a pixel on the device
    m.x0 += 0.5;
    m.y0 += 0.5;
  }
  cairo_set_matrix(FCr, &m);
  cairo_set_antialias(FCr,
                      AntiAliased(FSmoothing) ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_set_operator(
      FCr, FCompositing == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
  // The current path is not part of what cairo_save and cairo_restore keep, so a leftover one
  // would be drawn along with the next shape.
  cairo_new_path(FCr);
}

// ---------------- clipping ----------------

namespace {

// Takes over the region's reference. FClipPixels and saved states then share it, and it is
// destroyed when the last of them lets go.
std::shared_ptr<cairo_region_t> GraphicsClipPixels(cairo_region_t* pixels) {
  return std::shared_ptr<cairo_region_t>(pixels, cairo_region_destroy);
}

// The same pointer needs no comparison of pixels, and a null region equals only another null one.
bool GraphicsSamePixels(const std::shared_ptr<cairo_region_t>& a,
                        const std::shared_ptr<cairo_region_t>& b) {
  if (a == b) return true;
  return a && b && cairo_region_equal(a.get(), b.get());
}

}  // namespace

// The whole surface in device pixels; it bounds the rasterized clip, even an infinite one.
cairo_rectangle_int_t Graphics::ClipLimits() const {
  return {0, 0, cairo_image_surface_get_width(FSurface), cairo_image_surface_get_height(FSurface)};
}

// FClip must already hold the new clip, since its IsInfinite decides here whether the context is
// clipped at all.
void Graphics::ApplyClip(std::shared_ptr<cairo_region_t> pixels) {
  const bool same = GraphicsSamePixels(pixels, FClipPixels);
  FClipPixels = std::move(pixels);
  // The infinite clip and the whole surface have the same pixels but the
  // context clips only to the latter: tell them apart by the region.
  const bool infinite = FClip.IsInfinite();
  // On a surface of 100 by 80, going from the infinite clip to a rectangle of 0, 0, 100, 80 keeps
  // the pixels the same, but the flag differs and the context is clipped anew.
  if (same && infinite == FClipPixelsInfinite) return;
  FClipPixelsInfinite = infinite;
  // cairo_clip can only narrow the clip in force, so the old one must go first or the clip could
  // never grow.
  cairo_reset_clip(FCr);
  if (infinite) return;
  cairo_region_t* px = FClipPixels.get();
  // The region is in device pixels, so the world transformation must not apply. The identity
  // matrix stays on the context afterwards; the next PrepareDraw replaces it.
  cairo_identity_matrix(FCr);
  cairo_new_path(FCr);
  int n = cairo_region_num_rectangles(px);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(px, i, &r);
    cairo_rectangle(FCr, r.x, r.y, r.width, r.height);
  }
  // An empty clip must hide everything. A rectangle without area leaves cairo_clip nothing to let
  // through, whereas skipping the clip would open the whole surface.
  if (n == 0) cairo_rectangle(FCr, 0, 0, 0, 0);
  cairo_set_fill_rule(FCr, CAIRO_FILL_RULE_WINDING);
  cairo_clip(FCr);
}

// The region must already be in device coordinates. When Combine fails, the context and
// FClipPixels are left as they were.
Status Graphics::CombineClip(const Region& deviceRegion, CombineMode mode) {
  if (!FCr) return SetStatus(WrongState);
  // The clip as it was before combining goes to RasterizeFrom together with its pixels, so the two
  // must match. This copy is therefore taken before FClip changes, and FClipPixels is replaced
  // only afterwards, in ApplyClip.
  const Region before = FClip;
  Status s = FClip.Combine(deviceRegion, mode);
  if (s != Ok) return SetStatus(s);
  const cairo_rectangle_int_t limits = ClipLimits();
  // Before the first clip there are no earlier pixels to start from, so the combined region is
  // rasterized from nothing.
  ApplyClip(GraphicsClipPixels(FClipPixels ? FClip.RasterizeFrom(before, FClipPixels.get(), limits)
                                           : FClip.Rasterize(limits)));
  return Ok;
}

Status Graphics::SetClip(const RectF& rect, CombineMode mode) {
  Region r(rect);
  // The shape is fixed in device space now: with a world translation of 10, 0 a rectangle from x =
  // 0 to 5 clips to x = 10 to 15, and later transformations do not move it.
  r.Transform(&FWorld);
  return CombineClip(r, mode);
}

Status Graphics::SetClip(const GraphicsPath* path, CombineMode mode) {
  if (!path) return SetStatus(InvalidParameter);
  Region r(path);
  r.Transform(&FWorld);
  return CombineClip(r, mode);
}

Status Graphics::SetClip(const Region* region, CombineMode mode) {
  if (!region) return SetStatus(InvalidParameter);
  // The transformation works on a copy, so the caller's region keeps its world coordinates.
  Region r(*region);
  r.Transform(&FWorld);
  return CombineClip(r, mode);
}

Status Graphics::ResetClip() {
  if (!FCr) return SetStatus(WrongState);
  FClip.MakeInfinite();
  // The infinite clip is rasterized too, so FClipPixels becomes the whole surface and the next
  // CombineClip has pixels to start from.
  ApplyClip(GraphicsClipPixels(FClip.Rasterize(ClipLimits())));
  return Ok;
}

Status Graphics::GetClip(Region* region) const {
  if (!region) return SetStatus(InvalidParameter);
  *region = FClip;
  Matrix inverse(FWorld);
  // Takes the device clip back to the world coordinates in force now, which may differ from those
  // it was set in. If the transformation has no inverse, as after a scale by zero, the region
  // stays in device coordinates.
  if (inverse.Invert() == Ok) region->Transform(&inverse);
  return Ok;
}

Status Graphics::GetClipBounds(RectF* rect) const {
  Region r;
  Status s = GetClip(&r);
  if (s != Ok) return s;
  return r.GetBounds(rect);
}

bool Graphics::IsClipEmpty() const { return FClip.IsEmpty(); }

bool Graphics::IsVisible(REAL x, REAL y) const {
  if (!FSurface) return false;
  PointF p(x, y);
  FWorld.TransformPoints(&p, 1);
  int w = cairo_image_surface_get_width(FSurface), h = cairo_image_surface_get_height(FSurface);
  // The surface bounds are tested apart from the clip, since an infinite clip does not end at
  // them. The far edges are outside: on a surface 100 wide, x = 0 may be visible and x = 100 is
  // not.
  if (p.X < 0 || p.Y < 0 || p.X >= w || p.Y >= h) return false;
  return FClip.IsVisible(p.X, p.Y);
}

// ---------------- saved states ----------------

GraphicsState Graphics::Save() {
  // Tokens only count up and are not handed out again after a restore, so an old token cannot
  // match a newer state.
  GraphicsState token = FNextToken++;
  // The values are matched to the members of SavedState by position, so both must keep the same
  // order. The clip's pixels are shared, not copied.
  FStates.push_back({token, FWorld, FClip, FClipPixels, FSmoothing, FInterpolation, FPixelOffset,
                     FCompositing, FCompositingQuality, FTextHint, FTextContrast});
  return token;
}

// The state itself is dropped along with the later ones, so a token works once. After saves 1, 2
// and 3, restoring 2 leaves only 1, and restoring 3 then gives InvalidParameter.
Status Graphics::Restore(GraphicsState state) {
  auto it = std::find_if(FStates.begin(), FStates.end(),
                         [state](const SavedState& s) { return s.Token == state; });
  if (it == FStates.end()) return SetStatus(InvalidParameter);
  FWorld = it->World;
  FClip = it->Clip;
  // Held in a local because the saved entry is erased before ApplyClip runs. It is null if the
  // state was saved before the first clip; the pixels are then rasterized from the restored FClip.
  std::shared_ptr<cairo_region_t> pixels = it->ClipPixels;
  FSmoothing = it->Smoothing;
  FInterpolation = it->Interpolation;
  FPixelOffset = it->PixelOffset;
  FCompositing = it->Compositing;
  FCompositingQuality = it->Quality;
  FTextHint = it->TextHint;
  FTextContrast = it->TextContrast;
  FStates.erase(it, FStates.end());
  if (FCr)
    ApplyClip(pixels ? std::move(pixels) : GraphicsClipPixels(FClip.Rasterize(ClipLimits())));
  return Ok;
}

// ---------------- drawing ----------------

Status Graphics::Clear(const Color& color) {
  if (!FCr) return SetStatus(WrongState);
  cairo_save(FCr);
  cairo_identity_matrix(FCr);
  // The source operator replaces the pixels, alpha included, so clearing to a transparent colour
  // really empties them; blending would leave them unchanged. cairo_paint still keeps to the clip.
  cairo_set_operator(FCr, CAIRO_OPERATOR_SOURCE);
  SetSourceArgb(FCr, color.GetValue());
  cairo_paint(FCr);
  cairo_restore(FCr);
  return Ok;
}

// Call it between cairo_save and cairo_restore with the world matrix set: a clamped texture leaves
// an extra clip behind, which only the restore removes. The current path comes through unchanged.
void Graphics::ApplyBrush(const Brush* brush) {
  brush->ApplySource(FCr);
  if (brush->GetType() != BrushTypeTextureFill) return;
  // The filter belongs to the source pattern, so it can be set only once ApplySource has installed
  // that pattern.
  cairo_pattern_set_filter(cairo_get_source(FCr), ImageFilter());
  auto* texture = static_cast<const TextureBrush*>(brush);
  if (texture->GetWrapMode() != WrapModeClamp) return;
  // a clamped image paints only where it lies
  cairo_path_t* path = cairo_copy_path(FCr);
  // The shape's path was copied because the clip needs a path of its own and cairo_clip then
  // clears it. The copy is appended under the same matrix, so it lands where it was. The new clip
  // only narrows the one from ApplyClip.
  cairo_new_path(FCr);
  texture->AddImageArea(FCr);
  cairo_set_fill_rule(FCr, CAIRO_FILL_RULE_WINDING);
  cairo_clip(FCr);
  cairo_append_path(FCr, path);
  cairo_path_destroy(path);
}

// Expects PrepareDraw to have run and the path to be in place; the stroke uses the path up.
// closedFigures tells whether every figure of the path is closed.
Status Graphics::StrokeCurrentPath(const Pen* pen, bool closedFigures) {
  cairo_save(FCr);
  ApplyPenStyle(FCr, *pen);
  ApplyBrush(pen->GetBrush());
  // An open figure has no inside to keep the line in, so there the pen is centred on the path as
  // usual.
  if (pen->GetAlignment() == PenAlignmentInset && closedFigures) {
    // the whole width inside the figure: twice the width, clipped to the inside
    cairo_set_line_width(FCr, cairo_get_line_width(FCr) * 2);
    cairo_set_fill_rule(FCr, CAIRO_FILL_RULE_WINDING);
    // The path must survive the clip to be stroked, hence the preserving call. A pen of width 4 is
    // stroked 8 wide, 4 on each side of the outline, and the clip cuts away the outer 4.
    cairo_clip_preserve(FCr);
  }
  cairo_stroke(FCr);
  cairo_restore(FCr);
  return Ok;
}

Status Graphics::FillCurrentPath(const Brush* brush, FillMode mode) {
  cairo_save(FCr);
  ApplyBrush(brush);
  // Set after ApplyBrush, which switches the rule to winding when it clips to a clamped texture.
  cairo_set_fill_rule(FCr, ToCairoFillRule(mode));
  cairo_fill(FCr);
  cairo_restore(FCr);
  return Ok;
}

// The null context is tested first, since PrepareDraw and the path calls use FCr directly.
Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  if (!FCr) return SetStatus(WrongState);
  if (!pen) return SetStatus(InvalidParameter);
  PrepareDraw();
  cairo_move_to(FCr, x1, y1);
  cairo_line_to(FCr, x2, y2);
  return StrokeCurrentPath(pen, false);
}

// Like the other shapes built as a GraphicsPath, this leaves the test for a missing context to
// DrawPath.
Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count) {
  if (!pen || !points || count < 2) return SetStatus(InvalidParameter);
  GraphicsPath path;
  path.AddLines(points, count);
  return DrawPath(pen, &path);
}

Status Graphics::DrawRectangle(const Pen* pen, const RectF& rect) {
  if (!FCr) return SetStatus(WrongState);
  if (!pen) return SetStatus(InvalidParameter);
  PrepareDraw();
  AddRect(FCr, rect);
  // cairo_rectangle closes its figure, so an inset pen can stay inside it.
  return StrokeCurrentPath(pen, true);
}

Status Graphics::DrawEllipse(const Pen* pen, const RectF& rect) {
  if (!pen) return SetStatus(InvalidParameter);
  GraphicsPath path;
  path.AddEllipse(rect);
  return DrawPath(pen, &path);
}

Status Graphics::DrawArc(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle) {
  if (!pen) return SetStatus(InvalidParameter);
  GraphicsPath path;
  if (path.AddArc(rect, startAngle, sweepAngle) != Ok) return SetStatus(InvalidParameter);
  return DrawPath(pen, &path);
}

Status Graphics::DrawPie(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle) {
  if (!pen) return SetStatus(InvalidParameter);
  GraphicsPath path;
  if (path.AddPie(rect, startAngle, sweepAngle) != Ok) return SetStatus(InvalidParameter);
  return DrawPath(pen, &path);
}

Status Graphics::DrawBezier(const Pen* pen, const PointF& pt1, const PointF& pt2, const PointF& pt3,
                            const PointF& pt4) {
  if (!FCr) return SetStatus(WrongState);
  if (!pen) return SetStatus(InvalidParameter);
  PrepareDraw();
  cairo_move_to(FCr, pt1.X, pt1.Y);
  cairo_curve_to(FCr, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
  return StrokeCurrentPath(pen, false);
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, INT count) {
  if (!pen) return SetStatus(InvalidParameter);
  GraphicsPath path;
  // The points and their count are checked by AddPolygon; any failure there is reported as
  // InvalidParameter.
  if (path.AddPolygon(points, count) != Ok) return SetStatus(InvalidParameter);
  return DrawPath(pen, &path);
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
  if (!FCr) return SetStatus(WrongState);
  if (!pen || !path) return SetStatus(InvalidParameter);
  PrepareDraw();
  AppendPathToCairo(FCr, *path);
  // True only if the path has points and each figure's last point carries the close flag. A figure
  // ends at the last point or just before the next start point. A triangle of start, line, line
  // with close counts as closed; adding an open line after it makes the whole path count as open,
  // and an inset pen is then centred on both.
  bool closed = !path->Types().empty();
  const auto& types = path->Types();
  for (size_t i = 0; i < types.size(); ++i) {
    bool lastOfFigure = i + 1 == types.size() || types[i + 1] == PathPointTypeStart;
    if (lastOfFigure && !(types[i] & PathPointTypeCloseSubpath)) closed = false;
  }
  return StrokeCurrentPath(pen, closed);
}

Status Graphics::FillRectangle(const Brush* brush, const RectF& rect) {
  if (!FCr) return SetStatus(WrongState);
  if (!brush) return SetStatus(InvalidParameter);
  PrepareDraw();
  AddRect(FCr, rect);
  // A single rectangle does not cross itself, so either fill mode gives the same result.
  return FillCurrentPath(brush, FillModeAlternate);
}

Status Graphics::FillEllipse(const Brush* brush, const RectF& rect) {
  if (!brush) return SetStatus(InvalidParameter);
  GraphicsPath path;
  if (path.AddEllipse(rect) != Ok) return SetStatus(InvalidParameter);
  return FillPath(brush, &path);
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count,
                             FillMode fillMode) {
  if (!brush) return SetStatus(InvalidParameter);
  GraphicsPath path(fillMode);
  if (path.AddPolygon(points, count) != Ok) return SetStatus(InvalidParameter);
  return FillPath(brush, &path);
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
  if (!FCr) return SetStatus(WrongState);
  if (!brush || !path) return SetStatus(InvalidParameter);
  PrepareDraw();
  AppendPathToCairo(FCr, *path);
  return FillCurrentPath(brush, path->GetFillMode());
}

Status Graphics::FillRegion(const Brush* brush, const Region* region) {
  if (!FCr) return SetStatus(WrongState);
  if (!brush || !region) return SetStatus(InvalidParameter);
  PrepareDraw();
  cairo_save(FCr);
  ApplyBrush(brush);  // the brush keeps to world coordinates
  Region device(*region);
  // The copy goes to device space to be rasterized there; the limits keep even an infinite region
  // to the surface.
  device.Transform(&FWorld);
  cairo_rectangle_int_t limits = {0, 0, cairo_image_surface_get_width(FSurface),
                                  cairo_image_surface_get_height(FSurface)};
  cairo_region_t* px = device.Rasterize(limits);
  // Cairo ties a source to the matrix in force when it is set, so the brush keeps its place while
  // the region's rectangles are added in plain device pixels. Switching before ApplyBrush would
  // move the brush.
  cairo_identity_matrix(FCr);
  int n = cairo_region_num_rectangles(px);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(px, i, &r);
    cairo_rectangle(FCr, r.x, r.y, r.width, r.height);
  }
  cairo_region_destroy(px);
  cairo_set_fill_rule(FCr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(FCr);
  cairo_restore(FCr);
  return Ok;
}

// ---------------- images ----------------

Status Graphics::DrawImage(const Image* image, REAL x, REAL y) {
  if (!image || !image->Surface()) return SetStatus(InvalidParameter);
  // An image 200 pixels wide at 192 dots per inch comes out 100 pixels wide on a surface at 96,
  // before the world transformation.
  REAL w = image->GetWidth() * FDpiX / image->GetHorizontalResolution();
  REAL h = image->GetHeight() * FDpiY / image->GetVerticalResolution();
  return DrawImage(image, RectF(x, y, w, h), 0, 0, REAL(image->GetWidth()),
                   REAL(image->GetHeight()), UnitPixel);
}

Status Graphics::DrawImage(const Image* image, const RectF& destRect) {
  if (!image || !image->Surface()) return SetStatus(InvalidParameter);
  return DrawImage(image, destRect, 0, 0, REAL(image->GetWidth()), REAL(image->GetHeight()),
                   UnitPixel);
}

Status Graphics::DrawImage(const Image* image, const RectF& destRect, REAL srcx, REAL srcy,
                           REAL srcwidth, REAL srcheight, Unit srcUnit,
                           const ImageAttributes* imageAttributes) {
  if (!FCr) return SetStatus(WrongState);
  if (!image || !image->Surface() || srcUnit != UnitPixel) return SetStatus(InvalidParameter);
  // A zero source size would divide by zero below, and a zero target size would give a matrix
  // without inverse, which puts the context in a lasting error state. Negative sizes pass and
  // mirror: a target X of 100 with width -50 fills 50 to 100, flipped.
  if (srcwidth == 0 || srcheight == 0 || destRect.Width == 0 || destRect.Height == 0) return Ok;
  REAL alpha = 1;
  cairo_surface_t* source = image->Surface();
  cairo_surface_t* adjusted = nullptr;
  // If the attributes amount to scaling the alpha, the image is painted directly with that factor.
  // Otherwise a changed copy of the source part alone is made, so the part then starts at 0, 0,
  // and alpha returns to 1 because the copy's pixels already hold the changes.
  if (imageAttributes && !imageAttributes->IsAlphaScale(&alpha)) {
    adjusted =
        CreateAdjustedSurface(*image, RectF(srcx, srcy, srcwidth, srcheight), imageAttributes);
    if (!adjusted) return SetStatus(OutOfMemory);
    source = adjusted;
    srcx = srcy = 0;
    alpha = 1;
  }
  // No adjusted surface can be lost by leaving here, since alpha is 1 whenever there is one.
  if (alpha <= 0) return Ok;  // fully faded: nothing shows
  PrepareDraw();
  cairo_save(FCr);
  cairo_translate(FCr, destRect.X, destRect.Y);
  // From here one unit is one source pixel. With a target at x = 20, 100 wide, and a source part
  // 50 wide, the scale is 2, and the pixel 10 into the part starts at 20 + 10 * 2 = 40.
  cairo_scale(FCr, destRect.Width / srcwidth, destRect.Height / srcheight);
  cairo_rectangle(FCr, 0, 0, srcwidth, srcheight);
  // Painting covers all of the clip and the padded source has no end, so this clip is what keeps
  // the image inside its target.
  cairo_clip(FCr);
  cairo_surface_mark_dirty(source);  // its owner may have written the pixels directly
  // The negative offset brings the source pixel at srcx, srcy to the target's corner.
  cairo_set_source_surface(FCr, source, -srcx, -srcy);
  cairo_pattern_set_filter(cairo_get_source(FCr), ImageFilter());
  // Padding repeats the edge pixels when the filter reads past the image; without it a scaled
  // image would fade to transparent along its borders.
  cairo_pattern_set_extend(cairo_get_source(FCr), CAIRO_EXTEND_PAD);
  if (alpha >= 1)
    cairo_paint(FCr);
  else
    cairo_paint_with_alpha(FCr, alpha);
  cairo_restore(FCr);
  if (adjusted) cairo_surface_destroy(adjusted);
  return Ok;
}

// ---------------- text ----------------

Status Graphics::DrawString(const char16_t* string, INT length, const Font* font,
                            const RectF& layoutRect, const StringFormat* stringFormat,
                            const Brush* brush) {
  if (!FCr) return SetStatus(WrongState);
  if (!string || !font || !brush) return SetStatus(InvalidParameter);
  FontFamily family;
  font->GetFamily(&family);
  // Must come before the layout is made, since the layout is fitted to the context's state, matrix
  // included.
  PrepareDraw();
  TextLayout layout(FCr, string, length, family, font->GetStyle(), font->PixelSize(FDpiY),
                    layoutRect, stringFormat, FTextHint);
  // Returns before cairo_save, so there is nothing to restore.
  if (layout.Length() == 0) return Ok;
  const StringFormat* format = stringFormat ? stringFormat : StringFormat::GenericDefault();
  cairo_save(FCr);
  // The overload that takes a point passes a rectangle of zero size, which here means no clipping
  // rather than hiding all the text.
  bool clip = !(format->GetFormatFlags() & StringFormatFlagsNoClip) && layoutRect.Width > 0 &&
              layoutRect.Height > 0;
  if (clip) {
    AddRect(FCr, layoutRect);
    cairo_clip(FCr);
  }
  // cairo_clip above clears the path and the current point with it, so the text's origin is set
  // only after the clip and the brush.
  ApplyBrush(brush);
  // The layout was made for FCr as it stands: updating it again would
  // lay the text out anew.
  cairo_move_to(FCr, layout.OriginX(), layout.OriginY());
  pango_cairo_show_layout(FCr, layout.Layout());
  const bool whole = NoteLayoutDrawn(FCr, layout.Layout());
  cairo_restore(FCr);
  // The result is judged after cairo_restore, so the context's state is balanced even when the
  // layout was not drawn whole.
  return whole ? Ok : SetStatus(OutOfMemory);
}

// Measures on a scratch context, so it works without a surface, draws nothing and leaves out the
// world transformation.
Status Graphics::MeasureString(const char16_t* string, INT length, const Font* font,
                               const RectF& layoutRect, const StringFormat* stringFormat,
                               RectF* boundingBox, INT* codepointsFitted, INT* linesFilled) const {
  if (!string || !font || !boundingBox) return SetStatus(InvalidParameter);
  FontFamily family;
  font->GetFamily(&family);
  cairo_t* cr = CreateScratchContext();
  {
    // The inner block ends the layout's life before the context it was made on is destroyed.
    TextLayout layout(cr, string, length, family, font->GetStyle(), font->PixelSize(FDpiY),
                      layoutRect, stringFormat, FTextHint);
    *boundingBox = layout.Bounds();
    if (codepointsFitted) *codepointsFitted = layout.Length();
    // Empty text counts as no lines, whatever the layout reports.
    if (linesFilled) *linesFilled = layout.Length() ? layout.LineCount() : 0;
  }
  cairo_destroy(cr);
  return Ok;
}

Status Graphics::MeasureCharacterRanges(const char16_t* string, INT length, const Font* font,
                                        const RectF& layoutRect, const StringFormat* stringFormat,
                                        INT regionCount, Region* regions) const {
  if (!string || !font || !regions || !stringFormat) return SetStatus(InvalidParameter);
  const auto& ranges = stringFormat->Ranges();
  // The caller's array must hold a region for each range. With three ranges a count of 2 is
  // refused, while a count of 5 fills the first three and leaves the rest untouched.
  if (regionCount < INT(ranges.size())) return SetStatus(InvalidParameter);
  FontFamily family;
  font->GetFamily(&family);
  cairo_t* cr = CreateScratchContext();
  {
    TextLayout layout(cr, string, length, family, font->GetStyle(), font->PixelSize(FDpiY),
                      layoutRect, stringFormat, FTextHint);
    for (size_t i = 0; i < ranges.size(); ++i)
      layout.RangeRegion(ranges[i].First, ranges[i].Length, &regions[i]);
  }
  cairo_destroy(cr);
  return Ok;
}

}  // namespace Gdiplus
