// Reading drawn runs as lines and sentences (drawn_lines.h).
#include "user/drawn_lines.h"

#include <algorithm>

#include "gdi/rect.h"
#include "text/cp1252.h"

namespace user::accessible {
namespace {

// Runs of one line lie side by side with at most this gap between them, in pixels.
constexpr LONG kWordGap = 8;
// An exponent's top lies at least this far above its line's.
constexpr LONG kRaise = 3;

struct Piece {
  std::string text;  // UTF-8
  RECT cells;
};

bool MiddleInside(const RECT& cells, const RECT& area) {
  return gdi::Contains(area, cells.left + (cells.right - cells.left) / 2, cells.top + (cells.bottom - cells.top) / 2);
}

// The exponent as it is read: one character alone, more between brackets, a hyphen as a minus.
std::string ExponentReading(const std::string& exponent) {
  std::string minus;
  for (char c : exponent) minus += c == '-' ? std::string("\u2212") : std::string(1, c);
  const std::string trimmed = CollapseSpaces(minus);
  if (trimmed.size() == 1) return "^" + trimmed;
  return "^(" + trimmed + ")";
}

// Puts the exponent into the line: at the run of spaces left for it inside the line's text, which
// the face may have drawn before or after the exponent, else after the line's end. The spaces that
// start a line (it goes on the line above) are no room left for an exponent.
void AddExponent(ReadLine& line, const Piece& exponent) {
  const std::string reading = ExponentReading(exponent.text);
  const std::size_t start = line.text.find_first_not_of(' ');
  const std::size_t gap = start == std::string::npos ? std::string::npos : line.text.find("  ", start);
  const std::size_t gapEnd = gap == std::string::npos ? gap : line.text.find_first_not_of(' ', gap);
  if (gapEnd != std::string::npos) {
    line.text.replace(gap, gapEnd - gap, reading + " ");
  } else {
    const std::size_t end = line.text.find_last_not_of(' ');
    line.text.insert(end == std::string::npos ? 0 : end + 1, reading);
  }
  line.bounds = gdi::Union(line.bounds, exponent.cells);
}

// Raised over the line's top yet reaching into it, no taller than the line, and starting inside the
// line or past its end. A paint places an exponent at a fixed point, where its line's text ends in
// the face it was laid out for; a narrower face ends the text sooner, so the exponent may start as
// far past the end as half the line's width (a face a third narrower), or a word's gap for a short
// line.
bool IsExponentOf(const Piece& piece, const ReadLine& line) {
  const LONG room = std::max(kWordGap, (line.bounds.right - line.bounds.left) / 2);
  return piece.cells.top + kRaise <= line.bounds.top && piece.cells.bottom > line.bounds.top &&
         piece.cells.bottom - piece.cells.top <= line.bounds.bottom - line.bounds.top &&
         piece.cells.left >= line.bounds.left && piece.cells.left <= line.bounds.right + room;
}

bool GoesOn(const ReadLine& line, const Piece& piece) {
  return piece.cells.top == line.bounds.top && piece.cells.left >= line.bounds.right &&
         piece.cells.left <= line.bounds.right + kWordGap;
}

}  // namespace

std::string CollapseSpaces(const std::string& text) {
  std::string collapsed;
  for (char c : text) {
    if (c == ' ' && (collapsed.empty() || collapsed.back() == ' ')) continue;
    collapsed += c;
  }
  while (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
  return collapsed;
}

std::vector<ReadLine> ReadLines(const std::vector<TextRun>& runs, const RECT& area) {
  std::vector<Piece> pieces;
  for (const TextRun& run : runs) {
    if (MiddleInside(run.cells, area)) pieces.push_back({text::Utf8FromCp1252(run.text), run.cells});
  }
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    return a.cells.top != b.cells.top ? a.cells.top < b.cells.top : a.cells.left < b.cells.left;
  });
  // Lines first, from the runs that no run below and beside them raises over.
  std::vector<ReadLine> lines;
  std::vector<const Piece*> raised;
  for (const Piece& piece : pieces) {
    const bool isExponent = std::any_of(pieces.begin(), pieces.end(), [&](const Piece& other) {
      return &other != &piece && IsExponentOf(piece, ReadLine{other.text, other.cells});
    });
    if (isExponent) {
      raised.push_back(&piece);
      continue;
    }
    auto line = std::find_if(lines.begin(), lines.end(), [&](const ReadLine& l) { return GoesOn(l, piece); });
    if (line == lines.end()) {
      lines.push_back({piece.text, piece.cells});
    } else {
      line->text += piece.text;
      line->bounds = gdi::Union(line->bounds, piece.cells);
    }
  }
  for (const Piece* exponent : raised) {
    auto line = std::find_if(lines.begin(), lines.end(), [&](const ReadLine& l) { return IsExponentOf(*exponent, l); });
    if (line != lines.end()) AddExponent(*line, *exponent);
  }
  return lines;
}

std::vector<ReadLine> Sentences(const std::vector<ReadLine>& lines) {
  std::vector<ReadLine> sentences;
  for (const ReadLine& line : lines) {
    const bool goesOn = !sentences.empty() && !line.text.empty() && line.text.front() == ' ';
    if (goesOn) {
      sentences.back().text += " " + line.text;
      sentences.back().bounds = gdi::Union(sentences.back().bounds, line.bounds);
      continue;
    }
    std::string text = line.text;
    if (text.starts_with("- ")) text.erase(0, 2);
    sentences.push_back({text, line.bounds});
  }
  for (ReadLine& sentence : sentences) sentence.text = CollapseSpaces(sentence.text);
  return sentences;
}

}  // namespace user::accessible
