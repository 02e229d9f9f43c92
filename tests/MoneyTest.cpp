#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Harness.h"
#include "WorkedPays.h"
#include "evaluation/PayTable.h"
#include "evaluation/Paylines.h"
#include "evaluation/Pays.h"
#include "evaluation/ReelStrip.h"
#include "game/Form1.h"
#include "rules/ControlSets.h"
#include "rules/ControlTable.h"

namespace velquara {
namespace {

using test::Harness;
using test::kAllAtStopOne;
using test::kAllAtStopOneOnOneLine;
using test::kAllAtStopTwenty;
using test::kNothing;

// Money is counted at 64 bits here, so the test itself can never wrap where the game might.
using Money = std::int64_t;

constexpr Money kTop = std::numeric_limits<std::int32_t>::max();
constexpr Money kCreditInAmount = 5000;
constexpr Money kFreeGameFactor = 3;
constexpr int kAward = 15;
constexpr int kStopRange = 24;

using Stops = std::array<int, 5>;

constexpr Stops kBlank = kNothing.stops;
constexpr Stops kAllOnes = kAllAtStopOne.stops;
constexpr Stops kAllPyramids = kAllAtStopTwenty.stops;

// ---- The pays, worked out again from the tables alone

// Reel resting at stop n shows strip positions n - 1, n and n + 1, wrapping round the strip.
Symbol Cell(int stop, int row) {
  const int index = ((stop - 2 + row) % kStripLength + kStripLength) % kStripLength;
  return kReelStrip[static_cast<std::size_t>(index)];
}

struct Valuation {
  Money pay = 0;
  int pyramids = 0;
};

// Every played line is read from reel 1 for as long as the symbol repeats; each symbol is paid
// once, for its longest run, then the pyramids anywhere in view at the total stake.
Valuation Value(const Stops& stops, int lines, Money lineStake, Money totalStake) {
  std::array<int, kGroupCount> longest{};
  for (int line = 0; line < lines; ++line) {
    const auto& rows = kPaylines[static_cast<std::size_t>(line)];
    const Symbol first = Cell(stops[0], rows[0]);
    if (first == Symbol::Pyramid) continue;
    int run = 1;
    while (run < 5 && Cell(stops[static_cast<std::size_t>(run)],
                           rows[static_cast<std::size_t>(run)]) == first) {
      ++run;
    }
    int& best = longest[static_cast<std::size_t>(first)];
    best = std::max(best, run);
  }
  Valuation v;
  for (std::size_t g = 0; g < longest.size(); ++g) {
    v.pay += lineStake * kLinePays[g][static_cast<std::size_t>(longest[g])];
  }
  for (int reel = 0; reel < 5; ++reel) {
    for (int row = 0; row < 3; ++row) {
      if (Cell(stops[static_cast<std::size_t>(reel)], row) == Symbol::Pyramid) ++v.pyramids;
    }
  }
  v.pay += totalStake * kScatterPays[static_cast<std::size_t>(v.pyramids)];
  return v;
}

// The worked values of the pay table hold for the reference itself, so a disagreement with
// the game below is the game's.
TEST(MoneyReference, AgreesWithTheWorkedPays) {
  for (const test::WorkedPay& w : test::kWorkedPays) {
    const Valuation v = Value(w.stops, w.lines, 2, 2 * w.lines);
    EXPECT_EQ(v.pay, 2 * w.pay) << w.name;
    EXPECT_EQ(v.pyramids, w.pyramids) << w.name;
  }
}

// ---- The keys

constexpr std::optional<int> LinesOf(ControlId id) {
  switch (id) {
    case ControlId::cmd1Line: return 1;
    case ControlId::cmd3Lines: return 3;
    case ControlId::cmd5Lines: return 5;
    case ControlId::cmd10Lines: return 10;
    case ControlId::cmd15Lines: return 15;
    case ControlId::cmdSpin: return 20;
    default: return std::nullopt;
  }
}

constexpr std::optional<int> BetOf(ControlId id) {
  switch (id) {
    case ControlId::cmdBet1: return 1;
    case ControlId::cmdBet2: return 2;
    case ControlId::cmdBet3: return 3;
    case ControlId::cmdBet5: return 5;
    case ControlId::cmdBet10: return 10;
    case ControlId::cmdBet20: return 20;
    default: return std::nullopt;
  }
}

constexpr bool IsMenuKey(ControlId id) {
  switch (id) {
    case ControlId::cmdMenu:
    case ControlId::cmdCloseMenu:
    case ControlId::cmdPayTable:
    case ControlId::cmdPTClose:
    case ControlId::cmdPaylines:
    case ControlId::cmdPLClose:
    case ControlId::cmdAbout:
    case ControlId::cmdAboutClose:
    case ControlId::cmdReelSpeed:
    case ControlId::cmdRS1:
    case ControlId::cmdRS2:
    case ControlId::cmdRS3:
    case ControlId::cmdRS4:
    case ControlId::cmdRS5:
    case ControlId::cmdRecall:
    case ControlId::cmdRecallOlder:
    case ControlId::cmdRecallSpinBack:
    case ControlId::cmdRecallSpinOn:
    case ControlId::cmdRecallNewer:
    case ControlId::cmdRecallClose:
    case ControlId::cmdRecords:
    case ControlId::cmdRecordsClose: return true;
    default: return false;
  }
}

// Every key a player may press without leaving the game.
// Every key but the exits and autoplay's: autoplay only presses the play keys again, by
// itself, which this player's book of its own presses cannot follow; it has tests of its own.
std::vector<ControlId> PlayerKeys() {
  std::vector<ControlId> keys;
  for (std::size_t i = 0; i < kControlCount; ++i) {
    const auto id = static_cast<ControlId>(i);
    const bool autoplay = id == ControlId::cmdAutoplay ||
                          std::find(kAutoplayPanelKeys.begin(), kAutoplayPanelKeys.end(), id) !=
                              kAutoplayPanelKeys.end();
    // Playing on without saving is the keeping tests' to press.
    const bool keeping = id == ControlId::cmdPlayUnsaved;
    if (id != ControlId::cmdExit && id != ControlId::cmdExitGame && !autoplay && !keeping)
      keys.push_back(id);
  }
  return keys;
}

std::string NameOf(ControlId id) {
  return std::string(Layout(id).name);
}

std::uint64_t Count(const Harness& h, std::size_t from, std::string_view name) {
  std::uint64_t n = 0;
  for (std::size_t i = from; i < h.cues.size(); ++i) n += h.cues[i].name == name ? 1 : 0;
  return n;
}

// A meter below zero, or a win meter ahead of the win, is a meter that has wrapped.
void ExpectMetersSound(const GameState& g) {
  EXPECT_GE(g.Credits, 0);
  EXPECT_GE(g.Win, 0);
  EXPECT_GE(g.WinShown, 0);
  EXPECT_LE(g.WinShown, g.Win);
  EXPECT_GE(g.GambleWin, 0);
}

// ---- The long session

struct Coverage {
  int paidGames = 0;
  int freeGames = 0;
  int triggers = 0;
  int retriggers = 0;
  int unusedDraws = 0;
  int refusedPlays = 0;
  int creditIns = 0;
  int refusedCreditIns = 0;
  int partialCollects = 0;
  int cappedPays = 0;
  int refusedForRoom = 0;
  int playsWhileCounting = 0;
  int gambles = 0;
  int refusedDoubles = 0;
  int guesses = 0;
  int refusedGuesses = 0;
  int gamblesTaken = 0;
  int gamblesClosedByThemselves = 0;
  int gamblesWonOutright = 0;  // five right guesses
  int ignoredClicks = 0;
  int idleChecks = 0;
  std::set<ControlId> delivered;
};

// The cues that only a handled click can sound.
struct ClickCues {
  int addCash = 0;
  int lose = 0;
  int winCue = 0;
  int button = 0;
  bool operator==(const ClickCues&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ClickCues& c) {
  return out << "{PlayAddCash " << c.addCash << ", DoubleLoseSound " << c.lose
             << ", DoubleWinSound " << c.winCue << ", PlaySoundButton " << c.button << "}";
}

// What one delivered click must make the game do.
struct Expected {
  ClickCues cues;
  bool paidDraw = false;
  bool card = false;
};

// A player pressing keys at random, with the reels and the cards forced from this side so that
// every result is known here. Alongside the game it keeps its own ledger: credit put in, stakes
// taken, pays valued by the reference above and the net of every closed gamble.
class Player {
 public:
  Player(std::uint64_t seed, Money credits, Money win)
      : h_({.seed = seed, .record = false}), rng_(seed * 7919 + 17) {
    // Millions of frames: count the few cues that matter rather than keep every one.
    h_.session.OnCue([this](std::string_view name) {
      if (name == "PlayAddCash") ++heard_.addCash;
      if (name == "DoubleLoseSound") ++heard_.lose;
      if (name == "DoubleWinSound") ++heard_.winCue;
      if (name == "PlaySoundButton") ++heard_.button;
    });
    h_.Edit([&](GameState& s) {
      s.Credits = static_cast<std::int32_t>(credits);
      s.Win = static_cast<std::int32_t>(win);
      s.WinShown = static_cast<std::int32_t>(win);
    });
    opening_ = credits + win;
    credits_ = credits;
    win_ = win;
  }

