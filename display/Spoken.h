#pragma once

#include <cstdint>
#include <string_view>

#include "display/Aids.h"
#include "display/Notice.h"
#include "evaluation/FixedText.h"
#include "rules/GameState.h"

namespace velquara {

// Why a press was turned down, as the strip says it and a screen reader says it.
constexpr std::string_view RefusalText(Refusal refusal) {
  switch (refusal) {
    case Refusal::NotEnoughCredit: return "NOT ENOUGH CREDIT - PRESS CREDIT";
    case Refusal::CreditFull: return "THE CREDIT METER IS FULL";
    case Refusal::NothingToDouble: return "NO WIN TO DOUBLE";
    case Refusal::PrizeTooLarge: return "THAT PRIZE WOULD NOT FIT THE METER";
    case Refusal::MetersFull: return "THE METERS ARE FULL - NO ROOM FOR A WIN";
    case Refusal::None: break;
  }
  return {};
}

// The picture is nothing to a screen reader, so what a sighted player reads on it is also
// put in words, part by part. Each part is made from the state alone; a host says a part
// again only when its words change, so a player hears each news once. No part allocates:
// the host asks every display frame.
struct SpokenParts {
  FixedText<32> screen;        // the screen that is open: "REELS", "MENU", "RECORDS", ...
  FixedText<64> meters;        // once the game rests: "CREDIT 5000, WIN 40", the gamble's stake
  FixedText<512> pays;         // once it rests with a win: each pay, as the strip turns them
  FixedText<64> freeGames;     // "15 FREE GAMES WON", "FREE GAMES LEFT 12", their total
  FixedText<32> card;          // the gamble's card once turned: "CARD HEARTS"
  FixedText<96> refusal;       // a press turned down, and why
  std::uint32_t refusals = 0;  // counts them, so that the same refusal again is said again
};

// `idle`: the game rests (nothing spins, counts or turns).
SpokenParts SpokenNow(const GameState& s, const Aids& aids, const KeepingNotice& keeping,
                      bool idle);

// The parts of `now` whose words differ from `before`, one after another, for a polite live
// region; empty when nothing new is to be said.
FixedText<1024> NewlySaid(const SpokenParts& before, const SpokenParts& now);

}  // namespace velquara
