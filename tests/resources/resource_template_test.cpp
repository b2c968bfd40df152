// The compiled resources that the program carries: the main dialog's template and the version
// resource, read back field by field from the resource compiler's output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiled_resources.h"
#include "user/embedded_resources.h"

namespace {

constexpr std::uint16_t kDialogType = 5;
constexpr std::uint16_t kVersionType = 16;
constexpr std::uint16_t kSpanishArgentina = 0x2C0A;
constexpr std::uint32_t kLabelStyle = 0x50020000;
constexpr std::uint32_t kEditStyle = 0x50810080;
constexpr std::uint32_t kButtonStyle = 0x50010000;

// One expected control. The class is written the way OrdinalOrString returns an atom, so the words
// 0xFFFF 0x0080 in the template compare as "#128".
struct ControlRow {
  std::string windowClass;  // the template's predefined class atom
  // The template stores the id as 32 bits; 0xFFFFFFFF is cast to a signed number before the
  // comparison and so matches -1.
  int id;
  int x, y, width, height;
  std::string text;
};

const std::string kButtonClass = "#128";
const std::string kEditClass = "#129";
const std::string kStaticClass = "#130";

// The 35 controls of the main dialog, in template order (which is also the tab order).
const std::vector<ControlRow> kControls = {
    {kStaticClass, -1, 7, 175, 167, 8, "mismo bot\xF3n."},
    {kStaticClass, -1, 154, 203, 8, 9, "x-"},
    {kStaticClass, -1, 154, 192, 8, 9, "x-"},
    {kEditClass, 1000, 36, 183, 27, 12, ""},
    {kEditClass, 1011, 72, 179, 15, 12, ""},
    {kButtonClass, 1001, 8, 184, 10, 10, ""},
    {kEditClass, 1003, 36, 194, 27, 12, ""},
    {kEditClass, 1013, 72, 190, 15, 12, ""},
    {kButtonClass, 1002, 8, 195, 10, 10, ""},
    {kEditClass, 1005, 36, 205, 27, 12, ""},
    {kEditClass, 1017, 72, 201, 15, 12, ""},
    {kButtonClass, 1004, 8, 207, 10, 10, ""},
    {kEditClass, 1007, 126, 183, 27, 12, ""},
    {kEditClass, 1019, 162, 179, 15, 12, ""},
    {kButtonClass, 1006, 98, 184, 10, 10, ""},
    {kEditClass, 1014, 126, 194, 27, 12, ""},
    {kEditClass, 1020, 162, 190, 15, 12, ""},
    {kButtonClass, 1008, 98, 195, 10, 10, ""},
    {kEditClass, 1015, 126, 205, 27, 12, ""},
    {kEditClass, 1021, 162, 201, 15, 12, ""},
    {kButtonClass, 1009, 98, 207, 10, 10, ""},
    {kStaticClass, -1, 7, 138, 173, 10, "Introduzca un valor de a perteneciente a (0;15] - {1} y "},
    {kStaticClass, -1, 20, 184, 14, 10, "f(x)="},
    {kStaticClass, -1, 20, 195, 14, 10, "f(x)="},
    {kStaticClass, -1, 20, 206, 14, 10, "f(x)="},
    {kStaticClass, -1, 110, 184, 14, 10, "f(x)="},
    {kStaticClass, -1, 64, 181, 8, 9, "x-"},
    {kStaticClass, -1, 64, 192, 8, 9, "x-"},
    {kStaticClass, -1, 64, 203, 8, 9, "x-"},
    {kStaticClass, -1, 154, 181, 8, 9, "x-"},
    {kStaticClass, -1, 7, 147, 173, 9, "de b perteneciente a [-3;3] y haga click en el bot\xF3n "},
    {kStaticClass, -1, 7, 156, 173, 10, "que aparece a la izquierda de la funci\xF3n. Aparecer\xE1 "},
    {kStaticClass, -1, 7, 166, 167, 8, "dibujada la exponencial. Para borrarla  haga click en"},
    {kStaticClass, -1, 110, 195, 14, 10, "f(x)="},
    {kStaticClass, -1, 110, 206, 14, 10, "f(x)="},
};

std::vector<resources::Entry> Entries() {
  return resources::ReadEntries({layer_resource_data, layer_resource_size});
}

// Returns the first match, or null when there is none. The pointer points into the caller's
// vector, so the tests keep Entries() in a local variable; passing the temporary directly would
// leave the pointer dangling.
const resources::Entry* Find(const std::vector<resources::Entry>& entries, std::uint16_t type, std::uint16_t name) {
  for (const auto& entry : entries) {
    if (entry.type == type && entry.name == name) return &entry;
  }
  return nullptr;
}

// Any class that is neither edit nor button falls through to the label style, so a row with a new
// class needs its own case here.
std::uint32_t StyleOf(const std::string& windowClass) {
  if (windowClass == kEditClass) return kEditStyle;
  if (windowClass == kButtonClass) return kButtonStyle;
  return kLabelStyle;
}

// The count of two together with the two lookups shows that nothing else is linked in; the empty
// leading entry is not counted because ReadEntries drops it.
TEST(CompiledResources, HoldOnlyTheDialogAndTheVersionInSpanishOfArgentina) {
  const auto entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  ASSERT_NE(Find(entries, kDialogType, 101), nullptr);
  ASSERT_NE(Find(entries, kVersionType, 1), nullptr);
  for (const auto& entry : entries) EXPECT_EQ(entry.language, kSpanishArgentina);
}

// Each read moves the cursor to the next field, so the order of these lines is itself part of the
// check: removing or swapping one shifts every field after it.
TEST(CompiledResources, MainDialogHeaderIsTheExtendedTemplate) {
  const auto entries = Entries();
  const auto* dialog = Find(entries, kDialogType, 101);
  ASSERT_NE(dialog, nullptr);
  resources::Cursor c(dialog->data);
  EXPECT_EQ(c.Word(), 1);       // dlgVer
  EXPECT_EQ(c.Word(), 0xFFFF);  // signature of DLGTEMPLATEEX
  EXPECT_EQ(c.Dword(), 0u);     // help id
  EXPECT_EQ(c.Dword(), 0x00000200u);
  EXPECT_EQ(c.Dword(), 0x80CA00C0u);
  // The number of controls, which has to agree with the rows in kControls.
  EXPECT_EQ(c.Word(), 35);
  EXPECT_EQ(c.Short(), 0);
  EXPECT_EQ(c.Short(), 0);
  EXPECT_EQ(c.Short(), 187);
  EXPECT_EQ(c.Short(), 295);
  // An absent menu is a single zero word: OrdinalOrString sees that it is not 0xFFFF, steps back
  // and reads it as an empty string.
  EXPECT_EQ(c.OrdinalOrString(), "");  // no menu
  EXPECT_EQ(c.OrdinalOrString(), "");  // the system's dialog class
  EXPECT_EQ(c.String(), "Grafiquemos funciones de la forma:");
  EXPECT_EQ(c.Word(), 8);  // points
  EXPECT_EQ(c.Word(), 0);  // weight
  // Italic and charset are single bytes side by side; read as one little-endian word, italic is
  // the low byte and charset the high one.
  const std::uint16_t italicAndCharset = c.Word();
  EXPECT_EQ(italicAndCharset & 0xFF, 0);
  EXPECT_EQ(italicAndCharset >> 8, 1);
  EXPECT_EQ(c.String(), "MS Sans Serif");
}

TEST(CompiledResources, MainDialogControlsFollowTheTemplateOrder) {
  const auto entries = Entries();
  const auto* dialog = Find(entries, kDialogType, 101);
  ASSERT_NE(dialog, nullptr);
  resources::Cursor c(dialog->data);
  // Skips the fixed part of the header: version and signature (4 bytes), help id and two styles
  // (12), control count (2), position and size (8), 26 in all. The seven reads that follow pass
  // over the menu, class, title, point size, weight, italic with charset, and font name, whose
  // lengths vary.
  c.Seek(26);
  c.OrdinalOrString();
  c.OrdinalOrString();
  c.String();
  c.Word();
  c.Word();
  c.Word();
  c.String();
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    SCOPED_TRACE("control " + std::to_string(i + 1));
    const ControlRow& row = kControls[i];
    // Every control starts on a four-byte boundary, counted from the start of the dialog's data,
    // where the cursor's offset is zero. The texts before it have varying lengths, so the padding
    // varies too.
    c.AlignTo4();
    EXPECT_EQ(c.Dword(), 0u);  // help id
    EXPECT_EQ(c.Dword(), 0u);  // extended style
    EXPECT_EQ(c.Dword(), StyleOf(row.windowClass));
    EXPECT_EQ(c.Short(), row.x);
    EXPECT_EQ(c.Short(), row.y);
    EXPECT_EQ(c.Short(), row.width);
    EXPECT_EQ(c.Short(), row.height);
    EXPECT_EQ(static_cast<std::int32_t>(c.Dword()), row.id);
    EXPECT_EQ(c.OrdinalOrString(), row.windowClass);
    EXPECT_EQ(c.OrdinalOrString(), row.text);
    // A count other than zero would put extra bytes before the next control, which this loop does
    // not skip.
    EXPECT_EQ(c.Word(), 0);  // no creation data
  }
  c.AlignTo4();
  // AtEnd also holds when the alignment has stepped past the last byte, so it does not matter
  // whether the data ends with padding.
  EXPECT_TRUE(c.AtEnd());
}

