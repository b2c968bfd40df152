// Lines, rectangles, rounded rectangles and single pixels, in the pen and brush of the DC. Every shape covers columns left..right-1 and rows top..bottom-1 of its box; outline and
// fill never overlap, so each pixel is written once.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "gdi/drawn_text.h"
#include "gdi/high_contrast.h"
#include "gdi/object_table.h"
#include "gdi/raster.h"

namespace gdi {
namespace {

// A brush's colour as a pixel, or false for a hollow brush. Like the system, it also takes a
// system colour index plus one in place of a brush.
bool BrushPixel(HGDIOBJ brush, std::uint32_t* pixel) {
  const auto value = reinterpret_cast<std::uintptr_t>(brush);
  if (value >= 1 && value <= COLOR_3DLIGHT + 1) {
    *pixel = PixelFromColor(ShownColour(GetSysColor(static_cast<int>(value - 1))));
    return true;
  }
  const ObjectSlot* slot = FindObject(brush, ObjectKind::Brush);
  if (!slot || slot->brush.hollow) return false;
  *pixel = PixelFromColor(ShownColour(slot->brush.color));
  return true;
}

// The rows of `box` that the clip can reach; a shape draws only those.
std::pair<std::int64_t, std::int64_t> VisibleRows(const DeviceContext& dc, const SurfaceRect& box) {
  const RECT bounds = dc.clip.Bounds();
  return {std::max<std::int64_t>(box.top, bounds.top), std::min<std::int64_t>(box.bottom, bounds.bottom)};
}

void FillRow(const DeviceContext& dc, std::int64_t y, std::int64_t left, std::int64_t right, std::uint32_t pixel) {
  if (left < right) FillArea(dc, SurfaceRect{left, y, right, y + 1}, pixel);
}

// A quarter of the ellipse through the centres of the pixels of a w x h box, drawn as the system
// draws it, one pixel a step: from the top of the curve outwards one pixel a column while the
// curve is flatter than 45 degrees, then one pixel a row. Each pixel is the one of the two
// nearest the curve whose centre gives the smaller error of the ellipse's equation; a tie goes to
// the outer one.
struct CornerCurve {
  double rx, ry;  // the radii, (w - 1) / 2 and (h - 1) / 2

  double Error(double dx, double dy) const { return (dx / rx) * (dx / rx) + (dy / ry) * (dy / ry) - 1.0; }

  // The row (0 = the top row of the box) of the curve's pixel in column x.
  std::int64_t RowAt(std::int64_t x) const {
    const double dx = rx - static_cast<double>(x);
    const double exact = ry - ry * std::sqrt(std::max(0.0, 1.0 - (dx / rx) * (dx / rx)));
    const auto low = static_cast<std::int64_t>(std::floor(exact));
    const bool lowIsNearer = std::abs(Error(dx, ry - static_cast<double>(low))) <=
                             std::abs(Error(dx, ry - static_cast<double>(low + 1)));
    return lowIsNearer ? low : low + 1;
  }

  // The column (0 = the left column of the box) of the curve's pixel in row y.
  std::int64_t ColumnAt(std::int64_t y) const {
    const double dy = ry - static_cast<double>(y);
    const double exact = rx - rx * std::sqrt(std::max(0.0, 1.0 - (dy / ry) * (dy / ry)));
    const auto low = static_cast<std::int64_t>(std::floor(exact));
    const bool lowIsNearer = std::abs(Error(rx - static_cast<double>(low), dy)) <=
                             std::abs(Error(rx - static_cast<double>(low + 1), dy));
    return lowIsNearer ? low : low + 1;
  }

