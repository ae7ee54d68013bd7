// Pictures of the value controls for looking at, in tests/reference/:
// value_checks.png (check boxes, path check boxes and radio buttons, checked
// and unchecked, normal, hovered, pressed, focused and disabled, with English
// and Chinese captions, HUD ones too, and group boxes), value_progress.png
// (progress at 0, 50 and 100 % both ways and both activity indicators) and
// value_tracks.png (track bars, tracks and scroll bars, small, vertical and
// HUD, with a hovered thumb). Each also checks that a control drew over the
// background.

#include "controls/zr_checks.h"
#include "controls/zr_progress.h"
#include "controls/zr_scroll_bar.h"
#include "platform/rtl/Rtti.h"
#include "scene/zr_brush.h"
#include "tests/controls/controls_fixture.h"

namespace {

// The canvas is filled with this colour and Drawn compares against the same constant, so the two
// uses have to stay one value.
constexpr TzrColor Backdrop = 0xFF2B2B2B;

// Each case fills a canvas, places controls, draws the scene once so that their styles are
// applied, then puts some of them into special states and saves the picture. The Drawn checks come
// after Save, so a control that failed to draw can be looked up in the picture.
class ValueGallery : public ControlsTest {
 protected:
  void Canvas(int W, int H) { GalleryCanvas(W, H, Backdrop); }
  void Save(const std::string& Name) { ExpectPictureMatchesReference(Name); }
  bool Drawn(TzrVisualObject* C) { return DrawnOver(C, Backdrop); }
  // Creates the control through its registered class name, which lets one loop run over several
  // classes. Class has to name a descendant of T, because the cast result is used at once.
  template <class T>
  T* At(const char* Class, float X, float Y) {
    auto* c = dynamic_cast<T*>(static_cast<TzrControl*>(GetClass(Class)->Create(&Owner)));
    c->GetPosition()->SetPoint({X, Y});
    c->SetParent(Root);
    return c;
  }
};

// The values double as column numbers in the grid of the Checks case, so their order and their
// count of five must match its column loop.
enum TState { Normal, Hovered, Pressed, Focused, Disabled };

TEST_F(ValueGallery, Checks) {
  const char* classes[] = {"TzrCheckBox", "TzrPathCheckBox", "TzrRadioButton", "TzrHudCheckBox",
                           "TzrHudRadioButton"};
  // Every class takes two rows, an unchecked one and a checked one: 5 classes give 10 rows, and
  // the canvas becomes 645 by 410.
  const int rows = int(std::size(classes)) * 2;
  Canvas(5 * 125 + 20, rows * 26 + 20 + 130);
  std::vector<std::vector<TzrCheckControl*>> grid;
  for (int row = 0; row < rows; ++row) {
    grid.emplace_back();
    for (int col = 0; col < 5; ++col) {
      auto* c =
          At<TzrCheckControl>(classes[row / 2], 10.0f + float(col) * 125, 10.0f + float(row) * 26);
      c->SetText(col % 2 ? u"通道 " + std::u16string(1, u'1' + col)
                         : u"Channel " + std::u16string(1, u'1' + col));
      // A group name per button, such as "g5_2" for row 5, column 2, keeps the radio buttons of a
      // checked row from unchecking one another.
      if (auto* rb = dynamic_cast<TzrRadioButton*>(c))
        rb->SetGroupName("g" + std::to_string(row) + "_" + std::to_string(col));
      if (row % 2) c->SetIsChecked(true);
      grid.back().push_back(c);
    }
  }
  // The group boxes stand below the grid, at 10 * 26 + 20 = 280, and end at 390, inside the 410
  // high canvas.
  auto* group = At<TzrGroupBox>("TzrGroupBox", 10, float(rows * 26 + 20));
  group->SetBounds(10, float(rows * 26 + 20), 200, 110);
  group->SetText(u"Rotation 转向");
  auto* inside = Make<TzrRadioButton>(10, 30, group);
  inside->SetText(u"CW 正转");
  inside->SetIsChecked(true);
  Make<TzrRadioButton>(10, 55, group)->SetText(u"CCW 反转");
  auto* hudGroup = At<TzrGroupBox>("TzrHudGroupBox", 230, float(rows * 26 + 20));
  hudGroup->SetBounds(230, float(rows * 26 + 20), 200, 110);
  hudGroup->SetText(u"HUD group 组");
  Scene.DrawAll();
  Wait(300);  // the styles' first state animations end before the hover and press
  for (auto& row : grid) {
    // These states are set after the wait, since an earlier hover or press would run into the
    // first animations. The press gets no release, so the button is still down when the picture is
    // taken.
    row[Hovered]->MouseEnter();
    Press(row[Pressed], 3, 3);
    row[Disabled]->SetEnabled(false);
  }
  // A scene's focus goes to one control, but the picture needs ten focused ones. The scene's focus
  // is cleared first, then EnterFocus is called directly on each control of the column.
  Scene.SetFocused(nullptr);
  for (auto& row : grid) row[Focused]->EnterFocus();
  Save("value_checks");
  for (auto& row : grid) EXPECT_TRUE(Drawn(row[Normal])) << row[Normal]->ClassName();
  EXPECT_TRUE(Drawn(group));
  EXPECT_TRUE(Drawn(hudGroup));
}

TEST_F(ValueGallery, Progress) {
  Canvas(460, 200);
  std::vector<TzrControl*> shown;
  const float values[] = {0, 50, 100};
  for (int i = 0; i < 3; ++i) {
    auto* h = Make<TzrProgressBar>(10, 10.0f + float(i) * 30);
    h->SetBounds(10, 10.0f + float(i) * 30, 200, 20);
    h->SetValue(values[i]);
    auto* v = Make<TzrProgressBar>(230.0f + float(i) * 30, 10);
    // The upright bounds are given outright, because a change of orientation does not exchange
    // width and height at run time.
    v->SetBounds(230.0f + float(i) * 30, 10, 20, 150);
    v->SetOrientation(zrVertical);
    v->SetValue(values[i]);
    shown.push_back(h);
    shown.push_back(v);
  }
  auto* lines = Make<TzrAniIndicator>(330, 10);
  lines->SetBounds(330, 10, 50, 50);
  auto* circles = Make<TzrAniIndicator>(390, 10);
  circles->SetBounds(390, 10, 50, 50);
  circles->SetStyle(zrAniIndicatorCircle);
  // This indicator is never enabled, so the picture also holds the resting look beside the two
  // running ones.
  auto* idle = Make<TzrAniIndicator>(330, 80);
  idle->SetBounds(330, 80, 50, 50);
  lines->SetEnabled(true);
  circles->SetEnabled(true);
  Scene.DrawAll();  // styles applied: the gloss starts sweeping
  Wait(300);
  Save("value_progress");
  // The bars at 0 have no visible indicator, so their empty track alone must differ from the
  // backdrop.
  for (TzrControl* c : shown) EXPECT_TRUE(Drawn(c)) << c->GetPosition()->GetX();
  for (TzrControl* c : {lines, circles, idle}) EXPECT_TRUE(Drawn(c));
}

TEST_F(ValueGallery, Tracks) {
  Canvas(520, 260);
  auto* bar = Make<TzrTrackBar>(10, 10);
  bar->SetBounds(10, 10, 200, 14);
  bar->SetValue(30);
  auto* focused = Make<TzrTrackBar>(10, 34);
  focused->SetBounds(10, 34, 200, 14);
  focused->SetValue(70);
  auto* hudBar = Make<TzrHudTrackBar>(10, 58);
  hudBar->SetBounds(10, 58, 200, 14);
  hudBar->SetValue(50);
  auto* track = Make<TzrTrack>(10, 82);
  track->SetBounds(10, 82, 200, 19);
  // ViewportSize is set before the value because it lowers the highest value to Max -
  // ViewportSize. With 25 of 100 the HUD track's 75 below is exactly its end position.
  track->SetViewportSize(25);
  track->SetValue(40);
  auto* hudTrack = Make<TzrHudTrack>(10, 108);
  hudTrack->SetBounds(10, 108, 200, 19);
  hudTrack->SetViewportSize(25);
  hudTrack->SetValue(75);
  auto* scroll = Make<TzrScrollBar>(10, 140);
  scroll->SetBounds(10, 140, 240, 18);
  scroll->SetViewportSize(20);
  scroll->SetValue(30);
  auto* small = Make<TzrSmallScrollBar>(10, 168);
  small->SetBounds(10, 168, 240, 8);
  small->SetViewportSize(30);
  small->SetValue(60);
  auto* hudScroll = Make<TzrHudScrollBar>(10, 186);
  hudScroll->SetBounds(10, 186, 240, 18);
  hudScroll->SetViewportSize(40);
  auto* vbar = Make<TzrTrackBar>(280, 10);
  vbar->SetBounds(280, 10, 14, 200);
  vbar->SetOrientation(zrVertical);
  vbar->SetValue(25);
  auto* vscroll = Make<TzrScrollBar>(310, 10);
  vscroll->SetBounds(310, 10, 18, 200);
  vscroll->SetOrientation(zrVertical);
  vscroll->SetViewportSize(30);
  vscroll->SetValue(50);
  auto* vsmall = Make<TzrSmallScrollBar>(340, 10);
  vsmall->SetBounds(340, 10, 8, 200);
  vsmall->SetOrientation(zrVertical);
  vsmall->SetViewportSize(10);
  vsmall->SetValue(90);
  auto* vhud = Make<TzrHudScrollBar>(360, 10);
  vhud->SetBounds(360, 10, 18, 200);
  vhud->SetOrientation(zrVertical);
  vhud->SetViewportSize(50);
  vhud->SetValue(25);
  Scene.DrawAll();
  // The thumb comes from the style, so it can be asked for after DrawAll but not before.
  bar->GetThumb()->MouseEnter();  // the hovered thumb
  focused->SetFocus();
  Save("value_tracks");
  // The list type is spelled out because the pointers have different classes, from which a plain
  // braced list could not deduce one.
  for (TzrControl* c :
       std::initializer_list<TzrControl*>{bar, focused, hudBar, track, hudTrack, scroll, small,
                                          hudScroll, vbar, vscroll, vsmall, vhud})
    EXPECT_TRUE(Drawn(c)) << c->ClassName();
}

}  // namespace
