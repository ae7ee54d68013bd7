// Regions as pixel sets, the coverage canvas and the clip region of a DC.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/gdi/GdiInternal.h"

namespace gdi {
namespace detail {

// A full mask carries no coverage bytes, so its size alone decides; otherwise one byte other than
// 0 is enough, and a mask without bytes counts as empty.
bool Mask::Empty() const {
  if (Full) return W <= 0 || H <= 0;
  return std::none_of(A.begin(), A.end(), [](uint8_t v) { return v != 0; });
}

// Shrinks the box to the covered pixels and turns a mask without any into a default Mask.
// Complexity and EqualRgn depend on this: the first tests W for 0, the second compares boxes
// before bytes. A full mask is already tight.
void Mask::Trim() {
  if (W <= 0 || H <= 0) {
    *this = Mask();
    return;
  }
  if (Full) return;
  auto row = [&](int y) { return &A[size_t(y) * size_t(W)]; };
  auto rowCovered = [&](int y) {
    return std::any_of(row(y), row(y) + W, [](uint8_t v) { return v != 0; });
  };
  int t = 0;
  while (t < H && !rowCovered(t)) ++t;
  // Past this point some row is covered, which is what stops the upward search for b at row t at
  // the latest.
  if (t == H) {
    *this = Mask();
    return;
  }
  int b = H - 1;
  while (!rowCovered(b)) --b;
  // Each row only needs looking at outside the columns already found.
  int l = W, r = -1;
  for (int y = t; y <= b; ++y) {
    const uint8_t* p = row(y);
    for (int x = 0; x < l; ++x)
      if (p[x]) {
        l = x;
        break;
      }
    for (int x = W - 1; x > r; --x)
      if (p[x]) {
        r = x;
        break;
      }
  }
  if (l == 0 && t == 0 && r == W - 1 && b == H - 1) return;
  // Built apart from this mask because the row lambda still reads the old A and W while copying.
  Mask m;
  m.X = X + l, m.Y = Y + t, m.W = r - l + 1, m.H = b - t + 1;
  m.A.resize(size_t(m.W) * size_t(m.H));
  for (int y = 0; y < m.H; ++y) std::copy_n(row(y + t) + l, m.W, &m.A[size_t(y) * size_t(m.W)]);
  *this = std::move(m);
}

// Edges are half-open: (2, 3, 5, 4) gives X 2, Y 3, W 3, H 1. Reversed or equal edges give an
// empty mask, so callers put them in order first. No coverage bytes are stored.
Mask RectMask(int l, int t, int r, int b) {
  Mask m;
  if (r <= l || b <= t) return m;
  m.X = l, m.Y = t, m.W = r - l, m.H = b - t;
  m.Full = true;
  return m;
}

// Code that indexes A directly can't take a full mask, so this returns a copy with a 255 written
// out for each pixel.
Mask Dense(const Mask& m) {
  if (!m.Full) return m;
  Mask d = m;
  d.Full = false;
  d.A.assign(size_t(d.W) * size_t(d.H), 255);
  return d;
}

namespace {

// The high bit of each of eight bytes set where the byte is not 0.
uint64_t RegionCoveredBytes(const uint8_t* p) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  // Adding 0x7F to the low seven bits carries into the high bit unless they are 0, and or-ing v
  // catches a byte of 0x80: 0x00 gives 0x7F, 0x01 gives 0x80, 0x80 gives 0xFF. No sum passes 0xFE,
  // so bytes never carry into each other.
  return (((v & kLow7) + kLow7) | v) & ~kLow7;
}

}  // namespace

// Returns a new mask and leaves both inputs alone. RGN_COPY hands back a as it is and two full
// masks intersect as plain rectangles; other results are bytes of 0 or 255, trimmed.
Mask Combine(const Mask& a, const Mask& b, int mode) {
  if (mode == RGN_COPY) return a;
  if (mode == RGN_AND && a.Full && b.Full)
    return RectMask(std::max(a.X, b.X), std::max(a.Y, b.Y), std::min(a.X + a.W, b.X + b.W),
                    std::min(a.Y + a.H, b.Y + b.H));
  // Recurses once at most, since neither mask is full after Dense.
  if (a.Full || b.Full) return Combine(Dense(a), Dense(b), mode);
  // The box the result can cover: both masks' for an intersection, the
  // first one's for a difference, else their union.
  int l = std::min(a.W ? a.X : b.X, b.W ? b.X : a.X);
  // A mask without pixels doesn't lend its origin: if a starts at row 10 and b is empty, t is 10
  // whatever b.Y holds. Spare room on the far sides is cut by Trim.
  int t = std::min(a.H ? a.Y : b.Y, b.H ? b.Y : a.Y);
  int r = std::max(a.X + a.W, b.X + b.W), bt = std::max(a.Y + a.H, b.Y + b.H);
  if (mode == RGN_AND) {
    l = std::max(a.X, b.X), t = std::max(a.Y, b.Y);
    r = std::min(a.X + a.W, b.X + b.W), bt = std::min(a.Y + a.H, b.Y + b.H);
  } else if (mode == RGN_DIFF) {
    // Nothing outside a can survive a difference, however far b reaches.
    l = a.X, t = a.Y, r = a.X + a.W, bt = a.Y + a.H;
  }
  Mask m;
  if (r <= l || bt <= t) return m;
  m.X = l, m.Y = t, m.W = r - l, m.H = bt - t;
  m.A.assign(size_t(m.W) * size_t(m.H), 0);
  if (mode == RGN_AND) {
    // The box lies inside both masks, so their rows are read straight.
    for (int y = t; y < bt; ++y) {
      const uint8_t* pa = &a.A[size_t(y - a.Y) * size_t(a.W) + size_t(l - a.X)];
      const uint8_t* pb = &b.A[size_t(y - b.Y) * size_t(b.W) + size_t(l - b.X)];
      uint8_t* out = &m.A[size_t(y - t) * size_t(m.W)];
      int i = 0;
      for (; m.W - i >= 8; i += 8) {
        const uint64_t both = RegionCoveredBytes(pa + i) & RegionCoveredBytes(pb + i);
        // Moves each high bit down to make a byte of 0 or 1, then multiplies it to 0 or 255. With
        // 0x40 in a and 0x01 in b, both holds 0x80, which becomes 0x01 and then 0xFF.
        const uint64_t full = (both >> 7) * 0xFF;
        std::memcpy(out + i, &full, sizeof full);
      }
      // The last columns, fewer than eight, go singly, as an eight-byte read or write could run
      // past the end of the row.
      for (; i < m.W; ++i) out[i] = pa[i] && pb[i] ? 255 : 0;
    }
    m.Trim();
    return m;
  }
  for (int y = t; y < bt; ++y) {
    // Here the box can reach beyond either mask, so pixels are looked up through MaskRow and not
    // by a raw index.
    const MaskRow ra(a, y), rb(b, y);
    uint8_t* out = &m.A[size_t(y - t) * size_t(m.W)];
    for (int x = l; x < r; ++x) {
      bool in1 = ra.At(x) != 0, in2 = rb.At(x) != 0, in = false;
      switch (mode) {
        case RGN_AND:
          in = in1 && in2;
          break;
        case RGN_OR:
          in = in1 || in2;
          break;
        case RGN_XOR:
          in = in1 != in2;
          break;
        case RGN_DIFF:
          in = in1 && !in2;
          break;
      }
      // Only covered pixels are written; the others keep the 0 from assign.
      if (in) out[x - l] = 255;
    }
  }
  m.Trim();
  return m;
}

MaskCanvas::MaskCanvas(int x, int y, int w, int h)
    : X(x), Y(y), W(std::max(w, 0)), H(std::max(h, 0)) {
  Surface = cairo_image_surface_create(CAIRO_FORMAT_A8, W, H);
  Cr = cairo_create(Surface);
  cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE);
  // Lets callers draw in device coordinates: on a canvas with X 10, a point at x 12 lands in
  // column 2.
  cairo_translate(Cr, -X, -Y);
}

