// Two game cores, host and joining machine, joined by an in-memory session and
// playing one level with random input: what the host decides reaches the other
// machine, and the two end the level agreeing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "game/core/messages.h"
#include "tests/support/sessionpair.h"

namespace fortwar::testing {
namespace {

// A small level with every wall type that bullets change, three enemies and a
// stone ring round the home base.
constexpr const char* Arena =
    "[LevelInfo]\r\nName=Arena\r\nDifficulty=Easy\r\nSmallTanks=2\r\nLargeTanks=0\r\n"
    "BautaTanks=0\r\nSmartTanks=0\r\nFastTanks=1\r\n";

struct ArenaWall {
  int code, left, top;
};
constexpr ArenaWall ArenaWalls[] = {
    {1, 240, 440}, {1, 240, 400}, {1, 280, 380}, {1, 320, 380}, {1, 360, 400}, {1, 360, 440},
    {4, 120, 200}, {4, 140, 200}, {4, 480, 200}, {4, 500, 200}, {4, 300, 240}, {4, 320, 240},
    {5, 40, 280},  {5, 560, 280}, {3, 200, 120}, {3, 400, 120}, {6, 280, 160}, {2, 560, 40},
    {1, 80, 80},   {1, 520, 80},
};

std::string ArenaFile() {
  std::string text = Arena;
  int n = 0;
  for (const ArenaWall& w : ArenaWalls) {
    text += "[Wall" + std::to_string(n++) + "]\r\nWallType=" + std::to_string(w.code) +
            "\r\nLeft=" + std::to_string(w.left) + "\r\nTop=" + std::to_string(w.top) + "\r\n";
  }
  return text;
}

// Counts frames to a window timer's ticks while it is on; a restart begins
// the count again.
struct TimerDriver {
  int periodFrames;
  int framesOn = 0;
  int startsSeen = 0;
  bool Due(const PairedTimer& timer) {
    if (!timer.enabled || timer.starts != startsSeen) {
      framesOn = 0;
      startsSeen = timer.starts;
      if (!timer.enabled) return false;
    }
    if (++framesOn < periodFrames) return false;
    framesOn = 0;
    return true;
  }
};

// A player at the keys: holds a direction for a while and taps fire, but never
// fires along the rows of the home base, and now and then lays a mine.
class RandomPlayer {
public:
  explicit RandomPlayer(std::uint32_t seed) : rng_(seed) {}
  TInputMask Next(const TTank& tank) {
    if (holdFrames_-- <= 0) {
      static constexpr TInputState Directions[] = {TInputState::inUp, TInputState::inUp,
                                                   TInputState::inLeft, TInputState::inRight,
                                                   TInputState::inDown};
      const auto pick = Draw(6);
      held_ = pick < 5 ? MaskOf(Directions[pick]) : 0;
      holdFrames_ = 5 + Draw(40);
    }
    TInputMask mask = held_;
    const bool sideways = tank.Direction == TDirection::drLeft || tank.Direction == TDirection::drRight;
    const bool alongTheHome = sideways && tank.Y + tank.Height > HomeBaseRect.Top - 40;
    if ((++frame_ % 2) == 0 && !alongTheHome && Draw(3) != 0) mask |= MaskOf(TInputState::inButton1);
    if (Draw(400) == 0) mask |= MaskOf(TInputState::inButton3);
    return mask;
  }

private:
  int Draw(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  std::mt19937 rng_;
  TInputMask held_ = 0;
  int holdFrames_ = 0;
  int frame_ = 0;
};

struct TankSeen {
  std::int32_t X, Y;
  TDirection Direction;
};

class TwoMachines : public ::testing::Test {
protected:
  SessionPair pair;
  // The two machines that play: the session's host and its joiner.
  PairedMachine* hosting = &pair.host;
  PairedMachine* joined = &pair.joining;
  // The boxes the host has shown that are notices, not errors.
  std::size_t hostNotices = 1;
  std::filesystem::path folder;
  std::map<std::int32_t, TankSeen> hostSentPositions;  // enemy -> host's tank at the send
  std::map<std::int32_t, TankSeen> correctedThisFrame;
  int corrections = 0;
  int wallsFallen = 0;

  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("fortwar-pair-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "levels");
    for (int level : {1, 2}) {
      const auto path = folder / "levels" / ("level" + std::to_string(level) + ".tfm");
      std::ofstream(path, std::ios::binary) << ArenaFile();
    }
    for (PairedMachine* m : {&pair.host, &pair.joining}) StartUp(*m);
    pair.host.game.OnPlayerJoined(pair.joining.session.Name(), true);
  }

  void StartUp(PairedMachine& m) {
    m.game.OnCreate((folder / "fortwar").string());
    for (int level : {1, 2}) m.files.files.insert(m.game.LevelFileName(level));
    // What the settings dialog would have applied.
    m.game.LevelCount = 2;
    m.game.RandomLevels = false;
    m.game.SimultanTanks = 3;
    m.game.OnSurfaceInitialized();
  }

