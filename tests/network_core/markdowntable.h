#pragma once
// The tables and prose of a Markdown document, read simply: a section is the
// lines under a heading up to the next heading, a table the first run of lines
// in it that begin with "|".
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace markdown {

inline std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// The file's lines, or none when it cannot be read.
inline std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline std::string HeadingText(std::string_view line) {
  const auto text = line.find_first_not_of('#');
  return text == std::string_view::npos ? std::string() : Trim(line.substr(text));
}

// The lines under the heading whose text is `title`, whatever its level; none
// when there is no such heading.
inline std::vector<std::string> Section(const std::vector<std::string>& lines, std::string_view title) {
  std::vector<std::string> section;
  bool inside = false;
  for (const std::string& line : lines) {
    const bool heading = line.starts_with('#');
    if (heading && inside) break;
    if (heading)
      inside = HeadingText(line) == title;
    else if (inside)
      section.push_back(line);
  }
  return section;
}

// The section's lines that are no table row, as one text with single spaces
// between them, so that a sentence reads the same however it is wrapped.
inline std::string Prose(const std::vector<std::string>& section) {
  std::string text;
  for (const std::string& line : section) {
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed.starts_with('|')) continue;
    if (!text.empty()) text += ' ';
    text += trimmed;
  }
  return text;
}

// The cells of one table line, trimmed, without the empty text outside the
// outer bars.
inline std::vector<std::string> Cells(std::string_view line) {
  std::vector<std::string> cells;
  std::stringstream parts{std::string(Trim(line))};
  for (std::string cell; std::getline(parts, cell, '|');) cells.push_back(Trim(cell));
  if (!cells.empty()) cells.erase(cells.begin());  // before the first "|"
  return cells;
}

struct Table {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;

  // The column of that header, or the number of columns when there is none.
  std::size_t Column(std::string_view name) const {
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i] == name) return i;
    return header.size();
  }
};

// The first table of the section: its header, and the rows below the line of
// dashes.
inline Table FirstTable(const std::vector<std::string>& section) {
  Table table;
  bool begun = false;
  for (const std::string& line : section) {
    const bool row = Trim(line).starts_with('|');
    if (!row && begun) break;
    if (!row) continue;
    if (!begun) {
      table.header = Cells(line);
      begun = true;
    } else if (Trim(line).find_first_not_of("|-: ") != std::string::npos) {
      table.rows.push_back(Cells(line));
    }
  }
  return table;
}

}  // namespace markdown
