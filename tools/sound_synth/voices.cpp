// The instruments of the sound synthesiser. Each voice is a few sines or filtered noise with
// an exponential envelope; short attacks avoid clicks.

#include "voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "wav_file.h"

namespace triptych::synth {
namespace {

// Mixes synthesised voices into a sample buffer. Each voice turns its start and length into sample
// counts, computes one value per sample and hands it to Add, which sums it onto what is there and
// wraps or drops positions outside the track. Noise-based voices share one generator, so the order
// of calls affects the exact samples. Levels are not limited while mixing; Normalise sets them at
// the end, after any FadeOut.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRate = kSampleRate;

// Linear attack of `attack` seconds, then an exponential decay that reaches -60 dB at `length`.
double Envelope(double t, double attack, double length) {
  // Also covers a zero length, which returns here before the division below.
  if (t < 0 || t >= length) return 0;
  const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  const double decay = std::exp(-6.9 * t / length);
  return rise * decay;
}

// Amplitude decibels: -6 dB is about 0.5 and -15 dB about 0.178.
double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

}  // namespace

// Twelve semitones double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
double Hz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

// There is at least one sample, so the modulo in Add never divides by zero. A zero seed becomes 1,
// because xorshift can never leave a state of zero.
Track::Track(double seconds, bool looping, std::uint32_t seed)
    : samples_(static_cast<std::size_t>(std::max(1.0, seconds * kRate)), 0.0f),
      looping_(looping),
      noise_(seed == 0 ? 1 : seed) {}

long Track::Index(double seconds) const { return std::lround(seconds * kRate); }

void Track::Add(long index, double value) {
  const long size = static_cast<long>(samples_.size());
  // The second modulo is for negative positions, as % keeps the sign: with 1000 samples, 1050
  // becomes 50 and -3 becomes 997.
  if (looping_) index = ((index % size) + size) % size;
  if (index < 0 || index >= size) return;
  samples_[static_cast<std::size_t>(index)] += static_cast<float>(value);
}

double Track::Noise() {
  // xorshift32: fixed sequence, so every build writes the same bytes.
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  // The state is never zero, so the result lies strictly between -1 and 1.
  return static_cast<double>(noise_) / 2147483648.0 - 1.0;
}

// Three sines with their own decays: the note lasts the full length, its octave 45% of it and the
// knock 18%. Brightness scales the upper two, so at 0 a pure sine is left.
void Track::Pluck(double at, double freq, double length, double gain, double brightness) {
  const long start = Index(at);
  const long count = Index(length);
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double body = std::sin(kTwoPi * freq * t) * Envelope(t, 0.003, length);
    // The marimba's fourth partial rings briefly and gives the wooden knock.
    const double knock = std::sin(kTwoPi * freq * 3.93 * t) * Envelope(t, 0.002, length * 0.18);
    const double second = std::sin(kTwoPi * freq * 2.0 * t) * Envelope(t, 0.003, length * 0.45);
    Add(start + i, gain * (body + brightness * knock + 0.25 * brightness * second));
  }
}

// Upper partials are quieter and die sooner, so the strike is bright and the tail is nearly a pure
// tone. The ratios above 2 are not whole numbers, which gives the metallic colour.
void Track::Bell(double at, double freq, double length, double gain) {
  static constexpr double kRatios[] = {1.0, 2.0, 2.76, 4.07, 5.4};
  static constexpr double kLevels[] = {1.0, 0.45, 0.35, 0.2, 0.12};
  static constexpr double kDecays[] = {1.0, 0.7, 0.5, 0.35, 0.25};
  const long start = Index(at);
  const long count = Index(length);
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (int p = 0; p < 5; ++p) {
      v += kLevels[p] * std::sin(kTwoPi * freq * kRatios[p] * t) *
           Envelope(t, 0.002, length * kDecays[p]);
    }
    // The levels sum to 2.12, so a bell can never exceed 1.325 times its gain.
    Add(start + i, gain * v / 1.6);
  }
}

void Track::Bonk(double at, double freq, double length, double gain) {
  const long start = Index(at);
  const long count = Index(length);
  double phase = 0;
  double low = 0;
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The pitch falls from a little above the note onto it: a dull, rubbery knock.
    const double f = freq * (1.0 + 0.6 * std::exp(-t * 40.0));
    // The pitch changes, so phase is added up step by step; sin(2 pi f t) with a moving f would
    // give the wrong pitch.
    phase += kTwoPi * f / kRate;
    // A one-pole low-pass: each sample moves 8% of the way to the new noise value, leaving a dull
    // rumble.
    low += 0.08 * (Noise() - low);
    const double thump = low * Envelope(t, 0.001, 0.04) * 2.0;
    Add(start + i, gain * (std::sin(phase) * Envelope(t, 0.004, length) + 0.3 * thump));
  }
}

void Track::Pop(double at, double fromHz, double toHz, double length, double gain) {
  const long start = Index(at);
  const long count = Index(length);
  double phase = 0;
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The glide is over after 35% of the length and the pitch then holds while the sound decays.
    const double k = std::min(1.0, t / (length * 0.35));
    // Equal times cover equal musical intervals: halfway from 420 to 900 Hz is about 615 Hz, not
    // 660. Both ends must be above zero.
    const double f = fromHz * std::pow(toHz / fromHz, k);
    phase += kTwoPi * f / kRate;
    Add(start + i, gain * std::sin(phase) * Envelope(t, 0.002, length));
  }
}

