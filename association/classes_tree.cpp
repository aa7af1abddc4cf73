// The halves of HKEY_CLASSES_ROOT looked at by name, the save's fallback to the per-user half, and
// noting what changed.
#include "association/classes_tree.h"

#include "platform/exception.h"

namespace marbloom::association {

std::optional<std::string> JarHandler(RegistryStore& store) {
  for (const ClassesTree& half : kClassesHalves) {
    TRegistry classes(store);
    classes.SetRootKey(half.root);
    if (!classes.OpenKeyReadOnly(half.Path(settings::kJarExtensionKey))) continue;
    if (std::optional<std::string> handler = classes.ReadStringIfExists(settings::kDefaultValue)) {
      return handler;
    }
  }
  return std::nullopt;
}

bool HasBackup(RegistryStore& store) {
  for (const ClassesTree& half : kClassesHalves) {
    TRegistry classes(store);
    classes.SetRootKey(half.root);
    if (classes.OpenKeyReadOnly(half.Path(settings::kJarExtensionKey)) &&
        classes.ValueExists(settings::kBackup)) {
      return true;
    }
  }
  return false;
}

void AssociationWrites::Run(RegistryStore& store, const Step& step) {
  if (!per_user_) {
    try {
      TRegistry classes(store);
      classes.SetRootKey(kClassesRoot.root);
      step(classes, kClassesRoot);
      return;
    } catch (const ERegistryException& error) {
      if (error.kind() != ERegistryException::Kind::kWriteFailed || error.error() != reg::kAccessDenied) throw;
    }
    per_user_ = true;
  }
  TRegistry classes(store);
  classes.SetRootKey(kUserClasses.root);
  step(classes, kUserClasses);
}

void AssociationWrites::Write(TRegistry& key, const std::string& name, const std::string& text) {
  // A value not readable as text held something else: the text written now is new.
  const bool differs = !changed_ && key.ReadTextIfReadable(name) != text;
  key.WriteString(name, text);
  changed_ = changed_ || differs;
}

void AssociationWrites::TellShell(ShellNotifications& shell) const {
  if (changed_) shell.AssociationsChanged();
}

}  // namespace marbloom::association
