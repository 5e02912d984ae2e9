#pragma once
// Text from the other machine shown where one line is expected: a chat line in
// the conversation, a name in a notice or a list.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The length of the UTF-8 character at `at` that is a control or could break a
// line where text is shown, or 0: C0 and DEL, the C1 controls (what the
// unassigned Windows-1252 bytes become, NEL among them), the line and paragraph
// separators, and the two characters a text document takes for the start and
// end of a frame.
std::size_t LineBreakerAt(std::string_view text, std::size_t at);

// The text with each such character shown as a space.
std::string OnOneLine(std::string_view text);

}  // namespace platform
