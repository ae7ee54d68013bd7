/*
 * Counts an interval on a worker thread or on a TTimer and runs OnTimer through DoTimer.
 * ApplySettings decides which of the two runs, and starts, pauses or frees them when a setting
 * changes. The worker's Execute alternates between Deliver and CountedWait; whoever changes its
 * state sets FWake so that it looks again. The threads share the handler under FHandlerLock, the
 * interval with its restart flag under FWaitLock, and a few atomic flags. A handler may change the
 * settings of its own timer, so code reached from it must not wait for the worker.
 */
#include "controls/XwTimer.h"

#include "platform/rtl/Clock.h"
#include "platform/rtl/ErrorOutput.h"
#include "platform/rtl/Freeing.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Timers.h"

const TEnumInfo& XwTimerEventTimeInfo() {
  static const TEnumInfo info("TXwTimerEventTime", {"tetPre", "tetPost"});
  return info;
}

// Shared with the Priority property of TXwThreadTimer.
const TEnumInfo& ThreadPriorityInfo() {
  static const TEnumInfo info("TThreadPriority", {"tpIdle", "tpLowest", "tpLower", "tpNormal",
                                                  "tpHigher", "tpHighest", "tpTimeCritical"});
  return info;
}

const TClassInfo* TXwTimer::Class() {
  using T = TXwTimer;
  // The defaults have to match the field initialisers in the class, because a value equal to its
  // default is not written.
  static const TClassInfo* info =
      TClassDecl<T>("TXwTimer", TComponent::Class())
          .Prop("Enabled", &T::GetEnabled, &T::SetEnabled)
          .Default(true)
          .Prop("Interval", &T::GetInterval, &T::SetInterval)
          .Default(1000)
          .Prop("SyncEvent", &T::GetSyncEvent, &T::SetSyncEvent)
          .Default(true)
          .Prop("Threaded", &T::GetThreaded, &T::SetThreaded)
          .Default(true)
          .Enum("ThreadPriority", &T::GetThreadPriority, &T::SetThreadPriority,
                ThreadPriorityInfo())
          .Default(tpNormal)
          .Enum("EventTime", &T::GetEventTime, &T::SetEventTime, XwTimerEventTimeInfo())
          .Default(tetPre)
          .Event("OnTimer", &T::GetOnTimer, &T::SetOnTimer);
  return info;
}

