// The CIEDE2000 colour difference of two sRGB pixels (0x00RRGGBB), through CIELAB under D65: how far
// apart a person sees two colours, about 1 being just noticeable and 20 clearly different hues.
#pragma once

#include <cstdint>

struct Lab {
  double l, a, b;
};

Lab LabOf(std::uint32_t pixel);
double Ciede2000(const Lab& first, const Lab& second);
inline double ColourDifference(std::uint32_t first, std::uint32_t second) {
  return Ciede2000(LabOf(first), LabOf(second));
}
