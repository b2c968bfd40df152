// AnswerProcess: a fork, a pipe, and the child's status read when its text has been read. The child
// writes and ends with _exit, so that none of the parent's exit handlers run twice.
#include "gdi/answer_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace gdi {
namespace {

bool WriteAll(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t now = write(fd, text.data() + written, text.size() - written);
    if (now < 0 && errno == EINTR) continue;
    if (now <= 0) return false;
    written += static_cast<std::size_t>(now);
  }
  return true;
}

}  // namespace

AnswerProcess::~AnswerProcess() { (void)Take(); }

bool AnswerProcess::Start(std::string (*work)(const void* question), const void* question) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(ends[0]);
    close(ends[1]);
    return false;
  }
  if (child == 0) {
    close(ends[0]);
    _exit(WriteAll(ends[1], work(question)) ? 0 : 1);
  }
  close(ends[1]);
  child_ = child;
  readEnd_ = ends[0];
  return true;
}

std::optional<std::string> AnswerProcess::Take() {
  if (child_ <= 0) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t now = read(readEnd_, buffer, sizeof buffer);
    if (now < 0 && errno == EINTR) continue;
    if (now <= 0) break;
    text.append(buffer, static_cast<std::size_t>(now));
  }
  close(readEnd_);
  int status = 0;
  while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
  readEnd_ = -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

}  // namespace gdi
