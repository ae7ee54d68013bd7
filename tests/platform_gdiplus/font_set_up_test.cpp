// The font set-up: its work and the steps queued while it runs go on one
// thread of their own, in order, before a wait returns; afterwards a step
// runs at once on its caller; a step that waits or queues does not wait for
// itself.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdiplus/GdiPlus.h"
#include "platform/gdiplus/GdiPlusFontSetUp.h"

namespace {

using Gdiplus::FontSetUp;

struct StepLog {
  std::mutex Lock;
  std::vector<int> Order;
  std::vector<std::thread::id> Threads;
  void Add(int step) {
    std::lock_guard<std::mutex> guard(Lock);
    Order.push_back(step);
    Threads.push_back(std::this_thread::get_id());
  }
};

TEST(FontSetUp, StepsQueuedWhileTheWorkRunsRunOnItsThreadInOrderBeforeTheWaitReturns) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  StepLog log;
  FontSetUp setUp;
  setUp.Start([&] {
    released.wait();
    log.Add(0);
  });
  for (int step = 1; step <= 3; ++step) EXPECT_TRUE(setUp.After([&, step] { log.Add(step); }));
  EXPECT_TRUE(log.Order.empty());  // nothing ran before the work was let go
  release.set_value();
  setUp.Wait();
  EXPECT_EQ(log.Order, (std::vector<int>{0, 1, 2, 3}));
  for (std::thread::id id : log.Threads) {
    EXPECT_EQ(id, log.Threads[0]);
    EXPECT_NE(id, std::this_thread::get_id());
  }
  EXPECT_EQ(setUp.StepsRan(), 3);
}

TEST(FontSetUp, AfterItIsOverAStepRunsAtOnceOnItsCallerAndASecondStartDoesNothing) {
  FontSetUp setUp;
  setUp.Start([] {});
  setUp.Wait();
  std::thread::id ranOn;
  EXPECT_FALSE(setUp.After([&] { ranOn = std::this_thread::get_id(); }));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(setUp.StepsRan(), 0);

  bool secondWork = false;
  setUp.Start([&] { secondWork = true; });
  setUp.Wait();
  EXPECT_FALSE(secondWork);

  FontSetUp neverStarted;
  neverStarted.Wait();  // returns: there is nothing to wait for
  EXPECT_FALSE(neverStarted.After([] {}));
}

TEST(FontSetUp, AStepThatWaitsOrQueuesAnotherDoesNotWaitForItself) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  StepLog log;
  FontSetUp setUp;
  setUp.Start([&] { released.wait(); });
  setUp.After([&] {
    setUp.Wait();
    EXPECT_FALSE(setUp.After([&] { log.Add(2); }));  // runs now, inside this step
    log.Add(1);
  });
  release.set_value();
  setUp.Wait();
  EXPECT_EQ(log.Order, (std::vector<int>{2, 1}));
}

// The program's set-up (this test runs alone in its process, so the set-up
// starts here): a family looked up while the set-up adds a font waits for the
// set-up without holding the family cache, which the added font clears.
TEST(FontSetUp, AFamilyLookedUpWhileTheSetUpAddsAFontIsFound) {
  uintptr_t token = 0;
  Gdiplus::GdiplusStartupInput input;
  ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
  const std::string mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  ASSERT_TRUE(Gdiplus::AfterFontSetUp([mono] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Gdiplus::AddApplicationFont(mono);
  })) << "the set-up had ended already";
  auto found = std::make_shared<std::promise<bool>>();
  std::future<bool> result = found->get_future();
  std::thread([found] {
    found->set_value(Gdiplus::FontFamily(std::string("DejaVu Sans")).IsAvailable());
  }).detach();
  if (result.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "the look-up never returned";
    std::_Exit(1);
  }
  EXPECT_TRUE(result.get());
  Gdiplus::GdiplusShutdown(token);
}

}  // namespace
