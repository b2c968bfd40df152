// How many times this process has called operator new. The benchmarks and the paint tests read it
// around a paint or a click to show how many allocations it makes (the paint path makes none). A
// program that calls it gets counting replacements of the global operator new and delete.
#pragma once

#include <cstdint>

std::uint64_t AllocationCount();
