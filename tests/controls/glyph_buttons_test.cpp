// Bitmap, tool, path and bitmap-state buttons: where the picture goes, what
// an empty picture does, pictures from an action's image list, style
// re-application after in-place changes and the state button's drawing.

#include "controls/zr_glyph_buttons.h"
#include "controls/zr_objects_path.h"
#include "controls/zr_objects_text.h"
#include "controls/zr_state_button.h"
#include "platform/vcl/ActnList.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_brush.h"
#include "scene/zr_image_list.h"
#include "scene/zr_path.h"
#include "scene/zr_position.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/TestColors.h"

namespace {

// Checks buttons at two levels. The first fixture sets properties and mostly reads back the parts
// of the applied style, looked up by resource name after Show(); the second draws onto a small
// canvas and reads single pixels. Both take their pictures from one-colour bitmaps, so a size or a
// colour is enough to tell which picture a button ended up with. Several checks change a property
// after Show() and expect the live parts to follow.
constexpr TzrColor ButtonBackdrop = 0xFFFFFFFF;

// The caller owns the result. Tests pass Solid(...).get() straight to a setter, so the bitmap dies
// at the end of that statement and the button has to copy it during the call.
std::unique_ptr<TzrBitmap> Solid(int W, int H, TzrColor Color = Red) {
  auto bitmap = std::make_unique<TzrBitmap>(W, H);
  bitmap->Clear(Color);
  return bitmap;
}

// Part is dereferenced unchecked, so it must not be null.
TzrRect PaddingOf(TzrVisualObject* Part) { return Part->GetPadding()->GetRect(); }

class GlyphButtonsTest : public ControlsTest {
 protected:
  // Null when the style has no "image" part or the part is no TzrImage.
  TzrImage* Image(TzrBitmapButton* B) { return dynamic_cast<TzrImage*>(B->FindResource("image")); }
};

TEST_F(GlyphButtonsTest, LoadedBitmapIsPlacedByLayout) {
  struct Case {
    TzrButtonLayout Layout;
    TzrAlign Align;
    // -1 leaves a dimension unchecked: a glyph aligned to one side has its size set across that
    // side only, and a centred one in both directions.
    float Width, Height;
    TzrRect Padding;  // left, top, right, bottom
  } cases[] = {
      {zrGlyphLeft, vaLeft, 24, -1, {2, 2, 3, 2}},
      {zrGlyphRight, vaRight, 24, -1, {3, 2, 2, 2}},
      {zrGlyphTop, vaTop, -1, 24, {2, 2, 2, 3}},
      {zrGlyphBottom, vaBottom, -1, 24, {2, 3, 2, 2}},
      {zrGlyphCenter, vaCenter, 24, 24, {3, 3, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Layout));
    auto* b = Make<TzrBitmapButton>(0, 0);
    b->SetBitmapLayout(c.Layout);
    b->SetBitmapSize(24);
    // Differs from the 2 found on the other sides, so the table shows where the spacing goes: on
    // the side facing the caption (right for a left glyph), or on all four when centred.
    b->SetBitmapSpacing(3);
    // 20 x 10 differs from the bitmap size of 24, which shows that the part's size comes from the
    // property and not from the picture.
    b->SetBitmap(Solid(20, 10).get());
    Show();
    TzrImage* image = Image(b);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetAlign(), c.Align);
    if (c.Width >= 0) {
      EXPECT_EQ(image->GetWidth(), c.Width);
    }
    if (c.Height >= 0) {
      EXPECT_EQ(image->GetHeight(), c.Height);
    }
    EXPECT_EQ(PaddingOf(image), c.Padding);
    EXPECT_EQ(image->GetBitmap()->GetWidth(), 20) << "the image holds a copy";
    EXPECT_EQ(PaddingOf(dynamic_cast<TzrVisualObject*>(b->FindResource("text"))),
              (TzrRect{2, 2, 2, 2}));
  }
}

TEST_F(GlyphButtonsTest, EmptyBitmapShowsOnlyTheCaptionUntilOneIsLoaded) {
  auto* b = Make<TzrBitmapButton>(0, 0);
  b->SetText(u"Play");
  Show();
  EXPECT_EQ(Image(b)->GetAlign(), vaNone);
  b->SetBitmap(Solid(20, 1).get());
  EXPECT_EQ(Image(b)->GetAlign(), vaNone) << "one pixel high is empty too";
  b->GetBitmap()->Assign(Solid(16, 16).get());  // in place: the notification places it
  EXPECT_EQ(Image(b)->GetAlign(), vaLeft);
  // The default bitmap size applies, not the picture's 16 pixels.
  EXPECT_EQ(Image(b)->GetWidth(), 32);
}

