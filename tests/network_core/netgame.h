#pragma once
// A game on fakes as one machine of a network game, fed packets as if the other
// machine had sent them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/messages.h"
#include "tests/levels/levelgame.h"

namespace fortwar::testing {

using Bytes = std::vector<std::uint8_t>;

inline void PutInt32(Bytes& bytes, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// A packet whose TextLength field says `claimed`, followed by exactly `body`.
inline Bytes RawPacket(std::int32_t kind, std::int32_t claimed, std::string_view body) {
  Bytes bytes;
  PutInt32(bytes, kind);
  PutInt32(bytes, claimed);
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

enum class Machine { Host, Joining };

struct NetGame : LevelGame {
  static constexpr const char* PeerName = "Peer";

  explicit NetGame(Machine machine = Machine::Joining) {
    session.open = true;
    session.host = machine == Machine::Host;
    game.SinglePlayer = false;
    game.LocalPlayer = machine == Machine::Host ? 0 : 1;
    game.Player0InGame = game.Player1InGame = true;
    game.Playing = true;
    game.Lives = 3;
    dxTimer.enabled = true;
    timer2.enabled = true;
  }

  void ReceivePacket(std::span<const std::uint8_t> packet) { game.DXPlay1Message(PeerName, packet); }
  void Receive(std::int32_t kind, std::string_view text) { ReceivePacket(BuildGameMessage(kind, text)); }

  std::vector<std::string> Sent() const { return SentMessages(session); }

  // Nothing reached the platform: no sound, no packet, no window call, no box,
  // no timer switched.
  bool PlatformUntouched() const {
    return sound.calls.empty() && session.sent.empty() && window.chatShows == 0 &&
           window.chatLines.empty() && boxes.messages.empty() && dxTimer.enabled &&
           timer2.enabled && !timer1.enabled;
  }
};

// Every field of the world a message can change, as text, so two states compare.
inline std::string WorldState(const Game& g) {
  std::ostringstream s;
  for (const TTank& t : g.Tanks) {
    s << "T" << +static_cast<int>(t.Kind) << ' ' << t.X << ' ' << t.Y << ' ' << t.Width << ' '
      << t.Height << ' ' << t.Armour << ' ' << t.Speed << ' ' << t.BulletSpeed << ' '
      << static_cast<int>(t.Ammo) << t.BulletFlying << t.Alive << static_cast<int>(t.Direction)
      << t.CarriesPowerUp << ' ' << +t.Hover << ' ' << t.MinesLaid << '\n';
  }
  for (const TBullet& b : g.Bullets) {
    s << "B" << b.X << ' ' << b.Y << ' ' << b.Width << ' ' << b.Height << ' ' << b.Speed << ' '
      << static_cast<int>(b.Ammo) << b.FromEnemy << ' ' << b.Owner << b.Active
      << static_cast<int>(b.Direction) << '\n';
  }
  for (const TPowerUp& p : g.PowerUps) {
    s << "P" << static_cast<int>(p.Kind) << ' ' << p.X << ' ' << p.Y << p.Active << ' ' << p.TimeLeft
      << p.Visible << '\n';
  }
  for (const TMine& m : g.Mines) s << "M" << m.X << ' ' << m.Y << m.Active << '\n';
  for (const TWall& w : g.Walls) {
    s << "W" << static_cast<int>(w.WallType) << ' ' << w.X << ' ' << w.Y << ' ' << w.Width << ' '
      << w.Height << ' ' << w.HitPoints << w.Active << '\n';
  }
  s << "WallCount " << g.WallCount << " Lives " << g.Lives << " Scores " << g.LevelScore << ' '
    << g.TotalScore << ' ' << g.PeerLevelScore << ' ' << g.PeerTotalScore << " Counters "
    << g.StonesDestroyed << ' ' << g.BricksDestroyed << ' ' << g.BridgesDestroyed << ' '
    << g.ShotsFired << ' ' << g.LevelsCompleted << " Left " << g.LeftSmall << ' ' << g.LeftLarge
    << ' ' << g.LeftBauta << ' ' << g.LeftFast << ' ' << g.LeftSmart << " Level "
    << g.CurrentLevel << ' ' << g.LevelName << " Flags " << g.StatsCarried << g.StartRequested
    << g.RemoteMoving << g.LocalMoving << g.Player0InGame << g.Player1InGame << g.EnemiesStarted
    << g.Playing << g.LevelIntro << g.ResultsShown << g.GameOver << g.LocalPlayerOut
    << " Shield " << g.HomeShield << " Bones " << g.BonesX << ' ' << g.BonesY << '\n';
  return s.str();
}

// Receives one message and tells whether it changed the world or reached the
// platform.
inline bool ReceiveLeavesATrace(NetGame& t, std::int32_t kind, std::string_view text) {
  const std::string before = WorldState(t.game);
  t.Receive(kind, text);
  return WorldState(t.game) != before || !t.PlatformUntouched();
}

// Every table slot a message could reach: bullets and power-ups in play, so
// that a message inside its tables has something to act on.
inline void FillTables(Game& g) {
  for (std::int32_t i = 0; i < BulletCount; ++i) {
    g.Bullets[static_cast<std::size_t>(i)].Active = true;
    g.Bullets[static_cast<std::size_t>(i)].Owner = i;
    g.Tanks[static_cast<std::size_t>(i)].BulletFlying = true;
  }
  for (TPowerUp& p : g.PowerUps) p.Active = true;
}

}  // namespace fortwar::testing
