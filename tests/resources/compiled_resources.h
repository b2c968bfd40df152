// A reader of the compiled resources that the program links in, independent of the layer's own
// reader, so that a test can check the resource compiler's output field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace resources {

struct Entry {
  std::uint16_t type = 0;  // numeric types only: this program names none
  std::uint16_t name = 0;
  std::uint16_t language = 0;
  std::span<const std::uint8_t> data;
};

// The entries of a .res image, in file order, without the empty leading entry.
std::vector<Entry> ReadEntries(std::span<const std::uint8_t> image);

// Walks little-endian fields of one resource's data.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> data) : data_(data) {}
  std::uint16_t Word();
  std::uint32_t Dword();
  std::int16_t Short() { return static_cast<std::int16_t>(Word()); }
  // A zero-terminated UTF-16 string, returned as Windows-1252 bytes (the texts hold no other).
  std::string String();
  // 0xFFFF followed by an ordinal gives "#<ordinal>"; otherwise the string.
  std::string OrdinalOrString();
  void AlignTo4() { offset_ = (offset_ + 3) & ~std::size_t{3}; }
  std::size_t offset() const { return offset_; }
  void Seek(std::size_t offset) { offset_ = offset; }
  bool AtEnd() const { return offset_ >= data_.size(); }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t offset_ = 0;
};

}  // namespace resources
