// The XSETTINGS property is a byte-order byte, three unused bytes, a serial, a count and the
// settings one after the other: a type (0 a number, 1 a text, 2 a colour), an unused byte, the
// name's length and the name padded to four bytes, a serial, then the value (a text as its length
// and its bytes padded to four). Every length is checked against what is left before it is used.
#include "host/sdl/desktop_contrast.h"

namespace host {
namespace {

class SettingsReader {
 public:
  explicit SettingsReader(std::span<const std::uint8_t> data) : data_(data) {}

  bool Skip(std::size_t bytes) {
    if (bytes > data_.size() - at_) return false;
    at_ += bytes;
    return true;
  }
  std::optional<std::uint32_t> Number(std::size_t bytes) {
    if (bytes > data_.size() - at_) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
      const std::size_t index = mostSignificantFirst_ ? i : bytes - 1 - i;
      value = value << 8 | data_[at_ + index];
    }
    at_ += bytes;
    return value;
  }
  std::optional<std::string_view> Text(std::size_t length) {
    const std::size_t padded = (length + 3) / 4 * 4;
    if (length > data_.size() - at_ || padded > data_.size() - at_) return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(data_.data() + at_), length);
    at_ += padded;
    return text;
  }
  void SetMostSignificantFirst(bool value) { mostSignificantFirst_ = value; }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
  bool mostSignificantFirst_ = false;
};

constexpr std::uint8_t kNumberSetting = 0;
constexpr std::uint8_t kTextSetting = 1;
constexpr std::uint8_t kColourSetting = 2;

}  // namespace

std::optional<gdi::ContrastPair> ContrastOfGtkTheme(std::string_view themeName) {
  const std::string_view name = themeName.substr(0, themeName.find(':'));
  if (name == "HighContrast") return gdi::kBlackOnWhite;
  if (name == "HighContrastInverse") return gdi::kWhiteOnBlack;
  return std::nullopt;
}

std::optional<gdi::ContrastPair> ContrastOfPortal(std::uint32_t contrast, std::uint32_t colorScheme) {
  if (contrast != 1) return std::nullopt;
  return colorScheme == 1 ? gdi::kWhiteOnBlack : gdi::kBlackOnWhite;
}

std::optional<std::string> XSettingsString(std::span<const std::uint8_t> data, std::string_view name) {
  if (data.empty()) return std::nullopt;
  SettingsReader reader(data);
  reader.SetMostSignificantFirst(data[0] != 0);
  const std::optional<std::uint32_t> count = reader.Skip(8) ? reader.Number(4) : std::nullopt;
  if (!count) return std::nullopt;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const std::optional<std::uint32_t> type = reader.Number(1);
    const std::optional<std::uint32_t> nameLength = reader.Skip(1) ? reader.Number(2) : std::nullopt;
    const std::optional<std::string_view> settingName = nameLength ? reader.Text(*nameLength) : std::nullopt;
    if (!type || !settingName || !reader.Skip(4)) return std::nullopt;
    if (*type == kTextSetting) {
      const std::optional<std::uint32_t> length = reader.Number(4);
      const std::optional<std::string_view> value = length ? reader.Text(*length) : std::nullopt;
      if (!value) return std::nullopt;
      if (*settingName == name) return std::string(*value);
    } else if (*type == kNumberSetting || *type == kColourSetting) {
      if (!reader.Skip(*type == kNumberSetting ? 4 : 8)) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace host
