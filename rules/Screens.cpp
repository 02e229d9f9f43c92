/*
 * Handles the menu, the information screens, the recall pages and the start-up picture by setting
 * flags and positions in the game state. The button handlers give the button cue first, then set a
 * shown flag or move the recall position within its bounds. ShownFlag maps each Screen to its
 * flag. Opening recall starts at the latest game's paid game, and any move to another game goes
 * back to its paid game.
 */
#include <algorithm>

#include "rules/Rules.h"

namespace velquara::rules {

namespace {

Flag& ShownFlag(GameState& s, Screen screen) {
  switch (screen) {
    case Screen::PayTable: return s.PayTableShown;
    case Screen::Paylines: return s.PaylinesShown;
    case Screen::About: return s.AboutShown;
    case Screen::ReelSpeed: return s.ReelSpeedShown;
  }
  // Reached only by a value outside the enum; it falls back to About's flag.
  return s.AboutShown;
}

}  // namespace

void OpenMenu(GameState& s, ICueSink& cues) {
  cues.Cue(CueId::PlaySoundButton);
  s.MenuShown = kTrue;
}

void CloseMenu(GameState& s, ICueSink& cues) {
  cues.Cue(CueId::PlaySoundButton);
  s.MenuShown = kFalse;
}

void ShowScreen(GameState& s, Screen screen, ICueSink& cues) {
  cues.Cue(CueId::PlaySoundButton);
  ShownFlag(s, screen) = kTrue;
}

void CloseScreen(GameState& s, Screen screen, ICueSink& cues) {
  cues.Cue(CueId::PlaySoundButton);
  ShownFlag(s, screen) = kFalse;
}

void ChooseReelSpeed(GameState& s, const SpeedKey& key, ICueSink& cues) {
  // The speed is set before the screen closes; CloseScreen gives the cue.
  s.ReelSpeed = key.speed;
  CloseScreen(s, Screen::ReelSpeed, cues);
}

void OpenRecall(GameState& s, ICueSink& cues) {
  cues.Cue(CueId::PlaySoundButton);
  s.RecallShown = kTrue;
  s.RecallGame = 0;
  s.RecallSpin = 0;
}

void CloseRecall(GameState& s, ICueSink& cues) {
  cues.Cue(CueId::PlaySoundButton);
  s.RecallShown = kFalse;
}

void RecallOlder(GameState& s, std::size_t games, ICueSink& cues) {
  cues.Cue(CueId::PlaySoundButton);
  // Bounded by both the history and kRecalledGames: with 3 games RecallGame stops at 2, and with
  // none it never moves.
  const std::size_t last = std::min<std::size_t>(games, kRecalledGames);
  if (s.RecallGame + 1u >= last) return;
  ++s.RecallGame;
  s.RecallSpin = 0;
}

void RecallNewer(GameState& s, ICueSink& cues) {
  cues.Cue(CueId::PlaySoundButton);
  if (s.RecallGame == 0) return;
  --s.RecallGame;
  s.RecallSpin = 0;
}

void RecallSpinOn(GameState& s, std::size_t spins, ICueSink& cues) {
  cues.Cue(CueId::PlaySoundButton);
  // `spins` counts the paid game and its written free games, so RecallSpin stays below it.
  if (s.RecallSpin + 1u < spins) ++s.RecallSpin;
}

void RecallSpinBack(GameState& s, ICueSink& cues) {
  cues.Cue(CueId::PlaySoundButton);
  if (s.RecallSpin > 0) --s.RecallSpin;
}

void SplashTimer(GameState& s, TimeStamp now) {
  s.SplashTime = now;
}

void EndSplash(GameState& s) {
  // Only once SplashTimer has stored a time above 1; before that the picture stays.
  if (s.SplashTime > 1) {
    s.SplashShown = kFalse;
    s.SplashTimerOn = kFalse;
  }
}

void SkipSplash(GameState& s) {
  s.SplashShown = kFalse;
  s.SplashTimerOn = kFalse;
}

}  // namespace velquara::rules
