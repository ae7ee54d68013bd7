// TzrCustomScene: the GTK side of input. The drawing area's button, motion,
// scroll, crossing and key events become the scene's mouse and key calls;
// key events map to the virtual-key codes the toolkit uses as the framework's
// controls read them (platform/vcl/GdkKeys.h); every key goes first to a GtkIMContext, whose
// typed and committed text reaches the focused node, whose composed word the
// focused node shows at its caret, and whose cursor location follows that
// caret; hints show as tooltips over the node's rectangle; a captured node
// holds a pointer grab.

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "platform/rtl/Guarded.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/GdkKeys.h"
#include "platform/vcl/WheelSteps.h"
#include "scene/zr_popup.h"
#include "scene/zr_scene.h"
#include "scene/zr_scene_signals.h"

namespace {

GdkWindow* PointerWindow(GtkWidget* W);

// The event's point in the scene widget's pixels. While a popup holds the
// pointer, GTK hands the scene presses and moves that the display reported
// on another window of the program (the form's own, with the menu bar above
// the scene) in that window's pixels: such a point comes from the screen.
TzrPoint EventPoint(GtkWidget* W, GdkWindow* EventWindow, double X, double Y, double XRoot,
                    double YRoot) {
  GdkWindow* own = W ? PointerWindow(W) : nullptr;
  if (!own || !EventWindow || EventWindow == own)
    return {float(std::floor(X)), float(std::floor(Y))};
  int left = 0, top = 0;
  gdk_window_get_origin(own, &left, &top);
  return {float(std::floor(XRoot - left)), float(std::floor(YRoot - top))};
}

// A press on another window of the program that a popup's pointer grab
// handed to the popup's scene: the popup closed on it (the press hook saw
// it first), so it is sent again to the window under the pointer, where it
// acts as if no list had been open. One click both closes a list and opens
// the next. A press sent so is not sent again.
bool ForwardPressElsewhere(GtkWidget* W, GdkEventButton* E) {
  if (E->send_event || !E->window) return false;
  // A press inside the popup's own window is the popup's.
  const int w = gdk_window_get_width(E->window), h = gdk_window_get_height(E->window);
  if (E->x >= 0 && E->y >= 0 && E->x < w && E->y < h) return false;
  GtkWidget* top = gtk_widget_get_toplevel(W);
  if (!GTK_IS_WINDOW(top) ||
      gtk_window_get_type_hint(GTK_WINDOW(top)) != GDK_WINDOW_TYPE_HINT_DROPDOWN_MENU)
    return false;
  GdkDevice* device = gdk_event_get_device(reinterpret_cast<GdkEvent*>(E));
  GdkWindow* own = gtk_widget_get_window(top);
  if (!device || !own) return false;
  int x = 0, y = 0;
  GdkWindow* under = gdk_device_get_window_at_position(device, &x, &y);
  if (!under || gdk_window_get_toplevel(under) == own) return false;
  GdkEvent* copy = gdk_event_copy(reinterpret_cast<GdkEvent*>(E));
  g_object_unref(copy->button.window);
  copy->button.window = GDK_WINDOW(g_object_ref(under));
  copy->button.x = x;
  copy->button.y = y;
  copy->button.send_event = TRUE;
  gdk_event_put(copy);
  gdk_event_free(copy);
  return true;
}

// Whether the scene still takes the widget's input. What an event does may
// free the scene under its own handler: a choice in a drop-down list closes
// the list's window and may open a modal window whose loop frees it; the
// scene's input is disconnected from the widget then.
bool StillConnected(GtkWidget* W, void* P) {
  return g_signal_handler_find(W, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, P) != 0;
}

gboolean OnButtonPress(GtkWidget* W, GdkEventButton* E, void* P) {
  if (E->type == GDK_BUTTON_PRESS && ForwardPressElsewhere(W, E)) return TRUE;
  TMouseButton button;
  TShiftState flag;
  if (E->type == GDK_3BUTTON_PRESS || !MouseButtonOf(E->button, button, flag)) return TRUE;
  // The second press of a double click arrives twice: as a press and as
  // the double press queued behind it; the double press alone counts.
  if (E->type == GDK_BUTTON_PRESS && DoublePressFollows(E)) return TRUE;
  TShiftState shift = ShiftStateOf(E->state) | flag;
  if (E->type == GDK_2BUTTON_PRESS) shift |= ssDouble;
  // A click ends what the input method composes, as in a GTK entry.
  SceneOfSignal(P)->EndComposition();
  if (!StillConnected(W, P)) return TRUE;
  const TzrPoint at = EventPoint(W, E->window, E->x, E->y, E->x_root, E->y_root);
  SceneOfSignal(P)->MouseDown(button, shift, int(at.X), int(at.Y));
  if (!StillConnected(W, P)) return TRUE;
  SceneOfSignal(P)->UpdateIMCursor();  // a click may have moved the caret
  return TRUE;
}

gboolean OnButtonRelease(GtkWidget* W, GdkEventButton* E, void* P) {
  TMouseButton button;
  TShiftState flag;
  if (!MouseButtonOf(E->button, button, flag)) return TRUE;
  const TzrPoint at = EventPoint(W, E->window, E->x, E->y, E->x_root, E->y_root);
  SceneOfSignal(P)->MouseUp(button, ShiftStateOf(E->state), int(at.X), int(at.Y));
  return TRUE;
}

gboolean OnSceneMotion(GtkWidget* W, GdkEventMotion* E, void* P) {
  const TzrPoint at = EventPoint(W, E->window, E->x, E->y, E->x_root, E->y_root);
  SceneOfSignal(P)->MouseMove(ShiftStateOf(E->state), int(at.X), int(at.Y));
  return TRUE;
}

// The wheel, 120 a notch: up and down (positive up) and sideways (buttons 6
// and 7, a tilted wheel, a touchpad's stroke; positive to the right). A
// smooth step may go both ways at once. A turn no object of the scene takes
// goes on to the widgets that hold the scene, as a GTK widget's does: a
// window whose content scrolls on a small screen scrolls it.
gboolean OnSceneScroll(GtkWidget* W, GdkEventScroll* E, void* P) {
  int up = 0, right = 0;
  if (E->direction == GDK_SCROLL_UP) up = 120;
  if (E->direction == GDK_SCROLL_DOWN) up = -120;
  if (E->direction == GDK_SCROLL_LEFT) right = -120;
  if (E->direction == GDK_SCROLL_RIGHT) right = 120;
  if (E->direction == GDK_SCROLL_SMOOTH) SmoothWheelUnits(W, E, up, right);
  const TShiftState shift = ShiftStateOf(E->state);
  bool taken = false;
  if (up != 0) taken = SceneOfSignal(P)->DoMouseWheel(shift, up, {float(E->x), float(E->y)});
  // A handler that freed the scene took the turn.
  if (!StillConnected(W, P)) return TRUE;
  if (right != 0) taken = SceneOfSignal(P)->DoMouseHWheel(shift, right) || taken;
  return taken ? TRUE : FALSE;
}

gboolean OnLeave(GtkWidget*, GdkEventCrossing* E, void* P) {
  // Crossings made by grabs are not the pointer leaving.
  if (E->mode == GDK_CROSSING_NORMAL) SceneOfSignal(P)->MouseLeave();
  return FALSE;
}

// The input method sees each key first, as in a GTK entry: the keys of its
// composition and its own commands with Ctrl or Alt (GTK's Ctrl+Shift+U) are
// its own. A plain key it turns at once into text (a character typed) still
// reaches the scene as that key, then as that text. A key the method does
// not take is the scene's: its key down, then its character.
gboolean OnSceneKeyPress(GtkWidget* W, GdkEventKey* E, void* P) {
  TzrCustomScene* scene = SceneOfSignal(P);
  std::u16string typed;
  bool filtered = false;
  if (GtkIMContext* im = scene->GetIMContext()) {
    const bool plain = !scene->Composing() && !(E->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK));
    if (plain) scene->HoldKeyCommits(&typed);
    filtered = gtk_im_context_filter_keypress(im, E);
    if (plain) scene->HoldKeyCommits(nullptr);
    if (!StillConnected(W, P) || (filtered && typed.empty())) return TRUE;
  }
  const guint keyval = ShortCutKeyValOfEvent(E);
  uint16_t key = VirtualKeyOf(keyval);
  char16_t ch = 0;
  const bool pressed = key != 0;
  if (pressed) scene->UnicodeKeyDown(key, ch, ShiftStateOf(E->state));
  if (!StillConnected(W, P) || (pressed && scene->KeyDropped())) return TRUE;
  // The key may have moved the caret: the input method composes there.
  scene->UpdateIMCursor();
  if (!typed.empty()) {
    scene->CommitText(typed);
    return TRUE;
  }
  // Characters as typed text gives them: printable ones and the control
  // characters of Backspace, Tab, Enter, Escape and Ctrl with a letter.
  if (const char16_t c = TypedCharUnit(KeyCharOfEvent(E)); c != 0)
    scene->CharTyped(c, ShiftStateOf(E->state));
  if (!StillConnected(W, P)) return TRUE;
  scene->UpdateIMCursor();
  return TRUE;
}

