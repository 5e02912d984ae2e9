// The receiver of the other machine's game messages: reading the packet, and the
// one table of kinds that says for each the bounds of the indices it carries, who
// may send it and what it does here.
#include <algorithm>
#include <array>

#include "game/core/assets.h"
#include "game/core/game.h"
#include "game/core/messages.h"
#include "game/core/isoundbank.h"
#include "game/core/wrap.h"
#include "platform/cp1252.h"
#include "platform/oneline.h"

namespace fortwar {
namespace {

// One received message: its sender, its kind and its text as it came off the
// wire (Windows-1252). Field n is read afresh at each use.
struct Received {
  const std::string& From;
  std::string Text;
  std::int32_t Field(std::int32_t n) const { return MessageField(Text, n); }
};

std::int32_t ReadInt32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
  return static_cast<std::int32_t>(value);
}

// The one-byte fields of the original's records keep the low 8 bits.
template <typename Byte>
Byte LowByte(std::int32_t value) {
  return static_cast<Byte>(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value)));
}

TTank& TankAt(Game& g, std::int32_t index) { return g.Tanks[static_cast<std::size_t>(index)]; }
TBullet& BulletAt(Game& g, std::int32_t index) { return g.Bullets[static_cast<std::size_t>(index)]; }

std::int32_t PanOf(const TTank& tank) { return SoundPan(tank.X, tank.Width); }

void TankPosition(Game& g, const Received& m) {
  TTank& tank = TankAt(g, m.Field(0));
  tank.Direction = LowByte<TDirection>(m.Field(3));
  tank.X = m.Field(1);
  tank.Y = m.Field(2);
}

void PlayerSpawned(Game& g, const Received& m) {
  TTank& tank = TankAt(g, m.Field(0));
  tank.Kind = LowByte<TTankKind>(m.Field(3));
  tank.X = m.Field(1);
  tank.Y = m.Field(2);
  tank.Width = TankSize;
  tank.Height = TankSize;
  tank.Armour = m.Field(4);
  tank.Speed = m.Field(5);
  tank.BulletSpeed = m.Field(9);
  tank.Ammo = LowByte<TAmmoKind>(m.Field(8));
  tank.BulletFlying = false;
  tank.Direction = TDirection::drUp;
  tank.CarriesPowerUp = false;
  tank.Alive = true;
  tank.Hover = LowByte<std::uint8_t>(m.Field(7));
  g.PlaySpawnedPlayerEngine();
}

void EnemySpawned(Game& g, const Received& m) {
  TTank& tank = TankAt(g, m.Field(0));
  tank.X = m.Field(1);
  tank.Y = m.Field(2);
  tank.Kind = LowByte<TTankKind>(m.Field(3));
  // The enemies of that kind still to enter, counted down as the host's spawns arrive.
  if (std::int32_t* left = g.EnemiesLeftOf(tank.Kind)) *left = WrapAdd(*left, -1);
  tank.Width = TankSize;
  tank.Height = TankSize;
  tank.Armour = m.Field(4);
  tank.Speed = m.Field(5);
  // The enemy form carries no bullet speed, ammunition or hover.
  tank.BulletSpeed = NormalBulletSpeed;
  tank.Ammo = TAmmoKind::akNormal;
  tank.BulletFlying = false;
  tank.Direction = TDirection::drDown;
  tank.CarriesPowerUp = m.Field(6) == 1;
  tank.Alive = true;
  tank.Hover = 0;
  g.StartEnemyEngine();
}

void TankSpawned(Game& g, const Received& m) {
  if (m.Field(0) < FirstEnemy)
    PlayerSpawned(g, m);
  else
    EnemySpawned(g, m);
}

void BulletFired(Game& g, const Received& m) {
  const std::int32_t b = m.Field(0);
  TBullet& bullet = BulletAt(g, b);
  bullet.Active = true;
  bullet.Owner = b;
  bullet.X = m.Field(2);
  bullet.Y = m.Field(3);
  bullet.Width = BulletSize;
  bullet.Height = BulletSize;
  bullet.Speed = m.Field(4);
  bullet.Ammo = LowByte<TAmmoKind>(m.Field(5));
  bullet.Direction = LowByte<TDirection>(m.Field(6));
  bullet.FromEnemy = m.Field(7) == 1;
  const std::int32_t shooter = m.Field(1);
  g.P.DXWaveList1.SetVolume(snd::Skott, shooter < FirstEnemy ? 0 : snd::EnemyShotVolume);
  g.P.DXWaveList1.SetPan(snd::Skott, PanOf(TankAt(g, shooter)));
  g.P.DXWaveList1.Play(snd::Skott);
}

