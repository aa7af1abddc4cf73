// Before the association is taken away (the box turned off and saved, or uninstall): finding out
// whether every key that must change may be changed, so that neither is ever left half done.
//
// Opening a key for writing is enough to know. The association an administrator made for every
// user lies in the machine-wide half of HKEY_CLASSES_ROOT, which a user without elevation may
// read but not change: only Marbloom run as administrator can take it away.
#pragma once

#include "platform/registry.h"

namespace marbloom::association {

enum class Removal {
  kHandler,     // the box turned off: the program's .jar handler, the per-user leftovers
  kEverything,  // uninstall: also the ProgID key and the registered application
};

enum class RemovalCheck {
  kMayRemove,
  kMadeForAllUsers,  // a machine-wide key of the program's that this user may not change
};

// Looks at each key the removal would change (only the program's own: a handler of another
// program, or a machine-wide Open-with entry, which only offers the program, needs no change)
// and opens it for writing. Changes nothing. Raises the registry write error, naming what the
// removal would name, when a key refuses for another reason than the machine-wide lack of
// access; a key that vanished meanwhile needs no change. Turning the box off (kHandler) also
// passes a machine-wide \.jar this user may not change when another program's per-user handler
// hides it from this user (UserHandlerIsAnotherPrograms, association/association.h): the removal
// leaves it.
RemovalCheck CheckRemoval(RegistryStore& store, Removal removal);

}  // namespace marbloom::association