  // Plays until `games` paid games have been started, and then until the game is at rest.
  void Play(int games) {
    for (ControlId id : {ControlId::cmdMenu, ControlId::cmdReelSpeed, ControlId::cmdRS1,
                         ControlId::cmdCloseMenu}) {
      Frame(id);
    }
    ASSERT_EQ(h_.game.State().ReelSpeed, 70);
    std::uint64_t busy = 0;
    while (!::testing::Test::HasFailure()) {
      if (!h_.game.Idle()) {
        ASSERT_LT(++busy, 200000u) << "the game never came to rest";
        Frame(Chance(0.03) ? ChooseAnyTime() : std::nullopt);
        continue;
      }
      busy = 0;
      CheckLedger();
      if (coverage.paidGames >= games && !gamble_.open) break;
      if (Chance(0.05)) {
        Frame(std::nullopt);  // the player looks at the screen for a while
      } else if (Chance(0.05)) {
        Frame(Pick(keys_));  // anything at all, shown or not
      } else {
        Frame(ChooseAtIdle());
      }
    }
  }

  Coverage coverage;

 private:
  struct Gamble {
    bool open = false;
    Money stake = 0;
    Money value = 0;
    int guesses = 0;
    bool closesAfterShow = false;
  };

  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  ControlId Pick(const std::vector<ControlId>& from) {
    return from[static_cast<std::size_t>(Uniform(0, static_cast<int>(from.size()) - 1))];
  }

