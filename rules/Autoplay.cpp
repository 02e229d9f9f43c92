#include "rules/Autoplay.h"

#include "rules/Keys.h"
#include "rules/Rules.h"

namespace velquara {

void Autoplay::Start(std::uint16_t games, const GameState& s) {
  left_ = games;
  startGames_ = s.Meters.games;
}

bool Autoplay::Stop() {
  const bool was = Running();
  left_ = 0;
  return was;
}

std::optional<ControlId> Autoplay::Step(const GameState& s, const ControlContext& c,
                                        ControlId playKey, std::int64_t limit) {
  if (!Running() || !rules::Idle(s)) return std::nullopt;
  // Free games won stop it once they have played; so does a win over the player's limit.
  const bool gameDone = s.Meters.games > startGames_;
  const std::int64_t lastWin = s.Log.game.pay + s.Log.freePaid;
  if (gameDone && (s.Log.freeGames > 0 || (limit > 0 && lastWin > limit))) {
    Stop();
    return std::nullopt;
  }
  // Only a play key is ever pressed again: anything else would be a choice of the player's.
  if (!InTable(kPlayKeys, playKey)) {
    Stop();
    return std::nullopt;
  }
  if (s.MenuShown || s.GambleShown || !Pressable(s, c, playKey)) return std::nullopt;
  const std::int32_t stake = s.BetPerLine * KeyIn(kPlayKeys, playKey).lines;
  if (std::int64_t{s.Credits} + s.Win < stake) {
    Stop();
    return std::nullopt;
  }
  --left_;
  startGames_ = s.Meters.games;
  return playKey;
}

void Autoplay::Pressed(const GameState& s, bool refusedUnkept) {
  if (s.LastRefusal != Refusal::None || refusedUnkept) Stop();
}

}  // namespace velquara
