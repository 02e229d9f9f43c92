#pragma once

#include <stdexcept>

namespace velquara {

// A platform operation failed (no device, a resource that will not load, a lost surface).
class PlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace velquara