void PowerUpSpawned(Game& g, const Received& m) {
  TPowerUp& powerUp = g.PowerUps[static_cast<std::size_t>(m.Field(0))];
  powerUp.Active = true;
  powerUp.Kind = LowByte<TPowerUpKind>(m.Field(1));
  powerUp.X = m.Field(2);
  powerUp.Y = m.Field(3);
  powerUp.TimeLeft = PowerUpLifetime;
  powerUp.Visible = true;
}

void TankDestroyed(Game& g, const Received& m) {
  const std::int32_t victim = m.Field(0);
  TankAt(g, victim).Alive = false;
  if (victim == g.LocalPlayer) {
    // A player already out has no tank to lose: the host may still be shooting
    // its copy of one that died on this machine's own mine.
    // Lives already used up stay used up: a further reported kill does not
    // bring the tank back.
    if (g.LocalPlayerOut) return;
    g.LocalTankLost();
    return;
  }
  // An enemy or the other player: the drop, the replacement and the end of the
  // level come as messages of their own.
  g.P.DXWaveList1.SetPan(snd::Explosion, PanOf(TankAt(g, victim)));
  g.P.DXWaveList1.SetVolume(snd::Explosion, snd::ExplosionVolume);
  g.P.DXWaveList1.Play(snd::Explosion);
  if (m.Field(1) == g.LocalPlayer) g.LevelScore = WrapAdd(g.LevelScore, KillScore(TankAt(g, victim).Kind));
}

void WallDestroyed(Game& g, const Received& m) {
  g.WallFallen(g.Walls[static_cast<std::size_t>(m.Field(0))], m.Field(1));
}

void BulletRemoved(Game& g, const Received& m) {
  TBullet& bullet = BulletAt(g, m.Field(0));
  if (bullet.Owner >= 0 && bullet.Owner < TankCount) TankAt(g, bullet.Owner).BulletFlying = false;
  bullet.Active = false;
}

void PowerUpTaken(Game& g, const Received& m) {
  TPowerUp& powerUp = g.PowerUps[static_cast<std::size_t>(m.Field(0))];
  g.ApplyPowerUpEffect(powerUp.Kind, TankAt(g, m.Field(1)), false);
  powerUp.Active = false;
  g.P.DXWaveList1.SetPan(snd::Fanfar, PanOf(TankAt(g, m.Field(1))));
  g.P.DXWaveList1.Play(snd::Fanfar);
}

void TankMove(Game& g, const Received& m) {
  g.MoveTank(m.Field(0), static_cast<TDirection>(m.Field(1)));
}

void NewGame(Game& g, const Received& m) {
  g.CurrentLevel = m.Field(0);
  g.StartNewGame();
}

void NextLevel(Game& g, const Received& m) {
  g.CurrentLevel = m.Field(0);
  g.P.Timer2.SetEnabled(false);
  g.LevelsCompleted = WrapAdd(g.LevelsCompleted, 1);
  g.StatsCarried = true;
  g.StartLevel(g.LevelFileName(g.CurrentLevel), true);
}

void Continue(Game& g, const Received&) { g.StartRequested = true; }
void MoveStart(Game& g, const Received&) { g.RemoteMoving = true; }
void MoveStop(Game& g, const Received&) { g.RemoteMoving = false; }
void HomeDestroyed(Game& g, const Received&) { g.EndLocalGame(); }

void LevelScores(Game& g, const Received& m) {
  // Once on each machine per completed level: the host opens, the joining
  // machine answers, the host answers once more and that answer is ignored.
  if (!g.ResultsShown || !g.StatsCarried) return;
  g.StatsCarried = false;
  // Field 2 of the two-field text reads as field 0, the sender's level score.
  g.PeerLevelScore = m.Field(2);
  g.PeerTotalScore = m.Field(1);
  g.SendGameMessage(gmLevelScores, MessageFields(g.LevelScore, g.TotalScore));
}

void EndGameIfBothOut(Game& g) {
  if (g.Player0InGame || g.Player1InGame) return;
  g.GameOver = true;
  g.Playing = false;
}

void PlayerOut(Game& g, const Received& m) {
  if (m.Field(0) == 0) g.Player0InGame = false;
  if (m.Field(0) == 1) g.Player1InGame = false;
  EndGameIfBothOut(g);
}

