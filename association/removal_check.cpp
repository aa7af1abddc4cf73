// Whether the association may be taken away whole: each key of the program's opened for writing.
#include "association/removal_check.h"

#include <functional>
#include <memory>
#include <string>

#include "association/association.h"
#include "association/classes_tree.h"
#include "association/registration.h"
#include "platform/exception.h"
#include "settings/registry_layout.h"
#include "window/Unit1.h"

namespace marbloom::association {
namespace {

class Check {
 public:
  explicit Check(RegistryStore& store) : store_(store) {}

  // `path` (from the root, with its leading backslash) must be changed: it must open for
  // writing. `name` is what the removal's write error would name.
  // `may_stay`, asked only when a machine-wide key refuses for lack of access, tells whether
  // the removal may leave that key as it is.
  void Require(RootKey root, const std::string& path, const std::string& name,
               const std::function<bool()>& may_stay = nullptr) {
    std::unique_ptr<RegistryKeyHandle> key;
    const long result = store_.OpenKey(root, RegistryView::kDefault, path.substr(1), KeyAccess::kFull,
                                       /*create=*/false, &key);
    if (result == reg::kSuccess || result == reg::kFileNotFound) return;
    if (root == RootKey::kLocalMachine && result == reg::kAccessDenied) {
      if (may_stay && may_stay()) return;
      made_for_all_users_ = true;
      return;
    }
    throw ERegistryException(ERegistryException::Kind::kWriteFailed, name, result);
  }
  // A key that the removal deletes whole, when it is there.
  void RequireKey(RootKey root, const std::string& path, const std::string& name) {
    if (Exists(root, path)) Require(root, path, name);
  }
  bool Exists(RootKey root, const std::string& path) {
    TRegistry registry(store_);
    registry.SetRootKey(root);
    return registry.KeyExists(path);
  }
  RemovalCheck Result() const { return made_for_all_users_ ? RemovalCheck::kMadeForAllUsers : RemovalCheck::kMayRemove; }

 private:
  RegistryStore& store_;
  bool made_for_all_users_ = false;
};

// Whether the half's \.jar names the program. One that cannot be read is left to the removal,
// which reports it as it reads it.
bool NamesTheProgram(RegistryStore& store, const ClassesTree& half) {
  TRegistry classes(store);
  classes.SetRootKey(half.root);
  if (!classes.OpenKeyReadOnly(half.Path(settings::kJarExtensionKey))) return false;
  return classes.ReadTextIfReadable(settings::kDefaultValue) == settings::kProgId;
}

}  // namespace

RemovalCheck CheckRemoval(RegistryStore& store, Removal removal) {
  Check check(store);
  for (const ClassesTree& half : kClassesHalves) {
    const std::string jar = half.Path(settings::kJarExtensionKey);
    if (NamesTheProgram(store, half)) {
      // Turning the box off leaves a handler made for every user that another program's
      // per-user handler hides from this user; uninstall takes it away or refuses.
      const auto hidden = [&] { return removal == Removal::kHandler && UserHandlerIsAnotherPrograms(store); };
      check.Require(half.root, jar, settings::kDefaultValue, hidden);
    } else if (half.root == kUserClasses.root && UserJarKeyIsLeftOver(store)) {
      check.Require(half.root, jar, jar.substr(1));
    }
    if (removal == Removal::kEverything) {
      // Named as uninstall names it: machine-wide it removes the key through HKEY_CLASSES_ROOT.
      const std::string prog_id = half.Path(settings::kProgIdKey);
      check.RequireKey(half.root, prog_id, half.root == kUserClasses.root ? prog_id.substr(1) : settings::kProgId);
    }
  }
  if (removal == Removal::kEverything) {
    for (const RootKey root : {RootKey::kCurrentUser, RootKey::kLocalMachine}) {
      if (IsRegisteredIn(store, root)) {
        check.Require(root, settings::kRegisteredApplicationsKey, settings::kRegisteredApplicationName);
      }
      check.RequireKey(root, settings::kCapabilitiesKey, settings::kCapabilitiesPath);
    }
  }
  return check.Result();
}

}  // namespace marbloom::association

namespace marbloom {

bool TForm1::MayRemoveAssociation(association::Removal removal) {
  if (association::CheckRemoval(environment_.registry, removal) == association::RemovalCheck::kMayRemove) return true;
  const bool uninstall = removal == association::Removal::kEverything;
  const UiText made_for_all = UiText::Fixed("JAR ファイルの関連付けは、このパソコンのすべてのユーザー用に作られています。\n");
  const UiText what_to_do =
      uninstall ? UiText::Fixed("アンインストールするには、Marbloom.exe を右クリックして「管理者として実行」で起動し、"
                                "やり直してください。\n何も削除していません。")
                : UiText::Fixed("関連付けを外すには、Marbloom.exe を右クリックして「管理者として実行」で起動し、"
                                "やり直してください。\n関連付けを残してほかの設定を保存するときは、"
                                "「JARファイルをMarbloomに関連付けする」にチェックを入れ直してください。");
  ShowMessageBox(made_for_all + what_to_do, UiText::Fixed(uninstall ? "アンインストール" : "Marbloom"),
                 ui::kMbOk | ui::kMbIconWarning);
  return false;
}

}  // namespace marbloom
