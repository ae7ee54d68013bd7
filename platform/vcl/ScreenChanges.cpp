#include "platform/vcl/ScreenChanges.h"

#include <gtk/gtk.h>

#include <functional>

#include "platform/rtl/Guarded.h"
#include "platform/rtl/ReportFromLoop.h"
#include "platform/vcl/KeptOnObject.h"

bool OuterRect(GtkWidget* Window, GdkRectangle& Outer, int& FrameW, int& FrameH) {
  GdkWindow* window = Window ? gtk_widget_get_window(Window) : nullptr;
  if (!window || !gtk_widget_get_visible(Window)) return false;
  gdk_window_get_frame_extents(window, &Outer);
  FrameW = Outer.width - gdk_window_get_width(window);
  FrameH = Outer.height - gdk_window_get_height(window);
  return true;
}

TScreenRect ScreenRectOf(const GdkRectangle& R) { return {R.x, R.y, R.width, R.height}; }

std::vector<TMonitorArea> Monitors() {
  std::vector<TMonitorArea> monitors;
  GdkDisplay* display = gdk_display_get_default();
  const int count = display ? gdk_display_get_n_monitors(display) : 0;
  for (int i = 0; i < count; ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    GdkRectangle bounds, work;
    gdk_monitor_get_geometry(monitor, &bounds);
    gdk_monitor_get_workarea(monitor, &work);
    monitors.push_back(
        {ScreenRectOf(bounds), ScreenRectOf(work), bool(gdk_monitor_is_primary(monitor))});
  }
  return monitors;
}

namespace {

// Where a shown window belongs while the screen changes under it: the last
// place it took wholly within the work area while the screen stood still
// (the window manager moves windows of its own accord as the screen
// changes, and may do so before the program learns of the change). A
// window that a smaller screen pushed aside so comes back when the screen
// grows again; one the person moved since belongs where they put it.
struct TScreenPlace {
  int X = 0, Y = 0;  // the outer top left corner
  bool Noted = false;
};

TScreenPlace& ScreenPlaceOf(GtkWidget* Window) {
  return KeptOnObject<TScreenPlace>(Window, "esc-screen-place");
}

// How a window fits itself to the screen, where it does (SetScreenFit).
using TScreenFit = std::function<void()>;
constexpr char kScreenFit[] = "esc-screen-fit";

// The program's windows the screen's changes fit: the shown top-level ones
// (menus and tooltips are the toolkit's own business).
std::vector<GtkWidget*> ShownWindows() {
  std::vector<GtkWidget*> shown;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w; w = w->next) {
    GtkWidget* window = GTK_WIDGET(w->data);
    if (gtk_widget_get_visible(window) &&
        gtk_window_get_window_type(GTK_WINDOW(window)) == GTK_WINDOW_TOPLEVEL)
      shown.push_back(window);
  }
  g_list_free(windows);
  return shown;
}

unsigned gScreenFitSource = 0, gScreenSettledSource = 0;
// The window manager takes a change of the screen too, and may move or size
// the windows after the program did: the windows are fitted once more when
// the changes have been quiet this long.
constexpr unsigned kScreenSettles = 300;

// Every shown window of the program, once the changes of the screen have
// come in: the forms fit themselves, the desktop's own dialogs (message
// boxes, file choosers) are kept within the work area. Menus and tooltips
// are the toolkit's own business.
int FitWindowsToScreen(void*) {
  gScreenFitSource = 0;
  for (GtkWidget* window : ShownWindows()) {
    try {
      if (auto* fit = static_cast<TScreenFit*>(g_object_get_data(G_OBJECT(window), kScreenFit));
          fit && *fit) {
        (*fit)();
        continue;
      }
      GdkRectangle outer;
      int frameW = 0, frameH = 0;
      if (OuterRect(window, outer, frameW, frameH))
        KeepShownWindowOnScreen(window, outer.width, outer.height);
    } catch (...) {
      ReportFromLoop(std::current_exception());
    }
  }
  return G_SOURCE_REMOVE;
}

