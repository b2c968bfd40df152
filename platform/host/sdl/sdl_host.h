// The host of a real window on the screen, through SDL2.
#pragma once

#include <memory>

#include "host/host.h"

namespace host {

std::unique_ptr<Host> CreateSdlHost();

}  // namespace host
