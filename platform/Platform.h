#pragma once

#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Drawing.h"
#include "platform/Random.h"
#include "platform/Sound.h"
#include "platform/Store.h"

namespace velquara {

// The services the game is written against, handed to it by reference.
struct Platform {
  const IClock& clock;
  IRandom& random;
  IControls& controls;
  IEventPump& events;
  ISound& sound;
  IDrawing& drawing;
  IStore& store;
};

}  // namespace velquara
