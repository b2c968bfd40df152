// A region: a set of pixels kept as disjoint rectangles. It serves as a window's update region and
// as a device context's clip. Every rectangle is half-open (right and bottom excluded) and none is
// empty, so two regions that cover the same pixels compare by what they cover.
#pragma once

#include <windows.h>

#include <vector>

namespace gdi {

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& rect);

  void Add(const RECT& rect);
  void Subtract(const RECT& rect);
  void IntersectWith(const RECT& rect);
  void IntersectWith(const Region& other);
  void Offset(int dx, int dy);
  void Clear() { rects_.clear(); }

  bool IsEmpty() const { return rects_.empty(); }
  bool Contains(int x, int y) const;
  RECT Bounds() const;  // all zero when empty
  const std::vector<RECT>& Rects() const { return rects_; }

 private:
  std::vector<RECT> rects_;
};

}  // namespace gdi
