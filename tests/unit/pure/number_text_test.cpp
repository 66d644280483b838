/*
 * Checks numberText, which writes a single-precision value with a sign place (space or minus), no
 * zero before the point and a trailing space. It also checks readNumber, which reads the number at
 * the start of a text and ignores what follows. Writing then reading gives back the same float,
 * and nextGameNumber always moves to a different float.
 */
#include "formats/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/deal.h"

namespace lap {
namespace {

TEST(NumberText, FollowsTheSinglePrecisionForm) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0, " 0 "},          {183, " 183 "},        {-1, "-1 "},          {0.5f, " .5 "},
      {-0.5f, "-.5 "},     {767.6992f, " 767.6992 "}, {17602, " 17602 "}, {1024, " 1024 "},
      {9999999, " 9999999 "}, {10000000, " 10000000 "}, {16777216, " 16777216 "},
      {-123456792, "-123456792 "}, {1e30f, " 1000000015047466219876688855040 "},  {819200, " 819200 "},  {0.25f, " .25 "},     {0.001f, " .001 "},
      {1.5e-9f, " 1.5E-09 "}, {123.4567f, " 123.4567 "}, {-45.125f, "-45.125 "},
  };
  // Large values keep all their integer digits, as 1e30f shows, while 1.5e-9 switches to an E form
  // with a two-digit exponent.
  for (const auto& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

TEST(NumberText, ReadsTheNumberAtTheStartOfAText) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {" 17602 =Score", 17602}, {"  -3", -3},       {"+7", 7},         {"12.5abc", 12.5},
      {".5", 0.5},              {"1E3", 1000},      {"1e+2x", 100},    {"2.5E-1", 0.25},
      {"1E", 1},                {"abc", 0},         {"", 0},           {"-", 0},
      {" 767.6992 =Timer standing", 767.6992}, {"1D2", 100}, {"4 5", 4}, {"- 5", 0},
      {"1E+30", 1e30},          {".", 0},
  };
  // Leading spaces and one sign are accepted. D works as an exponent mark like E, and "1E" with no
  // exponent digits keeps 1. A sign followed by a space, or a lone point, reads as 0.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(readNumber(c.text), c.value) << c.text;
}

TEST(NumberText, WrittenNumbersReadBackToTheSameSingle) {
  for (float value : {0.f, 1.f, -2.f, 767.6992f, 1677721.f, 0.3f, 123456.7f, -1e-5f, 16777216.f, 3e38f}) {
    // Narrowing the read double back to float must give the exact value written, so the digits
    // numberText writes are enough to fix a single.
    EXPECT_EQ(static_cast<float>(readNumber(numberText(value))), value) << value;
  }
}

TEST(GameNumber, TheNextIsNeverTheSameGame) {
  const struct {
    float number, next;
  } cases[] = {{0, 1}, {183, 184}, {16777215, 16777216}, {16777216, 16777218}, {1e30f, std::nextafter(1e30f, 2e30f)}};
  // From 16777216 on, floats step by 2, so adding 1 would give the same number back. The next
  // number is then the next representable float: 16777218, or nextafter near 1e30.
  for (const auto& c : cases) EXPECT_EQ(nextGameNumber(c.number), c.next) << c.number;
}

}  // namespace
}  // namespace lap
