// The Direct2D canvas's factories, buffer, scenes, window presenting, saved
// states, clips and device loss.
#include <gtest/gtest.h>

#include "canvas/zr_d2d_unit.h"
#include "canvas/zr_filter_wic.h"
#include "canvas_classes.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_filter.h"
#include "scene/zr_intf.h"
#include "tests/support/QuietScene.h"

namespace {

using namespace canvas_test;

// The factories are counted by canvas: the count goes 1, 2, then 1 after the first reset, which
// must not free them, and 0 after the second, which must. The test can only start from 0, so no
// other canvas may be alive. The plain pointer is kept for comparison and does not hold the
// factory.
TEST(CanvasD2DTarget, FactoriesAreSharedAndMadeAnewAfterTheLastCanvas) {
  ASSERT_EQ(D2DFactoryUsers, 0);
  auto first = std::make_unique<TzrCanvasD2D>(4, 4);
  ID2D1Factory* shared = SharedD2DFactory.get();
  ASSERT_TRUE(shared && SharedDWriteFactory && SharedWICFactory);
  auto second = std::make_unique<TzrCanvasD2D>(4, 4);
  EXPECT_EQ(D2DFactoryUsers, 2);
  EXPECT_EQ(SharedD2DFactory.get(), shared);
  first.reset();
  EXPECT_EQ(SharedD2DFactory.get(), shared);
  second.reset();
  EXPECT_EQ(D2DFactoryUsers, 0);
  EXPECT_FALSE(SharedD2DFactory || SharedDWriteFactory || SharedWICFactory);
  TzrCanvasD2D third(4, 4);
  EXPECT_TRUE(SharedD2DFactory);
}

// The absence has to be set between unloading and loading, since loading is what looks for the
// library. The checks are EXPECTs, which do not leave the test, so the lines at the end that load
// the library again run even after a failure; later tests depend on them.
TEST(CanvasD2DTarget, WithoutTheLibraryNothingIsSelectedAndNoSceneBegins) {
  const TzrCanvasClass oldCanvas = DefaultCanvasClass;
  const TClassInfo* oldFilter = DefaultFilterClass;
  UnloadDirect2D();
  D2D1SetLibrariesAbsent(true);
  LoadDirect2D();
  EXPECT_EQ(D2D1Module(), 0u);
  UseDirect2DCanvas();
  EXPECT_EQ(DefaultCanvasClass, oldCanvas);
  EXPECT_EQ(DefaultFilterClass, oldFilter);
  {
    // The canvas lives in its own block so that it is gone before the library is loaded again.
    TzrCanvasD2D c(4, 4);
    EXPECT_FALSE(c.BeginScene());
    EXPECT_EQ(c.SaveCanvas(), zrNoState);
  }
  D2D1SetLibrariesAbsent(false);
  LoadDirect2D();
  EXPECT_NE(D2D1Module(), 0u);
}

TEST(CanvasD2DTarget, ResizeKeepsTheSizeMakesOnePixelAtLeastAndReportsBufferErrors) {
  TzrCanvasD2D c(8, 6);
  // The flag is cleared first so that a resize to the same 8 x 6 can be seen not to set it.
  c.SetResized(false);
  c.ResizeBuffer(8, 6);
  EXPECT_FALSE(c.GetResized());
  c.ResizeBuffer(0, 0);
  EXPECT_EQ(c.GetWidth(), 1);
  EXPECT_EQ(c.GetHeight(), 1);
  EXPECT_TRUE(c.GetBufferHandle());
  EXPECT_EQ(cairo_image_surface_get_width(c.GetBufferHandle()), 1);
  const struct {
    int W, H;
    const char* Message;
  } failures[] = {{50000, 50000, "Can't allocate the DIB handle"},
                  {40000, 1, "Can't select an object into DC"}};
  for (const auto& f : failures) {
    try {
      c.ResizeBuffer(f.W, f.H);
      // Reached only if the resize did not throw.
      ADD_FAILURE() << "no error for " << f.W;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), f.Message);
    }
    EXPECT_EQ(c.GetWidth(), f.W);  // the size is taken, no half-made buffer stays
    EXPECT_FALSE(c.GetBufferHandle());
    EXPECT_FALSE(c.GetBufferBits());
    EXPECT_EQ(c.GetHandle(), 0u);
    EXPECT_FALSE(c.BeginScene());
  }
  // A failed resize does not spoil the canvas: a later one with a possible size makes the buffer,
  // and scenes begin again.
  c.ResizeBuffer(3, 3);
  EXPECT_TRUE(c.BeginScene());
  c.EndScene();
}

