#include <gtest/gtest.h>

#include <string>

#include "platform/cp1252.h"

namespace platform {
namespace {

TEST(Cp1252Test, HighBytesMapToUnicode) {
  const struct {
    const char* byte;
    const char* utf8;
  } cases[] = {{"\x80", "\xE2\x82\xAC"}, {"\x81", "\xC2\x81"},     {"\x85", "\xE2\x80\xA6"},
               {"\x8A", "\xC5\xA0"},     {"\x9D", "\xC2\x9D"},     {"\x9F", "\xC5\xB8"},
               {"\xA0", "\xC2\xA0"},     {"\xE5", "\xC3\xA5"},     {"\xFF", "\xC3\xBF"},
               {"A", "A"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.byte), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.byte);
  }
}

TEST(Cp1252Test, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252Test, UnmappableAndInvalidBecomeQuestionMark) {
  const struct {
    std::string utf8;
    const char* bytes;
  } cases[] = {{"\xE6\x97\xA5", "?"},       // CJK
               {"\xC2\x80", "?"},           // C1 control that 0x80 does not hold
               {"\xF0\x9F\x98\x80x", "?x"},  // emoji
               {"\xFFx", "?x"},             // stray byte
               {"\xC3", "?"},               // cut sequence
               {"\xC0\xAF", "??"},          // overlong
               {"\xED\xA0\x80", "???"}};    // surrogate
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
}

}  // namespace
}  // namespace platform
