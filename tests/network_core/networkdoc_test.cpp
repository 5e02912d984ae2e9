// The protocol document's tables of what each machine accepts say what the
// receiver's table of kinds does: who may send each kind, the bounds of its
// indices and the numbers no message uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/messages.h"
#include "tests/network_core/markdowntable.h"

namespace fortwar::testing {
namespace {

constexpr std::string_view HostTable = "Game packets the host takes from the joining machine";
constexpr std::string_view JoinerTable = "Game packets the joining machine takes from the host";
constexpr std::string_view IndexTable = "Slots and indices";

markdown::Table TableUnder(std::string_view heading) {
  return markdown::FirstTable(markdown::Section(markdown::ReadLines(TANKFORT_NETWORK_DOC), heading));
}

std::optional<std::int32_t> Number(std::string_view text) {
  const std::string trimmed = markdown::Trim(text);
  std::int32_t n = 0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), n);
  if (error != std::errc{} || end != trimmed.data() + trimmed.size()) return std::nullopt;
  return n;
}

// "0 to 11" as its two ends.
std::optional<std::pair<std::int32_t, std::int32_t>> Range(std::string_view text) {
  const auto to = text.find(" to ");
  if (to == std::string_view::npos) return std::nullopt;
  const auto low = Number(text.substr(0, to)), high = Number(text.substr(to + 4));
  if (!low || !high) return std::nullopt;
  return std::pair{*low, *high};
}

std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const auto end = text.find(separator, start);
    parts.push_back(markdown::Trim(text.substr(start, end - start)));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The kind numbers a cell lists before any name: "5, 6, 12", "0, 3 to 9, 25".
// A piece that reads as neither a number nor a range fails the test.
std::vector<std::int32_t> KindNumbers(std::string_view cell) {
  std::vector<std::int32_t> kinds;
  for (const std::string& piece : SplitAt(cell.substr(0, cell.find('`')), ',')) {
    if (const auto n = Number(piece)) {
      kinds.push_back(*n);
    } else if (const auto range = Range(piece)) {
      for (std::int32_t k = range->first; k <= range->second; ++k) kinds.push_back(k);
    } else {
      ADD_FAILURE() << "no kind number in \"" << piece << "\" of \"" << cell << "\"";
    }
  }
  return kinds;
}

// The names a cell gives in backquotes, in order.
std::vector<std::string> QuotedNames(std::string_view cell) {
  std::vector<std::string> names;
  for (auto open = cell.find('`'); open != std::string_view::npos;) {
    const auto close = cell.find('`', open + 1);
    if (close == std::string_view::npos) break;
    names.emplace_back(cell.substr(open + 1, close - open - 1));
    open = cell.find('`', close + 1);
  }
  return names;
}

// A cell without its remarks in parentheses.
std::string WithoutRemarks(std::string_view cell) {
  std::string text;
  int depth = 0;
  for (char c : cell) {
    if (c == '(') ++depth;
    if (depth == 0) text += c;
    if (c == ')' && depth > 0) --depth;
  }
  return markdown::Trim(text);
}

// The field rules in the document's words; `slot` is what it calls the
// sender's own slot.
std::string FieldConditions(const SenderRule& rule, const std::string& slot) {
  std::vector<std::int32_t> own;
  std::vector<std::string> conditions;
  for (const FieldRule& f : rule.Fields) {
    if (f.Field < 0) continue;
    if (f.SenderSlot)
      own.push_back(f.Field);
    else
      conditions.push_back("field " + std::to_string(f.Field) + " is " + std::to_string(f.Low) + " to " +
                           std::to_string(f.High));
  }
  if (own.size() == 1)
    conditions.insert(conditions.begin(), "field " + std::to_string(own[0]) + " names the " + slot);
  if (own.size() == 2)
    conditions.insert(conditions.begin(), "fields " + std::to_string(own[0]) + " and " +
                                              std::to_string(own[1]) + " both name the " + slot);
  if (conditions.empty()) return "always";
  std::string text = conditions[0];
  for (std::size_t i = 1; i < conditions.size(); ++i) text += " and " + conditions[i];
  return text;
}

