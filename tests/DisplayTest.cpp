#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Harness.h"
#include "WorkedPays.h"
#include "display/Lamps.h"
#include "display/LineColours.h"
#include "display/PictureTable.h"
#include "evaluation/Paylines.h"
#include "platform/Error.h"
#include "platform/headless/NullDrawing.h"
#include "platform/support/Bmp565.h"
#include "rules/KeyMap.h"
#include "rules/Keys.h"

namespace velquara {
namespace {

constexpr std::uint16_t kWhite = PackRgb565(250, 250, 250);

using test::FakeResources;
using test::Harness;

// The game drawn from flat pictures, one colour each, so that a pixel tells which is there.
class Display : public ::testing::Test {
 protected:
  explicit Display(std::int64_t frameMicros = Session::kDefaultFrameMicros)
      : h({.screen = test::Screen::Fake, .frameMicros = frameMicros}),
        game(h.game),
        frameMicros_(frameMicros) {}
  void Frames(int n) { h.Frames(static_cast<std::uint64_t>(n)); }
  // Frames of the game's picture composed by a view of the test's own, whose memory of time
  // a check can set, which the game's view keeps to itself: from the game's state, on the
  // game's screen, each at the tick a frame of the game's would compose at.
  void OwnFrames(View& view, int n) {
    for (int i = 0; i < n; ++i) {
      view.motion.placement.Take(game.State());
      const Scene scene{
          game.State(),   game.aids(),        game.keeping(),         game.recalled(),
          game.records(), game.historyRead(), game.autoplay().Left(), h.Host().clock.TickCount()};
      view.Compose(scene, h.Drawing());
      h.Drawing().Flip();
      h.Host().clock.Advance(frameMicros_);
    }
  }
  std::uint16_t Shown(int x, int y) { return h.Presenter().Shown().At(x, y); }
  static std::uint16_t Colour(std::string_view name) { return FakeResources::ColourOf(name); }
  // The leftmost column in a row where text was drawn.
  int TextLeft(int y, int from, int to) {
    for (int x = from; x < to; ++x) {
      if (Shown(x, y) == kWhite) return x;
    }
    return -1;
  }

