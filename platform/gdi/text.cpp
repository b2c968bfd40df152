// Fonts as GDI objects, and text: measuring and drawing Windows-1252 bytes in the DC's font.
// Advances are summed in fractions of a pixel, as the face's design gives them, and each glyph
// starts at the whole pixel nearest its exact position (rounding every advance on its own would
// widen text by up to half a pixel a character). Measuring sums the same advances, so
// GetTextExtentPoint32A gives exactly the cells that TextOutA paints. Text is placed by the
// top-left corner of its first cell, the one alignment the layer draws.
#include <windows.h>

#include "gdi/font_cache.h"
#include "gdi/object_table.h"
#include "gdi/raster.h"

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
  for (int i = 0; i < length; ++i) width += GlyphOf(font, static_cast<unsigned char>(text[i])).advance;
  return WholePixels(width);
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
  gdi::FontInstance* font = gdi::SelectedFont(*context);
  if (!font) return FALSE;
  const gdi::FontMetrics& metrics = gdi::MetricsOf(*font);
  const gdi::SurfaceRect origin = gdi::ToSurface(*context, x, y, x, y);
  if (context->bkMode == OPAQUE) {
    const std::int64_t width = gdi::TextWidth(*font, text, length);
    const gdi::SurfaceRect cells{origin.left, origin.top, origin.left + width,
                                 origin.top + metrics.ascent + metrics.descent};
    gdi::FillArea(*context, cells, gdi::PixelFromColor(context->bkColor));
  }
  const std::uint32_t ink = gdi::PixelFromColor(context->textColor);
  const std::uint32_t background = gdi::PixelFromColor(context->bkColor);
  std::int64_t pen = 0;  // 1/64 pixel from the first cell's left edge
  for (int i = 0; i < length; ++i) {
    const gdi::Glyph& glyph = gdi::GlyphOf(*font, static_cast<unsigned char>(text[i]));
    if (!glyph.coverage.empty()) {
      gdi::BlendMask(*context, origin.left + gdi::WholePixels(pen) + glyph.left, origin.top + glyph.top,
                     glyph.coverage.data(), glyph.width, glyph.height, ink, background);
    }
    pen += glyph.advance;
  }
  return TRUE;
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
