// Uninstall: removing everything the program stored in the registry, then ending the program.
// No file is deleted, and the window's unsaved edits are dropped, not saved.
#include "association/association.h"
#include "association/registration.h"
#include "platform/exception.h"
#include "settings/key_removal.h"
#include "settings/registry_layout.h"
#include "window/Unit1.h"

namespace marbloom {

// What stays: HKEY_CURRENT_USER\Software\Ostrivel, the machine-wide .jar key itself with its
// Backup and its OpenWithProgids key (less the program's entry), and a .jar handler of another
// program. The handler noted in Backup is not put back. The association goes from both halves of
// HKEY_CLASSES_ROOT (a save without elevation writes the per-user one, whose .jar key goes too
// when nothing of another program's is left in it), the registered application from both hives.
void TForm1::ButtonUninstallClick(ui::TObject*) {
  const UiText caption = UiText::Fixed("アンインストール");
  // No is the default button: Enter alone must not remove everything.
  if (ShowMessageBox(UiText::Fixed("レジストリを削除して終了します\nよろしいですか？"), caption,
                     ui::kMbYesNo | ui::kMbDefButton2) != ui::kIdYes) {
    return;
  }
  // Nothing is removed unless all of it may be: an association made for every user needs an
  // administrator, and the user's own settings stay until then.
  if (!MayRemoveAssociation(association::Removal::kEverything)) return;
  // A key the registry will not delete, or a .jar handler of ours it will not remove, raises and
  // ends uninstall here, in the error box; the window stays open and nothing is reported as
  // removed.
  // The per-user Capabilities key lies in the program's key: the listing that names it goes
  // first (association/registration.h).
  association::AssociationWrites listing;
  try {
    association::RemoveListing(environment_.registry, RootKey::kCurrentUser, listing);
    TRegistry user(environment_.registry);
    settings::RemoveKeyTree(user, settings::kProgramKey);
  } catch (const Exception&) {
    listing.TellShell(environment_.shell);
    throw;
  }
  association::RemoveAssociation(environment_.registry, environment_.shell, listing);
  ShowMessageBox(UiText::Fixed("レジストリを削除しました\nMarbloomを終了します"), caption, ui::kMbOk);
  Services().application.Terminate();
}

}  // namespace marbloom
