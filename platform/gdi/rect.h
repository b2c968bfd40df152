// The layer's one rectangle arithmetic, for RECTs and for the rasteriser's 64-bit surface
// rectangles alike. Every rectangle is half-open: it covers columns left..right-1 and rows
// top..bottom-1, and one with no pixels is empty. An intersection that covers nothing comes out as
// all zeros, as IntersectRect gives it, so an empty result never carries a stray position.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace gdi {

// A rectangle in surface coordinates, 64-bit so that any DC coordinate plus its origin fits.
struct SurfaceRect {
  std::int64_t left, top, right, bottom;
};

template <class R>
concept Rectangular = requires(R r) { r.left, r.top, r.right, r.bottom; };

template <Rectangular R>
constexpr bool IsEmpty(const R& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

template <Rectangular R>
constexpr R Intersection(const R& a, const R& b) {
  const R cut{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
  return IsEmpty(cut) ? R{0, 0, 0, 0} : cut;
}

// The two share at least one pixel.
template <Rectangular R>
constexpr bool Overlaps(const R& a, const R& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every pixel of `inner` is in `outer`.
template <Rectangular R>
constexpr bool Encloses(const R& outer, const R& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

template <Rectangular R, class Coordinate>
constexpr bool Contains(const R& r, Coordinate x, Coordinate y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The smallest rectangle that holds both; the caller leaves out empty ones.
template <Rectangular R>
constexpr R Bounds(const R& a, const R& b) {
  return R{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
           std::max(a.bottom, b.bottom)};
}

// The smallest rectangle that holds the pixels of both, either of which may be empty; all zeros
// when both are.
template <Rectangular R>
constexpr R Union(const R& a, const R& b) {
  if (IsEmpty(a)) return IsEmpty(b) ? R{0, 0, 0, 0} : b;
  return IsEmpty(b) ? a : Bounds(a, b);
}

// How many pixels the rectangle covers.
template <Rectangular R>
constexpr std::int64_t PixelCount(const R& r) {
  return IsEmpty(r) ? 0 : std::int64_t{r.right - r.left} * (r.bottom - r.top);
}

template <Rectangular R, class Distance>
constexpr R Offset(const R& r, Distance dx, Distance dy) {
  return R{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The rectangle between two corners given in any order.
template <Rectangular R, class Coordinate>
constexpr R Normalized(Coordinate left, Coordinate top, Coordinate right, Coordinate bottom) {
  return R{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

constexpr SurfaceRect Widen(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// A surface rectangle as a RECT, each edge held to the range a RECT can hold.
constexpr RECT Narrow(const SurfaceRect& r) {
  auto held = [](std::int64_t v) { return static_cast<LONG>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
  return {held(r.left), held(r.top), held(r.right), held(r.bottom)};
}

}  // namespace gdi
