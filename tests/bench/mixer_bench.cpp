// Mixing a busy second: 16 voices for 1 s at 44100 Hz, in audio-callback-sized blocks;
// and one callback's block after a peer has flooded the taunts.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "game/app/sound/mixer.h"

namespace fortwar {
namespace {

constexpr int OutputRate = 44100;
constexpr int BlockFrames = 1024;

WaveSource Noise(std::size_t length, int rate) {
  WaveSource wave{std::vector<std::uint8_t>(length), rate};
  std::uint32_t x = 12345;
  for (auto& s : wave.Samples) {
    x = x * 1103515245u + 12345u;
    s = static_cast<std::uint8_t>(x >> 24);
  }
  return wave;
}

void BM_Mix16VoicesOneSecond(benchmark::State& state) {
  Mixer mixer(OutputRate);
  for (int sound = 0; sound < SoundCount; ++sound) mixer.SetSource(sound, Noise(OutputRate * 2, 22050));
  mixer.SetLooped(snd::Liten, true);
  mixer.SetLooped(snd::Stor, true);
  std::vector<std::int16_t> block(BlockFrames * 2);
  for (auto _ : state) {
    mixer.Play(snd::Liten);
    mixer.Play(snd::Stor);
    for (int v = 0; v < 14; ++v) {
      const int sound = 2 + v % (SoundCount - 2);
      mixer.SetFrequency(sound, 11025 + 1000 * v);
      mixer.SetPan(sound, v * 1000 - 7000);
      mixer.Play(sound);
    }
    for (int done = 0; done < OutputRate; done += BlockFrames) {
      mixer.Mix(block.data(), BlockFrames);
      benchmark::DoNotOptimize(block.data());
    }
    for (int sound = 0; sound < SoundCount; ++sound) mixer.Stop(sound);
  }
  state.SetItemsProcessed(state.iterations() * OutputRate);
}
BENCHMARK(BM_Mix16VoicesOneSecond)->Unit(benchmark::kMillisecond);

constexpr int FloodPlays = 50000;
constexpr int TauntRate = 11025;
constexpr int TauntSamples = 2 * TauntRate;  // a two-second voice clip

// FloodPlays plays spread over the first state.range(0) taunts, then the first
// audio callback after them.
void BM_MixAfterTauntFlood(benchmark::State& state) {
  const auto taunts = static_cast<int>(state.range(0));
  Mixer flooded(OutputRate);
  for (int t = 0; t < taunts; ++t) flooded.SetSource(snd::Iamdead + t, Noise(TauntSamples, TauntRate));
  for (int play = 0; play < FloodPlays; ++play) flooded.Play(snd::Iamdead + play % taunts);
  Mixer mixer(OutputRate);
  std::vector<std::int16_t> block(BlockFrames * 2);
  for (auto _ : state) {
    state.PauseTiming();
    mixer = flooded;  // every block is the first after the flood
    state.ResumeTiming();
    mixer.Mix(block.data(), BlockFrames);
    benchmark::DoNotOptimize(block.data());
  }
}
BENCHMARK(BM_MixAfterTauntFlood)->ArgName("taunts")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fortwar
