#include <algorithm>
#include <array>
#include <string_view>

#include "display/LineColours.h"
#include "display/Meters.h"
#include "display/View.h"
#include "evaluation/FixedText.h"
#include "evaluation/PayTable.h"
#include "evaluation/Paylines.h"
#include "evaluation/Pays.h"
#include "evaluation/ReelStrip.h"

// What the screen tells the player over the game: which lines paid and how much, what the
// free games won, and why a press was turned down. All of it is read from the state.
namespace velquara {

namespace {

constexpr TextStyle kStripText{24, {255, 226, 122}};
constexpr TextStyle kTotalText{48, {251, 254, 4}};
constexpr Rect kStrip{71, 436, 727, 472};  // across the foot of the reel window
constexpr int kTotalTop = 244;             // the feature's total stands over the middle row

// No frame touches the heap: the strip's words are put together in place.
using Line = FixedText<96>;

// "LINE 2   TUT x3   PAYS 5", "3 PYRAMIDS   PAY 40".
constexpr PayWording kStripWording{"LINE ", "   ", "   PAYS ", " PYRAMIDS   PAY "};

int PaysOf(const GameState& s, PayList& pays) {
  return ListPays(s.LineHits, s.PyramidCount, s.LastLineStake, s.LastTotalStake, pays);
}

// The strip says one thing at a time. A refusal takes it for its time, the pay under it left
// undrawn (the pays' turns go on beneath and show again where they have got to).
Line RefusalWords(const Scene& scene, std::int64_t since) {
  const GameState& s = scene.state;
  const KeepingNotice& keeping = scene.keeping;
  const std::int64_t tick = scene.tick;
  Line text;
  // A press turned down because the game could not be kept: the rules never saw it.
  if (keeping.refusedAt >= 0 && tick - keeping.refusedAt < kCannotSaveMs &&
      keeping.refusedAt >= since) {
    text << "CANNOT SAVE - " << KeepFaultWords(keeping.fault);
    return text;
  }
  if (s.LastRefusal == Refusal::None || since < 0 || tick - since >= kRefusalMs) return text;
  switch (s.LastRefusal) {
    case Refusal::NotEnoughCredit: text << "NOT ENOUGH CREDIT - PRESS CREDIT"; break;
    case Refusal::CreditFull: text << "THE CREDIT METER IS FULL"; break;
    case Refusal::NothingToDouble: text << "NO WIN TO DOUBLE"; break;
    case Refusal::PrizeTooLarge: text << "THAT PRIZE WOULD NOT FIT THE METER"; break;
    case Refusal::MetersFull: text << "THE METERS ARE FULL - NO ROOM FOR A WIN"; break;
    case Refusal::None: break;
  }
  return text;
}

void Strip(IDrawing& d, std::string_view text) {
  d.ShadeRect(kStrip);
  d.FillRect({kStrip.left, kStrip.top, kStrip.right, kStrip.top + 2}, {200, 150, 46});
  d.FillRect({kStrip.left, kStrip.bottom - 2, kStrip.right, kStrip.bottom}, {200, 150, 46});
  const int w = d.TextWidth(text, kStripText);
  d.DrawText((kStrip.left + kStrip.right - w) / 2, kStrip.top + 2, text, kStripText);
}

// The line's path from the lamps into the reels and through the cells of the run.
void DrawPath(IDrawing& d, int line, int run) {
  const Rgb colour = kLineColours[static_cast<std::size_t>(line - 1)];
  std::array<int, 6> x{}, y{};
  x[0] = kReelLeft[0] - 23;
  y[0] = kRowTop[LineRow(line, 1)] + 60;
  for (int r = 1; r <= run; ++r) {
    x[static_cast<std::size_t>(r)] = kReelLeft[static_cast<std::size_t>(r - 1)] + 60;
    y[static_cast<std::size_t>(r)] = kRowTop[LineRow(line, r)] + 60;
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(run); ++i) {
      if (pass == 0) {
        d.DrawLine(x[i], y[i], x[i + 1], y[i + 1], 11, {26, 18, 4});
      } else {
        d.DrawLine(x[i], y[i], x[i + 1], y[i + 1], 6, colour);
      }
    }
  }
}

}  // namespace

void View::DrawWinLines(const Scene& scene, IDrawing& d) const {
  const GameState& s = scene.state;
  const bool refused = !RefusalWords(scene, motion.refusalSince).View().empty();
  // A win the gamble took is no longer paid: its pays and lines would tell of money gone.
  if (s.Log.LostInGamble()) {
    if (!refused) Strip(d, "WIN LOST IN GAMBLE");
    return;
  }
  PayList pays{};
  const int n = PaysOf(s, pays);
  if (n == 0) return;
  const std::int64_t turn = (scene.tick - motion.linesSince) / kLineTurnMs % n;
  const SymbolPay& p = pays[static_cast<std::size_t>(turn)];
  if (p.line != 0) DrawPath(d, p.line, p.run);
  if (!refused) Strip(d, DescribePay(p, SymbolName(p.symbol), kStripWording).View());
}

void View::DrawFeatureTotal(const GameState& s, IDrawing& d, std::int64_t tick) const {
  if (!s.FeatureTotalShown || tick - motion.totalSince >= kTotalMs || !s.ReelsShown || s.MenuShown)
    return;
  d.BltFast(4, kTotalTop, surfaces_[Pic("FEATURETOTAL")], {0, 0, 792, 98});
  Line total;
  total << std::int64_t{s.FeatureWon};
  const int w = d.TextWidth(total.View(), kTotalText);
  const Fitted at = FitText(d, 4 + 470 + (306 - w) / 2, kTotalTop + 16, total.View(), kTotalText,
                            kFeatureTotalWindow);
  d.DrawText(at.x, at.y, total.View(), at.style);
}

// Drawn over everything else, so that it shows over the free games' panels and the gamble
// table too.
void View::DrawRefusal(const Scene& scene, IDrawing& d) const {
  const Line text = RefusalWords(scene, motion.refusalSince);
  if (!text.View().empty()) Strip(d, text.View());
}

}  // namespace velquara
