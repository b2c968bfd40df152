// The program that a probe measures from outside: started with its standard output sent to
// /dev/null (so that the probe's own one line stays alone on stdout), and ended with SIGTERM, or
// SIGKILL when it has not gone three seconds later.
#pragma once

#include <sys/types.h>

namespace probe {

// Forks and execs argv[0] with argv; returns the child's pid, or -1 when fork fails.
pid_t StartQuietly(char** argv);

// Ends the child and reaps it.
void EndChild(pid_t pid);

}  // namespace probe
