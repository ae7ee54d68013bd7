// The scene window's input routing, driven by GDK events synthesised on its
// drawing area: clicks, capture, hover order, the wheel climbing to a
// parent, keys and typed characters, input-method text, the Tab walk,
// Escape, moving and resizing the form, hints, cursors and drops.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <functional>

#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timers.h"
#include "scene/zr_control.h"
#include "scene/zr_scene.h"
#include "scene/zr_scene_unit.h"
#include "tests/scene/scene_form.h"
#include "tests/scene/visual_scene.h"
#include "tests/support/SmoothStrokes.h"
#include "tests/support/Waits.h"

namespace {

// A node that logs what the scene hands it.
class TLogNode : public TTestShape {
 public:
  using TTestShape::TTestShape;
  // The line goes into the log before the inherited method runs, so the log keeps the order in
  // which the scene made its calls, whatever the base class does in turn.
  void MouseEnter() override {
    Log->push_back("enter " + GetName());
    TTestShape::MouseEnter();
  }
  void MouseLeave() override {
    Log->push_back("leave " + GetName());
    TTestShape::MouseLeave();
  }
  // Only the name is logged, not the position: the tests compare who was told and in which order.
  // Presses have no override here, so a log shows moves and releases but no "down".
  void MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) override {
    Log->push_back("move " + GetName());
    TTestShape::MouseMove(Shift, X, Y, Dx, Dy);
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override {
    Log->push_back("up " + GetName());
    TTestShape::MouseUp(Button, Shift, X, Y);
  }
  // Key and KeyChar are references that the code behind this call may change. They are recorded
  // first, so Keys holds what the scene handed over, not what was left of it.
  void KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) override {
    Keys.push_back({Key, KeyChar, true});
    TTestShape::KeyDown(Key, KeyChar, Shift);
  }
  void KeyUp(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) override {
    Keys.push_back({Key, KeyChar, false});
    TTestShape::KeyUp(Key, KeyChar, Shift);
  }
  // One key event as the node received it. Key and Char may come in separate events: Ctrl+C
  // arrives as {'C', 0} and then {0, 'c'}. The defaulted comparison lets whole vectors be compared
  // with EXPECT_EQ.
  struct TKey {
    uint16_t Key;
    char16_t Char;
    bool Down;
    bool operator==(const TKey&) const = default;
  };
  // Not owned, and used without a null check by the mouse methods above, so it must be set before
  // the first mouse event reaches the node.
  std::vector<std::string>* Log = nullptr;
  std::vector<TKey> Keys;
  // Counted by OnClick and OnDblClick handlers that the code creating the node installs, not by
  // the overrides above. They therefore show what the scene and base class made of the raw
  // presses.
  int Clicks = 0, DblClicks = 0;
};

// A shape that differs from a plain one only by carrying IzrSizeGrip. That interface alone makes
// the scene show the sizing cursor over it and resize the form when it is dragged.
class TGrip : public TTestShape, public IzrSizeGrip {
 public:
  using TTestShape::TTestShape;
};

// Gives each test a fresh shown form of 300 by 200 with a scene filling it and an empty root node.
// Events are built by hand and handed straight to the scene's drawing area, so a test depends
// neither on the real pointer's position nor on the window holding the keyboard.
class SceneInputTest : public VisualTest {
 public:
  // Hides the set-up function of VisualTest, which gtest would otherwise call; StartSceneForms
  // calls that one itself before it starts the application and the scene.
  static void SetUpTestSuite() { StartSceneForms(); }

 protected:
  // The wait for the realized widget matters: before that gtk_widget_get_window returns null, and
  // the event helpers below put that window into their events. EXPECT is used since gtest's fatal
  // assertions cannot stand in a constructor.
  SceneInputTest() {
    Form.SetClientSize(300, 200);
    Form.SetBounds(100, 100, 300, 200);
    View = new TzoRurev(&Form);
    View->SetAlign(alClient);
    View->SetParent(&Form);
    SceneRoot = new TzrVisualObject(&Form);
    View->AddObject(SceneRoot);
    Form.Show();
    EXPECT_TRUE(PumpUntil([&] { return gtk_widget_get_realized(View->Handle()); }));
    Pump();
  }
  // DragTarget is a global that outlives the test. This body runs before the members are
  // destroyed, so the pointer is cleared before Form goes, and the next test does not start with a
  // node of this one.
  ~SceneInputTest() override { DragTarget = nullptr; }

  // Makes a logging node owned by Form, under Parent or, when that is null, under the scene's
  // root. X and Y count from the parent: a node at (5, 5) in a parent at (10, 20) starts at (15,
  // 25) in the window.
  TLogNode* Node(const std::string& Name, float X, float Y, float W, float H,
                 TzrVisualObject* Parent = nullptr) {
    auto* n = new TLogNode(&Form);
    n->SetName(Name);
    n->Log = &Log;
    n->SetBounds(X, Y, W, H);
    n->SetParent(Parent ? Parent : SceneRoot);
    n->OnClick = [n](TObject*) { ++n->Clicks; };
    n->OnDblClick = [n](TObject*) { ++n->DblClicks; };
    return n;
  }

  GtkWidget* Area() { return View->Handle(); }

  GdkDevice* Pointer() {
    return gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
  }

  // Takes over E and frees it, so a caller must not touch it afterwards. A hand-made event has no
  // device, hence the pointer set here. gtk_widget_event delivers at once, without the main loop,
  // so a test can check the result on its next line.
  void Send(GdkEvent* E) {
    gdk_event_set_device(E, Pointer());
    gtk_widget_event(Area(), E);
    gdk_event_free(E);
  }

