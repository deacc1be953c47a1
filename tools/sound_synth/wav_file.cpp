// Mono 16-bit PCM WAV writer (RIFF little-endian header, one data chunk).

#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace triptych::synth {
namespace {

// Shifts pick the bytes, so the low one goes first on any host: 0x1234 is written as 34 12.
void Put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

void Put32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    std::fprintf(stderr, "sound_synth: cannot write %s\n", path.c_str());
    return false;
  }
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // Counts what follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data chunk's
  // header, then the samples.
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kSampleRate);
  // Bytes per second: 44100 frames of 2 bytes give 88200.
  Put32(out, kSampleRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataBytes);
  for (float s : samples) {
    // Without the clamp, 1.5 would scale to about 49150 and not fit in 16 bits.
    const float clamped = std::clamp(s, -1.0f, 1.0f);
    Put16(out,
          static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
  }
  // Stream errors stick, so a write that failed earlier still shows here.
  return static_cast<bool>(out);
}

}  // namespace triptych::synth
