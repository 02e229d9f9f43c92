#pragma once

#include "platform/soft/SoftDrawing.h"

namespace velquara {

// Shows nothing; the frames stay in the back buffer for whoever wants to look. A test
// can take the display away to exercise the recovery.
class QuietPresenter final : public IPresenter {
 public:
  void SetUp() override {}
  void Restore() override {}
  void Present(const Surface&) override { ++presented_; }
  bool Active() override {
    if (lostPolls_ > 0) {
      --lostPolls_;
      return false;
    }
    return true;
  }

  // The display is away for the next `polls` questions.
  void LoseFor(int polls) { lostPolls_ = polls; }
  long Presented() const { return presented_; }

 private:
  long presented_ = 0;
  int lostPolls_ = 0;
};

}  // namespace velquara
