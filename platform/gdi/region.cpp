// Region arithmetic on disjoint rectangles. Adding a rectangle first cuts out what the region
// already covers, so the pieces never overlap and a clipped fill never touches a pixel twice.
#include "gdi/region.h"

#include <algorithm>

#include "gdi/rect.h"

namespace gdi {
namespace {

// Appends to `out` the parts of `piece` that lie outside `cut` (at most four bands).
void AppendDifference(const RECT& piece, const RECT& cut, RectList& out) {
  if (!Overlaps(piece, cut)) {
    out.push_back(piece);
    return;
  }
  const LONG top = std::max(piece.top, cut.top);
  const LONG bottom = std::min(piece.bottom, cut.bottom);
  if (piece.top < cut.top) out.push_back({piece.left, piece.top, piece.right, cut.top});
  if (cut.bottom < piece.bottom) out.push_back({piece.left, cut.bottom, piece.right, piece.bottom});
  if (piece.left < cut.left) out.push_back({piece.left, top, cut.left, bottom});
  if (cut.right < piece.right) out.push_back({cut.right, top, piece.right, bottom});
}

}  // namespace

RectList& RectList::operator=(const RectList& other) {
  if (this == &other) return *this;
  if (other.spilled_) {
    heap_ = other.heap_;
  } else {
    heap_.clear();
    std::copy_n(other.inPlace_.begin(), other.count_, inPlace_.begin());
  }
  count_ = other.count_;
  spilled_ = other.spilled_;
  return *this;
}

void RectList::push_back(const RECT& rect) {
  if (!spilled_ && count_ < kInPlace) {
    inPlace_[count_++] = rect;
    return;
  }
  if (!spilled_) {
    heap_.assign(inPlace_.begin(), inPlace_.begin() + count_);
    spilled_ = true;
  }
  heap_.push_back(rect);
}

void RectList::clear() {
  count_ = 0;
  spilled_ = false;
  heap_.clear();
}

void RectList::shrink_to(std::size_t count) {
  if (spilled_) {
    heap_.resize(count);
  } else {
    count_ = count;
  }
}

Region::Region(const RECT& rect) { Add(rect); }

void Region::Add(const RECT& rect) {
  if (gdi::IsEmpty(rect)) return;
  // The common cases, a rectangle that meets none of the region's and one that lies inside one of
  // them, need no cutting and no scratch storage.
  if (std::none_of(rects_.begin(), rects_.end(), [&](const RECT& r) { return Overlaps(r, rect); })) {
    rects_.push_back(rect);
    return;
  }
  if (std::any_of(rects_.begin(), rects_.end(), [&](const RECT& r) { return Encloses(r, rect); })) {
    return;
  }
  RectList pieces;
  pieces.push_back(rect);
  for (const RECT& existing : rects_) {
    RectList remaining;
    for (const RECT& piece : pieces) AppendDifference(piece, existing, remaining);
    pieces = remaining;
    if (pieces.empty()) return;
  }
  for (const RECT& piece : pieces) rects_.push_back(piece);
}

void Region::Subtract(const RECT& rect) {
  if (gdi::IsEmpty(rect)) return;
  // A device context's clip is cut by every sibling above its window, and nearly all of them lie
  // elsewhere: such a cut changes nothing and needs no copy.
  if (std::none_of(rects_.begin(), rects_.end(), [&](const RECT& r) { return Overlaps(r, rect); })) return;
  RectList remaining;
  for (const RECT& piece : rects_) AppendDifference(piece, rect, remaining);
  rects_ = remaining;
}

void Region::IntersectWith(const RECT& rect) {
  // In place, so that cutting a device context's clip allocates nothing.
  std::size_t kept = 0;
  for (const RECT& r : rects_) {
    const RECT cut = Intersection(r, rect);
    if (!gdi::IsEmpty(cut)) rects_[kept++] = cut;
  }
  rects_.shrink_to(kept);
}

void Region::IntersectWith(const Region& other) {
  if (other.rects_.size() == 1) return IntersectWith(other.rects_.front());
  // The pieces of two sets of disjoint rectangles cut by each other are disjoint too.
  RectList kept;
  for (const RECT& a : rects_) {
    for (const RECT& b : other.rects_) {
      const RECT cut = Intersection(a, b);
      if (!gdi::IsEmpty(cut)) kept.push_back(cut);
    }
  }
  rects_ = kept;
}

void Region::Offset(int dx, int dy) {
  for (RECT& r : rects_) r = gdi::Offset(r, dx, dy);
}

bool Region::Contains(int x, int y) const {
  return std::any_of(rects_.begin(), rects_.end(), [&](const RECT& r) { return gdi::Contains(r, x, y); });
}

RECT Region::Bounds() const {
  if (rects_.empty()) return RECT{0, 0, 0, 0};
  RECT bounds = rects_.front();
  for (const RECT& r : rects_) bounds = gdi::Bounds(bounds, r);
  return bounds;
}

}  // namespace gdi