  // X and Y are in pixels of the drawing area's window. State is the set of buttons and modifiers
  // held before the event, so a plain press has 0.
  void Button(GdkEventType Type, guint Button, double X, double Y, guint State = 0) {
    GdkEvent* e = gdk_event_new(Type);
    // The event owns a reference to its window and gdk_event_free gives it back. Without the extra
    // reference here, and in the helpers below, each event would take one away from the widget's
    // own window.
    e->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(Area())));
    e->button.button = Button;
    e->button.x = X;
    e->button.y = Y;
    e->button.state = State;
    Send(e);
  }
  void Click(double X, double Y, guint B = 1) {
    Button(GDK_BUTTON_PRESS, B, X, Y);
    Button(GDK_BUTTON_RELEASE, B, X, Y);
  }
  // State carries the held button during a drag: tests pass GDK_BUTTON1_MASK for a move with the
  // left button down and leave it 0 for plain hovering.
  void Motion(double X, double Y, guint State = 0) {
    GdkEvent* e = gdk_event_new(GDK_MOTION_NOTIFY);
    e->motion.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(Area())));
    e->motion.x = X;
    e->motion.y = Y;
    e->motion.state = State;
    Send(e);
  }
  // The event's own x and y stay 0. A test sends a Motion first, and the wheel then goes to the
  // node at that position.
  void Scroll(GdkScrollDirection Direction) {
    GdkEvent* e = gdk_event_new(GDK_SCROLL);
    e->scroll.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(Area())));
    e->scroll.direction = Direction;
    Send(e);
  }
  // A touchpad's smooth step of Dy notches down (Stop: the stroke's end).
  void SmoothScroll(double Dy, bool Stop = false) {
    // Only the vertical delta is filled, in notches, so 0.5 is half a step of a wheel. An event
    // with Stop set ends the stroke and normally carries a delta of 0.
    GdkEvent* e = gdk_event_new(GDK_SCROLL);
    e->scroll.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(Area())));
    e->scroll.direction = GDK_SCROLL_SMOOTH;
    e->scroll.delta_y = Dy;
    e->scroll.is_stop = Stop;
    Send(e);
  }
  void Leave() {
    GdkEvent* e = gdk_event_new(GDK_LEAVE_NOTIFY);
    e->crossing.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(Area())));
    e->crossing.mode = GDK_CROSSING_NORMAL;
    Send(e);
  }
  // Does not go through Send, which would mark the event as coming from the pointer; a key event
  // needs the seat's keyboard. Only the key value and the state are filled in, the hardware
  // keycode stays 0.
  void Key(guint KeyVal, guint State = 0, bool Release = false) {
    GdkEvent* e = gdk_event_new(Release ? GDK_KEY_RELEASE : GDK_KEY_PRESS);
    e->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(Area())));
    e->key.keyval = KeyVal;
    e->key.state = State;
    GdkDevice* keyboard =
        gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default()));
    gdk_event_set_device(e, keyboard);
    gtk_widget_event(Area(), e);
    gdk_event_free(e);
  }
  // A whole keystroke. The same State goes with press and release, as if the modifier were held
  // throughout.
  void Type(guint KeyVal, guint State = 0) {
    Key(KeyVal, State);
    Key(KeyVal, State, true);
  }

  // Has no owner and lives as long as the fixture. The view, the root and the nodes are created
  // with it as their owner, so the pointers below own nothing.
  TForm Form{nullptr};
  TzoRurev* View = nullptr;
  TzrVisualObject* SceneRoot = nullptr;
  // Shared by the nodes of a test, so the order of events across different nodes can be checked,
  // not just within one. Tests clear it to look at one stretch alone.
  std::vector<std::string> Log;
};

// ---------------------------------------------------------------- mouse

TEST_F(SceneInputTest, PressesAndReleasesBecomeClicksOfTheNodeUnderThem) {
  TLogNode* a = Node("a", 20, 20, 60, 40);
  Click(30, 30);
  EXPECT_EQ(a->Clicks, 1);
  // The node's edges lie at 20 + 60 = 80 and 20 + 40 = 60, so 79 and 59 are the last whole
  // coordinates before them.
  Click(79, 59);  // last pixel row and column inside
  EXPECT_EQ(a->Clicks, 2);
  // Right button: the context menu, no click.
  TPopupMenu menu(nullptr);
  a->SetPopupMenu(&menu);
  int popups = 0;
  // The hook is global and this lambda refers to a local counter, so it is taken out again right
  // after the click.
  PopupMenuHook = [&](const TPopupMenuRequest&) { ++popups; };
  Click(30, 30, 3);
  PopupMenuHook = nullptr;
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(a->Clicks, 2);
  // GTK's double click: press, release, press, double press, release.
  Button(GDK_BUTTON_PRESS, 1, 30, 30);
  Button(GDK_BUTTON_RELEASE, 1, 30, 30);
  Button(GDK_BUTTON_PRESS, 1, 30, 30);
  Button(GDK_2BUTTON_PRESS, 1, 30, 30);
  Button(GDK_BUTTON_RELEASE, 1, 30, 30);
  // Two clicks were counted before. The sequence above adds one click and one double click, so the
  // second release must not count as another plain click.
  EXPECT_EQ(a->Clicks, 3);
  EXPECT_EQ(a->DblClicks, 1);
}

// Through GDK's queue, as from X: the second press of a double click comes
// as a press with a double press behind it; the node sees two presses (the
// second marked double), two releases, one click and one double click.
TEST_F(SceneInputTest, ADoubleClickFromTheQueueIsTwoPressesAndOneDoubleClick) {
  TLogNode* a = Node("a", 20, 20, 60, 40);
  int downs = 0, doubleDowns = 0, ups = 0;
  a->OnMouseDown = [&](TObject*, TMouseButton, TShiftState Shift, float, float) {
    ++downs;
    // The double mark belongs to the second press. Were the GDK_2BUTTON_PRESS event treated as a
    // press of its own, downs would end at 3 instead of 2.
    if (Shift & ssDouble) ++doubleDowns;
  };
  a->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, float, float) { ++ups; };
  for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE, GDK_BUTTON_PRESS,
                            GDK_2BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
    GdkEvent* e = gdk_event_new(type);
    e->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(Area())));
    e->button.button = 1;
    e->button.x = 30;
    e->button.y = 30;
    // GDK's state describes the moment before the event: at a release the button still counts as
    // held, at a press it does not yet.
    e->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
    gdk_event_set_device(e, Pointer());
    // gdk_event_put queues a copy, so the event can be freed at once. Nothing reaches the node
    // until the main loop runs below.
    gdk_event_put(e);
    gdk_event_free(e);
  }
  // The second release is the last event queued, so both presses have been seen by then. The Pump
  // after it gives any surplus event the chance to arrive and spoil the counts.
  EXPECT_TRUE(PumpUntil([&] { return ups == 2; }));
  Pump();
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(doubleDowns, 1);
  EXPECT_EQ(a->Clicks, 1);
  EXPECT_EQ(a->DblClicks, 1);
}

