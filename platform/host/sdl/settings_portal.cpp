// The watch runs in the settings portal module (host/sdl/portal/portal_module.h), loaded on the watch's
// thread; the thread is left to run while the process ends, as the accessibility module's is.
#include "host/sdl/settings_portal.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

#include "host/accessibility/accessibility_loader.h"
#include "host/sdl/portal/portal_module.h"
#include "host/session/session_bus.h"

namespace host {
namespace {

void Changed(void* context, unsigned contrast, unsigned colorScheme) {
  (*static_cast<std::function<void(unsigned, unsigned)>*>(context))(contrast, colorScheme);
}

void RunWatch(std::function<void(unsigned, unsigned)>* changed) {
  void* module = OpenProgramModule(GRAFEXP_PORTAL_MODULE);
  if (module == nullptr) return;
  const auto watch = reinterpret_cast<GrafexpPortalWatch>(dlsym(module, GRAFEXP_PORTAL_WATCH));
  if (watch != nullptr) watch(Changed, changed);
}

}  // namespace

void WatchSettingsPortal(std::function<void(unsigned contrast, unsigned colorScheme)> changed) {
  if (!NamesSessionBus(std::getenv("DBUS_SESSION_BUS_ADDRESS"))) return;
  static std::once_flag started;
  std::call_once(started, [&] {
    // Kept for the thread, which may outlive every other object of the program.
    auto* kept = new std::function<void(unsigned, unsigned)>(std::move(changed));
    std::thread(RunWatch, kept).detach();
  });
}

}  // namespace host
