// TJavaForm: the small dialog in which the registration page sets the Java of the entry on
// screen: the JVM options (a check box and a field, like the arguments) and the Java that runs
// the JAR (the environment page's, one of the runtimes found on this machine, or a javaw.exe
// chosen with the file dialog).
//
// Like TForm1 it is a plain form of the UI model: TForm1 shows it with ShowModal (the binding
// makes it a dialog over the settings window), tests drive it through the same controls. It
// works on what it is given and reads nothing itself: the runtimes found, the launcher of the
// environment page, and a check of a chosen launcher.
//
// Control IDs are 1000 plus the member's position below; automation/settings_window_ids.h names
// them for the programs that drive the dialog from outside.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/ui/controls.h"
#include "window/java_runtimes.h"

namespace marbloom {

// The Java of one JAR entry as the window holds it while the entry is edited (the last three
// values of settings::kJarEntryValues).
struct JarJava {
  bool use_option = false;  // UseJavaOption
  std::string option;       // JavaOption; kept while the box is off, stored only while it is on
  std::string path;         // JavaPath: the JAR's own javaw.exe; "" for the environment page's
  bool operator==(const JarJava&) const = default;
};

// What the dialog is given.
struct TJavaFormEnvironment {
  const CodePage& code_page;
  // Whether a path names a launcher the JAR may be given: an existing, readable file called
  // javaw.exe or java.exe (the environment page's launcher check).
  std::function<bool(const std::string&)> accepts_launcher;
  // The launcher the environment page has chosen, shown for its choice ("" when none).
  std::string environment_launcher;
  // The runtimes of this machine, the highest first (FindJavaRuntimes).
  std::vector<JavaRuntime> runtimes;
  // The entry's JAR name, for the caption; "" while none is typed.
  std::string jar_name;
};

class TJavaForm final : public ui::TForm {
 public:
  // Lays the dialog out and shows `current` in it. When the entry's own launcher is gone (a
  // Java update removed its folder), the runtime of the same feature version that replaces it
  // (ReplacementRuntime) is offered first and chosen.
  TJavaForm(ui::FormServices services, TJavaFormEnvironment environment, const JarJava& current);

  // --- Components, in member order ---
  ui::TCheckBox CheckBoxUseJavaOption{this, "CheckBoxUseJavaOption", 1};
  ui::TEdit EditJavaOption{this, "EditJavaOption", 2};
  ui::TGroupBox GroupBoxJava{this, "GroupBoxJava", 3};
  ui::TRadioButton RB_EnvironmentJava{&GroupBoxJava, "RB_EnvironmentJava", 4};
  ui::TRadioButton RB_OwnJava{&GroupBoxJava, "RB_OwnJava", 5};
  ui::TComboBox ComboBoxJava{&GroupBoxJava, "ComboBoxJava", 6};  // the runtimes, then a chosen file
  ui::TButton ButtonRefJava{&GroupBoxJava, "ButtonRefJava", 7};
  ui::TEdit EditJavaPath{&GroupBoxJava, "EditJavaPath", 8};  // read-only: the chosen launcher's path
  ui::TButton ButtonOK{this, "ButtonOK", 9};
  ui::TButton ButtonCancel{this, "ButtonCancel", 10};
  ui::TOpenDialog OpenJava{this, "OpenJava", 11};
  ui::TTimer Timer1{this, "Timer1", 12};

  // The settings as the dialog shows them; what the entry takes after OK.
  JarJava Result() const;
  // The launcher of each item of ComboBoxJava, in item order.
  const std::vector<std::string>& ItemPaths() const { return item_paths_; }

  // Trims the options and checks both choices; a failing field turns green and takes the focus
  // (options asked for but empty; a launcher of its own that is not an existing javaw.exe or
  // java.exe, or none chosen: the list takes the focus, and its path field turns green with it).
  // True when none failed.
  bool ValidateJava();
  void CheckBoxUseJavaOptionClick(ui::TObject* Sender);
  void RB_JavaClick(ui::TObject* Sender);
  void ComboBoxJavaChange(ui::TObject* Sender);
  void ButtonRefJavaClick(ui::TObject* Sender);
  void ButtonOKClick(ui::TObject* Sender);
  void ButtonCancelClick(ui::TObject* Sender);
  void Timer1Timer(ui::TObject* Sender);

 private:
  // Selects the item of `path` (compared without regard to case), adding it as the chosen file
  // when no runtime has it; there is at most one such item, the last.
  void ChooseLauncher(const std::string& path);
  // The launcher of the selected item; "" when none is selected.
  std::string SelectedPath() const;
  // The path field shows the launcher that the choice on screen would run.
  void ShowChosenPath();

  TJavaFormEnvironment environment_;
  std::vector<std::string> item_paths_;
  bool has_chosen_file_ = false;
};

}  // namespace marbloom
