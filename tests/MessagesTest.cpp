#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Harness.h"
#include "WorkedPays.h"

namespace velquara {
namespace {

using test::Harness;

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
       [](Harness& h) { h.game.state.Credits = kMeterMax - kCreditIn + 1; }, ControlId::Command1,
       Refusal::CreditFull},
  };
  for (const Case& c : cases) {
    Harness h;
    c.setUp(h);
    h.Press(c.press);
    EXPECT_EQ(h.game.state.LastRefusal, c.why) << c.what;
    EXPECT_EQ(h.game.state.RefusalCount, 1) << c.what;
    EXPECT_TRUE(h.Heard("DoubleLoseSound")) << c.what;
    h.Press(ControlId::cmdBet2);
    EXPECT_EQ(h.game.state.LastRefusal, Refusal::None) << c.what;
  }
}

TEST(FeatureTotal, IsWhatTheFreeGamesPaidAndGoesAtTheNextPress) {
  Harness h;
  h.Press(ControlId::Command1);
  h.session.ForceStops(test::kAllAtStopTwenty.stops);
  h.Press(ControlId::cmd5Lines);
  for (int i = 0; i < 200 && !h.game.state.FeatureTriggered; ++i) h.Frames(1);
  ASSERT_TRUE(h.game.state.FeatureTriggered);
  const std::int32_t beforeFreeGames = h.game.state.Win;
  h.Settle(2000000);
  EXPECT_TRUE(h.game.state.FeatureTotalShown);
  EXPECT_GT(h.game.state.FeatureWon, 0);
  EXPECT_EQ(h.game.state.FeatureWon, h.game.state.Win - beforeFreeGames);
  h.Press(ControlId::cmdBet1);
  EXPECT_FALSE(h.game.state.FeatureTotalShown);
}

// The screen is only drawn again when something on it could change; every picture is the
// same as drawing every frame would give.
TEST(IdleScreen, SkippingUnchangedFramesChangesNoPicture) {
  const test::Options art{.seed = 5, .screen = test::Screen::Art, .record = false};
  Harness skipping(art);
  Harness drawing(art);
  drawing.game.view.alwaysCompose = true;
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(kControlCount) - 1);
  std::uint64_t unchanged = 0;
  std::vector<std::uint16_t> last;
  for (int step = 0; step < 300; ++step) {
    auto id = static_cast<ControlId>(pick(rng));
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
      unchanged += shown == last ? 1 : 0;
      last = shown;
    }
  }
  EXPECT_GT(unchanged, 500u);  // idle stretches came up and were skipped
}

}  // namespace
}  // namespace velquara
