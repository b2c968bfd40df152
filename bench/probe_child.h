// The program that a probe measures from outside: started with its standard output sent to
// /dev/null (so that the probe's own one line stays alone on stdout), and ended with SIGTERM, or
// SIGKILL when it has not gone three seconds later. It may be kept to some processors, so that it
// does not share them with the probe or the display server.
#pragma once

#include <sched.h>
#include <sys/types.h>

namespace probe {

// Forks and execs argv[0] with argv, on the processors in `cpus` when given (else on the caller's);
// returns the child's pid, or -1 when fork fails.
pid_t StartQuietly(char** argv, const cpu_set_t* cpus = nullptr);

// Ends the child and reaps it.
void EndChild(pid_t pid);

}  // namespace probe
