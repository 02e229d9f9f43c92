#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "platform/Error.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/WindowManager.h"
#include "platform/support/Bmp565.h"
#include "platform/support/Picture.h"

namespace velquara {

namespace {

constexpr int kWidth = SoftDrawing::kWidth;
constexpr int kHeight = SoftDrawing::kHeight;
constexpr const char* kTitle = "DD Animation";

}  // namespace

SdlWindow::SdlWindow(const SystemClock& clock, const IResources& resources,
                     std::span<const ButtonLayout> buttons, std::span<const TimerSetting> timers)
    : WindowControls(clock, buttons, timers), resources_(resources), press_(buttons) {}

SdlWindow::~SdlWindow() {
  Restore();
}

void SdlWindow::SetStartMode(const WindowMode& mode) {
  fullScreen_ = mode.fullScreen;
  windowW_ = mode.width;
  windowH_ = mode.height;
}

void SdlWindow::SetUp() {
  if (window_ != nullptr) return;
  // The plain window framebuffer: under virtual displays it presents several times faster
  // than the accelerated path, and the frame is composed in software anyway.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  const bool asked = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  if (!asked && SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
    throw PlatformError("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw PlatformError(std::string("no display: ") + SDL_GetError());
  }
  videoStarted_ = true;
  // Game controllers are a comfort, not a need: without the subsystem the game plays on.
  padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Without a window system SDL falls back to drawing nowhere; unless someone asked for that
  // on purpose, the player would be left with a game that runs unseen.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !asked) {
    throw PlatformError("no display: no window system to open the window on");
  }
  // SDL opens a full-screen window at its windowed size and leaves the rest to a window
  // manager; with none, as on a kiosk or a cabinet, the window would stay that size while the
  // picture is drawn for the whole screen. So the window is asked for at the desktop's own
  // size and place, borderless; full screen is asked for as well only where a window manager
  // will answer, since SDL waits for the answer (most of a start's time without one).
  SDL_Rect screen{0, 0, kWidth, kHeight};
  SDL_GetDisplayBounds(0, &screen);
  const bool askFullScreen = driver != "x11" || X11WindowManagerRunning();
  if (fullScreen_) {
    window_ = SDL_CreateWindow(kTitle, screen.x, screen.y, screen.w, screen.h,
                               (askFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) |
                                   SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE);
  } else {
    // A window as the player left it, fitted to this desktop; placed again once the window
    // manager's frame is known.
    SDL_Rect usable = screen;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = screen;
    const ScreenArea at =
        WindowedPlace({usable.x, usable.y, usable.w, usable.h}, {},
                      windowW_ > 0 ? windowW_ : kWidth, windowH_ > 0 ? windowH_ : kHeight);
    window_ = SDL_CreateWindow(kTitle, at.x, at.y, at.w, at.h, SDL_WINDOW_RESIZABLE);
    watchFrameUntil_ = SDL_GetTicks64() + 2000;
  }
  if (window_ == nullptr)
    throw PlatformError(std::string("cannot open the window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, kWidth / 4, kHeight / 4);

  Picture icon = LoadPicture(resources_, "ICON", 48, 48);
  if (SDL_Surface* s =
          SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 16,
                                             icon.width * 2, SDL_PIXELFORMAT_RGB565)) {
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
  }
  SDL_ShowCursor(SDL_ENABLE);
}

void SdlWindow::Restore() {
  if (staging_ != nullptr) SDL_FreeSurface(staging_);
  staging_ = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  padsStarted_ = false;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

bool SdlWindow::Active() {
  if (window_ == nullptr) return true;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  return (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void SdlWindow::ToggleFullScreen() {
  fullScreen_ = !fullScreen_;
  if (fullScreen_) {
    CoverScreen();
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    PlaceWindowed();
    watchFrameUntil_ = SDL_GetTicks64() + 2000;
  }
  redraw_ = true;
}

void SdlWindow::CoverScreen() {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  SDL_Rect screen{0, 0, kWidth, kHeight};
  SDL_GetDisplayBounds(display, &screen);
  // Without a window manager nobody acts on the full-screen request, so the window itself is
  // made to cover the screen first; with one, the request lifts it over any panels.
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, screen.x, screen.y);
  SDL_SetWindowSize(window_, screen.w, screen.h);
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  watchFrameUntil_ = 0;
}

void SdlWindow::PlaceWindowed() {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  SDL_Rect usable{0, 0, kWidth, kHeight};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
  Borders frame;
  if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) !=
      0) {
    frame = {};
  }
  const ScreenArea at =
      WindowedPlace({usable.x, usable.y, usable.w, usable.h}, frame,
                    windowW_ > 0 ? windowW_ : kWidth, windowH_ > 0 ? windowH_ : kHeight);
  SDL_SetWindowSize(window_, at.w, at.h);
  SDL_SetWindowPosition(window_, at.x, at.y);
  placedWith_ = frame;
}

void SdlWindow::DoEvents(IEventSink& sink) {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT: sink.OnQuit(); break;
      case SDL_KEYDOWN: {
        const SDL_Keycode key = e.key.keysym.sym;
        const bool altEnter =
            (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || altEnter) {
          if (e.key.repeat == 0) {
            ToggleFullScreen();
            sink.OnWindowMode(Mode());
          }
        } else if (const auto k = KeyFromSdl(key)) {
          sink.OnKey({*k, (e.key.keysym.mod & KMOD_SHIFT) != 0, e.key.repeat != 0});
        }
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // Plugged in while the game runs, or there at the start: either way it is opened here.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        for (auto it = pads_.begin(); it != pads_.end(); ++it) {
          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
            SDL_GameControllerClose(*it);
            pads_.erase(it);
            break;
          }
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        if (const auto k = KeyFromPad(e.cbutton.button)) sink.OnKey({*k, false, false});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.button != SDL_BUTTON_LEFT || window_ == nullptr) break;
        // Through the letterbox of the frame on screen, which is what the player aimed at.
        const auto at = shownAt_.ToPicture(e.button.x, e.button.y);
        const Point p = at.value_or(Point{-1, -1});
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          press_.Press(p, *this);
        } else if (const auto clicked = press_.Release(p, *this)) {
          sink.OnClick(*clicked);
        } else {
          sink.OnMissedPress();
        }
        press_.TellHeld(sink);
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullScreen_ && e.window.data1 > 0 &&
            e.window.data2 > 0 && (e.window.data1 != windowW_ || e.window.data2 != windowH_)) {
          // The player's own size, kept for the next time the game opens in a window.
          windowW_ = e.window.data1;
          windowH_ = e.window.data2;
          sink.OnWindowMode(Mode());
        }
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
          redraw_ = true;
        }
        break;
      default: break;
    }
  }
  if (watchFrameUntil_ != 0 && window_ != nullptr) {
    // The frame's size arrives after the window has left full screen; once it is known the
    // window is placed again so that frame and all fit the desktop. A player's own resizing
    // is left alone.
    Borders frame;
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) ==
            0 &&
        frame != placedWith_) {
      PlaceWindowed();
    }
    if (SDL_GetTicks64() >= watchFrameUntil_) watchFrameUntil_ = 0;
  }
  timers_.Fire(sink, clock_.Micros());
}

