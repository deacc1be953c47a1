#pragma once
// The instruments the clips are built from: plucks, bells, bonks, pops, whooshes, clicks and
// soft pads, each rendered into a Track at a start time. Everything is deterministic: the
// noise comes from a fixed-seed generator owned by the track.

#include <cstdint>
#include <vector>

namespace triptych::synth {

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double Hz(double midiNote);

// A mono sample buffer that voices are mixed into. A looping track wraps note tails past
// its end back to its start, so a music loop has no click at the seam.
class Track {
 public:
  explicit Track(double seconds, bool looping = false, std::uint32_t seed = 1);

  void Pluck(double at, double freq, double length, double gain, double brightness = 0.3);
  void Bell(double at, double freq, double length, double gain);
  void Bonk(double at, double freq, double length, double gain);
  void Pop(double at, double fromHz, double toHz, double length, double gain);
  void Whoosh(double at, double length, double fromHz, double toHz, double gain);
  void Click(double at, double gain, double toneHz = 3000);
  void Pad(double at, double freq, double length, double gain);
  void Brush(double at, double length, double gain);

  // Short-term loudness is brought to targetDb (the loudest 50 ms window, in dBFS), then the
  // whole clip is scaled down if needed so its peak stays at or below peakDb.
  void Normalise(double targetDb, double peakDb);
  // Fades the last `seconds` to silence (for one-shot clips that would end abruptly).
  void FadeOut(double seconds);

  const std::vector<float>& samples() const { return samples_; }
  double PeakDb() const;

 private:
  void Add(long index, double value);
  double Noise();
  long Index(double seconds) const;

  std::vector<float> samples_;
  bool looping_;
  std::uint32_t noise_;
};

}  // namespace triptych::synth
