#pragma once

#include "platform/Drawing.h"

namespace velquara {

// A display that draws nothing and is always the game's; counts the frames shown. Tests derive
// from it to change the one call they are about.
class NullDrawing : public IDrawing {
 public:
  void SetUpDisplay() override {}
  void RestoreDisplay() override {}
  SurfaceId CreateSurfaceFromResource(std::string_view, int, int) override { return 0; }
  void ReleaseSurface(SurfaceId) override {}
  void BltFast(int, int, SurfaceId, const Rect&) override {}
  void DrawText(int, int, std::string_view, const TextStyle&) override {}
  int TextWidth(std::string_view text, const TextStyle& style) override {
    return static_cast<int>(text.size()) * style.size / 2;
  }
  void FillRect(const Rect&, Rgb) override {}
  void ShadeRect(const Rect&) override {}
  void DrawLine(int, int, int, int, int, Rgb) override {}
  void Flip() override { ++flips_; }
  bool ExclusiveModeActive() override { return true; }
  void RestoreAllSurfaces() override {}

  long Flips() const { return flips_; }

 private:
  long flips_ = 0;
};

}  // namespace velquara
