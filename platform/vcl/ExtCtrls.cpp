/*
 * Runs a panel on a GTK drawing area: button and motion events become virtual mouse calls, and a
 * bitmap of the window is copied out on each draw. FPresentOnly tells a draw whether to run Paint
 * first: Invalidate clears it, FlushCanvas sets it, and PaintWindow clears it once used. Cursor
 * and shape are kept in fields and applied again when the widget is realized, so they can be set
 * before its GDK window exists.
 */
#include "platform/vcl/ExtCtrls.h"

#include <gtk/gtk.h>

#include <cmath>

#include "platform/rtl/Guarded.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/GdkKeys.h"

namespace {

// The horizontal inset of row y of a rounded rectangle w x h whose corner
// ellipses are c x c.
int RoundInset(int y, int h, int c) {
  // Measured at the middle of the row, hence the 0.5. For c = 10 and y = 0, r is 5 and dy 4.5, so
  // dx is 25 - 20.25 = 4.75 and the inset is 5 - 2.18, rounded to 3. Rows between the corners have
  // no inset.
  double r = c / 2.0;
  double dy = 0;
  if (y < r)
    dy = r - (y + 0.5);
  else if (y >= h - r)
    dy = (y + 0.5) - (h - r);
  else
    return 0;
  double dx = r * r - dy * dy;
  return dx <= 0 ? int(r) : int(std::lround(r - std::sqrt(dx)));
}

}  // namespace

// The double press stands for the second press, as the double-click
// message does on Windows.
bool DoublePressFollows(const GdkEventButton* E) {
  // gdk_event_peek gives a copy and leaves the event in the queue: the copy must be freed here,
  // and the double press still arrives on its own.
  GdkEvent* next = gdk_event_peek();
  if (next == nullptr) return false;
  const bool follows = next->type == GDK_2BUTTON_PRESS && next->button.window == E->window &&
                       next->button.button == E->button;
  gdk_event_free(next);
  return follows;
}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TWinControl(AOwner) {
  FSurface.SetPixelFormat(pf32bit);
}

TCustomPanel::~TCustomPanel() = default;

GtkWidget* TCustomPanel::CreateWidget() {
  GtkWidget* area = gtk_drawing_area_new();
  gtk_widget_set_can_focus(area, TRUE);
  // A drawing area gets no button or motion events unless they are asked for. Presses and releases
  // share OnButton, which tells them apart by the event's type.
  gtk_widget_add_events(area,
                        GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
  g_signal_connect(area, "button-press-event", G_CALLBACK((Guarded<OnButton, TRUE>())), this);
  g_signal_connect(area, "button-release-event", G_CALLBACK((Guarded<OnButton, TRUE>())), this);
  g_signal_connect(area, "motion-notify-event", G_CALLBACK(Guarded<OnPanelMotion>()), this);
  g_signal_connect(area, "realize", G_CALLBACK(Guarded<OnRealize>()), this);
  return area;
}

void TCustomPanel::Invalidate() {
  FPresentOnly = false;
  TWinControl::Invalidate();
}

void TCustomPanel::FlushCanvas() {
  if (!HandleAllocated()) return;
  FPresentOnly = true;
  // The base method is called by name: the panel's own Invalidate would clear FPresentOnly, and
  // the draw would run Paint over what was just drawn on the canvas.
  TWinControl::Invalidate();
}

void TCustomPanel::PaintWindow(cairo_t* cr) {
  if (FSurface.GetWidth() != FWidth || FSurface.GetHeight() != FHeight)
    FSurface.SetSize(FWidth, FHeight);
  if (!FPresentOnly) {
    Perform(WM_ERASEBKGND, reinterpret_cast<intptr_t>(GetCanvas()->GetHandle()));
    Paint();
  }
  // Cleared after use, so that a later draw GTK starts by itself runs Paint.
  FPresentOnly = false;
  PaintBitmap(cr, &FSurface);
}

void TCustomPanel::DefaultHandler(TMessage& message) {
  TWinControl::DefaultHandler(message);
  if (message.Msg != WM_SIZE) return;
  // The surface gets its new size before Resize runs, so an OnResize handler that draws on the
  // canvas finds it as large as the control.
  if (FSurface.GetWidth() != FWidth || FSurface.GetHeight() != FHeight)
    FSurface.SetSize(FWidth, FHeight);
  Resize();
}

void TCustomPanel::Resize() {
  if (OnResize) OnResize(this);
}

// ---------------- bevels ----------------

void TCustomPanel::SetBevelInner(TBevelCut Value) {
  // The bevel and border setters only store a value and queue a repaint, and an unchanged value
  // costs no draw. Paint draws nothing in this class; a descendant's Paint has to read the values.
  if (Value == FBevelInner) return;
  FBevelInner = Value;
  Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value) {
  if (Value == FBevelOuter) return;
  FBevelOuter = Value;
  Invalidate();
}

void TCustomPanel::SetBevelWidth(int Value) {
  // Limited before the comparison, so that 0 given to a panel of width 1 counts as no change.
  if (Value < 1) Value = 1;
  if (Value == FBevelWidth) return;
  FBevelWidth = Value;
  Invalidate();
}

void TCustomPanel::SetBorderWidth(int Value) {
  if (Value < 0) Value = 0;
  if (Value == FBorderWidth) return;
  FBorderWidth = Value;
  Invalidate();
}

// ---------------- cursor, focus, shape ----------------

void TCustomPanel::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  FCursor = Value;
  ApplyCursor();
}

