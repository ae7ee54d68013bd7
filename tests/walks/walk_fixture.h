#pragma once
// A walk through the program's own window as a user makes it: the shipped
// language file and databases in a program folder of its own, the simulated
// adapter, and input sent through the X server (XTest) under the window
// manager. Results are read from outside: widget state, pixels from X, the
// simulated device's memory, files on disk. Each case has a process of its
// own (the application object is made once a process).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frmInterface.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_scene.h"
#include "tests/road/road_fixture.h"
#include "tests/support/SceneShot.h"
#include "tests/support/SimAdapter.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/XInput.h"

typedef struct _GtkWidget GtkWidget;
class TMenuItem;
class TfrmInput;
class TfrmSpeed;
class TXwSpinEdit;

namespace walk {

// A click through X at the middle of a widget that is on screen; false when
// it is not.
bool XClickWidget(GtkWidget* Widget);

// The window manager places windows, activates them and moves the keyboard
// focus in its own time, the later the busier the machine: a walk waits for
// each of these itself, never for a time. This bound only ends a wait for one
// that never comes (in well under the minute after which an unanswered modal
// window fails the walk).
constexpr int WindowManagerMs = 45000;

// The parameter: true walks in Chinese, false in English.
class TWalk : public ::testing::TestWithParam<bool> {
 public:
  // Waits until the widget's window is on the screen as X has it and the
  // widget's place there and its window's size stay the same from one turn
  // of the messages to the next (a menu is placed once it is mapped).
  static bool StandsStill(GtkWidget* Widget) {
    return XWindowStandsStill(Widget, WindowManagerMs);
  }
  // Waits until the window manager has made the toplevel the active window.
  static bool WaitActive(GtkWidget* Window) { return ::WaitActive(Window, WindowManagerMs); }
  // Waits until the window manager has put the shown toplevel on the screen
  // and given it the keyboard, and the window stands still there.
  static void WaitPlaced(GtkWidget* Window);
  // Waits until the animations of the scenes have ended (a fade, a focus
  // ring's glow) and the scene has drawn what they led to.
  static void WaitAnimations(TzrCustomScene* Scene) { pagetest::WaitAnimations(Scene); }
  // Asks the widget's window for a frame and waits until it has painted it:
  // whatever was invalidated before is then drawn.
  static void WaitFramePainted(GtkWidget* Widget);

 protected:
  static void SetUpTestSuite() { road::StartProgram(); }
  TWalk() : Folder(GetParam()) {}
  void SetUp() override;
  ~TWalk() override;

  bool Chinese() const { return GetParam(); }
  const char* Lang() const { return Chinese() ? "chs" : "eng"; }

  // The main window, shown, drawn and active (the keyboard goes to it).
  void StartWindow();

  template <class T>
  T* Find(const std::string& Name) const {
    return dynamic_cast<T*>(Form->FindComponent(Name));
  }

  // A click at the object's centre through X (Button 1 left, 2 middle);
  // fails the test when the scene is not on screen. The messages are pumped
  // until the click has been handled.
  void Click(TzrCustomScene* Scene, TzrVisualObject* Object, unsigned Button = 1);
  // Keys and text through X to the window that has the keyboard focus.
  void Key(unsigned long KeySym, bool Shift = false, bool Ctrl = false);
  void Type(const std::string& Text);
  // Waits until the program has the input sent through X and has handled it.
  void WaitHandled();
  // Waits until the X keyboard focus is where keys are to go, as a user
  // looks before typing: in the modal window on top where one is shown (the
  // program lets keys reach no other), else in any window of the program.
  void WaitKeyboard();
  // Picks a menu item as a user does: a click on its menu in the menu bar,
  // then a click on the item once the menu is on screen. A pick the program
  // holds while it is busy has been carried out when it returns.
  void PickMenu(TMenuItem* Item);
  // Picks the menu item as the menu bar's activation does (road::PickMenu)
  // and waits until the program has carried the pick out and ticked the item
  // (a demo model, a language, a device mode).
  void Choose(TMenuItem* Item);
  // Waits until the picks the program held while it was busy are carried out.
  void WaitHeldPicks();

