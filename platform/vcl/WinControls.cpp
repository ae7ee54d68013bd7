/*
 * Implements the base of the controls: graphic ones that a parent paints and feeds with mouse
 * input, and windowed ones that own a GTK widget. GTK input arrives in static handlers and goes as
 * messages, through PerformNative or Perform, to WndProc; what reaches DefaultHandler calls the
 * overridable methods, and the handler records whether GTK may act too. Property setters announce
 * their changes with CM_ messages on the same route. The widget is made on the first call of
 * Handle and let go by ReleaseWidget. InsertControl and RemoveControl change the child list and
 * the child's FParent together.
 */
#include "platform/vcl/WinControls.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/rtl/Freeing.h"
#include "platform/rtl/Guarded.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/GdkKeys.h"
#include "platform/vcl/WheelSteps.h"

namespace {

// Connects Handler to Signal of Widget unless the control already has a
// handler for that signal there: a subclass that wires an input signal
// itself (in its CreateWidget) owns it, and one GDK event stays one call.
void ConnectOnce(GtkWidget* Widget, const char* Signal, GCallback Handler, void* Control) {
  const guint id = g_signal_lookup(Signal, G_OBJECT_TYPE(Widget));
  const auto match = GSignalMatchType(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA);
  // The match is on signal and data, not on the function, so whatever handler the subclass
  // connected counts, provided it passed the control as its data.
  if (id != 0 && g_signal_handler_find(Widget, match, id, 0, nullptr, nullptr, Control) != 0)
    return;
  g_signal_connect(Widget, Signal, Handler, Control);
}

TColor ApplicationHintColor = clInfoBk;
bool ThemesEnabled = true;
bool LeftButton = false;

}  // namespace

namespace {

// The virtual-key code of a key event; VK_UNKNOWN for a key that has none.
uint16_t KeyOfEvent(const GdkEventKey* e) {
  const uint16_t key = VirtualKeyOfEvent(e);
  return key != 0 ? key : uint16_t(VK_UNKNOWN);
}

}  // namespace

TColor GetApplicationHintColor() { return ApplicationHintColor; }
void SetApplicationHintColor(TColor value) { ApplicationHintColor = value; }
bool ThemeServicesEnabled() { return ThemesEnabled; }
void SetThemeServicesEnabled(bool value) { ThemesEnabled = value; }
bool LeftButtonHeld() { return LeftButton; }

// ---------------- TControl ----------------

const TEnumInfo& AlignInfo() {
  static const TEnumInfo info{"TAlign",
                              {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}};
  return info;
}

const TClassInfo* TControl::Class() {
  using T = TControl;
  static const TClassInfo* info = TClassDecl<T>("TControl", TComponent::Class())
                                      .Prop("Tag", &T::GetTag, &T::SetTag)
                                      .Default(0)
                                      .Prop("Left", &T::GetLeft, &T::SetLeft)
                                      .Prop("Top", &T::GetTop, &T::SetTop)
                                      .Prop("Width", &T::GetWidth, &T::SetWidth)
                                      .Prop("Height", &T::GetHeight, &T::SetHeight)
                                      .Enum("Align", &T::GetAlign, &T::SetAlign, AlignInfo())
                                      .Default(alNone)
                                      .Prop("Enabled", &T::GetEnabled, &T::SetEnabled)
                                      .Default(1)
                                      .Prop("Visible", &T::GetVisible, &T::SetVisible)
                                      .Default(1)
                                      .Prop("Color", &T::GetColor, &T::SetColor)
                                      .Stored(&T::IsColorStored)
                                      .Prop("ParentColor", &T::GetParentColor, &T::SetParentColor)
                                      .Default(0)
                                      .Prop("Hint", &T::GetHint, &T::SetHint)
                                      .Default(0);
  return info;
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  if (FParent != nullptr) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* value) {
  if (value == FParent) return;
  if (FParent != nullptr) FParent->RemoveControl(this);
  if (value != nullptr) value->InsertControl(this);
}

// A form's children hang below its TFormClient, so the walk up looks for that, starting at the
// control itself; null means that it sits on no form.
TForm* TControl::GetParentForm() const {
  for (const TControl* c = this; c != nullptr; c = c->FParent)
    if (auto* client = dynamic_cast<const TFormClient*>(c)) return client->Form();
  return nullptr;
}

TComponent* TControl::GetParentComponent() const {
  if (auto* client = dynamic_cast<TFormClient*>(FParent)) return client->Form();
  return FParent;
}

void TControl::SetParentComponent(TComponent* value) {
  // A form stands for its client control here: GetParentComponent reports the form, and this maps
  // it back to Client. Null, or a component that is no TWinControl, clears the parent.
  if (auto* form = dynamic_cast<TForm*>(value)) {
    SetParent(form->Client());
    return;
  }
  SetParent(dynamic_cast<TWinControl*>(value));
}

