// The Direct2D canvas: shared factories, construction, render target,
// buffer, scene, matrix, saved states and clipping.
#include "canvas/zr_canvas_d2d.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "canvas/zr_canvas_buffer.h"
#include "canvas/zr_d2d_unit.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_intf.h"

// Draws a canvas through Direct2D interfaces into one of three places: a window, a memory buffer
// with a Cairo context over it, or a bitmap whose pixels are copied in and back out. BeginScene
// makes the render target if there is none, the drawing calls use it, and EndScene closes the
// frame and drops the target when Direct2D asks for a new one. Clips live as layers on the target:
// SetClipRects keeps one for the frame, while the other clip calls add theirs to the state last
// saved by SaveCanvas, and RestoreCanvas pops them. All canvases share one set of factories,
// counted by their users.
std::shared_ptr<ID2D1Factory> SharedD2DFactory;
std::shared_ptr<IDWriteFactory> SharedDWriteFactory;
std::shared_ptr<IWICImagingFactory> SharedWICFactory;
// Canvases alive now; the factories go when this falls to 0.
int32_t D2DFactoryUsers = 0;

namespace {

std::unique_ptr<TzrCanvas> CreateBufferedD2D(int AWidth, int AHeight) {
  return std::make_unique<TzrCanvasD2D>(AWidth, AHeight);
}

std::unique_ptr<TzrCanvas> CreateD2DOnBitmap(TzrBitmap* ABitmap) {
  return std::make_unique<TzrCanvasD2D>(ABitmap);
}

// Lets canvases of this class be made through plain function pointers, either by size or over a
// bitmap.
const TzrCanvasClassRec kD2DClass = {"TzrCanvasD2D", &CreateBufferedD2D, &CreateD2DOnBitmap,
                                     &TzrCanvasD2D::GetBitmapScanline};

D2D1_RENDER_TARGET_PROPERTIES TargetProperties() {
  D2D1_RENDER_TARGET_PROPERTIES p;  // default type, B8G8R8A8 premultiplied, DPI 0 x 0
  return p;
}

// Direct2D takes a 3 by 2 matrix, so the third column is left out; m31 and m32 carry the
// translation.
D2D1_MATRIX_3X2_F MatrixToD2D(const TzrMatrix& M) {
  return {M.m11, M.m12, M.m21, M.m22, M.m31, M.m32};
}

}  // namespace

// ---------------------------------------------------------------- shared factories

void CreateD2DFactories() {
  // An entry point may be null, in which case its factory stays empty and the methods below do
  // nothing that needs it. The user is counted all the same, so each call pairs with one release.
  // While the Direct2D factory is missing, each new canvas tries again.
  if (!SharedD2DFactory) {
    if (D2D1CreateFactoryEntry)
      D2D1CreateFactoryEntry(D2D1_FACTORY_TYPE_MULTI_THREADED, &SharedD2DFactory);
    if (DWriteCreateFactoryEntry)
      DWriteCreateFactoryEntry(DWRITE_FACTORY_TYPE_SHARED, &SharedDWriteFactory);
    if (D2D1CreateFactoryEntry) SharedWICFactory = std::make_shared<IWICImagingFactory>();
  }
  ++D2DFactoryUsers;
}

void ReleaseD2DFactories() {
  // A surplus release would take the count to -1; setting it back to 0 lets the next create count
  // from 1 again.
  if (--D2DFactoryUsers > 0) return;
  D2DFactoryUsers = 0;
  SharedWICFactory.reset();
  SharedDWriteFactory.reset();
  SharedD2DFactory.reset();
}

// ---------------------------------------------------------------- life

TzrCanvasClass TzrCanvasD2D::ClassRef() { return &kD2DClass; }

TzrCanvasD2D::TzrCanvasD2D(int AWidth, int AHeight) {
  CreateD2DFactories();
  // Must be set before ResizeBuffer, which makes the pixel memory only for a buffered canvas.
  FBuffered = true;
  ResizeBuffer(AWidth, AHeight);
}

TzrCanvasD2D::TzrCanvasD2D(TzrBitmap* ABitmap) : TzrCanvas(ABitmap) {
  CreateD2DFactories();
  FBitmap = ABitmap;
  CreateRenderTarget();
}

// What was made from the factories is let go first and this canvas's share in them last, as this
// may be the last canvas using them.
TzrCanvasD2D::~TzrCanvasD2D() {
  Brush.reset();
  StrokeBrush.reset();
  StrokeStyle.reset();
  FreeSaveData();
  FStates.clear();
  FreeBuffer();
  ReleaseD2DFactories();
}

