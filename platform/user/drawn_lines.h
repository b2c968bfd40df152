// The text runs that a paint left drawn, read as a person reads them: runs side by side on one
// line joined, in order from left to right, and a run raised above a line, no taller than it, read
// as an exponent of what comes before it ("a" with "x-b" raised after it reads "a^(x−b)"), in
// whatever face the runs were drawn. Lines are given from top to bottom, as UTF-8.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "user/accessible_tree.h"

namespace user::accessible {

struct ReadLine {
  std::string text;  // UTF-8, spaces at its ends kept (a line that goes on the one above starts with them)
  RECT bounds{};     // frame coordinates
};

// The lines of the runs whose cells' middle lies inside `area`.
std::vector<ReadLine> ReadLines(const std::vector<TextRun>& runs, const RECT& area);

// Lines read as sentences: a line that starts with "- " starts a new one (the dash is left out),
// a line that starts with a space goes on the sentence above; spaces inside are made single.
std::vector<ReadLine> Sentences(const std::vector<ReadLine>& lines);

// Spaces made single and taken off both ends.
std::string CollapseSpaces(const std::string& text);

}  // namespace user::accessible
