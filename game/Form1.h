#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "evaluation/LineHits.h"
#include "evaluation/ReelStrip.h"
#include "game/Array1.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Platform.h"
#include "sound/Cues.h"

namespace velquara {

// Flags are 16-bit and hold -1 for True, as the original's fields did.
using Flag = std::int16_t;
inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;
constexpr Flag ToFlag(bool b) {
  return b ? kTrue : kFalse;
}

inline constexpr std::int32_t kMeterMax = std::numeric_limits<std::int32_t>::max();
// A money amount worked out at 64 bits, stopped at the meters' top instead of wrapping.
constexpr std::int32_t CapToMeter(std::int64_t v) {
  return v > kMeterMax ? kMeterMax : static_cast<std::int32_t>(v);
}
inline constexpr std::int32_t kCreditIn = 5000;
inline constexpr std::int16_t kSpinStartPos = 720;
inline constexpr int kSettleDistance = 30;
inline constexpr int kSettleStep = 2;

// Thrown by EndIt: the program ends at once, no further routine of the game runs.
struct GameEnded {};

// Which per-frame step the frame loop runs after composing each frame.
enum class FrameLoop : std::uint8_t { Main, Spin, Feature };

// The game: every field of the game state and every routine, on one frame loop.
class Form1 final : public IEventSink {
 public:
  explicit Form1(const Platform& platform);

  // ---- Meters and stake
  std::int32_t Credits = 0;
  std::int32_t Win = 0;
  std::int32_t WinShown = 0;
  std::int32_t GambleWin = 0;
  std::int16_t TotalBet = 1;
  std::int16_t BetPerLine = 1;
  std::uint8_t LinesPlayed = 0;
  std::uint8_t LeftLampIndex = 0;
  std::uint8_t RightLampIndex = 0;

  // ---- Reels
  Array1<std::int16_t, 5> ReelPos{{2400, 2160, 1320, 120, 2640}};
  std::uint8_t ReelSpeed = 30;
  Array1<std::int16_t, 5> ReelState{};
  Array1<std::int16_t, 5> ReelRand{};
  Array1<std::int16_t, 5> ReelStop{};
  Array1<std::int16_t, 5> ReelSlow{};

  // ---- Free games
  std::int16_t FreeGames = 0;
  Flag FeatureTriggered = kFalse;
  Flag FeatureActive = kFalse;
  std::uint8_t FeatureReelsReady = 0;
  std::int16_t FeatureLineStake = 0;
  std::int16_t FeatureTotalStake = 0;

  // ---- Gamble
  Flag GambleAllowed = kFalse;
  Flag GambleShown = kFalse;
  Flag ReelsShown = kTrue;
  std::uint8_t CardShowCount = 0;
  std::int16_t GambleDraw = 0;
  std::uint8_t CardShown = 0;
  Array1<std::uint8_t, 5> CardHistory{{2, 1, 0, 1, 3}};
  TimeStamp CardShowTime = 0;
  std::int32_t GambleDouble = 0;
  std::int32_t GambleQuadruple = 0;

  // ---- Screens and loop control
  Flag MenuShown = kFalse;
  Flag PayTableShown = kFalse;
  Flag ReelSpeedShown = kFalse;
  Flag AboutShown = kFalse;
  Flag PaylinesShown = kFalse;
  Flag SplashShown = kTrue;
  TimeStamp SplashTime = 0;
  Flag DisplayReady = kFalse;
  Flag GameLoopRunning = kFalse;
  FrameLoop RunningLoop = FrameLoop::Main;

  // ---- Payline scan results
  LineHitTable LineHits{};
  Array1<std::int16_t, 5> TutAnimOn{};
  Array1<std::int16_t, 5> TutAnimY{};
  Array1<std::int16_t, 5> PyramidSeen{};
  Array1<std::int16_t, 5> PyrAnimY{};
  Array1<std::int16_t, 5> PyrAnimOn{};
  std::uint8_t PyramidCount = 0;

  // ---- Surfaces: every picture of the game (display/Surfaces.cpp)
  static constexpr SurfaceId kNoSurface = -1;
  SurfaceId SplashPic = kNoSurface;
  SurfaceId DoubleBackdrop = kNoSurface;
  std::array<SurfaceId, 5> CardPics{kNoSurface, kNoSurface, kNoSurface, kNoSurface, kNoSurface};
  std::array<SurfaceId, 4> SuitPics{kNoSurface, kNoSurface, kNoSurface, kNoSurface};
  SurfaceId Backdrop = kNoSurface;
  std::array<SurfaceId, 13> SymbolPics{};
  std::array<SurfaceId, 7> LeftLampPics{};
  std::array<SurfaceId, 5> RightLampPics{};
  SurfaceId YouWonPic = kNoSurface;
  SurfaceId RemainingPic = kNoSurface;
  SurfaceId AnimSheet = kNoSurface;
  SurfaceId PyrAnimSheet = kNoSurface;
  SurfaceId MainMenuPic = kNoSurface;
  SurfaceId PayTablePic = kNoSurface;
  SurfaceId ReelSpeedPic = kNoSurface;
  SurfaceId AboutPic = kNoSurface;
  SurfaceId PaylinesPic = kNoSurface;
  struct SheetFrame {
    std::int32_t top, left;
  };
  std::array<SheetFrame, 15> LookUpTable{};
  std::array<SheetFrame, 15> LookUpTable2{};
  Flag SurfacesLost = kFalse;

