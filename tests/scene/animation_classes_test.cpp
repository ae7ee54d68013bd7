// The concrete animations: targets reached by dotted names, start from the
// present value, key frames, bitmap fades and strips, paths, the registry and
// the object streams.

#include <gtest/gtest.h>
#include <strings.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "platform/rtl/Streams.h"
#include "scene/zr_classes.h"
#include "scene/zr_path.h"
#include "tests/scene/ani_fixture.h"
#include "tests/scene/checks.h"
#include "tests/scene/png_filter.h"
#include "tests/support/ReferencePicture.h"

namespace {

// Scales the colour channels by alpha; adding 127 before the division rounds to the nearest value.
// For 0x800000FF blue becomes (255 * 128 + 127) / 255 = 128, so the result is 0x80000080.
TzrColor Premultiplied(TzrColor C) {
  const uint32_t a = C >> 24;
  auto ch = [&](int shift) { return ((C >> shift & 0xFF) * a + 127) / 255 << shift; };
  return (a << 24) | ch(16) | ch(8) | ch(0);
}

// Pixel channels within a tolerance (drawing rounds).
void ExpectPixel(TzrColor Want, TzrColor Got, int Tolerance, const std::string& Where) {
  // Channels are compared one by one, since a difference of 1 in alpha would be a huge one between
  // the packed numbers.
  for (int shift : {24, 16, 8, 0})
    EXPECT_NEAR(int(Want >> shift & 0xFF), int(Got >> shift & 0xFF), Tolerance)
        << Where << ": want " << ColorText(Want) << " got " << ColorText(Got);
}

}  // namespace

// ---------------------------------------------------------------- colour

TEST(AnimationClasses, ColorAnimationReachesTextAndIntegerTargets) {
  struct Case {
    const char* Property;
    bool Integer;
  };
  // The second name shows that letter case and blanks around the dot do not matter. The third
  // target is a plain integer property, which takes the colour as a number instead of text.
  const Case cases[] = {{"Fill.Color", false}, {"fill . color", false}, {"Color", true}};
  const TzrColor from = 0xFF808080, to = 0xFFCCCCCC;
  for (const Case& c : cases) {
    TAniStage s;
    auto* a = s.Make<TzrColorAnimation>();
    a->SetPropertyName(c.Property);
    a->SetStartValue("#FF808080");
    a->SetStopValue("#FFCCCCCC");
    auto current = [&] {
      return c.Integer ? TzrColor(s.Shape->Color) : TzrColor(s.Shape->Fill->GetSolidColor());
    };
    a->Start();
    // Start itself writes the first value, before the clock has moved.
    EXPECT_EQ(current(), from) << c.Property;
    s.Step(100);
    // No duration is set, and the run takes 200 ms, so 100 ms is half of it. Each grey byte goes
    // from 80 to CC, a difference of 76, and stands at 80 + 26 = A6.
    EXPECT_EQ(current(), zrInterpolateColor(from, to, 0.5f)) << c.Property;
    s.Step(100);
    EXPECT_EQ(current(), to) << c.Property;
    EXPECT_FALSE(a->GetRunning());
  }
}

// A brush is stepped as a value: a gradient brush's first stop follows as it
// does when the colour is set as text, and the brush reports each change.
TEST(AnimationClasses, ColorAnimationOfAGradientBrushRecoloursItsFirstStop) {
  TAniStage s;
  s.Shape->Fill->SetStyle(zrBrushGradient);
  int changes = 0;
  // The handler is attached after SetStyle, so the change of style is not counted.
  s.Shape->Fill->OnChanged = [&](TObject*) { ++changes; };
  auto* a = s.Make<TzrColorAnimation>();
  a->SetPropertyName("Fill.Color");
  a->SetStartValue("#FF808080");
  a->SetStopValue("#FFCCCCCC");
  a->Start();
  s.Step(100);
  const TzrColor half = zrInterpolateColor(0xFF808080, 0xFFCCCCCC, 0.5f);
  EXPECT_EQ(s.Shape->Fill->GetSolidColor(), half);
  EXPECT_EQ(s.Shape->Fill->GetGradient()->GetPoints()->GetPoint(0)->GetIntColor(), half);
  // Only the first stop follows the solid colour; the second stays white.
  EXPECT_EQ(s.Shape->Fill->GetGradient()->GetPoints()->GetPoint(1)->GetIntColor(), 0xFFFFFFFFu);
  EXPECT_EQ(changes, 2);  // the start value, then the step
  a->SetStartFromCurrent(true);
  s.Shape->Fill->SetColor("#FF102030");
  // The first run is only half done here, so this also starts an animation that is still under
  // way. The colour set just before must be taken as the new start value.
  a->Start();
  EXPECT_EQ(a->GetStartValue(), "#FF102030");
}

