/*
 * Keeps a Graphics aimed at either an owned Cairo image surface or a bitmap's pixels, and passes
 * clearing, transformations, saved states and clipping on to it. ResizeBuffer makes the owned
 * surface and InstallBuffer swaps it in, while the bitmap constructor reaches its target through
 * the wrapper in the bitmap's handle. ApplyGraphicsSettings follows each newly made Graphics and
 * gives it the stored FMatrix, so a resize keeps the matrix last set. FGraphics may be null, and
 * the matrix, clip and save calls then leave drawing alone.
 */
#include "canvas/zr_canvas_gdiplus.h"

#include <algorithm>
#include <cmath>

#include "canvas/zr_canvas_buffer.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_pixels.h"

using namespace Gdiplus;

namespace {

std::unique_ptr<TzrCanvas> CreateBufferedGdiPlus(int AWidth, int AHeight) {
  return std::make_unique<TzrCanvasGdiPlus>(AWidth, AHeight);
}

std::unique_ptr<TzrCanvas> CreateGdiPlusOnBitmap(TzrBitmap* ABitmap) {
  return std::make_unique<TzrCanvasGdiPlus>(ABitmap);
}

const TzrCanvasClassRec kGdiPlusClass = {"TzrCanvasGdiPlus", &CreateBufferedGdiPlus,
                                         &CreateGdiPlusOnBitmap,
                                         &TzrCanvasGdiPlus::GetBitmapScanline};

// Left and top truncated, right and bottom one pixel further.
struct TPixelRect {
  int X0, Y0, X1, Y1;
};

}  // namespace

TzrCanvasClass TzrCanvasGdiPlus::ClassRef() { return &kGdiPlusClass; }

// ---------------------------------------------------------------- life

TzrCanvasGdiPlus::TzrCanvasGdiPlus(int AWidth, int AHeight) {
  // FBuffered has to be set first, because ResizeBuffer reads it to choose between making a
  // surface and drawing on the context in FHandle.
  FBuffered = true;
  ResizeBuffer(AWidth, AHeight);
  MakeGdiObjects();
  FFontScale = 1.0f;
}

TzrCanvasGdiPlus::TzrCanvasGdiPlus(TzrBitmap* ABitmap) : TzrCanvas(ABitmap) {
  FBitmap = ABitmap;
  // This puts the wrapper into the bitmap's handle, where BitmapHandle looks for it on the next
  // line.
  UpdateBitmapHandle(ABitmap);
  if (Bitmap* image = BitmapHandle(ABitmap)) {
    FGraphics = std::make_unique<Graphics>(image);
    // A Graphics without a context is dropped at once, so later code needs no test beyond a null
    // FGraphics.
    if (!FGraphics->Context()) FGraphics.reset();
  }
  if (FGraphics) ApplyGraphicsSettings(false);
  MakeGdiObjects();
  // The scale brings sizes back to 96 dots per inch: 1 at 96 and 0.5 at 192.
  if (FGraphics) FFontScale = 96.0f / FGraphics->GetDpiX();
}

TzrCanvasGdiPlus::~TzrCanvasGdiPlus() {
  FFontCollection.reset();
  FGraphics.reset();
  FGPFamily.reset();
  FGPBrush.reset();
  FGPPenBrush.reset();
  FGPPen.reset();
  FreeBuffer();
}

void TzrCanvasGdiPlus::MakeGdiObjects() {
  FGPPen = std::make_unique<Pen>(Color(0xFF000000), 1.0f);
  FGPPenBrush = std::make_unique<SolidBrush>(Color(0xFF000000));
  FGPBrush = std::make_unique<SolidBrush>(Color(0xFFFFFFFF));
  FGPFamily = std::make_unique<FontFamily>(std::string("Tahoma"));
}

void TzrCanvasGdiPlus::ApplyGraphicsSettings(bool Buffered) {
  FGraphics->SetSmoothingMode(SmoothingModeHighQuality);
  // The bitmap constructor passes false and so leaves interpolation and compositing at the
  // defaults of its Graphics.
  if (Buffered) FGraphics->SetInterpolationMode(InterpolationModeHighQuality);
  // The half offset puts pixel edges on whole coordinates, so a rectangle from 0 to 1 covers
  // exactly one pixel.
  FGraphics->SetPixelOffsetMode(PixelOffsetModeHalf);
  if (Buffered) FGraphics->SetCompositingMode(CompositingModeSourceOver);
  FGraphics->SetTextContrast(2);
  // the graphics shows the canvas's matrix from the start
  SetMatrix(FMatrix);
}

// A transformation without an inverse, such as a scale of 0, flattens shapes to a line or a point,
// so there would be nothing to fill.
bool TzrCanvasGdiPlus::CanDraw() const {
  if (!FGraphics) return false;
  Matrix world;
  FGraphics->GetTransform(&world);
  return world.IsInvertible();
}