namespace XwTimer {

TXwTimerThread::TXwTimerThread(TXwTimer* owner) : TXwCustomThread(true), FOwner(owner) {
  StoreThreadName(ClassName() + ": " + owner->GetName());
}

TXwTimerThread::~TXwTimerThread() {
  Stop();
  StopAndWaitInFree();
}

bool TXwTimerThread::GetPaused() {
  FPauseSection.Enter();
  const bool paused = FPaused;
  FPauseSection.Leave();
  return paused;
}

void TXwTimerThread::SetPaused(bool value) {
  FPauseSection.Enter();
  FPaused = value;
  FPauseSection.Leave();
  // Set after the flag is stored, so that the woken worker reads the new value. The start below
  // covers a worker that has not run yet and is skipped after Stop.
  FWake.SetEvent();
  if (!value && !Terminated() && (!Started() || GetSuspended())) Start();
}

void TXwTimerThread::RestartWait(uint32_t interval) {
  {
    const std::lock_guard<std::mutex> lock(FWaitLock);
    FInterval = interval;
    FRestart = true;
  }
  FWake.SetEvent();
}

void TXwTimerThread::Stop() {
  // Before the event: a worker woken first could find nothing changed and go back to sleep.
  Terminate();
  FWake.SetEvent();
}

// Wider than Terminated(): it is also true once the application has ended, which cuts waits and
// ticks short while the loop in Execute lives on until the timer is freed.
bool TXwTimerThread::StopTest() const {
  return Terminated() || !FOwner || (Application && Application->Terminated());
}

namespace {

// The interval as whole 10 ms steps.
uint32_t XwTimerCountedInterval(uint32_t interval) {
  // Rounds up: 1 gives 10, 1000 stays and 1001 gives 1010. Within 9 of the largest value the
  // addition would wrap round to almost nothing, so such an interval is kept as it is.
  return interval > 0xFFFFFFFFu - 9 ? interval : (interval + 9) / 10 * 10;
}

}  // namespace

// Sleeps until the interval has passed since the wait began (or since the
// last restart); a wake for any other reason waits on for the rest.
void TXwTimerThread::CountedWait() {
  {
    const std::lock_guard<std::mutex> lock(FWaitLock);
    // A restart asked for before this point is dropped, as the wait begins now anyway and reads
    // the current interval below.
    FRestart = false;
  }
  uint32_t start = ::GetTickCount();
  for (;;) {
    if (StopTest()) return;
    uint32_t due = 0;
    {
      const std::lock_guard<std::mutex> lock(FWaitLock);
      if (FRestart) start = ::GetTickCount();
      FRestart = false;
      due = XwTimerCountedInterval(FInterval);
    }
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32. The test that follows keeps due - elapsed above zero.
    const uint32_t elapsed = ::GetTickCount() - start;
    if (elapsed >= due) return;
    ::WaitForEvent(FWake, due - elapsed);
  }
}

// SyncEvent is read at each tick, so a change counts from the next one. On the worker's own thread
// EAbort is dropped silently and an Exception is kept and reported, and the worker goes on after
// both; anything else leaves through Execute and ends it.
void TXwTimerThread::Deliver() {
  TXwTimer* owner = FOwner;
  if (owner->GetSyncEvent()) {
    // The handler's exception comes back here and ends the worker.
    Synchronize([owner] { owner->DoTimer(); });
    return;
  }
  try {
    owner->DoTimer();
  } catch (const EAbort&) {
  } catch (const Exception& e) {
    FException = e.Message();
    // Shown from the GUI thread's loop: message boxes belong to it.
    ReportFromLoop(std::current_exception());
  }
}

void TXwTimerThread::Execute() {
  NameThread(QualifiedThreadName());
  try {
    while (!Terminated()) {
      // Read once per round. If EventTime changed from tetPre to tetPost during the handler, two
      // separate readings would skip both waits and fire twice in a row.
      const TXwTimerEventTime eventTime = FOwner->GetEventTime();
      if (eventTime == tetPost) CountedWait();
      if (!StopTest() && FOwner->GetEnabled()) Deliver();
      if (eventTime == tetPre) CountedWait();
      while (GetPaused() && !Terminated()) ::WaitForEvent(FWake, INFINITE);
      // Between the program's end and the timer's destruction: idle, no
      // ticks, until the timer goes (which wakes the worker).
      if (!Terminated() && StopTest()) ::WaitForEvent(FWake, 1000);
    }
  } catch (const std::exception& e) {
    WriteErrorLine(QualifiedThreadName() + " ended: " + e.what());
    throw;
  }
}

}  // namespace XwTimer

TXwTimer::TXwTimer(TComponent* AOwner) : TComponent(AOwner) {}

TXwTimer::~TXwTimer() {
  const TFreeScope freeing;
  // Both flags go up before the worker is freed, because that may still run a tick already handed
  // over; DoTimer then returns without calling the handler.
  FBeingDestroyed = true;
  FEnabled = false;
  // The worker goes first: an unsynchronised worker may be reading the handler.
  FreeWorker();
  {
    std::lock_guard<std::mutex> lock(FHandlerLock);
    FOnTimer = nullptr;
  }
  FreeInnerTimer();
}

void TXwTimer::SetEnabled(bool value) {
  if (FEnabled.load() == value) return;
  FEnabled = value;
  ApplySettings();
}

void TXwTimer::SetInterval(uint32_t value) {
  if (FInterval == value) return;
  FInterval = value;
  ApplySettings();
}

void TXwTimer::SetThreaded(bool value) {
  if (FThreaded == value) return;
  // Changing the kind would free the worker that may be waiting for this handler. Assigning the
  // present value passes without an exception.
  if (FInTimerEvent) throw EXWException("Cannot change TXwTimer.Threaded in the timer event");
  FThreaded = value;
  ApplySettings();
}

