// Drawn runs read as lines and sentences in whatever face drew them. The paint places each run at
// a fixed point, so a face's widths move only where the runs end: the panel's shift lines and the
// graph's title are laid out here as the layer's face, Wine's own dialog face and the face that
// the Windows tests stand in for Windows' metrics laid them out (the runs' cells as each build
// recorded them), plus a face wider than all three. Each reads as the same sentences.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "user/accessible_tree.h"
#include "user/drawn_lines.h"

namespace {

namespace ax = user::accessible;

const RECT kEverywhere{0, 0, 1000, 1000};

// Where a face ends the panel's last four runs, and the two exponents; the panel's bottom and the
// cell's height. The left edges and the tops are the paint's own.
struct PanelFace {
  const char* name;
  LONG bottom;
  LONG height;
  LONG creciente;    // "- La función es creciente."
  LONG shiftLine;    // "- La gráfica de la función g(x)=a     es un"
  LONG shiftPower;   // "x-b", drawn from 156
  LONG amountLine;   // "  dezplazamiento horizontal de 1 unidades hacia"
  LONG sideLine;     // "  la derecha de f(x)=a"
  LONG sidePower;    // "x", drawn from 111
};

void PrintTo(const PanelFace& face, std::ostream* out) { *out << face.name; }

std::vector<ax::TextRun> PanelRuns(const PanelFace& face) {
  const LONG b = face.bottom;
  const LONG h = face.height;
  return {
      {"- La funci\xF3n es creciente.", {7, b - 80, face.creciente, b - 80 + h}},
      {"- La gr\xE1" "fica de la funci\xF3n g(x)=a     es un", {7, b - 65, face.shiftLine, b - 65 + h}},
      {"x-b", {156, b - 70, face.shiftPower, b - 70 + h}},
      {"  dezplazamiento horizontal de 1 unidades hacia", {7, b - 50, face.amountLine, b - 50 + h}},
      {"  la derecha de f(x)=a", {7, b - 35, face.sideLine, b - 35 + h}},
      {"x", {111, b - 39, face.sidePower, b - 39 + h}},
  };
}

std::vector<std::string> SentencesOf(const std::vector<ax::TextRun>& runs) {
  std::vector<std::string> texts;
  for (const ax::ReadLine& sentence : ax::Sentences(ax::ReadLines(runs, kEverywhere))) texts.push_back(sentence.text);
  return texts;
}

class PanelInAFace : public ::testing::TestWithParam<PanelFace> {};

TEST_P(PanelInAFace, ReadsTheShiftAsOneSentenceWithItsExponents) {
  EXPECT_EQ(SentencesOf(PanelRuns(GetParam())),
            (std::vector<std::string>{"La función es creciente.",
                                      "La gráfica de la función g(x)=a^(x\u2212b) es un dezplazamiento horizontal de "
                                      "1 unidades hacia la derecha de f(x)=a^x"}));
}

// Wine's face ends "la derecha de f(x)=a" 32 pixels before its exponent, and "es un" before "x-b";
// the wider face ends both lines past their exponents.
INSTANTIATE_TEST_SUITE_P(
    DrawnRuns, PanelInAFace,
    ::testing::Values(PanelFace{"Layer", 479, 12, 125, 197, 171, 234, 107, 116},
                      PanelFace{"WineDialogFace", 443, 12, 92, 143, 167, 165, 79, 115},
                      PanelFace{"WindowsMetricsStandIn", 479, 11, 112, 180, 168, 211, 100, 115},
                      PanelFace{"WiderFace", 479, 12, 150, 236, 174, 281, 128, 117}),
    [](const ::testing::TestParamInfo<PanelFace>& face) { return std::string(face.param.name); });

TEST(DrawnLines, TheLeftSideReadsItsExponentAfterTheLineWhereverTheFaceEndsIt) {
  // "  la izquierda de f(x)=a" ends a pixel past its exponent in the layer's face, well before it
  // in Wine's and later still in a wider face; its leading spaces are no room for the exponent.
  for (const LONG end : {LONG{112}, LONG{83}, LONG{135}}) {
    const std::vector<ax::TextRun> runs = {{"  la izquierda de f(x)=a", {7, 444, end, 456}},
                                           {"x", {111, 440, 116, 452}}};
    const std::vector<ax::ReadLine> lines = ax::ReadLines(runs, kEverywhere);
    ASSERT_EQ(lines.size(), 1u) << end;
    EXPECT_EQ(lines[0].text, "  la izquierda de f(x)=a^x") << end;
  }
}

TEST(DrawnLines, TheGraphsTitleTakesItsExponentAndTheAxisLettersStayAlone) {
  struct Case {
    const char* face;
    LONG titleEnd, powerEnd, fourEnd;
  };
  // The title "g(x)=a" from 10 and its "x-b" from 40; the x axis's "4" from 237 and its letter "X"
  // from 271, raised 3 pixels over the numbers' row, beside nothing but "4".
  for (const Case& c : {Case{"layer", 40, 55, 242}, Case{"Wine", 32, 51, 241}}) {
    const std::vector<ax::TextRun> runs = {{"g(x)=a", {10, 10, c.titleEnd, 22}},
                                           {"x-b", {40, 6, c.powerEnd, 18}},
                                           {"4", {237, 165, c.fourEnd, 175}},
                                           {"X", {271, 162, 277, 172}}};
    std::vector<std::string> texts;
    for (const ax::ReadLine& line : ax::ReadLines(runs, kEverywhere)) texts.push_back(line.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"g(x)=a^(x\u2212b)", "X", "4"})) << c.face;
  }
}

TEST(DrawnLines, ARaisedRunTallerThanTheLineBesideItIsALineOfItsOwn) {
  const std::vector<ax::TextRun> runs = {{"f(x)=a", {10, 50, 40, 62}}, {"Nota", {42, 44, 70, 64}}};
  std::vector<std::string> texts;
  for (const ax::ReadLine& line : ax::ReadLines(runs, kEverywhere)) texts.push_back(line.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Nota", "f(x)=a"}));
}

}  // namespace