gboolean OnKeyRelease(GtkWidget*, GdkEventKey* E, void* P) {
  TzrCustomScene* scene = SceneOfSignal(P);
  if (GtkIMContext* im = scene->GetIMContext(); im && gtk_im_context_filter_keypress(im, E))
    return TRUE;
  uint16_t key = VirtualKeyOfEvent(E);
  char16_t ch = 0;
  if (key) scene->UnicodeKeyUp(key, ch, ShiftStateOf(E->state));
  return TRUE;
}

// The composed word as the method holds it now; GTK counts its cursor in
// characters, the scene in UTF-16 units.
void OnPreeditChanged(GtkIMContext* Context, void* P) {
  gchar* text = nullptr;
  gint cursor = 0;
  gtk_im_context_get_preedit_string(Context, &text, nullptr, &cursor);
  const std::string word = text ? text : "";
  g_free(text);
  const glong chars = g_utf8_strlen(word.c_str(), -1);
  const char* upto = g_utf8_offset_to_pointer(word.c_str(), std::clamp<glong>(cursor, 0, chars));
  const int units = int(UTF8ToUTF16(std::string(word.c_str(), upto)).size());
  SceneOfSignal(P)->ShowComposition(UTF8ToUTF16(word), units);
}

// A scene without a window of its own (a transparent one inside another
// control) draws onto its parent's window. An input-only window over its
// allocation brings it the pointer as any scene gets it; it lives as long as
// the widget is realized.
constexpr const char* kInputWindow = "zr-scene-input-window";