  // Records the host's state as each position message leaves it, and the
  // joining machine's copy as each arrives.
  void WatchPositions() {
    hosting->session.onSend = [this](std::span<const std::uint8_t> packet) {
      if (PacketKind(packet) != gmTankPosition) return;
      const std::int32_t index = MessageField(PacketText(packet), 0);
      if (index < FirstEnemy || index >= TankCount) return;
      const TTank& tank = hosting->game.Tanks[static_cast<std::size_t>(index)];
      hostSentPositions[index] = {tank.X, tank.Y, tank.Direction};
    };
    pair.onDelivered = [this](const PairedMachine& to, std::span<const std::uint8_t> packet) {
      if (&to != joined) return;
      if (PacketKind(packet) == gmWallDestroyed) ++wallsFallen;
      const std::int32_t index = MessageField(PacketText(packet), 0);
      if (PacketKind(packet) == gmTankPosition && index >= FirstEnemy && index < TankCount) {
        const TTank& tank = to.game.Tanks[static_cast<std::size_t>(index)];
        correctedThisFrame[index] = {tank.X, tank.Y, tank.Direction};
      } else if (PacketKind(packet) == gmTankSpawned) {
        correctedThisFrame.erase(index);  // a new tank in the slot
      }
    };
  }

  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  static const TTank& LocalTank(const PairedMachine& m) {
    return m.game.Tanks[static_cast<std::size_t>(m.game.LocalPlayer)];
  }

  static void Frame(PairedMachine& m, TimerDriver& timer1, TimerDriver& timer2) {
    if (m.dxTimer.enabled) m.game.OnFrame();
    if (timer1.Due(m.timer1)) m.game.OnTimer1();
    if (timer2.Due(m.timer2)) m.game.OnTimer2();
    // The fakes record every call; keep only what the checks read.
    m.surface.calls.clear();
    m.surface.texts.clear();
    m.sound.calls.clear();
  }

  // The walls that bullets have changed on the host changed the same way on
  // the joining machine.
  void ExpectWallsAgree(int frame) {
    const Game& h = hosting->game;
    const Game& j = joined->game;
    ASSERT_EQ(h.WallCount, j.WallCount) << "frame " << frame;
    for (std::size_t i = 0; i < static_cast<std::size_t>(h.WallCount); ++i) {
      ASSERT_EQ(h.Walls[i].Active, j.Walls[i].Active) << "wall " << i << " frame " << frame;
      ASSERT_EQ(h.Walls[i].WallType, j.Walls[i].WallType) << "wall " << i << " frame " << frame;
    }
  }

  // Each enemy that a position message corrected stands where the host had it
  // when it sent that message.
  void ExpectCorrectionsAgree(int frame) {
    for (const auto& [index, seen] : correctedThisFrame) {
      const TankSeen& sent = hostSentPositions.at(index);
      EXPECT_EQ(seen.X, sent.X) << "enemy " << index << " frame " << frame;
      EXPECT_EQ(seen.Y, sent.Y) << "enemy " << index << " frame " << frame;
      EXPECT_EQ(seen.Direction, sent.Direction) << "enemy " << index << " frame " << frame;
      ++corrections;
    }
    correctedThisFrame.clear();
  }

  // Any box but the host's notices is an error box.
  bool ErrorShown() const {
    return hosting->boxes.messages.size() > hostNotices || !joined->boxes.messages.empty();
  }

  std::string FirstError() const {
    if (hosting->boxes.messages.size() > hostNotices)
      return "host: " + hosting->boxes.messages[hostNotices].text;
    if (!joined->boxes.messages.empty()) return "joining: " + joined->boxes.messages[0].text;
    return {};
  }