void SdlWindow::WaitForEvents() {
  const std::int64_t untilTimer = timers_.UntilNext(clock_.Micros());
  const int ms =
      untilTimer < 0 ? 100 : static_cast<int>(std::min<std::int64_t>(100, untilTimer / 1000 + 1));
  SDL_WaitEventTimeout(nullptr, ms);
}

void SdlWindow::Show(const Surface& frame) {
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (screen == nullptr) return;
  const SDL_PixelFormat* fmt = screen->format;
  if (fmt->BytesPerPixel != 4) {
    // An unusual screen: let SDL convert and scale.
    SDL_Surface* src =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint16_t*>(frame.pixels.data()), kWidth,
                                           kHeight, 16, kWidth * 2, SDL_PIXELFORMAT_RGB565);
    if (src == nullptr) return;
    const Letterbox box = Letterbox::Fit(screen->w, screen->h);
    shownAt_ = box;
    SDL_Rect dst{box.x, box.y, box.w, box.h};
    SDL_FillRect(screen, nullptr, 0);
    SDL_BlitScaled(src, nullptr, screen, &dst);
    SDL_FreeSurface(src);
    SDL_UpdateWindowSurface(window_);
    return;
  }
  if (toWindow_.empty()) {
    // Every RGB565 value once, in the window's own 32-bit layout.
    toWindow_.resize(65536);
    for (std::uint32_t v = 0; v < 65536; ++v) {
      const Rgb888 c = UnpackRgb565(static_cast<std::uint16_t>(v));
      toWindow_[v] = SDL_MapRGB(fmt, c.r, c.g, c.b);
    }
  }
  const bool oneToOne = screen->w == kWidth && screen->h == kHeight;
  if (!oneToOne && (staging_ == nullptr || staging_->format->format != fmt->format)) {
    if (staging_ != nullptr) SDL_FreeSurface(staging_);
    staging_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, fmt->format);
    if (staging_ == nullptr) return;
  }
  SDL_Surface* target = oneToOne ? screen : staging_;
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  for (int y = 0; y < kHeight; ++y) {
    auto* out =
        reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
    const std::uint16_t* in = frame.Row(y);
    for (int x = 0; x < kWidth; ++x) out[x] = toWindow_[in[x]];
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  // The surface is the window's real size as SDL last heard it from the window system,
  // which may not be the size asked for: the picture is fitted to what is there.
  const Letterbox box = Letterbox::Fit(screen->w, screen->h);
  shownAt_ = box;
  if (!oneToOne) {
    SDL_Rect dst{box.x, box.y, box.w, box.h};
    SDL_FillRect(screen, nullptr, SDL_MapRGB(fmt, 0, 0, 0));
    if (SDL_SoftStretchLinear(staging_, nullptr, screen, &dst) != 0)
      SDL_BlitScaled(staging_, nullptr, screen, &dst);
  }
  SDL_UpdateWindowSurface(window_);
}

// Shows the frame if it differs from the one on screen, then waits for the frame's turn.
// Nothing new was drawn: the frame on screen stands, unless the window asked to be painted
// again; the frame's turn is waited for all the same.
void SdlWindow::PresentSame(const Surface& frame) {
  if (window_ != nullptr && redraw_) {
    Show(frame);
    shown_ = frame.pixels;
    redraw_ = false;
  }
  const std::int64_t wait = pacer_.WaitAfterFrame(clock_.Micros());
  if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(wait));
}

void SdlWindow::Present(const Surface& frame) {
  if (window_ != nullptr) {
    const bool same = !redraw_ && shown_.size() == frame.pixels.size() &&
                      std::memcmp(shown_.data(), frame.pixels.data(), shown_.size() * 2) == 0;
    if (!same) {
      Show(frame);
      shown_ = frame.pixels;
      redraw_ = false;
    }
  }
  const std::int64_t wait = pacer_.WaitAfterFrame(clock_.Micros());
  if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(wait));
}

}  // namespace velquara