// When each machine takes a kind from the other, as Game::AcceptedFromPeer reads the rule.
std::string HostTakes(const SenderRule& rule) {
  return rule.FromJoiner ? FieldConditions(rule, "joiner's slot") : "never: the host decides these";
}
std::string JoinerTakes(const SenderRule& rule) {
  return rule.BindsHost ? FieldConditions(rule, "host's slot") : "always";
}

// Every understood kind stands in exactly one row of the table under `heading`,
// whose "Taken when" is what `takes` makes of the kind's rule; a row of one kind
// names it, a row of several names all or none.
void ExpectTakenAsTheRulesSay(std::string_view heading, std::string (*takes)(const SenderRule&)) {
  const markdown::Table table = TableUnder(heading);
  ASSERT_FALSE(table.rows.empty()) << "no table under \"" << heading << "\" in " << TANKFORT_NETWORK_DOC;
  const std::size_t kind = table.Column("Kind"), name = table.Column("Name"),
                    when = table.Column("Taken when"), otherwise = table.Column("Otherwise");
  ASSERT_LT(std::max({kind, name, when, otherwise}), table.header.size())
      << heading << ": a column is missing";

  std::map<std::int32_t, int> rowsOfKind;
  for (const std::vector<std::string>& cells : table.rows) {
    ASSERT_EQ(cells.size(), table.header.size()) << heading;
    SCOPED_TRACE(std::string(heading) + ", the row of kinds " + cells[kind]);
    const std::vector<std::int32_t> kinds = KindNumbers(cells[kind]);
    const std::vector<std::string> names = QuotedNames(cells[name]);
    ASSERT_FALSE(kinds.empty());
    if (kinds.size() == 1 || !names.empty()) {
      ASSERT_EQ(names.size(), kinds.size());
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      const GameMessageKindRow row = GameMessageKindRowOf(kinds[i]);
      EXPECT_TRUE(row.Understood) << "kind " << kinds[i];
      if (!names.empty()) {
        EXPECT_EQ(names[i], row.Name) << "kind " << kinds[i];
      }
      const std::string taken = takes(row.Senders);
      EXPECT_EQ(WithoutRemarks(cells[when]), taken) << "kind " << kinds[i] << " " << row.Name;
      EXPECT_EQ(cells[otherwise], taken == "always" ? "" : "ignored") << "kind " << kinds[i];
      ++rowsOfKind[kinds[i]];
    }
  }
  std::map<std::int32_t, int> once;
  for (std::int32_t k = 0; k < GameMessageKindCount; ++k)
    if (GameMessageKindRowOf(k).Understood) once[k] = 1;
  EXPECT_EQ(rowsOfKind, once) << heading << ": the kinds and how many rows each has";
}

TEST(NetworkDoc, SaysWhatTheHostTakesFromTheJoiningMachine) {
  ExpectTakenAsTheRulesSay(HostTable, HostTakes);
}

TEST(NetworkDoc, SaysWhatTheJoiningMachineTakesFromTheHost) {
  ExpectTakenAsTheRulesSay(JoinerTable, JoinerTakes);
}

std::string Describe(const std::vector<IndexField>& indices) {
  std::string text;
  for (const IndexField& index : indices)
    text += "field " + std::to_string(index.Field) + ": 0 to " + std::to_string(index.TableSize - 1) + "; ";
  return text;
}

// The index fields a row of the document gives: "0, bullet slot; 1, shooting
// tank" with "0 to 11 each", or one range per field.
std::vector<IndexField> DocumentedIndices(const std::string& fieldCell, const std::string& rangeCell) {
  std::vector<std::string> ranges = SplitAt(WithoutRemarks(rangeCell), ';');
  const std::vector<std::string> fields = SplitAt(fieldCell, ';');
  if (ranges.size() == 1 && ranges[0].ends_with(" each")) {
    const std::string each = ranges[0].substr(0, ranges[0].size() - std::string_view(" each").size());
    ranges.assign(fields.size(), each);
  }
  if (ranges.size() != fields.size()) {
    ADD_FAILURE() << fields.size() << " fields and " << ranges.size() << " ranges";
    return {};
  }
  std::vector<IndexField> indices;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto field = Number(fields[i].substr(0, fields[i].find(',')));
    const auto range = Range(ranges[i]);
    if (!field || !range) {
      ADD_FAILURE() << "no field and range in \"" << fields[i] << "\", \"" << ranges[i] << "\"";
      return {};
    }
    // The receiver takes an index from 0 to one below its table's size.
    EXPECT_EQ(range->first, 0) << ranges[i];
    indices.push_back({*field, range->second + 1});
  }
  return indices;
}