  Harness h;
  Form1& game;
  std::int64_t frameMicros_;
};

// The blink and the animation sheets count time, not frames: here they run on 20 ms frames.
class DisplayAtFiftyHertz : public Display {
 protected:
  DisplayAtFiftyHertz() : Display(20000) {}
};

TEST_F(Display, AReelBetweenStopsShowsFourClippedPictures) {
  h.Edit([&](GameState& s) { s.SplashShown = kFalse; });
  // Band 1: NINE, KING, ACE, NECKLACE from the top.
  h.Edit([](GameState& s) { s.ReelPos(1) = 130; });
  Frames(1);
  const int x = 71 + 60;
  struct Span {
    int from, to;
    std::string_view picture;
  };
  for (const auto& [from, to, picture] : {Span{113, 222, "NINE"}, Span{223, 342, "KING"},
                                          Span{343, 462, "ACE"}, Span{463, 472, "NECKLACE"}}) {
    EXPECT_EQ(Shown(x, from), Colour(picture)) << picture;
    EXPECT_EQ(Shown(x, to), Colour(picture)) << picture;
  }
  EXPECT_NE(Shown(x, 473), Colour("NECKLACE"));
  EXPECT_EQ(Shown(x, 112), Colour("BACKDROP"));
}

TEST_F(Display, TheTopPictureShowsItsLowerPart) {
  // A NINE whose rows are numbered: at offset 10 the first row drawn is row 10.
  std::vector<std::uint16_t> rows(120 * 120);
  for (int y = 0; y < 120; ++y)
    std::fill_n(rows.begin() + y * 120, 120, static_cast<std::uint16_t>(y + 1));
  h.Resources().PutPicture("NINE", 120, 120, rows);
  // The display goes away and comes back: the game loads its pictures again.
  h.Presenter().LoseFor(1);
  h.Edit([&](GameState& s) {
    s.SplashShown = kFalse;
    s.ReelPos(2) = 130;
  });
  Frames(1);
  EXPECT_EQ(Shown(205, 113), 11);
  EXPECT_EQ(Shown(205, 222), 120);
}

TEST_F(Display, StartUpReelsShowTheirTopRows) {
  h.Edit([&](GameState& s) { s.SplashShown = kFalse; });
  Frames(1);
  const std::array<std::string_view, 5> tops{"KING", "TEN", "NINE", "NINE", "NECKLACE"};
  for (int r = 0; r < 5; ++r) EXPECT_EQ(Shown(71 + 134 * r + 5, 120), Colour(tops[r])) << r;
}

TEST_F(Display, MetersMoveLeftNinePixelsADigit) {
  h.Edit([&](GameState& s) { s.SplashShown = kFalse; });
  struct Case {
    std::int32_t credits;
    int x;
  };
  for (const auto& [credits, x] : {Case{5, 140}, Case{12345, 104}, Case{999999999, 68}}) {
    h.Edit([credits = credits](GameState& s) { s.Credits = credits; });
    Frames(1);
    EXPECT_EQ(TextLeft(45, 0, 400), x) << credits;
  }
  // Ten digits keep the shift of the frame before.
  h.Edit([&](GameState& s) { s.Credits = 1000000000; });
  Frames(1);
  EXPECT_EQ(game.view().motion.placement.creditsShift, 72);
  h.Edit([&](GameState& s) { s.Credits = 12; });
  Frames(1);
  h.Edit([&](GameState& s) { s.Credits = 1000000000; });
  Frames(1);
  EXPECT_EQ(game.view().motion.placement.creditsShift, 9);
  EXPECT_EQ(TextLeft(45, 0, 400), 131);

  h.Edit([&](GameState& s) {
    s.TotalBet = 400;
    s.WinShown = s.Win = 7;
  });
  Frames(1);
  EXPECT_EQ(TextLeft(45, 380 - 30, 500), 390 - 18);
  EXPECT_EQ(TextLeft(45, 600, 800), 650);
}

TEST_F(Display, BannerUnderPanelAndStartUpPictureOverAll) {
  h.Edit([&](GameState& s) { s.FeatureTriggered = kTrue; });
  Frames(1);
  EXPECT_EQ(Shown(0, 0), Colour("SSCREEN"));
  EXPECT_EQ(Shown(400, 550), Colour("SSCREEN"));
  h.Edit([&](GameState& s) { s.SplashShown = kFalse; });
  Frames(1);
  EXPECT_EQ(Shown(400, 550), Colour("YOUWON"));
  h.Edit([&](GameState& s) {
    s.FeatureActive = kTrue;
    s.FreeGames = 15;
  });
  Frames(1);
  EXPECT_EQ(Shown(400, 550), Colour("REMAINING"));
  EXPECT_EQ(Shown(42, 505), PackRgb565(251, 254, 4));  // the count, in yellow
}

TEST_F(Display, MenuScreensOverlay) {
  h.Edit([&](GameState& s) {
    s.SplashShown = kFalse;
    s.MenuShown = kTrue;
    s.AboutShown = kTrue;
  });
  Frames(1);
  EXPECT_EQ(Shown(100, 100), Colour("MAINMENU"));
  EXPECT_EQ(Shown(168, 100), Colour("ABOUT"));
  EXPECT_EQ(Shown(167, 100), Colour("MAINMENU"));
  EXPECT_EQ(Shown(100, 550), Colour("BACKDROP"));  // below the 498-row panel
  h.Edit([&](GameState& s) { s.AboutShown = kFalse; });
  Frames(1);
  EXPECT_EQ(Shown(300, 40), Colour("MENURECALL"));  // the menu alone has its recall key
  h.Edit([&](GameState& s) { s.AboutShown = kTrue; });
  Frames(1);
  h.Edit([&](GameState& s) {
    s.ReelSpeedShown = kTrue;
    s.AboutShown = kFalse;
  });
  Frames(1);
  EXPECT_EQ(Shown(200, 100), Colour("REELSPEED"));
  EXPECT_EQ(Shown(260, 100), Colour("BACKDROP"));
  // The recall key beside the menu goes under the speed panel whole: none of it shows past
  // the panel's edge, as it cannot be pressed there.
  EXPECT_EQ(Shown(300, 40), Colour("BACKDROP"));
  h.Edit([&](GameState& s) {
    s.PaylinesShown = kTrue;
    s.PayTableShown = kTrue;
  });
  Frames(1);
  EXPECT_EQ(Shown(400, 300), Colour("PAYTABLE"));
  // Screen flags without the menu draw nothing.
  h.Edit([&](GameState& s) { s.MenuShown = kFalse; });
  Frames(1);
  EXPECT_EQ(Shown(300, 20), Colour("BACKDROP"));
}

TEST_F(Display, TheSpeedInUseIsFramed) {
  h.Edit([&](GameState& s) {
    s.SplashShown = kFalse;
    s.MenuShown = kTrue;
    s.ReelSpeedShown = kTrue;
  });
  const auto& lit = kPictures[Pic("SPEEDLIT")];
  // The middle of each side of a key's frame, just outside the key.
  const auto sides = [&](const ButtonLayout& b) {
    return std::array<std::pair<int, int>, 4>{{{b.x - 1, b.y + b.h / 2},
                                               {b.x + b.w, b.y + b.h / 2},
                                               {b.x + b.w / 2, b.y - 1},
                                               {b.x + b.w / 2, b.y + b.h}}};
  };
  for (const SpeedKey& current : kSpeedKeys) {
    h.Edit([&](GameState& s) { s.ReelSpeed = current.speed; });
    Frames(1);
    for (const SpeedKey& k : kSpeedKeys) {
      const ButtonLayout& b = Layout(k.key);
      const bool on = k.key == current.key;
      for (const auto& [x, y] : sides(b))
        EXPECT_EQ(Shown(x, y), Colour(on ? "SPEEDLIT" : "REELSPEED"))
            << b.name << " " << x << "," << y;
      // The key's own face shows through the frame.
      EXPECT_EQ(Shown(b.x + b.w / 2, b.y + b.h / 2), Colour("REELSPEED")) << b.name;
      if (!on) continue;
      const int ring = (lit.width - b.w) / 2;
      EXPECT_EQ(Shown(b.x - ring, b.y - ring), Colour("SPEEDLIT")) << b.name;
      EXPECT_EQ(Shown(b.x + b.w + ring - 1, b.y + b.h + ring - 1), Colour("SPEEDLIT")) << b.name;
      EXPECT_EQ(Shown(b.x - ring - 1, b.y + b.h / 2), Colour("REELSPEED")) << b.name;
    }
  }
  // A speed no key offers lights no frame.
  h.Edit([&](GameState& s) { s.ReelSpeed = 45; });
  Frames(1);
  for (const SpeedKey& k : kSpeedKeys) {
    for (const auto& [x, y] : sides(Layout(k.key)))
      EXPECT_EQ(Shown(x, y), Colour("REELSPEED")) << Layout(k.key).name;
  }
}

TEST_F(Display, GambleTableReplacesTheReels) {
  h.Edit([&](GameState& s) {
    s.SplashShown = kFalse;
    s.GambleShown = kTrue;
    s.ReelsShown = kFalse;
    s.CardShown = 2;
    s.GambleWin = 25;
  });
  Frames(1);
  EXPECT_EQ(Shown(10, 10), Colour("DOUBLEBACKDROP"));
  EXPECT_EQ(Shown(400, 300), Colour("DIAMONDSCARD"));
  const std::array<std::string_view, 5> history{"PRECLUBS", "PREDIAMONDS", "PREHEARTS",
                                                "PREDIAMONDS", "PRESPADES"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Shown(295 + 45 * i + 15, 430), Colour(history[i])) << i;
  EXPECT_EQ(TextLeft(63, 380, 500), 400);
  EXPECT_EQ(TextLeft(233, 100, 300), 140);
  EXPECT_EQ(TextLeft(233, 494, 800), 508);  // the suit's side mirrors the colour's
}

TEST_F(DisplayAtFiftyHertz, BlinkCycle) {
  h.Edit([](GameState& s) {
    s.SplashShown = kFalse;
    for (int r = 1; r <= 5; ++r) s.ReelPos(r) = 120;  // KING along line 1
    s.LineHits(Group(Symbol::King), 1) = 3;
  });
  // Frame 0 restarts the cycle; then 17 plain frames, 18 with the tile, and again.
  h.Host().clock.Advance(1000000);
  Frames(1);
  std::string pattern;
  for (int f = 1; f <= 70; ++f) {
    Frames(1);
    // Sampled off the middle of the cell, where the paying line's path runs.
    pattern += Shown(71 + 20, 233 + 20) == Colour("YELLOWBACK") ? 'T' : '.';
  }
  const std::string cycle = std::string(17, '.') + std::string(18, 'T');
  EXPECT_EQ(pattern, cycle + cycle);
  EXPECT_EQ(Shown(339 + 20, 233 + 20), Shown(71 + 20, 233 + 20));  // reel 3 in the run too
  EXPECT_EQ(Shown(473 + 60, 233 + 60), Colour("KING"));            // reel 4 not
}

// The picture the tiles' cycle starts again at tiles the first paying line only; the lines
// after it wait for the second half of the new cycle.
TEST_F(DisplayAtFiftyHertz, TheBlinkStartsAgainOnTheFirstPayingLine) {
  h.Edit([&](GameState& s) {
    s.SplashShown = kFalse;
    s.LineHits(Group(Symbol::King), 1) = 3;
    s.LineHits(Group(Symbol::Eye), 2) = 2;
  });
  h.Host().clock.Advance(1000000);
  const std::int64_t now = h.Host().clock.TickCount();
  View view;
  view.InitSurfaces(h.Drawing());
  view.motion.blinkTick = view.motion.blinkCycleTick = now - 700;
  // Off the middle of the first reel's cell, where the line's path runs.
  const auto tiled = [&](int line) {
    return Shown(71 + 20, kRowTop[LineRow(line, 1)] + 20) == Colour("YELLOWBACK");
  };
  ASSERT_NE(LineRow(1, 1), LineRow(2, 1));
  OwnFrames(view, 1);
  EXPECT_TRUE(tiled(1));
  EXPECT_FALSE(tiled(2));
  EXPECT_EQ(view.motion.blinkTick, now);
  EXPECT_EQ(view.motion.blinkCycleTick, now);
  OwnFrames(view, 18);  // 360 ms on: the new cycle's second half
  EXPECT_TRUE(tiled(1));
  EXPECT_TRUE(tiled(2));
  EXPECT_EQ(view.motion.blinkTick, now);
}

TEST_F(Display, RunsOfTwoFlashOnlyForTheHighSymbols) {
  h.Edit([&](GameState& s) {
    s.SplashShown = kFalse;
    for (int r = 1; r <= 5; ++r) s.ReelPos(r) = 120;
  });
  h.Host().clock.Advance(1000000);
  View view;
  view.InitSurfaces(h.Drawing());
  struct Case {
    Symbol s;
    int run;
    bool flashes;
  };
  for (const auto& [s, run, flashes] : {Case{Symbol::Eye, 2, true}, Case{Symbol::King, 2, false},
                                        Case{Symbol::Tut, 5, false}, Case{Symbol::Nine, 3, true}}) {
    h.Edit([s = s, run = run](GameState& e) {
      e.LineHits.Clear();
      e.LineHits(Group(s), 2) = static_cast<std::uint8_t>(run);
    });
    view.motion.blinkTick = view.motion.blinkCycleTick = 0;
    OwnFrames(view, 1);
    EXPECT_EQ(Shown(71 + 20, 113 + 20) == Colour("YELLOWBACK"), flashes) << Group(s);
  }
}

TEST_F(DisplayAtFiftyHertz, SheetsAdvanceAtFifteenFramesASecond) {
  h.Edit([&](GameState& s) {
    s.SplashShown = kFalse;
    s.TutAnimOn(2) = kTrue;
    s.TutAnimY(2) = 233;
  });
  h.Host().clock.Advance(1000000);
  std::vector<int> frames;
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    frames.push_back(game.view().motion.tut.frame);
  }
  // An advance every fourth 20 ms frame, as the stored tick is the one of the advance.
  EXPECT_EQ(frames, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
  EXPECT_EQ(game.view().motion.pyramid.frame, 0);  // no pyramid marked: that sheet rests
  EXPECT_EQ(Shown(205 + 60, 233 + 60), Colour("ANIM"));
  // The sheet runs on to its last picture, 14, and from there into 1.
  for (int i = 0; i < 100 && game.view().motion.tut.frame != 14; ++i) Frames(1);
  ASSERT_EQ(game.view().motion.tut.frame, 14);
  for (int i = 0; i < 4 && game.view().motion.tut.frame == 14; ++i) Frames(1);
  EXPECT_EQ(game.view().motion.tut.frame, 1);
}

TEST_F(Display, AFailedFrameLeavesTheLastOneOnScreen) {
  h.Edit([&](GameState& s) { s.SplashShown = kFalse; });
  Frames(1);
  auto& presenter = h.Presenter();
  const Surface before = presenter.Shown();
  const int shown = presenter.Presented();
  // The display goes away and a picture cannot be reloaded when it comes back.
  h.Resources().Remove("PAYLINES");
  presenter.LoseFor(3);
  h.Edit([&](GameState& s) { s.Credits = 777; });
  Frames(1);
  EXPECT_EQ(presenter.Presented(), shown);
  EXPECT_EQ(presenter.Shown().pixels, before.pixels);
  EXPECT_TRUE(game.SurfacesLost());
  // Each frame tries again; once the picture is back, drawing resumes.
  Frames(2);
  EXPECT_EQ(presenter.Presented(), shown);
  h.Resources().PutPicture("PAYLINES", 800, 600, 1234);
  Frames(1);
  EXPECT_EQ(presenter.Presented(), shown + 1);
  EXPECT_FALSE(game.SurfacesLost());
  EXPECT_NE(presenter.Shown().pixels, before.pixels);
}

// Frames whose drawing fails still step the rules: the start-up picture ends on time and a
// gamble's card goes on, while the screen keeps the last picture it showed.
TEST_F(Display, FailedFramesStillStepTheRules) {
  auto& presenter = h.Presenter();
  int shown = 0;
  // The display goes away and a picture cannot be reloaded: every frame's drawing fails.
  const auto breakDrawing = [&] {
    shown = presenter.Presented();
    h.Resources().Remove("PAYLINES");
    presenter.LoseFor(1);
  };
  const auto mendDrawing = [&] {
    EXPECT_EQ(presenter.Presented(), shown);  // no failed frame was shown
    h.Resources().PutPicture("PAYLINES", 800, 600, 1234);
    Frames(1);
    EXPECT_EQ(presenter.Presented(), shown + 1);
  };

  Frames(1);
  ASSERT_TRUE(game.State().SplashShown);
  breakDrawing();
  Frames(5 * 60 + 30);  // the start-up picture's five seconds, and a little more
  EXPECT_FALSE(game.State().SplashShown);
  EXPECT_FALSE(game.State().SplashTimerOn);
  mendDrawing();

  h.Click(ControlId::Command1);
  h.Play(ControlId::cmd10Lines, test::kThreeKingsOnTenLines.stops);
  h.Click(ControlId::cmdDouble);
  Frames(1);
  h.session.ForceCard(1);
  h.Click(ControlId::cmdRed);
  Frames(1);
  ASSERT_TRUE(game.State().GambleShown);
  ASSERT_EQ(game.State().CardShown, 1);
  const int count = game.State().CardShowCount;
  breakDrawing();
  Frames(90);  // past the card's second on show
  EXPECT_EQ(game.State().CardShown, 0);
  EXPECT_EQ(game.State().CardShowCount, count + 1);
  mendDrawing();
}

TEST_F(Display, NothingIsDrawnWhileTheDisplayIsAway) {
  h.Edit([&](GameState& s) { s.SplashShown = kFalse; });
  Frames(1);
  SoftDrawing& drawing = h.Drawing();
  const std::size_t live = drawing.LiveSurfaces();
  h.Click(ControlId::Command1);
  h.Presenter().LoseFor(5);
  Frames(1);
  EXPECT_EQ(game.State().Credits, 5000);  // events ran while waiting
  EXPECT_EQ(h.Presenter().Presented(), 2);
  EXPECT_EQ(drawing.LiveSurfaces(), live);  // every picture reloaded, none leaked
  EXPECT_EQ(drawing.PictureName(game.view().Surface(PictureIndex("PAYLINES"))), "PAYLINES");
  EXPECT_EQ(drawing.PictureName(game.view().Surface(kLeftLampPictures[6])), "20LEFT");
  EXPECT_EQ(drawing.PictureName(game.view().Surface(kSymbolPictures[12])), "YELLOWBACK");
}

TEST_F(Display, FrameTablesWalkDownEachColumn) {
  // Both sheets are laid out alike and share the one table.
  const auto& table = View::kSheetTable;
  EXPECT_EQ(table[0].top, 0);
  EXPECT_EQ(table[1].top, 120);
  EXPECT_EQ(table[3].left, 120);
  EXPECT_EQ(table[3].top, 0);
  EXPECT_EQ(table[14].top, 240);
  EXPECT_EQ(table[14].left, 480);
}

// Each paying line is drawn from its own lamp: the path's first point is the lamp's centre,
// from the lamp table, and it goes on through the centres of the line's cells, reel by reel
// from the lamp's side, until every cell of the run is on it.
TEST(LinePaths, StartAtTheirOwnLampAndRunThroughTheirCells) {
  for (int line = 1; line <= kLineCount; ++line) {
    const Lamp& lamp = kLamps[static_cast<std::size_t>(line - 1)];
    const bool left = lamp.side == LampSide::Left;
    const int column = kLampColumnLeft[left ? 0 : 1];
    for (int run = 1; run <= 5; ++run) {
      SCOPED_TRACE("line " + std::to_string(line) + " run " + std::to_string(run));
      const LinePath path = PaylinePath(line, run);
      ASSERT_GE(path.count, 2);
      EXPECT_EQ(path.points[0], (LampPoint{column + kLampColumnWidth / 2, lamp.y}));
      // The lamp stands beside the row its line takes on the nearest reel.
      const int row = kRowTop[LineRow(line, left ? 1 : 5)];
      EXPECT_GT(lamp.y, row);
      EXPECT_LT(lamp.y, row + kSymbolHeight);
      std::vector<int> reels;
      for (int i = 1; i < path.count; ++i) {
        const int reel = left ? i : 6 - i;
        reels.push_back(reel);
        EXPECT_EQ(path.points[static_cast<std::size_t>(i)],
                  (LampPoint{kReelLeft[static_cast<std::size_t>(reel - 1)] + 60,
                             kRowTop[LineRow(line, reel)] + 60}));
      }
      // From the left the path is the run; from the right it ends on the first reel.
      EXPECT_EQ(reels.back(), left ? run : 1);
      // Faint are exactly the segments that lead to the run from a cell outside it.
      for (int i = 0; i + 1 < path.count; ++i) {
        const int to = reels[static_cast<std::size_t>(i)];
        const int from = i == 0 ? 0 : reels[static_cast<std::size_t>(i - 1)];
        const bool alongRun = to <= run && (i == 0 || from <= run);
        EXPECT_EQ(i < path.lead, !alongRun) << "segment " << i;
      }
    }
  }
  EXPECT_EQ(PaylinePath(0, 3).count, 0);
  EXPECT_EQ(PaylinePath(kLineCount + 1, 3).count, 0);
  EXPECT_EQ(PaylinePath(4, 9).count, 6);  // a run past the reels is the whole line
}

// On screen: for each line paying alone, its colour leaves the lamp's column at the lamp,
// not at any other lamp of that column, and the lamp's badge is drawn over the path's start.
// A key the pointer holds down is drawn sunk, and as it was once it is let go.
TEST_F(Display, AKeyHeldDownLooksPressed) {
  h.Edit([](GameState& s) {
    s.SplashShown = kFalse;
    s.Credits = 100;
  });
  Frames(1);
  const ButtonLayout& b = Layout(ControlId::cmdSpin);
  View view;
  view.InitSurfaces(h.Drawing());
  const auto shown = [&](std::optional<ControlId> held) {
    Aids aids = game.aids();
    aids.held = held;
    view.motion.placement.Take(game.State());
    view.Compose({game.State(), aids, game.keeping(), game.recalled(), game.records(),
                  game.historyRead(), 0, h.Host().clock.TickCount()},
                 h.Drawing());
    h.Drawing().Flip();
    return Shown(b.x + b.w / 2, b.y + b.h / 2);
  };
  const std::uint16_t up = shown(std::nullopt);
  EXPECT_NE(shown(ControlId::cmdSpin), up);
  EXPECT_EQ(shown(std::nullopt), up);
}

TEST_F(Display, EachPayingLineLeavesItsOwnLamp) {
  for (int line = 1; line <= kLineCount; ++line) {
    SCOPED_TRACE("line " + std::to_string(line));
    h.Edit([&](GameState& s) {
      s = GameState{};
      s.SplashShown = kFalse;
      s.LinesPlayed = 20;
      s.LeftLampIndex = 6;
      s.RightLampIndex = 4;
      s.LastLineStake = 1;
      s.LastTotalStake = 20;
      s.LineHits(Group(Symbol::Tut), line) = 3;
    });
    Frames(1);
    const Rgb c = kLineColours[static_cast<std::size_t>(line - 1)];
    const std::uint16_t colour = PackRgb565(c.r, c.g, c.b);
    const bool left = LampOf(line).side == LampSide::Left;
    // Just outside the column, on the segment from the lamp to the nearest reel's cell.
    const LinePath path = PaylinePath(line, 3);
    const LampPoint a = path.points[0], b = path.points[1];
    const int x = left ? kLampColumnLeft[0] + kLampColumnWidth + 4 : kLampColumnLeft[1] - 5;
    const int y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    EXPECT_EQ(Shown(x, y), colour);
    EXPECT_EQ(Shown(a.x, a.y), Colour(left ? "20LEFT" : "20RIGHT"));
    // Across from every other lamp of the column, the line's colour is not there.
    for (const Lamp& other : kLamps) {
      if (other.side != LampOf(line).side || std::abs(other.y - a.y) < kLampPitch) continue;
      EXPECT_NE(Shown(x, other.y), colour) << "beside the lamp at " << other.y;
    }
  }
}

// A display whose text fails from the moment it is told to, as a typeface can.
class FailingText final : public NullDrawing {
 public:
  bool failing = false;
  void DrawText(int, int, std::string_view, const TextStyle&) override {
    if (failing) throw PlatformError("no glyphs");
  }
};

// What a view is given to compose, held apart from any game.
struct Given {
  GameState state{};
  Aids aids{};
  KeepingNotice keeping{};
  std::vector<GameLog> recalled{};
  Records records{};
  std::uint64_t historyRead = 0;
  std::uint16_t autoplayLeft = 0;
  std::int64_t tick = 100000;
  Scene scene() const {
    return {state, aids, keeping, recalled, records, historyRead, autoplayLeft, tick};
  }
  // The RECORDS screen open over the menu.
  void ShowRecords() {
    state.SplashShown = kFalse;
    state.MenuShown = kTrue;
    aids.records = true;
  }
};

TEST(View, APictureWhoseDrawingFailedIsComposedAgain) {
  View view;
  FailingText drawing;
  view.InitSurfaces(drawing);
  Given given;
  given.state.SplashShown = kFalse;
  view.Compose(given.scene(), drawing);
  ASSERT_FALSE(view.NeedsCompose(given.scene()));
  // The same picture again, failed half way: what is behind the screen is not it.
  drawing.failing = true;
  EXPECT_THROW(view.Compose(given.scene(), drawing), PlatformError);
  EXPECT_TRUE(view.NeedsCompose(given.scene()));
  drawing.failing = false;
  view.Compose(given.scene(), drawing);
  EXPECT_FALSE(view.NeedsCompose(given.scene()));
  // A new picture, failed: the next frame still has it to draw.
  given.state.Credits = 4321;
  drawing.failing = true;
  EXPECT_THROW(view.Compose(given.scene(), drawing), PlatformError);
  drawing.failing = false;
  EXPECT_TRUE(view.NeedsCompose(given.scene()));
}

// A display that notes where each text is written, and measures text as wide as the game's
// broadest letters do.
class TextNotes final : public NullDrawing {
 public:
  int TextWidth(std::string_view text, const TextStyle& style) override {
    return static_cast<int>(text.size()) * style.size * 3 / 4;
  }
  struct Note {
    int x, y;
    std::string text;
  };
  std::vector<Note> notes;
  std::vector<Rect> fills;
  void DrawText(int x, int y, std::string_view text, const TextStyle&) override {
    notes.push_back({x, y, std::string(text)});
  }
  void FillRect(const Rect& area, Rgb) override { fills.push_back(area); }
};

// The key list runs on over columns; every key stands under its own place's heading, in its
// column, even where a place's keys are cut by the column's end.
TEST(View, EveryKeyInTheListStandsUnderItsOwnHeading) {
  View view;
  TextNotes drawing;
  view.InitSurfaces(drawing);
  Given given;
  given.state.SplashShown = kFalse;
  given.aids.help = true;
  view.Compose(given.scene(), drawing);
  const auto title = std::find_if(drawing.notes.begin(), drawing.notes.end(),
                                  [](const TextNotes::Note& n) { return n.text == "KEYS"; });
  ASSERT_NE(title, drawing.notes.end());
  // A column's heading stands at its left and a key 6 pixels in; what the key does follows on
  // its row, clear of the widest key's name. Columns start 48 pixels in and 256 apart.
  std::map<int, std::string> heading;  // by column
  std::vector<std::string> under, want;
  std::set<int> columns;
  const TextNotes::Note* key = nullptr;
  for (auto n = title + 1; n != drawing.notes.end() - 1; ++n) {  // the closing line last
    const int column = (n->x - 48) / 256, in = (n->x - 48) % 256;
    if (in == 0) heading[column] = n->text;
    if (in == 6) key = &*n;
    if (in > 6) {
      ASSERT_NE(key, nullptr) << n->text;
      EXPECT_EQ(n->y, key->y) << n->text;
      EXPECT_GE(n->x - key->x - drawing.TextWidth(key->text, {12, {}}), 10) << key->text;
      under.push_back(heading[column]);
      columns.insert(column);
      key = nullptr;
    }
  }
  for (const KeyBinding& b : kKeyBindings) {
    if (!b.what.empty()) want.emplace_back(b.where);
  }
  EXPECT_EQ(under, want);
  EXPECT_GT(columns.size(), 1u);  // the list does run on
}

// The chart's scale reads as short as its margin wants, yet never says the same at two
// different credits.
TEST(View, TheRecordsChartsScaleTellsItsCreditsApart) {
  struct Case {
    std::int64_t low, high;
    std::array<std::string_view, 3> want;  // bottom, middle, top
  };
  const Case cases[] = {
      {0, 50'000, {"0", "25K", "50K"}},
      {14'834, 15'000, {"14.8K", "14.9K", "15.0K"}},
      {2'000'000, 2'000'600, {"2000.0K", "2000.3K", "2000.6K"}},
      {40'000'000, 52'000'000, {"40M", "46M", "52M"}},
      {123'456'789, 123'456'999, {"123456789", "123456894", "123456999"}},
      {500, 500, {"499", "500", "501"}},  // one credit throughout: a band around it
  };
  for (const Case& c : cases) {
    View view;
    TextNotes drawing;
    view.InitSurfaces(drawing);
    Given given;
    given.ShowRecords();
    given.records.chart = {{c.low, false}, {c.high, false}};
    view.Compose(given.scene(), drawing);
    for (std::string_view label : c.want) {
      EXPECT_TRUE(std::any_of(drawing.notes.begin(), drawing.notes.end(),
                              [&](const TextNotes::Note& n) { return n.text == label; }))
          << c.low << " to " << c.high << ": no " << label;
    }
  }
}

// The key to the gold marks stands clear of the chart's line, even where the line climbs to
// its highest under it.
TEST(View, TheRecordsChartsLineLeavesItsKeyClear) {
  View view;
  TextNotes drawing;
  view.InitSurfaces(drawing);
  Given given;
  given.ShowRecords();
  for (int i = 0; i <= 50; ++i) given.records.chart.push_back({1000 + 80 * i, i % 10 == 3});
  view.Compose(given.scene(), drawing);
  const auto key = std::find_if(drawing.notes.begin(), drawing.notes.end(),
                                [](const auto& n) { return n.text == "GOLD: WON FREE GAMES"; });
  ASSERT_NE(key, drawing.notes.end());
  const Rect words{key->x, key->y, key->x + drawing.TextWidth(key->text, {12, {}}), key->y + 12};
  for (const Rect& f : drawing.fills) {
    const bool meet = f.left < words.right && words.left < f.right && f.top < words.bottom &&
                      words.top < f.bottom;
    EXPECT_FALSE(meet) << f.left << "," << f.top << " to " << f.right << "," << f.bottom;
  }
}

// Each thing a view is given that it draws calls for a new picture when it changes; the
// history read again (other recalled games or records) only while a screen shows it.
TEST(View, ComposesAgainWhenWhatItDrawsIsGivenChanged) {
  GameLog game;
  game.number = 7;
  enum class Shown { Reels, Recall, Records };
  struct Case {
    std::string_view name;
    void (*change)(Given&, const GameLog&);
    Shown shown;
    bool again;
  };
  const auto readAgain = [](Given& g, const GameLog& l) {
    g.recalled.push_back(l);
    g.records.games = 9;
    ++g.historyRead;
  };
  const Case cases[] = {
      {"nothing", [](Given&, const GameLog&) {}, Shown::Reels, false},
      {"the focus", [](Given& g, const GameLog&) { g.aids.focus = ControlId::cmdSpin; },
       Shown::Reels, true},
      {"autoplay's count", [](Given& g, const GameLog&) { g.autoplayLeft = 3; }, Shown::Reels,
       true},
      {"the notice's news", [](Given& g, const GameLog&) { g.keeping.news = "BACK"; }, Shown::Reels,
       true},
      {"a press refused", [](Given& g, const GameLog&) { g.keeping.refusedAt = 5; }, Shown::Reels,
       true},
      {"the history read again, recall shown", readAgain, Shown::Recall, true},
      {"the history read again, records shown", readAgain, Shown::Records, true},
      {"the history read again, not shown", readAgain, Shown::Reels, false},
      {"nothing, records shown", [](Given&, const GameLog&) {}, Shown::Records, false},
  };
  for (const Case& c : cases) {
    View view;
    NullDrawing drawing;
    view.InitSurfaces(drawing);
    Given given;
    given.state.SplashShown = kFalse;
    given.recalled.push_back(game);
    given.historyRead = 1;
    if (c.shown == Shown::Recall) given.state.MenuShown = given.state.RecallShown = kTrue;
    if (c.shown == Shown::Records) given.ShowRecords();
    view.Compose(given.scene(), drawing);
    ASSERT_FALSE(view.NeedsCompose(given.scene())) << c.name;
    c.change(given, game);
    EXPECT_EQ(view.NeedsCompose(given.scene()), c.again) << c.name;
    view.Compose(given.scene(), drawing);
    EXPECT_FALSE(view.NeedsCompose(given.scene())) << c.name;
  }
}

}  // namespace
}  // namespace velquara

namespace velquara {
namespace {

// With less motion asked for, the pharaoh shows one still picture where it otherwise moves,
// and the paying cells do not blink; the rules, the cues and the screen's memory of time run
// as they would.
TEST(View, LessMotionStillsThePharaohAndTheBlinkAndChangesNothingElse) {
  struct Seen {
    std::set<std::uint16_t> pharaoh;
    int tiled = 0;
    GameState state;
    std::vector<test::CueEvent> cues;
    SheetRun tut;
  };
  const auto run = [](bool less) {
    Harness h({.screen = test::Screen::Fake, .frameMicros = 20000});
    // A sheet whose pictures differ: a pixel says which one shows.
    const PictureSize& anim = kPictures[PictureIndex("ANIM")];
    std::vector<std::uint16_t> sheet(static_cast<std::size_t>(anim.width) * anim.height);
    for (std::size_t i = 0; i < View::kSheetTable.size(); ++i) {
      const View::SheetFrame& f = View::kSheetTable[i];
      for (int y = f.top; y < f.top + 120; ++y) {
        std::fill_n(sheet.begin() + y * anim.width + f.left, 120,
                    static_cast<std::uint16_t>(0x100 + i));
      }
    }
    h.Resources().PutPicture("ANIM", anim.width, anim.height, sheet);
    h.Presenter().LoseFor(1);  // the pictures load again
    h.game.ReduceMotion(less);
    h.Edit([](GameState& s) {
      s.SplashShown = kFalse;
      for (int r = 1; r <= 5; ++r) s.ReelPos(r) = 120;  // KING along line 1
      s.LineHits(Group(Symbol::King), 1) = 3;
      s.TutAnimOn(2) = kTrue;
      s.TutAnimY(2) = 353;
    });
    h.Host().clock.Advance(1000000);
    Seen seen;
    for (int f = 0; f < 70; ++f) {
      h.Frames(1);
      seen.pharaoh.insert(h.Presenter().Shown().At(205 + 60, 353 + 60));
      seen.tiled +=
          h.Presenter().Shown().At(71 + 20, 233 + 20) == FakeResources::ColourOf("YELLOWBACK");
    }
    seen.state = h.game.State();
    seen.cues = h.cues;
    seen.tut = h.game.view().motion.tut;
    return seen;
  };
  const Seen moving = run(false);
  const Seen still = run(true);
  EXPECT_GT(moving.pharaoh.size(), 10u);
  EXPECT_GT(moving.tiled, 0);
  EXPECT_EQ(still.pharaoh, std::set<std::uint16_t>{0x100});  // the sheet's first picture
  EXPECT_EQ(still.tiled, 0);
  EXPECT_TRUE(still.state == moving.state);
  EXPECT_EQ(still.cues, moving.cues);
  EXPECT_EQ(still.tut.frame, moving.tut.frame);
}

// Rectangles reaching past the screen, or wholly off it, are cut to what lies on it: a ring
// drawn round the EXIT mark in the corner reaches above and left of the picture.
TEST_F(Display, RectanglesAreCutToTheScreen) {
  SoftDrawing& d = h.Drawing();
  struct Case {
    const char* name;
    Rect area;
    Rect on;  // the part on the screen
  };
  const Case cases[] = {
      {"left of it", {-4, 10, -2, 20}, {0, 0, 0, 0}},
      {"above it", {10, -9, 20, -1}, {0, 0, 0, 0}},
      {"past its right", {805, 10, 900, 20}, {0, 0, 0, 0}},
      {"below it", {10, 600, 20, 640}, {0, 0, 0, 0}},
      {"over the corner", {-4, -3, 6, 5}, {0, 0, 6, 5}},
      {"over the far corner", {795, 596, 820, 700}, {795, 596, 800, 600}},
      {"inside out", {30, 30, 20, 20}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    d.FillRect({0, 0, 800, 600}, {0, 0, 0});
    d.FillRect(c.area, {255, 255, 255});
    int marked = 0, outside = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        if (d.BackBuffer().At(x, y) == 0) continue;
        ++marked;
        outside += !(x >= c.on.left && x < c.on.right && y >= c.on.top && y < c.on.bottom);
      }
    }
    EXPECT_EQ(marked, (c.on.right - c.on.left) * (c.on.bottom - c.on.top)) << c.name;
    EXPECT_EQ(outside, 0) << c.name;
  }
}

// x / 255 rounded, one pixel at a time: how text was first blended onto the screen.
std::uint16_t BlendedPixel(std::uint16_t d, unsigned a, Rgb colour) {
  const auto div255 = [](unsigned x) { return ((x + 128) * 257) >> 16; };
  const unsigned r = div255((colour.r >> 3) * a + (d >> 11) * (255 - a));
  const unsigned g = div255((colour.g >> 2) * a + ((d >> 5) & 63) * (255 - a));
  const unsigned b = div255((colour.b >> 3) * a + (d & 31) * (255 - a));
  return static_cast<std::uint16_t>(r << 11 | g << 5 | b);
}

// One glyph for every character, whose rows hold every kind of stretch: empty, covered and
// edge pixels, runs of each long and short, an empty border to trim, and wide enough that
// one character overlaps the next.
class StretchGlyphs final : public IGlyphSource {
 public:
  static constexpr int kWidth = 26, kHeight = 14, kLeft = -1, kTop = 2, kAdvance = 20;
  static std::uint8_t At(int x, int y) {
    if (y == 0 || x == kWidth - 1) return 0;
    switch (y % 4) {
      case 0: return static_cast<std::uint8_t>((x * 23 + y * 7) % 256);
      case 1: return x % 7 == 3 ? 0 : 255;
      case 2: return x < 5 ? 0 : x < 10 ? 255 : (x == 15 || x == 16) ? 0 : 40 + 8 * x;
      default: return std::array<std::uint8_t, 3>{0, 255, 128}[static_cast<std::size_t>(x % 3)];
    }
  }
  Glyph Render(char, int) override {
    Glyph g{kLeft, kTop, kWidth, kHeight, kAdvance, {}};
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) g.coverage.push_back(At(x, y));
    }
    return g;
  }
};