void TControl::SetAlign(TAlign value) {
  if (value == FAlign) return;
  FAlign = value;
  if (FParent != nullptr) FParent->Realign();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Equal bounds end here, which also stops a round of Realign calls once the layout has settled.
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  FLeft = left, FTop = top, FWidth = width, FHeight = height;
  Invalidate();
}

void TControl::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  FParentColor = false;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
  if (value == FParentColor) return;
  FParentColor = value;
  // Turning it off keeps the color last taken; turned on without a parent, it takes effect in
  // InsertControl.
  if (value && FParent != nullptr) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetVisible(bool value) {
  if (value == FVisible) return;
  FVisible = value;
  Perform(CM_VISIBLECHANGED, value);
  if (FParent != nullptr && FAlign != alNone) FParent->Realign();
}

void TControl::SetText(const std::string& value) {
  if (value == GetText()) return;
  FText = value;
  Perform(CM_TEXTCHANGED);
}

intptr_t TControl::Perform(unsigned msg, intptr_t wParam, intptr_t lParam) {
  TMessage message{msg, wParam, lParam, 0};
  WndProc(message);
  return message.Result;
}

bool TControl::ShowHintFor(THintInfo& hint) {
  hint.HintControl = this;
  hint.HintStr = FHint;
  return Perform(CM_HINTSHOW, 0, reinterpret_cast<intptr_t>(&hint)) == 0;
}

void TControl::Invalidate() {
  if (FParent != nullptr) FParent->Invalidate();
}

void TControl::WndProc(TMessage& message) { DefaultHandler(message); }

bool TControl::GetMouseCapture() const {
  // The capture is stored in the parent, so one child of a parent has it at a time, and a control
  // without a parent cannot take it.
  return FParent != nullptr && FParent->FCaptureControl == this;
}

void TControl::SetMouseCapture(bool value) {
  if (FParent == nullptr) return;
  if (value) {
    FParent->FCaptureControl = this;
  } else if (FParent->FCaptureControl == this) {
    FParent->FCaptureControl = nullptr;
  }
}

void TControl::DefaultHandler(TMessage& message) {
  switch (message.Msg) {
    case CM_HITTEST:
      message.Result = 1;  // the whole client area
      break;
    case CM_PARENTCOLORCHANGED:
      if (FParentColor && FParent != nullptr) {
        // Set directly, because SetColor would clear FParentColor and so end the following.
        FColor = FParent->GetColor();
        Invalidate();
      }
      break;
    case CM_COLORCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
      Invalidate();
      break;
    case CM_VISIBLECHANGED:
      if (auto* win = dynamic_cast<TWinControl*>(this); win && win->FWidget)
        gtk_widget_set_visible(win->FWidget, FVisible);
      Invalidate();
      break;
    case WM_LBUTTONDOWN:
      MouseDown(TShiftState(message.WParam), LParamX(message.LParam), LParamY(message.LParam));
      break;
    case WM_MOUSEMOVE:
      MouseMove(TShiftState(message.WParam), LParamX(message.LParam), LParamY(message.LParam));
      break;
    case WM_LBUTTONUP:
      MouseUp(TShiftState(message.WParam), LParamX(message.LParam), LParamY(message.LParam));
      break;
    default:
      break;
  }
}

// ---------------- TGraphicControl ----------------

void TGraphicControl::PaintOn(TCanvas* canvas) {
  // FCanvas is valid only while Paint runs; it is cleared on an exception too, so no stale canvas
  // stays behind.
  FCanvas = canvas;
  try {
    Paint();
  } catch (...) {
    FCanvas = nullptr;
    throw;
  }
  FCanvas = nullptr;
}

// ---------------- TWinControl ----------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  const TFreeScope freeing;
  // Done here and not left to ~TControl, where the dynamic_cast to TWinControl in RemoveControl
  // would fail and the widget would stay in the parent's container.
  if (FParent != nullptr) FParent->RemoveControl(this);
  FCaptureControl = nullptr;
  while (!FControls.empty()) FControls.back()->SetParent(nullptr);
  FreeHandle();
}

bool WidgetScreenOrigin(GtkWidget* Widget, int& X, int& Y) {
  if (!Widget || !gtk_widget_get_realized(Widget)) return false;
  GdkWindow* window = gtk_widget_get_window(Widget);
  // A window the window manager has not yet placed has no origin to tell.
  if (!window || !gdk_window_is_viewable(window)) return false;
  if (gdk_window_get_state(gdk_window_get_toplevel(window)) & GDK_WINDOW_STATE_WITHDRAWN)
    return false;
  gdk_window_get_origin(window, &X, &Y);
  // A widget without its own GdkWindow shares its parent's, so its allocation is the offset in
  // that window: an origin of 100, 50 and an allocation at 8, 4 give 108, 54.
  if (gtk_widget_get_has_window(Widget)) return true;
  GtkAllocation a;
  gtk_widget_get_allocation(Widget, &a);
  X += a.x;
  Y += a.y;
  return true;
}

