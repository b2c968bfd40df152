// The number entry parser on the texts a pupil types: decimal point or comma, minus sign,
// fractions, refused characters, zero denominators, and the field's text as the parser leaves it.
// The same results must come out under a locale whose decimal separator is a comma.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/slots.h"
#include "input/entry.h"

namespace {

struct EntryCase {
  const char* typed;
  double expected;        // NAN: the entry must read as not-a-number
  const char* textAfter;  // the field's text once parsed
};

const EntryCase kEntryCases[] = {
    {"", 0, ""},
    {"2", 2, "2"},
    {"1,5", 1.5, "1.5"},
    {".5", 0.5, ".5"},
    {"5.", 5, "5."},
    {"-2", -2, "-2"},
    {"-", 0, "-"},
    {"--1", 0, "--1"},
    {"1.2.3", 1.2, "1.2.3"},
    {"2-1", 2, "2-1"},
    {"1/2", 0.5, "1/2"},
    {"-1/-2", 0.5, "-1/-2"},
    {"1/2/3", 0.5, "1/2/3"},  // the denominator piece 2/3 reads as 2
    {"/2", 0, "/2"},
    {"3/", NAN, "3/"},
    {"3/0", NAN, "3/0"},
    {"1/-0", NAN, "1/-0"},
    {"0/0", NAN, "0/0"},
    {"1,5/0,5", 3, "1.5/0.5"},
    {"2,5x", 0, "2.5x"},
    {"x,5", 0, "x,5"},  // the walk stops at x: the comma after it stays
    {"1,2x,3", 0, "1.2x,3"},
    {"1e2", 0, "1e2"},
    {"+2", 0, "+2"},
    {" 2", 0, " 2"},
    {"2\xE1", 0, "2\xE1"},  // a byte above 127 is refused like any other
    {"-.5", -0.5, "-.5"},
    {".", 0, "."},
    {"0.1", 0.1, "0.1"},
    {"1,0000001", 1.0000001, "1.0000001"},
    {"123456789", 123456789, "123456789"},
};

// Parses `typed` in a field that holds it as an edit box read would leave it.
double ParseTyped(const char* typed, char (&field)[ENTRY_FIELD_SIZE]) {
  std::memset(field, 0, sizeof field);
  std::strcpy(field, typed);
  return ParseEntry(field);
}

void ExpectTableResults() {
  for (const EntryCase& c : kEntryCases) {
    SCOPED_TRACE(std::string("entry \"") + c.typed + "\"");
    char field[ENTRY_FIELD_SIZE];
    const double value = ParseTyped(c.typed, field);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(value)) << value;
    } else {
      // The value is the double nearest to the decimal text, with no error of its own.
      EXPECT_EQ(value, c.expected);
    }
    EXPECT_STREQ(field, c.textAfter);
  }
}

TEST(ParseEntry, ReadsEachEntryAsThePupilMeansIt) { ExpectTableResults(); }

TEST(ParseEntry, ZeroDenominatorOfEitherSignIsNotANumber) {
  char field[ENTRY_FIELD_SIZE];
  EXPECT_TRUE(std::isnan(ParseTyped("-1/0", field)));
  EXPECT_TRUE(std::isnan(ParseTyped("0/-0,0", field)));
  EXPECT_TRUE(std::signbit(ParseTyped("-0", field)));
  EXPECT_EQ(ParseTyped("0/-2", field), 0.0);
}

TEST(ParseEntry, IgnoresTheStaleTailOfALongerEarlierEntry) {
  // The field held 12/5; the box now holds 3, so the read wrote "3" and its terminator only.
  char field[ENTRY_FIELD_SIZE] = "12/5";
  field[0] = '3';
  field[1] = '\0';
  EXPECT_EQ(ParseEntry(field), 3.0);
  EXPECT_STREQ(field, "3");
  EXPECT_STREQ(field + 2, "/5");  // the tail is left alone

  // A full field of ten characters ends at the field's last byte.
  char full[ENTRY_FIELD_SIZE] = "1,23456789";
  EXPECT_EQ(ParseEntry(full), 1.23456789);
  EXPECT_STREQ(full, "1.23456789");
}

TEST(ParseFraction, SplitsAtTheFirstBarOnly) {
  EXPECT_EQ(ParseFraction("9/3/0"), 3.0);  // the second bar ends the denominator's value
  EXPECT_EQ(ParseFraction("-9/-3"), 3.0);
  EXPECT_EQ(ParseFraction("1.2.3/2"), 0.6);
  EXPECT_TRUE(std::isnan(ParseFraction("5/-")));  // a lone minus reads as zero
  EXPECT_TRUE(std::isnan(ParseFraction("5/.")));
}

// Runs a test body under a locale whose decimal separator is a comma, and restores the locale
// the process had before, so that other tests in the same process are not affected.
class CommaDecimalLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"es_AR.UTF-8", "es_AR.utf8", "es_ES.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
      if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',') return;
    }
    std::setlocale(LC_ALL, previous_.c_str());
    GTEST_SKIP() << "no comma-decimal locale installed (scripts/install-deps.sh generates es_AR.UTF-8)";
  }
  void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }

 private:
  std::string previous_;
};

TEST_F(CommaDecimalLocale, EntriesReadTheSameAsInTheCLocale) {
  // Under this locale the C library stops at the point: a parser built on it would read 1.
  ASSERT_EQ(std::atof("1.5"), 1.0);
  ExpectTableResults();
}

}  // namespace
