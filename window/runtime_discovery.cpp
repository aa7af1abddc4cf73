// The Java runtime: finding both launchers when the window is created, choosing the runtime
// generation, checking a launcher file, browsing for one, and switching the generation.
#include <optional>
#include <string_view>
#include <utility>

#include "launcher/jar_name.h"
#include "platform/ansi_text.h"
#include "settings/registry_layout.h"
#include "window/Unit1.h"
#include "window/java_runtimes.h"
#include "window/read_errors.h"

namespace marbloom {
namespace {

// What differs between the two generations in the one search for a launcher.
struct Generation {
  const char* stored_value;     // the path saved by the window
  const char* stored_names[2];  // file names accepted for the saved path, in this order
  const char* home_launcher;    // appended to a JavaHome folder
  const char* home_name;        // the one file name accepted for a JavaHome path
  std::string_view version;     // what the CurrentVersion texts are tested for
  bool jre_version_anywhere;    // the JRE key passes with the version anywhere in its text
  bool modern_runtimes;         // today's runtimes are looked for last (window/java_runtimes.h)
};

constexpr Generation kRuntime11{settings::kJrewPath, {"JREW.EXE", "JRE.EXE"}, "\\bin\\jrew.exe", "JREW.EXE",
                                "1.1", false, false};
constexpr Generation kRuntime12{settings::kJavawPath, {"JAVAW.EXE", "JAVA.EXE"}, "\\bin\\javaw.exe", "JAVAW.EXE",
                                "1.2", true, true};

// Byte comparison: "1.1" passes 1.1, 1.1.8 and 1.10 at the start; the JRE key's 1.2 test also
// passes 11.2 and 1.1.2, and the launcher's file name check sorts those out.
bool PassesVersionTest(std::string_view current_version, std::string_view version, bool anywhere) {
  return anywhere ? current_version.find(version) != std::string_view::npos
                  : current_version.starts_with(version);
}

// Runs the dialog; on OK the field takes the chosen path and the dialog will open in its folder
// next time. The name is checked only when the settings are saved.
bool BrowseForLauncher(ui::TOpenDialog& dialog, ui::TEdit& field, const char* filter,
                       const CodePage& code_page) {
  dialog.Filter = UiText::Fixed(filter);
  if (!dialog.Execute()) return false;
  field.SetText(dialog.FileName());
  dialog.InitialDir = ExtractDirectory(field.Text(), code_page);
  return true;
}

}  // namespace

std::vector<JavaRuntime> TForm1::JavaRuntimesFound() {
  return java_runtimes_ ? java_runtimes_->All() : std::vector<JavaRuntime>();
}

std::string ExtractDirectory(std::string_view path, const CodePage& code_page) {
  const PathParts parts = SplitPath(path, code_page);
  std::string directory = Trim(parts.drive + parts.folder);
  if (!directory.empty() && directory.back() == '\\' &&
      !IsTrailByteAt(directory, directory.size() - 1, code_page)) {
    directory.pop_back();
  }
  return directory;
}

bool TForm1::IsRuntimeExecutable(const std::string& path, const std::string& expected_name) {
  if (!environment_.files.OpensForReading(path)) return false;
  const CodePage& code_page = environment_.code_page;
  return code_page.Upper(ExtractJarName(path, code_page)) == code_page.Upper(expected_name);
}

// Every key is opened for reading only: HKEY_LOCAL_MACHINE refuses full access to a standard
// user, and nothing here writes. A value that cannot be read moves the search on like a
// missing one; the first such error is raised once the runtime is chosen.
void TForm1::DiscoverRuntimes() {
  ReadErrors errors;
  TRegistry user(environment_.registry);
  TRegistry machine(environment_.registry);
  machine.SetRootKey(RootKey::kLocalMachine);

  // The launcher's path from the window's own saved path, else from the JDK's registry key,
  // else from the JRE's, else (1.2 only) from the inventory of today's runtimes. A failed stage
  // may leave text in the field; not found empties it.
  const auto locate = [&](const Generation& generation, ui::TEdit& field, ui::TOpenDialog& dialog) {
    bool found = false;
    std::string gone;  // a saved launcher that does not open
    if (user.OpenKeyReadOnly(settings::kProgramKey)) {
      if (const std::optional<std::string> stored = errors.ReadExisting(user, generation.stored_value)) {
        field.SetText(*stored);
        found = IsRuntimeExecutable(field.Text(), generation.stored_names[0]) ||
                IsRuntimeExecutable(field.Text(), generation.stored_names[1]);
        if (!found) gone = Trim(*stored);
      }
      user.CloseKey();
    }
    const std::pair<const char*, bool> java_keys[] = {{settings::kJdkKey, false},
                                                      {settings::kJreKey, generation.jre_version_anywhere}};
    for (const auto& [key, version_anywhere] : java_keys) {
      if (found) break;
      if (!machine.OpenKeyReadOnly(key)) continue;
      const std::optional<std::string> current = errors.ReadExisting(machine, settings::kCurrentVersion);
      machine.CloseKey();
      if (!current || !PassesVersionTest(*current, generation.version, version_anywhere)) continue;
      if (!machine.OpenKeyReadOnly(std::string(key) + "\\" + *current)) continue;
      // A missing JavaHome reads as "", which gives a path on the current drive, tested as any.
      const std::optional<std::string> home = errors.Read(machine, settings::kJavaHome);
      machine.CloseKey();
      if (!home) continue;
      field.SetText(*home + generation.home_launcher);
      found = IsRuntimeExecutable(field.Text(), generation.home_name);
    }
    if (generation.modern_runtimes) {
      // Made even when an older stage found the launcher: the label names the runtime from it.
      // It opens a javaw.exe only when asked about its runtime.
      const char* const javaw_name = generation.home_name;
      java_runtimes_.emplace(RuntimeInventorySearch{
          environment_.registry, environment_.variables, environment_.file_reader, environment_.code_page,
          [this, javaw_name](const std::string& path) { return IsRuntimeExecutable(path, javaw_name); }});
      // After a Java update the saved launcher's folder is gone: the runtime of the same feature
      // version takes its place before a higher one does.
      if (!found) {
        if (const JavaRuntime* best = java_runtimes_->Replacement(gone)) {
          field.SetText(best->javaw);
          found = true;
        }
      }
      replacement_javaw_ = found && !gone.empty() ? field.Text() : std::string();
    }
    if (found) {
      dialog.InitialDir = ExtractDirectory(field.Text(), environment_.code_page);
    } else {
      field.SetText("");
    }
    return found;
  };
  const bool found11 = locate(kRuntime11, EditWhereJrew, OpenJrew);
  const bool found12 = locate(kRuntime12, EditWhereJavaw, OpenJavaw);
  UpdateJavaRuntimeLabel();

  // The saved choice wins when its launcher was found; 1.2 is also taken when it is the only
  // one found and nothing or "0" was saved. Any other saved text means 1.1.
  std::optional<std::string> permit;
  if (user.OpenKeyReadOnly(settings::kProgramKey)) {
    permit = errors.ReadExisting(user, settings::kPermitJdk12);
    user.CloseKey();
  }
  bool select12 = false;
  if (!permit || *permit == settings::kFlagOff) {
    select12 = !found11 && found12;
  } else if (*permit == settings::kFlagOn) {
    select12 = found12;
  }
  // Selecting a button that was off runs RB_JDKXXClick, which marks the window modified; the
  // layout starts in 1.1, so only a choice of 1.2 does.
  if (select12) {
    RB_JDK11.SetChecked(false);
    RB_JDK12.SetChecked(true);
    EnableJdk12Controls();
  } else {
    RB_JDK11.SetChecked(true);
    RB_JDK12.SetChecked(false);
    EnableJdk11Controls();
  }
  errors.RaiseFirst();
}

void TForm1::ButtonRefJrewClick(ui::TObject*) {
  if (BrowseForLauncher(OpenJrew, EditWhereJrew, "JREW.EXE|jrew.exe|JRE.EXE|jre.exe", environment_.code_page)) {
    ButtonApp.SetEnabled(true);
  }
}

void TForm1::ButtonRefJavawClick(ui::TObject*) {
  if (BrowseForLauncher(OpenJavaw, EditWhereJavaw, "JAVAW.EXE|javaw.exe|JAVA.EXE|java.exe",
                        environment_.code_page)) {
    ButtonApp.SetEnabled(true);
  }
}

// Runs only when a button becomes selected. The manifest box shows only under 1.2, and
// whether it shows decides which fields of the registration page are visible.
void TForm1::RB_JDKXXClick(ui::TObject*) {
  MarkModified();
  if (RB_JDK11.Checked()) {
    EnableJdk11Controls();
  } else {
    EnableJdk12Controls();
  }
  UpdateManifestControls();
}

// Only the user's typing counts: a path set by discovery or browsing is not an edit.
void TForm1::EditWhereJrewChange(ui::TObject*) {
  if (EditWhereJrew.Modified()) ButtonApp.SetEnabled(true);
}

// The same for the 1.2 path, so that a typed path is never left unsaved for want of Apply; the
// label follows the path, however it changed. Once the path is another than the one discovery
// put in place of a launcher that was gone, that replacement is over.
void TForm1::EditWhereJavawChange(ui::TObject*) {
  if (EditWhereJavaw.Modified()) ButtonApp.SetEnabled(true);
  const CodePage& code_page = environment_.code_page;
  if (RuntimePathKey(EditWhereJavaw.Text(), code_page) != RuntimePathKey(replacement_javaw_, code_page)) {
    replacement_javaw_.clear();
  }
  UpdateJavaRuntimeLabel();
}

void TForm1::UpdateJavaRuntimeLabel() {
  const JavaRuntime* runtime = java_runtimes_ ? java_runtimes_->Find(EditWhereJavaw.Text()) : nullptr;
  if (!runtime) {
    LabelJavaRuntime.SetCaption(UiText());
  } else if (!replacement_javaw_.empty()) {
    LabelJavaRuntime.SetCaption(UiText::Fixed("元のJavaがないため変更: ") + RuntimeDisplayText(*runtime));
  } else {
    LabelJavaRuntime.SetCaption(UiText::Fixed("使用するJava: ") + RuntimeDisplayText(*runtime));
  }
}

}  // namespace marbloom
