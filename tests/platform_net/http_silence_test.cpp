// The HTTP client's time-outs count the server's silence only: time the
// program spends in its window messages or in OnWork is not the server's.

#include <gtest/gtest.h>

#include <chrono>

#include "platform/net/IdHTTP.h"
#include "platform/rtl/Clock.h"
#include "tests/support/HttpServer.h"
#include "tests/support/StandingPump.h"

namespace {

using namespace std::chrono_literals;
using TSteadyClock = std::chrono::steady_clock;

struct TPumpCase {
  const char* What;
  bool InOnWork;  // OnWork pumps, as the update dialog's progress does
  std::chrono::milliseconds Hold;
  bool EveryTime;
};

constexpr TPumpCase kPumpCases[] = {
    {"one long stand in the client's own pump", false, 2500ms, false},
    {"one long stand in OnWork's pump", true, 2500ms, false},
    {"every pump slow", false, 400ms, true},
};

// Once bytes have come, the pump stands: OnWork's own alone, or the client's.
TWorkEvent StandAfterFirstBytes(TStandingPumpClock& clock, const TPumpCase& c) {
  return [&clock, inOnWork = c.InOnWork](TObject*, TWorkMode, int64_t) {
    clock.Armed = true;
    if (!inOnWork) return;
    ProcessMessages();
    clock.Armed = false;
  };
}

// A server that keeps sending delivers its whole body however long the
// messages stood still, once or every time.
TEST(HttpSilenceTest, AServerThatKeepsSendingIsNotTakenForASilentOne) {
  TTestHttpServer server;
  const std::string body(40000, 'z');
  server.Set("/steady", TTestHttpServer::TRoute{.Body = body, .PaceMs = 100, .PaceBytes = 1000});
  for (const TPumpCase& c : kPumpCases) {
    SCOPED_TRACE(c.What);
    TStandingPumpClock clock(c.Hold, c.EveryTime);
    TIdHTTP http;
    http.SetReadTimeout(1000);
    http.OnWork = StandAfterFirstBytes(clock, c);
    std::string got;
    EXPECT_NO_THROW(got = http.Get(server.BaseUrl() + "/steady"));
    EXPECT_EQ(got.size(), body.size());
    EXPECT_TRUE(clock.Held());
  }
}

// A server that stops sending still ends the request, however the messages
// stood still: within the limit after the stand, plus the fresh look the
// server gets after it.
TEST(HttpSilenceTest, AServerThatStopsStillTimesOut) {
  TTestHttpServer server;
  server.Set("/stops", TTestHttpServer::TRoute{.Body = std::string(5000, 'y'), .StallAfter = 100});
  for (const TPumpCase& c : kPumpCases) {
    SCOPED_TRACE(c.What);
    TStandingPumpClock clock(c.Hold, c.EveryTime);
    TIdHTTP http;
    http.SetReadTimeout(1000);
    http.OnWork = StandAfterFirstBytes(clock, c);
    const auto begin = TSteadyClock::now();
    EXPECT_THROW(http.Get(server.BaseUrl() + "/stops"), EIdException);
    const auto waited = TSteadyClock::now() - begin;
    EXPECT_TRUE(clock.Held());
    EXPECT_GE(waited, 1000ms);
    EXPECT_LT(waited, c.Hold + 1000ms + 1000ms + 2s);
  }
}

}  // namespace