std::vector<IndexField> IndicesOf(const GameMessageKindRow& row) {
  std::vector<IndexField> indices;
  for (const IndexField& index : row.Indices)
    if (index.Field >= 0) indices.push_back(index);
  return indices;
}

TEST(NetworkDoc, SlotsAndIndicesAreTheBoundsTheReceiverChecks) {
  const markdown::Table table = TableUnder(IndexTable);
  ASSERT_FALSE(table.rows.empty()) << "no table under \"" << IndexTable << "\" in " << TANKFORT_NETWORK_DOC;
  const std::size_t kind = table.Column("Kind"), field = table.Column("Field"), range = table.Column("Range");
  ASSERT_LT(std::max({kind, field, range}), table.header.size()) << "a column is missing";

  std::set<std::int32_t> listed;
  for (const std::vector<std::string>& cells : table.rows) {
    ASSERT_EQ(cells.size(), table.header.size());
    SCOPED_TRACE("the row of " + cells[kind]);
    const std::vector<std::int32_t> kinds = KindNumbers(cells[kind]);
    const std::vector<std::string> names = QuotedNames(cells[kind]);
    ASSERT_EQ(kinds.size(), 1u);
    ASSERT_EQ(names.size(), 1u);
    const GameMessageKindRow row = GameMessageKindRowOf(kinds[0]);
    EXPECT_EQ(names[0], row.Name);
    EXPECT_TRUE(listed.insert(kinds[0]).second) << "listed twice";
    EXPECT_EQ(Describe(DocumentedIndices(cells[field], cells[range])), Describe(IndicesOf(row)));
  }
  std::set<std::int32_t> withIndices;
  for (std::int32_t k = 0; k < GameMessageKindCount; ++k)
    if (!IndicesOf(GameMessageKindRowOf(k)).empty()) withIndices.insert(k);
  EXPECT_EQ(listed, withIndices);
}

TEST(NetworkDoc, AlwaysIgnoredKindsAreTheNumbersWithoutAHandler) {
  const std::string prose =
      markdown::Prose(markdown::Section(markdown::ReadLines(TANKFORT_NETWORK_DOC), IndexTable));
  // "Kinds 1, 2 and 24, and kinds below 0 or above 25, are always ignored."
  constexpr std::string_view opening = "Kinds ", beyond = ", and kinds below 0 or above ",
                             closing = ", are always ignored";
  const auto middle = prose.find(beyond);
  const auto start = prose.rfind(opening, middle);
  const auto end = prose.find(closing, middle);
  ASSERT_TRUE(middle != std::string::npos && start != std::string::npos && end != std::string::npos)
      << "no list of ignored kinds under \"" << IndexTable << "\"";
  std::string list = prose.substr(start + opening.size(), middle - start - opening.size());
  constexpr std::string_view lastOne = " and ";
  if (const auto last = list.find(lastOne); last != std::string::npos)
    list.replace(last, lastOne.size(), ", ");
  const std::string highest = prose.substr(middle + beyond.size(), end - middle - beyond.size());

  const std::vector<std::int32_t> ignored = KindNumbers(list);
  ASSERT_FALSE(ignored.empty());
  std::set<std::int32_t> withoutHandler;
  for (std::int32_t k = 0; k < GameMessageKindCount; ++k)
    if (!GameMessageKindRowOf(k).Understood) withoutHandler.insert(k);
  EXPECT_EQ(std::set(ignored.begin(), ignored.end()), withoutHandler);
  for (std::int32_t k : ignored) EXPECT_EQ(GameMessageKindRowOf(k).Name, "") << "kind " << k;

  EXPECT_EQ(Number(highest), GameMessageKindCount - 1);
  EXPECT_FALSE(GameMessageKindRowOf(-1).Understood);
  EXPECT_FALSE(GameMessageKindRowOf(GameMessageKindCount).Understood);
}

}  // namespace
}  // namespace fortwar::testing
