// How many bytes of the heap the process holds right now: what the allocator has handed out and
// not yet taken back, without its own bookkeeping or the pages it keeps for later. A leak makes
// this number climb; caches that fill up once do not, after they are full.
#pragma once

#include <cstddef>

namespace storm {

std::size_t HeapBytesInUse();

// How far the reading may move with nothing leaked, from the allocator's own caching and from the
// layer's caches settling.
std::size_t HeapReadingNoise();

}  // namespace storm
