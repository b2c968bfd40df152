// Writes the glyph table of the web build: every font that the program and the layer create,
// resolved and rendered by the font cache's FreeType path exactly as the Linux build draws them,
// as a C++ source (see gdi/font_table.h). The fonts are taken from where the program makes them:
// the dialog's font as the dialog manager creates it from the template, the label font through the
// program's own CreateLabelFont at each height it draws, and the layer's stock fonts.
//
// Usage: glyph_table <output.cpp> <notice.txt>
// The notice is the licence text that ships with the table; every face the table was rendered
// from must be named in it, so that no face is ever shipped without its licence.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "gdi/font_cache.h"
#include "gdi/font_key.h"
#include "gdi/font_table.h"
#include "gdi/object_table.h"
#include "host/headless/headless_host.h"
#include "res/resource.h"

namespace {

// The heights at which the program draws with its label font: the title, the notice and the
// panel at 12, the axes' numbers and letters at 10.
constexpr int kLabelFontHeights[] = {12, 10};

gdi::FontRequest RequestOf(HGDIOBJ font) {
  const gdi::ObjectSlot* slot = gdi::FindObject(font, gdi::ObjectKind::Font);
  return slot ? slot->font : gdi::FontRequest{};
}

INT_PTR CALLBACK QuietDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

bool DialogFont(gdi::FontRequest& request) {
  host::InstallHeadlessHost();
  const HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_MAIN), nullptr, QuietDialogProc, 0);
  if (!dialog) return false;
  const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  const gdi::ObjectSlot* slot = gdi::FindObject(font, gdi::ObjectKind::Font);
  if (slot) request = slot->font;
  DestroyWindow(dialog);
  return slot != nullptr;
}

// False when the dialog's font cannot be had: a table without it would draw every label wrong.
bool ProgramFonts(std::vector<gdi::FontRequest>& requests) {
  gdi::FontRequest dialogFont;
  if (!DialogFont(dialogFont)) return false;
  requests.push_back(dialogFont);
  for (int height : kLabelFontHeights) {
    HFONT font = CreateLabelFont(height);
    requests.push_back(RequestOf(font));
    DeleteObject(font);
  }
  for (int stock : {SYSTEM_FONT, DEFAULT_GUI_FONT}) requests.push_back(RequestOf(GetStockObject(stock)));
  return true;
}

