#include <array>
#include <cmath>

#include "tools/synth/Sounds.h"

namespace velquara::synth {

std::vector<Signal> ReelStop(int rate, std::size_t frames) {
  // A heavy drum hitting its stop: a falling low thud, a wooden knock on top, the latch
  // snapping in, and the reel rocking back once against it.
  static constexpr std::array kThud{Partial{1.0, 1.0, 0.05}, Partial{2.0, 0.25, 0.03}};
  static constexpr std::array kKnock{Partial{1.0, 1.0, 0.012}, Partial{2.7, 0.5, 0.008}};
  const Voice thud{
      .partials = kThud, .attack = 0.001, .release = 0.02, .bend = 1.6, .bendTime = 0.018};
  const Voice knock{.partials = kKnock, .attack = 0.0005, .release = 0.005};
  std::vector<Signal> out(2, Signal(frames));
  Noise noise(0x5EE1);
  for (std::size_t ch = 0; ch < 2; ++ch) {
    const Track t{out[ch], rate};
    const double side = ch == 0 ? 1.0 : 0.8;  // the latch sits a little to the left
    AddNote(t, 0.0, 0.22, 58, 1.0, thud);
    AddNote(t, 0.0, 0.05, 420, 0.35, knock);
    AddBurst(t, 0.0, 1.4 * side, {0.004, 0.03, 1800, 6000}, noise);
    AddNote(t, 0.072, 0.14, 66, 0.3, thud);
    AddBurst(t, 0.072, 0.5 * (1.8 - side), {0.003, 0.02, 2200, 7000}, noise);
    AddBurst(t, 0.125, 0.18 * side, {0.002, 0.01, 3000, 8000}, noise);
    FadeOut(out[ch], rate, 0.03);
  }
  return out;
}

std::vector<Signal> Click(int rate, std::size_t frames) {
  // A plastic key: the snap going down, a short body ring, a softer snap coming back up.
  static constexpr std::array kBody{Partial{1.0, 1.0, 0.005}, Partial{2.4, 0.4, 0.003}};
  const Voice body{.partials = kBody, .attack = 0.0003, .release = 0.003};
  std::vector<Signal> out(1, Signal(frames));
  const Track t{out[0], rate};
  Noise noise(0xC11C);
  AddBurst(t, 0.0, 1.2, {0.0015, 0.012, 2500, 9000}, noise);
  AddNote(t, 0.0, 0.025, 1750, 0.45, body);
  AddBurst(t, 0.030, 0.5, {0.001, 0.008, 3000, 9000}, noise);
  AddNote(t, 0.030, 0.015, 2100, 0.15, body);
  FadeOut(out[0], rate, 0.004);
  return out;
}

std::vector<Signal> Coins(int rate, std::size_t frames) {
  // Coins dropping into the hopper: each a contact tick and a ring of unevenly spaced
  // metal partials, every coin slightly different.
  static constexpr std::array kCoin{Partial{1.0, 1.0, 0.045}, Partial{1.47, 0.6, 0.03},
                                    Partial{2.09, 0.45, 0.02}, Partial{2.56, 0.3, 0.012}};
  const Voice coin{.partials = kCoin, .attack = 0.0008, .release = 0.01};
  struct Drop {
    double at, hz, gain;
  };
  static constexpr std::array kDrops{Drop{0.0, 3150, 1.0}, Drop{0.048, 3520, 0.65},
                                     Drop{0.101, 2980, 0.8}, Drop{0.152, 3390, 0.45},
                                     Drop{0.188, 3260, 0.25}};
  std::vector<Signal> out(1, Signal(frames));
  const Track t{out[0], rate};
  Noise noise(0xC015);
  for (const Drop& d : kDrops) {
    AddBurst(t, d.at, 0.5 * d.gain, {0.0015, 0.006, 4000, 10000}, noise);
    AddNote(t, d.at, 0.12, d.hz, 0.5 * d.gain, coin);
  }
  FadeOut(out[0], rate, 0.02);
  return out;
}

std::vector<Signal> RightGuess(int rate, std::size_t frames) {
  // A rising bell arpeggio on the home chord: A5, D6, F#6.
  static constexpr std::array kBell{Partial{1.0, 1.0, 0.22}, Partial{2.0, 0.35, 0.09},
                                    Partial{3.0, 0.12, 0.05}};
  const Voice bell{.partials = kBell, .attack = 0.002, .release = 0.03};
  std::vector<Signal> out(1, Signal(frames));
  const Track t{out[0], rate};
  AddNote(t, 0.0, 0.29, NoteHz(81), 0.55, bell);
  AddNote(t, 0.065, 0.225, NoteHz(86), 0.6, bell);
  AddNote(t, 0.13, 0.16, NoteHz(90), 0.7, bell);
  FadeOut(out[0], rate, 0.03);
  return out;
}

std::vector<Signal> WrongGuess(int rate, std::size_t frames) {
  // Two reedy low tones a semitone apart sagging in pitch, chopped by a motor flutter.
  static constexpr std::array kReed{
      Partial{1.0, 1.0, 0},   Partial{3.0, 0.33, 0}, Partial{5.0, 0.2, 0},
      Partial{7.0, 0.14, 0},  Partial{9.0, 0.11, 0}, Partial{11.0, 0.09, 0},
      Partial{13.0, 0.07, 0}, Partial{2.0, 0.2, 0},  Partial{4.0, 0.1, 0}};
  const Voice reed{
      .partials = kReed, .attack = 0.004, .release = 0.05, .bend = 0.07, .bendTime = 0.12};
  std::vector<Signal> out(1, Signal(frames));
  const Track t{out[0], rate};
  const double length = static_cast<double>(frames) / rate;
  AddNote(t, 0.0, length, NoteHz(43), 0.5, reed);
  AddNote(t, 0.0, length, NoteHz(44), 0.4, reed);
  for (std::size_t i = 0; i < frames; ++i) {
    out[0][i] *= 0.8 + 0.2 * std::sin(2 * kPi * 24.0 * static_cast<double>(i) / rate);
  }
  return out;
}

}  // namespace velquara::synth
