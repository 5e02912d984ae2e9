#pragma once
// The integer text conversion of the level files and the game messages. It reads
// the whole text: "12abc" is no number, and neither is a decimal beyond 32 bits.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Raised with the message "'<text>' is not a valid integer value".
class ConvertError : public std::runtime_error {
public:
  explicit ConvertError(std::string_view text);
};

// Accepts an optional sign and decimal digits, or (without a sign) "$", "x", "X",
// "0x" or "0X" followed by up to eight hexadecimal digits, read as 32 bits.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// Only an optional sign and decimal digits, within 32 bits: the form of the
// numbers the game keeps in its settings and high scores.
std::optional<std::int32_t> TryDecimalToInt(std::string_view text);

// As TryStrToInt, but a text that is no number raises ConvertError.
std::int32_t StrToInt(std::string_view text);

std::string IntToStr(std::int32_t value);

}  // namespace platform
