/*
 * Puts a control's GTK widget into an offscreen window, sends it made-up input and draws it into a
 * picture for comparison with a reference. A THost has to exist before input is sent, because the
 * events carry the widget's GdkWindow, which is there only once the widget is realized. The
 * senders deliver their event directly to the widget, so its handlers have run when they return.
 * Work that GTK puts off to its main loop needs PumpGtkEvents as well.
 */
#include "tests/controls/xw_gtk_fixture.h"

#include <filesystem>
#include <memory>

#include "tests/support/ReferencePicture.h"
#include "tests/support/Waits.h"

namespace xwtest {

void PumpGtkEvents() {
  // The limit of 50 keeps a source that renews itself from holding the test forever, and FALSE
  // keeps an iteration from blocking.
  for (int i = 0; i < 50 && gtk_events_pending(); ++i) gtk_main_iteration_do(FALSE);
}

bool WaitClipboardAnswered() {
  // The answer may come after the wait gave up: the flag lives until then.
  auto answered = std::make_shared<bool>(false);
  gtk_clipboard_request_text(
      gtk_clipboard_get(GDK_SELECTION_CLIPBOARD),
      [](GtkClipboard*, const gchar*, gpointer data) {
        auto* flag = static_cast<std::shared_ptr<bool>*>(data);
        **flag = true;
        // Frees only the callback's own share of the flag; the waiting function may still hold the
        // other.
        delete flag;
      },
      new std::shared_ptr<bool>(answered));
  // False means that the wait ended without an answer.
  return PumpUntil([&] { return *answered; }, 1500);
}

THost::THost(TWinControl* control, int width, int height)
    : FControl(control), FWindow(gtk_offscreen_window_new()) {
  GtkWidget* fixed = gtk_fixed_new();
  // Without a positive width the control keeps its own size, and the height is ignored.
  if (width > 0) gtk_widget_set_size_request(fixed, width, height);
  gtk_container_add(GTK_CONTAINER(FWindow), fixed);
  gtk_fixed_put(GTK_FIXED(fixed), control->Handle(), control->GetLeft(), control->GetTop());
  gtk_widget_show_all(FWindow);
  // Showing a window may give focus to a child; tests start with none focused.
  gtk_window_set_focus(GTK_WINDOW(FWindow), nullptr);
  PumpGtkEvents();
}

THost::~THost() {
  GtkWidget* widget = FControl->Handle();
  // The widget is taken out first, since destroying the window would destroy its children too.
  if (GtkWidget* parent = gtk_widget_get_parent(widget))
    gtk_container_remove(GTK_CONTAINER(parent), widget);
  gtk_widget_destroy(FWindow);
}

namespace {

GdkDevice* Keyboard() {
  return gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default()));
}

GdkDevice* Pointer() {
  return gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
}

}  // namespace

void SendKey(GtkWidget* widget, unsigned keyval, unsigned state) {
  GdkEvent* e = gdk_event_new(GDK_KEY_PRESS);
  // gdk_event_free drops a reference to the window, so each event must own one. The other senders
  // do the same.
  e->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
  e->key.keyval = keyval;
  e->key.state = state;
  GdkKeymapKey* keys = nullptr;
  gint n = 0;
  // Takes the first key that yields the keyval. Where the keymap has none, the hardware code stays
  // 0 and the event is sent all the same.
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()),
                                        keyval, &keys, &n) &&
      n > 0)
    e->key.hardware_keycode = guint16(keys[0].keycode);
  g_free(keys);
  gdk_event_set_device(e, Keyboard());
  gtk_widget_event(widget, e);
  gdk_event_free(e);
}

void Type(GtkWidget* widget, const std::string& text) {
  // Works byte by byte, so it suits ASCII text but not multi-byte UTF-8. Only key presses are
  // sent, no releases.
  for (char c : text) SendKey(widget, gdk_unicode_to_keyval(static_cast<unsigned char>(c)));
}

void SendButton(GtkWidget* widget, GdkEventType type, int x, int y) {
  GdkEvent* e = gdk_event_new(type);
  e->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
  e->button.button = 1;
  e->button.x = x, e->button.y = y;
  // GDK reports the state from just before an event, so button 1 still counts as held during its
  // release.
  if (type == GDK_BUTTON_RELEASE) e->button.state = GDK_BUTTON1_MASK;
  gdk_event_set_device(e, Pointer());
  gtk_widget_event(widget, e);
  gdk_event_free(e);
}

void SendMotion(GtkWidget* widget, int x, int y, unsigned state) {
  GdkEvent* e = gdk_event_new(GDK_MOTION_NOTIFY);
  e->motion.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
  e->motion.x = x, e->motion.y = y;
  e->motion.state = state;
  gdk_event_set_device(e, Pointer());
  gtk_widget_event(widget, e);
  gdk_event_free(e);
}

void SendScroll(GtkWidget* widget, GdkScrollDirection direction, double deltaY) {
  GdkEvent* e = gdk_event_new(GDK_SCROLL);
  e->scroll.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
  e->scroll.direction = direction;
  e->scroll.delta_y = deltaY;
  gdk_event_set_device(e, Pointer());
  gtk_widget_event(widget, e);
  gdk_event_free(e);
}

namespace {

void SendFocus(GtkWidget* widget, bool in) {
  GdkEvent* e = gdk_event_new(GDK_FOCUS_CHANGE);
  e->focus_change.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
  e->focus_change.in = in;
  gdk_event_set_device(e, Keyboard());
  // Unlike a plain event, this call also updates the widget's own has-focus flag.
  gtk_widget_send_focus_change(widget, e);
  gdk_event_free(e);
}

}  // namespace

void FocusIn(GtkWidget* widget) {
  gtk_widget_grab_focus(widget);
  SendFocus(widget, true);
}

void FocusOut(GtkWidget* widget) {
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  // Clears the window's focus widget first, so that the window agrees with the focus-out event
  // sent next.
  gtk_window_set_focus(GTK_WINDOW(top), nullptr);
  SendFocus(widget, false);
}

cairo_surface_t* Render(GtkWidget* widget) {
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  // Carries out a pending resize, so that the allocation read below is up to date.
  if (GTK_IS_CONTAINER(top)) gtk_container_check_resize(GTK_CONTAINER(top));
  const int w = gtk_widget_get_allocated_width(widget), h = gtk_widget_get_allocated_height(widget);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  gtk_widget_draw(widget, cr);
  cairo_destroy(cr);
  // The caller owns the surface and has to destroy it.
  return s;
}

void ExpectShotMatchesReference(cairo_surface_t* surface, const std::string& name) {
  reftest::ExpectMatchesReference(name, surface);
}

}  // namespace xwtest
