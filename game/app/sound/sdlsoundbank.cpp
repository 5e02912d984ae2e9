#include "game/app/sound/sdlsoundbank.h"

#include <SDL.h>

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <string_view>

#include "assets/assetpaths.h"

namespace fortwar {

namespace {

// The readers look only inside the span they are given; one too short reads as
// zero or as no tag, though the reader checks every size before it reads.
std::uint32_t Le32(std::span<const std::uint8_t> p) {
  if (p.size() < 4) return 0;
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Le16(std::span<const std::uint8_t> p) {
  if (p.size() < 2) return 0;
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

bool IsTag(std::span<const std::uint8_t> p, std::string_view tag) {
  return p.size() >= tag.size() && std::equal(tag.begin(), tag.end(), p.begin());
}

void MixCallback(void* mixer, Uint8* stream, int bytes) {
  static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

}  // namespace

std::optional<WaveSource> ReadWave(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t HeaderSize = 12, ChunkHeaderSize = 8, FormatSize = 16;
  if (bytes.size() < HeaderSize || !IsTag(bytes, "RIFF") || !IsTag(bytes.subspan(8), "WAVE")) {
    return std::nullopt;
  }
  bool formatSeen = false;
  WaveSource wave;
  // What is left of the file shrinks chunk by chunk, so no position can pass its end.
  std::span<const std::uint8_t> rest = bytes.subspan(HeaderSize);
  while (rest.size() >= ChunkHeaderSize) {
    const std::span<const std::uint8_t> body = rest.subspan(ChunkHeaderSize);
    const std::size_t size = Le32(rest.subspan(4));
    if (IsTag(rest, "fmt ")) {
      if (size < FormatSize || body.size() < FormatSize) return std::nullopt;
      const bool pcm8Mono = Le16(body) == 1 && Le16(body.subspan(2)) == 1 &&
                            Le16(body.subspan(12)) == 1 && Le16(body.subspan(14)) == 8;
      const std::uint32_t rate = Le32(body.subspan(4));
      if (!pcm8Mono || rate == 0 || rate > 1000000) return std::nullopt;
      wave.Rate = static_cast<int>(rate);
      formatSeen = true;
    } else if (IsTag(rest, "data")) {
      if (!formatSeen) return std::nullopt;
      // A writer that left a wrong size behind: keep what is there.
      const std::span<const std::uint8_t> samples = body.first(std::min(size, body.size()));
      wave.Samples.assign(samples.begin(), samples.end());
      return wave;
    }
    if (size > body.size()) break;
    // Chunks are padded to an even size; a file may end without the last pad byte.
    rest = body.subspan(std::min(size + (size & 1), body.size()));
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
