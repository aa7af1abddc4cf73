// RemoveKeyTree: delete, and when that fails create and delete again, a bounded number of times.
#include "settings/key_removal.h"

#include "platform/exception.h"

namespace marbloom::settings {
namespace {

// A delete fails for good when the registry refuses it (no rights, a key held open by another
// program); retrying without end would hang the window. Three attempts cover a missing key
// (created, then deleted) and a key that gained a subkey while it was being deleted.
constexpr int kDeleteAttempts = 3;

}  // namespace

void RemoveKeyTree(TRegistry& registry, const std::string& path) {
  registry.CloseKey();
  for (int attempt = 0; attempt < kDeleteAttempts; ++attempt) {
    if (registry.DeleteKey(path)) return;
    if (!registry.OpenKey(path, /*create=*/true) && !registry.KeyExists(path)) return;
    registry.CloseKey();
  }
  const std::string name = !path.empty() && path.front() == '\\' ? path.substr(1) : path;
  throw ERegistryException(ERegistryException::Kind::kWriteFailed, name);
}

}  // namespace marbloom::settings
