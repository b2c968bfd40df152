// Points the exe's own imports of a system call at a routine of the exe-only code, so that what the
// program's code draws can be seen or coloured without a line of it changing. Only the exe's
// import table changes: the system's DLLs and every other module still call the real routine.
#pragma once

#include <windows.h>

namespace win32 {

// Redirects the exe's imports of `name` from `dll` (already loaded) to `replacement` and gives the
// real routine, or null where the exe does not import it or the slot cannot be written.
void* RedirectImport(const char* dll, const char* name, void* replacement);

template <typename Function>
void RedirectImport(const char* dll, const char* name, Function replacement, Function* original) {
  if (void* real = RedirectImport(dll, name, reinterpret_cast<void*>(replacement))) {
    *original = reinterpret_cast<Function>(real);
  }
}

}  // namespace win32
