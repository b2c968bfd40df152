// The session's signals reach the open window as requests to close, once each; with no window
// open they end the process at once, with status 0. Stopping the watch ends its thread.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <thread>

#include "host/session/session_signals.h"

namespace {

std::atomic<int> requestsToClose{0};

void CountRequestToClose() { ++requestsToClose; }

// Polls `done` until it holds, for ten seconds at most.
bool Eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The signals are taken by a thread of their own, so their effect is awaited.
bool RequestsReach(int count) { return Eventually([count] { return requestsToClose >= count; }); }

std::ptrdiff_t ThreadsOfThisProcess() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
}

// A joined thread can still be listed for a moment: the join returns when the thread has finished,
// a little before the system has taken its entry away. Its going is awaited.
bool ThreadsComeBackTo(std::ptrdiff_t count) {
  return Eventually([count] { return ThreadsOfThisProcess() == count; });
}

TEST(SessionSignals, EachSignalClosesTheWindowOnceAndStoppingEndsTheThread) {
  const std::ptrdiff_t threadsBefore = ThreadsOfThisProcess();
  host::WatchSessionSignals();
  host::OnSessionSignal(CountRequestToClose);
  int expected = 0;
  for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGTERM}) {
    ASSERT_EQ(kill(getpid(), signalNumber), 0);
    EXPECT_TRUE(RequestsReach(++expected)) << strsignal(signalNumber);
  }
  host::OnSessionSignal(nullptr);
  EXPECT_EQ(requestsToClose, expected);
  host::StopWatchingSessionSignals();
  EXPECT_TRUE(ThreadsComeBackTo(threadsBefore)) << ThreadsOfThisProcess() << " threads, " << threadsBefore << " before";
}

TEST(SessionSignalsDeathTest, WithNoWindowOpenASignalEndsTheProcessWithStatus0) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        host::WatchSessionSignals();
        kill(getpid(), SIGTERM);
        std::this_thread::sleep_for(std::chrono::seconds(10));
        _exit(3);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
