// The host of the web build: the page's canvas, its input and the system clipboard, reached through
// the calls of host/browser_imports.h.
#pragma once

#include <functional>
#include <memory>

#include "host/host.h"

namespace host {

// `wantsText` tells, each time the host starts waiting, whether the window that has the focus takes
// typed text, so that the page can offer its text input (and a tablet its on-screen keyboard).
std::unique_ptr<Host> CreateBrowserHost(std::function<bool()> wantsText);

}  // namespace host
