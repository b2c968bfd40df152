// The .res walk and the dialog template decoder. Every read goes through a bounds-checked reader
// that, once it has run out of bytes, fails and stays failed, so a truncated or lying template is
// refused as a whole.
#include "user/dialog_template.h"

#include <cctype>

#include "text/cp1252.h"
#include "user/embedded_resources.h"
#include "user/window_tree.h"

namespace user {
namespace {

// Turns a compiled .res image into decoded dialog templates. VisitResources walks the entries one
// after another and hands each to a visitor, which either picks one resource out by type and name
// or parses the dialogs among them. ParseDialogTemplate then reads the fields in the exact order
// they are stored, since each field's offset depends on the lengths of those before it. Both work
// through Reader, whose failure flag lets callers read a whole group of fields and test ok() once
// afterwards. Resource data and creation data are views into the image, so the image must outlive
// them.
constexpr WORD kOrdinalMarker = 0xFFFF;

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes, std::size_t at = 0) : bytes_(bytes), at_(at) {}

  bool ok() const { return ok_; }
  std::size_t at() const { return at_; }

  // Little-endian, put together byte by byte, so the position needs no alignment. A failed read
  // gives 0 and leaves the position alone.
  WORD Word() {
    if (!Has(2)) return 0;
    const WORD value = static_cast<WORD>(bytes_[at_] | (bytes_[at_ + 1] << 8));
    at_ += 2;
    return value;
  }
  DWORD Dword() {
    // The low half is read in its own statement because the operands of | have no fixed order of
    // evaluation.
    const DWORD low = Word();
    return low | (static_cast<DWORD>(Word()) << 16);
  }
  BYTE Byte() {
    if (!Has(1)) return 0;
    return bytes_[at_++];
  }
  short Short() { return static_cast<short>(Word()); }

