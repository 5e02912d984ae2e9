#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/intconv.h"

namespace platform {
namespace {

struct IntCase {
  const char* text;
  std::optional<std::int32_t> expected;
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }

// The text with its signs spelt out: "-$1" is "TextMinusDollar1", " 1" is "TextSpace1".
std::string TextName(const testing::TestParamInfo<IntCase>& info) {
  std::string name = "Text";
  for (const char c : std::string(info.param.text)) {
    switch (c) {
      case '-': name += "Minus"; break;
      case '+': name += "Plus"; break;
      case '$': name += "Dollar"; break;
      case ' ': name += "Space"; break;
      case '.': name += "Point"; break;
      default: name += c;
    }
  }
  return name == "Text" ? "Empty" : name;
}

class IntConvTest : public testing::TestWithParam<IntCase> {};

TEST_P(IntConvTest, Converts) {
  const IntCase& c = GetParam();
  EXPECT_EQ(TryStrToInt(c.text), c.expected) << "'" << c.text << "'";
  if (c.expected) {
    EXPECT_EQ(StrToInt(c.text), *c.expected);
  } else {
    EXPECT_THROW(StrToInt(c.text), ConvertError);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Valid, IntConvTest,
    testing::Values(IntCase{"0", 0}, IntCase{"-5", -5}, IntCase{"+7", 7}, IntCase{"007", 7},
                    IntCase{"2147483647", 2147483647}, IntCase{"-2147483648", INT32_MIN},
                    IntCase{"$1F", 31}, IntCase{"x10", 16}, IntCase{"X10", 16},
                    IntCase{"0x1f", 31}, IntCase{"0XFF", 255}, IntCase{"$FFFFFFFF", -1},
                    IntCase{"$80000000", INT32_MIN}, IntCase{"$000000001", 1}),
    TextName);

INSTANTIATE_TEST_SUITE_P(
    Invalid, IntConvTest,
    testing::Values(IntCase{"", std::nullopt}, IntCase{" 1", std::nullopt},
                    IntCase{"1 ", std::nullopt}, IntCase{"12abc", std::nullopt},
                    IntCase{"2147483648", std::nullopt}, IntCase{"-2147483649", std::nullopt},
                    IntCase{"99999999999999999999", std::nullopt}, IntCase{"$", std::nullopt},
                    IntCase{"0x", std::nullopt}, IntCase{"$123456789", std::nullopt},
                    IntCase{"-$1", std::nullopt}, IntCase{"1.5", std::nullopt},
                    IntCase{"abc", std::nullopt}, IntCase{"-", std::nullopt},
                    IntCase{"$1G", std::nullopt}),
    TextName);

TEST(IntConvTest, DecimalReadsOnlySignAndDecimalDigits) {
  const IntCase cases[] = {
      {"0", 0},           {"-1", -1},          {"+7", 7},
      {"007", 7},         {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"$0", std::nullopt},   {"$FF", std::nullopt},  {"0x7", std::nullopt},
      {"0x10", std::nullopt}, {"x7", std::nullopt},   {"X7", std::nullopt},
      {"", std::nullopt},     {"-", std::nullopt},    {" 1", std::nullopt},
      {"1 ", std::nullopt},   {"12abc", std::nullopt}, {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
  };
  for (const IntCase& c : cases) EXPECT_EQ(TryDecimalToInt(c.text), c.expected) << "'" << c.text << "'";
}

TEST(IntConvTest, ErrorMessageQuotesText) {
  for (const std::string text : {"12abc", "", "\xC3\xA5"}) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid integer value");
    }
  }
}

TEST(IntConvTest, IntToStrIsPlainDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-20), "-20");
  EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

}  // namespace
}  // namespace platform
