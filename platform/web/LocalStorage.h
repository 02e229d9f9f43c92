#pragma once

#include "platform/store/KeyValueStore.h"

namespace velquara {

// The page's localStorage: kept by the browser for this site, written at once.
class LocalStorage final : public IKeyValue {
 public:
  std::optional<std::string> Get(const std::string& key) override;
  bool Set(const std::string& key, const std::string& value) override;
  void Remove(const std::string& key) override;
};

}  // namespace velquara
