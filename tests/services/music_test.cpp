// Sound effects and vibration follow the settings; the music playlist wraps; every effect
// the game plays ships as a clip that is quiet enough.

#include "services/music.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "services/global_music.h"
#include "services/service_fixture.h"

namespace triptych {
namespace {

class MusicTest : public testing::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    GlobalMusic::Destroy();
  }
  void TearDown() override {
    GlobalMusic::Destroy();
    ServiceFixture::TearDown();
  }
};

TEST_F(MusicTest, EffectsPlayByNameOnlyWhenKnownAndNotMuted) {
  Music::Play("core_tap");
  Music::Play("main_tap (2)");
  Music::Play("no_such_clip");
  EXPECT_TRUE(audio().Played("core_tap"));
  EXPECT_TRUE(audio().Played("main_tap (2)"));
  EXPECT_FALSE(audio().Played("no_such_clip"));

  Music::Instance().ChangeVolumeEffects(0);
  EXPECT_EQ(store().GetFloat("effectVolume", -1), 0.0f);
  Music::Play("core_get3");
  EXPECT_FALSE(audio().Played("core_get3"));
  Music::Instance().ChangeVolumeEffects(0.4f);
  EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.4f);
  Music::Play("core_get3");
  EXPECT_TRUE(audio().Played("core_get3"));
}

TEST_F(MusicTest, DelayedEffectWaitsForRealTime) {
  Music::Play("Open_Chest", 1.0f);
  Advance(0.5);
  EXPECT_FALSE(audio().Played("Open_Chest"));
  Advance(0.6);
  EXPECT_EQ(audio().PlayCount("Open_Chest"), 1);
}

TEST_F(MusicTest, VibrationFollowsItsSwitch) {
  Music::Vibrate();  // on by default
  Music::Instance().ClickOnVibrate();
  EXPECT_EQ(store().GetInt("isVibrating", -1), 0);
  Music::Vibrate();
  Music::Instance().ClickOnVibrate();
  EXPECT_EQ(store().GetInt("isVibrating", -1), 1);
  Music::Vibrate();
  EXPECT_EQ(vibration().requests, (std::vector<int>{50, 50}));
}

TEST_F(MusicTest, BackgroundMusicStartsAtTheStoredVolumeAndTheTracksWrap) {
  store().SetFloat("musicVolume", 0.3f);
  GlobalMusic& music = GlobalMusic::Create({"a", "b", "c"});
  EXPECT_EQ(audio().currentMusic(), "a");
  EXPECT_FLOAT_EQ(audio().musicVolume(), 0.3f);

  Music& panel = Music::Instance();
  panel.PreviousTrack();
  EXPECT_EQ(audio().currentMusic(), "c");
  EXPECT_EQ(panel.musicTitle(), "c");
  panel.NextTrack();
  EXPECT_EQ(audio().currentMusic(), "a");
  panel.ChangeVolumeMusic(0.8f);
  EXPECT_FLOAT_EQ(store().GetFloat("musicVolume", -1), 0.8f);
  EXPECT_FLOAT_EQ(music.volume(), 0.8f);
  EXPECT_FLOAT_EQ(audio().musicVolume(), 0.8f);

  for (auto [set, got] :
       std::vector<std::pair<int, int>>{{1, 1}, {3, 0}, {9, 0}, {-1, 2}, {-7, 2}}) {
    music.SetCurrentIndex(set);
    EXPECT_EQ(music.currentIndex(), got) << set;
  }
}

// Peak of a mono 16-bit 44.1 kHz WAV file in dBFS; NaN when the file is not in that form.
double WavPeakDb(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return NAN;
  std::vector<char> bytes(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  auto u16 = [&](std::size_t at) {
    return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
  };
  auto u32 = [&](std::size_t at) {
    return std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16;
  };
  if (bytes.size() < 46 || std::string(bytes.data(), 4) != "RIFF") return NAN;
  if (u16(20) != 1 || u16(22) != 1 || u32(24) != 44100 || u16(34) != 16) return NAN;
  const std::size_t count = std::min<std::size_t>(u32(40), bytes.size() - 44) / 2;
  if (count == 0) return NAN;
  std::vector<std::int16_t> samples(count);
  std::memcpy(samples.data(), bytes.data() + 44, count * 2);  // little-endian host
  int peak = 0;
  for (std::int16_t v : samples) peak = std::max(peak, std::abs(int(v)));
  return peak == 0 ? -200.0 : 20 * std::log10(peak / 32768.0);
}

TEST(SoundClipsTest, EveryEffectAndTrackShipsBelowMinus3Dbfs) {
  const std::filesystem::path sounds = std::filesystem::path(TRIPTYCH_ASSETS) / "sounds";
  if (!std::filesystem::exists(sounds)) GTEST_SKIP() << "no baked sounds in " << sounds;
  std::vector<std::string> names = Music::EffectNames();
  for (const auto& track : GlobalMusic::DefaultPlaylist()) names.push_back(track);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    const double peak = WavPeakDb(sounds / (name + ".wav"));
    ASSERT_FALSE(std::isnan(peak));
    EXPECT_LT(peak, -3.0);
    EXPECT_GT(peak, -30.0);  // and not silent
  }
}

}  // namespace
}  // namespace triptych
