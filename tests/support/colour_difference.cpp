// Sharma, Wu and Dalal's formulation of CIEDE2000, hue angles in degrees.
#include "support/colour_difference.h"

#include <cmath>
#include <numbers>

namespace {

// Undoes the sRGB transfer curve, taking a channel of 0 to 255 to linear light of 0 to 1. Channel
// 10 is 0.039, so it takes the straight segment and gives about 0.003.
double Linear(std::uint32_t channel) {
  const double value = channel / 255.0;
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The straight branch meets the cube root at the threshold and gives 16/116 at zero, so LabOf gets
// lightness 0 for black.
double LabF(double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; }

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

double HueDegrees(double b, double a) {
  if (a == 0 && b == 0) return 0;
  const double hue = std::atan2(b, a) * 180 / std::numbers::pi;
  // atan2 returns -180 to 180; folding to 0 to 360 lets one correction by 360 suffice in
  // Ciede2000.
  return hue < 0 ? hue + 360 : hue;
}

double Pow7Share(double c) { return std::sqrt(std::pow(c, 7) / (std::pow(c, 7) + std::pow(25.0, 7))); }

}  // namespace

Lab LabOf(std::uint32_t pixel) {
  const double r = Linear((pixel >> 16) & 0xFF);
  const double g = Linear((pixel >> 8) & 0xFF);
  const double b = Linear(pixel & 0xFF);
  const double x = LabF((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
  const double y = LabF(0.2126 * r + 0.7152 * g + 0.0722 * b);
  const double z = LabF((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
  return Lab{116 * y - 16, 500 * (x - y), 200 * (y - z)};
}

double Ciede2000(const Lab& first, const Lab& second) {
  const double chromaMean = (std::hypot(first.a, first.b) + std::hypot(second.a, second.b)) / 2;
  // Close to 0.5 near grey, which stretches a by half, and close to 0 for vivid colours.
  const double g = 0.5 * (1 - Pow7Share(chromaMean));
  const double a1 = (1 + g) * first.a;
  const double a2 = (1 + g) * second.a;
  const double c1 = std::hypot(a1, first.b);
  const double c2 = std::hypot(a2, second.b);
  const double h1 = HueDegrees(first.b, a1);
  const double h2 = HueDegrees(second.b, a2);
  // A grey has no hue. Its angle is 0, so the undivided sum in hueMean is the other colour's hue.
  const bool achromatic = c1 * c2 == 0;
  double hueStep = achromatic ? 0 : h2 - h1;
  // Takes the short way round the circle: from 350 to 10 the step is -340, which becomes 20.
  if (hueStep > 180) hueStep -= 360;
  if (hueStep < -180) hueStep += 360;
  const double deltaHue = 2 * std::sqrt(c1 * c2) * std::sin(Radians(hueStep / 2));
  double hueMean = h1 + h2;
  if (!achromatic) {
    // Hues 350 and 20 average to (370 - 360) / 2 = 5, not 185.
    hueMean = std::abs(h1 - h2) <= 180 ? hueMean / 2 : hueMean < 360 ? (hueMean + 360) / 2 : (hueMean - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(Radians(hueMean - 30)) + 0.24 * std::cos(Radians(2 * hueMean)) +
                   0.32 * std::cos(Radians(3 * hueMean + 6)) - 0.20 * std::cos(Radians(4 * hueMean - 63));
  const double lightnessMean = (first.l + second.l) / 2;
  const double chromaPrimeMean = (c1 + c2) / 2;
  const double sl = 1 + 0.015 * std::pow(lightnessMean - 50, 2) / std::sqrt(20 + std::pow(lightnessMean - 50, 2));
  const double sc = 1 + 0.045 * chromaPrimeMean;
  const double sh = 1 + 0.015 * chromaPrimeMean * t;
  const double rotation = 30 * std::exp(-std::pow((hueMean - 275) / 25, 2));
  const double rt = -std::sin(Radians(2 * rotation)) * 2 * Pow7Share(chromaPrimeMean);
  const double dl = (second.l - first.l) / sl;
  const double dc = (c2 - c1) / sc;
  const double dh = deltaHue / sh;
  // The last term needs the signs of dc and dh, so neither may be made absolute.
  return std::sqrt(dl * dl + dc * dc + dh * dh + rt * dc * dh);
}