TEST(AnimationClasses, StartFromCurrentTakesThePresentValue) {
  TAniStage s;
  s.Shape->Fill->SetColor("#FF102030");
  auto* colour = s.Make<TzrColorAnimation>();
  colour->SetPropertyName("Fill.Color");
  colour->SetStartFromCurrent(true);
  colour->Start();
  EXPECT_EQ(colour->GetStartValue(), "#FF102030");

  s.Shape->Width = 42;
  // The duration is in seconds: 0.2 is 200 ms, so the step of 100 ms below leaves the width half
  // way from 42 to 50, at 46.
  s.Shape->AnimateFloat("Width", 50, 0.2f);
  EXPECT_EQ(s.Shape->Width, 42);
  s.Step(100);
  EXPECT_NEAR(s.Shape->Width, 46, 1e-4);

  s.Shape->Padding->SetRect({1, 2, 3, 4});
  auto* rect = s.Make<TzrRectAnimation>();
  rect->SetPropertyName("Padding");
  rect->SetStartFromCurrent(true);
  rect->GetStopValue()->SetRect({11, 12, 13, 14});
  rect->Start();
  // The start value is filled in by Start from the padding, and each side then moves on its own:
  // Left from 1 to 11 is 6 at half time, Bottom from 4 to 14 is 9.
  EXPECT_EQ(rect->GetStartValue()->GetRect().Left, 1);
  s.Step(100);
  const TzrRect half = s.Shape->Padding->GetRect();
  EXPECT_EQ(half.Left, 6);
  EXPECT_EQ(half.Bottom, 9);
  s.Step(100);
  EXPECT_EQ(s.Shape->Padding->GetRect().Right, 13);
}

TEST(AnimationClasses, FloatTargetsAndTargetsThatDoNotFit) {
  struct Case {
    const char* Property;
    std::function<float(TAniShape*)> Value;
    float Half;  // the value after half the run (0 when untouched)
  };
  // The start value is left unset and the stop value is 10, so a target that is reached stands at
  // 5 at half time. The last three rows watch Width, which must stay 0 because their names lead to
  // no number.
  const Case cases[] = {
      {"Width", [](TAniShape* S) { return S->Width; }, 5},
      {"Position.Y", [](TAniShape* S) { return S->Position->GetY(); }, 5},
      {"Parent.Position.X", [](TAniShape* S) { return S->Position->GetX(); }, 5},
      {"Nothing.Width", [](TAniShape* S) { return S->Width; }, 5},  // unknown segment dropped
      {"Caption", [](TAniShape* S) { return S->Width; }, 0},        // not a number: no effect
      {"Missing", [](TAniShape* S) { return S->Width; }, 0},
      {"", [](TAniShape* S) { return S->Width; }, 0},
  };
  for (const Case& c : cases) {
    TAniStage s;
    // "Parent." starts from the animation's parent: put it under a child.
    TzrObject* holder = s.Shape;
    // A prefix test: rfind from position 0 can match only at the start. The animation then hangs
    // on a child, and "Parent" leads from that child up to the stage's shape, whose position is
    // read.
    if (std::string(c.Property).rfind("Parent.", 0) == 0) {
      holder = new TAniShape(&s.Owner);
      s.Shape->AddObject(holder);
    }
    auto* a = s.Make<TzrFloatAnimation>(holder);
    a->SetPropertyName(c.Property);
    a->SetStopValue(10);
    a->Start();
    s.Step(100);
    EXPECT_NEAR(c.Value(s.Shape), c.Half, 1e-4) << c.Property;
    s.Step(100);
    // A run without a usable target still ends by time, instead of going on for ever.
    EXPECT_FALSE(a->GetRunning()) << c.Property;
  }
}