// Shows the menu itself instead of catching the request with PopupMenuHook, then looks at the GTK
// widgets built from its items.
TEST_F(SceneInputTest, PopupMenuShowsItsItemsAndRunsTheChosenOne) {
  TPopupMenu menu(nullptr);
  int clicks = 0, popups = 0;
  menu.OnPopup = [&](TObject*) { ++popups; };
  // The caption "-" makes a separator line. It is a child of the GTK menu too, which is why three
  // children are expected below.
  for (const char* caption : {"&Copy", "-", "Paste"}) {
    auto* item = new TMenuItem(&menu);
    item->SetCaption(caption);
    // The items share one counter, so a count of 1 after the activation also shows that no other
    // item's handler ran.
    item->OnClick = [&](TObject*) { ++clicks; };
    menu.Items()->Add(item);
  }
  menu.Popup(120, 130);
  Pump();
  GtkWidget* shell = menu.Items()->Widget();
  ASSERT_TRUE(shell && GTK_IS_MENU(shell));
  // GTK returns a new list that the caller frees; the widgets in it still belong to the menu.
  GList* children = gtk_container_get_children(GTK_CONTAINER(shell));
  EXPECT_EQ(g_list_length(children), 3u);
  g_list_free(children);
  // Activates the first item directly, without a pointer event, so the test does not depend on
  // where the menu was placed.
  gtk_menu_item_activate(GTK_MENU_ITEM(menu.Items()->Items(0)->Widget()));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(popups, 1);
  gtk_menu_popdown(GTK_MENU(shell));
  // Shown again: built afresh.
  menu.Popup(10, 10);
  EXPECT_NE(menu.Items()->Widget(), nullptr);
}

TEST_F(SceneInputTest, CapturedNodeTakesMotionAndReleaseAlone) {
  TLogNode* a = Node("a", 10, 10, 50, 50);
  TLogNode* b = Node("b", 100, 10, 50, 50);
  // With this set, a press on the node makes the scene send it the following motion and release,
  // wherever the pointer goes, until the button is up.
  a->SetAutoCapture(true);
  Motion(20, 20);
  Button(GDK_BUTTON_PRESS, 1, 20, 20);
  EXPECT_EQ(View->GetCaptured(), a);
  Log.clear();
  // This point lies inside b, which covers 100 to 150. The log expected below has no "enter b" and
  // no "leave a": while a node is captured, the hover does not change.
  Motion(120, 20, GDK_BUTTON1_MASK);
  Button(GDK_BUTTON_RELEASE, 1, 120, 20);
  EXPECT_EQ(Log, (std::vector<std::string>{"move a", "up a"}));
  EXPECT_EQ(View->GetCaptured(), nullptr);
  EXPECT_EQ(a->Clicks, 0);  // released outside it
  EXPECT_EQ(b->Clicks, 0);
}

TEST_F(SceneInputTest, HoverLeavesTheOldNodeBeforeEnteringTheNewOne) {
  TLogNode* a = Node("a", 10, 10, 50, 50);
  Node("b", 100, 10, 50, 50);
  Motion(20, 20);
  Motion(120, 20);
  Motion(250, 150);  // empty background
  Motion(120, 20);
  Leave();
  // Over the empty background b is left and nothing is entered, so the third motion adds a single
  // line. Coming back enters b afresh, and leaving the window gives the last "leave b".
  EXPECT_EQ(Log, (std::vector<std::string>{"enter a", "move a", "leave a", "enter b", "move b",
                                           "leave b", "enter b", "move b", "leave b"}));
  EXPECT_EQ(View->GetHovered(), nullptr);
  EXPECT_FALSE(a->GetIsMouseOver());
  // A hovered node that is freed is forgotten.
  Motion(20, 20);
  // Freed while it is the hovered node. The motion after it would have to send "leave" to a dead
  // node if the scene still held the pointer.
  delete a;
  EXPECT_EQ(View->GetHovered(), nullptr);
  Motion(120, 20);
}

TEST_F(SceneInputTest, WheelClimbsToTheFirstNodeThatHandlesIt) {
  TLogNode* list = Node("list", 10, 10, 100, 100);
  // Lies over the top of list, from (10, 10) to (110, 30) in the window, and has no wheel handler.
  // The pointer at (20, 15) is over it, so the event must climb to reach list.
  Node("item", 0, 0, 100, 20, list);
  std::vector<int> deltas;
  list->OnMouseWheel = [&](TObject*, TShiftState, int Delta, TzrPoint& Pos, bool& Handled) {
    deltas.push_back(Delta);
    // The 20 is the X of the last Motion: the scroll event itself carries 0.
    EXPECT_EQ(Pos.X, 20);
    Handled = true;
  };
  Motion(20, 15);
  Scroll(GDK_SCROLL_UP);
  Scroll(GDK_SCROLL_DOWN);
  // One notch is 120 units, positive for up and negative for down.
  EXPECT_EQ(deltas, (std::vector<int>{120, -120}));
}

// A touchpad's stroke moves as far as its steps add up: steps below a 120th
// of a notch are carried, not dropped, and fractions are not rounded up
// step by step; the stroke's end drops what is left.
TEST_F(SceneInputTest, SmoothStepsAddUpToTheStrokesLength) {
  TLogNode* list = Node("list", 10, 10, 100, 100);
  int total = 0, turns = 0;
  list->OnMouseWheel = [&](TObject*, TShiftState, int Delta, TzrPoint&, bool& Handled) {
    total += Delta;
    // Counts the calls, not the distance. It lets the end of this test tell "no call at all" from
    // calls whose deltas cancel out.
    ++turns;
    Handled = true;
  };
  Motion(20, 15);
  for (const TSmoothStroke& c : kSmoothStrokes) {
    SCOPED_TRACE(c.Name);
    total = 0;
    for (int i = 0; i < c.Steps; ++i) SmoothScroll(c.Dy);
    // Ends the stroke, so that a fraction left over from this case cannot leak into the next one's
    // total.
    SmoothScroll(0, true);
    // A rest of less than one unit is dropped when the stroke ends, so the sum may differ by up to
    // 1 from the stroke's length.
    EXPECT_NEAR(total, c.Total, 1);
  }
  turns = 0;
  // 0.005 of a notch is 0.6 units, too little for a call. Carried over the stop, two such steps
  // would make 1.2 units and the handler would be called; with the rest dropped each stroke stays
  // at 0.6.
  SmoothScroll(0.005);
  SmoothScroll(0, true);
  SmoothScroll(0.005);
  EXPECT_EQ(turns, 0) << "the rest of an ended stroke is not carried into the next";
}

