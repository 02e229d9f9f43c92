#include "game/Form1.h"
#include "platform/Printable.h"
#include "rules/GameLogCodec.h"
#include "rules/StateCodec.h"

namespace velquara {

namespace {

// The fields whose change must be kept at once: money, the drawn outcomes, where the game
// stands, the game's log and the settings the player chose. The reels' run and the win
// meter's count are left out: a game brought back spins and counts again to the same end.
bool SameLedger(const GameState& a, const GameState& b) {
  return a.Credits == b.Credits && a.Win == b.Win && a.GambleWin == b.GambleWin &&
         a.WinCarried == b.WinCarried && a.TotalBet == b.TotalBet && a.BetPerLine == b.BetPerLine &&
         a.LinesPlayed == b.LinesPlayed && a.ReelSpeed == b.ReelSpeed && a.ReelRand == b.ReelRand &&
         a.RunningLoop == b.RunningLoop && a.FreeGames == b.FreeGames &&
         a.FeatureActive == b.FeatureActive && a.FeatureTriggered == b.FeatureTriggered &&
         a.FeatureReelsReady == b.FeatureReelsReady && a.GambleAllowed == b.GambleAllowed &&
         a.GambleShown == b.GambleShown && a.GambleDraw == b.GambleDraw &&
         a.CardHistory == b.CardHistory && a.CardShowCount == b.CardShowCount &&
         a.Meters == b.Meters && a.Log == b.Log;
}

// A window being dragged to a new size reports every step, a held volume key repeats: a
// setting is kept once it has rested.
constexpr std::int64_t kSettingRestMs = 500;
// How often a store that fails is tried again while nothing presses for it.
constexpr std::int64_t kRetryMs = 3000;
// Said while a game cut off by the program's end is played out after coming back.
constexpr std::string_view kFinishingNews = "FINISHING THE GAME THAT WAS CUT OFF";

}  // namespace

void Form1::OnWindowMode(const WindowMode& mode) {
  if (settings_.window == mode) return;
  settings_.window = mode;
  settingsChangedAt_ = platform_.clock.TickCount();
}

void Form1::KeepIfDue() {
  if (!platform_.store.Keeps()) return;
  const std::int64_t now = platform_.clock.TickCount();
  if (keeping_.NotKept()) {
    // A store that fails is tried again every few seconds (and at each press that would move
    // money), not at every frame: a failing disk is not hammered sixty times a second.
    if (triedAt_ < 0 || now - triedAt_ >= kRetryMs) Keep();
    return;
  }
  const bool settingRested = settingsChangedAt_ >= 0 && now - settingsChangedAt_ >= kSettingRestMs;
  if (keptOnce_ && SameLedger(state, kept_) && !settingRested) return;
  Keep();
}

void Form1::Keep() {
  if (!platform_.store.Keeps()) return;
  settings_.reelSpeed = state.ReelSpeed;
  EncodeState(state, encoded_);
  const std::vector<std::uint8_t> settings = EncodeSettings(settings_);
  Change change{encoded_, settings, state.Meters, std::nullopt};
  std::vector<std::uint8_t> record;
  if (state.Log.number != 0 && (!keptOnce_ || !(state.Log == kept_.Log))) {
    record = EncodeGameLog(state.Log);
    change.game = PlayedGame{static_cast<std::int64_t>(state.Log.number), state.Log.time, record};
  }
  // A failed commit leaves the last one in the store; the store is tried again later.
  if (!platform_.store.Commit(change)) {
    triedAt_ = platform_.clock.TickCount();
    KeepingFailed(platform_.store.LastError(), true);
    return;
  }
  kept_ = state;
  keptSettings_ = settings_;
  keptOnce_ = true;
  settingsChangedAt_ = -1;
  triedAt_ = -1;
  if (keeping_.NotKept()) {
    notKeeping_.clear();
    // The choice to play without saving lasts only while saving fails.
    KeepingNotice kept;
    kept.news = keeping_.news;
    keeping_ = kept;
    ShowKeeping();
    if (tell_) tell_("the game is being kept again");
  }
}

void Form1::KeepingFailed(const std::string& why, bool tell) {
  const KeepFault fault = platform_.store.Fault();
  keeping_.fault = fault != KeepFault::None  ? fault
                   : platform_.store.Keeps() ? KeepFault::DiskError
                                             : KeepFault::Nowhere;
  // Store messages hold paths, which may hold any byte. The strip says "NOT SAVING" itself.
  std::string_view detail = why;
  for (const std::string_view prefix : {"not keeping: ", "not saving: "}) {
    if (detail.starts_with(prefix)) detail.remove_prefix(prefix.size());
  }
  keeping_.detail = Printable(detail);
  ShowKeeping();
  if (why == notKeeping_) return;  // said once, not at every try
  notKeeping_ = why;
  if (tell && tell_) tell_(why);
}

bool Form1::MayMoveMoney() {
  if (!expectKeeping_ || keeping_.unsaved || !keeping_.NotKept()) return true;
  Keep();  // the store is tried again at each such press
  return !keeping_.NotKept();
}

void Form1::cmdPlayUnsaved_Click() {
  PlaySoundButton();
  keeping_.unsaved = true;
  ShowKeeping();
}

void Form1::ShowKeeping() {
  SyncControls();
}

std::vector<GameLog> Form1::RecalledGames(std::size_t count) {
  std::vector<GameLog> games;
  for (const GameRecord& record : platform_.store.Recall(count)) {
    GameLog game;
    // A record that does not read is passed over: the others are still worth showing.
    if (DecodeGameLog(record.record, game) == DecodeError::None) games.push_back(game);
  }
  // The game in play is shown as it stands, kept or not.
  if (state.Log.number != 0) {
    if (!games.empty() && games.front().number == state.Log.number) {
      games.front() = state.Log;
    } else {
      games.insert(games.begin(), state.Log);
      if (games.size() > count) games.pop_back();
    }
  }
  return games;
}

void Form1::ReadRecalled() {
  std::vector<GameLog> games = RecalledGames();
  if (games == recalled_) return;
  recalled_ = std::move(games);
  ++historyRead_;
}

// The game goes on from the last commit: a spin or a free game spins again to the stops it
// had drawn and pays once, a gamble reopens on its card, a win counts on. The start-up
// picture shows first, as on any start.
void Form1::ComeBack() {
  IStore& store = platform_.store;
  if (!store.Keeps()) {
    // The host has told the player why as it opened the store; the screen says it too.
    if (expectKeeping_) KeepingFailed(store.LastError(), false);
    return;
  }
  const std::optional<Saved> saved = store.Load();
  if (saved) {
    Settings settings;
    if (DecodeSettings(saved->settings, settings) == DecodeError::None) {
      settings_ = settings;
      keptSettings_ = settings;
      state.ReelSpeed = settings.reelSpeed;
      platform_.sound.SetVolume(settings.muted ? 0 : settings.volume);
      aids_.volume = settings.volume;
      aids_.muted = settings.muted;
      aids_.autoplayGames = settings.autoplayGames;
      aids_.autoplayLimit = settings.autoplayLimit;
    }
  }
  if (saved && !saved->state.empty()) {
    const KeptAudit audit = AuditKept(*saved);
    if (audit.verdict == KeptAudit::Verdict::Sound) {
      Resume(*audit.state);
      kept_ = state;
      keptOnce_ = true;
    } else {
      ComeBackDamaged(audit);
    }
  }
  // A store that could be read but not written says so from the start.
  if (expectKeeping_ && store.Fault() != KeepFault::None) {
    KeepingFailed(store.LastError(), false);
  }
}

void Form1::Resume(GameState back) {
  // A game cut off in the middle (reels spinning, a card turning, a win counting, free
  // games to play) is played out on screen: the start-up picture would hide it being decided.
  finishing_ = !rules::Idle(back);
  back.SplashShown = ToFlag(!finishing_);
  back.SplashTimerOn = ToFlag(!finishing_);
  back.SplashTime = 0;
  back.CardShowTime = 0;  // the card's show starts again
  if (finishing_ && keeping_.news.empty()) keeping_.news = kFinishingNews;
  Restore(back);
  // The recalled games are loaded only as the recall key is pressed: a recall screen kept
  // open comes back with them loaded the same way, or it would show none.
  if (state.RecallShown != kFalse) ReadRecalled();
}

void Form1::FollowFinishing() {
  if (!finishing_ || !rules::Idle(state)) return;
  finishing_ = false;
  if (keeping_.news == kFinishingNews) {
    keeping_.news.clear();
    ShowKeeping();
  }
}

// The damaged contents are put aside whole, never written over; what checks out of them comes
// back, and the fresh store's first commit keeps it, meters and all.
void Form1::ComeBackDamaged(const KeptAudit& audit) {
  const AsideResult aside = platform_.store.MoveAside(audit.problem);
  comeBack_ = aside.message;
  if (audit.state) {
    GameState back = *audit.state;
    // A game made from the meters alone keeps the player's reel speed.
    if (audit.verdict == KeptAudit::Verdict::StateDamaged) back.ReelSpeed = state.ReelSpeed;
    Resume(back);
  }
  keptOnce_ = false;
  switch (audit.verdict) {
    case KeptAudit::Verdict::StateDamaged:
      keeping_.news = "THE KEPT GAME WAS DAMAGED - ITS METERS' CREDIT WAS CARRIED OVER";
      break;
    case KeptAudit::Verdict::MetersDamaged:
      keeping_.news = "THE KEPT METERS DID NOT MATCH THE GAME - THE GAME WAS CARRIED OVER";
      break;
    case KeptAudit::Verdict::Lost:
    case KeptAudit::Verdict::Sound:
      keeping_.news = "THE KEPT GAME WAS DAMAGED AND PUT ASIDE - NOTHING OF IT CHECKED OUT";
      break;
  }
  ShowKeeping();
  if (!aside.ok && expectKeeping_) KeepingFailed(aside.message, false);
}

}  // namespace velquara
