// The committed picture and sound files against the asset table the game reads.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cstdlib>

#include "assets/assetpaths.h"
#include "game/core/assets.h"
#include "tests/assets/assetfiles.h"
#include "tests/support/casenames.h"

namespace fortwar {
namespace {

using test::ReadBmp;
using test::ReadWav;

QByteArray ReadResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

class PictureFile : public ::testing::TestWithParam<int> {};

TEST_P(PictureFile, MatchesItsTableRow) {
  const PictureInfo& info = Pictures[GetParam()];
  SCOPED_TRACE(info.Name);
  ASSERT_EQ(info.Index, GetParam());
  const QString path = PictureResourcePath(info.Index);
  if (info.Format == TPictureFormat::None) {
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(info.Width, 0);
    EXPECT_EQ(info.Height, 0);
    return;
  }
  const auto image = ReadBmp(ReadResource(path));
  ASSERT_TRUE(image.has_value()) << path.toStdString() << " is missing or no plain BMP";
  EXPECT_EQ(image->Width, info.Width);
  EXPECT_EQ(image->Height, info.Height);
  if (info.Format == TPictureFormat::Palette8) {
    EXPECT_EQ(image->BitsPerPixel, 8);
    EXPECT_EQ(image->PaletteSize, 256);
  } else {
    EXPECT_EQ(image->BitsPerPixel, 24);
  }
  if (info.Transparent) {
    // A keyed picture must be more than its key (a whole tile may use none of it).
    const auto keyed = std::count(image->Pixels.begin(), image->Pixels.end(), info.KeyColor);
    EXPECT_LT(keyed, static_cast<long>(image->Pixels.size())) << "nothing but the key colour";
  }
}

INSTANTIATE_TEST_SUITE_P(AssetPictures, PictureFile, ::testing::Range(0, PictureCount),
                         [](const auto& info) { return casenames::FromText(Pictures[info.param].Name); });

class SoundFile : public ::testing::TestWithParam<int> {};

TEST_P(SoundFile, MatchesItsTableRow) {
  const SoundInfo& info = Sounds[GetParam()];
  SCOPED_TRACE(info.Name);
  ASSERT_EQ(info.Index, GetParam());
  const auto wav = ReadWav(ReadResource(SoundResourcePath(info.Index)));
  ASSERT_TRUE(wav.has_value()) << "missing or no RIFF WAVE";
  EXPECT_EQ(wav->Format, 1);
  EXPECT_EQ(wav->Channels, 1);
  EXPECT_EQ(wav->BitsPerSample, 8);
  EXPECT_EQ(wav->Rate, info.Rate);
  ASSERT_GT(wav->Samples.size(), 1u);
  if (info.Looped) {
    // Seamless: wrapping from the last sample to the first jumps no further than any
    // step inside the sound.
    int largestStep = 0;
    for (std::size_t i = 1; i < wav->Samples.size(); ++i)
      largestStep = std::max(largestStep, std::abs(wav->Samples[i] - wav->Samples[i - 1]));
    EXPECT_LE(std::abs(wav->Samples.front() - wav->Samples.back()), largestStep);
  }
}

INSTANTIATE_TEST_SUITE_P(AssetSounds, SoundFile, ::testing::Range(0, SoundCount),
                         [](const auto& info) { return casenames::FromText(Sounds[info.param].Name); });

// A few rows written out as the game's design gives them, to catch a typo in the table.
struct PictureCase {
  int Index;
  const char* Name;
  int Width, Height;
  bool Transparent;
  TColor Key;
  TPictureFormat Format;
};

TEST(AssetTable, PictureRowsAsDesigned) {
  const PictureCase cases[] = {
      {3, "Tegel", 20, 20, false, clWhite, TPictureFormat::Palette8},
      {25, "Bones", 330, 146, true, {212, 208, 200}, TPictureFormat::Palette8},
      {41, "Skott höger hårt", 10, 10, true, clWhite, TPictureFormat::Palette8},
      {48, "Hemmet med sköld", 80, 60, false, clWhite, TPictureFormat::Palette8},
      {51, "Highscore", 305, 64, true, clWhite, TPictureFormat::Palette8},
      {53, "Bakgrund", 0, 0, true, clBlack, TPictureFormat::None},
      {54, "Strvs", 15, 15, true, clBlack, TPictureFormat::Palette8},
      {56, "smartu", 40, 40, true, clWhite, TPictureFormat::Palette8},
      {67, "sten4", 40, 40, true, clWhite, TPictureFormat::Palette8},
      {68, "mina", 10, 10, true, clWhite, TPictureFormat::Rgb24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Index);
    const PictureInfo& info = Pictures[c.Index];
    EXPECT_STREQ(info.Name, c.Name);
    EXPECT_EQ(info.Width, c.Width);
    EXPECT_EQ(info.Height, c.Height);
    EXPECT_EQ(info.Transparent, c.Transparent);
    if (c.Transparent) {
      EXPECT_EQ(info.KeyColor, c.Key);
    }
    EXPECT_EQ(info.Format, c.Format);
  }
}

TEST(AssetTable, SoundRowsAsDesigned) {
  const SoundInfo cases[] = {
      {0, "Liten", true, 22050},
      {3, "Explosion", false, 44100},
      {5, "Hård", false, 44100},
      {8, "SweepDown", false, 6741},
      {10, "denvilljagha", false, 11025},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Index);
    const SoundInfo& info = Sounds[c.Index];
    EXPECT_STREQ(info.Name, c.Name);
    EXPECT_EQ(info.Looped, c.Looped);
    EXPECT_EQ(info.Rate, c.Rate);
  }
}

}  // namespace
}  // namespace fortwar
