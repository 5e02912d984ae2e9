#include "game/app/sound/mixer.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/casenames.h"

namespace fortwar {
namespace {

constexpr int OutputRate = 8000;
constexpr int Loop = snd::Liten;  // made looped by the fixture
constexpr int Shot = snd::Skott;

// A constant wave: every sample at `level` (128 is silence).
WaveSource Flat(std::uint8_t level, std::size_t length = 4000, int rate = OutputRate) {
  return {std::vector<std::uint8_t>(length, level), rate};
}

// Sample k is k: the position shows in the output.
WaveSource Ramp(int rate) {
  WaveSource wave{std::vector<std::uint8_t>(256), rate};
  for (int k = 0; k < 256; ++k) wave.Samples[k] = static_cast<std::uint8_t>(k);
  return wave;
}

// Output of one voice of a sample at `level`, at full gain.
double LevelOf(std::uint8_t level) { return (level - 128) / 128.0 * Mixer::FullScale; }

class MixerTest : public ::testing::Test {
protected:
  MixerTest() { mixer.SetLooped(Loop, true); }

  std::vector<std::int16_t> Render(int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, -1);
    mixer.Mix(out.data(), frames);
    return out;
  }
  // Left and right of the last of `frames` mixed frames.
  std::pair<double, double> LastFrame(int frames = 4) {
    const auto out = Render(frames);
    return {out[out.size() - 2], out[out.size() - 1]};
  }