TEST_F(SceneInputTest, CursorFollowsTheNodeAndShowsSizingOverAGrip) {
  TLogNode* a = Node("a", 10, 10, 50, 50);
  a->SetCursor(crHandPoint);
  auto* grip = new TGrip(&Form);
  grip->SetBounds(280, 180, 20, 20);
  grip->SetParent(SceneRoot);
  Motion(20, 20);
  EXPECT_EQ(View->GetCursor(), crHandPoint);
  Motion(290, 190);
  // No cursor was set on the grip: the sizing one comes from its IzrSizeGrip interface.
  EXPECT_EQ(View->GetCursor(), crSizeNWSE);
  // Away from both nodes, where the cursor must fall back to the default and not keep the last
  // node's.
  Motion(200, 100);
  EXPECT_EQ(View->GetCursor(), crDefault);
}

TEST_F(SceneInputTest, DraggingTheBackgroundMovesTheFormUnlessItsParentOptsOut) {
  // Takes the root out of hit testing, so the press below finds no node and counts as one on the
  // background.
  SceneRoot->SetHitTest(false);
  Button(GDK_BUTTON_PRESS, 1, 150, 100);
  EXPECT_TRUE(View->GetDragging());
  Motion(170, 90, GDK_BUTTON1_MASK);
  // The form moves by the pointer's way since the press: 170 - 150 = 20 to the right and 90 - 100
  // = -10 down, from (100, 100) to (120, 90).
  EXPECT_EQ(Form.GetLeft(), 120);
  EXPECT_EQ(Form.GetTop(), 90);
  Button(GDK_BUTTON_RELEASE, 1, 170, 90);
  EXPECT_FALSE(View->GetDragging());
  // The button is up, so this motion must leave the form where the drag put it.
  Motion(180, 100);
  EXPECT_EQ(Form.GetLeft(), 120);
  // A parent with Tag 65535 keeps its form in place.
  Form.SetTag(65535);
  Button(GDK_BUTTON_PRESS, 1, 150, 100);
  Motion(190, 140, GDK_BUTTON1_MASK);
  Button(GDK_BUTTON_RELEASE, 1, 190, 140);
  // Still the place from the first drag. Had the second one counted, its 40 by 40 pixels would
  // have moved the form to (160, 130).
  EXPECT_EQ(Form.GetLeft(), 120);
  EXPECT_EQ(Form.GetTop(), 90);
}

TEST_F(SceneInputTest, DraggingASizeGripResizesTheForm) {
  auto* grip = new TGrip(&Form);
  grip->SetBounds(280, 180, 20, 20);
  grip->SetParent(SceneRoot);
  Button(GDK_BUTTON_PRESS, 1, 290, 190);
  EXPECT_TRUE(View->GetResizing());
  Motion(330, 215, GDK_BUTTON1_MASK);
  // The size follows the distance from the press, not the sum of the motions' distances: 340 - 290
  // = 50 gives a width of 350, and 225 - 190 = 35 a height of 235. Adding the first motion's 40 by
  // 25 as well would make the form too big.
  Motion(340, 225, GDK_BUTTON1_MASK);
  Button(GDK_BUTTON_RELEASE, 1, 340, 225);
  EXPECT_EQ(Form.GetClientWidth(), 350);
  EXPECT_EQ(Form.GetClientHeight(), 235);
  // Dragging the grip at the lower right changes the size alone; the left edge stays where the
  // fixture put it.
  EXPECT_EQ(Form.GetLeft(), 100);
  EXPECT_FALSE(View->GetResizing());
}

TEST_F(SceneInputTest, HintIsTheNodesWithItsAbsoluteRectangle) {
  TLogNode* parent = Node("p", 10.5f, 20, 100, 100);
  TLogNode* a = Node("a", 5, 5, 30.7f, 20, parent);
  a->SetHint(u"Speed");
  a->SetShowHint(true);
  std::u16string hint;
  TzrRect area{};
  ASSERT_TRUE(View->HintAt(20, 30, hint, area));
  EXPECT_EQ(hint, u"Speed");
  // The edges are summed up the parents and then cut to whole pixels. Left is 10.5 + 5 = 15.5,
  // which gives 15, and right is 15.5 + 30.7 = 46.2, which gives 46. Cutting the width by itself
  // would give 15 + 30 = 45.
  EXPECT_EQ(area.Left, 15);
  EXPECT_EQ(area.Top, 25);
  EXPECT_EQ(area.Right, 46);
  EXPECT_EQ(area.Bottom, 45);
  // The text is still set, so this shows that ShowHint alone decides whether it is offered.
  a->SetShowHint(false);
  EXPECT_FALSE(View->HintAt(20, 30, hint, area));
  EXPECT_FALSE(View->HintAt(250, 190, hint, area));
}

// ---------------------------------------------------------------- keys

TEST_F(SceneInputTest, KeysReachTheFocusedNodeWithTheCharacterRules) {
  TLogNode* a = Node("a", 10, 10, 50, 50);
  a->SetCanFocused(true);
  a->SetFocus();
  using K = TLogNode::TKey;
  // Keys lists, in order, each event the node must get for one press and release of KeyVal.
  struct Case {
    const char* Name;
    guint KeyVal, State;
    std::vector<K> Keys;
  };
  // Ctrl+C and Ctrl+Z send a key event and a separate one with the plain letter, on press and on
  // release. Ctrl+B sends its control character 2 (B is the second letter) on the press only, and
  // so does Backspace with character 8. Enter, F5 and Delete send the key alone, with no
  // character.
  const Case cases[] = {
      {"Ctrl+C",
       GDK_KEY_c,
       GDK_CONTROL_MASK,
       {{'C', 0, true}, {0, u'c', true}, {0, u'c', false}, {'C', 0, false}}},
      {"Ctrl+Z",
       GDK_KEY_z,
       GDK_CONTROL_MASK,
       {{'Z', 0, true}, {0, u'z', true}, {0, u'z', false}, {'Z', 0, false}}},
      {"Ctrl+B", GDK_KEY_b, GDK_CONTROL_MASK, {{'B', 0, true}, {0, 2, true}, {'B', 0, false}}},
      {"Enter", GDK_KEY_Return, 0, {{13, 0, true}, {13, 0, false}}},
      {"F5", GDK_KEY_F5, 0, {{116, 0, true}, {116, 0, false}}},
      {"Delete", GDK_KEY_Delete, 0, {{46, 0, true}, {46, 0, false}}},
      {"Backspace", GDK_KEY_BackSpace, 0, {{8, 0, true}, {0, 8, true}, {8, 0, false}}},
  };
  for (const Case& c : cases) {
    a->Keys.clear();
    Type(c.KeyVal, c.State);
    EXPECT_EQ(a->Keys, c.Keys) << c.Name;
  }
  // A key with nobody focused is dropped.
  View->SetFocused(nullptr);
  a->Keys.clear();
  Type(GDK_KEY_x);
  EXPECT_TRUE(a->Keys.empty());
}

