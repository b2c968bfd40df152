// A question answered by a process of its own: Start forks a child that runs the work and writes
// the text it returns into a pipe, then ends; Take reads that text whole and reaps the child. The
// parent goes on meanwhile, on its one thread: the child is for work that needs nothing from the
// parent after it starts and would otherwise hold the parent up or make it a process of two threads.
// Start it while the process has one thread only (a fork copies the calling thread alone).
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace gdi {

class AnswerProcess {
 public:
  AnswerProcess() = default;
  AnswerProcess(const AnswerProcess&) = delete;
  AnswerProcess& operator=(const AnswerProcess&) = delete;
  ~AnswerProcess();

  // Starts the child; false when it could not be started, and then Take has no answer.
  bool Start(std::string (*work)(const void* question), const void* question);
  // The whole text the child wrote, once it has ended having written it all; nothing when it could
  // not be started, was killed or failed. Takes the answer once: later calls give nothing.
  std::optional<std::string> Take();
  bool Pending() const { return child_ > 0; }

 private:
  pid_t child_ = -1;
  int readEnd_ = -1;
};

}  // namespace gdi