bool TWinControl::ScreenOrigin(int& X, int& Y) const { return WidgetScreenOrigin(FWidget, X, Y); }

// Makes the widget on first need and returns null while CanCreateHandle forbids it. FWidget is set
// before the rest runs, so the nested call of Handle in PlaceWidget returns at once instead of
// creating a second widget.
GtkWidget* TWinControl::Handle() {
  if (FWidget != nullptr) return FWidget;
  if (!CanCreateHandle()) return nullptr;
  FWidget = CreateWidget();
  // A new widget has a floating reference; sinking it gives the control a reference of its own, so
  // the widget survives being taken out of a container. ReleaseWidget's callers drop it.
  g_object_ref_sink(FWidget);
  gtk_widget_set_size_request(FWidget, FWidth, FHeight);
  ConnectSignals();
  g_signal_connect(FWidget, "destroy", G_CALLBACK(Guarded<OnDestroy>()), this);
  gtk_widget_show_all(FWidget);
  // Comes after show_all, which would show a hidden control as well.
  gtk_widget_set_visible(FWidget, FVisible);
  if (FParent != nullptr) PlaceWidget();
  CreateHandle();
  // Windowed children added before the widget existed go in now.
  for (TControl* control : FControls)
    if (auto* win = dynamic_cast<TWinControl*>(control)) win->PlaceWidget();
  return FWidget;
}

// The children's widgets go first: they lie in this widget or, for a control
// that lends its parent's container, beside it.
void TWinControl::FreeHandle() {
  for (TControl* control : FControls)
    if (auto* win = dynamic_cast<TWinControl*>(control)) win->FreeHandle();
  if (FWidget == nullptr) return;
  // Released first, so taking the widget out of its container calls no handler of this control;
  // the reference from Handle keeps it valid until the unref.
  GtkWidget* widget = ReleaseWidget();
  if (GtkWidget* container = gtk_widget_get_parent(widget))
    gtk_container_remove(GTK_CONTAINER(container), widget);
  g_object_unref(widget);
}

// Hands the control's reference to the caller, who must unref it. Handlers are cut by their data
// pointer, so none connected with this control on these widgets can reach it later. FWidget is
// cleared last, since SignalWidget and InputWidget may lead to it.
GtkWidget* TWinControl::ReleaseWidget() {
  GtkWidget* widget = FWidget;
  DestroyHandle();
  if (SignalWidget() != widget) g_signal_handlers_disconnect_by_data(SignalWidget(), this);
  if (InputWidget() != widget) g_signal_handlers_disconnect_by_data(InputWidget(), this);
  g_signal_handlers_disconnect_by_data(widget, this);
  FWidget = nullptr;
  return widget;
}

// The widget went with its window (the form's window was destroyed while the
// control still sat in it): the control lets it go and makes a new one on
// next need.
void TWinControl::OnDestroy(GtkWidget*, void* self) {
  g_object_unref(static_cast<TWinControl*>(self)->ReleaseWidget());
}

void TWinControl::PlaceWidget() {
  // Giving up here loses nothing: the parent's Handle places its windowed children once its own
  // widget exists.
  if (FParent == nullptr || !FParent->ChildrenPlaced()) return;
  GtkWidget* widget = Handle();
  if (widget == nullptr) return;
  GtkWidget* container = FParent->ChildContainer();
  const TPoint origin = FParent->ChildOrigin();
  const int x = origin.X + FLeft, y = origin.Y + FTop;
  // The first placement puts the widget into the container, which must be a GtkFixed, and later
  // ones move it there; a widget that sits in some other container is left alone. With an origin
  // of 0, 20, a control at 5, 10 goes to 5, 30.
  if (gtk_widget_get_parent(widget) == nullptr)
    gtk_fixed_put(GTK_FIXED(container), widget, x, y);
  else if (gtk_widget_get_parent(widget) == container)
    gtk_fixed_move(GTK_FIXED(container), widget, x, y);
}

GtkWidget* TWinControl::CreateWidget() {
  GtkWidget* fixed = gtk_fixed_new();
  gtk_widget_set_has_window(fixed, TRUE);
  return fixed;
}

GtkWidget* TWinControl::ChildContainer() { return Handle(); }

