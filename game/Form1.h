#pragma once

#include <functional>
#include <string>
#include <vector>

#include "display/View.h"
#include "game/Commands.h"
#include "platform/Controls.h"
#include "rules/Audit.h"
#include "rules/Autoplay.h"
#include "rules/ControlSync.h"
#include "rules/Draws.h"
#include "rules/GameState.h"
#include "rules/KeyMap.h"
#include "rules/Records.h"
#include "rules/Rules.h"
#include "rules/Settings.h"

#include "platform/Platform.h"
#include "rules/Cues.h"

namespace velquara {

// Thrown by EndIt: the program ends at once, no further routine of the game runs.
struct GameEnded {};

// The game's window: the state, the rules' handlers under the names of the window's
// buttons and timers, and the one frame loop. Everything it decides is in `state`;
// everything it shows is composed by `view_` from that state and what the game keeps beside
// it for the screen (the aids, the keeping notice, the recalled games). The hosts and the
// tests drive it only through the calls below; the rest is the game's own.
class Form1 final {
 public:
  // The rules' cues go to `cues`: the hosts play them on their sound, a test may just list them.
  Form1(const Platform& platform, ICueSink& cues);

  // Sets up the sound and the display, loads the pictures and comes back from the store.
  void StartUp();
  // One frame: the count-up, the window's events, the picture, then the running loop's step.
  void FramePass();
  // A press of `id` by a click's path: pressed if the state lets it be, else a touch missed.
  void Click(ControlId id);
  // Puts a saved state in place and brings the buttons and timers into line with it.
  void Restore(const GameState& saved);
  // Nothing is moving or counting and nothing waits for its time.
  bool Idle() const { return rules::Idle(state); }
  // Everything the rules decide, to read.
  const GameState& State() const { return state; }
  // The settings kept with the game (window, volume, reel speed, autoplay's choices).
  const Settings& settings() const { return settings_; }
  // The player's aids beside the game (help, focus, volume, autoplay).
  const Aids& aids() const { return aids_; }
  // What the screen says of keeping (game/Keeping.cpp).
  const KeepingNotice& keeping() const { return keeping_; }
  // The games the recall screen pages through, the latest first, as its key loaded them, and
  // the one before the oldest of them when there is one (kRecallReads).
  const std::vector<GameLog>& recalled() const { return recalled_; }
  // The player's records as the RECORDS key worked them out.
  const Records& records() const { return records_; }
  // A new number each time reading the history gave other recalled games or records.
  std::uint64_t historyRead() const { return historyRead_; }
  // Autoplay as it stands: whether it runs and how many games it has still to play.
  const Autoplay& autoplay() const { return autoplay_; }
  // The picture's own memory (surfaces, animations, where the meters stand), to read.
  const View& view() const { return view_; }
  // Composes every frame, changed or not: what timing and the skip's own checks compare with.
  void ComposeEveryFrame() { view_.alwaysCompose = true; }
  // The player's wish for less motion on screen (display/View.h); a display option only, it
  // changes no rule, cue or state, and may change at any frame.
  void ReduceMotion(bool reduce) {
    if (view_.reducedMotion == reduce) return;
    view_.reducedMotion = reduce;
    view_.Invalidate();
  }
  // A host with controls of its own beside the game (the web page's bar) takes the focus when
  // the ring would go on past its last key (1) or back before its first (-1): the ring is let
  // go and `leave` told which way. Without one the ring goes round, as on the desktop.
  void SetRingEnds(std::function<void(int)> leave) { ringLeaves_ = std::move(leave); }
  // The display was taken away and its pictures are not back yet.
  bool SurfacesLost() const { return surfacesLost_; }
  // The player counts on keeping: a store that does not keep is said on screen while it lasts.
  void ExpectKeeping() { expectKeeping_ = true; }
  // The presses come from a script, not a person: they reach the game under the start-up
  // picture, as the original's clicks did (a person's press there only ends the picture).
  void PressesFromScript(bool scripted) { scriptedPresses_ = scripted; }
  // Where news of the store goes while the game plays (standard error, on the desktop).
  void SetTeller(std::function<void(const std::string&)> tell) { tell_ = std::move(tell); }
  // What coming back from the store found, for the host to tell; empty when nothing was.
  const std::string& ComeBackMessage() const { return comeBack_; }

 private:
  GameState state;
  View view_;

