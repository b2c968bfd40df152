// The accessibility module's two entry points (host/accessibility/accessibility_module.h). The bridge runs on the
// thread that calls grafexp_accessibility_run, with GLib's default main context, which nothing
// else in the process uses; the program's snapshots come from its UI thread through one slot under
// a lock, and are applied on the bridge's thread, the latest one only, when its main context gets
// to them. Keys come the same way, one at a time, to the key listeners that the bridge registers
// with ATK (it passes them to the screen reader, which echoes them and takes its commands' keys);
// the UI thread waits a moment for their answer. The bridge's and GLib's messages are dropped: the
// program prints nothing of its own.
#include <atk-bridge.h>
#include <atk/atk.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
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

// The events of the program's first snapshot may reach the bus before a screen reader has taken
// the new application in, and be lost: the window's activation is told once more a moment later.
constexpr guint kFirstAnnouncementRepeatMs = 1000;

gboolean AnnounceAgain(gpointer) {
  AnnounceActiveWindow();
  return G_SOURCE_REMOVE;
}

gboolean ApplyLatest(gpointer) {
  std::optional<Snapshot> latest;
  {
    Handover& handover = TheHandover();
    const std::lock_guard hold(handover.lock);
    handover.applyScheduled = false;
    latest.swap(handover.latest);
  }
  if (!latest) return G_SOURCE_REMOVE;
  static bool first = true;
  ApplySnapshot(std::move(*latest));
  if (first) g_timeout_add(kFirstAnnouncementRepeatMs, AnnounceAgain, nullptr);
  first = false;
  return G_SOURCE_REMOVE;
}

// Called with the handover held.
void ScheduleApply(Handover& handover) {
  if (!handover.running || handover.applyScheduled || !handover.latest) return;
  handover.applyScheduled = true;
  g_idle_add_full(G_PRIORITY_DEFAULT, ApplyLatest, nullptr, nullptr);
}

// How long a key waits for the screen reader's answer before the program takes it anyway: a
// screen reader that hangs must not take the keyboard with it.
constexpr auto kKeyAnswerWait = std::chrono::milliseconds(500);

struct KeyListener {
  AtkKeySnoopFunc listener;
  gpointer data;
};

// The key listeners by their ids; used on the bridge's thread alone.
std::map<guint, KeyListener>& KeyListeners() {
  static auto* listeners = new std::map<guint, KeyListener>;
  return *listeners;
}

guint AddKeyListener(AtkKeySnoopFunc listener, gpointer data) {
  static guint lastId = 0;
  KeyListeners()[++lastId] = {listener, data};
  return lastId;
}

void RemoveKeyListener(guint id) { KeyListeners().erase(id); }

// One key on its way from the UI thread to the listeners, and their answer on its way back. Shared
// by both threads, as the UI thread may stop waiting before the bridge's thread gets to it.
struct KeyHandover {
  std::mutex lock;
  std::condition_variable answered;
  bool done = false;
  bool consumed = false;
  std::string text;
  AtkKeyEventStruct event{};
};

gboolean DeliverKey(gpointer data) {
  const std::unique_ptr<std::shared_ptr<KeyHandover>> owner(static_cast<std::shared_ptr<KeyHandover>*>(data));
  KeyHandover& key = **owner;
  bool consumed = false;
  const std::map<guint, KeyListener> listeners = KeyListeners();  // a listener may remove itself
  for (const auto& [id, entry] : listeners) consumed = entry.listener(&key.event, entry.data) != 0 || consumed;
  {
    const std::lock_guard hold(key.lock);
    key.done = true;
    key.consumed = consumed;
  }
  key.answered.notify_one();
  return G_SOURCE_REMOVE;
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
  util->add_key_event_listener = AddKeyListener;
  util->remove_key_event_listener = RemoveKeyListener;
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

extern "C" __attribute__((visibility("default"))) int grafexp_accessibility_key(const GrafexpAccessibleKey* key) {
  using namespace accessibility;
  auto handover = std::make_shared<KeyHandover>();
  handover->text = key->text != nullptr ? key->text : "";
  AtkKeyEventStruct& event = handover->event;
  event.type = key->pressed ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
  event.state = key->modifiers;
  event.keyval = key->keysym;
  event.length = static_cast<gint>(handover->text.size());
  event.string = handover->text.data();
  event.keycode = static_cast<guint16>(key->keycode);
  event.timestamp = key->timestamp;
  g_idle_add_full(G_PRIORITY_HIGH, DeliverKey, new std::shared_ptr<KeyHandover>(handover), nullptr);
  std::unique_lock hold(handover->lock);
  handover->answered.wait_for(hold, kKeyAnswerWait, [&] { return handover->done; });
  return handover->consumed ? 1 : 0;
}