GdkWindow* InputWindowOf(GtkWidget* W) {
  return static_cast<GdkWindow*>(g_object_get_data(G_OBJECT(W), kInputWindow));
}

void MakeInputWindow(GtkWidget* W) {
  if (InputWindowOf(W)) return;
  GtkAllocation a;
  gtk_widget_get_allocation(W, &a);
  GdkWindowAttr attr{};
  attr.window_type = GDK_WINDOW_CHILD;
  attr.wclass = GDK_INPUT_ONLY;
  attr.x = a.x;
  attr.y = a.y;
  attr.width = std::max(1, a.width);
  attr.height = std::max(1, a.height);
  attr.event_mask = gtk_widget_get_events(W);
  GdkWindow* window = gdk_window_new(gtk_widget_get_parent_window(W), &attr, GDK_WA_X | GDK_WA_Y);
  gtk_widget_register_window(W, window);
  g_object_set_data(G_OBJECT(W), kInputWindow, window);
  if (gtk_widget_get_mapped(W)) gdk_window_show(window);
}

void OnInputUnrealize(GtkWidget* W, void*) {
  GdkWindow* window = InputWindowOf(W);
  if (!window) return;
  g_object_set_data(G_OBJECT(W), kInputWindow, nullptr);
  gtk_widget_unregister_window(W, window);
  gdk_window_destroy(window);
}

