// What the .jar association and uninstall share: the texts that point the shell at the program,
// and taking the .jar file type back from the program without touching another handler.
#pragma once

#include <string>

#include "platform/registry.h"

namespace marbloom::association {

// The icon reference: the program's path between double quotes, then ",0" (its first icon).
std::string IconText(const std::string& program_path);
// The open command: the program's path between double quotes, a blank, then "%1" in quotes,
// so that paths with blanks reach the program as one argument.
std::string OpenCommand(const std::string& program_path);

// Deletes the default value of \.jar in each half of HKEY_CLASSES_ROOT where it is the
// program's ProgID; another program's registration, or none, is left alone. Returns whether it
// deleted one. Raises the registry write error (naming the default value, "") when the value is
// ours and the registry refuses to delete it, so that the association is never reported gone
// while the shell still hands JARs to the program. A default value that is not text raises the
// registry read error.
bool RemoveOwnJarHandler(RegistryStore& store);

// Deletes the program's entry (its ProgID) from \.jar\OpenWithProgids in each half of
// HKEY_CLASSES_ROOT; the other entries and the key stay. Returns whether it deleted one. An
// entry whose key the user may not open for writing (a machine-wide one that an elevated run
// wrote) stays: it only offers the program in the Open-with list, and must not fail every later
// save. The registry write error, naming the ProgID, when the delete itself is refused.
bool RemoveOpenWithEntry(RegistryStore& store);

// Deletes the program's ProgID key with everything below it, from the per-user half and through
// HKEY_CLASSES_ROOT (the machine-wide half, once the per-user one is gone). Returns whether there
// was one. Raises the registry write error, naming the key, when one is there and will not go.
bool RemoveProgId(RegistryStore& store);

}  // namespace marbloom::association
