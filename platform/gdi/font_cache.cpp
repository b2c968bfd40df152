// Font lookup and glyph rendering. fontconfig finds the file of a face; a face that is not
// installed (the program's "MS Sans Serif" among them) is stood in for by a narrow sans-serif face
// given the proportions of the raster face it replaces: its cell for an em height, and no narrower
// than it, since a raster face cannot be drawn narrower than it was made. When no width is asked
// for, the stand-in is drawn narrower still, as the dialog font that the labels were laid out for.
// FreeType renders each glyph once per instance; the cell height follows the face's Windows ascent
// and descent. Where fontconfig finds no face at all, a font is drawn from the built-in glyph
// table instead (built_in_fonts.h). The faces that the program is expected to use are matched
// ahead, in a process of its own (font_lookup.h); any other is matched here when first asked for.
#include "gdi/built_in_fonts.h"
#include "gdi/font_cache.h"
#include "gdi/font_key.h"
#include "gdi/font_lookup.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <strings.h>
#include <thread>

#include "gdi/answer_process.h"
#include "text/cp1252.h"

namespace gdi {

struct FontInstance {
  FT_Face face = nullptr;
  const glyph_table::TabledFont* builtIn = nullptr;  // where there is no face to draw from
  FT_F26Dot6 emWidth = 0;  // 26.6 pixels; differs from emHeight when the font is scaled sideways
  FT_F26Dot6 emHeight = 0;
  bool monochrome = false;
  FontMetrics metrics;
  std::array<std::unique_ptr<Glyph>, 256> glyphs;
  std::array<std::optional<int>, 256> advances;  // of glyphs measured before they are rendered
};

namespace {

constexpr int kDefaultEmHeight = 12;
// Narrow faces first: the raster faces they stand in for are narrow, and the dialog's labels and the
// program's panel were laid out for them.
constexpr const char* kStandInPattern = "Liberation Sans Narrow,DejaVu Sans Condensed,sans-serif:width=75";
// The proportions of the raster face that a stand-in replaces: a 13-pixel cell to an 11-pixel em,
// and characters about 5 pixels wide on average in that cell.
constexpr double kRasterCellPerEm = 13.0 / 11.0;
constexpr double kRasterAveragePerCell = 0.39;
// The average character width of a stand-in face (as NaturalAverageWidth measures it), as a
// fraction of its em, when the request leaves the width to the face: the narrow dialog font's
// proportions, under which every label of the dialog, "f(x)=" in its 21 pixels the tightest,
// fits its box on one line.
constexpr double kStandInAverageWidthPerEm = 0.365;

long g_renderedGlyphs = 0;
long g_faceMatches = 0;
std::span<const glyph_table::TabledFont> g_builtInFonts;

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library created = nullptr;
    FT_Init_FreeType(&created);
    return created;
  }();
  return library;
}

FT_Face OpenFace(const std::string& file, int index) {
  static std::map<std::pair<std::string, int>, FT_Face> faces;
  auto [it, added] = faces.try_emplace({file, index}, nullptr);
  if (added) FT_New_Face(Library(), file.c_str(), index, &it->second);
  return it->second;
}

// The file of the best match for `pattern`, and whether its family is `family` itself.
bool MatchFile(FcPattern* pattern, const char* family, std::string& file, int& index) {
  ++g_faceMatches;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool exact = false;
  if (match) {
    FcChar8* path = nullptr;
    FcChar8* matchedFamily = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    exact = family && FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            strcasecmp(reinterpret_cast<const char*>(matchedFamily), family) == 0;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return exact;
}

struct Style {
  bool bold = false;
  bool italic = false;
  auto operator<=>(const Style&) const = default;
};

Style StyleOf(const FontRequest& request) { return {IsBold(request.weight), request.italic}; }

void AddStyle(FcPattern* pattern, Style style) {
  FcPatternAddInteger(pattern, FC_WEIGHT, style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
}

void InitialiseFontconfig() {
  static const bool initialised = FcInit();
  (void)initialised;
}

// fontconfig's file for the stand-in of a style.
void MatchStandIn(Style style, std::string& file, int& index) {
  InitialiseFontconfig();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kStandInPattern));
  AddStyle(pattern, style);
  MatchFile(pattern, nullptr, file, index);
}