void TWinControl::ConnectSignals() {
  // Motion, crossing and focus are taken from SignalWidget, keys, buttons and the wheel from
  // InputWidget, drawing and size from FWidget. These may be one widget or several, so
  // ReleaseWidget must disconnect from each.
  GtkWidget* w = SignalWidget();
  gtk_widget_add_events(w, GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK |
                               GDK_FOCUS_CHANGE_MASK);
  g_signal_connect(FWidget, "draw", G_CALLBACK(Guarded<OnDraw>()), this);
  ConnectOnce(w, "motion-notify-event", G_CALLBACK(Guarded<OnMotion>()), this);
  ConnectOnce(w, "enter-notify-event", G_CALLBACK(Guarded<OnCrossing>()), this);
  ConnectOnce(w, "leave-notify-event", G_CALLBACK(Guarded<OnCrossing>()), this);
  ConnectOnce(w, "focus-in-event", G_CALLBACK(Guarded<OnFocus>()), this);
  ConnectOnce(w, "focus-out-event", G_CALLBACK(Guarded<OnFocus>()), this);
  GtkWidget* input = InputWidget();
  gtk_widget_add_events(input, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                   GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_SCROLL_MASK);
  ConnectOnce(input, "key-press-event", G_CALLBACK(Guarded<OnKey>()), this);
  ConnectOnce(input, "key-release-event", G_CALLBACK(Guarded<OnKey>()), this);
  ConnectOnce(input, "button-press-event", G_CALLBACK((Guarded<OnButton, TRUE>())), this);
  ConnectOnce(input, "button-release-event", G_CALLBACK((Guarded<OnButton, TRUE>())), this);
  ConnectOnce(input, "scroll-event", G_CALLBACK(Guarded<OnScroll>()), this);
  g_signal_connect(FWidget, "size-allocate", G_CALLBACK(Guarded<OnSizeAllocate>()), this);
  // Text widgets such as GtkEntry have the clipboard signals; the lookup gives 0 for a widget
  // without them, where connecting would fail with a warning.
  if (g_signal_lookup("paste-clipboard", G_OBJECT_TYPE(w)) != 0) {
    g_signal_connect(w, "cut-clipboard", G_CALLBACK(Guarded<OnCut>()), this);
    g_signal_connect(w, "copy-clipboard", G_CALLBACK(Guarded<OnCopy>()), this);
    g_signal_connect(w, "paste-clipboard", G_CALLBACK(Guarded<OnPaste>()), this);
  }
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  bool moved = left != FLeft || top != FTop;
  bool sized = width != FWidth || height != FHeight;
  TControl::SetBounds(left, top, width, height);
  if (FWidget != nullptr) {
    gtk_widget_set_size_request(FWidget, width, height);
    if (moved) PlaceWidget();
  }
  // The low 16 bits hold left and the high ones top: left 10 and top 2 give 131082. The mask keeps
  // a negative left from overwriting the high half.
  if (moved) Perform(WM_MOVE, 0, (top << 16) | (left & 0xFFFF));
  if (sized) {
    // The children are aligned before WM_SIZE, so its handlers see the new layout.
    Realign();
    Perform(WM_SIZE, 0, (height << 16) | (width & 0xFFFF));
  }
}

void TWinControl::Invalidate() {
  if (FWidget != nullptr) gtk_widget_queue_draw(FWidget);
}

void TWinControl::InsertControl(TControl* control) {
  // CM_CONTROLLISTCHANGE goes out while the child is not in the list, CM_CONTROLCHANGE while it
  // is, so RemoveControl sends the two in reverse order. The last argument is 1 for insertion and
  // 0 for removal.
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<intptr_t>(control), 1);
  FControls.push_back(control);
  control->FParent = this;
  if (auto* win = dynamic_cast<TWinControl*>(control); win && ChildrenPlaced()) win->PlaceWidget();
  if (control->FAlign != alNone) Realign();
  Perform(CM_CONTROLCHANGE, reinterpret_cast<intptr_t>(control), 1);
  if (control->GetParentColor()) control->Perform(CM_PARENTCOLORCHANGED);
  Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
  Perform(CM_CONTROLCHANGE, reinterpret_cast<intptr_t>(control), 0);
  // The widget is taken out but not destroyed: the child still holds its reference, so a later
  // parent can take the same widget.
  if (auto* win = dynamic_cast<TWinControl*>(control); win && win->FWidget) {
    if (GtkWidget* container = gtk_widget_get_parent(win->FWidget))
      gtk_container_remove(GTK_CONTAINER(container), win->FWidget);
  }
  FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
  control->FParent = nullptr;
  // A later mouse message would otherwise go to a control that has left and may be freed.
  if (FMouseControl == control) FMouseControl = nullptr;
  if (FCaptureControl == control) FCaptureControl = nullptr;
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<intptr_t>(control), 0);
  Invalidate();
}

void TWinControl::Realign() { AlignControls(FControls, FWidth, FHeight); }

