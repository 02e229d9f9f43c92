#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Resources.h"
#include "platform/Surface.h"

namespace velquara {

// A picture is decoded into a surface of the display's own format.
using Picture = Surface;

// Decodes a stored picture into exactly width x height, scaling it when the stored size
// differs. Throws PlatformError naming the resource when it is missing or damaged.
Picture LoadPicture(const IResources& resources, std::string_view name, int width, int height);
// Checks, without decoding it, that LoadPicture would decode the named picture at that size.
// Throws PlatformError as LoadPicture does.
void CheckPicture(const IResources& resources, std::string_view name, int width, int height);
Picture DecodePicture(std::string_view name, std::span<const std::uint8_t> bytes, int width,
                      int height);

// Area-averaging resample, for the few pictures whose stored size differs.
Picture Resample(const Picture& source, int width, int height);

}  // namespace velquara
