// TForm1: the settings window's logic, on the headless control model of platform/ui/.
//
// The class holds the window's controls as members, in a fixed order, and the behaviour as
// methods and event handlers. Nothing here calls Win32: the binding (platform/win32/ui/) shows
// the form and feeds the user's actions back through the controls' User... methods, and tests
// drive the same methods. The implementation is split by concern:
//   form_layout.cpp       the constructor: every control's place, texts and initial state
//   control_state.cpp     enabling, showing and colouring controls; page change
//   runtime_discovery.cpp finding the Java launchers, choosing the runtime, browsing for it
//   java_runtimes.h       the inventory of this machine's Java runtimes, for runtime 1.2
//   loading.cpp           filling the window from the registry when it is created and shown
//   read_errors.h         loading reads on past a value it cannot read, and reports it after
//   editing.cpp           the JAR table's editor: checking, adding, updating, showing, removing
//   entry_java.cpp        the Java of the entry on screen: its dialog (java_form.h), and what
//                         it changes on the page
//   saving.cpp            OK, Apply and Cancel: writing the runtime and the JAR table back
//   association/          the .jar association (association.cpp) and uninstall (uninstall.cpp),
//                         the check before it is taken away (removal_check.cpp), what opens JAR
//                         files now and the way to Default apps (default_apps_page.cpp)
//
// Control IDs are 1000 plus the member's position below (the binding and automation find
// controls by them, so the order never changes); automation/settings_window_ids.h names them for
// the programs that drive the window from outside.
//
// The JAR table: row i of JarListView (caption = JAR name, sub-items 0-10 = the eleven values of
// settings::kJarEntryValues) belongs to item i of ComboBoxJarFile; both lists always have the
// same length and order, and every row has all eleven sub-items.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "association/classes_tree.h"
#include "association/default_app.h"
#include "association/removal_check.h"
#include "platform/code_page.h"
#include "platform/default_apps.h"
#include "platform/environment.h"
#include "platform/file_reader.h"
#include "platform/registry.h"
#include "platform/shell_notifications.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"
#include "window/java_form.h"
#include "window/java_runtimes.h"

namespace marbloom {

// What the window needs from outside.
struct TForm1Environment {
  ui::FormServices ui;          // message boxes, file dialogs, application (Terminate, ShowException, ShowHelp)
  RegistryStore& registry;      // each routine makes its own TRegistry on it
  const CodePage& code_page;    // ANSI code page: upper-casing, double-byte awareness
  ui::FileProbe& files;         // IsRuntimeExecutable's open for reading
  std::function<std::string()> program_path;  // the running program's full path
  ShellNotifications& shell;    // told when a save or uninstall changed the association
  EnvironmentVariables& variables;  // JAVA_HOME and PATH, where a Java runtime may be found
  FileReader& file_reader;      // parts of files: a runtime's release file and PE header, a JAR
  DefaultApps& default_apps;    // the shell's word on what opens JAR files; Windows's settings page
};

// The drive and folder of `path`, trimmed, without a trailing backslash separator (a trailing
// forward slash stays): C:\jdk\bin\jrew.exe gives C:\jdk\bin, C:\jrew.exe gives C:, jrew.exe
// gives "". Double-byte aware: the second byte 0x5C of a double-byte character is never taken
// for a separator.
std::string ExtractDirectory(std::string_view path, const CodePage& code_page);

class TForm1 final : public ui::TForm {
 public:
  // Lays the window out, wires its handlers and loads the settings (FormCreate, as the form's
  // OnCreate). A registry error met while loading is shown in the error box once loading is
  // done; the window opens all the same.
  explicit TForm1(TForm1Environment environment);
  ~TForm1() override;

