// What the process's environment says, read the one way the host reads it: a variable set to the
// empty string counts as not set, as libdbus, SDL and the desktop's own programs take it.
#pragma once

#include <cstdlib>

namespace host {

inline bool EnvironmentHas(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

}  // namespace host
