#pragma once

#include <cstdint>
#include <string_view>

#include "display/Aids.h"
#include "display/Notice.h"
#include "evaluation/FixedText.h"
#include "evaluation/LineHits.h"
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
// the host asks every display frame (SpokenNews).
struct SpokenParts {
  FixedText<32> screen;        // the screen that is open: "REELS", "MENU", "RECORDS", ...
  FixedText<64> meters;        // once the game rests: "CREDIT 5000, WIN 40", the gamble's stake
  FixedText<512> pays;         // once it rests with a win: each pay, as the strip turns them
  FixedText<64> freeGames;     // "15 FREE GAMES WON", "FREE GAMES LEFT 12", their total
  FixedText<32> card;          // the gamble's card once turned: "CARD HEARTS"
  FixedText<96> refusal;       // a press turned down, and why
  std::uint32_t refusals = 0;  // counts them, so that the same refusal again is said again
};

// The few facts the parts are made of, each left at zero while its part says nothing. The
// words come from these alone, so words made from equal facts are the same words: a host
// compares the facts every frame and makes the words only when they changed.
struct SpokenFacts {
  std::string_view screen;
  bool idle = false;
  bool gamble = false;  // the gamble's table is open
  std::int32_t credits = 0, win = 0, gambleWin = 0;
  // The pays, while they are said: at rest, and a free game's once its win has counted up.
  bool pays = false;
  bool lostInGamble = false;
  LineHitTable lineHits{};
  std::uint8_t pyramids = 0;
  std::int32_t lineStake = 0, totalStake = 0;
  bool freeGamesActive = false, freeGamesPaid = false;
  std::int32_t freeGames = 0, freeGamesWon = 0;
  std::uint8_t card = 0, cards = 0;
  bool cannotSave = false;
  KeepFault fault = KeepFault::None;
  Refusal refusal = Refusal::None;
  std::uint32_t refusals = 0;
  bool operator==(const SpokenFacts&) const = default;
};

// `idle`: the game rests (nothing spins, counts or turns).
SpokenFacts SpokenFactsOf(const GameState& s, const Aids& aids, const KeepingNotice& keeping,
                          bool idle);
SpokenParts SpokenNow(const SpokenFacts& facts);
inline SpokenParts SpokenNow(const GameState& s, const Aids& aids, const KeepingNotice& keeping,
                             bool idle) {
  return SpokenNow(SpokenFactsOf(s, aids, keeping, idle));
}

// The parts of `now` whose words differ from `before`, one after another, for a polite live
// region; empty when nothing new is to be said.
FixedText<1024> NewlySaid(const SpokenParts& before, const SpokenParts& now);

// What a host says as the game goes, frame after frame: each news once. A frame whose facts
// are those of the last costs their comparison, and no words are made.
class SpokenNews {
 public:
  // What is newly said since the last call, good until the next; empty when nothing is new.
  std::string_view Next(const GameState& s, const Aids& aids, const KeepingNotice& keeping,
                        bool idle);

 private:
  SpokenFacts facts_{};
  SpokenParts said_{};
  FixedText<1024> text_;
};

}  // namespace velquara
