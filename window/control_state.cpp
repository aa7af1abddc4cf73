// Keeping the window's controls consistent: the modified mark, the entry fields and their
// dependent controls, the runtime group's two states, manifest mode, the highlight timer, the
// default button per page.
#include "window/Unit1.h"

namespace marbloom {
namespace {

// A field that can be edited shows the window colour, a disabled one the button face.
void SetFieldUsable(ui::TControl& field, bool usable) {
  field.SetEnabled(usable);
  field.SetColor(usable ? ui::clWindow : ui::clBtnFace);
}

}  // namespace

void TForm1::MarkModified() {
  FModified = true;
  ButtonApp.SetEnabled(true);
}

// The check boxes are set last of their group and from code, so their handlers bring the
// dependent fields in line; a box already in its default state runs nothing. The entry's Java
// goes back to the environment page's, without JVM options.
void TForm1::ClearEntryFields() {
  ComboBoxJarFile.SetText("");  // the selection is the caller's business
  EditClassName.SetText("");
  CheckBoxUsePackage.SetChecked(true);
  EditPackageName.SetText("");
  CheckBoxOtherClasspath.SetChecked(false);
  EditClasspath.SetText("");
  CheckBoxUseOption.SetChecked(false);
  EditPath.SetText("");
  CBUseManifest.SetChecked(false);
  SetEntryJava({});
}

// Neither runtime state touches the radio buttons, the path texts or whether CBUseManifest is
// checked: a manifest entry keeps its mark while the 1.1 runtime hides the box. An entry with a
// Java of its own keeps the box under 1.1 as well: that Java is always one of today.
void TForm1::EnableJdk11Controls() {
  LabelJDK11.SetEnabled(true);
  SetFieldUsable(EditWhereJrew, true);
  ButtonRefJrew.SetEnabled(true);
  LabelJDK12.SetEnabled(false);
  LabelJavaRuntime.SetEnabled(false);
  SetFieldUsable(EditWhereJavaw, false);
  ButtonRefJavaw.SetEnabled(false);
  CBUseManifest.SetVisible(!FEntryJava.path.empty());
}

void TForm1::EnableJdk12Controls() {
  LabelJDK11.SetEnabled(false);
  SetFieldUsable(EditWhereJrew, false);
  ButtonRefJrew.SetEnabled(false);
  LabelJDK12.SetEnabled(true);
  LabelJavaRuntime.SetEnabled(true);
  SetFieldUsable(EditWhereJavaw, true);
  ButtonRefJavaw.SetEnabled(true);
  CBUseManifest.SetVisible(true);
}

// Manifest mode needs the box visible (runtime 1.2) as well as checked; the JAR name, the
// manifest box and the arguments stay in view in every mode.
void TForm1::UpdateManifestControls() {
  const bool manifest_mode = CBUseManifest.Visible() && CBUseManifest.Checked();
  ui::TControl* const class_controls[] = {&Label5,          &EditClassName,          &CheckBoxUsePackage,
                                          &EditPackageName, &CheckBoxOtherClasspath, &EditClasspath,
                                          &ButtonRefClasspath};
  for (ui::TControl* control : class_controls) {
    control->SetVisible(!manifest_mode);
  }
}

void TForm1::CheckBoxUsePackageClick(ui::TObject*) {
  SetFieldUsable(EditPackageName, CheckBoxUsePackage.Checked());
}

void TForm1::CheckBoxOtherClasspathClick(ui::TObject*) {
  ButtonRefClasspath.SetEnabled(CheckBoxOtherClasspath.Checked());
  SetFieldUsable(EditClasspath, CheckBoxOtherClasspath.Checked());
}

void TForm1::CheckBoxUseOptionClick(ui::TObject*) {
  SetFieldUsable(EditPath, CheckBoxUseOption.Checked());
}

// The manifest box belongs to the entry being edited, not to the runtime settings: it does not
// mark the window modified.
void TForm1::CBUseManifestClick(ui::TObject*) { UpdateManifestControls(); }

// The association is written at the next save, which applies it only while FModified is set.
void TForm1::CheckBoxRelationClick(ui::TObject*) { MarkModified(); }

// Ends the green highlight of rejected fields. Only fields that can be edited go back to the
// window colour; a disabled one keeps its button face (unchecking a box while its field was
// green has greyed it already).
void TForm1::Timer1Timer(ui::TObject*) {
  Timer1.SetEnabled(false);
  if (RB_JDK11.Checked()) EditWhereJrew.SetColor(ui::clWindow);
  if (RB_JDK12.Checked()) EditWhereJavaw.SetColor(ui::clWindow);
  ComboBoxJarFile.SetColor(ui::clWindow);
  EditClassName.SetColor(ui::clWindow);
  if (CheckBoxUsePackage.Checked()) EditPackageName.SetColor(ui::clWindow);
  if (CheckBoxOtherClasspath.Checked()) EditClasspath.SetColor(ui::clWindow);
  if (CheckBoxUseOption.Checked()) EditPath.SetColor(ui::clWindow);
}

// Enter adds the entry on the registration page and confirms the window elsewhere. The focus
// goes to OK, so the first Enter after a switch presses OK until the user moves into a field.
// The environment page says anew what opens JAR files: the user may have chosen in Windows's
// settings meanwhile.
void TForm1::PageControl1Change(ui::TObject*) {
  const bool registration_page = PageControl1.ActivePage() == &TabSheet1;
  if (registration_page) {
    ButtonOK.SetDefault(false);
    ButtonSetConfig.SetDefault(true);
  } else {
    ButtonSetConfig.SetDefault(false);
    ButtonOK.SetDefault(true);
  }
  ButtonOK.SetFocus();
  if (PageControl1.ActivePage() == &TabSheet2) UpdateDefaultAppStatus();
}

}  // namespace marbloom