  // A zero-terminated UTF-16 string, as Windows-1252.
  std::string String() {
    std::u32string decoded;
    // A failed Word() returns 0 as well, so the loop also ends when the bytes run out before a
    // terminator.
    for (WORD unit = Word(); ok_ && unit != 0; unit = Word()) {
      char32_t codePoint = unit;
      if (unit >= 0xD800 && unit < 0xDC00) {
        const WORD low = Word();
        // This zero is the string's terminator, already consumed. Reading on would swallow the
        // next field.
        if (low == 0) {
          decoded += U'?';
          break;
        }
        // A surrogate pair makes one code point: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. A high surrogate followed by another kind of unit gives one '?' for the two.
        codePoint = (low >= 0xDC00 && low < 0xE000) ? 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00) : U'?';
      }
      decoded += codePoint;
    }
    std::string text;
    for (char32_t codePoint : decoded) text += static_cast<char>(text::Cp1252FromUnicode(codePoint));
    return text;
  }

  // An ordinal (0xFFFF then the number) or a string: sets exactly one of the two.
  void OrdinalOrString(WORD& ordinal, std::string& name) {
    ordinal = 0;
    name.clear();
    // Looks at the marker without moving, because in the string case these two bytes are its first
    // character. The bytes FF FF 80 00 give ordinal 0x0080; a lone zero word leaves the ordinal 0
    // and the name empty, which is how an absent menu or class reads.
    if (Has(2) && bytes_[at_] == 0xFF && bytes_[at_ + 1] == 0xFF) {
      Word();
      ordinal = Word();
    } else {
      name = String();
    }
  }

  std::span<const std::uint8_t> Bytes(std::size_t count) {
    if (!Has(count)) return {};
    std::span<const std::uint8_t> taken = bytes_.subspan(at_, count);
    at_ += count;
    return taken;
  }

  // Rounds up to a multiple of 4 from `base`: 5 becomes 8, and 8 stays 8. It checks no bounds; a
  // position moved past the end makes the next read fail.
  void AlignTo4(std::size_t base = 0) { at_ = base + ((at_ - base + 3) & ~std::size_t{3}); }

 private:
  bool Has(std::size_t count) {
    // Subtracts from the size instead of adding to the position, so a huge count cannot overflow;
    // the test before it keeps the subtraction from wrapping. With 10 bytes, position 8 and count
    // 4, 8 <= 6 is false and the reader fails for good.
    if (ok_ && count <= bytes_.size() && at_ <= bytes_.size() - count) return true;
    ok_ = false;
    return false;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

bool SameName(const std::string& stored, LPCSTR wanted) {
  std::size_t i = 0;
  for (; wanted[i] != '\0'; ++i) {
    if (i >= stored.size()) return false;
    if (std::toupper(static_cast<unsigned char>(stored[i])) != std::toupper(static_cast<unsigned char>(wanted[i]))) {
      return false;
    }
  }
  // The stored name must end here too, or "AB" would match a stored "ABC".
  return i == stored.size();
}

bool NameMatches(WORD ordinal, const std::string& name, LPCSTR wanted) {
  // This test has to come first: a numeric name is a small integer in a pointer's type and must
  // not be read as a string.
  if (IS_INTRESOURCE(wanted)) return name.empty() && ordinal == static_cast<WORD>(reinterpret_cast<ULONG_PTR>(wanted));
  return ordinal == 0 && SameName(name, wanted);
}

void ReadFont(Reader& reader, DialogTemplate& dialog) {
  dialog.pointSize = reader.Word();
  if (dialog.extended) {
    dialog.weight = reader.Word();
    dialog.italic = reader.Byte();
    dialog.charSet = reader.Byte();
  } else {
    // The plain form stores only the size and the typeface, so italic and charSet keep their
    // defaults.
    dialog.weight = FW_NORMAL;
  }
  dialog.typeface = reader.String();
}

// The styles, in the order of the template's form: the extended one leads with the help id.
void ReadStyles(Reader& reader, bool extended, TemplateFrame& frame) {
  if (extended) {
    frame.helpId = reader.Dword();
    frame.exStyle = reader.Dword();
    frame.style = reader.Dword();
  } else {
    frame.style = reader.Dword();
    frame.exStyle = reader.Dword();
  }
}

void ReadPlace(Reader& reader, TemplateFrame& frame) {
  frame.x = reader.Short();
  frame.y = reader.Short();
  frame.cx = reader.Short();
  frame.cy = reader.Short();
}

DialogItemTemplate ReadItem(Reader& reader, bool extended) {
  DialogItemTemplate item;
  // Each item starts on a 4-byte boundary counted from the template's start, which is the reader's
  // offset 0 because the parser is given the entry's data alone.
  reader.AlignTo4();
  ReadStyles(reader, extended, item);
  ReadPlace(reader, item);
  // The plain form's id has 16 bits and is sign-extended, so 0xFFFF becomes -1.
  item.id = extended ? static_cast<int>(reader.Dword()) : reader.Short();
  reader.OrdinalOrString(item.classAtom, item.className);
  WORD titleOrdinal = 0;
  reader.OrdinalOrString(titleOrdinal, item.text);
  item.creationData = reader.Bytes(reader.Word());
  return item;
}

struct ResourceEntry {
  WORD typeOrdinal = 0;
  std::string typeName;
  WORD nameOrdinal = 0;
  std::string nameText;
  std::span<const std::uint8_t> data;

  bool IsOfType(WORD type) const { return typeName.empty() && typeOrdinal == type; }
};

// Hands each entry of a .res image to `visit` in turn, while it returns true; stops at the first
// entry that runs past the image's bytes.
template <typename Visit>
void VisitResources(std::span<const std::uint8_t> image, Visit visit) {
  std::size_t entryStart = 0;
  while (entryStart < image.size()) {
    Reader header(image, entryStart);
    const DWORD dataSize = header.Dword();
    const DWORD headerSize = header.Dword();
    ResourceEntry entry;
    header.OrdinalOrString(entry.typeOrdinal, entry.typeName);
    header.OrdinalOrString(entry.nameOrdinal, entry.nameText);
    // A header size smaller than what was just read is refused. This also guarantees that each
    // round moves forward, so the walk ends.
    if (!header.ok() || headerSize < header.at() - entryStart) return;
    // The stated header size, not the reader's position, leads to the data, which skips the header
    // fields that are not read here.
    const std::size_t dataStart = entryStart + headerSize;
    if (dataStart > image.size() || dataSize > image.size() - dataStart) return;
    entry.data = image.subspan(dataStart, dataSize);
    if (!visit(entry)) return;
    // Entries are padded to 4 bytes: data from 32 with 5 bytes ends at 37, and the next entry
    // starts at 40. After the last entry this may lie past the image, which ends the loop.
    entryStart = (dataStart + dataSize + 3) & ~std::size_t{3};
  }
}

}  // namespace

