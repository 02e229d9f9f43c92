#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Controls.h"
#include "platform/FramePacer.h"
#include "platform/Resources.h"
#include "platform/SystemClock.h"
#include "platform/WindowMode.h"
#include "platform/sdl/WindowPlace.h"
#include "platform/soft/SoftDrawing.h"
#include "platform/support/ButtonPress.h"
#include "platform/support/WindowControls.h"

struct SDL_Window;
struct SDL_Surface;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace velquara {

// The game's window on SDL2: its buttons and timers, its events, and the screen the
// frames are shown on, full screen on the desktop or in a window (Alt+Enter, F11). Either way
// the whole picture stays on screen, with or without a window manager.
class SdlWindow final : public WindowControls<SystemClock>, public IEventPump, public IPresenter {
 public:
  SdlWindow(const SystemClock& clock, const IResources& resources,
            std::span<const ButtonLayout> buttons, std::span<const TimerSetting> timers);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // How the window is to open: as the player left it last time. Before SetUp.
  void SetStartMode(const WindowMode& mode);
  // Full screen or not, and the window's inside size when it is not.
  WindowMode Mode() const { return {fullScreen_, windowW_, windowH_}; }

  void DoEvents(IEventSink& sink) override;
  void WaitForEvents() override;

  // Opens the window; throws PlatformError when there is no display. Once open, it stays the
  // one window: the program opens it before the game starts and the game asks again.
  void SetUp() override;
  // Closes it, leaving the desktop as it was.
  void Restore() override;
  void Present(const Surface& frame) override;
  void PresentSame(const Surface& frame) override;
  bool Active() override;

 private:
  void ToggleFullScreen();
  void CoverScreen();
  void PlaceWindowed();
  void Show(const Surface& frame);

  const IResources& resources_;
  ButtonPress press_;
  FramePacer pacer_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* staging_ = nullptr;    // the frame in the window's format, before scaling
  std::vector<std::uint16_t> shown_;  // the last frame put on screen
  bool redraw_ = true;
  bool fullScreen_ = true;
  int windowW_ = 0, windowH_ = 0;  // the windowed size the player chose; 0 for the picture's
  Letterbox shownAt_{0, 0, SoftDrawing::kWidth, SoftDrawing::kHeight};  // clicks map through it
  Borders placedWith_;                 // the frame the windowed place allowed for
  std::uint64_t watchFrameUntil_ = 0;  // SDL ticks; a window manager reports its frame late
  bool videoStarted_ = false;
  bool padsStarted_ = false;
  std::vector<SDL_GameController*> pads_;
  std::vector<std::uint32_t> toWindow_;  // RGB565 to the window's 32-bit pixels
};

}  // namespace velquara