// fontconfig's file for a family and style, and whether it is that family itself.
bool MatchFamily(const std::string& family, Style style, std::string& file, int& index) {
  InitialiseFontconfig();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  AddStyle(pattern, style);
  return MatchFile(pattern, family.c_str(), file, index);
}

// A face's file as fontconfig matched it ahead, and whether its family is the one asked for.
struct MatchedFile {
  std::string file;
  int index = 0;
  bool exact = false;
};

// What the lookup's process answered: each expected family and style (the family in lower case),
// and the stand-in of each style among them.
std::map<std::pair<std::string, Style>, MatchedFile> g_familiesAhead;
std::map<Style, MatchedFile> g_standInsAhead;
std::vector<FontRequest> g_expectedFonts;

AnswerProcess& LookupProcess() {
  static AnswerProcess process;
  return process;
}

// Runs in the lookup's process, for the requests `question` points to: one line for each family
// and for each stand-in, "F" or "S", bold, italic, index, exact, the family in lower case and the
// file, tab-separated, and "end" last. A file whose name would break its line is left out, to be
// matched in the program when it is asked for.
std::string MatchAhead(const void* question) {
  const auto& expected = *static_cast<const std::vector<FontRequest>*>(question);
  std::string answer;
  auto line = [&](char kind, Style style, const std::string& family, const std::string& file, int index, bool exact) {
    if (file.find_first_of("\t\n") != std::string::npos || family.find_first_of("\t\n") != std::string::npos) return;
    answer += std::string{kind, '\t', style.bold ? '1' : '0', '\t', style.italic ? '1' : '0', '\t'} +
              std::to_string(index) + '\t' + (exact ? '1' : '0') + '\t' + family + '\t' + file + '\n';
  };
  std::set<Style> styles{Style{}};
  for (const FontRequest& request : expected) {
    const Style style = StyleOf(request);
    styles.insert(style);
    if (request.face.empty()) continue;
    std::string file;
    int index = 0;
    const bool exact = MatchFamily(request.face, style, file, index);
    line('F', style, FaceKey(request), file, index, exact);
  }
  for (const Style style : styles) {
    std::string file;
    int index = 0;
    MatchStandIn(style, file, index);
    line('S', style, "", file, index, false);
  }
  return answer + "end\n";
}

// Fills the tables from the lookup's answer, once; a broken or missing answer leaves them empty,
// and every face is then matched here.
void TakeFacesMatchedAhead() {
  if (!LookupProcess().Pending()) return;
  const std::optional<std::string> answer = LookupProcess().Take();
  if (!answer || !answer->ends_with("end\n")) return;
  std::string_view rest = *answer;
  while (!rest.empty()) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    std::vector<std::string_view> fields;
    for (std::size_t at = 0; at <= line.size();) {
      const std::size_t tab = std::min(line.find('\t', at), line.size());
      fields.push_back(line.substr(at, tab - at));
      at = tab + 1;
    }
    if (fields.size() != 7) continue;
    const Style style{fields[1] == "1", fields[2] == "1"};
    MatchedFile matched{std::string(fields[6]), 0, fields[4] == "1"};
    std::from_chars(fields[3].data(), fields[3].data() + fields[3].size(), matched.index);
    if (fields[0] == "F") g_familiesAhead[{std::string(fields[5]), style}] = std::move(matched);
    if (fields[0] == "S") g_standInsAhead[style] = std::move(matched);
  }
}

// The stand-in face of a style, matched and opened once: every face that is not installed at one
// size or another takes it.
FT_Face StandInFace(Style style) {
  static std::map<Style, FT_Face> faces;
  auto [it, added] = faces.try_emplace(style, nullptr);
  if (added) {
    if (const auto ahead = g_standInsAhead.find(style); ahead != g_standInsAhead.end()) {
      it->second = OpenFace(ahead->second.file, ahead->second.index);
    } else {
      std::string file;
      int index = 0;
      MatchStandIn(style, file, index);
      it->second = OpenFace(file, index);
    }
  }
  return it->second;
}

