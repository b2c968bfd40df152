// The .res image: a sequence of entries, each a header (sizes, type, name, language) and its data,
// both aligned to four bytes; texts in UTF-16.
#include "compiled_resources.h"

#include <stdexcept>

namespace resources {

// Seek and AlignTo4 may leave the offset past the end; the bounds check here catches that on the
// next read. The low byte comes first, so bytes 0A 2C give 0x2C0A.
std::uint16_t Cursor::Word() {
  if (offset_ + 2 > data_.size()) throw std::out_of_range("resource data ends inside a word");
  const std::uint16_t value = static_cast<std::uint16_t>(data_[offset_] | (data_[offset_ + 1] << 8));
  offset_ += 2;
  return value;
}

std::uint32_t Cursor::Dword() {
  // The low half needs its own statement: C++ does not fix the order in which two Word() calls
  // inside one expression run.
  const std::uint32_t low = Word();
  return low | (static_cast<std::uint32_t>(Word()) << 16);
}

std::string Cursor::String() {
  std::string text;
  for (std::uint16_t unit = Word(); unit != 0; unit = Word()) {
    if (unit > 0xFF) throw std::runtime_error("a resource text holds a character beyond Latin-1");
    text += static_cast<char>(unit);
  }
  return text;
}

std::string Cursor::OrdinalOrString() {
  const std::size_t start = offset_;
  if (Word() == 0xFFFF) return "#" + std::to_string(Word());
  // The word just read may be the first character, or the terminator of an empty string, so it is
  // read again as text.
  offset_ = start;
  return String();
}

std::vector<Entry> ReadEntries(std::span<const std::uint8_t> image) {
  std::vector<Entry> entries;
  Cursor cursor(image);
  while (!cursor.AtEnd()) {
    const std::size_t start = cursor.offset();
    const std::uint32_t dataSize = cursor.Dword();
    const std::uint32_t headerSize = cursor.Dword();
    Entry entry;
    if (cursor.Word() != 0xFFFF) throw std::runtime_error("a resource type is a name, not a number");
    entry.type = cursor.Word();
    if (cursor.Word() != 0xFFFF) throw std::runtime_error("a resource name is a string, not a number");
    entry.name = cursor.Word();
    cursor.AlignTo4();
    cursor.Dword();  // data version
    cursor.Word();   // memory flags
    entry.language = cursor.Word();
    const std::size_t dataStart = start + headerSize;
    if (dataStart + dataSize > image.size()) throw std::out_of_range("resource data runs past the image");
    // The entry views the image rather than copying it, so the image must outlive the entries.
    entry.data = image.subspan(dataStart, dataSize);
    // Only an entry with both no data and type 0 is dropped; an empty entry of another type is
    // kept.
    if (dataSize > 0 || entry.type != 0) entries.push_back(entry);
    cursor.Seek(dataStart + dataSize);
    cursor.AlignTo4();
  }
  return entries;
}

}  // namespace resources