PzrColorArray TzrCanvasD2D::GetBitmapScanline(TzrBitmap* Bitmap, int Y) {
  if (!Bitmap || !Bitmap->GetStartLine() || Y < 0 || Y >= Bitmap->GetHeight()) return nullptr;
  // Rows lie one after another without padding: in a bitmap 100 pixels wide, row 3 starts 300
  // pixels after the start line. The product is taken in size_t so that a large bitmap does not
  // overflow int.
  return Bitmap->GetStartLine() + size_t(Y) * size_t(Bitmap->GetWidth());
}

// ---------------------------------------------------------------- render target

void TzrCanvasD2D::CreateRenderTarget() {
  // Does nothing while a target exists, so BeginScene can call it for every frame and gets a new
  // target only after a discard.
  if (RenderTarget || !SharedD2DFactory) return;
  const D2D1_RENDER_TARGET_PROPERTIES props = TargetProperties();
  if (FBitmap) {
    // after a discard the bitmap's pixels are copied again
    if (!WICBitmap && SharedWICFactory && !FBitmap->IsEmpty()) {
      const UINT32 w = UINT32(FBitmap->GetWidth()), h = UINT32(FBitmap->GetHeight());
      SharedWICFactory->CreateBitmapFromMemory(w, h, GUID_WICPixelFormat32bppPBGRA, w * 4,
                                               w * h * 4, FBitmap->GetStartLine(), &WICBitmap);
    }
    if (WICBitmap) RenderTarget = SharedD2DFactory->CreateWicBitmapRenderTarget(WICBitmap, props);
  } else if (!FBuffered) {
    D2D1_HWND_RENDER_TARGET_PROPERTIES hwnd;
    hwnd.hwnd = FParent;
    hwnd.pixelSize = {UINT32(FWidth), UINT32(FHeight)};
    RenderTarget = SharedD2DFactory->CreateHwndRenderTarget(props, hwnd);
  } else if (FHandle) {
    // A buffered canvas draws through its own memory context, so without FHandle there is no
    // target.
    auto dc = SharedD2DFactory->CreateDCRenderTarget(props);
    if (dc) dc->BindDC(FHandle, {0, 0, UINT32(FWidth), UINT32(FHeight)});
    RenderTarget = dc;
  }
  if (!RenderTarget) return;
  // At 96 DPI one Direct2D unit is one pixel, so the canvas's coordinates need no scaling.
  RenderTarget->SetDpi(96, 96);
  RenderTarget->SetTextAntialiasMode(D2D1_TEXT_ANTIALIAS_MODE_DEFAULT);
}

// Brushes and layer belong to the target and go with it. The WIC copy goes too, so that the next
// target starts from the bitmap's present pixels.
void TzrCanvasD2D::DiscardRenderTarget() {
  StrokeBrush.reset();
  Brush.reset();
  Layer.reset();
  RenderTarget.reset();
  WICBitmap.reset();
}

// ---------------------------------------------------------------- buffer

void TzrCanvasD2D::FreeBuffer() {
  DiscardRenderTarget();
  if (!FBuffered || !FBufferHandle) return;
  // The context draws on the surface and the surface lies over FBufferMemory without owning it, so
  // they are taken down in that order: context, surface, memory.
  if (FHandle) cairo_destroy(reinterpret_cast<cairo_t*>(FHandle));
  FHandle = 0;
  cairo_surface_destroy(FBufferHandle);
  FBufferHandle = nullptr;
  FBufferMemory = {};
  FBufferBits = nullptr;
}

void TzrCanvasD2D::ResizeBuffer(int AWidth, int AHeight) {
  // A transparent scene cannot be drawn straight to a window, so it turns the canvas into a
  // buffered one.
  if (FScene && FScene->GetTransparency() && !FBuffered) FBuffered = true;
  if (AWidth == FWidth && AHeight == FHeight) return;
  auto* window = dynamic_cast<ID2D1HwndRenderTarget*>(RenderTarget.get());
  if (FParent && !FBuffered && window) {
    // The stored size is at least 1 by 1: a request for 0 by 50 is kept as 1 by 50, while the
    // window's target is told 0 by 50. Resizing in place keeps the target and its brushes.
    FWidth = std::max(AWidth, 1);
    FHeight = std::max(AHeight, 1);
    window->Resize({UINT32(std::max(AWidth, 0)), UINT32(std::max(AHeight, 0))});
    return;
  }
  // Target and buffer both have the old size, so both go before the new size is stored.
  FreeBuffer();
  FWidth = std::max(AWidth, 1);
  FHeight = std::max(AHeight, 1);
  FResized = true;
  if (!FBuffered) return;
  MakeBuffer(FWidth, FHeight);
}