TEST_F(GlyphButtonsTest, CentredGlyphOfSize32WithSpacing4) {
  auto* b = Make<TzrBitmapButton>(0, 0);
  b->SetBounds(0, 0, 60, 60);
  b->SetBitmapLayout(zrGlyphCenter);
  b->SetBitmapSpacing(4);
  b->SetBitmap(Solid(32, 32).get());
  Show();
  TzrImage* image = Image(b);
  EXPECT_EQ(image->GetWidth(), 32);
  EXPECT_EQ(image->GetHeight(), 32);
  EXPECT_EQ(PaddingOf(image), (TzrRect{4, 4, 4, 4}));
  // (60 - 32) / 2 = 14: the spacing of 4 does not shift a centred glyph.
  EXPECT_EQ(image->GetPosition()->GetPoint(), (TzrPoint{14, 14}));
}

// Nothing is shown here, so these values hold before any Show().
TEST_F(GlyphButtonsTest, ToolButtonsAreNotFocusableAndPutTheGlyphOnTop) {
  auto* tool = Make<TzrToolButton>(0, 0);
  auto* toolPath = Make<TzrToolPathButton>(0, 0);
  EXPECT_FALSE(tool->GetCanFocused());
  EXPECT_FALSE(toolPath->GetCanFocused());
  EXPECT_EQ(tool->GetBitmapLayout(), zrGlyphTop);
  EXPECT_EQ(toolPath->GetPathLayout(), zrGlyphTop);
  EXPECT_EQ(tool->GetWidth(), 50);
  EXPECT_EQ(tool->GetHeight(), 60);
}

