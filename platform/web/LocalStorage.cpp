/*
 * Passes each call on to the page's localStorage functions, converting strings at the boundary.
 */
#include "platform/web/LocalStorage.h"

#include <cstdlib>

#include "platform/web/Browser.h"

namespace velquara {

std::optional<std::string> LocalStorage::Get(const std::string& key) {
  char* value = velquara_storage_get(key.c_str());
  if (value == nullptr) return std::nullopt;
  std::string text(value);
  // The page's string comes from malloc, so it is copied first and then freed here.
  std::free(value);
  return text;
}

bool LocalStorage::Set(const std::string& key, const std::string& value) {
  return velquara_storage_set(key.c_str(), value.c_str()) != 0;
}

void LocalStorage::Remove(const std::string& key) {
  velquara_storage_remove(key.c_str());
}

}  // namespace velquara
