#pragma once
// The sound list: 13 sounds, each keeping frequency, pan and volume between plays.
#include <cstdint>

namespace fortwar {

class ISoundBank {
public:
  virtual void SetFrequency(int sound, int hertz) = 0;  // 0 = the recorded rate
  virtual void SetPan(int sound, int pan) = 0;          // -10000 left .. +10000 right
  virtual void SetVolume(int sound, int volume) = 0;    // hundredths of dB, 0 = full
  virtual void SetLooped(int sound, bool looped) = 0;
  virtual void Play(int sound) = 0;
  virtual void Stop(int sound) = 0;

protected:
  ~ISoundBank() = default;
};

// Pan of a sound made by an object of the field: -10000 at the left edge,
// +10000 at the right edge.
std::int32_t SoundPan(std::int32_t x, std::int32_t width);

}  // namespace fortwar
