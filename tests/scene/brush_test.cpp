// Gradients and brushes: colour stops and interpolation, change events that
// reach the owner, Assign, and what a brush writes to a stream for each style.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "checks.h"
#include "scene/zr_brush.h"
#include "scene/zr_gradient.h"
#include "value_holder.h"

namespace {

// Clears the stops first, so the two that a new gradient holds do not mix with the given ones. An
// empty list leaves the gradient with no stops at all.
void SetStops(TzrGradient& Gradient, std::initializer_list<std::pair<TzrColor, float>> Stops) {
  Gradient.GetPoints()->Clear();
  for (const auto& [color, offset] : Stops) Gradient.GetPoints()->AddPoint(color, offset);
}

// ---------------------------------------------------------------- gradient

TEST(ZrGradient, NewGradientRunsFromBlackToWhite) {
  // The defaults checked here are relied on further down, where a part that was not copied is
  // recognised by its black first stop or its untouched positions.
  TzrGradient gradient;
  ASSERT_EQ(gradient.GetPoints()->Count(), 2);
  EXPECT_EQ(gradient.GetPoints()->GetPoint(0)->GetIntColor(), 0xFF000000u);
  EXPECT_EQ(gradient.GetPoints()->GetPoint(1)->GetOffset(), 1);
  EXPECT_EQ(gradient.GetStopPosition()->GetPoint(), (TzrPoint{0, 1}));
  struct Case {
    float offset;
    TzrColor expected;
  };
  // Halfway between black and white each channel is 127.5, which is cut to 0x7F. Offsets below 0
  // or above 1 take the colour of the nearer end, and NaN takes the first stop's colour.
  for (const Case& c : {Case{0.5f, 0xFF7F7F7F}, Case{-1, 0xFF000000}, Case{2, 0xFFFFFFFF},
                        Case{0, 0xFF000000}, Case{1, 0xFFFFFFFF}, Case{NAN, 0xFF000000}})
    EXPECT_EQ(gradient.InterpolateColor(c.offset), c.expected) << "offset " << c.offset;
}

TEST(ZrGradient, InterpolationEdgeCases) {
  TzrGradient gradient;
  // Two stops at the same offset: at exactly that offset the later pair decides.
  SetStops(gradient, {{0xFF000000, 0}, {0xFFFF0000, 0.5f}, {0xFF00FF00, 0.5f}, {0xFF0000FF, 1}});
  EXPECT_EQ(gradient.InterpolateColor(0.5f), 0xFF00FF00u);
  // Before the first stop and after the last, their colours.
  SetStops(gradient, {{0xFFFF0000, 0.25f}, {0xFF0000FF, 0.75f}});
  EXPECT_EQ(gradient.InterpolateColor(0.1f), 0xFFFF0000u);
  EXPECT_EQ(gradient.InterpolateColor(0.9f), 0xFF0000FFu);
  // Fewer than two stops: transparent black.
  SetStops(gradient, {{0xFFFF0000, 0.5f}});
  EXPECT_EQ(gradient.InterpolateColor(0.5f), 0u);
  SetStops(gradient, {});
  EXPECT_EQ(gradient.InterpolateColor(0.5f), 0u);
}

TEST(ZrGradient, StopTableGrows) {
  TzrGradient gradient;
  SetStops(gradient, {});
  // The last pass adds offset 40 / 40 = 1 with colour 0xFF000000 | 40 = 0xFF000028, so
  // interpolating at 1 must reach the very last entry of the grown table.
  for (int i = 0; i <= 40; ++i)
    gradient.GetPoints()->AddPoint(0xFF000000u | TzrColor(i), i / 40.0f);
  ASSERT_EQ(gradient.GetPoints()->Count(), 41);
  EXPECT_EQ(gradient.GetPoints()->GetPoint(40)->GetIntColor(), 0xFF000028u);
  EXPECT_EQ(gradient.InterpolateColor(1), 0xFF000028u);
}

TEST(ZrGradient, PositionsAndTransformReachTheOwner) {
  TzrGradient gradient;
  TEventCount events;
  gradient.OnChanged = events.Handler();
  // A new gradient is linear already, so this setter changes nothing and must stay silent.
  gradient.SetStyle(zrLinearGradient);
  gradient.SetColor("#FFFF0000");
  gradient.SetColor1("#FF00FF00");
  EXPECT_EQ(events.Count, 0) << "same style and stop colours fire nothing";
  // The silent setter still did its work: SetColor1 writes the second stop, although no event told
  // the owner.
  EXPECT_EQ(gradient.GetPoints()->GetPoint(1)->GetIntColor(), 0xFF00FF00u);
  gradient.GetStartPosition()->SetX(0.5f);
  gradient.GetStopPosition()->SetY(0.5f);
  gradient.GetRadialTransform()->SetRotateAngle(45);
  gradient.SetStyle(zrRadialGradient);
  // One event each for the start position, the stop position, the rotation and the change of
  // style. The parts pass their own changes on to the gradient's handler.
  EXPECT_EQ(events.Count, 4);
}

TEST(ZrGradient, AssignCopiesStopsAndTheStylesPartOnce) {
  TzrGradient source;
  SetStops(source, {{0xFF112233, 0}, {0xFF445566, 0.3f}, {0xFF778899, 1}});
  source.GetStartPosition()->SetPoint({0.2f, 0.3f});
  // Set while the source is still linear, so the first Assign must leave this angle behind and the
  // second, made after the switch to radial, must bring it over.
  source.GetRadialTransform()->SetRotateAngle(10);

  TzrGradient linear;
  TEventCount events;
  linear.OnChanged = events.Handler();
  linear.Assign(&source);
  // Stops and positions are all replaced, yet the owner hears of it once, after or during the
  // whole Assign and not once per stop.
  EXPECT_EQ(events.Count, 1);
  ASSERT_EQ(linear.GetPoints()->Count(), 3);
  EXPECT_EQ(linear.GetPoints()->GetPoint(1)->GetIntColor(), 0xFF445566u);
  EXPECT_EQ(linear.GetPoints()->GetPoint(1)->GetOffset(), 0.3f);
  EXPECT_EQ(linear.GetStartPosition()->GetPoint(), (TzrPoint{0.2f, 0.3f}));
  EXPECT_EQ(linear.GetRadialTransform()->GetRotateAngle(), 0) << "linear copies no transform";

  // The same source now counts as radial. Its start position still holds (0.2, 0.3) but is no
  // longer the part in use, so the copy keeps its default (0, 0).
  source.SetStyle(zrRadialGradient);
  TzrGradient radial;
  radial.Assign(&source);
  EXPECT_EQ(radial.GetRadialTransform()->GetRotateAngle(), 10);
  EXPECT_EQ(radial.GetStartPosition()->GetPoint(), (TzrPoint{0, 0})) << "radial copies no axis";
}

// ---------------------------------------------------------------- brush

TEST(ZrBrush, SettersAndPartsFireTheBrushEvent) {
  // The constructor arguments are the style and colour that the first two setters repeat, and
  // tiling is the wrap mode a new brush bitmap has, so the first three calls change nothing.
  TzrBrush brush(zrBrushSolid, 0xFF000000);
  TEventCount events;
  brush.OnChanged = events.Handler();
  brush.SetSolidColor(0xFF000000);
  brush.SetStyle(zrBrushSolid);
  brush.GetBitmap()->SetWrapMode(zrWrapTile);
  EXPECT_EQ(events.Count, 0);
  brush.SetColor("#FFFF0000");
  EXPECT_EQ(events.Count, 1);
  // The brush is solid, so neither part is being painted, but changes to the gradient and to the
  // bitmap still reach the brush's handler: 1 + 2 = 3 events.
  brush.GetGradient()->GetStopPosition()->SetX(1);
  brush.GetBitmap()->SetWrapMode(zrWrapTileStretch);
  EXPECT_EQ(events.Count, 3);
  brush.GetBitmap()->GetBitmap()->SetSize(2, 2);
  EXPECT_EQ(events.Count, 3) << "changes inside the bitmap stay there";
}

TEST(ZrBrush, SetColorOnAGradientBrushAlsoSetsTheFirstStop) {
  TzrBrush brush(zrBrushGradient, 0xFF000000);
  brush.SetColor("#FF00FF00");
  EXPECT_EQ(brush.GetSolidColor(), 0xFF00FF00u);
  EXPECT_EQ(brush.GetGradient()->GetPoints()->GetPoint(0)->GetIntColor(), 0xFF00FF00u);
  // On a solid brush the same call changes the solid colour only; the first gradient stop stays at
  // its default black.
  TzrBrush solid(zrBrushSolid, 0xFF000000);
  solid.SetColor("#FF00FF00");
  EXPECT_EQ(solid.GetGradient()->GetPoints()->GetPoint(0)->GetIntColor(), 0xFF000000u);
  // Text that cannot be read as a colour gives 0, transparent black. The green set before is not
  // kept.
  solid.SetColor("no colour");
  EXPECT_EQ(solid.GetSolidColor(), 0u);
}

TEST(ZrBrush, AssignCopiesOnlyThePartTheStyleUses) {
  // Built with style none and colour blue, then changed, so that the default style and default
  // colour differ from the current ones and Assign can be seen to copy both pairs.
  TzrBrush source(zrBrushNone, 0xFF0000FF);
  source.SetStyle(zrBrushGradient);
  source.SetSolidColor(0xFF123456);
  SetStops(*source.GetGradient(), {{0xFFAA0000, 0}, {0xFF00AA00, 1}});
  // Prepared for the second half of the test: while the style is gradient this wrap mode must not
  // be copied, and once the style is bitmap it must.
  source.GetBitmap()->SetWrapMode(zrWrapTileOriginal);

  TzrBrush copy;
  TEventCount events;
  copy.OnChanged = events.Handler();
  copy.Assign(&source);
  EXPECT_EQ(events.Count, 1);
  EXPECT_EQ(copy.GetStyle(), zrBrushGradient);
  EXPECT_EQ(copy.GetDefaultStyle(), zrBrushNone);
  EXPECT_EQ(copy.GetDefaultColor(), 0xFF0000FFu);
  EXPECT_EQ(copy.GetSolidColor(), 0xFF123456u);
  EXPECT_EQ(copy.GetGradient()->GetPoints()->GetPoint(0)->GetIntColor(), 0xFFAA0000u);
  EXPECT_EQ(copy.GetBitmap()->GetWrapMode(), zrWrapTile) << "the bitmap part is not used";

  // Only the style changes, and with it the part that Assign copies. The source's red first stop
  // now stays behind, and the new copy shows its own default black.
  source.SetStyle(zrBrushBitmap);
  TzrBrush bitmapCopy;
  bitmapCopy.Assign(&source);
  EXPECT_EQ(bitmapCopy.GetBitmap()->GetWrapMode(), zrWrapTileOriginal);
  EXPECT_EQ(bitmapCopy.GetGradient()->GetPoints()->GetPoint(0)->GetIntColor(), 0xFF000000u);

  // A brush given itself keeps all it holds and tells its owner once.
  TEventCount self;
  bitmapCopy.OnChanged = self.Handler();
  bitmapCopy.Assign(&bitmapCopy);
  EXPECT_EQ(self.Count, 1);
  EXPECT_EQ(bitmapCopy.GetStyle(), zrBrushBitmap);
  EXPECT_EQ(bitmapCopy.GetBitmap()->GetWrapMode(), zrWrapTileOriginal);
  EXPECT_EQ(bitmapCopy.GetSolidColor(), 0xFF123456u);
}

TEST(ZrBrushStream, SolidColourIsWrittenOnlyWhenNotTheDefault) {
  TTestValueHolder holder;  // Fill: solid, default colour black
  // The colour equals the holder's default and the style is the default one too, so not a single
  // property of the brush is written.
  holder.Fill->SetSolidColor(0xFF000000);
  EXPECT_FALSE(Contains(HolderText(holder), "Fill.")) << HolderText(holder);
  holder.Fill->SetColor("#FFFF0000");
  std::string text = HolderText(holder);
  EXPECT_TRUE(Contains(text, "Fill.Color = '#FFFF0000'")) << text;
  // The solid colour is still the non-default red, but a gradient brush does not use it, so it
  // drops out of the text while the style and the stops come in.
  holder.Fill->SetStyle(zrBrushGradient);
  text = HolderText(holder);
  EXPECT_FALSE(Contains(text, "Fill.Color")) << text;
  EXPECT_TRUE(Contains(text, "Fill.Style = zrBrushGradient")) << text;
  EXPECT_TRUE(Contains(text, "Fill.Gradient.Points = <")) << text;
  EXPECT_FALSE(Contains(text, "Fill.Bitmap")) << text;
}

TEST(ZrBrushStream, GradientBrushRoundTrips) {
  TTestValueHolder holder;
  holder.Fill->SetStyle(zrBrushGradient);
  TzrGradient& gradient = *holder.Fill->GetGradient();
  // The middle stop has an alpha of 0x80 and an offset that is neither end, so a reader that loses
  // alpha or falls back to even spacing would be noticed.
  SetStops(gradient, {{0xFF102030, 0}, {0x80405060, 0.25f}, {0xFFFFFFFF, 1}});
  gradient.GetStartPosition()->SetPoint({0.5f, 0});
  gradient.GetStopPosition()->SetPoint({0.5f, 1});
  const std::string text = HolderText(holder);
  // Fixes the text form of a point: 0.5 is written with three decimals, while zero is written as a
  // bare 0.
  EXPECT_TRUE(Contains(text, "Fill.Gradient.StartPosition.Point = '(0.500,0)'")) << text;
  // A linear gradient does not use its transform, so the transform is not written either.
  EXPECT_FALSE(Contains(text, "RadialTransform")) << text;

  TTestValueHolder copy;
  LoadHolderText(copy, text);
  EXPECT_EQ(copy.Fill->GetStyle(), zrBrushGradient);
  const TzrGradient& loaded = *copy.Fill->GetGradient();
  ASSERT_EQ(loaded.GetPoints()->Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(loaded.GetPoints()->GetPoint(i)->GetIntColor(),
              gradient.GetPoints()->GetPoint(i)->GetIntColor());
    // Offsets are compared exactly. 0.25 has an exact binary value and a short decimal one, so
    // nothing is lost on the way through text.
    EXPECT_EQ(loaded.GetPoints()->GetPoint(i)->GetOffset(),
              gradient.GetPoints()->GetPoint(i)->GetOffset());
  }
  EXPECT_EQ(loaded.GetStartPosition()->GetPoint(), (TzrPoint{0.5f, 0}));
  EXPECT_EQ(loaded.GetStopPosition()->GetPoint(), (TzrPoint{0.5f, 1}));
}

TEST(ZrBrushStream, RadialGradientKeepsItsTransform) {
  TTestValueHolder holder;
  holder.Fill->SetStyle(zrBrushGradient);
  TzrGradient& gradient = *holder.Fill->GetGradient();
  gradient.SetStyle(zrRadialGradient);
  gradient.GetRadialTransform()->SetRotateAngle(30);
  gradient.GetRadialTransform()->GetScale()->SetPoint({2, 0.5f});
  // Set on purpose although a radial gradient has no use for it: the check below wants it left out
  // of the text.
  gradient.GetStartPosition()->SetPoint({0.3f, 0.3f});
  const std::string text = HolderText(holder);
  EXPECT_FALSE(Contains(text, "StartPosition")) << text;

  TTestValueHolder copy;
  LoadHolderText(copy, text);
  const TzrGradient& loaded = *copy.Fill->GetGradient();
  EXPECT_EQ(loaded.GetStyle(), zrRadialGradient);
  // Comparing the matrices covers rotation and scale in one check, as both go into the matrix.
  EXPECT_EQ(loaded.GetRadialTransform()->GetMatrix(), gradient.GetRadialTransform()->GetMatrix());
}

TEST(ZrBrushStream, ResourceBrushWritesItsNameOnly) {
  TTestValueHolder holder;
  holder.Fill->SetStyle(zrBrushResource);
  // Nothing called "foreground" is set up here. The name alone has to survive writing and reading,
  // whether or not it leads to a brush.
  holder.Fill->GetResource()->SetResourceName("foreground");
  const std::string text = HolderText(holder);
  EXPECT_TRUE(Contains(text, "Fill.Resource.ResourceName = 'foreground'")) << text;
  TTestValueHolder copy;
  LoadHolderText(copy, text);
  EXPECT_EQ(copy.Fill->GetStyle(), zrBrushResource);
  EXPECT_EQ(copy.Fill->GetResource()->GetResourceName(), "foreground");
}

// ---------------------------------------------------------------- parts made on first use

// Asks a brush for every part (and the gradient for its transform) without
// changing any.
void MakeBrushParts(TzrBrush& Brush) {
  // The results are dropped because the asking itself is what creates a part. Going through the
  // gradient and the brush bitmap creates these two as well as the parts inside them.
  Brush.GetGradient()->GetRadialTransform();
  Brush.GetBitmap()->GetBitmap();
  Brush.GetResource();
  Brush.GetVisual();
}

// Sets up two holders alike, asks only one of them for its parts, and wants the same text from
// both. Reading that text back and cloning the holder without parts must give the same text again,
// so creating a part late can never show in a file or a copy.
TEST(ZrBrushParts, PartsNeverAskedForStreamReadAndCloneAsDefaultOnes) {
  struct Case {
    TzrBrushStyle style;
    bool radial;
    const char* written;  // what the style's part must still write
  };
  // The solid case has an empty text to look for, which is found in every string, so that case
  // rests on the comparisons between the holders alone.
  for (const Case& c :
       {Case{zrBrushNone, false, "Fill.Style = zrBrushNone"}, Case{zrBrushSolid, false, ""},
        Case{zrBrushGradient, false, "Fill.Gradient.Points = <"},
        Case{zrBrushGradient, true, "Fill.Gradient.Style = zrRadialGradient"},
        Case{zrBrushBitmap, false, "Fill.Style = zrBrushBitmap"},
        Case{zrBrushResource, false, "Fill.Style = zrBrushResource"},
        Case{zrBrushVisual, false, "Fill.Style = zrBrushVisual"}}) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << (c.radial ? " radial" : ""));
    TTestValueHolder lazy;
    TTestValueHolder made;
    for (TTestValueHolder* holder : {&lazy, &made}) {
      holder->Fill->SetStyle(c.style);
      // Setting the style creates the gradient in both holders, but its transform stays uncreated
      // in the lazy one, which is the state this case is about.
      if (c.radial) holder->Fill->GetGradient()->SetStyle(zrRadialGradient);
    }
    MakeBrushParts(*made.Fill);
    const std::string text = HolderText(made);
    EXPECT_TRUE(Contains(text, c.written)) << text;
    EXPECT_EQ(HolderText(lazy), text);

