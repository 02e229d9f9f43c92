/*
 * Finds a built-in resource by exact name with a linear scan of All(), and gives null when none
 * matches.
 */
#include "resources/Embedded.h"

namespace velquara {

const ResourceView* EmbeddedResources::Find(std::string_view name) const {
  for (const ResourceView& r : All()) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

}  // namespace velquara
