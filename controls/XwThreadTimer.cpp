/*
 * Fires a timer event at steady intervals from a worker thread that sleeps on an event and passes
 * each tick to the GUI thread through Synchronize. Changes to the settings meet in ApplySettings,
 * which creates, ends, suspends or resumes the worker; a new priority goes straight to the thread.
 * A tick travels from Execute through Fire to FireTimer, which runs the handler. Stopping from
 * inside that handler needs a path of its own, because the worker is then blocked on the very call
 * that wants to end it.
 */
#include "controls/XwThreadTimer.h"

#include "controls/XwTimer.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Freeing.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/vcl/Forms.h"

const TClassInfo* TXwThreadTimer::Class() {
  using T = TXwThreadTimer;
  // The defaults must equal the initial values of the fields in the class: a property is written
  // only when it differs from its default, so a mismatch would change a timer on reloading.
  static const TClassInfo* info =
      TClassDecl<T>("TXwThreadTimer", TXwComponent::Class())
          .Prop("Enabled", &T::GetEnabled, &T::SetEnabled)
          .Default(false)
          .Prop("Interval", &T::GetInterval, &T::SetInterval)
          .Default(1000)
          .Prop("KeepAlive", &T::GetKeepAlive, &T::SetKeepAlive)
          .Default(false)
          .Enum("Priority", &T::GetPriority, &T::SetPriority, ThreadPriorityInfo())
          .Default(tpNormal)
          .Event("OnTimer", &T::GetOnTimer, &T::SetOnTimer);
  return info;
}

namespace XwThreadTimer {

TXwTimerThread::TXwTimerThread(TXwThreadTimer* timer)
    : TXwCustomThread(true),
      FInterval(timer->GetInterval()),
      FTimer(timer),
      FPriority(timer->GetPriority()) {
  StoreThreadName(ClassName() + ": " + timer->GetName());
  // Comes last, so that Execute finds the interval, priority and thread name already set.
  Start();
}

TXwTimerThread::~TXwTimerThread() {
  Stop();
  StopAndWaitInFree();
}

// The flag goes up before the worker is woken or resumed, so that it finds Terminated() true and
// fires no further tick. Without Resume a suspended worker would not reach its end.
void TXwTimerThread::Stop() {
  Terminate();
  FEvent.SetEvent();
  if (GetSuspended()) Resume();
}

void TXwTimerThread::Fire() {
  TXwThreadTimer* timer = FTimer;
  Synchronize([this, timer] {
    // StopWorker reads this flag on the same thread, so it needs no lock. It must fall on the
    // exception path too, or a later StopWorker would take the worker for one still inside the
    // handler.
    FSynchronizing = true;
    try {
      timer->FireTimer();
    } catch (...) {
      FSynchronizing = false;
      throw;
    }
    FSynchronizing = false;
  });
}

void TXwTimerThread::Execute() {
  NameThread(QualifiedThreadName());
  SetPriority(FPriority);
  // The first tick comes one interval after the start. Only Stop sets the event, so a true result
  // means the end and not a time-out.
  if (::WaitForEvent(FEvent, FInterval)) return;
  while (!Terminated()) {
    CheckSuspended();
    FHasBeenSuspended = false;
    const uint32_t start = GetTickCount();
    if (!Terminated()) Fire();
    uint32_t elapsed = 0;
    // A suspension asked for during the tick leaves elapsed at 0, so the worker waits a full
    // interval afterwards.
    if (!FHasBeenSuspended) {
      const uint32_t now = GetTickCount();
      // The 32-bit counter may wrap between the two readings.
      elapsed = now >= start ? now - start : now + (0xFFFFFFFFu - start);
    }
    if (Terminated()) return;
    // Read once, since the GUI thread may change it between the comparison and the subtraction.
    // With an interval of 1000, a tick of 300 ms leaves a wait of 700; one of 1200 ms leaves 0 and
    // the next tick follows at once.
    const uint32_t interval = FInterval;
    const uint32_t wait = elapsed >= interval ? 0 : interval - elapsed;
    if (::WaitForEvent(FEvent, wait)) return;
  }
}

}  // namespace XwThreadTimer

TXwThreadTimer::TXwThreadTimer(TComponent* AOwner) : TXwComponent(AOwner) {}

TXwThreadTimer::~TXwThreadTimer() {
  const TFreeScope freeing;
  // Set before the worker is stopped: deleting it may still run a tick already handed over, which
  // FireTimer then drops.
  FBeingDestroyed = true;
  StopWorker();
}

void TXwThreadTimer::SetEnabled(bool value) {
  if (IsLoading()) {
    FStreamedEnabled = value;
    return;
  }
  if (FEnabled == value) return;
  FEnabled = value;
  ApplySettings();
}

void TXwThreadTimer::Loaded() {
  // Must come first: as long as IsLoading() is true, SetEnabled would merely store the value
  // again.
  TXwComponent::Loaded();
  SetEnabled(FStreamedEnabled);
}

void TXwThreadTimer::SetInterval(uint32_t value) {
  if (FInterval == value) return;
  FInterval = value;
  ApplySettings();
}

void TXwThreadTimer::SetKeepAlive(bool value) {
  if (FKeepAlive == value) return;
  // Ended under either setting, since ApplySettings leaves an existing worker alone once KeepAlive
  // is on.
  StopWorker();
  FKeepAlive = value;
  ApplySettings();
}

void TXwThreadTimer::SetPriority(TThreadPriority value) {
  if (FPriority == value) return;
  FPriority = value;
  if (FThread) FThread->SetPriority(value);
}

void TXwThreadTimer::SetOnTimer(TNotifyEvent value) {
  if (!FOnTimer && !value) return;
  FOnTimer = std::move(value);
  ApplySettings();
}

void TXwThreadTimer::FireTimer() {
  if (FBeingDestroyed || !FOnTimer) return;
  // Run from the worker's synchronised call: a failure is shown from the
  // loop once the call has returned.
  RunReportingFromLoop([this, handler = FOnTimer] { handler(this); });
}

// Without KeepAlive any change starts a new worker and so a new full interval. With it, a running
// worker finishes its present wait and uses the new interval from the next one.
void TXwThreadTimer::ApplySettings() {
  if (IsLoading() || IsDesigning()) return;
  const bool run = FEnabled && FOnTimer && FInterval > 0;
  if (!FKeepAlive) StopWorker();
  if (run) {
    if (!FThread) {
      FThread = new XwThreadTimer::TXwTimerThread(this);
      return;
    }
    FThread->FInterval = FInterval;
    if (FThread->GetSuspended()) FThread->Resume();
    return;
  }
  if (!FThread) return;
  if (!FThread->GetSuspended()) {
    FThread->FHasBeenSuspended = true;
    FThread->Suspend();
  }
  FThread->FInterval = FInterval;
}

void TXwThreadTimer::StopWorker() {
  XwThreadTimer::TXwTimerThread* worker = FThread;
  if (!worker) return;
  // Cleared first, so that a handler run during the delete below, changing a setting, does not
  // reach the worker being freed.
  FThread = nullptr;
  worker->Stop();
  if (worker->FSynchronizing) {
    // Called from inside the handler: the worker is blocked on this very
    // tick, so it frees itself once the handler has returned.
    worker->SetFreeOnTerminate(true);
    return;
  }
  delete worker;  // waits for its end, running a tick it already handed over
}