// Each pass cuts its controls off what the earlier ones left, so top and bottom span the full
// width, left and right just the height between. In 200 by 100, a top control 20 high leaves 80
// rows, a left one 50 wide gets 0, 20, 50, 80, and a client control gets 50, 20, 150, 80.
void TWinControl::AlignControls(const std::vector<TControl*>& controls, int width, int height) {
  int left = 0, top = 0, right = width, bottom = height;
  for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : controls) {
      if (c->FAlign != pass || !c->FVisible) continue;
      switch (pass) {
        case alTop:
          c->SetBounds(left, top, right - left, c->FHeight);
          top += c->FHeight;
          break;
        case alBottom:
          c->SetBounds(left, bottom - c->FHeight, right - left, c->FHeight);
          bottom -= c->FHeight;
          break;
        case alLeft:
          c->SetBounds(left, top, c->FWidth, bottom - top);
          left += c->FWidth;
          break;
        case alRight:
          c->SetBounds(right - c->FWidth, top, c->FWidth, bottom - top);
          right -= c->FWidth;
          break;
        default:
          // A client control does not shrink the rest, so several of them get the same bounds.
          c->SetBounds(left, top, right - left, bottom - top);
          break;
      }
    }
  }
}

void TWinControl::PaintTo(TCanvas* canvas) {
  gdi::HDC dc = canvas->GetHandle();
  Perform(WM_ERASEBKGND, reinterpret_cast<intptr_t>(dc));
  for (TControl* control : FControls) {
    auto* graphic = dynamic_cast<TGraphicControl*>(control);
    if (graphic == nullptr || !graphic->GetVisible()) continue;
    // Saved and restored for each child, on an exception too, so that its origin and clip do not
    // reach the next one.
    int saved = gdi::SaveDC(dc);
    gdi::POINT origin{};
    // This call serves to fetch the old origin, to which the next one adds the child's position:
    // with an origin of 30, a child at Left 5 draws from 35.
    gdi::SetViewportOrgEx(dc, 0, 0, &origin);
    gdi::SetViewportOrgEx(dc, origin.x + graphic->GetLeft(), origin.y + graphic->GetTop(), nullptr);
    gdi::IntersectClipRect(dc, 0, 0, graphic->GetWidth(), graphic->GetHeight());
    try {
      graphic->PaintOn(canvas);
    } catch (...) {
      gdi::RestoreDC(dc, saved);
      throw;
    }
    gdi::RestoreDC(dc, saved);
  }
}

// The FNative fields answer PerformNative. When the message is the one GTK is being asked about,
// arriving here means that no WndProc kept it back, so GTK may act. A key or character set to 0,
// or a wheel step with a result other than 0, withholds the permission.
void TWinControl::DefaultHandler(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND: {
      auto dc = reinterpret_cast<gdi::HDC>(message.WParam);
      if (dc == nullptr) break;
      gdi::HBRUSH brush = gdi::CreateSolidBrush(ColorToRGB(FColor));
      gdi::RECT r{0, 0, FWidth, FHeight};
      gdi::FillRect(dc, &r, brush);
      gdi::DeleteObject(brush);
      message.Result = 1;
      break;
    }
    case WM_KEYDOWN:
    case WM_KEYUP: {
      uint16_t key = uint16_t(message.WParam);
      if (message.Msg == WM_KEYDOWN) {
        KeyDown(key, TShiftState(message.LParam));
      } else {
        KeyUp(key, TShiftState(message.LParam));
      }
      // The handler may replace the key or set it to 0; FNativeKey carries the outcome back to
      // HandleKey.
      FNativeKey = key;
      if (FNativeMsg == message.Msg && key != 0) FNativeAllowed = true;
      break;
    }
    case WM_CHAR: {
      char16_t ch = char16_t(message.WParam);
      KeyPress(ch);
      FNativeChar = ch;
      if (FNativeMsg == message.Msg && ch != 0) FNativeAllowed = true;
      break;
    }
    case WM_MOUSEWHEEL:
      message.Result = DoMouseWheel(TShiftState(message.LParam), int(message.WParam));
      if (FNativeMsg == message.Msg && message.Result == 0) FNativeAllowed = true;
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (FNativeMsg == message.Msg) FNativeAllowed = true;
      TControl::DefaultHandler(message);
      break;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE: {
      // When GTK's own signal asks, the message just grants permission and GTK does the work. Sent
      // by the program, it emits the signal instead, so that the widget cuts, copies or pastes.
      if (FNativeMsg == message.Msg) {
        FNativeAllowed = true;
        break;
      }
      const char* signal = message.Msg == WM_CUT    ? "cut-clipboard"
                           : message.Msg == WM_COPY ? "copy-clipboard"
                                                    : "paste-clipboard";
      EmitNative(signal);
      break;
    }
    default:
      TControl::DefaultHandler(message);
  }
}

void TWinControl::EmitNative(const char* signal) {
  GtkWidget* w = SignalWidget();
  if (w == nullptr || g_signal_lookup(signal, G_OBJECT_TYPE(w)) == 0) return;
  // Keeps AskNative from turning the signal back into the message it came from.
  FBypass = true;
  g_signal_emit_by_name(w, signal);
  FBypass = false;
}

