#pragma once

#include <cstdint>
#include <span>

#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/headless/FakeClock.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/NullDrawing.h"
#include "platform/headless/RecordingSound.h"
#include "platform/headless/ScriptedRandom.h"
#include "platform/store/NullStore.h"

namespace velquara {

// Every platform service in memory, for tests and tools.
struct HeadlessPlatform {
  HeadlessPlatform(std::uint64_t seed, std::span<const ButtonLayout> buttons,
                   std::span<const TimerSetting> timers)
      : generator(seed), random(generator), window(clock, buttons, timers) {}

  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  Platform View() { return View(drawing); }
  // The same services drawing somewhere else, such as a software screen.
  Platform View(IDrawing& screen) { return View(screen, store); }
  // And keeping the game somewhere.
  Platform View(IDrawing& screen, IStore& keeper) {
    return Platform{clock, random, window, window, sound, screen, keeper};
  }

  RandomSource generator;
  ScriptedRandom random;
  FakeClock clock;
  HeadlessWindow window;
  RecordingSound sound;
  NullDrawing drawing;
  NullStore store{"a headless game keeps nothing unless it is given a store"};
};

}  // namespace velquara
