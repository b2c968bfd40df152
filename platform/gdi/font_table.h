// Fonts rendered ahead of time: a table of every font the program creates, each with its metrics
// and the glyph of every Windows-1252 byte exactly as the FreeType path of the font cache renders
// them. The web build draws text from it instead of FreeType and fontconfig, so its text is the
// Linux build's pixel for pixel. The table itself is generated at build time by tools/glyph_table;
// this file says what it holds and how a request finds its entry.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "gdi/font_cache.h"

namespace gdi::glyph_table {

// Packed small: the table goes into every copy of the web page. A value that does not fit its
// field stops the generated source from compiling.
struct TabledGlyph {
  std::int16_t advance;  // as Glyph::advance
  std::int8_t left;
  std::int8_t top;
  std::uint8_t width;
  std::uint8_t height;
  std::uint32_t offset;  // of its width x height coverage in the font's bitmaps
};

// One font as the font cache tells fonts apart (gdi/font_key.h): by face (in lower case), height,
// width, boldness, slant and antialiasing.
struct TabledFont {
  const char* face;
  int height;
  int width;
  bool bold;
  bool italic;
  bool monochrome;
  FontMetrics metrics;
  const char* family;  // the installed face the glyphs were rendered from
  const TabledGlyph* glyphs;  // one for each byte, 0 to 255
  const std::uint8_t* coverage;  // the glyphs' bitmaps, 0 to 255; shared between identical ones
};

// The generated table.
std::span<const TabledFont> TabledFonts();

// The entry drawn for a request: the font itself when it is tabled, otherwise the one of the same
// face whose cell height is nearest to the cell the request asks for (the larger on a tie), and
// among those the one nearest in width and then alike in style. A face not in the table at all
// is matched against every entry, since every tabled face is a stand-in for a face that is not
// installed and so looks alike. Null only for an empty table.
const TabledFont* NearestTabledFont(const FontRequest& request, std::span<const TabledFont> fonts);

// Whether an entry is the very font that a request asks for.
bool IsExactly(const TabledFont& font, const FontRequest& request);

// A tabled glyph as the font cache hands glyphs out.
Glyph GlyphFromTable(const TabledFont& font, unsigned char byte);

}  // namespace gdi::glyph_table
