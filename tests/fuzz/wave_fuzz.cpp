// The sound file reader on arbitrary bytes, and a short mix of what it read: no
// input may read outside the file, and what it keeps must play.
#include <array>
#include <cstdint>
#include <optional>

#include "game/app/sound/mixer.h"
#include "game/app/sound/sdlsoundbank.h"
#include "game/core/assets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fortwar;
  const std::optional<WaveSource> wave = ReadWave({data, size});
  if (!wave) return 0;
  // The samples lie inside the file, after its header, a format chunk and a data header.
  constexpr std::size_t Headers = 12 + 8 + 16 + 8;
  if (size < Headers || wave->Samples.size() > size - Headers) __builtin_trap();
  if (wave->Rate <= 0 || wave->Rate > 1000000) __builtin_trap();

  Mixer mixer(SdlSoundBank::OutputRate);
  mixer.SetSource(snd::Liten, *wave);
  mixer.SetLooped(snd::Liten, true);
  mixer.SetFrequency(snd::Liten, 22000);
  mixer.SetSource(snd::Skott, *wave);
  mixer.Play(snd::Liten);
  mixer.Play(snd::Skott);
  std::array<std::int16_t, 2 * 1024> out{};
  mixer.Mix(out.data(), 1024);
  return 0;
}
