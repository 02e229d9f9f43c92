#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "display/View.h"
#include "evaluation/ReelStrip.h"
#include "platform/Store.h"
#include "platform/soft/SoftDrawing.h"
#include "rules/Records.h"
#include "tools/replay/Session.h"

// The game's picture on the screen the replay tool draws on, set to show one kind of frame,
// for the benchmarks that time composing it. The rig composes with a view of its own from a
// copy of the game's state: it sets the picture's memory of time, which the game keeps to
// itself.
namespace velquara::bench {

// Records: the screen as it stays open, copied from the picture the view keeps of it;
// RecordsCold: drawn whole every frame, as the history was read again (the frame it opens).
enum class Kind { Idle, Spin, Win, Gamble, PayTable, Records, RecordsCold };

// A full history of a thousand games whose credit wanders up and down, one in sixty winning
// free games and one in seven gambled: the records at their largest.
inline Records FullRecords() {
  std::vector<GameLog> games(static_cast<std::size_t>(kHistoryKept));
  std::int64_t credit = 50'000;
  std::uint32_t wander = 12345;
  for (std::size_t i = 0; i < games.size(); ++i) {
    GameLog& g = games[games.size() - 1 - i];  // newest first, as the store gives them
    wander = wander * 1103515245u + 12345u;
    g.number = i + 1;
    g.time = 1'760'000'000'000 + static_cast<TimeStamp>(i) * 4000;
    g.lines = 20;
    g.betPerLine = 5;
    g.stake = 100;
    g.creditBefore = credit;
    g.game.pay = static_cast<std::int32_t>((wander >> 16) % 220);
    if (i % 60 == 7) {
      g.freeGames = 15;
      g.freePaid = 2400;
    }
    if (i % 7 == 3 && g.game.pay > 0) {
      g.cards = 1;
      g.gamble[0] = {0, 1, g.game.pay, 2 * g.game.pay};
      g.gambleRisked = g.game.pay;
      g.gambleReturned = 2 * g.game.pay;
    }
    credit = g.CreditAfter();
  }
  return RecordsOf(AccountingMeters{1'000'000, 500'000, 480'000, 9'000, 9'100, 5000, 900, 700},
                   3725, games);
}

struct Rig {
  Session session{1, Session::kDefaultFrameMicros, true};
  SoftDrawing& drawing = *session.Drawing();
  GameState state = session.Game().State();
  View view;
  Records records;
  std::uint64_t historyRead = 1;
  bool readEachFrame = false;
  Aids aids = session.Game().aids();

  explicit Rig(Kind kind) {
    view.InitSurfaces(drawing);
    view.alwaysCompose = true;  // the cost of a picture, even one that has not changed
    state.SplashShown = kFalse;
    state.Credits = 123456;
    state.TotalBet = 400;
    session.Host().clock.Advance(10'000'000);
    switch (kind) {
      case Kind::Idle: break;
      case Kind::Spin:
        for (int r = 1; r <= 5; ++r) state.ReelPos(r) = static_cast<std::int16_t>(130 + 250 * r);
        break;
      case Kind::Win:
        for (int r = 1; r <= 5; ++r) state.ReelPos(r) = 120 * 14;  // KING, TUT, STAFF rows
        for (int line : {1, 4, 6, 7, 8, 9, 12, 14, 19, 20})
          state.LineHits(Group(Symbol::Tut), line) = 5;
        for (int line : {2, 16, 17}) state.LineHits(Group(Symbol::King), line) = 5;
        for (int line : {3, 5, 10, 11, 13, 15, 18}) state.LineHits(Group(Symbol::Staff), line) = 5;
        for (int r = 1; r <= 5; ++r) {
          state.TutAnimOn(r) = state.PyrAnimOn(r) = kTrue;
          state.TutAnimY(r) = 233;
          state.PyrAnimY(r) = 353;
        }
        state.Win = state.WinShown = 40000;
        view.motion.blinkTick = view.motion.blinkCycleTick =
            session.Host().clock.TickCount() - 400;  // the tile is on
        break;
      case Kind::Gamble:
        state.GambleShown = kTrue;
        state.ReelsShown = kFalse;
        state.GambleWin = 2500;
        state.CardShown = 3;
        break;
      case Kind::PayTable: state.MenuShown = state.PayTableShown = kTrue; break;
      case Kind::Records:
      case Kind::RecordsCold:
        state.MenuShown = kTrue;
        aids.records = true;
        records = FullRecords();
        readEachFrame = kind == Kind::RecordsCold;
        break;
    }
    Compose();  // warm the glyph cache
  }
  // The picture part of a frame: the placement taken from the state, then composing and
  // presenting.
  void Compose() {
    view.motion.placement.Take(state);
    if (readEachFrame) ++historyRead;
    const Form1& game = session.Game();
    const Scene scene{
        state,   aids,        game.keeping(),         game.recalled(),
        records, historyRead, game.autoplay().Left(), session.Host().clock.TickCount()};
    view.Compose(scene, drawing);
    drawing.Flip();
  }
};

inline constexpr std::pair<Kind, const char*> kKinds[]{{Kind::Idle, "idle"},
                                                       {Kind::Spin, "spin"},
                                                       {Kind::Win, "win"},
                                                       {Kind::Gamble, "gamble"},
                                                       {Kind::PayTable, "paytable"},
                                                       {Kind::Records, "records"},
                                                       {Kind::RecordsCold, "records-cold"}};

}  // namespace velquara::bench
