/*
 * Provides the synthesis building blocks: pitch from note numbers, a seeded noise source, additive
 * notes, band-pass noise bursts, a loop echo, a tail fade and a peak measure. AddNote and AddBurst
 * round their start time and length in seconds to frames and add every sample through Mix. Mix
 * either drops samples that fall outside the track or wraps them round it when the track loops.
 * These calls accumulate into the samples and never overwrite them. AddBurst draws from a Noise
 * the caller owns, so bursts that share one Noise depend on the order they are made in.
 */
#include "tools/synth/Dsp.h"

#include <algorithm>
#include <cmath>

namespace velquara::synth {

// Equal temperament counted from A4. For example, note 81 gives 440·2^(12/12) = 880 Hz, and
// fractional notes give pitches in between.
double NoteHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double Noise::Next() {
  // A xorshift step with shifts 13, 17 and 5. A nonzero state never becomes zero, which is why the
  // constructor turns a seed of 0 into 1.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Dividing by 2^31 and subtracting 1 maps the whole unsigned range onto [-1, 1).
  return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

namespace {

constexpr double kVibratoDelay = 0.15;

// Linear rise over attack, linear fall over release before length.
double Edges(double t, double length, const Voice& v) {
  // Where attack and release overlap, the smaller gain wins. For example, with attack 0.002 and t
  // = 0.001, the gain is 0.5.
  double g = 1.0;
  if (v.attack > 0 && t < v.attack) g = t / v.attack;
  if (v.release > 0 && t > length - v.release) g = std::min(g, (length - t) / v.release);
  return std::max(g, 0.0);
}

void Mix(Track track, long index, double value) {
  const auto size = static_cast<long>(track.samples.size());
  if (track.wrap) {
    // In C++, % keeps the sign of the left operand, hence the fix-up. With size 1000, 1005 becomes
    // 5 and -3 becomes 997.
    index %= size;
    if (index < 0) index += size;
  } else if (index < 0 || index >= size) {
    return;
  }
  track.samples[static_cast<std::size_t>(index)] += value;
}

}  // namespace

void AddNote(Track track, double start, double length, double hz, double gain, const Voice& v) {
  const double rate = track.rate;
  // topHz is the highest pitch the note reaches with full bend and vibrato, so the band test below
  // holds for the whole note.
  const double topHz = hz * (1.0 + v.bend) * (1.0 + v.vibratoDepth);
  const auto first = std::lround(start * rate);
  const auto count = std::lround(length * rate);
  for (const Partial& p : v.partials) {
    // For example, at rate 8000 the limit is 3600 Hz. A 1480 Hz note with no bend or vibrato keeps
    // its 2nd partial (2960 Hz) and drops its 3rd (4440 Hz).
    if (topHz * p.ratio >= 0.45 * rate) continue;
    double phase = 0;
    for (long i = 0; i < count; ++i) {
      const double t = i / rate;
      double f = hz * (1.0 + v.bend * std::exp(-t / v.bendTime));
      if (v.vibratoDepth > 0 && t > kVibratoDelay) {
        const double depth = v.vibratoDepth * std::min(1.0, (t - kVibratoDelay) / 0.2);
        f *= 1.0 + depth * std::sin(2 * kPi * v.vibratoHz * t);
      }
      const double level = p.decay > 0 ? std::exp(-t / p.decay) : 1.0;
      Mix(track, first + i, gain * p.gain * level * Edges(t, length, v) * std::sin(phase));
      // The phase is accumulated rather than computed from t, so bend and vibrato change pitch
      // without jumps in the waveform.
      phase += 2 * kPi * f * p.ratio / rate;
    }
  }
}

void AddBurst(Track track, double start, double gain, const Burst& b, Noise& noise) {
  const double rate = track.rate;
  // low and high are one-pole coefficients. Subtracting the slower highState from lowState leaves
  // the band between fromHz and toHz.
  const double low = 1.0 - std::exp(-2 * kPi * b.toHz / rate);
  const double high = 1.0 - std::exp(-2 * kPi * b.fromHz / rate);
  double lowState = 0;
  double highState = 0;
  const auto first = std::lround(start * rate);
  const auto count = std::lround(b.length * rate);
  for (long i = 0; i < count; ++i) {
    const double t = i / rate;
    lowState += low * (noise.Next() - lowState);
    highState += high * (lowState - highState);
    // A fraction of a millisecond of rise and fall keeps even a contact free of steps.
    const double edges = std::min({1.0, i / (0.0003 * rate), (count - i) / (0.002 * rate)});
    Mix(track, first + i, gain * (lowState - highState) * std::exp(-t / b.decay) * edges);
  }
}

void AddLoopEcho(Signal& s, std::size_t delay, double feedback) {
  // The steady state of y = x + feedback * y(t - delay) on a circle: each pass adds one
  // more repeat, and after a dozen the remainder is far below one 8-bit step.
  const Signal dry = s;
  for (int pass = 0; pass < 12; ++pass) {
    Signal next = dry;
    // Reading s while writing next keeps a pass from feeding on its own output. Taking the index
    // modulo the size lets delay exceed the length.
    for (std::size_t i = 0; i < s.size(); ++i) {
      next[(i + delay) % s.size()] += feedback * s[i];
    }
    s = std::move(next);
  }
}

void FadeOut(Signal& s, int rate, double seconds) {
  const auto n = std::min(s.size(), static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < n; ++i) {
    // i counts back from the last sample, which gets 0. With n = 4, the last four samples are
    // scaled by 0, 0.25, 0.5 and 0.75.
    s[s.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(n);
  }
}

double Peak(std::span<const double> s) {
  double peak = 0;
  // An empty span gives 0.
  for (double v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

}  // namespace velquara::synth
