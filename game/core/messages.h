#pragma once
// The game messages two machines exchange: the kinds, the packet they travel in,
// and the ";"-terminated integer fields of their texts.
//
// Packet: Kind (int32, little endian), TextLength n (int32), n text bytes, a 0
// byte and three 0 bytes of padding: n + 12 bytes. The text is UTF-8 inside the
// game and Windows-1252 on the wire.
#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace fortwar {

enum TGameMessageKind : std::int32_t {
  gmTankPosition = 0,
  gmTankSpawned = 3,
  gmBulletFired = 4,
  gmPowerUpSpawned = 5,
  gmTankDestroyed = 6,
  gmWallDestroyed = 7,
  gmBulletRemoved = 8,
  gmPowerUpTaken = 9,
  gmTankMove = 10,  // never sent, understood on receipt
  gmNewGame = 12,
  gmNextLevel = 14,
  gmContinue = 15,
  gmMoveStart = 16,
  gmMoveStop = 17,
  gmHomeDestroyed = 18,
  gmLevelScores = 19,
  gmPlayerOut = 20,
  gmPlaySound = 21,
  gmPause = 22,
  gmChat = 23,
  gmPlayerRejoin = 25,
  // Not a kind: one past the last, so that the receiver's table can check it has
  // a row for every kind. A new kind goes before it.
  GameMessageKindCount,
};

// The longest chat text, in characters (one byte each on the wire): what the
// chat edit takes, and where a longer received text is cut.
constexpr std::size_t ChatLineLimit = 256;

// Who may send a kind, as the receiving machine checks it; each kind's rule is a
// column of the receiver's table of kinds.
struct FieldRule {
  std::int32_t Field = -1;  // -1: no condition
  bool SenderSlot = false;  // the field must name the sender's own slot
  std::int32_t Low = 0, High = 0;  // else it must lie in Low .. High
};

struct SenderRule {
  bool FromJoiner = false;  // false: the host alone sends it, and takes it from nobody
  bool BindsHost = false;   // the field rules hold for the host's messages too
  std::array<FieldRule, 2> Fields{};
};

// A field that indexes a table (the directions count as one), and the table's size.
struct IndexField {
  std::int32_t Field = -1;  // -1: none
  std::int32_t TableSize = 0;
};

// The name of a kind as the receiver's table has it, or empty text for a number
// no message uses.
std::string_view GameMessageKindName(std::int32_t kind);

// A kind's row of the receiver's table, to read it from outside; a number beyond
// the table reads as one no message uses.
struct GameMessageKindRow {
  std::string_view Name;    // empty for the numbers no message uses
  bool Understood = false;  // false: ignored on receipt
  std::array<IndexField, 2> Indices{};
  SenderRule Senders{};
};
GameMessageKindRow GameMessageKindRowOf(std::int32_t kind);

constexpr std::size_t GameMessageHeaderSize = 8;   // Kind and TextLength
constexpr std::size_t GameMessageTrailerSize = 4;  // terminator and padding

// The bytes of one packet of the given kind and (UTF-8) text.
std::vector<std::uint8_t> BuildGameMessage(std::int32_t kind, std::string_view text);

// Field n (from 0) of a received message text. An empty field, one that is no
// number and a text too short to hold one give 7; a field number at or beyond
// the number of fields gives field 0. The text's last character never belongs
// to a field, since the game's texts end with ";".
std::int32_t MessageField(std::string_view text, std::int32_t n);

// Writes each value in decimal followed by ";": MessageFields(3, true) is "3;1;".
// Booleans go as 1 and 0, enumerations as their ordinals.
template <typename... Values>
  requires((std::integral<Values> || std::is_enum_v<Values>) && ...)
std::string MessageFields(Values... values) {
  std::string text;
  ((text += std::to_string(static_cast<std::int32_t>(values)), text += ';'), ...);
  return text;
}

}  // namespace fortwar
