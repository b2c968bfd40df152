// The session's signals reach the window as requests to close: one that comes before any window
// is open is kept for the first one, and each later one asks once.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host/session_signals.h"

namespace {

std::atomic<int> requestsToClose{0};

void CountRequestToClose() { ++requestsToClose; }

// The signals are taken by a thread of their own, so their effect is awaited, with a deadline.
bool RequestsReach(int count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (requestsToClose < count) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(SessionSignals, ASignalBeforeTheWindowIsKeptForItAndEachLaterOneAsksOnce) {
  host::WatchSessionSignals();
  host::OnSessionSignal(nullptr);
  ASSERT_EQ(kill(getpid(), SIGTERM), 0);
  // The watching thread holds the signal back until a window is there to ask.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  sigset_t pending;
  do {
    sigpending(&pending);
  } while (sigismember(&pending, SIGTERM) == 1 && std::chrono::steady_clock::now() < deadline);
  EXPECT_EQ(requestsToClose, 0);

  host::OnSessionSignal(CountRequestToClose);
  EXPECT_TRUE(RequestsReach(1));
  for (const int signalNumber : {SIGINT, SIGHUP, SIGTERM}) {
    const int before = requestsToClose;
    ASSERT_EQ(kill(getpid(), signalNumber), 0);
    EXPECT_TRUE(RequestsReach(before + 1)) << strsignal(signalNumber);
  }
  host::OnSessionSignal(nullptr);
  EXPECT_EQ(requestsToClose, 4);
}

}  // namespace
