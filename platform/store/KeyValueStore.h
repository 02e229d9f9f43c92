#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Store.h"

namespace velquara {

// Text kept under names, as a browser keeps it for a page in its localStorage.
class IKeyValue {
 public:
  virtual ~IKeyValue() = default;
  virtual std::optional<std::string> Get(const std::string& key) = 0;
  // False when the value was not kept: the storage is full, or switched off.
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  virtual void Remove(const std::string& key) = 0;
};

// The game kept as one text under `key`, over a memory store that holds it while the game runs.
// Each commit writes the whole text again, the history's last thousand games with it (up to
// a few hundred kilobytes), before the commit counts, so a closed tab keeps the last one.
// Storage that cannot take so much keeps the last eleven games, which the recall needs.
OpenResult OpenKeyValueStore(std::unique_ptr<IKeyValue> storage, std::string key);

}  // namespace velquara
