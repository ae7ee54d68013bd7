/*
 * Plays the clipboard manager of an X display, on a thread and connection of its own, and reads
 * the clipboard as a pasting program would. When a program asks for its clipboard to be saved, Run
 * converts the text, stores a copy for Stored(), takes over CLIPBOARD and answers later pastes
 * from the kept text. NextEvent drives both the main loop and the wait for a conversion. Only the
 * atomic flags and the locked FStored pass between the threads.
 */
#include "tests/support/ClipboardManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "tests/support/Waits.h"

namespace {

using TSteadyClock = std::chrono::steady_clock;

Atom ManagerAtom(Display* D, const char* Name) { return XInternAtom(D, Name, False); }

// Waits for an event that Wanted picks, at most until Until, handing every
// other event to Other; false when none came in time.
bool NextEvent(Display* D, XEvent& Event, const std::function<bool(const XEvent&)>& Wanted,
               const std::function<void(const XEvent&)>& Other, TSteadyClock::time_point Until) {
  while (TSteadyClock::now() < Until) {
    // The queue is emptied before polling: events Xlib has already read no longer make the socket
    // readable, so poll would sleep over them.
    while (XPending(D) > 0) {
      XNextEvent(D, &Event);
      if (Wanted(Event)) return true;
      if (Other) Other(Event);
    }
    pollfd fd{ConnectionNumber(D), POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(Until - TSteadyClock::now());
    // The wait is held between 0 and 50 ms: 5000 ms left gives 50, 20 gives 20, and -3 gives 0,
    // since a negative timeout would block without end.
    poll(&fd, 1, int(std::min<long long>(std::max<long long>(left.count(), 0), 50)));
  }
  return false;
}

// The text of a property a selection was converted into, deleted afterwards.
std::string TakeProperty(Display* D, Window W, Atom Property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string text;
  // The length counts 4-byte units, so 1 << 20 allows 4 MiB. Text must arrive in format 8;
  // anything else yields an empty string.
  if (XGetWindowProperty(D, W, Property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                         &after, &data) == Success &&
      data && format == 8)
    text.assign(reinterpret_cast<char*>(data), count);
  if (data) XFree(data);
  return text;
}

// Converts CLIPBOARD to UTF8_STRING into a property of W and reads it;
// events that are not the answer go to Other meanwhile.
std::string ConvertClipboard(Display* D, Window W, int Ms,
                             const std::function<void(const XEvent&)>& Other) {
  const Atom clipboard = ManagerAtom(D, "CLIPBOARD");
  const Atom property = ManagerAtom(D, "ESCTOOL_TEST_CLIPBOARD");
  XConvertSelection(D, clipboard, ManagerAtom(D, "UTF8_STRING"), property, W, CurrentTime);
  XFlush(D);
  XEvent event;
  const auto answer = [&](const XEvent& E) {
    return E.type == SelectionNotify && E.xselection.requestor == W &&
           E.xselection.selection == clipboard;
  };
  if (!NextEvent(D, event, answer, Other, TSteadyClock::now() + std::chrono::milliseconds(Ms)))
    return {};
  // The owner refused, or there is none. The caller gets the same empty text as after a timeout.
  if (event.xselection.property == None) return {};
  return TakeProperty(D, W, property);
}

void Notify(Display* D, const XSelectionRequestEvent& Request, Atom Property) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = D;
  reply.xselection.requestor = Request.requestor;
  reply.xselection.selection = Request.selection;
  reply.xselection.target = Request.target;
  reply.xselection.property = Property;
  reply.xselection.time = Request.time;
  XSendEvent(D, Request.requestor, False, NoEventMask, &reply);
  XFlush(D);
}

// The kept text given to a program that pastes: its targets or the text.
void GiveKept(Display* D, const XSelectionRequestEvent& Request, const std::string& Text) {
  const Atom utf8 = ManagerAtom(D, "UTF8_STRING");
  const Atom targets = ManagerAtom(D, "TARGETS");
  // Older clients may leave the property as None; the target's name then serves as the property.
  const Atom property = Request.property != None ? Request.property : Request.target;
  if (Request.target == targets) {
    // Xlib takes format 32 data as an array of longs, which is what Atom is, even where a long has
    // 64 bits.
    const Atom offered[] = {targets, utf8, XA_STRING};
    XChangeProperty(D, Request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered), 3);
  } else if (Request.target == utf8 || Request.target == XA_STRING) {
    XChangeProperty(D, Request.requestor, property, Request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(Text.data()), int(Text.size()));
  } else {
    Notify(D, Request, None);
    return;
  }
  Notify(D, Request, property);
}

}  // namespace

