#pragma once

namespace velquara {

// Brings the game up on the real platform and plays until it ends; the exit status.
// With `firstFrameOnly` it ends as soon as the first frame is on screen (for measuring
// start-up). `reducedMotion` stills the screen's decorative motion (Form1::ReduceMotion).
int RunVelquara(bool firstFrameOnly, bool reducedMotion = false);

}  // namespace velquara