  bool Deliverable(ControlId id) {
    auto& w = h_.Window();
    return w.Visible(id) && w.Enabled(id);
  }

  // How much a player wants each key that is offered now.
  int Weight(ControlId id) const {
    if (LinesOf(id)) return 10;
    if (BetOf(id)) return 3;
    // Colour more than suit, so that gambles often run to several cards.
    if (const auto* guess = test::GuessPayOf(id)) return guess->Multiple() == 2 ? 20 : 2;
    switch (id) {
      case ControlId::Command1: return credits_ < 2000 ? 60 : 1;
      case ControlId::cmdDouble: return win_ > carried_ && gambleAllowed_ ? 30 : 1;
      case ControlId::cmdTakeWin: return 4;
      case ControlId::cmdMenu: return 1;
      case ControlId::cmdRS1: return 8;  // slow reels make a slow run
      case ControlId::cmdRS2:
      case ControlId::cmdRS3:
      case ControlId::cmdRS4:
      case ControlId::cmdRS5: return 1;
      default: return 3;
    }
  }

  std::optional<ControlId> ChooseAmong(bool deliverableOnly) {
    std::array<int, kControlCount> weights{};
    int total = 0;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      if (deliverableOnly && !Deliverable(keys_[i])) continue;
      weights[i] = Weight(keys_[i]);
      total += weights[i];
    }
    if (total == 0) return std::nullopt;
    int ticket = Uniform(0, total - 1);
    std::size_t i = 0;
    while (ticket >= weights[i]) ticket -= weights[i++];
    return keys_[i];
  }

  std::optional<ControlId> ChooseAtIdle() { return ChooseAmong(true); }
  std::optional<ControlId> ChooseAnyTime() { return ChooseAmong(Chance(0.5)); }

  // The next five stops. A share of them shows three or more pyramids, more for paid games,
  // so that free games and re-triggers come round often; a few too many would make one
  // feature run for ever.
  Stops NextResult() {
    const bool forFree = free_ > 0 || unusedDrawDue_;
    Stops s{};
    for (int& stop : s) stop = Uniform(1, kStopRange);
    if (Chance(forFree ? 0.01 : 0.05)) {
      std::array<std::size_t, 5> reels{0, 1, 2, 3, 4};
      std::shuffle(reels.begin(), reels.end(), rng_);
      const int shown = Chance(0.7) ? 3 : Chance(0.7) ? 4 : 5;
      for (int i = 0; i < shown; ++i) s[reels[static_cast<std::size_t>(i)]] = Uniform(19, 21);
    }
    return s;
  }

  void TopUp() {
    auto& random = h_.Host().random;
    if (random.Pending(1, kStopRange) == 0) {
      ASSERT_TRUE(results_.empty());
      results_.push_back(NextResult());
      h_.session.ForceStops(results_.back());
    }
    if (random.Pending(1, 4) == 0) {
      ASSERT_TRUE(cards_.empty());
      cards_.push_back(Uniform(1, 4));
      h_.session.ForceCard(cards_.back());
    }
  }

  // What the win meter cannot take goes to the credit meter; only past both is a pay cut.
  void AddPay(Money pay) {
    const Money paid = std::min(pay, kTop - win_);
    const Money moved = std::min(pay - paid, kTop - credits_);
    if (paid + moved < pay) ++coverage.cappedPays;
    win_ += paid;
    credits_ += moved;
    pays_ += paid + moved;
  }