  // Whether the curve is steeper than 45 degrees where it crosses column x.
  bool SteepAt(std::int64_t x) const {
    const double dx = rx - static_cast<double>(x);
    const double dy = ry * std::sqrt(std::max(0.0, 1.0 - (dx / rx) * (dx / rx)));
    return dx * ry * ry > dy * rx * rx;
  }
};

// How far a rounded corner moves each row in from the box's sides: the leftmost pixel of the
// corner's curve on that row, by the row's distance j from the nearer of the top and bottom rows.
// A row above the curve's first is left empty, and its inset is the box's width. The curve's flat
// part (one pixel a column) is walked once for the whole shape, and only the distances of the rows
// that can be seen are kept.
class CornerInsets {
 public:
  // Rows at distances jLow..jHigh of a box `width` wide with a corner ellipse of the given size.
  CornerInsets(std::int64_t ellipseWidth, std::int64_t ellipseHeight, std::int64_t width, std::int64_t jLow,
               std::int64_t jHigh)
      : width_(width), jLow_(jLow) {
    if (ellipseWidth <= 1 || ellipseHeight <= 1 || jHigh < jLow) return;
    const CornerCurve curve{static_cast<double>(ellipseWidth - 1) / 2.0, static_cast<double>(ellipseHeight - 1) / 2.0};
    // Rows from ry on are below the curve, and not drawn in.
    jHigh = std::min(jHigh, static_cast<std::int64_t>(std::ceil(curve.ry)) - 1);
    if (jHigh < jLow) return;
    const auto count = static_cast<std::size_t>(jHigh - jLow + 1);
    if (count <= inPlace_.size()) {
      insets_ = std::span(inPlace_).first(count);
    } else {
      onHeap_.resize(count);
      insets_ = onHeap_;
    }
    std::fill(insets_.begin(), insets_.end(), kNone);
    // Along the flat part, each row starts at the leftmost column whose pixel lies on it.
    std::int64_t lastFlatRow = 0;
    for (auto x = static_cast<std::int64_t>(std::floor(curve.rx)); x >= 0 && !curve.SteepAt(x); --x) {
      lastFlatRow = curve.RowAt(x);
      if (lastFlatRow >= jLow && lastFlatRow <= jHigh) insets_[static_cast<std::size_t>(lastFlatRow - jLow)] = x;
    }
    // From the flat part's last row down, the steep part has a pixel on every row.
    for (std::int64_t j = std::max(jLow, lastFlatRow); j <= jHigh; ++j) {
      std::int64_t& inset = insets_[static_cast<std::size_t>(j - jLow)];
      inset = std::min(inset, curve.ColumnAt(j));
    }
  }

  // Every distance from this one on, among those asked for, has an inset of 0.
  std::int64_t FirstUninsetDistance() const { return jLow_ + static_cast<std::int64_t>(insets_.size()); }

  std::int64_t operator()(std::int64_t j) const {
    const std::int64_t index = j - jLow_;
    if (index < 0 || index >= static_cast<std::int64_t>(insets_.size())) return 0;
    const std::int64_t inset = insets_[static_cast<std::size_t>(index)];
    return inset >= width_ ? width_ : std::clamp<std::int64_t>(inset, 0, (width_ - 1) / 2);
  }

 private:
  static constexpr std::int64_t kNone = INT64_MAX;  // no pixel of the curve on the row
  std::int64_t width_;
  std::int64_t jLow_;
  std::array<std::int64_t, 64> inPlace_;
  std::vector<std::int64_t> onHeap_;
  std::span<std::int64_t> insets_;
};

bool ClipContains(const DeviceContext& dc, std::int64_t x, std::int64_t y) {
  if (!Contains(Widen(dc.clip.Bounds()), x, y)) return false;
  return dc.clip.Contains(static_cast<int>(x), static_cast<int>(y));
}

}  // namespace
}  // namespace gdi

using gdi::DeviceContext;
using gdi::FindDC;

// The position moves before the line is drawn, so that nothing is left to do once it is.
BOOL WINAPI LineTo(HDC dc, int x, int y) {
  DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  const POINT from = std::exchange(context->position, POINT{x, y});
  if (!context->penDraws) return TRUE;
  const gdi::SurfaceRect ends = gdi::ToSurface(*context, from.x, from.y, x, y);
  if (!gdi::DrawNeighbourStep(*context, ends)) gdi::DrawPenLine(*context, ends);
  return TRUE;
}

BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom) {
  return RoundRect(dc, left, top, right, bottom, 0, 0);
}