// The colour animation holds on to the target found at its first start, while the float animation
// looks its target up from the present parent at each start.
TEST(AnimationClasses, ReparentedColorKeepsItsTargetWhileFloatFollows) {
  TAniStage s;
  auto* other = new TAniShape(&s.Owner);
  s.Scene.AddObject(other);
  auto* colour = s.Make<TzrColorAnimation>();
  colour->SetPropertyName("Color");
  colour->SetStopValue("#FF0000FF");
  auto* number = s.Make<TzrFloatAnimation>();
  number->SetPropertyName("Width");
  number->SetStopValue(4);
  colour->Start();
  number->Start();
  // 231 ms is longer than the 200 ms run, so the last value has been written although the time
  // moves in frame steps.
  s.Run(231);
  colour->SetParent(other);
  number->SetParent(other);
  // Both values are cleared, so what is seen after the second run was written by that run.
  s.Shape->Color = 0;
  s.Shape->Width = 0;
  colour->Start();
  number->Start();
  s.Run(231);
  EXPECT_EQ(s.Shape->Color, 0xFF0000FFu);  // the first target still
  EXPECT_EQ(other->Color, 0u);
  EXPECT_EQ(other->Width, 4);  // the new parent
  EXPECT_EQ(s.Shape->Width, 0);

  // The first target's node goes: the colour animation forgets it and finds
  // its target again at the next start (the sanitizer run sees no stale write).
  delete s.Shape;
  // Make falls back to this pointer when it is given no parent, so from here on it may be called
  // only with one.
  s.Shape = nullptr;
  colour->Start();
  s.Run(231);
  EXPECT_EQ(other->Color, 0xFF0000FFu);
}

// A stop is faded only if the start, the stop and the target gradient each have a point at its
// index. Points beyond that keep their colour.
TEST(AnimationClasses, GradientStopsFadeWherePresentInAllThree) {
  TAniStage s;
  TzrGradientPoints* target = s.Shape->Gradient->GetPoints();
  target->AddPoint(0xFF000000, 0.5f);  // a third stop the animation does not know
  auto* a = s.Make<TzrGradientAnimation>();
  a->SetPropertyName("Gradient");
  a->GetStartValue()->GetPoints()->GetPoint(0)->SetIntColor(0xFF000000);
  a->GetStartValue()->GetPoints()->GetPoint(1)->SetIntColor(0xFF0000FF);
  a->GetStopValue()->GetPoints()->GetPoint(0)->SetIntColor(0xFFFFFFFF);
  a->GetStopValue()->GetPoints()->GetPoint(1)->SetIntColor(0xFFFF0000);
  TEventCount changes;
  s.Shape->Gradient->OnChanged = changes.Handler();
  a->Start();
  // The gradient reports one change for each frame, not one for each stop: one at the start and
  // one for each of the two steps make the 3 counted below.
  EXPECT_EQ(changes.Count, 1);
  s.Step(100);
  EXPECT_EQ(target->GetPoint(0)->GetIntColor(), zrInterpolateColor(0xFF000000, 0xFFFFFFFF, 0.5f));
  s.Step(100);
  EXPECT_EQ(target->GetPoint(1)->GetIntColor(), 0xFFFF0000u);
  EXPECT_EQ(target->GetPoint(2)->GetIntColor(), 0xFF000000u);
  EXPECT_EQ(changes.Count, 3);

  target->GetPoint(0)->SetIntColor(0xFF445566);
  auto* current = s.Make<TzrGradientAnimation>();
  current->SetPropertyName("Gradient");
  current->SetStartFromCurrent(true);
  current->Start();
  // Starting from the present value takes over the whole list of points, the third one included,
  // not just the colours of the first two.
  EXPECT_EQ(current->GetStartValue()->GetPoints()->Count(), 3);
  EXPECT_EQ(current->GetStartValue()->GetPoints()->GetPoint(0)->GetIntColor(), 0xFF445566u);
}

// ---------------------------------------------------------------- key frames

TEST(AnimationClasses, FindKeysTakesTheFirstEnclosingPair) {
  TzrKeys keys(TzrFloatKey::Class());
  // The key at 0.5 is there twice, which gives a pair of zero length between indexes 1 and 2.
  for (float k : {0.0f, 0.5f, 0.5f, 1.0f}) static_cast<TzrKey*>(keys.Add())->SetKey(k);
  struct Case {
    float Time;
    bool Found;
    int First;
  };
  // Time 0.5 lies in three pairs, (0, 1), (1, 2) and (2, 3), and the first one wins, so the pair
  // of zero length is not chosen. 0.75 lies only between indexes 2 and 3. Times outside the keys
  // find nothing, and their First is not looked at.
  const Case cases[] = {{0, true, 0}, {0.25f, true, 0},  {0.5f, true, 0}, {0.75f, true, 2},
                        {1, true, 2}, {-0.1f, false, 0}, {1.1f, false, 0}};
  for (const Case& c : cases) {
    TzrKey *k1 = nullptr, *k2 = nullptr;
    EXPECT_EQ(keys.FindKeys(c.Time, k1, k2), c.Found) << c.Time;
    if (c.Found) {
      EXPECT_EQ(k1->GetIndex(), c.First) << c.Time;
      EXPECT_EQ(k2->GetIndex(), c.First + 1) << c.Time;
    }
  }
  // One key makes no pair, so nothing is found even at the key's own time.
  TzrKeys one(TzrFloatKey::Class());
  one.Add();
  TzrKey *k1 = nullptr, *k2 = nullptr;
  EXPECT_FALSE(one.FindKeys(0, k1, k2));
  TzrKey* key = one.GetKey(0);
  // Key times are held within 0..1: -3 becomes 0 and 7 becomes 1.
  key->SetKey(-3);
  EXPECT_EQ(key->GetKey(), 0);
  key->SetKey(7);
  EXPECT_EQ(key->GetKey(), 1);
}