  // What a click that reaches the game does, worked out from this side's own meters.
  Expected Predict(ControlId id) {
    Expected e;
    coverage.delivered.insert(id);
    if (IsMenuKey(id)) {
      e.cues.button = 1;
    } else if (auto bet = BetOf(id)) {
      e.cues.button = 1;
      bet_ = *bet;
    } else if (auto lines = LinesOf(id)) {
      e.cues.button = 1;
      if (win_ != h_.game.State().WinShown) ++coverage.playsWhileCounting;
      const Money moved = std::min(win_, kTop - credits_);
      if (moved < win_) ++coverage.partialCollects;
      credits_ += moved;
      win_ -= moved;
      carried_ = win_;  // won and gambled before: the gamble takes only what comes on top
      const Money stake = Money{bet_} * *lines;
      if (credits_ < stake) {
        e.cues.lose = 1;
        ++coverage.refusedPlays;
      } else if (win_ > 0 && win_ + MostAGamePays(bet_, static_cast<std::int32_t>(stake)) > kTop) {
        e.cues.lose = 1;  // its pays might not fit on top of the win left on the meter
        ++coverage.refusedPlays;
        ++coverage.refusedForRoom;
      } else {
        credits_ -= stake;
        stakes_ += stake;
        gambleAllowed_ = true;
        paid_ = {*lines, bet_};
        e.paidDraw = true;
      }
    } else if (id == ControlId::Command1) {
      if (credits_ + kCreditInAmount > kTop) {
        e.cues.lose = 1;
        ++coverage.refusedCreditIns;
      } else {
        e.cues.addCash = 1;
        credits_ += kCreditInAmount;
        ++coverage.creditIns;
      }
    } else if (id == ControlId::cmdDouble) {
      if (win_ - carried_ < 1 || !gambleAllowed_) {
        e.cues.lose = 1;
        ++coverage.refusedDoubles;
      } else {
        e.cues.button = 1;
        gamble_ = Gamble{true, win_ - carried_, win_ - carried_, 0, false};
        ++coverage.gambles;
      }
    } else if (const auto* guess = test::GuessPayOf(id)) {
      if (gamble_.value * guess->Multiple() > kTop - carried_) {
        e.cues.lose = 1;
        ++coverage.refusedGuesses;
      } else {
        e.card = true;
        const Money pays = guess->Against(cards_.front());
        ++coverage.guesses;
        ++gamble_.guesses;
        if (pays != 0) {
          e.cues.winCue = 1;
          gamble_.value *= pays;
          gamble_.closesAfterShow = gamble_.guesses == 5;
          if (gamble_.closesAfterShow) ++coverage.gamblesWonOutright;
        } else {
          e.cues.lose = 1;
          gamble_.value = 0;
          gamble_.closesAfterShow = true;
        }
      }
    } else if (id == ControlId::cmdTakeWin) {
      CloseGamble();
      ++coverage.gamblesTaken;
    }
    return e;
  }

  void CloseGamble() {
    gambleNet_ += gamble_.value - gamble_.stake;
    win_ = carried_ + gamble_.value;
    gambleAllowed_ = false;
    gamble_ = Gamble{};
  }

  // A draw of five stops, in the order the game asks for them: the paid game, then each free
  // game, and at the end of a feature one more draw that no game uses.
  void OnDraw(const Stops& s) {
    const GameState& g = h_.game.State();
    for (std::size_t k = 0; k < 5; ++k) {
      ASSERT_EQ(g.ReelRand(k + 1), s[k]) << "reel " << k + 1 << " did not take the forced stop";
    }
    if (paid_) {
      const auto [lines, bet] = *paid_;
      paid_.reset();
      ++coverage.paidGames;
      featureLines_ = lines;
      featureBet_ = bet;
      const Valuation v = Value(s, lines, bet, Money{bet} * lines);
      AddPay(v.pay);
      if (v.pyramids >= 3) {
        free_ += kAward;
        ++coverage.triggers;
      }
    } else if (free_ > 0) {
      --free_;
      ++coverage.freeGames;
      const Valuation v = Value(s, featureLines_, kFreeGameFactor * featureBet_,
                                kFreeGameFactor * featureBet_ * featureLines_);
      AddPay(v.pay);
      // The free game that wins more is not counted off: fifteen more follow it on top of
      // all that were still to come, itself included.
      if (v.pyramids >= 3) {
        free_ += kAward + 1;
        ++coverage.retriggers;
      } else if (free_ == 0) {
        unusedDrawDue_ = true;
      }
    } else if (unusedDrawDue_) {
      unusedDrawDue_ = false;
      ++coverage.unusedDraws;
    } else {
      FAIL() << "the game drew stops that no game asked for";
    }
  }