MaskCanvas::~MaskCanvas() {
  cairo_destroy(Cr);
  cairo_surface_destroy(Surface);
}

// The box asked for is in device coordinates and is cut to the canvas; without overlap the result
// is an empty mask. The bytes are copied, so the mask outlives the canvas, but they aren't
// trimmed.
Mask MaskCanvas::Take(int x, int y, int w, int h) {
  // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
  cairo_surface_flush(Surface);
  const int l = std::max(x, X), t = std::max(y, Y);
  const int r = std::min(x + w, X + W), b = std::min(y + h, Y + H);
  Mask m;
  if (r <= l || b <= t) return m;
  m.X = l, m.Y = t, m.W = r - l, m.H = b - t;
  m.A.resize(size_t(m.W) * size_t(m.H));
  const uint8_t* data = cairo_image_surface_get_data(Surface);
  const int stride = cairo_image_surface_get_stride(Surface);
  // Surface rows are stride bytes apart, which can exceed the width, while the mask packs its rows
  // tightly. If cairo gives no data, the mask stays all 0.
  for (int row = 0; row < m.H && data; ++row)
    std::copy_n(data + size_t(row + t - Y) * size_t(stride) + size_t(l - X), m.W,
                &m.A[size_t(row) * size_t(m.W)]);
  return m;
}

