#include "platform/inifile.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/cp1252.h"

namespace platform {
namespace {

constexpr std::size_t kMaxValueLength = 2047;
// Notepad puts this UTF-8 mark in front of a file it saves; it is no text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Folds the letters of Windows-1252 to small letters, so that names match as
// Windows matches them.
unsigned char FoldCase(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c == 0x8A || c == 0x8C || c == 0x8E) return c + 0x10;  // Š Œ Ž
  if (c == 0x9F) return 0xFF;                                // Ÿ
  return c;
}

std::string FoldedName(std::string_view name) {
  std::string folded(Trim(name));
  for (char& c : folded) c = static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
  return folded;
}

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return FoldCase(static_cast<unsigned char>(x)) == FoldCase(static_cast<unsigned char>(y));
  });
}

// Names are looked up in the file's own bytes.
std::string NameBytes(std::string_view utf8) { return Utf8ToCp1252(Trim(utf8)); }

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// A line break or NUL inside a name or value would change the file's structure.
void AppendClean(std::string& out, std::string_view text) {
  for (const char c : text) {
    if (c != '\r' && c != '\n' && c != '\0') out += c;
  }
}

}  // namespace

IniFile IniFile::Parse(std::string_view bytes) {
  IniFile file;
  Section* current = nullptr;
  std::size_t pos = bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = Trim(bytes.substr(pos, end - pos));
    pos = end;
    if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;

    if (line.empty()) continue;
    if (line.front() == '[') {
      const std::size_t close = line.rfind(']');
      if (close != std::string_view::npos) {
        file.AddSection(std::string(Trim(line.substr(1, close - 1))));
        current = &file.sections_.back();
        continue;
      }
    }
    const std::size_t equals = line.find('=');
    if (current == nullptr || equals == std::string_view::npos) continue;
    current->entries.push_back(
        {std::string(Trim(line.substr(0, equals))), std::string(Trim(line.substr(equals + 1)))});
  }
  return file;
}

IniFile IniFile::Load(const std::filesystem::path& path) {
  // A device or a pipe chosen as a level would be read forever.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string bytes;
  try {
    // A read error (a folder, a failing disk) surfaces as an exception from the buffer.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    return {};
  }
  return Parse(bytes);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  const Section* found = FindSection(NameBytes(section));
  if (found == nullptr) return std::string(defaultValue);
  const std::string keyBytes = NameBytes(key);
  for (const Entry& entry : found->entries) {
    if (SameName(Trim(entry.key), keyBytes)) {
      return Cp1252ToUtf8(Unquote(Trim(entry.value)).substr(0, kMaxValueLength));
    }
  }
  return std::string(defaultValue);
}

void IniFile::WriteString(std::string_view section, std::string_view key,
                          std::string_view value) {
  const std::string sectionBytes = Utf8ToCp1252(section);
  Section* target = FindSection(NameBytes(section));
  if (target == nullptr) {
    AddSection(sectionBytes);
    target = &sections_.back();
  }
  const std::string keyBytes = Utf8ToCp1252(key);
  for (Entry& entry : target->entries) {
    if (SameName(Trim(entry.key), Trim(keyBytes))) {
      entry.value = Utf8ToCp1252(value);
      return;
    }
  }
  target->entries.push_back({keyBytes, Utf8ToCp1252(value)});
}

std::string IniFile::Serialize() const {
  std::string out;
  for (const Section& section : sections_) {
    out += '[';
    AppendClean(out, section.name);
    out += "]\r\n";
    for (const Entry& entry : section.entries) {
      AppendClean(out, entry.key);
      out += '=';
      AppendClean(out, entry.value);
      out += "\r\n";
    }
  }
  return out;
}

void IniFile::AddSection(std::string name) {
  // A section that appears again keeps reading as its first occurrence.
  sectionIndex_.emplace(FoldedName(name), sections_.size());
  sections_.push_back({std::move(name), {}});
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
  const auto found = sectionIndex_.find(FoldedName(name));
  return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

IniFile::Section* IniFile::FindSection(std::string_view name) {
  return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

}  // namespace platform
