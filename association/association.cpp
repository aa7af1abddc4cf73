// The .jar association, written when the settings are saved: keeping the open command and icon
// pointed at the program's current file, and making the program the handler of JAR files (noting
// the previous handler once, and registering it as an application for Windows's Default apps) or
// ceasing to be it, in HKEY_CLASSES_ROOT or, for a user who may not write the machine-wide half,
// in the per-user half (association/classes_tree.h). Ceasing to be it leaves no per-user .jar key
// that holds nothing but the program's, which would hide the machine-wide handler.
#include "association/association.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

#include "association/classes_tree.h"
#include "association/default_app.h"
#include "association/registration.h"
#include "platform/exception.h"
#include "settings/key_removal.h"
#include "settings/registry_layout.h"
#include "window/Unit1.h"

namespace marbloom {

namespace association {

std::string IconText(const std::string& program_path) { return "\"" + program_path + "\",0"; }

std::string OpenCommand(const std::string& program_path) {
  return "\"" + program_path + "\" \"%1\"";
}

void RemoveOwnJarHandler(RegistryStore& store, AssociationWrites& writes) {
  for (const ClassesTree& half : kClassesHalves) {
    TRegistry classes(store);
    classes.SetRootKey(half.root);
    const std::string jar = half.Path(settings::kJarExtensionKey);
    // Looking needs no more than reading; only a value of ours is opened for deleting.
    if (!classes.OpenKeyReadOnly(jar)) continue;
    if (classes.ReadString(settings::kDefaultValue) != settings::kProgId) continue;
    classes.CloseKey();
    if (!classes.OpenKey(jar, /*create=*/false)) {
      // An association made for every user, hidden from this one by another program's handler.
      if (half.root == kMachineClasses.root && UserHandlerIsAnotherPrograms(store)) continue;
      writes.NoteChange();
      throw ERegistryException(ERegistryException::Kind::kWriteFailed, settings::kDefaultValue);
    }
    writes.NoteChange();
    if (!classes.DeleteValue(settings::kDefaultValue)) {
      throw ERegistryException(ERegistryException::Kind::kWriteFailed, settings::kDefaultValue);
    }
  }
}

bool UserHandlerIsAnotherPrograms(RegistryStore& store) {
  TRegistry user(store);
  user.SetRootKey(kUserClasses.root);
  if (!user.OpenKeyReadOnly(kUserClasses.Path(settings::kJarExtensionKey))) return false;
  const std::optional<std::string> handler = user.ReadTextIfReadable(settings::kDefaultValue);
  return handler && !handler->empty() && *handler != settings::kProgId;
}

void RemoveOpenWithEntry(RegistryStore& store, AssociationWrites& writes) {
  for (const ClassesTree& half : kClassesHalves) {
    TRegistry classes(store);
    classes.SetRootKey(half.root);
    const std::string key = half.Path(settings::kOpenWithProgidsKey);
    if (!classes.OpenKeyReadOnly(key) || !classes.ValueExists(settings::kProgId)) continue;
    classes.CloseKey();
    if (!classes.OpenKey(key, /*create=*/false)) continue;
    writes.NoteChange();
    if (!classes.DeleteValue(settings::kProgId)) {
      throw ERegistryException(ERegistryException::Kind::kWriteFailed, settings::kProgId);
    }
  }
}

void RemoveProgId(RegistryStore& store, AssociationWrites& writes) {
  // The per-user half only when the key is there: the key above it need not exist either.
  TRegistry user(store);
  user.SetRootKey(kUserClasses.root);
  const std::string user_prog_id = kUserClasses.Path(settings::kProgIdKey);
  if (user.KeyExists(user_prog_id)) {
    writes.NoteChange();
    settings::RemoveKeyTree(user, user_prog_id);
  }
  TRegistry classes(store);
  classes.SetRootKey(kClassesRoot.root);
  if (classes.KeyExists(settings::kProgIdKey)) writes.NoteChange();
  settings::RemoveKeyTree(classes, settings::kProgIdKey);
}

namespace {

// Whether every value of the current key is one the program writes there: one of `names`, or
// (where `own_default`) the default value naming the program. A value that cannot be read is
// not the program's.
bool HoldsOnly(TRegistry& key, const CodePage& code_page, std::initializer_list<const char*> names,
               bool own_default) {
  for (const std::string& name : key.GetValueNames()) {
    if (name.empty() && own_default) {
      try {
        if (key.ReadString(settings::kDefaultValue) == settings::kProgId) continue;
      } catch (const ERegistryException&) {
        // not text: not a value the program wrote
      }
      return false;
    }
    const bool known = std::any_of(names.begin(), names.end(), [&](const char* known_name) {
      return code_page.Upper(name) == code_page.Upper(known_name);
    });
    if (!known) return false;
  }
  return true;
}

}  // namespace

bool UserJarKeyIsLeftOver(RegistryStore& store) {
  TRegistry user(store);
  user.SetRootKey(kUserClasses.root);
  if (!user.OpenKeyReadOnly(kUserClasses.Path(settings::kJarExtensionKey)) ||
      !HoldsOnly(user, store.code_page(), {settings::kBackup}, /*own_default=*/true)) {
    return false;
  }
  std::vector<std::string> subkeys;
  user.GetKeyNames(&subkeys);
  const std::string open_with = kUserClasses.Path(settings::kOpenWithProgidsKey);
  for (const std::string& subkey : subkeys) {
    if (store.code_page().Upper(subkey) != store.code_page().Upper(settings::kOpenWithProgidsName)) return false;
  }
  if (!user.OpenKeyReadOnly(open_with)) return true;
  user.GetKeyNames(&subkeys);
  return subkeys.empty() && HoldsOnly(user, store.code_page(), {settings::kProgId}, /*own_default=*/false);
}

// Single deletes, deepest first, never a tree: a subkey that came in meanwhile makes them fail
// rather than go with them.
void RemoveLeftOverUserJarKey(RegistryStore& store, AssociationWrites& writes) {
  if (!UserJarKeyIsLeftOver(store)) return;
  writes.NoteChange();
  const std::string jar = kUserClasses.Path(settings::kJarExtensionKey).substr(1);
  store.DeleteKey(kUserClasses.root, RegistryView::kDefault, kUserClasses.Path(settings::kOpenWithProgidsKey).substr(1));
  const long result = store.DeleteKey(kUserClasses.root, RegistryView::kDefault, jar);
  if (result != reg::kSuccess && result != reg::kFileNotFound) {
    throw ERegistryException(ERegistryException::Kind::kWriteFailed, jar, result);
  }
}

void RemoveHandler(RegistryStore& store, AssociationWrites& writes) {
  RemoveOwnJarHandler(store, writes);
  RemoveOpenWithEntry(store, writes);
  RemoveRegistration(store, writes);
  RemoveLeftOverUserJarKey(store, writes);
}

void RemoveAssociation(RegistryStore& store, ShellNotifications& shell, AssociationWrites writes) {
  try {
    RemoveProgId(store, writes);
    RemoveHandler(store, writes);
  } catch (const Exception&) {
    writes.TellShell(shell);
    throw;
  }
  writes.TellShell(shell);
}

}  // namespace association

// Only an existing registration is refreshed: keys that are missing, or that the user may not
// write, are not created (a refused write moves the step to the per-user half, where it refreshes
// a registration only if one is there). The program's path is asked for at each write, so the
// values follow the program file when it has been moved.
void TForm1::RefreshAssociationPaths() {
  const auto refresh = [this](const char* key, const std::string& text) {
    association_writes_.Run(environment_.registry, [&](TRegistry& classes, const association::ClassesTree& tree) {
      if (classes.OpenKey(tree.Path(key), /*create=*/false)) {
        association_writes_.Write(classes, settings::kDefaultValue, text);
      }
    });
  };
  refresh(settings::kOpenCommandKey, association::OpenCommand(environment_.program_path()));
  refresh(settings::kDefaultIconKey, association::IconText(environment_.program_path()));
  association::RefreshRegistration(environment_.registry, environment_.program_path(), association_writes_);
}

void TForm1::ApplyAssociation() {
  if (!CheckBoxRelation.Checked()) {
    // Off: the program stops being the handler. A handler of another program stays: the box is
    // off after loading whenever another program has the type, and a save can get here without
    // the user touching the box. SaveSettings has made sure that this may be done whole.
    association::RemoveHandler(environment_.registry, association_writes_);
    return;
  }
  RegistryStore& store = environment_.registry;
  association_writes_.Run(store, [&](TRegistry& classes, const association::ClassesTree& tree) {
    const std::string jar = tree.Path(settings::kJarExtensionKey);
    if (!classes.OpenKey(jar, /*create=*/false)) classes.OpenKey(jar, /*create=*/true);
    // Backup keeps the handler from before the program first took the type over: written once
    // (in either half), never overwritten. A save that writes the per-user half for the first
    // time finds the handler in the machine-wide half, and one that finds Backup there adds
    // none; should the handler already be the program's own, the one before it is unknown.
    if (!classes.ValueExists(settings::kBackup) && !association::HasBackup(store)) {
      std::string previous = association::JarHandler(store).value_or(std::string());
      if (previous == settings::kProgId) previous.clear();
      association_writes_.Write(classes, settings::kBackup, previous);
    }
    association_writes_.Write(classes, settings::kDefaultValue, settings::kProgId);
  });
  // A key that cannot be created shows up as the write error of its first value.
  const auto write_default = [&](const char* key, const std::string& text) {
    association_writes_.Run(store, [&](TRegistry& classes, const association::ClassesTree& tree) {
      classes.OpenKey(tree.Path(key), /*create=*/true);
      association_writes_.Write(classes, settings::kDefaultValue, text);
    });
  };
  write_default(settings::kProgIdKey, environment_.code_page.FromUtf8(settings::kFileTypeNameUtf8));
  write_default(settings::kDefaultIconKey, association::IconText(environment_.program_path()));
  write_default(settings::kOpenCommandKey, association::OpenCommand(environment_.program_path()));
  // Listed among the handlers of JAR files, the program is offered in the shell's Open-with list
  // and in Windows's default-app settings, also when another program is the default.
  association_writes_.Run(store, [&](TRegistry& classes, const association::ClassesTree& tree) {
    classes.OpenKey(tree.Path(settings::kOpenWithProgidsKey), /*create=*/true);
    association_writes_.Write(classes, settings::kProgId, "");
  });
  // Registered as an application, the program has a page of its own in Windows's Default apps
  // settings, where the user can make it the default for JAR files.
  association::WriteRegistration(store, environment_.code_page, environment_.program_path(), association_writes_);
}

// The save's association steps start at HKEY_CLASSES_ROOT each time: a user may have been given
// the rights in between, or have run the program elevated. The shell is told when they changed
// the association, also when a step then failed: what was written before stays written.
void TForm1::SaveAssociation() {
  association_writes_ = {};
  try {
    RefreshAssociationPaths();
    if (FModified) ApplyAssociation();
  } catch (const Exception&) {
    association_writes_.TellShell(environment_.shell);
    throw;
  }
  association_writes_.TellShell(environment_.shell);
  // The program cannot change the user's own choice of default app (Windows protects it); it
  // offers Windows's page for it.
  const association::JarOpener opener = UpdateDefaultAppStatus();
  if (FModified && CheckBoxRelation.Checked() && opener == association::JarOpener::kAnotherProgram) {
    const UiText question = UiText::Fixed(
        "Windows の既定のアプリの設定により、JAR ファイルは別のアプリで開かれます。\n"
        "Marbloom で開くには、Windows の既定のアプリの設定で「.jar」の既定のアプリを Marbloom に変更してください。\n\n"
        "既定のアプリの設定を開きますか？");
    if (ShowMessageBox(question, UiText::Fixed("Marbloom"), ui::kMbYesNo | ui::kMbIconInformation) == ui::kIdYes) {
      OpenDefaultAppsPage();
    }
  }
}

}  // namespace marbloom
