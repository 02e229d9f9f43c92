#include "game/Form1.h"
#include "game/GameLogCodec.h"
#include "game/StateCodec.h"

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

}  // namespace

void Form1::OnWindowMode(const WindowMode& mode) {
  if (settings_.window == mode) return;
  settings_.window = mode;
  settingsChangedAt_ = platform_.clock.TickCount();
}

void Form1::KeepIfDue() {
  if (!platform_.store.Keeps()) return;
  const bool settingRested =
      settingsChangedAt_ >= 0 && platform_.clock.TickCount() - settingsChangedAt_ >= kSettingRestMs;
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
  // A failed commit leaves the last one in the store; the next due point tries again.
  if (!platform_.store.Commit(change)) {
    KeepingFailed(platform_.store.LastError(), true);
    return;
  }
  kept_ = state;
  keptSettings_ = settings_;
  keptOnce_ = true;
  settingsChangedAt_ = -1;
  if (!notKeeping_.empty()) {
    notKeeping_.clear();
    view.ShowNotice({});
    if (tell_) tell_("the game is being kept again");
  }
}

void Form1::KeepingFailed(const std::string& why, bool tell) {
  if (why == notKeeping_) return;  // said once, not at every frame that tries again
  notKeeping_ = why;
  constexpr std::string_view kPrefix = "not keeping: ";
  view.ShowNotice(why.starts_with(kPrefix) ? why.substr(kPrefix.size()) : why);
  if (tell && tell_) tell_(why);
}

std::vector<GameLog> Form1::RecalledGames() {
  std::vector<GameLog> games;
  for (const GameRecord& record : platform_.store.Recall(kRecalledGames)) {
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
      if (games.size() > kRecalledGames) games.pop_back();
    }
  }
  return games;
}

// The game goes on from the last commit: a spin or a free game spins again to the stops it
// had drawn and pays once, a gamble reopens on its card, a win counts on. The start-up
// picture shows first, as on any start.
void Form1::ComeBack() {
  if (!platform_.store.Keeps()) {
    // The host has told the player why as it opened the store; the screen says it too.
    if (expectKeeping_) KeepingFailed(platform_.store.LastError(), false);
    return;
  }
  const std::optional<Saved> saved = platform_.store.Load();
  if (!saved) return;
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
  if (saved->state.empty()) return;
  GameState back;
  const DecodeError error = DecodeState(saved->state, back);
  if (error != DecodeError::None) {
    const AsideResult aside =
        platform_.store.MoveAside(std::string("the kept game is ") + DescribeDecodeError(error));
    comeBack_ = aside.message;
    return;
  }
  back.SplashShown = kTrue;
  back.SplashTimerOn = kTrue;
  back.SplashTime = 0;
  back.CardShowTime = 0;  // the card's show starts again
  Restore(back);
  kept_ = state;
  keptOnce_ = true;
}

}  // namespace velquara
