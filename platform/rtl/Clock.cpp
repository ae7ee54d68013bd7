/*
 * Passes the free functions for ticks, sleeps, event waits and pumping to the clock in force, the
 * system's or an installed one. On the virtual clock the creating thread moves time itself through
 * Advance, which wakes the sleepers and then runs the listeners. Other threads queue in FSleepers
 * and block on FChanged until SleepEnded holds for them. FMutex guards that queue, the wake
 * generation and the closing flag; the listeners are outside it and belong to the creating thread.
 */
#include "platform/rtl/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/rtl/Thread.h"

namespace {

TSystemClock gSystemClock;
std::atomic<TClock*> gClock{nullptr};
std::function<void()> gPump;

}  // namespace

TClock& Clock() {
  // Loaded once, so that the null test and the use see the same pointer even if SetClock runs in
  // between.
  TClock* clock = gClock.load();
  return clock ? *clock : gSystemClock;
}

void SetClock(TClock* clock) { gClock.store(clock); }

void SetMessagePump(std::function<void()> pump) { gPump = std::move(pump); }

void RunMessagePump() {
  CheckSynchronize();
  if (gPump) gPump();
}

uint32_t GetTickCount() { return Clock().TickCount(); }
void Sleep(uint32_t ms) { Clock().Sleep(ms); }
bool WaitForEvent(TEvent& event, uint32_t ms) { return Clock().WaitForEvent(event, ms); }
void ProcessMessages() { Clock().ProcessMessages(); }

// The unsigned difference stays right when the counter wraps: from 0xFFFFFFF0 to 0x10 it is 32.
void WaitSince(uint32_t start, uint32_t ms) {
  while (GetTickCount() - start < ms) ProcessMessages();
}

uint32_t TSystemClock::TickCount() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<uint32_t>(ms);
}

void TSystemClock::Sleep(uint32_t ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool TSystemClock::WaitForEvent(TEvent& event, uint32_t ms) {
  return event.WaitFor(ms) == wrSignaled;
}

void TSystemClock::ProcessMessages() { RunMessagePump(); }

void TVirtualClock::ProcessMessages() {
  Advance(FPumpStep);
  RunMessagePump();
}

TVirtualClock::~TVirtualClock() {
  std::unique_lock<std::mutex> lock(FMutex);
  FClosing = true;
  FChanged.notify_all();
  FChanged.wait(lock, [this] { return FSleepers.empty(); });
}

bool TVirtualClock::SleepEnded(const TSleeper& sleeper) const {
  if (FClosing) return true;
  // An event wait looks at its event, a plain sleep at whether WakeSleepers has run since it
  // began.
  if (sleeper.Event ? sleeper.Event->IsSet() : FWakeGeneration != sleeper.Generation) return true;
  return sleeper.Ms != INFINITE && FNow.load() - sleeper.Start >= sleeper.Ms;
}

void TVirtualClock::WaitOnOtherThread(TSleeper& sleeper) {
  std::unique_lock<std::mutex> lock(FMutex);
  sleeper.Start = FNow.load();
  sleeper.Generation = FWakeGeneration;
  // The list points at the caller's local variable, so the entry is taken out again before
  // returning.
  FSleepers.push_back(&sleeper);
  ++FSleepsStarted;
  FChanged.wait(lock, [&] { return SleepEnded(sleeper); });
  std::erase(FSleepers, &sleeper);
  FChanged.notify_all();
}

void TVirtualClock::Sleep(uint32_t ms) {
  if (std::this_thread::get_id() == FOwnerThread) {
    Advance(ms);
    return;
  }
  TSleeper sleeper{0, ms, 0, nullptr};
  WaitOnOtherThread(sleeper);
}

bool TVirtualClock::WaitForEvent(TEvent& event, uint32_t ms) {
  if (std::this_thread::get_id() == FOwnerThread) {
    // The owner moves time itself: it waits the full time unless the event
    // is already set; with no limit only another thread can end the wait.
    if (event.TakeIfSet()) return true;
    if (ms == INFINITE) return event.WaitFor(INFINITE) == wrSignaled;
    Advance(ms);
    // Advance has run the listeners, and one of them may have set the event.
    return event.TakeIfSet();
  }
  for (;;) {
    TSleeper sleeper{0, ms, 0, &event};
    WaitOnOtherThread(sleeper);
    if (event.TakeIfSet()) return true;
    // Another waiter took the event, or the clock is going: the wait ends
    // when its time is up.
    std::lock_guard<std::mutex> lock(FMutex);
    if (FClosing || (ms != INFINITE && FNow.load() - sleeper.Start >= ms)) return false;
    // Only the rest is waited for: of 100 ms begun at 1000, a retry at 1030 has 70 left. Advance
    // adds to FNow under FMutex, so this read matches the one tested above.
    ms = ms == INFINITE ? INFINITE : ms - (FNow.load() - sleeper.Start);
  }
}

int TVirtualClock::Sleepers() {
  std::lock_guard<std::mutex> lock(FMutex);
  return static_cast<int>(std::count_if(FSleepers.begin(), FSleepers.end(),
                                        [this](const TSleeper* s) { return !SleepEnded(*s); }));
}

void TVirtualClock::WakeSleepers() {
  std::lock_guard<std::mutex> lock(FMutex);
  ++FWakeGeneration;
  FChanged.notify_all();
}

void TVirtualClock::EventSet() {
  std::lock_guard<std::mutex> lock(FMutex);
  FChanged.notify_all();
}

void TVirtualClock::Advance(uint32_t ms) {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    // Added under the mutex, so that no sleeper can test the old time and then miss the notice
    // before it blocks.
    FNow += ms;
  }
  FChanged.notify_all();
  const uint32_t now = FNow.load();
  // Runs without FMutex, since a handler may call Sleepers(), which locks it.
  if (OnAdvance) OnAdvance(now);
  if (FListeners.empty()) return;
  // Listeners may remove themselves or others: each is looked up again
  // before it runs, and called through a copy.
  std::vector<int> ids;
  // The ids are gathered beforehand, so a listener added during this round first runs at the next
  // advance.
  for (const auto& entry : FListeners) ids.push_back(entry.first);
  for (int id : ids) {
    auto it = std::find_if(FListeners.begin(), FListeners.end(),
                           [id](const auto& entry) { return entry.first == id; });
    if (it == FListeners.end()) continue;
    auto listener = it->second;
    listener(now);
  }
}

int TVirtualClock::AddAdvanceListener(std::function<void(uint32_t now)> listener) {
  const int id = FNextListener++;
  FListeners.emplace_back(id, std::move(listener));
  return id;
}

void TVirtualClock::RemoveAdvanceListener(int id) {
  std::erase_if(FListeners, [id](const auto& entry) { return entry.first == id; });
}
