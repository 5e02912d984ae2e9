#include "game/core/messages.h"

#include <algorithm>

#include "game/core/game.h"
#include "platform/cp1252.h"
#include "platform/intconv.h"

namespace fortwar {
namespace {

void PutInt32(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The field reader's answer for anything it cannot read.
constexpr std::int32_t UnreadableField = 7;

}  // namespace

std::vector<std::uint8_t> BuildGameMessage(std::int32_t kind, std::string_view text) {
  const std::string bytes = platform::Utf8ToCp1252(text);
  std::vector<std::uint8_t> packet(GameMessageHeaderSize + bytes.size() + GameMessageTrailerSize, 0);
  PutInt32(packet, 0, static_cast<std::uint32_t>(kind));
  PutInt32(packet, 4, static_cast<std::uint32_t>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), packet.begin() + GameMessageHeaderSize);
  return packet;
}

std::int32_t MessageField(std::string_view text, std::int32_t n) {
  // Start after the n-th ";", unless that is the last character or there are
  // fewer: then the field is field 0.
  std::size_t start = 0;
  if (n > 0) {
    std::int32_t semicolons = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != ';') continue;
      if (++semicolons == n) {
        if (i + 1 < text.size()) start = i + 1;
        break;
      }
    }
  }
  if (text.empty() || start + 1 >= text.size()) return UnreadableField;
  std::string_view piece = text.substr(start, text.size() - 1 - start);
  piece = piece.substr(0, piece.find(';'));
  return platform::TryStrToInt(piece).value_or(UnreadableField);
}

void Game::SendGameMessage(std::int32_t kind, const std::string& text) {
  if (!P.DXPlay1.IsOpen()) return;
  // A message the transport loses is lost for the other machine only; the
  // sender goes on as if it had gone out.
  try {
    P.DXPlay1.Send(BuildGameMessage(kind, text));
  } catch (...) {
  }
}

void Game::SendTankPosition(std::int32_t index) {
  if (SinglePlayer || index < 0 || index >= TankCount) return;
  const TTank& tank = Tanks[static_cast<std::size_t>(index)];
  SendGameMessage(gmTankPosition, MessageFields(index, tank.X, tank.Y, tank.Direction));
}

}  // namespace fortwar
