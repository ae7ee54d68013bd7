/*
 * Turns brush descriptions into Cairo source patterns. The constructors and setters only store
 * geometry, colours and a brush transformation, and ApplySource builds a fresh pattern from them
 * at each call. The gradients first complete their stop table to run from 0 to 1, so preset and
 * plain two-colour gradients share one drawing path. Gradient and texture patterns end in
 * SetPattern, which applies the inverse brush transformation and hands the pattern to the context.
 * Constructors report bad input through the status of the object, which can still be painted with
 * afterwards.
 */
#include "platform/gdiplus/GdiPlusBrush.h"

#include <algorithm>
#include <cmath>

#include "platform/gdiplus/GdiPlusCairo.h"
#include "platform/gdiplus/GdiPlusImage.h"

namespace Gdiplus {

namespace {

void AddStop(cairo_pattern_t* p, double offset, ARGB c) {
  // Cairo takes straight colour components from 0 to 1, so the packed bytes are split and divided
  // by 255: 0x80FF0000 becomes red 1, green 0, blue 0 and alpha 128/255, about 0.5.
  cairo_pattern_add_color_stop_rgba(p, offset, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0,
                                    (c & 255) / 255.0, (c >> 24) / 255.0);
}

// How a pattern repeats beyond its first tile: tiled, clamped to its edge
// colours, or mirrored (both flips).
void SetExtend(cairo_pattern_t* p, WrapMode mode) {
  switch (mode) {
    case WrapModeTile:
      cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
      break;
    case WrapModeClamp:
      cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
      break;
    // Cairo has one mirrored mode for both directions, so the flip modes all end up here.
    default:
      cairo_pattern_set_extend(p, CAIRO_EXTEND_REFLECT);
      break;
  }
}

// Checks the whole table before storing any of it, so a refused call leaves the earlier stops as
// they were. Equal neighbouring positions are allowed and make a hard colour step.
Status SetStops(GradientStops& stops, const Color* colors, const REAL* positions, INT count) {
  if (!colors || !positions || count < 2) return InvalidParameter;
  for (INT i = 0; i < count; ++i) {
    // Written as a negated range test so that a NaN position, which fails every comparison, is
    // refused too.
    if (!(positions[i] >= 0 && positions[i] <= 1)) return InvalidParameter;
    if (i > 0 && positions[i] < positions[i - 1]) return InvalidParameter;
  }
  stops.Colors.resize(size_t(count));
  stops.Positions.assign(positions, positions + count);
  for (INT i = 0; i < count; ++i) stops.Colors[size_t(i)] = colors[i].GetValue();
  return Ok;
}

// The stops from 0 to 1 with end entries added where the table stops short.
GradientStops CompleteStops(const GradientStops& preset, ARGB at0, ARGB at1) {
  GradientStops s;
  // Without a preset the two end colours given by the caller are the whole gradient; with one they
  // are ignored.
  if (preset.Empty()) {
    s.Colors = {at0, at1};
    s.Positions = {0, 1};
    return s;
  }
  // The nearest preset colour is repeated at the missing end: stops at 0.25 and 0.75 come out at
  // 0, 0.25, 0.75 and 1, with flat colour in the first and last quarter.
  if (preset.Positions.front() > 0) {
    s.Colors.push_back(preset.Colors.front());
    s.Positions.push_back(0);
  }
  s.Colors.insert(s.Colors.end(), preset.Colors.begin(), preset.Colors.end());
  s.Positions.insert(s.Positions.end(), preset.Positions.begin(), preset.Positions.end());
  if (preset.Positions.back() < 1) {
    s.Colors.push_back(preset.Colors.back());
    s.Positions.push_back(1);
  }
  return s;
}

}  // namespace

// ---------------- SolidBrush ----------------

Status SolidBrush::GetColor(Color* color) const {
  if (!color) return SetStatus(InvalidParameter);
  *color = FColor;
  return Ok;
}

Status SolidBrush::SetColor(const Color& color) {
  FColor = color;
  return Ok;
}

void SolidBrush::ApplySource(cairo_t* cr) const { SetSourceArgb(cr, FColor.GetValue()); }

// Shared with the other drawing files through GdiPlusCairo.h. The colour is passed straight, not
// premultiplied, as Cairo multiplies by alpha itself.
void SetSourceArgb(cairo_t* cr, ARGB c) {
  cairo_set_source_rgba(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0,
                        (c >> 24) / 255.0);
}

// ---------------- TransformedBrush ----------------

Status TransformedBrush::SetTransform(const Matrix* matrix) {
  if (!matrix) return SetStatus(InvalidParameter);
  FTransform = *matrix;
  return Ok;
}

Status TransformedBrush::GetTransform(Matrix* matrix) const {
  if (!matrix) return SetStatus(InvalidParameter);
  *matrix = FTransform;
  return Ok;
}

Status TransformedBrush::ResetTransform() { return FTransform.Reset(); }

Status TransformedBrush::MultiplyTransform(const Matrix* matrix, MatrixOrder order) {
  return FTransform.Multiply(matrix, order);
}

Status TransformedBrush::TranslateTransform(REAL dx, REAL dy, MatrixOrder order) {
  return FTransform.Translate(dx, dy, order);
}

Status TransformedBrush::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) {
  return FTransform.Scale(sx, sy, order);
}

