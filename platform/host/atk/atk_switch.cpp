// Asks org.a11y.Status's two properties over a private connection to the session bus, made from
// its address alone, so that libdbus never looks for a bus of its own (atk_switch.h).
#include "host/atk/atk_switch.h"

#include <dbus/dbus.h>

#include <cstdlib>

namespace accessibility {
namespace {

constexpr int kAnswerTimeoutMs = 5000;  // the service may first have to be started by the bus

// The boolean property `name` of org.a11y.Status, or nothing when it cannot be read.
std::optional<bool> StatusProperty(DBusConnection* bus, const char* name) {
  DBusMessage* call = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                   "org.freedesktop.DBus.Properties", "Get");
  if (call == nullptr) return std::nullopt;
  const char* interface = "org.a11y.Status";
  dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, kAnswerTimeoutMs, nullptr);
  dbus_message_unref(call);
  if (reply == nullptr) return std::nullopt;
  std::optional<bool> value;
  DBusMessageIter iter;
  DBusMessageIter variant;
  if (dbus_message_iter_init(reply, &iter) && dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_VARIANT) {
    dbus_message_iter_recurse(&iter, &variant);
    if (dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_BOOLEAN) {
      dbus_bool_t on = FALSE;
      dbus_message_iter_get_basic(&variant, &on);
      value = on != FALSE;
    }
  }
  dbus_message_unref(reply);
  return value;
}

}  // namespace

std::optional<bool> DesktopAccessibilitySwitch() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr || *address == '\0') return std::nullopt;
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_connection_open_private(address, &error);
  if (bus == nullptr) {
    dbus_error_free(&error);
    return std::nullopt;
  }
  // The process goes on when the bus goes away.
  dbus_connection_set_exit_on_disconnect(bus, FALSE);
  std::optional<bool> on;
  if (dbus_bus_register(bus, &error)) {
    const std::optional<bool> enabled = StatusProperty(bus, "IsEnabled");
    const std::optional<bool> screenReader = StatusProperty(bus, "ScreenReaderEnabled");
    if (enabled || screenReader) on = enabled.value_or(false) || screenReader.value_or(false);
  }
  dbus_error_free(&error);
  dbus_connection_close(bus);
  dbus_connection_unref(bus);
  return on;
}

}  // namespace accessibility
