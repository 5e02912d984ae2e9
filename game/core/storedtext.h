#pragma once
// The length rule of stored text: the store keeps text, and a value of more than
// 255 characters does not read back. Characters are counted as code points, which
// is the byte count of the single-byte text the values were first kept in.
#include <cstddef>
#include <string>
#include <string_view>

namespace fortwar {

constexpr std::size_t StoredTextLimit = 255;

// Code points of a UTF-8 text (continuation bytes are not counted).
inline std::size_t TextLength(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// The first `characters` code points of a UTF-8 text.
inline std::string LeftText(std::string_view utf8, std::size_t characters) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      if (seen == characters) return std::string(utf8.substr(0, i));
      ++seen;
    }
  }
  return std::string(utf8);
}

}  // namespace fortwar
