// A region: a set of pixels kept as disjoint rectangles. It serves as a window's update region and
// as a device context's clip. Every rectangle is half-open (right and bottom excluded) and none is
// empty, so two regions that cover the same pixels compare by what they cover. A region of a few
// rectangles, as an update region and a clip nearly always are, lives in place: copying, growing
// and emptying it allocate nothing on the paint path.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace gdi {

// Rectangles in place up to a few, on the heap beyond.
class RectList {
 public:
  RectList() = default;
  // A copy takes only the rectangles in use: DCs copy their clips on every paint.
  RectList(const RectList& other) { *this = other; }
  RectList& operator=(const RectList& other);
  RectList(RectList&&) = default;
  RectList& operator=(RectList&&) = default;

  std::size_t size() const { return spilled_ ? heap_.size() : count_; }
  bool empty() const { return size() == 0; }
  RECT* begin() { return data(); }
  RECT* end() { return data() + size(); }
  const RECT* begin() const { return data(); }
  const RECT* end() const { return data() + size(); }
  const RECT& front() const { return *data(); }
  RECT& operator[](std::size_t index) { return data()[index]; }
  const RECT* data() const { return spilled_ ? heap_.data() : inPlace_.data(); }
  RECT* data() { return spilled_ ? heap_.data() : inPlace_.data(); }

  void push_back(const RECT& rect);
  void clear();
  void shrink_to(std::size_t count);  // keeps the first `count` rectangles

 private:
  static constexpr std::size_t kInPlace = 8;
  std::array<RECT, kInPlace> inPlace_{};
  std::size_t count_ = 0;
  bool spilled_ = false;
  std::vector<RECT> heap_;
};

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
  std::span<const RECT> Rects() const { return {rects_.data(), rects_.size()}; }

 private:
  RectList rects_;
};

}  // namespace gdi
