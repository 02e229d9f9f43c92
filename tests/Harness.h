#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FakeResources.h"
#include "evaluation/Evaluate.h"
#include "platform/Surface.h"
#include "platform/soft/SoftDrawing.h"
#include "rules/ControlTable.h"
#include "rules/Cues.h"
#include "tools/replay/Script.h"
#include "tools/replay/Session.h"

namespace velquara::test {

struct CueEvent {
  std::uint64_t frame;
  std::string name;
  bool operator==(const CueEvent&) const = default;
};

struct DrawEvent {
  std::uint64_t frame;
  int lo, hi, value;
};

// What the game draws on.
enum class Screen : std::uint8_t {
  // Nothing: the rules, the buttons and the sounds alone.
  None,
  // The embedded pictures and typeface in software, as the replay tool draws them.
  Art,
  // FakeResources' flat pictures and block glyphs, shown to a presenter that keeps the frame.
  Fake,
};

struct Options {
  std::uint64_t seed = 1;
  Screen screen = Screen::None;
  std::int64_t frameMicros = Session::kDefaultFrameMicros;
  // Every cue and draw kept with its frame. Runs of millions of frames leave it off and, where
  // they listen at all, count for themselves through session.OnCue.
  bool record = true;
  // Where the game comes back from and keeps itself, as the real game does; by default a
  // store of the headless platform's own.
  IStore* store = nullptr;
  // The game counts on keeping, as the real game does: a press that moves money waits for it.
  bool expectKeeping = false;
};

// Each character a solid block 6 wide, 10 high (20 at the banner's size), 9 pixels apart.
class BlockGlyphs final : public IGlyphSource {
 public:
  Glyph Render(char c, int size) override;
};

// Keeps a copy of the frame last shown. The display can be taken away for a number of polls.
class CapturingPresenter final : public IPresenter {
 public:
  void SetUp() override {}
  void Restore() override {}
  void Present(const Surface& frame) override;
  bool Active() override;

  void LoseFor(int polls) { lostPolls_ = polls; }
  const Surface& Shown() const { return shown_; }
  int Presented() const { return presented_; }

 private:
  Surface shown_;
  int presented_ = 0;
  int lostPolls_ = 0;
};

// The headless game every test drives, one frame at a time.
class Harness {
  struct FakeScreen;

 public:
  explicit Harness(std::uint64_t seed = 1) : Harness(Options{.seed = seed}) {}
  explicit Harness(const Options& options);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

 private:
  // Built before the session, whose game loads its pictures as it starts.
  std::unique_ptr<FakeScreen> fake_;

 public:
  Session session;
  Form1& game;

  std::vector<CueEvent> cues;
  std::vector<DrawEvent> draws;

  HeadlessPlatform& Host() { return session.Host(); }
  HeadlessWindow& Window() { return session.Host().window; }
  // The software screen, with Screen::Art or Screen::Fake.
  SoftDrawing& Drawing();
  // The fake screen's store and presenter, with Screen::Fake.
  FakeResources& Resources();
  CapturingPresenter& Presenter();

  void Click(ControlId id) { session.Click(id); }
  // Changes the game's state as a saved game brought back would: a copy of it, changed, put in
  // place through Restore, which brings the buttons and timers into line.
  void Edit(const std::function<void(GameState&)>& change);
  void Frames(std::uint64_t n);
  // Settles, failing the test if the game does not come to rest in `max` frames.
  void Settle(std::uint64_t max = 100000);
  // Clicks and composes the one frame in which the click is handled.
  void Press(ControlId id);
  // Forces the stops, presses the play key and settles (free games included).
  void Play(ControlId key, const ReelStops& stops);
  // The reels at rest on `stops`, valued by the rule the game values a game by for `lines`
  // at `betPerLine` a line, in a paid game or a free one, from empty meters.
  void Value(const ReelStops& stops, int lines, std::int16_t betPerLine = 1, bool freeGame = false);

  std::uint64_t CountCues(std::string_view name) const;
  // Whether the cue came in the last composed frame. The cues of one frame sound together,
  // so their order there is not for a test to pin.
  bool Heard(std::string_view cue) const;
  // Started and not stopped since. A loop sounds until it is stopped; a sound played once
  // counts until it is stopped too, as nothing here knows its length.
  bool Sounding(SoundId sound) const { return sounding_[static_cast<std::size_t>(sound)]; }
  std::uint64_t Frame() const { return session.Frame(); }

 private:
  std::array<bool, kSoundCount> sounding_{};
};

struct ReplayResult {
  int status;
  std::vector<std::string> lines;
  std::string err;
};

// Runs `command` in a shell; what it wrote to standard output and error together, and its exit
// status in `status` (-1 when it could not be started).
std::string RunCommand(const std::string& command, int& status);

// Runs a replay script in this process, as velquara-replay would.
ReplayResult Replay(std::string_view script, const ReplayOptions& options = {});

}  // namespace velquara::test
