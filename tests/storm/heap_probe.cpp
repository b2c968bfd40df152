// Under AddressSanitizer the sanitizer's allocator serves every allocation, so it is asked; else
// the C library's allocator reports through mallinfo2.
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

}  // namespace storm
