/*
 * Implements a drawing-area control whose children's widgets lie beside its own in one shared
 * container, so position and visibility have to be handed on to them explicitly. SetParent drops
 * the old widget, changes the parent and asks for a new widget, which CanCreateHandle allows once
 * the parent form has its window. Cursor and hint are stored first and applied when a widget
 * exists; ConnectSignals and WidgetRealized apply the stored values to a new one.
 */
#include "platform/vcl/Controls.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/rtl/Freeing.h"
#include "platform/rtl/Guarded.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

TCustomControl::~TCustomControl() {
  const TFreeScope freeing;
  while (ControlCount() > 0) Controls(ControlCount() - 1)->SetParent(nullptr);
  // The cast picks the TComponent overload. The children were detached before this, last one
  // first, while this control still had its parent.
  SetParent(static_cast<TComponent*>(nullptr));
  // SetParent returns early when there was no parent, so the handle is freed here in that case
  // too.
  FreeHandle();
}

const TClassInfo* TCustomControl::Class() {
  static const TClassInfo* info =
      TClassDecl<TCustomControl>("TCustomControl", TControl::Class())
          .Prop("Cursor", &TCustomControl::GetCursor, &TCustomControl::SetCursor)
          .Prop("ShowHint", &TCustomControl::GetShowHint, &TCustomControl::SetShowHint);
  return info;
}

// ---------------------------------------------------------------- parent

void TCustomControl::SetParent(TComponent* Value) {
  TWinControl* parent = nullptr;
  // A form stands for its client area, which becomes the real parent. A component that is no
  // windowed control counts as nil.
  if (auto* form = dynamic_cast<TForm*>(Value))
    parent = form->Client();
  else
    parent = dynamic_cast<TWinControl*>(Value);
  if (parent == GetParent()) return;
  // The widget lies in the old parent's container, so it goes before the parent changes. Setting
  // the same parent again has already returned and keeps the widget.
  FreeHandle();
  TWinControl::SetParent(parent);
  if (parent) Handle();
}

void TCustomControl::GetChildren(const TGetChildProc& Proc, TComponent*) {
  for (int i = 0; i < ControlCount(); ++i) Proc(Controls(i));
}

void TCustomControl::ClientOrigin(int& X, int& Y) const {
  X = FLeft;
  Y = FTop;
  if (!FParent) return;
  // The parent's ChildOrigin leads back here when it is a custom control too, so offsets add up
  // along the chain: a control at (10, 20) on one at (5, 7), whose own parent answers (0, 0), gets
  // (15, 27).
  const TPoint origin = FParent->ChildOrigin();
  X += origin.X;
  Y += origin.Y;
}

GtkWidget* TCustomControl::ChildContainer() {
  return FParent ? FParent->ChildContainer() : nullptr;
}

TPoint TCustomControl::ChildOrigin() const {
  int x, y;
  ClientOrigin(x, y);
  return TPoint{x, y};
}

// ---------------------------------------------------------------- geometry

void TCustomControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Negative sizes become 0 before the comparison, so asking for width -5 on a control of width 0
  // is no change.
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  // Compared before the inherited SetBounds stores the new values; afterwards the old size would
  // be lost. A mere move does not call Resize.
  const bool resized = AWidth != FWidth || AHeight != FHeight;
  if (!resized && ALeft == FLeft && ATop == FTop) return;
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (resized) Resize();
}

void TCustomControl::PlaceWidget() {
  TWinControl::PlaceWidget();
  // The children's positions in the shared container include this control's offset, so a move of
  // this control must place them again.
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* win = dynamic_cast<TWinControl*>(Controls(i))) win->PlaceWidget();
}

void TCustomControl::DefaultHandler(TMessage& message) {
  if (message.Msg != CM_VISIBLECHANGED) {
    TWinControl::DefaultHandler(message);
    return;
  }
  // The widgets are switched first, so ShowingChanged runs with the new state already in place.
  // This message is not passed to the inherited handler.
  ApplyVisible();
  ShowingChanged();
}

