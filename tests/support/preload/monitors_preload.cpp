// Loaded ahead of libXrandr (LD_PRELOAD), this library lets GDK see every
// monitor the X server lists. A monitor set up on the server without an
// output of its own (`XRRSetMonitor`, as `xrandr --setmonitor NAME GEOMETRY
// none` does: the way to have two monitors on one Xvfb screen, whose RandR
// has one output) is skipped by GDK, which takes a monitor only through its
// output. Here each such monitor gets a made-up output, which the output
// calls GDK makes answer as the screen's real one, renamed; the monitors'
// rectangles stay the server's, as the window manager sees them too.

#include <X11/extensions/Xrandr.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace {

// The made-up outputs lie at the top of the X resource numbers, in the
// range of the client the server hands out last.
constexpr RROutput kMadeUpOutput = 0x1ff00000;
constexpr int kMostMonitors = 16;
RROutput gRealOutput = 0;

bool MadeUp(RROutput Output) {
  return gRealOutput && Output >= kMadeUpOutput && Output < kMadeUpOutput + kMostMonitors;
}

template <class F>
F Next(const char* Name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, Name));
}

// The first output a monitor of the list has; 0 when none has one.
RROutput FirstOutput(const XRRMonitorInfo* Monitors, int Count) {
  for (int i = 0; i < Count; ++i)
    if (Monitors[i].noutput > 0) return Monitors[i].outputs[0];
  return 0;
}

}  // namespace

extern "C" {

XRRMonitorInfo* XRRGetMonitors(Display* Dpy, Window Win, Bool GetActive, int* Count) {
  static const auto next =
      Next<XRRMonitorInfo* (*)(Display*, Window, Bool, int*)>("XRRGetMonitors");
  XRRMonitorInfo* real = next(Dpy, Win, GetActive, Count);
  if (!real || *Count < 1 || *Count > kMostMonitors) return real;
  const RROutput first = FirstOutput(real, *Count);
  if (!first) return real;
  gRealOutput = first;
  const int n = *Count;
  int outputs = 0;
  for (int i = 0; i < n; ++i) outputs += real[i].noutput > 0 ? real[i].noutput : 1;
  // One block, as libXrandr makes it, so that XRRFreeMonitors frees it.
  auto* made = static_cast<XRRMonitorInfo*>(
      std::calloc(1, n * sizeof(XRRMonitorInfo) + outputs * sizeof(RROutput)));
  if (!made) return real;
  auto* list = reinterpret_cast<RROutput*>(made + n);
  for (int i = 0; i < n; ++i) {
    made[i] = real[i];
    made[i].outputs = list;
    if (real[i].noutput > 0) {
      std::memcpy(list, real[i].outputs, real[i].noutput * sizeof(RROutput));
    } else {
      list[0] = kMadeUpOutput + i;
      made[i].noutput = 1;
    }
    list += made[i].noutput;
  }
  XRRFreeMonitors(real);
  return made;
}

XRROutputInfo* XRRGetOutputInfo(Display* Dpy, XRRScreenResources* Resources, RROutput Output) {
  static const auto next =
      Next<XRROutputInfo* (*)(Display*, XRRScreenResources*, RROutput)>("XRRGetOutputInfo");
  if (!MadeUp(Output)) return next(Dpy, Resources, Output);
  XRROutputInfo* info = next(Dpy, Resources, gRealOutput);
  // The real output's name, its last letter a letter of its own ("scree" + B ...).
  if (info && info->nameLen > 0)
    info->name[info->nameLen - 1] = char('A' + (Output - kMadeUpOutput));
  return info;
}

int XRRGetOutputProperty(Display* Dpy, RROutput Output, Atom Property, long Offset, long Length,
                         Bool Delete, Bool Pending, Atom ReqType, Atom* ActualType,
                         int* ActualFormat, unsigned long* NItems, unsigned long* BytesAfter,
                         unsigned char** Prop) {
  static const auto next =
      Next<int (*)(Display*, RROutput, Atom, long, long, Bool, Bool, Atom, Atom*, int*,
                   unsigned long*, unsigned long*, unsigned char**)>("XRRGetOutputProperty");
  return next(Dpy, MadeUp(Output) ? gRealOutput : Output, Property, Offset, Length, Delete, Pending,
              ReqType, ActualType, ActualFormat, NItems, BytesAfter, Prop);
}

}  // extern "C"