TEST(AnimationClasses, ColorKeysBlinkTheLampAndStartFromItsColour) {
  TAniStage s;
  s.Shape->Fill->SetColor("#FF004A00");
  auto* lamp = s.Make<TzrColorKeyAnimation>();
  lamp->SetPropertyName("Fill.Color");
  lamp->AddKey(0, "#FF004A00");
  lamp->AddKey(1, "#FF00AA00");
  lamp->SetLoop(true);
  lamp->Start();
  std::vector<std::string> seen;
  // Each step is half a run, so every second one lands on an end. Green goes from 4A to AA, a
  // difference of 96, and is 4A + 30 = 7A half way.
  for (int i = 0; i < 6; ++i) {
    s.Step(100);
    seen.push_back(s.Shape->Fill->GetColor());
  }
  // Each end jumps back to the start: dark, half way, dark again, ...
  const std::string half = ColorText(zrInterpolateColor(0xFF004A00, 0xFF00AA00, 0.5f));
  EXPECT_EQ(seen,
            (std::vector<std::string>{half, "#FF004A00", half, "#FF004A00", half, "#FF004A00"}));
  lamp->Stop();
  // Stop writes the value of the last key, although the loop had just gone back to the dark
  // colour.
  EXPECT_EQ(s.Shape->Fill->GetColor(), "#FF00AA00");

  s.Shape->Fill->SetColor("#FF800000");
  lamp->SetStartFromCurrent(true);
  lamp->Start();
  // Starting from the present value overwrites the value of the first key, so the key added as
  // #FF004A00 is lost for later runs.
  EXPECT_EQ(static_cast<TzrColorKey*>(lamp->GetKeys()->GetKey(0))->GetValue(), "#FF800000");
  EXPECT_EQ(s.Shape->Fill->GetColor(), "#FF800000");
}

TEST(AnimationClasses, FloatKeysInterpolateWithinTheirPair) {
  // Keys 0 -> 10 over the first half of the run, 10 -> 30 over the second.
  const float widths[] = {5, 10, 20, 30};  // after each quarter
  TAniStage s;
  auto* a = s.Make<TzrFloatKeyAnimation>();
  a->SetPropertyName("Width");
  a->SetDuration(1);
  a->AddKey(0, 0);
  a->AddKey(0.5f, 10);
  a->AddKey(1, 30);
  a->Start();
  for (float w : widths) {
    s.Step(250);
    EXPECT_NEAR(s.Shape->Width, w, 1e-4) << a->NormalizedTime();
  }

  // A single key changes nothing.
  auto* single = s.Make<TzrFloatKeyAnimation>();
  single->SetPropertyName("Width");
  single->AddKey(0, 99);
  single->Start();
  s.Run(231);
  // The width is still the 30 left by the first animation; neither the start nor the end of the
  // run writes 99.
  EXPECT_EQ(s.Shape->Width, 30);

  s.Shape->Width = 1;
  auto* current = s.Make<TzrFloatKeyAnimation>();
  current->SetPropertyName("Width");
  current->SetStartFromCurrent(true);
  current->AddKey(0, 0);
  current->AddKey(1, 3);
  current->Start();
  // The first key was added with 0 and now holds the width that the shape had at the start.
  EXPECT_EQ(static_cast<TzrFloatKey*>(current->GetKeys()->GetKey(0))->GetValue(), 1);
}

// ---------------------------------------------------------------- bitmaps

