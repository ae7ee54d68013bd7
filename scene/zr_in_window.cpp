#include "scene/zr_in_window.h"

#include <gtk/gtk.h>

#include <cmath>

#include "platform/vcl/Forms.h"
#include "scene/zr_scene.h"
#include "scene/zr_visual.h"

namespace {

// Whether the event being handled is the mouse's (or a finger's): a node it
// focuses lies under the pointer already.
bool HandlingPointer() {
  GdkEvent* e = gtk_get_current_event();
  const GdkEventType type = e ? e->type : GDK_NOTHING;
  if (e) gdk_event_free(e);
  return type == GDK_BUTTON_PRESS || type == GDK_2BUTTON_PRESS || type == GDK_3BUTTON_PRESS ||
         type == GDK_BUTTON_RELEASE || type == GDK_TOUCH_BEGIN || type == GDK_TOUCH_END;
}

// Whether the event being handled is a key press.
bool HandlingKey() {
  GdkEvent* e = gtk_get_current_event();
  const bool key = e && e->type == GDK_KEY_PRESS;
  if (e) gdk_event_free(e);
  return key;
}

// Where the window's content scrolls (a window larger than the screen),
// scrolls it to show R (in the scene's coordinates).
void ShowInWindow(TzrCustomScene* Scene, const TzrRect& R) {
  TForm* form = Scene->GetParentForm();
  if (!form || !Scene->HandleAllocated()) return;
  const int left = int(std::floor(R.Left)), top = int(std::floor(R.Top));
  form->ScrollIntoView(Scene->Handle(), left, top, int(std::ceil(R.Right)) - left,
                       int(std::ceil(R.Bottom)) - top);
}

}  // namespace

void zrShowFocusedInWindow(TzrCustomScene* Scene, TzrVisualObject* Node) {
  if (!HandlingPointer()) ShowInWindow(Scene, Node->GetAbsoluteRect());
}

void zrShowKeyedInWindow(TzrVisualObject* Node, const TzrRect& R) {
  auto* scene = Node ? dynamic_cast<TzrCustomScene*>(Node->GetScene()) : nullptr;
  if (!scene || !HandlingKey()) return;
  const TzrPoint from = Node->LocalToAbsolute({R.Left, R.Top});
  const TzrPoint to = Node->LocalToAbsolute({R.Right, R.Bottom});
  ShowInWindow(scene, zrRect(from.X, from.Y, to.X, to.Y));
}
