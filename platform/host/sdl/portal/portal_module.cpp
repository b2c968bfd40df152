// The settings portal module (host/sdl/portal/portal_module.h): org.freedesktop.portal.Settings on the
// session bus that DBUS_SESSION_BUS_ADDRESS names, over a private connection made from that address
// so that libdbus never looks for a bus of its own. Read answers the value in a variant, which older
// portals wrap in a second one; both are unwrapped.
#include <dbus/dbus.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "host/sdl/portal/portal_module.h"
#include "host/session/session_bus.h"

namespace {

constexpr int kAnswerTimeoutMs = 5000;  // the portal may first have to be started by the bus
constexpr char kPortal[] = "org.freedesktop.portal.Desktop";
constexpr char kSettings[] = "org.freedesktop.portal.Settings";
constexpr char kAppearance[] = "org.freedesktop.appearance";
constexpr char kSettingChanges[] =
    "type='signal',sender='org.freedesktop.portal.Desktop',interface='org.freedesktop.portal.Settings',"
    "member='SettingChanged',arg0='org.freedesktop.appearance'";

// The number inside `iter`, through any variants around it.
std::optional<unsigned> NumberIn(DBusMessageIter iter) {
  while (dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_VARIANT) {
    DBusMessageIter inner;
    dbus_message_iter_recurse(&iter, &inner);
    iter = inner;
  }
  if (dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_UINT32) return std::nullopt;
  dbus_uint32_t value = 0;
  dbus_message_iter_get_basic(&iter, &value);
  return value;
}

// The appearance setting `key`; 0 (no preference) where the portal has none, nothing where there
// is no portal to answer.
std::optional<unsigned> Read(DBusConnection* bus, const char* key) {
  DBusMessage* call = dbus_message_new_method_call(kPortal, "/org/freedesktop/portal/desktop", kSettings, "Read");
  if (call == nullptr) return std::nullopt;
  const char* space = kAppearance;
  dbus_message_append_args(call, DBUS_TYPE_STRING, &space, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID);
  DBusError error;
  dbus_error_init(&error);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, kAnswerTimeoutMs, &error);
  dbus_message_unref(call);
  if (reply == nullptr) {
    // A portal without the setting answers an error of its own; without a portal, the bus answers.
    const bool noPortal = dbus_error_is_set(&error) && std::strncmp(error.name, "org.freedesktop.DBus.", 21) == 0;
    dbus_error_free(&error);
    return noPortal ? std::nullopt : std::optional<unsigned>(0);
  }
  DBusMessageIter iter;
  std::optional<unsigned> value = 0;
  if (dbus_message_iter_init(reply, &iter)) value = NumberIn(iter).value_or(0);
  dbus_message_unref(reply);
  return value;
}

// The key and value of a SettingChanged signal of the appearance settings.
bool ChangedSetting(DBusMessage* message, const char** key, unsigned* value) {
  if (!dbus_message_is_signal(message, kSettings, "SettingChanged")) return false;
  DBusMessageIter iter;
  const char* space = nullptr;
  if (!dbus_message_iter_init(message, &iter) || dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_STRING) return false;
  dbus_message_iter_get_basic(&iter, &space);
  if (std::strcmp(space, kAppearance) != 0 || !dbus_message_iter_next(&iter) ||
      dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_STRING) {
    return false;
  }
  dbus_message_iter_get_basic(&iter, key);
  if (!dbus_message_iter_next(&iter)) return false;
  const std::optional<unsigned> number = NumberIn(iter);
  if (!number) return false;
  *value = *number;
  return true;
}

void Watch(DBusConnection* bus, GrafexpPortalChanged changed, void* context) {
  DBusError error;
  dbus_error_init(&error);
  if (!dbus_bus_register(bus, &error)) {
    dbus_error_free(&error);
    return;
  }
  // Listened for before the first question, so that no change between the two is missed.
  dbus_bus_add_match(bus, kSettingChanges, nullptr);
  const std::optional<unsigned> contrast = Read(bus, "contrast");
  if (!contrast) return;
  unsigned values[2] = {*contrast, Read(bus, "color-scheme").value_or(0)};
  changed(context, values[0], values[1]);
  while (dbus_connection_read_write(bus, -1)) {
    while (DBusMessage* message = dbus_connection_pop_message(bus)) {
      const char* key = nullptr;
      unsigned value = 0;
      if (ChangedSetting(message, &key, &value)) {
        const bool isContrast = std::strcmp(key, "contrast") == 0;
        if (isContrast || std::strcmp(key, "color-scheme") == 0) {
          values[isContrast ? 0 : 1] = value;
          changed(context, values[0], values[1]);
        }
      }
      dbus_message_unref(message);
    }
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void grafexp_portal_watch(GrafexpPortalChanged changed,
                                                                           void* context) {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!host::NamesSessionBus(address)) return;
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_connection_open_private(address, &error);
  if (bus == nullptr) {
    dbus_error_free(&error);
    return;
  }
  // The process goes on when the bus goes away.
  dbus_connection_set_exit_on_disconnect(bus, FALSE);
  Watch(bus, changed, context);
  dbus_connection_close(bus);
  dbus_connection_unref(bus);
}
