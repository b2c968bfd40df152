// The switch module: the desktop's accessibility switch, as the session bus's accessibility service
// tells it (org.a11y.Status on org.a11y.Bus), on while the person has turned accessibility on or
// a screen reader runs. Apart from the bridge's module and linked with libdbus alone, which SDL has
// already loaded where there is a session bus, so that a desktop with accessibility off pays for
// no more than this small file. Only the session bus that DBUS_SESSION_BUS_ADDRESS names is asked,
// over a private connection made from that address, so that libdbus never looks for a bus of its
// own. While the switch is off the module waits on its thread for it to turn on, as a screen
// reader started later turns it on.
#include <dbus/dbus.h>

#include <cstdlib>

#include "host/accessibility/accessibility_module.h"
#include "host/session/session_bus.h"

namespace {

constexpr int kAnswerTimeoutMs = 5000;  // the service may first have to be started by the bus
constexpr char kStatusChanges[] =
    "type='signal',sender='org.a11y.Bus',path='/org/a11y/bus',interface='org.freedesktop.DBus.Properties',"
    "member='PropertiesChanged',arg0='org.a11y.Status'";

enum class Answer { On, Off, None };

// The boolean property `name` of org.a11y.Status; None when it cannot be read.
Answer StatusProperty(DBusConnection* bus, const char* name) {
  DBusMessage* call = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                   "org.freedesktop.DBus.Properties", "Get");
  if (call == nullptr) return Answer::None;
  const char* interface = "org.a11y.Status";
  dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, kAnswerTimeoutMs, nullptr);
  dbus_message_unref(call);
  if (reply == nullptr) return Answer::None;
  Answer answer = Answer::None;
  DBusMessageIter iter;
  DBusMessageIter variant;
  if (dbus_message_iter_init(reply, &iter) && dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_VARIANT) {
    dbus_message_iter_recurse(&iter, &variant);
    if (dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_BOOLEAN) {
      dbus_bool_t on = FALSE;
      dbus_message_iter_get_basic(&variant, &on);
      answer = on ? Answer::On : Answer::Off;
    }
  }
  dbus_message_unref(reply);
  return answer;
}

Answer Switch(DBusConnection* bus) {
  const Answer enabled = StatusProperty(bus, "IsEnabled");
  const Answer screenReader = StatusProperty(bus, "ScreenReaderEnabled");
  if (enabled == Answer::On || screenReader == Answer::On) return Answer::On;
  return enabled == Answer::None && screenReader == Answer::None ? Answer::None : Answer::Off;
}

// Waits for a change of org.a11y.Status; false when the bus has gone.
bool StatusChanged(DBusConnection* bus) {
  while (dbus_connection_read_write(bus, -1)) {
    while (DBusMessage* message = dbus_connection_pop_message(bus)) {
      const bool changed = dbus_message_is_signal(message, "org.freedesktop.DBus.Properties", "PropertiesChanged");
      dbus_message_unref(message);
      if (changed) return true;
    }
  }
  return false;
}

int WaitForSwitch(DBusConnection* bus) {
  DBusError error;
  dbus_error_init(&error);
  if (!dbus_bus_register(bus, &error)) {
    dbus_error_free(&error);
    return GRAFEXP_SWITCH_NONE;
  }
  // Listened for before the first question, so that no change between the two is missed.
  dbus_bus_add_match(bus, kStatusChanges, nullptr);
  for (Answer answer = Switch(bus);; answer = Switch(bus)) {
    if (answer == Answer::On) return GRAFEXP_SWITCH_ON;
    if (answer == Answer::None) return GRAFEXP_SWITCH_NONE;
    if (!StatusChanged(bus)) return GRAFEXP_SWITCH_GONE;
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int grafexp_accessibility_switch_wait() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!host::NamesSessionBus(address)) return GRAFEXP_SWITCH_NONE;
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_connection_open_private(address, &error);
  if (bus == nullptr) {
    dbus_error_free(&error);
    return GRAFEXP_SWITCH_NONE;
  }
  // The process goes on when the bus goes away.
  dbus_connection_set_exit_on_disconnect(bus, FALSE);
  const int result = WaitForSwitch(bus);
  dbus_connection_close(bus);
  dbus_connection_unref(bus);
  return result;
}
