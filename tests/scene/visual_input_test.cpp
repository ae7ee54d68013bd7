// What a node does with the input the scene hands it: clicks from presses
// and releases, capture, focus and its veto, handlers that free their node,
// keys offered to children, context menus, the drag image and the tab list.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/vcl/Menus.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_colors.h"
#include "tests/scene/png_filter.h"
#include "tests/scene/visual_scene.h"

namespace {

// F is taken by value, so the closure that runs lives in this call's parameter. With a reference
// it would still sit in the handler's storage, which is destroyed as soon as F deletes the node.
void RunCopy(std::function<void()> F) { F(); }

class VisualInputTest : public VisualTest {
 protected:
  // A 50 x 50 node counting its clicks and double clicks.
  TTestShape* Counted(float X = 10, float Y = 10) {
    TTestShape* s = Shape("counted", 0xFF0000FF, X, Y, 50, 50);
    s->OnClick = [this](TObject*) { ++Clicks; };
    s->OnDblClick = [this](TObject*) { ++DblClicks; };
    return s;
  }
  // Each test gets a fresh fixture and so starts at zero. Within one test the counts add up over
  // every node made by Counted, so a test that loops over nodes has to reset them itself.
  int Clicks = 0, DblClicks = 0;
};

TEST_F(VisualInputTest, PressAndReleaseClickOnlyInsideTheNodeEdgesIncluded) {
  // X and Y are the release point; the press is at 25, 25 in every case. Clicks is the number of
  // OnClick calls expected after the pair.
  struct Case {
    const char* Name;
    TMouseButton Button;
    float X, Y;
    int Clicks;
  };
  // Points are in the node's own coordinates. The node stands at 10, 10 in its parent, yet 0, 0 is
  // its corner and 50, 50 its far edge. Both edges count as inside, while 50.5 is already past the
  // width of 50.
  const Case cases[] = {
      {"inside", mbLeft, 25, 25, 1},
      {"top-left corner", mbLeft, 0, 0, 1},
      {"bottom-right edge", mbLeft, 50, 50, 1},
      {"right of it", mbLeft, 50.5f, 25, 0},
      {"above it", mbLeft, 25, -1, 0},
      {"middle button", mbMiddle, 25, 25, 0},
      {"right button", mbRight, 25, 25, 0},
  };
  for (const Case& c : cases) {
    TTestShape* s = Counted();
    s->SetAutoCapture(true);
    Clicks = 0;
    s->MouseDown(c.Button, 0, 25, 25);
    EXPECT_EQ(s->GetPressed(), c.Button == mbLeft) << c.Name;
    // A right press never captures, even with automatic capture.
    EXPECT_EQ(Scene.Captured == s, c.Button != mbRight) << c.Name;
    s->MouseUp(c.Button, 0, c.X, c.Y);
    EXPECT_EQ(Clicks, c.Clicks) << c.Name;
    // The release clears the pressed state and the capture wherever it lands, also outside the
    // node and for buttons that never click. A node left pressed or captured would go on affecting
    // later input.
    EXPECT_FALSE(s->GetPressed()) << c.Name;
    EXPECT_EQ(Scene.Captured, nullptr) << c.Name;
    delete s;
  }
}

// The double click belongs to the second press, which carries ssDouble, and not to the release
// after it. Traced through: the first pair gives Clicks 1, the second press gives DblClicks 1, and
// its release leaves Clicks at 1.
TEST_F(VisualInputTest, DoubleClickFiresOnceAtThePressAndSuppressesTheSecondClick) {
  TTestShape* s = Counted();
  s->MouseDown(mbLeft, ssLeft, 5, 5);
  s->MouseUp(mbLeft, ssLeft, 5, 5);
  s->MouseDown(mbLeft, ssLeft | ssDouble, 5, 5);
  EXPECT_EQ(DblClicks, 1);
  s->MouseUp(mbLeft, ssLeft, 5, 5);
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(DblClicks, 1);
  // The marks are gone: the next single press clicks again.
  s->MouseDown(mbLeft, ssLeft, 5, 5);
  s->MouseUp(mbLeft, ssLeft, 5, 5);
  EXPECT_EQ(Clicks, 2);
}

TEST_F(VisualInputTest, CaptureIsReleasedOnlyByTheNodeHoldingIt) {
  TTestShape* a = Counted();
  TTestShape* b = Shape("b", 0xFF00FF00, 100, 100, 20, 20);
  a->Capture();
  // b does not hold the capture, so its release must change nothing. Otherwise any node could end
  // another one's drag by tidying up after itself.
  b->ReleaseCapture();
  EXPECT_EQ(Scene.Captured, a);
  a->ReleaseCapture();
  EXPECT_EQ(Scene.Captured, nullptr);
}

TEST_F(VisualInputTest, HandlersThatFreeTheirNodeLeaveItUntouched) {
  // Each case frees the node from one of its handlers; the sanitizer build
  // catches any touch of the freed node after the handler returns. The
  // handler runs a copy of its action: freeing the node frees the handler.
  struct Case {
    // Arm installs the freeing action as one particular handler, and Drive sends the shortest
    // input that makes that handler run. Keeping the two apart lets one loop check every handler
    // in the same way.
    const char* Name;
    std::function<void(TTestShape*, std::function<void()>)> Arm;
    std::function<void(TTestShape*)> Drive;
  };
  const Case cases[] = {
      {"click", [](TTestShape* s, auto f) { s->OnClick = [f](TObject*) { RunCopy(f); }; },
       [](TTestShape* s) {
         s->MouseDown(mbLeft, ssLeft, 5, 5);
         s->MouseUp(mbLeft, ssLeft, 5, 5);
       }},
      {"mouse down",
       [](TTestShape* s, auto f) {
         s->OnMouseDown = [f](TObject*, auto, auto, auto, auto) { RunCopy(f); };
       },
       [](TTestShape* s) { s->MouseDown(mbLeft, ssLeft, 5, 5); }},
      {"mouse up",
       [](TTestShape* s, auto f) {
         s->OnMouseUp = [f](TObject*, auto, auto, auto, auto) { RunCopy(f); };
       },
       [](TTestShape* s) {
         s->MouseDown(mbLeft, ssLeft, 5, 5);
         s->MouseUp(mbLeft, ssLeft, 5, 5);
       }},
      {"double click", [](TTestShape* s, auto f) { s->OnDblClick = [f](TObject*) { RunCopy(f); }; },
       [](TTestShape* s) { s->MouseDown(mbLeft, ssLeft | ssDouble, 5, 5); }},
      {"focus veto",
       [](TTestShape* s, auto f) { s->OnCanFocused = [f](TObject*, bool&) { RunCopy(f); }; },
       [](TTestShape* s) { s->SetFocus(); }},
  };
  for (const Case& c : cases) {
    TTestShape* s = Shape("doomed", 0xFF0000FF, 0, 0, 50, 50);
    // With focus and automatic capture switched on, a press has more to do than call its handler,
    // so there are more steps that could touch the node once it is gone.
    s->SetCanFocused(true);
    s->SetAutoCapture(true);
    bool freed = false;
    // The flag is set after the delete and is reached through the closure's own capture. This line
    // therefore works only while the closure outlives the node, which RunCopy provides.
    c.Arm(s, [s, &freed] {
      delete s;
      freed = true;
    });
    c.Drive(s);
    EXPECT_TRUE(freed) << c.Name;
    // The scene must not keep a freed node as its focus. In the veto case the handler leaves its
    // flag at true, so focusing has to notice that the node itself has gone.
    EXPECT_EQ(Scene.Focused, nullptr) << c.Name;
    // Reset by hand so that no capture from this case reaches the next one, which works on a new
    // node.
    Scene.Captured = nullptr;
  }
}

TEST_F(VisualInputTest, FocusFollowsPressesAndHonoursTheVeto) {
  TTestShape* a = Shape("a", 0xFF0000FF, 0, 0, 50, 50);
  TTestShape* b = Shape("b", 0xFF00FF00, 60, 0, 50, 50);
  TTestShape* plain = Shape("plain", 0xFFFF0000, 120, 0, 50, 50);
  a->SetCanFocused(true);
  b->SetCanFocused(true);
  a->MouseDown(mbLeft, ssLeft, 5, 5);
  EXPECT_EQ(Scene.Focused, a);
  EXPECT_TRUE(a->GetIsFocused());
  // A node that cannot take focus ignores every focus call.
  plain->SetFocus();
  plain->EnterFocus();
  EXPECT_FALSE(plain->GetIsFocused());
  EXPECT_EQ(Scene.Focused, a);
  // Shows that the handler really ran. Without it, focus staying on a could also mean that b was
  // refused before anyone was asked.
  bool asked = false;
  b->OnCanFocused = [&](TObject*, bool& Can) {
    asked = true;
    // The flag arrives as true, so a handler that does nothing grants the focus, and only an
    // explicit false keeps it where it was.
    EXPECT_TRUE(Can);
    Can = false;
  };
  b->SetFocus();
  EXPECT_TRUE(asked);
  EXPECT_EQ(Scene.Focused, a);
  // With the handler gone the same call succeeds, which shows that the veto alone had stopped it.
  // Focus then moves in one step: b gains it and a no longer reports it.
  b->OnCanFocused = nullptr;
  b->SetFocus();
  EXPECT_EQ(Scene.Focused, b);
  EXPECT_FALSE(a->GetIsFocused());
}

TEST_F(VisualInputTest, GainingAndLosingFocusRepaintsTheFocusMargin) {
  TTestShape* a = Shape("a", 0xFF0000FF, 40, 40, 50, 50);
  a->SetCanFocused(true);
  Scene.DrawAll();
  a->SetFocus();
  // The node covers 40 to 90 on both axes, and the rectangle reaches 5 units further on each side,
  // to 35 and 95.
  EXPECT_TRUE(Scene.Covered(zrRect(35, 35, 95, 95)));
  // Drawing uses up the pending rectangles. Without this step the area asked for on gaining focus
  // would still be listed and would satisfy the check for losing it.
  Scene.Draw();
  Scene.SetFocused(nullptr);
  EXPECT_TRUE(Scene.Covered(zrRect(35, 35, 95, 95)));
}

TEST_F(VisualInputTest, GalleryFocusRepaintAndDropTargetFrame) {
  TTestShape* a = Shape("a", 0xFF2060C0, 40, 40, 60, 40);
  TTestShape* b = Shape("b", 0xFF40A040, 120, 110, 60, 60);
  a->SetCanFocused(true);
  Scene.DrawAll();
  // Grey everywhere: what focusing repaints turns white again around the node.
  Scene.Canvas->SetMatrix(IdentityMatrix);
  // The canvas is cleared directly, without asking the scene for a repaint, so a pixel that is
  // still grey after Draw was not part of any pending area.
  Scene.Canvas->Clear(0xFF808080);
  a->SetFocus();
  Scene.Draw();
  // The margin starts at 40 - 5 = 35, so 37 lies inside it and 33 outside.
  EXPECT_EQ(Scene.Pixel(37, 37), 0xFFFFFFFFu);  // inside the focus margin
  EXPECT_EQ(Scene.Pixel(33, 60), 0xFF808080u);  // beyond it
  EXPECT_EQ(Scene.Pixel(60, 60), 0xFF2060C0u);
  TzrDragObject data;
  b->DragEnter(data, {1, 1});
  Scene.Draw();
  // One pixel in from the left edge at 120 and halfway down the node (110 + 30), where only the
  // frame can change the colour.
  EXPECT_NE(Scene.Pixel(121, 140), 0xFF40A040u);  // the drop-target frame
  Scene.ExpectPictureMatchesReference("input_focus_and_drop_target");
  b->DragLeave();
  Scene.Draw();
  EXPECT_EQ(Scene.Pixel(121, 140), 0xFF40A040u);
}

TEST_F(VisualInputTest, DialogKeyStopsAtTheFirstChildThatTakesItAndSkipsHiddenOnes) {
  std::vector<std::string> asked;
  // Children that record the offer and consume it when they are the taker.
  class TKeyNode : public TzrVisualObject {
   public:
    using TzrVisualObject::TzrVisualObject;
    void DialogKey(uint16_t& Key, TShiftState Shift) override {
      Log->push_back(GetName());
      if (Takes) Key = 0;
      TzrVisualObject::DialogKey(Key, Shift);
    }
    std::vector<std::string>* Log = nullptr;
    bool Takes = false;
  };
  auto add = [&](const std::string& Name, bool Takes, bool Visible, bool Enabled) {
    auto* n = new TKeyNode(&Owner);
    n->SetName(Name);
    n->Log = &asked;
    n->Takes = Takes;
    n->SetVisible(Visible);
    n->SetEnabled(Enabled);
    n->SetParent(Root);
  };
  // Children are offered the key in the order they are added here. Both the hidden and the
  // disabled node would take it, so the later ones are reached only if these two are skipped.
  add("hidden", true, false, true);
  add("disabled", true, true, false);
  add("first", false, true, true);
  add("taker", true, true, true);
  // This one would take the key as well, but it stands behind the taker and must not even be
  // asked.
  add("after", true, true, true);
  uint16_t key = 27;
  Root->DialogKey(key, 0);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(asked, (std::vector<std::string>{"first", "taker"}));
}

TEST_F(VisualInputTest, ContextMenuKeyAndRightPressPopTheMenuAtTheScreenPoint) {
  TTestShape* s = Shape("s", 0xFF0000FF, 20, 30, 40, 60);
  TPopupMenu menu(nullptr);
  s->SetPopupMenu(&menu);
  std::vector<std::pair<int, int>> shown;
  // The hook is global and its closure refers to locals of this test, so it is set back to null
  // before they go out of scope.
  PopupMenuHook = [&](const TPopupMenuRequest& R) {
    EXPECT_EQ(R.Menu->GetPopupComponent(), s);
    shown.emplace_back(R.X, R.Y);
  };
  uint16_t key = 93;
  char16_t ch = 0;
  int keyDowns = 0;
  s->OnKeyDown = [&](TObject*, uint16_t&, char16_t&, TShiftState) { ++keyDowns; };
  s->KeyDown(key, ch, 0);
  s->MouseDown(mbRight, ssRight, 5, 6);
  EXPECT_FALSE(s->GetPressed());
  PopupMenuHook = nullptr;
  EXPECT_EQ(keyDowns, 0);
  // The key shows the menu at the node's centre: 20 + 40 / 2 = 40 and 30 + 60 / 2 = 60. The right
  // press shows it at the pointer: 20 + 5 = 25 and 30 + 6 = 36.
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{40, 60}, {25, 36}}));
  // Shift+F10 is the desktop's other key for it; F10 with Ctrl or Alt, or
  // alone, is an ordinary key.
  const struct {
    TShiftState Shift;
    bool Menu;
  } f10[] = {{ssShift, true},  {0, false}, {ssShift | ssCtrl, false},
             {ssShift | ssAlt, false}, {ssCtrl, false}};
  for (const auto& k : f10) {
    shown.clear();
    keyDowns = 0;
    PopupMenuHook = [&](const TPopupMenuRequest& R) { shown.emplace_back(R.X, R.Y); };
    // KeyDown gets the key by reference and hands it on to handlers that may change it, so each
    // pass starts from a fresh value.
    uint16_t f = 121;
    s->KeyDown(f, ch, k.Shift);
    PopupMenuHook = nullptr;
    // Each key press ends in exactly one of two ways: it shows the menu, or it reaches OnKeyDown
    // as an ordinary key.
    EXPECT_EQ(shown.size(), k.Menu ? 1u : 0u) << "shift state " << k.Shift;
    EXPECT_EQ(keyDowns, k.Menu ? 0 : 1) << "shift state " << k.Shift;
  }
  // A node without menu and popup: nothing happens.
  s->SetPopupMenu(nullptr);
  s->MouseDown(mbRight, ssRight, 5, 6);
}