class TFakeWindow : public ID2D1WindowPresenter {
 public:
  bool Occluded = false;
  int Frames = 0;
  // A copy of the last frame, so it can be read after Present has returned. Pixel (x, y) is at y *
  // Width + x.
  std::vector<uint32_t> Last;
  int Width = 0;
  void Present(cairo_surface_t* Frame) override {
    ++Frames;
    Width = cairo_image_surface_get_width(Frame);
    // Rows of a cairo ARGB32 image have no padding, so width times height counts all pixels in one
    // block.
    const int n = Width * cairo_image_surface_get_height(Frame);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(Frame));
    Last.assign(px, px + n);
  }
  bool IsOccluded() override { return Occluded; }
};

// The same value goes to D2D1SetWindowPresenter and to SetParent, which is what connects a canvas
// to the fake window.
constexpr TzrHandle kWindow = 0x5eed;

TEST(CanvasD2DTarget, WindowCanvasSkipsOccludedFramesAndPresentsVisibleOnes) {
  TFakeWindow window;
  D2D1SetWindowPresenter(kWindow, &window);
  TzrCanvasD2D c(0, 0);
  // Buffering is turned off and the parent set before the resize, because the resize decides
  // between a window target and a buffer.
  c.SetBuffered(false);
  c.SetParent(kWindow);
  c.ResizeBuffer(16, 8);
  EXPECT_FALSE(c.GetBufferHandle());  // presented, not buffered
  window.Occluded = true;
  // A refused scene is not ended: EndScene follows only a BeginScene that returned true.
  EXPECT_FALSE(c.BeginScene());
  EXPECT_EQ(window.Frames, 0);
  window.Occluded = false;
  ASSERT_TRUE(c.BeginScene());
  c.SetMatrix(IdentityMatrix);
  c.Clear(0xFF00FF00);
  c.EndScene();
  ASSERT_EQ(window.Frames, 1);
  EXPECT_EQ(window.Last[5], 0xFF00FF00u);
  ID2D1RenderTarget* target = c.GetRenderTarget();
  c.ResizeBuffer(20, 8);  // the window target is resized in place
  EXPECT_EQ(c.GetRenderTarget(), target);
  c.FlushBuffer(0, 0, 1);  // nothing to copy for a window
  ASSERT_TRUE(c.BeginScene());
  c.EndScene();
  EXPECT_EQ(window.Width, 20);
  // The presenter is a local object, so it has to be unregistered before the test returns and
  // destroys it.
  D2D1SetWindowPresenter(kWindow, nullptr);
}

// A scene that answers only whether it is transparent.
class TTransparentScene : public TQuietScene {
 public:
  bool Transparent = false;
  bool GetTransparency() override { return Transparent; }
};

TEST(CanvasD2DTarget, WindowCanvasOfATransparentSceneTurnsBufferedForGood) {
  // Declared before the canvas that is given its address, so it is destroyed after it.
  TTransparentScene scene;
  TzrCanvasD2D c(0, 0);
  c.SetBuffered(false);
  c.SetParent(kWindow);
  c.SetScene(&scene);
  c.ResizeBuffer(10, 10);
  EXPECT_FALSE(c.GetBuffered());
  scene.Transparent = true;
  c.ResizeBuffer(12, 10);
  EXPECT_TRUE(c.GetBuffered());
  EXPECT_TRUE(c.GetBufferHandle());  // drawn off-screen from now on
  scene.Transparent = false;
  // The change goes one way: with the scene opaque again the canvas stays buffered, and the resize
  // makes a new buffer of width 14.
  c.ResizeBuffer(14, 10);
  EXPECT_TRUE(c.GetBuffered());
  EXPECT_EQ(cairo_image_surface_get_width(c.GetBufferHandle()), 14);
}

