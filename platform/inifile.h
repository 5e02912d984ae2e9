#pragma once
// The level file container: the Windows private-profile text rules, read and
// written by our own code because the files and the other program depend on them.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class IniFile {
public:
  IniFile() = default;

  // Parses Windows-1252 text with CR LF, LF or CR line ends; a UTF-8 byte-order
  // mark at the very start is skipped.
  static IniFile Parse(std::string_view bytes);

  // A file that does not exist or cannot be read gives an empty document, so
  // every key reads as its default.
  static IniFile Load(const std::filesystem::path& path);

  // Sections and keys match without regard to case (first occurrence wins);
  // blanks around names and values are dropped, one pair of matching quotes is
  // removed and the value is cut at 2047 characters. An absent key gives
  // defaultValue; a present key with nothing after "=" gives empty text.
  // Text in and out is UTF-8.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;

  // Writer side: sets key in section, appending the section and the key in the
  // order first written; values are kept exactly as given.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  // The exact layout of the level files: "[Section]" lines, "Key=Value" lines
  // with no blanks around "=", CR LF line ends, Windows-1252 bytes.
  std::string Serialize() const;

private:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  const Section* FindSection(std::string_view name) const;
  Section* FindSection(std::string_view name);
  void AddSection(std::string name);

  std::vector<Section> sections_;
  // Case-folded name to the first section of that name: a level's tile list
  // looks up one section per tile, which must not scan the whole file each time.
  std::unordered_map<std::string, std::size_t> sectionIndex_;
};

}  // namespace platform
