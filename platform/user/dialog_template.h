// Reading the program's compiled resources: finding a resource in the .res image, and decoding a
// dialog template (the extended DLGTEMPLATEEX form, and the plain DLGTEMPLATE) into the dialog's
// and its controls' fields. A resource or template that runs past its bytes is refused, never read
// beyond them. Texts come out as Windows-1252, each character outside it as '?'.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gdi/font_cache.h"

namespace user {

// What the dialog and each of its controls both have: a help id, the styles, and the place and
// size in dialog units.
struct TemplateFrame {
  DWORD helpId = 0;
  DWORD exStyle = 0;
  DWORD style = 0;
  short x = 0;
  short y = 0;
  short cx = 0;
  short cy = 0;
};

struct DialogItemTemplate : TemplateFrame {
  int id = 0;
  WORD classAtom = 0;     // a predefined class (0x0080 BUTTON, 0x0081 EDIT, 0x0082 STATIC), or 0
  std::string className;  // when the class is named instead
  std::string text;       // empty when the title is an ordinal
  std::span<const std::uint8_t> creationData;
};

struct DialogTemplate : TemplateFrame {
  bool extended = false;
  bool hasMenu = false;
  std::string className;  // empty: the system's dialog class
  std::string title;
  // The font, when the style has DS_SETFONT.
  WORD pointSize = 0;
  WORD weight = 0;
  BYTE italic = 0;
  BYTE charSet = DEFAULT_CHARSET;
  std::string typeface;
  std::vector<DialogItemTemplate> items;
};

// The numeric resource type of dialog templates.
inline const WORD kDialogResourceType = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(RT_DIALOG));

// The data of the resource of `type` (a numeric type) and `name` (MAKEINTRESOURCE or a string,
// compared without regard to case), or nothing when the image holds none or is damaged before it.
std::optional<std::span<const std::uint8_t>> FindResourceData(std::span<const std::uint8_t> image, WORD type,
                                                              LPCSTR name);

// The decoded template, or nothing when the bytes are no dialog template or end too soon.
std::optional<DialogTemplate> ParseDialogTemplate(std::span<const std::uint8_t> data);

// Every dialog template of the image that decodes, in the image's order.
std::vector<DialogTemplate> DialogTemplatesIn(std::span<const std::uint8_t> image);

// The font that a dialog built from `dialog` is given: the template's point size at 96 dpi as an
// em height, its weight, slant and typeface; nothing when the template names no font.
std::optional<gdi::FontRequest> DialogFontRequest(const DialogTemplate& dialog);

// The program's own compiled resources, linked into it.
std::span<const std::uint8_t> ProgramResources();

}  // namespace user
