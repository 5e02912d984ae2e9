#pragma once
// Level files and stored settings are single-byte Windows-1252 text; the programs
// work in UTF-8 and convert only at those borders.
#include <string>
#include <string_view>

namespace platform {

// Every byte has a character (the five unassigned bytes map to the C1 controls
// of the same value, as Windows does).
std::string Cp1252ToUtf8(std::string_view bytes);

// A character without a byte in Windows-1252 becomes "?"; invalid UTF-8 too.
std::string Utf8ToCp1252(std::string_view text);

}  // namespace platform