TEST(AnimationClasses, BitmapFadeDrawsTheOtherImageOverTransparency) {
  // Makes the drawing canvas class the default while the bitmaps are drawn. It is declared before
  // the stages, so it outlives them.
  TScopedCanvasClass canvas;
  struct Case {
    bool Inverse;
    uint32_t Ms;
    TzrColor Want;  // straight ARGB of every pixel
  };
  // Only the image being faded to is drawn, over a transparent ground: at half time the pixel is
  // half transparent blue, not a mix of red and blue. A backwards run fades in the start image
  // instead.
  const Case cases[] = {
      {false, 100, 0x800000FF},  // the stop image (blue) half faded in
      {false, 200, 0xFF0000FF},
      {true, 100, 0x80FF0000},  // backwards: the start image (red) half faded in
      {true, 200, 0xFFFF0000},  // a backwards run ends at progress 0
  };
  for (const Case& c : cases) {
    TAniStage s;
    s.Shape->Bitmap->SetSize(4, 4);
    auto* a = s.Make<TzrBitmapAnimation>();
    a->SetPropertyName("Bitmap");
    a->GetStartValue()->SetSize(4, 4);
    a->GetStartValue()->Clear(0xFFFF0000);
    a->GetStopValue()->SetSize(4, 4);
    a->GetStopValue()->Clear(0xFF0000FF);
    a->SetInverse(c.Inverse);
    a->Start();
    s.Step(c.Ms);
    TzrBitmap* b = s.Shape->Bitmap.get();
    ASSERT_EQ(b->GetWidth(), 4);
    // The four corners are enough to show that the image covers the whole target. The wanted
    // colour is given as straight ARGB and premultiplied first, as the pixels hold it that way.
    for (int y : {0, 3})
      for (int x : {0, 3})
        ExpectPixel(Premultiplied(c.Want), b->GetPixels(x, y), 2,
                    std::string(c.Inverse ? "inverse " : "") + std::to_string(c.Ms));
  }
}

namespace {

const TzrColor kFrames[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};

// A strip animation of three 4 x 2 frames (red, green, blue) on Property.
TzrBitmapListAnimation* Strip(TAniStage& S, const std::string& Property, int Count) {
  auto* a = S.Make<TzrBitmapListAnimation>();
  a->SetPropertyName(Property);
  // The count is set apart from the picture, which has three frames whatever Count says. This lets
  // a test give a count of 1 or 0 to the same strip.
  a->SetAnimationCount(Count);
  TzrBitmap* strip = a->GetAnimationBitmap();
  strip->SetSize(12, 2);
  // Frame f covers the columns from 4f up to but not including 4f + 4, so frame 1 is columns 4 to
  // 7.
  for (int f = 0; f < 3; ++f) strip->ClearRect({float(4 * f), 0, float(4 * f + 4), 2}, kFrames[f]);
  return a;
}

}  // namespace

TEST(AnimationClasses, BitmapStripShowsWholeFramesStepByFrameWidth) {
  TScopedCanvasClass canvas;
  struct Case {
    int Count;
    uint32_t Ms;
    int Frame;
  };
  // With three frames, half time shows frame 1 and the end shows frame 2. Counts of 1 and 0 stay
  // on the first frame, so a count of 0 must not lead to a division by zero.
  const Case cases[] = {{3, 0, 0}, {3, 100, 1}, {3, 200, 2}, {1, 200, 0}, {0, 200, 0}};
  for (const Case& c : cases) {
    TAniStage s;
    s.Shape->Bitmap->SetSize(4, 2);
    Strip(s, "Bitmap", c.Count)->Start();
    // With 0 ms the clock is not moved, so the frame seen is the one drawn by Start.
    if (c.Ms) s.Step(c.Ms);
    for (int x = 0; x < 4; ++x)  // the whole frame, its last column too
      ExpectPixel(kFrames[c.Frame], s.Shape->Bitmap->GetPixels(x, 1), 1,
                  "count " + std::to_string(c.Count) + " x " + std::to_string(x));
  }

  // A dotted name reaches its bitmap at every run and stays as written.
  TAniStage d;
  TzrBitmap* inner = d.Shape->Fill->GetBitmap()->GetBitmap();
  inner->SetSize(4, 2);
  TzrBitmapListAnimation* nested = Strip(d, "Fill.Bitmap.Bitmap", 3);
  for (int run = 0; run < 2; ++run) {
    // The target is wiped before each run, so the second run passes only if it finds the bitmap
    // and draws again.
    inner->Clear(0);
    nested->Start();
    d.Run(231);
    ExpectPixel(kFrames[2], inner->GetPixels(3, 1), 1, "run " + std::to_string(run));
  }
  EXPECT_EQ(nested->GetPropertyName(), "Fill.Bitmap.Bitmap");

  // Curves that leave 0..1 (elastic, back) keep the index inside the strip.
  TzrBitmapListAnimation probe(nullptr);
  probe.SetAnimationCount(4);
  struct Index {
    float T;
    int Frame;
  };
  // The results fit T * (Count - 1) cut to an integer and held within 0..3: 0.5 * 3 = 1.5 gives 1,
  // 0.99 * 3 = 2.97 gives 2, and 1.3 * 3 = 3.9 gives 3. Not a number gives 0.
  for (const Index& i : {Index{-0.4f, 0}, Index{0.5f, 1}, Index{0.99f, 2}, Index{1, 3},
                         Index{1.3f, 3}, Index{NAN, 0}})
    EXPECT_EQ(probe.FrameIndex(i.T), i.Frame) << i.T;
  probe.SetAnimationCount(0);
  // Without frames the index is 0, not Count - 1 = -1.
  EXPECT_EQ(probe.FrameIndex(0.7f), 0);
}