  // --- Components, in member order (see the ID table above) ---
  ui::TListView JarListView{this, "JarListView", 1};
  ui::TButton ButtonOK{this, "ButtonOK", 2};
  ui::TOpenDialog OpenJrew{this, "OpenJrew", 3};
  ui::TTimer Timer1{this, "Timer1", 4};
  ui::TPageControl PageControl1{this, "PageControl1", 5};
  ui::TTabSheet TabSheet1{&PageControl1, "TabSheet1", 6};
  ui::TTabSheet TabSheet2{&PageControl1, "TabSheet2", 7};
  ui::TComboBox ComboBoxJarFile{&TabSheet1, "ComboBoxJarFile", 8};
  ui::TLabel Label3{&TabSheet1, "Label3", 9};
  ui::TEdit EditClassName{&TabSheet1, "EditClassName", 10};
  ui::TLabel Label5{&TabSheet1, "Label5", 11};
  ui::TCheckBox CheckBoxUsePackage{&TabSheet1, "CheckBoxUsePackage", 12};
  ui::TEdit EditPackageName{&TabSheet1, "EditPackageName", 13};
  ui::TCheckBox CheckBoxOtherClasspath{&TabSheet1, "CheckBoxOtherClasspath", 14};
  ui::TEdit EditClasspath{&TabSheet1, "EditClasspath", 15};
  ui::TButton ButtonRefClasspath{&TabSheet1, "ButtonRefClasspath", 16};
  ui::TCheckBox CheckBoxUseOption{&TabSheet1, "CheckBoxUseOption", 17};
  ui::TEdit EditPath{&TabSheet1, "EditPath", 18};  // the program's arguments
  ui::TBevel Bevel1{&TabSheet1, "Bevel1", 19};
  ui::TButton ButtonSetConfig{&TabSheet1, "ButtonSetConfig", 20};
  ui::TButton ButtonClearConfig{&TabSheet1, "ButtonClearConfig", 21};
  ui::TCheckBox CheckBoxRelation{&TabSheet2, "CheckBoxRelation", 22};
  ui::TButton ButtonCancel{this, "ButtonCancel", 23};
  ui::TButton ButtonApp{this, "ButtonApp", 24};
  ui::TGroupBox GroupBoxJDK{&TabSheet2, "GroupBoxJDK", 25};
  ui::TLabel LabelJDK11{&GroupBoxJDK, "LabelJDK11", 26};
  ui::TEdit EditWhereJrew{&GroupBoxJDK, "EditWhereJrew", 27};
  ui::TButton ButtonRefJrew{&GroupBoxJDK, "ButtonRefJrew", 28};
  ui::TOpenDialog OpenJavaw{this, "OpenJavaw", 29};
  ui::TOpenDialog OpenClasspath{this, "OpenClasspath", 30};
  ui::TButton ButtonUninstall{&TabSheet2, "ButtonUninstall", 31};
  ui::TBevel Bevel2{&TabSheet2, "Bevel2", 32};
  ui::TImage Image1{this, "Image1", 33, /*icon_resource=*/1};
  ui::TLabel LabelJDK12{&GroupBoxJDK, "LabelJDK12", 34};
  ui::TEdit EditWhereJavaw{&GroupBoxJDK, "EditWhereJavaw", 35};
  ui::TButton ButtonRefJavaw{&GroupBoxJDK, "ButtonRefJavaw", 36};
  ui::TRadioButton RB_JDK11{&GroupBoxJDK, "RB_JDK11", 37};
  ui::TRadioButton RB_JDK12{&GroupBoxJDK, "RB_JDK12", 38};
  ui::TCheckBox CBUseManifest{&TabSheet1, "CBUseManifest", 39};
  ui::TButton ButtonJava{&TabSheet1, "ButtonJava", 40};  // the entry's Java and JVM options
  // Below the 1.2 path: which runtime of the inventory it names, and whether discovery replaced
  // a saved launcher that was gone.
  ui::TLabel LabelJavaRuntime{&GroupBoxJDK, "LabelJavaRuntime", 41};
  // What opens JAR files now, and the way to Windows's Default apps page (association/).
  ui::TLabel LabelDefaultApp{&TabSheet2, "LabelDefaultApp", 42};
  ui::TButton ButtonDefaultApps{&TabSheet2, "ButtonDefaultApps", 43};

  // Whether the next save applies the .jar association again: set by MarkModified and by a
  // first run, cleared at creation before loading.
  bool FModified = false;
  // Loading could not see all of JarList (it exists but did not open, or its listing was
  // refused): the saves of this window write the table's rows but remove no entry, nor JarList.
  bool FJarListUnread = false;
  // An unregistered JAR's file name (ANSI) that the entry point hands over after creation;
  // FormShow puts it, upper-cased, into the JAR field. With ivJarEntry: a registered JAR whose
  // entry FormShow shows.
  std::string FInitialJarName;
  // The full path of that JAR (ANSI), as the entry point received it, handed over with its name:
  // FormShow reads its manifest, and the entry point starts it once OK has saved it.
  std::string FInitialJarPath;
  // OK saved the settings and ended the window (ButtonOKClick); Cancel, the close box and
  // uninstall leave it false.
  bool FClosedBySave = false;
  // What the entry point's launch attempt asks the window to show first.
  enum class TInitialView {
    ivDefault,      // as loading chose: the environment page on a first run, else registration
    ivEnvironment,  // the environment page's launcher did not start: that page, and its field
    ivJarEntry,     // the JAR's own Java did not start: the entry of FInitialJarName, picked
  };
  TInitialView FInitialView = TInitialView::ivDefault;
  // The Java of the entry on screen (its last three values), set by ShowJarEntry, cleared by
  // ClearEntryFields, changed in its dialog (ButtonJava), written by AddJarEntry and
  // UpdateJarEntry. Change it through SetEntryJava.
  JarJava FEntryJava;

  // --- Control state (control_state.cpp) ---
  void MarkModified();
  void ClearEntryFields();
  void EnableJdk11Controls();
  void EnableJdk12Controls();
  void UpdateManifestControls();
  void CheckBoxUsePackageClick(ui::TObject* Sender);
  void CheckBoxOtherClasspathClick(ui::TObject* Sender);
  void CheckBoxUseOptionClick(ui::TObject* Sender);
  void CBUseManifestClick(ui::TObject* Sender);
  void CheckBoxRelationClick(ui::TObject* Sender);
  void Timer1Timer(ui::TObject* Sender);
  void PageControl1Change(ui::TObject* Sender);

