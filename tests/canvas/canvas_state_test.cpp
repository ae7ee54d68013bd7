// The state stack, the transformation and clipping.
#include <gtest/gtest.h>

#include "canvas_fixture.h"

namespace {

using namespace canvas_test;

// Checks that canvas state affects later drawing as intended, mostly by filling a rectangle and
// reading raw pixels on either side of an expected edge. SaveCanvas hands out a token,
// RestoreCanvas gives the state back and frees the entry, and the matrix and clip decide where a
// fill lands. Translate supplies matrices that only shift, so device columns can be worked out by
// adding. Each case makes its own canvas, so no state passes between them, and fills without a set
// colour rely on the default opaque white.
TzrMatrix Translate(float Dx, float Dy) {
  TzrMatrix m = IdentityMatrix;
  m.m31 = Dx;
  m.m32 = Dy;
  return m;
}

TEST(CanvasState, RestoreBringsBackEverythingSaved) {
  auto c = NewCanvas(20, 20);
  c->GetFill()->SetSolidColor(0xFF0000FF);
  c->GetStroke()->SetStyle(zrBrushNone);
  c->SetStrokeThickness(3);
  c->SetStrokeCap(zrCapRound);
  c->SetStrokeJoin(zrJoinBevel);
  // Setting a custom dash also switches the dash style to zrDashCustom, which is checked after the
  // restore.
  c->SetCustomDash({2, 1}, 0.5f);
  c->GetFont()->SetSize(20);
  c->SetMatrix(Translate(5, 0));
  c->IntersectClipRect(zrRect(0, 0, 10, 20));

  const uint32_t token = c->SaveCanvas();
  // Zero is a valid token, not a sign of failure.
  EXPECT_EQ(token, 0u);
  // Every value saved above is now replaced by a different one, so a setting that the restore
  // forgets shows up below.
  c->GetFill()->SetSolidColor(0xFFFF0000);
  c->GetStroke()->SetStyle(zrBrushSolid);
  c->SetStrokeThickness(1);
  c->SetStrokeCap(zrCapFlat);
  c->SetStrokeJoin(zrJoinMiter);
  c->SetStrokeDash(zrDashDot);
  c->GetFont()->SetSize(8);
  c->SetMatrix(IdentityMatrix);
  c->ResetClipRect();
  c->RestoreCanvas(token);

  EXPECT_EQ(c->GetFill()->GetSolidColor(), 0xFF0000FFu);
  EXPECT_EQ(c->GetStroke()->GetStyle(), zrBrushNone);
  EXPECT_EQ(c->GetStrokeThickness(), 3);
  EXPECT_EQ(c->GetStrokeCap(), zrCapRound);
  EXPECT_EQ(c->GetStrokeJoin(), zrJoinBevel);
  EXPECT_EQ(c->GetStrokeDash(), zrDashCustom);
  EXPECT_EQ(c->GetDash(), (std::vector<float>{2, 1}));
  EXPECT_EQ(c->GetDashOffset(), 0.5f);
  EXPECT_EQ(c->GetFont()->GetSize(), 20);
  EXPECT_EQ(c->GetMatrix(), Translate(5, 0));
  // the transformation and clip are back too: x 5..15 in device pixels
  c->FillRect(zrRect(0, 0, 20, 20), 0, 0, 0, 1);
  EXPECT_EQ(Raw(*c, 2, 5), 0u);
  EXPECT_EQ(Raw(*c, 7, 5), 0xFF0000FFu);
  EXPECT_EQ(Raw(*c, 17, 5), 0u);
}

TEST(CanvasState, FreedEntriesAreReusedLowestFirst) {
  auto c = NewCanvas(4, 4);
  const uint32_t a = c->SaveCanvas(), b = c->SaveCanvas();
  EXPECT_EQ(a, 0u);
  EXPECT_EQ(b, 1u);
  c->RestoreCanvas(a);
  // Entry 0 is free and entry 1 still in use, so this save takes 0 and the next has to add entry
  // 2, giving three entries in all.
  EXPECT_EQ(c->SaveCanvas(), 0u);
  EXPECT_EQ(c->SaveCanvas(), 2u);
  EXPECT_EQ(c->SaveDataCount(), 3);
}

TEST(CanvasState, RestoringATokenTwiceIsIgnored) {
  auto c = NewCanvas(4, 4);
  c->GetFill()->SetSolidColor(0xFF111111);
  c->SetStrokeThickness(2);
  const uint32_t token = c->SaveCanvas();
  c->RestoreCanvas(token);
  // These values differ from the saved ones, so a second restore that still had an effect would be
  // noticed.
  c->GetFill()->SetSolidColor(0xFF222222);
  c->SetStrokeThickness(7);
  c->SetMatrix(Translate(1, 1));
  c->RestoreCanvas(token);  // its copies are gone: nothing changes
  EXPECT_EQ(c->GetFill()->GetSolidColor(), 0xFF222222u);
  EXPECT_EQ(c->GetStrokeThickness(), 7);
  EXPECT_EQ(c->GetMatrix(), Translate(1, 1));
  c->RestoreCanvas(99);  // beyond the stack: ignored
  EXPECT_EQ(c->GetStrokeThickness(), 7);
}

TEST(CanvasState, RestoredFontRebuildsTheFamily) {
  auto c = NewCanvas(4, 4);
  const uint32_t token = c->SaveCanvas();
  c->GetFont()->SetFamily("Courier New");
  // The name is kept as a string of its own, so the comparison does not depend on the family
  // object that the restore replaces.
  const std::string mono = c->GetGPFamily()->InstalledName();
  c->RestoreCanvas(token);
  // Restoring the font settings alone is not enough: the family looked up from them has to follow.
  EXPECT_NE(c->GetGPFamily()->InstalledName(), mono);
}

TEST(CanvasState, MultiplyChangesDrawingButNotTheMatrix) {
  auto c = NewCanvas(20, 20);
  c->MultyMatrix(Translate(10, 0));
  EXPECT_EQ(c->GetMatrix(), IdentityMatrix);
  // The fill lands on device columns 10 to 14, although GetMatrix still reports identity.
  c->FillRect(zrRect(0, 0, 5, 5), 0, 0, 0, 1);
  EXPECT_EQ(Raw(*c, 2, 2), 0u);
  EXPECT_EQ(Raw(*c, 12, 2), 0xFFFFFFFFu);
  // a save and restore sets the transformation back to the matrix
  c->RestoreCanvas(c->SaveCanvas());
  // Wipes the first rectangle, which would otherwise still be white at (12, 2).
  c->Clear(0);
  c->FillRect(zrRect(0, 0, 5, 5), 0, 0, 0, 1);
  EXPECT_EQ(Raw(*c, 2, 2), 0xFFFFFFFFu);
  EXPECT_EQ(Raw(*c, 12, 2), 0u);
}

struct ClipCase {
  const char* Name;
  void (*Clip)(TzrCanvas&);
  bool Left, Middle, Right;  // columns 2, 10 and 17 painted
};

// An empty list means that nothing may be painted, which differs from having no clip. The
// intersection of 0..12 and 8..20 leaves columns 8 to 11. The reset case starts from the empty
// list, so a reset without effect would leave all three columns unpainted.
const ClipCase kClipCases[] = {
    {"union of rectangles",
     [](TzrCanvas& c) {
       c.SetClipRects({zrRect(0, 0, 5, 20), zrRect(15, 0, 20, 20)});
     },
     true, false, true},
    {"empty list", [](TzrCanvas& c) { c.SetClipRects({}); }, false, false, false},
    {"intersection",
     [](TzrCanvas& c) {
       c.SetClipRects({zrRect(0, 0, 12, 20)});
       c.IntersectClipRect(zrRect(8, 0, 20, 20));
     },
     false, true, false},
    {"exclusion", [](TzrCanvas& c) { c.ExcludeClipRect(zrRect(8, 0, 12, 20)); }, true, false, true},
    {"reset",
     [](TzrCanvas& c) {
       c.SetClipRects({});
       c.ResetClipRect();
     },
     true, true, true},
};

TEST(CanvasState, ClipKeepsPixelsOutsideUntouched) {
  for (const ClipCase& k : kClipCases) {
    auto c = NewCanvas(20, 20);
    // The grey is laid down before the clip is set, so it covers the whole canvas and shows
    // whether a clipped pixel kept its old value.
    c->ClearRect(zrRect(0, 0, 20, 20), 0xFF808080);
    k.Clip(*c);
    c->GetFill()->SetSolidColor(0xFFFF0000);
    c->FillRect(zrRect(0, 0, 20, 20), 0, 0, 0, 1);
    EXPECT_EQ(Raw(*c, 2, 10) == 0xFFFF0000u, k.Left) << k.Name;
    EXPECT_EQ(Raw(*c, 10, 10) == 0xFFFF0000u, k.Middle) << k.Name;
    EXPECT_EQ(Raw(*c, 17, 10) == 0xFFFF0000u, k.Right) << k.Name;
    if (!k.Middle) {
      EXPECT_EQ(Raw(*c, 10, 10), 0xFF808080u) << k.Name;
    }
  }
}

TEST(CanvasState, ClipRectanglesFollowTheMatrix) {
  auto c = NewCanvas(20, 20);
  c->SetMatrix(Translate(10, 0));
  c->SetClipRects({zrRect(0, 0, 5, 20)});  // device columns 10 to 14
  // The rectangle is converted to device space when it is set. If the clip followed the matrix in
  // force while drawing, column 4 would be painted instead of column 12.
  c->SetMatrix(IdentityMatrix);
  c->FillRect(zrRect(0, 0, 20, 20), 0, 0, 0, 1);
  EXPECT_EQ(Raw(*c, 4, 4), 0u);
  EXPECT_EQ(Raw(*c, 12, 4), 0xFFFFFFFFu);
  EXPECT_EQ(Raw(*c, 16, 4), 0u);
}

}  // namespace

namespace {

// A zero m22 makes the determinant zero, so the matrix has no inverse. Fill, line and text must
// each leave the pixels alone, and drawing has to work again once a usable matrix is set.
TEST(CanvasState, SingularMatrixDrawsNothingAndLeavesTheCanvasWhole) {
  auto c = canvas_test::NewCanvas(10, 10);
  TzrMatrix flat = IdentityMatrix;
  flat.m22 = 0;  // an object scaled to no height
  c->SetMatrix(flat);
  c->FillRect(zrRect(0, 0, 10, 10), 0, 0, 0, 1);
  c->DrawLine({0, 0}, {10, 10}, 1);
  c->FillText(zrRect(0, 0, 10, 10), zrRect(0, 0, 10, 10), u"x", false, 1, zrTextAlignNear,
              zrTextAlignNear);
  EXPECT_EQ(canvas_test::Raw(*c, 5, 5), 0u);
  c->SetMatrix(IdentityMatrix);
  c->FillRect(zrRect(0, 0, 10, 10), 0, 0, 0, 1);
  EXPECT_EQ(canvas_test::Raw(*c, 5, 5), 0xFFFFFFFFu);
}

}  // namespace