// Only adds to the context's current path; the caller still has to fill or stroke it.
void EmitPath(cairo_t* cr, const Path& path) {
  for (const PathOp& op : path) {
    switch (op.T) {
      case PathOp::Move:
        cairo_move_to(cr, op.X[0], op.Y[0]);
        break;
      case PathOp::Line:
        cairo_line_to(cr, op.X[0], op.Y[0]);
        break;
      case PathOp::Curve:
        cairo_curve_to(cr, op.X[0], op.Y[0], op.X[1], op.Y[1], op.X[2], op.Y[2]);
        break;
      case PathOp::Close:
        cairo_close_path(cr);
        break;
    }
  }
}

// Without a clip every pixel passes. With one, any coverage other than 0 passes in full.
bool InClip(const DC& dc, int x, int y) { return !dc.S.HasClip || dc.S.Clip.At(x, y) != 0; }

bool NarrowBoxTo(double L, double T, double R, double B, int& x, int& y, int& w, int& h) {
  // Clamped before the conversion because a double beyond the range of int has no defined result.
  const double lim = 1e9;
  const int nl = int(std::floor(std::clamp(L, -lim, lim)));
  const int nt = int(std::floor(std::clamp(T, -lim, lim)));
  const int nr = int(std::ceil(std::clamp(R, -lim, lim)));
  const int nb = int(std::ceil(std::clamp(B, -lim, lim)));
  // Needs the old x and y, so it comes before they are moved.
  const int x1 = std::min(x + w, nr), y1 = std::min(y + h, nb);
  x = std::max(x, nl);
  y = std::max(y, nt);
  w = x1 - x;
  h = y1 - y;
  return w > 0 && h > 0;
}

bool DrawBox(const DC& dc, int& x, int& y, int& w, int& h, bool clipped) {
  const Bitmap& b = *dc.S.CurBitmap;
  x = 0, y = 0, w = b.Width, h = b.Height;
  if (clipped && dc.S.HasClip) {
    const Mask& c = dc.S.Clip;
    // w and h still hold the bitmap's size here. With a bitmap 100 wide and a clip at X -5, W 20,
    // r is 15, x is 0 and w becomes 15.
    int r = std::min(w, c.X + c.W), bt = std::min(h, c.Y + c.H);
    x = std::max(0, c.X), y = std::max(0, c.Y);
    w = r - x, h = bt - y;
  }
  return w > 0 && h > 0;
}

