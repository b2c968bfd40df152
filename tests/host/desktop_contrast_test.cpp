// What the Linux desktop says of high contrast: the GTK theme's name, the portal's value, and the
// theme's name read out of an XSETTINGS property in either byte order, with every kind of setting
// before it, and nothing read past a property that is cut short.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/sdl/desktop_contrast.h"
#include "host/sdl/sdl_keys.h"

namespace {

// Keeps only the background of a pair, so that a row can state its result as one colour; no value
// means that no high contrast was found.
std::optional<std::uint32_t> Background(const std::optional<gdi::ContrastPair>& pair) {
  return pair ? std::optional<std::uint32_t>(pair->background) : std::nullopt;
}

TEST(ContrastOfGtkTheme, HighContrastIsBlackOnWhiteAndItsInverseWhiteOnBlack) {
  const struct {
    const char* theme;
    std::optional<std::uint32_t> background;
  } cases[] = {
      {"HighContrast", 0xFFFFFF}, {"HighContrastInverse", 0x000000}, {"HighContrast:dark", 0xFFFFFF},
      {"Adwaita", std::nullopt},  {"Adwaita:dark", std::nullopt},    {"highcontrast", std::nullopt},
      {"", std::nullopt},
  };
  // The whole name decides: `HighContrast:dark` still gives the white background, while a name in
  // lower case gives no pair at all.
  for (const auto& c : cases) EXPECT_EQ(Background(host::ContrastOfGtkTheme(c.theme)), c.background) << c.theme;
}

TEST(ContrastOfPortal, OneIsHighContrastDarkWhereTheDesktopPrefersDark) {
  // The first argument is the contrast value and the second the colour preference. Only a
  // preference of 1 turns the background black; 0 and 2 both leave it white.
  EXPECT_EQ(Background(host::ContrastOfPortal(1, 0)), 0xFFFFFFu);
  EXPECT_EQ(Background(host::ContrastOfPortal(1, 2)), 0xFFFFFFu);
  EXPECT_EQ(Background(host::ContrastOfPortal(1, 1)), 0x000000u);
  // A preference for dark without high contrast gives no pair.
  EXPECT_EQ(Background(host::ContrastOfPortal(0, 1)), std::nullopt);
}

// An XSETTINGS property, as a settings daemon writes it.
class Property {
 public:
  // Writes the 12 bytes that come before the settings: the byte order with three unused bytes, the
  // serial, and the count at offset 8, which `Counted` later overwrites in place.
  explicit Property(bool mostSignificantFirst) : msb_(mostSignificantFirst) {
    bytes_ = {static_cast<std::uint8_t>(msb_ ? 1 : 0), 0, 0, 0};
    Number(7, 4);  // the serial
    Number(0, 4);  // the count, set as settings are added
  }
  // Each adder writes the head, then the value in the form of its type, and ends in `Counted`, so
  // the property is complete after every call and calls can be chained.
  Property& Integer(const std::string& name, std::uint32_t value) {
    Head(0, name);
    Number(value, 4);
    return Counted();
  }
  // A colour is four channels of two bytes, eight in all, so it needs no padding to keep the next
  // setting on a multiple of four.
  Property& Colour(const std::string& name) {
    Head(2, name);
    for (int i = 0; i < 4; ++i) Number(0xFFFF, 2);
    return Counted();
  }
  // The length written is that of the text without its padding: `HighContrastInverse` is written
  // as 19, followed by its 19 bytes and one zero.
  Property& Text(const std::string& name, const std::string& value) {
    Head(1, name);
    Number(static_cast<std::uint32_t>(value.size()), 4);
    Padded(value);
    return Counted();
  }
  std::vector<std::uint8_t> bytes() const { return bytes_; }

