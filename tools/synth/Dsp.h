#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velquara::synth {

using Signal = std::vector<double>;
inline constexpr double kPi = 3.14159265358979323846;

// Frequency of a MIDI note number (A4 = 69 = 440 Hz).
double NoteHz(double note);

// White noise in [-1, 1) from a fixed seed, so that every build makes the same sounds.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 1) {}
  double Next();

 private:
  std::uint32_t state_;
};

// One sine component of a note: frequency ratio, level and decay time constant (0 = held).
struct Partial {
  double ratio;
  double gain;
  double decay;
};

// How a note sounds apart from its pitch and length.
struct Voice {
  std::span<const Partial> partials;
  double attack = 0.002;   // s of linear rise
  double release = 0.01;   // s of fade before the note's end
  double bend = 0;         // pitch starts this much above the note, relatively...
  double bendTime = 0.05;  // ...and falls back with this time constant
  double vibratoHz = 0;
  double vibratoDepth = 0;  // relative, reached after a short delay
};

// Where a note goes: the track, its rate, and whether it wraps round the end (loops).
struct Track {
  Signal& samples;
  int rate;
  bool wrap = false;
};

// Mixes one note in. Partials above the Nyquist band are left out so nothing aliases.
void AddNote(Track track, double start, double length, double hz, double gain, const Voice& voice);

// A burst of band-limited noise with an exponential decay: contacts, latches, shakers.
struct Burst {
  double decay;   // s
  double length;  // s
  double fromHz;  // band edges of two one-pole filters
  double toHz;
};
void AddBurst(Track track, double start, double gain, const Burst& burst, Noise& noise);

// Feedback echo round a loop: the tail of the last beat repeats at the start.
void AddLoopEcho(Signal& samples, std::size_t delay, double feedback);

// A linear fade to silence over the last seconds, so that no sound ends on a step.
void FadeOut(Signal& samples, int rate, double seconds);

double Peak(std::span<const double> samples);

}  // namespace velquara::synth