  // ---- Frame composition
  std::int16_t WinDigitShift = 0;
  std::int16_t CreditsDigitShift = 0;
  std::int16_t BetDigitShift = 0;

  // ---- Reel window and animations
  Array1<std::uint8_t, 5> ReelBand{};
  std::array<std::array<std::uint8_t, 4>, 5> ReelPicture{};  // [reel - 1][j - 1]
  std::int16_t AnimFrame = 0;
  std::int16_t PyrAnimFrame = 0;
  std::int64_t AnimTick = 0;
  std::int64_t PyrAnimTick = 0;
  Rect AnimRect{};
  Rect PyrAnimRect{};
  std::int64_t BlinkTick = 0;
  std::int64_t BlinkCycleTick = 0;

  // ---- Sound buffers, by SoundId
  std::array<SoundBufferId, kSoundCount> SoundBuffers{};

  // ---- Start and end (game/Startup.cpp)
  void Form_Load();
  void Init();
  // Start-up without the main loop, for hosts that drive the frames themselves.
  void StartUp();
  // One pass of whichever frame loop is running: compose a frame, then its per-frame step.
  void FramePass();
  [[noreturn]] void EndIt();
  void cmdExit_Click();
  void cmdExitGame_Click();

  // ---- Play controls (game/PlayControls.cpp)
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

  // ---- Reel spin and stop selection (game/ReelSpin.cpp, game/StopSelection.cpp)
  void ReelSpin();
  void Random1();
  void Random2();
  void Random3();
  void Random4();
  void Random5();

  // ---- Free games (game/FreeGames.cpp)
  void PyrAnimCheck();
  void FeatureReelSpin();
  void ReelReset();

  // ---- Collect and credit in (game/Collect.cpp)
  void WinCountUp();
  void Command1_Click();

  // ---- Gamble (game/Gamble.cpp)
  void cmdDouble_Click();
  void Doubleloop();
  void CheckWinRed();
  void CheckWinBlack();
  void CheckWinHearts();
  void CheckWinDiamonds();
  void CheckWinClubs();
  void CheckWinSpades();
  void cmdRed_Click();
  void cmdBlack_Click();
  void cmdHearts_Click();
  void cmdDiamonds_Click();
  void cmdClubs_Click();
  void CmdSpades_Click();
  void cmdTakeWin_Click();
  void timCardShow_Timer();
  void GambleFrameStep();

  // ---- Win evaluation (evaluation/PaylineScan.cpp, evaluation/WinCheck.cpp)
  void OneLine();
  void ThreeLines();
  void FiveLines();
  void TenLines();
  void FifteenLines();
  void TwentyLines();
  void TwentyLinesTwo();
  void WinCheck();
  void FeatureWinCheck();

  // ---- Display (display/*.cpp)
  void blt();
  void DisplayRecovery();
  void InitSurfaces();
  void CreateLookUpTable();
  void CreateLookUpTable2();
  Flag ExModeActive();
  void SelectReelBands();
  void DrawReels();
  void DrawSymbolAnimations();
  void CheckWinAnimation();

  // ---- Menu and screens (ui/Menu.cpp)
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
  void TimerSScreen_Timer();

  // ---- Sound cues (sound/Cues.cpp)
  void CreateSoundBuffers(std::size_t first, std::size_t last);
  void PlaySound();
  void PlaySoundFeature();
  void StopSoundFeature();
  void PlayWinTick();
  void StopWinTick();
  void PlayAddCash();
  void PlayFeatureMusic();
  void StopFeatureMusic();
  void PlaySoundButton();
  void DoubleWinSound();
  void DoubleLoseSound();

  // ---- Window events (ui/Events.cpp)
  void OnClick(ControlId id) override;
  void OnTimer(TimerId id) override;
  void OnQuit() override;

  // The game is waiting for the player: nothing moves until a button is pressed.
  bool Idle() const;

  const Platform& platform() const { return platform_; }

 private:
  void PlayButton(std::uint8_t lines, std::uint8_t leftLamp, std::uint8_t rightLamp);
  void BetButton(std::int16_t value);
  void SetMainControlsEnabled(bool enabled);
  void DrawStop(int reel);
  void DrawAllStops();
  void ClearAnimationMarks();
  bool AdvanceReels();
  void CallPaylineRoutine();
  void SpinPass();
  void FeaturePass();
  void ScanReel(int reel, int lines);
  void ScanLines(int lines);
  void HandOver();
  void AddPay(std::int64_t amount);
  void AddLineAndScatterPays(std::int32_t lineStake, std::int32_t totalStake);
  void Guess(std::int32_t multiplier, void (Form1::*check)());
  void GambleResult(bool right, std::int32_t multiplier);
  void CloseGamble();
  void ShowMenuSet(bool visible);
  void ShowSpeedSet(bool visible);
  void ShowPlaySet(bool visible);
  void ChooseReelSpeed(std::uint8_t speed);
  void Cue(CueId cue);
  void ComputeDigitShifts();
  void DrawMainScreen();
  void DrawMeter(int x, int y, std::int32_t value, const TextStyle& style);
  void DrawMenuOverlays();
  void DrawGambleTable();
  void DrawGambleAmounts();
  void ReleaseSurfaces();
  void TakeAnimationRects();
  void SetVisible(ControlId id, bool visible);
  void SetEnabled(ControlId id, bool enabled);

  Platform platform_;
  std::uint32_t scanAlive_ = 0;         // lines whose run reaches the reel being scanned
  std::array<Symbol, 20> scanFirst_{};  // the symbol each line's run started with
};

}  // namespace velquara
