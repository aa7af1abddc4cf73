// What the .jar association and uninstall share: the texts that point the shell at the program,
// and taking the .jar file type back from the program without touching another handler.
#pragma once

#include <string>

#include "association/classes_tree.h"
#include "platform/code_page.h"
#include "platform/registry.h"
#include "platform/shell_notifications.h"

namespace marbloom::association {

// The icon reference: the program's path between double quotes, then ",0" (its first icon).
std::string IconText(const std::string& program_path);
// The open command: the program's path between double quotes, a blank, then "%1" in quotes,
// so that paths with blanks reach the program as one argument.
std::string OpenCommand(const std::string& program_path);

// Whether the user's own choice of default app for JAR files (UserChoice, which Windows 8 and
// later prefer over HKEY_CLASSES_ROOT) names another program than this one: then the shell opens
// JAR files with that program whatever HKEY_CLASSES_ROOT says. ProgIDs compare without regard
// to case. Reads only; a choice that is missing, empty or cannot be read counts as none.
bool DefaultAppIsAnother(RegistryStore& store, const CodePage& code_page);

// The removals below look in each half of HKEY_CLASSES_ROOT and note in `writes` what they
// remove.

// Deletes the default value of \.jar in each half where it is the program's ProgID; another
// program's registration, or none, is left alone. Raises the registry write error (naming the
// default value, "") when the value is ours and the registry refuses to delete it, so that the
// association is never reported gone while the shell still hands JARs to the program. A default
// value that is not text raises the registry read error.
void RemoveOwnJarHandler(RegistryStore& store, AssociationWrites& writes);

// Deletes the program's entry (its ProgID) from \.jar\OpenWithProgids in each half; the other
// entries and the key stay. An entry whose key the user may not open for writing (a
// machine-wide one that an elevated run wrote) stays: it only offers the program in the
// Open-with list, and must not fail every later save. The registry write error, naming the
// ProgID, when the delete itself is refused.
void RemoveOpenWithEntry(RegistryStore& store, AssociationWrites& writes);

// Deletes the program's ProgID key with everything below it, from the per-user half and through
// HKEY_CLASSES_ROOT (the machine-wide half, once the per-user one is gone). Raises the registry
// write error, naming the key, when one is there and will not go.
void RemoveProgId(RegistryStore& store, AssociationWrites& writes);

// Uninstall's part: the ProgID key, the program's handler and its Open-with entry, as above, in
// that order; then, also when a removal raised, the shell is told if anything went.
void RemoveAssociation(RegistryStore& store, ShellNotifications& shell);

}  // namespace marbloom::association