Status TransformedBrush::SetWrapMode(WrapMode wrapMode) {
  // The range test relies on the enumeration running from tile to clamp with the flip modes
  // between them.
  if (wrapMode < WrapModeTile || wrapMode > WrapModeClamp) return SetStatus(InvalidParameter);
  FWrapMode = wrapMode;
  return Ok;
}

bool TransformedBrush::ApplyTransform(cairo_pattern_t* pattern) const {
  // A Cairo pattern matrix leads from user space to pattern space, while FTransform leads from
  // brush space to the world, hence the inverse. With a scale of 2, user x = 10 has to look up
  // brush x = 5. The inversion works on a copy, so the brush keeps its own matrix, and false tells
  // the caller that no inverse exists.
  Matrix inverse(FTransform);
  if (inverse.Invert() != Ok) return false;
  cairo_matrix_t m;
  ToCairoMatrix(inverse, &m);
  cairo_pattern_set_matrix(pattern, &m);
  return true;
}

void TransformedBrush::SetPattern(cairo_t* cr, cairo_pattern_t* pattern) const {
  // a brush squeezed flat by its transformation paints nothing
  if (ApplyTransform(pattern))
    cairo_set_source(cr, pattern);
  else
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
  // The context holds its own reference after cairo_set_source, so the creator's reference is
  // dropped here, also when the pattern was not used. Callers must not touch the pattern after
  // SetPattern.
  cairo_pattern_destroy(pattern);
}

// ---------------- LinearGradientBrush ----------------

LinearGradientBrush::LinearGradientBrush(const PointF& point1, const PointF& point2,
                                         const Color& color1, const Color& color2)
    : TransformedBrush(BrushTypeLinearGradient, WrapModeTile),
      FPoint1(point1),
      FPoint2(point2),
      FColor1(color1.GetValue()),
      FColor2(color2.GetValue()) {
  if (point1.Equals(point2))
    SetStatus(OutOfMemory);  // the platform's answer for a zero-length line
}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& color1,
                                         const Color& color2, LinearGradientMode mode)
    : TransformedBrush(BrushTypeLinearGradient, WrapModeTile),
      FColor1(color1.GetValue()),
      FColor2(color2.GetValue()) {
  // The gradient line runs between two corners of the rectangle chosen by the mode. It starts at
  // the top left, except for the backward diagonal, which runs from the top right to the bottom
  // left.
  FPoint1 = PointF(rect.X, rect.Y);
  switch (mode) {
    case LinearGradientModeVertical:
      FPoint2 = PointF(rect.X, rect.GetBottom());
      break;
    case LinearGradientModeForwardDiagonal:
      FPoint2 = PointF(rect.GetRight(), rect.GetBottom());
      break;
    case LinearGradientModeBackwardDiagonal:
      FPoint1 = PointF(rect.GetRight(), rect.Y);
      FPoint2 = PointF(rect.X, rect.GetBottom());
      break;
    default:
      FPoint2 = PointF(rect.GetRight(), rect.Y);
      break;
  }
  // A rectangle flat in either direction is refused, even where the chosen line itself still has a
  // length, as with a horizontal gradient of height 0.
  if (rect.Width == 0 || rect.Height == 0) SetStatus(OutOfMemory);
}

Status LinearGradientBrush::GetRectangle(RectF* rect) const {
  if (!rect) return SetStatus(InvalidParameter);
  // The line may run in any direction, so the smaller coordinates give the corner: points (10, 20)
  // and (4, 25) give x 4, y 20, width 6 and height 5.
  REAL x1 = std::min(FPoint1.X, FPoint2.X), y1 = std::min(FPoint1.Y, FPoint2.Y);
  *rect = RectF(x1, y1, std::fabs(FPoint2.X - FPoint1.X), std::fabs(FPoint2.Y - FPoint1.Y));
  return Ok;
}

Status LinearGradientBrush::SetInterpolationColors(const Color* presetColors,
                                                   const REAL* blendPositions, INT count) {
  return SetStatus(SetStops(FPreset, presetColors, blendPositions, count));
}