void OnInputMap(GtkWidget* W, void*) {
  if (GdkWindow* window = InputWindowOf(W)) gdk_window_show(window);
}

void OnInputUnmap(GtkWidget* W, void*) {
  if (GdkWindow* window = InputWindowOf(W)) gdk_window_hide(window);
}

void OnInputAllocate(GtkWidget* W, GdkRectangle* A, void*) {
  if (GdkWindow* window = InputWindowOf(W))
    gdk_window_move_resize(window, A->x, A->y, std::max(1, A->width), std::max(1, A->height));
}

// The window the scene's pointer events arrive in.
GdkWindow* PointerWindow(GtkWidget* W) {
  GdkWindow* input = InputWindowOf(W);
  return input ? input : gtk_widget_get_window(W);
}

void OnCommit(GtkIMContext*, const gchar* Text, void* P) {
  TzrCustomScene* scene = SceneOfSignal(P);
  if (std::u16string* held = scene->HeldKeyCommits()) {
    *held += UTF8ToUTF16(Text);
    return;
  }
  scene->CommitText(UTF8ToUTF16(Text));
}

gboolean OnFocusIn(GtkWidget*, GdkEvent*, void* P) {
  if (GtkIMContext* im = SceneOfSignal(P)->GetIMContext()) gtk_im_context_focus_in(im);
  return FALSE;
}

void OnSceneMap(GtkWidget*, void* P) { SceneOfSignal(P)->FocusOnShow(); }

gboolean OnFocusOut(GtkWidget*, GdkEvent*, void* P) {
  if (GtkIMContext* im = SceneOfSignal(P)->GetIMContext()) gtk_im_context_focus_out(im);
  return FALSE;
}

// Whether the event being handled is a press of Tab.
bool HandlingTab() {
  GdkEvent* e = gtk_get_current_event();
  const bool tab = e && e->type == GDK_KEY_PRESS &&
                   (e->key.keyval == GDK_KEY_Tab || e->key.keyval == GDK_KEY_ISO_Left_Tab ||
                    e->key.keyval == GDK_KEY_KP_Tab);
  if (e) gdk_event_free(e);
  return tab;
}

// Tab moves the window's focus into the scene from a control beside it: a
// stop of the scene takes the focus, then the widget its own way. (A window
// opening gives its scene's first stop the focus as the scene maps,
// FocusOnShow.)
gboolean OnFocusChain(GtkWidget* W, GtkDirectionType Direction, void* P) {
  const bool tab = Direction == GTK_DIR_TAB_FORWARD || Direction == GTK_DIR_TAB_BACKWARD;
  if (tab && !gtk_widget_has_focus(W) && HandlingTab())
    SceneOfSignal(P)->TabIntoScene(Direction == GTK_DIR_TAB_BACKWARD);
  return FALSE;
}

gboolean OnQueryTooltip(GtkWidget*, gint X, gint Y, gboolean, GtkTooltip* Tip, void* P) {
  std::u16string hint;
  TzrRect area;
  if (!SceneOfSignal(P)->HintAt(float(X), float(Y), hint, area)) return FALSE;
  gtk_tooltip_set_text(Tip, UTF16ToUTF8(hint).c_str());
  const GdkRectangle r{int(area.Left), int(area.Top), int(area.Right - area.Left),
                       int(area.Bottom - area.Top)};
  gtk_tooltip_set_tip_area(Tip, &r);
  return TRUE;
}

}  // namespace

