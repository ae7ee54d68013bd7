/*
 * Draws small scenes through a Graphics onto an in-memory bitmap and reads single pixels back, to
 * pin down how fills, clips, transforms and saved states must behave. Surface ties the bitmap to
 * its Graphics, and its default half-pixel offset puts pixel edges on whole coordinates, so a
 * rectangle with whole coordinates covers whole pixels. At returns straight ARGB, and a pixel
 * nobody has drawn on reads 0. Transform, clip and modes stay on the Graphics between calls, so
 * the order of calls within a test matters, but nothing is carried from one test to the next.
 */
#include <gtest/gtest.h>

#include "tests/platform_gdiplus/pixels.h"

using namespace Gdiplus;
using gdiplus_test::Near;
using gdiplus_test::Surface;

// The rectangle runs from 10 up to, but not including, 30. Pixel 29 is therefore the last one
// filled, and 9 and 30 must be exactly 0, so even a faint antialiased fringe fails.
TEST(GdiPlusGraphics, SolidFillCoversExactlyTheRectangle) {
  Surface s(40, 40);
  SolidBrush red(Color(0xFFFF0000));
  ASSERT_EQ(s.G.FillRectangle(&red, RectF(10, 10, 20, 20)), Ok);
  EXPECT_TRUE(Near(s.At(10, 10), 0xFFFF0000));
  EXPECT_TRUE(Near(s.At(29, 29), 0xFFFF0000));
  EXPECT_EQ(s.At(9, 10), 0u);
  EXPECT_EQ(s.At(30, 29), 0u);
}

TEST(GdiPlusGraphics, TranslucentFillBlendsOverWhatIsThere) {
  Surface s(10, 10);
  s.G.Clear(Color(0xFF0000FF));
  SolidBrush halfRed(Color(0x80FF0000));
  s.G.FillRectangle(&halfRed, RectF(0, 0, 10, 10));
  // Alpha 0x80 is 128/255, about 0.502: red becomes 255 * 0.502 = 0x80, the blue beneath keeps the
  // remaining 0x7F, and the opaque backdrop keeps the result opaque.
  EXPECT_TRUE(Near(s.At(5, 5), 0xFF80007F));
  // source copy replaces the pixels, alpha and all
  s.G.SetCompositingMode(CompositingModeSourceCopy);
  s.G.FillRectangle(&halfRed, RectF(0, 0, 5, 10));
  EXPECT_TRUE(Near(s.At(2, 5), 0x80FF0000));
}

TEST(GdiPlusGraphics, PixelOffsetNoneCentresPixelsOnWholeCoordinates) {
  // without the half-pixel offset a one-pixel line at y = 5 fills row 5 alone
  Surface s(20, 20);
  // Surface has already chosen the half-pixel offset, so it must be switched off here. Row 5 then
  // spans y = 4.5 to 5.5, just what a one-pixel pen at y = 5 covers.
  s.G.SetPixelOffsetMode(PixelOffsetModeNone);
  Pen pen(Color(0xFF000000), 1);
  s.G.DrawLine(&pen, 0, 5, 20, 5);
  EXPECT_TRUE(Near(s.At(10, 5), 0xFF000000));
  EXPECT_EQ(s.At(10, 4) >> 24, 0u);
  EXPECT_EQ(s.At(10, 6) >> 24, 0u);
  // with it, the same line straddles rows 4 and 5 at half strength
  Surface h(20, 20);
  // Row 4 now spans 4 to 5 and row 5 spans 5 to 6, so the pen's 4.5 to 5.5 covers half of each, an
  // alpha near 128.
  h.G.DrawLine(&pen, 0, 5, 20, 5);
  EXPECT_NEAR(int(h.At(10, 4) >> 24), 128, 3);
  EXPECT_NEAR(int(h.At(10, 5) >> 24), 128, 3);
}

TEST(GdiPlusGraphics, ClipRectanglesLeaveOutsidePixelsUntouched) {
  Surface s(40, 40);
  s.G.Clear(Color(0xFF00FF00));
  s.G.SetClip(RectF(0, 0, 10, 10));
  s.G.SetClip(RectF(30, 30, 10, 10), CombineModeUnion);
  // The clip is now two opposite corner squares, the first lacking its own 5 x 5 corner. The union
  // must not grow into a bounding box, which is why (20, 20) is expected to stay green.
  s.G.ExcludeClip(RectF(0, 0, 5, 5));
  SolidBrush blue(Color(0xFF0000FF));
  s.G.FillRectangle(&blue, RectF(0, 0, 40, 40));
  // (10, 5) and (29, 35) lie one pixel outside the two squares and catch a clip edge that is off
  // by one.
  struct Case {
    int x, y;
    ARGB expected;
  } cases[] = {{7, 7, 0xFF0000FF},   {35, 35, 0xFF0000FF}, {2, 2, 0xFF00FF00},
               {20, 20, 0xFF00FF00}, {10, 5, 0xFF00FF00},  {29, 35, 0xFF00FF00}};
  for (const Case& c : cases) EXPECT_TRUE(Near(s.At(c.x, c.y), c.expected)) << c.x << "," << c.y;
  EXPECT_FALSE(s.G.IsVisible(20, 20));
  EXPECT_TRUE(s.G.IsVisible(35, 35));
}

