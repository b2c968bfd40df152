// Tells the storm whether it runs under AddressSanitizer, whose allocator and error reports replace
// the C library's, and declares the two hooks of the sanitizer runtime that the storm uses.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define STORM_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STORM_UNDER_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(STORM_UNDER_ADDRESS_SANITIZER)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" void __sanitizer_set_death_callback(void (*callback)());
#endif
