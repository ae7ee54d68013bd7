// The worker timer under test time. Time moves only when the test moves it,
// and only once the worker is blocked (sleeping on the clock or waiting for its
// tick to be run), so tick times are exact and no wall-clock timing is used.

#include "controls/XwTimer.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/Clock.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Timers.h"
#include "tests/support/Waits.h"

namespace {

struct TXwTimerTest : ::testing::Test {
  TScopedVirtualClock Clock{1000, 10};
  TXwTimer* Timer = new TXwTimer(nullptr);
  std::vector<uint32_t> Ticks;  // test time of every tick

  TXwTimerTest() { Timer->SetName("Timer1"); }
  ~TXwTimerTest() override { delete Timer; }

  void Start(uint32_t interval, TNotifyEvent handler = nullptr) {
    Timer->SetInterval(interval);
    Timer->SetOnTimer(handler ? handler : [this](TObject*) { Ticks.push_back(GetTickCount()); });
  }

  // Waits until the worker (if any) is blocked: asleep on the clock or waiting
  // for its tick to be run.
  void Settle() {
    XwTimer::TXwTimerThread* worker = Timer->TimerThread();
    if (!worker) return;
    ASSERT_TRUE(YieldUntil([&] {
      return worker->Finished() || Clock->Sleepers() > 0 || SynchronizePending();
    })) << "the worker did not get there";
  }