TEST(GdiPlusGraphics, ClipFollowsTheWorldTransformAtTheTimeItIsSet) {
  Surface s(40, 40);
  s.G.TranslateTransform(20, 20);
  s.G.SetClip(RectF(0, 0, 10, 10));  // device (20, 20)-(30, 30)
  // The clip was fixed in device space when it was set, so dropping the transform must not move it
  // back to the origin.
  s.G.ResetTransform();
  SolidBrush black(Color(0xFF000000));
  s.G.FillRectangle(&black, RectF(0, 0, 40, 40));
  EXPECT_TRUE(Near(s.At(25, 25), 0xFF000000));
  EXPECT_EQ(s.At(15, 15), 0u);
  RectF bounds;
  // Bounds come back in world coordinates, which equal device coordinates here because the
  // transform is the identity again.
  s.G.GetClipBounds(&bounds);
  EXPECT_FLOAT_EQ(bounds.X, 20);
  EXPECT_FLOAT_EQ(bounds.Width, 10);
}

TEST(GdiPlusGraphics, PathClipAndEmptyClip) {
  Surface s(40, 40);
  GraphicsPath circle;
  circle.AddEllipse(RectF(0, 0, 40, 40));
  s.G.SetClip(&circle);
  SolidBrush black(Color(0xFF000000));
  s.G.FillRectangle(&black, RectF(0, 0, 40, 40));
  EXPECT_TRUE(Near(s.At(20, 20), 0xFF000000));
  EXPECT_EQ(s.At(1, 1), 0u);  // a corner lies outside the circle
  // A rectangle without area gives a clip that lets nothing through. It must not be taken for "no
  // clip", or the red fill below would cover the black centre.
  s.G.SetClip(RectF(0, 0, 0, 0));
  EXPECT_TRUE(s.G.IsClipEmpty());
  SolidBrush red(Color(0xFFFF0000));
  s.G.FillRectangle(&red, RectF(0, 0, 40, 40));
  EXPECT_TRUE(Near(s.At(20, 20), 0xFF000000));
}

TEST(GdiPlusGraphics, RestoreReturnsTransformClipAndSettingsAndDropsLaterStates) {
  Surface s(40, 40);
  GraphicsState outer = s.G.Save();
  s.G.TranslateTransform(5, 5);
  s.G.SetClip(RectF(0, 0, 10, 10));
  s.G.SetInterpolationMode(InterpolationModeNearestNeighbor);
  GraphicsState inner = s.G.Save();
  s.G.ScaleTransform(2, 2);
  // Restoring the outer state skips over the inner one, which was saved later and still lies above
  // it.
  ASSERT_EQ(s.G.Restore(outer), Ok);
  Matrix m;
  s.G.GetTransform(&m);
  EXPECT_TRUE(m.IsIdentity());
  // Surface never sets an interpolation mode, so bilinear is the value a new Graphics starts with
  // and the one saved in the outer state.
  EXPECT_EQ(s.G.GetInterpolationMode(), InterpolationModeBilinear);
  SolidBrush black(Color(0xFF000000));
  s.G.FillRectangle(&black, RectF(0, 0, 40, 40));
  EXPECT_TRUE(Near(s.At(30, 30), 0xFF000000));  // clip is gone
  EXPECT_NE(s.G.Restore(inner), Ok);            // dropped with the outer state
}

