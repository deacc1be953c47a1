// SDL_mixer sound on SDL's dummy audio driver (no sound device): clips by name from the
// content folder, a missing clip reported once and played as silence, names that would
// leave the sounds folder refused.
#include "platform/audio/mixer_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "render_helpers.h"

namespace engine {
namespace {

// A short silent 16-bit mono WAV.
void WriteWav(const std::filesystem::path& path) {
  const std::uint32_t samples = 4410, rate = 44100, bytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + bytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(bytes);
  for (std::uint32_t i = 0; i < samples; ++i) u16(0);
}

int CountLines(const std::filesystem::path& file, const std::string& needle) {
  std::ifstream in(file);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) n += line.find(needle) != std::string::npos;
  return n;
}

TEST(MixerAudio, PlaysClipsByNameAndReportsAMissingOneOnce) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::ScratchDir dir("audio");
  std::filesystem::create_directories(dir.path() / "sounds");
  WriteWav(dir.path() / "sounds" / "main_tap (2).wav");
  WriteWav(dir.path() / "secret.wav");
  std::filesystem::path logFile = dir.path() / "log.txt";
  log::SetFile(logFile.string());
  {
    MixerAudio audio(dir.path().string());
    ASSERT_TRUE(audio.open()) << "the dummy driver opens";
    audio.PlayEffect("main_tap (2)");
    audio.PlayEffect("core_tap");
    audio.PlayEffect("core_tap");
    audio.PlayEffect("../secret");
    audio.SetMusicVolume(0.5f);
    audio.PlayMusic("main_tap (2)", true);
    EXPECT_TRUE(audio.MusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.MusicPlaying());
    audio.PlayMusic("no_such_track");
    EXPECT_FALSE(audio.MusicPlaying());
  }
  log::SetFile("");
  EXPECT_EQ(CountLines(logFile, "missing sound \"core_tap\""), 1) << "one warning, then silence";
  EXPECT_EQ(CountLines(logFile, "missing sound \"main_tap (2)\""), 0);
  EXPECT_EQ(CountLines(logFile, "missing sound \"../secret\""), 1) << "outside the sounds folder";
  EXPECT_EQ(CountLines(logFile, "missing music \"no_such_track\""), 1);
}

// A window opens the device in the background: music asked for meanwhile starts once it is
// open; effects meanwhile are skipped, never queued up to burst out at once.
TEST(MixerAudio, MusicAskedForWhileTheDeviceOpensStartsOnceItIsOpen) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::ScratchDir dir("audio_async");
  std::filesystem::create_directories(dir.path() / "sounds");
  WriteWav(dir.path() / "sounds" / "theme.wav");
  MixerAudio audio(dir.path().string(), true);
  audio.PlayEffect("theme");
  audio.PlayMusic("theme", true);
  EXPECT_TRUE(audio.MusicPlaying()) << "asked for, so it counts as playing";
  ASSERT_TRUE(audio.WaitOpen());
  EXPECT_TRUE(audio.MusicPlaying());
  audio.StopMusic();
  EXPECT_FALSE(audio.MusicPlaying());

  MixerAudio stopped(dir.path().string(), true);
  stopped.PlayMusic("theme", true);
  stopped.StopMusic();
  ASSERT_TRUE(stopped.WaitOpen());
  EXPECT_FALSE(stopped.MusicPlaying()) << "stopped before the device was open";
}

}  // namespace
}  // namespace engine
