// The dialog's notation in words (accessible_speech.h), read left to right in one pass; a power's
// parenthesised exponent is read by the same rules, without its parentheses.
#include "user/accessible_speech.h"

#include <optional>

namespace user::accessible {
namespace {

constexpr std::string_view kMinusSign = "\u2212";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsMinusAt(std::string_view text, std::size_t at) {
  return text.substr(at, 1) == "-" || text.substr(at, kMinusSign.size()) == kMinusSign;
}

std::size_t MinusLength(std::string_view text, std::size_t at) { return text[at] == '-' ? 1 : kMinusSign.size(); }

std::size_t SkipSpaces(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

// A number at `at` (an optional minus, then digits with at most one point) read out: its words, and
// where it ends. Nothing when no digit starts there.
struct Reading {
  std::string words;
  std::size_t end = 0;
};

std::optional<Reading> NumberAt(std::string_view text, std::size_t at) {
  Reading number;
  if (at < text.size() && IsMinusAt(text, at)) {
    number.words = "menos ";
    at += MinusLength(text, at);
  }
  const std::size_t digits = at;
  bool point = false;
  while (at < text.size() && (IsDigit(text[at]) || (text[at] == '.' && !point))) point |= text[at++] == '.';
  if (at == digits || !IsDigit(text[digits])) return std::nullopt;
  number.words += text.substr(digits, at - digits);
  number.end = at;
  return number;
}

// "(0;15]": which ends are open, in words; the opening bracket is at `at`.
std::optional<Reading> IntervalAt(std::string_view text, std::size_t at) {
  if (text[at] != '(' && text[at] != '[') return std::nullopt;
  const std::optional<Reading> low = NumberAt(text, SkipSpaces(text, at + 1));
  if (!low) return std::nullopt;
  std::size_t next = SkipSpaces(text, low->end);
  if (next >= text.size() || text[next] != ';') return std::nullopt;
  const std::optional<Reading> high = NumberAt(text, SkipSpaces(text, next + 1));
  if (!high) return std::nullopt;
  next = SkipSpaces(text, high->end);
  if (next >= text.size() || (text[next] != ')' && text[next] != ']')) return std::nullopt;
  const std::string lowEnd = text[at] == '(' ? "abierto" : "cerrado";
  const std::string highEnd = text[next] == ')' ? "abierto" : "cerrado";
  Reading interval{.words = "el intervalo ", .end = next + 1};
  if (lowEnd == highEnd) {
    interval.words += lowEnd + " de " + low->words + " a " + high->words;
  } else {
    interval.words += lowEnd + " en " + low->words + " y " + highEnd + " en " + high->words;
  }
  return interval;
}

// "- {1}": a set of one number taken away from what comes before; the minus is at `at`.
std::optional<Reading> SetTakenAwayAt(std::string_view text, std::size_t at) {
  if (text[at] != '-') return std::nullopt;
  const std::size_t brace = SkipSpaces(text, at + 1);
  if (brace >= text.size() || text[brace] != '{') return std::nullopt;
  const std::optional<Reading> number = NumberAt(text, brace + 1);
  if (!number || number->end >= text.size() || text[number->end] != '}') return std::nullopt;
  return Reading{.words = ", sin el " + number->words, .end = number->end + 1};
}

// "f(x)" at `at`, as a word of its own.
bool FunctionNameAt(std::string_view text, std::size_t at) {
  return text[at] >= 'a' && text[at] <= 'z' && text.substr(at + 1, 3) == "(x)" && (at == 0 || !IsLetter(text[at - 1]));
}

// Where the parenthesis opened at `at` closes; npos when it does not.
std::size_t ClosingParenthesis(std::string_view text, std::size_t at) {
  int depth = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return i;
  }
  return std::string_view::npos;
}

// "a" said before an interval joins its article: "a el intervalo" is "al intervalo".
void AppendInterval(std::string& words, const std::string& interval) {
  const bool afterA = words.ends_with(" a ") || words == "a ";
  if (!afterA) {
    words += interval;
    return;
  }
  words.erase(words.size() - 2);
  words += "al" + interval.substr(2);
}

std::string WordsOf(std::string_view text) {
  std::string words;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (const std::optional<Reading> interval = IntervalAt(text, at)) {
      AppendInterval(words, interval->words);
      at = interval->end;
    } else if (const std::optional<Reading> taken = SetTakenAwayAt(text, at)) {
      while (words.ends_with(' ')) words.pop_back();
      words += taken->words;
      at = taken->end;
    } else if (FunctionNameAt(text, at)) {
      words += std::string(1, c) + " de x";
      at += 4;
    } else if (c == '^') {
      words += " elevado a ";
      const std::size_t close = at + 1 < text.size() && text[at + 1] == '(' ? ClosingParenthesis(text, at + 1) : std::string_view::npos;
      if (close == std::string_view::npos) {
        ++at;
        continue;
      }
      words += WordsOf(text.substr(at + 2, close - at - 2));
      at = close + 1;
    } else if (IsMinusAt(text, at) && (c != '-' || (at + 1 < text.size() && (IsDigit(text[at + 1]) || IsLetter(text[at + 1]))))) {
      words += " menos ";
      at += MinusLength(text, at);
    } else {
      words += c == '=' ? " igual a " : c == '+' ? " más " : std::string(1, c);
      ++at;
    }
  }
  return words;
}

// Runs of spaces as one, none at the ends of a line or before a full stop or a comma.
std::string Tidy(std::string_view words) {
  std::string tidy;
  for (const char c : words) {
    const bool closes = c == '.' || c == ',' || c == '\n';
    if ((c == ' ' || closes) && tidy.ends_with(' ')) tidy.pop_back();
    if (c == ' ' && (tidy.empty() || tidy.ends_with('\n'))) continue;
    tidy += c;
  }
  while (tidy.ends_with(' ')) tidy.pop_back();
  return tidy;
}

}  // namespace

std::string SpeechOf(std::string_view text) { return Tidy(WordsOf(text)); }

}  // namespace user::accessible