BOOL WINAPI RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
  const DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  const auto box = gdi::Normalized<gdi::SurfaceRect>(left, top, right, bottom);
  const std::int64_t boxWidth = box.right - box.left;
  const std::int64_t boxHeight = box.bottom - box.top;
  if (boxWidth == 0 || boxHeight == 0) return TRUE;
  const bool outline = context->penDraws;
  const std::uint32_t penPixel = context->penPixel;
  std::uint32_t brushPixel = 0;
  const bool fill = gdi::BrushPixel(context->brush, &brushPixel);
  if (fill && context->drawnText) {
    context->drawnText->NoteFill(gdi::Narrow(gdi::ToSurface(*context, box.left, box.top, box.right, box.bottom)),
                                 context->clip);
  }
  if (outline && boxWidth == 1 && boxHeight == 1) return TRUE;  // the system draws no outline of one pixel
  const std::int64_t ellipseWidth = std::min(std::abs(std::int64_t{width}), boxWidth);
  const std::int64_t ellipseHeight = std::min(std::abs(std::int64_t{height}), boxHeight);
  if (!outline && (ellipseWidth <= 2 || ellipseHeight <= 2)) {
    // Corners too small to round, as a rectangle's are: without a pen the system fills the box less
    // its last column and row, where the outline's right and bottom sides would have been.
    if (fill) {
      const gdi::SurfaceRect area = gdi::ToSurface(*context, box.left, box.top, box.right - 1, box.bottom - 1);
      gdi::FillArea(*context, area, brushPixel);
    }
    return TRUE;
  }
  const gdi::SurfaceRect area = gdi::ToSurface(*context, box.left, box.top, box.right, box.bottom);
  const auto [firstRow, endRow] = gdi::VisibleRows(*context, area);
  if (firstRow >= endRow) return TRUE;
  // A row's inset depends only on its distance from the nearer edge; the rows looked at are the
  // visible ones and their neighbours.
  auto distanceOf = [&](std::int64_t y) { return std::min(y - area.top, area.bottom - 1 - y); };
  const std::int64_t lowRow = std::max(firstRow - 1, area.top);
  const std::int64_t highRow = std::min(endRow, area.bottom - 1);
  const std::int64_t middle = area.top + (boxHeight - 1) / 2;
  const std::int64_t jLow = std::min(distanceOf(lowRow), distanceOf(highRow));
  const std::int64_t jHigh = lowRow <= middle && middle <= highRow ? distanceOf(middle)
                                                                    : std::max(distanceOf(lowRow), distanceOf(highRow));
  const gdi::CornerInsets insets(ellipseWidth, ellipseHeight, boxWidth, jLow, jHigh);
  auto insetOf = [&](std::int64_t y) { return insets(distanceOf(y)); };
  // Rows between the corners are all alike (one pen pixel at each side, the brush between), so a
  // run of them is drawn at once.
  std::int64_t straightTop = firstRow;
  auto drawStraightRows = [&](std::int64_t end) {
    if (straightTop >= end) return;
    const gdi::SurfaceRect rows{area.left, straightTop, area.right, end};
    if (outline && fill) {
      gdi::FillOutlinedRows(*context, rows, 1, penPixel, brushPixel);
    } else if (outline) {
      gdi::FillArea(*context, {area.left, straightTop, area.left + 1, end}, penPixel);
      gdi::FillArea(*context, {area.right - 1, straightTop, area.right, end}, penPixel);
    } else if (fill) {
      gdi::FillArea(*context, rows, brushPixel);  // without a pen the brush fills the sides too
    }
  };
  // Rows whose neighbours too are past the corners are straight, and are passed over at once.
  const std::int64_t uninset = insets.FirstUninsetDistance();
  const std::int64_t bandTop = boxWidth >= 2 ? area.top + uninset + 1 : area.bottom;
  const std::int64_t bandEnd = area.bottom - 1 - uninset;
  for (std::int64_t y = firstRow; y < endRow; ++y) {
    if (y >= bandTop && y < bandEnd) {
      y = std::min(bandEnd, endRow) - 1;
      continue;
    }
    const std::int64_t inset = insetOf(y);
    const bool straight = inset == 0 && y != area.top && y != area.bottom - 1 && insetOf(y - 1) == 0 &&
                          insetOf(y + 1) == 0 && boxWidth >= 2;
    if (straight) continue;
    drawStraightRows(y);
    straightTop = y + 1;
    const std::int64_t spanLeft = area.left + inset;
    const std::int64_t spanRight = area.right - inset;  // exclusive
    // A pixel is on the outline when a neighbour above, below or beside it is outside the shape.
    const bool edgeRow = y == area.top || y == area.bottom - 1;
    const std::int64_t edge =
        edgeRow ? spanRight - spanLeft : std::max<std::int64_t>(1, std::max(insetOf(y - 1), insetOf(y + 1)) - inset);
    if (outline && fill) {
      gdi::FillOutlinedRows(*context, {spanLeft, y, spanRight, y + 1}, edge, penPixel, brushPixel);
    } else if (outline) {
      const gdi::OutlinedRow row = gdi::OutlinedRowOf(spanLeft, spanRight, edge);
      gdi::FillRow(*context, y, spanLeft, row.innerLeft, penPixel);
      gdi::FillRow(*context, y, row.innerRight, spanRight, penPixel);
    } else if (fill) {
      gdi::FillRow(*context, y, spanLeft, spanRight, brushPixel);  // the brush covers the outline's pixels too
    }
  }
  drawStraightRows(endRow);
  return TRUE;
}

COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF color) {
  const DeviceContext* context = FindDC(dc);
  if (!context) return CLR_INVALID;
  const gdi::SurfaceRect at = gdi::ToSurface(*context, x, y, x + 1, y + 1);
  if (!gdi::ClipContains(*context, at.left, at.top)) return CLR_INVALID;
  *gdi::PixelAt(context->surface, at.left, at.top) = gdi::PixelFromColor(gdi::ShownColour(color));
  gdi::CountPixelsWritten(1);
  return color & 0xFFFFFFu;
}

COLORREF WINAPI GetPixel(HDC dc, int x, int y) {
  const DeviceContext* context = FindDC(dc);
  if (!context) return CLR_INVALID;
  const gdi::SurfaceRect at = gdi::ToSurface(*context, x, y, x + 1, y + 1);
  if (!gdi::ClipContains(*context, at.left, at.top)) return CLR_INVALID;
  return gdi::ColorFromPixel(*gdi::PixelAt(context->surface, at.left, at.top));
}

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  const DeviceContext* context = FindDC(dc);
  std::uint32_t pixel = 0;
  if (!context || !rect || !gdi::BrushPixel(brush, &pixel)) return 0;
  const gdi::SurfaceRect area = gdi::ToSurface(*context, rect->left, rect->top, rect->right, rect->bottom);
  gdi::FillArea(*context, area, pixel);
  if (context->drawnText) context->drawnText->NoteFill(gdi::Narrow(area), context->clip);
  return 1;
}

int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  const DeviceContext* context = FindDC(dc);
  std::uint32_t pixel = 0;
  if (!context || !rect || !gdi::BrushPixel(brush, &pixel)) return 0;
  if (rect->right <= rect->left || rect->bottom <= rect->top) return 1;
  const gdi::SurfaceRect r = gdi::ToSurface(*context, rect->left, rect->top, rect->right, rect->bottom);
  gdi::FillArea(*context, {r.left, r.top, r.right, r.top + 1}, pixel);
  gdi::FillArea(*context, {r.left, r.bottom - 1, r.right, r.bottom}, pixel);
  gdi::FillArea(*context, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, pixel);
  gdi::FillArea(*context, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, pixel);
  return 1;
}

BOOL WINAPI DrawFocusRect(HDC dc, const RECT* rect) {
  const DeviceContext* context = FindDC(dc);
  if (!context || !rect) return FALSE;
  if (rect->right <= rect->left || rect->bottom <= rect->top) return TRUE;
  const gdi::SurfaceRect r = gdi::ToSurface(*context, rect->left, rect->top, rect->right, rect->bottom);
  gdi::InvertDots(*context, {r.left, r.top, r.right, r.top + 1});
  if (r.bottom - 1 > r.top) gdi::InvertDots(*context, {r.left, r.bottom - 1, r.right, r.bottom});
  gdi::InvertDots(*context, {r.left, r.top + 1, r.left + 1, r.bottom - 1});
  if (r.right - 1 > r.left) gdi::InvertDots(*context, {r.right - 1, r.top + 1, r.right, r.bottom - 1});
  return TRUE;
}

