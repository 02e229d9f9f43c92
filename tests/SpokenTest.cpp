#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace velquara
