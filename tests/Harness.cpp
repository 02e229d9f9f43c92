/*
 * Wraps a replay Session for tests, built either on a fake screen (solid pictures, block glyphs, a
 * presenter that keeps the last frame) or on the session's own drawing. When recording, it logs
 * every sound cue and random draw with its frame number. Tests drive it with clicks and frames and
 * force reel stops and cards. They edit or revalue the game state through a copy that is written
 * back with Restore.
 */
#include "Harness.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace velquara::test {

// Every character is the same solid block, so text widths are fixed: 9 per character, 20 high at
// size 48 and 10 at any other size.
Glyph BlockGlyphs::Render(char, int size) {
  Glyph g;
  g.width = 6;
  g.height = size == 48 ? 20 : 10;
  g.advance = 9;
  g.coverage.assign(static_cast<std::size_t>(g.width) * g.height, 255);
  return g;
}

void CapturingPresenter::Present(const Surface& frame) {
  shown_ = frame;
  ++presented_;
}

bool CapturingPresenter::Active() {
  // Reports inactive once per poll for as many polls as lostPolls_ holds, then active again.
  if (lostPolls_ > 0) {
    --lostPolls_;
    return false;
  }
  return true;
}

// drawing is declared last, so it is built after the resources, glyphs and presenter it refers to.
// The resources get their solid pictures before that.
struct Harness::FakeScreen {
  FakeScreen() { resources.PutSolidPictures(); }
  FakeResources resources;
  BlockGlyphs glyphs;
  CapturingPresenter presenter;
  SoftDrawing drawing{resources, glyphs, presenter};
};

namespace {

// With a drawing given, the session draws through it; otherwise the session is only told whether
// to use the art screen.
Session MakeSession(const Options& o, IDrawing* screen) {
  if (screen != nullptr) return Session(o.seed, o.frameMicros, *screen, o.store, o.expectKeeping);
  return Session(o.seed, o.frameMicros, o.screen == Screen::Art, o.store, o.expectKeeping);
}

// The counts of lines the play keys play.
constexpr std::array<int, 6> kLineCounts{1, 3, 5, 10, 15, 20};

}  // namespace

// The initialiser for session reads fake_, so fake_ must be declared before session in the class.
Harness::Harness(const Options& options)
    : fake_(options.screen == Screen::Fake ? std::make_unique<FakeScreen>() : nullptr),
      session(MakeSession(options, fake_ ? &fake_->drawing : nullptr)),
      game(session.Game()) {
  if (!options.record) return;
  // Each cue sets or clears its sound's entry in sounding_ from the cue table: any listed
  // operation other than Stop marks the sound as sounding.
  session.OnCue([this](std::string_view name) {
    cues.push_back({session.Frame(), std::string(name)});
    for (const CueAction& c : kCues) {
      if (c.name == name) sounding_[static_cast<std::size_t>(c.sound)] = c.op != SoundOp::Stop;
    }
  });
  session.Host().random.SetObserver([this](int lo, int hi, int value) {
    draws.push_back({session.Frame(), lo, hi, value});
  });
}

Harness::~Harness() = default;

SoftDrawing& Harness::Drawing() {
  if (fake_) return fake_->drawing;
  SoftDrawing* art = session.Drawing();
  if (art == nullptr) throw std::logic_error("a harness without a screen has no drawing");
  return *art;
}

FakeResources& Harness::Resources() {
  if (!fake_) throw std::logic_error("only the fake screen has a fake store");
  return fake_->resources;
}

CapturingPresenter& Harness::Presenter() {
  if (!fake_) throw std::logic_error("only the fake screen keeps the frame shown");
  return fake_->presenter;
}

void Harness::Frames(std::uint64_t n) {
  for (std::uint64_t i = 0; i < n; ++i) session.Compose();
}

// An ASSERT in a helper returns only from the helper, so the calling test goes on after a failed
// settle, with the failure recorded.
void Harness::Settle(std::uint64_t max) {
  ASSERT_TRUE(session.Settle(max)) << "game did not settle";
}

void Harness::Press(ControlId id) {
  Click(id);
  Frames(1);
}

void Harness::Play(ControlId key, const ReelStops& stops) {
  session.ForceStops(stops);
  Press(key);
  Settle();
}

void Harness::Edit(const std::function<void(GameState&)>& change) {
  GameState copy = game.State();
  change(copy);
  game.Restore(copy);
}

// Example: betPerLine 2 at 10 lines gives TotalBet 20. Win, free games, the trigger and the
// pyramid count are cleared so the valuation starts from nothing.
void Harness::Value(const ReelStops& stops, int lines, std::int16_t betPerLine, bool freeGame) {
  ASSERT_NE(std::find(kLineCounts.begin(), kLineCounts.end(), lines), kLineCounts.end())
      << "no play key plays " << lines << " lines";
  GameState s = game.State();
  for (int r = 1; r <= 5; ++r) s.ReelRand(r) = static_cast<std::int16_t>(stops[r - 1]);
  s.BetPerLine = betPerLine;
  s.LinesPlayed = static_cast<std::uint8_t>(lines);
  s.TotalBet = static_cast<std::int16_t>(betPerLine * lines);
  s.FeatureActive = ToFlag(freeGame);
  s.FeatureTriggered = kFalse;
  s.FreeGames = 0;
  s.Win = s.WinShown = 0;
  s.PyramidCount = 0;
  rules::ValueGame(s, lines, session.Cues());
  game.Restore(s);
}

std::uint64_t Harness::CountCues(std::string_view name) const {
  return static_cast<std::uint64_t>(
      std::count_if(cues.begin(), cues.end(), [&](const CueEvent& c) { return c.name == name; }));
}

// Only cues from the current frame count, so a test sees the sounds of its last press, not earlier
// ones.
bool Harness::Heard(std::string_view cue) const {
  return std::any_of(cues.begin(), cues.end(),
                     [&](const CueEvent& c) { return c.frame == Frame() && c.name == cue; });
}

// Standard error is folded into the output. The status is -1 when popen fails, otherwise the
// command's exit code.
std::string RunCommand(const std::string& command, int& status) {
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  std::string out;
  char buf[4096];
  while (p != nullptr && std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
  status = p == nullptr ? -1 : WEXITSTATUS(pclose(p));
  return out;
}

}  // namespace velquara::test
