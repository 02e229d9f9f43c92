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
#include "rules/Rules.h"
#include "rules/Settings.h"

#include "platform/Platform.h"
#include "rules/Cues.h"

namespace velquara {

// Thrown by EndIt: the program ends at once, no further routine of the game runs.
struct GameEnded {};

// The game's window: the state, the rules' handlers under the names of the window's
// buttons and timers, and the one frame loop. Everything it decides is in `state`;
// everything it shows is composed by `view` from that state and what the game keeps beside
// it for the screen (the aids, the keeping notice, the recalled games).
class Form1 final : public IEventSink {
 public:
  // The rules' cues go to `cues`: the hosts play them on their sound, a test may just list them.
  Form1(const Platform& platform, ICueSink& cues);

  GameState state;

  // ---- Start, frame and end (game/Startup.cpp, game/Frame.cpp)
  void Form_Load();
  void Init();
  // Start-up without the main loop, for hosts that drive the frames themselves.
  void StartUp();
  // One frame: the count-up, the events, the picture, then the running loop's step.
  void FramePass();
  // Composes the picture from the state and shows it.
  void blt();
  // Lets the window's events run and takes the commands they gave.
  void DisplayRecovery();
  Flag ExModeActive();
  void InitSurfaces();
  [[noreturn]] void EndIt();
  // Puts a saved state in place and brings the buttons and timers into line with it.
  void Restore(const GameState& saved);
  // Commits the game when money or an outcome was fixed since the last commit: credit in,
  // a stake with its drawn stops, a free game's stops, a card, a pay, a collect, a take-win.
  void KeepIfDue();
  // Commits the game as it stands (at exit).
  void Keep();
  // What coming back from the store found, for the host to tell the player; empty when
  // there was nothing to say.
  const std::string& ComeBackMessage() const { return comeBack_; }
  // A host whose player counts on keeping: a store that does not keep is then said on
  // screen for as long as it lasts. Tools and tests that keep nothing on purpose leave it.
  void ExpectKeeping() { expectKeeping_ = true; }
  // Where news of the store goes while the game plays (standard error, on the desktop).
  void SetTeller(std::function<void(const std::string&)> tell) { tell_ = std::move(tell); }
  const Settings& settings() const { return settings_; }
  bool Idle() const { return rules::Idle(state); }
  // Everything the rules decide, to read.
  const GameState& State() const { return state; }
  // A press of the key `id`, by the path a click on it takes: pressed if the state lets it
  // be, else a touch that missed.
  void Click(ControlId id);
  // The picture's own memory (surfaces, animations, where the meters stand), to read.
  const View& view() const { return view_; }
  // Composes every frame, changed or not: what timing and the skip's own checks compare with.
  void ComposeEveryFrame() { view_.alwaysCompose = true; }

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
  void cmdAutoplay_Click();
  void cmdAutoStart_Click();
  void cmdAutoClose_Click();
  // The strip's key that plays on while the game cannot be kept.
  void cmdPlayUnsaved_Click();
  // The autoplay panel's choices of length and limit.
  void AutoplayChoice_Click(ControlId id);
  void timCardShow_Timer();
  void TimerSScreen_Timer();

  // A click from the window: pressed if the state lets it be, else a touch that missed.
  void OnClick(ControlId id) override;
  void OnTimer(TimerId id) override;
  void OnQuit() override;
  void OnWindowMode(const WindowMode& mode) override;
  void OnKey(const KeyPress& key) override;
  void OnMissedPress() override;

  // ---- The player's aids (game/PlayerInput.cpp)
  const Aids& aids() const { return aids_; }
  // What the screen says of keeping (game/Keeping.cpp).
  const KeepingNotice& keeping() const { return keeping_; }
  // The games the recall screen pages through, the latest first, as its key loaded them.
  const std::vector<GameLog>& recalled() const { return recalled_; }

  // ---- The rules under the game's own names (game/Handlers.cpp)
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
  void WinCountUp();
  void GambleFrameStep();

  // ---- Sound cues
  void PlaySound() { cues_.Cue(CueId::PlaySound); }
  void PlaySoundFeature() { cues_.Cue(CueId::PlaySoundFeature); }
  void StopSoundFeature() { cues_.Cue(CueId::StopSoundFeature); }
  void PlayWinTick() { cues_.Cue(CueId::PlayWinTick); }
  void StopWinTick() { cues_.Cue(CueId::StopWinTick); }
  void PlayAddCash() { cues_.Cue(CueId::PlayAddCash); }
  void PlayFeatureMusic() { cues_.Cue(CueId::PlayFeatureMusic); }
  void StopFeatureMusic() { cues_.Cue(CueId::StopFeatureMusic); }
  void PlaySoundButton() { cues_.Cue(CueId::PlaySoundButton); }
  void DoubleWinSound() { cues_.Cue(CueId::DoubleWinSound); }
  void DoubleLoseSound() { cues_.Cue(CueId::DoubleLoseSound); }

  const Platform& platform() const { return platform_; }
  bool SurfacesLost() const { return surfacesLost_; }

 private:
  View view_;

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
  // Puts a kept game in place as a start finds it: behind the start-up picture.
  void Resume(GameState back);
  bool Pressable(ControlId id) const;
  // What the player has open or is offered beside the game, which the buttons depend on.
  ControlContext Context() const;
  bool Act(const KeyBinding& binding, const KeyPress& key);
  void PlayAgain();
  void Close();
  // Runs the commands the window's events gave, in the order they came.
  void TakeCommands();
  void MoveFocus(int step);
  void ApplyVolume();
  void AfterPress();
  // The aids' copy of autoplay's count, which the screen's badge shows.
  void CopyAutoplayLeft();
  bool ToggleAutoplay();
  void StopAutoplay();
  // Presses what autoplay asks for, at the end of the frame.
  void AutoplayStep();
  // The games the recall screen shows: the history, with the game in play as it stands.
  std::vector<GameLog> RecalledGames();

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
  Autoplay autoplay_;
  bool expectKeeping_ = false;
  std::string notKeeping_;     // why the game was last told it is not being kept
  KeepingNotice keeping_;      // what the screen says of it
  std::int64_t triedAt_ = -1;  // the clock's tick of the last commit that failed
  std::function<void(const std::string&)> tell_;
  bool started_ = false;
  std::string comeBack_;
  // The games the recall screen pages through, loaded as its key is pressed.
  std::vector<GameLog> recalled_;
};

}  // namespace velquara