namespace {

std::shared_ptr<Region> RegionOf(HRGN h) { return As<Region>(h, OBJ_REGION); }

HRGN NewRegion(Mask m) {
  auto r = std::make_shared<Region>();
  // EqualRgn compares bytes, so coverage is brought to 0 or 255 first.
  for (auto& v : m.A) v = v ? 255 : 0;
  m.Trim();
  r->Area = std::move(m);
  return Register(r);
}

// Expects a trimmed mask. Two touching rectangles joined into one still have bytes, but none is 0,
// so they count as simple.
int Complexity(const Mask& m) {
  if (m.W == 0) return NULLREGION;
  if (m.Full) return SIMPLEREGION;
  const bool full = std::memchr(m.A.data(), 0, m.A.size()) == nullptr;
  return full ? SIMPLEREGION : COMPLEXREGION;
}

Mask FillShape(int l, int t, int r, int b, const Path& path, int rule) {
  // Leaves a pixel of margin on each side, and accepts swapped edges: 2 to 6 gives a canvas from 1
  // to 7.
  MaskCanvas mc(std::min(l, r) - 1, std::min(t, b) - 1, std::abs(r - l) + 2, std::abs(b - t) + 2);
  EmitPath(mc.Cr, path);
  cairo_set_fill_rule(mc.Cr, rule == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(mc.Cr);
  return mc.Take();
}

}  // namespace

Path EllipsePath(double l, double t, double r, double b);
Path RoundRectPath(double l, double t, double r, double b, double w, double h);

}  // namespace detail

using namespace detail;

HRGN CreateRectRgn(int l, int t, int r, int b) {
  // A rectangle's pixels are all covered already: nothing to round or trim.
  auto region = std::make_shared<Region>();
  // RectMask would take swapped corners as empty, so they are sorted; equal edges still give a
  // valid handle to an empty region.
  region->Area = RectMask(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
  return Register(region);
}

HRGN CreateEllipticRgn(int l, int t, int r, int b) {
  return NewRegion(FillShape(l, t, r, b, EllipsePath(l, t, r, b), ALTERNATE));
}

HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
  return NewRegion(FillShape(l, t, r, b, RoundRectPath(l, t, r, b, w, h), ALTERNATE));
}

HRGN CreatePolygonRgn(const POINT* p, int count, int mode) {
  if (!p || count < 3 || (mode != ALTERNATE && mode != WINDING)) return nullptr;
  Path path;
  // The box grows with the points as the path is built, since FillShape needs it to size the
  // canvas.
  int l = p[0].x, t = p[0].y, r = l, b = t;
  for (int i = 0; i < count; ++i) {
    path.push_back({i ? PathOp::Line : PathOp::Move, {double(p[i].x)}, {double(p[i].y)}});
    l = std::min<int>(l, p[i].x), r = std::max<int>(r, p[i].x);
    t = std::min<int>(t, p[i].y), b = std::max<int>(b, p[i].y);
  }
  path.push_back({PathOp::Close, {}, {}});
  return NewRegion(FillShape(l, t, r, b, path, mode));
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
  auto d = RegionOf(dst), ra = RegionOf(a);
  // A copy ignores b, so a stands in for it and passes the check below.
  auto rb = mode == RGN_COPY ? ra : RegionOf(b);
  if (!d || !ra || !rb || mode < RGN_AND || mode > RGN_COPY) return RGN_ERROR;
  // Combine finishes its result before the assignment, so dst may be the same region as a or b.
  d->Area = Combine(ra->Area, rb->Area, mode);
  return Complexity(d->Area);
}

int GetRgnBox(HRGN h, RECT* box) {
  auto r = RegionOf(h);
  if (!r || !box) return RGN_ERROR;
  const Mask& m = r->Area;
  *box = m.W ? RECT{m.X, m.Y, m.X + m.W, m.Y + m.H} : RECT{};
  return Complexity(m);
}