void TWinControl::AskNative(GtkWidget* widget, unsigned msg, const char* signal) {
  if (FBypass) return;
  // The widget's own action runs after the connected handlers, so stopping the emission here
  // prevents it.
  if (!PerformNative(msg, 0, 0)) g_signal_stop_emission_by_name(widget, signal);
}

void TWinControl::OnCut(GtkWidget* widget, void* self) {
  static_cast<TWinControl*>(self)->AskNative(widget, WM_CUT, "cut-clipboard");
}
void TWinControl::OnCopy(GtkWidget* widget, void* self) {
  static_cast<TWinControl*>(self)->AskNative(widget, WM_COPY, "copy-clipboard");
}
void TWinControl::OnPaste(GtkWidget* widget, void* self) {
  static_cast<TWinControl*>(self)->AskNative(widget, WM_PASTE, "paste-clipboard");
}

void TWinControl::PaintBitmap(cairo_t* cr, TBitmap* bitmap) {
  // Cairo reads the pixels in place, so the surface must be gone before the bitmap is. The stride
  // requires a 32-bit bitmap whose rows follow one another from the top: 100 pixels make 400 bytes
  // a row.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      bitmap->GetScanLine(0), CAIRO_FORMAT_RGB24, bitmap->GetWidth(), bitmap->GetHeight(),
      bitmap->GetWidth() * 4);
  cairo_save(cr);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(surface);
}

void TWinControl::PaintWindow(cairo_t* cr) {
  // The controls paint with GDI calls while GTK hands over a cairo context, so the picture is made
  // in a buffer first, in the pixel format PaintBitmap needs.
  TBitmap buffer;
  buffer.SetPixelFormat(pf32bit);
  buffer.SetSize(FWidth, FHeight);
  PaintTo(buffer.GetCanvas());
  PaintBitmap(cr, &buffer);
}

int TWinControl::OnDraw(GtkWidget*, cairo_t* cr, void* self) {
  auto* control = static_cast<TWinControl*>(self);
  if (control->FWidth <= 0 || control->FHeight <= 0) return FALSE;
  control->PaintWindow(cr);
  return FALSE;
}

// Searches from the end of the list, as the child painted last lies on top, and sends leave and
// enter only when the child found changes. CM_HITTEST lets a child refuse points inside its
// bounds: for a child at 10, 10, the pointer at 12, 15 is asked as 2, 5.
void TWinControl::TrackMouse(int x, int y) {
  TControl* under = nullptr;
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    if (dynamic_cast<TGraphicControl*>(c) == nullptr || !c->GetVisible()) continue;
    TRect r = c->BoundsRect();
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom &&
        c->Perform(CM_HITTEST, 0, ((y - r.Top) << 16) | ((x - r.Left) & 0xFFFF)) != 0) {
      under = c;
      break;
    }
  }
  if (under == FMouseControl) return;
  TControl* old = FMouseControl;
  // Updated before the messages, so a handler that leads back here does not send them twice.
  FMouseControl = under;
  if (old != nullptr) old->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<intptr_t>(old));
  if (under != nullptr) under->Perform(CM_MOUSEENTER, 0, reinterpret_cast<intptr_t>(under));
}

int TWinControl::OnMotion(GtkWidget*, void* event, void* self) {
  auto* motion = static_cast<GdkEventMotion*>(event);
  auto* control = static_cast<TWinControl*>(self);
  return control->HandleMotion(int(motion->x), int(motion->y), ShiftStateOf(motion->state)) ? TRUE
                                                                                            : FALSE;
  return FALSE;
}

int TWinControl::OnCrossing(GtkWidget*, void* event, void* self) {
  auto* crossing = static_cast<GdkEventCrossing*>(event);
  auto* control = static_cast<TWinControl*>(self);
  // Crossings into and out of the widget's own inner windows are not ours.
  if (crossing->detail == GDK_NOTIFY_INFERIOR) return FALSE;
  if (crossing->type == GDK_ENTER_NOTIFY) {
    control->Perform(CM_MOUSEENTER, 0, reinterpret_cast<intptr_t>(control));
  } else {
    control->TrackMouse(-1, -1);
    control->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<intptr_t>(control));
  }
  return FALSE;
}

int TWinControl::OnFocus(GtkWidget*, void* event, void* self) {
  auto* focus = static_cast<GdkEventFocus*>(event);
  static_cast<TWinControl*>(self)->Perform(focus->in ? WM_SETFOCUS : WM_KILLFOCUS);
  return FALSE;
}

void TWinControl::OnSizeAllocate(GtkWidget*, void* allocation, void* self) {
  auto* a = static_cast<GtkAllocation*>(allocation);
  auto* control = static_cast<TWinControl*>(self);
  if (a->width == control->FWidth && a->height == control->FHeight) return;
  // GTK may give another size than was asked for. The fields take it directly, since SetBounds
  // would request that size from GTK and could start another layout round.
  control->FWidth = a->width, control->FHeight = a->height;
  control->Realign();
  control->Perform(WM_SIZE, 0, (a->height << 16) | (a->width & 0xFFFF));
}