// ---------------------------------------------------------------- paths

TEST(AnimationClasses, PathMovesAlongThePathAndTurnsOnSlopes) {
  TScopedCanvasClass canvas;
  struct Case {
    const char* Path;
    bool Inverse;
    float EndX, EndY;  // the move at the end of the run (from the start)
    float Angle;       // RotateAngle while moving (0: not turned)
  };
  // The path is relative to where the shape stands at the start. Mirroring the path from right to
  // left changes the sign of the angle. Level and upright segments leave the angle alone even
  // though turning is switched on.
  const Case cases[] = {
      {"M0,0 L50,50 L100,100", false, 100, 100, -45},
      {"M0,0 L-50,50 L-100,100", false, -100, 100, 45},
      // Backwards from where the object stands (the first start has no path
      // to place it at the end by), towards the path's start: turned 180 - 45.
      {"M0,0 L50,50 L100,100", true, 0, 0, 135},
      {"M0,0 L50,0 L100,0", false, 100, 0, 0},  // straight moves do not turn
      {"M0,0 L0,50 L0,100", false, 0, 100, 0},
  };
  for (const Case& c : cases) {
    // The shape must be visual, and its scene must have a canvas, or the path animation does not
    // move it.
    TAniStage s(true);
    s.Scene.Canvas = canvas.Canvas.get();
    s.Shape->Position->SetPoint({10, 20});
    auto* a = s.Make<TzrPathAnimation>();
    a->GetPath()->SetPathString(c.Path);
    a->SetRotate(true);
    a->SetInverse(c.Inverse);
    a->Start();
    EXPECT_EQ(s.Shape->RotateAngle, 0) << c.Path;  // not at t = 0 or 1
    s.Step(100);
    EXPECT_NEAR(s.Shape->RotateAngle, c.Angle, 1e-3) << c.Path;
    // A marker: the last step, at the end of the run, must move the shape but leave the angle as
    // it is, so 7 has to survive.
    s.Shape->RotateAngle = 7;
    s.Step(100);
    EXPECT_EQ(s.Shape->RotateAngle, 7) << c.Path;
    EXPECT_NEAR(s.Shape->Position->GetX(), 10 + c.EndX, 1e-3) << c.Path;
    EXPECT_NEAR(s.Shape->Position->GetY(), 20 + c.EndY, 1e-3) << c.Path;
  }
}

TEST(AnimationClasses, PathNeedsACanvasAndAVisualParent) {
  TScopedCanvasClass canvas;
  // The two stages here each miss just one condition: this one has a canvas but a shape that is
  // not visual, the next a visual shape but no canvas. In both the position stays at its initial
  // 0.
  TAniStage plain;  // a node that is not visual is not moved
  plain.Scene.Canvas = canvas.Canvas.get();
  auto* a = plain.Make<TzrPathAnimation>();
  a->GetPath()->SetPathString("M0,0 L100,0");
  a->Start();
  plain.Run(231);
  EXPECT_EQ(plain.Shape->Position->GetX(), 0);

  TAniStage noCanvas(true);
  auto* b = noCanvas.Make<TzrPathAnimation>();
  b->GetPath()->SetPathString("M0,0 L100,0");
  b->Start();
  noCanvas.Run(231);
  EXPECT_EQ(noCanvas.Shape->Position->GetX(), 0);

  TzrPathSwitcher switcher(nullptr);
  EXPECT_EQ(switcher.GetDuration(), 0.001f);
}

// ---------------------------------------------------------------- registry and streams