TEST_F(SceneInputTest, InputMethodTextArrivesCharacterByCharacterAtTheCaret) {
  TLogNode* a = Node("a", 40, 30, 100, 24);
  a->SetCanFocused(true);
  a->CreateCaret();
  // In the node's own coordinates. The input method is told the place in the window: 40 + 12 = 52
  // and 30 + 3 = 33, as checked below.
  a->SetCaretPos({12, 3});
  a->SetCaretSize({1, 16});
  a->SetFocus();
  ASSERT_NE(View->GetIMContext(), nullptr);
  EXPECT_EQ(View->GetIMCursor().Left, 52);
  EXPECT_EQ(View->GetIMCursor().Top, 33);
  a->Keys.clear();
  // Emitting "commit" by hand stands for an input method that has finished a word. Its UTF-8 text
  // is split into characters, each sent as a key down with Key 0 and with no release after it.
  g_signal_emit_by_name(View->GetIMContext(), "commit", "电调设置");
  using K = TLogNode::TKey;
  EXPECT_EQ(a->Keys, (std::vector<K>{
                         {0, u'电', true}, {0, u'调', true}, {0, u'设', true}, {0, u'置', true}}));
  // The caret moved while typing: the next location follows it (told once
  // the method's signal is over).
  a->SetCaretPos({60, 3});
  g_signal_emit_by_name(View->GetIMContext(), "commit", "!");
  EXPECT_TRUE(PumpUntil([&] { return View->GetIMCursor().Left == 100; }))
      << View->GetIMCursor().Left;
}

TEST_F(SceneInputTest, EscapeClosesAModalFormAndReachesTheNodeOtherwise) {
  TLogNode* a = Node("a", 10, 10, 50, 50);
  a->SetCanFocused(true);
  a->SetFocus();
  Type(GDK_KEY_Escape);
  ASSERT_FALSE(a->Keys.empty());
  EXPECT_EQ(a->Keys.front().Key, 27);
  Form.Hide();
  a->Keys.clear();
  // ShowModal does not return until the form closes, so the Escape has to come from a timer that
  // fires inside its loop.
  TTimer timer(nullptr);
  timer.SetInterval(20);
  timer.SetOnTimer([&](TObject*) {
    // Switched off first, so that Escape is sent once even if handling it takes longer than the
    // interval.
    timer.SetEnabled(false);
    Type(GDK_KEY_Escape);
  });
  EXPECT_EQ(Form.ShowModal(), mrCancel);
  // Only the press is ruled out. The check leaves open whether the key's release still reaches the
  // node.
  for (const auto& k : a->Keys) EXPECT_FALSE(k.Down && k.Key == 27);
}

TEST_F(SceneInputTest, DialogKeysGoToTheTreeFirst) {
  TLogNode* a = Node("a", 10, 10, 50, 50);
  a->SetCanFocused(true);
  a->SetFocus();
  class TDefaultButton : public TTestShape {
   public:
    using TTestShape::TTestShape;
    // Setting Key to 0 marks the key as used, so the scene does not pass the press on to the
    // focused node.
    void DialogKey(uint16_t& Key, TShiftState) override {
      if (Key == 13) Key = 0, ++Taken;
    }
    int Taken = 0;
  };
  auto* ok = new TDefaultButton(&Form);
  // The button never has the focus, yet it hears the key: dialog keys are offered to the scene's
  // nodes before the focused one gets them.
  ok->SetParent(SceneRoot);
  Type(GDK_KEY_Return);
  EXPECT_EQ(ok->Taken, 1);
  ASSERT_EQ(a->Keys.size(), 1u);  // only the release
  EXPECT_FALSE(a->Keys[0].Down);
}

// ---------------------------------------------------------------- Tab

TEST_F(SceneInputTest, TabAndShiftTabWalkTheFocusableEntriesWhateverTheirCount) {
  struct Case {
    const char* Entries;  // f focusable, u unfocusable, d disabled
    int Focused;          // index, -1 none
    bool Shift;
    int Expected;  // index, -1 none
  };
  // With no focus, Tab goes to the first stop and Shift+Tab to the last. In "fuddf" Tab from 0
  // passes the three entries that cannot take the focus and lands on 4. In "dfu" the only stop is
  // 1, so the walk comes back to it, and "ud" has none at all.
  const Case cases[] = {
      {"f", -1, false, 0},    {"f", 0, false, 0},     {"f", -1, true, 0},     {"ff", -1, false, 0},
      {"ff", 0, false, 1},    {"ff", 1, false, 0},    {"ff", 0, true, 1},     {"ff", 1, true, 0},
      {"ff", -1, true, 1},    {"fff", 2, false, 0},   {"fff", 0, true, 2},    {"fff", 1, false, 2},
      {"fffff", 2, true, 1},  {"fffff", 4, false, 0}, {"fuddf", 0, false, 4}, {"fuddf", 4, true, 0},
      {"uf", -1, false, 1},   {"ud", -1, false, -1},  {"fdf", 0, false, 2},   {"dfu", 1, true, 1},
      {"fffff", -1, true, 4},
  };
  for (const Case& c : cases) {
    std::vector<TLogNode*> nodes;
    for (const char* e = c.Entries; *e; ++e) {
      // The nodes may lie on top of each other, since the walk goes by their order in the tree and
      // not by position.
      TLogNode* n = Node(std::string(1, *e), 10, 10, 20, 20);
      // A disabled entry stays focusable, so the 'd' cases test the enabled mark by itself.
      n->SetCanFocused(*e != 'u');
      n->SetEnabled(*e != 'd');
      nodes.push_back(n);
    }
    if (c.Focused >= 0) nodes[size_t(c.Focused)]->SetFocus();
    Type(GDK_KEY_Tab, c.Shift ? GDK_SHIFT_MASK : 0);
    TzrVisualObject* expected = c.Expected >= 0 ? nodes[size_t(c.Expected)] : nullptr;
    EXPECT_EQ(View->GetFocused(), expected)
        << c.Entries << " from " << c.Focused << (c.Shift ? " back" : "");
    // Cleared before the nodes are deleted, so the focus does not wander among those still alive,
    // and the next case starts with none.
    View->SetFocused(nullptr);
    for (TLogNode* n : nodes) delete n;
  }
}

