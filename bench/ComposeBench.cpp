// Frame composition from the real pictures, beside a plain memcpy of the same number of
// bytes: BM_Compose/KIND and BM_Memcpy/KIND pair up by KIND.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "evaluation/ReelStrip.h"
#include "platform/soft/SoftDrawing.h"
#include "tools/replay/Session.h"

namespace velquara {
namespace {

enum class Kind { Idle, Spin, Win, Gamble, PayTable };

// The game on the screen the replay tool and the tests draw on, set to show one kind of frame.
struct Rig {
  Session session{1, Session::kDefaultFrameMicros, true};
  Form1& game = session.Game();
  SoftDrawing& drawing = *session.Drawing();

  explicit Rig(Kind kind) {
    game.view.alwaysCompose = true;  // the cost of a picture, even one that has not changed
    game.state.SplashShown = kFalse;
    game.state.Credits = 123456;
    game.state.TotalBet = 400;
    session.Host().clock.Advance(10'000'000);
    switch (kind) {
      case Kind::Idle: break;
      case Kind::Spin:
        for (int r = 1; r <= 5; ++r)
          game.state.ReelPos(r) = static_cast<std::int16_t>(130 + 250 * r);
        break;
      case Kind::Win:
        for (int r = 1; r <= 5; ++r) game.state.ReelPos(r) = 120 * 14;  // KING, TUT, STAFF rows
        for (int line : {1, 4, 6, 7, 8, 9, 12, 14, 19, 20})
          game.state.LineHits(Group(Symbol::Tut), line) = 5;
        for (int line : {2, 16, 17}) game.state.LineHits(Group(Symbol::King), line) = 5;
        for (int line : {3, 5, 10, 11, 13, 15, 18})
          game.state.LineHits(Group(Symbol::Staff), line) = 5;
        for (int r = 1; r <= 5; ++r) {
          game.state.TutAnimOn(r) = game.state.PyrAnimOn(r) = kTrue;
          game.state.TutAnimY(r) = 233;
          game.state.PyrAnimY(r) = 353;
        }
        game.state.Win = game.state.WinShown = 40000;
        game.view.BlinkTick = game.view.BlinkCycleTick =
            session.Host().clock.TickCount() - 400;  // the tile is on
        break;
      case Kind::Gamble:
        game.state.GambleShown = kTrue;
        game.state.ReelsShown = kFalse;
        game.state.GambleWin = 2500;
        game.state.CardShown = 3;
        break;
      case Kind::PayTable: game.state.MenuShown = game.state.PayTableShown = kTrue; break;
    }
    Compose();  // warm the glyph cache
  }
  // The picture part of a frame: the layout taken from the state, then composing and
  // presenting.
  void Compose() {
    game.view.SelectReelBands(game.state);
    game.view.ComputeDigitShifts(game.state);
    game.blt();
  }
};

std::uint64_t BytesPerFrame(Kind kind) {
  Rig rig(kind);
  rig.drawing.ClearBytesCopied();
  rig.Compose();
  return rig.drawing.BytesCopied();
}

void BM_Compose(benchmark::State& state, Kind kind) {
  Rig rig(kind);
  for (auto _ : state) {
    rig.Compose();
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(BytesPerFrame(kind));
}

void BM_Memcpy(benchmark::State& state, Kind kind) {
  const std::size_t bytes = BytesPerFrame(kind);
  // Source and target as large as a full-screen picture and the back buffer.
  std::vector<std::uint8_t> from(bytes), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// Registered in pairs so that each composition stands beside its copy in the report.
const bool kRegistered = [] {
  constexpr std::pair<Kind, const char*> kKinds[]{{Kind::Idle, "idle"},
                                                  {Kind::Spin, "spin"},
                                                  {Kind::Win, "win"},
                                                  {Kind::Gamble, "gamble"},
                                                  {Kind::PayTable, "paytable"}};
  for (const auto& [kind, name] : kKinds) {
    benchmark::RegisterBenchmark((std::string("BM_Compose/") + name).c_str(), BM_Compose, kind)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("BM_Memcpy/") + name).c_str(), BM_Memcpy, kind)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
}  // namespace velquara
BENCHMARK_MAIN();