TEST(AnimationClasses, RegisteredUnderAnimationsInOrder) {
  RegisterAnimationClasses();
  std::vector<std::string> names;
  // Classes of other categories or with other name prefixes are passed over. The list is compared
  // as a whole, so a class entered twice would fail as well as a missing one.
  for (const auto& [category, cls] : ObjectList())
    if (category == "Animations" && cls->Name().rfind("Tzr", 0) == 0) names.push_back(cls->Name());
  // Each registration goes to the front of its category.
  EXPECT_EQ(names,
            (std::vector<std::string>{"TzrPathSwitcher", "TzrPathAnimation", "TzrFloatKeyAnimation",
                                      "TzrColorKeyAnimation", "TzrBitmapListAnimation",
                                      "TzrBitmapAnimation", "TzrRectAnimation", "TzrFloatAnimation",
                                      "TzrGradientAnimation", "TzrColorAnimation"}));
  for (const std::string& name : names) EXPECT_TRUE(GetClass(name)) << name;
}

// Each class gets at least one value of its own, then the settings common to all. The text form
// serves as the measure: a copy read from either stream must write exactly the same text as its
// source.
TEST(AnimationClasses, EveryClassRoundTripsThroughTextAndBinaryStreams) {
  RegisterAnimationClasses();
  // Stays in place for the whole test, as the translucent bitmaps are both written and read as
  // PNG.
  TScopedPngFilter png;
  TComponent owner;
  std::vector<TzrAnimation*> all;
  auto* colour = new TzrColorAnimation(&owner);
  colour->SetStartValue("#FF010203");
  colour->SetPropertyName("Fill.Color");
  all.push_back(colour);
  auto* gradient = new TzrGradientAnimation(&owner);
  gradient->GetStopValue()->GetPoints()->AddPoint(0xFF112233, 0.75f);
  all.push_back(gradient);
  auto* number = new TzrFloatAnimation(&owner);
  number->SetStopValue(2.5f);
  number->SetStartFromCurrent(true);
  all.push_back(number);
  auto* rect = new TzrRectAnimation(&owner);
  rect->GetStopValue()->SetRect({1, 2, 3, 4});
  all.push_back(rect);
  auto* bitmap = new TzrBitmapAnimation(&owner);
  bitmap->GetStopValue()->SetSize(2, 2);
  bitmap->GetStopValue()->Clear(0x80FF0000);
  all.push_back(bitmap);
  auto* strip = new TzrBitmapListAnimation(&owner);
  strip->SetAnimationCount(5);
  strip->GetAnimationBitmap()->SetSize(10, 2);
  strip->GetAnimationBitmap()->Clear(0x8000FF00);  // translucent: stored as PNG
  all.push_back(strip);
  auto* colourKeys = new TzrColorKeyAnimation(&owner);
  colourKeys->AddKey(0, "#FF004A00");
  colourKeys->AddKey(1, "#FF00AA00");
  all.push_back(colourKeys);
  auto* floatKeys = new TzrFloatKeyAnimation(&owner);
  floatKeys->AddKey(0.5f, 3);
  all.push_back(floatKeys);
  auto* path = new TzrPathAnimation(&owner);
  path->GetPath()->SetPathString("M0,0 L10,20");
  path->SetRotate(true);
  all.push_back(path);
  auto* switcher = new TzrPathSwitcher(&owner);
  switcher->SetPathTrue("M0,0 L1,1");
  switcher->SetPathFalse("M1,1 L0,0");
  switcher->SetPropertyName("IsChecked");
  all.push_back(switcher);

  for (TzrAnimation* a : all) {
    a->SetName("Anim");
    a->SetDuration(0.35f);
    a->SetDelay(0.25f);
    a->SetLoop(true);
    a->SetInterpolation(zrInterpolationBounce);
    a->SetAnimationType(zrAnimationInOut);
    a->SetTrigger("IsMouseOver=true");
    a->SetTriggerInverse("IsMouseOver=false");
    const std::string text = TextOf(a);
    const std::string name = a->ClassName();
    // 0.35 has no exact float; the nearest one is about 0.34999999, and the text shows it with its
    // full digits.
    EXPECT_TRUE(Contains(text, "Duration = 0.3499")) << text;
    EXPECT_TRUE(Contains(text, "Interpolation = zrInterpolationBounce")) << text;

    TComponent readers;  // the read copies keep the name
    auto* fromText = static_cast<TzrAnimation*>(a->ClassType()->Create(&readers));
    std::unique_ptr<TMemoryStream> in(MemoryFrom(text));
    fromText->LoadFromStream(in.get());
    EXPECT_EQ(TextOf(fromText), text) << name;

    TMemoryStream binary;
    a->SaveToBinStream(&binary);
    // Saving leaves the position at the end of the stream; without going back to 0 there would be
    // nothing to read.
    binary.SetPosition(0);
    // This copy has no owner, so it is deleted by hand below, while the copy read from text goes
    // with its owner at the end of each pass.
    auto* fromBinary = static_cast<TzrAnimation*>(a->ClassType()->Create(nullptr));
    fromBinary->LoadFromBinStream(&binary);
    EXPECT_EQ(TextOf(fromBinary), text) << name;
    delete fromBinary;
    // All the sources have one owner, so the name is given up before the next one takes it.
    a->SetName("");
  }
  EXPECT_TRUE(Contains(TextOf(colourKeys), "'#FF00AA00'")) << TextOf(colourKeys);
}

