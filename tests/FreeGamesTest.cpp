#include <gtest/gtest.h>

#include <array>

#include "Harness.h"
#include "WorkedPays.h"
#include "rules/ControlSets.h"

namespace velquara {
namespace {

using test::Harness;
using test::kFiveTutsOnLineOne;
using test::kThreePyramidsOnOneLine;

constexpr ReelStops kTrigger = kThreePyramidsOnOneLine.stops;
constexpr ReelStops kBlank = test::kNothing.stops;
constexpr std::int32_t kTriggerPays = kThreePyramidsOnOneLine.pay;

// One line at bet 1 from 5000 credits, so the trigger pays its worked pay (three times that
// in a free game) and the blank games nothing.
class FreeGames : public ::testing::Test {
 protected:
  void SetUp() override { h.Press(ControlId::Command1); }

  void StartPaidGame(const std::array<int, 5>& stops) {
    h.session.ForceStops(stops);
    h.Press(ControlId::cmd1Line);
    first = h.cues.size();
  }
  // The free games counted by their reel-stop cues since the paid game was started.
  std::uint64_t FreeGamesPlayed() const {
    std::uint64_t stops = 0;
    for (std::size_t i = first; i < h.cues.size(); ++i) stops += h.cues[i].name == "PlaySound";
    return stops / 5 - 1;
  }
  bool MainControlsEnabled() {
    for (ControlId id : kMainControls) {
      if (!h.Window().Enabled(id)) return false;
    }
    return true;
  }

