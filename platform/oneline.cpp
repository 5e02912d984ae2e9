#include "platform/oneline.h"

namespace platform {

std::size_t LineBreakerAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x20 || lead == 0x7F) return 1;
  const std::string_view rest = text.substr(at);
  if (lead == 0xC2 && rest.size() >= 2 && (static_cast<unsigned char>(rest[1]) & 0xE0) == 0x80) return 2;
  for (const std::string_view breaker : {"\xE2\x80\xA8", "\xE2\x80\xA9", "\xEF\xB7\x90", "\xEF\xB7\x91"})
    if (rest.starts_with(breaker)) return breaker.size();
  return 0;
}

std::string OnOneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (const std::size_t length = LineBreakerAt(text, at); length > 0) {
      line += ' ';
      at += length;
    } else {
      line += text[at++];
    }
  }
  return line;
}

}  // namespace platform