  Mixer mixer{OutputRate};
};

TEST_F(MixerTest, OneShotsOverlapAndSum) {
  mixer.SetSource(Shot, Flat(160));
  mixer.Play(Shot);
  const auto [single, singleRight] = LastFrame();
  mixer.Play(Shot);
  EXPECT_EQ(mixer.VoiceCount(Shot), 2);
  const auto [both, bothRight] = LastFrame();
  EXPECT_NEAR(single, LevelOf(160), 1.0);
  EXPECT_NEAR(both, 2 * LevelOf(160), 1.0);
  EXPECT_NEAR(bothRight, both, 0.5);
}

TEST_F(MixerTest, FinishedVoiceEndsAndIsReused) {
  mixer.SetSource(Shot, Flat(200, 100));
  mixer.Play(Shot);
  const auto out = Render(150);
  EXPECT_EQ(mixer.VoiceCount(Shot), 0);
  EXPECT_NEAR(out[2 * 50], LevelOf(200), 1.0);
  EXPECT_EQ(out[2 * 120], 0);
  mixer.Play(Shot);
  EXPECT_EQ(mixer.VoiceCount(Shot), 1);
}

TEST_F(MixerTest, ManyVoicesAreBoundedAndClip) {
  mixer.SetSource(Shot, Flat(255));
  for (int i = 0; i < 100; ++i) mixer.Play(Shot);
  EXPECT_EQ(mixer.VoiceCount(Shot), Mixer::MaxVoicesPerSound);
  EXPECT_EQ(LastFrame(), std::make_pair(32767.0, 32767.0));
  mixer.Stop(Shot);
  mixer.SetSource(snd::Explosion, Flat(0));
  for (int i = 0; i < 3; ++i) mixer.Play(snd::Explosion);
  EXPECT_EQ(LastFrame(), std::make_pair(-32768.0, -32768.0));
}

TEST_F(MixerTest, LoopRestartsAndWraps) {
  mixer.SetSource(Loop, Flat(140, 300, OutputRate / 2));
  mixer.Play(Loop);
  Render(100);
  EXPECT_DOUBLE_EQ(mixer.LoopPosition(Loop), 50.0);
  mixer.Play(Loop);
  EXPECT_EQ(mixer.VoiceCount(Loop), 1);
  EXPECT_DOUBLE_EQ(mixer.LoopPosition(Loop), 0.0);
  Render(1500);  // more than one mixing chunk, past the end twice
  EXPECT_DOUBLE_EQ(mixer.LoopPosition(Loop), 150.0);
  mixer.SetFrequency(Loop, OutputRate);  // the running loop speeds up at once
  Render(10);
  EXPECT_DOUBLE_EQ(mixer.LoopPosition(Loop), 160.0);
}

TEST_F(MixerTest, LoopLetGoPlaysToItsEnd) {
  mixer.SetSource(Loop, Flat(140, 50));
  mixer.Play(Loop);
  Render(30);
  mixer.SetLooped(Loop, false);
  EXPECT_EQ(mixer.LoopPosition(Loop), -1.0);
  EXPECT_EQ(mixer.VoiceCount(Loop), 1);
  Render(30);
  EXPECT_EQ(mixer.VoiceCount(Loop), 0);
}

TEST_F(MixerTest, StopSilencesEveryVoiceOfTheSound) {
  mixer.SetSource(Loop, Flat(150));
  mixer.SetSource(Shot, Flat(170));
  mixer.Play(Loop);
  mixer.Play(Shot);
  mixer.Play(Shot);
  mixer.Stop(Shot);
  EXPECT_EQ(mixer.VoiceCount(Shot), 0);
  EXPECT_NEAR(LastFrame().first, LevelOf(150), 1.0);
  mixer.Stop(Loop);
  EXPECT_EQ(mixer.LoopPosition(Loop), -1.0);
  for (std::int16_t sample : Render(64)) EXPECT_EQ(sample, 0);
}

struct StepCase {
  int Frequency;
  double Step;  // recorded samples per output frame
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.Frequency << " Hz: step " << c.Step; }

class MixerStepTest : public MixerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MixerStepTest, VoiceStepsAtFrequencyOverOutputRate) {
  mixer.SetSource(Shot, Ramp(OutputRate / 2));
  mixer.SetFrequency(Shot, GetParam().Frequency);
  mixer.Play(Shot);
  const auto out = Render(100);
  for (int n = 0; n < 100; ++n) {
    const double expected = (n * GetParam().Step - 128) / 128.0 * Mixer::FullScale;
    ASSERT_NEAR(out[2 * n], expected, 1.0) << "frame " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Frequencies, MixerStepTest,
                         ::testing::Values(StepCase{0, 0.5}, StepCase{OutputRate / 2, 0.5},
                                           StepCase{OutputRate, 1.0}, StepCase{OutputRate / 4, 0.25},
                                           StepCase{OutputRate * 2, 2.0}),
                         [](const auto& info) { return "At" + std::to_string(info.param.Frequency) + "Hz"; });

struct GainCase {
  std::string Name;
  std::function<void(Mixer&, int)> Apply;
  double Left, Right;  // amplitude factors
};

void PrintTo(const GainCase& c, std::ostream* os) { *os << c.Name; }

class MixerGainTest : public MixerTest, public ::testing::WithParamInterface<GainCase> {};

// The loop follows a change at once, a playing one-shot keeps its start settings,
// and the next one-shot starts with the new ones.
TEST_P(MixerGainTest, LoopFollowsOneShotKeepsItsStart) {
  const GainCase& c = GetParam();
  mixer.SetSource(Loop, Flat(192));
  mixer.SetSource(Shot, Flat(160));
  mixer.Play(Loop);
  mixer.Play(Shot);
  c.Apply(mixer, Loop);
  c.Apply(mixer, Shot);
  const auto [left, right] = LastFrame();
  EXPECT_NEAR(left, LevelOf(192) * c.Left + LevelOf(160), 1.5);
  EXPECT_NEAR(right, LevelOf(192) * c.Right + LevelOf(160), 1.5);
  mixer.Play(Shot);
  const auto [left2, right2] = LastFrame();
  EXPECT_NEAR(left2, (LevelOf(192) + LevelOf(160)) * c.Left + LevelOf(160), 1.5);
  EXPECT_NEAR(right2, (LevelOf(192) + LevelOf(160)) * c.Right + LevelOf(160), 1.5);
}

const double Db10 = std::pow(10.0, -0.5);
INSTANTIATE_TEST_SUITE_P(
    Settings, MixerGainTest,
    ::testing::Values(
        GainCase{"Volume2000", [](Mixer& m, int s) { m.SetVolume(s, -2000); }, 0.1, 0.1},
        GainCase{"Volume1000", [](Mixer& m, int s) { m.SetVolume(s, -1000); }, Db10, Db10},
        GainCase{"VolumeAboveFull", [](Mixer& m, int s) { m.SetVolume(s, 500); }, 1.0, 1.0},
        GainCase{"PanFullRight", [](Mixer& m, int s) { m.SetPan(s, 10000); }, 1e-5, 1.0},
        GainCase{"PanLeft500", [](Mixer& m, int s) { m.SetPan(s, -500); }, 1.0,
                 std::pow(10.0, -0.25)},
        GainCase{"PanAndVolume",
                 [](Mixer& m, int s) {
                   m.SetPan(s, 1000);
                   m.SetVolume(s, -1000);
                 },
                 0.1, Db10}),
    [](const auto& info) { return info.param.Name; });

class MixerIndexTest : public MixerTest, public ::testing::WithParamInterface<int> {};

TEST_P(MixerIndexTest, OutsideTheListIsIgnored) {
  const int bad = GetParam();
  mixer.SetSource(bad, Flat(255));
  mixer.SetLooped(bad, true);
  mixer.SetFrequency(bad, 1000);
  mixer.SetPan(bad, 100);
  mixer.SetVolume(bad, -100);
  mixer.Play(bad);
  mixer.Stop(bad);
  mixer.Play(bad);
  EXPECT_EQ(mixer.VoiceCount(bad), 0);
  EXPECT_EQ(mixer.LoopPosition(bad), -1.0);
  for (std::int16_t sample : Render(16)) EXPECT_EQ(sample, 0);
}

INSTANTIATE_TEST_SUITE_P(Indices, MixerIndexTest, ::testing::Values(-1, SoundCount, 1000, INT_MIN, INT_MAX),
                         [](const auto& info) { return "Index" + casenames::Number(info.param); });

// Plays told apart by their volume: what is left playing shows in the sum.
constexpr int Loud = 0, Quiet = -4000, Silent = -10000;
constexpr double LoudGain = 1.0, QuietGain = 0.01, SilentGain = 1e-5;
constexpr int FloodPlays = 50000;
constexpr std::array<int, 4> Taunts{snd::Iamdead, snd::denvilljagha, snd::thankyou, snd::watchhouse};
// One-shots enough to fill the pool without meeting a sound's bound; Explosion left out.
constexpr std::array<int, 10> Others{Shot,          snd::Ricochet,  snd::Hard,     snd::Litensprangs,
                                     snd::Fanfar,   snd::SweepDown, snd::Iamdead,  snd::denvilljagha,
                                     snd::thankyou, snd::watchhouse};
static_assert(Others.size() * Mixer::MaxVoicesPerSound > Mixer::MaxVoices);

void PlayAt(Mixer& m, int sound, int volume, int times = 1) {
  m.SetVolume(sound, volume);
  for (int i = 0; i < times; ++i) m.Play(sound);
}

// `plays` plays taken in turn by `sounds`.
void Spread(Mixer& m, std::span<const int> sounds, int volume, int plays) {
  for (int sound : sounds) m.SetVolume(sound, volume);
  for (int i = 0; i < plays; ++i) m.Play(sounds[static_cast<std::size_t>(i) % sounds.size()]);
}

void Advance(Mixer& m, int frames) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
  m.Mix(out.data(), frames);
}

