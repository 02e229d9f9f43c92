#pragma once

#include <span>
#include <string_view>

#include "platform/Resources.h"

namespace velquara {

// The pictures and sounds built into the program.
class EmbeddedResources final : public IResources {
 public:
  const ResourceView* Find(std::string_view name) const override;
  std::span<const ResourceView> All() const override;
};

}  // namespace velquara
