// The note is printed from a signal handler or from the sanitizer's death callback, where only
// write(2) is safe: the line is put together by hand from the two numbers.
#include "storm/replay_note.h"

#include <signal.h>
#include <unistd.h>

#include <initializer_list>

#include "storm/sanitizer_build.h"

namespace storm {
namespace {

volatile sig_atomic_t g_noting = 0;
std::uint32_t g_seed = 0;
volatile long g_step = -1;

// Appends the decimal digits of `value` at `out`; returns the end.
char* AppendNumber(char* out, unsigned long value) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *out++ = digits[--count];
  return out;
}

char* AppendText(char* out, const char* text) {
  while (*text) *out++ = *text++;
  return out;
}

void PrintNote() {
  if (!g_noting) return;
  char line[160];
  char* end = AppendText(line, "\nstorm died at step ");
  end = AppendNumber(end, static_cast<unsigned long>(g_step));
  end = AppendText(end, "; replay with GRAFEXP_STORM_SEED=");
  end = AppendNumber(end, g_seed);
  end = AppendText(end, " GRAFEXP_STORM_EVENTS=");
  end = AppendNumber(end, static_cast<unsigned long>(g_step + 1));
  end = AppendText(end, "\n");
  ssize_t ignored = write(STDERR_FILENO, line, static_cast<std::size_t>(end - line));
  (void)ignored;
}

#if !defined(STORM_UNDER_ADDRESS_SANITIZER)
void OnFatalSignal(int signal) {
  PrintNote();
  ::signal(signal, SIG_DFL);
  raise(signal);
}
#endif

}  // namespace

void BeginReplayNote(std::uint32_t seed) {
  g_seed = seed;
  g_step = -1;
  g_noting = 1;
#if defined(STORM_UNDER_ADDRESS_SANITIZER)
  // The sanitizer handles the fatal signals itself and reports them; it calls back before dying.
  __sanitizer_set_death_callback(PrintNote);
#else
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(signal, OnFatalSignal);
#endif
}

void NoteStep(long index) { g_step = index; }

void EndReplayNote() { g_noting = 0; }

}  // namespace storm
