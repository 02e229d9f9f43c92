#pragma once

#include <cstdint>

#include "evaluation/Evaluate.h"
#include "rules/Cues.h"
#include "rules/Draws.h"
#include "rules/GameState.h"
#include "rules/Keys.h"

// The rules of the game: functions of the state, the draws and the time of day, with the
// cues they make. They know nothing of frames, windows or pictures; the frame calls the
// per-frame steps, the window's handlers call the rest, and tools call them directly.
namespace velquara::rules {

// ---- What the player is told (rules/Play.cpp)
// Turns a press down with the refusal cue, and says why.
void Refuse(GameState& s, Refusal why, ICueSink& cues);
// Every press clears what the last one was told.
void Pressed(GameState& s);

// ---- Stake, play, collect (rules/Play.cpp)
void PressBet(GameState& s, const BetKey& key, ICueSink& cues);
// Collects the win and, when the credit covers the stake, takes it and starts the spin.
// `now` dates the game in the history.
void PressPlay(GameState& s, const PlayKey& key, IDraws& draws, ICueSink& cues, TimeStamp now);
void CreditIn(GameState& s, ICueSink& cues);
// One step of the win meter towards Win; once a frame, before the frame's events.
void CountUp(GameState& s, ICueSink& cues);
// The win meter at Win at once, its tick stopped.
void FinishCountUp(GameState& s, ICueSink& cues);

// ---- A paid game (rules/Spin.cpp)
// Takes the stake, draws the stops and opens the game's log.
void StartSpin(GameState& s, IDraws& draws, TimeStamp now);
// Draws reel `reel`'s stop and sets up its stop and settle positions.
void DrawStop(GameState& s, int reel, IDraws& draws);
void DrawAllStops(GameState& s, IDraws& draws);
void ClearAnimationMarks(GameState& s);
// One frame of the five reels; true when reel 5 came to rest in it.
bool AdvanceReels(GameState& s, ICueSink& cues);
// The stops the reels were drawn to.
ReelStops DrawnStops(const GameState& s);
// Values the drawn stops, pays them (tripled in the free games) and starts the pyramid
// animation or the free games.
void ValueGame(GameState& s, int lines, ICueSink& cues);
// Puts a valuation into the state, as the game shows it.
void TakeEvaluation(GameState& s, const Evaluation& e);
// Pays `amount` onto the win meter, then the credit meter; returns what they took.
std::int64_t AddPay(GameState& s, std::int64_t amount);
void PyrAnimCheck(GameState& s, ICueSink& cues);
// The spin's step after each picture.
void SpinStep(GameState& s, ICueSink& cues);
// Every reel still turning at rest on its drawn stop; the next step values the game as the
// full spin would have. False when no reel was turning.
bool QuickStop(GameState& s);

// ---- Free games (rules/FreeGames.cpp)
void StartFreeGames(GameState& s);
// Prepares a round of free games (the first, or after a re-trigger) before its stops are drawn.
void ReelReset(GameState& s, ICueSink& cues);
void EndFreeGames(GameState& s, ICueSink& cues);
// Counts a played free game off before the next one's stops are drawn.
void CountOffFreeGame(GameState& s, ICueSink& cues);
// The free games' step after each picture.
void FreeGameStep(GameState& s, IDraws& draws, ICueSink& cues);

// ---- Gamble (rules/Gamble.cpp)
void OpenGamble(GameState& s, ICueSink& cues);
// Refused when the prize would not fit the meter; otherwise draws the card and settles.
void Guess(GameState& s, const GuessKey& guess, IDraws& draws, ICueSink& cues);
void CloseGamble(GameState& s);
void CardShowTimer(GameState& s, TimeStamp now);
// The gamble's step after each picture while the table is shown.
void GambleStep(GameState& s);

// ---- Menu and screens (rules/Screens.cpp)
enum class Screen : std::uint8_t { PayTable, Paylines, About, ReelSpeed };
void OpenMenu(GameState& s, ICueSink& cues);
void CloseMenu(GameState& s, ICueSink& cues);
void ShowScreen(GameState& s, Screen screen, ICueSink& cues);
void CloseScreen(GameState& s, Screen screen, ICueSink& cues);
void ChooseReelSpeed(GameState& s, const SpeedKey& key, ICueSink& cues);
// The recall screen, paging through `games` games (the latest first) and, within the one
// shown, its paid game and the `spins` - 1 free games written down.
void OpenRecall(GameState& s, ICueSink& cues);
void CloseRecall(GameState& s, ICueSink& cues);
void RecallOlder(GameState& s, std::size_t games, ICueSink& cues);
void RecallNewer(GameState& s, ICueSink& cues);
void RecallSpinOn(GameState& s, std::size_t spins, ICueSink& cues);
void RecallSpinBack(GameState& s, ICueSink& cues);
void SplashTimer(GameState& s, TimeStamp now);
// The start-up picture goes once its timer has fired.
void EndSplash(GameState& s);
// The start-up picture goes at once: a person pressed something to see the game.
void SkipSplash(GameState& s);

// The game waits for the player: nothing moves until a button is pressed.
bool Idle(const GameState& s);

}  // namespace velquara::rules
