// The registration page's editor of the JAR table: checking the entry fields, adding or
// updating an entry after a confirmation that previews its command line, showing a picked
// entry, removing one or clearing the fields, and choosing classpath files. All of it works on
// the table in memory; nothing reaches the registry before OK or Apply (saving.cpp).
#include <array>
#include <string>
#include <vector>

#include "launcher/launch.h"
#include "platform/ansi_text.h"
#include "settings/registry_layout.h"
#include "window/Unit1.h"
#include "window/jar_entry_text.h"

namespace marbloom {
namespace {

constexpr char kRegistrationCaption[] = "アプリケーション登録";

const char* Flag(bool on) { return on ? settings::kFlagOn : settings::kFlagOff; }

// The sub-items of a row from the entry fields and the entry's Java. A text stands beside its
// flag only when the flag is on; the class name is kept in every mode, the manifest mark whether
// its box shows or not.
std::array<std::string, settings::kJarEntryValues.size()> EntryFromFields(const TForm1& form) {
  const bool classpath = form.CheckBoxOtherClasspath.Checked();
  const bool package = form.CheckBoxUsePackage.Checked();
  const bool option = form.CheckBoxUseOption.Checked();
  const JarJava& java = form.FEntryJava;
  return {Flag(classpath),
          classpath ? form.EditClasspath.Text() : std::string(),
          Flag(package),
          package ? form.EditPackageName.Text() : std::string(),
          form.EditClassName.Text(),
          Flag(option),
          option ? form.EditPath.Text() : std::string(),
          Flag(form.CBUseManifest.Checked()),
          Flag(java.use_option),
          java.use_option ? java.option : std::string(),
          java.path};
}

// Asks whether the entry may be written into row `index`, showing its name upper-cased, the
// action and the command it will produce. True on OK.
bool ConfirmEntry(TForm1& form, int index, const char* action, const CodePage& code_page) {
  const std::string& name = form.ComboBoxJarFile.Items()[static_cast<size_t>(index)];
  const UiText message = UiText::Data(code_page.Upper(name)) + UiText::Fixed(action) + UiText::Fixed("\n\n") +
                         UiText::Data(form.BuildCommandPreview(index));
  return form.ShowMessageBox(message, UiText::Fixed(kRegistrationCaption), ui::kMbOkCancel) == ui::kIdOk;
}

const std::string& SubItem(const ui::TListItem& row, size_t position) {
  static const std::string kNone;
  return position < row.sub_items.size() ? row.sub_items[position] : kNone;
}

}  // namespace

bool TForm1::ValidateEntry() {
  bool valid = true;
  const auto mark = [&valid](ui::TControl& field) {
    field.SetFocus();
    field.SetColor(ui::clGreen);
    valid = false;
  };
  const auto trimmed = [](ui::TEdit& field) {
    field.SetText(Trim(field.Text()));
    return field.Text();
  };

  // The arguments are trimmed also when they are not used, so they are stored empty.
  if (trimmed(EditPath).empty() && CheckBoxUseOption.Checked()) mark(EditPath);
  // The manifest names the main class and the classpath; under runtime 1.1 the box is hidden
  // but a checked one still spares these fields.
  if (!CBUseManifest.Checked()) {
    if (trimmed(EditClasspath).empty() && CheckBoxOtherClasspath.Checked()) mark(EditClasspath);
    if (trimmed(EditPackageName).empty() && CheckBoxUsePackage.Checked()) mark(EditPackageName);
    if (trimmed(EditClassName).empty()) mark(EditClassName);
  }
  ComboBoxJarFile.SetText(Trim(ComboBoxJarFile.Text()));
  if (!IsAcceptableJarName(ComboBoxJarFile.Text(), environment_.code_page)) mark(ComboBoxJarFile);
  return valid;
}

std::string TForm1::BuildCommandPreview(int index) {
  // The preview names the launcher by the radio button's bare file name, shows a placeholder
  // for the JAR's folder and follows the fields on screen (the new row of an add has no
  // sub-items yet). It also keeps the blank before a packaged class and a ";" before an empty
  // classpath, which the real command line does not. A JAR with a Java of its own names that
  // launcher by its full path, as the launch does, and with it the manifest form under either
  // runtime; the JVM options stand where the launch puts them.
  const bool runtime12 = RB_JDK12.Checked();
  const bool own_java = !FEntryJava.path.empty();
  const std::string launcher = (own_java ? LauncherPiece(FEntryJava.path) : runtime12 ? "javaw.exe" : "jrew.exe") +
                               JavaOptionsPiece(FEntryJava.use_option ? FEntryJava.option : std::string(),
                                                environment_.code_page);
  const std::string jar_reference = "(fullpath)\\" + JarListView.Item(index).caption;
  const std::string arguments = CheckBoxUseOption.Checked() ? " " + EditPath.Text() : std::string();
  if ((runtime12 || own_java) && CBUseManifest.Checked()) {
    return launcher + " -jar" + " \"" + jar_reference + "\"" + arguments;
  }
  const std::string classpath = CheckBoxOtherClasspath.Checked() ? ";" + EditClasspath.Text() : std::string();
  const std::string package = CheckBoxUsePackage.Checked() ? EditPackageName.Text() + "." : std::string();
  return launcher + " -cp \"" + jar_reference + classpath + "\" " + package + EditClassName.Text() + arguments;
}

bool TForm1::AddJarEntry(int index) {
  if (!ConfirmEntry(*this, index, "をリストに追加します", environment_.code_page)) return false;
  for (std::string& text : EntryFromFields(*this)) JarListView.AddSubItem(index, std::move(text));
  // Only the association's re-application waits for FModified; the table is saved whole anyway.
  ButtonApp.SetEnabled(true);
  return true;
}

bool TForm1::UpdateJarEntry(int index) {
  if (!ConfirmEntry(*this, index, "の内容を更新します", environment_.code_page)) return false;
  // The row keeps its name, also when the user typed it in another letter case.
  auto entry = EntryFromFields(*this);
  for (size_t position = 0; position < entry.size(); ++position) {
    JarListView.SetSubItem(index, static_cast<int>(position), std::move(entry[position]));
  }
  ButtonApp.SetEnabled(true);
  return true;
}

void TForm1::ButtonSetConfigClick(ui::TObject*) {
  if (!ValidateEntry()) {
    Timer1.SetEnabled(true);  // gives the marked fields their colour back
    return;
  }
  const std::string name = environment_.code_page.Upper(ComboBoxJarFile.Text());
  const int found = FindJarItem(name);
  if (found >= 0) {
    // Selecting from code raises no change event, so the fields keep what the user entered;
    // after a cancel the entry stays selected, ready for removal.
    ComboBoxJarFile.SetItemIndex(found);
    if (UpdateJarEntry(found)) {
      ClearEntryFields();
      ComboBoxJarFile.SetItemIndex(-1);
    }
    return;
  }
  // A new row and its combo item are appended together, and taken back together on cancel.
  const int row = JarListView.AddItem();
  JarListView.SetItemCaption(row, name);
  ComboBoxJarFile.AddItem(name);
  if (AddJarEntry(row)) {
    ClearEntryFields();
    ComboBoxJarFile.SetItemIndex(-1);
  } else {
    JarListView.DeleteItem(row);
    ComboBoxJarFile.DeleteItem(row);
  }
}

int TForm1::FindJarItem(const std::string& name) const {
  const CodePage& code_page = environment_.code_page;
  const std::string wanted = code_page.Upper(name);
  const std::vector<std::string>& items = ComboBoxJarFile.Items();
  for (size_t i = 0; i < items.size(); ++i) {
    if (code_page.Upper(items[i]) == wanted) return static_cast<int>(i);
  }
  return -1;
}

// Whether there is an entry to remove is decided by the selection, not by the typed text.
void TForm1::ButtonClearConfigClick(ui::TObject*) {
  const int selected = ComboBoxJarFile.ItemIndex();
  const UiText caption = UiText::Fixed(kRegistrationCaption);
  if (selected == -1) {
    if (ShowMessageBox(UiText::Fixed("各項目をクリアします"), caption, ui::kMbOkCancel) == ui::kIdOk) {
      ClearEntryFields();
    }
    return;
  }
  // The confirmation names the entry that goes: the user may have typed another name over the
  // selected one, and typing keeps the selection.
  const std::string& name = ComboBoxJarFile.Items()[static_cast<size_t>(selected)];
  if (ShowMessageBox(UiText::Data(name) + UiText::Fixed("を削除します"), caption, ui::kMbOkCancel) != ui::kIdOk) {
    return;
  }
  JarListView.DeleteItem(selected);
  ComboBoxJarFile.DeleteItem(selected);
  ClearEntryFields();
  ComboBoxJarFile.SetItemIndex(-1);
  ButtonApp.SetEnabled(true);
}

void TForm1::ComboBoxJarFileChange(ui::TObject*) {
  const int selected = ComboBoxJarFile.ItemIndex();
  if (selected != -1) ShowJarEntry(selected);
}

// Each check box is set before its field, and only a change of state runs its click handler,
// which enables and colours the field (and, for the manifest box, shows or hides the class
// fields). A flag is on only when it is exactly "1". The entry's Java comes last: it decides
// whether the manifest box shows under runtime 1.1.
void TForm1::ShowJarEntry(int index) {
  const ui::TListItem row = JarListView.Item(index);
  const auto show = [&](ui::TCheckBox& box, size_t flag, ui::TEdit& field) {
    const bool on = settings::IsFlagOn(SubItem(row, flag));
    box.SetChecked(on);
    field.SetText(on ? SubItem(row, flag + 1) : std::string());
  };
  show(CheckBoxOtherClasspath, 0, EditClasspath);
  show(CheckBoxUsePackage, 2, EditPackageName);
  EditClassName.SetText(SubItem(row, 4));
  show(CheckBoxUseOption, 5, EditPath);
  CBUseManifest.SetChecked(settings::IsFlagOn(SubItem(row, 7)));
  const bool java_options = settings::IsFlagOn(SubItem(row, settings::kUseJavaOptionItem));
  SetEntryJava({java_options, java_options ? SubItem(row, settings::kJavaOptionItem) : std::string(),
                SubItem(row, settings::kJavaPathItem)});
}

// The chosen files, in the dialog's order, replace the classpath, separated by ";".
void TForm1::ButtonRefClasspathClick(ui::TObject*) {
  OpenClasspath.Filter = UiText::Fixed("JAR/ZIPファイル|*.zip;*.jar");
  if (!OpenClasspath.Execute()) return;
  EditClasspath.SetText(ClasspathFromChosenFiles(OpenClasspath.Files()));
}

}  // namespace marbloom
