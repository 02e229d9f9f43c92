/*
 * Turns the last presented RGB565 surface into RGBA bytes for the page's canvas, and skips a frame
 * identical to the one the page already shows.
 */
#include "platform/web/CanvasPresenter.h"

#include <cstring>

#include "platform/support/Bmp565.h"
#include "platform/web/Browser.h"

namespace velquara {

void CanvasPresenter::Show() {
  if (last_ == nullptr) return;
  const Surface& frame = *last_;
  if (onCanvas_.size() == frame.pixels.size() &&
      std::memcmp(onCanvas_.data(), frame.pixels.data(), onCanvas_.size() * 2) == 0) {
    return;
  }
  if (widen_.empty()) {
    // Widened as the replay runner's pictures are, so the page shows the same pixels.
    widen_.resize(65536);
    for (std::uint32_t v = 0; v < 65536; ++v) {
      const Rgb888 c = UnpackRgb565(static_cast<std::uint16_t>(v));
      const std::uint8_t bytes[4] = {c.r, c.g, c.b, 255};
      std::memcpy(&widen_[v], bytes, 4);
    }
  }
  rgba_.resize(frame.pixels.size());
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) rgba_[i] = widen_[frame.pixels[i]];
  velquara_canvas_put(reinterpret_cast<const std::uint8_t*>(rgba_.data()), frame.width,
                      frame.height);
  // Stored only after the put, so the next Show compares against what the page really holds.
  onCanvas_ = frame.pixels;
}

}  // namespace velquara