  void Frame(std::optional<ControlId> click) {
    TopUp();
    if (::testing::Test::HasFatalFailure()) return;
    auto& random = h_.Host().random;
    Expected e;
    if (click) {
      if (Deliverable(*click)) {
        e = Predict(*click);
      } else {
        ++coverage.ignoredClicks;
      }
      h_.Click(*click);
    }
    heard_ = {};
    h_.Frames(1);
    const GameState& g = h_.game.State();
    // Only spelled out when an expectation fails.
    const auto where = [&] {
      return "frame " + std::to_string(h_.Frame()) + (click ? ", click " + NameOf(*click) : "");
    };

    EXPECT_EQ(heard_, e.cues) << where();
    creditIn_ += kCreditInAmount * heard_.addCash;

    const bool drew = random.Pending(1, kStopRange) == 0;
    EXPECT_TRUE(!e.paidDraw || drew) << where() << ": a paid game that did not start";
    if (drew) {
      OnDraw(results_.front());
      results_.pop_front();
    }
    EXPECT_FALSE(paid_) << where();
    const bool cardDrawn = random.Pending(1, 4) == 0;
    EXPECT_EQ(cardDrawn, e.card) << where();
    if (cardDrawn) cards_.pop_front();

    if (gamble_.open && !g.GambleShown) {
      EXPECT_TRUE(gamble_.closesAfterShow) << where() << ": the gamble closed by itself too soon";
      CloseGamble();
      ++coverage.gamblesClosedByThemselves;
    }
    EXPECT_EQ(g.GambleShown != 0, gamble_.open) << where();
    ExpectMetersSound(g);
    if (::testing::Test::HasFailure()) ADD_FAILURE() << where();
  }

  Money Ledger() const { return opening_ + creditIn_ - stakes_ + pays_ + gambleNet_; }

  void CheckLedger() {
    ++coverage.idleChecks;
    const GameState& g = h_.game.State();
    const Money onMeters = Money{g.Credits} + g.Win;
    EXPECT_EQ(onMeters, Ledger()) << "frame " << h_.Frame() << ": credit in " << creditIn_
                                  << ", stakes " << stakes_ << ", pays " << pays_ << ", gamble net "
                                  << gambleNet_;
    EXPECT_EQ(g.Win, win_) << "frame " << h_.Frame();
    EXPECT_EQ(free_, 0) << "frame " << h_.Frame() << ": at rest with free games to come";
    EXPECT_FALSE(unusedDrawDue_) << "frame " << h_.Frame();
    EXPECT_FALSE(gamble_.open && gamble_.closesAfterShow) << "frame " << h_.Frame();
  }

  Harness h_;
  std::mt19937_64 rng_;
  ClickCues heard_;
  const std::vector<ControlId> keys_ = PlayerKeys();
  std::deque<Stops> results_;
  std::deque<int> cards_;

  Money opening_ = 0;
  Money creditIn_ = 0;
  Money stakes_ = 0;
  Money pays_ = 0;
  Money gambleNet_ = 0;

