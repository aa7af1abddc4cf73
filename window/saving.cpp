// Applying and discarding the settings: OK and Apply check the chosen runtime's launcher, then
// write the runtime, the JAR table and the association; Cancel ends without writing.
#include <string>
#include <vector>

#include "settings/jar_list_update.h"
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

// JarList is brought to the table in place (settings/jar_list_update.h): the entries that
// changed are rewritten, those removed in the window go last, and an empty table leaves no
// JarList. Whatever ends the save half way, every entry is still there, old or new; the entries
// live on in the window's table too, and the next save that succeeds completes the rest. When
// loading could not list JarList, the entries it did not see stay.
void TForm1::SaveJarList() {
  std::vector<settings::JarListRow> rows;
  for (int i = 0; i < ComboBoxJarFile.ItemCount(); ++i) {
    // The key is named by the row's caption, which in-place editing of the table may have
    // changed; upper-cased, as the window stores every name.
    const ui::TListItem& row = JarListView.Item(i);
    rows.push_back({environment_.code_page.Upper(row.caption), row.sub_items});
  }
  TRegistry user(environment_.registry);
  settings::WriteJarListInPlace(user, rows, environment_.code_page,
                                FJarListUnread ? settings::Unlisted::kKeep : settings::Unlisted::kRemove);
}

// A registry error during the save ends the click and reaches the error box; the window stays
// open with everything the user entered.
void TForm1::ButtonOKClick(ui::TObject*) {
  if (!SaveSettings()) return;
  FClosedBySave = true;
  Services().application.Terminate();
}

void TForm1::ButtonAppClick(ui::TObject*) { SaveSettings(); }

// Ends without saving and without asking; unsaved edits are dropped.
void TForm1::ButtonCancelClick(ui::TObject*) { Services().application.Terminate(); }

}  // namespace marbloom
