// Fonts: what CreateFontA asked for, and the shared face-and-size data it resolves to. A face is
// found once with fontconfig and opened once with FreeType; each size of it keeps its metrics and
// its rendered glyphs, one per Windows-1252 byte, so no glyph is ever rasterised twice, and none
// only to be measured. Instances live until the program ends; a font object is a cheap handle onto
// one.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gdi {

struct FontRequest {
  int height = 0;  // > 0 cell height, < 0 em height, 0 the default
  int width = 0;   // average character width, 0 for the face's own aspect
  int weight = FW_NORMAL;
  bool italic = false;
  bool monochrome = false;  // NONANTIALIASED_QUALITY
  std::string face;
};

struct Glyph {
  int advance = 0;  // from this character's cell to the next, in 1/64 pixel, unhinted
  int left = 0;  // bitmap's left edge from the cell's left edge
  int top = 0;   // bitmap's top row from the cell's top row
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width x height, 0 to 255
};

struct FontInstance;

struct FontMetrics {
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int averageWidth = 0;
  int maxWidth = 0;
  int weight = FW_NORMAL;
  bool italic = false;
};

// The instance for a request, created on first use. Never null: a face that is not installed is
// stood in for by a sans-serif one.
FontInstance& ResolveFont(const FontRequest& request);

const FontMetrics& MetricsOf(const FontInstance& font);
// The rendered glyph of a Windows-1252 byte, rendered on first use.
const Glyph& GlyphOf(FontInstance& font, unsigned char byte);
// The glyph's advance (as Glyph::advance), found without rendering it when it has not been: text
// is measured, as an entry box measures every byte of its font, without rasterising a glyph.
int AdvanceOf(FontInstance& font, unsigned char byte);
// The family of the installed face the font is drawn with; empty when no face was found.
std::string FamilyOf(const FontInstance& font);

// How many glyphs have been rendered in all; a test shows that repeating text renders none.
long RenderedGlyphCount();

}  // namespace gdi
