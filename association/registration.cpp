// The registered application: written with the association, its icon following the program
// file, removed from both hives.
#include "association/registration.h"

#include "association/association.h"
#include "platform/exception.h"
#include "settings/key_removal.h"
#include "settings/registry_layout.h"

namespace marbloom::association {
namespace {

constexpr RootKey kHives[] = {RootKey::kCurrentUser, RootKey::kLocalMachine};
// The name Windows shows for the program.
constexpr char kShownName[] = "Marbloom";

// The hive of the association just written: Windows reads the per-user half of \.jar first.
RootKey AssociationHive(RegistryStore& store) {
  TRegistry user(store);
  user.SetRootKey(kUserClasses.root);
  const bool per_user = user.OpenKeyReadOnly(kUserClasses.Path(settings::kJarExtensionKey)) &&
                        user.ReadStringIfExists(settings::kDefaultValue) == settings::kProgId;
  return per_user ? RootKey::kCurrentUser : RootKey::kLocalMachine;
}

// Opens `path` for writing in a fresh state: a key that cannot be opened or created leaves no
// current key, so the next write raises instead of going into the key opened before.
void OpenForWriting(TRegistry& hive, const char* path) {
  hive.CloseKey();
  hive.OpenKey(path, /*create=*/true);
}

// Deletes one key of the program's machine-wide tree once nothing is left in it. A single
// delete, never a tree: a key that holds another program's subkeys refuses it and stays.
void RemoveIfEmpty(RegistryStore& store, TRegistry& hive, const char* path, AssociationWrites& writes) {
  hive.CloseKey();
  if (!hive.OpenKey(path, /*create=*/false)) return;
  const bool empty = hive.GetValueNames().empty();
  hive.CloseKey();
  if (empty && store.DeleteKey(hive.RootKeyValue(), hive.View(), path + 1) == reg::kSuccess) writes.NoteChange();
}

}  // namespace

bool IsRegisteredIn(RegistryStore& store, RootKey root) {
  TRegistry hive(store);
  hive.SetRootKey(root);
  if (!hive.OpenKeyReadOnly(settings::kRegisteredApplicationsKey)) return false;
  const std::optional<std::string> path = hive.ReadTextIfReadable(settings::kRegisteredApplicationName);
  const CodePage& code_page = store.code_page();
  return path && code_page.Upper(*path) == code_page.Upper(settings::kCapabilitiesPath);
}

std::optional<RootKey> RegisteredIn(RegistryStore& store) {
  for (const RootKey root : kHives) {
    if (IsRegisteredIn(store, root)) return root;
  }
  return std::nullopt;
}

void WriteRegistration(RegistryStore& store, const CodePage& code_page, const std::string& program_path,
                       AssociationWrites& writes) {
  TRegistry hive(store);
  hive.SetRootKey(AssociationHive(store));
  OpenForWriting(hive, settings::kCapabilitiesKey);
  writes.Write(hive, settings::kApplicationName, kShownName);
  writes.Write(hive, settings::kApplicationDescription, code_page.FromUtf8(settings::kApplicationDescriptionUtf8));
  writes.Write(hive, settings::kApplicationIcon, IconText(program_path));
  OpenForWriting(hive, settings::kFileAssociationsKey);
  writes.Write(hive, settings::kJarExtension, settings::kProgId);
  // Last: Windows lists the program only once its capabilities are complete.
  OpenForWriting(hive, settings::kRegisteredApplicationsKey);
  writes.Write(hive, settings::kRegisteredApplicationName, settings::kCapabilitiesPath);
}

void RefreshRegistration(RegistryStore& store, const std::string& program_path, AssociationWrites& writes) {
  for (const RootKey root : kHives) {
    TRegistry hive(store);
    hive.SetRootKey(root);
    if (hive.OpenKey(settings::kCapabilitiesKey, /*create=*/false)) {
      writes.Write(hive, settings::kApplicationIcon, IconText(program_path));
    }
  }
}

void RemoveListing(RegistryStore& store, RootKey root, AssociationWrites& writes) {
  TRegistry hive(store);
  hive.SetRootKey(root);
  if (IsRegisteredIn(store, root) && hive.OpenKey(settings::kRegisteredApplicationsKey, /*create=*/false)) {
    writes.NoteChange();
    if (!hive.DeleteValue(settings::kRegisteredApplicationName)) {
      throw ERegistryException(ERegistryException::Kind::kWriteFailed, settings::kRegisteredApplicationName);
    }
  }
}

void RemoveRegistration(RegistryStore& store, AssociationWrites& writes) {
  for (const RootKey root : kHives) {
    // The listing first: Windows must not list a program whose capabilities are gone.
    RemoveListing(store, root, writes);
    TRegistry hive(store);
    hive.SetRootKey(root);
    if (hive.KeyExists(settings::kCapabilitiesKey) && hive.OpenKey(settings::kCapabilitiesKey, /*create=*/false)) {
      writes.NoteChange();
      settings::RemoveKeyTree(hive, settings::kCapabilitiesKey);
    }
    // Machine-wide, the program's key holds nothing but the registration; per user it holds the
    // settings, which only uninstall removes.
    if (root == RootKey::kLocalMachine) {
      RemoveIfEmpty(store, hive, settings::kProgramKey, writes);
      RemoveIfEmpty(store, hive, settings::kVendorKey, writes);
    }
  }
}

}  // namespace marbloom::association
