#pragma once
// Readable names for the cases of a parameterised test, so that a failure and
// --gtest_list_tests say which row of the table it is, and --gtest_filter can
// pick one.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace casenames {

// Text as a test name: letters and digits stay, å ä ö lose their marks,
// apostrophes go, and every other run of characters becomes one underscore.
// Empty text is "empty".
inline std::string FromText(std::string_view text) {
  std::string name;
  bool gap = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\'') continue;  // "bullet's" reads as "bullets"
    char kept = 0;
    if (std::isalnum(c) && c < 0x80) {
      kept = static_cast<char>(c);
    } else if (c == 0xC3 && i + 1 < text.size()) {
      // UTF-8 å ä ö and Å Ä Ö.
      switch (static_cast<unsigned char>(text[i + 1])) {
        case 0xA5: case 0xA4: kept = 'a'; break;
        case 0xB6: kept = 'o'; break;
        case 0x85: case 0x84: kept = 'A'; break;
        case 0x96: kept = 'O'; break;
        default: break;
      }
      if (kept) ++i;
    }
    if (!kept) {
      gap = true;
      continue;
    }
    if (gap && !name.empty()) name += '_';
    gap = false;
    name += kept;
  }
  return name.empty() ? "empty" : name;
}

// A whole number as part of a name: "12", "Minus3".
inline std::string Number(long long n) { return n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n); }

// A name generator for INSTANTIATE_TEST_SUITE_P that names each case by one
// text member of its case struct: casenames::Field<&MyCase::name>().
template <auto Member>
struct Field {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return FromText(info.param.*Member);
  }
};

}  // namespace casenames
