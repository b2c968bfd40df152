// What a Linux desktop says of high contrast, read as GTK programs read it: the GTK theme's name
// (GTK_THEME, or the XSETTINGS value Net/ThemeName that the desktop's settings daemon publishes) and
// the settings portal's org.freedesktop.appearance contrast. Only the reading of what was found is
// here; where it is found is the host's.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "gdi/high_contrast.h"

namespace host {

// The pair that a GTK theme's name asks for: black on white for "HighContrast", white on black for
// "HighContrastInverse" (either perhaps with GTK_THEME's ":variant"); nothing for any other theme.
std::optional<gdi::ContrastPair> ContrastOfGtkTheme(std::string_view themeName);

// The pair that the portal's contrast value asks for: 1 is high contrast (black on white, or white
// on black when the desktop prefers a dark style, its color-scheme 1); 0, or anything else, none.
std::optional<gdi::ContrastPair> ContrastOfPortal(std::uint32_t contrast, std::uint32_t colorScheme);

// The text of the setting `name` in the XSETTINGS property `data` (its byte order as the property
// says); nothing where the property holds no string of that name or is cut short.
std::optional<std::string> XSettingsString(std::span<const std::uint8_t> data, std::string_view name);

}  // namespace host
