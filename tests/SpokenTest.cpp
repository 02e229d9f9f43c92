#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Harness.h"
#include "WorkedPays.h"
#include "display/Spoken.h"

// What a screen reader is told of the screen: each news once, from the state alone.
namespace velquara {
namespace {

using test::Harness;

// Follows the game as the web page does, frame by frame, and keeps what was said.
class Spoken : public ::testing::Test {
 protected:
  // Past the start-up picture, as a player is once it has shown.
  Spoken() {
    h.Edit([](GameState& s) {
      s.SplashShown = kFalse;
      s.SplashTimerOn = kFalse;
    });
  }

  // What is newly said of the game as it stands.
  std::string Hear() {
    const SpokenParts now =
        SpokenNow(h.game.State(), h.game.aids(), h.game.keeping(), h.game.Idle());
    const std::string text(NewlySaid(said, now).View());
    said = now;
    return text;
  }

  Harness h;
  SpokenParts said;
};

TEST_F(Spoken, AWinIsSaidOnceWithItsPaysAndTheMeters) {
  h.Click(ControlId::Command1);
  h.Settle();
  EXPECT_EQ(Hear(), "Reels. Credit 5000, win 0");
  EXPECT_EQ(Hear(), "");  // nothing new, nothing said
  h.Click(ControlId::cmdBet5);
  h.Frames(1);
  h.Play(ControlId::cmd10Lines, test::kThreeKingsOnTenLines.stops);
  EXPECT_EQ(Hear(), "Line 1 KING x3 pays 50. Credit 4950, win 50");
  EXPECT_EQ(Hear(), "");
}

TEST_F(Spoken, ARefusalIsSaidEachTimeWithItsReason) {
  h.Settle();
  Hear();
  h.Press(ControlId::cmdDouble);
  EXPECT_EQ(Hear(), "NO WIN TO DOUBLE");
  h.Press(ControlId::cmdDouble);
  EXPECT_EQ(Hear(), "NO WIN TO DOUBLE");
  h.Press(ControlId::cmdSpin);
  EXPECT_EQ(Hear(), "NOT ENOUGH CREDIT - PRESS CREDIT");
}

TEST_F(Spoken, TheGamblesCardAndALostWinAreSaid) {
  h.Click(ControlId::Command1);
  h.Click(ControlId::cmdBet5);
  h.Frames(1);
  h.Play(ControlId::cmd10Lines, test::kThreeKingsOnTenLines.stops);
  Hear();
  h.Click(ControlId::cmdDouble);
  h.Settle();
  EXPECT_EQ(Hear(), "Gamble. Credit 4950, win 50, gamble 50");
  h.session.ForceCard(3);  // a club: RED loses
  h.Click(ControlId::cmdRed);
  h.Frames(1);
  EXPECT_EQ(Hear(), "Card 1: clubs");
  h.Settle();
  EXPECT_EQ(Hear(), "Reels. Win lost in gamble. Credit 4950, win 0");
}

TEST_F(Spoken, EachScreenIsNamedAsItOpens) {
  h.Settle();
  Hear();
  h.Click(ControlId::cmdMenu);
  h.Settle();
  EXPECT_EQ(Hear().rfind("Menu", 0), 0u);
  h.Click(ControlId::cmdRecords);
  h.Settle();
  EXPECT_EQ(Hear().rfind("Records", 0), 0u);
  h.Click(ControlId::cmdRecordsClose);
  h.Click(ControlId::cmdPayTable);
  h.Settle();
  EXPECT_EQ(Hear().rfind("Pay table", 0), 0u);
}

TEST_F(Spoken, FreeGamesAreCountedDownAndTheirTotalSaid) {
  GameState s;
  s.SplashShown = kFalse;
  s.FeatureActive = kTrue;
  s.FreeGames = 12;
  const SpokenParts during = SpokenNow(s, Aids{}, KeepingNotice{}, false);
  EXPECT_EQ(during.freeGames.View(), "Free games left 12");
  EXPECT_EQ(during.meters.View(), "");  // the meters are said only at rest
  s.FeatureActive = kFalse;
  s.FeatureTotalShown = kTrue;
  s.FeatureWon = 420;
  const SpokenParts after = SpokenNow(s, Aids{}, KeepingNotice{}, true);
  EXPECT_NE(std::string(NewlySaid(during, after).View()).find("Free games paid 420 in all"),
            std::string::npos);
  KeepingNotice full;
  full.fault = KeepFault::DiskFull;
  full.refusedAt = 1000;
  EXPECT_EQ(SpokenNow(s, Aids{}, full, true).refusal.View(), "CANNOT SAVE - DISK FULL");
}

// The page makes the words only when the facts they come from changed. Frame by frame through
// a win and its gamble, free games, a refusal and the menu it says just what making them every
// frame says, and a game at rest, its lines taking their turns, changes no fact.
TEST_F(Spoken, MadeOnlyWhenTheirFactsChangeTheWordsAreTheSame) {
  SpokenNews news;
  int frames = 0;
  const auto follow = [&](int n) {
    for (int i = 0; i < n; ++i, ++frames) {
      h.Frames(1);
      const std::string every = Hear();
      const std::string_view page =
          news.Next(h.game.State(), h.game.aids(), h.game.keeping(), h.game.Idle());
      ASSERT_EQ(page, every) << "frame " << frames;
    }
  };
  const auto press = [&](ControlId id, int n) {
    h.Click(id);
    follow(n);
  };
  press(ControlId::Command1, 5);
  press(ControlId::cmdBet5, 2);
  h.session.ForceStops(test::kThreeKingsOnTenLines.stops);
  press(ControlId::cmd10Lines, 400);
  ASSERT_TRUE(h.game.Idle());
  const SpokenFacts resting =
      SpokenFactsOf(h.game.State(), h.game.aids(), h.game.keeping(), h.game.Idle());
  follow(300);
  EXPECT_EQ(SpokenFactsOf(h.game.State(), h.game.aids(), h.game.keeping(), h.game.Idle()), resting);
  press(ControlId::cmdDouble, 5);
  h.session.ForceCard(1);
  press(ControlId::cmdRed, 200);
  h.session.ForceCard(3);
  press(ControlId::cmdRed, 200);
  press(ControlId::cmdDouble, 5);  // nothing left to double
  h.session.ForceStops(test::kThreePyramidsOnOneLine.stops);
  press(ControlId::cmd1Line, 6000);
  ASSERT_TRUE(h.game.Idle());
  press(ControlId::cmdMenu, 5);
  press(ControlId::cmdPayTable, 5);
}

}  // namespace
}  // namespace velquara