GtkIMContext* TzrCustomScene::NewIMContext() {
  GtkIMContext* context = gtk_im_multicontext_new();
  g_signal_connect(context, "commit", G_CALLBACK(Guarded<OnCommit>()), this);
  g_signal_connect(context, "preedit-changed", G_CALLBACK(Guarded<OnPreeditChanged>()), this);
  g_signal_connect(context, "preedit-end", G_CALLBACK(Guarded<OnPreeditChanged>()), this);
  return context;
}

void TzrCustomScene::ConnectInput(GtkWidget* Widget) {
  gtk_widget_add_events(Widget,
                        GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                            GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK | GDK_LEAVE_NOTIFY_MASK |
                            GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK);
  gtk_widget_set_can_focus(Widget, TRUE);
  gtk_widget_set_has_tooltip(Widget, TRUE);
  FIMContext = NewIMContext();
  g_signal_connect(Widget, "button-press-event", G_CALLBACK(Guarded<OnButtonPress>()), this);
  g_signal_connect(Widget, "button-release-event", G_CALLBACK(Guarded<OnButtonRelease>()), this);
  g_signal_connect(Widget, "motion-notify-event", G_CALLBACK(Guarded<OnSceneMotion>()), this);
  g_signal_connect(Widget, "scroll-event", G_CALLBACK(Guarded<OnSceneScroll>()), this);
  g_signal_connect(Widget, "leave-notify-event", G_CALLBACK(Guarded<OnLeave>()), this);
  g_signal_connect(Widget, "key-press-event", G_CALLBACK(Guarded<OnSceneKeyPress>()), this);
  g_signal_connect(Widget, "key-release-event", G_CALLBACK(Guarded<OnKeyRelease>()), this);
  g_signal_connect(Widget, "focus-in-event", G_CALLBACK(Guarded<OnFocusIn>()), this);
  g_signal_connect(Widget, "focus-out-event", G_CALLBACK(Guarded<OnFocusOut>()), this);
  g_signal_connect(Widget, "focus", G_CALLBACK(Guarded<OnFocusChain>()), this);
  g_signal_connect_after(Widget, "map", G_CALLBACK(Guarded<OnSceneMap>()), this);
  g_signal_connect(Widget, "query-tooltip", G_CALLBACK(Guarded<OnQueryTooltip>()), this);
  ConnectDrop(Widget);
  if (!gtk_widget_get_has_window(Widget)) {
    g_signal_connect(Widget, "unrealize", G_CALLBACK(Guarded<OnInputUnrealize>()), this);
    g_signal_connect_after(Widget, "map", G_CALLBACK(Guarded<OnInputMap>()), this);
    g_signal_connect(Widget, "unmap", G_CALLBACK(Guarded<OnInputUnmap>()), this);
    g_signal_connect_after(Widget, "size-allocate", G_CALLBACK(Guarded<OnInputAllocate>()), this);
  }
  if (gtk_widget_get_realized(Widget)) WidgetRealized();
}

// The input method composes on the drawing area's window; a scene without a
// window of its own gets the input-only window over its allocation.
void TzrCustomScene::WidgetRealized() {
  TCustomControl::WidgetRealized();
  if (!FIMContext) return;  // input is not connected
  GtkWidget* widget = Handle();
  gtk_im_context_set_client_window(FIMContext, gtk_widget_get_window(widget));
  if (!gtk_widget_get_has_window(widget)) MakeInputWindow(widget);
}

void TzrCustomScene::DisconnectInput() {
  GrabPointer(false);
  FGrabbed = false;
  if (HandleAllocated()) {
    OnInputUnrealize(Handle(), this);
    g_signal_handlers_disconnect_by_data(Handle(), this);
  }
  if (FIMCursorSource) g_source_remove(FIMCursorSource);
  FIMCursorSource = 0;
  if (!FIMContext) return;
  g_signal_handlers_disconnect_by_data(FIMContext, this);
  gtk_im_context_set_client_window(FIMContext, nullptr);
  g_object_unref(FIMContext);
  FIMContext = nullptr;
}

