// The dialog as built from the program's compiled template: the dialog window, its 35 controls in
// template order with their classes, ids, texts, styles and pixel rectangles, and the reader's
// refusal of templates that end too soon.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "recording_dialog.h"
#include "res/resource.h"
#include "support_dialog/test_dialog.h"
#include "user/controls.h"
#include "user/dialog_template.h"
#include "user/window_tree.h"

namespace {

constexpr DWORD kLabelStyle = 0x50020000;
constexpr DWORD kEditStyle = 0x50810080;
constexpr DWORD kButtonStyle = 0x50010000;

struct ExpectedControl {
  const char* className;
  int id;
  RECT pixels;  // dialog units × 6/4 and × 13/8, rounded to nearest, position and size each
  const char* text;
};

// Worked out from the template's units: for example "mismo botón." at (7, 175) size 167 × 8 units
// lies at (10.5 → 11, 284.375 → 284) and is 250.5 → 251 by 13 pixels.
const ExpectedControl kControls[] = {
    {"STATIC", -1, {11, 284, 262, 297}, "mismo bot\xF3n."},
    {"STATIC", -1, {231, 330, 243, 345}, "x-"},
    {"STATIC", -1, {231, 312, 243, 327}, "x-"},
    {"EDIT", IDC_A_1, {54, 297, 95, 317}, ""},
    {"EDIT", IDC_B_1, {108, 291, 131, 311}, ""},
    {"BUTTON", IDC_SHOW_1, {12, 299, 27, 315}, ""},
    {"EDIT", IDC_A_2, {54, 315, 95, 335}, ""},
    {"EDIT", IDC_B_2, {108, 309, 131, 329}, ""},
    {"BUTTON", IDC_SHOW_2, {12, 317, 27, 333}, ""},
    {"EDIT", IDC_A_3, {54, 333, 95, 353}, ""},
    {"EDIT", IDC_B_3, {108, 327, 131, 347}, ""},
    {"BUTTON", IDC_SHOW_3, {12, 336, 27, 352}, ""},
    {"EDIT", IDC_A_4, {189, 297, 230, 317}, ""},
    {"EDIT", IDC_B_4, {243, 291, 266, 311}, ""},
    {"BUTTON", IDC_SHOW_4, {147, 299, 162, 315}, ""},
    {"EDIT", IDC_A_5, {189, 315, 230, 335}, ""},
    {"EDIT", IDC_B_5, {243, 309, 266, 329}, ""},
    {"BUTTON", IDC_SHOW_5, {147, 317, 162, 333}, ""},
    {"EDIT", IDC_A_6, {189, 333, 230, 353}, ""},
    {"EDIT", IDC_B_6, {243, 327, 266, 347}, ""},
    {"BUTTON", IDC_SHOW_6, {147, 336, 162, 352}, ""},
    {"STATIC", -1, {11, 224, 271, 240}, "Introduzca un valor de a perteneciente a (0;15] - {1} y "},
    {"STATIC", -1, {30, 299, 51, 315}, "f(x)="},
    {"STATIC", -1, {30, 317, 51, 333}, "f(x)="},
    {"STATIC", -1, {30, 335, 51, 351}, "f(x)="},
    {"STATIC", -1, {165, 299, 186, 315}, "f(x)="},
    {"STATIC", -1, {96, 294, 108, 309}, "x-"},
    {"STATIC", -1, {96, 312, 108, 327}, "x-"},
    {"STATIC", -1, {96, 330, 108, 345}, "x-"},
    {"STATIC", -1, {231, 294, 243, 309}, "x-"},
    {"STATIC", -1, {11, 239, 271, 254}, "de b perteneciente a [-3;3] y haga click en el bot\xF3n "},
    {"STATIC", -1, {11, 254, 271, 270}, "que aparece a la izquierda de la funci\xF3n. Aparecer\xE1 "},
    {"STATIC", -1, {11, 270, 262, 283}, "dibujada la exponencial. Para borrarla  haga click en"},
    {"STATIC", -1, {165, 317, 186, 333}, "f(x)="},
    {"STATIC", -1, {165, 335, 186, 351}, "f(x)="},
};

DWORD StyleOf(const std::string& className) {
  if (className == "EDIT") return kEditStyle;
  if (className == "BUTTON") return kButtonStyle;
  return kLabelStyle;
}

class DialogTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { recording::Reset(); }
};

TEST_F(DialogTemplateTest, DialogHasTheTemplatesSizeCaptionAndStyle) {
  TestDialog dialog(recording::Proc);
  ASSERT_NE(dialog.hwnd(), nullptr);
  RECT client;
  GetClientRect(dialog.hwnd(), &client);
  EXPECT_EQ(client.right, 281);
  EXPECT_EQ(client.bottom, 479);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(dialog.hwnd(), GWL_STYLE)) & ~WS_VISIBLE, 0x80CA00C0u);
  char caption[64];
  GetWindowTextA(dialog.hwnd(), caption, sizeof caption);
  EXPECT_STREQ(caption, "Grafiquemos funciones de la forma:");
  EXPECT_EQ(dialog.host().Title(), "Grafiquemos funciones de la forma:");
  EXPECT_EQ(dialog.host().Width(), 281);
  EXPECT_EQ(dialog.host().Height(), 479);
  EXPECT_NE(SendMessageA(dialog.hwnd(), WM_GETFONT, 0, 0), 0);
}

