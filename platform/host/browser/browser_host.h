// The host of the web build: the page's canvas, its input and the system clipboard, reached through
// the calls of host/browser/browser_imports.h.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

#include "host/host.h"

namespace host {

// `entryBox` tells, each time the host starts waiting, where in the frame the window that has the
// focus lies if it takes typed text, so that the page can put its text input there (and a tablet
// its on-screen keyboard, and an input method its list of candidates, beside it). `beforeWait` runs
// first, each time, once everything pending is painted and shown (the page's accessible tree is
// brought up to date there).
std::unique_ptr<Host> CreateBrowserHost(std::function<std::optional<RECT>()> entryBox,
                                        std::function<void()> beforeWait);

}  // namespace host