TEST_F(GlyphButtonsTest, ActionGivesAnEmptyButtonThePictureOfItsImageList) {
  TzrImageList images(&Owner);
  images.SetWidth(16);
  images.SetHeight(16);
  // The first image is blue and the second red, so the pixel check below tells index 1 from index
  // 0.
  images.Add(Solid(16, 16, 0xFF0000FF).get());
  images.Add(Solid(16, 16, Red).get());
  TActionList list(&Owner);
  list.SetImages(&images);
  struct Case {
    const char* Name;
    int Index;
    bool OwnBitmap;
    // 1 is the width of a button's bitmap that was given no picture. When the action's image is
    // taken, the bitmap size follows it to 16; otherwise it stays at 32.
    int Width;  // of the button's bitmap afterwards
    float Size;
  } cases[] = {
      {"second image", 1, false, 16, 16},
      {"index past the end", 2, false, 1, 32},
      {"no index", -1, false, 1, 32},
      {"own bitmap kept", 1, true, 40, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TAction action(&Owner);
    action.SetActionList(&list);
    action.SetImageIndex(c.Index);
    auto* b = Make<TzrBitmapButton>(0, 0);
    if (c.OwnBitmap) b->SetBitmap(Solid(40, 40).get());
    b->SetAction(&action);
    EXPECT_EQ(b->GetBitmap()->GetWidth(), c.Width);
    EXPECT_EQ(b->GetBitmapSize(), c.Size);
    if (c.Width == 16) {
      EXPECT_EQ(b->GetBitmap()->GetPixels(3, 3), Red);
    }
    // The action is a local of this pass, so the button lets go of it before it is destroyed.
    b->SetAction(nullptr);
  }
}

TEST_F(GlyphButtonsTest, PathButtonHandsItsPathAndBrushesToTheStyle) {
  auto* b = Make<TzrPathButton>(0, 0);
  Show();
  // Both parts are looked up once, before the path is set. The later checks read the same
  // pointers, so re-applying the style has to update these parts, not replace them.
  auto* owner = dynamic_cast<TzrVisualObject*>(b->FindResource("pathowner"));
  auto* path = dynamic_cast<TzrPath*>(b->FindResource("path"));
  ASSERT_NE(owner, nullptr);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(owner->GetAlign(), vaNone) << "no points: only the caption";
  TzrPathData data;
  data.SetPathString("M 0,0 L 10,10 L 0,10 Z");
  b->SetPath(&data);
  b->SetPathLayout(zrGlyphRight);
  b->SetStrokeThickness(3);
  EXPECT_EQ(owner->GetAlign(), vaRight);
  EXPECT_EQ(owner->GetWidth(), 32);
  EXPECT_FALSE(path->GetPathData()->IsEmpty());
  EXPECT_EQ(path->GetStrokeThickness(), 3);
  EXPECT_EQ(path->GetFill()->GetSolidColor(), 0xFFFFFFFFu);
  // Changing the brush in place re-applies the style.
  b->GetPathFill()->SetSolidColor(0xFF00C000);
  EXPECT_EQ(path->GetFill()->GetSolidColor(), 0xFF00C000u);
  b->GetPathStroke()->SetSolidColor(0xFF0000C0);
  EXPECT_EQ(path->GetStroke()->GetSolidColor(), 0xFF0000C0u);
}

class StateButtonTest : public ControlsTest {
 protected:
  TzrBitmapStateButton* Put() {
    GalleryCanvas(100, 100, ButtonBackdrop);
    auto* b = Make<TzrBitmapStateButton>(10, 10);
    return b;
  }
  // Takes canvas coordinates, not the button's own, and matches the colour exactly.
  bool IsRed(int X, int Y) { return Scene.Pixel(X, Y) == Red; }
};

TEST_F(StateButtonTest, LargeBitmapsShrinkToFitSmallOnesKeepTheirSize) {
  // The button is 64 x 64 at (10, 10). A 200 x 100 picture scales by 0.32 to 64 x 32, so its top
  // is at 10 + (64 - 32) / 2 = 26. Probes sit one pixel inside the edges or two outside, clear of
  // any blended edge.
  TzrBitmapStateButton* b = Put();
  b->SetBitmap(Solid(200, 100).get());
  Scene.DrawAll();
  // 64 x 32, centred vertically: rows 26 .. 57 of the canvas.
  EXPECT_TRUE(IsRed(11, 27));
  EXPECT_TRUE(IsRed(72, 56));
  EXPECT_FALSE(IsRed(40, 24));
  EXPECT_FALSE(IsRed(40, 59));

  b->SetBitmap(Solid(16, 16).get());
  Scene.DrawAll();
  // 16 x 16 in the middle: columns and rows 34 .. 49.
  EXPECT_TRUE(IsRed(35, 35));
  EXPECT_TRUE(IsRed(48, 48));
  // Both outside probes were red under the larger picture, so they also show that it was painted
  // over.
  EXPECT_FALSE(IsRed(32, 40));
  EXPECT_FALSE(IsRed(51, 40));
}

TEST_F(StateButtonTest, PressedBitmapShowsWhileHeldInside) {
  TzrBitmapStateButton* b = Put();
  // Three full-size pictures in different colours let one pixel name the state. Mouse positions
  // are relative to the button: its (30, 30) is canvas pixel (40, 40), and x = 100 lies beyond its
  // 64 pixels.
  b->SetBitmap(Solid(64, 64, 0xFF0000FF).get());
  b->SetBitmapHot(Solid(64, 64, 0xFF00FF00).get());
  b->SetBitmapDown(Solid(64, 64, Red).get());
  Scene.DrawAll();
  EXPECT_EQ(Scene.Pixel(40, 40), 0xFF0000FFu);
  b->MouseEnter();
  Scene.Draw();
  EXPECT_EQ(Scene.Pixel(40, 40), 0xFF00FF00u);
  Press(b, 30, 30);
  Scene.Draw();
  EXPECT_EQ(Scene.Pixel(40, 40), Red);
  Move(b, 100, 30);  // dragged outside: no longer pressed
  Scene.Draw();
  // The hot picture returns, not the normal one, because MouseLeave has not been called yet.
  EXPECT_EQ(Scene.Pixel(40, 40), 0xFF00FF00u);
  Move(b, 30, 30);
  Scene.Draw();
  EXPECT_EQ(Scene.Pixel(40, 40), Red);
  Release(b, 30, 30);
  b->MouseLeave();
  Scene.Draw();
  EXPECT_EQ(Scene.Pixel(40, 40), 0xFF0000FFu);
}

}  // namespace