TEST_F(DialogTemplateTest, ControlsComeInTemplateOrderWithClassIdPlaceTextAndStyle) {
  TestDialog dialog(recording::Proc);
  ASSERT_NE(dialog.hwnd(), nullptr);
  const auto& record = *user::FindWindowRecord(dialog.hwnd());
  ASSERT_EQ(record.children.size(), std::size(kControls));
  for (std::size_t i = 0; i < std::size(kControls); ++i) {
    SCOPED_TRACE("control #" + std::to_string(i + 1));
    const ExpectedControl& expected = kControls[i];
    const HWND control = record.children[i];
    const auto& child = *user::FindWindowRecord(control);
    ASSERT_NE(child.controlClass, nullptr);
    EXPECT_STREQ(child.controlClass->name, expected.className);
    EXPECT_EQ(GetDlgCtrlID(control), expected.id);
    EXPECT_EQ(GetParent(control), dialog.hwnd());
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)), StyleOf(expected.className));
    RECT rect;  // the dialog lies at the screen's top-left corner, so this is in client coordinates
    GetWindowRect(control, &rect);
    EXPECT_EQ(rect.left, expected.pixels.left);
    EXPECT_EQ(rect.top, expected.pixels.top);
    EXPECT_EQ(rect.right, expected.pixels.right);
    EXPECT_EQ(rect.bottom, expected.pixels.bottom);
    char text[80] = "unread";
    GetWindowTextA(control, text, sizeof text);
    EXPECT_EQ(std::string(text), expected.text);
  }
}

TEST_F(DialogTemplateTest, MapDialogRectUsesBaseUnitsOfSixByThirteen) {
  RECT rect{0, 0, 187, 295};
  ASSERT_TRUE(MapDialogRect(nullptr, &rect));
  EXPECT_EQ(rect.right, 281);   // 280.5 rounds up
  EXPECT_EQ(rect.bottom, 479);  // 479.375 rounds down
}

TEST_F(DialogTemplateTest, UnknownTemplateOrModuleCreatesNothing) {
  host::InstallHeadlessHost();
  EXPECT_EQ(CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(999), nullptr, recording::Proc, 0), nullptr);
  EXPECT_EQ(CreateDialogParamA(nullptr, MAKEINTRESOURCE(IDD_MAIN), nullptr, recording::Proc, 0), nullptr);
  EXPECT_EQ(recording::log().dialog, nullptr);  // no WM_INITDIALOG was sent
}

std::span<const std::uint8_t> MainTemplate() {
  const auto data = user::FindResourceData(user::ProgramResources(), 5, MAKEINTRESOURCE(IDD_MAIN));
  return data ? *data : std::span<const std::uint8_t>{};
}

TEST(DialogTemplateReader, RefusesEveryTruncationOfTheTemplate) {
  const std::span<const std::uint8_t> whole = MainTemplate();
  ASSERT_FALSE(whole.empty());
  ASSERT_TRUE(user::ParseDialogTemplate(whole).has_value());
  // The last control has no creation data, so every shorter prefix cuts some field short.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    // The copy puts the end of the bytes at the end of an allocation, where a sanitizer sees overreads.
    const std::vector<std::uint8_t> prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(user::ParseDialogTemplate(prefix).has_value()) << "prefix of " << length << " bytes";
  }
}

