// ShownFrame: the drawn part of the frame compared with the copy of what was presented. Where the
// drawn part spans whole rows of a frame without padding, blocks of rows are compared at once, so
// an unchanged block costs one comparison; a block that differs is taken row by row. Rows that
// differ and follow one another form one rectangle, as wide as their differing pixels, found by
// stepping eight pixels at a time from each end.
#include "user/shown_frame.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "gdi/rect.h"

namespace user {
namespace {

using gdi::IsEmpty;
using gdi::Union;

constexpr int kBlockRows = 16;
constexpr int kStep = 8;  // pixels: 32 bytes, which the compiler compares in a few wide loads
constexpr std::size_t kStepBytes = kStep * sizeof(std::uint32_t);

// The first pixel of [from, to) where the rows differ; `to` when they agree there.
int FirstDifference(const std::uint32_t* a, const std::uint32_t* b, int from, int to) {
  while (to - from >= kStep && std::memcmp(a + from, b + from, kStepBytes) == 0) from += kStep;
  while (from < to && a[from] == b[from]) ++from;
  return from;
}

// One past the last pixel of [from, to) where the rows differ; `from` when they agree there.
int EndOfDifference(const std::uint32_t* a, const std::uint32_t* b, int from, int to) {
  while (to - from >= kStep && std::memcmp(a + to - kStep, b + to - kStep, kStepBytes) == 0) to -= kStep;
  while (to > from && a[to - 1] == b[to - 1]) --to;
  return to;
}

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

void ShownFrame::EndBand() {
  if (!IsEmpty(band_)) AddChange(band_);
  band_ = RECT{};
}

void ShownFrame::TakeRow(const gdi::Surface& frame, int y, int left, int right) {
  const std::uint32_t* now = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride;
  std::uint32_t* shown = copy_.data() + static_cast<std::ptrdiff_t>(y) * frame.width;
  if (std::memcmp(now + left, shown + left, static_cast<std::size_t>(right - left) * sizeof(std::uint32_t)) == 0) {
    EndBand();
    return;
  }
  left = FirstDifference(now, shown, left, right);
  right = EndOfDifference(now, shown, left, right);
  std::memcpy(shown + left, now + left, static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
  band_ = Union(band_, RECT{left, y, right, y + 1});
}

std::span<const RECT> ShownFrame::TakeChanges(const gdi::Surface& frame) {
  changeCount_ = 0;
  band_ = RECT{};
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
  const bool wholeRows = area.left == 0 && area.right == frame.width && frame.stride == frame.width;
  for (int y = area.top; y < area.bottom;) {
    const int blockEnd = wholeRows ? std::min<int>(y + kBlockRows, area.bottom) : y + 1;
    const std::size_t offset = static_cast<std::size_t>(y) * frame.width;
    if (wholeRows && std::memcmp(frame.pixels + offset, copy_.data() + offset,
                                 (blockEnd - y) * static_cast<std::size_t>(frame.width) * sizeof(std::uint32_t)) == 0) {
      EndBand();
      y = blockEnd;
      continue;
    }
    for (; y < blockEnd; ++y) TakeRow(frame, y, area.left, area.right);
  }
  EndBand();
  return {changes_.data(), changeCount_};
}

}  // namespace user
