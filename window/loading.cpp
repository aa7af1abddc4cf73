// Filling the window from the registry when it is created, and its state when first shown:
// the page, the association box, the runtime (runtime_discovery.cpp), the JAR table, and the
// unregistered JAR the window was opened for, with manifest mode when its manifest allows.
#include <optional>
#include <string>
#include <vector>

#include "association/classes_tree.h"
#include "settings/registry_layout.h"
#include "window/Unit1.h"
#include "window/jar_manifest.h"
#include "window/read_errors.h"

namespace marbloom {

// A registry error that loading met is raised after everything else has loaded; it reaches the
// error box as the creation's error (TForm::NotifyCreated), and the window opens all the same.
void TForm1::FormCreate(ui::TObject*) {
  SetWidth(306);  // leaves the JAR table beyond the right edge; the height stays as laid out
  SetCaption(UiText::Fixed("Marbloom"));
  Image1.SetHint(UiText::Fixed("Marbloom") + UiText::Fixed(" ") + UiText::Fixed("Ver.1.08"));
  FModified = false;
  LoadSettings();
}

// Loading writes nothing: every key is opened for reading only, so a key that vanished is not
// made again and keys a standard user may not write (HKEY_CLASSES_ROOT\.jar of the machine)
// still count as present. A value that fails to read counts as missing and loading goes on;
// the first such error is raised at the end.
void TForm1::LoadSettings() {
  ReadErrors errors;
  TRegistry user(environment_.registry);

  if (IsFirstRun()) {
    // The first save associates JAR files unless the user unchecks the box.
    PageControl1.SetActivePage(&TabSheet2);
    CheckBoxRelation.SetChecked(true);
    FModified = true;
  } else {
    PageControl1.SetActivePage(&TabSheet1);
    // The handler in either half of HKEY_CLASSES_ROOT: a save without elevation writes the
    // per-user half, which Wine's HKEY_CLASSES_ROOT does not show.
    std::optional<std::string> handler;
    try {
      handler = association::JarHandler(environment_.registry);
    } catch (const ERegistryException& error) {
      errors.Keep(error);
    }
    CheckBoxRelation.SetChecked(handler == settings::kProgId);
  }

  try {
    DiscoverRuntimes();
  } catch (const ERegistryException& error) {
    errors.Keep(error);
  }

  // The JAR names as the registry stores and enumerates them: no upper-casing, no sorting.
  // A list that exists but does not open, or whose listing is refused, is not an empty list:
  // the save would take every name it did not see for an entry the user removed. The names seen
  // become rows, the error is shown, and no save of this window removes an entry.
  std::vector<std::string> names;
  if (user.OpenKeyReadOnly(settings::kJarListKey)) {
    FJarListUnread = !user.GetKeyNames(&names);
  } else {
    FJarListUnread = user.KeyExists(settings::kJarListKey);
  }
  user.CloseKey();
  if (FJarListUnread) {
    errors.Keep(ERegistryException(ERegistryException::Kind::kReadFailed, settings::kJarListKey + 1));
  }
  ComboBoxJarFile.SetItems(std::move(names));

  // One complete row per combo item, whatever the registry holds: a JAR key that vanished or
  // does not open gives a row of defaults.
  JarListView.ClearItems();
  for (int i = 0; i < ComboBoxJarFile.ItemCount(); ++i) {
    const std::string& jar_name = ComboBoxJarFile.Items()[static_cast<size_t>(i)];
    const int row = JarListView.AddItem();
    JarListView.SetItemCaption(row, jar_name);
    const bool opened = user.OpenKeyReadOnly(std::string(settings::kJarListKey) + "\\" + jar_name);
    for (const settings::JarEntryValue& value : settings::kJarEntryValues) {
      std::optional<std::string> text;
      if (opened) text = errors.ReadExisting(user, value.name);
      JarListView.AddSubItem(row, text ? *text : std::string(value.default_text));
    }
    user.CloseKey();
  }

  ClearEntryFields();
  ComboBoxJarFile.SetItemIndex(-1);
  UpdateDefaultAppStatus();
  errors.RaiseFirst();
}

bool TForm1::IsFirstRun() {
  TRegistry user(environment_.registry);
  return !user.OpenKeyReadOnly(settings::kProgramKey);
}

// The entry point hands over the name of an unregistered JAR: it is offered for registering,
// upper-cased as the window stores names, with the fields at their defaults. The list is not
// searched, so nothing is selected even when a registered name matches.
// After a launcher that did not start, the window opens where its box sent the user: the
// environment page with the launcher's field, or, for the JAR's own Java, that JAR's entry
// picked from the list, with the focus on the button of its Java (a name no longer in the list
// is offered as an unregistered one).
void TForm1::FormShow(ui::TObject*) {
  ButtonApp.SetEnabled(false);
  if (FInitialView == TInitialView::ivEnvironment) {
    PageControl1.SetActivePage(&TabSheet2);
    (RB_JDK12.Checked() ? EditWhereJavaw : EditWhereJrew).SetFocus();
  }
  if (FInitialJarName.empty()) return;
  ComboBoxJarFile.SetItemIndex(-1);
  ClearEntryFields();
  const int entry = FInitialView == TInitialView::ivJarEntry ? FindJarItem(FInitialJarName) : -1;
  if (entry < 0) {
    ComboBoxJarFile.SetText(environment_.code_page.Upper(FInitialJarName));
    OfferManifestMode();
    return;
  }
  PageControl1.SetActivePage(&TabSheet1);
  ComboBoxJarFile.SetItemIndex(entry);
  ShowJarEntry(entry);
  ButtonJava.SetFocus();
}

// Almost every JAR of today names its main class in its manifest; registering one then takes
// no more than the add button. Only runtime 1.2 starts a JAR by its manifest (the -jar form).
// A JAR that cannot be read, or names no main class, leaves the box as it was.
void TForm1::OfferManifestMode() {
  if (FInitialJarPath.empty() || !RB_JDK12.Checked()) return;
  if (JarMainClass(environment_.file_reader, FInitialJarPath)) CBUseManifest.SetChecked(true);
}

}  // namespace marbloom
