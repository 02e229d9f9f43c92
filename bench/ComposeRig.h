#pragma once

#include <cstdint>
#include <utility>

#include "evaluation/ReelStrip.h"
#include "platform/soft/SoftDrawing.h"
#include "tools/replay/Session.h"

// The game on the screen the replay tool draws on, set to show one kind of frame, for the
// benchmarks that time composing it.
namespace velquara::bench {

enum class Kind { Idle, Spin, Win, Gamble, PayTable };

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
        game.view.motion.blinkTick = game.view.motion.blinkCycleTick =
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
  // The picture part of a frame: the placement taken from the state, then composing and
  // presenting.
  void Compose() {
    game.view.motion.placement.Take(game.state);
    game.blt();
  }
};

inline constexpr std::pair<Kind, const char*> kKinds[]{{Kind::Idle, "idle"},
                                                       {Kind::Spin, "spin"},
                                                       {Kind::Win, "win"},
                                                       {Kind::Gamble, "gamble"},
                                                       {Kind::PayTable, "paytable"}};

}  // namespace velquara::bench