// Text comes out as blending each pixel by its coverage gave, on every background and cut
// at each edge of the screen.
TEST(SoftText, BlendsAsEachPixelByItself) {
  test::FakeResources resources;
  StretchGlyphs glyphs;
  test::CapturingPresenter presenter;
  SoftDrawing d(resources, glyphs, presenter);
  for (int x = 0; x < SoftDrawing::kWidth; ++x) {
    const Rgb c{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(x * 13),
                static_cast<std::uint8_t>(x * 29)};
    d.FillRect({x, 0, x + 1, SoftDrawing::kHeight}, c);
  }
  struct Case {
    const char* name;
    int x, y;
    Rgb colour;
  };
  const Case cases[] = {
      {"inside", 100, 100, {242, 207, 110}},          {"cut at the left", -30, 50, {255, 248, 230}},
      {"cut at the right", 770, 300, {9, 250, 31}},   {"cut at the top", 400, -9, {200, 0, 90}},
      {"cut at the foot", 200, 592, {255, 255, 255}}, {"off the screen", -200, 700, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    Surface want = d.BackBuffer();
    for (int i = 0; i < 3; ++i) {
      for (int gy = 0; gy < StretchGlyphs::kHeight; ++gy) {
        for (int gx = 0; gx < StretchGlyphs::kWidth; ++gx) {
          const int px = c.x + i * StretchGlyphs::kAdvance + StretchGlyphs::kLeft + gx;
          const int py = c.y + StretchGlyphs::kTop + gy;
          const unsigned a = StretchGlyphs::At(gx, gy);
          if (a == 0 || px < 0 || px >= want.width || py < 0 || py >= want.height) continue;
          want.Row(py)[px] = BlendedPixel(want.Row(py)[px], a, c.colour);
        }
      }
    }
    d.DrawText(c.x, c.y, "ABC", {17, c.colour});
    EXPECT_TRUE(d.BackBuffer().pixels == want.pixels) << c.name;
    EXPECT_EQ(d.TextWidth("ABC", {17, c.colour}), 3 * StretchGlyphs::kAdvance);
  }
}

// A line covers what square brushes stamped at each step of its longer axis cover.
TEST(SoftLines, CoverWhatTheirBrushesWould) {
  test::FakeResources resources;
  StretchGlyphs glyphs;
  test::CapturingPresenter presenter;
  SoftDrawing d(resources, glyphs, presenter);
  struct Case {
    const char* name;
    int x0, y0, x1, y1, thickness;
  };
  const Case cases[] = {
      {"shallow", 10, 10, 200, 37, 3},          {"steep", 50, 20, 61, 300, 6},
      {"diagonal", 0, 0, 100, 100, 11},         {"backwards", 300, 200, 100, 150, 7},
      {"up and right", 100, 400, 130, 150, 2},  {"a point", 400, 400, 400, 400, 5},
      {"one pixel wide", 10, 500, 700, 520, 1}, {"past every edge", -20, -20, 820, 610, 6},
      {"no width", 10, 10, 90, 40, 0},
  };
  const Rgb ink{255, 204, 51};
  const std::uint16_t inked = PackRgb565(ink.r, ink.g, ink.b);
  for (const Case& c : cases) {
    d.FillRect({0, 0, SoftDrawing::kWidth, SoftDrawing::kHeight}, {0, 0, 0});
    d.DrawLine(c.x0, c.y0, c.x1, c.y1, c.thickness, ink);
    std::vector<bool> want(static_cast<std::size_t>(SoftDrawing::kWidth) * SoftDrawing::kHeight);
    const int steps = std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0));
    const int half = c.thickness / 2;
    for (int i = 0; i <= steps; ++i) {
      const int x = steps == 0 ? c.x0 : c.x0 + (c.x1 - c.x0) * i / steps;
      const int y = steps == 0 ? c.y0 : c.y0 + (c.y1 - c.y0) * i / steps;
      for (int py = y - half; py < y - half + c.thickness; ++py) {
        for (int px = x - half; px < x - half + c.thickness; ++px) {
          if (px < 0 || px >= SoftDrawing::kWidth || py < 0 || py >= SoftDrawing::kHeight) continue;
          want[static_cast<std::size_t>(py) * SoftDrawing::kWidth + px] = true;
        }
      }
    }
    int wrong = 0;
    for (int y = 0; y < SoftDrawing::kHeight; ++y) {
      for (int x = 0; x < SoftDrawing::kWidth; ++x) {
        const bool on = want[static_cast<std::size_t>(y) * SoftDrawing::kWidth + x];
        wrong += d.BackBuffer().At(x, y) != (on ? inked : 0);
      }
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

// The records screen open frame after frame is copied from the picture the view kept of it,
// which is the picture a fresh view draws; reading other records draws them anew.
TEST_F(Display, TheRecordsKeptAreTheRecordsDrawn) {
  GameLog first;
  first.number = 1;
  first.time = 1'765'000'000'000;
  first.lines = 20;
  first.betPerLine = 1;
  first.stake = 20;
  first.creditBefore = 1000;
  first.game.pay = 400;
  GameLog second = first;
  second.number = 2;
  second.creditBefore = first.CreditAfter();
  const std::vector<GameLog> one{first}, two{second, first};
  const AccountingMeters meters{};
  Given given;
  given.state = game.State();
  given.ShowRecords();
  given.records = RecordsOf(meters, 60, one);
  given.historyRead = 1;
  SoftDrawing& d = h.Drawing();
  const auto drawn = [&](View& view) {
    view.motion.placement.Take(given.state);
    view.Compose(given.scene(), d);
    return d.BackBuffer().pixels;
  };
  const auto fresh = [&] {
    View view;
    view.InitSurfaces(d);
    const std::vector<std::uint16_t> pixels = drawn(view);
    view.ReleaseSurfaces(d);
    return pixels;
  };
  const std::size_t live = d.LiveSurfaces();
  View view;
  view.InitSurfaces(d);
  const std::size_t loaded = d.LiveSurfaces();
  const std::vector<std::uint16_t> once = drawn(view);
  EXPECT_EQ(d.LiveSurfaces(), loaded + 1);  // the picture kept
  d.FillRect({0, 0, 800, 600}, {0, 0, 0});
  EXPECT_TRUE(drawn(view) == once);
  EXPECT_EQ(d.LiveSurfaces(), loaded + 1);  // kept once, not again
  EXPECT_TRUE(fresh() == once);

  given.records = RecordsOf(meters, 60, two);
  ++given.historyRead;
  const std::vector<std::uint16_t> again = drawn(view);
  EXPECT_FALSE(again == once);
  EXPECT_TRUE(drawn(view) == again);
  EXPECT_TRUE(fresh() == again);
  EXPECT_EQ(d.LiveSurfaces(), loaded + 1);  // kept in the same picture

  view.InitSurfaces(d);  // the pictures loaded again: drawn anew from them
  EXPECT_TRUE(drawn(view) == again);
  view.ReleaseSurfaces(d);
  EXPECT_EQ(d.LiveSurfaces(), live);  // none left behind
}

// Pictures are decoded ahead a frame at a time, each once, and then nothing is left to do; a
// picture loaded later is decoded ahead too, in a slot freed before the ones decoded (as the
// game's reload after a lost display makes them) or in a new one. A picture whose resource
// went away is passed over, not tried every frame ahead of the rest.
TEST(SoftDrawing, DecodesAheadEveryPictureLoadedOnceAndThenNothing) {
  FakeResources resources;
  test::BlockGlyphs glyphs;
  test::CapturingPresenter presenter;
  SoftDrawing soft(resources, glyphs, presenter);
  for (const char* name : {"A", "B", "C", "D", "E", "F"}) resources.PutPicture(name, 4, 4, kWhite);
  // A picture decoded before its resource went away is still there.
  const auto decodedThenGone = [&](SurfaceId id) {
    resources.Remove(soft.PictureName(id));
    return soft.Picture(id) != nullptr;
  };

  const SurfaceId a = soft.CreateSurfaceFromResource("A", 4, 4);
  const SurfaceId b = soft.CreateSurfaceFromResource("B", 4, 4);
  EXPECT_TRUE(soft.DecodeAhead());
  EXPECT_TRUE(soft.DecodeAhead());
  EXPECT_FALSE(soft.DecodeAhead());
  EXPECT_FALSE(soft.DecodeAhead());

  soft.RestoreAllSurfaces();
  soft.ReleaseSurface(a);
  const SurfaceId c = soft.CreateSurfaceFromResource("C", 4, 4);
  const SurfaceId d = soft.CreateSurfaceFromResource("D", 4, 4);
  EXPECT_EQ(c, a);  // the freed slot, before B's
  soft.Flip();      // each frame shown decodes one
  soft.Flip();
  EXPECT_FALSE(soft.DecodeAhead());
  EXPECT_TRUE(decodedThenGone(b));
  EXPECT_TRUE(decodedThenGone(c));
  EXPECT_TRUE(decodedThenGone(d));

  const SurfaceId gone = soft.CreateSurfaceFromResource("E", 4, 4);
  const SurfaceId f = soft.CreateSurfaceFromResource("F", 4, 4);
  resources.Remove("E");
  EXPECT_TRUE(soft.DecodeAhead());  // E, which fails
  EXPECT_TRUE(soft.DecodeAhead());  // F all the same
  EXPECT_FALSE(soft.DecodeAhead());
  EXPECT_EQ(soft.Picture(gone), nullptr);
  EXPECT_TRUE(decodedThenGone(f));
}

}  // namespace
}  // namespace velquara