// Indexes are slots, handed out from 0. Index 7 lies beyond the three slots and changes nothing,
// so the brush keeps its colour; restoring 1 brings back the white of a new canvas and frees that
// slot, which the next save takes, leaving the count at 3.
TEST(CanvasD2DTarget, SaveEntriesAreReusedAndBadIndexesIgnored) {
  TzrCanvasD2D c(4, 4);
  EXPECT_EQ(c.SaveCanvas(), zrNoState);  // no target before the first scene
  ASSERT_TRUE(c.BeginScene());
  EXPECT_EQ(c.SaveCanvas(), 0u);
  EXPECT_EQ(c.SaveCanvas(), 1u);
  EXPECT_EQ(c.SaveCanvas(), 2u);
  c.GetFill()->SetSolidColor(0xFF123456);
  c.RestoreCanvas(7);
  EXPECT_EQ(c.GetFill()->GetSolidColor(), 0xFF123456u);
  c.RestoreCanvas(1);
  EXPECT_EQ(c.GetFill()->GetSolidColor(), 0xFFFFFFFFu);
  EXPECT_EQ(c.SaveCanvas(), 1u);
  EXPECT_EQ(c.SaveDataCount(), 3);
  c.EndScene();
}

TEST(CanvasD2DTarget, ClipsNeedASavedStateAndASecondClipNarrowsFurther) {
  auto c = std::make_unique<TzrCanvasD2D>(30, 10);
  ASSERT_TRUE(c->BeginScene());
  c->SetMatrix(IdentityMatrix);
  c->GetFill()->SetSolidColor(0xFFFF0000);
  c->IntersectClipRect(zrRect(0, 0, 1, 1));  // no state saved in this scene: nothing
  c->FillRect(zrRect(0, 0, 30, 5), 0, 0, 0, 1);
  const uint32_t s = c->SaveCanvas();
  c->IntersectClipRect(zrRect(0, 0, 20, 10));
  // Clips intersect: 0..20 and 10..30 leave 10..20, so pixel 15 is drawn while 5 and 25 stay
  // empty.
  c->IntersectClipRect(zrRect(10, 0, 30, 10));
  c->GetFill()->SetSolidColor(0xFF0000FF);
  c->FillRect(zrRect(0, 5, 30, 10), 0, 0, 0, 1);
  c->RestoreCanvas(s);
  EXPECT_EQ(c->GetRenderTarget()->PushCount(), 0u);  // the restore undid both clips
  c->EndScene();
  EXPECT_EQ(Pixel(*c, 25, 2), 0xFFFF0000u);
  EXPECT_EQ(Raw(*c, 5, 7), 0u);
  EXPECT_EQ(Pixel(*c, 15, 7), 0xFF0000FFu);
  EXPECT_EQ(Raw(*c, 25, 7), 0u);
}

TEST(CanvasD2DTarget, UpdateRectanglesAreClearedAndMaskTheSceneUntilItsEnd) {
  auto c = std::make_unique<TzrCanvasD2D>(30, 10);
  ASSERT_TRUE(c->BeginScene());
  c->Clear(0xFFFFFFFF);
  c->EndScene();
  ASSERT_TRUE(c->BeginScene());
  // The rest of the buffer keeps the white of the scene before. The later fill spans y 5..10
  // across the full width but lands only in the third rectangle, so pixel (22, 7) turns blue and
  // (2, 7) stays white.
  c->SetClipRects({zrRect(0, 0, 5, 5), zrRect(10, 0, 15, 5), zrRect(20, 5, 25, 10)});
  EXPECT_EQ(Raw(*c, 2, 2), 0u);  // cleared to transparent at once
  c->SetMatrix(IdentityMatrix);
  c->GetFill()->SetSolidColor(0xFF0000FF);
  c->FillRect(zrRect(0, 5, 30, 10), 0, 0, 0, 1);
  c->EndScene();
  EXPECT_EQ(Raw(*c, 12, 2), 0u);
  EXPECT_EQ(Pixel(*c, 7, 2), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(*c, 22, 7), 0xFF0000FFu);
  EXPECT_EQ(Pixel(*c, 2, 7), 0xFFFFFFFFu);
  // the mask ended with the scene
  ASSERT_TRUE(c->BeginScene());
  // The blue brush carries over from the scene before; only the mask is gone.
  c->FillRect(zrRect(0, 5, 30, 10), 0, 0, 0, 1);
  c->EndScene();
  EXPECT_EQ(Pixel(*c, 2, 7), 0xFF0000FFu);
}

