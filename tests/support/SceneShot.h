#pragma once
// Pictures of shown scene forms compared with their references, and the
// pixels of their scenes. Needs a display (run under xvfb-run).

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "platform/rtl/Clock.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_ani.h"
#include "scene/zr_canvas.h"
#include "scene/zr_colors.h"
#include "scene/zr_scene.h"
#include "tests/support/ReferencePicture.h"

namespace pagetest {

// Pumps until the scene has drawn and has nothing left to draw.
inline void WaitDrawn(TzrCustomScene* Scene) {
  for (int i = 0; i < 1000 && (Scene->DrawCount() == 0 || !Scene->InvalidRects().empty()); ++i) {
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(2000);
  }
  for (int i = 0; i < 50; ++i) g_main_context_iteration(nullptr, FALSE);
  ASSERT_GT(Scene->DrawCount(), 0);
}

// Pumps until the styles' short animations (a check mark fading out, say)
// have ended and the scene has drawn their last step, so that a picture shows
// the state they lead to. Ms bounds the wait for an animation that never
// ends (one that loops): the picture is taken then as it stands. Under a
// test's virtual clock animations move only with test time, so there is
// nothing to wait for but the drawing.
inline void Settle(TzrCustomScene* Scene, int Ms = 400) {
  const bool realTime = !dynamic_cast<TVirtualClock*>(&Clock());
  const gint64 end = g_get_monotonic_time() + gint64(Ms) * 1000;
  while (realTime && aniThread && aniThread->Count() > 0 && g_get_monotonic_time() < end)
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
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
