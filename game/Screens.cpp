/*
 * Rules for the menu, the information screens and the start-up picture. Each call sets or clears a
 * flag in GameState, and all but the two splash calls cue the button sound.
 */
#include "game/Rules.h"

namespace velquara::rules {

namespace {

Flag& ShownFlag(GameState& s, Screen screen) {
  switch (screen) {
    case Screen::PayTable: return s.PayTableShown;
    case Screen::Paylines: return s.PaylinesShown;
    case Screen::About: return s.AboutShown;
    case Screen::ReelSpeed: return s.ReelSpeedShown;
  }
  // Reached only by a value outside the four screens, which then maps to the About flag.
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
  // The speed is set before the column closes, so both happen under one button sound.
  s.ReelSpeed = key.speed;
  CloseScreen(s, Screen::ReelSpeed, cues);
}

void SplashTimer(GameState& s, TimeStamp now) {
  s.SplashTime = now;
}

void EndSplash(GameState& s) {
  // The picture stays up until SplashTimer has stored a time above 1.
  if (s.SplashTime > 1) {
    s.SplashShown = kFalse;
    s.SplashTimerOn = kFalse;
  }
}

}  // namespace velquara::rules