  // Runs Act once the scene FindScene gives is on screen and drawn, from
  // within the message loop that is running then (a modal window's own);
  // call it before the step that opens that window. The flag it answers is
  // set when Act has run; it gives up after Ms, or once the walk has let go
  // of the flag.
  std::shared_ptr<bool> WhenShown(std::function<TzrCustomScene*()> FindScene,
                                  std::function<void()> Act, int Ms = 15000);
  // Closes the information box with Enter once it is shown and has the
  // keyboard, and keeps its text in Text; armed before StartWindow, it
  // answers a box of the window's start; gives up after Ms.
  std::shared_ptr<bool> AnswerInfoBox(std::string& Text, int Ms = 15000);
  // The same, with the box's title as the window manager shows it (X).
  std::shared_ptr<bool> AnswerInfoBox(std::string& Text, std::string& Title, int Ms = 15000);
  std::shared_ptr<bool> AnswerInfoBox(std::string& Text, std::string* Title, int Ms);
  // The same, keeping in Beside the titles of the program's other windows
  // that stood on the screen with the box (X, as the window manager lists
  // them), the main window apart: a window left standing behind the box.
  std::shared_ptr<bool> AnswerInfoBox(std::string& Text, std::vector<std::string>& Beside,
                                      int Ms = 15000);

  // Runs Body on the desktop's own dialog that IsKind picks (a message box,
  // a file dialog) and Open shows modally, from within the dialog's loop once
  // it stands on the screen, drawn; then answers it with Cancel. Fails the
  // test when no such dialog came.
  void WhileDialogShown(const std::function<bool(GtkWidget*)>& IsKind,
                        const std::function<void(GtkWidget*)>& Body,
                        const std::function<void()>& Open);

  // Shows every dialog the program places, one at a time, and hands each
  // shown window to Check with its name: the about box, the information box,
  // the progress window, the update dialog, the report header dialog, the
  // device picker, a message box and the open dialog.
  void CheckEveryDialog(const std::function<void(GtkWidget*, const std::string&)>& Check);

  // LeakSanitizer's end-of-process check stops every thread of the process;
  // the web view's threads, still starting when a walk ends, make that stop
  // fail. A walk that shows the web view turns the check off for its own
  // process (each walk has one).
  static void SkipLeakCheckAtExit();

  // The demo-model item of the supported-versions menu that loads Section.
  TMenuItem* DemoItem(const std::string& Section) const;
  // Picks the car demo, then Print with the sheet going to File, and runs Act
  // in the report header dialog once it stands on the screen with the
  // keyboard (Act closes it). The information box that follows a written
  // sheet is answered, its text kept in Told, while the flag given is held
  // (it is set once the box was answered); null when no header dialog came.
  std::shared_ptr<bool> PrintCarDemoSheet(const std::string& File, std::string& Told,
                                          const std::function<void(TfrmInput&)>& Act);

  // The RPM chart window opened from the governor page's button, as while
  // the report captures pages: it stays open without a modal loop of its
  // own, so that the walk goes on beside it, and is placed and filled as the
  // modal one is. Null when no window came.
  TfrmSpeed* OpenSpeedWindowBeside();
  // A click into a spin edit's field, right of its text (the caret goes to
  // the end; Button 1 left, 2 middle); fails the test when the field did not
  // take the keyboard.
  void ClickSpinEdit(TXwSpinEdit* Field, unsigned Button = 1);
  // Starts the window and opens the Ardent demo's governor page.
  void OpenGovernorPage();
  // Starts the window and opens the analyzer demo's data recorder page.
  void OpenDataRecorder();
  // Starts the window and opens the airplane demo's calculator page.
  void OpenCalculator();

  road::TProgramFolder Folder;
  TSimAdapter Adapter;
  TfrmInterface* Form = nullptr;
  TzrCustomScene* Scene = nullptr;

 private:
  // A modal window that stays open a minute after the walk last sent input
  // has nobody to answer it (its step gave up, or it came after the walk
  // stopped waiting): the walk fails and closes it rather than wait in its
  // loop until the test is killed.
  struct TModalGuard {
    const void* Window = nullptr;  // the modal window shown, compared only
    long long Since = 0;           // when it was first seen or input last
                                   // handled, monotonic µs
    unsigned Source = 0;
  } FModalGuard;
  static int GuardModal(void* Guard);
};

}  // namespace walk
