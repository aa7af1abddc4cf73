// The registration page's editor of the JAR table: checking the entry fields, adding or
// updating an entry after a confirmation that previews its command line, showing a picked
// entry, removing one or clearing the fields, and choosing classpath files. All of it works on
// the table in memory; nothing reaches the registry before OK or Apply (saving.cpp).
#include <array>
#include <string>
#include <vector>

#include "platform/ansi_text.h"
#include "settings/registry_layout.h"
#include "window/Unit1.h"
#include "window/jar_entry_text.h"

namespace marbloom {
namespace {

constexpr char kRegistrationCaption[] = "アプリケーション登録";

const char* Flag(bool on) { return on ? settings::kFlagOn : settings::kFlagOff; }

// The eight sub-items of a row from the entry fields. A text stands beside its flag only when
// the flag is on; the class name is kept in every mode, the manifest mark whether its box shows
// or not.
std::array<std::string, 8> EntryFromFields(const TForm1& form) {
  const bool classpath = form.CheckBoxOtherClasspath.Checked();
  const bool package = form.CheckBoxUsePackage.Checked();
  const bool option = form.CheckBoxUseOption.Checked();
  return {Flag(classpath),
          classpath ? form.EditClasspath.Text() : std::string(),
          Flag(package),
          package ? form.EditPackageName.Text() : std::string(),
          form.EditClassName.Text(),
          Flag(option),
          option ? form.EditPath.Text() : std::string(),
          Flag(form.CBUseManifest.Checked())};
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
  // classpath, which the real command line does not.
  const bool runtime12 = RB_JDK12.Checked();
  const std::string launcher = runtime12 ? "javaw.exe" : "jrew.exe";
  const std::string jar_reference = "(fullpath)\\" + JarListView.Item(index).caption;
  const std::string arguments = CheckBoxUseOption.Checked() ? " " + EditPath.Text() : std::string();
  if (runtime12 && CBUseManifest.Checked()) {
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
  std::array<std::string, 8> entry = EntryFromFields(*this);
  for (int position = 0; position < 8; ++position) {
    JarListView.SetSubItem(index, position, std::move(entry[static_cast<size_t>(position)]));
  }
  ButtonApp.SetEnabled(true);
  return true;
}

void TForm1::ButtonSetConfigClick(ui::TObject*) {
  if (!ValidateEntry()) {
    Timer1.SetEnabled(true);  // gives the marked fields their colour back
    return;
  }
  const CodePage& code_page = environment_.code_page;
  const std::string name = code_page.Upper(ComboBoxJarFile.Text());
  const std::vector<std::string>& items = ComboBoxJarFile.Items();
  int found = -1;
  for (int i = 0; i < static_cast<int>(items.size()) && found < 0; ++i) {
    if (code_page.Upper(items[static_cast<size_t>(i)]) == name) found = i;
  }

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
// fields). A flag is on only when it is exactly "1".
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
}

// The chosen files, in the dialog's order, replace the classpath, separated by ";".
void TForm1::ButtonRefClasspathClick(ui::TObject*) {
  OpenClasspath.Filter = UiText::Fixed("JAR/ZIPファイル|*.zip;*.jar");
  if (!OpenClasspath.Execute()) return;
  EditClasspath.SetText(ClasspathFromChosenFiles(OpenClasspath.Files()));
}

}  // namespace marbloom