 private:
  // Appends the low `size` bytes of the value in the property's byte order. The number 7 in four
  // bytes becomes 0 0 0 7 with the most significant first, and 7 0 0 0 otherwise.
  void Number(std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
      const int shift = 8 * (msb_ ? size - 1 - i : i);
      bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
    }
  }
  // Pads by the length of the whole buffer, not of the text. The two agree because every text
  // starts on a multiple of four: the 13 bytes of `Net/ThemeName` get three zeros.
  void Padded(const std::string& text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
  }
  // Type, unused byte and two-byte name length make four bytes, so the name starts aligned as
  // `Padded` needs.
  void Head(std::uint8_t type, const std::string& name) {
    bytes_.push_back(type);
    bytes_.push_back(0);
    Number(static_cast<std::uint32_t>(name.size()), 2);
    Padded(name);
    Number(3, 4);  // the setting's last change
  }
  // Rewrites the four bytes of the count where they stand, in the property's byte order, since
  // `Number` can only append.
  Property& Counted() {
    ++count_;
    const std::size_t at = 8;
    for (int i = 0; i < 4; ++i) {
      const int shift = 8 * (msb_ ? 3 - i : i);
      bytes_[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(count_ >> shift);
    }
    return *this;
  }

  bool msb_;
  std::uint32_t count_ = 0;
  std::vector<std::uint8_t> bytes_;
};

// The settings before the theme differ in kind and length, so the theme is found only if each one
// is stepped over by its exact size.
TEST(XSettingsString, FindsTheThemeAfterSettingsOfEveryKindInEitherByteOrder) {
  for (const bool msb : {false, true}) {
    // `bytes` returns a copy, so the data outlives the temporary `Property` that the chain is
    // built on.
    const std::vector<std::uint8_t> data = Property(msb)
                                               .Integer("Xft/DPI", 98304)
                                               .Colour("Gtk/ColorScheme")
                                               .Text("Gtk/FontName", "Cantarell 11")
                                               .Text("Net/ThemeName", "HighContrastInverse")
                                               .bytes();
    EXPECT_EQ(host::XSettingsString(data, "Net/ThemeName"), "HighContrastInverse") << msb;
    EXPECT_EQ(host::XSettingsString(data, "Net/IconThemeName"), std::nullopt) << msb;
  }
}

TEST(XSettingsString, ReadsNothingPastAPropertyCutShort) {
  // The value's 12 bytes need no padding, so the property ends with the last letter of the theme.
  // Every shorter cut, from 0 to 51 of its 52 bytes, therefore loses part of what is sought, and
  // none may yield a shortened name.
  const std::vector<std::uint8_t> whole = Property(false).Text("Net/ThemeName", "HighContrast").bytes();
  ASSERT_EQ(host::XSettingsString(whole, "Net/ThemeName"), "HighContrast");
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_EQ(host::XSettingsString(cut, "Net/ThemeName"), std::nullopt) << size << " bytes";
  }
}

// The equals key counts as plus, with Shift held here, and either Ctrl key will do.
TEST(ZoomKeyOf, CtrlWithPlusMinusOrZeroOnEitherKeyboardAndNothingElse) {
  const struct {
    SDL_Keycode key;
    Uint16 modifiers;
    host::ZoomKey zoom;
  } cases[] = {
      {SDLK_PLUS, KMOD_LCTRL, host::ZoomKey::In},
      {SDLK_EQUALS, KMOD_RCTRL | KMOD_SHIFT, host::ZoomKey::In},
      {SDLK_KP_PLUS, KMOD_LCTRL, host::ZoomKey::In},
      {SDLK_MINUS, KMOD_LCTRL, host::ZoomKey::Out},
      {SDLK_KP_MINUS, KMOD_LCTRL, host::ZoomKey::Out},
      {SDLK_0, KMOD_LCTRL, host::ZoomKey::Reset},
      {SDLK_KP_0, KMOD_LCTRL, host::ZoomKey::Reset},
      {SDLK_PLUS, KMOD_NONE, host::ZoomKey::None},
      {SDLK_MINUS, KMOD_SHIFT, host::ZoomKey::None},
      {SDLK_0, KMOD_LCTRL | KMOD_RALT, host::ZoomKey::None},  // AltGr with 0 types a character
      {SDLK_1, KMOD_LCTRL, host::ZoomKey::None},
  };
  for (const auto& c : cases) {
    // Only the key and its modifiers are filled in; the scancode stays zero, so the result has to
    // come from those two.
    SDL_Keysym key{};
    key.sym = c.key;
    key.mod = c.modifiers;
    EXPECT_EQ(host::ZoomKeyOf(key), c.zoom) << SDL_GetKeyName(c.key) << " with " << c.modifiers;
  }
}

}  // namespace