  // ---- Start, frame and end (game/Startup.cpp, game/Frame.cpp)
  // Composes the picture from the state and shows it.
  void blt();
  // Lets the window's events run and takes the commands they gave.
  void DisplayRecovery();
  Flag ExModeActive();
  void InitSurfaces();
  [[noreturn]] void EndIt();
  // Commits the game when money or an outcome was fixed since the last commit: credit in,
  // a stake with its drawn stops, a free game's stops, a card, a pay, a collect, a take-win.
  void KeepIfDue();
  // Commits the game as it stands (at exit).
  void Keep();

  // ---- The window's buttons and timers (game/Handlers.cpp)
  void cmdExit_Click();
  void cmdExitGame_Click();
  void cmdBet1_Click();
  void cmdBet2_Click();
  void cmdBet3_Click();
  void cmdBet5_Click();
  void cmdBet10_Click();
  void cmdBet20_Click();
  void cmd1Line_Click();
  void cmd3Lines_Click();
  void cmd5Lines_Click();
  void cmd10Lines_Click();
  void cmd15Lines_Click();
  void cmdSpin_Click();
  void Command1_Click();
  void cmdDouble_Click();
  void cmdRed_Click();
  void cmdBlack_Click();
  void cmdHearts_Click();
  void cmdDiamonds_Click();
  void cmdClubs_Click();
  void CmdSpades_Click();
  void cmdTakeWin_Click();
  void cmdMenu_Click();
  void cmdCloseMenu_Click();
  void cmdPayTable_Click();
  void cmdPTClose_Click();
  void cmdPaylines_Click();
  void cmdPLClose_Click();
  void cmdAbout_Click();
  void cmdAboutClose_Click();
  void cmdReelSpeed_Click();
  void cmdRS1_Click();
  void cmdRS2_Click();
  void cmdRS3_Click();
  void cmdRS4_Click();
  void cmdRS5_Click();
  void cmdRecall_Click();
  void cmdRecallOlder_Click();
  void cmdRecallNewer_Click();
  void cmdRecallSpinBack_Click();
  void cmdRecallSpinOn_Click();
  void cmdRecallClose_Click();
  void cmdRecords_Click();
  void cmdRecordsClose_Click();
  void cmdAutoplay_Click();
  void cmdAutoStart_Click();
  void cmdAutoClose_Click();
  // The strip's key that plays on while the game cannot be kept.
  void cmdPlayUnsaved_Click();
  // The autoplay panel's choices of length and limit.
  void AutoplayChoice_Click(ControlId id);
  void timCardShow_Timer();
  void TimerSScreen_Timer();

  // The window's events, as the frame takes them (game/Frame.cpp).
  void OnClick(ControlId id);
  void OnTimer(TimerId id);
  void OnQuit();
  void OnWindowMode(const WindowMode& mode);
  void OnKey(const KeyPress& key);
  void OnMissedPress();

  // ---- The rules under the game's own names, as the frame runs them (game/Handlers.cpp)
  void WinCountUp();
  void GambleFrameStep();

  // ---- Sound cues
  void PlaySoundButton() { cues_.Cue(CueId::PlaySoundButton); }

  // ---- The original's names, kept for readers. Nothing calls them and they are not defined:
  // the work each named is done by the rules, called from where the original called these.
  // The start and its endless loop: StartUp, and the host's loop of FramePass. A spin's start,
  // stops and valuing: rules::PressPlay and rules::SpinStep (rules::StartSpin,
  // rules::DrawStop, rules::ValueGame, rules::PyrAnimCheck). The free games:
  // rules::StartFreeGames, rules::FreeGameStep and rules::ReelReset. Every sound: the cue the
  // rule sends (rules/Cues.h), played by the host's ICueSink.
  void Form_Load();
  void Init();
  void ReelSpin();
  void Random1();
  void Random2();
  void Random3();
  void Random4();
  void Random5();
  void OneLine();
  void ThreeLines();
  void FiveLines();
  void TenLines();
  void FifteenLines();
  void TwentyLines();
  void PyrAnimCheck();
  void FeatureReelSpin();
  void ReelReset();
  void PlaySound();
  void PlaySoundFeature();
  void StopSoundFeature();
  void PlayWinTick();
  void StopWinTick();
  void PlayAddCash();
  void PlayFeatureMusic();
  void StopFeatureMusic();
  void DoubleWinSound();
  void DoubleLoseSound();