// The context keeps the clip it holds when a clip or a restore leaves the
// same pixels: every step below must still clip to what its region says.
TEST(GdiPlusGraphics, NestedClipsAndRestoresClipToTheirOwnPixels) {
  Surface s(40, 40);
  s.G.Clear(Color(0xFF00FF00));
  SolidBrush red(Color(0xFFFF0000)), blue(Color(0xFF0000FF)), white(Color(0xFFFFFFFF));
  s.G.SetClip(RectF(0, 0, 20, 40));  // the left half
  GraphicsState outer = s.G.Save();
  s.G.SetClip(RectF(-5, -5, 50, 50), CombineModeIntersect);  // covers it: same pixels
  GraphicsState inner = s.G.Save();
  // The shift moves the next clip to device y = 0.4 to 10.4. Row 9 must still come out fully red
  // and row 10 stay green, so the clip edge has to land on whole pixels.
  s.G.TranslateTransform(0, 0.4f);
  s.G.SetClip(RectF(0, 0, 40, 10), CombineModeIntersect);  // the top of it
  s.G.FillRectangle(&red, RectF(-1, -1, 42, 42));
  // This brings back the transform along with the clip, so the blue fill starts at row 20 without
  // the 0.4 shift.
  s.G.Restore(inner);
  s.G.FillRectangle(&blue, RectF(0, 20, 40, 20));  // the left half again
  s.G.ExcludeClip(RectF(0, 30, 10, 10));
  s.G.Restore(outer);
  // The fill reaches x = 40, but the left-half clip is back and cuts it at 20: (15, 36) turns
  // white and (25, 37) stays green.
  s.G.FillRectangle(&white, RectF(10, 35, 30, 5));  // nothing excluded now
  s.G.ResetClip();
  // The state saved here has no clip, unlike the ones above. Restoring it must lift the clip set
  // in between, so that blue can reach (35, 2).
  GraphicsState open = s.G.Save();
  s.G.SetClip(RectF(0, 0, 40, 40), CombineModeIntersect);  // the whole surface
  s.G.Restore(open);
  s.G.FillRectangle(&blue, RectF(30, 0, 10, 5));  // no clip at all
  struct Case {
    int x, y;
    ARGB expected;
  } cases[] = {{5, 5, 0xFFFF0000},   {19, 9, 0xFFFF0000},  {5, 10, 0xFF00FF00},
               {25, 5, 0xFF00FF00},  {5, 25, 0xFF0000FF},  {19, 39, 0xFFFFFFFF},
               {25, 25, 0xFF00FF00}, {25, 37, 0xFF00FF00}, {5, 36, 0xFF0000FF},
               {15, 36, 0xFFFFFFFF}, {35, 2, 0xFF0000FF}};
  for (const Case& c : cases) EXPECT_TRUE(Near(s.At(c.x, c.y), c.expected)) << c.x << "," << c.y;
}

// Clear replaces pixels where a fill would blend, so the half-transparent red keeps its alpha of
// 0x80. It still obeys the clip, which leaves (15, 5) at 0.
TEST(GdiPlusGraphics, ClearHonoursTheClipAndWritesStraightColour) {
  Surface s(20, 20);
  s.G.SetClip(RectF(0, 0, 10, 20));
  s.G.Clear(Color(0x80FF0000));
  EXPECT_TRUE(Near(s.At(5, 5), 0x80FF0000));
  EXPECT_EQ(s.At(15, 5), 0u);
}

TEST(GdiPlusGraphics, FillRegionUsesWorldCoordinates) {
  Surface s(40, 40);
  Region r(RectF(0, 0, 10, 10));
  r.Union(RectF(20, 0, 10, 10));
  // The region's squares move down to rows 10 to 19. (5, 5) would be inked if the transform were
  // ignored, and (15, 15) lies in the gap between the squares.
  s.G.TranslateTransform(0, 10);
  SolidBrush black(Color(0xFF000000));
  s.G.FillRegion(&black, &r);
  EXPECT_TRUE(Near(s.At(5, 15), 0xFF000000));
  EXPECT_TRUE(Near(s.At(25, 15), 0xFF000000));
  EXPECT_EQ(s.At(15, 15), 0u);
  EXPECT_EQ(s.At(5, 5), 0u);
}

TEST(GdiPlusGraphics, GraphicsOnCallerSurfaceAndMissingObjects) {
  // The test creates this surface and holds its own reference to it. The Graphics lives in an
  // inner block, so it is gone before the pixels are read and the reference is dropped.
  cairo_surface_t* buffer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  {
    Graphics g(buffer);
    SolidBrush white(Color(0xFFFFFFFF));
    EXPECT_EQ(g.FillRectangle(&white, RectF(0, 0, 8, 8)), Ok);
    EXPECT_EQ(g.FillRectangle(nullptr, RectF(0, 0, 8, 8)), InvalidParameter);
    EXPECT_EQ(g.DrawLine(nullptr, 0, 0, 1, 1), InvalidParameter);
  }
  // Cairo asks for a flush before the pixel memory is read directly, since drawing may still be
  // pending.
  cairo_surface_flush(buffer);
  EXPECT_EQ(reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(buffer))[0], 0xFFFFFFFFu);
  cairo_surface_destroy(buffer);
  // The cast picks the constructor that takes an image. With no target to draw on, a call fails
  // with WrongState, whereas a missing brush or pen on a working Graphics gives InvalidParameter.
  Graphics none(static_cast<Image*>(nullptr));
  SolidBrush white(Color(0xFFFFFFFF));
  EXPECT_EQ(none.FillRectangle(&white, RectF(0, 0, 1, 1)), WrongState);
}
