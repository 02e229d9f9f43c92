#pragma once

#include <string>

#include "platform/Surface.h"

namespace velquara {

// Writes an RGB565 surface as an 8-bit RGB PNG; false when the file cannot be written.
bool WritePng(const Surface& surface, const std::string& path);

}  // namespace velquara
