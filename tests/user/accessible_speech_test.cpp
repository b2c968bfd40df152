// The dialog's notation as words a synthesiser says right: formulas, intervals and signs read as a
// teacher reads them, and the rest of the text left as it is.
#include "user/accessible_speech.h"

#include <gtest/gtest.h>

namespace {

using user::accessible::SpeechOf;

// Both strings are compared exactly, so a trailing space or a lost full stop fails the case.
struct Case {
  const char* shown;
  const char* spoken;
};

// An interval whose ends are alike names its kind once, as [-3;3] gives "cerrado de menos 3 a 3",
// while (0;15] names each end. After "a" the article contracts to "al", and "- {1}" is read as an
// exclusion, not as a minus.
TEST(AccessibleSpeech, ReadsTheDialogsNotationInWords) {
  const Case cases[] = {
      {"g(x)=a^(x\u2212b)", "g de x igual a a elevado a x menos b"},
      {"f(x)=a^(x+b)", "f de x igual a a elevado a x más b"},
      {"de f(x)=a^x.", "de f de x igual a a elevado a x."},
      {"(0;15]", "el intervalo abierto en 0 y cerrado en 15"},
      {"[-3;3]", "el intervalo cerrado de menos 3 a 3"},
      {"[0;15)", "el intervalo cerrado en 0 y abierto en 15"},
      {"(\u22121.5;2)", "el intervalo abierto de menos 1.5 a 2"},
      {"un valor de a perteneciente a (0;15].", "un valor de a perteneciente al intervalo abierto en 0 y cerrado en 15."},
      {"perteneciente a (0;15] - {1} y", "perteneciente al intervalo abierto en 0 y cerrado en 15, sin el 1 y"},
      {"en y = 0.", "en y igual a 0."},
      {"x\u2212", "x menos"},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so the streamed input tells which case failed.
  for (const Case& c : cases) EXPECT_EQ(SpeechOf(c.shown), c.spoken) << c.shown;
}

// A leading list dash, a line break and an unclosed bracket stay, but "a^" is still read, without
// a trailing space.
TEST(AccessibleSpeech, LeavesWhatIsNotNotationAsItIs) {
  const Case cases[] = {
      {"Fila 1, base a", "Fila 1, base a"},
      {"- La función es creciente.", "- La función es creciente."},
      {"La función no tiene ceros.\nLa función es creciente.", "La función no tiene ceros.\nLa función es creciente."},
      {"(sin cerrar", "(sin cerrar"},
      {"a^", "a elevado a"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SpeechOf(c.shown), c.spoken) << c.shown;
}

}  // namespace
