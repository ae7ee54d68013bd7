#pragma once
// A scene on a real form, for tests that drive it through the X server as a
// user does: the suite's start, the scene placed on the form, the form shown
// holding the keyboard, and a GTK entry beside the scene to compare with.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "platform/vcl/Forms.h"
#include "scene/zr_scene.h"
#include "scene/zr_scene_unit.h"
#include "tests/scene/visual_scene.h"
#include "tests/support/Waits.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/XInput.h"

// What a suite of scene forms needs before its first test: the application
// and the scene's classes.
inline void StartSceneForms() {
  VisualTest::SetUpTestSuite();
  Application->Initialize();
  InitializeScene();
}

// A form of Width by Height with a scene of ViewWidth by Height pixels at its
// left, an empty root node in it, and boxes put on that root.
struct TSceneForm {
  TSceneForm(int Width, int Height, int ViewWidth) {
    Form.SetBounds(100, 100, Width, Height);
    Form.SetClientSize(Width, Height);
    View = new TzoRurev(&Form);
    View->SetBounds(0, 0, ViewWidth, Height);
    View->SetParent(&Form);
    SceneRoot = new TzrVisualObject(&Form);
    View->AddObject(SceneRoot);
  }

  // A box of class T at (X, Y), W by H, on the scene's root.
  template <class T>
  T* Box(float X, float Y, float W, float H) {
    auto* box = new T(&Form);
    box->SetBounds(X, Y, W, H);
    box->SetParent(SceneRoot);
    return box;
  }

  TForm Form{nullptr};
  TzoRurev* View = nullptr;
  TzrVisualObject* SceneRoot = nullptr;
};

// Shows the form that holds View and waits until its window has come to
// rest, is active and holds the keyboard, and X input can be sent. The
// view's widget is asked for once the form is shown, inside its window.
inline void ShowHoldingKeyboard(TForm& Form, TzoRurev* View) {
  Form.Show();
  GtkWidget* top = gtk_widget_get_toplevel(View->Handle());
  ASSERT_TRUE(WaitWindowPlaced(top)) << "the window did not come to rest";
  ASSERT_TRUE(WaitActive(top));
  // The window manager moves the keyboard focus in its own time: keys sent
  // before it has come go elsewhere. The bound ends a wait for focus that
  // never comes.
  ASSERT_TRUE(PumpUntil([top] { return XKeyboardIn(top); }, 22500)) << XKeyboardFocus();
  ASSERT_TRUE(XInputAvailable());
}

// A GTK entry of 200 by 26 pixels put at (X, Y) in the container of the shown
// scene View, once GTK has laid it out there and it stands still on the
// screen. The entry has no X window of its own: until the layout has run, its
// window (the form's) stands still with the entry at the container's corner.
inline void PutEntryBeside(GtkWidget* View, int X, int Y, GtkWidget*& Entry) {
  GtkWidget* container = gtk_widget_get_parent(View);
  ASSERT_TRUE(GTK_IS_FIXED(container));
  Entry = gtk_entry_new();
  gtk_widget_set_size_request(Entry, 200, 26);
  gtk_fixed_put(GTK_FIXED(container), Entry, X, Y);
  gtk_widget_show(Entry);
  GtkWidget* entry = Entry;
  ASSERT_TRUE(PumpUntil(
      [=] {
        int x = -1, y = -1;
        return gtk_widget_translate_coordinates(entry, container, 0, 0, &x, &y) && x == X && y == Y;
      },
      5000))
      << "the entry was not laid out at " << X << "," << Y;
  ASSERT_TRUE(XWindowStandsStill(Entry));
}