  // One 10 ms step: move time, let a worker whose wait ended block again
  // (one still waiting counts as blocked at once), then run the ticks it
  // handed over.
  void Step() {
    Settle();
    Clock->Advance(10);
    Settle();
    RunMessagePump();
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
};

TEST_F(TXwTimerTest, IntervalZeroNeverFiresAndHasNoWorker) {
  Start(0);
  EXPECT_EQ(Timer->TimerThread(), nullptr);
  Steps(30);
  EXPECT_TRUE(Ticks.empty());
}

TEST_F(TXwTimerTest, PreFiresAtOnceThenEveryCountedInterval) {
  Start(100);
  Steps(22);
  EXPECT_EQ(Ticks, (std::vector<uint32_t>{1010, 1110, 1210}));
}

TEST_F(TXwTimerTest, IntervalIsCountedInWholeTenMillisecondSteps) {
  Start(15);  // two 10 ms steps per cycle
  Steps(5);
  EXPECT_EQ(Ticks, (std::vector<uint32_t>{1010, 1030, 1050}));
}

TEST_F(TXwTimerTest, PostWaitsOneIntervalBeforeTheFirstTick) {
  Timer->SetEventTime(tetPost);
  Start(50);
  Steps(11);
  EXPECT_EQ(Ticks, (std::vector<uint32_t>{1050, 1100}));
}

TEST_F(TXwTimerTest, PeriodIsHandlerTimePlusInterval) {
  Start(100, [this](TObject*) {
    Ticks.push_back(GetTickCount());
    Sleep(300);  // a slow handler on the GUI thread
  });
  Steps(12);
  EXPECT_EQ(Ticks, (std::vector<uint32_t>{1010, 1410}));
}

TEST_F(TXwTimerTest, DisableAndEnableInsideATickRestartTheWait) {
  int pumpedTicks = 0;
  XwTimer::TXwTimerThread* workerInTick = nullptr;
  Start(100, [&](TObject*) {
    Ticks.push_back(GetTickCount());
    Timer->SetEnabled(false);
    Timer->SetEnabled(true);
    workerInTick = Timer->TimerThread();
    const size_t before = Ticks.size();
    for (int i = 0; i < 20; ++i) ProcessMessages();  // no tick while the handler runs
    pumpedTicks += static_cast<int>(Ticks.size() - before);
  });
  Steps(12);
  EXPECT_EQ(pumpedTicks, 0);
  ASSERT_EQ(Ticks.size(), 2u);
  // The handler moved time by 200 ms; the next tick follows one interval later.
  EXPECT_EQ(Ticks[0], 1010u);
  EXPECT_EQ(Ticks[1], 1010u + 200 + 100);
  EXPECT_EQ(Timer->TimerThread(), workerInTick);  // the same worker, paused and resumed
}

TEST_F(TXwTimerTest, DisabledInsideATickStaysPausedUntilEnabledFromOutside) {
  Start(20, [this](TObject*) {
    Ticks.push_back(GetTickCount());
    Timer->SetEnabled(false);
  });
  Steps(10);
  ASSERT_EQ(Ticks.size(), 1u);
  XwTimer::TXwTimerThread* worker = Timer->TimerThread();
  ASSERT_NE(worker, nullptr);
  EXPECT_TRUE(worker->GetPaused());
  Timer->SetEnabled(true);
  EXPECT_EQ(Timer->TimerThread(), worker);
  Steps(5);
  EXPECT_EQ(Ticks.size(), 2u);
  Timer->SetEnabled(true);
  Timer->SetEnabled(false);  // from outside the handler: the worker goes
  EXPECT_EQ(Timer->TimerThread(), nullptr);
}

TEST_F(TXwTimerTest, EqualValueKeepsTheWaitNewIntervalRestartsIt) {
  Start(100);
  Steps(6);  // first tick at 1010, then 50 ms into the wait
  Timer->SetEnabled(true);
  Timer->SetInterval(100);
  Steps(6);
  EXPECT_EQ(Ticks, (std::vector<uint32_t>{1010, 1110}));
  Steps(5);  // 1170: 60 ms into the next wait
  Timer->SetInterval(40);
  Steps(5);
  EXPECT_EQ(Ticks, (std::vector<uint32_t>{1010, 1110, 1210}));
}

TEST_F(TXwTimerTest, ChangingThreadedInsideTheHandlerRaisesAndTheTimerGoesOn) {
  std::string error;
  Start(20, [&](TObject*) {
    Ticks.push_back(GetTickCount());
    try {
      Timer->SetThreaded(false);
    } catch (const EXWException& e) {
      error = e.Message();
    }
  });
  Steps(5);
  EXPECT_EQ(error, "Cannot change TXwTimer.Threaded in the timer event");
  EXPECT_TRUE(Timer->GetThreaded());
  EXPECT_EQ(Ticks, (std::vector<uint32_t>{1010, 1030, 1050}));
}

TEST_F(TXwTimerTest, AnotherHandlerKeepsTheRhythmClearingStops) {
  Start(50);
  Steps(3);
  std::vector<uint32_t> second;
  Timer->SetOnTimer([&](TObject*) { second.push_back(GetTickCount()); });
  Steps(5);
  EXPECT_EQ(Ticks, (std::vector<uint32_t>{1010}));
  EXPECT_EQ(second, (std::vector<uint32_t>{1060}));
  Timer->SetOnTimer(nullptr);
  EXPECT_EQ(Timer->TimerThread(), nullptr);
}

TEST_F(TXwTimerTest, ExceptionOfASynchronisedHandlerEndsTheWorkerUntilRestarted) {
  Start(20, [this](TObject*) {
    Ticks.push_back(GetTickCount());
    throw Exception("handler failed");
  });
  Steps(6);
  ASSERT_EQ(Ticks.size(), 1u);
  ASSERT_NE(Timer->TimerThread(), nullptr);
  EXPECT_TRUE(Timer->TimerThread()->Finished());
  Timer->SetEnabled(false);
  Timer->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(Ticks.size(), 2u);
}

TEST_F(TXwTimerTest, UnsynchronisedHandlerRunsOnTheWorkerAndItsErrorsAreShown) {
  std::vector<std::string> shown;
  MessageBoxHook = [&](const TMessageBoxRequest& r) {
    shown.push_back(r.Text);
    return IDOK;
  };
  std::atomic<int> runs{0};
  std::atomic<bool> onMain{false};
  Timer->SetSyncEvent(false);
  Start(10, [&](TObject*) {
    onMain = onMain || TThread::IsMainThread();
    if (++runs == 1) throw EAbort("quiet");
    throw Exception("tick failed");
  });
  Steps(2);
  ASSERT_TRUE(YieldUntil([&] { return runs.load() >= 3; })) << "the worker did not get there";
  delete Timer;
  Timer = nullptr;
  // The reports are shown from the GUI thread's loop; the same failure
  // handed over again before the loop came to it is told once, and the
  // abort not at all.
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  MessageBoxHook = nullptr;
  EXPECT_FALSE(onMain.load());
  ASSERT_GE(shown.size(), 1u);
  EXPECT_LE(shown.size(), static_cast<size_t>(runs.load() - 1));
  for (const std::string& text : shown) EXPECT_EQ(text, "tick failed");
}

TEST_F(TXwTimerTest, FreeingWhileATickIsHandedOverDoesNotLockOrRunIt) {
  Start(100);
  Steps(10);  // nine of the ten sleeps done
  Settle();
  Clock->Advance(10);  // the worker hands over its second tick; nobody runs it
  ASSERT_TRUE(YieldUntil([] { return SynchronizePending(); })) << "the worker did not get there";
  delete Timer;
  Timer = nullptr;
  EXPECT_EQ(Ticks, (std::vector<uint32_t>{1010}));
  EXPECT_FALSE(SynchronizePending());
}

TEST_F(TXwTimerTest, AWaitIsOneSleepAndStoppingEndsItAtOnce) {
  Start(1000);
  Step();  // the first tick at 1010
  Settle();
  const uint64_t sleeps = Clock->SleepsStarted();
  Steps(99);  // 990 ms into the wait
  EXPECT_EQ(Clock->SleepsStarted(), sleeps) << "the worker woke while waiting";
  EXPECT_EQ(Ticks, (std::vector<uint32_t>{1010}));
  Step();
  EXPECT_EQ(Ticks, (std::vector<uint32_t>{1010, 2010}));
  // Freeing the timer ends a wait of a minute without moving time.
  Timer->SetInterval(60000);
  Settle();
  delete Timer;
  Timer = nullptr;
  EXPECT_EQ(GetTickCount(), 2010u);
}

// Voluntary context switches of one thread of this process, as the kernel
// counts them: every time the thread blocked and was woken again.
long XwTimerThreadWakeups(pid_t tid) {
  std::ifstream status("/proc/self/task/" + std::to_string(tid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
  return -1;
}

// Whether the thread is blocked in the kernel (state S in its stat line).
bool XwTimerThreadBlocked(pid_t tid) {
  std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto name_end = line.rfind(')');
  return name_end != std::string::npos && line.compare(name_end, 3, ") S") == 0;
}

// On the system clock: the first tick comes at once, then the worker blocks
// for a minute. While blocked it must not wake (a poller would wake every few
// milliseconds: 400 ms of watching shows it), and freeing the timer ends the
// wait at once.
TEST(XwTimerSystemClock, AWaitingWorkerDoesNotWakeAndStopsAtOnce) {
  auto* timer = new TXwTimer(nullptr);
  std::atomic<pid_t> worker{0};
  std::atomic<int> ticks{0};
  timer->SetSyncEvent(false);  // the handler runs on the worker itself
  timer->SetInterval(60000);
  timer->SetOnTimer([&](TObject*) {
    worker = gettid();
    ++ticks;
  });
  ASSERT_TRUE(YieldUntil([&] { return worker.load() != 0; })) << "the worker did not get there";
  ASSERT_TRUE(YieldUntil([&] { return XwTimerThreadBlocked(worker); }))
      << "the worker did not get there";
  const long before = XwTimerThreadWakeups(worker);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  const long after = XwTimerThreadWakeups(worker);
  ASSERT_GE(before, 0);
  EXPECT_LE(after - before, 2) << "the worker polled while waiting for its tick";
  EXPECT_EQ(ticks.load(), 1);
  const auto stop = std::chrono::steady_clock::now();
  delete timer;
  EXPECT_LT(std::chrono::steady_clock::now() - stop, std::chrono::milliseconds(500));
}

TEST_F(TXwTimerTest, WorkerIsNamedAfterItsTimer) {
  Start(100);
  ASSERT_NE(Timer->TimerThread(), nullptr);
  EXPECT_EQ(Timer->TimerThread()->QualifiedThreadName(), "TXwTimerThread: Timer1 {TXwTimerThread}");
  struct TUnnamed : TXwCustomThread {
    void Execute() override {}
  } unnamed;
  EXPECT_EQ(unnamed.QualifiedThreadName(), "TXwCustomThread");
}

TEST(XwTimerInner, NotThreadedRunsOnTheFrameworkTimer) {
  TXwTimer timer(nullptr);
  int ticks = 0;
  timer.SetThreaded(false);
  timer.SetInterval(1);
  timer.SetOnTimer([&](TObject*) {
    if (++ticks == 2) timer.SetEnabled(false);  // inside the tick: paused, kept
  });
  EXPECT_EQ(timer.TimerThread(), nullptr);
  ASSERT_NE(timer.InnerTimer(), nullptr);
  for (int i = 0; i < 100000 && ticks < 2; ++i) g_main_context_iteration(nullptr, TRUE);
  EXPECT_EQ(ticks, 2);
  ASSERT_NE(timer.InnerTimer(), nullptr);
  EXPECT_FALSE(timer.InnerTimer()->Running());
  timer.SetThreaded(true);  // stopped: nothing runs
  EXPECT_EQ(timer.InnerTimer(), nullptr);
  EXPECT_EQ(timer.TimerThread(), nullptr);
}

}  // namespace
