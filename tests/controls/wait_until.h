#pragma once
// Waits (yielding, a bounded number of times) until a worker thread has made
// done() true; fails the test when it never does.

#include <gtest/gtest.h>

#include <thread>

template <class Pred>
void WaitUntil(Pred done) {
  for (int i = 0; i < 20000000 && !done(); ++i) std::this_thread::yield();
  ASSERT_TRUE(done()) << "the worker did not get there";
}
