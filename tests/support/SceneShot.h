#pragma once
// Pictures of shown scene forms compared with their references, and the
// pixels of their scenes. Needs a display (run under xvfb-run).

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "platform/rtl/Clock.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_ani.h"
#include "scene/zr_canvas.h"
#include "scene/zr_colors.h"
#include "scene/zr_scene.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/Waits.h"

namespace pagetest {

// Pumps until the scene has drawn and has nothing left to draw.
inline void WaitDrawn(TzrCustomScene* Scene) {
  PumpUntil([&] { return Scene->DrawCount() > 0 && Scene->InvalidRects().empty(); }, 1000);
  Pump(50);
  ASSERT_GT(Scene->DrawCount(), 0);
}

namespace detail {

// The animations under Object that run now and end by themselves (one that
// loops, as a busy bar's, runs for as long as its part shows).
inline void EndingAnimations(TzrObject* Object, std::vector<TzrAnimation*>& Running) {
  if (auto* animation = dynamic_cast<TzrAnimation*>(Object))
    if (animation->GetRunning() && !animation->GetLoop()) Running.push_back(animation);
  for (int i = 0; i < Object->GetChildrenCount(); ++i)
    EndingAnimations(Object->GetChild(i), Running);
}

}  // namespace detail

// The animations of the scene that run now and end by themselves.
inline std::vector<TzrAnimation*> EndingAnimations(TzrCustomScene* Scene) {
  std::vector<TzrAnimation*> running;
  for (int i = 0; i < Scene->GetCount(); ++i)
    detail::EndingAnimations(Scene->GetChildrenObject(i), running);
  return running;
}

// Waits until the animations of the scene that end by themselves (a fade, a
// focus ring's glow, a button's state, a popup opening) have ended and the
// scene has drawn what they led to; fails the test naming an animation that
// did not end within ten seconds. Under a test's virtual clock animations
// move only with test time: there is nothing to wait for but the drawing.
inline void WaitAnimations(TzrCustomScene* Scene) {
  std::vector<TzrAnimation*> running;
  const auto ended = [&] {
    running = EndingAnimations(Scene);
    return running.empty();
  };
  if (!dynamic_cast<TVirtualClock*>(&Clock())) {
    EXPECT_TRUE(PumpUntil(ended, 5000))
        << "an animation of " << running.front()->GetParent()->GetName() << " did not end";
  }
  WaitDrawn(Scene);
}

// The scene's own buffer, unpremultiplied, at scene pixel (X, Y).
inline TzrColor Pixel(TzrCustomScene* Scene, int X, int Y) {
  TzrCanvas* c = Scene->GetCanvas();
  return zrUnpremultyAlpha(c->GetBufferBits()[X + Y * c->GetWidth()]);
}

inline int Red(TzrColor C) { return (C >> 16) & 0xFF; }
inline int Green(TzrColor C) { return (C >> 8) & 0xFF; }
inline int Blue(TzrColor C) { return C & 0xFF; }

// The window's own content (menu and status bars, no window-manager frame)
// as drawn now; the caller destroys the surface.
inline cairo_surface_t* WindowShot(TForm& Form) {
  GtkWidget* window = Form.Handle();
  const int w = gtk_widget_get_allocated_width(window);
  const int h = gtk_widget_get_allocated_height(window);
  cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(shot);
  gtk_widget_draw(window, cr);
  cairo_destroy(cr);
  return shot;
}

// Draws the window's own content and compares it with the reference picture NAME.
inline void ExpectWindowMatchesReference(TForm& Form, const std::string& Name) {
  cairo_surface_t* shot = WindowShot(Form);
  ExpectMatchesReference(Name, shot);
  cairo_surface_destroy(shot);
}

}  // namespace pagetest
