// Ends the program when its session asks: SIGTERM (a logout, a shutdown), SIGINT (Ctrl+C in the
// terminal that started it) and SIGHUP (that terminal or the session going away) ask the open
// window to close, just as its close box does, so the program ends the way it always ends; with
// no window open they end it at once, as the program's end would (status 0).
// The signals are blocked in every thread and taken by one thread of its own with sigwait, rather
// than by a handler: the request to close may then use any call, and a signal that comes between
// the window's last look at its events and its wait for the next one still wakes that wait. A
// signal that the program was started with ignored (nohup, a background job) stays ignored.
// SIGPIPE is ignored so that writing to a display that has gone away is reported as that display's
// loss (host/sdl/x11_connection_loss.h) instead of killing the process without a word.
#include "host/session/session_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <mutex>
#include <thread>

namespace host {
namespace {

constexpr int kEndedBySessionStatus = 0;

struct SessionWatch {
  std::mutex mutex;
  void (*askToClose)() = nullptr;
  bool stopping = false;
  std::thread thread;
  int wakeUpSignal = 0;  // one of the signals taken, sent to the thread to stop it
  bool held = false;
  sigset_t watched{};
};

// Never destroyed: the watching thread may take a signal while the process is exiting.
SessionWatch& Watch() {
  static SessionWatch* const watch = new SessionWatch;
  return *watch;
}

bool StartedIgnored(int signalNumber) {
  struct sigaction current {};
  sigaction(signalNumber, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

// False once the watch is stopping.
bool PassOnRequestToClose() {
  SessionWatch& watch = Watch();
  const std::lock_guard lock(watch.mutex);
  if (watch.stopping) return false;
  if (watch.askToClose == nullptr) _exit(kEndedBySessionStatus);
  watch.askToClose();
  return true;
}

void TakeSignals(sigset_t watched) {
  int received = 0;
  while (sigwait(&watched, &received) == 0 && PassOnRequestToClose()) {
  }
}

}  // namespace

void HoldSessionSignals() {
  SessionWatch& watch = Watch();
  if (watch.held) return;
  watch.held = true;
  std::signal(SIGPIPE, SIG_IGN);
  sigemptyset(&watch.watched);
  for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    if (StartedIgnored(signalNumber)) continue;
    sigaddset(&watch.watched, signalNumber);
    watch.wakeUpSignal = signalNumber;
  }
  if (watch.wakeUpSignal != 0) pthread_sigmask(SIG_BLOCK, &watch.watched, nullptr);
}

void WatchSessionSignals() {
  HoldSessionSignals();
  SessionWatch& watch = Watch();
  if (watch.wakeUpSignal == 0 || watch.thread.joinable()) return;
  watch.thread = std::thread(TakeSignals, watch.watched);
}

void StopWatchingSessionSignals() {
  SessionWatch& watch = Watch();
  if (!watch.thread.joinable()) return;
  {
    const std::lock_guard lock(watch.mutex);
    watch.stopping = true;
  }
  pthread_kill(watch.thread.native_handle(), watch.wakeUpSignal);
  watch.thread.join();
}

void OnSessionSignal(void (*askToClose)()) {
  SessionWatch& watch = Watch();
  const std::lock_guard lock(watch.mutex);
  watch.askToClose = askToClose;
}

}  // namespace host
