// sound_synth: writes every sound effect and music loop of the game as an Ogg Vorbis file.
// Usage: sound_synth --out DIR [--report] [--wav]
//   (DIR/<clip name>.ogg; --report prints peaks; --wav writes PCM WAV files instead, to
//   inspect the clips without the encoder's loss)

#include <cstdio>
#include <filesystem>
#include <string>

#include "clips.h"
#include "ogg_file.h"
#include "wav_file.h"

int main(int argc, char** argv) {
  std::string out;
  bool report = false;
  bool wav = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--report") {
      report = true;
    } else if (arg == "--wav") {
      wav = true;
    } else {
      std::fprintf(stderr, "usage: sound_synth --out DIR [--report] [--wav]\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: sound_synth --out DIR [--report] [--wav]\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "sound_synth: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  int failures = 0;
  for (const auto& clip : triptych::synth::AllClips()) {
    const triptych::synth::Track track = clip.make();
    const std::filesystem::path base = std::filesystem::path(out) / clip.name;
    if (wav) {
      if (!triptych::synth::WriteWav(base.string() + ".wav", track.samples())) ++failures;
    } else {
      if (!triptych::synth::WriteOgg(base.string() + ".ogg", track.samples())) ++failures;
      // A PCM copy from an earlier build would be played before the Ogg file.
      std::filesystem::remove(base.string() + ".wav", ec);
    }
    if (report) {
      std::printf("%-16s %6.2f s  peak %6.2f dBFS\n", clip.name.c_str(),
                  double(track.samples().size()) / triptych::synth::kSampleRate, track.PeakDb());
    }
  }
  return failures == 0 ? 0 : 1;
}