    TTestValueHolder read;
    LoadHolderText(read, text);
    EXPECT_EQ(HolderText(read), text);
    std::unique_ptr<TzrObject> clone(lazy.Clone(nullptr));
    ASSERT_TRUE(clone);
    EXPECT_EQ(HolderText(*clone), text);
  }
}

TEST(ZrBrushParts, AssignFromPartsNeverMadeResetsTheCopysOwn) {
  // The copy changed each part; the source never made its own.
  TzrBrush gradientCopy;
  SetStops(*gradientCopy.GetGradient(), {{0xFFAA0000, 0}, {0xFF00AA00, 0.5f}, {0xFF0000AA, 1}});
  gradientCopy.GetGradient()->GetStopPosition()->SetPoint({1, 1});
  // The temporary source lives until the end of this statement and is gone when the checks run, so
  // whatever the copy took from it has to be the copy's own.
  gradientCopy.Assign(std::make_unique<TzrBrush>(zrBrushGradient).get());
  // The three stops of the copy must be replaced by the two default ones, not kept because the
  // source had nothing to hand over.
  ASSERT_EQ(gradientCopy.GetGradient()->GetPoints()->Count(), 2);
  EXPECT_EQ(gradientCopy.GetGradient()->GetPoints()->GetPoint(1)->GetIntColor(), 0xFFFFFFFFu);
  EXPECT_EQ(gradientCopy.GetGradient()->GetStopPosition()->GetPoint(), (TzrPoint{0, 1}));

  TzrGradient radialCopy;
  radialCopy.GetRadialTransform()->SetRotateAngle(30);
  TzrGradient radialSource;
  radialSource.SetStyle(zrRadialGradient);
  radialCopy.Assign(&radialSource);
  // The source is radial but never created a transform, which counts as the default one, so the
  // copy's 30 degrees go back to 0.
  EXPECT_EQ(radialCopy.GetRadialTransform()->GetRotateAngle(), 0);

  TzrBrush bitmapCopy;
  bitmapCopy.GetBitmap()->GetBitmap()->SetSize(2, 2);
  bitmapCopy.Assign(std::make_unique<TzrBrush>(zrBrushBitmap).get());
  // The default bitmap is empty, hence a width of 0 instead of the 2 set before.
  EXPECT_EQ(bitmapCopy.GetBitmap()->GetBitmap()->GetWidth(), 0);

  TzrBrush resourceCopy;
  resourceCopy.GetResource()->SetResourceName("foreground");
  resourceCopy.Assign(std::make_unique<TzrBrush>(zrBrushResource).get());
  EXPECT_EQ(resourceCopy.GetResource()->GetResourceName(), "");

  // A brush that never made the part takes the source's.
  TzrBrush source(zrBrushBitmap);
  source.GetBitmap()->GetBitmap()->SetSize(3, 1);
  source.GetBitmap()->SetWrapMode(zrWrapTileStretch);
  TzrBrush fresh;
  fresh.Assign(&source);
  EXPECT_EQ(fresh.GetBitmap()->GetBitmap()->GetWidth(), 3);
  EXPECT_EQ(fresh.GetBitmap()->GetWrapMode(), zrWrapTileStretch);
}

}  // namespace
