#pragma once
// Writes mono Ogg Vorbis files, the format every clip of the game ships in: a tenth of the
// size of PCM, and SDL_mixer plays them as they are (effects decoded once, music streamed).

#include <string>
#include <vector>

namespace triptych::synth {

// Encodes samples in -1..1 (at kSampleRate) with variable bit rate of the given quality
// (-0.1..1); false (with a message on stderr) when the file cannot be written.
bool WriteOgg(const std::string& path, const std::vector<float>& samples, float quality = 0.4f);

}  // namespace triptych::synth
