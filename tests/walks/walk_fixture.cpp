#include "tests/walks/walk_fixture.h"

#include <gtk/gtk.h>

#include "tests/support/SceneShot.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/XInput.h"

namespace walk {

void TWalk::SetUp() {
  ASSERT_FALSE(Application->Terminated()) << "the program has ended in this process";
  ASSERT_TRUE(XInputAvailable()) << "the display offers no XTest";
}

TWalk::~TWalk() {
  if (!Form) return;
  // The program's end: the windows' destroy handlers, then the windows.
  Application->Finalize();
  road::Run(50);
}

void TWalk::StartWindow() {
  Form = road::StartMainWindow();
  Scene = Form->ControlsScene;
  WaitActive(Form->Handle());
  pagetest::WaitDrawn(Scene);
}

void TWalk::Click(TzrCustomScene* S, TzrVisualObject* Object) {
  ASSERT_NE(Object, nullptr);
  pagetest::WaitDrawn(S);
  ASSERT_TRUE(road::XClickObject(S, Object)) << "not on screen";
  Settle();
}

void TWalk::Key(unsigned long KeySym, bool Shift) {
  XKey(KeySym, Shift);
  Settle();
}

void TWalk::Type(const std::string& Text) {
  XType(Text);
  Settle();
}

void TWalk::Settle(int Ms) { road::Run(Ms); }

}  // namespace walk
