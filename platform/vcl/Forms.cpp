#include "platform/vcl/Forms.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include "platform/rtl/Clock.h"
#include "platform/rtl/Debug.h"
#include "platform/rtl/ErrorOutput.h"
#include "platform/rtl/FileReads.h"
#include "platform/rtl/Freeing.h"
#include "platform/rtl/Guarded.h"
#include "platform/rtl/ProcFiles.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Thread.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FaceScheme.h"
#include "platform/vcl/GdkKeys.h"
#include "platform/vcl/InView.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ScreenChanges.h"
#include "platform/vcl/WindowPlacement.h"
#include "platform/vcl/WindowWithdrawal.h"
#include "platform/vcl/WorkArea.h"

void InstallSynchronizeSource();  // SyncSource.cpp
void WatchDisplayConnection();    // DisplayLoss.cpp

TApplication* Application = nullptr;

namespace {
TApplication gApplication;
// How long the last lines of a process whose display is gone may take to
// reach standard error.
constexpr uint32_t kLastLinesWait = 250;

// Why the window system cannot be reached, and what the program needs.
std::string NoDisplayText() {
  const char* display = std::getenv("DISPLAY");
  const std::string need = ": the program needs an X server (under Wayland, Xwayland)";
  if (!display || !*display) return "No X display is set (DISPLAY is empty)" + need;
  return "Cannot open the X display \"" + std::string(display) + "\"" + need;
}
// What tells two kept failures apart: their type and text.
std::string FailureIdentity(std::exception_ptr Fault) {
  try {
    std::rethrow_exception(Fault);
  } catch (const std::exception& e) {
    return std::string(typeid(e).name()) + "\n" + e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

TApplication::TApplication() : FPrevious(Application) {
  Application = this;
  SetLoopReport([](std::exception_ptr Fault) {
    if (Application)
      Application->KeepFailure(Fault);
    else
      OutputDebugString("failure with no message loop to show it, dropped");
  });
}

TApplication::~TApplication() {
  if (FQueuedSource) g_source_remove(FQueuedSource);
  DropQueuedFailures();
  if (Application == this) Application = FPrevious;
}

void TApplication::Initialize() {
  if (FInitialized) return;
  // The toolkit positions popups and moves windows itself, which needs X11.
  // Chosen once, before GTK starts (a second application object finds it
  // started).
  if (!gdk_display_get_default()) gdk_set_allowed_backends("x11");
  if (!gtk_init_check(nullptr, nullptr)) throw Exception(NoDisplayText());
  WatchDisplayConnection();
  WatchScreenChanges();
  FInitialized = true;
  InstallSynchronizeSource();
  SetMessagePump([] {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  });
}

void TApplication::RegisterForm(TForm* form) {
  if (!FMainForm) FMainForm = form;
  // A failing create handler is shown; the form is still created and shown.
  try {
    form->DoCreate();
  } catch (...) {
    HandleException(form);
  }
}

void TApplication::Run() {
  if (!FMainForm || FTerminated) return;
  if (FShowMainForm) FMainForm->Show();
  while (!FTerminated) HandleMessage();
  // However the loop ended (the main window closed, a signal, the session's
  // end), a copy is left with the clipboard manager, as GTK's own loop does.
  if (FInitialized && !FDisplayLost) StoreClipboard();
}

void TApplication::HandleMessage() {
  InstallSynchronizeSource();
  try {
    if (FInitialized)
      gtk_main_iteration_do(TRUE);
    else
      g_main_context_iteration(nullptr, TRUE);
    CheckSynchronize();
  } catch (...) {
    HandleException(this);
  }
}

void TApplication::ProcessMessages() { ::ProcessMessages(); }

void TApplication::Terminate() {
  FTerminated = true;
  g_main_context_wakeup(nullptr);
}

void TApplication::Finalize() {
  while (ComponentCount() > 0) {
    TComponent* last = Component(ComponentCount() - 1);
    if (auto* form = dynamic_cast<TForm*>(last)) form->DoDestroy();
    delete last;
  }
  FMainForm = nullptr;
  DropQueuedFailures();
}

void TApplication::HandleException(TObject* Sender) {
  if (FreeInProgress()) return ReportFromLoop(std::current_exception());
  try {
    throw;
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    Report(Sender, e);
  } catch (...) {
    Report(Sender, std::runtime_error("unknown exception"));
  }
}

void TApplication::Report(TObject* Sender, const std::exception& e) {
  try {
    if (OnException)
      OnException(Sender, e);
    else
      ShowException(e);
  } catch (const std::exception& again) {
    WriteErrorLine(again.what());
  }
}

void TApplication::KeepFailure(std::exception_ptr Fault) {
  if (!Fault) return;
  std::lock_guard<std::mutex> lock(FQueuedLock);
  FQueued.push_back(Fault);
  // Shown at the loop's next turn, beside the timers and events due then: an
  // idle source would wait until none is left.
  if (!FQueuedSource)
    FQueuedSource = g_idle_add_full(G_PRIORITY_DEFAULT, ReportQueuedFailures, this, nullptr);
}

int TApplication::ReportQueuedFailures(void* self) {
  auto* app = static_cast<TApplication*>(self);
  // A free that runs the loop itself reports its failures after it ends.
  if (FreeInProgress()) return G_SOURCE_CONTINUE;
  std::vector<std::exception_ptr> faults;
  {
    std::lock_guard<std::mutex> lock(app->FQueuedLock);
    faults.swap(app->FQueued);
    app->FQueuedSource = 0;
  }
  // A failure kept again while its box stands (a step failing once more as
  // the box's own loop runs) or twice in one turn is told once.
  const size_t telling = app->FTelling.size();
  for (const std::exception_ptr& fault : faults) {
    const std::string identity = FailureIdentity(fault);
    if (std::find(app->FTelling.begin(), app->FTelling.end(), identity) != app->FTelling.end())
      continue;
    app->FTelling.push_back(identity);
    try {
      std::rethrow_exception(fault);
    } catch (...) {
      app->HandleException(app);
    }
  }
  app->FTelling.resize(telling);
  return G_SOURCE_REMOVE;
}

// The loop has ended: what is still queued can be shown no more.
void TApplication::DropQueuedFailures() {
  std::vector<std::exception_ptr> faults;
  {
    std::lock_guard<std::mutex> lock(FQueuedLock);
    faults.swap(FQueued);
  }
  for (const std::exception_ptr& fault : faults) {
    try {
      std::rethrow_exception(fault);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
      OutputDebugString(std::string("failure not shown at the end: ") + e.what());
    } catch (...) {
    }
  }
}

void TApplication::ShowException(const std::exception& e) {
  WriteErrorLine(e.what());
  ::MessageBox(e.what(), FTitle, MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags) {
  return ::MessageBox(text, caption, flags);
}

// Entered from within Xlib, whose display is gone: a second loss met on the
// way (something touched X after all) ends the process at once.
void TApplication::EndForLostDisplay() {
  if (FDisplayLost) _exit(OnDisplayLost ? 0 : 1);
  FDisplayLost = true;
  WriteErrorLine(FTitle + ": the connection to the display was lost");
  int status = 1;
  if (OnDisplayLost) {
    try {
      OnDisplayLost();
      status = 0;
    } catch (const std::exception& e) {
      WriteErrorLine(e.what());
    } catch (...) {
    }
  }
  FlushErrorLines(kLastLinesWait);
  // No exit handlers: the toolkit's would talk to the lost display.
  _exit(status);
}

std::string TApplication::ExeName() const { return ProgramFilePath(); }

// ---------------------------------------------------------------- control area

// The form's control area: a GtkFixed whose size is the form's business, not
// its children's. It asks for no room for them (a fixed-size form asks for its
// client size through its size request), so no child, however large it would
// like to be, makes the window larger; and it gives each child exactly the
// bounds its control has, never more. On every allocation the form's client
// takes the area's size first, so aligned and anchored controls have their
// new places before the children are placed, in the same layout.
struct EscControlArea {
  GtkFixed Parent;
  TForm* Form;
};
struct EscControlAreaClass {
  GtkFixedClass ParentClass;
};

G_DEFINE_TYPE(EscControlArea, esc_control_area, GTK_TYPE_FIXED)

namespace {

void ControlAreaNoSize(GtkWidget*, int* minimum, int* natural) { *minimum = *natural = 0; }

// A child's size: its control's bounds (the widget's size request); the
// widget's own minimum where no bounds were asked.
GtkRequisition ChildSize(GtkWidget* child) {
  GtkRequisition minimum;
  gtk_widget_get_preferred_size(child, &minimum, nullptr);
  int width = -1, height = -1;
  gtk_widget_get_size_request(child, &width, &height);
  return {width >= 0 ? width : minimum.width, height >= 0 ? height : minimum.height};
}

void ControlAreaAllocate(GtkWidget* widget, GtkAllocation* allocation) {
  gtk_widget_set_allocation(widget, allocation);
  const bool ownWindow = gtk_widget_get_has_window(widget);
  if (ownWindow && gtk_widget_get_realized(widget))
    gdk_window_move_resize(gtk_widget_get_window(widget), allocation->x, allocation->y,
                           allocation->width, allocation->height);
  auto* area = reinterpret_cast<EscControlArea*>(widget);
  if (area->Form) area->Form->AreaAllocated(allocation->width, allocation->height);
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* c = children; c; c = c->next) {
    GtkWidget* child = GTK_WIDGET(c->data);
    if (!gtk_widget_get_visible(child)) continue;
    int x = 0, y = 0;
    gtk_container_child_get(GTK_CONTAINER(widget), child, "x", &x, "y", &y, nullptr);
    const GtkRequisition size = ChildSize(child);
    GtkAllocation r{x, y, size.width, size.height};
    if (!ownWindow) {
      r.x += allocation->x;
      r.y += allocation->y;
    }
    gtk_widget_size_allocate(child, &r);
  }
  g_list_free(children);
}

}  // namespace

static void esc_control_area_class_init(EscControlAreaClass* klass) {
  GtkWidgetClass* widget = GTK_WIDGET_CLASS(klass);
  widget->get_preferred_width = ControlAreaNoSize;
  widget->get_preferred_height = ControlAreaNoSize;
  widget->size_allocate = ControlAreaAllocate;
}

static void esc_control_area_init(EscControlArea* area) { area->Form = nullptr; }

GtkWidget* TForm::NewControlArea(TForm* form) {
  auto* area = static_cast<EscControlArea*>(g_object_new(esc_control_area_get_type(), nullptr));
  area->Form = form;
  return GTK_WIDGET(area);
}

TForm::TForm(TComponent* AOwner)
    : TComponent(AOwner), FClient(std::make_unique<TFormClient>(this)) {
  FClient->SetBounds(0, 0, FClientWidth, FClientHeight);
}

GtkWidget* TFormClient::ChildContainer() { return FForm->ControlArea(); }

bool TFormClient::ChildrenPlaced() const { return FForm->ControlAreaAllocated(); }

int TForm::ControlCount() const { return FClient->ControlCount(); }

TControl* TForm::Controls(int index) const { return FClient->GetControl(index); }

const TClassInfo* TForm::Class() {
  static const TClassInfo* info =
      TClassDecl<TForm>("TForm", TComponent::Class())
          .Prop("Caption", &TForm::GetCaption, &TForm::SetCaption)
          .Prop("Left", &TForm::GetLeft, &TForm::SetLeft)
          .Prop("Top", &TForm::GetTop, &TForm::SetTop)
          .Prop("ClientWidth", &TForm::GetClientWidth, &TForm::SetClientWidth)
          .Prop("ClientHeight", &TForm::GetClientHeight, &TForm::SetClientHeight);
  return info;
}

TForm::~TForm() {
  const TFreeScope freeing;
  // Freed by its owner before a pending Release ran: that release is void.
  if (FReleaseSource) g_source_remove(FReleaseSource);
  if (FSizeSource) g_source_remove(FSizeSource);
  // The controls are freed later by the owner: they leave the form while
  // its window still exists.
  while (FClient->ControlCount() > 0)
    FClient->GetControl(FClient->ControlCount() - 1)->SetParent(nullptr);
  SetMenu(nullptr);
  if (FIcon) g_object_unref(FIcon);
  HoldFocus(nullptr);
  if (Application && Application->MainForm() == this) Application->Terminate();
  if (FWindow) gtk_widget_destroy(FWindow);
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::DoActivate() {
  if (OnActivate) OnActivate(this);
}

void TForm::DoDestroy() {
  if (FDestroyed) return;
  FDestroyed = true;
  if (OnDestroy) OnDestroy(this);
}

void TForm::SetCaption(const std::string& caption) {
  FCaption = caption;
  if (FWindow) gtk_window_set_title(GTK_WINDOW(FWindow), ValidUTF8(caption).c_str());
}

bool TForm::LoadIconFromFile(const std::string& fileName) {
  // A pipe or a device named as the icon would hold the loader for good.
  if (CheckFileKind(fileName, kImageFileLimit) != TFileReadFault::None) return false;
  GdkPixbuf* icon = gdk_pixbuf_new_from_file(fileName.c_str(), nullptr);
  if (!icon) return false;
  if (FIcon) g_object_unref(FIcon);
  FIcon = icon;
  FIconFile = fileName;
  if (FWindow) gtk_window_set_icon(GTK_WINDOW(FWindow), FIcon);
  return true;
}

void TForm::SetBounds(int left, int top, int width, int height) {
  FPosition = poDesigned;
  MoveTo(left, top);
  SetClientSize(width, height);
}

void TForm::MoveTo(int left, int top) {
  FLeft = left;
  FTop = top;
  if (!FWindow) return;
  gtk_window_move(GTK_WINDOW(FWindow), left, top);
  // GTK keeps a hidden window's new place for its next map, yet may map a
  // window that was shown before where it last was, and move it only after:
  // the window would open where it was and jump. Its X window is moved now,
  // so that it shows where it belongs from its first frame.
  if (gtk_widget_get_realized(FWindow) && !gtk_widget_get_visible(FWindow))
    gdk_window_move(gtk_widget_get_window(FWindow), left, top);
}

namespace {

// A form's outer rectangle while it is on the screen; empty otherwise.
TScreenRect ShownRect(TForm* Form) {
  GdkRectangle outer;
  int frameW = 0, frameH = 0;
  if (!Form || !Form->HandleAllocated() || !OuterRect(Form->Handle(), outer, frameW, frameH))
    return {};
  return ScreenRectOf(outer);
}

// The window manager's frame around the window: its own once shown, else
// that of the main form, which tells how large the manager makes one.
void FrameOf(GtkWidget* Window, int& FrameW, int& FrameH) {
  GdkRectangle outer;
  if (OuterRect(Window, outer, FrameW, FrameH)) return;
  TForm* mainForm = Application ? Application->MainForm() : nullptr;
  if (mainForm && mainForm->HandleAllocated() &&
      OuterRect(mainForm->Handle(), outer, FrameW, FrameH))
    return;
  FrameW = FrameH = 0;
}

// The work area of the monitor that holds the shown window's centre (of the
// nearest monitor where none does, as when its own went), else of the
// primary monitor; empty without a display.
TScreenRect WorkAreaOf(GtkWidget* Window) {
  const std::vector<TMonitorArea> monitors = Monitors();
  GdkRectangle outer;
  int frameW = 0, frameH = 0;
  const TMonitorArea* monitor = nullptr;
  if (OuterRect(Window, outer, frameW, frameH))
    monitor = MonitorAt(monitors, outer.x + outer.width / 2, outer.y + outer.height / 2);
  for (const TMonitorArea& m : monitors)
    if (!monitor && m.Primary) monitor = &m;
  if (!monitor && !monitors.empty()) monitor = &monitors.front();
  return monitor ? monitor->Work : TScreenRect{};
}

// The scrolled window that holds the control area, where it has one.
GtkWidget* ScrollerAround(GtkWidget* Area) {
  GtkWidget* viewport = Area ? gtk_widget_get_parent(Area) : nullptr;
  if (!viewport || !GTK_IS_VIEWPORT(viewport)) return nullptr;
  return gtk_widget_get_parent(viewport);
}

// Puts the control area into a scrolled window in its place in the box.
GtkWidget* WrapInScroller(GtkWidget* Box, GtkWidget* Area) {
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_AUTOMATIC,
                                 GTK_POLICY_AUTOMATIC);
  // Scroll bars that always show tell that the window holds more. The wheel
  // scrolls the window over them and over content that does not take the
  // wheel itself (a page's list and a drop-down box do).
  gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(scroller), FALSE);
  GtkWidget* viewport = gtk_viewport_new(nullptr, nullptr);
  gtk_viewport_set_shadow_type(GTK_VIEWPORT(viewport), GTK_SHADOW_NONE);
  g_object_ref(Area);
  gtk_container_remove(GTK_CONTAINER(Box), Area);
  gtk_container_add(GTK_CONTAINER(viewport), Area);
  g_object_unref(Area);
  gtk_container_add(GTK_CONTAINER(scroller), viewport);
  gtk_box_pack_start(GTK_BOX(Box), scroller, TRUE, TRUE, 0);
  if (gtk_widget_get_visible(Area)) {
    gtk_widget_show(viewport);
    gtk_widget_show(scroller);
  }
  return scroller;
}

// The room a fixed-size form's control area is shown in: its client size, or
// less where the window with its menu bar and frame would be larger than the
// work area of its monitor. There the control area scrolls within that room,
// so that every control can still be reached on a small screen (Framed: the
// window manager draws a frame around it); a window that fits keeps its
// control area as it is. True when the area scrolls.
bool FitControlArea(GtkWidget* Window, bool Framed, GtkWidget* Box, GtkWidget* Area, int Width,
                    int Height, int MenuHeight, int& ShownW, int& ShownH) {
  ShownW = Width;
  ShownH = Height;
  if (!Area) return false;
  int frameW = 0, frameH = 0;
  if (Framed) FrameOf(Window, frameW, frameH);
  if (const TScreenRect work = WorkAreaOf(Window); !work.Empty()) {
    // A few rows stay however small the screen, so the scroll bars fit.
    constexpr int kLeast = 64;
    ShownW = std::min(Width, std::max(work.Width - frameW, kLeast));
    ShownH = std::min(Height, std::max(work.Height - frameH - MenuHeight, kLeast));
  }
  GtkWidget* scroller = ScrollerAround(Area);
  if (!scroller && ShownW == Width && ShownH == Height) return false;
  if (!scroller) scroller = WrapInScroller(Box, Area);
  // A bar takes room beside the view: where the room allows, the window
  // grows by it, so that only the side that lacks room scrolls.
  if (const TScreenRect work = WorkAreaOf(Window); !work.Empty()) {
    GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(scroller);
    int barW = 0, barH = 0;
    gtk_widget_get_preferred_width(gtk_scrolled_window_get_vscrollbar(scrolled), nullptr, &barW);
    gtk_widget_get_preferred_height(gtk_scrolled_window_get_hscrollbar(scrolled), nullptr, &barH);
    if (ShownH < Height) ShownW = std::min(ShownW + barW, std::max(work.Width - frameW, ShownW));
    if (ShownW < Width)
      ShownH = std::min(ShownH + barH, std::max(work.Height - frameH - MenuHeight, ShownH));
  }
  gtk_widget_set_size_request(scroller, ShownW, ShownH);
  return true;
}

}  // namespace

void ScreenWorkArea(int& Width, int& Height) {
  TWindowRequest main;
  main.Centred = true;
  main.Owner = ShownRect(Application ? Application->MainForm() : nullptr);
  const std::vector<TMonitorArea> monitors = Monitors();
  const TMonitorArea* monitor = MonitorOf(monitors, main);
  Width = monitor ? monitor->Work.Width : 0;
  Height = monitor ? monitor->Work.Height : 0;
}

void TForm::ApplyPosition() {
  if (!FWindow || gtk_widget_get_visible(FWindow)) return;
  TForm* over = nullptr;
  if (FPosition == poMainFormCenter && Application) over = Application->MainForm();
  if (FPosition == poOwnerFormCenter) over = dynamic_cast<TForm*>(GetOwner());
  if (over == this) over = nullptr;
  if (over && over->FWindow)
    gtk_window_set_transient_for(GTK_WINDOW(FWindow), GTK_WINDOW(over->FWindow));
  int menuHeight = 0;
  if (FMenuBar) gtk_widget_get_preferred_height(FMenuBar, nullptr, &menuHeight);
  int shownW = FClientWidth, shownH = FClientHeight;
  if (FBorderStyle != bsSizeable)
    FitControlArea(FWindow, FBorderStyle != bsNone, FClientBox, FControlArea, FClientWidth,
                   FClientHeight, menuHeight, shownW, shownH);
  TWindowRequest request;
  request.Width = shownW;
  request.Height = shownH + menuHeight;
  request.X = FLeft;
  request.Y = FTop;
  request.Centred = FPosition != poDesigned;
  GdkRectangle outer;
  int frameW = 0, frameH = 0;
  if (over && OuterRect(over->FWindow, outer, frameW, frameH)) {
    request.Over = ScreenRectOf(outer);
  } else {
    // The main form's frame tells how large the window manager makes one.
    TForm* mainForm = Application ? Application->MainForm() : nullptr;
    if (!mainForm || mainForm == this || !OuterRect(mainForm->FWindow, outer, frameW, frameH))
      frameW = frameH = 0;
  }
  // A decorated window gets a frame like the one it is centred on.
  if (FBorderStyle != bsNone) {
    request.Width += frameW;
    request.Height += frameH;
  }
  // It belongs to the monitor of the form it is centred on, else of the
  // form that owns it, where that form is on the screen.
  request.Owner = request.Over;
  if (auto* owner = dynamic_cast<TForm*>(GetOwner()); request.Owner.Empty() && owner != this)
    request.Owner = ShownRect(owner);
  int x = FLeft, y = FTop;
  PlaceWindow(Monitors(), request, x, y);
  if (x == FLeft && y == FTop && FPosition == poDesigned) return;
  MoveTo(x, y);
  // A window manager may map a window shown again where it was before: the
  // place is asked for again once the window is on the screen.
  FPlaceOnMap = true;
}

int TForm::OnMapEvent(GtkWidget*, void*, void* self) {
  auto* form = static_cast<TForm*>(self);
  form->FAwaitingMap = false;
  // The frame the window manager gave is known now: a window it makes too
  // large for the screen shows less of its control area.
  // GTK makes a window that cannot be resized smaller only when asked
  // outside its layout.
  int shownW = 0, shownH = 0;
  if (form->FBorderStyle != bsSizeable && !form->FSizeSource &&
      FitControlArea(form->FWindow, form->FBorderStyle != bsNone, form->FClientBox,
                     form->FControlArea, form->FClientWidth, form->FClientHeight, form->FMenuHeight,
                     shownW, shownH))
    form->ApplySizeWhenIdle();
  if (!form->FPlaceOnMap) return FALSE;
  form->FPlaceOnMap = false;
  int x = 0, y = 0;
  gtk_window_get_position(GTK_WINDOW(form->FWindow), &x, &y);
  if (x == form->FLeft && y == form->FTop) return FALSE;
  form->FMoveAwaited = true;
  gtk_window_move(GTK_WINDOW(form->FWindow), form->FLeft, form->FTop);
  return FALSE;
}

// The window manager has moved the window where the map asked it to.
int TForm::OnConfigureEvent(GtkWidget*, void*, void* self) {
  auto* form = static_cast<TForm*>(self);
  NoteWindowPlace(form->FWindow);
  if (!form->FMoveAwaited) return FALSE;
  int x = 0, y = 0;
  gtk_window_get_position(GTK_WINDOW(form->FWindow), &x, &y);
  if (x == form->FLeft && y == form->FTop) form->FMoveAwaited = false;
  return FALSE;
}

// A fixed-size window shows its control area whole where the work area now
// has the room and scrolls it where not (FitControlArea, through ApplySize);
// a sizeable one is made smaller where it is larger than the work area.
// Either is then moved within the work area. A maximized or minimized window
// is the window manager's.
void TForm::FitToScreen() {
  if (!FWindow || !gtk_widget_get_visible(FWindow) || FWindowState != wsNormal) return;
  GdkRectangle outer;
  int frameW = 0, frameH = 0;
  if (!OuterRect(FWindow, outer, frameW, frameH)) return;
  int width = outer.width, height = outer.height;
  if (FBorderStyle != bsSizeable && FBorderStyle != bsNone) {
    ApplySize();
    GtkRequisition size;
    gtk_widget_get_preferred_size(FWindow, &size, nullptr);
    width = size.width + frameW;
    height = size.height + frameH;
  }
  const TScreenRect fitted = KeepShownWindowOnScreen(FWindow, width, height);
  if (fitted.Empty()) return;
  FLeft = fitted.X;
  FTop = fitted.Y;
}

// On the screen once X has mapped it (the window manager maps a window once
// it has framed and placed it), and where it stays once the place asked for
// on the map is answered. GDK's own state of the window may still tell of
// the hide before the show; the map event of this show is what counts.
bool TForm::Unplaced() const {
  if (!FVisible || !FWindow || !gtk_widget_get_visible(FWindow)) return false;
  return FAwaitingMap || FMoveAwaited;
}

void TForm::WaitPlaced(int MaxMs) {
  if (!Unplaced()) return;
  bool late = false;
  const guint timer = g_timeout_add(
      guint(std::max(MaxMs, 0)),
      +[](gpointer late) -> gboolean {
        *static_cast<bool*>(late) = true;
        return G_SOURCE_REMOVE;
      },
      &late);
  while (Unplaced() && !late) g_main_context_iteration(nullptr, TRUE);
  if (!late) g_source_remove(timer);
  // A window manager that keeps the window elsewhere, or unmapped (shown
  // minimised), has the last word: where the window is now is where it stays.
  FAwaitingMap = FMoveAwaited = false;
}

void TForm::SetClientSize(int width, int height) {
  FClientWidth = width;
  FClientHeight = height;
  ApplySize();
  // Without an allocated control area the controls follow the client size;
  // with one, they follow its allocation.
  if (!FControlArea || !gtk_widget_get_realized(FControlArea))
    FClient->SetBounds(0, 0, width, height);
}

GtkWidget* TForm::ControlArea() {
  if (FControlArea) return FControlArea;
  Handle();
  // Making the window may have made the area already (for the controls).
  if (FControlArea) return FControlArea;
  FControlArea = NewControlArea(this);
  gtk_box_pack_start(GTK_BOX(FClientBox), FControlArea, TRUE, TRUE, 0);
  g_signal_connect(FControlArea, "destroy", G_CALLBACK((Guarded<[](GtkWidget*, void* self) {
                     static_cast<TForm*>(self)->FControlArea = nullptr;
                   }>())),
                   this);
  if (FVisible) gtk_widget_show(FControlArea);
  ApplySize();
  return FControlArea;
}

void TForm::ClientScreenOrigin(int& X, int& Y) {
  WaitPlaced();
  if (FControlArea && WidgetScreenOrigin(FControlArea, X, Y)) return;
  X = FLeft;
  Y = FTop;
  if (FWindow) gtk_window_get_position(GTK_WINDOW(FWindow), &X, &Y);
}

namespace {

// Room kept round a control scrolled into view: its focus ring shows too.
constexpr int kShownMargin = 8;

// Where Start .. Start + Length is not shown whole, scrolls the adjustment as
// little as it takes to show it with a margin round it (its start where the
// page is shorter).
void ShowRange(GtkAdjustment* Adjustment, double Start, double Length) {
  const double value = gtk_adjustment_get_value(Adjustment);
  const double page = gtk_adjustment_get_page_size(Adjustment);
  if (Start >= value && Start + Length <= value + page) return;
  const double shift =
      InViewShift(Start - kShownMargin, Start + Length + kShownMargin, value, value + page);
  gtk_adjustment_set_value(Adjustment, value - shift);
}

}  // namespace

void TForm::ScrollIntoView(GtkWidget* Widget, int X, int Y, int Width, int Height) {
  GtkWidget* scroller = ScrollerAround(FControlArea);
  if (!scroller || !Widget || !gtk_widget_get_realized(Widget)) return;
  int x = 0, y = 0;
  if (!gtk_widget_translate_coordinates(Widget, FControlArea, X, Y, &x, &y)) return;
  GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(scroller);
  ShowRange(gtk_scrolled_window_get_hadjustment(scrolled), x, Width);
  ShowRange(gtk_scrolled_window_get_vadjustment(scrolled), y, Height);
}

void TForm::AreaAllocated(int width, int height) { FClient->SetBounds(0, 0, width, height); }

void TForm::GetChildren(const TGetChildProc& Proc, TComponent*) {
  for (int i = 0; i < FClient->ControlCount(); ++i) Proc(FClient->GetControl(i));
}

// The window's content is the menu bar plus the client area, so the window is
// the menu bar's height taller than the client area, whatever height the menu
// bar has in the current language. A fixed-size window takes the size of its
// content, so there the client area asks for exactly the client size (the
// control area when the form has one, else the whole box less the menu bar).
void TForm::ApplySize() {
  if (!FWindow) return;
  int menuHeight = 0;
  if (FMenuBar) gtk_widget_get_preferred_height(FMenuBar, nullptr, &menuHeight);
  FMenuHeight = menuHeight;
  const int height = FClientHeight + menuHeight;
  const bool fixed = FBorderStyle != bsSizeable;
  gtk_widget_set_size_request(FClientBox, fixed && !FControlArea ? FClientWidth : -1,
                              fixed && !FControlArea ? height : -1);
  if (FControlArea)
    gtk_widget_set_size_request(FControlArea, fixed ? FClientWidth : -1,
                                fixed ? FClientHeight : -1);
  int shownW = FClientWidth, shownH = FClientHeight;
  if (fixed)
    FitControlArea(FWindow, FBorderStyle != bsNone, FClientBox, FControlArea, FClientWidth,
                   FClientHeight, menuHeight, shownW, shownH);
  gtk_window_set_default_size(GTK_WINDOW(FWindow), shownW, shownH + menuHeight);
  gtk_window_resize(GTK_WINDOW(FWindow), shownW, shownH + menuHeight);
}

void TForm::ApplySizeWhenIdle() {
  if (FSizeSource) return;
  FSizeSource = g_idle_add(Guarded<[](gpointer data) -> gboolean {
                             auto* form = static_cast<TForm*>(data);
                             form->FSizeSource = 0;
                             form->ApplySize();
                             return G_SOURCE_REMOVE;
                           }>(),
                           this);
}

// The menu bar's height follows its captions (another language, another
// font): the window takes the new height, so the client area keeps its size.
// GTK makes a window taller on its own but never shorter.
void TForm::OnMenuBarAllocate(GtkWidget* bar, void*, void* self) {
  auto* form = static_cast<TForm*>(self);
  int height = 0;
  gtk_widget_get_preferred_height(bar, nullptr, &height);
  if (height == form->FMenuHeight) return;
  form->FMenuHeight = height;
  form->ApplySizeWhenIdle();
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  if (FBorderStyle == style) return;
  FBorderStyle = style;
  ApplyBorderStyle();
  ApplySize();
}

void TForm::ApplyBorderStyle() {
  if (!FWindow) return;
  GtkWindow* window = GTK_WINDOW(FWindow);
  gtk_window_set_decorated(window, FBorderStyle != bsNone);
  gtk_window_set_resizable(window, FBorderStyle == bsSizeable);
  gtk_window_set_type_hint(
      window, FBorderStyle == bsDialog ? GDK_WINDOW_TYPE_HINT_DIALOG : GDK_WINDOW_TYPE_HINT_NORMAL);
  ApplyFrameFunctions();
}

// A window that cannot be resized tells the window manager so through its
// frame hints: without them a manager may still draw a maximize button that
// does nothing. The hints lie on the window system's window, so they are set
// again when it is made.
void TForm::ApplyFrameFunctions() {
  GdkWindow* window = FWindow ? gtk_widget_get_window(FWindow) : nullptr;
  if (!window || FBorderStyle == bsNone) return;
  const bool fixed = FBorderStyle != bsSizeable;
  gdk_window_set_decorations(window, fixed ? GdkWMDecoration(GDK_DECOR_BORDER | GDK_DECOR_TITLE |
                                                             GDK_DECOR_MENU | GDK_DECOR_MINIMIZE)
                                           : GDK_DECOR_ALL);
  gdk_window_set_functions(
      window,
      fixed ? GdkWMFunction(GDK_FUNC_MOVE | GDK_FUNC_MINIMIZE | GDK_FUNC_CLOSE) : GDK_FUNC_ALL);
}

// GTK takes the keyboard from the control that has it as the window goes
// insensitive; enabled again, the window gives it back to that control, so
// that keys reach it without a click (the control an operation focused while
// the window was disabled included).
void TForm::SetEnabled(bool enabled) {
  FEnabled = enabled;
  if (!FWindow) return;
  GtkWindow* window = GTK_WINDOW(FWindow);
  if (!enabled && gtk_widget_is_sensitive(FWindow)) HoldFocus(gtk_window_get_focus(window));
  gtk_widget_set_sensitive(FWindow, enabled);
  if (!enabled || !FHeldFocus) return;
  GtkWidget* focus = FHeldFocus;
  HoldFocus(nullptr);
  if (!gtk_window_get_focus(window) && gtk_widget_get_toplevel(focus) == FWindow &&
      gtk_widget_is_visible(focus) && gtk_widget_is_sensitive(focus) &&
      gtk_widget_get_can_focus(focus))
    gtk_widget_grab_focus(focus);
}

void TForm::HoldFocus(GtkWidget* focus) {
  if (FHeldFocus) g_object_remove_weak_pointer(G_OBJECT(FHeldFocus), (gpointer*)&FHeldFocus);
  FHeldFocus = focus;
  if (FHeldFocus) g_object_add_weak_pointer(G_OBJECT(FHeldFocus), (gpointer*)&FHeldFocus);
}

void TForm::SetMenu(TMainMenu* menu) {
  if (menu == FMenu) return;
  if (FMenu) FMenu->FForm = nullptr;
  if (FMenuBar) gtk_widget_destroy(FMenuBar);
  FMenuBar = nullptr;
  FMenu = menu;
  if (!menu) {
    ApplySize();
    return;
  }
  if (menu->FForm) menu->FForm->SetMenu(nullptr);
  menu->FForm = this;
  if (FWindow) {
    FMenuBar = menu->CreateMenuBar();
    g_signal_connect(FMenuBar, "size-allocate", G_CALLBACK(Guarded<OnMenuBarAllocate>()), this);
    gtk_box_pack_start(GTK_BOX(FClientBox), FMenuBar, FALSE, FALSE, 0);
    gtk_box_reorder_child(GTK_BOX(FClientBox), FMenuBar, 0);
    gtk_widget_show(FMenuBar);
    ApplySize();
  }
}

void TForm::MenuDestroyed() {
  FMenu = nullptr;
  FMenuBar = nullptr;
  ApplySize();
}

GtkWidget* TForm::Handle() {
  if (!FWindow) CreateHandle();
  return FWindow;
}

GtkWidget* TForm::ClientBox() {
  Handle();
  return FClientBox;
}

void TForm::CreateHandle() {
  Application->Initialize();
  FWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  SetScreenFit(FWindow, [this] { FitToScreen(); });
  UseFaceScheme(FWindow);
  gtk_window_set_title(GTK_WINDOW(FWindow), ValidUTF8(FCaption).c_str());
  if (FIcon) gtk_window_set_icon(GTK_WINDOW(FWindow), FIcon);
  gtk_window_move(GTK_WINDOW(FWindow), FLeft, FTop);
  gtk_widget_set_sensitive(FWindow, FEnabled);
  FClientBox = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(FWindow), FClientBox);
  g_signal_connect(FWindow, "delete-event", G_CALLBACK((Guarded<OnDeleteEvent, TRUE>())), this);
  g_signal_connect(FWindow, "focus-in-event", G_CALLBACK(Guarded<OnFocusIn>()), this);
  g_signal_connect_after(FWindow, "focus-out-event", G_CALLBACK(Guarded<OnFocusOut>()), this);
  g_signal_connect(FWindow, "map-event", G_CALLBACK(Guarded<OnMapEvent>()), this);
  g_signal_connect(FWindow, "configure-event", G_CALLBACK(Guarded<OnConfigureEvent>()), this);
  g_signal_connect(FWindow, "key-press-event", G_CALLBACK((Guarded<OnMenuKey, TRUE>())), this);
  g_signal_connect_after(FWindow, "key-press-event", G_CALLBACK((Guarded<OnUnusedKey, TRUE>())),
                         this);
  g_signal_connect(FWindow, "window-state-event", G_CALLBACK(Guarded<OnWindowStateEvent>()), this);
  g_signal_connect_after(FWindow, "realize", G_CALLBACK((Guarded<[](GtkWidget*, void* self) {
                           static_cast<TForm*>(self)->ApplyFrameFunctions();
                         }>())),
                         this);
  if (FMenu) {
    // Shown anew now that the window exists; the menu stays this form's.
    TMainMenu* menu = FMenu;
    FMenu = nullptr;
    menu->FForm = nullptr;
    SetMenu(menu);
  }
  ApplyBorderStyle();
  ApplySize();
  ApplyWindowState();
  if (FClient->ControlCount() == 0) return;
  ControlArea();
  for (int i = 0; i < FClient->ControlCount(); ++i)
    if (auto* control = dynamic_cast<TWinControl*>(FClient->GetControl(i))) control->Handle();
}

void TForm::SetWindowState(TWindowState state) {
  if (state == FWindowState) return;
  FWindowState = state;
  ApplyWindowState();
}

void TForm::ApplyWindowState() {
  if (!FWindow) return;
  GtkWindow* window = GTK_WINDOW(FWindow);
  switch (FWindowState) {
    case wsMaximized:
      gtk_window_deiconify(window);
      gtk_window_maximize(window);
      break;
    case wsMinimized:
      gtk_window_iconify(window);
      break;
    case wsNormal:
      gtk_window_deiconify(window);
      gtk_window_unmaximize(window);
      break;
  }
}

int TForm::OnWindowStateEvent(GtkWidget*, GdkEventWindowState* event, void* self) {
  auto* form = static_cast<TForm*>(self);
  const GdkWindowState state = event->new_window_state;
  if (state & GDK_WINDOW_STATE_ICONIFIED)
    form->FWindowState = wsMinimized;
  else if (state & GDK_WINDOW_STATE_MAXIMIZED)
    form->FWindowState = wsMaximized;
  else
    form->FWindowState = wsNormal;
  return FALSE;
}

// The form decides what closing means: the event is handled (TRUE), a
// failing close included (Guarded's answer).
int TForm::OnDeleteEvent(GtkWidget*, void*, void* self) {
  static_cast<TForm*>(self)->Close();
  return TRUE;
}

// A key that is the short-cut of an enabled menu item clicks it before any
// control of the window sees the key.
int TForm::OnMenuKey(GtkWidget*, GdkEventKey* event, void* self) {
  auto* form = static_cast<TForm*>(self);
  if (!form->FMenu) return FALSE;
  const int shortCut = ShortCutOfKey(ShortCutKeyValOfEvent(event), event->state);
  TMenuItem* item = form->FMenu->Items()->FindShortCut(shortCut);
  if (!item) return FALSE;
  item->Click();
  return TRUE;
}

// Esc that no control of a modal window used (the keyboard on a text view,
// say) closes the window, as Esc does wherever the keyboard stands.
int TForm::OnUnusedKey(GtkWidget*, GdkEventKey* event, void* self) {
  auto* form = static_cast<TForm*>(self);
  if (event->keyval != GDK_KEY_Escape || !form->FInModal) return FALSE;
  form->Close();
  return TRUE;
}

int TForm::OnFocusIn(GtkWidget*, void*, void* self) {
  static_cast<TForm*>(self)->DoActivate();
  return FALSE;
}

// After GTK's own handling, which gives the window its backdrop look.
int TForm::OnFocusOut(GtkWidget* window, void*, void* self) {
  if (static_cast<TForm*>(self)->FActiveLookHolds > 0)
    gtk_widget_unset_state_flags(window, GTK_STATE_FLAG_BACKDROP);
  return FALSE;
}

void TForm::HoldActiveLook(bool Hold) {
  FActiveLookHolds += Hold ? 1 : -1;
  if (Hold && FWindow) gtk_widget_unset_state_flags(FWindow, GTK_STATE_FLAG_BACKDROP);
}

void TForm::Show() {
  GtkWidget* window = Handle();
  const bool wasVisible = FVisible;
  FVisible = true;
  ApplyPosition();
  if (!gtk_widget_get_visible(window)) {
    // A window hidden a moment ago may still be in the window manager's hands.
    WaitWindowWithdrawn(window, kWindowManagerLetGo);
    FAwaitingMap = true;
  }
  gtk_widget_show_all(window);
  gtk_window_present(GTK_WINDOW(window));
  if (!wasVisible && OnShow) OnShow(this);
  if (!wasVisible) FocusFirstControl();
}

// GTK gave the keyboard to the first control that could take it as the
// window showed; OnShow may have made that one take none (a chart that
// answers no keys), or none was found: the first control that takes keys
// now gets it, so that the keyboard works the window from the start.
void TForm::FocusFirstControl() {
  if (!FWindow) return;
  GtkWindow* window = GTK_WINDOW(FWindow);
  GtkWidget* focus = gtk_window_get_focus(window);
  if (focus && gtk_widget_get_can_focus(focus) && gtk_widget_is_visible(focus) &&
      gtk_widget_is_sensitive(focus))
    return;
  gtk_window_set_focus(window, nullptr);
  gtk_widget_child_focus(FWindow, GTK_DIR_TAB_FORWARD);
}

void TForm::Hide() {
  if (FWindow) gtk_widget_hide(FWindow);
  FVisible = false;
  FAwaitingMap = FMoveAwaited = false;
}

void TForm::Close() {
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (action == caNone) return;
  if (FInModal) {
    if (FModalResult == mrNone) FModalResult = mrCancel;
    return;  // the modal loop hides the form
  }
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  if (action == caFree)
    Release();
  else if (action == caMinimize && FWindow)
    gtk_window_iconify(GTK_WINDOW(FWindow));
  else
    Hide();
}

void TForm::Release() {
  Hide();
  if (FReleaseSource) return;
  FReleaseSource = g_idle_add(Guarded<[](gpointer self) -> gboolean {
                                auto* form = static_cast<TForm*>(self);
                                form->FReleaseSource = 0;
                                delete form;
                                return G_SOURCE_REMOVE;
                              }>(),
                              this);
}

int TForm::ShowModal() {
  FModalResult = mrNone;
  TForm* owner = Application ? Application->MainForm() : nullptr;
  if (owner && owner != this && owner->HandleAllocated())
    gtk_window_set_transient_for(GTK_WINDOW(Handle()), GTK_WINDOW(owner->FWindow));
  Show();
  gtk_window_set_modal(GTK_WINDOW(FWindow), TRUE);
  FInModal = true;
  while (FModalResult == mrNone && !Application->Terminated()) {
    Application->HandleMessage();
    if (!FVisible && FModalResult == mrNone) FModalResult = mrCancel;
  }
  if (FModalResult == mrNone) FModalResult = mrCancel;
  FInModal = false;
  gtk_window_set_modal(GTK_WINDOW(FWindow), FALSE);
  Hide();
  return FModalResult;
}
