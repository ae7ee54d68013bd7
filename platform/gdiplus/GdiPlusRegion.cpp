/*
 * Represents an area of the plane as a tree of shapes and set operations, and turns it into cairo
 * pixel regions on demand. Combining and transforming build new nodes and swap the root, while
 * existing nodes stay unchanged, so regions can share subtrees. Point tests walk the tree
 * geometrically; emptiness, scans and clipping go through RasterizeNode, which works bottom-up
 * within given pixel limits. Bounds supplies those limits when the caller has none, and may be
 * larger than the true area. Functions returning a cairo_region_t give the caller ownership, and
 * it must be destroyed.
 */
#include "platform/gdiplus/GdiPlusRegion.h"

#include <algorithm>
#include <cmath>

#include "platform/gdiplus/GdiPlusCairo.h"

namespace Gdiplus {

enum class NodeKind { Empty, Infinite, Rect, Path, Combine };

// Kind decides which other fields count: Rect for a rectangle, Path for a path, and Mode, Left and
// Right for a combination. Once built, a node is held through pointers to const, and this is what
// allows it to be shared.
struct Region::Node {
  NodeKind Kind = NodeKind::Infinite;
  RectF Rect;
  GraphicsPath Path;
  CombineMode Mode = CombineModeReplace;
  std::shared_ptr<const Node> Left, Right;
};

namespace {

using NodePtr = std::shared_ptr<const Region::Node>;

// The largest area a region covers: what an infinite region stands for.
constexpr REAL kHuge = 4194304.0f;
const RectF kInfiniteRect(-kHuge, -kHuge, 2 * kHuge, 2 * kHuge);

NodePtr MakeNode(NodeKind kind) {
  auto n = std::make_shared<Region::Node>();
  n->Kind = kind;
  return n;
}

// A rectangle given from right to left or bottom to top covers the same area.
NodePtr MakeRect(RectF r) {
  // Moves the origin to the other edge: X 10 with width -4 becomes X 6 with width 4.
  if (r.Width < 0) {
    r.X += r.Width;
    r.Width = -r.Width;
  }
  if (r.Height < 0) {
    r.Y += r.Height;
    r.Height = -r.Height;
  }
  // Written as negated comparisons so that a NaN size ends up as Empty, just as a zero size does.
  if (!(r.Width > 0) || !(r.Height > 0)) return MakeNode(NodeKind::Empty);
  auto n = std::make_shared<Region::Node>();
  n->Kind = NodeKind::Rect;
  n->Rect = r;
  return n;
}

// Resolves the cases where an empty or infinite operand decides the result, which keeps the tree
// shallow and returns an existing node where it can. Here a is the current area and b the new
// operand; what can't be simplified becomes a Combine node.
NodePtr MakeCombine(const NodePtr& a, const NodePtr& b, CombineMode mode) {
  NodeKind ka = a->Kind, kb = b->Kind;
  switch (mode) {
    case CombineModeReplace:
      return b;
    case CombineModeIntersect:
      if (ka == NodeKind::Empty || kb == NodeKind::Infinite) return a;
      if (kb == NodeKind::Empty || ka == NodeKind::Infinite) return b;
      if (ka == NodeKind::Rect && kb == NodeKind::Rect) {
        // nested clip rectangles stay one rectangle
        const RectF &ra = a->Rect, &rb = b->Rect;
        REAL l = std::max(ra.X, rb.X), t = std::max(ra.Y, rb.Y);
        REAL r = std::min(ra.GetRight(), rb.GetRight());
        REAL btm = std::min(ra.GetBottom(), rb.GetBottom());
        // Disjoint rectangles give a negative extent, which must be clamped: 0..5 and 8..12 give 5
        // - 8 = -3, and MakeRect would flip that into a real rectangle 3 wide instead of returning
        // Empty.
        return MakeRect(RectF(l, t, std::max<REAL>(0, r - l), std::max<REAL>(0, btm - t)));
      }
      break;
    case CombineModeUnion:
      if (ka == NodeKind::Empty || kb == NodeKind::Infinite) return b;
      if (kb == NodeKind::Empty || ka == NodeKind::Infinite) return a;
      break;
    case CombineModeExclude:
      if (ka == NodeKind::Empty || kb == NodeKind::Empty) return a;
      if (kb == NodeKind::Infinite) return MakeNode(NodeKind::Empty);
      break;
    case CombineModeComplement:
      if (kb == NodeKind::Empty || ka == NodeKind::Empty) return b;
      if (ka == NodeKind::Infinite) return MakeNode(NodeKind::Empty);
      break;
    case CombineModeXor:
      // An infinite operand has no shortcut here, since the result is then everything outside the
      // other one, and that needs a Combine node.
      if (ka == NodeKind::Empty) return b;
      if (kb == NodeKind::Empty) return a;
      break;
  }
  auto n = std::make_shared<Region::Node>();
  n->Kind = NodeKind::Combine;
  n->Mode = mode;
  n->Left = a;
  n->Right = b;
  return n;
}

// Returns a transformed tree and leaves n untouched, as other regions may hold it. Empty and
// infinite areas are the same under any matrix, so their nodes are reused.
NodePtr TransformNode(const NodePtr& n, const Matrix& m) {
  const REAL* e = m.Elements();
  switch (n->Kind) {
    case NodeKind::Empty:
    case NodeKind::Infinite:
      return n;
    case NodeKind::Rect: {
      // Without rotation or shear terms the rectangle stays axis-aligned and can remain a Rect. A
      // negative scale swaps the corners, hence the minimum and absolute difference below: scaling
      // by -1 takes 2..5 to -2..-5, giving X -5 and width 3. Other matrices turn the rectangle
      // into a path.
      if (e[1] == 0 && e[2] == 0) {
        PointF p[2] = {{n->Rect.X, n->Rect.Y}, {n->Rect.GetRight(), n->Rect.GetBottom()}};
        m.TransformPoints(p, 2);
        return MakeRect(RectF(std::min(p[0].X, p[1].X), std::min(p[0].Y, p[1].Y),
                              std::fabs(p[1].X - p[0].X), std::fabs(p[1].Y - p[0].Y)));
      }
      auto path = std::make_shared<Region::Node>();
      path->Kind = NodeKind::Path;
      path->Path.AddRectangle(n->Rect);
      path->Path.Transform(&m);
      return path;
    }
    case NodeKind::Path: {
      auto path = std::make_shared<Region::Node>(*n);
      path->Path.Transform(&m);
      return path;
    }
    case NodeKind::Combine:
      // Going through MakeCombine again simplifies operands that have changed kind, for instance a
      // rectangle scaled to zero width that is now Empty.
      return MakeCombine(TransformNode(n->Left, m), TransformNode(n->Right, m), n->Mode);
  }
  return n;
}

// Tests the exact geometry without rasterising, so a point can lie inside a shape that is too thin
// to cover a pixel centre.
bool Contains(const NodePtr& n, REAL x, REAL y) {
  switch (n->Kind) {
    case NodeKind::Empty:
      return false;
    case NodeKind::Infinite:
      return true;
    case NodeKind::Rect:
      return n->Rect.Contains(x, y);
    case NodeKind::Path:
      return n->Path.IsVisible(x, y);
    case NodeKind::Combine: {
      bool a = Contains(n->Left, x, y), b = Contains(n->Right, x, y);
      switch (n->Mode) {
        case CombineModeIntersect:
          return a && b;
        case CombineModeUnion:
          return a || b;
        case CombineModeXor:
          return a != b;
        case CombineModeExclude:
          return a && !b;
        case CombineModeComplement:
          return b && !a;
        default:
          return b;
      }
    }
  }
  return false;
}

RectF UnionRect(const RectF& a, const RectF& b) {
  // An empty side is left out so that its position can't stretch the result.
  if (a.IsEmptyArea()) return b;
  if (b.IsEmptyArea()) return a;
  REAL l = std::min(a.X, b.X), t = std::min(a.Y, b.Y);
  return RectF(l, t, std::max(a.GetRight(), b.GetRight()) - l,
               std::max(a.GetBottom(), b.GetBottom()) - t);
}

RectF IntersectRect(const RectF& a, const RectF& b) {
  REAL l = std::max(a.X, b.X), t = std::max(a.Y, b.Y);
  REAL r = std::min(a.GetRight(), b.GetRight()), btm = std::min(a.GetBottom(), b.GetBottom());
  if (r <= l || btm <= t) return RectF();
  return RectF(l, t, r - l, btm - t);
}

// Bounds that hold the region (exact for rectangles and paths, an outer
// estimate where parts are taken away).
RectF Bounds(const NodePtr& n) {
  switch (n->Kind) {
    case NodeKind::Empty:
      return RectF();
    case NodeKind::Infinite:
      return kInfiniteRect;
    case NodeKind::Rect:
      return n->Rect;
    case NodeKind::Path: {
      RectF r;
      n->Path.GetBounds(&r);
      return r;
    }
    case NodeKind::Combine: {
      RectF a = Bounds(n->Left), b = Bounds(n->Right);
      switch (n->Mode) {
        case CombineModeIntersect:
          return IntersectRect(a, b);
        case CombineModeExclude:
          return a;
        case CombineModeComplement:
          return b;
        case CombineModeReplace:
          return b;
        // Union and xor land here; xor can't reach outside the union, so the same rectangle holds
        // both.
        default:
          return UnionRect(a, b);
      }
    }
  }
  return RectF();
}

// Pixel columns [first, last) whose centres lie in [lo, hi).
void PixelSpan(double lo, double hi, int* first, int* last) {
  // beyond the largest area a region covers nothing more can be told apart
  constexpr double kLimit = 2.0 * kHuge;
  // Clamping comes before the conversion to int, which is undefined for values out of its range.
  // As an example of the rounding below, 1.2..3.5 gives first = ceil(0.7) = 1 and last = ceil(3.0)
  // = 3: columns 1 and 2, as the centre 3.5 lies on the excluded end.
  lo = std::isnan(lo) ? 0 : std::clamp(lo, -kLimit, kLimit);
  hi = std::isnan(hi) ? 0 : std::clamp(hi, -kLimit, kLimit);
  *first = int(std::ceil(lo - 0.5));
  *last = int(std::ceil(hi - 0.5));
}

cairo_region_t* ClipToLimits(cairo_region_t* r, const cairo_rectangle_int_t& limits) {
  cairo_region_intersect_rectangle(r, &limits);
  return r;
}

// Fills the path into a one-byte-per-pixel mask and collects the covered pixels as horizontal
// runs.
cairo_region_t* RasterizePath(const GraphicsPath& path, const cairo_rectangle_int_t& limits) {
  RectF b;
  path.GetBounds(&b);
  int x0, x1, y0, y1;
  // The extra unit leaves a spare column and row at the far edges; the fill itself decides which
  // pixels are covered.
  PixelSpan(b.X, b.GetRight() + 1, &x0, &x1);
  PixelSpan(b.Y, b.GetBottom() + 1, &y0, &y1);
  x0 = std::max(x0, limits.x);
  y0 = std::max(y0, limits.y);
  x1 = std::min(x1, limits.x + limits.width);
  y1 = std::min(y1, limits.y + limits.height);
  cairo_region_t* result = cairo_region_create();
  if (x1 <= x0 || y1 <= y0) return result;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, x1 - x0, y1 - y0);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    // too large to hold as pixels: the path's bounds stand for it
    cairo_surface_destroy(mask);
    cairo_rectangle_int_t box = {x0, y0, x1 - x0, y1 - y0};
    cairo_region_union_rectangle(result, &box);
    return result;
  }
  cairo_t* cr = cairo_create(mask);
  // Without antialiasing a pixel is either in or out, as a pixel region requires.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // Puts pixel (x0, y0) at the mask's origin. It has to precede the path, because cairo transforms
  // points as they are added.
  cairo_translate(cr, -x0, -y0);
  AppendPathToCairo(cr, path);
  cairo_set_fill_rule(cr, ToCairoFillRule(path.GetFillMode()));
  cairo_fill(cr);
  cairo_destroy(cr);
  // Cairo requires a flush before the pixels are read directly, or pending drawing might be
  // missed.
  cairo_surface_flush(mask);
  const uint8_t* data = cairo_image_surface_get_data(mask);
  int stride = cairo_image_surface_get_stride(mask);
  for (int y = 0; y < y1 - y0; ++y) {
    // Rows are stride bytes apart, which can be more than the width because of alignment padding.
    const uint8_t* row = data + size_t(y) * stride;
    int x = 0, w = x1 - x0;
    while (x < w) {
      while (x < w && row[x] < 128) ++x;
      int start = x;
      while (x < w && row[x] >= 128) ++x;
      // When the row ends in uncovered pixels, x equals start and there is no run to add. With x0
      // = 10 and covered bytes at 1 and 2, start is 1 and x is 3, giving a run at 11 of width 2.
      if (x > start) {
        cairo_rectangle_int_t run = {x0 + start, y0 + y, x - start, 1};
        cairo_region_union_rectangle(result, &run);
      }
    }
  }
  cairo_surface_destroy(mask);
  return result;
}