struct FoundFace {
  FT_Face face = nullptr;
  bool standIn = false;
};

FoundFace FindFaceNow(const FontRequest& request) {
  const Style style = StyleOf(request);
  if (!request.face.empty()) {
    std::string file;
    int index = 0;
    bool exact = false;
    if (const auto ahead = g_familiesAhead.find({FaceKey(request), style}); ahead != g_familiesAhead.end()) {
      file = ahead->second.file;
      index = ahead->second.index;
      exact = ahead->second.exact;
    } else {
      exact = MatchFamily(request.face, style, file, index);
    }
    if (exact) return {OpenFace(file, index), false};
  }
  return {StandInFace(style), true};
}

// The face of a request, found once for each family and style: the program makes its font at
// several sizes, and each match takes a good part of a millisecond. Family names are matched
// whatever their case, as fontconfig and Windows match them.
FoundFace FindFaceOnce(const FontRequest& request) {
  static std::map<std::pair<std::string, Style>, FoundFace> found;
  auto [it, added] = found.try_emplace({FaceKey(request), StyleOf(request)});
  if (added) it->second = FindFaceNow(request);
  return it->second;
}

// Has FreeType take its first look at a face: the light hinting that the text is rendered with
// first surveys the whole face, once, in the face's first glyph.
void PrepareToRender(FT_Face face) {
  if (!face) return;
  FT_Set_Char_Size(face, 0, kDefaultEmHeight * 64, 72, 72);
  FT_Load_Glyph(face, FT_Get_Char_Index(face, 'a'), FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
}

// The faces opened ahead of the first font (font_lookup.h).
std::jthread& EarlyLookup() {
  static std::jthread lookup;
  return lookup;
}

// Once the faces opened ahead are ready and the lookup's answer is taken, this thread has the
// font cache to itself again.
void WaitForFacesAhead() {
  if (EarlyLookup().joinable()) EarlyLookup().join();
  TakeFacesMatchedAhead();
}

FoundFace FindFace(const FontRequest& request) {
  WaitForFacesAhead();
  return FindFaceOnce(request);
}

// The face's ascent and descent in font units, as the Windows metrics of its OS/2 table give them.
std::pair<double, double> VerticalExtent(FT_Face face) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->usWinAscent + os2->usWinDescent > 0) return {os2->usWinAscent, os2->usWinDescent};
  return {static_cast<double>(face->ascender), static_cast<double>(-face->descender)};
}

// The average advance of English text in font units: the lowercase letters and the space weighted
// by how often they occur, the classic definition of a face's average character width. A
// request's width is measured against it, so that width 4 makes ordinary text about 4 pixels a
// character.
double NaturalAverageWidth(FT_Face face) {
  static constexpr std::array<int, 26> kLetterWeights = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20,
                                                         56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
  constexpr int kSpaceWeight = 166;
  auto advance = [face](FT_ULong character) {
    FT_Fixed units = 0;
    FT_Get_Advance(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_SCALE, &units);
    return static_cast<double>(units);
  };
  double total = kSpaceWeight * advance(' ');
  int weights = kSpaceWeight;
  for (std::size_t i = 0; i < kLetterWeights.size(); ++i) {
    total += kLetterWeights[i] * advance('a' + i);
    weights += kLetterWeights[i];
  }
  return total / weights;
}

// The built-in entry for a request that found no face, saying once that the built-in fonts are used.
const glyph_table::TabledFont* BuiltInFontFor(const FontRequest& request) {
  const glyph_table::TabledFont* font = glyph_table::NearestTabledFont(request, g_builtInFonts);
  static bool told = false;
  if (font && !told) {
    told = true;
    std::fprintf(stderr, "%s: no font was found; the text is drawn with the built-in %s\n",
                 program_invocation_short_name, font->family);
  }
  return font;
}