TEST_F(VisualInputTest, DragImageFitsIntoFiveHundredTwelveKeepingItsShape) {
  struct Case {
    int W, H, ImageW, ImageH;
  };
  // The longer side is cut to 512 and the other shrinks by the same factor: 250 * 512 / 1000 =
  // 128. For 513 x 100 the height is 99.8, rounded to 100 and not cut to 99. Smaller nodes are
  // never enlarged.
  const Case cases[] = {{1000, 250, 512, 128}, {250, 1000, 128, 512},  {300, 200, 300, 200},
                        {512, 512, 512, 512},  {1024, 1024, 512, 512}, {513, 100, 512, 100}};
  for (const Case& c : cases) {
    const TzrPoint size = zrDragImageSize(c.W, c.H);
    EXPECT_EQ(size.X, c.ImageW) << c.W << "x" << c.H;
    EXPECT_EQ(size.Y, c.ImageH) << c.W << "x" << c.H;
  }
  // A 1000 x 250 node: its image is 512 x 128, drawn at 0.7 opacity.
  TTestShape* wide = Shape("wide", 0xFF2060C0, 0, 0, 1000, 250);
  std::unique_ptr<TzrBitmap> image = wide->MakeDragImage();
  ASSERT_EQ(image->GetWidth(), 512);
  ASSERT_EQ(image->GetHeight(), 128);
  // Bitmap pixels hold colours already multiplied by their alpha, so the blue can be compared with
  // 0xC0 only after undoing that.
  const TzrColor middle = zrUnpremultyAlpha(image->GetPixels(256, 64));
  // 0.7 * 255 is 178.5. The tolerance covers what is lost by storing multiplied colours in eight
  // bits.
  EXPECT_NEAR(int(middle >> 24), 178, 3);
  EXPECT_NEAR(int(middle & 0xFF), 0xC0, 3);
  // The plain node fills its image edge to edge: every pixel is the middle's.
  int others = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 512; ++x) others += image->GetPixels(x, y) != image->GetPixels(256, 64);
  EXPECT_EQ(others, 0);
}