// ---------------------------------------------------------------- buffer

void TzrCanvasGdiPlus::FreeBuffer() {
  // The Graphics draws on the surface, so it goes before the surface is destroyed.
  FGraphics.reset();
  // An unbuffered canvas keeps FHandle, which ResizeBuffer needs to build the next Graphics.
  if (!FBuffered) return;
  if (FMemoryDC) cairo_destroy(FMemoryDC);
  if (FBufferHandle) cairo_surface_destroy(FBufferHandle);
  FMemoryDC = nullptr;
  FBufferHandle = nullptr;
  FBufferBits = nullptr;
  FHandle = 0;
}

void TzrCanvasGdiPlus::InstallBuffer(cairo_surface_t* Surface, int AWidth, int AHeight) {
  cairo_t* dc = cairo_create(Surface);
  auto graphics = std::make_unique<Graphics>(Surface);
  // Both new objects are tested before any member changes, so the exception leaves the canvas as
  // it was.
  if (cairo_status(dc) != CAIRO_STATUS_SUCCESS || !graphics->Context()) {
    graphics.reset();
    cairo_destroy(dc);
    cairo_surface_destroy(Surface);
    throw Exception("Can't create compatible DC");
  }
  // FreeBuffer nulls the handle, context and pixel members, so it has to run before the new ones
  // are stored.
  FreeBuffer();
  FWidth = AWidth;
  FHeight = AHeight;
  FResized = true;
  FBufferHandle = Surface;
  FMemoryDC = dc;
  FHandle = reinterpret_cast<TzrHandle>(dc);
  // This points into the surface's own memory and is valid as long as the surface lives.
  FBufferBits = reinterpret_cast<TzrColor*>(cairo_image_surface_get_data(Surface));
  FGraphics = std::move(graphics);
  ApplyGraphicsSettings(true);
  FFontScale = 96.0f / FGraphics->GetDpiX();
}

void TzrCanvasGdiPlus::ResizeBuffer(int AWidth, int AHeight) {
  if (AWidth == FWidth && AHeight == FHeight) return;
  // A side of zero or less becomes 1, so a request for 0 x 20 makes a 1 x 20 buffer.
  const int w = std::max(AWidth, 1), h = std::max(AHeight, 1);
  if (!FBuffered) {
    FreeBuffer();
    FWidth = w;
    FHeight = h;
    FResized = true;
    // an unbuffered canvas draws on the image surface of the context it was given
    auto* dc = reinterpret_cast<cairo_t*>(FHandle);
    if (!dc) return;
    FGraphics = std::make_unique<Graphics>(cairo_get_target(dc));
    if (!FGraphics->Context()) return FGraphics.reset();
    ApplyGraphicsSettings(true);
    FFontScale = 96.0f / FGraphics->GetDpiX();
    return;
  }
  // the new buffer is made before the old one goes, so a failure keeps the old
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // Pixels are addressed as one run of Width x Height values, so rows can't have padding: a width
  // of 5 has to give a stride of 20 bytes.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_image_surface_get_stride(surface) != 4 * w) {
    cairo_surface_destroy(surface);
    throw Exception("Can't allocate the DIB handle");
  }
  InstallBuffer(surface, w, h);
}

void TzrCanvasGdiPlus::FlushBuffer(int X, int Y, TzrHandle DC) {
  if (!FBufferHandle || !DC) return;
  FlushBufferRect(X, Y, DC, zrRect(0, 0, float(FWidth - 1), float(FHeight - 1)));
}

void TzrCanvasGdiPlus::FlushBufferRect(int X, int Y, TzrHandle DC, const TzrRect& ARect) {
  if (!FBufferHandle || !DC) return;
  zrFlushBufferRect(FBufferHandle, X, Y, reinterpret_cast<cairo_t*>(DC), ARect);
}

void TzrCanvasGdiPlus::Clear(TzrColor Color) {
  if (!FGraphics) return;
  // The parameter hides the type of the same name, hence the qualified Gdiplus::Color.
  FGraphics->Clear(Gdiplus::Color(Color));
}

