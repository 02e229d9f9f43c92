#include <array>
#include <cmath>

#include "tools/synth/Sounds.h"

namespace velquara::synth {

namespace {

// Note numbers of the home key, D with the lowered second of the desert scale.
constexpr double D3 = 50, D4 = 62, Fs4 = 66, G4 = 67, A4 = 69, Cs5 = 73, D5 = 74, Eb5 = 75, E5 = 76,
                 Fs5 = 78, G5 = 79, A5 = 81, Bb5 = 82;

// A brass section: every harmonic at 1/n, held, with a little vibrato once it speaks.
constexpr std::array kBrass{Partial{1, 1.0, 0},  Partial{2, 0.5, 0},  Partial{3, 0.33, 0},
                            Partial{4, 0.25, 0}, Partial{5, 0.2, 0},  Partial{6, 0.16, 0},
                            Partial{7, 0.12, 0}, Partial{8, 0.09, 0}, Partial{9, 0.07, 0},
                            Partial{10, 0.05, 0}};
constexpr Voice kHorn{
    .partials = kBrass, .attack = 0.03, .release = 0.05, .vibratoHz = 5.5, .vibratoDepth = 0.004};

// A plucked harp string, and a soft wooden flute.
constexpr std::array kString{Partial{1, 1.0, 0.8}, Partial{2, 0.4, 0.4}, Partial{3, 0.15, 0.25},
                             Partial{4, 0.08, 0.15}};
constexpr Voice kHarp{.partials = kString, .attack = 0.004, .release = 0.3};
constexpr std::array kBreath{Partial{1, 1.0, 0}, Partial{2, 0.12, 0}, Partial{3, 0.05, 0}};
constexpr Voice kFlute{
    .partials = kBreath, .attack = 0.08, .release = 0.15, .vibratoHz = 4.8, .vibratoDepth = 0.005};

// Frame drum: a low skin with a falling pitch.
constexpr std::array kSkin{Partial{1, 1.0, 0.12}, Partial{1.6, 0.3, 0.05}};
constexpr Voice kDrum{
    .partials = kSkin, .attack = 0.002, .release = 0.05, .bend = 0.4, .bendTime = 0.03};

// Start and length in beats (in seconds for the fanfare, which keeps no steady beat).
struct Note {
  double at, length, note, gain;
};

}  // namespace

std::vector<Signal> Fanfare(int rate, std::size_t frames) {
  // Three trumpet calls on A, a leap to D, a turn through E flat, then the whole band on
  // the D major chord with a timpani roll and a cymbal.
  static constexpr std::array kCall{Note{0.00, 0.11, A4, 0.8},  Note{0.12, 0.11, A4, 0.8},
                                    Note{0.24, 0.11, A4, 0.8},  Note{0.36, 0.40, D5, 1.0},
                                    Note{0.78, 0.12, Cs5, 0.8}, Note{0.91, 0.12, D5, 0.8},
                                    Note{1.04, 0.22, Eb5, 0.9}, Note{1.28, 0.22, D5, 0.9}};
  std::vector<Signal> out(1, Signal(frames));
  const Track t{out[0], rate};
  for (const Note& n : kCall) AddNote(t, n.at, n.length, NoteHz(n.note), n.gain, kHorn);
  AddNote(t, 0.36, 1.12, NoteHz(D3), 0.5, kHorn);  // the low horns hold the root
  const double end = 2.9;
  for (double chord : {D4, Fs4, A4, D5}) AddNote(t, 1.52, end - 1.52, NoteHz(chord), 0.45, kHorn);
  AddNote(t, 1.52, end - 1.52, NoteHz(D3), 0.5, kHorn);
  Noise noise(0xFA4F);
  for (double at : {0.36, 1.28, 1.40, 1.52}) {
    AddNote(t, at, 0.6, NoteHz(D3 - 12), 1.2, kDrum);
  }
  AddBurst(t, 1.52, 0.5, {0.5, 1.3, 2500, 5000}, noise);
  FadeOut(out[0], rate, 0.35);
  return out;
}

std::vector<Signal> WinTick(int rate, std::size_t frames) {
  // Sixteen ticks per pass, so the loop point falls between two ticks in silence and the
  // pattern runs on unbroken; a tick and a tock on two notes of the home chord.
  static constexpr std::array kTink{Partial{1, 1.0, 0.012}, Partial{2.76, 0.3, 0.006}};
  const Voice tink{.partials = kTink, .attack = 0.001, .release = 0.01};
  constexpr int kTicks = 16;
  std::vector<Signal> out(1, Signal(frames));
  const Track t{out[0], rate, true};
  Noise noise(0x71C4);
  const double step = static_cast<double>(frames) / kTicks / rate;
  for (int i = 0; i < kTicks; ++i) {
    const bool tick = i % 2 == 0;
    const double at = i * step + 0.001;
    AddNote(t, at, 0.06, NoteHz(tick ? A5 + 12 : Fs5 + 12), tick ? 1.0 : 0.8, tink);
    AddBurst(t, at, 0.25, {0.001, 0.004, 3000, 9000}, noise);
  }
  return out;
}

std::vector<Signal> FeatureMusic(int rate, std::size_t frames) {
  // Two bars at 120 a minute: a harp rocking on D, then G minor, then A7 leading back to D
  // at the loop point; a flute above, a drone below, a soft frame drum. Everything is
  // mixed round the loop, so notes ringing past the end sound on at the start.
  static constexpr std::array kHarpNotes{
      Note{0, .5, D4, .8}, Note{.5, .5, A4, .6},   Note{1, .5, D5, .7}, Note{1.5, .5, Fs5, .6},
      Note{2, .5, A5, .6}, Note{2.5, .5, Fs5, .5}, Note{3, .5, D5, .6}, Note{3.5, .5, A4, .5},
      Note{4, .5, G4, .8}, Note{4.5, .5, D5, .6},  Note{5, .5, G5, .6}, Note{5.5, .5, Bb5, .5},
      Note{6, .5, A4, .7}, Note{6.5, .5, Cs5, .6}, Note{7, .5, E5, .6}, Note{7.5, .5, G5, .5}};
  static constexpr std::array kTune{
      Note{0, 1.5, Fs5, .5}, Note{1.5, .5, G5, .4}, Note{2, 2, A5, .5},      Note{4, 1, Bb5, .45},
      Note{5, 1, A5, .4},    Note{6, .5, G5, .4},   Note{6.5, .5, Fs5, .35}, Note{7, 1, E5, .4}};
  const double beat = static_cast<double>(frames) / 8 / rate;
  std::vector<Signal> out(1, Signal(frames));
  Signal harp(frames);
  for (const Note& n : kHarpNotes) {  // the strings ring on past their eighths
    AddNote({harp, rate, true}, n.at * beat, 1.6, NoteHz(n.note), 0.35 * n.gain, kHarp);
  }
  AddLoopEcho(harp, static_cast<std::size_t>(3 * beat / 2 * rate), 0.3);
  const Track t{out[0], rate, true};
  for (const Note& n : kTune) {
    AddNote(t, n.at * beat, n.length * beat, NoteHz(n.note), 0.3 * n.gain, kFlute);
  }
  // The drone lasts exactly the loop and is tuned to a whole number of cycles in it, so it
  // has no seam; it breathes twice per pass.
  const double loop = static_cast<double>(frames) / rate;
  const Voice drone{.partials = kBreath, .attack = 0, .release = 0};
  Signal pad(frames);
  for (double note : {D3, A4 - 12}) {
    AddNote({pad, rate, true}, 0, loop, std::round(NoteHz(note) * loop) / loop, 0.09, drone);
  }
  for (std::size_t i = 0; i < frames; ++i) {
    const double phase = 2 * kPi * 2 * static_cast<double>(i) / static_cast<double>(frames);
    out[0][i] += pad[i] * (0.75 + 0.25 * std::sin(phase));
  }
  for (double at : {0.0, 2.5, 4.0, 6.5}) AddNote(t, at * beat, 0.5, NoteHz(D3 - 12), 0.35, kDrum);
  Noise noise(0x5D5D);
  for (double at : {1.5, 3.0, 3.5, 5.5, 7.0, 7.5}) {
    AddBurst(t, at * beat, 0.05, {0.015, 0.06, 2000, 7000}, noise);
  }
  for (std::size_t i = 0; i < frames; ++i) out[0][i] += harp[i];
  return out;
}

}  // namespace velquara::synth
