// Device contexts: creation, saved states, modes, mapping and capabilities.

#include <cmath>

#include "platform/gdi/GdiInternal.h"

namespace gdi {
namespace detail {

// Defined in GdiObjects.cpp and declared by hand here instead of in the shared header, so the two
// signatures have to be changed together.
std::shared_ptr<Bitmap> NewDefaultBitmap();

// Device pixels for one logical unit. Outside MM_ANISOTROPIC the extents are ignored, and a zero
// window extent gives 1 instead of a division by zero. A viewport extent of 200 over a window
// extent of 100 gives 2; extents of opposite sign give a negative scale, which mirrors the axis.
double DC::ScaleX() const {
  if (S.MapMode != MM_ANISOTROPIC || S.WindowExt.cx == 0) return 1;
  return double(S.ViewportExt.cx) / double(S.WindowExt.cx);
}
double DC::ScaleY() const {
  if (S.MapMode != MM_ANISOTROPIC || S.WindowExt.cy == 0) return 1;
  return double(S.ViewportExt.cy) / double(S.WindowExt.cy);
}
// The window origin is taken off before scaling and the viewport origin added after it. With
// WindowOrg.x 5, a scale of 2 and ViewportOrg.x 3, logical 10 becomes (10 - 5) * 2 + 3 = 13. The
// result stays fractional; LPtoDP does its own rounding.
double DC::DX(double x) const { return (x - S.WindowOrg.x) * ScaleX() + S.ViewportOrg.x; }
double DC::DY(double y) const { return (y - S.WindowOrg.y) * ScaleY() + S.ViewportOrg.y; }

}  // namespace detail

using namespace detail;

// The handle passed in is not read. The new context starts on its own 1 by 1 bitmap, so it reports
// a size of one pixel until a larger bitmap is selected. CurBitmap has to be set here because
// GetDeviceCaps dereferences it without a test.
HDC CreateCompatibleDC(HDC) {
  auto dc = std::make_shared<DC>();
  dc->DefaultBitmap = NewDefaultBitmap();
  Register(dc->DefaultBitmap);  // SelectObject gives its handle back
  dc->S.CurBitmap = dc->DefaultBitmap;
  dc->S.CurPen = As<Pen>(GetStockObject(BLACK_PEN), OBJ_PEN);
  dc->S.CurBrush = As<Brush>(GetStockObject(WHITE_BRUSH), OBJ_BRUSH);
  dc->S.CurFont = As<Font>(GetStockObject(DEFAULT_GUI_FONT), OBJ_FONT);
  return Register(dc);
}

BOOL DeleteDC(HDC h) {
  auto dc = DCOf(h);
  if (!dc) return FALSE;
  // Selected objects live on in their own handles.
  Unregister(dc->DefaultBitmap->Handle);
  // Only the table's reference goes here; the local pointer keeps the context alive until the
  // function returns.
  Unregister(h);
  return TRUE;
}

// Levels count from 1, which leaves 0 free to mean failure. The copied state shares ownership of
// the selected objects, so they outlive a DeleteObject made before the matching RestoreDC.
int SaveDC(HDC h) {
  auto dc = DCOf(h);
  if (!dc) return 0;
  dc->Saved.push_back(dc->S);
  return int(dc->Saved.size());
}

BOOL RestoreDC(HDC h, int saved) {
  auto dc = DCOf(h);
  if (!dc) return FALSE;
  int n = int(dc->Saved.size());
  // A negative number counts back from the newest level: with three saved, -1 gives 3 and -3 gives
  // 1, while -4 gives 0 and is refused below, as is a plain 0.
  int level = saved < 0 ? n + 1 + saved : saved;
  if (level < 1 || level > n) return FALSE;
  dc->S = dc->Saved[size_t(level - 1)];
  // The restored level goes along with those above it. Restoring level 2 of 3 leaves one, so the
  // next SaveDC returns 2 again.
  dc->Saved.resize(size_t(level - 1));
  return TRUE;
}

int GetDeviceCaps(HDC h, int index) {
  auto dc = DCOf(h);
  if (!dc) return 0;
  const Bitmap& b = *dc->S.CurBitmap;
  // A context with a vector surface reports that surface's resolution; the others use 96.
  const int dpi = dc->Vector ? dc->Vector->Dpi : 96;
  switch (index) {
    case TECHNOLOGY:
      return DT_RASDISPLAY;
    case HORZRES:
      return b.Width;
    case VERTRES:
      return b.Height;
    case HORZSIZE:
      // Pixels to millimetres, at 25.4 to the inch: 960 pixels at 96 dpi give 254.
      return int(std::lround(b.Width * 25.4 / dpi));
    case VERTSIZE:
      return int(std::lround(b.Height * 25.4 / dpi));
    case BITSPIXEL:
      return b.Bpp;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return -1;
    case RASTERCAPS:
      return RC_BITBLT | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return dpi;
    case SHADEBLENDCAPS:
      return SB_CONST_ALPHA | SB_PIXEL_ALPHA;
    default:
      return 0;
  }
}

namespace {

// Sets one state value and gives the old one; `fail` for a bad handle.
template <class T, class V>
T SetField(HDC h, T State::*field, V value, T fail) {
  auto dc = DCOf(h);
  if (!dc) return fail;
  T old = dc->S.*field;
  dc->S.*field = T(value);
  return old;
}
template <class T>
T GetField(HDC h, T State::*field, T fail) {
  auto dc = DCOf(h);
  return dc ? dc->S.*field : fail;
}

}  // namespace

COLORREF SetDCBrushColor(HDC h, COLORREF c) {
  return SetField(h, &State::DCBrushColor, c, CLR_INVALID);
}
COLORREF SetDCPenColor(HDC h, COLORREF c) {
  return SetField(h, &State::DCPenColor, c, CLR_INVALID);
}
COLORREF SetBkColor(HDC h, COLORREF c) { return SetField(h, &State::BkColor, c, CLR_INVALID); }
COLORREF GetBkColor(HDC h) { return GetField(h, &State::BkColor, CLR_INVALID); }
COLORREF SetTextColor(HDC h, COLORREF c) { return SetField(h, &State::TextColor, c, CLR_INVALID); }
int GetBkMode(HDC h) { return GetField(h, &State::BkMode, 0); }
int GetMapMode(HDC h) { return GetField(h, &State::MapMode, 0); }
// Zero is a valid alignment (left and top), so a bad handle needs a different failure value. The
// character extra below has the same need, as 0 is its default.
UINT GetTextAlign(HDC h) { return GetField(h, &State::TextAlign, UINT(GDI_ERROR_INT)); }
int GetTextCharacterExtra(HDC h) { return GetField(h, &State::CharExtra, int(0x80000000)); }

// The accepted operations start at 1, so a returned 0 can only mean failure. The mode setters
// below rely on the same thing.
int SetROP2(HDC h, int rop) {
  if (rop < R2_BLACK || rop > R2_WHITE) return 0;
  return SetField(h, &State::Rop2, rop, 0);
}
int SetBkMode(HDC h, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return SetField(h, &State::BkMode, mode, 0);
}
int SetArcDirection(HDC h, int d) {
  if (d != AD_COUNTERCLOCKWISE && d != AD_CLOCKWISE) return 0;
  return SetField(h, &State::ArcDirection, d, 0);
}
int SetGraphicsMode(HDC h, int mode) {
  if (mode != GM_COMPATIBLE && mode != GM_ADVANCED) return 0;
  return SetField(h, &State::GraphicsMode, mode, 0);
}
UINT SetTextAlign(HDC h, UINT align) {
  return SetField(h, &State::TextAlign, align, UINT(GDI_ERROR_INT));
}
int SetTextCharacterExtra(HDC h, int extra) {
  return SetField(h, &State::CharExtra, extra, int(0x80000000));
}
int SetMapMode(HDC h, int mode) {
  if (mode != MM_TEXT && mode != MM_ANISOTROPIC) return 0;
  return SetField(h, &State::MapMode, mode, 0);
}

namespace {

// A zero extent is refused in every mapping mode, before the old value is written, so ScaleX and
// ScaleY are not handed one from here. Origins have no such limit and go through SetOrg.
BOOL SetPair(HDC h, SIZE State::*field, int x, int y, SIZE* old, bool extent) {
  auto dc = DCOf(h);
  if (!dc || (extent && (x == 0 || y == 0))) return FALSE;
  // Filled in before the mode test, so the caller gets the current extent even when the call then
  // changes nothing and still returns TRUE.
  if (old) *old = dc->S.*field;
  // Extents change only in the anisotropic mode, as the platform has it.
  if (extent && dc->S.MapMode != MM_ANISOTROPIC) return TRUE;
  (dc->S.*field).cx = x;
  (dc->S.*field).cy = y;
  return TRUE;
}
BOOL SetOrg(HDC h, POINT State::*field, int x, int y, POINT* old) {
  auto dc = DCOf(h);
  if (!dc) return FALSE;
  if (old) *old = dc->S.*field;
  (dc->S.*field).x = x;
  (dc->S.*field).y = y;
  return TRUE;
}

}  // namespace

BOOL SetWindowExtEx(HDC h, int x, int y, SIZE* old) {
  return SetPair(h, &State::WindowExt, x, y, old, true);
}
BOOL SetViewportExtEx(HDC h, int x, int y, SIZE* old) {
  return SetPair(h, &State::ViewportExt, x, y, old, true);
}
BOOL SetWindowOrgEx(HDC h, int x, int y, POINT* old) {
  return SetOrg(h, &State::WindowOrg, x, y, old);
}
BOOL SetViewportOrgEx(HDC h, int x, int y, POINT* old) {
  return SetOrg(h, &State::ViewportOrg, x, y, old);
}

BOOL LPtoDP(HDC h, POINT* p, int count) {
  auto dc = DCOf(h);
  if (!dc || !p || count < 0) return FALSE;
  for (int i = 0; i < count; ++i) {
    // Converted in place; lround takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes
    // -3.
    p[i].x = LONG(std::lround(dc->DX(p[i].x)));
    p[i].y = LONG(std::lround(dc->DY(p[i].y)));
  }
  return TRUE;
}

}  // namespace gdi