// The pixel memory (the DIB section), the surface over it (selected into
// the device context) and the context; each failure undoes what was made.
void TzrCanvasD2D::MakeBuffer(int W, int H) {
  // a DIB section holds less than 2 GB
  const uint64_t bytes = uint64_t(W) * uint64_t(H) * 4;
  // The 64-bit product cannot wrap for large sizes: 20000 by 20000 needs 1.6 billion bytes and
  // passes, 30000 by 30000 needs 3.6 billion and throws.
  if (bytes > 0x7FFFFFFFu) throw Exception("Can't allocate the DIB handle");
  try {
    FBufferMemory.assign(size_t(W) * size_t(H), 0);
  } catch (const std::bad_alloc&) {
    FBufferMemory = {};
    throw Exception("Can't allocate the DIB handle");
  }
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(FBufferMemory.data()), CAIRO_FORMAT_ARGB32, W, H, W * 4);
  // Cairo reports failure by an object in an error state, not by null, so the status is tested and
  // the object still destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    FBufferMemory = {};
    throw Exception("Can't select an object into DC");
  }
  cairo_t* dc = cairo_create(surface);
  if (cairo_status(dc) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(dc);
    cairo_surface_destroy(surface);
    FBufferMemory = {};
    throw Exception("Can't create compatible DC");
  }
  // The fields are set only once everything has succeeded; after a failure FBufferHandle is still
  // null, and FlushBuffer and FreeBuffer leave the buffer alone.
  FBufferHandle = surface;
  FHandle = reinterpret_cast<TzrHandle>(dc);
  FBufferBits = reinterpret_cast<TzrColor*>(FBufferMemory.data());
}

void TzrCanvasD2D::FlushBuffer(int X, int Y, TzrHandle DC) {
  if (!FBufferHandle || !DC) return;
  // The copy reaches one pixel past the right and bottom it is given, hence the minus one: for a
  // width of 800 the right edge is 799 and the pixels 0 to 799 are copied.
  FlushBufferRect(X, Y, DC, zrRect(0, 0, float(FWidth - 1), float(FHeight - 1)));
}

void TzrCanvasD2D::FlushBufferRect(int X, int Y, TzrHandle DC, const TzrRect& ARect) {
  if (!FBufferHandle || !DC) return;
  zrFlushBufferRect(FBufferHandle, X, Y, reinterpret_cast<cairo_t*>(DC), ARect);
}

void TzrCanvasD2D::Clear(TzrColor Color) {
  if (!RenderTarget) return;
  // The colour is ARGB with alpha in the top byte: 0x80FF0000 becomes red 1, green 0, blue 0 and
  // alpha 128/255, about 0.5.
  const D2D1_COLOR_F c = {float((Color >> 16) & 255) / 255, float((Color >> 8) & 255) / 255,
                          float(Color & 255) / 255, float(Color >> 24) / 255};
  RenderTarget->Clear(&c);
}

void TzrCanvasD2D::ClearRect(const TzrRect&, TzrColor) {}

// ---------------------------------------------------------------- scene

bool TzrCanvasD2D::BeginScene() {
  CreateRenderTarget();
  if (!TzrCanvas::BeginScene() || !RenderTarget) return false;
  // No state is saved yet in this frame, so IntersectClipRect and ExcludeClipRect do nothing until
  // SaveCanvas is called.
  FLastState = -1;
  if (FParent && !FBuffered) {
    auto* window = dynamic_cast<ID2D1HwndRenderTarget*>(RenderTarget.get());
    // A window that is wholly covered is not drawn; this returns before BeginDraw, so no drawing
    // is left open on the target.
    if (window && (window->CheckWindowState() & D2D1_WINDOW_STATE_OCCLUDED)) return false;
  }
  RenderTarget->BeginDraw();
  return true;
}

