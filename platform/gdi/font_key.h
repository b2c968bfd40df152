// Which font requests are one font: the rule that both font caches key their instances by and that
// the glyph table tool and the table's lookup tell fonts apart by. Two requests with the same key
// draw the same font; face names match whatever their case, as fontconfig and Windows match them,
// and any weight from semibold up is bold.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>

#include "gdi/font_cache.h"

namespace gdi {

// Face in lower case, height, width, bold, italic, monochrome.
using FontKey = std::tuple<std::string, int, int, bool, bool, bool>;

// The request's face in lower case.
inline std::string FaceKey(const FontRequest& request) {
  std::string face = request.face;
  std::transform(face.begin(), face.end(), face.begin(), [](unsigned char c) { return std::tolower(c); });
  return face;
}

inline bool IsBold(int weight) { return weight >= 600; }

inline FontKey KeyOf(const FontRequest& request) {
  return {FaceKey(request), request.height, request.width, IsBold(request.weight), request.italic, request.monochrome};
}

}  // namespace gdi