// One bitmap store for all fonts: a bitmap that several glyphs share is written once.
class CoverageStore {
 public:
  std::size_t Add(const std::vector<std::uint8_t>& coverage) {
    auto [it, added] = offsets_.try_emplace(std::string(coverage.begin(), coverage.end()), bytes_.size());
    if (added) bytes_.insert(bytes_.end(), coverage.begin(), coverage.end());
    return it->second;
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::map<std::string, std::size_t> offsets_;  // a bitmap's bytes, to where they are stored
  std::vector<std::uint8_t> bytes_;
};

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

struct Written {
  std::string fonts;
  std::string glyphs;
  std::map<std::string, std::string> glyphArrays;  // a font's 256 glyphs, to the array that holds them
  std::vector<std::string> families;
};

std::string GlyphRows(gdi::FontInstance& font, CoverageStore& store) {
  std::ostringstream rows;
  for (int byte = 0; byte < 256; ++byte) {
    const gdi::Glyph& glyph = gdi::GlyphOf(font, static_cast<unsigned char>(byte));
    const std::size_t offset = glyph.coverage.empty() ? 0 : store.Add(glyph.coverage);
    rows << "    {" << glyph.advance << ", " << glyph.left << ", " << glyph.top << ", " << glyph.width << ", "
         << glyph.height << ", " << offset << "},\n";
  }
  return rows.str();
}

void WriteFont(const gdi::FontRequest& request, CoverageStore& store, Written& out) {
  gdi::FontInstance& font = gdi::ResolveFont(request);
  const gdi::FontMetrics& m = gdi::MetricsOf(font);
  const std::string family = gdi::FamilyOf(font);
  out.families.push_back(family);
  // Fonts that draw alike (two stand-ins of one size) share one array of glyphs.
  const std::string rows = GlyphRows(font, store);
  auto [array, added] = out.glyphArrays.try_emplace(rows, "kGlyphs" + std::to_string(out.glyphArrays.size()));
  if (added) out.glyphs += "constexpr TabledGlyph " + array->second + "[256] = {\n" + rows + "};\n";
  std::ostringstream entry;
  entry << std::boolalpha << "    {" << Quoted(gdi::FaceKey(request)) << ", " << request.height << ", "
        << request.width << ", " << gdi::IsBold(request.weight) << ", " << request.italic << ", "
        << request.monochrome << ",\n     {" << m.ascent << ", " << m.descent << ", " << m.internalLeading << ", "
        << m.averageWidth << ", " << m.maxWidth << ", " << m.weight << ", " << m.italic << "},\n     "
        << Quoted(family) << ", " << array->second << ", kCoverage},\n";
  out.fonts += entry.str();
}

std::string CoverageArray(const std::vector<std::uint8_t>& bytes) {
  std::ostringstream out;
  out << "constexpr std::uint8_t kCoverage[] = {";
  for (std::size_t i = 0; i < bytes.size(); ++i) out << (i % 20 == 0 ? "\n    " : " ") << unsigned{bytes[i]} << ",";
  if (bytes.empty()) out << "0";  // an array may not be empty
  out << "\n};\n";
  return out.str();
}

std::string Source(const std::vector<gdi::FontRequest>& requests, Written& written) {
  CoverageStore store;
  std::map<gdi::FontKey, bool> seen;
  for (const gdi::FontRequest& request : requests) {
    if (seen.try_emplace(gdi::KeyOf(request), true).second) WriteFont(request, store, written);
  }
  std::ostringstream source;
  source << "// Generated by tools/glyph_table from the installed faces; do not edit.\n"
         << "#include \"gdi/font_table.h\"\n\n"
         << "namespace gdi::glyph_table {\nnamespace {\n\n"
         << CoverageArray(store.Bytes()) << "\n"
         << written.glyphs << "\n"
         << "// face, height, width, bold, italic, monochrome,\n"
         << "// {ascent, descent, internal leading, average width, maximum width, weight, italic},\n"
         << "// family, glyphs (advance, left, top, width, height, offset of the bitmap), bitmaps\n"
         << "constexpr TabledFont kFonts[] = {\n"
         << written.fonts << "};\n\n"
         << "}  // namespace\n\n"
         << "std::span<const TabledFont> TabledFonts() { return kFonts; }\n\n"
         << "}  // namespace gdi::glyph_table\n";
  return source.str();
}

bool ReadFile(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Writes only when the text changed, so that an unchanged table rebuilds nothing.
bool WriteIfChanged(const char* path, const std::string& text) {
  std::string old;
  if (ReadFile(path, old) && old == text) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <output.cpp> <notice.txt>\n", argv[0]);
    return 2;
  }
  std::string notice;
  if (!ReadFile(argv[2], notice)) {
    std::fprintf(stderr, "%s: cannot read the fonts' notice %s\n", argv[0], argv[2]);
    return 1;
  }
  std::vector<gdi::FontRequest> requests;
  if (!ProgramFonts(requests)) {
    std::fprintf(stderr, "%s: cannot create the dialog to learn its font\n", argv[0]);
    return 1;
  }
  Written written;
  const std::string source = Source(requests, written);
  for (const std::string& family : written.families) {
    if (family.empty()) {
      std::fprintf(stderr, "%s: fontconfig finds no face to render the glyphs from; install one of the faces "
                   "named in %s (on Debian: fonts-liberation)\n", argv[0], argv[2]);
      return 1;
    }
    if (notice.find(family) == std::string::npos) {
      std::fprintf(stderr, "%s: the face \"%s\" is not named in %s; add its licence there first\n", argv[0],
                   family.c_str(), argv[2]);
      return 1;
    }
  }
  if (!WriteIfChanged(argv[1], source)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
