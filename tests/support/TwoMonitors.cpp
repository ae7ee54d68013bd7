#include "tests/support/TwoMonitors.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/RunCommand.h"
#include "tests/support/Waits.h"

// Last: Xlib's macros would reach the names above.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#undef Status

namespace {

constexpr char kMonitorsVariable[] = "ESC_TEST_MONITORS";

std::string Quoted(const std::string& Text) { return "'" + Text + "'"; }

// The address sanitizer's run-time library where the program loads it as a
// shared library (GCC's): a library preloaded before it would stop the
// program at its start, so it is preloaded first.
std::string SanitizerRuntime() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const size_t slash = line.find('/');
    if (slash != std::string::npos && line.find("/libasan.so", slash) != std::string::npos)
      return line.substr(slash);
  }
  return {};
}

std::string ThisProgram() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, size_t(n)) : std::string();
}

// Sets up the monitors on the X server of DISPLAY: the first one holds the
// screen's output and is primary, the others have none.
bool SetServerMonitors(int From = 0) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const Window root = DefaultRootWindow(display);
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
  const bool haveOutput = resources && resources->noutput > 0;
  RROutput output = haveOutput ? resources->outputs[0] : 0;
  const TMonitorRect monitors[] = {kLeftMonitor, kRightMonitor};
  for (int i = From; i < 2 && haveOutput; ++i) {
    XRRMonitorInfo* info = XRRAllocateMonitor(display, i == 0 ? 1 : 0);
    const std::string name = "esc-monitor-" + std::to_string(i + 1);
    info->name = XInternAtom(display, name.c_str(), False);
    info->primary = i == 0;
    info->x = monitors[i].X;
    info->y = monitors[i].Y;
    info->width = monitors[i].Width;
    info->height = monitors[i].Height;
    info->mwidth = monitors[i].Width * 254 / 960;  // 96 pixels an inch
    info->mheight = monitors[i].Height * 254 / 960;
    if (i == 0) info->outputs[0] = output;
    XRRSetMonitor(display, root, info);
    XRRFreeMonitors(info);
  }
  if (resources) XRRFreeScreenResources(resources);
  XSync(display, False);
  XCloseDisplay(display);
  return haveOutput;
}

int GdkMonitorCount() {
  GdkDisplay* display = gdk_display_get_default();
  return display ? gdk_display_get_n_monitors(display) : 0;
}

// The run on two monitors sets them up as it starts, before GTK opens the
// display: GDK reads the monitors when it opens it.
const bool kServerMonitorsSet = std::getenv(kMonitorsVariable) && SetServerMonitors();

// In the run on two monitors: checks that GDK sees them.
void TakeTheMonitors() {
  ASSERT_TRUE(kServerMonitorsSet) << "the X server took no monitors";
  if (!gdk_display_get_default()) {
    gdk_set_allowed_backends("x11");
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display";
  }
  ASSERT_TRUE(PumpUntil([] { return GdkMonitorCount() == 2; }, 2500))
      << "GDK sees " << GdkMonitorCount() << " monitors: is the monitor preload loaded?";
}

}  // namespace

bool RunOnTwoMonitors() {
  if (std::getenv(kMonitorsVariable)) {
    TakeTheMonitors();
    return ::testing::Test::HasFatalFailure();
  }
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(test->test_suite_name()) + "." + test->name();
  std::string preload = ESCTOOL_MONITORS_PRELOAD;
  if (const std::string runtime = SanitizerRuntime(); !runtime.empty())
    preload = runtime + ":" + preload;
  // timeout stops the whole process group (the display and its window
  // manager too) when the run hangs.
  const std::string command =
      "timeout -k 10 240 env -u GTEST_SHARD_INDEX -u GTEST_TOTAL_SHARDS "
      "OWN_DISPLAY_SCREEN=2560x1024x24 bash " ESCTOOL_SOURCE_DIR "/scripts/own_display.sh env " +
      std::string(kMonitorsVariable) + "=1 LD_PRELOAD=" + Quoted(preload) + " " +
      Quoted(ThisProgram()) + " --gtest_filter=" + Quoted(name);
  const TRun run = RunCommand(command);
  EXPECT_EQ(run.Status, 0) << "the run on two monitors failed:\n" << run.Output;
  EXPECT_NE(run.Output.find("[  PASSED  ] 1 test."), std::string::npos)
      << "the test did not run on two monitors:\n"
      << run.Output;
  return true;
}

