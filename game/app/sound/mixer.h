#pragma once
// Our own mixer for the sound list: 8-bit mono sources played as voices with their own
// frequency, pan and volume, summed into interleaved stereo 16-bit output. Not thread-safe:
// the owner serialises calls with the audio callback that calls Mix.
#include <array>
#include <cstdint>
#include <vector>

#include "game/core/assets.h"

namespace fortwar {

struct WaveSource {
  std::vector<std::uint8_t> Samples;  // unsigned, 128 is silence
  int Rate = 0;                       // recorded samples per second
};

class Mixer {
public:
  // Output amplitude of a full-scale source sample at full gain; the rest is headroom.
  static constexpr float FullScale = 32767.0f * 0.7f;
  static constexpr int MinFrequency = 100, MaxFrequency = 200000;
  // Twelve tanks, one bullet each, can all fire within one 0.3 s shot; some to spare.
  static constexpr int MaxVoicesPerSound = 16;
  // The four taunts at their bound leave room for a busy moment's ~40 voices and the loops.
  static constexpr int MaxVoices = 128;

  explicit Mixer(int outputRate);

  // Replaces a sound's wave; its voices stop. An empty wave plays as silence.
  void SetSource(int sound, WaveSource source);

  void SetFrequency(int sound, int hertz);  // 0 = the recorded rate
  void SetPan(int sound, int pan);
  void SetVolume(int sound, int volume);
  void SetLooped(int sound, bool looped);
  void Play(int sound);
  void Stop(int sound);

  void Mix(std::int16_t* stereoOut, int frames);

  // Read-only views for tests and diagnostics.
  int VoiceCount(int sound) const;  // voices of the sound still playing
  // Source position (in recorded samples) of the sound's loop voice, or -1 without one.
  double LoopPosition(int sound) const;

private:
  struct Settings {
    int Frequency = 0, Pan = 0, Volume = 0;
    bool Looped = false;
  };
  // What a voice needs per sample, worked out once from the settings.
  struct Rendering {
    double Step = 0.0;  // source samples per output frame
    float GainLeft = 1.0f, GainRight = 1.0f;
  };
  struct Voice {
    int Sound = -1;  // -1: free
    double Position = 0.0;
    bool Loops = false;
    std::uint64_t Started = 0;  // play order: the smallest is the oldest
    Rendering Render;
  };

  static bool Valid(int sound) { return sound >= 0 && sound < SoundCount; }
  Rendering RenderingOf(int sound) const;
  void RefreshLoopVoice(int sound);
  int VoiceForPlay(int sound) const;
  void MixVoice(Voice& voice, float* accumulator, int frames);

  static constexpr int ChunkFrames = 512;

  int OutputRate;
  std::array<WaveSource, SoundCount> Sources;
  std::array<Settings, SoundCount> SoundSettings{};
  std::array<int, SoundCount> LoopVoice;  // index into Voices, -1 when none
  std::array<Voice, MaxVoices> Voices{};  // fixed: a flood of plays costs Mix no more than a full pool
  std::uint64_t PlaysStarted = 0;
  std::array<float, ChunkFrames * 2> Accumulator{};
};

}  // namespace fortwar
