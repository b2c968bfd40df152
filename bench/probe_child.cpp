// Starting and ending the program that a probe measures (see probe_child.h).
#include "probe_child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace probe {

pid_t StartQuietly(char** argv, const cpu_set_t* cpus) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // Pinning happens in the child, so the caller's own processor mask stays as it was.
  if (cpus && sched_setaffinity(0, sizeof *cpus, cpus) != 0) std::_Exit(126);
  const int quiet = open("/dev/null", O_WRONLY);
  if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
  execvp(argv[0], argv);
  // Reached only when execvp fails; _Exit skips the exit handlers and stdio buffers inherited from
  // the parent.
  std::_Exit(127);
}

void EndChild(pid_t pid) {
  kill(pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (std::chrono::steady_clock::now() < deadline) {
    // A match means the child is already reaped, so its pid must not be signalled again.
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace probe