// One node of the version resource's tree: its key, its value bytes and its children.
struct VersionNode {
  std::string key;
  std::uint16_t valueLength = 0;
  std::uint16_t type = 0;
  // Counted from the start of the resource's data, so that a test can seek back to the value after
  // the whole tree has been read.
  std::size_t valueOffset = 0;
  std::vector<VersionNode> children;
};

// Reads the node at start and, by recursion, its children, and leaves the cursor exactly at the
// node's end, before any padding.
VersionNode ReadVersionNode(resources::Cursor& c, std::size_t start) {
  c.Seek(start);
  VersionNode node;
  // The length covers the whole node: these three words, the key, the value and the children.
  const std::uint16_t length = c.Word();
  node.valueLength = c.Word();
  node.type = c.Word();
  node.key = c.String();
  // Padding separates the key from the value. For the root, 6 bytes of header and 32 of key (15
  // characters and the zero) end at 38, so the value starts at 40; its 52 bytes end at 92, where
  // the first child begins.
  c.AlignTo4();
  node.valueOffset = c.offset();
  // A text value's length counts UTF-16 units; a binary value's counts bytes.
  c.Seek(node.valueOffset + (node.type == 1 ? node.valueLength * 2u : node.valueLength));
  c.AlignTo4();
  // A node without children has reached or passed its end by now, so the loop does not run.
  while (c.offset() < start + length) {
    node.children.push_back(ReadVersionNode(c, c.offset()));
    // The padding between siblings is not part of the child's length, so the cursor has to be
    // aligned before the next child is read.
    c.Seek((c.offset() + 3) & ~std::size_t{3});
  }
  // The alignment may have moved past the node's end; going back to it keeps the position
  // independent of padding.
  c.Seek(start + length);
  return node;
}

