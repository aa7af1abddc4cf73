// Where the .jar association lies: HKEY_CLASSES_ROOT and its two halves, and where the
// association steps of one save write.
//
// Windows shows HKEY_CLASSES_ROOT as the per-user half, HKEY_CURRENT_USER\Software\Classes, over
// the machine-wide half, HKEY_LOCAL_MACHINE\Software\Classes: what the per-user half holds hides
// the machine-wide one. A write through HKEY_CLASSES_ROOT goes to the half where the key exists
// and a new key to the machine-wide half, which a user without elevation may not write. Wine's
// HKEY_CLASSES_ROOT is the machine-wide half alone. So a save writes through HKEY_CLASSES_ROOT
// and, when that is refused for lack of access, into the per-user half; what the program looks
// up or removes, it looks for in each half by name.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry.h"
#include "platform/shell_notifications.h"
#include "settings/registry_layout.h"

namespace marbloom::association {

// A tree of file types: its root key, and its path below that root ("" for the classes root).
struct ClassesTree {
  RootKey root;
  std::string_view prefix;
  // A path of settings/registry_layout.h (\.jar, \Marbloom.jarfile, ...) inside this tree.
  std::string Path(std::string_view path) const { return std::string(prefix) + std::string(path); }
};

inline constexpr ClassesTree kClassesRoot{RootKey::kClassesRoot, ""};
inline constexpr ClassesTree kUserClasses{RootKey::kCurrentUser, settings::kClassesHalfKey};
inline constexpr ClassesTree kMachineClasses{RootKey::kLocalMachine, settings::kClassesHalfKey};
// The halves in the order Windows reads them.
inline constexpr ClassesTree kClassesHalves[] = {kUserClasses, kMachineClasses};

// The ProgID that opens JAR files: the default value of \.jar in the per-user half when it has
// one, else in the machine-wide half; nullopt when neither has one. Reads only. A default value
// that is not text raises the registry read error.
std::optional<std::string> JarHandler(RegistryStore& store);
// Whether \.jar has a Backup value in either half.
bool HasBackup(RegistryStore& store);

// What the association steps of one save, or of uninstall, have done: the tree they write to,
// and whether they changed anything. A fresh object starts at HKEY_CLASSES_ROOT with nothing
// changed.
class AssociationWrites {
 public:
  using Step = std::function<void(TRegistry& classes, const ClassesTree& tree)>;
  // Runs `step` with a registry object rooted at the tree the save writes to; the step opens
  // the keys of `tree` (tree.Path). That tree is HKEY_CLASSES_ROOT until the registry refuses a
  // write or a key creation there for lack of access (the registry write error with
  // reg::kAccessDenied): the step then runs again in the per-user half, and every later step
  // of the save goes there too, so that the registration stays together in the half Windows
  // reads first. Every other error, and every error in the per-user half, passes on.
  void Run(RegistryStore& store, const Step& step);

  // TRegistry::WriteString, noting a change when the value was missing or held another text.
  void Write(TRegistry& key, const std::string& name, const std::string& text);
  // For a removal, before it is tried: a removal that fails half way may have changed something.
  void NoteChange() { changed_ = true; }
  // Tells the shell when anything changed, so that it does not go on with what it has cached.
  void TellShell(ShellNotifications& shell) const;

 private:
  bool per_user_ = false;
  bool changed_ = false;
};

}  // namespace marbloom::association
