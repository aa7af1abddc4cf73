// The .jar association, written when the settings are saved: keeping the open command and icon
// pointed at the program's current file, and making the program the handler of JAR files (noting
// the previous handler once) or ceasing to be it.
#include "association/association.h"

#include "platform/exception.h"
#include "settings/registry_layout.h"
#include "window/Unit1.h"

namespace marbloom {

namespace association {

std::string IconText(const std::string& program_path) { return "\"" + program_path + "\",0"; }

std::string OpenCommand(const std::string& program_path) {
  return "\"" + program_path + "\" \"%1\"";
}

void RemoveOwnJarHandler(RegistryStore& store) {
  TRegistry classes(store);
  classes.SetRootKey(RootKey::kClassesRoot);
  // Looking needs no more than reading; only a value of ours is opened for deleting.
  if (!classes.OpenKeyReadOnly(settings::kJarExtensionKey)) return;
  if (classes.ReadString(settings::kDefaultValue) != settings::kProgId) return;
  classes.CloseKey();
  if (!classes.OpenKey(settings::kJarExtensionKey, /*create=*/false) ||
      !classes.DeleteValue(settings::kDefaultValue)) {
    throw ERegistryException(ERegistryException::Kind::kWriteFailed, settings::kDefaultValue);
  }
}

}  // namespace association

// Only an existing registration is refreshed: keys that are missing, or that the user may not
// write, are not created. The program's path is asked for at each write, so the values follow
// the program file when it has been moved.
void TForm1::RefreshAssociationPaths() {
  TRegistry classes(environment_.registry);
  classes.SetRootKey(RootKey::kClassesRoot);
  if (classes.OpenKey(settings::kOpenCommandKey, /*create=*/false)) {
    classes.WriteString(settings::kDefaultValue, association::OpenCommand(environment_.program_path()));
  }
  classes.CloseKey();
  if (classes.OpenKey(settings::kDefaultIconKey, /*create=*/false)) {
    classes.WriteString(settings::kDefaultValue, association::IconText(environment_.program_path()));
  }
  classes.CloseKey();
}

void TForm1::ApplyAssociation() {
  if (!CheckBoxRelation.Checked()) {
    // Off: the program stops being the handler. A handler of another program stays: the box is
    // off after loading whenever another program has the type, and a save can get here without
    // the user touching the box.
    association::RemoveOwnJarHandler(environment_.registry);
    return;
  }
  TRegistry classes(environment_.registry);
  classes.SetRootKey(RootKey::kClassesRoot);
  // Backup keeps the handler from before the program first took the type over: written once,
  // never overwritten (a key made just now has no default value, so it notes "").
  if (!classes.OpenKey(settings::kJarExtensionKey, /*create=*/false)) {
    classes.OpenKey(settings::kJarExtensionKey, /*create=*/true);
  }
  if (!classes.ValueExists(settings::kBackup)) {
    classes.WriteString(settings::kBackup, classes.ReadString(settings::kDefaultValue));
  }
  classes.WriteString(settings::kDefaultValue, settings::kProgId);
  classes.CloseKey();

  // A key that cannot be created shows up as the write error of its first value.
  classes.OpenKey(settings::kProgIdKey, /*create=*/true);
  classes.WriteString(settings::kDefaultValue, environment_.code_page.FromUtf8(settings::kFileTypeNameUtf8));
  classes.CloseKey();
  classes.OpenKey(settings::kDefaultIconKey, /*create=*/true);
  classes.WriteString(settings::kDefaultValue, association::IconText(environment_.program_path()));
  classes.CloseKey();
  classes.OpenKey(settings::kOpenCommandKey, /*create=*/true);
  classes.WriteString(settings::kDefaultValue, association::OpenCommand(environment_.program_path()));
  classes.CloseKey();
}

}  // namespace marbloom
