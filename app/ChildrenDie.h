#pragma once

namespace velquara {

// From here on, a child this process forks without running another program dies with the
// process. SDL shows its X11 message box from such a child, which would otherwise stay on the
// screen long after the game that raised it was killed. Call it once, before anything forks.
void ForkedChildrenDieWithThisProcess();

}  // namespace velquara