// Told from inside one of the method's own signals, the caret's place waits
// for an idle callback, as a GTK entry tells it: over XIM the telling is a
// round trip to the server, and a message of the method that arrives
// meanwhile (the word to draw) would wait for the next key. So the start of
// a word asks nothing, as in a GTK entry: over XIM the word comes in a
// message of its own after the start, and an idle callback runs between the
// two. The caret's place is told once the word is drawn.
void TzrCustomScene::UpdateIMCursor() {
  if (!FIMContext) return;
  if (g_signal_get_invocation_hint(FIMContext)) {
    UpdateIMCursorLater();
    return;
  }
  const TzrRect r = CaretRect();
  const GdkRectangle area{int(r.Left), int(r.Top), int(r.Right - r.Left), int(r.Bottom - r.Top)};
  gtk_im_context_set_cursor_location(FIMContext, &area);
  FIMCursor = r;
}

void TzrCustomScene::UpdateIMCursorLater() {
  if (FIMCursorSource) return;
  FIMCursorSource = g_idle_add_full(G_PRIORITY_HIGH_IDLE, Guarded<[](gpointer self) -> gboolean {
                                      auto* scene = static_cast<TzrCustomScene*>(self);
                                      scene->FIMCursorSource = 0;
                                      scene->UpdateIMCursor();
                                      return G_SOURCE_REMOVE;
                                    }>(),
                                    this, nullptr);
}

bool TzrCustomScene::Composing() const {
  if (!FIMContext) return false;
  gchar* text = nullptr;
  gtk_im_context_get_preedit_string(FIMContext, &text, nullptr, nullptr);
  const bool composing = text && *text;
  g_free(text);
  return composing;
}

void TzrCustomScene::EndComposition() {
  if (FEndingComposition || !Composing()) return;
  // The method commits the word (into the focused node, which showed it) or
  // drops it; either way it tells that its composition is over.
  FEndingComposition = true;
  gtk_im_context_reset(FIMContext);
  FEndingComposition = false;
  // A method that drops the word without saying so leaves nothing shown.
  ShowComposition(u"", 0);
  RenewIMContext();
}

// A GTK entry has an input context of its own, so a word its method keeps
// (an input method over XIM keeps it through a reset) never follows the
// keyboard into the next entry. The scene's boxes share the scene's context:
// the next box gets a new one, and the method forgets the old one's word.
void TzrCustomScene::RenewIMContext() {
  GtkIMContext* old = FIMContext;
  g_signal_handlers_disconnect_by_data(old, this);
  gtk_im_context_focus_out(old);
  gtk_im_context_set_client_window(old, nullptr);
  g_object_unref(old);
  FIMContext = NewIMContext();
  if (!HandleAllocated()) return;
  if (gtk_widget_get_realized(Handle()))
    gtk_im_context_set_client_window(FIMContext, gtk_widget_get_window(Handle()));
  if (gtk_widget_has_focus(Handle())) gtk_im_context_focus_in(FIMContext);
  UpdateIMCursor();
}

void TzrCustomScene::GrabPointer(bool Grab) {
  if (!Grab && !FGrabbed) return;
  if (!HandleAllocated() || !gtk_widget_get_realized(Handle())) return;
  GdkWindow* window = PointerWindow(Handle());
  GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window));
  if (!Grab) {
    if (FGrabbed) {
      gdk_seat_ungrab(seat);
      TzrPopupForm::SeatLetGo();
    }
    FGrabbed = false;
    return;
  }
  FGrabbed = gdk_seat_grab(seat, window, GDK_SEAT_CAPABILITY_ALL_POINTING, FALSE, nullptr, nullptr,
                           nullptr, nullptr) == GDK_GRAB_SUCCESS;
}
