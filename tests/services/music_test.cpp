// Sound effects and vibration follow the settings; the music playlist wraps; every effect
// the game plays ships as a clip that is quiet enough.

#include "services/music.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "services/global_music.h"
#include "services/service_fixture.h"

namespace triptych {
namespace {

// Tests sound settings and shipped clips in two independent parts. The fixture tests drive Music
// and GlobalMusic, then read the outcome from the fixture's audio, store and vibration objects.
// GlobalMusic is managed through static calls, so it is destroyed after the base set-up and again
// before the base tear-down, which lets the playlist test create its own. The clip test needs no
// fixture: it decodes the Ogg files under the assets folder and bounds their peaks.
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
  // The fallback of -1 tells a stored 0 from a key that was not written.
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
  // 0.5 + 0.6 = 1.1 s in total, just past the 1 s delay.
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
  // Three calls, two requests: the middle one fell while the switch was off.
  EXPECT_EQ(vibration().requests, (std::vector<int>{50, 50}));
}

TEST_F(MusicTest, BackgroundMusicStartsAtTheStoredVolumeAndTheTracksWrap) {
  store().SetFloat("musicVolume", 0.3f);
  GlobalMusic& music = GlobalMusic::Create({"a", "b", "c"});
  EXPECT_EQ(audio().currentMusic(), "a");
  EXPECT_FLOAT_EQ(audio().musicVolume(), 0.3f);

  Music& panel = Music::Instance();
  // Stepping back from index 0 goes round to the last track.
  panel.PreviousTrack();
  EXPECT_EQ(audio().currentMusic(), "c");
  EXPECT_EQ(panel.musicTitle(), "c");
  panel.NextTrack();
  EXPECT_EQ(audio().currentMusic(), "a");
  panel.ChangeVolumeMusic(0.8f);
  EXPECT_FLOAT_EQ(store().GetFloat("musicVolume", -1), 0.8f);
  EXPECT_FLOAT_EQ(music.volume(), 0.8f);
  EXPECT_FLOAT_EQ(audio().musicVolume(), 0.8f);

  // Valid indices are 0 to 2. Here 3 and 9 land on 0, and -1 and -7 on 2.
  for (auto [set, got] :
       std::vector<std::pair<int, int>>{{1, 1}, {3, 0}, {9, 0}, {-1, 2}, {-7, 2}}) {
    music.SetCurrentIndex(set);
    EXPECT_EQ(music.currentIndex(), got) << set;
  }
}

// Peak of a mono 44.1 kHz Ogg Vorbis file in dBFS; NaN when the file is not in that form.
double OggPeakDb(const std::filesystem::path& path) {
  OggVorbis_File file;
  if (ov_fopen(path.string().c_str(), &file) != 0) return NAN;
  const vorbis_info* info = ov_info(&file, -1);
  double peak = NAN;
  if (info != nullptr && info->channels == 1 && info->rate == 44100) {
    float top = 0;
    long frames = 0;
    float** pcm = nullptr;
    int section = 0;
    long n;
    // Returns samples per channel, 0 at the end of the stream and a negative value on a decoding
    // error.
    while ((n = ov_read_float(&file, &pcm, 4096, &section)) > 0) {
      for (long i = 0; i < n; ++i) top = std::max(top, std::abs(pcm[0][i]));
      frames += n;
    }
    // A decoding error or an empty stream keeps NaN. Silence gets -200 because log10(0) is minus
    // infinity; a peak of 0.5 gives about -6 dB.
    if (n == 0 && frames > 0) peak = top == 0 ? -200.0 : 20 * std::log10(double(top));
  }
  ov_clear(&file);
  return peak;
}

TEST(SoundClipsTest, EveryEffectAndTrackShipsBelowMinus3Dbfs) {
  const std::filesystem::path sounds = std::filesystem::path(TRIPTYCH_ASSETS) / "sounds";
  // Only a missing folder skips; a clip missing from an existing folder yields NaN and fails
  // below.
  if (!std::filesystem::exists(sounds)) GTEST_SKIP() << "no baked sounds in " << sounds;
  std::vector<std::string> names = Music::EffectNames();
  for (const auto& track : GlobalMusic::DefaultPlaylist()) names.push_back(track);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    const double peak = OggPeakDb(sounds / (name + ".ogg"));
    // Ends the test at the first unreadable clip, so later names go unchecked.
    ASSERT_FALSE(std::isnan(peak));
    // As sample values, the peak must lie between about 0.032 and 0.708.
    EXPECT_LT(peak, -3.0);
    EXPECT_GT(peak, -30.0);  // and not silent
  }
}

}  // namespace
}  // namespace triptych
