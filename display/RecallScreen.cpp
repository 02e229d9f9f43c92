#include <ctime>

#include "display/LineColours.h"
#include "display/Meters.h"
#include "display/TextStyles.h"
#include "display/View.h"
#include "evaluation/Evaluate.h"
#include "evaluation/PayTable.h"
#include "evaluation/Paylines.h"
#include "evaluation/Pays.h"
#include "platform/Store.h"
#include "rules/ControlSets.h"
#include "rules/Keys.h"

// The recall screen: one game of the history at a time, its reels as they stopped with the
// paying cells framed in their lines' colours, what it staked, paid and gambled, and the
// accounting meters. Everything comes from the game's log; the spin is valued again from its
// stops by the game's one valuation.
namespace velquara {

namespace {

constexpr TextStyle kTitleText = HistoryText::kTitle;
constexpr TextStyle kInfoText{17, HistoryText::kWhite};
constexpr TextStyle kPayText{15, HistoryText::kWhite};
constexpr TextStyle kMeterText{14, HistoryText::kCream};
constexpr TextStyle kEmptyText = HistoryText::kEmpty;
constexpr int kInfoX = 28, kInfoTop = 114, kInfoStep = 24;
// The gamble's cards go down the same panel as the figures, each a 30-pixel suit a row.
constexpr int kCardStep = 32, kCardHeight = 30, kInfoBottom = 520;
constexpr int kGridX = 327, kGridY = 104, kCell = 90;
constexpr int kPaysX = 332, kPaysTop = 394;
constexpr Rgb kPyramidFrame{255, 204, 51};
// Two columns of pays leave room for two spaces after the line: "LINE 2  TUT x3   5",
// "3 PYRAMIDS   40".
constexpr PayWording kRecallWording{"LINE ", "  ", "   ", " PYRAMIDS   "};

// The recall screen is composed only when it changes, so its words may take the heap.
std::string Num(std::int64_t v) {
  return std::to_string(v);
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return out;
}

void Frame(IDrawing& d, int reel, int row, Rgb colour) {
  const int x = kGridX + reel * kCell, y = kGridY + row * kCell, t = 4;
  d.FillRect({x, y, x + kCell, y + t}, colour);
  d.FillRect({x, y + kCell - t, x + kCell, y + kCell}, colour);
  d.FillRect({x, y, x + t, y + kCell}, colour);
  d.FillRect({x + kCell - t, y, x + kCell, y + kCell}, colour);
}

}  // namespace

void View::DrawRecalledSpin(const GameLog& game, std::size_t spin, IDrawing& d) const {
  const bool free = spin > 0;
  const LoggedSpin& shown = free ? game.free[spin - 1] : game.game;
  const RecalledSpin value = Revalue(game, shown, free);
  const ReelStops& stops = value.stops;
  for (int reel = 0; reel < 5; ++reel) {
    for (int row = 0; row < 3; ++row) {
      const Symbol symbol = WindowSymbol(stops[static_cast<std::size_t>(reel)], row);
      d.BltFast(kGridX + reel * kCell, kGridY + row * kCell,
                recallSymbols_[kPictureOf[static_cast<std::size_t>(symbol)]], {0, 0, kCell, kCell});
    }
  }
  const PayList& pays = value.pays;
  const int n = value.count;
  for (int i = 0; i < n; ++i) {
    const SymbolPay& p = pays[static_cast<std::size_t>(i)];
    if (p.line == 0) {
      for (int reel = 0; reel < 5; ++reel) {
        for (int row = 0; row < 3; ++row) {
          if (WindowSymbol(stops[static_cast<std::size_t>(reel)], row) == Symbol::Pyramid)
            Frame(d, reel, row, kPyramidFrame);
        }
      }
    } else {
      for (int reel = 1; reel <= p.run; ++reel)
        Frame(d, reel - 1, LineRow(p.line, reel),
              kLineColours[static_cast<std::size_t>(p.line - 1)]);
    }
  }

  const std::string title =
      free ? "FREE GAME " + Num(static_cast<std::int64_t>(spin)) + " OF " + Num(game.freeGames)
           : std::string("PAID GAME");
  d.DrawText(kPaysX, kPaysTop, title, kTitleText);
  const std::string paid = "PAYS " + Num(shown.pay);
  d.DrawText(774 - d.TextWidth(paid, kTitleText), kPaysTop, paid, kTitleText);
  if (n == 0) d.DrawText(kPaysX, kPaysTop + 34, "NO WIN", kPayText);
  for (int i = 0; i < n && i < 10; ++i) {
    const SymbolPay& p = pays[static_cast<std::size_t>(i)];
    const PayText text = DescribePay(p, SymbolName(p.symbol), kRecallWording);
    d.DrawText(kPaysX + (i / 5) * 226, kPaysTop + 30 + (i % 5) * 20, text.View(), kPayText);
  }
}

void View::DrawRecall(const GameState& s, const std::vector<GameLog>& games, IDrawing& d) const {
  d.BltFast(0, 0, surfaces_[Pic("RECALL")], {0, 0, 800, 600});

  // The accounting meters, across the top in two rows.
  std::string rows[2];
  for (std::size_t i = 0; i < kMeters.size(); ++i) {
    std::string& row = rows[i < 4 ? 0 : 1];
    if (!row.empty()) row += "     ";
    row += Upper(kMeters[i].first) + "  " +
           Num(static_cast<std::int64_t>(s.Meters.*kMeters[i].second));
  }
  for (int r = 0; r < 2; ++r) {
    const Fitted at = FitText(d, 400 - d.TextWidth(rows[r], kMeterText) / 2, 61 + 17 * r, rows[r],
                              kMeterText, kRecallMetersWindow);
    d.DrawText(at.x, at.y, rows[r], at.style);
  }

  const auto shade = [&d](ControlId id) {
    const ButtonLayout& b = velquara::Layout(id);
    d.ShadeRect({b.x, b.y, b.x + b.w, b.y + b.h});
  };
  if (games.empty()) {
    const std::string_view none = "NO GAME HAS BEEN PLAYED YET";
    d.DrawText(kGridX + 225 - d.TextWidth(none, kEmptyText) / 2, kGridY + 120, none, kEmptyText);
    for (ControlId id : kRecallKeys) {
      if (id != ControlId::cmdRecallClose) shade(id);
    }
    return;
  }
  // The last game read, past the ones paged through, is there only for what it left.
  const std::size_t shown = std::min<std::size_t>(games.size(), kRecalledGames);
  const std::size_t index = std::min<std::size_t>(s.RecallGame, shown - 1);
  const GameLog& g = games[index];
  const CreditSeen seen = SeenBefore(g, index + 1 < games.size() ? &games[index + 1] : nullptr);
  const std::size_t spin = std::min<std::size_t>(s.RecallSpin, g.FreeGamesListed());
  DrawRecalledSpin(g, spin, d);

  std::time_t t = static_cast<std::time_t>(g.time / 1000);
  std::tm local{};
  ::localtime_r(&t, &local);
  char date[16], clock[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  std::strftime(clock, sizeof clock, "%H:%M:%S", &local);

  // A game with every figure and five cards has its lines set closer, to keep its last card
  // inside the panel.
  const int lines = 7 + (seen.winTakenIn > 0 ? 1 : 0) + (g.freeGames > 0 ? 2 : 0);
  const auto bottom = [&](int step) {
    const int cards = static_cast<int>(g.cards);
    return kInfoTop + lines * step +
           (cards > 0 ? 8 + step + (cards - 1) * kCardStep + kCardHeight - 3 : 0);
  };
  const int step = bottom(kInfoStep) <= kInfoBottom ? kInfoStep : kInfoStep - 2;
  int y = kInfoTop;
  const auto line = [&](const std::string& text, const TextStyle& style = kInfoText) {
    d.DrawText(kInfoX, y, text, style);
    y += step;
  };
  line("GAME " + Num(static_cast<std::int64_t>(index) + 1) + " OF " +
           Num(static_cast<std::int64_t>(shown)),
       kTitleText);
  line("NUMBER " + Num(static_cast<std::int64_t>(g.number)));
  line(std::string(date) + "   " + clock);
  line(Num(g.lines) + (g.lines == 1 ? " LINE x " : " LINES x ") + Num(g.betPerLine) + " = " +
       Num(g.stake));
  line("CREDIT BEFORE  " + Num(seen.credit));
  if (seen.winTakenIn > 0) line("WIN TAKEN IN  " + Num(seen.winTakenIn));
  line("WON  " + Num(g.Won()));
  if (g.freeGames > 0) {
    line("FREE GAMES  " + Num(g.freeGames));
    line("FREE GAMES PAID  " + Num(g.freePaid));
  }
  line("CREDIT AFTER  " + Num(g.CreditAfter()));
  if (g.cards > 0) {
    y += 8;
    line("GAMBLE", kTitleText);
    for (std::size_t i = 0; i < g.cards; ++i) {
      const LoggedCard& c = g.gamble[i];
      d.BltFast(kInfoX, y - 3, surfaces_[kSuitPictures[static_cast<std::size_t>(c.card - 1)]],
                {0, 0, kCardHeight, kCardHeight});
      d.DrawText(
          kInfoX + 38, y + 2,
          std::string(kGuessKeys[c.guess].name) + "  " + Num(c.before) + " > " + Num(c.after),
          kPayText);
      y += kCardStep;
    }
  }

  if (index + 1 >= shown) shade(ControlId::cmdRecallOlder);
  if (index == 0) shade(ControlId::cmdRecallNewer);
  if (spin == 0) shade(ControlId::cmdRecallSpinBack);
  if (spin >= g.FreeGamesListed()) shade(ControlId::cmdRecallSpinOn);
}

}  // namespace velquara