// A change of the screen comes as several signals (the monitors, the
// screen's size, each work area): the windows are fitted once after all
// that came together, and again once the screen has settled.
void ScreenChanged() {
  if (!gScreenFitSource) gScreenFitSource = g_idle_add(FitWindowsToScreen, nullptr);
  if (gScreenSettledSource) g_source_remove(gScreenSettledSource);
  gScreenSettledSource = g_timeout_add(kScreenSettles, Guarded<[](gpointer) -> gboolean {
                                         gScreenSettledSource = 0;
                                         if (!gScreenFitSource) FitWindowsToScreen(nullptr);
                                         return G_SOURCE_REMOVE;
                                       }>(),
                                       nullptr);
}

void WatchWorkArea(GdkMonitor* Monitor) {
  g_signal_connect(
      Monitor, "notify::workarea",
      G_CALLBACK((Guarded<[](GObject*, GParamSpec*, gpointer) { ScreenChanged(); }>())), nullptr);
}

}  // namespace

TScreenRect KeepShownWindowOnScreen(GtkWidget* Window, int Width, int Height) {
  GdkRectangle outer;
  int frameW = 0, frameH = 0;
  if (!OuterRect(Window, outer, frameW, frameH)) return {};
  const TScreenPlace& place = ScreenPlaceOf(Window);
  const TScreenRect fitted = FitShownWindow(
      Monitors(),
      {place.Noted ? place.X : outer.x, place.Noted ? place.Y : outer.y, Width, Height});
  GtkWindow* window = GTK_WINDOW(Window);
  if (gtk_window_get_resizable(window) && (fitted.Width < Width || fitted.Height < Height))
    gtk_window_resize(window, fitted.Width - frameW, fitted.Height - frameH);
  if (fitted.X != outer.x || fitted.Y != outer.y) gtk_window_move(window, fitted.X, fitted.Y);
  return fitted;
}

void SetScreenFit(GtkWidget* Window, std::function<void()> Fit) {
  KeptOnObject<TScreenFit>(Window, kScreenFit) = std::move(Fit);
}

void NoteWindowPlace(GtkWidget* Window) {
  if (gScreenFitSource || gScreenSettledSource) return;
  GdkRectangle outer;
  int frameW = 0, frameH = 0;
  if (!OuterRect(Window, outer, frameW, frameH)) return;
  const TScreenRect shown = ScreenRectOf(outer);
  const TScreenRect fitted = FitShownWindow(Monitors(), shown);
  if (fitted.X != shown.X || fitted.Y != shown.Y || fitted.Width != shown.Width ||
      fitted.Height != shown.Height)
    return;
  ScreenPlaceOf(Window) = {shown.X, shown.Y, true};
}

// Follows the screen's size (a resolution switched), its monitors (one
// plugged or unplugged) and their work areas (a panel added or moved), once
// a display.
void WatchScreenChanges() {
  GdkDisplay* display = gdk_display_get_default();
  GdkScreen* screen = display ? gdk_display_get_default_screen(display) : nullptr;
  if (!screen || g_object_get_data(G_OBJECT(screen), "esc-watched")) return;
  g_object_set_data(G_OBJECT(screen), "esc-watched", screen);
  for (const char* change : {"size-changed", "monitors-changed"})
    g_signal_connect(screen, change,
                     G_CALLBACK((Guarded<[](GdkScreen*, gpointer) { ScreenChanged(); }>())),
                     nullptr);
  g_signal_connect(display, "monitor-added",
                   G_CALLBACK((Guarded<[](GdkDisplay*, GdkMonitor* monitor, gpointer) {
                     WatchWorkArea(monitor);
                     ScreenChanged();
                   }>())),
                   nullptr);
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
    WatchWorkArea(gdk_display_get_monitor(display, i));
}