// The pixels of A combined with those of B; takes both, returns the result.
cairo_region_t* RegionCombinePixels(cairo_region_t* a, cairo_region_t* b, CombineMode mode) {
  switch (mode) {
    case CombineModeIntersect:
      cairo_region_intersect(a, b);
      break;
    case CombineModeUnion:
      cairo_region_union(a, b);
      break;
    case CombineModeXor:
      cairo_region_xor(a, b);
      break;
    case CombineModeExclude:
      cairo_region_subtract(a, b);
      break;
    case CombineModeComplement:
      // The difference is computed in b, so the names are swapped to have the shared cleanup below
      // destroy the operand and return the result.
      cairo_region_subtract(b, a);
      std::swap(a, b);
      break;
    default:
      std::swap(a, b);
      break;
  }
  cairo_region_destroy(b);
  return a;
}

// Both operands of a combination are rasterised to the same limits, so their pixels line up. An
// infinite area becomes the limits themselves.
cairo_region_t* RasterizeNode(const NodePtr& n, const cairo_rectangle_int_t& limits) {
  switch (n->Kind) {
    case NodeKind::Empty:
      return cairo_region_create();
    case NodeKind::Infinite:
      return cairo_region_create_rectangle(&limits);
    case NodeKind::Rect: {
      int x0, x1, y0, y1;
      // No margin is added here, so rectangles sharing an edge neither overlap nor leave a gap:
      // 0..2.5 covers columns 0 and 1, and 2.5..5 covers 2 to 4.
      PixelSpan(n->Rect.X, n->Rect.GetRight(), &x0, &x1);
      PixelSpan(n->Rect.Y, n->Rect.GetBottom(), &y0, &y1);
      if (x1 <= x0 || y1 <= y0) return cairo_region_create();
      cairo_rectangle_int_t r = {x0, y0, x1 - x0, y1 - y0};
      return ClipToLimits(cairo_region_create_rectangle(&r), limits);
    }
    case NodeKind::Path:
      return RasterizePath(n->Path, limits);
    case NodeKind::Combine:
      return RegionCombinePixels(RasterizeNode(n->Left, limits), RasterizeNode(n->Right, limits),
                                 n->Mode);
  }
  return cairo_region_create();
}