void PlaySound(Game& g, const Received& m) {
  const std::int32_t sound = m.Field(0);
  g.P.DXWaveList1.SetPan(sound, m.Field(2));
  g.P.DXWaveList1.SetVolume(sound, m.Field(1));
  g.P.DXWaveList1.Play(sound);
}

void Pause(Game& g, const Received& m) {
  if (m.Field(0) == 1)
    g.PauseGame();
  else
    g.ResumeGame();
}

// Marks a received chat text cut at the limit.
constexpr std::string_view ChatCutMark = "\xE2\x80\xA6";  // "…"

// A longer text keeps one character less than the limit and the mark. It is cut
// before it is converted, so that a frame-long text costs no more than a short one.
std::string ChatText(std::string_view bytes) {
  if (bytes.size() <= ChatLineLimit) return platform::Cp1252ToUtf8(bytes);
  return platform::Cp1252ToUtf8(bytes.substr(0, ChatLineLimit - 1)).append(ChatCutMark);
}

void Chat(Game& g, const Received& m) {
  g.P.Window.ShowChat();
  // One line of the conversation however it was sent, the name too, whatever
  // session it came through.
  g.P.Window.AddChatLine(platform::OnOneLine(m.From + " > " + ChatText(m.Text)));
}

void PlayerRejoin(Game& g, const Received& m) {
  if (m.Field(0) == 0) g.Player0InGame = true;
  if (m.Field(0) == 1) g.Player1InGame = true;
}

// One row per kind number: its name, what it does here, the indices it carries
// and who may send it.
struct MessageKind {
  std::int32_t Kind;
  std::string_view Name;                   // empty for the numbers no message uses
  void (*Apply)(Game&, const Received&);  // null: ignored on receipt
  std::array<IndexField, 2> Indices;
  SenderRule Senders;
};

constexpr IndexField TankField(std::int32_t field) { return {field, TankCount}; }
constexpr IndexField BulletField(std::int32_t field) { return {field, BulletCount}; }
constexpr IndexField PowerUpField(std::int32_t field) { return {field, PowerUpCount}; }
constexpr IndexField DirectionField(std::int32_t field) {
  return {field, DirectionCount};
}

// Who may send a kind. The host decides everything but what the joining
// machine's own player does, so it takes from the joining machine only that.
constexpr FieldRule SendersOwn(std::int32_t field) { return {field, true, 0, 0}; }
constexpr FieldRule InRange(std::int32_t field, std::int32_t low, std::int32_t high) {
  return {field, false, low, high};
}
constexpr SenderRule HostOnly{false, false, {}};
constexpr SenderRule Either{true, false, {}};
// From the joining machine only as the fields allow; the host's is taken as it is.
constexpr SenderRule Joiner(FieldRule first, FieldRule second = {}) {
  return {true, false, {first, second}};
}
// Either machine, and only for its own tank.
constexpr SenderRule OwnTank(FieldRule first) { return {true, true, {first, {}}}; }

// A number no message uses: ignored before any other check.
constexpr MessageKind NeverSent(std::int32_t kind) { return {kind, {}, nullptr, {}, HostOnly}; }

