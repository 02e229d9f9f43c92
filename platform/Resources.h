#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace velquara {

enum class ResourceKind : std::uint8_t { Picture, Sound, Font };

// One resource stored in the program, addressed by name.
struct ResourceView {
  std::string_view name;
  ResourceKind kind;
  std::span<const std::uint8_t> bytes;
};

class IResources {
 public:
  virtual ~IResources() = default;
  // nullptr when there is no resource of that name.
  virtual const ResourceView* Find(std::string_view name) const = 0;
  virtual std::span<const ResourceView> All() const = 0;
};

}  // namespace velquara
