// Fonts as GDI objects, and text: measuring and drawing Windows-1252 bytes in the DC's font.
// Advances are summed in fractions of a pixel, as the face's design gives them, and each glyph
// starts at the whole pixel nearest its exact position (rounding every advance on its own would
// widen text by up to half a pixel a character). Measuring sums the same advances, so
// GetTextExtentPoint32A gives exactly the cells that TextOutA paints. Text is placed by the
// top-left corner of its first cell, the one alignment the layer draws.
// An opaque run is kept when drawn (text_runs.h), so the next time the same text is drawn in the
// same font and colours its cells are copied, not drawn again; only the parts of glyphs that reach
// outside the cells are blended again, over whatever lies there. ExtTextOutA's opaque rectangle is
// filled around an opaque run's cells, not under them, so those pixels are written once.
#include <windows.h>

#include <algorithm>
#include <climits>

#include "gdi/drawn_text.h"
#include "gdi/font_cache.h"
#include "gdi/high_contrast.h"
#include "gdi/object_table.h"
#include "gdi/raster.h"
#include "gdi/text_runs.h"

namespace gdi {
namespace {

FontInstance* SelectedFont(const DeviceContext& dc) {
  ObjectSlot* slot = FindObject(dc.font, ObjectKind::Font);
  if (!slot) return nullptr;
  if (!slot->fontInstance) slot->fontInstance = &ResolveFont(slot->font);
  return slot->fontInstance;
}

std::int64_t WholePixels(std::int64_t sixtyFourths) { return (sixtyFourths + 32) >> 6; }

std::int64_t TextWidth(FontInstance& font, const char* text, int length) {
  std::int64_t width = 0;
  for (int i = 0; i < length; ++i) width += AdvanceOf(font, static_cast<unsigned char>(text[i]));
  return WholePixels(width);
}

CoverageMask MaskOf(const Glyph& glyph) { return {glyph.coverage.data(), glyph.width, glyph.height, glyph.width}; }

// The rectangle of `mask` from column `left` and row `top`, width x height.
CoverageMask PartOf(const CoverageMask& mask, std::int64_t left, std::int64_t top, std::int64_t width,
                    std::int64_t height) {
  return {mask.coverage + top * mask.pitch + left, static_cast<int>(width), static_cast<int>(height), mask.pitch};
}

// Blends the glyphs of `text` in `ink`, the first cell's top-left corner at (x, y) of the DC.
void BlendGlyphs(const DeviceContext& dc, FontInstance& font, std::int64_t x, std::int64_t y, const char* text,
                 int length, std::uint32_t ink, std::uint32_t background) {
  std::int64_t pen = 0;  // 1/64 pixel from the first cell's left edge
  for (int i = 0; i < length; ++i) {
    const Glyph& glyph = GlyphOf(font, static_cast<unsigned char>(text[i]));
    if (!glyph.coverage.empty()) {
      BlendMask(dc, x + WholePixels(pen) + glyph.left, y + glyph.top, MaskOf(glyph), ink, background);
    }
    pen += glyph.advance;
  }
}

// Blends the parts of a glyph's mask, its top-left corner at (x, y) of the surface, that lie
// outside `cells`: the rows above and below them, then left and right of them in the rows between.
void BlendOutside(const DeviceContext& dc, const SurfaceRect& cells, std::int64_t x, std::int64_t y,
                  const CoverageMask& mask, std::uint32_t ink, std::uint32_t background) {
  const std::int64_t above = std::clamp<std::int64_t>(cells.top - y, 0, mask.height);
  const std::int64_t below = std::clamp<std::int64_t>(y + mask.height - cells.bottom, 0, mask.height - above);
  if (above > 0) BlendMask(dc, x, y, PartOf(mask, 0, 0, mask.width, above), ink, background);
  if (below > 0) {
    const std::int64_t top = mask.height - below;
    BlendMask(dc, x, y + top, PartOf(mask, 0, top, mask.width, below), ink, background);
  }
  const std::int64_t between = mask.height - above - below;
  if (between == 0) return;
  const std::int64_t left = std::clamp<std::int64_t>(cells.left - x, 0, mask.width);
  const std::int64_t right = std::clamp<std::int64_t>(x + mask.width - cells.right, 0, mask.width - left);
  if (left > 0) BlendMask(dc, x, y + above, PartOf(mask, 0, above, left, between), ink, background);
  if (right > 0) {
    const std::int64_t start = mask.width - right;
    BlendMask(dc, x + start, y + above, PartOf(mask, start, above, right, between), ink, background);
  }
}

// Blends the parts of the glyphs of `text` that reach outside its cells, as drawing the whole run
// would blend them there.
void BlendOverhangs(const DeviceContext& dc, FontInstance& font, const SurfaceRect& cells, const char* text,
                    const Overhang& overhang, std::uint32_t ink, std::uint32_t background) {
  std::int64_t pen = overhang.firstPen;
  for (int i = overhang.first; i <= overhang.last; ++i) {
    const Glyph& glyph = GlyphOf(font, static_cast<unsigned char>(text[i]));
    const std::int64_t x = cells.left + WholePixels(pen) + glyph.left;
    const std::int64_t y = cells.top + glyph.top;
    const SurfaceRect box{x, y, x + glyph.width, y + glyph.height};
    if (!glyph.coverage.empty() && !Encloses(cells, box)) {
      BlendOutside(dc, cells, x, y, MaskOf(glyph), ink, background);
    }
    pen += glyph.advance;
  }
}

// The glyphs of `text` that reach outside its cells, width x height from the first one's corner.
Overhang OverhangOf(FontInstance& font, const char* text, int length, std::int64_t width, std::int64_t height) {
  Overhang overhang;
  std::int64_t pen = 0;
  for (int i = 0; i < length; ++i) {
    const Glyph& glyph = GlyphOf(font, static_cast<unsigned char>(text[i]));
    const std::int64_t left = WholePixels(pen) + glyph.left;
    const SurfaceRect box{left, glyph.top, left + glyph.width, glyph.top + glyph.height};
    if (!glyph.coverage.empty() && !Encloses(SurfaceRect{0, 0, width, height}, box)) {
      if (overhang.last < overhang.first) overhang = Overhang{i, i, pen};
      overhang.last = i;
    }
    pen += glyph.advance;
  }
  return overhang;
}

// Draws a kept run with its first cell's top-left corner at (x, y) of the surface: its cells
// copied, then what its glyphs blend outside them.
void DrawKeptRun(const DeviceContext& dc, FontInstance& font, std::int64_t x, std::int64_t y, const KeptTextRun& run,
                 const char* text, std::uint32_t ink, std::uint32_t background) {
  const SurfaceRect cells{x, y, x + run.width, y + run.height};
  CopyArea(dc, cells, run.pixels);
  BlendOverhangs(dc, font, cells, text, run.overhang, ink, background);
}

// Draws an opaque run into the store of finished runs and from there. False (and nothing drawn)
// for a run that the store does not keep.
bool KeepAndDrawRun(const DeviceContext& dc, FontInstance& font, const SurfaceRect& cells, const TextRunKey& key,
                    std::uint32_t ink, std::uint32_t background) {
  const auto width = static_cast<int>(cells.right - cells.left);
  const auto height = static_cast<int>(cells.bottom - cells.top);
  const char* text = key.text.data();
  const auto length = static_cast<int>(key.text.size());
  KeptTextRun* kept = KeepTextRun(key, width, height);
  if (!kept) return false;
  kept->overhang = OverhangOf(font, text, length, width, height);
  DeviceContext drawing;
  drawing.surface = Surface{kept->pixels, width, height, width};
  drawing.clip = Region(RECT{0, 0, width, height});
  FillArea(drawing, SurfaceRect{0, 0, width, height}, background);
  BlendGlyphs(drawing, font, 0, 0, text, length, ink, background);
  DrawKeptRun(dc, font, cells.left, cells.top, *kept, text, ink, background);
  return true;
}

// Fills `area` with `pixel` except where it overlaps `cells`: the rows above and below the cells,
// then left and right of them in the rows between.
void FillAround(const DeviceContext& dc, const SurfaceRect& area, const SurfaceRect& cells, std::uint32_t pixel) {
  const std::int64_t top = std::max(area.top, cells.top);
  const std::int64_t bottom = std::min(area.bottom, cells.bottom);
  const SurfaceRect strips[] = {{area.left, area.top, area.right, std::min(area.bottom, cells.top)},
                                {area.left, std::max(area.top, cells.bottom), area.right, area.bottom},
                                {area.left, top, std::min(area.right, cells.left), bottom},
                                {std::max(area.left, cells.right), top, area.right, bottom}};
  for (const SurfaceRect& strip : strips) {
    if (!IsEmpty(strip)) FillArea(dc, strip, pixel);
  }
}

// Notes the run (and the rectangle filled under it) for assistive technology.
void NoteDrawnRun(const DeviceContext& dc, FontInstance& font, const SurfaceRect& origin, const char* text, int length,
                  const SurfaceRect* area) {
  if (area) dc.drawnText->NoteFill(Narrow(*area), dc.clip);
  if (length == 0) return;
  const FontMetrics& metrics = MetricsOf(font);
  const SurfaceRect cells{origin.left, origin.top, origin.left + TextWidth(font, text, length),
                          origin.top + metrics.ascent + metrics.descent};
  dc.drawnText->NoteRun({text, static_cast<std::size_t>(length)}, Narrow(cells), dc.clip);
}

// Draws `text` with its first cell's top-left corner at (x, y) of the DC, as TextOutA does. When
// `area` (surface coordinates) is given it is filled with the background colour first; an opaque
// run's cells are left out of that fill, since the run paints every pixel of them.
BOOL DrawTextRun(const DeviceContext& dc, int x, int y, const char* text, int length, const SurfaceRect* area) {
  FontInstance* font = SelectedFont(dc);
  const std::uint32_t background = PixelFromColor(ShownColour(dc.bkColor));
  if (!font) {
    if (area) FillArea(dc, *area, background);
    return FALSE;
  }
  const FontMetrics& metrics = MetricsOf(*font);
  const SurfaceRect origin = ToSurface(dc, x, y, x, y);
  if (dc.drawnText) NoteDrawnRun(dc, *font, origin, text, length, area);
  const std::uint32_t ink = PixelFromColor(ShownColour(dc.textColor));
  if (dc.bkMode == OPAQUE && length > 0) {
    const TextRunKey key{font, ink, background, {text, static_cast<std::size_t>(length)}};
    if (const KeptTextRun* kept = FindTextRun(key)) {
      const SurfaceRect cells{origin.left, origin.top, origin.left + kept->width, origin.top + kept->height};
      if (area) FillAround(dc, *area, cells, background);
      DrawKeptRun(dc, *font, origin.left, origin.top, *kept, text, ink, background);
      return TRUE;
    }
    const std::int64_t width = TextWidth(*font, text, length);
    const SurfaceRect cells{origin.left, origin.top, origin.left + width,
                            origin.top + metrics.ascent + metrics.descent};
    if (area) FillAround(dc, *area, cells, background);
    if (width > 0 && KeepAndDrawRun(dc, *font, cells, key, ink, background)) return TRUE;
    FillArea(dc, cells, background);
  } else if (area) {
    FillArea(dc, *area, background);
  }
  BlendGlyphs(dc, *font, origin.left, origin.top, text, length, ink, background);
  return TRUE;
}

}  // namespace
}  // namespace gdi

HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                         DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
  // Text is always drawn level, without underline or strike-out, and every font shows the
  // Windows-1252 characters whatever character set it asked for.
  (void)escapement, (void)orientation, (void)underline, (void)strikeOut, (void)charSet;
  (void)outPrecision, (void)clipPrecision, (void)pitchAndFamily;
  gdi::ObjectSlot* slot = nullptr;
  HGDIOBJ handle = gdi::AllocateObject(gdi::ObjectKind::Font, false, &slot);
  if (!handle) return nullptr;
  slot->font.height = height;
  slot->font.width = width < 0 ? -width : width;
  slot->font.weight = weight;
  slot->font.italic = italic != 0;
  slot->font.monochrome = quality == NONANTIALIASED_QUALITY;
  slot->font.face = faceName ? faceName : "";
  return static_cast<HFONT>(handle);
}

BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
  const gdi::DeviceContext* context = gdi::FindDC(dc);
  if (!context || length < 0 || (length > 0 && !text)) return FALSE;
  return gdi::DrawTextRun(*context, x, y, text, length, nullptr);
}

// The one option drawn is ETO_OPAQUE: the rectangle filled with the background colour under the
// text. Other options and spacing of the caller's own (`dx`) are refused.
BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                        const INT* dx) {
  const gdi::DeviceContext* context = gdi::FindDC(dc);
  if (!context || (options & ~UINT{ETO_OPAQUE}) != 0 || dx || length > INT_MAX || (length > 0 && !text)) {
    return FALSE;
  }
  const auto count = static_cast<int>(length);
  if (!(options & ETO_OPAQUE) || !rect) return gdi::DrawTextRun(*context, x, y, text, count, nullptr);
  const gdi::SurfaceRect area = gdi::ToSurface(*context, rect->left, rect->top, rect->right, rect->bottom);
  return gdi::DrawTextRun(*context, x, y, text, count, &area);
}

BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, LPSIZE size) {
  const gdi::DeviceContext* context = gdi::FindDC(dc);
  if (!context || !size || length < 0 || (length > 0 && !text)) return FALSE;
  gdi::FontInstance* font = gdi::SelectedFont(*context);
  if (!font) return FALSE;
  const gdi::FontMetrics& metrics = gdi::MetricsOf(*font);
  size->cx = static_cast<LONG>(gdi::TextWidth(*font, text, length));
  size->cy = metrics.ascent + metrics.descent;
  return TRUE;
}

BOOL WINAPI GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics) {
  const gdi::DeviceContext* context = gdi::FindDC(dc);
  if (!context || !metrics) return FALSE;
  gdi::FontInstance* font = gdi::SelectedFont(*context);
  if (!font) return FALSE;
  const gdi::FontMetrics& m = gdi::MetricsOf(*font);
  *metrics = TEXTMETRICA{};
  metrics->tmHeight = m.ascent + m.descent;
  metrics->tmAscent = m.ascent;
  metrics->tmDescent = m.descent;
  metrics->tmInternalLeading = m.internalLeading;
  metrics->tmAveCharWidth = m.averageWidth;
  metrics->tmMaxCharWidth = m.maxWidth;
  metrics->tmWeight = m.weight;
  metrics->tmDigitizedAspectX = 96;
  metrics->tmDigitizedAspectY = 96;
  metrics->tmFirstChar = 0x20;
  metrics->tmLastChar = 0xFF;
  metrics->tmDefaultChar = '?';
  metrics->tmBreakChar = ' ';
  metrics->tmItalic = m.italic ? 1 : 0;
  metrics->tmPitchAndFamily = 0x07 | FF_SWISS;  // variable pitch (bit 0 set), vector, TrueType
  metrics->tmCharSet = ANSI_CHARSET;
  return TRUE;
}
