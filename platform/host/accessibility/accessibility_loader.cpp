// Loads and runs the accessibility modules (host/accessibility/accessibility_loader.h). A module is found by the
// program's own path alone: where the installation puts it, else beside the program (as in the
// build folder); the search path and the working folder play no part, so nothing in the
// environment can choose which code is loaded. The modules are never unloaded: GLib and the bridge
// cannot be.
#include "host/accessibility/accessibility_loader.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace host {
namespace {

std::atomic<GrafexpAccessibilityPublish> publish{nullptr};
std::atomic<GrafexpAccessibilityKey> passKey{nullptr};
AccessibleDialogSource dialogSource = nullptr;  // set and read on the UI thread

// Shared with the module's thread; never destroyed, as that thread runs while the process ends.
struct RequestQueue {
  std::mutex lock;
  std::deque<AccessibleRequest> requests;
  std::function<void()> wake;
};

RequestQueue& TheQueue() {
  static auto* queue = new RequestQueue;
  return *queue;
}

// The module's, once loaded; set before its thread runs it.
GrafexpAccessibilityPublish loadedPublish = nullptr;
GrafexpAccessibilityKey loadedKey = nullptr;

void StartListening(void*) {
  passKey = loadedKey;
  publish = loadedPublish;
  TheQueue().wake();
}

void QueueRequest(void*, const GrafexpAccessibleRequest* request) {
  RequestQueue& queue = TheQueue();
  {
    const std::lock_guard hold(queue.lock);
    queue.requests.push_back({.kind = static_cast<GrafexpAccessibleRequestKind>(request->kind),
                              .nodeId = request->nodeId,
                              .text = request->text != nullptr ? request->text : "",
                              .anchor = request->anchor,
                              .caret = request->caret});
  }
  queue.wake();
}

// The folder that holds the program's file, with its closing slash; empty when unknown. Read with
// readlink rather than std::filesystem, which would link the C++ runtime's locale machinery in.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || length == static_cast<ssize_t>(sizeof path)) return {};
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/') + 1);
}

}  // namespace

void* OpenProgramModule(const char* name) {
  const std::string folder = ProgramFolder();
  if (folder.empty()) return nullptr;
  for (const std::string& candidate :
       {folder + GRAFEXP_ACCESSIBILITY_MODULE_FOLDER + "/" + name, folder + name}) {
    struct stat file {};
    if (stat(candidate.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) continue;
    if (void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
  }
  return nullptr;
}

namespace {

// Where there is a session bus, its switch decides; where it has none to say, a bus named
// otherwise still counts.
bool SwitchAllows(AccessibilityBusHint hint) {
  if (!hint.sessionBus) return hint.named;
  void* module = OpenProgramModule(GRAFEXP_ACCESSIBILITY_SWITCH_MODULE);
  if (module == nullptr) return false;
  const auto wait = reinterpret_cast<GrafexpAccessibilitySwitchWait>(dlsym(module, GRAFEXP_ACCESSIBILITY_SWITCH_WAIT));
  if (wait == nullptr) return false;
  const int answer = wait();
  return answer == GRAFEXP_SWITCH_ON || (answer == GRAFEXP_SWITCH_NONE && hint.named);
}

void RunModule(AccessibilityBusHint hint) {
  if (!SwitchAllows(hint)) return;
  void* module = OpenProgramModule(GRAFEXP_ACCESSIBILITY_BRIDGE_MODULE);
  if (module == nullptr) return;
  const auto run = reinterpret_cast<GrafexpAccessibilityRun>(dlsym(module, GRAFEXP_ACCESSIBILITY_RUN));
  const auto publishing = reinterpret_cast<GrafexpAccessibilityPublish>(dlsym(module, GRAFEXP_ACCESSIBILITY_PUBLISH));
  if (run == nullptr || publishing == nullptr) return;
  loadedPublish = publishing;
  loadedKey = reinterpret_cast<GrafexpAccessibilityKey>(dlsym(module, GRAFEXP_ACCESSIBILITY_KEY));
  const GrafexpAccessibilityHost host{.context = nullptr, .listening = StartListening, .request = QueueRequest};
  run(&host);
  // No bus answered: the program goes on as if the module were not there.
  publish = nullptr;
  passKey = nullptr;
}

}  // namespace

void StartAccessibilityModule(AccessibilityBusHint hint, std::function<void()> wake) {
  static std::once_flag started;
  std::call_once(started, [&] {
    TheQueue().wake = std::move(wake);
    std::thread(RunModule, hint).detach();
  });
}

bool AccessibilityModuleListens() { return publish.load() != nullptr; }

void SetAccessibleDialogSource(AccessibleDialogSource source) { dialogSource = source; }

void PublishAccessibleDialog(const AccessibleWindowPlace& place) {
  const GrafexpAccessibilityPublish publishing = publish.load();
  if (publishing == nullptr || dialogSource == nullptr) return;
  dialogSource(place, publishing);
}

bool AccessibilityModuleTakesKey(const GrafexpAccessibleKey& key) {
  const GrafexpAccessibilityKey passing = passKey.load();
  return passing != nullptr && passing(&key) != 0;
}

std::optional<AccessibleRequest> TakeAccessibleRequest() {
  RequestQueue& queue = TheQueue();
  const std::lock_guard hold(queue.lock);
  if (queue.requests.empty()) return std::nullopt;
  AccessibleRequest request = std::move(queue.requests.front());
  queue.requests.pop_front();
  return request;
}

}  // namespace host
