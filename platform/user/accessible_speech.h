// The dialog's Spanish text as a speech synthesiser should say it. The dialog shows formulas and
// intervals in mathematical notation ("g(x)=a^(x−b)", "(0;15]", "[-3;3]"), which a synthesiser reads
// as punctuation, or not at all: "^" is dropped, "(" becomes "abrir paréntesis", "−" is read in
// English. These are the words a teacher would say for them. A pure function of the text: what is
// not notation is given back as it is, and the visible text the program draws is never changed.
#pragma once

#include <string>
#include <string_view>

namespace user::accessible {

// The words for `text` (UTF-8): a function's name "f(x)" as "f de x", "=" as "igual a", a power
// "a^(x−b)" as "a elevado a x menos b", "−" (and "-" before a number or a letter) as "menos", "+" as
// "más", an interval "(0;15]" as "el intervalo abierto en 0 y cerrado en 15" ("a" before it joins
// it as "al"), and a set taken away, "- {1}", as ", sin el 1".
std::string SpeechOf(std::string_view text);

}  // namespace user::accessible
