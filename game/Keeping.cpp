#include "game/Form1.h"
#include "game/StateCodec.h"

namespace velquara {

namespace {

// The fields whose change must be kept at once: money, the drawn outcomes, where the game
// stands, and the settings the player chose. The reels' run and the win meter's count are
// left out: a game brought back spins and counts again to the same end.
bool SameLedger(const GameState& a, const GameState& b) {
  return a.Credits == b.Credits && a.Win == b.Win && a.GambleWin == b.GambleWin &&
         a.TotalBet == b.TotalBet && a.BetPerLine == b.BetPerLine &&
         a.LinesPlayed == b.LinesPlayed && a.ReelSpeed == b.ReelSpeed && a.ReelRand == b.ReelRand &&
         a.RunningLoop == b.RunningLoop && a.FreeGames == b.FreeGames &&
         a.FeatureActive == b.FeatureActive && a.FeatureTriggered == b.FeatureTriggered &&
         a.FeatureReelsReady == b.FeatureReelsReady && a.GambleAllowed == b.GambleAllowed &&
         a.GambleShown == b.GambleShown && a.GambleDraw == b.GambleDraw &&
         a.CardHistory == b.CardHistory && a.CardShowCount == b.CardShowCount &&
         a.Meters == b.Meters;
}

}  // namespace

void Form1::KeepIfDue() {
  if (!platform_.store.Keeps()) return;
  if (keptOnce_ && SameLedger(state, kept_)) return;
  Keep();
}

void Form1::Keep() {
  if (!platform_.store.Keeps()) return;
  EncodeState(state, encoded_);
  Change change;
  change.state = encoded_;
  change.meters = state.Meters;
  // A failed commit leaves the last one in the store; the next due point tries again.
  if (!platform_.store.Commit(change)) return;
  kept_ = state;
  keptOnce_ = true;
}

// The game goes on from the last commit: a spin or a free game spins again to the stops it
// had drawn and pays once, a gamble reopens on its card, a win counts on. The start-up
// picture shows first, as on any start.
void Form1::ComeBack() {
  const std::optional<Saved> saved = platform_.store.Load();
  if (!saved || saved->state.empty()) return;
  GameState back;
  const DecodeError error = DecodeState(saved->state, back);
  if (error != DecodeError::None) {
    const AsideResult aside =
        platform_.store.MoveAside(std::string("the kept game is ") + DescribeDecodeError(error));
    comeBack_ = aside.message;
    return;
  }
  back.SplashShown = kTrue;
  back.SplashTimerOn = kTrue;
  back.SplashTime = 0;
  back.CardShowTime = 0;  // the card's show starts again
  Restore(back);
  kept_ = state;
  keptOnce_ = true;
}

}  // namespace velquara
