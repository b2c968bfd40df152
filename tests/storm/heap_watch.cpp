// Besides the texts' buffers, the reading may move by the allocator's own noise (see heap_probe.h).
#include "storm/heap_watch.h"

#include <algorithm>
#include <numeric>

#include "storm/heap_probe.h"

namespace storm {

HeapWatch::HeapWatch(std::vector<HWND> boxes) : boxes_(std::move(boxes)), longest_(boxes_.size() + 2, 0) {}

void HeapWatch::AfterTurn(std::size_t clipboardLength, std::size_t soundBytes) {
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    longest_[i] = std::max(longest_[i], static_cast<std::size_t>(GetWindowTextLengthA(boxes_[i])));
  }
  longest_[boxes_.size()] = std::max(longest_[boxes_.size()], clipboardLength);
  longest_.back() = std::max(longest_.back(), soundBytes);
}

std::size_t HeapWatch::LongestSum() const { return std::accumulate(longest_.begin(), longest_.end(), std::size_t{0}); }

std::string HeapWatch::Checkpoint() {
  last_ = HeapBytesInUse();
  if (!started_) {
    started_ = true;
    first_ = last_;
    longestSumAtFirst_ = LongestSum();
    return {};
  }
  // Each buffer held at least its longest text at the first reading and holds at most twice its
  // longest text now.
  const std::size_t allowance = HeapReadingNoise() + 2 * LongestSum() - longestSumAtFirst_;
  if (last_ <= first_ + allowance) return {};
  return "the heap grew from " + std::to_string(first_) + " to " + std::to_string(last_) +
         " bytes in use, more than the " + std::to_string(allowance) + " that the boxes' texts explain";
}

}  // namespace storm