  // This side's own view of the meters, to know what each key will do.
  Money credits_ = 0;
  Money win_ = 0;
  Money carried_ = 0;
  int bet_ = 1;
  bool gambleAllowed_ = false;
  std::optional<std::pair<int, int>> paid_;  // lines, bet per line of the game just started
  int featureLines_ = 0;
  int featureBet_ = 0;
  int free_ = 0;
  bool unusedDrawDue_ = false;
  Gamble gamble_;
};

void Record(const Coverage& c) {
  ::testing::Test::RecordProperty("paid_games", c.paidGames);
  ::testing::Test::RecordProperty("free_games", c.freeGames);
  ::testing::Test::RecordProperty("triggers", c.triggers);
  ::testing::Test::RecordProperty("retriggers", c.retriggers);
  ::testing::Test::RecordProperty("gambles", c.gambles);
  ::testing::Test::RecordProperty("guesses", c.guesses);
  ::testing::Test::RecordProperty("gambles_won_outright", c.gamblesWonOutright);
  ::testing::Test::RecordProperty("credit_ins", c.creditIns);
  ::testing::Test::RecordProperty("refused_guesses", c.refusedGuesses);
  ::testing::Test::RecordProperty("capped_pays", c.cappedPays);
  ::testing::Test::RecordProperty("refused_for_room", c.refusedForRoom);
  ::testing::Test::RecordProperty("partial_collects", c.partialCollects);
  ::testing::Test::RecordProperty("refused_credit_ins", c.refusedCreditIns);
  ::testing::Test::RecordProperty("ignored_clicks", c.ignoredClicks);
  ::testing::Test::RecordProperty("idle_checks", c.idleChecks);
}

TEST(MoneySession, EveryCreditIsAccountedForOverThousandsOfGames) {
  Player player(20240611, 0, 0);
  player.Play(5000);
  const Coverage& c = player.coverage;
  Record(c);
  if (HasFailure()) return;

  // The session is only worth something if it went everywhere money can go.
  EXPECT_GE(c.paidGames, 5000);
  EXPECT_GE(c.freeGames, 3000);
  EXPECT_GE(c.triggers, 100);
  EXPECT_GE(c.retriggers, 20);
  EXPECT_EQ(c.unusedDraws, c.triggers);
  EXPECT_GE(c.refusedPlays, 1);
  EXPECT_GE(c.playsWhileCounting, 1);
  EXPECT_GE(c.gambles, 500);
  EXPECT_GE(c.refusedDoubles, 1);
  EXPECT_GE(c.gamblesTaken, 1);
  EXPECT_GE(c.gamblesClosedByThemselves, 1);
  EXPECT_GE(c.gamblesWonOutright, 1);
  EXPECT_GE(c.ignoredClicks, 100);
  EXPECT_EQ(c.delivered.size(), PlayerKeys().size()) << "some key was never pressed";
}

// Credit and win held close to the top of their meters: credit-in is refused, a play key
// collects only part of the win and the larger stakes are refused for want of room, in among
// free games and ordinary play. (A guess too large for the meter has its own cases below.)
TEST(MoneySession, NearTheTopOfTheMetersNothingWraps) {
  Player player(77, kTop - 3000, kTop - 2'000'000);
  player.Play(1500);
  const Coverage& c = player.coverage;
  Record(c);
  if (HasFailure()) return;

  EXPECT_GE(c.paidGames, 1500);
  EXPECT_GE(c.freeGames, 100);
  EXPECT_GE(c.refusedCreditIns, 1);
  EXPECT_EQ(c.creditIns, 0);
  EXPECT_GE(c.partialCollects, 100);
  EXPECT_GE(c.refusedForRoom, 1);
  EXPECT_EQ(c.cappedPays, 0);
}

// ---- The meter edges, case by case

// Composes frames until the game rests, watching every meter in every frame.
void SettleWatching(Harness& h) {
  for (int frames = 0; !h.game.Idle(); ++frames) {
    ASSERT_LT(frames, 100000) << "game did not settle";
    h.Frames(1);
    ExpectMetersSound(h.game.State());
    if (::testing::Test::HasFailure()) return;
  }
}

struct CreditInCase {
  const char* name;
  Money credits;
  bool accepted;
};

void PrintTo(const CreditInCase& c, std::ostream* out) {
  *out << c.name;
}

class MoneyCreditIn : public ::testing::TestWithParam<CreditInCase> {};

TEST_P(MoneyCreditIn, IsRefusedWhenTheCreditMeterWouldPassItsTop) {
  const CreditInCase& c = GetParam();
  Harness h;
  h.Edit([&](GameState& s) {
    s.Credits = static_cast<std::int32_t>(c.credits);
    s.Win = s.WinShown = 123;
  });
  h.Press(ControlId::Command1);
  EXPECT_EQ(h.game.State().Credits, c.accepted ? c.credits + kCreditInAmount : c.credits);
  EXPECT_EQ(h.game.State().Win, 123);
  EXPECT_EQ(h.CountCues("PlayAddCash"), c.accepted ? 1u : 0u);
  EXPECT_EQ(h.CountCues("DoubleLoseSound"), c.accepted ? 0u : 1u);
  ExpectMetersSound(h.game.State());
}

INSTANTIATE_TEST_SUITE_P(
    MoneyEdges, MoneyCreditIn,
    ::testing::Values(CreditInCase{"FromEmpty", 0, true},
                      CreditInCase{"OneBelowReachingTheTop", kTop - kCreditInAmount - 1, true},
                      CreditInCase{"ExactlyReachingTheTop", kTop - kCreditInAmount, true},
                      CreditInCase{"OnePastTheTop", kTop - kCreditInAmount + 1, false},
                      CreditInCase{"OneBelowTheTop", kTop - 1, false},
                      CreditInCase{"AtTheTop", kTop, false}),
    [](const auto& p) { return std::string(p.param.name); });

struct CollectCase {
  const char* name;
  Money credits, win;
  ControlId bet, key;
  Money creditsAfter, winAfter;  // once the key is handled, stake taken if the game starts
  bool starts;
};

void PrintTo(const CollectCase& c, std::ostream* out) {
  *out << c.name;
}

class MoneyCollect : public ::testing::TestWithParam<CollectCase> {};

TEST_P(MoneyCollect, TakesOnlyWhatFitsInTheCreditMeter) {
  const CollectCase& c = GetParam();
  Harness h;
  h.Press(c.bet);
  h.Edit([&](GameState& s) {
    s.Credits = static_cast<std::int32_t>(c.credits);
    s.Win = s.WinShown = static_cast<std::int32_t>(c.win);
  });
  h.session.ForceStops(kBlank);
  h.Press(c.key);
  EXPECT_EQ(h.game.State().Credits, c.creditsAfter);
  EXPECT_EQ(h.game.State().Win, c.winAfter);
  EXPECT_EQ(h.game.State().WinShown, c.winAfter);
  EXPECT_EQ(h.game.State().RunningLoop == FrameLoop::Spin, c.starts);
  EXPECT_EQ(h.CountCues("DoubleLoseSound"), c.starts ? 0u : 1u);
  SettleWatching(h);
  // The blank result pays nothing, so the meters stay as the key left them.
  EXPECT_EQ(h.game.State().Credits, c.creditsAfter);
  EXPECT_EQ(h.game.State().Win, c.winAfter);
}

INSTANTIATE_TEST_SUITE_P(
    MoneyEdges, MoneyCollect,
    ::testing::Values(CollectCase{"FitsExactly", kTop - 100, 100, ControlId::cmdBet1,
                                  ControlId::cmd1Line, kTop - 1, 0, true},
                      CollectCase{"OneTooMany", kTop - 100, 101, ControlId::cmdBet1,
                                  ControlId::cmd1Line, kTop - 1, 1, true},
                      CollectCase{"NoRoomAtAll", kTop, 500, ControlId::cmdBet1, ControlId::cmd1Line,
                                  kTop - 1, 500, true},
                      CollectCase{"WholeMeterIntoEmptyCredit", 0, kTop, ControlId::cmdBet1,
                                  ControlId::cmd1Line, kTop - 1, 0, true},
                      CollectCase{"WholeMeterIntoOneCredit", 1, kTop, ControlId::cmdBet1,
                                  ControlId::cmd1Line, kTop - 1, 1, true},
                      CollectCase{"BothMetersFull", kTop, kTop, ControlId::cmdBet20,
                                  ControlId::cmdSpin, kTop, kTop, false},
                      CollectCase{"OneShortOfTheStake", 0, 399, ControlId::cmdBet20,
                                  ControlId::cmdSpin, 399, 0, false},
                      CollectCase{"ExactlyTheStake", 0, 400, ControlId::cmdBet20,
                                  ControlId::cmdSpin, 0, 0, true}),
    [](const auto& p) { return std::string(p.param.name); });

struct GuessCase {
  const char* name;
  Money atStake;
  ControlId key;
  int card;
  std::optional<Money> result;  // none: refused before any card is drawn
};

void PrintTo(const GuessCase& c, std::ostream* out) {
  *out << c.name;
}

class MoneyGuess : public ::testing::TestWithParam<GuessCase> {};

TEST_P(MoneyGuess, IsRefusedWhenItsPrizeWouldNotFit) {
  const GuessCase& c = GetParam();
  Harness h;
  h.Press(ControlId::Command1);
  h.Play(ControlId::cmd1Line, kAllAtStopOneOnOneLine.stops);
  ASSERT_EQ(h.game.State().Win, kAllAtStopOneOnOneLine.pay);
  h.Press(ControlId::cmdDouble);
  ASSERT_TRUE(h.game.State().GambleShown);
  // As if grown by earlier guesses.
  h.Edit([&](GameState& s) { s.GambleWin = static_cast<std::int32_t>(c.atStake); });

  auto& window = h.Window();
  const auto history = h.game.State().CardHistory;
  const std::size_t mark = h.cues.size();
  h.session.ForceCard(c.card);
  h.Press(c.key);

  if (!c.result) {
    EXPECT_EQ(h.game.State().GambleWin, c.atStake);
    EXPECT_EQ(Count(h, mark, "DoubleLoseSound"), 1u);
    EXPECT_EQ(Count(h, mark, "DoubleWinSound"), 0u);
    EXPECT_EQ(h.Host().random.Pending(1, 4), 1u) << "a card was drawn";
    EXPECT_EQ(h.game.State().CardShown, 0);
    EXPECT_EQ(h.game.State().CardHistory, history);
    EXPECT_FALSE(window.TimerEnabled(TimerId::timCardShow));
    for (const test::GuessPay& guess : test::kGuessPays) {
      EXPECT_TRUE(window.Visible(guess.key) && window.Enabled(guess.key)) << NameOf(guess.key);
    }
    EXPECT_TRUE(window.Visible(ControlId::cmdTakeWin));
    EXPECT_TRUE(h.game.State().GambleShown);
    EXPECT_EQ(h.game.State().Win, kAllAtStopOneOnOneLine.pay);
    return;
  }
  EXPECT_EQ(h.Host().random.Pending(1, 4), 0u);
  EXPECT_EQ(h.game.State().GambleWin, *c.result);
  SettleWatching(h);  // the card show
  if (h.game.State().GambleShown) h.Press(ControlId::cmdTakeWin);
  SettleWatching(h);  // the result counts up from 0
  EXPECT_EQ(h.game.State().Win, *c.result);
  EXPECT_EQ(h.game.State().WinShown, *c.result);
  EXPECT_EQ(h.game.State().Credits, 4999);
}

INSTANTIATE_TEST_SUITE_P(
    MoneyEdges, MoneyGuess,
    ::testing::Values(
        GuessCase{"ColourDoublesToJustBelowTheTop", kTop / 2, ControlId::cmdRed, 2, kTop - 1},
        GuessCase{"ColourLostAtTheLargestStake", kTop / 2, ControlId::cmdBlack, 1, 0},
        GuessCase{"ColourOnePastIsRefused", kTop / 2 + 1, ControlId::cmdRed, 1, std::nullopt},
        GuessCase{"BlackOnePastIsRefused", kTop / 2 + 1, ControlId::cmdBlack, 3, std::nullopt},
        GuessCase{"ColourAtTheTopIsRefused", kTop, ControlId::cmdRed, 1, std::nullopt},
        GuessCase{"SuitQuadruplesToJustBelowTheTop", kTop / 4, ControlId::CmdSpades, 4, kTop - 3},
        GuessCase{"SuitLostAtTheLargestStake", kTop / 4, ControlId::cmdHearts, 3, 0},
        GuessCase{"HeartsOnePastIsRefused", kTop / 4 + 1, ControlId::cmdHearts, 1, std::nullopt},
        GuessCase{"DiamondsOnePastIsRefused", kTop / 4 + 1, ControlId::cmdDiamonds, 2,
                  std::nullopt},
        GuessCase{"ClubsOnePastIsRefused", kTop / 4 + 1, ControlId::cmdClubs, 3, std::nullopt},
        GuessCase{"SpadesOnePastIsRefused", kTop / 4 + 1, ControlId::CmdSpades, 4, std::nullopt},
        GuessCase{"SuitTooLargeForColourToo", kTop / 2 + 1, ControlId::cmdClubs, 3, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

struct PayCase {
  const char* name;
  Money win;
  std::vector<Stops> draws;       // the paid game, then any free games and the draw after them
  std::optional<Money> winAfter;  // none: refused for want of room, before its stake
};

void PrintTo(const PayCase& c, std::ostream* out) {
  *out << c.name;
}

class MoneyPayRoom : public ::testing::TestWithParam<PayCase> {};

// The credit meter is full, so the play key collects nothing and the game's pays would land on
// a win meter that is already high: it plays only if whatever it pays fits, and then pays all.
TEST_P(MoneyPayRoom, AGameIsPlayedOnlyWhenItsPaysFit) {
  const PayCase& c = GetParam();
  Harness h;
  h.Edit([&](GameState& s) {
    s.Credits = static_cast<std::int32_t>(kTop);
    s.Win = s.WinShown = static_cast<std::int32_t>(c.win);
  });
  for (const Stops& s : c.draws) h.session.ForceStops(s);
  h.Press(ControlId::cmdSpin);
  const Money credits = c.winAfter ? kTop - 20 : kTop;
  ASSERT_EQ(h.game.State().Credits, credits);
  ASSERT_EQ(h.game.State().Win, c.win);
  EXPECT_EQ(h.game.State().LastRefusal == Refusal::MetersFull, !c.winAfter);
  SettleWatching(h);
  EXPECT_EQ(h.Host().random.Pending(1, kStopRange),
            c.winAfter ? 0u : c.draws.size() * Stops{}.size());
  EXPECT_EQ(h.game.State().Win, c.winAfter.value_or(c.win));
  EXPECT_EQ(h.game.State().WinShown, c.winAfter.value_or(c.win));
  EXPECT_EQ(h.game.State().Credits, credits);
}

// Five pyramids, then fifteen free games of which only the first pays, tripled.
constexpr Money kFeaturePays = kAllAtStopTwenty.pay + kFreeGameFactor * kAllAtStopOne.pay;
std::vector<Stops> FeatureDraws() {
  std::vector<Stops> draws{kAllPyramids, kAllOnes};
  draws.insert(draws.end(), 15, kBlank);
  return draws;
}

// The most a game of twenty lines at one credit could pay, free games included.
constexpr Money kRoom = MostAGamePays(1, 20);

INSTANTIATE_TEST_SUITE_P(
    MoneyEdges, MoneyPayRoom,
    ::testing::Values(PayCase{"LineWinWithRoomToSpare",
                              kTop - kRoom - 1,
                              {kAllOnes},
                              kTop - kRoom - 1 + kAllAtStopOne.pay},
                      PayCase{"LineWinWithJustTheRoom",
                              kTop - kRoom,
                              {kAllOnes},
                              kTop - kRoom + kAllAtStopOne.pay},
                      PayCase{"FreeGamesWithJustTheRoom", kTop - kRoom, FeatureDraws(),
                              kTop - kRoom + kFeaturePays},
                      PayCase{"OneShortOfTheRoom", kTop - kRoom + 1, {kAllOnes}, std::nullopt},
                      PayCase{"FreeGamesOneShort", kTop - kRoom + 1, FeatureDraws(), std::nullopt},
                      PayCase{"AlreadyAtTheTop", kTop, {kAllOnes}, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace velquara