// Rounds bounds out to a pixel box with the same spare column and row as RasterizePath; its size
// is never negative.
cairo_rectangle_int_t LimitsOf(const RectF& r) {
  int x0, x1, y0, y1;
  PixelSpan(r.X, r.GetRight() + 1, &x0, &x1);
  PixelSpan(r.Y, r.GetBottom() + 1, &y0, &y1);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

Region::Region() : FRoot(MakeNode(NodeKind::Infinite)) {}

Region::Region(const RectF& rect) : FRoot(MakeRect(rect)) {}

// A null path still gets an Empty root, since the other methods dereference FRoot unchecked.
Region::Region(const GraphicsPath* path) {
  if (!path) {
    FRoot = MakeNode(NodeKind::Empty);
    FLastStatus = InvalidParameter;
    return;
  }
  auto n = std::make_shared<Node>();
  n->Kind = NodeKind::Path;
  // The path is copied, so later changes to the caller's object don't reach the region.
  n->Path = *path;
  FRoot = n;
}

Status Region::MakeInfinite() {
  FRoot = MakeNode(NodeKind::Infinite);
  return Ok;
}

Status Region::MakeEmpty() {
  FRoot = MakeNode(NodeKind::Empty);
  return Ok;
}

Status Region::Combine(const Region& other, CombineMode mode) {
  if (mode < CombineModeReplace || mode > CombineModeComplement) {
    FLastStatus = InvalidParameter;
    return InvalidParameter;
  }
  // The other region's tree is shared, not copied. Changing that region later replaces its root
  // and leaves this tree alone, and combining a region with itself works too.
  FRoot = MakeCombine(FRoot, other.FRoot, mode);
  return Ok;
}

Status Region::CombineWith(const Region* region, CombineMode mode) {
  if (!region) {
    FLastStatus = InvalidParameter;
    return InvalidParameter;
  }
  return Combine(*region, mode);
}

Status Region::Transform(const Matrix* matrix) {
  if (!matrix) {
    FLastStatus = InvalidParameter;
    return InvalidParameter;
  }
  FRoot = TransformNode(FRoot, *matrix);
  return Ok;
}

Status Region::Translate(REAL dx, REAL dy) {
  Matrix m(1, 0, 0, 1, dx, dy);
  return Transform(&m);
}

bool Region::IsInfinite(const Graphics*) const { return FRoot->Kind == NodeKind::Infinite; }

// Emptiness is judged by pixels at one unit per pixel: a rectangle spanning 0.6..1.4 is not an
// Empty node, yet it covers no pixel centre and counts as empty.
bool Region::IsEmpty(const Graphics*) const {
  if (FRoot->Kind == NodeKind::Empty) return true;
  if (FRoot->Kind == NodeKind::Infinite) return false;
  cairo_region_t* r = Rasterize(LimitsOf(Bounds(FRoot)));
  bool empty = cairo_region_is_empty(r);
  cairo_region_destroy(r);
  return empty;
}

// Emptiness is checked first because Bounds may overestimate: a path xored with itself covers
// nothing, but Bounds would still return the path's box.
Status Region::GetBounds(RectF* rect, const Graphics*) const {
  if (!rect) {
    FLastStatus = InvalidParameter;
    return InvalidParameter;
  }
  *rect = IsEmpty() ? RectF() : Bounds(FRoot);
  return Ok;
}

bool Region::IsVisible(REAL x, REAL y, const Graphics*) const { return Contains(FRoot, x, y); }

cairo_region_t* Region::Rasterize(const cairo_rectangle_int_t& limits) const {
  return RasterizeNode(FRoot, limits);
}

// Reuses the pixels of an earlier region when this one was derived from it. beforePixels must be
// the rasterisation of before with the same limits; it is copied, not consumed. Roots are compared
// by pointer, so an equal area built separately is rasterised in full.
cairo_region_t* Region::RasterizeFrom(const Region& before, const cairo_region_t* beforePixels,
                                      const cairo_rectangle_int_t& limits) const {
  if (FRoot == before.FRoot) return cairo_region_copy(beforePixels);
  // one combination with the region before: only the new operand is rasterised
  if (FRoot->Kind == NodeKind::Combine && FRoot->Left == before.FRoot)
    return RegionCombinePixels(cairo_region_copy(beforePixels), RasterizeNode(FRoot->Right, limits),
                               FRoot->Mode);
  return RasterizeNode(FRoot, limits);
}

// On entry *count is the capacity of rects, on return the number of rectangles needed. It is also
// set when the buffer is too small, in which case rects is left untouched, so a caller can enlarge
// it and call again.
Status Region::GetRegionScans(const Matrix* matrix, RectF* rects, INT* count) const {
  if (!rects || !count) {
    FLastStatus = InvalidParameter;
    return InvalidParameter;
  }
  // The matrix is applied to a copy, so this region keeps its own root.
  Region r(*this);
  if (matrix) r.Transform(matrix);
  cairo_region_t* px = r.Rasterize(LimitsOf(Bounds(r.FRoot)));
  int n = cairo_region_num_rectangles(px);
  Status s = Ok;
  if (n > *count) {
    s = InsufficientBuffer;
  } else {
    for (int i = 0; i < n; ++i) {
      cairo_rectangle_int_t c;
      cairo_region_get_rectangle(px, i, &c);
      rects[i] = RectF(REAL(c.x), REAL(c.y), REAL(c.width), REAL(c.height));
    }
  }
  *count = n;
  cairo_region_destroy(px);
  return s;
}

}  // namespace Gdiplus
