#pragma once
// Writes mono 16-bit PCM WAV files, the format every clip of the game ships in.

#include <string>
#include <vector>

namespace triptych::synth {

constexpr int kSampleRate = 44100;

// Converts samples in -1..1 to 16-bit PCM and writes them; false (with a message on
// stderr) when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples);

}  // namespace triptych::synth
