// The fake host's budget of virtual time: a wait that never ends fails its test instead of growing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/fake_platform.h"

namespace {

struct SpinCase {
  const char* what;
  std::function<void(fake::Host&)> step;  // one turn of a loop that never ends by itself
};

// Guards the limit on every way a test can spend virtual time: sleeps with and without length,
// moving the clock, and waiting for a condition that never holds. Each spin stops with the
// exception soon after the limit, with what the host recorded still small.
TEST(FakeHostLimit, SpinningWaitStopsAtTheLimitWithAMessage) {
  const SpinCase cases[] = {
      {"sleeps of a millisecond", [](fake::Host& host) { host.Sleep(1); }},
      {"sleeps of no length", [](fake::Host& host) { host.Sleep(0); }},
      {"the clock moved on", [](fake::Host& host) { host.Advance(7); }},
      {"a condition that never holds", [](fake::Host& host) { host.RunUntil([] { return false; }, 100); }},
  };
  constexpr std::int64_t kLimitMs = 20'000;
  // Where the test itself gives up on a spin the host did not stop.
  constexpr long kMaxTurns = 2 * kLimitMs;
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(c.what);
    fake::Host host;
    host.virtualTimeLimitMs = kLimitMs;
    host.SetTimer(1, 1);
    std::string message;
    long turns = 0;
    try {
      for (; turns < kMaxTurns; ++turns) c.step(host);
    } catch (const fake::VirtualTimeExhausted& e) {
      message = e.what();
    }
    EXPECT_LT(turns, kMaxTurns) << "the spin was never stopped";
    EXPECT_NE(message.find("virtual time passed its limit of 20000 ms"), std::string::npos) << message;
    EXPECT_LE(host.Now(), kLimitMs + 7);
    EXPECT_LE(host.sleeps.size(), static_cast<std::size_t>(kLimitMs));
  }
}

// Guards the limit's edge: time up to it, in any mix of sleeps and moves, passes.
TEST(FakeHostLimit, TimeUpToTheLimitPasses) {
  fake::Host host;
  host.virtualTimeLimitMs = 1000;
  host.Sleep(400);
  host.Advance(599);
  EXPECT_NO_THROW(host.Sleep(1));
  EXPECT_EQ(host.Now(), 1000);
  EXPECT_THROW(host.Sleep(0), fake::VirtualTimeExhausted);
}

}  // namespace
