// The bridge's return to a restarted accessibility bus (atk_bus_return.h). The bridge's connection is
// the one AT-SPI keeps for the process (atspi_get_a11y_bus), which a filter watches for the
// connection's end. While the bus is away, the session bus is asked once a second whether the
// launcher's name has an owner, on a connection of this file's own that is kept for the wait; the
// bridge itself is only brought up again when it has.
#include "host/accessibility/atk/atk_bus_return.h"

#include <atk-bridge.h>
#include <atspi/atspi.h>
#include <dbus/dbus.h>

#include <cstdlib>

#include "host/accessibility/atk/atk_tree.h"
#include "host/environment.h"
#include "host/session/session_bus.h"

namespace accessibility {
namespace {

constexpr guint kLookAgainSeconds = 1;
constexpr int kAnswerTimeoutMs = 1000;
constexpr const char* kLauncherName = "org.a11y.Bus";

DBusConnection* sessionBus = nullptr;  // only while the accessibility bus is away

// A connection to the session bus, made where the session has one and kept while the wait lasts.
DBusConnection* SessionBus() {
  if (sessionBus != nullptr && dbus_connection_get_is_connected(sessionBus)) return sessionBus;
  if (sessionBus != nullptr) dbus_connection_unref(sessionBus);
  sessionBus = nullptr;
  if (!host::NamesSessionBus(std::getenv("DBUS_SESSION_BUS_ADDRESS"))) return nullptr;
  sessionBus = dbus_bus_get_private(DBUS_BUS_SESSION, nullptr);
  if (sessionBus != nullptr) dbus_connection_set_exit_on_disconnect(sessionBus, FALSE);
  return sessionBus;
}

void DropSessionBus() {
  if (sessionBus == nullptr) return;
  dbus_connection_close(sessionBus);
  dbus_connection_unref(sessionBus);
  sessionBus = nullptr;
}

bool LauncherIsBack(DBusConnection* session) {
  DBusMessage* call = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "NameHasOwner");
  if (call == nullptr) return false;
  dbus_message_append_args(call, DBUS_TYPE_STRING, &kLauncherName, DBUS_TYPE_INVALID);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(session, call, kAnswerTimeoutMs, nullptr);
  dbus_message_unref(call);
  if (reply == nullptr) return false;
  dbus_bool_t owned = FALSE;
  const bool read = dbus_message_get_args(reply, nullptr, DBUS_TYPE_BOOLEAN, &owned, DBUS_TYPE_INVALID);
  dbus_message_unref(reply);
  return read && owned;
}

// Where the session has a bus, the accessibility bus is found through its launcher there (unless
// named outright); without one, the bus named otherwise is simply tried.
bool BusMayBeBack() {
  if (host::EnvironmentHas("AT_SPI_BUS_ADDRESS")) return true;
  DBusConnection* session = SessionBus();
  return session == nullptr || LauncherIsBack(session);
}

gboolean TryToReturn(gpointer) {
  if (!BusMayBeBack()) return G_SOURCE_CONTINUE;
  RenewObjects();
  if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) return G_SOURCE_CONTINUE;
  DropSessionBus();
  ReturnToTheBusWhenItComesBack();
  return G_SOURCE_REMOVE;
}

// Out of the connection's own dispatch, where the bridge may close it.
gboolean LeaveTheLostBus(gpointer) {
  atk_bridge_adaptor_cleanup();
  g_timeout_add_seconds(kLookAgainSeconds, TryToReturn, nullptr);
  return G_SOURCE_REMOVE;
}

DBusHandlerResult OnBridgeMessage(DBusConnection*, DBusMessage* message, void*) {
  if (dbus_message_is_signal(message, DBUS_INTERFACE_LOCAL, "Disconnected")) g_idle_add(LeaveTheLostBus, nullptr);
  return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

}  // namespace

void ReturnToTheBusWhenItComesBack() {
  if (DBusConnection* bridgeBus = atspi_get_a11y_bus()) {
    dbus_connection_add_filter(bridgeBus, OnBridgeMessage, nullptr, nullptr);
  }
}

}  // namespace accessibility