void TXwTimer::SetThreadPriority(TThreadPriority value) {
  if (FThreadPriority == value) return;
  FThreadPriority = value;
  if (FThreaded && FTimerThread) FTimerThread->SetPriority(value);
}

void TXwTimer::SetOnTimer(TNotifyEvent value) {
  bool changedKind;
  {
    std::lock_guard<std::mutex> lock(FHandlerLock);
    changedKind = static_cast<bool>(FOnTimer) != static_cast<bool>(value);
    FOnTimer = std::move(value);
  }
  // Outside the lock, since ApplySettings calls HasOnTimer, which takes the same mutex; std::mutex
  // cannot be locked twice by one thread.
  if (changedKind) ApplySettings();
}

TNotifyEvent TXwTimer::GetOnTimer() const {
  std::lock_guard<std::mutex> lock(FHandlerLock);
  return FOnTimer;
}

bool TXwTimer::HasOnTimer() const {
  std::lock_guard<std::mutex> lock(FHandlerLock);
  return static_cast<bool>(FOnTimer);
}

void TXwTimer::Synchronize(std::function<void()> Method) {
  // Without a live worker Method runs at once on the calling thread, whichever that is.
  if (FTimerThread && !FTimerThread->GetSuspended() && !FTimerThread->Terminated())
    TThread::Synchronize(std::move(Method));
  else
    Method();
}

void TXwTimer::DoTimer() {
  if (!FEnabled || FBeingDestroyed) return;
  TNotifyEvent handler;
  {
    std::lock_guard<std::mutex> lock(FHandlerLock);
    // Copied under the lock and called without it, so the handler may assign OnTimer itself: it
    // neither deadlocks nor destroys the function that is running.
    handler = FOnTimer;
  }
  if (!handler) return;
  // Lowers the flag even when the handler throws. Left up, it would block SetThreaded and make
  // ApplySettings pause the worker instead of freeing it.
  struct TInEvent {
    std::atomic<bool>& Flag;
    explicit TInEvent(std::atomic<bool>& flag) : Flag(flag) { Flag = true; }
    ~TInEvent() { Flag = false; }
  } inEvent(FInTimerEvent);
  handler(this);
}

void TXwTimer::ApplySettings() {
  if (FInterval != 0 && FEnabled && HasOnTimer()) {
    if (FThreaded) {
      FreeInnerTimer();
      if (!FTimerThread) FTimerThread = new XwTimer::TXwTimerThread(this);
      // The worker is held while its interval and priority change; clearing the pause starts a new
      // worker or lets an existing one go on. A worker paused from inside the handler is used
      // again here.
      FTimerThread->SetPaused(true);
      FTimerThread->RestartWait(FInterval);
      FTimerThread->SetPriority(FThreadPriority);
      FTimerThread->SetPaused(false);
      return;
    }
    FreeWorker();
    if (!FTimer) FTimer = new TTimer(this);
    FTimer->SetInterval(FInterval);
    FTimer->SetOnTimer([this](TObject*) { DoTimer(); });
    FTimer->SetEnabled(true);
    return;
  }
  if (FInTimerEvent) {
    // Called from inside the handler: the worker waits on it, so pause only.
    if (FTimerThread) FTimerThread->SetPaused(true);
    if (FTimer) FTimer->SetEnabled(false);
    return;
  }
  FreeWorker();
  FreeInnerTimer();
}

void TXwTimer::FreeWorker() {
  XwTimer::TXwTimerThread* worker = FTimerThread;
  if (!worker) return;
  // Cleared before the delete, since a tick run meanwhile may call ApplySettings or Synchronize,
  // which must not meet a worker on its way out.
  FTimerThread = nullptr;
  worker->Stop();
  // Terminated() is already true, so this cannot start the thread; it lifts the pause and wakes
  // the worker once more.
  worker->SetPaused(false);
  delete worker;  // waits for its end, running ticks it already handed over
}

void TXwTimer::FreeInnerTimer() {
  TTimer* timer = FTimer;
  FTimer = nullptr;
  delete timer;
}