void LinearGradientBrush::ApplySource(cairo_t* cr) const {
  cairo_pattern_t* p = cairo_pattern_create_linear(FPoint1.X, FPoint1.Y, FPoint2.X, FPoint2.Y);
  GradientStops stops = CompleteStops(FPreset, FColor1, FColor2);
  for (size_t i = 0; i < stops.Colors.size(); ++i) AddStop(p, stops.Positions[i], stops.Colors[i]);
  SetExtend(p, FWrapMode);
  SetPattern(cr, p);
}

// ---------------- PathGradientBrush ----------------

PathGradientBrush::PathGradientBrush(const GraphicsPath* path)
    : TransformedBrush(BrushTypePathGradient, WrapModeClamp) {
  if (!path || path->GetPointCount() == 0) {
    SetStatus(OutOfMemory);
    return;
  }
  SetOutline(*path);
}

PathGradientBrush::PathGradientBrush(const PointF* points, INT count, WrapMode wrapMode)
    : TransformedBrush(BrushTypePathGradient, wrapMode) {
  if (!points || count < 2) {
    SetStatus(OutOfMemory);
    return;
  }
  GraphicsPath path;
  path.AddLines(points, count);
  // Joins the last point to the first, so an open list of points also encloses an area.
  path.CloseFigure();
  SetOutline(path);
}

// Splits the flattened path into figures and fixes the centre. It appends to FOutline, so it
// expects an empty outline; the two constructors that call it each do so once.
void PathGradientBrush::SetOutline(const GraphicsPath& path) {
  GraphicsPath flat(path);
  // Curves become short lines within a tolerance of 0.1, because the mesh in ApplySource is built
  // from straight edges.
  flat.Flatten(nullptr, 0.1f);
  const auto& pts = flat.Points();
  const auto& types = flat.Types();
  for (size_t i = 0; i < pts.size(); ++i) {
    // A start point opens a new figure. The test for an empty outline makes sure there is a figure
    // to add to, whatever type the first point has.
    if (types[i] == PathPointTypeStart || FOutline.empty()) FOutline.emplace_back();
    FOutline.back().push_back(pts[i]);
  }
  // centre: the area centroid of the first figure, else the mean of its points
  if (FOutline.empty()) return;  // a single point: nothing to paint
  const auto& fig = FOutline.front();
  // The sum of cross products is twice the signed area, so the centroid divides by 3 * area rather
  // than 6. For the square (0,0), (2,0), (2,2), (0,2) area is 8 and cx is 24, which gives x = 1.
  // The direction of the outline does not matter, as the sign cancels.
  double area = 0, cx = 0, cy = 0, mx = 0, my = 0;
  for (size_t i = 0; i < fig.size(); ++i) {
    const PointF& a = fig[i];
    const PointF& b = fig[(i + 1) % fig.size()];
    double cross = double(a.X) * b.Y - double(b.X) * a.Y;
    area += cross;
    cx += (a.X + b.X) * cross;
    cy += (a.Y + b.Y) * cross;
    mx += a.X;
    my += a.Y;
  }
  // A figure without area, such as a line there and back, would divide by zero, so the mean of its
  // points serves instead.
  if (std::fabs(area) > 1e-9)
    FCenter = PointF(REAL(cx / (3 * area)), REAL(cy / (3 * area)));
  else
    FCenter = PointF(REAL(mx / fig.size()), REAL(my / fig.size()));
}

Status PathGradientBrush::GetCenterPoint(PointF* point) const {
  if (!point) return SetStatus(InvalidParameter);
  *point = FCenter;
  return Ok;
}

Status PathGradientBrush::SetInterpolationColors(const Color* presetColors,
                                                 const REAL* blendPositions, INT count) {
  return SetStatus(SetStops(FPreset, presetColors, blendPositions, count));
}

Status PathGradientBrush::GetRectangle(RectF* rect) const {
  if (!rect) return SetStatus(InvalidParameter);
  GraphicsPath path;
  for (const auto& fig : FOutline) path.AddPolygon(fig.data(), INT(fig.size()));
  return path.GetBounds(rect);
}