  // Plays from the title screen until both machines show the results of the
  // first level, or the frames run out. Returns the frames played.
  int PlayFirstLevel(std::uint32_t hostSeed, std::uint32_t joiningSeed, int maxFrames) {
    PairedMachine& host = *hosting;
    PairedMachine& joining = *joined;
    WatchPositions();
    host.random.engine.Seed(hostSeed);
    joining.random.engine.Seed(joiningSeed);
    RandomPlayer hostPlayer(hostSeed * 7 + 1), joiningPlayer(joiningSeed * 7 + 1);
    // At 31 ms a frame: Timer1 every 5 s, Timer2 every second.
    TimerDriver hostTimer1{161}, hostTimer2{32}, joiningTimer1{161}, joiningTimer2{32};

    int frame = 0;
    for (; frame < maxFrames; ++frame) {
      const bool started = host.game.LevelIntro || host.game.Playing;
      // The host starts the game from its title screen with button 4.
      host.input.pressed = started ? hostPlayer.Next(LocalTank(host))
                                   : (frame % 2 ? MaskOf(TInputState::inButton4) : 0);
      joining.input.pressed = joining.game.Playing ? joiningPlayer.Next(LocalTank(joining)) : 0;

      Frame(host, hostTimer1, hostTimer2);
      pair.DeliverFrom(host);
      ExpectWallsAgree(frame);
      ExpectCorrectionsAgree(frame);
      Frame(joining, joiningTimer1, joiningTimer2);
      pair.DeliverFrom(joining);

      if (host.game.ResultsShown && joining.game.ResultsShown) break;
      if (ErrorShown()) break;
    }
    // Let the exchange of scores on the results screen run to its end.
    pair.DeliverAll();
    return frame;
  }
};

TEST_F(TwoMachines, PlayALevelAndAgreeOnWallsScoresAndCorrectedEnemies) {
  const int frames = PlayFirstLevel(8, 108, 8000);
  const Game& host = pair.host.game;
  const Game& joining = pair.joining.game;

  ASSERT_FALSE(ErrorShown()) << FirstError() << " at frame " << frames;
  ASSERT_TRUE(host.ResultsShown && joining.ResultsShown) << "no results after " << frames << " frames";
  EXPECT_GT(frames, 200);
  EXPECT_EQ(joining.CurrentLevel, host.CurrentLevel);
  EXPECT_EQ(joining.LevelsCompleted, 1);
  EXPECT_FALSE(host.StatsCarried);
  EXPECT_FALSE(joining.StatsCarried);
  // Each machine shows the other's scores on its results screen.
  EXPECT_EQ(host.PeerLevelScore, joining.LevelScore);
  EXPECT_EQ(host.PeerTotalScore, joining.TotalScore);
  EXPECT_EQ(joining.PeerLevelScore, host.LevelScore);
  EXPECT_EQ(joining.PeerTotalScore, host.TotalScore);
  EXPECT_GT(corrections, 0);
  EXPECT_GT(wallsFallen, 0);

  ASSERT_FALSE(pair.host.boxes.messages.empty());
  EXPECT_EQ(pair.host.boxes.messages[0].text, "Guest is ready!");
}

// When the host quits: at its title screen, or in the middle of a level.
struct LeaveMoment {
  const char* Name;
  int FramesPlayedBefore;  // by the first host and its joiner, from the title screen
};

void PrintTo(const LeaveMoment& moment, std::ostream* os) { *os << moment.Name; }

// The host quits, a third machine joins the machine that took over, and those
// two play as a host and its joiner.
class NewJoinerAfterHostLeft : public TwoMachines, public ::testing::WithParamInterface<LeaveMoment> {
protected:
  // Each machine's own window timers, whatever part it plays.
  struct Clock {
    TimerDriver timer1{161}, timer2{32};
  };
  std::map<const PairedMachine*, Clock> clocks;

  void SetUp() override {
    TwoMachines::SetUp();
    if (GetParam().FramesPlayedBefore > 0) {
      pair.host.game.OnKeyUp(VkF1);
      for (int i = 0; i < GetParam().FramesPlayedBefore; ++i) Step(0, 0);
      ASSERT_TRUE(pair.joining.game.Playing);
    }
    pair.HostLeaves();
    // The machine left behind plays on alone for a while.
    for (int i = 0; i < 40; ++i) Step(0, 0);
    PairedMachine& third = pair.NewcomerJoins("Third");
    StartUp(third);
    joined = &third;
    hosting = &pair.joining;
    hostNotices = 2;  // the leave and the join
  }

  static constexpr std::uint16_t VkF1 = 112;

  // One frame on each machine that plays, the host first, each followed by
  // the delivery of what it sent.
  void Step(TInputMask hostKeys, TInputMask joiningKeys) {
    hosting->input.pressed = hostKeys;
    Frame(*hosting, clocks[hosting].timer1, clocks[hosting].timer2);
    pair.DeliverFrom(*hosting);
    if (!pair.Other(*hosting)) return;
    joined->input.pressed = joiningKeys;
    Frame(*joined, clocks[joined].timer1, clocks[joined].timer2);
    pair.DeliverFrom(*joined);
  }

  // The new host presses F1 and both play once the intro has scrolled by.
  void StartNewGameOnTheHost() {
    hosting->game.OnKeyUp(VkF1);
    pair.DeliverFrom(*hosting);
    for (int i = 0; i < 400 && !(hosting->game.Playing && joined->game.Playing); ++i) Step(0, 0);
    ASSERT_TRUE(hosting->game.Playing && joined->game.Playing);
    ASSERT_FALSE(hosting->game.LevelIntro || joined->game.LevelIntro);
  }

