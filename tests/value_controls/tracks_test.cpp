// Tracks, track bars and scroll bars: the value model's rounding and
// invariants, the thumb rectangle, dragging with and without Tracking,
// clicks on the body, keys, and the scroll bar driving its style's track and
// arrow buttons (held arrows repeat on the virtual clock).

#include <cmath>

#include "controls/zr_progress.h"
#include "controls/zr_scroll_bar.h"
#include "controls/zr_tracks.h"
#include "scene/zr_classes.h"
#include "tests/controls/controls_fixture.h"

namespace {

// The cases share two logs: Listen hooks a control's events to them, and the pointer and key
// helpers then drive the control. A log is compared whole, so it checks the number and the order
// of the events as well as their values. Listen is called after the set-up where the set-up's own
// events must stay out, or the logs are cleared first.
class TracksTest : public ControlsTest {
 protected:
  // A counter per event and the value each one saw.
  template <class T>
  void Listen(T* C) {
    C->OnChange = [this, C](TObject*) { Changes.push_back(C->GetValue()); };
    // The condition is settled at compile time, so Listen also accepts controls that are not a
    // TzrCustomTrack and records just their OnChange.
    if constexpr (std::is_base_of_v<TzrCustomTrack, T>)
      C->OnTracking = [this, C](TObject*) { Trackings.push_back(C->GetValue()); };
  }
  // Pointer events on the thumb at a point given in the track's coordinates.
  static TzrPoint OnThumb(TzrCustomTrack* T, float X, float Y) {
    // The thumb exists once a style is applied, so the track must have been shown. The point goes
    // through absolute coordinates because the thumb's own origin moves with the value.
    TzrThumb* thumb = T->GetThumb();
    return thumb->AbsoluteToLocal(T->LocalToAbsolute({X, Y}));
  }
  // The first X is the press and each later one a move, so the list needs at least one entry. The
  // release reuses the thumb point of the last move.
  static void DragThumb(TzrCustomTrack* T, std::initializer_list<float> Xs) {
    TzrThumb* thumb = T->GetThumb();
    auto it = Xs.begin();
    TzrPoint p = OnThumb(T, *it, 7);
    Press(thumb, p.X, p.Y);
    for (++it; it != Xs.end(); ++it) {
      // Worked out anew for every step: the previous move shifted the thumb, so the same track
      // point now has other thumb coordinates.
      p = OnThumb(T, *it, 7);
      Move(thumb, p.X, p.Y);
    }
    Release(thumb, p.X, p.Y);
  }
  // K is a reference because a control reports a key it has used by setting it to 0, which the
  // caller then checks.
  static void KeyOn(TzrControl* C, uint16_t& K) {
    char16_t ch = 0;
    C->KeyDown(K, ch, 0);
  }
  std::vector<float> Changes, Trackings;
};

TEST_F(TracksTest, FrequencyRoundsHalvesToEven) {
  auto* bar = Make<TzrTrackBar>(10, 10);
  bar->SetFrequency(10);
  // 15 / 10 = 1.5 and 25 / 10 = 2.5 both round to 2, so both are stored as 20. The last two cases
  // end at Min and Max.
  struct {
    float Asked, Stored;
  } cases[] = {{14, 10}, {15, 20}, {25, 20}, {26, 30}, {-3, 0}, {1000, 100}};
  for (auto c : cases) {
    bar->SetValue(c.Asked);
    EXPECT_EQ(bar->GetValue(), c.Stored) << c.Asked;
  }
  // A frequency of 0 turns rounding off, so 47 is kept until the frequency of 20 makes it 2.35
  // steps, rounded to 2.
  bar->SetFrequency(0);
  bar->SetValue(47);
  bar->SetFrequency(20);
  EXPECT_EQ(bar->GetValue(), 40) << "a new frequency rounds the value at once";
}

TEST_F(TracksTest, SettersKeepTheInvariants) {
  auto* track = Make<TzrTrack>(10, 10);
  Listen(track);
  track->SetMin(10);
  // Max may not reach down to Min: asked for 5 with Min at 10, it becomes Min + 0.001.
  track->SetMax(5);
  EXPECT_FLOAT_EQ(track->GetMax(), 10.001f);
  EXPECT_EQ(track->GetValue(), 0) << "SetMin leaves the value below it";

  auto* t = Make<TzrTrack>(10, 40);
  Listen(t);
  t->SetViewportSize(20);
  // The highest value is Max - ViewportSize, here 100 - 20 = 80.
  t->SetValue(95);
  EXPECT_EQ(t->GetValue(), 80);
  // The limit drops to 50 - 20 = 30 and the value follows, but the log still ends with the 80 from
  // SetValue.
  t->SetMax(50);
  EXPECT_EQ(t->GetValue(), 30) << "SetMax brings the value under Max - ViewportSize";
  EXPECT_EQ(Changes, (std::vector<float>{80})) << "without events";
  // The viewport is cut to the whole range of 50, which leaves 50 - 50 = 0 as the highest value.
  // Unlike SetMax, this route reports the change.
  t->SetViewportSize(150);
  EXPECT_EQ(t->GetViewportSize(), 50) << "cut to the range";
  EXPECT_EQ(t->GetValue(), 0);
  EXPECT_EQ(Changes, (std::vector<float>{80, 0})) << "through SetValue, with its events";

  // Where Min passes Max - ViewportSize, the lower bound wins.
  auto* crossed = Make<TzrTrack>(10, 70);
  // Max - ViewportSize is 50 here and Min is 80, so 90 is first cut to 50 and then raised to 80.
  crossed->SetViewportSize(50);
  crossed->SetMin(80);
  for (float v : {90.0f, 20.0f, 60.0f}) {
    crossed->SetValue(v);
    EXPECT_EQ(crossed->GetValue(), 80) << v;
  }

  // The scroll bar has setters of its own, so the same limits are checked again. They differ in
  // one point: its SetMin raises a value that lies below the new Min.
  auto* sb = Make<TzrScrollBar>(10, 80);
  Listen(sb);
  Changes.clear();
  sb->SetViewportSize(20);
  for (float v : {95.0f, 81.0f, 200.0f}) {
    sb->SetValue(v);
    EXPECT_EQ(sb->GetValue(), 80) << v;
  }
  sb->SetViewportSize(150);
  EXPECT_EQ(sb->GetViewportSize(), 100);
  EXPECT_EQ(sb->GetValue(), 0);
  sb->SetMin(30);
  EXPECT_EQ(sb->GetValue(), 30) << "the scroll bar's SetMin lifts the value";
  // Max becomes 30 + 0.001, so the range left for the viewport is 0.001 as well.
  sb->SetMax(10);
  EXPECT_FLOAT_EQ(sb->GetMax(), 30.001f);
  EXPECT_EQ(sb->GetValue(), 30);
  EXPECT_NEAR(sb->GetViewportSize(), 0.001f, 1e-5f) << "cut to the new range";
}

TEST_F(TracksTest, ThumbRectangle) {
  // Without a viewport the thumb is 14 long and centred on the value's position, then pushed back
  // inside the track: at 100 it would span 93 to 107 and becomes 86 to 100. With a viewport its
  // length is that share of the track: 20 of 100 on 200 pixels is 40, starting at 40 / 100 * 200 =
  // 80. For 50.5 the position rounds to 50 before half the length is taken off, giving 43.
  struct Case {
    const char* Name;
    TzrOrientation Orientation;
    float W, H, Viewport, Value;
    TzrRect Wanted;
  } cases[] = {
      {"point at Min", zrHorizontal, 100, 15, 0, 0, {0, 0, 14, 15}},
      {"point at Max", zrHorizontal, 100, 15, 0, 100, {86, 0, 100, 15}},
      {"point in the middle", zrHorizontal, 100, 15, 0, 50, {43, 0, 57, 15}},
      {"point, position halves to even", zrHorizontal, 100, 15, 0, 50.5f, {43, 0, 57, 15}},
      {"proportional", zrHorizontal, 200, 15, 20, 40, {80, 0, 120, 15}},
      {"vertical point", zrVertical, 15, 100, 0, 100, {0, 86, 15, 100}},
      {"vertical proportional", zrVertical, 15, 200, 50, 25, {0, 50, 15, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* t = Make<TzrTrack>(0, 0);
    // Not shown, so no style: no thumb and no insets.
    t->SetBounds(0, 0, c.W, c.H);
    t->SetOrientation(c.Orientation);
    // The viewport goes first, as the value is limited by it when it is set.
    t->SetViewportSize(c.Viewport);
    t->SetValue(c.Value);
    const TzrRect r = t->GetThumbRect();
    EXPECT_EQ(r.Left, c.Wanted.Left);
    EXPECT_EQ(r.Top, c.Wanted.Top);
    EXPECT_EQ(r.Right, c.Wanted.Right);
    EXPECT_EQ(r.Bottom, c.Wanted.Bottom);
  }
}

TEST_F(TracksTest, StyledThumbFollowsTheValueWithItsPaddingInsets) {
  auto* bar = Make<TzrTrackBar>(10, 10);
  bar->SetBounds(10, 10, 100, 14);
  Show();
  TzrThumb* thumb = bar->GetThumb();
  ASSERT_NE(thumb, nullptr);
  EXPECT_EQ(thumb->GetTrack(), bar);
  bar->SetValue(100);
  // 93 .. 107 moved to 86 .. 100, then the thumb's padding of -2 enlarges it.
  EXPECT_EQ(thumb->GetPosition()->GetPoint(), (TzrPoint{84, -2}));
  // The padding adds 2 on each side: 14 + 2 + 2.
  EXPECT_EQ(thumb->GetWidth(), 18);
  EXPECT_EQ(thumb->GetHeight(), 18);
  // The value is still at Max, so the thumb ends at 200: it starts at 186, less the padding of 2.
  bar->SetWidth(200);
  EXPECT_EQ(thumb->GetPosition()->GetX(), 184) << "a size change moves the thumb";
}

TEST_F(TracksTest, DragWithAndWithoutTracking) {
  for (bool tracking : {true, false}) {
    SCOPED_TRACE(tracking ? "Tracking on" : "Tracking off");
    Changes.clear();
    Trackings.clear();
    auto* bar = Make<TzrTrackBar>(10, 10);
    bar->SetBounds(10, 10, 100, 14);
    bar->SetTracking(tracking);
    bar->SetFrequency(1);  // whole values, whatever the coordinate round trip gives
    // The properties are set before Listen, so both logs hold the events of the drag alone.
    Listen(bar);
    Show();
    // On a track 100 long with a range of 100, a pixel is one unit, so the pointer positions are
    // the expected values.
    DragThumb(bar, {0, 30, 60});
    EXPECT_EQ(bar->GetValue(), 60);
    EXPECT_FALSE(bar->GetIsTracking());
    if (tracking) {
      EXPECT_EQ(Trackings, (std::vector<float>{30, 60})) << "one OnTracking per move";
      EXPECT_EQ(Changes, (std::vector<float>{30, 60}));
    } else {
      // The release repeats the final value for both events.
      EXPECT_EQ(Trackings, (std::vector<float>{30, 60, 60}));
      EXPECT_EQ(Changes, (std::vector<float>{60})) << "one OnChange at the release";
    }
    delete bar;
  }
}

TEST_F(TracksTest, ReleaseWithTrackingOffReportsAnyFinalValue) {
  // The release must fire OnChange even for a final value that a marker
  // value could be mistaken for.
  auto* bar = Make<TzrTrackBar>(10, 10);
  bar->SetBounds(10, 10, 100, 14);
  bar->SetMax(131070);
  // The steps leave 0, 65535 and 131070 as possible values, and pixel 50 of 100 lands exactly on
  // the middle one.
  bar->SetFrequency(65535);
  bar->SetTracking(false);
  Listen(bar);
  Show();
  DragThumb(bar, {0, 50});
  EXPECT_EQ(bar->GetValue(), 65535);
  EXPECT_EQ(Changes, (std::vector<float>{65535}));
}

TEST_F(TracksTest, ProportionalThumbKeepsItsGrip) {
  auto* t = Make<TzrTrack>(10, 10);
  t->SetBounds(10, 10, 200, 15);
  t->SetViewportSize(20);
  Show();
  // The thumb spans 2 .. 38 (0 .. 40 inset by its padding of 2); grabbed at
  // 10, 8 px into the thumb, and moved to 60: the grip stays under the
  // pointer, (60 - 8) / 200 of the range, not 60 / 200.
  TzrThumb* thumb = t->GetThumb();
  TzrPoint p = OnThumb(t, 10, 7);
  Press(thumb, p.X, p.Y);
  p = OnThumb(t, 60, 7);
  Move(thumb, p.X, p.Y);
  Release(thumb, p.X, p.Y);
  // (60 - 8) / 200 * 100 = 26. Had the grip been lost, the thumb would have jumped to 30.
  EXPECT_EQ(t->GetValue(), 26);
}

TEST_F(TracksTest, ClickOnTheBodyJumpsOrPages) {
  auto* bar = Make<TzrTrackBar>(10, 10);
  bar->SetBounds(10, 10, 200, 14);
  // The bar is not shown, so it has no thumb: the press reaches the body, and 70 / 200 of the
  // range is 35.
  Press(bar, 70, 7);
  Release(bar, 70, 7);
  EXPECT_EQ(bar->GetValue(), 35) << "a track bar jumps to the pointer";

  auto* t = Make<TzrTrack>(10, 40);
  t->SetBounds(10, 40, 200, 15);
  t->SetViewportSize(20);
  t->SetValue(30);
  // A page is one ViewportSize, so each press adds 20 at most. The third would reach 90 and is cut
  // to 80, and the press at 10, before the thumb, takes 20 off again.
  Press(t, 190, 7);
  EXPECT_EQ(t->GetValue(), 50) << "a proportional track pages toward the pointer";
  Press(t, 190, 7);
  EXPECT_EQ(t->GetValue(), 70);
  Press(t, 190, 7);
  EXPECT_EQ(t->GetValue(), 80) << "not beyond Max - ViewportSize";
  Press(t, 10, 7);
  EXPECT_EQ(t->GetValue(), 60);

  auto* v = Make<TzrTrackBar>(150, 60);
  v->SetBounds(150, 60, 14, 100);
  v->SetOrientation(zrVertical);
  // The value counts from the top edge, so 80 of 100 pixels down gives 80.
  Press(v, 7, 80);
  EXPECT_EQ(v->GetValue(), 80) << "a vertical value grows downward";
}

TEST_F(TracksTest, KeysStepAndAreConsumed) {
  // With Tracking off a used key adds a closing OnChange of its own. Left then fires twice, for
  // the change and the close, and End at Max fires once although nothing changed. With Tracking
  // on, a step key at Max still fires while End does not.
  struct Case {
    const char* Name;
    bool Tracking;
    float Start;
    uint16_t Key;
    float Value;
    size_t ChangesWanted;
    bool Consumed;
  } cases[] = {
      {"Right steps by the frequency", true, 40, 39, 45, 1, true},
      {"Up steps down", true, 40, 38, 35, 1, true},
      {"Down steps up", true, 40, 40, 45, 1, true},
      {"Home", true, 40, 36, 0, 1, true},
      {"Right at Max fires again", true, 100, 39, 100, 1, true},
      {"End at Max fires nothing", true, 100, 35, 100, 0, true},
      {"End at Max, Tracking off", false, 100, 35, 100, 1, true},
      {"Left, Tracking off: change and once more", false, 40, 37, 35, 2, true},
      {"another key", true, 40, 65, 40, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* bar = Make<TzrTrackBar>(10, 10);
    bar->SetFrequency(5);
    bar->SetValue(c.Start);
    // Start and Tracking are set before the log is cleared and hooked up, so the count belongs to
    // the key alone.
    bar->SetTracking(c.Tracking);
    Changes.clear();
    Listen(bar);
    // The key is copied because KeyDown writes to it, while the table entry is const.
    uint16_t key = c.Key;
    KeyOn(bar, key);
    EXPECT_EQ(bar->GetValue(), c.Value);
    EXPECT_EQ(Changes.size(), c.ChangesWanted);
    EXPECT_EQ(key == 0, c.Consumed);
    delete bar;
  }
}

TEST_F(TracksTest, DataAndBindings) {
  auto* bar = Make<TzrTrackBar>(10, 10);
  bar->SetMin(5);
  bar->SetData(Variant(42));
  EXPECT_EQ(bar->GetValue(), 42);
  EXPECT_EQ(bar->GetData().ToDouble(), 42);
  bar->SetData(Variant("forty"));
  EXPECT_EQ(bar->GetValue(), 5) << "anything else sets Min";
  int fired = 0;
  // An event handle passed as data is stored as the handler and leaves the value alone, so the
  // first event counted comes from SetValue below.
  bar->SetData(EventToVariant([&](TObject*) { ++fired; }, &Owner));
  bar->SetValue(60);
  EXPECT_EQ(fired, 1) << "an event handle becomes OnChange";

  auto* shown = Make<TzrTrackBar>(10, 40);
  shown->SetBindingSource(bar);
  bar->SetValue(70);
  EXPECT_EQ(shown->GetValue(), 70) << "bound controls receive the value";
}

// Adds a ready scroll bar to the track fixture. The bar holds no thumb itself: its style has a
// track and two arrow buttons for each orientation, which the cases fetch by name with Part and
// operate directly.
class ScrollBarTest : public TracksTest {
 protected:
  TzrScrollBar* NewBar(TzrOrientation O = zrHorizontal) {
    auto* sb = Make<TzrScrollBar>(10, 10);
    // Running controls keep their size when turned, so the vertical bar is given upright bounds
    // before its orientation is set.
    if (O == zrVertical) sb->SetBounds(10, 10, 18, 150);
    sb->SetOrientation(O);
    Listen(sb);
    Show();
    return sb;
  }
  static TzrControl* Part(TzrControl* C, const char* Name) {
    return dynamic_cast<TzrControl*>(C->FindResource(Name));
  }
};

TEST_F(ScrollBarTest, DrivesTheTrackAndButtonsOfItsOrientation) {
  for (TzrOrientation o : {zrHorizontal, zrVertical}) {
    SCOPED_TRACE(o == zrHorizontal ? "horizontal" : "vertical");
    TzrScrollBar* sb = NewBar(o);
    sb->SetViewportSize(25);
    sb->SetValue(40);
    const bool h = o == zrHorizontal;
    // Both tracks exist in either orientation, and the bar shows the one that fits. That is why
    // the hidden one can be checked as well.
    auto* htrack = dynamic_cast<TzrCustomTrack*>(Part(sb, "htrack"));
    auto* vtrack = dynamic_cast<TzrCustomTrack*>(Part(sb, "vtrack"));
    ASSERT_TRUE(htrack && vtrack);
    TzrCustomTrack* shown = h ? htrack : vtrack;
    EXPECT_EQ(htrack->GetVisible(), h);
    EXPECT_EQ(vtrack->GetVisible(), !h);
    EXPECT_EQ(shown->GetValue(), 40);
    EXPECT_EQ(shown->GetViewportSize(), 25);
    EXPECT_EQ(shown->GetOrientation(), o);
    EXPECT_FALSE(shown->GetCanFocused());
    for (const char* name : {"leftbutton", "rightbutton"})
      EXPECT_EQ(Part(sb, name)->GetVisible(), h) << name;
    for (const char* name : {"topbutton", "bottombutton"})
      EXPECT_EQ(Part(sb, name)->GetVisible(), !h) << name;
    // A drag on the track's thumb moves the bar.
    Changes.clear();
    TzrThumb* thumb = shown->GetThumb();
    ASSERT_NE(thumb, nullptr);
    // The pointer moves 20 pixels along the bar's own direction. A single move needs no new
    // conversion, since the thumb has not moved since the press.
    Press(thumb, 3, 3);
    Move(thumb, h ? 23 : 3, h ? 3 : 23);
    Release(thumb, h ? 23 : 3, h ? 3 : 23);
    // Bar and track pass the value to each other, so a single event shows that the copy back into
    // the track does not count as another change.
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_GT(sb->GetValue(), 40);
    EXPECT_EQ(shown->GetValue(), sb->GetValue()) << "copied back into the track";
    // A click on the track body pages.
    Changes.clear();
    const float before = sb->GetValue();
    // The point 1, 1 lies before the thumb, so the track pages backward. The value is above 40 at
    // this moment, so taking off 25 does not meet Min.
    Press(shown, 1, 1);
    EXPECT_EQ(sb->GetValue(), before - 25);
    delete sb;
  }
}

// A change of the value alone moves the thumb without laying the bar out
// again: the thumb must stand where a whole layout of the bar puts it.
TEST_F(ScrollBarTest, AValueChangePlacesTheThumbAsAWholeLayoutDoes) {
  for (TzrOrientation o : {zrHorizontal, zrVertical}) {
    SCOPED_TRACE(o == zrHorizontal ? "horizontal" : "vertical");
    TzrScrollBar* sb = NewBar(o);
    sb->SetViewportSize(25);
    auto* shown = dynamic_cast<TzrCustomTrack*>(Part(sb, o == zrHorizontal ? "htrack" : "vtrack"));
    ASSERT_NE(shown, nullptr);
    TzrThumb* thumb = shown->GetThumb();
    ASSERT_NE(thumb, nullptr);
    // Reads the thumb's position along the bar, the one coordinate that a value change moves.
    const auto along = [&] {
      const TzrPoint p = thumb->GetPosition()->GetPoint();
      return o == zrHorizontal ? p.X : p.Y;
    };
    float last = along();
    // Each value differs from the one before, starting from 0, so the thumb has to move every
    // time. 75 is the end, 100 - 25.
    for (float value : {40.0f, 75.0f, 10.0f, 0.0f}) {
      sb->SetValue(value);
      EXPECT_EQ(shown->GetValue(), value);
      const float moved = along();
      EXPECT_NE(moved, last) << value;
      // Realign lays out the whole bar with the value unchanged. If it shifted the thumb, the
      // quick path and the full layout would disagree.
      sb->Realign();
      EXPECT_EQ(along(), moved) << value;
      last = moved;
    }
    delete sb;
  }
}

TEST_F(ScrollBarTest, HeldArrowStepsBySmallChangeUntilTheEnd) {
  TzrScrollBar* sb = NewBar();
  sb->SetViewportSize(20);
  sb->SetSmallChange(7);
  TzrControl* right = Part(sb, "rightbutton");
  ASSERT_NE(right, nullptr);
  Press(right, 5, 5);
  // Held long enough for at least 13 steps: 11 of them reach 7 * 11 = 77, and the next would be
  // 84, which is cut to 100 - 20 = 80. Steps at the end still fire OnChange, so the log goes on
  // with 80s.
  Wait(500 + 100 * 14);
  Release(right, 5, 5);
  // Steps of 7 up to 77, then 80; further clicks ask beyond the end and
  // leave it there.
  ASSERT_GE(Changes.size(), 13u);
  for (size_t i = 0; i < Changes.size(); ++i)
    EXPECT_EQ(Changes[i], i < 11 ? 7.0f * float(i + 1) : 80.0f) << i;
  EXPECT_EQ(sb->GetValue(), 80);
  Changes.clear();
  ClickOn(Part(sb, "leftbutton"));
  // The step is taken from the current value, so it leads to 80 - 7 = 73 and not back to the
  // earlier 77.
  EXPECT_EQ(Changes, (std::vector<float>{73}));
}

}  // namespace

namespace {

TEST_F(TracksTest, OrientationExchangesTheSizeOnlyInADesigner) {
  for (bool designing : {false, true}) {
    SCOPED_TRACE(designing ? "designing" : "running");
    // The flag belongs to the scene and is set before the controls are made. It is put back to
    // false after the loop.
    Scene.DesignTime = designing;
    auto* bar = Make<TzrTrackBar>(10, 10);
    auto* sb = Make<TzrScrollBar>(10, 40);
    auto* pb = Make<TzrProgressBar>(10, 70);
    bar->SetOrientation(zrVertical);
    sb->SetOrientation(zrVertical);
    pb->SetOrientation(zrVertical);
    // The sizes show the exchange: the track bar starts at 100 by 15, so turning it in a designer
    // makes it 15 wide, while a running one stays 100 wide.
    EXPECT_EQ(bar->GetWidth(), designing ? 15 : 100);
    EXPECT_EQ(sb->GetHeight(), designing ? 150 : 18);
    EXPECT_EQ(pb->GetWidth(), designing ? 20 : 100);
    delete bar;
    delete sb;
    delete pb;
  }
  Scene.DesignTime = false;
}

}  // namespace
