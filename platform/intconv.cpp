#include "platform/intconv.h"

#include <cstdint>

namespace platform {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Leading zeros are allowed; more than 32 bits of value is not.
std::optional<std::int32_t> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : digits) {
    const int d = HexDigit(c);
    if (d < 0 || value > 0x0FFFFFFFu) return std::nullopt;
    value = (value << 4) | static_cast<std::uint32_t>(d);
  }
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseDecimal(std::string_view digits, bool negative) {
  if (digits.empty()) return std::nullopt;
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > limit) return std::nullopt;
  }
  const auto signed64 = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
  return static_cast<std::int32_t>(signed64);
}

}  // namespace

ConvertError::ConvertError(std::string_view text)
    : std::runtime_error("'" + std::string(text) + "' is not a valid integer value") {}

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const char first = text[0];
  if (first == '$' || first == 'x' || first == 'X') return ParseHex(text.substr(1));
  if (text.size() >= 2 && first == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return ParseHex(text.substr(2));
  }
  return TryDecimalToInt(text);
}

std::optional<std::int32_t> TryDecimalToInt(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-'))
    return ParseDecimal(text.substr(1), text[0] == '-');
  return ParseDecimal(text, false);
}

std::int32_t StrToInt(std::string_view text) {
  const auto value = TryStrToInt(text);
  if (!value) throw ConvertError(text);
  return *value;
}

std::string IntToStr(std::int32_t value) { return std::to_string(value); }

}  // namespace platform