TEST_F(SceneInputTest, TabWalksNestedEntriesDepthFirst) {
  // The box takes no focus itself, but the walk must still go into it to find inner.
  TLogNode* box = Node("box", 10, 10, 100, 100);
  TLogNode* inner = Node("inner", 0, 0, 10, 10, box);
  TLogNode* last = Node("last", 150, 10, 20, 20);
  TLogNode* first = Node("first", 150, 50, 20, 20);
  // Puts the node ahead of its siblings although it was created last.
  first->SetTabOrder(0);
  for (TLogNode* n : {inner, last, first}) n->SetCanFocused(true);
  std::vector<std::string> order;
  // Three stops and a fourth Tab, which must come round to the first.
  for (int i = 0; i < 4; ++i) {
    Type(GDK_KEY_Tab);
    order.push_back(View->GetFocused() ? View->GetFocused()->GetName() : "-");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"first", "inner", "last", "first"}));
}

// The focused node stops taking keys in each way a page change can make it:
// the focus moves on to the next stop that is shown and enabled (past hidden
// and disabled ones, round to the start), and a key typed then reaches that
// stop, never the node that went out of sight.
TEST_F(SceneInputTest, TheFocusLeavesANodeThatIsHiddenOrDisabledForTheNextShownStop) {
  // Change gets both the focused node and the page that holds it, so a case can act on either one.
  struct Case {
    const char* Way;
    std::function<void(TzrVisualObject* Node, TzrVisualObject* Page)> Change;
  };
  const Case cases[] = {
      {"node hidden", [](TzrVisualObject* n, TzrVisualObject*) { n->SetVisible(false); }},
      {"page hidden", [](TzrVisualObject*, TzrVisualObject* p) { p->SetVisible(false); }},
      {"node disabled", [](TzrVisualObject* n, TzrVisualObject*) { n->SetEnabled(false); }},
      {"page disabled", [](TzrVisualObject*, TzrVisualObject* p) { p->SetEnabled(false); }},
      {"node no longer focusable",
       [](TzrVisualObject* n, TzrVisualObject*) { n->SetCanFocused(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Way);
    TLogNode* first = Node("first", 0, 0, 20, 20);
    TLogNode* page = Node("page", 30, 0, 100, 100);
    TLogNode* load = Node("load", 0, 0, 20, 20, page);
    TLogNode* hidden = Node("hidden", 200, 0, 20, 20);
    TLogNode* disabled = Node("disabled", 230, 0, 20, 20);
    TLogNode* next = Node("next", 260, 0, 20, 20);
    for (TLogNode* n : {first, load, hidden, disabled, next}) n->SetCanFocused(true);
    // These two stand between load and next in the walk. A search that took the nearest focusable
    // node without looking at its state would stop at one of them.
    hidden->SetVisible(false);
    disabled->SetEnabled(false);
    load->SetFocus();
    c.Change(load, page);
    EXPECT_EQ(View->GetFocused(), next);
    EXPECT_FALSE(load->GetIsFocused());
    Type(GDK_KEY_space);
    EXPECT_TRUE(load->Keys.empty());
    EXPECT_FALSE(next->Keys.empty());
    // With no stop after it the focus goes round to the first.
    next->SetFocus();
    next->SetVisible(false);
    EXPECT_EQ(View->GetFocused(), first);
    // Without any stop left no node keeps it, and keys reach nobody.
    first->SetEnabled(false);
    EXPECT_EQ(View->GetFocused(), nullptr);
    // The node load is not deleted here itself, as it hangs under page.
    for (TLogNode* n : {first, page, hidden, disabled, next}) delete n;
  }
  // A node whose owner hid it without telling the scene (its visible mark
  // set directly) gets no key: the key, and the character it types, only
  // move the focus on.
  TLogNode* gone = Node("gone", 60, 0, 20, 20);
  TLogNode* next = Node("next", 90, 0, 20, 20);
  for (TLogNode* n : {gone, next}) n->SetCanFocused(true);
  gone->SetFocus();
  // Sets the mark without the notice that SetVisible gives, so the focus stays on the node until
  // the next key makes the scene check it.
  gone->SetVisibleField(false);
  Type(GDK_KEY_a);
  EXPECT_EQ(View->GetFocused(), next);
  EXPECT_TRUE(gone->Keys.empty());
  // Releases are let through: the press has moved the focus, so the key's release may reach the
  // new stop. A press there would mean that the letter was typed into the wrong node.
  for (const auto& k : next->Keys) EXPECT_FALSE(k.Down) << "the key went on to the next stop";
}

// A window's scene that comes on the screen gives its active control, else
// its first stop, the focus: the keyboard works the window from the start.
TEST_F(SceneInputTest, AShownSceneFocusesItsActiveControlOrItsFirstStop) {
  for (const bool active : {false, true}) {
    SCOPED_TRACE(active ? "active control" : "first stop");
    // A form of its own, because the fixture's is already on the screen and the rule is about the
    // moment a scene appears.
    TForm form(nullptr);
    form.SetClientSize(200, 100);
    auto* view = new TzoRurev(&form);
    view->SetAlign(alClient);
    view->SetParent(&form);
    auto* root = new TzrVisualObject(&form);
    view->AddObject(root);
    // Comes before the stops but cannot take the focus, so the first child and the first stop are
    // different nodes.
    auto* label = new TzrVisualObject(&form);
    label->SetParent(root);
    auto* stop = new TzrControl(&form);
    auto* second = new TzrControl(&form);
    for (TzrControl* c : {stop, second}) {
      c->SetCanFocused(true);
      c->SetParent(root);
    }
    if (active) view->SetActiveControl(second);
    // Removes any focus given so far, so what is found after Show comes from showing the form.
    view->SetFocused(nullptr);
    form.Show();
    EXPECT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(view->Handle()); }));
    EXPECT_EQ(view->GetFocused(), active ? second : stop);
  }
}