TEST_F(VisualInputTest, AutomaticDragEndsWithAReleaseThatNeverClicks) {
  TTestShape* s = Counted();
  s->SetDragMode(zrDragAutomatic);
  int ends = 0;
  s->OnDragEnd = [&](TObject*) { ++ends; };
  s->MouseDown(mbLeft, ssLeft, 5, 5);
  // Ends the drag directly, without a MouseUp. The press has to be forgotten here, since no
  // release will arrive to clear it.
  s->DragEnd();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Clicks, 0);
  EXPECT_FALSE(s->GetPressed());
}

TEST_F(VisualInputTest, DropTargetStateFollowsEnterLeaveAndDrop) {
  TTestShape* s = Shape("s", 0xFF0000FF, 0, 0, 50, 50);
  TzrDragObject data;
  s->DragEnter(data, {1, 1});
  EXPECT_TRUE(s->GetIsDragOver());
  s->DragLeave();
  EXPECT_FALSE(s->GetIsDragOver());
  s->DragEnter(data, {1, 1});
  // A drop ends the drag over this node without a DragLeave, so it has to clear the state itself
  // or the frame would stay on.
  s->DragDrop(data, {1, 1});
  EXPECT_FALSE(s->GetIsDragOver());
  bool accept = true;
  s->DragOver(data, {1, 1}, accept);
  EXPECT_TRUE(accept);  // kept without a handler
}