// ---------------- input signals ----------------

bool TWinControl::PerformNative(unsigned msg, intptr_t wParam, intptr_t lParam) {
  // Sends a message on GTK's behalf and returns whether GTK may act on it, which DefaultHandler
  // decides. The old values are put back at the end because a handler may set off another native
  // message while this one is still in progress.
  const unsigned savedMsg = FNativeMsg;
  const bool savedAllowed = FNativeAllowed;
  FNativeMsg = msg;
  FNativeAllowed = false;
  RunReportingFromLoop([&] { Perform(msg, wParam, lParam); });
  const bool allowed = FNativeAllowed;
  FNativeMsg = savedMsg;
  FNativeAllowed = savedAllowed;
  return allowed;
}

// Replays the current key press as the key a handler put in its place. It changes a copy, as the
// event belongs to GTK, and works only during HandleKey, which sets FKeyEvent.
void TWinControl::NativeKey(uint16_t key, TShiftState shift) {
  auto* original = static_cast<GdkEvent*>(FKeyEvent);
  if (original == nullptr) return;
  GdkEvent* e = gdk_event_copy(original);
  e->key.keyval = KeyValOfVirtualKey(key);
  // Key bindings match the hardware key, so it must be the new key's too.
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  GdkKeymap* keymap = gdk_keymap_get_for_display(gtk_widget_get_display(InputWidget()));
  if (gdk_keymap_get_entries_for_keyval(keymap, e->key.keyval, &keys, &count) && count > 0)
    e->key.hardware_keycode = guint16(keys[0].keycode);
  g_free(keys);
  e->key.state &= ~(GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK);
  if (shift & ssShift) e->key.state |= GDK_SHIFT_MASK;
  if (shift & ssCtrl) e->key.state |= GDK_CONTROL_MASK;
  // Under FBypass OnKey returns at once, so the widget gets the event and the control's handlers
  // do not see it again.
  FBypass = true;
  gtk_widget_event(InputWidget(), e);
  FBypass = false;
  gdk_event_free(e);
}

// Tab reaches a control only when its dialog codes ask for it; otherwise the
// focus moves on along the window's focus chain.
bool TWinControl::WantsTab() {
  return (Perform(WM_GETDLGCODE) & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) != 0;
}

// An Alt+key is offered, as CM_DIALOGCHAR, to every control of the window,
// parents before children; the first one that wants it takes it (a
// control's accelerator).
bool TWinControl::DialogChar(uint16_t key, TShiftState shift) {
  TWinControl* root = this;
  while (root->FParent != nullptr) root = root->FParent;
  std::function<bool(TControl*)> offer = [&](TControl* control) {
    // A hidden or disabled control keeps its children out too.
    if (!control->GetVisible() || !control->GetEnabled()) return false;
    if (control->Perform(CM_DIALOGCHAR, key, shift) != 0) return true;
    auto* win = dynamic_cast<TWinControl*>(control);
    if (win == nullptr) return false;
    for (TControl* child : win->FControls)
      if (offer(child)) return true;
    return false;
  };
  return offer(root);
}

// Returns true when GTK must not handle the key. The order matters: a plain Tab leaves first for
// the focus chain, then accelerators get their turn, then WM_KEYDOWN and, if that is let through,
// WM_CHAR.
bool TWinControl::HandleKey(void* event) {
  auto* e = static_cast<GdkEventKey*>(event);
  const uint16_t key = KeyOfEvent(e);
  const TShiftState shift = ShiftStateOf(e->state);
  if (e->type == GDK_KEY_RELEASE) return !PerformNative(WM_KEYUP, key, shift);
  if (key == VK_TAB && !(shift & (ssCtrl | ssAlt)) && !WantsTab()) return false;
  if ((shift & ssAlt) && key != VK_UNKNOWN && DialogChar(key, shift)) return true;
  FKeyEvent = event;
  FNativeKey = key;
  bool handled = true;
  if (PerformNative(WM_KEYDOWN, key, shift)) {
    const char16_t ch = TypedCharUnit(KeyCharOfEvent(e));
    // A replaced key is replayed through NativeKey, a key that types nothing goes on to GTK as it
    // came, and a typed one becomes WM_CHAR, whose handler may still change the character that
    // NativeChar gets.
    if (FNativeKey != key) {
      NativeKey(FNativeKey, shift);
    } else if (ch == 0) {
      handled = false;
    } else {
      FNativeChar = ch;
      if (PerformNative(WM_CHAR, ch, 0)) handled = NativeChar(FNativeChar);
    }
  }
  FKeyEvent = nullptr;
  return handled;
}

