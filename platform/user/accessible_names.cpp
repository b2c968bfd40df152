// The accessible model's names (accessible_names.h).
#include "user/accessible_names.h"

#include <vector>

#include "text/cp1252.h"

namespace user::accessible {

// A word left null in the declaration reads as empty text, so the names below need no checks of
// their own.
std::string Words(const char* cp1252) { return cp1252 ? text::Utf8FromCp1252(cp1252) : std::string(); }

// Rows count from 1 and the array from 0: row 3 reads colorWords[2], while row 0 or one past
// rowCount gives empty text.
std::string ColourWord(const DialogMeaning& meaning, int row) {
  return row >= 1 && row <= meaning.rowCount ? Words(meaning.colorWords[row - 1]) : std::string();
}

std::string RowName(const DialogMeaning& meaning, int row) {
  return Words(meaning.rowName) + " " + std::to_string(row);
}

// No space is put before the button's words, so they must bring their own punctuation, as in ":
// dibujar"; the box names below work the same way.
std::string RowButtonName(const DialogMeaning& meaning, int row) {
  return RowName(meaning, row) + Words(meaning.buttonName) + " " + ColourWord(meaning, row);
}

std::string RowBaseBoxName(const DialogMeaning& meaning, int row) {
  return RowName(meaning, row) + Words(meaning.aBoxName);
}

std::string RowShiftBoxName(const DialogMeaning& meaning, int row) {
  return RowName(meaning, row) + Words(meaning.bBoxName);
}

std::string RowFormula(const DialogMeaning& meaning) {
  std::string formula;
  // Going byte by byte is sound in UTF-8, since a hyphen's byte never occurs inside a longer
  // character.
  for (char c : Words(meaning.rowFormula)) formula += c == '-' ? std::string("\u2212") : std::string(1, c);
  return formula;
}

std::string GraphName(const DialogMeaning& meaning, std::string_view title) {
  if (title.empty()) return Words(meaning.graphName);
  return Words(meaning.titledGraphName) + " " + std::string(title);
}

std::string GraphDescription(const DialogMeaning& meaning, const std::vector<int>& drawnRows) {
  if (drawnRows.empty()) return Words(meaning.noCurvesDrawn);
  std::string description = Words(meaning.curvesDrawn);
  for (std::size_t i = 0; i < drawnRows.size(); ++i) {
    // Rows 1 and 3 come out as two entries parted by "; ", each with its number, a comma and its
    // colour word.
    description += (i == 0 ? " " : "; ") + Words(meaning.curveRowName) + " " + std::to_string(drawnRows[i]) + ", " +
                   ColourWord(meaning, drawnRows[i]);
  }
  return description + ".";
}

}  // namespace user::accessible