// ---------------------------------------------------------------- tab list

class TabListTest : public VisualInputTest {
 protected:
  // Nodes are named a, b, c in the order they join, so the result of Order reads as the
  // permutation of that order.
  std::vector<TTestShape*> Children(int N) {
    std::vector<TTestShape*> list;
    for (int i = 0; i < N; ++i)
      list.push_back(Shape(std::string(1, char('a' + i)), 0xFF0000FF, 0, 0, 10, 10));
    return list;
  }
  std::string Order(TzrVisualObject* Parent) {
    std::string s;
    for (TzrVisualObject* v : Parent->GetTabList()) s += v->GetName();
    return s;
  }
};

TEST_F(TabListTest, SetTabOrderClampsAndMoves) {
  struct Case {
    int Who, Value;
    const char* Order;
  };
  // Value is the index the node has after the move, limited to the list's range. From "abc",
  // moving b to 10 puts it last, giving "acb", and to -5 puts it first, giving "bac".
  const Case cases[] = {
      {1, 10, "acb"}, {1, -5, "bac"}, {2, 0, "cab"}, {0, 1, "bac"}, {1, 1, "abc"}};
  for (const Case& c : cases) {
    std::vector<TTestShape*> kids = Children(3);
    kids[size_t(c.Who)]->SetTabOrder(c.Value);
    EXPECT_EQ(Order(Root), c.Order) << c.Who << " to " << c.Value;
    // Deleted nodes leave the tab list, so each case starts again from "abc".
    for (auto* k : kids) delete k;
  }
  EXPECT_EQ(Root->GetTabOrder(), -1);
  Root->UpdateTabOrder(3);  // outside any tab list: nothing
}

