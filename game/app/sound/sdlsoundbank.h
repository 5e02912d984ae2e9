#pragma once
// The sound list on SDL2 audio: the 13 sounds from the program's resources, mixed by our
// Mixer in the audio callback. Without a device every call does nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "game/app/sound/mixer.h"
#include "game/core/isoundbank.h"

namespace fortwar {

// An 8-bit mono PCM RIFF WAVE; anything else gives nullopt.
std::optional<WaveSource> ReadWave(std::span<const std::uint8_t> bytes);

class SdlSoundBank final : public ISoundBank {
public:
  enum class TDevice { Open, None };

  // Open tries the default device (SDL_AUDIODRIVER chooses the driver); None stays silent.
  explicit SdlSoundBank(TDevice device = TDevice::Open);
  ~SdlSoundBank();
  SdlSoundBank(const SdlSoundBank&) = delete;
  SdlSoundBank& operator=(const SdlSoundBank&) = delete;

  bool HasDevice() const { return Device != 0; }

  void SetFrequency(int sound, int hertz) override;
  void SetPan(int sound, int pan) override;
  void SetVolume(int sound, int volume) override;
  void SetLooped(int sound, bool looped) override;
  void Play(int sound) override;
  void Stop(int sound) override;

  int VoiceCount(int sound) const;  // 0 without a device

  static constexpr int OutputRate = 44100;

private:
  class Lock;
  bool OpenDevice();
  void LoadSounds();

  std::unique_ptr<Mixer> SoundMixer;  // shared with the audio callback while the device is open
  std::uint32_t Device = 0;       // SDL_AudioDeviceID, 0 when none
  bool AudioInitialised = false;
};

}  // namespace fortwar