  void SyncControls();
  void ComeBack();
  void KeepingFailed(const std::string& why, bool tell);
  // Whether a press that moves money may go ahead: the game is being kept, or keeping works
  // again when tried now, or the player chose to play on without it.
  bool MayMoveMoney();
  // Runs the handler of `id`'s click.
  void Handle(ControlId id);
  // A press of the player's, by click or key, of a key that may be pressed: it stops
  // autoplay first.
  void PlayerPress(ControlId id);
  // Any press, the player's or autoplay's: the handler (unless `handle` is false), then the
  // buttons, the keeping and the aids follow. True when it was turned down because the game
  // could not be kept.
  bool Press(ControlId id, bool handle = true);
  // The strip's PLAY WITHOUT SAVING key follows what the screen says of keeping.
  void ShowKeeping();
  // What coming back does with a store whose last commit does not check out.
  void ComeBackDamaged(const KeptAudit& audit);
  // Puts a kept game in place as a start finds it: behind the start-up picture, or without
  // it when the game was cut off in the middle and must be played out where it is seen.
  void Resume(GameState back);
  // The line that says a cut-off game is being played out goes once it has been.
  void FollowFinishing();
  bool Pressable(ControlId id) const;
  // What the player has open or is offered beside the game, which the buttons depend on.
  ControlContext Context() const;
  bool Act(const KeyBinding& binding, const KeyPress& key);
  // Notes the moment the gamble table closes without the player's TAKE WIN.
  void NoteGambleClosing();
  // A key's press of `id`: as the player's press, but a key that ends the game asks first.
  void KeyPressOf(ControlId id);
  void PlayAgain();
  void Close();
  // Runs the commands the window's events gave, in the order they came.
  void TakeCommands();
  // The ring `step` keys on; past its end, to the host's own controls when `mayLeave` and the
  // host has any (SetRingEnds).
  void MoveFocus(int step, bool mayLeave = false);
  void ApplyVolume();
  void AfterPress();
  bool ToggleAutoplay();
  void StopAutoplay();
  // Presses what autoplay asks for, at the end of the frame.
  void AutoplayStep();
  // The games the recall screen shows: the history, with the game in play as it stands.
  std::vector<GameLog> RecalledGames(std::size_t count = kRecallReads);
  // The recall screen's games read again, and the reading counted when they changed.
  void ReadRecalled();
  // The time played goes on while a game is in play or the player presses.
  void CountTimePlayed();

  Platform platform_;
  WindowCommands commands_;
  std::vector<WindowCommand> taking_;  // the commands being taken
  RandomDraws draws_;
  ICueSink& cues_;
  bool surfacesLost_ = false;
  std::vector<std::uint8_t> encoded_;  // the last commit's encoding, its room reused
  GameState kept_{};                   // the state as last committed
  bool keptOnce_ = false;
  Settings settings_;
  Settings keptSettings_;
  std::int64_t settingsChangedAt_ = -1;  // the clock's tick of a change not yet kept
  Aids aids_;
  ControlId lastPlayKey_ = ControlId::cmdSpin;
  bool ringInUse_ = false;  // the player has moved the focus ring
  // The gamble table as last seen, and the clock's tick when the card closed it.
  bool gambleShown_ = false;
  std::int64_t gambleClosedAt_ = -1;
  bool scriptedPresses_ = false;
  bool finishing_ = false;  // the game cut off when the program ended is being played out
  Autoplay autoplay_;
  bool expectKeeping_ = false;
  std::string notKeeping_;     // why the game was last told it is not being kept
  KeepingNotice keeping_;      // what the screen says of it
  std::int64_t triedAt_ = -1;  // the clock's tick of the last commit that failed
  std::function<void(const std::string&)> tell_;
  std::function<void(int)> ringLeaves_;  // where the ring's ends lead, when anywhere
  std::string comeBack_;
  // The games the recall screen pages through and the one before them, loaded as its key is
  // pressed.
  std::vector<GameLog> recalled_;
  // The records, worked out from the whole history as their key is pressed, and the clock
  // that counts the time played.
  Records records_;
  // Counts the readings of the history that changed recalled_ or records_, for the view.
  std::uint64_t historyRead_ = 0;
  PlayClock playClock_;
};

}  // namespace velquara
