// The event-driven thread timer. Its worker waits on the clock in force: on
// the system clock these tests assert counts and order only, and under a
// virtual clock pumping moves test time. The bounds on pumping keep a broken
// build from hanging and never decide a result.

#include "controls/XwThreadTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/rtl/Clock.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "tests/support/ErrorBoxes.h"
#include "tests/support/Waits.h"

namespace {

struct TThreadTimerTest : ::testing::Test {
  TXwThreadTimer Timer{nullptr};
  int Ticks = 0;
  TNotifyEvent Count = [this](TObject*) { ++Ticks; };
};

TEST_F(TThreadTimerTest, IntervalZeroOrDisabledHasNoWorker) {
  Timer.SetOnTimer(Count);
  EXPECT_EQ(Timer.Thread(), nullptr);  // Enabled defaults to false
  Timer.SetInterval(0);
  Timer.SetEnabled(true);
  EXPECT_EQ(Timer.Thread(), nullptr);
  PumpMessagesUntil([] { return false; }, 20);
  EXPECT_EQ(Ticks, 0);
}

TEST_F(TThreadTimerTest, TicksRunOnTheGuiThread) {
  bool allOnMain = true;
  Timer.SetInterval(2);
  Timer.SetOnTimer([&](TObject* sender) {
    allOnMain = allOnMain && TThread::IsMainThread() && sender == &Timer;
    ++Ticks;
  });
  Timer.SetEnabled(true);
  ASSERT_NE(Timer.Thread(), nullptr);
  EXPECT_TRUE(PumpMessagesUntil([&] { return Ticks >= 3; }));
  EXPECT_TRUE(allOnMain);
}

TEST_F(TThreadTimerTest, StopEndsALongWaitAtOnce) {
  Timer.SetInterval(3600000);  // an hour: only the stop request can end the wait
  Timer.SetOnTimer(Count);
  Timer.SetEnabled(true);
  ASSERT_NE(Timer.Thread(), nullptr);
  Timer.SetEnabled(false);
  EXPECT_EQ(Timer.Thread(), nullptr);
  EXPECT_EQ(Ticks, 0);
}

TEST_F(TThreadTimerTest, StopFromInsideTheHandlerEndsTicking) {
  Timer.SetInterval(1);
  Timer.SetOnTimer([this](TObject*) {
    ++Ticks;
    Timer.SetEnabled(false);  // the worker is blocked on this tick: it frees itself
  });
  Timer.SetEnabled(true);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Ticks >= 1; }));
  EXPECT_EQ(Timer.Thread(), nullptr);
  PumpMessagesUntil([] { return false; }, 30);
  EXPECT_EQ(Ticks, 1);
}

TEST_F(TThreadTimerTest, EnabledWhileLoadingStartsOnlyWhenLoaded) {
  Timer.SetComponentState(csLoading);
  Timer.SetInterval(1);
  Timer.SetOnTimer(Count);
  Timer.SetEnabled(true);
  EXPECT_EQ(Timer.Thread(), nullptr);
  EXPECT_FALSE(Timer.GetEnabled());
  Timer.Loaded();
  EXPECT_TRUE(Timer.GetEnabled());
  ASSERT_NE(Timer.Thread(), nullptr);
  EXPECT_TRUE(PumpMessagesUntil([&] { return Ticks >= 1; }));
}

TEST_F(TThreadTimerTest, NoWorkerRunsAtDesignTime) {
  Timer.SetDesigning(true);
  Timer.SetInterval(1);
  Timer.SetOnTimer(Count);
  Timer.SetEnabled(true);
  EXPECT_EQ(Timer.Thread(), nullptr);
}

TEST_F(TThreadTimerTest, KeepAliveSuspendsAndResumesTheSameWorker) {
  Timer.SetKeepAlive(true);
  Timer.SetInterval(1);
  Timer.SetOnTimer(Count);
  Timer.SetEnabled(true);
  auto* worker = Timer.Thread();
  ASSERT_NE(worker, nullptr);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Ticks >= 1; }));
  Timer.SetEnabled(false);
  EXPECT_EQ(Timer.Thread(), worker);
  EXPECT_TRUE(worker->GetSuspended());
  // A tick already handed over may still arrive; after that none does.
  PumpMessagesUntil([] { return false; }, 10);
  const int held = Ticks;
  PumpMessagesUntil([] { return false; }, 30);
  EXPECT_EQ(Ticks, held);
  Timer.SetEnabled(true);
  EXPECT_EQ(Timer.Thread(), worker);
  EXPECT_TRUE(PumpMessagesUntil([&] { return Ticks > held; }));
}

