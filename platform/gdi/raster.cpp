// Clipped fills, lines and coverage masks. A line is clipped to each rectangle of the clip by
// working out, in closed form, which of its steps fall inside; only those are walked.
#include "gdi/raster.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cwchar>

#include "gdi/diagnostics.h"

namespace gdi {
namespace {

__extension__ typedef __int128 Wide;  // products of two 33-bit line extents, for the longest lines

// floor(n / d) and ceil(n / d) for d > 0.
template <class Int>
Int FloorDiv(Int n, Int d) {
  return n >= 0 ? n / d : -((-n + d - 1) / d);
}
template <class Int>
Int CeilDiv(Int n, Int d) {
  return -FloorDiv(-n, d);
}

// (o * alpha + u * (255 - alpha)) / 255 for each channel, rounded. Red and blue are mixed together
// in the two 16-bit halves of one word, green on its own; (t + (t >> 8)) >> 8 divides t + 128 by
// 255 exactly for every t a channel can reach, without a division.
std::uint32_t Mix(std::uint32_t under, std::uint32_t over, std::uint32_t alpha) {
  const std::uint32_t rest = 255 - alpha;
  std::uint32_t rb = (over & 0xFF00FFu) * alpha + (under & 0xFF00FFu) * rest + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  std::uint32_t g = (over & 0xFF00u) * alpha + (under & 0xFF00u) * rest + 0x8000u;
  g = ((g + ((g >> 8) & 0xFF00u)) >> 8) & 0xFF00u;
  return rb | g;
}

// Fills `count` pixels. The C library's wmemset stores 32-bit words with the widest stores the
// machine has, chosen when the program starts, whatever the build type; a span of a few pixels
// is cheaper written directly than through the call.
static_assert(sizeof(wchar_t) == sizeof(std::uint32_t), "pixels are filled as wide characters");
void FillPixels(std::uint32_t* first, std::int64_t count, std::uint32_t pixel) {
  if (count < 8) {
    for (; count > 0; --count) *first++ = pixel;
    return;
  }
  std::wmemset(reinterpret_cast<wchar_t*>(first), static_cast<wchar_t>(pixel), static_cast<std::size_t>(count));
}

// Copies `count` pixels; a span of a few pixels is cheaper copied directly than through the call.
void CopyPixels(std::uint32_t* target, const std::uint32_t* source, std::int64_t count) {
  if (count < 8) {
    for (; count > 0; --count) *target++ = *source++;
    return;
  }
  std::memcpy(target, source, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
}

// Calls `draw` with each part of `area` that the DC's clip lets through, the pixels of each counted
// as written: the clip's rectangles are disjoint, so no pixel is drawn or counted twice.
template <class Draw>
void ForEachVisiblePart(const DeviceContext& dc, const SurfaceRect& area, Draw&& draw) {
  for (const RECT& allowed : dc.clip.Rects()) {
    const SurfaceRect cut = Intersection(area, Widen(allowed));
    if (IsEmpty(cut)) continue;
    g_pixelsWritten += static_cast<std::uint64_t>(PixelCount(cut));
    draw(cut);
  }
}

// The part of a row's [from, to) inside `cut`'s columns; empty when from >= to.
struct Span {
  std::int64_t from;
  std::int64_t to;
};
Span Clipped(std::int64_t from, std::int64_t to, const SurfaceRect& cut) {
  return {std::max(from, cut.left), std::min(to, cut.right)};
}

// A lone pixel is stored at once: an outline's side is one pixel on most rows.
void FillSpan(std::uint32_t* row, const Span& span, std::uint32_t pixel) {
  if (span.to - span.from == 1) {
    row[span.from] = pixel;
  } else if (span.from < span.to) {
    FillPixels(row + span.from, span.to - span.from, pixel);
  }
}

// A line as steps k = 0 .. steps-1 along its major axis; step k lies at major0 + majorSign * k and
// minor0 + minorSign * offset(k), offset(k) = floor((2k * minorExtent + bias) / (2 * majorExtent)):
// the nearest minor position. A step that lies exactly half-way between two takes the one with the
// smaller coordinate, whichever way the line runs, as the system's lines do: a half-way offset is
// rounded up when the minor coordinate falls (bias = majorExtent) and down when it grows
// (bias = majorExtent - 1).
struct Line {
  bool xMajor;
  std::int64_t major0, minor0;
  int majorSign, minorSign;
  std::int64_t majorExtent, minorExtent;  // absolute, majorExtent > 0
  std::int64_t bias;
};

// The bias of a line whose minor coordinate changes by `dMinor` over `majorExtent` steps.
std::int64_t HalfwayBias(std::int64_t dMinor, std::int64_t majorExtent) {
  return dMinor < 0 ? majorExtent : majorExtent - 1;
}

// Whether a line coordinate is small enough for 64-bit arithmetic: with ends and clip edges below
// 2^28 in size, extents stay below 2^29 and the products of DrawLineInBox below 2^60.
bool FitsNarrow(std::int64_t coordinate) {
  constexpr std::int64_t kLimit = std::int64_t{1} << 28;
  return coordinate > -kLimit && coordinate < kLimit;
}

void PutPixel(const Surface& surface, const Line& line, std::int64_t major, std::int64_t minor, std::uint32_t pixel) {
  if (line.xMajor) {
    *PixelAt(surface, major, minor) = pixel;
  } else {
    *PixelAt(surface, minor, major) = pixel;
  }
}

// Walks the steps of `line` that fall inside `box` (given as major and minor ranges, half-open).
// The arithmetic is done in `Int`: 128-bit in general, 64-bit where every product fits (see
// FitsNarrow), which is nearly every line and much cheaper.
template <class Int>
void DrawLineInBox(const Surface& surface, const Line& line, std::int64_t majorLow, std::int64_t majorHigh,
                   std::int64_t minorLow, std::int64_t minorHigh, std::uint32_t pixel) {
  const Int a = line.minorExtent;
  const Int b = line.majorExtent;
  const Int bias = line.bias;
  // Steps whose major coordinate is inside.
  Int first, last;
  if (line.majorSign > 0) {
    first = majorLow - line.major0;
    last = majorHigh - 1 - line.major0;
  } else {
    first = line.major0 - (majorHigh - 1);
    last = line.major0 - majorLow;
  }
  first = std::max<Int>(first, 0);
  last = std::min<Int>(last, b - 1);
  // Offsets whose minor coordinate is inside, then the steps that have them.
  Int offsetLow, offsetHigh;
  if (line.minorSign >= 0) {
    offsetLow = minorLow - line.minor0;
    offsetHigh = minorHigh - 1 - line.minor0;
  } else {
    offsetLow = line.minor0 - (minorHigh - 1);
    offsetHigh = line.minor0 - minorLow;
  }
  if (a == 0) {
    if (offsetLow > 0 || offsetHigh < 0) return;
  } else {
    first = std::max(first, CeilDiv(2 * b * offsetLow - bias, 2 * a));
    last = std::min(last, CeilDiv(2 * b * (offsetHigh + 1) - bias, 2 * a) - 1);
  }
  if (first > last) return;
  g_pixelsWritten += static_cast<std::uint64_t>(last - first + 1);
  const Int numerator = 2 * first * a + bias;
  auto offset = static_cast<std::int64_t>(numerator / (2 * b));
  auto remainder = static_cast<std::int64_t>(numerator % (2 * b));
  const auto twiceA = static_cast<std::int64_t>(2 * a);
  const auto twiceB = static_cast<std::int64_t>(2 * b);
  for (auto k = static_cast<std::int64_t>(first); k <= static_cast<std::int64_t>(last); ++k) {
    PutPixel(surface, line, line.major0 + line.majorSign * k, line.minor0 + line.minorSign * offset, pixel);
    remainder += twiceA;
    if (remainder >= twiceB) {
      remainder -= twiceB;
      ++offset;
    }
  }
}

// DrawClippedLine's walk of a line that lies wholly on the surface and inside the clip, given as
// its start and its extent (dx, dy): a pointer steps through the surface, one pixel a step along the
// major axis and one across whenever the error term passes half a pixel, with no clipping.
void WalkWholeLine(const Surface& surface, std::int64_t x0, std::int64_t y0, std::int64_t dx, std::int64_t dy,
                   std::uint32_t pixel) {
  const std::int64_t xExtent = dx < 0 ? -dx : dx;
  const std::int64_t yExtent = dy < 0 ? -dy : dy;
  const bool xMajor = xExtent >= yExtent;
  const std::int64_t majorExtent = xMajor ? xExtent : yExtent;
  if (majorExtent == 0) return;
  const std::ptrdiff_t xStep = dx < 0 ? -1 : 1;
  const std::ptrdiff_t yStep = dy < 0 ? -std::ptrdiff_t{surface.stride} : surface.stride;
  const std::ptrdiff_t majorStep = xMajor ? xStep : yStep;
  const std::ptrdiff_t minorStep = xMajor ? yStep : xStep;
  const std::int64_t twiceMinor = 2 * (xMajor ? yExtent : xExtent);
  const std::int64_t twiceMajor = 2 * majorExtent;
  // The offset's remainder as Line's rule gives it, stepped on at each pixel.
  std::int64_t remainder = HalfwayBias(xMajor ? dy : dx, majorExtent);
  std::uint32_t* at = PixelAt(surface, x0, y0);
  g_pixelsWritten += static_cast<std::uint64_t>(majorExtent);
  *at = pixel;
  for (std::int64_t k = 1; k < majorExtent; ++k) {
    at += majorStep;
    remainder += twiceMinor;
    if (remainder >= twiceMajor) {
      remainder -= twiceMajor;
      at += minorStep;
    }
    *at = pixel;
  }
}

}  // namespace

void FillArea(const DeviceContext& dc, const SurfaceRect& area, std::uint32_t pixel) {
  ForEachVisiblePart(dc, area, [&](const SurfaceRect& cut) {
    const std::int64_t width = cut.right - cut.left;
    const std::int64_t rows = cut.bottom - cut.top;
    std::uint32_t* first = PixelAt(dc.surface, cut.left, cut.top);
    const std::ptrdiff_t stride = dc.surface.stride;
    // Rows as wide as the stride follow one another in memory, and one call fills them all: a
    // window's background is erased so on every paint.
    if (width == stride) return FillPixels(first, width * rows, pixel);
    for (std::int64_t row = 0; row < rows; ++row) FillPixels(first + row * stride, width, pixel);
  });
}

void FillOutlinedRows(const DeviceContext& dc, const SurfaceRect& rows, std::int64_t edge, std::uint32_t side,
                      std::uint32_t inside) {
  const OutlinedRow row = OutlinedRowOf(rows.left, rows.right, edge);
  ForEachVisiblePart(dc, rows, [&](const SurfaceRect& cut) {
    const Span leftSide = Clipped(rows.left, row.innerLeft, cut);
    const Span between = Clipped(row.innerLeft, row.innerRight, cut);
    const Span rightSide = Clipped(row.innerRight, rows.right, cut);
    for (std::int64_t y = cut.top; y < cut.bottom; ++y) {
      std::uint32_t* rowStart = PixelAt(dc.surface, 0, y);
      FillSpan(rowStart, between, inside);
      FillSpan(rowStart, leftSide, side);
      FillSpan(rowStart, rightSide, side);
    }
  });
}

void CopyArea(const DeviceContext& dc, const SurfaceRect& area, const std::uint32_t* pixels) {
  const std::int64_t width = area.right - area.left;
  ForEachVisiblePart(dc, area, [&](const SurfaceRect& cut) {
    const std::int64_t count = cut.right - cut.left;
    std::uint32_t* target = PixelAt(dc.surface, cut.left, cut.top);
    const std::uint32_t* source = pixels + (cut.top - area.top) * width + (cut.left - area.left);
    const std::ptrdiff_t stride = dc.surface.stride;
    for (std::int64_t row = cut.top; row < cut.bottom; ++row, target += stride, source += width) {
      CopyPixels(target, source, count);
    }
  });
}

void InvertDots(const DeviceContext& dc, const SurfaceRect& area) {
  for (const RECT& allowed : dc.clip.Rects()) {
    const SurfaceRect cut = Intersection(area, Widen(allowed));
    for (std::int64_t y = cut.top; y < cut.bottom; ++y) {
      for (std::int64_t x = cut.left + ((cut.left + y) & 1); x < cut.right; x += 2) {
        *PixelAt(dc.surface, x, y) ^= 0xFFFFFFu;
        ++g_pixelsWritten;
      }
    }
  }
}

void DrawClippedLine(const DeviceContext& dc, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                     std::uint32_t pixel) {
  const std::int64_t dx = x1 - x0;
  const std::int64_t dy = y1 - y0;
  if (dx == 0 && dy == 0) return;
  // The box that holds every pixel of the line; clip rectangles apart from it are skipped, and
  // one that holds it all is the only one walked (the clip's rectangles are disjoint), with no
  // clipping at all.
  const SurfaceRect reach{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const std::int64_t dMajor = xMajor ? dx : dy;
  const std::int64_t dMinor = xMajor ? dy : dx;
  const std::int64_t majorExtent = dMajor < 0 ? -dMajor : dMajor;
  const Line line{xMajor,
                  xMajor ? x0 : y0,
                  xMajor ? y0 : x0,
                  dMajor < 0 ? -1 : 1,
                  dMinor < 0 ? -1 : (dMinor > 0 ? 1 : 0),
                  majorExtent,
                  dMinor < 0 ? -dMinor : dMinor,
                  HalfwayBias(dMinor, majorExtent)};
  const bool narrow = FitsNarrow(x0) && FitsNarrow(y0) && FitsNarrow(x1) && FitsNarrow(y1);
  const auto walk = narrow ? DrawLineInBox<std::int64_t> : DrawLineInBox<Wide>;
  for (const RECT& r : dc.clip.Rects()) {
    const SurfaceRect allowed = Widen(r);
    if (!Overlaps(reach, allowed)) continue;
    if (Encloses(allowed, reach)) return WalkWholeLine(dc.surface, x0, y0, dx, dy, pixel);
    if (xMajor) {
      walk(dc.surface, line, r.left, r.right, r.top, r.bottom, pixel);
    } else {
      walk(dc.surface, line, r.top, r.bottom, r.left, r.right, pixel);
    }
  }
}

void DrawPenLine(const DeviceContext& dc, const SurfaceRect& ends) {
  DrawClippedLine(dc, ends.left, ends.top, ends.right, ends.bottom, dc.penPixel);
  if (!dc.penWide) return;
  DrawClippedLine(dc, ends.left + 1, ends.top, ends.right + 1, ends.bottom, dc.penPixel);
  DrawClippedLine(dc, ends.left, ends.top + 1, ends.right, ends.bottom + 1, dc.penPixel);
}

namespace {

// The mixes of `over` on `under` at every coverage, for the last few pairs of colours used, kept
// across calls: a paint draws its texts in a few pairs of colours, black on white and on the
// dialog's face among them, and each table costs 256 mixes to make.
const std::array<std::uint32_t, 256>& MixTable(std::uint32_t over, std::uint32_t under) {
  struct Table {
    std::uint32_t over = 0;
    std::uint32_t under = 0;
    std::array<std::uint32_t, 256> mixes{};  // all zero: black mixed over black
  };
  static std::array<Table, 4> tables;
  static std::size_t oldest = 0;
  for (const Table& table : tables) {
    if (table.over == over && table.under == under) return table.mixes;
  }
  Table& table = tables[oldest];
  oldest = (oldest + 1) % tables.size();
  for (unsigned alpha = 0; alpha < 256; ++alpha) table.mixes[alpha] = Mix(under, over, alpha);
  table.over = over;
  table.under = under;
  return table.mixes;
}

}  // namespace

void BlendMask(const DeviceContext& dc, std::int64_t x, std::int64_t y, const CoverageMask& mask, std::uint32_t pixel,
               std::uint32_t likelyUnder) {
  const std::array<std::uint32_t, 256>& table = MixTable(pixel, likelyUnder);
  // Every pixel of the mask is written, with no test for zero coverage: a mix at coverage 0 gives
  // back the pixel under it exactly, and a glyph's many blank pixels would otherwise cost a
  // mispredicted branch each.
  const SurfaceRect area{x, y, x + mask.width, y + mask.height};
  ForEachVisiblePart(dc, area, [&](const SurfaceRect& cut) {
    const std::int64_t count = cut.right - cut.left;
    for (std::int64_t row = cut.top; row < cut.bottom; ++row) {
      const std::uint8_t* source = mask.coverage + (row - y) * mask.pitch + (cut.left - x);
      std::uint32_t* target = PixelAt(dc.surface, cut.left, row);
      for (std::int64_t i = 0; i < count; ++i) {
        const std::uint32_t under = target[i];
        target[i] = under == likelyUnder ? table[source[i]] : Mix(under, pixel, source[i]);
      }
    }
  });
}

std::uint64_t PixelsWritten() { return g_pixelsWritten; }

}  // namespace gdi
