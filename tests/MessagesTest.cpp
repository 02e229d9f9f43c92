/*
 * Tests the words and numbers the game puts on screen: pays worded differently in each place,
 * fixed-size text with its numbers and cut-off, refusal reasons that the next accepted press
 * clears, and the free games' total. It also checks that redrawing only changed frames yields the
 * same pictures as composing every frame. Each test builds its own harness or values, so none
 * depends on another.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Harness.h"
#include "WorkedPays.h"
#include "evaluation/FixedText.h"
#include "evaluation/Pays.h"

namespace velquara {
namespace {

using test::Harness;

// One pay is worded by one function; each place keeps its own words and spacing.
TEST(PayWords, EachPlaceSaysAPayInItsOwnWords) {
  const PayWording strip{"LINE ", "   ", "   PAYS ", " PYRAMIDS   PAY "};
  const PayWording recall{"LINE ", "  ", "   ", " PYRAMIDS   "};
  const PayWording tool{"line ", "   ", "   ", " PYRAMIDS anywhere   "};
  const SymbolPay line{2, Symbol::Tut, 3, 5};
  const SymbolPay pyramids{0, Symbol::Pyramid, 3, 40};
  // The largest int64 pay is written in full. Its name comes from the argument, not the symbol.
  const SymbolPay largest{20, Symbol::Tut, 5, std::numeric_limits<std::int64_t>::max()};
  struct Case {
    const PayWording* words;
    const SymbolPay* pay;
    std::string want;
  };
  const Case cases[] = {
      {&strip, &line, "LINE 2   TUT x3   PAYS 5"},
      {&strip, &pyramids, "3 PYRAMIDS   PAY 40"},
      {&recall, &line, "LINE 2  TUT x3   5"},
      {&recall, &pyramids, "3 PYRAMIDS   40"},
      {&tool, &line, "line 2   TUT x3   5"},
      {&tool, &pyramids, "3 PYRAMIDS anywhere   40"},
      {&strip, &largest, "LINE 20   NECKLACE x5   PAYS 9223372036854775807"},
  };
  for (const Case& c : cases) {
    const std::string_view name = c.pay == &largest ? "NECKLACE" : "TUT";
    EXPECT_EQ(DescribePay(*c.pay, name, *c.words).View(), c.want);
  }
}

// The minimum int64 has no positive counterpart, yet it is written whole. A four-character text
// keeps "AB" and only the first two digits.
TEST(FixedText, WritesEveryNumberAndCutsWhatDoesNotFit) {
  FixedText<48> text;
  text << std::int64_t{0} << " " << std::int64_t{-7} << " "
       << std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(text.View(), "0 -7 -9223372036854775808");
  FixedText<4> small;
  small << "AB" << std::int64_t{12345};
  EXPECT_EQ(small.View(), "AB12");
}

// Every refusal says why, and the next press that goes through clears it.
TEST(Refusals, EachSaysWhyUntilTheNextPress) {
  struct Case {
    const char* what;
    void (*setUp)(Harness&);
    ControlId press;
    Refusal why;
  };
  const Case cases[] = {
      {"a play with no credit", [](Harness&) {}, ControlId::cmdSpin, Refusal::NotEnoughCredit},
      {"double with no win", [](Harness&) {}, ControlId::cmdDouble, Refusal::NothingToDouble},
      {"credit in past the top",
       [](Harness& h) { h.Edit([](GameState& s) { s.Credits = kMeterMax - kCreditIn + 1; }); },
       ControlId::Command1, Refusal::CreditFull},
  };
  // A fresh harness per case keeps earlier refusals from counting. Each refusal sets its reason,
  // counts once and sounds the lose cue, and an accepted cmdBet2 press resets the reason to None.
  for (const Case& c : cases) {
    Harness h;
    c.setUp(h);
    h.Press(c.press);
    EXPECT_EQ(h.game.State().LastRefusal, c.why) << c.what;
    EXPECT_EQ(h.game.State().RefusalCount, 1) << c.what;
    EXPECT_TRUE(h.Heard("DoubleLoseSound")) << c.what;
    h.Press(ControlId::cmdBet2);
    EXPECT_EQ(h.game.State().LastRefusal, Refusal::None) << c.what;
  }
}

TEST(FeatureTotal, IsWhatTheFreeGamesPaidAndGoesAtTheNextPress) {
  Harness h;
  h.Press(ControlId::Command1);
  h.session.ForceStops(test::kAllAtStopTwenty.stops);
  h.Press(ControlId::cmd5Lines);
  // Frames run until the pyramids trigger the feature, at most 200 of them. The win at that point
  // is the paid game's, so FeatureWon must be the free games' part alone.
  for (int i = 0; i < 200 && !h.game.State().FeatureTriggered; ++i) h.Frames(1);
  ASSERT_TRUE(h.game.State().FeatureTriggered);
  const std::int32_t beforeFreeGames = h.game.State().Win;
  h.Settle(2000000);
  EXPECT_TRUE(h.game.State().FeatureTotalShown);
  EXPECT_GT(h.game.State().FeatureWon, 0);
  EXPECT_EQ(h.game.State().FeatureWon, h.game.State().Win - beforeFreeGames);
  h.Press(ControlId::cmdBet1);
  EXPECT_FALSE(h.game.State().FeatureTotalShown);
}

// The screen is only drawn again when something on it could change; every picture is the
// same as drawing every frame would give.
TEST(IdleScreen, SkippingUnchangedFramesChangesNoPicture) {
  const test::Options art{.seed = 5, .screen = test::Screen::Art, .record = false};
  Harness skipping(art);
  // Two games from one seed get the same clicks, forced stops and frame counts. Only one composes
  // every frame, so any pixel difference comes from skipping.
  Harness drawing(art);
  drawing.game.ComposeEveryFrame();
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(kControlCount) - 1);
  std::uint64_t unchanged = 0;
  std::vector<std::uint16_t> last;
  for (int step = 0; step < 300; ++step) {
    auto id = static_cast<ControlId>(pick(rng));
    // The exit keys would end the game, so they become a credit-in.
    if (id == ControlId::cmdExit || id == ControlId::cmdExitGame) id = ControlId::Command1;
    // Free games now and then, forced only at rest: forced inside the feature they would win
    // more free games until it filled the whole run.
    if (rng() % 6 == 0 && skipping.game.Idle()) {
      skipping.session.ForceStops(test::kThreePyramidsOnOneLine.stops);
      drawing.session.ForceStops(test::kThreePyramidsOnOneLine.stops);
    }
    skipping.Click(id);
    drawing.Click(id);
    const int frames = 1 + static_cast<int>(rng() % 60);
    for (int f = 0; f < frames; ++f) {
      skipping.Frames(1);
      drawing.Frames(1);
      const auto& shown = skipping.Drawing().BackBuffer().pixels;
      ASSERT_EQ(shown, drawing.Drawing().BackBuffer().pixels)
          << "step " << step << " frame " << skipping.Frame();
      // last starts empty, so the first frame never counts as unchanged.
      unchanged += shown == last ? 1 : 0;
      last = shown;
    }
  }
  EXPECT_GT(unchanged, 500u);  // idle stretches came up and were skipped
}

}  // namespace
}  // namespace velquara