void TzrCanvasD2D::EndScene() {
  TzrCanvas::EndScene();
  if (!RenderTarget) return;
  // Direct2D wants every pushed layer popped before EndDraw, so the update region's layer goes
  // first.
  if (Layer) {
    RenderTarget->PopLayer();
    Layer.reset();
  }
  // The target is lost and with it this frame; for a bitmap nothing is copied back, and the next
  // BeginScene makes everything anew.
  if (RenderTarget->EndDraw() == D2DERR_RECREATE_TARGET) {
    DiscardRenderTarget();
    return;
  }
  if (!WICBitmap || !FBitmap || FBitmap->GetStartLine() == nullptr) return;
  // the bitmap may have changed size since the copy was made
  UINT32 w = 0, h = 0;
  WICBitmap->GetSize(&w, &h);
  // The copy is written with the old size: 100 by 100 pixels are 40000 bytes, far more than a
  // bitmap since shrunk to 50 by 50 could hold.
  if (int(w) != FBitmap->GetWidth() || int(h) != FBitmap->GetHeight()) return;
  WICBitmap->CopyPixels(nullptr, w * 4, w * h * 4, FBitmap->GetStartLine());
  FBitmap->SetNeedUpdate(true);
}

// ---------------------------------------------------------------- matrix and states

void TzrCanvasD2D::SetMatrix(const TzrMatrix& M) {
  // Kept here as well as in the target, because ExcludeClipRect needs it to work backwards from
  // the target's corners.
  FMatrix = M;
  if (RenderTarget) RenderTarget->SetTransform(MatrixToD2D(FMatrix));
}

uint32_t TzrCanvasD2D::SaveCanvas() {
  if (!RenderTarget || !SharedD2DFactory) return zrNoState;
  // Slots are used again: after two saves (0 and 1) and a restore of 0, the next save gets 0.
  // FStates runs parallel to FSaveData, with the same index for the same state.
  auto free = std::find_if(FSaveData.begin(), FSaveData.end(),
                           [](const TzrSaveData& d) { return d.Index == zrNoState; });
  if (free == FSaveData.end()) free = FSaveData.emplace(FSaveData.end());
  const size_t n = size_t(free - FSaveData.begin());
  if (FStates.size() <= n) FStates.resize(n + 1);
  FStates[n] = std::make_unique<TSaveState>();
  FStates[n]->Block = SharedD2DFactory->CreateDrawingStateBlock();
  RenderTarget->SaveDrawingState(FStates[n]->Block.get());
  TzrSaveData& d = *free;
  d.Index = uint32_t(n);
  // The state is held by pointer, so this address stays good when FStates grows.
  d.Data = FStates[n].get();
  StoreDrawingState(d);
  // From here on, clips are added to this state.
  FLastState = int(n);
  return uint32_t(n);
}

void TzrCanvasD2D::RestoreCanvas(uint32_t AState) {
  if (!RenderTarget || AState >= FSaveData.size()) return;
  TzrSaveData& d = FSaveData[AState];
  if (d.Index == zrNoState) return;  // restored before: its block is gone
  TSaveState& state = *FStates[AState];
  RenderTarget->RestoreDrawingState(state.Block.get());
  state.Block.reset();
  // One pop for each clip pushed under this state. PopLayer takes the topmost layer, whichever
  // state pushed it, so nested states that hold clips must be restored innermost first.
  for (size_t i = state.Layers.size(); i-- > 0;) RenderTarget->PopLayer();
  state.Layers.clear();
  d.Index = zrNoState;
  d.Data = nullptr;
  TakeBackDrawingState(d);
}

// ---------------------------------------------------------------- clipping

namespace {

D2D1_LAYER_PARAMETERS LayerParameters(const D2D1_RECT_F& Bounds, ID2D1Geometry* Mask) {
  D2D1_LAYER_PARAMETERS p;
  p.contentBounds = Bounds;
  p.geometricMask = Mask;
  // Aliased edges keep the clip hard, with no half-covered pixels along it.
  p.maskAntialiasMode = D2D1_ANTIALIAS_MODE_ALIASED;
  return p;  // identity mask transform, opacity 1, no opacity brush, no options
}

}  // namespace