void Activate(const FontInstance& font) { FT_Set_Char_Size(font.face, font.emWidth, font.emHeight, 72, 72); }

std::unique_ptr<FontInstance> CreateInstance(const FontRequest& request) {
  auto font = std::make_unique<FontInstance>();
  const FoundFace found = FindFace(request);
  font->face = found.face;
  font->monochrome = request.monochrome;
  FontMetrics& m = font->metrics;
  m.weight = request.weight == FW_DONTCARE ? FW_NORMAL : request.weight;
  m.italic = request.italic;
  if (!font->face) {
    font->builtIn = BuiltInFontFor(request);
    if (font->builtIn) m = font->builtIn->metrics;
    return font;
  }
  const double unitsPerEm = font->face->units_per_EM;
  const auto [ascentUnits, descentUnits] = VerticalExtent(font->face);
  const double cellUnits = ascentUnits + descentUnits;
  // A stand-in takes the cell of the raster face it replaces, whose 11-pixel em (8 points) has a
  // 13-pixel cell, so that a request by em height lays out as it did there.
  int cellHeight = request.height;
  if (request.height < 0 && found.standIn) cellHeight = static_cast<int>(std::lround(-request.height * kRasterCellPerEm));
  double emHeight = 0;
  if (cellHeight > 0) {
    emHeight = cellHeight * unitsPerEm / cellUnits;
    m.ascent = static_cast<int>(std::lround(cellHeight * ascentUnits / cellUnits));
    m.descent = cellHeight - m.ascent;
  } else {
    emHeight = cellHeight < 0 ? -cellHeight : kDefaultEmHeight;
    m.ascent = static_cast<int>(std::lround(emHeight * ascentUnits / unitsPerEm));
    m.descent = static_cast<int>(std::lround(emHeight * descentUnits / unitsPerEm));
  }
  m.internalLeading = std::max(0, m.ascent + m.descent - static_cast<int>(std::lround(emHeight)));
  const double naturalAverage = NaturalAverageWidth(font->face) * emHeight / unitsPerEm;
  double average = naturalAverage;
  if (request.width > 0) {
    // The raster faces that stand-ins replace cannot be drawn narrower than they were made.
    average = found.standIn ? std::max(request.width * 1.0, kRasterAveragePerCell * (m.ascent + m.descent)) : request.width;
  } else if (found.standIn) {
    average = std::min(naturalAverage, kStandInAverageWidthPerEm * emHeight);
  }
  const double emWidth = emHeight * average / naturalAverage;
  m.averageWidth = static_cast<int>(std::lround(average));
  m.maxWidth = static_cast<int>(std::ceil(font->face->max_advance_width * emWidth / unitsPerEm));
  font->emWidth = static_cast<FT_F26Dot6>(std::lround(emWidth * 64));
  font->emHeight = static_cast<FT_F26Dot6>(std::lround(emHeight * 64));
  return font;
}

// Small antialiased text comes out pale: a one-pixel stem of a narrow face rarely covers a whole
// pixel. Coverage is raised by half, so stems reach the pure text colour as the bitmap dialog
// fonts draw them, and only the fringes stay grey.
std::uint8_t Strengthened(unsigned coverage) { return static_cast<std::uint8_t>(std::min(255u, coverage * 3 / 2)); }

void CopyCoverage(const FT_Bitmap& bitmap, Glyph& glyph) {
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
  for (int y = 0; y < glyph.height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < glyph.width; ++x) {
      const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
      const std::uint8_t value = mono ? ((row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0) : Strengthened(row[x]);
      glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] = value;
    }
  }
}

// An advance in FreeType's 16.16 pixels, rounded to the glyphs' 1/64 pixel.
int SixtyFourthsOf(FT_Fixed advance) { return static_cast<int>((advance + 512) >> 10); }