TEST(CompiledResources, VersionResourceIsOneZeroZeroOne) {
  const auto entries = Entries();
  const auto* version = Find(entries, kVersionType, 1);
  ASSERT_NE(version, nullptr);
  resources::Cursor c(version->data);
  const VersionNode root = ReadVersionNode(c, 0);
  EXPECT_EQ(root.key, "VS_VERSION_INFO");
  // 52 bytes are the 13 double words compared below; with another length the loop would read
  // beyond the value.
  ASSERT_EQ(root.valueLength, 52);
  c.Seek(root.valueOffset);
  const std::vector<std::uint32_t> fixed = {0xFEEF04BD, 0x00010000, 0x00010000, 0x00000001, 0x00010000, 0x00000001,
                                            0x3F,       0,          0x00040004, 1,          0,          0,
                                            0};
  for (std::size_t i = 0; i < fixed.size(); ++i) {
    const std::uint32_t field = c.Dword();
    // The field is skipped only after it has been read, so the cursor stays in step with the
    // index.
    if (i == 1) continue;  // the structure version, the compiler's own
    EXPECT_EQ(field, fixed[i]) << "fixed field " << i;
  }

  ASSERT_EQ(root.children.size(), 2u);
  const VersionNode& strings = root.children[0];
  EXPECT_EQ(strings.key, "StringFileInfo");
  ASSERT_EQ(strings.children.size(), 1u);
  const VersionNode& table = strings.children[0];
  // The key spells the language 0x2C0A and the code page 0x04B0 in hexadecimal, the same pair that
  // the Translation value holds as two words.
  EXPECT_EQ(table.key, "2c0a04b0");
  const std::vector<std::string> keys = {"Comments",       "CompanyName",      "FileDescription", "FileVersion",
                                         "InternalName",   "LegalCopyright",   "LegalTrademarks", "OriginalFilename",
                                         "PrivateBuild",   "ProductName",      "ProductVersion",  "SpecialBuild"};
  ASSERT_EQ(table.children.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const VersionNode& entry = table.children[i];
    EXPECT_EQ(entry.key, keys[i]);
    c.Seek(entry.valueOffset);
    // With no value, the offset points at whatever follows the node, or at the end of the data, so
    // nothing may be read there.
    const std::string value = entry.valueLength ? c.String() : "";
    if (keys[i] == "FileVersion" || keys[i] == "ProductVersion") {
      EXPECT_EQ(value, "1, 0, 0, 1");
    } else if (keys[i] == "Comments" || keys[i] == "LegalTrademarks" || keys[i] == "PrivateBuild" ||
               keys[i] == "SpecialBuild") {
      EXPECT_EQ(value, "") << keys[i];
    } else {
      EXPECT_FALSE(value.empty()) << keys[i];
    }
  }

  const VersionNode& variables = root.children[1];
  EXPECT_EQ(variables.key, "VarFileInfo");
  ASSERT_EQ(variables.children.size(), 1u);
  EXPECT_EQ(variables.children[0].key, "Translation");
  c.Seek(variables.children[0].valueOffset);
  EXPECT_EQ(c.Word(), kSpanishArgentina);
  EXPECT_EQ(c.Word(), 0x04B0);
}

}  // namespace
