// The copy's tables are kept here, as many rows as the drawing's table has; a declaration of more
// rows than that is shown as it is.
#include "user/shown_meaning.h"

#include <algorithm>
#include <array>
#include <span>
#include <tuple>

#include "gdi/high_contrast.h"

namespace user {
namespace {

constexpr std::size_t kMostRows = std::tuple_size_v<gdi::CurveColours>;

std::size_t RowsOf(const DialogMeaning& meaning) {
  return meaning.colors == nullptr ? 0 : static_cast<std::size_t>(std::max(meaning.rowCount, 0));
}

}  // namespace

void DeclareCurvesToDrawing(const DialogMeaning& meaning) {
  gdi::DeclareCurveColours(std::span<const COLORREF>(meaning.colors, RowsOf(meaning)));
}

const DialogMeaning& InShownColours(const DialogMeaning& declared) {
  if (!gdi::HighContrastOn() || declared.colorWords == nullptr || RowsOf(declared) > kMostRows) return declared;
  static std::array<COLORREF, kMostRows> colours;
  static std::array<const char*, kMostRows> words;
  static DialogMeaning shown;
  for (std::size_t i = 0; i < RowsOf(declared); ++i) {
    colours[i] = gdi::ShownColour(declared.colors[i]);
    words[i] = gdi::ShownCurveWord(static_cast<int>(i), declared.colorWords[i]);
  }
  shown = declared;
  shown.colors = colours.data();
  shown.colorWords = words.data();
  return shown;
}

}  // namespace user