  // --- Runtime discovery and selection (runtime_discovery.cpp) ---
  void DiscoverRuntimes();
  bool IsRuntimeExecutable(const std::string& path, const std::string& expected_name);
  void ButtonRefJrewClick(ui::TObject* Sender);
  void ButtonRefJavawClick(ui::TObject* Sender);
  void RB_JDKXXClick(ui::TObject* Sender);
  void EditWhereJrewChange(ui::TObject* Sender);
  void EditWhereJavawChange(ui::TObject* Sender);
  // The runtimes of this machine (FindJavaRuntimes's list) from the inventory that discovery made
  // when the window was created; empty before discovery.
  std::vector<JavaRuntime> JavaRuntimesFound();
  // LabelJavaRuntime names the runtime of the inventory that EditWhereJavaw holds (empty when the
  // inventory does not know the path), and says so when it replaced a saved launcher that was gone.
  void UpdateJavaRuntimeLabel();

  // --- Loading (loading.cpp) ---
  void FormCreate(ui::TObject* Sender);
  void LoadSettings();
  bool IsFirstRun();
  void FormShow(ui::TObject* Sender);
  // Checks CBUseManifest when the JAR at FInitialJarPath names its main class in its manifest
  // and runtime 1.2, which can start it so, is chosen.
  void OfferManifestMode();

  // --- Editing the JAR table (editing.cpp) ---
  // Trims the entry fields and checks them; every failing field turns green and takes the
  // focus in turn (arguments, classpath, package, class name, JAR name). True when none failed.
  bool ValidateEntry();
  // Confirm, then write the entry fields into row `index` (new, or existing); false on cancel.
  bool AddJarEntry(int index);
  bool UpdateJarEntry(int index);
  void ShowJarEntry(int index);
  // The command line the confirmations show for row `index` (ANSI): built from the row's name
  // and the fields and runtime on screen, with "(fullpath)" standing for the JAR's folder.
  std::string BuildCommandPreview(int index);
  void ButtonSetConfigClick(ui::TObject* Sender);
  void ButtonClearConfigClick(ui::TObject* Sender);
  void ComboBoxJarFileChange(ui::TObject* Sender);
  void ButtonRefClasspathClick(ui::TObject* Sender);

  // --- The Java of the entry on screen (entry_java.cpp) ---
  // Takes `java` as the entry's; the manifest box shows under runtime 1.2 and whenever the entry
  // has a Java of its own (always a Java of today), and the class fields follow it.
  void SetEntryJava(JarJava java);
  // Shows the dialog of the entry's Java and takes what it says on OK.
  void ButtonJavaClick(ui::TObject* Sender);

  // --- Applying and discarding (saving.cpp) ---
  // Checks the chosen runtime's launcher, then writes everything. False when the launcher was
  // refused (nothing written); a refused registry write raises ERegistryException.
  bool SaveSettings();
  void SaveJrewPath();
  void SaveJavawPath();
  void SavePermitJdk12();
  void SaveJarList();
  void ButtonOKClick(ui::TObject* Sender);
  void ButtonAppClick(ui::TObject* Sender);
  void ButtonCancelClick(ui::TObject* Sender);

  // --- The .jar association and uninstall (association/) ---
  // The association steps of a save: RefreshAssociationPaths, then ApplyAssociation when
  // FModified is set; the shell is told when they changed the association. Then the page's word
  // on what opens JAR files is brought up to date; when the box is on and Windows opens JAR files
  // with another program, the user is asked whether to open Windows's page where that is chosen.
  void SaveAssociation();
  void RefreshAssociationPaths();
  void ApplyAssociation();
  // Whether taking the association away (the box turned off, or uninstall) may be done whole.
  // When it was made for every user and this user may not change it, says so (run as
  // administrator) and returns false; nothing has been changed. Another refusal raises the
  // registry write error.
  bool MayRemoveAssociation(association::Removal removal);
  void ButtonUninstallClick(ui::TObject* Sender);
  // Asks the shell what opens JAR files now, shows it in LabelDefaultApp and returns it.
  association::JarOpener UpdateDefaultAppStatus();
  // Opens Windows's Default apps page at the program's own page, else at Default apps itself;
  // when Windows opens neither, tells the user in words where the page is.
  void OpenDefaultAppsPage();
  void ButtonDefaultAppsClick(ui::TObject* Sender);

 private:
  // The index of the combo item named `name` (upper-cased on both sides, the first that
  // matches), -1 when none is.
  int FindJarItem(const std::string& name) const;

  TForm1Environment environment_;
  // Where the association steps of the save under way write, and whether they changed anything;
  // SaveAssociation starts it afresh.
  association::AssociationWrites association_writes_;
  std::optional<JavaRuntimeInventory> java_runtimes_;  // made by DiscoverRuntimes
  // The javaw.exe that discovery put in place of a saved 1.2 launcher that no longer opened, while
  // the 1.2 path still holds it; "" when it replaced none, or once the path has changed.
  std::string replacement_javaw_;
};

}  // namespace marbloom
