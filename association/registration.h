// The registered application: the keys that list the program in Windows's Default apps settings
// (設定 → アプリ → 既定のアプリ), with JAR files among the types it opens. Windows 10 and 11 list
// a program there, and let the user make it the default, only when it registers so
// (Software\RegisteredApplications naming its Capabilities key). It lies in HKEY_CURRENT_USER for
// an association made per user, in HKEY_LOCAL_MACHINE for one made for every user.
#pragma once

#include <optional>
#include <string>

#include "association/classes_tree.h"
#include "platform/code_page.h"
#include "platform/registry.h"

namespace marbloom::association {

// Writes the registration into the hive of the association the save has just written: the
// per-user one when the per-user half of \.jar names the program (Windows reads that half
// first), else the machine-wide one. Raises the registry write error as the writes do.
void WriteRegistration(RegistryStore& store, const CodePage& code_page, const std::string& program_path,
                       AssociationWrites& writes);

// Points ApplicationIcon at the program's current file in each hive that has the registration
// and may be written; creates nothing.
void RefreshRegistration(RegistryStore& store, const std::string& program_path, AssociationWrites& writes);

// Removes the registration from both hives: the RegisteredApplications value when it names the
// program's Capabilities key, that key, and, machine-wide, the program's key once nothing else is
// in it. A hive this user may not write keeps its registration: it only offers the program
// (uninstall finds that out before it starts, association/removal_check.h). Raises the registry
// write error when a removal the user may make is refused.
void RemoveRegistration(RegistryStore& store, AssociationWrites& writes);
// RemoveRegistration's first step in one hive: the RegisteredApplications value when it names the
// program's Capabilities key. For a removal that takes the Capabilities key away by another road
// (uninstall removes the program's per-user key whole), and must remove the listing before it.
void RemoveListing(RegistryStore& store, RootKey root, AssociationWrites& writes);

// The hive whose registration Windows lists the program by (the per-user one first); nullopt
// when the program is registered in neither. Reads only; an unreadable value counts as none.
std::optional<RootKey> RegisteredIn(RegistryStore& store);

// Whether `root`'s RegisteredApplications value of the program names its Capabilities key (another
// program of the same name would name its own). Reads only; an unreadable value counts as none.
bool IsRegisteredIn(RegistryStore& store, RootKey root);

}  // namespace marbloom::association
