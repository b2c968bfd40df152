// Whether the heap stays flat through a storm. The heap is read at checkpoints and compared with the
// first reading. Growth is allowed for one thing only, besides the allocator's noise: an edit box
// keeps a buffer as large as the longest text it has held, and so do the clipboard and the test
// host's copy of the last sound it played, so the allowance follows the longest that each box, the
// clipboard and that sound have held so far (sampled after every turn), at most twice that, as a
// string's or a vector's capacity grows.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace storm {

class HeapWatch {
 public:
  explicit HeapWatch(std::vector<HWND> boxes);

  // Notes the length of each box's text, of the clipboard's, and the bytes of the host's last
  // sound; call after every turn.
  void AfterTurn(std::size_t clipboardLength, std::size_t soundBytes);
  // Reads the heap. The first call sets the reference; later calls return what is wrong, on one
  // line, or an empty string.
  std::string Checkpoint();

  std::size_t FirstReading() const { return first_; }
  std::size_t LastReading() const { return last_; }

 private:
  std::size_t LongestSum() const;

  std::vector<HWND> boxes_;
  std::vector<std::size_t> longest_;  // each box's, then the clipboard's, then the sound's
  bool started_ = false;
  std::size_t first_ = 0;
  std::size_t last_ = 0;
  std::size_t longestSumAtFirst_ = 0;
};

}  // namespace storm
