#pragma once
// A level under way on fakes, with tanks, bullets, walls and power-ups placed by
// hand, and the records cleared so that a test sees only what its own step did.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/assets.h"
#include "game/core/messages.h"
#include "tests/levels/levelgame.h"

namespace fortwar::testing {

// The pan and volume a sound was played with, as far as the step under test set
// them (nullopt: left as it was).
struct PlayedSound {
  int sound;
  std::optional<int> pan, volume;
  friend bool operator==(const PlayedSound&, const PlayedSound&) = default;
};

inline std::vector<PlayedSound> Played(const FakeSoundBank& bank) {
  std::vector<PlayedSound> played;
  std::optional<int> pan[SoundCount], volume[SoundCount];
  for (const SoundCall& c : bank.calls) {
    if (c.sound < 0 || c.sound >= SoundCount) continue;
    if (c.op == "SetPan") pan[c.sound] = c.value;
    if (c.op == "SetVolume") volume[c.sound] = c.value;
    if (c.op == "Play") played.push_back({c.sound, pan[c.sound], volume[c.sound]});
  }
  return played;
}

inline void PrintTo(const PlayedSound& p, std::ostream* os) {
  *os << "sound " << p.sound << " pan " << (p.pan ? std::to_string(*p.pan) : "unset") << " volume "
      << (p.volume ? std::to_string(*p.volume) : "unset");
}

struct CombatGame : LevelGame {
  Game& g = game;

  CombatGame() {
    g.SinglePlayer = true;
    g.LocalPlayer = 0;
    g.SpawnPoints = {{{0, 0}, {320, 0}, {600, 0}}};
    g.CurrentLevel = 1;
    g.ResetLevelState();
    g.Playing = true;
    g.Lives = 3;
    g.LevelTime = 5;  // past the first second: a respawn gets the plain kind values
    g.EnemyFireChance = 50;
    g.SimultanTanks = 6;
    dxTimer.enabled = true;
    timer2.enabled = true;
    Forget();
  }

  // The host of a network game in which both players still play.
  void Host() {
    g.SinglePlayer = false;
    session.open = true;
    session.host = true;
    g.Player0InGame = g.Player1InGame = true;
  }

  // Single player, or one machine of a network game, as local player `localPlayer`.
  void PlayAs(bool singlePlayer, bool host, int localPlayer) {
    g.SinglePlayer = singlePlayer;
    session.open = !singlePlayer;
    session.host = host;
    g.LocalPlayer = localPlayer;
  }

  void Forget() {
    sound.calls.clear();
    session.sent.clear();
    surface.calls.clear();
    surface.texts.clear();
    random.ranges.clear();
  }

  // A spawned tank with its kind's values.
  TTank& PlaceTank(int index, TTankKind kind, int x, int y, TDirection d = TDirection::drUp) {
    TTank& t = g.Tanks[static_cast<std::size_t>(index)];
    const TankKindRule& rule = *FindTankKindRule(kind);
    t = TTank{};
    t.Kind = kind;
    t.X = x;
    t.Y = y;
    t.Width = t.Height = 40;
    t.Armour = rule.Armour;
    t.Speed = rule.Speed;
    t.BulletSpeed = rule.BulletSpeed;
    t.Ammo = rule.Ammo;
    t.Hover = rule.Hover;
    t.Direction = d;
    t.Alive = true;
    return t;
  }

  // The bullet of tank `slot` in flight, as that tank fired it.
  TBullet& PlaceBullet(int slot, int x, int y, TDirection d, int speed = 5,
                       TAmmoKind ammo = TAmmoKind::akNormal) {
    TBullet& b = g.Bullets[static_cast<std::size_t>(slot)];
    b = TBullet{};
    b.X = x;
    b.Y = y;
    b.Width = b.Height = 10;
    b.Speed = speed;
    b.Ammo = ammo;
    b.FromEnemy = slot > 1;
    b.Owner = slot;
    b.Active = true;
    b.Direction = d;
    g.Tanks[static_cast<std::size_t>(slot)].BulletFlying = true;
    return b;
  }

  // Returns the wall's index.
  int AddWall(TWallType type, int x, int y) {
    g.AddWall(static_cast<std::uint8_t>(type), x, y);
    return g.WallCount - 1;
  }

  TPowerUp& PlacePowerUp(int slot, TPowerUpKind kind, int x, int y) {
    TPowerUp& p = g.PowerUps[static_cast<std::size_t>(slot)];
    p.Kind = kind;
    p.X = x;
    p.Y = y;
    p.Active = true;
    p.TimeLeft = 30;
    p.Visible = true;
    return p;
  }

  std::vector<std::string> Sent() const { return SentMessages(session); }

  // The picture draws only, in order.
  std::vector<std::string> Draws() const {
    std::vector<std::string> draws;
    for (const std::string& c : surface.calls) {
      if (c.rfind("Draw ", 0) == 0) draws.push_back(c);
    }
    return draws;
  }
};

}  // namespace fortwar::testing