// One row per kind number, in order: a new kind is its enumerator and one row here.
constexpr auto MessageKinds = std::to_array<MessageKind>({
    {gmTankPosition, "gmTankPosition", TankPosition, {TankField(0)}, Joiner(SendersOwn(0))},
    NeverSent(1),
    NeverSent(2),
    // Field 0 names the sender's player slot, so the joining machine sends only the player form.
    {gmTankSpawned, "gmTankSpawned", TankSpawned, {TankField(0)}, Joiner(SendersOwn(0))},
    {gmBulletFired, "gmBulletFired", BulletFired, {BulletField(0), TankField(1)},
     Joiner(SendersOwn(0), SendersOwn(1))},
    {gmPowerUpSpawned, "gmPowerUpSpawned", PowerUpSpawned, {PowerUpField(0)}, HostOnly},
    {gmTankDestroyed, "gmTankDestroyed", TankDestroyed, {TankField(0)}, HostOnly},
    {gmWallDestroyed, "gmWallDestroyed", WallDestroyed, {IndexField{0, WallLimit}}, HostOnly},
    {gmBulletRemoved, "gmBulletRemoved", BulletRemoved, {BulletField(0)}, HostOnly},
    {gmPowerUpTaken, "gmPowerUpTaken", PowerUpTaken, {PowerUpField(0), TankField(1)},
     Joiner(SendersOwn(1))},
    // No machine sends it; whoever does may move only its own tank.
    {gmTankMove, "gmTankMove", TankMove, {TankField(0), DirectionField(1)},
     OwnTank(SendersOwn(0))},
    NeverSent(11),
    {gmNewGame, "gmNewGame", NewGame, {}, HostOnly},
    NeverSent(13),
    {gmNextLevel, "gmNextLevel", NextLevel, {}, HostOnly},
    {gmContinue, "gmContinue", Continue, {}, HostOnly},
    {gmMoveStart, "gmMoveStart", MoveStart, {}, Either},
    {gmMoveStop, "gmMoveStop", MoveStop, {}, Either},
    {gmHomeDestroyed, "gmHomeDestroyed", HomeDestroyed, {}, HostOnly},
    {gmLevelScores, "gmLevelScores", LevelScores, {}, Either},
    {gmPlayerOut, "gmPlayerOut", PlayerOut, {}, Joiner(SendersOwn(0))},
    // The joining machine may play only the taunts.
    {gmPlaySound, "gmPlaySound", PlaySound, {IndexField{0, SoundCount}},
     Joiner(InRange(0, snd::Iamdead, snd::watchhouse))},
    {gmPause, "gmPause", Pause, {}, Either},
    {gmChat, "gmChat", Chat, {}, Either},
    NeverSent(24),
    {gmPlayerRejoin, "gmPlayerRejoin", PlayerRejoin, {}, Joiner(SendersOwn(0))},
});

constexpr bool EveryKindHasItsRowInOrder() {
  if (MessageKinds.size() != static_cast<std::size_t>(GameMessageKindCount)) return false;
  for (std::size_t i = 0; i < MessageKinds.size(); ++i) {
    const MessageKind& row = MessageKinds[i];
    if (row.Kind != static_cast<std::int32_t>(i)) return false;
    // A kind with a name is understood on receipt; a number without one is not.
    if (row.Name.empty() != (row.Apply == nullptr)) return false;
  }
  return true;
}
static_assert(EveryKindHasItsRowInOrder(), "MessageKinds needs one row per kind number, in order");

// The row of a kind number, or null for a number beyond the table.
const MessageKind* KindRow(std::int32_t kind) {
  if (kind < 0 || kind >= GameMessageKindCount) return nullptr;
  return &MessageKinds[static_cast<std::size_t>(kind)];
}

bool IndicesInTables(const MessageKind& row, const Received& m) {
  return std::all_of(row.Indices.begin(), row.Indices.end(), [&](const IndexField& index) {
    if (index.Field < 0) return true;
    const std::int32_t value = m.Field(index.Field);
    return value >= 0 && value < index.TableSize;
  });
}

// The text from offset 8: TextLength bytes, but no more than the packet holds
// and never past a 0 byte.
std::string ReadText(std::span<const std::uint8_t> packet) {
  const std::int32_t claimed = ReadInt32(packet, 4);
  if (claimed <= 0) return {};
  const std::span<const std::uint8_t> rest = packet.subspan(GameMessageHeaderSize);
  const std::size_t length =
      std::min(static_cast<std::size_t>(static_cast<std::uint32_t>(claimed)), rest.size());
  const auto* begin = rest.data();
  const auto* end = std::find(begin, begin + length, std::uint8_t{0});
  return std::string(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
}

}  // namespace

void Game::DXPlay1Message(const std::string& from, std::span<const std::uint8_t> packet) {
  if (packet.size() < GameMessageHeaderSize) return;
  const std::int32_t kind = ReadInt32(packet, 0);
  const MessageKind* row = KindRow(kind);
  if (row == nullptr || row->Apply == nullptr) return;

  const Received message{from, ReadText(packet)};
  if (!IndicesInTables(*row, message)) return;
  if (!AcceptedFromPeer(row->Senders, message.Text)) return;
  row->Apply(*this, message);
}

std::string_view GameMessageKindName(std::int32_t kind) { return GameMessageKindRowOf(kind).Name; }

GameMessageKindRow GameMessageKindRowOf(std::int32_t kind) {
  const MessageKind* row = KindRow(kind);
  if (row == nullptr) return {};
  return {row->Name, row->Apply != nullptr, row->Indices, row->Senders};
}

}  // namespace fortwar
