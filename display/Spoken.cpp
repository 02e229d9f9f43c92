#include "display/Spoken.h"

#include <array>

#include "display/PictureTable.h"
#include "evaluation/Pays.h"

namespace velquara {
namespace {

// "Line 2 TUT x3 pays 5", "3 pyramids pay 40".
constexpr PayWording kSpokenWording{"Line ", " ", " pays ", " pyramids pay "};

constexpr std::array<std::string_view, 5> kSuits{"", "hearts", "diamonds", "clubs", "spades"};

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

SpokenParts SpokenNow(const GameState& s, const Aids& aids, const KeepingNotice& keeping,
                      bool idle) {
  SpokenParts said;
  said.screen << ScreenName(s, aids);
  if (idle) {
    said.meters << "Credit " << std::int64_t{s.Credits} << ", win " << std::int64_t{s.Win};
    if (s.GambleShown != kFalse) said.meters << ", gamble " << std::int64_t{s.GambleWin};
  }
  // The pays as the strip shows them: at rest, and after each free game once its win has
  // counted up.
  if (idle || (s.FeatureActive != kFalse && s.WinShown == s.Win)) {
    if (s.Log.LostInGamble()) {
      said.pays << "Win lost in gamble";
    } else {
      PayList pays{};
      const int n = ListPays(s.LineHits, s.PyramidCount, s.LastLineStake, s.LastTotalStake, pays);
      for (int i = 0; i < n; ++i) {
        const SymbolPay& p = pays[static_cast<std::size_t>(i)];
        if (i > 0) said.pays << ". ";
        said.pays << DescribePay(p, SymbolName(p.symbol), kSpokenWording).View();
      }
    }
  }
  if (s.FeatureActive != kFalse) {
    said.freeGames << "Free games left " << std::int64_t{s.FreeGames};
  } else if (s.FeatureTotalShown != kFalse) {
    said.freeGames << "Free games paid " << std::int64_t{s.FeatureWon} << " in all";
  }
  if (s.GambleShown != kFalse && s.CardShown > 0 && s.CardShown < kSuits.size()) {
    said.card << "Card " << std::int64_t{s.Log.cards} << ": " << kSuits[s.CardShown];
  }
  // A press the store turned down is newer than any the rules turned down before it.
  if (keeping.NotKept() && keeping.refusedAt >= 0) {
    said.refusal << "CANNOT SAVE - " << KeepFaultWords(keeping.fault);
    said.refusals = static_cast<std::uint32_t>(keeping.refusedAt & 0x7fffffff);
  } else {
    said.refusal << RefusalText(s.LastRefusal);
    said.refusals = s.RefusalCount;
  }
  return said;
}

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

}  // namespace velquara
