// The expander (content, collapsing, header check box, "ContentSize") and the
// splitter (neighbour search, clamping, right and bottom sides, grip), driven
// by the mouse handlers with the pointer given in absolute coordinates.

#include "controls/zr_checks.h"
#include "controls/zr_expander.h"
#include "controls/zr_splitter.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_position.h"
#include "scene/zr_stream.h"
#include "scene/zr_stream_text.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/FormText.h"

namespace {

class ExpanderTest : public ControlsTest {
 protected:
  // Shown before it is returned, because painting applies the style, and the header button and
  // check box the tests use come with it.
  TzrExpander* Put() {
    auto* e = Make<TzrExpander>(10, 10);
    e->SetText(u"Motor 电机");
    Show();
    return e;
  }
};

TEST_F(ExpanderTest, ChildrenLandInTheContentAndHideWithIt) {
  TzrExpander* e = Put();
  auto* label = Make<TzrLabel>(5, 5, e);
  // The label was given the expander as its parent, but SetParent passes it on to the content.
  // This is what lets it hide together with the content.
  EXPECT_EQ(label->GetParent(), e->GetContent());
  EXPECT_EQ(e->GetContent()->GetPosition()->GetPoint(), (TzrPoint{0, 25}));
  // The content starts below the header's 25 and takes the rest of the expander's height.
  EXPECT_EQ(e->GetContent()->GetHeight(), 105);
  e->SetIsExpanded(false);
  EXPECT_FALSE(e->GetContent()->GetVisible());
  e->SetIsExpanded(true);
  EXPECT_TRUE(e->GetContent()->GetVisible());
}

TEST_F(ExpanderTest, CollapsingAndExpandingRestoresTheHeight) {
  TzrExpander* e = Put();
  ASSERT_NE(e->GetButton(), nullptr);
  const float header = e->GetButton()->GetHeight();
  EXPECT_EQ(header, 25);
  e->SetHeight(200);
  // Collapsing shrinks the expander to its header but leaves the content at 200 - 25 = 175. That
  // kept height is what expanding adds back to the header to reach 200.
  e->SetIsExpanded(false);
  EXPECT_EQ(e->GetHeight(), header);
  EXPECT_EQ(e->GetContent()->GetHeight(), 175) << "the content keeps its height";
  ClickOn(e->GetButton());  // the style's toggle expands again
  EXPECT_TRUE(e->GetIsExpanded());
  EXPECT_EQ(e->GetHeight(), 200);
}

TEST_F(ExpanderTest, HeaderCheckBoxEnablesTheContent) {
  TzrExpander* e = Put();
  int changes = 0;
  e->OnCheckChange = [&](TObject*) { ++changes; };
  TzrCheckBox* check = e->GetCheck();
  ASSERT_NE(check, nullptr);
  EXPECT_FALSE(check->GetVisible());
  e->SetShowCheck(true);
  EXPECT_TRUE(check->GetVisible());
  ClickOn(check);
  // The box starts checked, so the first click clears it and disables the content, with one event.
  EXPECT_FALSE(e->GetIsChecked());
  EXPECT_FALSE(e->GetContent()->GetEnabled());
  EXPECT_EQ(changes, 1);
  e->SetIsChecked(true);  // in code: no event
  EXPECT_TRUE(e->GetContent()->GetEnabled());
  EXPECT_TRUE(check->GetIsChecked());
  EXPECT_EQ(changes, 1);
}

TEST_F(ExpanderTest, ContentSizeKeepsACollapsedExpandersContentHeight) {
  TzrExpander* e = Put();
  e->SetName("Expander1");
  e->SetHeight(200);
  e->SetIsExpanded(false);
  // A collapsed expander is 25 high, which says nothing about its content, so the text has to
  // carry the content's height separately.
  const std::string text = WriteFormText(e);
  EXPECT_NE(text.find("ContentSize = '175'"), std::string::npos) << text;
  EXPECT_NE(text.find("IsExpanded = False"), std::string::npos) << text;
  EXPECT_EQ(text.find("IsChecked"), std::string::npos) << "defaults are not written";
  // The target has no owner and is not painted, so the content's height has to come back from the
  // text without help from a style.
  TzrExpander target(nullptr);
  ReadFormText(text, &target);
  EXPECT_FALSE(target.GetIsExpanded());
  EXPECT_EQ(target.GetContent()->GetHeight(), 175);
}

class SplitterTest : public ControlsTest {
 protected:
  // Replaces the fixture's 200 x 200 root; the limits and edges expected below are worked out from
  // a width of 400.
  SplitterTest() { Root->SetBounds(0, 0, 400, 200); }
  // An aligned panel of the given size.
  TzrPanel* Panel(TzrAlign Align, float X, float Y, float W, float H) {
    auto* p = Make<TzrPanel>(X, Y);
    p->SetBounds(X, Y, W, H);
    p->SetAlign(Align);
    return p;
  }
  // The position decides the order among nodes with the same alignment. A left splitter at 150
  // comes after a left panel at 0 and is then moved against its edge at 100.
  TzrSplitter* Split(TzrAlign Align, float X, float Y) {
    auto* s = Make<TzrSplitter>(X, Y);
    s->SetAlign(Align);
    return s;
  }
  // Press on the splitter's middle, drag by (Dx, Dy) in steps, release.
  void Drag(TzrSplitter* S, float Dx, float Dy) {
    const TzrPoint start = S->LocalToAbsolute({S->GetWidth() / 2, S->GetHeight() / 2});
    Press(S, S->GetWidth() / 2, S->GetHeight() / 2);
    for (int step = 1; step <= 3; ++step) {
      // The splitter moves during the drag, so each pointer position is kept in absolute
      // coordinates and converted anew. With a drag of 30 from 102.5, the second step is at 122.5;
      // the splitter is at 110 by then, so the local X is 12.5 and not 22.5.
      const TzrPoint at = S->AbsoluteToLocal({start.X + Dx * step / 3, start.Y + Dy * step / 3});
      Move(S, at.X, at.Y);
    }
    const TzrPoint end = S->AbsoluteToLocal({start.X + Dx, start.Y + Dy});
    Release(S, end.X, end.Y);
  }
};

TEST_F(SplitterTest, LeftPanelGrowsWithTheDragAndStopsAtTheLimits) {
  TzrPanel* left = Panel(vaLeft, 0, 0, 100, 200);
  TzrSplitter* s = Split(vaLeft, 150, 0);
  Panel(vaClient, 200, 0, 10, 10);
  Root->Realign();
  ASSERT_EQ(s->GetPosition()->GetX(), 100);
  Drag(s, 30, 0);
  EXPECT_EQ(left->GetWidth(), 130);
  EXPECT_EQ(s->GetPosition()->GetX(), 130);
  // 130 - 300 would be negative, so the panel is held at its smallest width.
  Drag(s, -300, 0);
  EXPECT_EQ(left->GetWidth(), 20) << "MinSize";
  // The largest: 400 - MinSize - the aligned widths (20 + 5) + the panel's 20.
  Drag(s, 1000, 0);
  // That leaves 400 - 375 - 5 = 20, MinSize again, for the client panel.
  EXPECT_EQ(left->GetWidth(), 375);
}

TEST_F(SplitterTest, RightAndBottomSplittersMoveTheNeighboursNearEdge) {
  TzrPanel* right = Panel(vaRight, 300, 0, 100, 200);
  TzrSplitter* s = Split(vaRight, 250, 0);
  Root->Realign();
  // Moving left widens a panel on the right: its left edge goes from 300 to 270 while its width
  // goes from 100 to 130.
  Drag(s, -30, 0);
  EXPECT_EQ(right->GetWidth(), 130);
  EXPECT_EQ(right->GetPosition()->GetX(), 270);
  EXPECT_EQ(right->GetPosition()->GetX() + right->GetWidth(), 400) << "right edge kept";

  TzrPanel* bottom = Panel(vaBottom, 0, 150, 10, 50);
  TzrSplitter* b = Split(vaBottom, 0, 100);
  b->SetHeight(5);
  Root->Realign();
  EXPECT_EQ(b->GetCursor(), crVSplit);
  Drag(b, 0, -20);
  // The same rule upwards: the height goes from 50 to 70 and the top from 150 to 130, so the
  // bottom edge stays at 200.
  EXPECT_EQ(bottom->GetHeight(), 70);
  EXPECT_EQ(bottom->GetPosition()->GetY() + bottom->GetHeight(), 200);
}

TEST_F(SplitterTest, TopSplitterResizesTheHeightAndNoNeighbourDoesNothing) {
  TzrSplitter* lonely = Split(vaLeft, 0, 0);
  Root->Realign();
  // With no left panel beside it the splitter has nothing to resize, and the drag must pass
  // without effect.
  Drag(lonely, 40, 0);
  EXPECT_EQ(lonely->GetResized(), nullptr);
  EXPECT_EQ(lonely->GetPosition()->GetX(), 0);

  TzrPanel* top = Panel(vaTop, 0, 0, 10, 60);
  TzrSplitter* s = Split(vaTop, 0, 100);
  s->SetHeight(5);
  Root->Realign();
  EXPECT_EQ(s->GetCursor(), crVSplit);
  Drag(s, 0, 25);
  EXPECT_EQ(top->GetHeight(), 85);
  s->SetAlign(vaLeft);
  // The cursor follows the alignment and changes at once, without a new layout.
  EXPECT_EQ(s->GetCursor(), crHSplit);
}

TEST_F(SplitterTest, NeighbourFreedDuringADragIsForgotten) {
  TzrPanel* left = Panel(vaLeft, 0, 0, 100, 200);
  TzrSplitter* s = Split(vaLeft, 150, 0);
  Root->Realign();
  Press(s, 2, 10);
  // The press looks up the neighbour and keeps a pointer to it for the drag.
  ASSERT_EQ(s->GetResized(), left);
  // Freed while the button is still down. The splitter has to drop its pointer, or the Move below
  // would resize a deleted panel.
  delete left;
  EXPECT_EQ(s->GetResized(), nullptr);
  Move(s, 40, 10);  // nothing left to resize
  Release(s, 40, 10);
}

TEST_F(SplitterTest, GripFollowsShowGrip) {
  TzrSplitter* s = Split(vaLeft, 0, 0);
  Show();
  // The grip belongs to the style, so it can be found once the splitter has been painted.
  auto* grip = dynamic_cast<TzrVisualObject*>(s->FindResource("grip"));
  ASSERT_NE(grip, nullptr);
  EXPECT_TRUE(grip->GetVisible());
  s->SetShowGrip(false);
  EXPECT_FALSE(grip->GetVisible());
  s->SetShowGrip(true);
  EXPECT_TRUE(grip->GetVisible());
}

}  // namespace