namespace {

bool gRandrFailed = false;

int NoteRandrError(Display*, XErrorEvent*) {
  gRandrFailed = true;
  return 0;
}

// The server's mode of the size, added to the output where it has none.
RRMode ModeOfSize(Display* Dpy, Window Root, XRRScreenResources* Resources, RROutput Output,
                  int Width, int Height) {
  for (int i = 0; i < Resources->nmode; ++i)
    if (int(Resources->modes[i].width) == Width && int(Resources->modes[i].height) == Height) {
      XRRAddOutputMode(Dpy, Output, Resources->modes[i].id);
      return Resources->modes[i].id;
    }
  const std::string name = std::to_string(Width) + "x" + std::to_string(Height);
  XRRModeInfo* info = XRRAllocModeInfo(name.c_str(), int(name.size()));
  info->width = unsigned(Width);
  info->height = unsigned(Height);
  info->hTotal = unsigned(Width) + 160;
  info->vTotal = unsigned(Height) + 30;
  info->dotClock = 60UL * info->hTotal * info->vTotal;
  const RRMode mode = XRRCreateMode(Dpy, Root, info);
  XRRFreeModeInfo(info);
  XRRAddOutputMode(Dpy, Output, mode);
  return mode;
}

}  // namespace

bool SwitchScreenMode(int Width, int Height) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const Window root = DefaultRootWindow(display);
  XRRScreenResources* resources = XRRGetScreenResources(display, root);
  XRROutputInfo* output = resources && resources->noutput > 0
                              ? XRRGetOutputInfo(display, resources, resources->outputs[0])
                              : nullptr;
  bool done = false;
  if (output && output->crtc) {
    gRandrFailed = false;
    XErrorHandler previous = XSetErrorHandler(NoteRandrError);
    RROutput id = resources->outputs[0];
    const RRMode mode = ModeOfSize(display, root, resources, id, Width, Height);
    XSync(display, False);
    // The screen holds the output's picture at every step: larger first
    // when it grows, smaller after when it shrinks.
    const bool grows = Width > DisplayWidth(display, 0) || Height > DisplayHeight(display, 0);
    const int mmW = Width * 254 / 960, mmH = Height * 254 / 960;
    XGrabServer(display);
    if (grows) XRRSetScreenSize(display, root, Width, Height, mmW, mmH);
    XRRSetCrtcConfig(display, resources, output->crtc, CurrentTime, 0, 0, mode, RR_Rotate_0, &id,
                     1);
    if (!grows) XRRSetScreenSize(display, root, Width, Height, mmW, mmH);
    XUngrabServer(display);
    XSync(display, False);
    XSetErrorHandler(previous);
    done = !gRandrFailed;
  }
  if (output) XRRFreeOutputInfo(output);
  if (resources) XRRFreeScreenResources(resources);
  XCloseDisplay(display);
  return done;
}

bool UnplugRightMonitor() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XRRDeleteMonitor(display, DefaultRootWindow(display),
                   XInternAtom(display, "esc-monitor-2", False));
  XSync(display, False);
  XCloseDisplay(display);
  return SwitchScreenMode(kLeftMonitor.Width, kLeftMonitor.Height);
}

bool PlugRightMonitor() {
  return SwitchScreenMode(kRightMonitor.X + kRightMonitor.Width, kLeftMonitor.Height) &&
         SetServerMonitors(1);
}