// The children's widgets lie beside this control's, so they are hidden and
// shown with it.
void TCustomControl::ApplyVisible() {
  if (HandleAllocated()) gtk_widget_set_visible(Handle(), FVisible);
  for (int i = 0; i < ControlCount(); ++i) {
    auto* win = dynamic_cast<TWinControl*>(Controls(i));
    if (win && win->HandleAllocated())
      gtk_widget_set_visible(win->Handle(), FVisible && win->GetVisible());
  }
}

void TCustomControl::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  FCursor = Value;
  ApplyCursor();
}

void TCustomControl::SetHint(const std::string& Value) {
  FHint = Value;
  // A null text removes the tooltip, which happens for an empty hint or while FShowHint is off;
  // FHint keeps its text either way.
  if (HandleAllocated())
    gtk_widget_set_tooltip_text(Handle(),
                                FShowHint && !FHint.empty() ? ValidUTF8(FHint).c_str() : nullptr);
}

void TCustomControl::SetShowHint(bool Value) {
  FShowHint = Value;
  // Running the stored hint through SetHint again puts the tooltip on or takes it off to match the
  // new flag.
  SetHint(FHint);
}

// ---------------------------------------------------------------- widget

bool TCustomControl::CanCreateHandle() const {
  TForm* form = GetParentForm();
  return form && form->HandleAllocated();
}

GtkWidget* TCustomControl::CreateWidget() {
  GtkWidget* widget = gtk_drawing_area_new();
  // Shown with the form only when Visible.
  gtk_widget_set_no_show_all(widget, TRUE);
  // Must be settled before the widget is realized, because that is when GTK gives it a window.
  if (!WantsOwnWindow()) gtk_widget_set_has_window(widget, FALSE);
  return widget;
}

// The drawing area paints through Paint; input is the subclass's own.
void TCustomControl::ConnectSignals() {
  GtkWidget* widget = Handle();
  g_signal_connect(widget, "draw", G_CALLBACK((Guarded<OnDraw, TRUE>())), this);
  g_signal_connect(widget, "realize", G_CALLBACK((Guarded<[](GtkWidget*, void* self) {
                     static_cast<TCustomControl*>(self)->WidgetRealized();
                   }>())),
                   this);
  // Applies a hint that was set while there was no widget.
  SetHint(FHint);
}

void TCustomControl::WidgetRealized() { ApplyCursor(); }

void TCustomControl::Invalidate() {
  // Only queues the redraw; Paint runs later, from the main loop.
  if (HandleAllocated()) gtk_widget_queue_draw(Handle());
}

void TCustomControl::ApplyCursor() {
  if (!HandleAllocated()) return;
  GtkWidget* widget = Handle();
  // A widget without its own window reports its parent's, and a cursor set there would show
  // outside this control. Before realization there is no window, and WidgetRealized calls this
  // again.
  if (!gtk_widget_get_realized(widget) || !gtk_widget_get_has_window(widget)) return;
  GdkWindow* window = gtk_widget_get_window(widget);
  // crDefault leaves the window to show its parent's cursor; every other id,
  // a program's own included, is looked up in the screen's cursor table.
  GdkCursor* cursor =
      FCursor == crDefault ? nullptr : Screen().MakeCursor(FCursor, gdk_window_get_display(window));
  gdk_window_set_cursor(window, cursor);
  // The GDK window holds its own reference, so the one from MakeCursor is dropped.
  if (cursor) g_object_unref(cursor);
}

// A failing paint is shown from the loop once the draw has returned (no box
// runs inside a draw); the draw is still the control's (TRUE).
int TCustomControl::OnDraw(GtkWidget*, cairo_t* Cr, void* Self) {
  static_cast<TCustomControl*>(Self)->Paint(Cr);
  return TRUE;
}
