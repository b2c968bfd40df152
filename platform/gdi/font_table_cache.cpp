// The font cache of the web build: the same interface as the FreeType path, served from the glyph
// table generated at build time, so the build needs neither FreeType nor fontconfig. Each request
// resolves to one instance, the tabled font or its nearest entry; a glyph is unpacked from the
// table on first use and kept, so repeating text unpacks nothing.
#include <array>
#include <map>

#include "gdi/font_cache.h"
#include "gdi/font_key.h"
#include "gdi/font_table.h"

namespace gdi {

struct FontInstance {
  const glyph_table::TabledFont* tabled = nullptr;
  FontMetrics metrics;
  std::array<std::unique_ptr<Glyph>, 256> glyphs;
};

namespace {

long g_unpackedGlyphs = 0;

std::unique_ptr<FontInstance> CreateInstance(const FontRequest& request) {
  auto font = std::make_unique<FontInstance>();
  font->tabled = glyph_table::NearestTabledFont(request, glyph_table::TabledFonts());
  if (font->tabled) font->metrics = font->tabled->metrics;
  return font;
}

}  // namespace

FontInstance& ResolveFont(const FontRequest& request) {
  static std::map<FontKey, std::unique_ptr<FontInstance>> instances;
  auto [it, added] = instances.try_emplace(KeyOf(request));
  if (added) it->second = CreateInstance(request);
  return *it->second;
}

const FontMetrics& MetricsOf(const FontInstance& font) { return font.metrics; }

const Glyph& GlyphOf(FontInstance& font, unsigned char byte) {
  std::unique_ptr<Glyph>& glyph = font.glyphs[byte];
  if (!glyph) {
    glyph = std::make_unique<Glyph>(font.tabled ? glyph_table::GlyphFromTable(*font.tabled, byte) : Glyph{});
    ++g_unpackedGlyphs;
  }
  return *glyph;
}

int AdvanceOf(FontInstance& font, unsigned char byte) { return font.tabled ? font.tabled->glyphs[byte].advance : 0; }

std::string FamilyOf(const FontInstance& font) { return font.tabled ? font.tabled->family : ""; }

long RenderedGlyphCount() { return g_unpackedGlyphs; }

}  // namespace gdi
