#pragma once

#include <memory>

#include "platform/Store.h"
#include "platform/store/NullStore.h"

namespace velquara {

// Whether a game can go on with what opening its store gave: every outcome that leaves a
// place to read or keep, or at least to play without keeping, goes on (with a NullStore when
// none was given); the rest stop, and the message says why. The message, when there is one,
// is for the player either way.
inline bool GoesOn(OpenResult& opened) {
  switch (opened.outcome) {
    case OpenOutcome::Opened:
    case OpenOutcome::StartedAfresh:
    case OpenOutcome::ReadOnly:
    case OpenOutcome::NotKeeping:
      if (!opened.store) opened.store = std::make_unique<NullStore>(opened.message);
      return true;
    case OpenOutcome::NewerVersion:
    case OpenOutcome::AlreadyRunning:
    case OpenOutcome::Refused: return false;
  }
  return false;
}

}  // namespace velquara