void TzrCanvasD2D::SetClipRects(const std::vector<TzrRect>& ARects) {
  if (ARects.empty() || !RenderTarget || !SharedD2DFactory) return;
  // The rectangles are in the target's pixels, so any matrix set before must not move them. The
  // target keeps the identity afterwards.
  RenderTarget->SetTransform(D2D1IdentityMatrix());
  const D2D1_COLOR_F transparent = {0, 0, 0, 0};
  std::vector<std::shared_ptr<ID2D1RectangleGeometry>> rects;
  std::vector<ID2D1Geometry*> parts;
  for (const TzrRect& r : ARects) {
    RenderTarget->PushAxisAlignedClip(ToD2D(r), D2D1_ANTIALIAS_MODE_ALIASED);
    // Wipes the region to transparent, so the new frame does not blend with what was drawn there
    // before.
    RenderTarget->Clear(&transparent);
    RenderTarget->PopAxisAlignedClip();
    rects.push_back(SharedD2DFactory->CreateRectangleGeometry(ToD2D(r)));
    parts.push_back(rects.back().get());
  }
  // With the winding rule overlapping rectangles join into one region; the alternate rule would
  // cut their overlap out. The vector rects keeps the geometries alive while parts holds bare
  // pointers to them.
  auto group = SharedD2DFactory->CreateGeometryGroup(D2D1_FILL_MODE_WINDING, parts.data(),
                                                     UINT32(parts.size()));
  // a second call replaces the update region rather than stacking on it
  if (Layer) RenderTarget->PopLayer();
  Layer = RenderTarget->CreateLayer();
  RenderTarget->PushLayer(LayerParameters({0, 0, float(FWidth), float(FHeight)}, group.get()),
                          Layer.get());
}

// The callers have checked that FLastState is a live index. The layer is noted in that state so
// that RestoreCanvas knows how many to pop.
void TzrCanvasD2D::PushStateLayer(const ID2D1Geometry* Mask, const D2D1_RECT_F& Bounds) {
  TSaveState* state = FStates[size_t(FLastState)].get();
  if (!state) return;
  auto layer = RenderTarget->CreateLayer();
  state->Layers.push_back(layer);
  RenderTarget->PushLayer(LayerParameters(Bounds, const_cast<ID2D1Geometry*>(Mask)), layer.get());
}

void TzrCanvasD2D::IntersectClipRect(const TzrRect& ARect) {
  if (FLastState < 0 || !RenderTarget || !SharedD2DFactory) return;
  if (FSaveData[size_t(FLastState)].Index == zrNoState) return;  // restored already
  auto rect = SharedD2DFactory->CreateRectangleGeometry(ToD2D(ARect));
  // Each call puts a further layer on top of the earlier ones, so successive clips narrow each
  // other.
  if (rect) PushStateLayer(rect.get(), {0, 0, 100000, 400000});
}

void TzrCanvasD2D::ExcludeClipRect(const TzrRect& ARect) {
  if (FLastState < 0 || !RenderTarget || !SharedD2DFactory) return;
  if (FSaveData[size_t(FLastState)].Index == zrNoState) return;
  // The strips around the rectangle lie in the matrix's space: they reach
  // over the whole target as seen from there (the target's corners taken
  // back through the matrix), so only the rectangle is cut away.
  TzrMatrix back = FMatrix;
  zrInvertMatrix(back);
  // Starting from ARect itself keeps the strips from turning inside out when it sticks out of the
  // target. All four corners are needed, since under a rotation any of them may lie outermost.
  TzrRect all = ARect;
  for (const TzrPoint& corner :
       {TzrPoint{0, 0}, TzrPoint{float(FWidth), 0}, TzrPoint{0, float(FHeight)},
        TzrPoint{float(FWidth), float(FHeight)}}) {
    const TzrVector v = zrVectorTransform(zrVector(corner), back);
    all = zrUnionRect(all, zrRect(v.X, v.Y, v.X, v.Y));
  }
  const TzrRect& r = ARect;
  // Left and right strips run the full height, top and bottom only fill the gap between them. With
  // an 800 by 600 target moved by (100, 50), the whole is (-100, -50) to (700, 550); cutting out
  // (10, 10) to (60, 40) gives a left strip from x -100 to 10, a right one from 60 to 700, and
  // between them y -50 to 10 and 40 to 550.
  const D2D1_RECT_F strips[4] = {{all.Left, all.Top, r.Left, all.Bottom},
                                 {r.Right, all.Top, all.Right, all.Bottom},
                                 {r.Left, all.Top, r.Right, r.Top},
                                 {r.Left, r.Bottom, r.Right, all.Bottom}};
  std::vector<std::shared_ptr<ID2D1RectangleGeometry>> rects;
  std::vector<ID2D1Geometry*> parts;
  for (const D2D1_RECT_F& s : strips) {
    rects.push_back(SharedD2DFactory->CreateRectangleGeometry(s));
    parts.push_back(rects.back().get());
  }
  auto group = SharedD2DFactory->CreateGeometryGroup(D2D1_FILL_MODE_WINDING, parts.data(), 4);
  if (group) PushStateLayer(group.get(), {all.Left, all.Top, all.Right, all.Bottom});
}

void TzrCanvasD2D::ResetClipRect() {}