int TWinControl::OnKey(GtkWidget*, void* event, void* self) {
  auto* control = static_cast<TWinControl*>(self);
  if (control->FBypass) return FALSE;
  return control->HandleKey(event) ? TRUE : FALSE;
}

// Searches from the end of the list, so the child painted last wins where two overlap. Right and
// bottom are outside: a child at Left 10 with width 5 takes x from 10 to 14.
TControl* TWinControl::GraphicChildAt(int x, int y) {
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    if (dynamic_cast<TGraphicControl*>(c) == nullptr || !c->GetVisible()) continue;
    TRect r = c->BoundsRect();
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return c;
  }
  return nullptr;
}

bool TWinControl::HandleButton(void* event) {
  auto* e = static_cast<GdkEventButton*>(event);
  if (e->button != 1) return false;
  const int x = int(e->x), y = int(e->y);
  TShiftState shift = ShiftStateOf(e->state);
  if (e->type == GDK_BUTTON_RELEASE) {
    LeftButton = false;
    // GDK's state describes the moment before the event: it still has the button on a release and
    // lacks it on a press, so the bit is corrected both ways.
    shift &= TShiftState(~ssLeft);
    if (TControl* captured = FCaptureControl) {
      // Cleared before the message, so a handler that captures again keeps the capture. The child
      // gets the release wherever the pointer is, in its own coordinates: x 30 is -20 for a child
      // at Left 50.
      FCaptureControl = nullptr;
      captured->Perform(WM_LBUTTONUP, shift,
                        PointToLParam(x - captured->GetLeft(), y - captured->GetTop()));
      return true;
    }
    return !PerformNative(WM_LBUTTONUP, shift, PointToLParam(x, y));
  }
  if (e->type != GDK_BUTTON_PRESS && e->type != GDK_2BUTTON_PRESS) return false;
  LeftButton = true;
  shift |= ssLeft;
  const unsigned msg = e->type == GDK_2BUTTON_PRESS ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
  if (TControl* child = GraphicChildAt(x, y); child != nullptr && child->GetEnabled()) {
    // The pressed child gets the moves and the release even outside its bounds. Set before the
    // message, so that its handler can give the capture up again.
    FCaptureControl = child;
    child->Perform(WM_LBUTTONDOWN, shift, PointToLParam(x - child->GetLeft(), y - child->GetTop()));
    return true;
  }
  return !PerformNative(msg, shift, PointToLParam(x, y));
}

int TWinControl::OnButton(GtkWidget*, void* event, void* self) {
  return static_cast<TWinControl*>(self)->HandleButton(event) ? TRUE : FALSE;
}

bool TWinControl::HandleMotion(int x, int y, TShiftState shift) {
  // The hover state is updated even during a capture. The move itself goes to the capturing child,
  // else to the child under the pointer, and without either to the control and perhaps GTK.
  TrackMouse(x, y);
  if (TControl* captured = FCaptureControl) {
    captured->Perform(WM_MOUSEMOVE, shift,
                      PointToLParam(x - captured->GetLeft(), y - captured->GetTop()));
    return true;
  }
  if (TControl* child = GraphicChildAt(x, y)) {
    child->Perform(WM_MOUSEMOVE, shift, PointToLParam(x - child->GetLeft(), y - child->GetTop()));
    return true;
  }
  return !PerformNative(WM_MOUSEMOVE, shift, PointToLParam(x, y));
}

int TWinControl::OnScroll(GtkWidget* widget, void* event, void* self) {
  auto* e = static_cast<GdkEventScroll*>(event);
  int delta = 0;
  if (e->direction == GDK_SCROLL_UP)
    delta = 120;
  else if (e->direction == GDK_SCROLL_DOWN)
    delta = -120;
  else if (e->direction == GDK_SCROLL_SMOOTH) {
    int right = 0;  // the window's controls take the wheel up and down only
    SmoothWheelUnits(widget, e, delta, right);
  }
  // Sideways steps, and smooth ones too small for a whole unit, go on to GTK without a message.
  if (delta == 0) return FALSE;
  auto* control = static_cast<TWinControl*>(self);
  // The permission is the reverse of GTK's result: allowed means FALSE, go on.
  return control->PerformNative(WM_MOUSEWHEEL, delta, ShiftStateOf(e->state)) ? FALSE : TRUE;
}

bool TWinControl::Focused() const {
  if (FWidget == nullptr) return false;
  return gtk_widget_has_focus(const_cast<TWinControl*>(this)->SignalWidget());
}

void TWinControl::SetFocus() { gtk_widget_grab_focus(SignalWidget() ? SignalWidget() : Handle()); }

bool TWinControl::CanFocus() const {
  // One hidden or disabled parent is enough to rule the focus out. The answer rests on the
  // controls' own properties, not on GTK's state, so it can be asked before a widget exists.
  for (const TControl* c = this; c != nullptr; c = c->GetParent())
    if (!c->GetVisible() || !c->GetEnabled()) return false;
  return true;
}
