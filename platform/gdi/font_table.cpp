// How a font request finds its entry in the generated glyph table, and how a tabled glyph becomes
// the glyph that text drawing uses.
#include "gdi/font_table.h"

#include <cmath>
#include <cstdlib>
#include <tuple>

#include "gdi/font_key.h"

namespace gdi::glyph_table {
namespace {

// The cell height in pixels that a request's height stands for. An em height is taken at the
// proportions of the raster face that every tabled face stands in for, a 13-pixel cell to an
// 11-pixel em; the default height is that face's 12-pixel em.
int RequestedCell(int height) {
  constexpr double kCellPerEm = 13.0 / 11.0;
  constexpr int kDefaultEm = 12;
  const int em = height < 0 ? -height : kDefaultEm;
  return height > 0 ? height : static_cast<int>(std::lround(em * kCellPerEm));
}

int Cell(const TabledFont& font) { return font.metrics.ascent + font.metrics.descent; }

// How far an entry is from a request, compared as a tuple: smaller is nearer.
auto Distance(const TabledFont& font, const FontRequest& request, bool sameFace) {
  const int cell = RequestedCell(request.height);
  const int styleDifferences = (font.bold != IsBold(request.weight)) + (font.italic != request.italic) +
                               (font.monochrome != request.monochrome);
  return std::make_tuple(!sameFace, std::abs(Cell(font) - cell), Cell(font) < cell, std::abs(font.width - request.width),
                         styleDifferences);
}

}  // namespace

bool IsExactly(const TabledFont& font, const FontRequest& request) {
  const FontKey tabled{font.face, font.height, font.width, font.bold, font.italic, font.monochrome};
  return tabled == KeyOf(request);
}

const TabledFont* NearestTabledFont(const FontRequest& request, std::span<const TabledFont> fonts) {
  const std::string face = FaceKey(request);
  const TabledFont* nearest = nullptr;
  for (const TabledFont& font : fonts) {
    if (IsExactly(font, request)) return &font;
    if (!nearest || Distance(font, request, font.face == face) < Distance(*nearest, request, nearest->face == face)) {
      nearest = &font;
    }
  }
  return nearest;
}

Glyph GlyphFromTable(const TabledFont& font, unsigned char byte) {
  const TabledGlyph& tabled = font.glyphs[byte];
  Glyph glyph;
  glyph.advance = tabled.advance;
  glyph.left = tabled.left;
  glyph.top = tabled.top;
  glyph.width = tabled.width;
  glyph.height = tabled.height;
  const std::uint8_t* coverage = font.coverage + tabled.offset;
  glyph.coverage.assign(coverage, coverage + static_cast<std::size_t>(tabled.width) * tabled.height);
  return glyph;
}

}  // namespace gdi::glyph_table