// A little-endian .res image built field by field.
struct ResBuilder {
  std::vector<std::uint8_t> bytes;
  void Word(std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  void Dword(std::uint32_t value) {
    Word(static_cast<std::uint16_t>(value));
    Word(static_cast<std::uint16_t>(value >> 16));
  }
  void Utf16(const std::u16string& text) {
    for (char16_t unit : text) Word(unit);
    Word(0);
  }
  void Align() {
    while (bytes.size() % 4) bytes.push_back(0);
  }
  // One entry of type `type` named by a string, holding `data`.
  void Entry(std::uint16_t type, const std::u16string& name, const std::vector<std::uint8_t>& data) {
    ResBuilder header;
    header.Word(0xFFFF);
    header.Word(type);
    header.Utf16(name);
    header.Align();
    header.Dword(0);       // data version
    header.Word(0x1030);   // memory flags
    header.Word(0x2C0A);   // language
    header.Dword(0);       // version
    header.Dword(0);       // characteristics
    Dword(static_cast<std::uint32_t>(data.size()));
    Dword(static_cast<std::uint32_t>(8 + header.bytes.size()));
    bytes.insert(bytes.end(), header.bytes.begin(), header.bytes.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    Align();
  }
};

// A plain (not extended) template with one control named by its class string, and a title with a
// character beyond Windows-1252.
std::vector<std::uint8_t> PlainTemplate() {
  ResBuilder t;
  t.Dword(WS_POPUP | DS_SETFONT);
  t.Dword(0);
  t.Word(1);  // one control
  t.Word(0), t.Word(0), t.Word(40), t.Word(16);
  t.Word(0);  // no menu
  t.Word(0);  // the dialog class
  t.Utf16(u"t\u00EDtulo \u2713");
  t.Word(8);
  t.Utf16(u"MS Sans Serif");
  t.Align();
  t.Dword(WS_CHILD | WS_VISIBLE);
  t.Dword(0);
  t.Word(2), t.Word(3), t.Word(20), t.Word(8);
  t.Word(7);  // id
  t.Utf16(u"static");
  t.Utf16(u"r\u00F3tulo");
  t.Word(0);  // no creation data
  return t.bytes;
}

TEST(DialogTemplateReader, FindsAStringNamedPlainTemplate) {
  ResBuilder image;
  image.Entry(5, u"OTHER", {1, 2, 3});
  image.Entry(5, u"PLAIN", PlainTemplate());
  const auto data = user::FindResourceData(image.bytes, 5, "plain");
  ASSERT_TRUE(data.has_value());
  const auto dialog = user::ParseDialogTemplate(*data);
  ASSERT_TRUE(dialog.has_value());
  EXPECT_FALSE(dialog->extended);
  EXPECT_EQ(dialog->title, "t\xEDtulo ?");
  EXPECT_EQ(dialog->pointSize, 8);
  EXPECT_EQ(dialog->typeface, "MS Sans Serif");
  ASSERT_EQ(dialog->items.size(), 1u);
  EXPECT_EQ(dialog->items[0].className, "static");
  EXPECT_EQ(dialog->items[0].text, "r\xF3tulo");
  EXPECT_EQ(dialog->items[0].id, 7);
  EXPECT_EQ(dialog->items[0].cx, 20);
  EXPECT_FALSE(user::FindResourceData(image.bytes, 5, "PLAINER").has_value());
  EXPECT_FALSE(user::FindResourceData(image.bytes, 5, MAKEINTRESOURCE(101)).has_value());
}

TEST(DialogTemplateReader, RefusesAnEntryWhoseDataRunsPastTheImage) {
  ResBuilder image;
  image.Entry(5, u"PLAIN", PlainTemplate());
  image.bytes[0] = 0xFF;  // DataSize now far larger than what follows
  image.bytes[1] = 0xFF;
  EXPECT_FALSE(user::FindResourceData(image.bytes, 5, "PLAIN").has_value());
}

TEST(DialogTemplateReader, ListsEveryDialogTemplateThatDecodesInTheImagesOrder) {
  ResBuilder image;
  image.Entry(5, u"FIRST", PlainTemplate());
  image.Entry(6, u"STRINGS", PlainTemplate());  // another type's bytes, though they read as a template
  image.Entry(5, u"BROKEN", {1, 2, 3});
  std::vector<std::uint8_t> second = PlainTemplate();
  second[0] |= DS_MODALFRAME;
  image.Entry(5, u"SECOND", second);
  const std::vector<user::DialogTemplate> dialogs = user::DialogTemplatesIn(image.bytes);
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_FALSE(dialogs[0].style & DS_MODALFRAME);
  EXPECT_TRUE(dialogs[1].style & DS_MODALFRAME);
  EXPECT_EQ(dialogs[1].typeface, "MS Sans Serif");

  image.bytes[0] = 0xFF;  // the first entry now runs past the image: nothing after it can be read
  image.bytes[1] = 0xFF;
  EXPECT_TRUE(user::DialogTemplatesIn(image.bytes).empty());
}

// A template names a control's class by its atom or by its name in any case, as the system reads it.
TEST(ControlClassTable, FindsEachClassByNameInAnyCaseAndByAtom) {
  const struct {
    const char* name;
    WORD atom;
    WNDPROC procedure;
  } kClasses[] = {
      {"Button", 0x0080, user::ButtonControlProc},
      {"edit", 0x0081, user::EditControlProc},
      {"static", 0x0082, user::StaticControlProc},
  };
  for (const auto& expected : kClasses) {
    SCOPED_TRACE(expected.name);
    const user::ControlClass* byName = user::FindControlClass(std::string_view(expected.name));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->procedure, expected.procedure);
    EXPECT_EQ(user::FindControlClass(expected.atom), byName);
  }
  EXPECT_TRUE(user::IsStaticClass(user::FindControlClass(WORD{0x0082})));
  EXPECT_FALSE(user::IsStaticClass(user::FindControlClass(WORD{0x0081})));
  EXPECT_EQ(user::FindControlClass(std::string_view("STATICS")), nullptr);
  EXPECT_EQ(user::FindControlClass(std::string_view("#32770")), nullptr);
  EXPECT_EQ(user::FindControlClass(WORD{0x0083}), nullptr);
}

}  // namespace