TEST_F(TabListTest, ChildrenLeavingAndJoiningKeepTheList) {
  std::vector<TTestShape*> kids = Children(3);
  delete kids[1];
  EXPECT_EQ(Order(Root), "ac");
  // c moves up from 2 to 1, because a node's order is its current place in the list and leaves no
  // gap behind b.
  EXPECT_EQ(kids[2]->GetTabOrder(), 1);
}

TEST_F(TabListTest, FixupAppliesTheOrdersRememberedWhileLoading) {
  struct Case {
    std::vector<int> Remembered;
    const char* Order;
  };
  // The index in Remembered is the child and the value its wanted place; -1 leaves a child where
  // it joined. In the first case b goes to 1, then c goes to 1 and pushes b back, giving "acb". A
  // 7 among three children is ignored here, not clamped as SetTabOrder does outside loading.
  const Case cases[] = {
      {{-1, 1, 1}, "acb"},   // the later of two with the same index wins it
      {{2, 0, 1}, "bca"},    // a full permutation
      {{-1, 7, -1}, "abc"},  // out of range: stays
      {{-1, -1, 0, -1}, "cabd"},
  };
  for (const Case& c : cases) {
    auto* parent = new TzrVisualObject(&Owner);
    parent->SetParent(Root);
    std::vector<TTestShape*> kids;
    for (size_t i = 0; i < c.Remembered.size(); ++i) {
      auto* k = Shape(std::string(1, char('a' + i)), 0xFF0000FF, 0, 0, 10, 10, parent);
      // Only while this state is set does SetTabOrder store the number without moving the node.
      // The check before FixupTabList confirms that the children are still in joining order.
      k->SetComponentState(csLoading);
      k->SetTabOrder(c.Remembered[i]);
      k->SetComponentState(0);
      kids.push_back(k);
    }
    EXPECT_EQ(Order(parent), std::string("abcd").substr(0, c.Remembered.size()));
    parent->FixupTabList();
    EXPECT_EQ(Order(parent), c.Order);
    delete parent;
  }
}

TEST_F(TabListTest, FullListIsDepthFirstInTabOrder) {
  std::vector<TTestShape*> kids = Children(3);
  Shape("x", 0xFF0000FF, 0, 0, 5, 5, kids[0]);
  Shape("y", 0xFF0000FF, 0, 0, 5, 5, kids[2]);
  // Puts c first, so the top level reads c, a, b. Each node is followed at once by its own
  // children, which gives c, y, a, x, b. Passing false leaves the nested ones out.
  kids[2]->SetTabOrder(0);
  std::vector<TzrVisualObject*> list;
  Root->GetTabOrderList(list, true);
  std::string names;
  for (auto* v : list) names += v->GetName();
  EXPECT_EQ(names, "cyaxb");
  list.clear();
  Root->GetTabOrderList(list, false);
  EXPECT_EQ(list.size(), 3u);
}

}  // namespace
