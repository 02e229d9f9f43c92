/*
 * Turns the game's state into spoken news for a screen reader. SpokenFactsOf gathers what a
 * listener needs, SpokenNow words it part by part, and NewlySaid joins only the parts whose words
 * changed. SpokenNews::Next runs the three in that order and keeps the last facts and parts, so an
 * unchanged state says nothing and only new words are spoken.
 */
#include "display/Spoken.h"

#include <array>

#include "display/PictureTable.h"
#include "evaluation/Pays.h"

namespace velquara {
namespace {

// "Line 2 TUT x3 pays 5", "3 pyramids pay 40".
constexpr PayWording kSpokenWording{"Line ", " ", " pays ", " pyramids pay "};

// Index 0 is empty so a card number picks its suit directly; card 0 has no name.
constexpr std::array<std::string_view, 5> kSuits{"", "hearts", "diamonds", "clubs", "spades"};

// The first test that holds wins, so the order sets precedence: the start-up picture over
// everything, and the reels only when nothing else is shown.
std::string_view ScreenName(const GameState& s, const Aids& aids) {
  if (s.SplashShown != kFalse) return "Start-up picture";
  if (aids.help) return "Keys";
  if (aids.askExit) return "Exit? Enter yes, Escape no";
  if (aids.records) return "Records";
  if (s.RecallShown != kFalse) return "Game recall";
  if (s.PayTableShown != kFalse) return "Pay table";
  if (s.PaylinesShown != kFalse) return "Paylines";
  if (s.ReelSpeedShown != kFalse) return "Reel speed";
  if (s.AboutShown != kFalse) return "About";
  if (s.MenuShown != kFalse) return "Menu";
  if (aids.autoplayPanel) return "Autoplay";
  if (s.GambleShown != kFalse) return "Gamble";
  return "Reels";
}

}  // namespace

SpokenFacts SpokenFactsOf(const GameState& s, const Aids& aids, const KeepingNotice& keeping,
                          bool idle) {
  SpokenFacts f;
  f.screen = ScreenName(s, aids);
  f.idle = idle;
  f.gamble = s.GambleShown != kFalse;
  // Meters are read only at rest, so figures still counting up are not spoken at each step.
  if (idle) {
    f.credits = s.Credits;
    f.win = s.Win;
    if (f.gamble) f.gambleWin = s.GambleWin;
  }
  // The pays as the strip shows them: at rest, and after each free game once its win has
  // counted up.
  f.pays = idle || (s.FeatureActive != kFalse && s.WinShown == s.Win);
  if (f.pays) {
    f.lostInGamble = s.Log.LostInGamble();
    if (!f.lostInGamble) {
      f.lineHits = s.LineHits;
      f.pyramids = s.PyramidCount;
      f.lineStake = s.LastLineStake;
      f.totalStake = s.LastTotalStake;
    }
  }
  if (s.FeatureActive != kFalse) {
    f.freeGamesActive = true;
    f.freeGames = s.FreeGames;
  } else if (s.FeatureTotalShown != kFalse) {
    f.freeGamesPaid = true;
    f.freeGamesWon = s.FeatureWon;
  }
  // Only a card number within the suit table is taken, so SpokenNow never indexes past it.
  if (f.gamble && s.CardShown > 0 && s.CardShown < kSuits.size()) {
    f.card = s.CardShown;
    f.cards = s.Log.cards;
  }
  // A press the store turned down is newer than any the rules turned down before it.
  if (keeping.NotKept() && keeping.refusedAt >= 0) {
    f.cannotSave = true;
    f.fault = keeping.fault;
    f.refusals = static_cast<std::uint32_t>(keeping.refusedAt & 0x7fffffff);
  } else {
    f.refusal = s.LastRefusal;
    f.refusals = s.RefusalCount;
  }
  return f;
}

SpokenParts SpokenNow(const SpokenFacts& f) {
  SpokenParts said;
  said.screen << f.screen;
  if (f.idle) {
    said.meters << "Credit " << std::int64_t{f.credits} << ", win " << std::int64_t{f.win};
    if (f.gamble) said.meters << ", gamble " << std::int64_t{f.gambleWin};
  }
  if (f.pays) {
    if (f.lostInGamble) {
      said.pays << "Win lost in gamble";
    } else {
      PayList pays{};
      const int n = ListPays(f.lineHits, f.pyramids, f.lineStake, f.totalStake, pays);
      for (int i = 0; i < n; ++i) {
        const SymbolPay& p = pays[static_cast<std::size_t>(i)];
        if (i > 0) said.pays << ". ";
        said.pays << DescribePay(p, SymbolName(p.symbol), kSpokenWording).View();
      }
    }
  }
  if (f.freeGamesActive) {
    said.freeGames << "Free games left " << std::int64_t{f.freeGames};
  } else if (f.freeGamesPaid) {
    said.freeGames << "Free games paid " << std::int64_t{f.freeGamesWon} << " in all";
  }
  if (f.card > 0 && f.card < kSuits.size())
    said.card << "Card " << std::int64_t{f.cards} << ": " << kSuits[f.card];
  if (f.cannotSave) {
    said.refusal << "CANNOT SAVE - " << KeepFaultWords(f.fault);
  } else {
    said.refusal << RefusalText(f.refusal);
  }
  said.refusals = f.refusals;
  return said;
}

// Parts are joined with ". " in a fixed order, screen first and meters last; an empty part or one
// worded as before is left out.
FixedText<1024> NewlySaid(const SpokenParts& before, const SpokenParts& now) {
  FixedText<1024> text;
  bool first = true;
  const auto add = [&](std::string_view was, std::string_view is) {
    if (is.empty() || is == was) return;
    if (!first) text << ". ";
    text << is;
    first = false;
  };
  add(before.screen.View(), now.screen.View());
  // A changed count says the refusal again even when its words match the last, as when the same
  // press is turned down twice.
  if (now.refusals != before.refusals)
    add({}, now.refusal.View());
  else
    add(before.refusal.View(), now.refusal.View());
  add(before.card.View(), now.card.View());
  add(before.freeGames.View(), now.freeGames.View());
  add(before.pays.View(), now.pays.View());
  add(before.meters.View(), now.meters.View());
  return text;
}

std::string_view SpokenNews::Next(const GameState& s, const Aids& aids,
                                  const KeepingNotice& keeping, bool idle) {
  const SpokenFacts facts = SpokenFactsOf(s, aids, keeping, idle);
  // Equal facts return an empty view; text_ holds the words, so the returned view stays valid
  // until the next change.
  if (facts == facts_) return {};
  facts_ = facts;
  const SpokenParts now = SpokenNow(facts);
  text_ = NewlySaid(said_, now);
  said_ = now;
  return text_.View();
}

}  // namespace velquara