std::optional<std::span<const std::uint8_t>> FindResourceData(std::span<const std::uint8_t> image, WORD type,
                                                              LPCSTR name) {
  std::optional<std::span<const std::uint8_t>> found;
  VisitResources(image, [&](const ResourceEntry& entry) {
    if (entry.IsOfType(type) && NameMatches(entry.nameOrdinal, entry.nameText, name)) {
      found = entry.data;
    }
    // Tests the optional, not the span, so a resource with no bytes still counts as found. The
    // first match ends the walk.
    return !found;
  });
  return found;
}

std::vector<DialogTemplate> DialogTemplatesIn(std::span<const std::uint8_t> image) {
  std::vector<DialogTemplate> dialogs;
  VisitResources(image, [&](const ResourceEntry& entry) {
    if (entry.IsOfType(kDialogResourceType)) {
      // A dialog that does not decode is left out, and the walk goes on to the next entry.
      if (std::optional<DialogTemplate> dialog = ParseDialogTemplate(entry.data)) dialogs.push_back(std::move(*dialog));
    }
    return true;
  });
  return dialogs;
}

std::optional<gdi::FontRequest> DialogFontRequest(const DialogTemplate& dialog) {
  if (!(dialog.style & DS_SETFONT)) return std::nullopt;
  // Negative, because Windows takes a negative height as the em height and a positive one as the
  // cell height: 9 points give -12.
  return gdi::FontRequest{.height = -ScaleRounded(dialog.pointSize, 96, 72),
                          .weight = dialog.weight,
                          .italic = dialog.italic != 0,
                          .face = dialog.typeface};
}

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const std::uint8_t> data) {
  Reader reader(data);
  DialogTemplate dialog;
  const WORD version = reader.Word();
  const WORD signature = reader.Word();
  dialog.extended = version == 1 && signature == kOrdinalMarker;
  if (!dialog.extended) reader = Reader(data);  // the plain form has no version and signature
  ReadStyles(reader, dialog.extended, dialog);
  // The count lies between the styles and the place, so those two are read by separate functions.
  const WORD itemCount = reader.Word();
  ReadPlace(reader, dialog);
  WORD ordinal = 0;
  std::string name;
  reader.OrdinalOrString(ordinal, name);
  dialog.hasMenu = ordinal != 0 || !name.empty();
  reader.OrdinalOrString(ordinal, dialog.className);
  dialog.title = reader.String();
  if (dialog.style & DS_SETFONT) ReadFont(reader, dialog);
  // Testing ok() here keeps a large false count from piling up empty items once the bytes have run
  // out.
  for (WORD i = 0; i < itemCount && reader.ok(); ++i) dialog.items.push_back(ReadItem(reader, dialog.extended));
  if (!reader.ok()) return std::nullopt;
  return dialog;
}

std::span<const std::uint8_t> ProgramResources() { return {layer_resource_data, layer_resource_size}; }

}  // namespace user