// ---------------------------------------------------------------- gallery

namespace {

// Copies Source into Sheet with its top left corner at (X, Y).
void Paste(TzrBitmap& Sheet, TzrBitmap& Source, int X, int Y) {
  // Pixels are copied as they are, without blending. Nothing is clipped, so the source must fit
  // into the sheet at (X, Y).
  for (int y = 0; y < Source.GetHeight(); ++y)
    for (int x = 0; x < Source.GetWidth(); ++x)
      Sheet.GetScanline(Y + y)[X + x] = Source.GetScanline(y)[x];
}

}  // namespace

// Writes the frames of a cross-fade and of a strip animation side by side
// compared with tests/reference/animations.png (top row: fade at 0, 1/4, 1/2, 3/4, 1; bottom
// row: the strip's frames at the same times).
TEST(AnimationClasses, GalleryOfFadeAndStripFrames) {
  TScopedCanvasClass canvas;
  TScopedPngFilter png;
  const int size = 32;
  // Five tiles of 32 pixels across and two down, 160 x 64 in all, just what the ten calls of Paste
  // fill.
  TzrBitmap sheet(5 * size, 2 * size);
  TAniStage s;
  s.Shape->Bitmap->SetSize(size, size);
  auto* fade = s.Make<TzrBitmapAnimation>();
  fade->SetPropertyName("Bitmap");
  fade->SetDuration(1);
  fade->GetStartValue()->SetSize(size, size);
  fade->GetStartValue()->Clear(0xFFD03020);
  fade->GetStartValue()->ClearRect({8, 8, 24, 24}, 0xFFFFFFFF);
  fade->GetStopValue()->SetSize(size, size);
  fade->GetStopValue()->Clear(0xFF2040D0);
  fade->GetStopValue()->ClearRect({0, 12, 32, 20}, 0xFFFFD000);
  fade->Start();
  for (int i = 0; i < 5; ++i) {
    // Copied before the clock moves, so tile 0 shows the state right after Start and tile 4 the
    // state after 1000 ms, the end of the run. The fifth step comes after the last copy and does
    // not show.
    Paste(sheet, *s.Shape->Bitmap, i * size, 0);
    s.Step(250);
  }
  TAniStage t;
  t.Shape->Bitmap->SetSize(size, size);
  auto* strip = t.Make<TzrBitmapListAnimation>();
  strip->SetPropertyName("Bitmap");
  strip->SetDuration(1);
  // Five frames over five evenly spaced times show each frame once: at 0.25 the index is 0.25 * 4
  // = 1.
  strip->SetAnimationCount(5);
  TzrBitmap* frames = strip->GetAnimationBitmap();
  frames->SetSize(5 * size, size);
  for (int f = 0; f < 5; ++f) {
    frames->ClearRect({float(f * size), 0, float(f * size + size), float(size)}, 0xFF303030);
    // The bar grows by 6 pixels a frame: its top is 30 - 6f, so frame 0 has no bar and in frame 4
    // it reaches from 6 to 30. The margin of 2 pixels on each side keeps neighbouring bars apart.
    frames->ClearRect({float(f * size + 2), float(30 - 6 * f), float(f * size + 30), 30},
                      0xFF40C040);
  }
  strip->Start();
  for (int i = 0; i < 5; ++i) {
    Paste(sheet, *t.Shape->Bitmap, i * size, size);
    t.Step(250);
  }
  ExpectPixelsMatchReference("animations", sheet.GetStartLine(), sheet.GetWidth(),
                             sheet.GetHeight());
  // Column 129, row 1 lies in the fifth tile, above the yellow band that begins at row 12. The
  // fade is complete there, so the blue must match exactly, without a tolerance.
  EXPECT_EQ(sheet.GetPixels(4 * size + 1, 1), 0xFF2040D0u);  // the fade's end
}
