#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Resources.h"

namespace velquara {

// A picture in the display's own format, RGB565, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint16_t> pixels;
};

// Decodes a stored picture into exactly width x height, scaling it when the stored size
// differs. Throws PlatformError naming the resource when it is missing or damaged.
Picture LoadPicture(const IResources& resources, std::string_view name, int width, int height);
Picture DecodePicture(std::string_view name, std::span<const std::uint8_t> bytes, int width,
                      int height);

// Area-averaging resample, for the few pictures whose stored size differs.
Picture Resample(const Picture& source, int width, int height);

}  // namespace velquara
