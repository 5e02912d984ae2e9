#include "game/app/soundbank.h"

#include <SDL.h>

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "assets/assetpaths.h"

namespace fortwar {

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

bool IsTag(const std::uint8_t* p, std::string_view tag) { return std::memcmp(p, tag.data(), 4) == 0; }

void MixCallback(void* mixer, Uint8* stream, int bytes) {
  static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

}  // namespace

std::optional<WaveSource> ReadWave(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !IsTag(bytes.data(), "RIFF") || !IsTag(bytes.data() + 8, "WAVE")) {
    return std::nullopt;
  }
  bool formatSeen = false;
  WaveSource wave;
  std::size_t at = 12;
  while (bytes.size() - at >= 8) {
    const std::uint8_t* chunk = bytes.data() + at;
    const std::size_t available = bytes.size() - at - 8;
    const std::size_t size = Le32(chunk + 4);
    if (IsTag(chunk, "fmt ")) {
      if (size < 16 || available < 16) return std::nullopt;
      const std::uint8_t* f = chunk + 8;
      const bool pcm8Mono = Le16(f) == 1 && Le16(f + 2) == 1 && Le16(f + 12) == 1 && Le16(f + 14) == 8;
      const std::uint32_t rate = Le32(f + 4);
      if (!pcm8Mono || rate == 0 || rate > 1000000) return std::nullopt;
      wave.Rate = static_cast<int>(rate);
      formatSeen = true;
    } else if (IsTag(chunk, "data")) {
      if (!formatSeen) return std::nullopt;
      // A writer that left a wrong size behind: keep what is there.
      const std::uint8_t* data = chunk + 8;
      wave.Samples.assign(data, data + std::min(size, available));
      return wave;
    }
    if (size > available) break;
    at += 8 + size + (size & 1);  // chunks are padded to an even size
  }
  return std::nullopt;
}

// Keeps the audio callback out while the mixer changes.
class SdlSoundBank::Lock {
public:
  explicit Lock(std::uint32_t device) : Device(device) { SDL_LockAudioDevice(Device); }
  ~Lock() { SDL_UnlockAudioDevice(Device); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

private:
  std::uint32_t Device;
};

SdlSoundBank::SdlSoundBank(TDevice device) {
  if (device == TDevice::None) return;
  // Ctrl+C belongs to Qt.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  AudioInitialised = true;
  SoundMixer = std::make_unique<Mixer>(OutputRate);
  LoadSounds();
  if (!OpenDevice()) {
    // No sound for this run, and nobody is told.
    SoundMixer.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    AudioInitialised = false;
    return;
  }
  SDL_PauseAudioDevice(Device, 0);
}

SdlSoundBank::~SdlSoundBank() {
  if (Device != 0) SDL_CloseAudioDevice(Device);  // waits for a running callback
  if (AudioInitialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundBank::OpenDevice() {
  SDL_AudioSpec wanted{};
  wanted.freq = OutputRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;  // about 23 ms: short enough for a shot to sound with its frame
  wanted.callback = MixCallback;
  wanted.userdata = SoundMixer.get();
  SDL_AudioSpec obtained{};
  Device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  return Device != 0;
}

void SdlSoundBank::LoadSounds() {
  for (const SoundInfo& info : fortwar::Sounds) {
    SoundMixer->SetLooped(info.Index, info.Looped);
    QFile file(SoundResourcePath(info.Index));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = file.readAll();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    // A bad file plays as silence.
    if (auto wave = ReadWave({data, static_cast<std::size_t>(bytes.size())})) {
      SoundMixer->SetSource(info.Index, std::move(*wave));
    }
  }
}

void SdlSoundBank::SetFrequency(int sound, int hertz) {
  if (Device == 0) return;
  Lock lock(Device);
  SoundMixer->SetFrequency(sound, hertz);
}

void SdlSoundBank::SetPan(int sound, int pan) {
  if (Device == 0) return;
  Lock lock(Device);
  SoundMixer->SetPan(sound, pan);
}

void SdlSoundBank::SetVolume(int sound, int volume) {
  if (Device == 0) return;
  Lock lock(Device);
  SoundMixer->SetVolume(sound, volume);
}

void SdlSoundBank::SetLooped(int sound, bool looped) {
  if (Device == 0) return;
  Lock lock(Device);
  SoundMixer->SetLooped(sound, looped);
}

void SdlSoundBank::Play(int sound) {
  if (Device == 0) return;
  Lock lock(Device);
  SoundMixer->Play(sound);
}

void SdlSoundBank::Stop(int sound) {
  if (Device == 0) return;
  Lock lock(Device);
  SoundMixer->Stop(sound);
}

int SdlSoundBank::VoiceCount(int sound) const {
  if (Device == 0) return 0;
  Lock lock(Device);
  return SoundMixer->VoiceCount(sound);
}

}  // namespace fortwar
