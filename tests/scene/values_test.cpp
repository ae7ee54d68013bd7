// Owned value objects: points, edges, transforms and fonts. Their change
// events fire only on a real change, Assign copies, and their stream entries
// ("Point", "Rect", the font's defaults) are written only when needed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "apply_matrix.h"
#include "checks.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_font.h"
#include "scene/zr_position.h"
#include "scene/zr_transform.h"
#include "value_holder.h"

namespace {

// SetX and SetY compare with the current value and stay silent when nothing changes, while
// SetPoint fires without comparing. Counted through: the zeros give 0 events, the first SetX(2)
// and SetY(-1) give 2, the repeated point makes 3 and SetVector 4.
TEST(ZrPosition, FiresOnlyOnRealChangeButSetPointAlways) {
  TzrPosition position({0, 0});
  TEventCount events;
  position.OnChange = events.Handler();
  position.SetX(0);
  position.SetY(0);
  EXPECT_EQ(events.Count, 0);
  position.SetX(2);
  position.SetX(2);
  position.SetY(-1);
  EXPECT_EQ(events.Count, 2);
  position.SetPoint({2, -1});
  EXPECT_EQ(events.Count, 3) << "SetPoint fires even without a change";
  // The vector's third component, 7, has no place in a point and is dropped. X and Y both change
  // here, yet they count as one event.
  position.SetVector(zrVector(4, 5, 7));
  EXPECT_EQ(position.GetPoint(), (TzrPoint{4, 5}));
  EXPECT_EQ(events.Count, 4);
  EXPECT_FALSE(position.Empty());
}

// The constructor argument becomes both the current value and the default, so a position can later
// tell whether it still equals its starting point.
TEST(ZrPosition, CreateTakesTheDefaultWithoutEvent) {
  TzrPosition position({0.5f, 0.25f});
  EXPECT_EQ(position.GetPoint(), (TzrPoint{0.5f, 0.25f}));
  EXPECT_EQ(position.GetDefaultValue(), (TzrPoint{0.5f, 0.25f}));
}

// Unlike SetPoint on a position, SetRect compares first: setting 1, 2, 3, 4 again raises no event.
TEST(ZrBounds, SetRectFiresOnceAndOnlyOnChange) {
  TzrBounds bounds({1, 2, 3, 4});
  TEventCount events;
  bounds.OnChange = events.Handler();
  bounds.SetRect({1, 2, 3, 4});
  bounds.SetLeft(1);
  EXPECT_EQ(events.Count, 0);
  bounds.SetBottom(10);
  EXPECT_EQ(events.Count, 1);
  // Four sides change in one call, but the handler runs once, so a listener never sees a
  // half-updated rectangle here.
  bounds.SetRect({5, 6, 7, 8});
  EXPECT_EQ(events.Count, 2);
  EXPECT_EQ(bounds.GetRect(), (TzrRect{5, 6, 7, 8}));
}

// Margins shrink a rectangle and padding grows it, side by side. With 1, 2, 3, 4 the left edge 10
// becomes 11 or 9, and the right edge 110 becomes 107 or 113.
TEST(ZrBounds, MarginAndPaddingRects) {
  TzrBounds bounds({1, 2, 3, 4});
  const TzrRect r{10, 20, 110, 220};
  EXPECT_EQ(bounds.MarginRect(r), (TzrRect{11, 22, 107, 216}));
  EXPECT_EQ(bounds.PaddinRect(r), (TzrRect{9, 18, 113, 224}));
  // Width and height are plain differences of the stored sides, 3 - 1 and 4 - 2, not sums of the
  // left and right or top and bottom margins.
  EXPECT_FLOAT_EQ(bounds.Width(), 2);
  EXPECT_FLOAT_EQ(bounds.Height(), 2);
  EXPECT_FALSE(bounds.MarginEmpty());
  EXPECT_TRUE(TzrBounds().MarginEmpty());
}

TEST(ZrValueAssign, CopiesFromItsOwnClassAndRefusesOthers) {
  TzrPosition a({0, 0}), b({0, 0});
  b.SetPoint({3, 4});
  TEventCount events;
  a.OnChange = events.Handler();
  a.Assign(&b);
  EXPECT_EQ(a.GetPoint(), (TzrPoint{3, 4}));
  // Copying a point reports a single change, although both coordinates differ.
  EXPECT_EQ(events.Count, 1);

  TzrBounds c, d({1, 2, 3, 4});
  c.Assign(&d);
  EXPECT_EQ(c.GetRect(), (TzrRect{1, 2, 3, 4}));

  TzrFont f, g;
  g.SetFamily("Arial");
  g.SetSize(14);
  g.SetStyle(zrFontBoldItalic);
  // ClearType is on in a new font, so false is the value that proves it was copied.
  g.SetClearType(false);
  TEventCount fontEvents;
  f.OnChanged = fontEvents.Handler();
  f.Assign(&g);
  EXPECT_EQ(f.GetFamily(), "Arial");
  EXPECT_EQ(f.GetSize(), 14);
  EXPECT_EQ(f.GetStyle(), zrFontBoldItalic);
  EXPECT_FALSE(f.GetClearType());
  // Family, size, style and ClearType all differ from the defaults of f, yet Assign gathers them
  // into one event.
  EXPECT_EQ(fontEvents.Count, 1);

  // A source of another class is refused with an exception, and the target must keep what it had:
  // the point stays at (3, 4) and the font stays Arial.
  EXPECT_THROW(a.Assign(&c), EConvertError);
  EXPECT_EQ(a.GetPoint(), (TzrPoint{3, 4}));
  EXPECT_THROW(f.Assign(&a), EConvertError);
  EXPECT_EQ(f.GetFamily(), "Arial");
}

TEST(ZrTransform, RotationFiresOnceAndBuildsTheMatrix) {
  TzrTransform transform;
  EXPECT_EQ(transform.GetMatrix(), IdentityMatrix);
  TEventCount events;
  transform.OnChanged = events.Handler();
  transform.SetRotateAngle(90);
  EXPECT_EQ(events.Count, 1);
  const TzrMatrix& m = transform.GetMatrix();
  // The cosine of 90 degrees is not exactly zero in floating point, and a relative comparison is
  // useless next to zero, so these two entries get an absolute tolerance.
  EXPECT_NEAR(m.m11, 0, 1e-6);
  // With m12 = 1 and m21 = -1, the point (1, 0) turns to (0, 1): a positive angle turns the X axis
  // towards the Y axis.
  EXPECT_FLOAT_EQ(m.m12, 1);
  EXPECT_FLOAT_EQ(m.m21, -1);
  EXPECT_NEAR(m.m22, 0, 1e-6);
  transform.SetRotateAngle(90);
  EXPECT_EQ(events.Count, 1);
}

TEST(ZrTransform, RotatesThenScalesThenMoves) {
  TzrTransform transform;
  TEventCount events;
  transform.OnChanged = events.Handler();
  // Scale and position are objects of their own; their changes must be passed on to the
  // transform's OnChanged, which gives three events together with the angle.
  transform.GetScale()->SetPoint({2, 3});
  transform.GetPosition()->SetPoint({10, 20});
  transform.SetRotateAngle(90);
  EXPECT_EQ(events.Count, 3);
  // Rotation takes (1, 0) to (0, 1), scaling by (2, 3) makes it (0, 3) and the move gives (10,
  // 23). Scaling before rotating would give (10, 22), so the point tells the two orders apart.
  const TzrPoint p = ApplyMatrix(transform.GetMatrix(), {1, 0});
  EXPECT_NEAR(p.X, 10, 1e-5);
  EXPECT_NEAR(p.Y, 23, 1e-5);
  // The centre still notifies, but the mapped point must not move: whoever uses the matrix has to
  // apply the centre separately.
  transform.GetRotateCenter()->SetPoint({0, 0});
  EXPECT_EQ(events.Count, 4);
  EXPECT_EQ(ApplyMatrix(transform.GetMatrix(), {1, 0}).Y, p.Y)
      << "the rotation centre is not in the matrix";
}

TEST(ZrTransform, AssignCopiesEverythingAndFiresOnce) {
  TzrTransform source, copy;
  source.GetPosition()->SetPoint({5, 6});
  source.GetScale()->SetPoint({0.5f, 2});
  source.GetRotateCenter()->SetPoint({0.1f, 0.9f});
  source.SetRotateAngle(30);
  TEventCount events;
  copy.OnChanged = events.Handler();
  copy.Assign(&source);
  // The position, scale and centre of the copy each have a change event, so Assign must hold these
  // back and report once at the end.
  EXPECT_EQ(events.Count, 1);
  EXPECT_EQ(copy.GetMatrix(), source.GetMatrix());
  EXPECT_EQ(copy.GetRotateAngle(), 30);
  // Equal matrices say nothing about the centre, because the matrix does not contain it; hence
  // this separate check.
  EXPECT_EQ(copy.GetRotateCenter()->GetPoint(), (TzrPoint{0.1f, 0.9f}));
}

TEST(ZrFont, SettersFireOnlyOnRealChange) {
  TzrFont font;
  TEventCount events;
  font.OnChanged = events.Handler();
  // These four calls repeat the values a new font starts with: Tahoma, 11, regular, ClearType on.
  font.SetFamily("Tahoma");
  font.SetSize(11);
  font.SetStyle(zrFontRegular);
  font.SetClearType(true);
  EXPECT_EQ(events.Count, 0);
  font.SetFamily("Verdana");
  font.SetSize(12);
  font.SetStyle(zrFontUnderline);
  font.SetClearType(false);
  EXPECT_EQ(events.Count, 4);
}

// ---------------------------------------------------------------- stream entries

TEST(ZrValueStreams, DefaultsAreNotWritten) {
  TTestValueHolder holder;
  const std::string text = HolderText(holder);
  // The bare name is searched for, so an entry for any part of the object, such as Position.X,
  // would fail the check too.
  EXPECT_FALSE(Contains(text, "Position")) << text;
  EXPECT_FALSE(Contains(text, "Padding")) << text;
  EXPECT_FALSE(Contains(text, "Font")) << text;
  EXPECT_FALSE(Contains(text, "Fill")) << text;
}

TEST(ZrValueStreams, PointAndRectTextsAreWrittenAndReadBack) {
  TTestValueHolder holder;
  // Fractions are written with three decimals and whole numbers with none, so 0.5 and 0 become
  // '(0.500,0)'.
  holder.Position->SetPoint({0.5f, 0});
  // One changed side is enough to store the whole rectangle; the other three sides come from the
  // holder's default 1, 2, 3.
  holder.Padding->SetBottom(20.5f);
  const std::string text = HolderText(holder);
  EXPECT_TRUE(Contains(text, "Position.Point = '(0.500,0)'")) << text;
  EXPECT_TRUE(Contains(text, "Padding.Rect = '(1,2,3,20.500)'")) << text;
  EXPECT_FALSE(Contains(text, "Position.X")) << text;

  TTestValueHolder copy;
  TEventCount events;
  copy.Position->OnChange = events.Handler();
  LoadHolderText(copy, text);
  EXPECT_EQ(copy.Position->GetPoint(), (TzrPoint{0.5f, 0}));
  EXPECT_EQ(copy.Padding->GetRect(), (TzrRect{1, 2, 3, 20.5f}));
  // The point arrives as one text value, so loading it raises one event and not one per
  // coordinate.
  EXPECT_EQ(events.Count, 1);
}

// A text that cannot be parsed replaces the current value with zeros. One bad side, the x,
// discards the readable 1, 2 and 4 as well, and the holder's default padding is not kept.
TEST(ZrValueStreams, MalformedPointAndRectTextsLoadAsZero) {
  TTestValueHolder holder;
  LoadHolderText(holder,
                 "object TTestValueHolder\r\n  Position.Point = 'left'\r\n"
                 "  Padding.Rect = '(1,2,x,4)'\r\nend\r\n");
  EXPECT_EQ(holder.Position->GetPoint(), (TzrPoint{0, 0}));
  EXPECT_EQ(holder.Padding->GetRect(), (TzrRect{0, 0, 0, 0}));
}

TEST(ZrValueStreams, FontWritesOnlyWhatDiffersFromItsDefaults) {
  TTestValueHolder holder;
  // The nearest float to this number is the one directly above 11. The size must therefore be
  // compared exactly with its default; a tolerance would drop the entry.
  holder.Font->SetSize(11.000001f);
  std::string text = HolderText(holder);
  EXPECT_TRUE(Contains(text, "Font.Size = ")) << text;
  EXPECT_FALSE(Contains(text, "Font.Family")) << text;
  EXPECT_FALSE(Contains(text, "Font.Style")) << text;
  EXPECT_FALSE(Contains(text, "Font.ClearType")) << text;

  holder.Font->SetFamily("Courier New");
  holder.Font->SetStyle(zrFontBold);
  holder.Font->SetClearType(false);
  text = HolderText(holder);
  TTestValueHolder copy;
  LoadHolderText(copy, text);
  // Exact equality requires the size to be written with enough digits to give back the same float.
  EXPECT_EQ(copy.Font->GetSize(), 11.000001f);
  EXPECT_EQ(copy.Font->GetFamily(), "Courier New");
  EXPECT_EQ(copy.Font->GetStyle(), zrFontBold);
  EXPECT_FALSE(copy.Font->GetClearType());
}

}  // namespace