TEST_F(TThreadTimerTest, HandlerExceptionsGoToTheApplicationAndTheWorkerGoesOn) {
  // The failures are shown from the main loop, which runs once a display.
  ASSERT_NO_THROW(Application->Initialize()) << "needs a display";
  std::vector<std::string> shown;
  MessageBoxHook = [&](const TMessageBoxRequest& r) {
    shown.push_back(r.Text);
    return IDOK;
  };
  Timer.SetInterval(1);
  Timer.SetOnTimer([this](TObject*) {
    ++Ticks;
    throw Exception("tick failed");
  });
  Timer.SetEnabled(true);
  // Each failure is shown from the loop once its tick has returned.
  EXPECT_TRUE(PumpMessagesUntil([&] { return Ticks >= 2 && shown.size() >= 2; }));
  // No failure is left for the boxes of the tests that follow.
  Timer.SetEnabled(false);
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  MessageBoxHook = nullptr;
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0], "tick failed");
}

TEST_F(TThreadTimerTest, AFailingTickIsToldInOneBoxAfterItsCallReturned) {
  ASSERT_NO_THROW(Application->Initialize()) << "needs a display";
  TErrorBoxes boxes;
  Timer.SetInterval(1);
  Timer.SetOnTimer([this](TObject*) {
    if (++Ticks == 1) FailInThisTurn("tick");
  });
  Timer.SetEnabled(true);
  boxes.ExpectOneAfterTheCallback();
  const int told = Ticks;
  EXPECT_TRUE(LoopTurnsUntil([&] { return Ticks > told; })) << "the timer stopped";
}

TEST_F(TThreadTimerTest, TheWaitForATickRunsOnTheClockInForce) {
  TScopedVirtualClock clock(1000);
  Timer.SetInterval(3600000);  // an hour: in real time no tick would come
  Timer.SetOnTimer(Count);
  Timer.SetEnabled(true);
  ASSERT_TRUE(YieldUntil([&] { return clock->Sleepers() == 1; })) << "the worker did not get there";
  clock->Advance(3599999);
  EXPECT_EQ(clock->Sleepers(), 1) << "the wait for the tick ended before its hour of test time";
  clock->Advance(1);
  EXPECT_TRUE(PumpMessagesUntil([&] { return Ticks >= 1; }));
  Timer.SetEnabled(false);
  EXPECT_EQ(Ticks, 1);
}

TEST_F(TThreadTimerTest, CounterWrapDuringATickStillGivesAShortWait) {
  TScopedVirtualClock clock(0xFFFFFFF0u);
  Timer.SetInterval(50);
  Timer.SetOnTimer([this](TObject*) {
    ++Ticks;
    Sleep(30);  // test time crosses the counter's wrap inside the tick
  });
  Timer.SetEnabled(true);
  // A wrong elapsed time would make the next wait last about 49 days.
  EXPECT_TRUE(PumpMessagesUntil([&] { return Ticks >= 2; }));
  Timer.SetEnabled(false);
}

TEST_F(TThreadTimerTest, SlowHandlerIsFollowedByTheNextTickAtOnce) {
  TScopedVirtualClock clock(1000);
  Timer.SetKeepAlive(true);  // interval changes reach the running worker
  Timer.SetInterval(1);
  Timer.SetOnTimer([this](TObject*) {
    if (++Ticks > 1) return;
    Timer.SetInterval(3600000);  // an hour between tick starts from now on
    Sleep(3600000);              // the handler itself takes that hour of test time
  });
  Timer.SetEnabled(true);
  // Ticks are spaced from start to start: the second one is due when the first
  // handler returns. Spacing from the handler's end would wait an hour.
  EXPECT_TRUE(PumpMessagesUntil([&] { return Ticks >= 2; }));
  Timer.SetEnabled(false);
  Timer.SetKeepAlive(false);
}

}  // namespace
