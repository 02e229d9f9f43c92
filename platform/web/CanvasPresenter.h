#pragma once

#include <cstdint>
#include <vector>

#include "platform/soft/SoftDrawing.h"

namespace velquara {

// The frames on the page's canvas. A display frame may run several of the game's passes, so
// a pass only marks its frame; Show puts the last one on the canvas once the display frame's
// passes are done, and only when it differs from the one there.
class CanvasPresenter final : public IPresenter {
 public:
  void SetUp() override {}
  void Restore() override {}
  void Present(const Surface& frame) override { last_ = &frame; }
  void PresentSame(const Surface&) override {}
  // The page has no other program to give the display to.
  bool Active() override { return true; }

  void Show();

 private:
  const Surface* last_ = nullptr;
  std::vector<std::uint16_t> onCanvas_;
  std::vector<std::uint32_t> rgba_;
  std::vector<std::uint32_t> widen_;  // every RGB565 value as RGBA bytes in memory order
};

}  // namespace velquara
