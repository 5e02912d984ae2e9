#include "game/app/sound/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace fortwar {

namespace {

// Hundredths of a decibel of attenuation to an amplitude factor.
float GainOf(int hundredthsOfDb) {
  return static_cast<float>(std::pow(10.0, hundredthsOfDb / 2000.0));
}

}  // namespace

Mixer::Mixer(int outputRate) : OutputRate(std::max(outputRate, 1)) {
  LoopVoice.fill(-1);
}

void Mixer::SetSource(int sound, WaveSource source) {
  if (!Valid(sound)) return;
  Stop(sound);
  if (source.Rate <= 0) source.Samples.clear();
  Sources[sound] = std::move(source);
}

void Mixer::SetFrequency(int sound, int hertz) {
  if (!Valid(sound)) return;
  // Outside the range a device can play, the position would run backwards or race.
  if (hertz != 0) hertz = std::clamp(hertz, MinFrequency, MaxFrequency);
  SoundSettings[sound].Frequency = hertz;
  RefreshLoopVoice(sound);
}

void Mixer::SetPan(int sound, int pan) {
  if (!Valid(sound)) return;
  SoundSettings[sound].Pan = std::clamp(pan, -10000, 10000);
  RefreshLoopVoice(sound);
}

void Mixer::SetVolume(int sound, int volume) {
  if (!Valid(sound)) return;
  SoundSettings[sound].Volume = std::clamp(volume, -10000, 0);
  RefreshLoopVoice(sound);
}

void Mixer::SetLooped(int sound, bool looped) {
  if (!Valid(sound)) return;
  SoundSettings[sound].Looped = looped;
  // A running loop is let go: it plays to its end with the settings it has now.
  if (!looped && LoopVoice[sound] >= 0) {
    Voices[LoopVoice[sound]].Loops = false;
    LoopVoice[sound] = -1;
  }
}

void Mixer::Play(int sound) {
  if (!Valid(sound) || Sources[sound].Samples.empty()) return;
  const bool looped = SoundSettings[sound].Looped;
  int index = looped ? LoopVoice[sound] : -1;
  if (index < 0) index = VoiceForPlay(sound);
  Voice& voice = Voices[index];
  voice.Sound = sound;
  voice.Position = 0.0;
  voice.Loops = looped;
  voice.Started = ++PlaysStarted;
  voice.Render = RenderingOf(sound);
  if (looped) LoopVoice[sound] = index;
}

void Mixer::Stop(int sound) {
  if (!Valid(sound)) return;
  for (Voice& voice : Voices) {
    if (voice.Sound == sound) voice.Sound = -1;
  }
  LoopVoice[sound] = -1;
}

void Mixer::Mix(std::int16_t* stereoOut, int frames) {
  if (stereoOut == nullptr) return;
  while (frames > 0) {
    const int chunk = std::min(frames, ChunkFrames);
    std::fill_n(Accumulator.begin(), chunk * 2, 0.0f);
    for (Voice& voice : Voices) {
      if (voice.Sound >= 0) MixVoice(voice, Accumulator.data(), chunk);
    }
    for (int i = 0; i < chunk * 2; ++i) {
      const float scaled = std::clamp(Accumulator[i] * FullScale, -32768.0f, 32767.0f);
      stereoOut[i] = static_cast<std::int16_t>(std::lrint(scaled));
    }
    stereoOut += chunk * 2;
    frames -= chunk;
  }
}

int Mixer::VoiceCount(int sound) const {
  if (!Valid(sound)) return 0;
  return static_cast<int>(std::count_if(Voices.begin(), Voices.end(),
                                        [sound](const Voice& v) { return v.Sound == sound; }));
}

double Mixer::LoopPosition(int sound) const {
  if (!Valid(sound) || LoopVoice[sound] < 0) return -1.0;
  return Voices[LoopVoice[sound]].Position;
}

Mixer::Rendering Mixer::RenderingOf(int sound) const {
  const Settings& s = SoundSettings[sound];
  const int hertz = s.Frequency != 0 ? s.Frequency : Sources[sound].Rate;
  const float gain = GainOf(s.Volume);
  Rendering r;
  r.Step = static_cast<double>(hertz) / OutputRate;
  // A positive pan softens the left channel, a negative one the right.
  r.GainLeft = gain * (s.Pan > 0 ? GainOf(-s.Pan) : 1.0f);
  r.GainRight = gain * (s.Pan < 0 ? GainOf(s.Pan) : 1.0f);
  return r;
}

void Mixer::RefreshLoopVoice(int sound) {
  if (LoopVoice[sound] >= 0) Voices[LoopVoice[sound]].Render = RenderingOf(sound);
}

// A free voice, unless the sound has its fill: then its oldest voice, and with no voice
// free the oldest of all. A loop voice is never taken: with more voices than sounds, a full
// pool always holds a one-shot.
static_assert(Mixer::MaxVoices > SoundCount);
int Mixer::VoiceForPlay(int sound) const {
  int free = -1, oldestOwn = -1, oldest = -1, own = 0;
  const auto older = [this](int i, int than) { return than < 0 || Voices[i].Started < Voices[than].Started; };
  for (int i = 0; i < MaxVoices; ++i) {
    const Voice& voice = Voices[i];
    if (voice.Sound < 0) {
      if (free < 0) free = i;
      continue;
    }
    if (voice.Loops) continue;
    if (voice.Sound == sound) {
      ++own;
      if (older(i, oldestOwn)) oldestOwn = i;
    }
    if (older(i, oldest)) oldest = i;
  }
  if (own >= MaxVoicesPerSound) return oldestOwn;
  return free >= 0 ? free : oldest;
}

void Mixer::MixVoice(Voice& voice, float* accumulator, int frames) {
  const std::vector<std::uint8_t>& samples = Sources[voice.Sound].Samples;
  const double length = static_cast<double>(samples.size());
  const auto [step, left, right] = voice.Render;
  double position = voice.Position;
  for (int f = 0; f < frames; ++f) {
    if (position >= length) {
      if (!voice.Loops) break;
      position = std::fmod(position, length);
    }
    const auto i = static_cast<std::size_t>(position);
    const float frac = static_cast<float>(position - static_cast<double>(i));
    const int a = samples[i] - 128;
    const int b = i + 1 < samples.size() ? samples[i + 1] - 128 : (voice.Loops ? samples[0] - 128 : 0);
    const float value = (static_cast<float>(a) + static_cast<float>(b - a) * frac) / 128.0f;
    accumulator[2 * f] += value * left;
    accumulator[2 * f + 1] += value * right;
    position += step;
  }
  if (position >= length) {
    if (!voice.Loops) {
      voice.Sound = -1;
      return;
    }
    position = std::fmod(position, length);
  }
  voice.Position = position;
}

}  // namespace fortwar
