#include <algorithm>
#include <array>
#include <string_view>

#include "display/Lamps.h"
#include "display/LineColours.h"
#include "display/Meters.h"
#include "display/Spoken.h"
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

constexpr TextStyle kStripText{20, {255, 226, 122}};
constexpr TextStyle kTotalText{48, {251, 254, 4}};
// Across the foot of the reel window, under the bottom row: no symbol is hidden behind it.
static_assert(View::kStrip.top >= kRowTop[2] + kSymbolHeight);
constexpr int kTotalTop = 244;  // the feature's total stands over the middle row

using Line = View::StripLine;

// "LINE 2   TUT x3   PAYS 5", "3 PYRAMIDS   PAY 40".
constexpr PayWording kStripWording{"LINE ", "   ", "   PAYS ", " PYRAMIDS   PAY "};

int PaysOf(const GameState& s, PayList& pays) {
  return ListPays(s.LineHits, s.PyramidCount, s.LastLineStake, s.LastTotalStake, pays);
}

}  // namespace

// The strip says one thing at a time. A refusal takes it for its time, the pay under it left
// undrawn (the pays' turns go on beneath and show again where they have got to).
View::StripLine View::RefusalWords(const Scene& scene) const {
  const GameState& s = scene.state;
  const KeepingNotice& keeping = scene.keeping;
  const std::int64_t tick = scene.tick;
  const std::int64_t since = motion.refusalSince;
  StripLine text;
  // A press turned down because the game could not be kept: the rules never saw it.
  if (keeping.refusedAt >= 0 && tick - keeping.refusedAt < kCannotSaveMs &&
      keeping.refusedAt >= since) {
    text << "CANNOT SAVE - " << KeepFaultWords(keeping.fault);
    return text;
  }
  if (s.LastRefusal == Refusal::None || since < 0 || tick - since >= kRefusalMs) return text;
  text << RefusalText(s.LastRefusal);
  return text;
}

namespace {

void Strip(IDrawing& d, std::string_view text) {
  // Solid, as the frame's gold rules under it would show through a shade.
  d.FillRect(View::kStrip, {10, 18, 40});
  d.FillRect({View::kStrip.left, View::kStrip.top, View::kStrip.right, View::kStrip.top + 2},
             {200, 150, 46});
  d.FillRect({View::kStrip.left, View::kStrip.bottom - 2, View::kStrip.right, View::kStrip.bottom},
             {200, 150, 46});
  const int w = d.TextWidth(text, kStripText);
  d.DrawText((View::kStrip.left + View::kStrip.right - w) / 2, View::kStrip.top + 2, text,
             kStripText);
}

}  // namespace

// The line comes out of its own lamp: the path starts at the badge's centre, and the badge's
// slot is drawn again over it, so the number stays readable and the line leaves its pointer.
void View::DrawPath(const GameState& s, IDrawing& d, int line, int run) const {
  const Rgb colour = kLineColours[static_cast<std::size_t>(line - 1)];
  const LinePath path = PaylinePath(line, run);
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i + 1 < path.count; ++i) {
      const LampPoint& a = path.points[static_cast<std::size_t>(i)];
      const LampPoint& b = path.points[static_cast<std::size_t>(i + 1)];
      const bool faint = i < path.lead;
      if (pass == 0) {
        d.DrawLine(a.x, a.y, b.x, b.y, faint ? 7 : 11, {26, 18, 4});
      } else {
        d.DrawLine(a.x, a.y, b.x, b.y, faint ? 3 : 6, colour);
      }
    }
  }
  const Lamp& lamp = LampOf(line);
  const int top = lamp.y - kLampPitch / 2 - kLampColumnTop;
  d.BltFast(kLampColumnLeft[static_cast<std::size_t>(lamp.side)], lamp.y - kLampPitch / 2,
            LampPicture(s, lamp.side), {0, top, kLampColumnWidth, top + kLampPitch});
}

void View::DrawWinLines(const Scene& scene, bool refused, IDrawing& d) const {
  const GameState& s = scene.state;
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
  if (p.line != 0) DrawPath(s, d, p.line, p.run);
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
void View::DrawRefusal(std::string_view refusal, IDrawing& d) const {
  if (!refusal.empty()) Strip(d, refusal);
}

}  // namespace velquara
