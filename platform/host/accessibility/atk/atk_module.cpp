// The accessibility module's two entry points (host/accessibility/accessibility_module.h). The bridge runs on the
// thread that calls grafexp_accessibility_run, with GLib's default main context, which nothing
// else in the process uses; the program's snapshots come from its UI thread through one slot under
// a lock, and are applied on the bridge's thread, the latest one only, when its main context gets
// to them. The bridge's and GLib's messages are dropped: the program prints nothing of its own.
#include <atk-bridge.h>
#include <atk/atk.h>

#include <mutex>
#include <optional>
#include <utility>

#include "host/accessibility/accessibility_module.h"
#include "host/accessibility/atk/atk_bus_return.h"
#include "host/accessibility/atk/atk_tree.h"

namespace accessibility {
namespace {

// Shared between the UI thread's publish and the bridge's thread; never destroyed, as the bridge's
// thread may still take from it while the process ends.
struct Handover {
  std::mutex lock;
  std::optional<Snapshot> latest;
  bool running = false;        // the bridge is up: a snapshot is applied when it comes
  bool applyScheduled = false;
};

Handover& TheHandover() {
  static auto* handover = new Handover;
  return *handover;
}

gboolean ApplyLatest(gpointer) {
  std::optional<Snapshot> latest;
  {
    Handover& handover = TheHandover();
    const std::lock_guard hold(handover.lock);
    handover.applyScheduled = false;
    latest.swap(handover.latest);
  }
  if (latest) ApplySnapshot(std::move(*latest));
  return G_SOURCE_REMOVE;
}

// Called with the handover held.
void ScheduleApply(Handover& handover) {
  if (!handover.running || handover.applyScheduled || !handover.latest) return;
  handover.applyScheduled = true;
  g_idle_add_full(G_PRIORITY_DEFAULT, ApplyLatest, nullptr, nullptr);
}

AtkObject* Root() { return TheTree().application; }
const gchar* ToolkitName() { return "grafexp"; }
const gchar* ToolkitVersion() { return "1.0"; }

void DropMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

}  // namespace
}  // namespace accessibility

extern "C" __attribute__((visibility("default"))) int grafexp_accessibility_run(const GrafexpAccessibilityHost* host) {
  using namespace accessibility;
  g_log_set_default_handler(DropMessage, nullptr);

  AtkUtilClass* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = Root;
  util->get_toolkit_name = ToolkitName;
  util->get_toolkit_version = ToolkitVersion;
  TheTree().host = *host;
  if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) return 0;

  {
    Handover& handover = TheHandover();
    const std::lock_guard hold(handover.lock);
    handover.running = true;
    ScheduleApply(handover);
  }
  host->listening(host->context);
  ReturnToTheBusWhenItComesBack();
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(loop);
  return 0;
}

extern "C" __attribute__((visibility("default"))) void grafexp_accessibility_publish(
    const GrafexpAccessibleSnapshot* snapshot) {
  using namespace accessibility;
  Snapshot copy = CopySnapshot(*snapshot);
  Handover& handover = TheHandover();
  const std::lock_guard hold(handover.lock);
  handover.latest = std::move(copy);
  ScheduleApply(handover);
}