  static std::string Where(const TTank& t) {
    return std::to_string(t.X) + "," + std::to_string(t.Y) + (t.Alive ? "" : " dead");
  }
};

TEST_P(NewJoinerAfterHostLeft, TheNewcomerTakesTheFreeSlotAndEachSteersItsOwnTankOnBothScreens) {
  Game& host = hosting->game;
  Game& joining = joined->game;
  ASSERT_EQ(host.LocalPlayer, 0) << "the host plays the host's slot";
  ASSERT_EQ(joining.LocalPlayer, 1);
  StartNewGameOnTheHost();

  // The newcomer drives up while the host stands, then both stand.
  for (int i = 0; i < 30; ++i) Step(0, MaskOf(TInputState::inUp));
  for (int i = 0; i < 2; ++i) Step(0, 0);
  const TTank& itsTankThere = joining.Tanks[1];
  EXPECT_EQ(Where(host.Tanks[1]), Where(itsTankThere));
  EXPECT_EQ(itsTankThere.X, Player1Start.X);
  EXPECT_LT(itsTankThere.Y, Player1Start.Y - 40) << "the newcomer's tank moved up on its own screen";
  EXPECT_EQ(Where(host.Tanks[0]), Where(joining.Tanks[0]));
  EXPECT_EQ(host.Tanks[0].X, Player0Start.X);
  EXPECT_EQ(host.Tanks[0].Y, Player0Start.Y);

  // The host drives up while the newcomer stands.
  for (int i = 0; i < 20; ++i) Step(MaskOf(TInputState::inUp), 0);
  for (int i = 0; i < 2; ++i) Step(0, 0);
  EXPECT_EQ(Where(host.Tanks[0]), Where(joining.Tanks[0]));
  EXPECT_EQ(host.Tanks[0].X, Player0Start.X);
  EXPECT_LT(host.Tanks[0].Y, Player0Start.Y - 20);
  EXPECT_EQ(Where(host.Tanks[1]), Where(joining.Tanks[1]));
  EXPECT_FALSE(ErrorShown()) << FirstError();
}

TEST_P(NewJoinerAfterHostLeft, BothCountTheSameTimeAndEnemiesWhileBothPlay) {
  Game& host = hosting->game;
  Game& joining = joined->game;
  StartNewGameOnTheHost();
  RandomPlayer hostPlayer(5), joiningPlayer(6);
  // About nine seconds of play, in which Timer1 brings the rest of the first wave.
  for (int frame = 0; frame < 290; ++frame) {
    Step(hostPlayer.Next(LocalTank(*hosting)), joiningPlayer.Next(LocalTank(*joined)));
    ASSERT_EQ(host.LevelTime, joining.LevelTime) << "frame " << frame;
    const auto toCome = [](const Game& g) {
      return std::vector<std::int32_t>{g.LeftSmall, g.LeftLarge, g.LeftBauta, g.LeftFast, g.LeftSmart};
    };
    ASSERT_EQ(toCome(host), toCome(joining)) << "frame " << frame;
    for (std::size_t i = 0; i < TankCount; ++i)
      ASSERT_EQ(host.Tanks[i].Alive, joining.Tanks[i].Alive) << "tank " << i << " frame " << frame;
  }
  EXPECT_EQ(host.LevelTime, 9);
  EXPECT_FALSE(ErrorShown()) << FirstError();
}

TEST_P(NewJoinerAfterHostLeft, PlayALevelAndAgreeAsAFirstHostAndItsJoinerDo) {
  StartNewGameOnTheHost();
  const int frames = PlayFirstLevel(1, 101, 8000);
  const Game& host = hosting->game;
  const Game& joining = joined->game;

  ASSERT_FALSE(ErrorShown()) << FirstError() << " at frame " << frames;
  ASSERT_TRUE(host.ResultsShown && joining.ResultsShown) << "no results after " << frames << " frames";
  EXPECT_EQ(joining.CurrentLevel, host.CurrentLevel);
  EXPECT_EQ(joining.LevelTime, host.LevelTime);
  EXPECT_EQ(host.PeerLevelScore, joining.LevelScore);
  EXPECT_EQ(host.PeerTotalScore, joining.TotalScore);
  EXPECT_EQ(joining.PeerLevelScore, host.LevelScore);
  EXPECT_EQ(joining.PeerTotalScore, host.TotalScore);
  EXPECT_GT(corrections, 0);

  ASSERT_EQ(hosting->boxes.messages.size(), 2u);
  EXPECT_EQ(hosting->boxes.messages[0].text, "Host left the game...");
  EXPECT_EQ(hosting->boxes.messages[1].text, "Third is ready!");
}

INSTANTIATE_TEST_SUITE_P(, NewJoinerAfterHostLeft,
                         ::testing::Values(LeaveMoment{"AtTheTitleScreen", 0}, LeaveMoment{"DuringALevel", 300}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace fortwar::testing
