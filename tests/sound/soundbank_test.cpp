#include "game/app/sound/sdlsoundbank.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace fortwar {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : Name(name) {
    if (const char* old = std::getenv(name)) Old = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (Old) setenv(Name.c_str(), Old->c_str(), 1);
    else unsetenv(Name.c_str());
  }

private:
  std::string Name;
  std::optional<std::string> Old;
};

TEST(SdlSoundBankTest, DummyDriverPlaysEverySound) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  SdlSoundBank bank;
  ASSERT_TRUE(bank.HasDevice());
  // Looped, a sound keeps exactly one voice while it lasts: proof its wave loaded.
  for (int sound = 0; sound < SoundCount; ++sound) {
    bank.SetLooped(sound, true);
    bank.SetFrequency(sound, 11025);
    bank.SetPan(sound, -3000);
    bank.SetVolume(sound, -500);
    bank.Play(sound);
    bank.Play(sound);
    EXPECT_EQ(bank.VoiceCount(sound), 1) << "sound " << sound;
    bank.Stop(sound);
    EXPECT_EQ(bank.VoiceCount(sound), 0) << "sound " << sound;
  }
}

TEST(SdlSoundBankTest, DummyDriverKeepsTheListsLoopFlags) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  SdlSoundBank bank;
  ASSERT_TRUE(bank.HasDevice());
  bank.Play(snd::Liten);
  bank.Play(snd::Liten);
  EXPECT_EQ(bank.VoiceCount(snd::Liten), 1);
  bank.Play(snd::Skott);
  bank.Play(snd::Skott);
  bank.Stop(snd::Skott);
  EXPECT_EQ(bank.VoiceCount(snd::Skott), 0);
  bank.Play(-1);
  bank.Play(SoundCount);
  EXPECT_EQ(bank.VoiceCount(SoundCount), 0);
}

struct SilentCase {
  std::string Name;
  std::function<std::unique_ptr<SdlSoundBank>()> Make;
};

void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.Name; }

class SilentSoundBankTest : public ::testing::TestWithParam<SilentCase> {};

TEST_P(SilentSoundBankTest, EveryCallDoesNothing) {
  const std::unique_ptr<SdlSoundBank> bank = GetParam().Make();
  EXPECT_FALSE(bank->HasDevice());
  for (int sound = -1; sound <= SoundCount; ++sound) {
    bank->SetFrequency(sound, 22000);
    bank->SetPan(sound, 5000);
    bank->SetVolume(sound, -1000);
    bank->SetLooped(sound, true);
    bank->Play(sound);
    EXPECT_EQ(bank->VoiceCount(sound), 0);
    bank->Stop(sound);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SilentSoundBankTest,
    ::testing::Values(
        SilentCase{"NoDevice",
                   [] { return std::make_unique<SdlSoundBank>(SdlSoundBank::TDevice::None); }},
        SilentCase{"UnknownDriver",
                   [] {
                     ScopedEnv driver("SDL_AUDIODRIVER", "nonexistent");
                     return std::make_unique<SdlSoundBank>();
                   }}),
    [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace fortwar
