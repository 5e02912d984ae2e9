#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/app/sound/sdlsoundbank.h"

namespace fortwar {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A chunk as a writer would lay it out, with an optional lie about its size.
Bytes Chunk(const std::string& tag, const Bytes& payload, std::optional<std::uint32_t> size = {}) {
  Bytes b(tag.begin(), tag.end());
  Put32(b, size.value_or(static_cast<std::uint32_t>(payload.size())));
  b.insert(b.end(), payload.begin(), payload.end());
  if (payload.size() % 2 == 1) b.push_back(0);
  return b;
}

// A chunk of odd size whose pad byte the writer left out.
Bytes Unpadded(const std::string& tag, const Bytes& payload) {
  Bytes b = Chunk(tag, payload);
  if (payload.size() % 2 == 1) b.pop_back();
  return b;
}

Bytes FormatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  Bytes f;
  Put16(f, tag);
  Put16(f, channels);
  Put32(f, rate);
  Put32(f, rate * channels * bits / 8);
  Put16(f, static_cast<std::uint16_t>(channels * bits / 8));
  Put16(f, bits);
  return f;
}

Bytes Format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  return Chunk("fmt ", FormatBody(tag, channels, rate, bits));
}

// The start of a chunk cut off after its first n bytes.
Bytes Cut(const Bytes& chunk, std::size_t n) { return Bytes(chunk.begin(), chunk.begin() + n); }

Bytes Then(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Riff(const std::vector<Bytes>& chunks) {
  Bytes body{'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b{'R', 'I', 'F', 'F'};
  Put32(b, static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

const Bytes Pcm{10, 128, 250, 0, 255};
const Bytes GoodFormat = Format(1, 1, 22050, 8);

struct WaveCase {
  std::string Name;
  Bytes File;
  std::optional<Bytes> Samples;  // nullopt: rejected
  int Rate = 22050;
};

void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.Name; }

class ReadWaveTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(ReadWaveTest, KeepsOnly8BitMonoPcm) {
  const WaveCase& c = GetParam();
  // A block of exactly the file's size, so that the sanitizer sees any read past it.
  const std::unique_ptr<std::uint8_t[]> file(new std::uint8_t[c.File.size()]);
  std::copy(c.File.begin(), c.File.end(), file.get());
  const std::optional<WaveSource> wave = ReadWave({file.get(), c.File.size()});
  ASSERT_EQ(wave.has_value(), c.Samples.has_value());
  if (wave) {
    EXPECT_EQ(wave->Samples, *c.Samples);
    EXPECT_EQ(wave->Rate, c.Rate);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadWaveTest,
    ::testing::Values(
        WaveCase{"Plain", Riff({GoodFormat, Chunk("data", Pcm)}), Pcm},
        WaveCase{"OtherRate", Riff({Format(1, 1, 6741, 8), Chunk("data", Pcm)}), Pcm, 6741},
        WaveCase{"PaddedChunkBefore",
                 Riff({Chunk("LIST", {1, 2, 3}), GoodFormat, Chunk("fact", {5}), Chunk("data", Pcm)}), Pcm},
        WaveCase{"DataSizeTooLarge", Riff({GoodFormat, Chunk("data", {1, 2, 3, 4}, 1000)}),
                 Bytes{1, 2, 3, 4}},
        WaveCase{"EmptyData", Riff({GoodFormat, Chunk("data", {})}), Bytes{}},
        WaveCase{"SixteenBit", Riff({Format(1, 1, 22050, 16), Chunk("data", Pcm)}), std::nullopt},
        WaveCase{"Stereo", Riff({Format(1, 2, 22050, 8), Chunk("data", Pcm)}), std::nullopt},
        WaveCase{"Compressed", Riff({Format(2, 1, 22050, 8), Chunk("data", Pcm)}), std::nullopt},
        WaveCase{"ZeroRate", Riff({Format(1, 1, 0, 8), Chunk("data", Pcm)}), std::nullopt},
        WaveCase{"DataBeforeFormat", Riff({Chunk("data", Pcm), GoodFormat}), std::nullopt},
        WaveCase{"NoData", Riff({GoodFormat}), std::nullopt},
        WaveCase{"ShortFormat", Riff({Chunk("fmt ", {1, 0, 1, 0}), Chunk("data", Pcm)}), std::nullopt},
        WaveCase{"HugeChunkSize", Riff({Chunk("LIST", {1, 2}, 0xFFFFFFFFu), GoodFormat, Chunk("data", Pcm)}),
                 std::nullopt},
        WaveCase{"NotRiff", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, std::nullopt},
        WaveCase{"TooShort", Bytes{'R', 'I', 'F', 'F'}, std::nullopt},
        WaveCase{"Empty", Bytes{}, std::nullopt},
        WaveCase{"FormatWithExtraBytes",
                 Riff({Chunk("fmt ", Then(FormatBody(1, 1, 22050, 8), {0, 0})), Chunk("data", Pcm)}), Pcm},
        // As the shipped sounds end: an odd data chunk without its pad byte.
        WaveCase{"OddDataWithoutPadByte", Riff({GoodFormat, Unpadded("data", Pcm)}), Pcm},
        WaveCase{"PadByteMissingAtTheEnd", Riff({Unpadded("LIST", {7})}), std::nullopt},
        WaveCase{"PadByteMissingAfterTheFormat", Riff({GoodFormat, Unpadded("LIST", {1, 2, 3})}),
                 std::nullopt},
        WaveCase{"ChunkSizeOnePastTheEnd", Riff({GoodFormat, Chunk("LIST", {1, 2}, 3)}), std::nullopt},
        WaveCase{"OnlyTheRiffHeader", Riff({}), std::nullopt},
        WaveCase{"ChunkHeaderCutShort", Then(Riff({GoodFormat}), {'d', 'a', 't', 'a', 5, 0}), std::nullopt},
        WaveCase{"FormatCutShort", Riff({Cut(GoodFormat, 18)}), std::nullopt},
        WaveCase{"DataHeaderOnly", Riff({GoodFormat, Cut(Chunk("data", Pcm), 8)}), Bytes{}}),
    [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace fortwar
