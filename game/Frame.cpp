#include "game/Form1.h"
#include "platform/Error.h"

namespace velquara {

namespace {

// Runs one part of the frame's drawing; false when the display failed it. The frame's picture
// is then abandoned without a flip: the screen keeps the last one, and the next frame draws
// afresh.
template <class Draw>
bool Drawn(Draw&& draw) {
  try {
    draw();
    return true;
  } catch (const PlatformError&) {
    return false;
  }
}

// std::visit over one lambda for each kind of command.
template <class... Each>
struct Overloaded : Each... {
  using Each::operator()...;
};
template <class... Each>
Overloaded(Each...) -> Overloaded<Each...>;

}  // namespace

// The events are recorded as the window lets them run and taken here, in the order they came,
// each on the state the ones before it left: a click is pressed only if the state lets it be
// now, and a timer that an earlier command switched off does not fire.
void Form1::TakeCommands() {
  commands_.TakeInto(taking_);
  for (const WindowCommand& command : taking_) {
    // A person's press over the start-up picture is to see the game, not to play it unseen:
    // it ends the picture and presses nothing. A script's presses reach the game under it,
    // as they always have, so that recorded sessions play as they were recorded.
    const bool press = std::holds_alternative<ClickCommand>(command) ||
                       std::holds_alternative<KeyPress>(command) ||
                       std::holds_alternative<MissedPressCommand>(command);
    if (press && state.SplashShown != kFalse && !scriptedPresses_) {
      rules::SkipSplash(state);
      continue;
    }
    std::visit(Overloaded{
                   [this](const ClickCommand& c) { OnClick(c.id); },
                   [this](const TimerCommand& c) {
                     if (TimerOn(state, c.id)) OnTimer(c.id);
                   },
                   [this](const QuitCommand&) { OnQuit(); },
                   [this](const WindowMode& mode) { OnWindowMode(mode); },
                   [this](const KeyPress& key) { OnKey(key); },
                   [this](const MissedPressCommand&) { OnMissedPress(); },
                   [this](const HeldCommand& c) {
                     // Drawn pressed only where a press would be taken.
                     aids_.held = c.id && Pressable(*c.id) ? c.id : std::nullopt;
                   },
               },
               command);
  }
}

// The one frame of the game, in the order a player has always seen it: the win meter
// steps before the frame's events; the window records its events and they are taken here,
// the one point of the frame where a press becomes a change of the state; the picture is
// composed from the state and shown; then the gamble and the running loop take their step, so that
// each picture shows the state the player acted on. Only the drawing can fail a frame; the rules
// take their steps whatever it did, so time runs for the game as it does for the player.
void Form1::FramePass() {
  // A handler that starts a spin or the free games during this frame's events hands over
  // to that loop from the next frame on; this frame finishes as the loop it began in.
  const FrameLoop loop = state.RunningLoop;
  WinCountUp();
  view_.motion.placement.Take(state);
  const bool recovered = Drawn([this] { DisplayRecovery(); });
  TakeCommands();
  rules::EndSplash(state);
  if (recovered) Drawn([this] { blt(); });
  if (state.GambleShown) GambleFrameStep();
  switch (loop) {
    case FrameLoop::Main: break;
    case FrameLoop::Spin: rules::SpinStep(state, cues_); break;
    case FrameLoop::Feature: rules::FreeGameStep(state, draws_, cues_); break;
  }
  SyncControls();
  if (aids_.held && !Pressable(*aids_.held)) aids_.held.reset();
  NoteGambleClosing();
  CountTimePlayed();
  KeepIfDue();
  FollowFinishing();
  AutoplayStep();
}

void Form1::blt() {
  const Scene scene{state,    aids_,        keeping_,         recalled_,
                    records_, historyRead_, autoplay_.Left(), platform_.clock.TickCount()};
  if (view_.NeedsCompose(scene)) view_.Compose(scene, platform_.drawing);
  platform_.drawing.Flip();
}

Flag Form1::ExModeActive() {
  return ToFlag(platform_.drawing.ExclusiveModeActive());
}

void Form1::InitSurfaces() {
  view_.InitSurfaces(platform_.drawing);
  view_.Invalidate();
}

void Form1::DisplayRecovery() {
  // While another program holds the display nothing is drawn and the frame cannot go on, so
  // the game answers its events here (a quit still quits); the wait sleeps until the next
  // one instead of spinning. Otherwise the events are only recorded, for the frame to take.
  while (!ExModeActive()) {
    platform_.events.DoEvents(commands_);
    TakeCommands();
    surfacesLost_ = true;
    if (!ExModeActive()) platform_.events.WaitForEvents();
  }
  platform_.events.DoEvents(commands_);
  if (surfacesLost_) {
    platform_.drawing.RestoreAllSurfaces();
    // A failed reload leaves the surfaces lost: the frame is abandoned and the next one
    // tries again rather than drawing from lost pictures.
    InitSurfaces();
    surfacesLost_ = false;
  }
}

// The seconds ride with the next commit that is due anyway: counting them never writes.
void Form1::CountTimePlayed() {
  const std::uint32_t seconds = playClock_.Step(platform_.clock.TickCount(), !rules::Idle(state));
  if (seconds > 0) settings_.secondsPlayed = AddSecondsPlayed(settings_.secondsPlayed, seconds);
}

}  // namespace velquara
