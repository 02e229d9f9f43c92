/*
 * Maps each button and timer of the form to the rules, passing the game state, the draws and the
 * cue list, and runs every player press through one path. A click is checked against Pressable.
 * PlayerPress then stops autoplay, and Press notes the press, refuses a money-moving key when
 * MayMoveMoney says no, and dispatches through Handle. Afterwards it syncs the controls, keeps the
 * state if due and runs AfterPress. Each timer goes through OnTimer, which also syncs the
 * controls, and the frame's own steps are thin wrappers over the rules.
 */
#include "game/Form1.h"

namespace velquara {

namespace {

// Each helper looks up a key's row in its table, so a handler passes the rules the row, not the
// id.
constexpr const PlayKey& Play(ControlId id) {
  return KeyIn(kPlayKeys, id);
}
constexpr const BetKey& Bet(ControlId id) {
  return KeyIn(kBetKeys, id);
}
constexpr const GuessKey& Guessing(ControlId id) {
  return KeyIn(kGuessKeys, id);
}
constexpr const SpeedKey& Speed(ControlId id) {
  return KeyIn(kSpeedKeys, id);
}

}  // namespace

// ---- Start and end

void Form1::cmdExit_Click() {
  EndIt();
}

void Form1::cmdExitGame_Click() {
  // The in-menu exit sounds the button first; the plain exit and closing the window end without
  // it.
  PlaySoundButton();
  EndIt();
}

// ---- Stake and play

void Form1::cmdBet1_Click() {
  // Each bet key hands the rules its kBetKeys row.
  rules::PressBet(state, Bet(ControlId::cmdBet1), cues_);
}
void Form1::cmdBet2_Click() {
  rules::PressBet(state, Bet(ControlId::cmdBet2), cues_);
}
void Form1::cmdBet3_Click() {
  rules::PressBet(state, Bet(ControlId::cmdBet3), cues_);
}
void Form1::cmdBet5_Click() {
  rules::PressBet(state, Bet(ControlId::cmdBet5), cues_);
}
void Form1::cmdBet10_Click() {
  rules::PressBet(state, Bet(ControlId::cmdBet10), cues_);
}
void Form1::cmdBet20_Click() {
  rules::PressBet(state, Bet(ControlId::cmdBet20), cues_);
}

void Form1::cmd1Line_Click() {
  // Each play key passes its kPlayKeys row and the time of the press to the rules.
  rules::PressPlay(state, Play(ControlId::cmd1Line), draws_, cues_, platform_.clock.Now());
}
void Form1::cmd3Lines_Click() {
  rules::PressPlay(state, Play(ControlId::cmd3Lines), draws_, cues_, platform_.clock.Now());
}
void Form1::cmd5Lines_Click() {
  rules::PressPlay(state, Play(ControlId::cmd5Lines), draws_, cues_, platform_.clock.Now());
}
void Form1::cmd10Lines_Click() {
  rules::PressPlay(state, Play(ControlId::cmd10Lines), draws_, cues_, platform_.clock.Now());
}
void Form1::cmd15Lines_Click() {
  rules::PressPlay(state, Play(ControlId::cmd15Lines), draws_, cues_, platform_.clock.Now());
}
void Form1::cmdSpin_Click() {
  rules::PressPlay(state, Play(ControlId::cmdSpin), draws_, cues_, platform_.clock.Now());
}

void Form1::Command1_Click() {
  // Command1 puts credit in through the rules.
  rules::CreditIn(state, cues_);
}

// ---- Gamble

void Form1::cmdDouble_Click() {
  rules::OpenGamble(state, cues_);
}
void Form1::cmdRed_Click() {
  // Each guess key passes its kGuessKeys row, and the card comes from draws_.
  rules::Guess(state, Guessing(ControlId::cmdRed), draws_, cues_);
}
void Form1::cmdBlack_Click() {
  rules::Guess(state, Guessing(ControlId::cmdBlack), draws_, cues_);
}
void Form1::cmdHearts_Click() {
  rules::Guess(state, Guessing(ControlId::cmdHearts), draws_, cues_);
}
void Form1::cmdDiamonds_Click() {
  rules::Guess(state, Guessing(ControlId::cmdDiamonds), draws_, cues_);
}
void Form1::cmdClubs_Click() {
  rules::Guess(state, Guessing(ControlId::cmdClubs), draws_, cues_);
}
void Form1::CmdSpades_Click() {
  rules::Guess(state, Guessing(ControlId::CmdSpades), draws_, cues_);
}
void Form1::cmdTakeWin_Click() {
  rules::CloseGamble(state);
}
void Form1::timCardShow_Timer() {
  // The card-show and splash timers hand the rules the current time.
  rules::CardShowTimer(state, platform_.clock.Now());
}

// ---- Menu and screens

void Form1::cmdMenu_Click() {
  rules::OpenMenu(state, cues_);
}
void Form1::cmdCloseMenu_Click() {
  rules::CloseMenu(state, cues_);
}
void Form1::cmdPayTable_Click() {
  rules::ShowScreen(state, rules::Screen::PayTable, cues_);
}
void Form1::cmdPTClose_Click() {
  rules::CloseScreen(state, rules::Screen::PayTable, cues_);
}
void Form1::cmdPaylines_Click() {
  rules::ShowScreen(state, rules::Screen::Paylines, cues_);
}
void Form1::cmdPLClose_Click() {
  rules::CloseScreen(state, rules::Screen::Paylines, cues_);
}
void Form1::cmdAbout_Click() {
  rules::ShowScreen(state, rules::Screen::About, cues_);
}
void Form1::cmdAboutClose_Click() {
  rules::CloseScreen(state, rules::Screen::About, cues_);
}
void Form1::cmdReelSpeed_Click() {
  rules::ShowScreen(state, rules::Screen::ReelSpeed, cues_);
}
void Form1::cmdRS1_Click() {
  rules::ChooseReelSpeed(state, Speed(ControlId::cmdRS1), cues_);
}
void Form1::cmdRS2_Click() {
  rules::ChooseReelSpeed(state, Speed(ControlId::cmdRS2), cues_);
}
void Form1::cmdRS3_Click() {
  rules::ChooseReelSpeed(state, Speed(ControlId::cmdRS3), cues_);
}
void Form1::cmdRS4_Click() {
  rules::ChooseReelSpeed(state, Speed(ControlId::cmdRS4), cues_);
}
void Form1::cmdRS5_Click() {
  rules::ChooseReelSpeed(state, Speed(ControlId::cmdRS5), cues_);
}
void Form1::cmdRecall_Click() {
  // The history is read into recalled_ before the rules open the screen, so the older and spin
  // keys count against what was just read.
  ReadRecalled();
  rules::OpenRecall(state, cues_);
}
void Form1::cmdRecallOlder_Click() {
  // The number of games read bounds how far back the screen can step.
  rules::RecallOlder(state, recalled_.size(), cues_);
}
void Form1::cmdRecallNewer_Click() {
  rules::RecallNewer(state, cues_);
}
void Form1::cmdRecallSpinBack_Click() {
  rules::RecallSpinBack(state, cues_);
}
void Form1::cmdRecallSpinOn_Click() {
  // A game's spins are its main spin and its listed free games, so three free games give 4. A
  // selected game past the read list counts one spin.
  const std::size_t spins =
      state.RecallGame < recalled_.size() ? 1 + recalled_[state.RecallGame].FreeGamesListed() : 1;
  rules::RecallSpinOn(state, spins, cues_);
}
void Form1::cmdRecallClose_Click() {
  rules::CloseRecall(state, cues_);
}
// The whole history is read once, as the key is pressed: the screen shows what it was then.
void Form1::cmdRecords_Click() {
  PlaySoundButton();
  const std::vector<GameLog> games = RecalledGames(static_cast<std::size_t>(kHistoryKept));
  Records records = RecordsOf(state.Meters, settings_.secondsPlayed, games);
  // The read counter rises only when the table changed. It is part of the Scene, so the picture
  // can tell a new table from an old one.
  if (!(records == records_)) {
    records_ = std::move(records);
    ++historyRead_;
  }
  // The screen is shown even when the table was unchanged.
  aids_.records = true;
}
void Form1::cmdRecordsClose_Click() {
  PlaySoundButton();
  aids_.records = false;
}
void Form1::TimerSScreen_Timer() {
  rules::SplashTimer(state, platform_.clock.Now());
}

// ---- Events: each handler runs whole, then the buttons follow the state it left

void Form1::Click(ControlId id) {
  OnClick(id);
}

void Form1::OnClick(ControlId id) {
  // A click answers no question a key asked: the question goes, and the click is a click.
  aids_.askExit.reset();
  // The window hit a button it shows; whether it may be pressed is the state's to say.
  if (!Pressable(id)) {
    // A shown but unpressable button is handled as a missed press, and PlayerPress is not reached.
    OnMissedPress();
    return;
  }
  PlayerPress(id);
}

void Form1::PlayerPress(ControlId id) {
  // Any press of the player's stops autoplay; a press of AUTOPLAY that stopped it does no more.
  const bool stoppedAutoplay = autoplay_.Stop();
  // When AUTOPLAY's press stopped a running autoplay, Press still runs with handling off. The
  // rules still see a press and the controls still sync, but cmdAutoplay_Click is not called.
  Press(id, !(stoppedAutoplay && id == ControlId::cmdAutoplay));
}

bool Form1::Press(ControlId id, bool handle) {
  // The last play key is remembered for every press of one, refused or not.
  if (InTable(kPlayKeys, id)) lastPlayKey_ = id;
  // The player closing the table themselves is no surprise to their next key.
  if (id == ControlId::cmdTakeWin) gambleShown_ = false;
  // What coming back found is said until the player's first press.
  if (!keeping_.news.empty()) {
    keeping_.news.clear();
    ShowKeeping();
  }
  // The rules and the play clock hear of every press, before the refusal is decided.
  rules::Pressed(state);
  playClock_.Pressed(platform_.clock.TickCount());
  // Nothing is staked that cannot be kept: the press is turned down before the rules see it.
  const bool refused = MovesMoney(id) && !MayMoveMoney();
  // A refused press sounds the rules' refusal cue, stamps the time of refusal for the keeping
  // display and skips Handle.
  if (refused) {
    cues_.Cue(CueId::DoubleLoseSound);  // the refusal cue, as the rules give it
    keeping_.refusedAt = platform_.clock.TickCount();
    ShowKeeping();
  } else if (handle) {
    Handle(id);
  }
  // Money moved: a store that failed is tried again at once, not at its next turn.
  if (MovesMoney(id) && !refused) triedAt_ = -1;
  SyncControls();
  KeepIfDue();
  AfterPress();
  // Callers learn whether the money-moving press was turned down.
  return refused;
}

void Form1::Handle(ControlId id) {
  // Sends each control to its handler; the eight autoplay choices share one handler that is told
  // which was pressed.
  switch (id) {
    case ControlId::cmdPTClose: cmdPTClose_Click(); break;
    case ControlId::cmdAboutClose: cmdAboutClose_Click(); break;
    case ControlId::cmdPLClose: cmdPLClose_Click(); break;
    case ControlId::cmdRS5: cmdRS5_Click(); break;
    case ControlId::cmdRS4: cmdRS4_Click(); break;
    case ControlId::cmdRS3: cmdRS3_Click(); break;
    case ControlId::cmdRS2: cmdRS2_Click(); break;
    case ControlId::cmdRS1: cmdRS1_Click(); break;
    case ControlId::cmdCloseMenu: cmdCloseMenu_Click(); break;
    case ControlId::cmdExitGame: cmdExitGame_Click(); break;
    case ControlId::cmdAbout: cmdAbout_Click(); break;
    case ControlId::cmdReelSpeed: cmdReelSpeed_Click(); break;
    case ControlId::cmdPaylines: cmdPaylines_Click(); break;
    case ControlId::cmdPayTable: cmdPayTable_Click(); break;
    case ControlId::cmdTakeWin: cmdTakeWin_Click(); break;
    case ControlId::cmdBlack: cmdBlack_Click(); break;
    case ControlId::CmdSpades: CmdSpades_Click(); break;
    case ControlId::cmdClubs: cmdClubs_Click(); break;
    case ControlId::cmdRed: cmdRed_Click(); break;
    case ControlId::cmdDiamonds: cmdDiamonds_Click(); break;
    case ControlId::cmdHearts: cmdHearts_Click(); break;
    case ControlId::cmdMenu: cmdMenu_Click(); break;
    case ControlId::cmdBet1: cmdBet1_Click(); break;
    case ControlId::cmdBet2: cmdBet2_Click(); break;
    case ControlId::cmdBet3: cmdBet3_Click(); break;
    case ControlId::cmdBet5: cmdBet5_Click(); break;
    case ControlId::cmd1Line: cmd1Line_Click(); break;
    case ControlId::cmd3Lines: cmd3Lines_Click(); break;
    case ControlId::cmd5Lines: cmd5Lines_Click(); break;
    case ControlId::cmdDouble: cmdDouble_Click(); break;
    case ControlId::cmd10Lines: cmd10Lines_Click(); break;
    case ControlId::cmd15Lines: cmd15Lines_Click(); break;
    case ControlId::cmdBet10: cmdBet10_Click(); break;
    case ControlId::cmdBet20: cmdBet20_Click(); break;
    case ControlId::Command1: Command1_Click(); break;
    case ControlId::cmdSpin: cmdSpin_Click(); break;
    case ControlId::cmdExit: cmdExit_Click(); break;
    case ControlId::cmdRecall: cmdRecall_Click(); break;
    case ControlId::cmdRecallOlder: cmdRecallOlder_Click(); break;
    case ControlId::cmdRecallSpinBack: cmdRecallSpinBack_Click(); break;
    case ControlId::cmdRecallSpinOn: cmdRecallSpinOn_Click(); break;
    case ControlId::cmdRecallNewer: cmdRecallNewer_Click(); break;
    case ControlId::cmdRecallClose: cmdRecallClose_Click(); break;
    case ControlId::cmdAutoplay: cmdAutoplay_Click(); break;
    case ControlId::cmdAutoStart: cmdAutoStart_Click(); break;
    case ControlId::cmdAutoClose: cmdAutoClose_Click(); break;
    case ControlId::cmdAuto10:
    case ControlId::cmdAuto25:
    case ControlId::cmdAuto50:
    case ControlId::cmdAuto100:
    case ControlId::cmdAutoNoLimit:
    case ControlId::cmdAutoLimit100:
    case ControlId::cmdAutoLimit1000:
    case ControlId::cmdAutoLimit10000: AutoplayChoice_Click(id); break;
    case ControlId::cmdPlayUnsaved: cmdPlayUnsaved_Click(); break;
    case ControlId::cmdRecords: cmdRecords_Click(); break;
    case ControlId::cmdRecordsClose: cmdRecordsClose_Click(); break;
  }
}

void Form1::OnTimer(TimerId id) {
  switch (id) {
    // Each of the two live timers reaches one handler, and after any timer the controls follow the
    // state.
    case TimerId::timCardShow: timCardShow_Timer(); break;
    case TimerId::TimerSScreen: TimerSScreen_Timer(); break;
    case TimerId::DoubleTimer: break;  // never fires; it has no handler
  }
  SyncControls();
}

// Closing the window ends the game as the close mark does.
void Form1::OnQuit() {
  EndIt();
}

// ---- The rules under the game's own names, as the frame runs them

void Form1::WinCountUp() {
  // The frame calls these under the form's names; the work is done by the rules.
  rules::CountUp(state, cues_);
}
void Form1::GambleFrameStep() {
  rules::GambleStep(state);
}

}  // namespace velquara
