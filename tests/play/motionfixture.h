#pragma once
// A play field on fakes for the movement, controls and spawning tests: a game in
// play with an empty field, and small helpers to put tanks, walls and mines on it.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/messages.h"
#include "tests/levels/levelgame.h"
#include "tests/support/fakeplatform.h"

namespace fortwar::testing {

struct MotionField : GameOnFakes {
  Game& g = game;

  MotionField() {
    g.SinglePlayer = true;
    g.LocalPlayer = 0;
    g.SimultanTanks = 6;
    g.SpawnPoints = {TPoint{0, 0}, TPoint{320, 0}, TPoint{600, 0}};
    g.EnemyFireChance = 50;
    g.Lives = 3;
    g.Player0InGame = g.Player1InGame = true;
    g.Playing = true;
    g.LevelTime = 5;
    dxTimer.enabled = true;
    timer2.enabled = true;
  }

  // A network game seen from the host (slot 0) or the joining machine (slot 1).
  void Network(bool host) {
    session.open = true;
    session.host = host;
    g.SinglePlayer = false;
    g.LocalPlayer = host ? 0 : 1;
  }

  TTank& PutTank(int slot, std::int32_t x, std::int32_t y, TDirection direction,
                 std::int32_t speed = 2, TTankKind kind = TTankKind::tkSmall) {
    TTank& t = g.Tanks[static_cast<std::size_t>(slot)];
    t = TTank{};
    t.Kind = kind;
    t.X = x;
    t.Y = y;
    t.Width = t.Height = 40;
    t.Armour = 1;
    t.Speed = speed;
    t.BulletSpeed = 5;
    t.Direction = direction;
    t.Alive = true;
    return t;
  }

  // An enemy whose own shot is already flying, so its step draws no fire chance.
  TTank& PutQuietEnemy(int slot, std::int32_t x, std::int32_t y, TDirection direction,
                       std::int32_t speed = 2) {
    TTank& t = PutTank(slot, x, y, direction, speed);
    t.BulletFlying = true;
    return t;
  }

  TWall& PutWall(TWallType type, std::int32_t x, std::int32_t y) {
    g.AddWall(static_cast<std::uint8_t>(type), x, y);
    return g.Walls[static_cast<std::size_t>(g.WallCount - 1)];
  }

  TMine& PutMine(int number, std::int32_t x, std::int32_t y) {
    TMine& m = g.Mines[static_cast<std::size_t>(number)];
    m = TMine{x, y, 10, 10, true};
    return m;
  }

  void Script(std::initializer_list<std::int32_t> draws) { random.script.assign(draws); }
  std::vector<std::int32_t> Draws() const { return random.ranges; }
  std::vector<std::string> Sent() const { return SentMessages(session); }

  // Forgets what has been recorded so far.
  void ClearRecords() {
    random.ranges.clear();
    session.sent.clear();
    sound.calls.clear();
  }
};

// Table cases print as their names in test failures.
template <typename Case>
  requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// The pan call a sound gets from a 40-wide object at x.
inline SoundCall Pan(int sound, int x) { return {"SetPan", sound, SoundPan(x, 40)}; }

inline std::string Pos(int slot, const TTank& t) {
  return "0:" + MessageFields(slot, t.X, t.Y, t.Direction);
}

}  // namespace fortwar::testing