  Harness h;
  std::size_t first = 0;
};

TEST_F(FreeGames, ThreePyramidsWinFifteenThatPlayThemselves) {
  StartPaidGame(kTrigger);
  for (int i = 0; i < 15; ++i) h.session.ForceStops(kBlank);
  h.Frames(137);
  EXPECT_TRUE(h.game.State().FeatureTriggered);
  EXPECT_FALSE(h.game.State().FeatureActive);
  EXPECT_EQ(h.game.State().FreeGames, 15);
  EXPECT_EQ(h.game.State().Win, kTriggerPays);
  EXPECT_FALSE(MainControlsEnabled());

  // The banner stays while the paid win counts up; the first free game starts by itself in
  // the frame in which the meter reaches the win.
  h.Frames(kTriggerPays - 1);
  EXPECT_TRUE(h.game.State().FeatureTriggered);
  EXPECT_EQ(h.game.State().WinShown, kTriggerPays - 1);
  h.Frames(1);
  EXPECT_FALSE(h.game.State().FeatureTriggered);
  EXPECT_TRUE(h.game.State().FeatureActive);
  EXPECT_EQ(h.game.State().FreeGames - 1, 14);  // the panel's count
  EXPECT_EQ(h.game.State().Credits, 4999);

  h.Settle();
  EXPECT_EQ(FreeGamesPlayed(), 15u);
  EXPECT_EQ(h.game.State().FreeGames, 0);
  EXPECT_FALSE(h.game.State().FeatureActive);
  EXPECT_EQ(h.game.State().Credits, 4999);
  EXPECT_EQ(h.game.State().Win, kTriggerPays);
  EXPECT_TRUE(MainControlsEnabled());
  EXPECT_EQ(h.CountCues("PlaySoundFeature"), 1u);
  EXPECT_EQ(h.CountCues("PlayFeatureMusic"), 1u);
  EXPECT_EQ(h.CountCues("StopFeatureMusic"), 1u);
  EXPECT_TRUE(h.game.State().GambleAllowed);
  // The last free game's result stays on screen.
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(h.game.State().ReelPos(r), 120 * kBlank[r - 1]);
}

TEST_F(FreeGames, AReTriggerInTheTenthGivesTwentyOneMore) {
  StartPaidGame(kTrigger);
  for (int i = 1; i <= 40; ++i) h.session.ForceStops(i == 10 ? kTrigger : kBlank);
  h.Settle();
  EXPECT_EQ(FreeGamesPlayed(), 10u + 21u);
  EXPECT_EQ(h.game.State().Win, kTriggerPays * (1 + 3));
  EXPECT_EQ(h.CountCues("PlaySoundFeature"), 2u);
  EXPECT_EQ(h.CountCues("PlayFeatureMusic"), 2u);
  EXPECT_EQ(h.CountCues("StopFeatureMusic"), 1u);
}

TEST_F(FreeGames, TheCounterRisesAtOnceOnAReTrigger) {
  StartPaidGame(kTrigger);
  for (int i = 1; i <= 40; ++i) h.session.ForceStops(i == 10 ? kTrigger : kBlank);
  // Run until the tenth free game is valued; it was played with six on the counter.
  std::int16_t during = 0;
  for (int i = 0; i < 10000 && !(h.game.State().FeatureActive && h.game.State().FeatureTriggered);
       ++i) {
    during = h.game.State().FreeGames;
    h.Frames(1);
  }
  EXPECT_EQ(during, 6);
  EXPECT_EQ(h.game.State().FreeGames, 21);
  EXPECT_TRUE(h.game.State().FeatureTriggered);
  EXPECT_TRUE(h.game.State().FeatureActive);  // the panel stays up, over the banner
}

TEST_F(FreeGames, ABlankFreeGameShowsItsResultForOneFrame) {
  StartPaidGame(kTrigger);
  for (int i = 0; i < 15; ++i) h.session.ForceStops(kBlank);
  while (!h.game.State().FeatureActive) h.Frames(1);
  // Reel 5 comes to rest in pass 137 of the free game; in the same pass the next one starts.
  int restingFrames = 0;
  for (int i = 0; i < 200 && h.game.State().FreeGames == 15; ++i) {
    h.Frames(1);
    restingFrames +=
        h.game.State().ReelPos(5) == 120 * kBlank[4] && h.game.State().ReelState(5) >= 6;
  }
  EXPECT_EQ(h.game.State().FreeGames, 14);
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(h.game.State().ReelPos(r), 720);
  EXPECT_EQ(restingFrames, 1);
}

TEST_F(FreeGames, AWinningFreeGameWaitsForTheMeter) {
  StartPaidGame(kTrigger);
  h.session.ForceStops(kFiveTutsOnLineOne.stops);
  for (int i = 0; i < 14; ++i) h.session.ForceStops(kBlank);
  const std::int64_t paid = kTriggerPays + 3 * kFiveTutsOnLineOne.pay;
  while (h.game.State().Win < paid) h.Frames(1);
  const std::int32_t shownAtValue = h.game.State().WinShown;
  EXPECT_LT(shownAtValue, paid);
  while (h.game.State().WinShown != h.game.State().Win) {
    EXPECT_EQ(h.game.State().FreeGames, 15);
    EXPECT_EQ(h.game.State().ReelPos(1), 120 * kFiveTutsOnLineOne.stops[0]);
    h.Frames(1);
  }
  h.Frames(1);
  EXPECT_EQ(h.game.State().FreeGames, 14);
}

TEST_F(FreeGames, TwoPyramidsOnlyAnimate) {
  StartPaidGame(test::kTwoPyramidsOnOneLine.stops);
  h.Settle();
  EXPECT_TRUE(h.game.State().PyrAnimOn(1));
  EXPECT_TRUE(h.game.State().PyrAnimOn(2));
  EXPECT_FALSE(h.game.State().PyrAnimOn(3));
  EXPECT_EQ(h.game.State().PyrAnimY(1), 353);
  EXPECT_EQ(h.game.State().PyrAnimY(2), 233);
  EXPECT_FALSE(h.game.State().FeatureTriggered);
  EXPECT_EQ(h.game.State().FreeGames, 0);
  EXPECT_EQ(h.game.State().Win, test::kTwoPyramidsOnOneLine.pay);
  EXPECT_EQ(h.CountCues("PlaySoundFeature"), 0u);
}

TEST_F(FreeGames, FreeGamesUseTheTriggeringStake) {
  h.Press(ControlId::cmdBet2);
  h.session.ForceStops(test::kThreePyramidsOnTenLines.stops);
  h.Press(ControlId::cmd10Lines);
  h.session.ForceStops(kFiveTutsOnLineOne.stops);
  for (int i = 0; i < 14; ++i) h.session.ForceStops(kBlank);
  h.Settle();
  // The paid game at bet 2, the five TUTs at three times that.
  EXPECT_EQ(h.game.State().TotalBet, 20);
  EXPECT_EQ(h.game.State().Credits, 4980);
  EXPECT_EQ(h.game.State().Win,
            2 * test::kThreePyramidsOnTenLines.pay + 3 * 2 * kFiveTutsOnLineOne.pay);
}

}  // namespace
}  // namespace velquara