TClipboardManager::TClipboardManager(const std::string& Display)
    : FThread([this, Display] { Run(Display); }) {
  // Its thread owns the selection within 2000 turns of 5 ms (10 s at least).
  TurnUntil([] {}, [this] { return FStarted.load(); }, 2000, std::chrono::milliseconds(5));
}

TClipboardManager::~TClipboardManager() {
  // The flag comes first, or join would wait forever. The loop looks at it about every 50 ms, but
  // a conversion under way can hold it up to 5 seconds longer.
  FStop = true;
  FThread.join();
}

std::string TClipboardManager::Stored() {
  std::lock_guard<std::mutex> hold(FLock);
  return FStored;
}

void TClipboardManager::Run(const std::string& Name) {
  Display* d = XOpenDisplay(Name.empty() ? nullptr : Name.c_str());
  if (!d) {
    // Set on failure too, so that the constructor stops waiting; FReady is left untouched.
    FStarted = true;
    return;
  }
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  const Atom manager = ManagerAtom(d, "CLIPBOARD_MANAGER");
  const Atom clipboard = ManagerAtom(d, "CLIPBOARD");
  const Atom save = ManagerAtom(d, "SAVE_TARGETS");
  XSetSelectionOwner(d, manager, w, CurrentTime);
  // FReady is written before FStarted, so a constructor that sees the start also sees whether the
  // selection was won.
  FReady = XGetSelectionOwner(d, manager) == w;
  FStarted = true;
  std::string kept;
  bool owning = false;
  // A named std::function, because the handler passes itself to ConvertClipboard: requests that
  // arrive during that wait are still answered.
  std::function<void(const XEvent&)> handle = [&](const XEvent& E) {
    if (E.type == SelectionClear && E.xselectionclear.selection == clipboard) owning = false;
    if (E.type != SelectionRequest) return;
    const XSelectionRequestEvent& request = E.xselectionrequest;
    if (request.selection == clipboard && owning) return GiveKept(d, request, kept);
    if (request.selection != manager || request.target != save) return Notify(d, request, None);
    // The program asks to keep its clipboard: its text is read while it
    // still runs, and the clipboard is the manager's from then on.
    kept = ConvertClipboard(d, w, 5000, handle);
    {
      std::lock_guard<std::mutex> hold(FLock);
      FStored = kept;
    }
    // Ownership is taken only after the text is read, as the conversion has to reach the program
    // that still owns the clipboard. The server can refuse, so the owner is asked for again.
    XSetSelectionOwner(d, clipboard, w, CurrentTime);
    owning = XGetSelectionOwner(d, clipboard) == w;
    if (request.property != None)
      XChangeProperty(d, request.requestor, request.property, ManagerAtom(d, "NULL"), 32,
                      PropModeReplace, nullptr, 0);
    // The notice goes last: the program may read the property or exit as soon as it arrives.
    Notify(d, request, request.property);
  };
  XEvent event;
  // Nothing is ever wanted here, so every event goes to the handler and each call ends after about
  // 50 ms to check FStop.
  while (!FStop)
    NextEvent(
        d, event, [](const XEvent&) { return false; }, handle,
        TSteadyClock::now() + std::chrono::milliseconds(50));
  XDestroyWindow(d, w);
  XCloseDisplay(d);
}

std::string ReadClipboardText(const std::string& Name, int Ms) {
  Display* d = XOpenDisplay(Name.empty() ? nullptr : Name.c_str());
  if (!d) return {};
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  const std::string text = ConvertClipboard(d, w, Ms, nullptr);
  XDestroyWindow(d, w);
  XCloseDisplay(d);
  return text;
}