// ---------------------------------------------------------------- drops

TEST_F(SceneInputTest, DroppedFileNamesComeWholeAndOtherAddressesAreSkipped) {
  // 5 + 300 + 4 = 309 characters, to show that a long name is not cut short.
  const std::string longName = "/tmp/" + std::string(300, 'n') + ".esc";
  gchar* uri = g_filename_to_uri(longName.c_str(), nullptr, nullptr);
  // The text/uri-list format: lines ending in CR LF, with "#" starting a comment. Of the four
  // lines the comment and the web address must go; the last one also needs its %20 turned back
  // into a space.
  const std::string list = std::string("# comment\r\n") + uri +
                           "\r\nhttps://example.org/a.esc\r\nfile:///tmp/second%20file.txt\r\n";
  g_free(uri);
  TzrDragObject files = zrReadDropData("text/uri-list", list);
  ASSERT_EQ(files.Files.size(), 2u);
  EXPECT_EQ(files.Files[0].size(), longName.size());
  EXPECT_EQ(files.Files[1], u"/tmp/second file.txt");
  // For files, Data holds the first name, so a handler that reads only Data still gets a file.
  EXPECT_EQ(files.Data.ToWideString(), files.Files[0]);
  TzrDragObject text = zrReadDropData("UTF8_STRING", "Drehzahl 5°");
  EXPECT_TRUE(text.Files.empty());
  EXPECT_EQ(text.Data.ToWideString(), u"Drehzahl 5°");
}