struct BoundCase {
  std::string Name;
  std::function<void(Mixer&)> Plays;
  int Sound;        // whose voices are counted
  int SoundVoices;  // its voices still playing
  int AllVoices;    // voices of every sound still playing
  double Gain;      // sum of the gains still playing
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.Name; }

class MixerBoundTest : public MixerTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(MixerBoundTest, VoicesAreBoundedAndTheOldestGivesWay) {
  const BoundCase& c = GetParam();
  for (int sound = 0; sound < SoundCount; ++sound) mixer.SetSource(sound, Flat(160));
  c.Plays(mixer);
  int all = 0;
  for (int sound = 0; sound < SoundCount; ++sound) all += mixer.VoiceCount(sound);
  EXPECT_EQ(mixer.VoiceCount(c.Sound), c.SoundVoices);
  EXPECT_EQ(all, c.AllVoices);
  const auto [left, right] = LastFrame();
  EXPECT_NEAR(left, LevelOf(160) * c.Gain, 2.0);
  EXPECT_NEAR(right, LevelOf(160) * c.Gain, 2.0);
}

constexpr int PerSound = Mixer::MaxVoicesPerSound;
INSTANTIATE_TEST_SUITE_P(
    Floods, MixerBoundTest,
    ::testing::Values(
        BoundCase{"OldestOfTheSoundGivesWay",
                  [](Mixer& m) {
                    PlayAt(m, Shot, Loud);
                    PlayAt(m, Shot, Quiet, PerSound);
                  },
                  Shot, PerSound, PerSound, PerSound * QuietGain},
        // The first quiet play reuses the first, finished voice: the loud one is older.
        BoundCase{"OldestByPlayNotByPlace",
                  [](Mixer& m) {
                    PlayAt(m, Shot, Quiet);
                    Advance(m, 2000);
                    PlayAt(m, Shot, Loud);
                    Advance(m, 2500);
                    PlayAt(m, Shot, Quiet, PerSound);
                  },
                  Shot, PerSound, PerSound, PerSound * QuietGain},
        BoundCase{"OldestOfAllGivesWay",
                  [](Mixer& m) {
                    PlayAt(m, snd::Explosion, Loud);
                    Spread(m, Others, Quiet, Mixer::MaxVoices);
                  },
                  snd::Explosion, 0, Mixer::MaxVoices, Mixer::MaxVoices * QuietGain},
        BoundCase{"LoopKeptWhenAllAreTaken",
                  [](Mixer& m) {
                    PlayAt(m, Loop, Loud);
                    Spread(m, Others, Quiet, Mixer::MaxVoices);
                  },
                  Loop, 1, Mixer::MaxVoices, LoudGain + (Mixer::MaxVoices - 1) * QuietGain},
        BoundCase{"FloodSoundsTheLatestPlays",
                  [](Mixer& m) {
                    PlayAt(m, snd::Iamdead, Silent, FloodPlays);
                    PlayAt(m, snd::Iamdead, Quiet, PerSound);
                  },
                  snd::Iamdead, PerSound, PerSound, PerSound * QuietGain},
        BoundCase{"FloodOfEveryTauntSoundsTheLatestPlays",
                  [](Mixer& m) {
                    Spread(m, Taunts, Silent, FloodPlays);
                    Spread(m, Taunts, Quiet, 4 * PerSound);
                  },
                  snd::thankyou, PerSound, 4 * PerSound, 4 * PerSound * QuietGain},
        BoundCase{"ShotOutlastsATauntFlood",
                  [](Mixer& m) {
                    PlayAt(m, Shot, Loud);
                    Spread(m, Taunts, Silent, FloodPlays);
                  },
                  Shot, 1, 1 + 4 * PerSound, LoudGain + 4 * PerSound * SilentGain}),
    [](const auto& info) { return info.param.Name; });

TEST_F(MixerTest, SoundWithoutWaveStaysSilent) {
  mixer.SetSource(Shot, WaveSource{});
  mixer.SetSource(Loop, Flat(200, 100, 0));  // no rate: unusable
  mixer.Play(Shot);
  mixer.Play(Loop);
  EXPECT_EQ(mixer.VoiceCount(Shot) + mixer.VoiceCount(Loop), 0);
  for (std::int16_t sample : Render(16)) EXPECT_EQ(sample, 0);
}

}  // namespace
}  // namespace fortwar
