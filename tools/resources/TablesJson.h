#pragma once

#include <string>

namespace velquara {

// The constant tables the art generators and the end-to-end script draw on, as one JSON
// object. Keys keep a fixed order, so the same tables always give the same text.
std::string TablesJson();

}  // namespace velquara
