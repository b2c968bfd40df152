// The web build's floating-point from_chars against the native standard library's, which has it:
// for every text and format of the table both must agree on the error, on where the number ends
// and on every bit of the value (the value must stay untouched when there is an error).
#include "wasm/floating_from_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

namespace {

// One input text with the name it bears in the test's name. Names must be unique and made of
// letters and digits, since GoogleTest rejects duplicate or otherwise spelled parameter names.
struct Case {
  const char* name;
  std::string text;
};

// The same text can mean different things by format: "1e5" ends after the 1 as fixed, is 100000 as
// general, and is the hexadecimal number 485 as hex.
const Case kTexts[] = {
    {"Integer", "2"},
    {"Decimal", "1.5"},
    {"Negative", "-3"},
    {"LeadingPoint", ".25"},
    {"TrailingPoint", "7."},
    {"LeadingZeros", "000012.500"},
    {"Empty", ""},
    {"MinusAlone", "-"},
    {"PointAlone", "."},
    {"PlusSign", "+1"},
    {"SpaceFirst", " 1"},
    {"Letters", "abc"},
    {"StopsAtLetter", "12x"},
    {"StopsAtSecondPoint", "1.2.3"},
    {"StopsAtComma", "1,5"},
    {"StopsAtBar", "3/4"},
    {"Exponent", "1e5"},
    {"ExponentSigned", "-2.5E-3"},
    {"ExponentWithoutDigits", "1e"},
    {"ExponentSignWithoutDigits", "1e+"},
    {"HexLooking", "0x1p3"},
    {"HexDigits", "1fp3"},
    {"HexFraction", "a.8"},
    {"HexExponentWithoutDigits", "1p"},
    {"Inf", "inf"},
    {"InfinityMixedCase", "-InFiNiTy"},
    {"InfPartly", "infin"},
    {"Nan", "NaN"},
    {"NanPayload", "nan(abc_1)"},
    {"NanOpenParen", "nan("},
    {"NanBadPayload", "nan(a-b)"},
    {"Overflow", "1e400"},
    {"Underflow", "1e-400"},
    {"Subnormal", "4.9e-324"},
    {"ZeroWithHugeExponent", "0e99999"},
    {"RoundsHalfToEven", "9007199254740993"},
    {"ManyDigits", std::string(300, '1') + ".5"},
    {"TinyWithManyDigits", "0." + std::string(330, '0') + "1"},
    {"FloatOverflowOnly", "3.5e38"},
    {"FloatUnderflowOnly", "1e-46"},
};

struct FormatCase {
  const char* name;
  std::chars_format format;
};

const FormatCase kFormats[] = {
    {"Fixed", std::chars_format::fixed},
    {"Scientific", std::chars_format::scientific},
    {"General", std::chars_format::general},
    {"Hex", std::chars_format::hex},
};

// GoogleTest finds these overloads by argument-dependent lookup, so they must stay in the
// namespace of the types they print.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
void PrintTo(const FormatCase& f, std::ostream* out) { *out << f.name; }

template <typename Number>
void ExpectSameAsStandard(const std::string& text, std::chars_format format) {
  const char* first = text.data();
  const char* last = first + text.size();
  // Both values start from the same number, exact in float and double, so after an error the
  // bitwise comparison below also shows whether the value was left untouched.
  Number expected = static_cast<Number>(-42.0);
  Number actual = expected;
  const std::from_chars_result reference = std::from_chars(first, last, expected, format);
  const std::from_chars_result result = wasm_support::FloatingFromChars(first, last, actual, format);
  EXPECT_EQ(result.ec, reference.ec);
  // Offsets from the common start make a failure readable as a count of characters consumed.
  EXPECT_EQ(result.ptr - first, reference.ptr - first);
  // A NaN has many bit patterns, so only its being one and its sign are compared.
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual));
    EXPECT_EQ(std::signbit(actual), std::signbit(expected));
  } else {
    // Comparing bytes tells -0.0 from 0.0, which == would take as equal.
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof(Number)), 0) << actual << " instead of " << expected;
  }
}

using TextAndFormat = std::tuple<Case, FormatCase>;

std::string NameOf(const testing::TestParamInfo<TextAndFormat>& param) {
  return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
}

class FromCharsTest : public testing::TestWithParam<TextAndFormat> {};

TEST_P(FromCharsTest, MatchesTheStandard) {
  const auto& [text, format] = GetParam();
  {
    SCOPED_TRACE("double");
    ExpectSameAsStandard<double>(text.text, format.format);
  }
  {
    // The float pass is no repetition: 3.5e38 fits a double but exceeds the largest float, about
    // 3.4e38, and 1e-46 underflows only here.
    SCOPED_TRACE("float");
    ExpectSameAsStandard<float>(text.text, format.format);
  }
}

// Combine pairs each text with each format, giving names such as Integer_Fixed.
INSTANTIATE_TEST_SUITE_P(Texts, FromCharsTest,
                         testing::Combine(testing::ValuesIn(kTexts), testing::ValuesIn(kFormats)), NameOf);

}  // namespace
