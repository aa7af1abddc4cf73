// Applying and discarding the settings: OK and Apply check the chosen runtime's launcher, then
// write the runtime, the whole JAR table and the association; Cancel ends without writing.
#include <string>

#include "settings/key_removal.h"
#include "settings/registry_layout.h"
#include "window/Unit1.h"

namespace marbloom {

// The launcher is checked before anything is written, so a refused path leaves the registry
// as it was. A refused write raises and stops the save at that write: what was written before
// stays, and FModified and Apply keep their state, so the next save writes everything again.
bool TForm1::SaveSettings() {
  const bool runtime12 = RB_JDK12.Checked();
  ui::TEdit& launcher = runtime12 ? EditWhereJavaw : EditWhereJrew;
  const char* const first_name = runtime12 ? "JAVAW.EXE" : "JREW.EXE";
  const char* const second_name = runtime12 ? "JAVA.EXE" : "JRE.EXE";
  if (!IsRuntimeExecutable(launcher.Text(), first_name) && !IsRuntimeExecutable(launcher.Text(), second_name)) {
    PageControl1.SetActivePage(&TabSheet2);
    launcher.SetFocus();
    launcher.SetColor(ui::clGreen);
    Timer1.SetEnabled(true);  // gives the field its colour back
    return false;
  }
  // Taking the association away is done whole or not at all, so whether it may be is found out
  // before anything is written.
  if (FModified && !CheckBoxRelation.Checked() && !MayRemoveAssociation(association::Removal::kHandler)) {
    return false;
  }
  // Only the chosen runtime's path is stored; the other keeps what an earlier save stored.
  if (runtime12) {
    SaveJavawPath();
  } else {
    SaveJrewPath();
  }
  SavePermitJdk12();
  SaveJarList();
  SaveAssociation();
  FModified = false;
  ButtonApp.SetEnabled(false);
  return true;
}

// The first save creates the program's key (and its parent). A key that cannot be opened
// shows up as the write error of the value.
void TForm1::SaveJrewPath() {
  TRegistry user(environment_.registry);
  user.OpenKey(settings::kProgramKey, /*create=*/true);
  user.WriteString(settings::kJrewPath, EditWhereJrew.Text());
}

void TForm1::SaveJavawPath() {
  TRegistry user(environment_.registry);
  user.OpenKey(settings::kProgramKey, /*create=*/true);
  user.WriteString(settings::kJavawPath, EditWhereJavaw.Text());
}

void TForm1::SavePermitJdk12() {
  TRegistry user(environment_.registry);
  user.OpenKey(settings::kProgramKey, /*create=*/true);
  user.WriteString(settings::kPermitJdk12, RB_JDK12.Checked() ? settings::kFlagOn : settings::kFlagOff);
}

// JarList is written anew from the table, so entries removed in the window are gone and an
// empty table leaves no JarList. When the registry will not remove the old list, the save stops
// with the write error before anything is written: the entries then live on in the window's
// table (and whatever the partial delete left in the registry), and the next save that succeeds
// writes them all.
void TForm1::SaveJarList() {
  TRegistry user(environment_.registry);
  settings::RemoveKeyTree(user, settings::kJarListKey);
  // The key is named by the row's caption, which in-place editing of the table may have
  // changed; upper-cased, as the window stores every name.
  for (int i = 0; i < ComboBoxJarFile.ItemCount(); ++i) {
    const ui::TListItem& row = JarListView.Item(i);
    user.OpenKey(std::string(settings::kJarListKey) + "\\" + environment_.code_page.Upper(row.caption),
                 /*create=*/true);
    for (size_t position = 0; position < settings::kJarEntryValues.size(); ++position) {
      const std::string text = position < row.sub_items.size() ? row.sub_items[position] : std::string();
      user.WriteString(settings::kJarEntryValues[position].name, text);
    }
    user.CloseKey();
  }
}

// A registry error during the save ends the click and reaches the error box; the window stays
// open with everything the user entered.
void TForm1::ButtonOKClick(ui::TObject*) {
  if (SaveSettings()) Services().application.Terminate();
}

void TForm1::ButtonAppClick(ui::TObject*) { SaveSettings(); }

// Ends without saving and without asking; unsaved edits are dropped.
void TForm1::ButtonCancelClick(ui::TObject*) { Services().application.Terminate(); }

}  // namespace marbloom
