// Under AddressSanitizer the sanitizer's allocator serves every allocation and reports exactly the
// bytes handed out, so it is asked; else the C library's allocator reports through mallinfo2,
// which counts the blocks in its per-thread cache (up to seven freed blocks of each size up to
// 1 KB, about 240 KB in all) as still in use.
#include "storm/heap_probe.h"

#include <malloc.h>

#include "storm/sanitizer_build.h"

namespace storm {

std::size_t HeapBytesInUse() {
#if defined(STORM_UNDER_ADDRESS_SANITIZER)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

std::size_t HeapReadingNoise() {
#if defined(STORM_UNDER_ADDRESS_SANITIZER)
  return 16 * 1024;
#else
  return 256 * 1024;
#endif
}

}  // namespace storm