void PathGradientBrush::ApplySource(cairo_t* cr) const {
  // Rings of the outline shrunk towards the centre, one per stop, joined by
  // patches whose colours run from stop to stop.
  cairo_pattern_t* mesh = cairo_pattern_create_mesh();
  GradientStops stops = CompleteStops(FPreset, FSurroundColor, FCenterColor);
  auto ring = [&](const PointF& v, double pos) {
    // Moves a vertex towards the centre by the share pos: with the centre at x = 10, a vertex at x
    // = 20 and pos 0.25 lands at 17.5. Position 0 keeps the outline and position 1 collapses onto
    // the centre.
    return PointF(REAL(FCenter.X + (v.X - FCenter.X) * (1 - pos)),
                  REAL(FCenter.Y + (v.Y - FCenter.Y) * (1 - pos)));
  };
  auto setColor = [&](int corner, ARGB c) {
    cairo_mesh_pattern_set_corner_color_rgba(mesh, corner, ((c >> 16) & 255) / 255.0,
                                             ((c >> 8) & 255) / 255.0, (c & 255) / 255.0,
                                             (c >> 24) / 255.0);
  };
  for (const auto& fig : FOutline) {
    if (fig.size() < 2) continue;
    for (size_t i = 0; i < fig.size(); ++i) {
      const PointF& a = fig[i];
      const PointF& b = fig[(i + 1) % fig.size()];
      for (size_t k = 0; k + 1 < stops.Colors.size(); ++k) {
        double p0 = stops.Positions[k], p1 = stops.Positions[k + 1];
        // Two stops at one position have no ring between them; skipping the pair leaves the hard
        // colour step.
        if (p1 <= p0) continue;
        // The corners go round the patch, two on the outer ring and two on the inner one, and the
        // colours below follow this order. At the last stop both inner corners meet in the centre
        // and the patch is a triangle.
        PointF q[4] = {ring(a, p0), ring(b, p0), ring(b, p1), ring(a, p1)};
        cairo_mesh_pattern_begin_patch(mesh);
        cairo_mesh_pattern_move_to(mesh, q[0].X, q[0].Y);
        for (int j = 1; j < 4; ++j) cairo_mesh_pattern_line_to(mesh, q[j].X, q[j].Y);
        setColor(0, stops.Colors[k]);
        setColor(1, stops.Colors[k]);
        setColor(2, stops.Colors[k + 1]);
        setColor(3, stops.Colors[k + 1]);
        cairo_mesh_pattern_end_patch(mesh);
      }
    }
  }
  SetPattern(cr, mesh);
}

// ---------------- TextureBrush ----------------

TextureBrush::TextureBrush(const Image* image, WrapMode wrapMode)
    : TransformedBrush(BrushTypeTextureFill, wrapMode) {
  if (!image || !image->Surface()) {
    SetStatus(InvalidParameter);
    return;
  }
  // The brush holds a surface made once here, covering the full image without attributes, and
  // releases it in the destructor.
  FSurface = CreateAdjustedSurface(
      *image, RectF(0, 0, REAL(image->GetWidth()), REAL(image->GetHeight())), nullptr);
}

TextureBrush::TextureBrush(const Image* image, WrapMode wrapMode, const RectF& dstRect)
    : TransformedBrush(BrushTypeTextureFill, wrapMode) {
  if (!image || !image->Surface() || dstRect.Width <= 0 || dstRect.Height <= 0) {
    SetStatus(InvalidParameter);
    return;
  }
  FSurface = CreateAdjustedSurface(*image, dstRect, nullptr);
}

TextureBrush::TextureBrush(const Image* image, const RectF& dstRect,
                           const ImageAttributes* imageAttributes)
    : TransformedBrush(BrushTypeTextureFill, WrapModeTile) {
  if (!image || !image->Surface() || dstRect.Width <= 0 || dstRect.Height <= 0) {
    SetStatus(InvalidParameter);
    return;
  }
  FSurface = CreateAdjustedSurface(*image, dstRect, imageAttributes);
}

TextureBrush::TextureBrush(const TextureBrush& other) : TransformedBrush(other) {
  // A copy, and so a clone, shares the pixels through one more reference, which its own destructor
  // gives back.
  FSurface = other.FSurface ? cairo_surface_reference(other.FSurface) : nullptr;
}

TextureBrush::~TextureBrush() {
  if (FSurface) cairo_surface_destroy(FSurface);
}

INT TextureBrush::GetImageWidth() const {
  return FSurface ? cairo_image_surface_get_width(FSurface) : 0;
}

INT TextureBrush::GetImageHeight() const {
  return FSurface ? cairo_image_surface_get_height(FSurface) : 0;
}

void TextureBrush::AddImageArea(cairo_t* cr) const {
  cairo_matrix_t saved, m;
  cairo_get_matrix(cr, &saved);
  ToCairoMatrix(FTransform, &m);
  // Cairo fixes path points in device space as they are added, so the rectangle keeps the brush
  // transformation after the context's matrix is put back.
  cairo_transform(cr, &m);
  cairo_rectangle(cr, 0, 0, GetImageWidth(), GetImageHeight());
  cairo_set_matrix(cr, &saved);
}

void TextureBrush::ApplySource(cairo_t* cr) const {
  // A brush whose constructor failed has no surface and paints transparent.
  if (!FSurface) {
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    return;
  }
  cairo_pattern_t* p = cairo_pattern_create_for_surface(FSurface);
  SetExtend(p, FWrapMode);
  SetPattern(cr, p);
}

}  // namespace Gdiplus
