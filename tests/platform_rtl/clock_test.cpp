#include "platform/rtl/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/Thread.h"

// A wait loop in the program's style: poll the tick counter, pump messages.
static int WaitLoop(uint32_t ms) {
  int pumps = 0;
  const uint32_t start = GetTickCount();
  while (GetTickCount() - start < ms) {
    ProcessMessages();
    ++pumps;
  }
  return pumps;
}

TEST(VirtualClock, PumpingAdvancesTimeSoWaitsEnd) {
  TScopedVirtualClock clock(1000, 5);
  EXPECT_EQ(WaitLoop(150), 30);
  EXPECT_EQ(GetTickCount(), 1150u);
  Sleep(20);
  EXPECT_EQ(GetTickCount(), 1170u);
}

TEST(VirtualClock, WaitAcrossTheCounterWrap) {
  TScopedVirtualClock clock(0xFFFFFFF0u, 1);
  EXPECT_EQ(WaitLoop(40), 40);
  EXPECT_EQ(GetTickCount(), 0x18u);
}

TEST(VirtualClock, RestoresSystemClock) {
  {
    TScopedVirtualClock clock(5);
    EXPECT_EQ(GetTickCount(), 5u);
  }
  EXPECT_NE(dynamic_cast<TSystemClock*>(&Clock()), nullptr);
}

TEST(VirtualClock, AdvanceListenersMayRemoveListenersWhileCalled) {
  TScopedVirtualClock clock(1000);
  std::vector<std::string> calls;
  int second = 0;
  const int first = clock->AddAdvanceListener([&](uint32_t now) {
    calls.push_back("first " + std::to_string(now));
    clock->RemoveAdvanceListener(second);  // not called in this advance
  });
  second = clock->AddAdvanceListener([&](uint32_t) { calls.push_back("second"); });
  const int third = clock->AddAdvanceListener([&](uint32_t now) {
    calls.push_back("third " + std::to_string(now));
    clock->RemoveAdvanceListener(first);
    clock->RemoveAdvanceListener(9999);  // unknown: ignored
  });
  clock->Advance(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1005", "third 1005"}));
  calls.clear();
  Sleep(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"third 1008"}));
  clock->RemoveAdvanceListener(third);
  calls.clear();
  clock->Advance(1);
  EXPECT_TRUE(calls.empty());
}

namespace {

// Waits for the event on a thread of its own; Result is -1 until it returns.
struct TClockEventWaiter {
  TEvent Event;
  std::atomic<int> Result{-1};
  std::thread Thread;
  explicit TClockEventWaiter(uint32_t ms)
      : Thread([this, ms] { Result = WaitForEvent(Event, ms) ? 1 : 0; }) {}
  ~TClockEventWaiter() {
    Event.SetEvent();
    Thread.join();
  }
};

template <class Pred>
bool ClockTestEventually(Pred done) {
  for (int i = 0; i < 20000000 && !done(); ++i) std::this_thread::yield();
  return done();
}

}  // namespace

// A wait for an event in test time ends when the time has moved on as far
// (false) or when the event is set (true); a sleep whose time has come no
// longer counts as a sleeper, and waking plain sleepers leaves it waiting.
TEST(VirtualClock, WaitForEventEndsOnTimeOrEvent) {
  TScopedVirtualClock clock(1000);
  {
    TClockEventWaiter waiter(100);
    ASSERT_TRUE(ClockTestEventually([&] { return clock->Sleepers() == 1; }));
    clock->Advance(60);
    clock->WakeSleepers();
    EXPECT_EQ(clock->Sleepers(), 1);
    clock->Advance(40);
    EXPECT_EQ(clock->Sleepers(), 0);
    ASSERT_TRUE(ClockTestEventually([&] { return waiter.Result.load() != -1; }));
    EXPECT_EQ(waiter.Result.load(), 0);
  }
  for (uint32_t ms : {100u, INFINITE}) {
    TClockEventWaiter waiter(ms);
    ASSERT_TRUE(ClockTestEventually([&] { return clock->Sleepers() == 1; }));
    waiter.Event.SetEvent();
    ASSERT_TRUE(ClockTestEventually([&] { return waiter.Result.load() != -1; })) << ms;
    EXPECT_EQ(waiter.Result.load(), 1) << ms;
    EXPECT_FALSE(waiter.Event.IsSet()) << "an auto-reset event is taken by the wait";
  }
  EXPECT_EQ(GetTickCount(), 1100u);
}

// On the system clock the wait is real time: an event set before the wait
// ends it at once, and an unset one waits out its time.
TEST(SystemClock, WaitForEventEndsOnTimeOrEvent) {
  TEvent event;
  event.SetEvent();
  EXPECT_TRUE(WaitForEvent(event, INFINITE));
  const uint32_t start = GetTickCount();
  EXPECT_FALSE(WaitForEvent(event, 30));
  EXPECT_GE(GetTickCount() - start, 30u);
}
