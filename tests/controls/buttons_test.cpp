// Push buttons: press, drag and release, toggle mode, keys, default and
// cancel buttons, double clicks, repeat clicks on the virtual clock, and a
// modal result ending a modal form's loop.

#include <gtk/gtk.h>

#include "controls_fixture.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_brush.h"
#include "scene/zr_timer.h"

namespace {

// Calls the buttons' mouse and key handling through the fixture's helpers, with no window events
// in between, and checks state, clicks and colours. Pointer positions are relative to the button,
// so (0, 0) is its own corner wherever it stands. NewButton wires OnClick to the shared Clicks
// log, which holds virtual times. Tests of timing subtract a start time taken just before the
// press, and the test of colours shows the scene first and waits for the animations before it
// reads Look.
class ButtonsTest : public ControlsTest {
 protected:
  // The log holds times but not the sender, so a test with several buttons gives the others
  // counters of their own.
  TzrButton* NewButton() {
    auto* b = Make<TzrButton>(10, 10);
    b->OnClick = [this](TObject*) { Clicks.push_back(Now()); };
    return b;
  }
  // The fill colour of the style's background, as the animations leave it.
  static TzrColor Look(TzrControl* C) {
    // A style without a background shape yields 0, which differs from both opaque colours the test
    // expects.
    auto* bg = dynamic_cast<TzrShape*>(C->FindResource("background"));
    return bg ? bg->GetFill()->GetSolidColor() : 0;
  }
  std::vector<uint32_t> Clicks;
};

// The button measures 80 x 22. The last row releases at exactly (80, 22) and still clicks, so the
// far edge belongs to the button, while x = -1 and x = 100 are outside.
TEST_F(ButtonsTest, PressMovesAndReleaseDecideTheClick) {
  struct Step {
    float X, Y;
    bool PressedAfter;
  };
  struct Case {
    const char* Name;
    std::vector<Step> Moves;
    float UpX, UpY;
    size_t ClicksWanted;
  } cases[] = {
      {"press and release inside", {{40, 11, true}}, 40, 11, 1},
      {"release outside", {{100, 11, false}}, 100, 11, 0},
      {"out and back in", {{100, 11, false}, {-1, 5, false}, {79, 21, true}}, 79, 21, 1},
      {"release on the far edge", {}, 80, 22, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Clicks.clear();
    TzrButton* b = NewButton();
    Show();
    Press(b, 10, 10);
    EXPECT_TRUE(b->GetIsPressed());
    for (const Step& m : c.Moves) {
      Move(b, m.X, m.Y);
      EXPECT_EQ(b->GetIsPressed(), m.PressedAfter) << m.X << "," << m.Y;
    }
    Release(b, c.UpX, c.UpY);
    EXPECT_FALSE(b->GetIsPressed());
    EXPECT_EQ(Clicks.size(), c.ClicksWanted);
    // Each row gets a fresh button; the old one goes first, as the next is made at the same place.
    delete b;
  }
}

// Each wait of 300 ms lets the running animation finish, so settled colours are compared:
// 0xFF505050 at rest and 0xFF353535 pressed. After leaving or releasing, only the pressed colour
// is ruled out.
TEST_F(ButtonsTest, PressedLookFollowsThePointer) {
  TzrButton* b = NewButton();
  Show();
  const TzrColor normal = Look(b);
  Press(b, 10, 10);
  Wait(300);
  EXPECT_EQ(Look(b), 0xFF353535u);
  Move(b, 200, 10);
  Wait(300);
  EXPECT_NE(Look(b), 0xFF353535u);
  Move(b, 10, 10);
  Wait(300);
  EXPECT_EQ(Look(b), 0xFF353535u);
  Release(b, 10, 10);
  Wait(300);
  EXPECT_NE(Look(b), 0xFF353535u);
  EXPECT_EQ(normal, 0xFF505050u);
}

// In toggle mode the press flips the state and the release decides only about the click. The first
// click turns it on and is counted; the next press turns it off, and its release outside neither
// flips it back nor clicks.
TEST_F(ButtonsTest, ToggleModeFlipsOnPressAndKeepsOnRelease) {
  TzrButton* b = NewButton();
  b->SetIsPressed(true);
  EXPECT_FALSE(b->GetIsPressed()) << "only a toggle button takes IsPressed from code";
  b->SetStaysPressed(true);
  ClickOn(b);
  EXPECT_TRUE(b->GetIsPressed());
  EXPECT_EQ(Clicks.size(), 1u);
  Press(b, 10, 10);
  EXPECT_FALSE(b->GetIsPressed());
  Move(b, 200, 10);
  EXPECT_FALSE(b->GetIsPressed()) << "no tracking of the pointer in toggle mode";
  Release(b, 200, 10);
  EXPECT_FALSE(b->GetIsPressed());
  EXPECT_EQ(Clicks.size(), 1u) << "released outside: no click";
  b->SetIsPressed(true);
  EXPECT_TRUE(b->GetIsPressed());
}

TEST_F(ButtonsTest, EnterSpaceDefaultAndCancel) {
  TzrButton* focused = NewButton();
  int focusedKeys = 0;
  focused->OnKeyDown = [&](TObject*, uint16_t&, char16_t&, TShiftState) { ++focusedKeys; };
  focused->SetFocus();
  ASSERT_EQ(Scene.Focused, focused);
  Key(13);
  Key(32);
  // An ordinary key reaches OnKeyDown but clicks nothing, hence three keys and two clicks.
  Key(65);
  EXPECT_EQ(Clicks.size(), 2u);
  EXPECT_EQ(focusedKeys, 3);

  auto* ok = Make<TzrButton>(10, 50);
  auto* cancel = Make<TzrButton>(100, 50);
  int oks = 0, cancels = 0;
  ok->OnClick = [&](TObject*) { ++oks; };
  cancel->OnClick = [&](TObject*) { ++cancels; };
  ok->SetDefault(true);
  cancel->SetCancel(true);
  // Enter acts on the focused button even beside a default button, as Space
  // does; Esc clicks the cancel button wherever the focus is.
  Clicks.clear();
  focusedKeys = 0;
  Key(13);
  EXPECT_EQ(oks, 0) << "the default button took Enter from the focused one";
  EXPECT_EQ(Clicks.size(), 1u);
  EXPECT_EQ(focusedKeys, 1);
  Key(27);
  EXPECT_EQ(cancels, 1);
  Key(32);
  EXPECT_EQ(Clicks.size(), 2u) << "Space still clicks the focused button";
  // Without a focused button the default button takes Enter.
  Scene.SetFocused(nullptr);
  // The same key that went to the focused button above now finds no focus and falls through to ok.
  Key(13);
  EXPECT_EQ(oks, 1);
  ok->SetEnabled(false);
  Key(13);
  EXPECT_EQ(oks, 1) << "a disabled default button is not offered the key";
}

TEST_F(ButtonsTest, DoubleClickClicksTwice) {
  TzrButton* b = NewButton();
  int doubles = 0;
  b->OnDblClick = [&](TObject*) { ++doubles; };
  Press(b, 5, 5);
  Release(b, 5, 5);
  // The last argument marks this press as the second of a double click. It fires OnDblClick, and
  // the release after it still clicks.
  Press(b, 5, 5, true);
  Release(b, 5, 5);
  EXPECT_EQ(Clicks.size(), 2u);
  EXPECT_EQ(doubles, 1);
}

TEST_F(ButtonsTest, HeldRepeatButtonClicksOnTheClock) {
  auto* s = Make<TzrSpeedButton>(10, 10);
  EXPECT_TRUE(s->GetRepeatClick());
  EXPECT_FALSE(s->GetCanFocused());
  s->OnClick = [this](TObject*) { Clicks.push_back(Now()); };
  const uint32_t start = Now();
  Press(s, 5, 5);
  Move(s, 100, 5);  // held outside: the timer keeps running
  // Stops between the repeats due at 800 and 900 ms, so three clicks are certain.
  Wait(850);
  ASSERT_EQ(Clicks.size(), 3u);
  EXPECT_EQ(Clicks[0] - start, 600u);
  EXPECT_EQ(Clicks[1] - start, 700u);
  EXPECT_EQ(Clicks[2] - start, 800u);
  Move(s, 5, 5);
  Release(s, 5, 5);
  EXPECT_EQ(Clicks.size(), 4u) << "released inside: one more click";
  // The release has to disarm the timer, or the 300 ms below would add clicks.
  EXPECT_FALSE(s->GetRepeatTimer()->Armed());
  Wait(300);
  EXPECT_EQ(Clicks.size(), 4u);

  Clicks.clear();
  const uint32_t again = Now();
  Press(s, 5, 5);
  // One millisecond short of the delay; the Wait(1) after it reaches 600 exactly.
  Wait(599);
  EXPECT_TRUE(Clicks.empty()) << "a new press waits the whole delay again";
  Wait(1);
  ASSERT_EQ(Clicks.size(), 1u);
  EXPECT_EQ(Clicks[0] - again, 600u);
  // Released outside, so the single timer click stays the only one, unlike the release inside
  // above.
  Release(s, 200, 200);
  EXPECT_EQ(Clicks.size(), 1u);
}

TEST_F(ButtonsTest, HandlersMayFreeTheButton) {
  // Run under the sanitizers: nothing of a freed button is touched.
  TzrButton* keyed = NewButton();
  // Enter would go on to click after this handler returns. With the button gone that step must be
  // skipped, which the empty Clicks at the end confirms.
  keyed->OnKeyDown = [](TObject* Sender, uint16_t&, char16_t&, TShiftState) { delete Sender; };
  uint16_t key = 13;
  char16_t ch = 0;
  keyed->KeyDown(key, ch, 0);
  TzrButton* doubled = NewButton();
  doubled->OnDblClick = [](TObject* Sender) { delete Sender; };
  // No release follows, because OnDblClick has already freed the button during the press.
  Press(doubled, 5, 5, true);
  auto* close = Make<TzrCloseButton>(10, 10);
  close->OnClick = [](TObject* Sender) { delete Sender; };
  Press(close, 5, 5);
  Release(close, 5, 5);
  EXPECT_TRUE(Clicks.empty());
  // Each freed button must also have left its owner's list, which brings the count back to the
  // root alone.
  EXPECT_EQ(Owner.ComponentCount(), 1) << "only the root is left";
}

// A text value passed to SetData leaves the caption alone, though GetData does return the caption.
TEST_F(ButtonsTest, SetDataTakesAnEventAndIgnoresValues) {
  TzrButton* b = NewButton();
  b->SetText(u"OK");
  b->SetData(Variant(u"Cancel"));
  EXPECT_EQ(b->GetText(), u"OK");
  EXPECT_EQ(b->GetData().ToWideString(), u"OK");
}

TEST_F(ButtonsTest, ModalResultEndsTheModalLoopAfterOnClick) {
  ASSERT_NO_THROW(Application->Initialize()) << "needs a display";
  TForm form(nullptr);
  // This is the only link between the fixture's scene and the local form, and so the way the
  // button's modal result reaches it.
  form.InsertComponent(&Scene);
  TzrButton* b = NewButton();
  b->SetModalResult(mrOk);
  int resultAtClick = -1;
  b->OnClick = [&](TObject*) { resultAtClick = form.GetModalResult(); };
  // ShowModal blocks, so the click is made from OnShow, within the call.
  form.OnShow = [&](TObject*) { ClickOn(b); };
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(resultAtClick, mrOk) << "the result is handed over before OnClick";
  // The scene belongs to the fixture. A component frees what it owns when destroyed, so the form
  // must give the scene up before it goes out of scope.
  form.RemoveComponent(&Scene);
}

}  // namespace