void TCustomPanel::ApplyCursor() {
  if (!HandleAllocated()) return;
  GdkWindow* window = gtk_widget_get_window(Handle());
  // Before the widget is realized there is no window to carry the cursor; OnRealize calls this
  // again.
  if (window == nullptr) return;
  GdkCursor* cursor = Screen().MakeCursor(FCursor, gdk_window_get_display(window));
  gdk_window_set_cursor(window, cursor);
  // The GDK window holds its own reference, so the one from MakeCursor is given up here.
  if (cursor != nullptr) g_object_unref(cursor);
}

bool TCustomPanel::PanelFocused() const {
  return HandleAllocated() && gtk_widget_has_focus(const_cast<TCustomPanel*>(this)->Handle());
}

bool TCustomPanel::CanTakeFocus() const {
  if (!HandleAllocated() || !GetVisible() || !GetEnabled()) return false;
  GtkWidget* w = const_cast<TCustomPanel*>(this)->Handle();
  // For a widget outside any window GTK answers its topmost ancestor, which may be the widget
  // itself. Both tests together let focus go only to a panel inside a real toplevel window.
  return gtk_widget_get_toplevel(w) != w && gtk_widget_is_toplevel(gtk_widget_get_toplevel(w));
}

void TCustomPanel::TakeFocus() {
  if (CanTakeFocus()) gtk_widget_grab_focus(Handle());
}

void TCustomPanel::SetRoundRegion(int CornerSize) {
  FRoundRegion = CornerSize > 0 ? CornerSize : 0;
  ApplyRegion();
}

void TCustomPanel::ApplyRegion() {
  if (!HandleAllocated()) return;
  GtkWidget* w = Handle();
  // A null region takes an earlier shape away, so going back to size 0 restores the plain
  // rectangle.
  if (FRoundRegion <= 0 || FWidth <= 0 || FHeight <= 0) {
    gtk_widget_shape_combine_region(w, nullptr);
    return;
  }
  cairo_region_t* region = cairo_region_create();
  for (int y = 0; y < FHeight; ++y) {
    int inset = RoundInset(y, FHeight, FRoundRegion);
    // One rectangle per pixel row: with a width of 100 and an inset of 3 it starts at 3 and is 94
    // wide. On a control narrower than its corners the width can fall to 0 or below, and the row
    // is left out.
    cairo_rectangle_int_t row{inset, y, FWidth - 2 * inset, 1};
    if (row.width > 0) cairo_region_union_rectangle(region, &row);
  }
  gtk_widget_shape_combine_region(w, region);
  cairo_region_destroy(region);
}

bool TCustomPanel::HasParentWindow() const {
  if (GetParent() != nullptr) return true;
  // A panel may also be packed straight into a GTK container, with no parent control.
  return HandleAllocated() && gtk_widget_get_parent(const_cast<TCustomPanel*>(this)->Handle());
}

TPoint TCustomPanel::ScreenToClientCursor() const {
  if (!HandleAllocated()) return TPoint{};
  GdkWindow* window = gtk_widget_get_window(const_cast<TCustomPanel*>(this)->Handle());
  if (window == nullptr) return TPoint{};
  GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window));
  int x = 0, y = 0;
  // Relative to the panel's window, so the values are negative with the pointer left of it or
  // above it.
  gdk_window_get_device_position(window, gdk_seat_get_pointer(seat), &x, &y, nullptr);
  return TPoint{x, y};
}

void TCustomPanel::OnRealize(GtkWidget*, void* self) {
  auto* panel = static_cast<TCustomPanel*>(self);
  panel->ApplyCursor();
  panel->ApplyRegion();
}

// ---------------- mouse ----------------

void TCustomPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TCustomPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TCustomPanel::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TCustomPanel::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

int TCustomPanel::OnButton(GtkWidget*, void* event, void* self) {
  auto* e = static_cast<GdkEventButton*>(event);
  auto* panel = static_cast<TCustomPanel*>(self);
  TMouseButton button;
  TShiftState flag;
  // Other buttons are swallowed without a call.
  if (!MouseButtonOf(e->button, button, flag)) return TRUE;
  // GDK reports the state from just before the event, so a press lacks its own button; flag adds
  // it below.
  TShiftState shift = ShiftStateOf(e->state);
  int x = int(std::floor(e->x)), y = int(std::floor(e->y));
  if (e->type == GDK_BUTTON_RELEASE) {
    panel->MouseUp(button, shift, x, y);
  } else if (e->type == GDK_2BUTTON_PRESS) {
    // A double click thus arrives as MouseDown, MouseUp, DblClick, MouseDown with ssDouble,
    // MouseUp; the plain second press was skipped by DoublePressFollows.
    panel->DblClick();
    panel->MouseDown(button, shift | flag | ssDouble, x, y);
  } else if (e->type == GDK_BUTTON_PRESS && !DoublePressFollows(e)) {
    panel->MouseDown(button, shift | flag, x, y);
  }
  return TRUE;
}

int TCustomPanel::OnPanelMotion(GtkWidget*, void* event, void* self) {
  auto* e = static_cast<GdkEventMotion*>(event);
  static_cast<TCustomPanel*>(self)->MouseMove(ShiftStateOf(e->state), int(std::floor(e->x)),
                                              int(std::floor(e->y)));
  // Unlike the button events, motion is passed on to the widgets around the panel.
  return FALSE;
}