void TzrCanvasGdiPlus::ClearRect(const TzrRect& ARect, TzrColor AColor) {
  TzrColor* bits = FBufferBits;
  int width = FWidth, height = FHeight;
  cairo_surface_t* surface = FBufferHandle;
  if (!FBuffered) {
    // a bitmap canvas writes into the bitmap's own pixels
    if (!FBitmap || !FBitmap->GetStartLine()) return;
    bits = FBitmap->GetStartLine();
    width = FBitmap->GetWidth();
    height = FBitmap->GetHeight();
    Bitmap* image = BitmapHandle(FBitmap);
    surface = image ? image->Surface() : nullptr;
  }
  if (!bits) return;
  // Left and top are cut to whole pixels, while right and bottom go to the nearest one, with
  // halves to the even number by default. A span from 1.7 to 4.6 fills columns 1 to 4, as x1 is 5
  // and exclusive.
  int x0 = std::max(0, int(std::trunc(ARect.Left)));
  int y0 = std::max(0, int(std::trunc(ARect.Top)));
  int x1 = std::min(width, int(std::nearbyint(ARect.Right)));
  int y1 = std::min(height, int(std::nearbyint(ARect.Bottom)));
  // Reversed or outlying rectangles become empty instead of negative: a right edge of -5 is raised
  // to x0, which is 0.
  y1 = std::max(y1, y0);
  x1 = std::max(x1, x0);
  if (x1 < 0 || x0 > width || y0 > height) return;
  // Cairo has to finish pending drawing before its pixels are written directly, and be told
  // afterwards that they changed.
  if (surface) cairo_surface_flush(surface);
  zrFillLongwordRect(bits, width, height, x0, y0, x1, y1, AColor);
  if (surface) cairo_surface_mark_dirty(surface);
}

PzrColorArray TzrCanvasGdiPlus::GetBitmapScanline(TzrBitmap* Bitmap, int Y) {
  if (!Bitmap || !Bitmap->GetStartLine() || Y < 0 || Y >= Bitmap->GetHeight()) return nullptr;
  // Rows follow each other without gaps, so row 3 of a bitmap 10 wide starts at pixel 30.
  return Bitmap->GetStartLine() + size_t(Y) * size_t(Bitmap->GetWidth());
}

// ---------------------------------------------------------------- matrix and state

namespace {

Matrix ToGdiMatrix(const TzrMatrix& M) {
  Matrix m(M.m11, M.m12, M.m21, M.m22, M.m31, M.m32);
  // The layer matrix has six values and no third column, so a non-zero m13 or m23 goes in as a
  // shear applied first.
  if (M.m13 != 0 || M.m23 != 0) m.Shear(M.m13, M.m23, MatrixOrderPrepend);
  return m;
}

}  // namespace

void TzrCanvasGdiPlus::SetMatrix(const TzrMatrix& M) {
  // Stored even without a Graphics, so that one made later picks it up.
  FMatrix = M;
  if (!FGraphics) return;
  Matrix m = ToGdiMatrix(M);
  FGraphics->SetTransform(&m);
}

void TzrCanvasGdiPlus::MultyMatrix(const TzrMatrix& M) {
  if (!FGraphics) return;
  Matrix m = ToGdiMatrix(M);
  // Prepending makes M act on the coordinates before the current transformation does. FMatrix is
  // not changed.
  FGraphics->MultiplyTransform(&m, MatrixOrderPrepend);
}

// The token is an index into FSaveData, and restored entries are reused: with entries 0 to 2 in
// use and 1 restored, the next save returns 1. A token therefore stops being valid once it is
// restored.
uint32_t TzrCanvasGdiPlus::SaveCanvas() {
  if (!FGraphics) return zrNoState;
  auto free = std::find_if(FSaveData.begin(), FSaveData.end(),
                           [](const TzrSaveData& d) { return d.Index == zrNoState; });
  // Growing the vector can move its elements, so the iterator is taken again from emplace.
  if (free == FSaveData.end()) free = FSaveData.emplace(FSaveData.end());
  TzrSaveData& d = *free;
  d.Index = FGraphics->Save();
  StoreDrawingState(d);
  return uint32_t(free - FSaveData.begin());
}

void TzrCanvasGdiPlus::RestoreCanvas(uint32_t AState) {
  if (!FGraphics || AState >= FSaveData.size()) return;
  TzrSaveData& d = FSaveData[AState];
  if (d.Index == zrNoState) return;  // restored before: its copies are gone
  FGraphics->Restore(d.Index);
  d.Index = zrNoState;
  TakeBackDrawingState(d);
}

// ---------------------------------------------------------------- clip

void TzrCanvasGdiPlus::SetClipRects(const std::vector<TzrRect>& ARects) {
  if (!FGraphics) return;
  Region region;
  // A new region covers the whole plane, and joining rectangles to that would clip nothing.
  // Starting empty also means that an empty list blocks all drawing.
  region.MakeEmpty();
  for (const TzrRect& r : ARects) region.Union(ToRectF(r));
  FGraphics->SetClip(&region, CombineModeReplace);
}

void TzrCanvasGdiPlus::IntersectClipRect(const TzrRect& ARect) {
  if (FGraphics) FGraphics->SetClip(ToRectF(ARect), CombineModeIntersect);
}

void TzrCanvasGdiPlus::ExcludeClipRect(const TzrRect& ARect) {
  if (FGraphics) FGraphics->SetClip(ToRectF(ARect), CombineModeExclude);
}

void TzrCanvasGdiPlus::ResetClipRect() {
  if (FGraphics) FGraphics->ResetClip();
}
