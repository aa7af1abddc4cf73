// Removing a registry key with everything below it, for the routines that must see a key
// gone before they go on: the save (entries that left the list, or JarList itself when the list
// is empty), the association and uninstall.
#pragma once

#include <string>

#include "platform/registry.h"

namespace marbloom::settings {

// Deletes `path` (absolute, from the registry object's root) with all its subkeys. A key that
// does not exist counts as removed: it is created and deleted again, as a key that failed to
// delete is; when it may not even be created (a new key below HKEY_CLASSES_ROOT goes to the
// machine-wide half, which a user without elevation may not write) and is still not there, it
// is removed as it stands. After a few failed attempts the registry is taken to refuse, and the
// registry write error is raised naming the key (its path without the leading backslash).
// Subkeys deleted before the refusal stay deleted. Leaves the registry object without a current
// key.
void RemoveKeyTree(TRegistry& registry, const std::string& path);

}  // namespace marbloom::settings