void Track::Whoosh(double at, double length, double fromHz, double toHz, double gain) {
  const long start = Index(at);
  const long count = Index(length);
  double low = 0, band = 0;  // state-variable filter
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double k = t / length;
    const double centre = fromHz * std::pow(toHz / fromHz, k);
    // Tuning of the filter for this sample; the 8000 Hz cap keeps it away from the high settings
    // where this kind of filter becomes unstable.
    const double f = 2.0 * std::sin(std::numbers::pi * std::min(centre, 8000.0) / kRate);
    // Damping: a smaller value gives a narrower, more whistling band.
    const double q = 0.35;
    // The order matters: `high` uses the previous low and band, then band is updated, then low
    // from the new band.
    const double high = Noise() - low - q * band;
    band += f * high;
    low += f * band;
    const double shape = std::sin(std::numbers::pi * k);  // swells in and out
    // The squared sine is zero at both ends, so no Envelope is needed; a quarter of the way in it
    // is at half level.
    Add(start + i, gain * band * shape * shape);
  }
}

void Track::Click(double at, double gain, double toneHz) {
  const long start = Index(at);
  const long count = Index(0.025);
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double v = 0.6 * std::sin(kTwoPi * toneHz * t) + 0.4 * Noise();
    Add(start + i, gain * v * Envelope(t, 0.0005, 0.025));
  }
}

void Track::Pad(double at, double freq, double length, double gain) {
  const long start = Index(at);
  const long count = Index(length);
  // Fades take 30% of the length, at most 0.6 s: a 1 s pad rises for 0.3 s, holds for 0.4 s and
  // falls for 0.3 s.
  const double fade = std::min(0.6, length * 0.3);
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double in = std::min(1.0, t / fade);
    const double out = std::min(1.0, (length - t) / fade);
    const double env = in * out;
    // Two slightly detuned voices and a quiet octave: a warm, slowly beating tone.
    const double v = std::sin(kTwoPi * freq * t) + std::sin(kTwoPi * freq * 1.003 * t) +
                     0.3 * std::sin(kTwoPi * freq * 2.0 * t);
    // The three sines sum to at most 2.3, so a pad stays within its gain.
    Add(start + i, gain * env * v / 2.3);
  }
}

void Track::Brush(double at, double length, double gain) {
  const long start = Index(at);
  const long count = Index(length);
  double low = 0, lower = 0;
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    low += 0.25 * (Noise() - low);
    // Smoothing twice and taking the difference keeps a middle band: the deep rumble cancels out
    // and the sharpest hiss is already gone.
    lower += 0.25 * (low - lower);
    const double k = t / length;
    Add(start + i, gain * (low - lower) * 3.0 * std::sin(std::numbers::pi * k));
  }
}

void Track::Normalise(double targetDb, double peakDb) {
  const std::size_t window = static_cast<std::size_t>(0.05 * kRate);
  double loudest = 0;
  // Windows overlap by half, so a short burst that straddles one window's edge falls well inside
  // the next.
  for (std::size_t begin = 0; begin < samples_.size(); begin += window / 2) {
    const std::size_t end = std::min(samples_.size(), begin + window);
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) sum += double(samples_[i]) * samples_[i];
    // Divided by the full window even at the end of the track, so a short remainder does not count
    // as louder than it sounds.
    loudest = std::max(loudest, std::sqrt(sum / double(window)));
  }
  // A silent track stays as it is, which avoids dividing by zero.
  if (loudest <= 0) return;
  double scale = DbToGain(targetDb) / loudest;
  double peak = 0;
  for (float s : samples_) peak = std::max(peak, double(std::fabs(s)));
  // With targets of -15 and -3.5 dB, a loudest window of 0.1 asks for a scale of 1.78; a peak of
  // 0.5 would then reach 0.89, above 0.668, so the scale drops to 1.34.
  if (peak * scale > DbToGain(peakDb)) scale = DbToGain(peakDb) / peak;
  for (float& s : samples_) s = static_cast<float>(s * scale);
}

void Track::FadeOut(double seconds) {
  // A fade longer than the clip covers all of it.
  const std::size_t count = std::min(samples_.size(), static_cast<std::size_t>(seconds * kRate));
  const std::size_t from = samples_.size() - count;
  for (std::size_t i = 0; i < count; ++i) {
    // With i + 1 the last sample is exactly zero: four samples get 0.75, 0.5, 0.25 and 0.
    samples_[from + i] *= static_cast<float>(1.0 - double(i + 1) / double(count));
  }
}

double Track::PeakDb() const {
  double peak = 0;
  for (float s : samples_) peak = std::max(peak, double(std::fabs(s)));
  // Silence has no finite level, so -200 stands for it; a peak of 0.5 gives about -6 dB.
  return peak > 0 ? 20.0 * std::log10(peak) : -200.0;
}

}  // namespace triptych::synth
