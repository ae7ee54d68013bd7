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

#include "app/frmInterface.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_scene.h"
#include "tests/road/road_fixture.h"
#include "tests/support/SimAdapter.h"

class TMenuItem;
class TfrmSpeed;
class TXwSpinEdit;

namespace walk {

// The parameter: true walks in Chinese, false in English.
class TWalk : public ::testing::TestWithParam<bool> {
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

  // A left click at the object's centre through X; fails the test when the
  // scene is not on screen. The messages are pumped until the click has
  // been handled.
  void Click(TzrCustomScene* Scene, TzrVisualObject* Object);
  // Keys and text through X to the window that has the keyboard focus.
  void Key(unsigned long KeySym, bool Shift = false);
  void Type(const std::string& Text);
  // Pumps the messages for a while (the X events' round trip and a repaint).
  void Settle(int Ms = 150);
  // Picks a menu item as a user does: a click on its menu in the menu bar,
  // then a click on the item once the menu is on screen.
  void PickMenu(TMenuItem* Item);

  // Runs Act once the scene FindScene gives is on screen and drawn, from
  // within the message loop that is running then (a modal window's own);
  // call it before the step that opens that window. The flag it answers is
  // set when Act has run; it gives up after Ms.
  std::shared_ptr<bool> WhenShown(std::function<TzrCustomScene*()> FindScene,
                                  std::function<void()> Act, int Ms = 15000);
  // Presses the information box's OK button by a click once it is shown and
  // keeps its text in Text.
  std::shared_ptr<bool> AnswerInfoBox(std::string& Text);

  // LeakSanitizer's end-of-process check stops every thread of the process;
  // the web view's threads, still starting when a walk ends, make that stop
  // fail. A walk that shows the web view turns the check off for its own
  // process (each walk has one).
  static void SkipLeakCheckAtExit();

  // The demo-model item of the supported-versions menu that loads Section.
  TMenuItem* DemoItem(const std::string& Section) const;

  // The RPM chart window opened from the governor page's button, as while
  // the report captures pages: it stays open without a modal loop of its
  // own, so that the walk goes on beside it, and is placed and filled as the
  // modal one is. Null when no window came.
  TfrmSpeed* OpenSpeedWindowBeside();
  // A click into a spin edit's field, right of its text (the caret goes to
  // the end); fails the test when the field did not take the keyboard.
  void ClickSpinEdit(TXwSpinEdit* Field);
  // Starts the window and opens the analyzer demo's data recorder page.
  void OpenDataRecorder();
  // Starts the window and opens the airplane demo's calculator page.
  void OpenCalculator();

  road::TProgramFolder Folder;
  TSimAdapter Adapter;
  TfrmInterface* Form = nullptr;
  TzrCustomScene* Scene = nullptr;
};

}  // namespace walk