BOOL PtInRegion(HRGN h, int x, int y) {
  auto r = RegionOf(h);
  return r && r->Area.At(x, y) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN a, HRGN b) {
  auto ra = RegionOf(a), rb = RegionOf(b);
  if (!ra || !rb) return FALSE;
  const Mask &x = ra->Area, &y = rb->Area;
  if (x.X != y.X || x.Y != y.Y || x.W != y.W || x.H != y.H) return FALSE;
  if (x.Full && y.Full) return TRUE;
  // Dense lets a full rectangle equal the same rectangle held as bytes; equal boxes make both
  // arrays the same length.
  return Dense(x).A == Dense(y).A ? TRUE : FALSE;
}

int OffsetRgn(HRGN h, int x, int y) {
  auto r = RegionOf(h);
  if (!r) return RGN_ERROR;
  // Coverage is stored relative to the box, so moving the origin moves the whole region.
  r->Area.X += x;
  r->Area.Y += y;
  return Complexity(r->Area);
}

int GetClipRgn(HDC h, HRGN rgn) {
  auto dc = DCOf(h);
  auto r = RegionOf(rgn);
  if (!dc || !r) return -1;
  // Returns 0 with rgn untouched when no clip is set, which differs from 1 with an empty clip.
  if (!dc->S.HasClip) return 0;
  r->Area = dc->S.Clip;
  return 1;
}

int ExtSelectClipRgn(HDC h, HRGN rgn, int mode) {
  auto dc = DCOf(h);
  if (!dc || mode < RGN_AND || mode > RGN_COPY) return RGN_ERROR;
  // A null region removes the clip, and is accepted with RGN_COPY only.
  if (!rgn) {
    if (mode != RGN_COPY) return RGN_ERROR;
    dc->S.HasClip = false;
    dc->S.Clip = Mask();
    dc->S.ClipRects.reset();
    return SIMPLEREGION;
  }
  auto r = RegionOf(rgn);
  if (!r) return RGN_ERROR;
  const Bitmap& b = *dc->S.CurBitmap;
  // With no clip yet, the whole bitmap stands in, so RGN_DIFF cuts a hole in the full drawing
  // area.
  Mask current = dc->S.HasClip ? dc->S.Clip : RectMask(0, 0, b.Width, b.Height);
  dc->S.Clip = mode == RGN_COPY ? r->Area : Combine(current, r->Area, mode);
  dc->S.HasClip = true;
  dc->S.ClipRects.reset();
  return Complexity(dc->S.Clip);
}

int SelectClipRgn(HDC h, HRGN rgn) { return ExtSelectClipRgn(h, rgn, RGN_COPY); }

namespace {

// Turns logical corners into device pixels; a mapping that flips an axis is harmless because
// CreateRectRgn sorts the edges.
int ClipWithRect(HDC h, int l, int t, int r, int b, int mode) {
  auto dc = DCOf(h);
  if (!dc) return RGN_ERROR;
  int x0 = int(std::lround(dc->DX(l))), y0 = int(std::lround(dc->DY(t)));
  int x1 = int(std::lround(dc->DX(r))), y1 = int(std::lround(dc->DY(b)));
  HRGN rgn = CreateRectRgn(x0, y0, x1, y1);
  int result = ExtSelectClipRgn(h, rgn, mode);
  // The DC keeps its own copy of the area, so the temporary region can go.
  DeleteObject(rgn);
  return result;
}

}  // namespace

int IntersectClipRect(HDC h, int l, int t, int r, int b) {
  return ClipWithRect(h, l, t, r, b, RGN_AND);
}
int ExcludeClipRect(HDC h, int l, int t, int r, int b) {
  return ClipWithRect(h, l, t, r, b, RGN_DIFF);
}

int GetClipBox(HDC h, RECT* box) {
  auto dc = DCOf(h);
  if (!dc || !box) return RGN_ERROR;
  int x, y, w, hh;
  // With nothing left to draw on, the caller gets a zeroed box; otherwise right and bottom lie one
  // past the last pixel.
  if (!DrawBox(*dc, x, y, w, hh)) {
    *box = RECT{};
    return NULLREGION;
  }
  *box = RECT{x, y, x + w, y + hh};
  return dc->S.HasClip ? Complexity(dc->S.Clip) : SIMPLEREGION;
}

}  // namespace gdi
