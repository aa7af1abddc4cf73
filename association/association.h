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

// The removals below look in each half of HKEY_CLASSES_ROOT and note in `writes` what they
// remove.

// Deletes the default value of \.jar in each half where it is the program's ProgID; another
// program's registration, or none, is left alone. Raises the registry write error (naming the
// default value, "") when the value is ours and the registry refuses to delete it, so that the
// association is never reported gone while the shell still hands JARs to the program. A default
// value that is not text raises the registry read error. The one exception: a machine-wide
// handler of ours that will not open for writing stays when UserHandlerIsAnotherPrograms.
void RemoveOwnJarHandler(RegistryStore& store, AssociationWrites& writes);

// Whether the per-user half's \.jar has a default value naming another program (not empty, not
// the program's ProgID). Windows shows this user that handler over the machine-wide half, so a
// handler of the program's there, which an administrator made for every user, does not open
// this user's JAR files: taking the association away for this user may leave it. Reads only; a
// value that cannot be read counts as none.
bool UserHandlerIsAnotherPrograms(RegistryStore& store);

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

// Whether the per-user half's \.jar holds nothing but what the program writes there: its
// handler, Backup, and an OpenWithProgids key with nothing but its entry. Windows shows such a
// key over the machine-wide \.jar, hiding the handler that was there before the program, so it
// goes once the program's handler has gone. Reads only.
bool UserJarKeyIsLeftOver(RegistryStore& store);
// Deletes the per-user \.jar when it is such a leftover; one that holds anything of another
// program's stays. The registry write error, naming the key, when it is refused.
void RemoveLeftOverUserJarKey(RegistryStore& store, AssociationWrites& writes);

// Turning the association off: the program's handler, its Open-with entry, its registered
// application (association/registration.h) and the per-user leftover, in that order.
void RemoveHandler(RegistryStore& store, AssociationWrites& writes);

// Uninstall's part: the ProgID key, then RemoveHandler; then, also when a removal raised, the
// shell is told if anything went (here, or in `writes`, what uninstall removed before).
void RemoveAssociation(RegistryStore& store, ShellNotifications& shell, AssociationWrites writes = {});

}  // namespace marbloom::association