TEST(CanvasD2DTarget, FlushBufferRectCopiesTheWholePixelsAroundTheRectangle) {
  auto c = std::make_unique<TzrCanvasD2D>(20, 20);
  ASSERT_TRUE(c->BeginScene());
  c->Clear(0xFFFF0000);
  c->EndScene();
  cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20);
  cairo_t* dc = cairo_create(screen);
  // Left and top are rounded down, right and bottom up, so pixel (10, 10) is copied and row 11 and
  // column 11 are not.
  c->FlushBufferRect(0, 0, reinterpret_cast<TzrHandle>(dc), zrRect(0.5f, 0.5f, 10.2f, 10.9f));
  // Cairo requires a flush before the pixels of a surface are read directly.
  cairo_surface_flush(screen);
  auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(screen));
  EXPECT_EQ(px[0], 0xFFFF0000u);
  EXPECT_EQ(px[10 * 20 + 10], 0xFFFF0000u);  // (0, 0, 11, 11)
  EXPECT_EQ(px[11 * 20 + 5], 0u);
  EXPECT_EQ(px[5 * 20 + 11], 0u);
  cairo_destroy(dc);
  cairo_surface_destroy(screen);
}

// The bitmap receives pixels when a scene ends well. The lost scene was cleared to blue, and the
// next one fills only x 0..2, so pixel 3 reading 0 shows that the new target started from the
// bitmap and not from the lost frame.
TEST(CanvasD2DTarget, DeviceLossDiscardsTheTargetAndTheNextSceneMakesANewOne) {
  TzrBitmap bitmap(4, 4);
  TzrCanvasD2D c(&bitmap);
  ASSERT_TRUE(c.GetRenderTarget());
  ASSERT_TRUE(c.BeginScene());
  c.SetMatrix(IdentityMatrix);
  c.Clear(0xFF0000FF);
  D2D1SetDeviceLoss(1);
  c.EndScene();
  EXPECT_FALSE(c.GetRenderTarget());
  EXPECT_EQ(bitmap.GetStartLine()[0], 0u);  // the lost frame is not copied back
  // the bitmap canvas binds again to a copy of the bitmap's pixels
  ASSERT_TRUE(c.BeginScene());
  c.SetMatrix(IdentityMatrix);
  c.GetFill()->SetSolidColor(0xFF00FF00);
  c.FillRect(zrRect(0, 0, 2, 4), 0, 0, 0, 1);
  c.EndScene();
  EXPECT_EQ(bitmap.GetStartLine()[0], 0xFF00FF00u);
  EXPECT_EQ(bitmap.GetStartLine()[3], 0u);
}

// UseDirect2DCanvas changes global defaults, so the old canvas and filter classes are kept and put
// back at the end; the printer class is expected not to change.
TEST(CanvasD2DTarget, SceneWindowDrawsThroughThisCanvasAfterUseDirect2DCanvas) {
  const TzrCanvasClass old = DefaultCanvasClass;
  const TClassInfo* oldFilter = DefaultFilterClass;
  const TzrCanvasClass oldPrinter = DefaultPrinterCanvasClass;
  UseDirect2DCanvas();
  ASSERT_EQ(DefaultCanvasClass, TzrCanvasD2D::ClassRef());
  EXPECT_EQ(DefaultFilterClass, TzrFilterWIC::Class());
  EXPECT_EQ(DefaultPrinterCanvasClass, oldPrinter);
  TFakeWindow window;
  D2D1SetWindowPresenter(kWindow, &window);
  {
    // what the scene window does: a canvas of the default class on its
    // drawing area, one repaint of its dirty rectangle
    std::unique_ptr<TzrCanvas> canvas = DefaultCanvasClass->Create(0, 0);
    // Another view of the same object; the unique_ptr keeps the ownership.
    auto* d2d = dynamic_cast<TzrCanvasD2D*>(canvas.get());
    ASSERT_TRUE(d2d);
    d2d->SetBuffered(false);
    canvas->SetParent(kWindow);
    canvas->ResizeBuffer(40, 20);
    ASSERT_TRUE(canvas->BeginScene());
    canvas->SetClipRects({zrRect(0, 0, 20, 20)});
    canvas->SetMatrix(IdentityMatrix);
    canvas->GetFill()->SetSolidColor(0xFFFF8000);
    canvas->FillRect(zrRect(0, 0, 40, 20), 4, 4, AllCorners, 1);
    canvas->EndScene();
  }
  ASSERT_EQ(window.Frames, 1);
  EXPECT_EQ(window.Last[10 * 40 + 10], 0xFFFF8000u);
  EXPECT_EQ(window.Last[10 * 40 + 30], 0u);  // outside the dirty rectangle
  D2D1SetWindowPresenter(kWindow, nullptr);
  DefaultCanvasClass = old;
  DefaultFilterClass = oldFilter;
}

}  // namespace