// Dropped text ends at a NUL that the sending program put after it; a byte
// that is no UTF-8 (a Latin-1 degree sign) is replaced, the text is kept.
TEST_F(SceneInputTest, DroppedTextEndsAtANulAndKeepsWhatIsNoUtf8) {
  // The first two byte strings give their length, 9 and 3, because a std::string made from a bare
  // literal ends at the first NUL and would lose the very byte under test.
  const struct {
    std::string Bytes;
    std::u16string Text;
  } cases[] = {
      {std::string("Drehzahl\0", 9), u"Drehzahl"},
      {std::string("a\0b", 3), u"a"},
      {"Drehzahl 5\xB0", u"Drehzahl 5\uFFFD"},
      {"", u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zrReadDropData("UTF8_STRING", c.Bytes).Data.ToWideString(), c.Text) << c.Bytes;
}

TEST_F(SceneInputTest, DropsGoToTheNodeThatAcceptsTheirData) {
  TLogNode* files = Node("files", 10, 10, 100, 100);
  TLogNode* text = Node("text", 150, 10, 100, 100);
  // Takes drags with files, while the other node takes those without, so for each kind of data one
  // of the two nodes accepts and the other refuses.
  files->OnDragOver = [](TObject*, const TzrDragObject& D, const TzrPoint&, bool& Accept) {
    Accept = !D.Files.empty();
  };
  text->OnDragOver = [](TObject*, const TzrDragObject& D, const TzrPoint&, bool& Accept) {
    Accept = D.Files.empty();
  };
  std::vector<std::string> events;
  for (TLogNode* n : {files, text}) {
    n->OnDragEnter = [&events, n](TObject*, const TzrDragObject&, const TzrPoint&) {
      events.push_back("enter " + n->GetName());
    };
    n->OnDragLeave = [&events, n](TObject*) { events.push_back("leave " + n->GetName()); };
  }
  TzrDragObject dropped;
  files->OnDragDrop = [&](TObject*, const TzrDragObject& D, const TzrPoint&) { dropped = D; };
  const TzrDragObject fileData = zrReadDropData("text/uri-list", "file:///tmp/a.esc\r\n");
  const TzrDragObject textData = zrReadDropData("UTF8_STRING", "hello");
  // Text over the file node: nobody takes it there.
  View->DropDataArrived(nullptr, textData, {50, 50}, 0, false);
  // The last argument of DropDataArrived tells data that came while still hovering (false) from
  // data that is being dropped (true).
  EXPECT_EQ(DragTarget, nullptr);
  // Files over it: the file node is the target; over the text node: none.
  View->DropDataArrived(nullptr, fileData, {50, 50}, 0, false);
  EXPECT_EQ(DragTarget, files);
  EXPECT_TRUE(files->GetIsDragOver());
  EXPECT_TRUE(View->DropOver(fileData, {50, 50}));
  // Here the pointer is over the text node, which refuses files. The file node loses the drag, and
  // the call after this one enters it again: that makes the "leave files" and second "enter files"
  // in the list below.
  EXPECT_FALSE(View->DropOver(fileData, {200, 50}));
  View->DropOver(fileData, {50, 50});
  // GTK leaves before every drop: the leave waits for idle and a drop cancels it.
  g_signal_emit_by_name(Area(), "drag-leave", nullptr, 0u);
  View->DropDataArrived(nullptr, fileData, {50, 50}, 0, true);
  Pump();
  EXPECT_EQ(dropped.Files, (std::vector<std::u16string>{u"/tmp/a.esc"}));
  EXPECT_EQ(dropped.Data.ToWideString(), u"/tmp/a.esc");
  EXPECT_FALSE(files->GetIsDragOver());
  EXPECT_EQ(DragTarget, nullptr);
  // Had the drop not cancelled the waiting leave, the Pump would have added another "leave files".
  // The drop itself ends the drag without a DragLeave.
  EXPECT_EQ(events, (std::vector<std::string>{"enter files", "leave files", "enter files"}));
  // Leaving the window without a drop: the target hears DragLeave.
  View->DropOver(textData, {200, 50});
  EXPECT_EQ(DragTarget, text);
  g_signal_emit_by_name(Area(), "drag-leave", nullptr, 0u);
  // No drop follows this time, so the leave runs once the loop is idle; until then the target
  // stays set.
  EXPECT_TRUE(PumpUntil([&] { return DragTarget == nullptr; }));
  EXPECT_EQ(events.back(), "leave text");
}

TEST_F(SceneInputTest, NodeDragMeetsOtherNodesButNeverItself) {
  TLogNode* dragged = Node("dragged", 10, 10, 50, 50);
  TLogNode* bin = Node("bin", 150, 10, 100, 100);
  dragged->SetDragMode(zrDragAutomatic);
  bin->OnDragOver = [&](TObject*, const TzrDragObject& D, const TzrPoint&, bool& Accept) {
    Accept = D.Source == dragged;
  };
  // Accepts whatever comes, so the refusal over its own area below is the scene's doing and not
  // the node's.
  dragged->OnDragOver = [](TObject*, const TzrDragObject&, const TzrPoint&, bool& Accept) {
    Accept = true;
  };
  TObject* droppedSource = nullptr;
  bin->OnDragDrop = [&](TObject*, const TzrDragObject& D, const TzrPoint&) {
    droppedSource = D.Source;
  };
  int ends = 0;
  dragged->OnDragEnd = [&](TObject*) { ++ends; };
  // Starts the drag by hand, without mouse events. The source is the global DragSource, which
  // EndDragEvent clears at the end of the test.
  zrSetDragSource(dragged);
  EXPECT_FALSE(View->NodeDragOver({30, 30}));
  EXPECT_EQ(DragTarget, nullptr);
  View->NodeDragOver({200, 50});
  EXPECT_EQ(DragTarget, bin);
  // Asked again over the same place: a node that is already the target must go on accepting.
  EXPECT_TRUE(View->NodeDragOver({200, 50}));
  View->NodeDragDrop({200, 50});
  EXPECT_EQ(droppedSource, dragged);
  View->EndDragEvent();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(DragSource, nullptr);
  EXPECT_EQ(dragged->Clicks, 0);
}

// ---------------------------------------------------------------- off-screen scene

// A scene without a window gets its input from its host: the same routing
// as a window's, and the frames reach the host's flush handler.
TEST_F(SceneInputTest, AnOffScreenSceneRoutesTheInputItsHostHandsIt) {
  TzoRurev scene(nullptr);
  int flushes = 0;
  // Takes the place of a parent form: the scene gets a size and a handler to call for each
  // finished frame, and no widget is created, as the HandleAllocated checks confirm.
  scene.CreateEmbedded(300, 200, [&](TObject*) { ++flushes; });
  auto* root = new TzrVisualObject(&Form);
  scene.AddObject(root);
  // Like the fixture's Node, but under this scene's root. The nodes still belong to Form and write
  // to the same Log.
  auto node = [&](const std::string& Name, float X) {
    auto* n = new TLogNode(&Form);
    n->SetName(Name);
    n->Log = &Log;
    n->SetBounds(X, 10, 50, 50);
    n->SetParent(root);
    n->OnClick = [n](TObject*) { ++n->Clicks; };
    return n;
  };
  TLogNode* a = node("a", 10);
  TLogNode* b = node("b", 100);
  a->SetAutoCapture(true);
  ASSERT_FALSE(scene.HandleAllocated());
  Pump();
  // The number of frames so far, compared at the end of the test to show that a later change
  // caused a new one.
  const int frames = flushes;
  EXPECT_GT(frames, 0);

  // Hover, capture and release.
  scene.EmbeddedMouseMove(0, 20, 20);
  EXPECT_EQ(scene.GetHovered(), a);
  scene.EmbeddedMouseDown(mbLeft, 0, 20, 20);
  EXPECT_EQ(scene.GetCaptured(), a);
  Log.clear();
  scene.EmbeddedMouseMove(0, 120, 20);
  scene.EmbeddedMouseUp(mbLeft, 0, 120, 20);
  EXPECT_EQ(Log, (std::vector<std::string>{"move a", "up a"}));
  EXPECT_EQ(scene.GetCaptured(), nullptr);
  EXPECT_EQ(a->Clicks, 0);  // released outside it
  // A click of the node under the pointer.
  scene.EmbeddedMouseMove(0, 110, 20);
  scene.EmbeddedMouseDown(mbLeft, 0, 110, 20);
  scene.EmbeddedMouseUp(mbLeft, 0, 110, 20);
  EXPECT_EQ(b->Clicks, 1);
  EXPECT_EQ(a->Clicks, 0);

  // The wheel goes to the node under the last pointer position.
  std::vector<int> deltas;
  b->OnMouseWheel = [&](TObject*, TShiftState, int Delta, TzrPoint&, bool& Handled) {
    deltas.push_back(Delta);
    Handled = true;
  };
  // The result tells the host whether a node handled the wheel. Over the empty background it is
  // false, and b hears nothing.
  EXPECT_TRUE(scene.EmbeddedMouseWheel(0, -120, {110, 20}));
  scene.EmbeddedMouseMove(0, 250, 150);  // empty background
  EXPECT_FALSE(scene.EmbeddedMouseWheel(0, 120, {250, 150}));
  EXPECT_EQ(deltas, (std::vector<int>{-120}));

  // Keys reach the focused node; Tab walks the focus.
  a->SetCanFocused(true);
  b->SetCanFocused(true);
  b->SetFocus();
  ASSERT_EQ(scene.GetFocused(), b);
  uint16_t key = 'X';
  char16_t ch = u'x';
  scene.EmbeddedKeyDown(key, ch, 0);
  // Both variables go in by reference and may have been changed by the key down, so they are
  // filled again for the key up.
  key = 'X';
  ch = u'x';
  scene.EmbeddedKeyUp(key, ch, 0);
  using K = TLogNode::TKey;
  EXPECT_EQ(b->Keys, (std::vector<K>{{'X', u'x', true}, {'X', u'x', false}}));
  // 9 is Tab. Focus goes from b, the last stop, round to a, and the key comes back as 0 so that
  // the host knows it was used.
  key = 9;
  ch = 0;
  scene.EmbeddedKeyDown(key, ch, 0);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(scene.GetFocused(), a);
  EXPECT_TRUE(a->Keys.empty());

  // A node that changes is painted in a frame handed to the host.
  a->SetBounds(20, 10, 50, 50);
  // The frame is not painted inside SetBounds; the loop has to run before the count can grow.
  Pump();
  EXPECT_GT(flushes, frames);
  EXPECT_FALSE(scene.HandleAllocated());
}

}  // namespace
