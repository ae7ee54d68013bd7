// The message popup: its default and cancel buttons, the dialog it builds
// from the registered label, layout, image and button classes (here the
// stand-ins), where it hangs, and the modal result of the button pressed.

#include <gtk/gtk.h>

#include "scene/zr_message_popup.h"
#include "scene/zr_position.h"
#include "tests/scene_popup/popup_fixture.h"
#include "tests/scene_popup/standins.h"
#include "tests/support/SceneShot.h"
#include "tests/support/Waits.h"

namespace {

// Checks the button rules as a plain table, then runs one real message dialog. MessagePopup blocks
// in its modal loop, so the dialog is examined from a Later step that the loop itself runs. That
// step finds the active popup window and hands it to Inspect, which compares the contents and the
// picture and then clicks OK. The click ends the loop, and the test body checks the answer and
// what is left on the form.
constexpr TzrMessageButtons B(TzrMessageButton A) { return zrButton(A); }

// The rows pin the order of preference: OK goes before Yes as default, and No before OK as cancel,
// so Yes, OK and No together give OK and No. A lone OK serves as both, and -1 means that no button
// in the set fits the role.
TEST(MessagePopupButtons, DefaultAndCancelChoice) {
  const struct {
    TzrMessageButtons Buttons;
    int Default, Cancel;
  } cases[] = {
      {B(zrMbOK) | B(zrMbCancel), zrMbOK, zrMbCancel},
      {B(zrMbYes) | B(zrMbNo), zrMbYes, zrMbNo},
      {B(zrMbYes) | B(zrMbNo) | B(zrMbCancel), zrMbYes, zrMbCancel},
      {B(zrMbOK), zrMbOK, zrMbOK},
      {B(zrMbRetry) | B(zrMbCancel), zrMbRetry, zrMbCancel},
      {B(zrMbAbort) | B(zrMbRetry) | B(zrMbIgnore), zrMbRetry, -1},
      {B(zrMbYes) | B(zrMbOK) | B(zrMbNo), zrMbOK, zrMbNo},
      {B(zrMbHelp), -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zrMessageDefaultButton(c.Buttons), c.Default) << c.Buttons;
    EXPECT_EQ(zrMessageCancelButton(c.Buttons), c.Cancel) << c.Buttons;
  }
  EXPECT_EQ(zrMessageButtonResult(zrMbYesToAll), 14);
  EXPECT_EQ(zrMessageButtonResult(zrMbHelp), 0);
}

class MessagePopupTest : public PopupTest {
 public:
  // This hides the base class's static function and the test framework calls just this one, so the
  // base setup has to be called from here.
  static void SetUpTestSuite() {
    PopupTest::SetUpTestSuite();
    RegisterStandIns();
  }

 protected:
  void SetUp() override { Main.Show(); }
  // Looks at the running dialog, saves its picture and presses OK.
  void Inspect(TzrPopupForm* Window);
  TSceneForm Main{100, 100, 640, 300};
};

template <class T>
std::vector<T*> ChildrenOf(TzrObject* Node) {
  // Looks at direct children only, in child order. The cast also accepts derived classes, so
  // asking for a base class can return more nodes than the exact type has.
  std::vector<T*> out;
  for (int i = 0; i < Node->GetChildrenCount(); ++i)
    if (auto* c = dynamic_cast<T*>(Node->GetChild(i))) out.push_back(c);
  return out;
}

void MessagePopupTest::Inspect(TzrPopupForm* Window) {
  TzrPopup* popup = Window->FPopup;
  // The dialog has come in and the owner's scene has greyed out: their
  // animations have ended and both scenes have drawn their last step.
  pagetest::WaitAnimations(popup->GetPopupScene());
  pagetest::WaitAnimations(Main.Scene);
  int x = 0, y = 0;
  WindowPosition(Main.Form, x, y);
  // The dialog is 500 wide on a 640 wide owner, so it stands 70 to the right of the owner's left
  // edge.
  EXPECT_EQ(Window->GetLeft(), x + (640 - 500) / 2) << "centred on the owner";
  EXPECT_EQ(Window->GetTop(), y) << "hanging from the top of the client area";
  EXPECT_FALSE(Main.Root->GetEnabled()) << "the scene is disabled meanwhile";

  auto controls = ChildrenOf<TzrControl>(popup);
  // A failed ASSERT leaves only this function, before the click at its end; the calling step then
  // has to end the loop.
  ASSERT_GE(controls.size(), 1u);
  EXPECT_EQ(controls[0]->GetResource(), "iconwarning");
  EXPECT_FLOAT_EQ(controls[0]->GetPosition()->GetX(), 30);
  auto labels = ChildrenOf<TzrLabel>(popup);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->GetText(), u"Title");
  EXPECT_EQ(labels[0]->GetAlign(), vaTop);
  // The title starts at 104, clear of the icon whose left edge was checked above at 30.
  EXPECT_FLOAT_EQ(labels[0]->GetPadding()->GetLeft(), 30 + 64 + 10);
  EXPECT_FLOAT_EQ(labels[0]->GetFont()->GetSize(), TzrFont().GetSize() * 1.4f);
  EXPECT_EQ(labels[1]->GetText(), u"Something happened.");
  EXPECT_EQ(labels[1]->GetTextAlign(), zrTextAlignNear);
  auto layouts = ChildrenOf<TzrLayout>(popup);
  ASSERT_EQ(layouts.size(), 1u);
  auto buttons = ChildrenOf<TzrButton>(layouts[0]);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->GetText(), u"OK");
  EXPECT_EQ(buttons[0]->GetModalResult(), 1);
  EXPECT_TRUE(buttons[0]->GetDefault());
  EXPECT_FALSE(buttons[0]->GetCancel());
  EXPECT_EQ(buttons[1]->GetText(), u"Cancel");
  EXPECT_EQ(buttons[1]->GetModalResult(), 2);
  EXPECT_TRUE(buttons[1]->GetCancel());

  popup->GetPopupScene()->UpdateBuffer();
  Main.Scene->UpdateBuffer();
  // The owner lies at (50, 30), which leaves margins of 50 at the sides and 30 above and below.
  // The dialog is shifted by its offset from the owner: 50 + 70 = 120 across, and 30 down.
  ExpectLayersMatchReference(
      "popup_message", 740, 360,
      {{Main.Scene, 50, 30},
       {popup->GetPopupScene(), 50 + Window->GetLeft() - x, 30 + Window->GetTop() - y}});
  // Comes last because the click ends the modal loop, while the checks and the picture need the
  // open dialog.
  buttons[0]->Click();
}

TEST_F(MessagePopupTest, BuildsTheDialogAndAnswersThePressedButton) {
  bool checked = false;
  // Queued before MessagePopup, which does not return until the dialog is answered. Answering
  // false repeats the step every 30 ms until a popup window is active.
  Later(30, [&] {
    TzrPopupForm* window = TzrPopupForm::Active();
    if (!window || !window->FPopup) return false;
    Inspect(window);
    // A failed check must not leave the loop waiting.
    if (window->GetModalResult() == 0) window->SetModalResult(2);
    checked = true;
    return true;
  });
  const int result =
      MessagePopup(u"Title", u"Something happened.", zrMessageWarning, B(zrMbOK) | B(zrMbCancel),
                   Main.Scene, nullptr, true, nullptr, nullptr);
  EXPECT_TRUE(checked);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(Main.Root->GetEnabled()) << "enabled again afterwards";
  EXPECT_EQ(TzrPopupForm::Active(), nullptr);
  EXPECT_EQ(Main.Form->ComponentCount(), 2) << "the popup was freed (scene and root stay)";
}

}  // namespace
