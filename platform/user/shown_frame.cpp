// ShownFrame: the drawn part of the frame compared row by row with the copy of what was presented.
// Rows that differ and follow one another form one rectangle, as wide as their differing pixels.
#include "user/shown_frame.h"

#include <cstring>
#include <utility>

#include "gdi/rect.h"

namespace user {
namespace {

using gdi::IsEmpty;
using gdi::Union;

}  // namespace

void ShownFrame::NoteDrawn(const RECT& area) { drawn_ = Union(drawn_, area); }

void ShownFrame::AddChange(const RECT& change) {
  if (changeCount_ < kMaxChanges) {
    changes_[changeCount_++] = change;
    return;
  }
  // Out of room: the last rectangle grows to hold this one too. What lies between them is sent
  // again unchanged, which shows the same picture; the rectangles stay disjoint because every
  // change lies below the last one.
  changes_[kMaxChanges - 1] = Union(changes_[kMaxChanges - 1], change);
}

std::span<const RECT> ShownFrame::TakeChanges(const gdi::Surface& frame) {
  changeCount_ = 0;
  const RECT whole{0, 0, frame.width, frame.height};
  const RECT drawn = std::exchange(drawn_, RECT{});
  if (!known_) {
    copy_.resize(static_cast<std::size_t>(frame.width) * frame.height);
    for (int y = 0; y < frame.height; ++y) {
      std::memcpy(copy_.data() + static_cast<std::ptrdiff_t>(y) * frame.width,
                  frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride, frame.width * sizeof(std::uint32_t));
    }
    known_ = true;
    AddChange(whole);
    return {changes_.data(), changeCount_};
  }
  const RECT area = gdi::Intersection(drawn, whole);
  if (IsEmpty(area)) return {};
  RECT band{};  // the rows changed just above this one
  for (int y = area.top; y < area.bottom; ++y) {
    const std::uint32_t* now = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride;
    std::uint32_t* shown = copy_.data() + static_cast<std::ptrdiff_t>(y) * frame.width;
    const std::size_t bytes = static_cast<std::size_t>(area.right - area.left) * sizeof(std::uint32_t);
    if (std::memcmp(now + area.left, shown + area.left, bytes) == 0) {
      if (!IsEmpty(band)) AddChange(band);
      band = RECT{};
      continue;
    }
    int left = area.left;
    while (now[left] == shown[left]) ++left;
    int right = area.right;
    while (now[right - 1] == shown[right - 1]) --right;
    std::memcpy(shown + left, now + left, static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
    band = Union(band, RECT{left, y, right, y + 1});
  }
  if (!IsEmpty(band)) AddChange(band);
  return {changes_.data(), changeCount_};
}

}  // namespace user
