// How many times this process has called operator new. The benchmarks read it around their timed
// loops to show how many allocations a paint or a click makes (the paint path should make none).
#pragma once

#include <cstdint>

std::uint64_t AllocationCount();