std::unique_ptr<Glyph> RenderGlyph(const FontInstance& font, unsigned char byte) {
  if (font.builtIn) {
    ++g_renderedGlyphs;
    return std::make_unique<Glyph>(glyph_table::GlyphFromTable(*font.builtIn, byte));
  }
  auto glyph = std::make_unique<Glyph>();
  if (!font.face) return glyph;
  Activate(font);
  const FT_UInt index = FT_Get_Char_Index(font.face, text::UnicodeFromCp1252(byte));
  const FT_Int32 target = font.monochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT;
  if (FT_Load_Glyph(font.face, index, FT_LOAD_DEFAULT | target) != 0) return glyph;
  FT_GlyphSlot slot = font.face->glyph;
  glyph->advance = SixtyFourthsOf(slot->linearHoriAdvance);
  if (byte >= 0x20 && FT_Render_Glyph(slot, font.monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) == 0) {
    CopyCoverage(slot->bitmap, *glyph);
    glyph->left = slot->bitmap_left;
    glyph->top = font.metrics.ascent - slot->bitmap_top;
  }
  ++g_renderedGlyphs;
  return glyph;
}

// The advance that RenderGlyph finds (the unhinted one, rounded to 1/64 pixel), read from the
// face's metrics without loading the glyph's outline.
int MeasureAdvance(const FontInstance& font, unsigned char byte) {
  if (font.builtIn) return font.builtIn->glyphs[byte].advance;
  if (!font.face) return 0;
  Activate(font);
  const FT_UInt index = FT_Get_Char_Index(font.face, text::UnicodeFromCp1252(byte));
  FT_Fixed advance = 0;
  if (FT_Get_Advance(font.face, index, FT_LOAD_NO_HINTING, &advance) != 0) return 0;
  return SixtyFourthsOf(advance);
}

std::map<FontKey, std::unique_ptr<FontInstance>>& Instances() {
  static std::map<FontKey, std::unique_ptr<FontInstance>> instances;
  return instances;
}

}  // namespace

void RenderGlyphsAhead(std::stop_token stop) {
  for (const FontRequest& request : g_expectedFonts) ResolveFont(request);
  for (auto& [key, font] : Instances()) {
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
      if (byte == 0x7F) byte = 0xA0;  // past DEL and the rarely used signs of 0x80 to 0x9F
      if (stop.stop_requested()) return;
      GlyphOf(*font, static_cast<unsigned char>(byte));
    }
  }
}

void StartFontLookup(std::vector<FontRequest> expected) {
  if (LookupProcess().Pending() || !g_expectedFonts.empty()) return;
  g_expectedFonts = std::move(expected);
  LookupProcess().Start(MatchAhead, &g_expectedFonts);
}

void OpenFacesAhead() {
  if (EarlyLookup().joinable()) return;
  EarlyLookup() = std::jthread([] {
    TakeFacesMatchedAhead();
    PrepareToRender(StandInFace(Style{}));
    for (const FontRequest& request : g_expectedFonts) PrepareToRender(FindFaceOnce(request).face);
  });
}

FontInstance& ResolveFont(const FontRequest& request) {
  WaitForFacesAhead();
  auto [it, added] = Instances().try_emplace(KeyOf(request));
  if (added) it->second = CreateInstance(request);
  return *it->second;
}

const FontMetrics& MetricsOf(const FontInstance& font) { return font.metrics; }

const Glyph& GlyphOf(FontInstance& font, unsigned char byte) {
  std::unique_ptr<Glyph>& glyph = font.glyphs[byte];
  if (!glyph) glyph = RenderGlyph(font, byte);
  return *glyph;
}

int AdvanceOf(FontInstance& font, unsigned char byte) {
  if (font.glyphs[byte]) return font.glyphs[byte]->advance;
  std::optional<int>& advance = font.advances[byte];
  if (!advance) advance = MeasureAdvance(font, byte);
  return *advance;
}

std::string FamilyOf(const FontInstance& font) {
  if (font.builtIn) return font.builtIn->family;
  return font.face && font.face->family_name ? font.face->family_name : "";
}

void FallBackOnBuiltInFonts(std::span<const glyph_table::TabledFont> fonts) { g_builtInFonts = fonts; }

long RenderedGlyphCount() { return g_renderedGlyphs; }

long FaceMatchCount() { return g_faceMatches; }

}  // namespace gdi
