// The Java runtime on the environment page: finding the launchers when the window is created
// (today's runtimes included, and the one that replaces a launcher gone after a Java update),
// choosing the generation, the label that names the runtime, the launcher file check,
// ExtractDirectory, and browsing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "launcher/jar_name.h"
#include "tests/fixtures/pe_header.h"
#include "tests/native/window_fixture.h"
#include "window/java_runtimes.h"

namespace marbloom {
namespace {

using testing::WindowWorld;
using settings::kJdkKey;
using settings::kJreKey;

// Each expected folder drops the final backslash but keeps a final forward slash, loses leading
// blanks, and is empty when the path has no separator at all. In the last row the 0x5C is the
// trail byte of the pair, so the only separator left is the one after "C:", which gives "C:".
TEST(ExtractDirectory, DriveAndFolderWithoutTheTrailingSeparator) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\jdk1.1.8\\bin\\jrew.exe", "C:\\jdk1.1.8\\bin"},
      {"C:\\jrew.exe", "C:"},
      {"jrew.exe", ""},
      {"C:/jdk/bin/javaw.exe", "C:/jdk/bin/"},  // a forward slash stays
      {"  D:\\jre\\bin\\JRE.EXE", "D:\\jre\\bin"},
      {"\\\\server\\share\\jrew.exe", "\\\\server\\share"},
      // 表 is 0x95 0x5C: its second byte is no separator.
      {"C:\\\x95\x5C\\jrew.exe", "C:\\\x95\x5C"},
      {"C:\\\x95\x5Cjrew.exe", "C:"},
  };
  for (const auto& [path, expected] : cases) {
    // Cp932Model supplies the lead-byte rule that keeps the second byte of a pair from being split
    // as a separator.
    EXPECT_EQ(ExtractDirectory(path, Cp932Model()), expected) << path;
  }
}

// The name check ignores case and compares the whole file name, so "javaw.exe.bak" fails against
// JAVAW.EXE. A path that does not open fails whatever its name, and so does an empty path.
TEST(IsRuntimeExecutable, AnOpenableFileWithTheExpectedNameInAnyCase) {
  struct Case {
    const char* path;
    const char* name;
    bool openable;
    bool expected;
  };
  const Case cases[] = {
      {"C:\\JDK\\BIN\\Jrew.Exe", "JREW.EXE", true, true},
      {"C:\\jdk\\bin\\jrew.exe", "JRE.EXE", true, false},
      {"C:\\jdk\\bin\\jrew.exe", "JREW.EXE", false, false},  // missing, a folder, no access, in use
      {"C:\\jdk\\bin\\javaw.exe.bak", "JAVAW.EXE", true, false},
      {"C:\\\x95\x5C\\java.exe", "java.exe", true, true},
      {"", "JREW.EXE", true, false},
  };
  // A fresh world per row, so a file registered for one row cannot make another row's path
  // openable.
  for (const Case& c : cases) {
    WindowWorld w;
    TForm1& form = w.Open();
    // Only openable rows register the file; the unopenable row stands for any path the fake file
    // system does not know.
    if (c.openable) w.File(c.path);
    EXPECT_EQ(form.IsRuntimeExecutable(c.path, c.name), c.expected) << c.path << " " << c.name;
  }
}

struct Expected {
  std::string jrew;   // EditWhereJrew after loading
  std::string javaw;  // EditWhereJavaw after loading
  // Whether RB_JDK12 ends up checked; the test also expects RB_JDK11 to be its opposite.
  bool runtime12;
};

// Today's installers, each key as the installer writes it (below the root) with the value that
// names the installation folder.
struct Installer {
  const char* key;
  const char* value;
};
constexpr Installer kInstallers[] = {
    {"Software\\JavaSoft\\Java Runtime Environment\\1.8.0_391", "JavaHome"},
    {"Software\\JavaSoft\\Java Development Kit\\1.8", "JavaHome"},
    {"Software\\JavaSoft\\JRE\\17.0.9", "JavaHome"},
    {"Software\\JavaSoft\\JDK\\21", "JavaHome"},
    {"Software\\Eclipse Adoptium\\JDK\\17.0.9.9\\hotspot\\MSI", "Path"},
    {"Software\\Eclipse Adoptium\\JRE\\8.0.392.8\\hotspot\\MSI", "Path"},
    {"Software\\AdoptOpenJDK\\JDK\\11.0.11.9\\hotspot\\MSI", "Path"},
    {"Software\\AdoptOpenJDK\\JRE\\11.0.11.9\\openj9\\MSI", "Path"},
    {"Software\\Eclipse Foundation\\JDK\\16.0.2.7\\hotspot\\MSI", "Path"},
    {"Software\\Eclipse Foundation\\JRE\\16.0.2.7\\hotspot\\MSI", "Path"},
    {"Software\\Microsoft\\JDK\\21.0.1.12\\hotspot\\MSI", "Path"},
    {"Software\\Microsoft\\JRE\\11.0.21.9\\hotspot\\MSI", "Path"},
    {"Software\\Semeru\\JDK\\17.0.9.9\\openj9\\MSI", "Path"},
    {"Software\\Semeru\\JRE\\17.0.9.9\\openj9\\MSI", "Path"},
    {"Software\\Azul Systems\\Zulu\\zulu-17", "InstallationPath"},
};

// Where an installer writes: HKEY_LOCAL_MACHINE's 64-bit view, its 32-bit view (WOW6432Node of
// the in-memory registry's own, 64-bit, view), or HKEY_CURRENT_USER.
enum class View { k64, k32, kUser };

// A javaw.exe of a 64-bit runtime that opens.
void Javaw(WindowWorld& w, const std::string& path) {
  // The file must exist for the launcher check, and the PE header marked AMD64 is what lets the
  // label name the runtime as 64-bit.
  w.File(path);
  w.file_contents.contents[path] = testing::PeHead(testing::kMachineAmd64);
}

// Registers an installation in `home`, with a javaw.exe in its bin folder when `with_javaw`.
void Install(WindowWorld& w, View view, const Installer& installer, const std::string& home, bool with_javaw = true) {
  std::string key = installer.key;
  // "Software" is 8 characters, so the view's node goes right after it:
  // "Software\\JavaSoft\\JRE\\17.0.9" becomes "Software\\WOW6432Node\\JavaSoft\\JRE\\17.0.9".
  if (view == View::k32) key.insert(std::string("Software").size(), "\\WOW6432Node");
  w.registry.SetText(view == View::kUser ? RootKey::kCurrentUser : RootKey::kLocalMachine, key, installer.value, home);
  std::string folder = home;
  // One trailing backslash is dropped before "\\bin\\javaw.exe" is appended. "C:\\Program
  // Files\\Java\\jdk\\" thus gives "C:\\Program Files\\Java\\jdk\\bin\\javaw.exe", with no doubled
  // separator, while the registry keeps the backslash.
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  if (with_javaw) Javaw(w, folder + "\\bin\\javaw.exe");
}

// Each row stores settings or registers JavaSoft keys, then creates the window and checks both
// fields, the radio buttons, the controls greyed with 1.2, the modified flag and the dialogs'
// folders.
TEST(DiscoverRuntimes, FindsTheLaunchersAndChoosesTheGeneration) {
  struct Case {
    const char* label;
    std::function<void(WindowWorld&)> arrange;
    Expected expected;
  };
  const std::string jrew = "C:\\jdk\\bin\\jrew.exe";
  const std::string javaw = "C:\\jdk12\\bin\\javaw.exe";
  // Both stored paths are always written; the flags decide only which of them exists as a file.
  // `permit` is null when PermitJDK12 is to be absent.
  const auto stored = [=](bool with_jrew, bool with_javaw, const char* permit) {
    return [=](WindowWorld& w) {
      w.Own(settings::kJrewPath, jrew);
      w.Own(settings::kJavawPath, javaw);
      if (with_jrew) w.File(jrew);
      if (with_javaw) w.File(javaw);
      if (permit) w.Own(settings::kPermitJdk12, permit);
    };
  };
  // By these rows: with PermitJDK12 absent or "0", 1.2 is chosen only when the 1.2 launcher is
  // found and the 1.1 one is not. With exactly "1", 1.2 is chosen whenever the 1.2 launcher is
  // found. Any other text, "1 " included, keeps 1.1 even when only the 1.2 launcher exists.
  const Case cases[] = {
      {"nothing stored, no JavaSoft keys", [](WindowWorld&) {}, {"", "", false}},
      {"only 1.2 found, PermitJDK12 absent", stored(false, true, nullptr), {"", javaw, true}},
      {"both found, PermitJDK12 absent", stored(true, true, nullptr), {jrew, javaw, false}},
      {"1 with both found", stored(true, true, "1"), {jrew, javaw, true}},
      {"1 without 1.2, with 1.1", stored(true, false, "1"), {jrew, "", false}},
      {"1 with neither", stored(false, false, "1"), {"", "", false}},
      {"0 without 1.1, with 1.2", stored(false, true, "0"), {"", javaw, true}},
      {"0 with both", stored(true, true, "0"), {jrew, javaw, false}},
      {"another word", stored(false, true, "yes"), {"", javaw, false}},
      {"empty text", stored(false, true, ""), {"", javaw, false}},
      {"1 followed by a blank", stored(true, true, "1 "), {jrew, javaw, false}},
      {"stored JRE.EXE is accepted by its second name",
       [](WindowWorld& w) {
         // JRE.EXE is accepted in the 1.1 field as well as jrew.exe.
         w.Own(settings::kJrewPath, "D:\\jre\\bin\\JRE.EXE");
         w.File("D:\\jre\\bin\\JRE.EXE");
       },
       {"D:\\jre\\bin\\JRE.EXE", "", false}},
      {"a stored path with the other runtime's name is not accepted",
       [](WindowWorld& w) {
         // A javaw.exe stored as the 1.1 path is rejected even though the file exists.
         w.Own(settings::kJrewPath, "C:\\jdk12\\bin\\javaw.exe");
         w.File("C:\\jdk12\\bin\\javaw.exe");
       },
       {"", "", false}},
      {"stored path gone, the JDK key's JavaHome has the launcher",
       [](WindowWorld& w) {
         w.Own(settings::kJrewPath, "C:\\old\\jrew.exe");
         // The stored 1.1 path is missing, so the JDK key's CurrentVersion 1.1 subkey supplies the
         // folder, and bin\\jrew.exe below it is found.
         w.JavaSoft(kJdkKey, "1.1", "C:\\jdk1.1.8");
         w.File("C:\\jdk1.1.8\\bin\\jrew.exe");
       },
       {"C:\\jdk1.1.8\\bin\\jrew.exe", "", false}},
      {"JDK key without the launcher, JRE key with it",
       [](WindowWorld& w) {
         // The JDK key's folder has no launcher, so the search goes on to the JRE key.
         w.JavaSoft(kJdkKey, "1.2", "C:\\jdk1.2");
         w.JavaSoft(kJreKey, "1.2", "C:\\jre1.2");
         w.File("C:\\jre1.2\\bin\\javaw.exe");
       },
       {"", "C:\\jre1.2\\bin\\javaw.exe", true}},
      {"a JavaHome path is accepted only as jrew.exe, not as the stored names",
       [](WindowWorld& w) {
         w.JavaSoft(kJdkKey, "1.1", "C:\\jdk1.1");
         // Only jre.exe exists under the JavaHome folder, and the registry search looks only for
         // jrew.exe, so the field stays empty.
         w.File("C:\\jdk1.1\\bin\\jre.exe");
       },
       {"", "", false}},
      {"a missing JavaHome gives a path on the current drive",
       [](WindowWorld& w) {
         // CurrentVersion names subkey 1.1, but that subkey has no JavaHome value. The folder is
         // then empty, and the launcher path becomes "\\bin\\jrew.exe", rooted on the current
         // drive.
         w.registry.SetText(RootKey::kLocalMachine, kJdkKey, settings::kCurrentVersion, "1.1");
         w.Key(RootKey::kLocalMachine, std::string(kJdkKey) + "\\1.1");
         w.File("\\bin\\jrew.exe");
       },
       {"\\bin\\jrew.exe", "", false}},
      {"JavaSoft keys that refuse full access are read all the same",
       [](WindowWorld& w) {
         w.JavaSoft(kJreKey, "1.2.2", "C:\\Program Files\\JavaSoft\\JRE\\1.2");
         w.File("C:\\Program Files\\JavaSoft\\JRE\\1.2\\bin\\javaw.exe");
         // Denying write access under Software means the JavaSoft keys open only when they are
         // asked for reading.
         w.registry.DenyWriteAccess(RootKey::kLocalMachine, "Software");
       },
       {"", "C:\\Program Files\\JavaSoft\\JRE\\1.2\\bin\\javaw.exe", true}},
  };
  // SetUp must run before arrange and Create after it, because discovery happens while the window
  // is created.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WindowWorld w;
    w.SetUp();
    c.arrange(w);
    TForm1& form = w.Create();
    EXPECT_EQ(form.EditWhereJrew.Text(), c.expected.jrew);
    EXPECT_EQ(form.EditWhereJavaw.Text(), c.expected.javaw);
    EXPECT_EQ(form.RB_JDK12.Checked(), c.expected.runtime12);
    EXPECT_EQ(form.RB_JDK11.Checked(), !c.expected.runtime12);
    EXPECT_EQ(form.CBUseManifest.Visible(), c.expected.runtime12);
    EXPECT_EQ(form.EditWhereJavaw.Enabled(), c.expected.runtime12);
    // Only choosing 1.2 runs RB_JDKXXClick: the window is modified and Apply enabled until shown.
    EXPECT_EQ(form.FModified, c.expected.runtime12);
    EXPECT_EQ(form.ButtonApp.Enabled(), c.expected.runtime12);
    // A found launcher's folder is where its dialog opens; a missing one leaves it unset.
    const auto folder = [](const std::string& path) { return ExtractDirectory(path, Cp932Model()); };
    EXPECT_EQ(form.OpenJrew.InitialDir, c.expected.jrew.empty() ? "" : folder(c.expected.jrew));
    EXPECT_EQ(form.OpenJavaw.InitialDir, c.expected.javaw.empty() ? "" : folder(c.expected.javaw));
    form.NotifyShown();
    EXPECT_FALSE(form.ButtonApp.Enabled());
    // No row may report an error to the application, even the ones whose keys or files are
    // missing.
    EXPECT_TRUE(w.ui.application.errors.empty());
  }
}

// Which generation's search a CurrentVersion text passes, in the JDK key and in the JRE key.
TEST(DiscoverRuntimes, VersionTests) {
  // Each flag says whether that CurrentVersion text passes the 1.1 or the 1.2 test in that key.
  // "11.2" and "1.1.2" pass the JRE key's 1.2 test but not the JDK key's, while "1.3" and the
  // empty text pass none.
  struct Case {
    const char* version;
    bool jdk11, jdk12, jre11, jre12;
  };
  const Case cases[] = {
      {"1.1", true, false, true, false},    {"1.1.8", true, false, true, false},
      {"1.10", true, false, true, false},   {"1.2", false, true, false, true},
      {"1.2.2", false, true, false, true},  {"11.2", false, false, false, true},
      {"1.1.2", true, false, true, true},   {"1.3", false, false, false, false},
      {"", false, false, false, false},
  };
  for (const Case& c : cases) {
    for (const char* key : {kJdkKey, kJreKey}) {
      SCOPED_TRACE(std::string(key) + " " + c.version);
      WindowWorld w;
      w.SetUp();
      w.JavaSoft(key, c.version, "C:\\java");
      // Both launchers exist in the one folder, so the only thing deciding which field gets
      // C:\\java is the version test.
      w.File("C:\\java\\bin\\jrew.exe");
      w.File("C:\\java\\bin\\javaw.exe");
      // A newer runtime of today as well: it fills the 1.2 field unless the version test passed.
      Install(w, View::k64, kInstallers[10], "C:\\java21");
      TForm1& form = w.Create();
      // `key` is a pointer, so it is turned into a string before the comparison; this compares
      // text, not addresses.
      const bool jdk = key == std::string(kJdkKey);
      EXPECT_EQ(!form.EditWhereJrew.Text().empty(), jdk ? c.jdk11 : c.jre11);
      EXPECT_EQ(form.EditWhereJavaw.Text(),
                (jdk ? c.jdk12 : c.jre12) ? "C:\\java\\bin\\javaw.exe" : "C:\\java21\\bin\\javaw.exe");
    }
  }
}

// A leading "1." is dropped when more numbers follow ("1.8" is {8}, "1.3" is {3}), but "1" alone
// stays {1}. Text before the first digit is skipped, "_" and "+" separate parts, and "-b13" ends
// the number. A part too large for 32 bits saturates at 4294967295.
TEST(JavaVersion, NumbersWithoutTheOldLeadingOne) {
  const std::pair<const char*, JavaVersion> cases[] = {
      {"1.8.0_391", {8, 0, 391}},   {"1.8", {8}},
      {"17.0.9.9", {17, 0, 9, 9}},  {"8.0.392.8", {8, 0, 392, 8}},
      {"21", {21}},                 {"1.3", {3}},
      {"zulu-17", {17}},            {"zulu-21-jre", {21}},
      {"1.8.0_391-b13", {8, 0, 391}}, {"jdk-17.0.9+9", {17, 0, 9, 9}},
      {"17.", {17}},                {"1", {1}},
      {"hotspot", {}},              {"", {}},
      {"99999999999.1", {4294967295u, 1}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseJavaVersion(text), expected) << text;

  const struct {
    const char* older;
    const char* newer;
  } ordered[] = {{"17.0.9.9", "17.0.10.7"}, {"1.8.0_391", "11"}, {"zulu-8", "zulu-17"}, {"", "1.3"}, {"21", "21.0.1"}};
  // Every pair is checked both ways so the comparison is shown to be antisymmetric, not merely
  // negative.
  for (const auto& [older, newer] : ordered) {
    EXPECT_LT(CompareJavaVersions(ParseJavaVersion(older), ParseJavaVersion(newer)), 0) << older << " " << newer;
    EXPECT_GT(CompareJavaVersions(ParseJavaVersion(newer), ParseJavaVersion(older)), 0) << older << " " << newer;
  }
  // Missing trailing parts count as zero, so "17" and "17.0" compare equal, while "21" is still
  // older than "21.0.1" because its third part, 1, is larger.
  EXPECT_EQ(CompareJavaVersions(ParseJavaVersion("17"), ParseJavaVersion("17.0")), 0);
}

// The launcher field, the dialog's folder and the generation after loading, with only the 1.2
// field filled by today's runtimes.
void ExpectJavaw(WindowWorld& w, const std::string& javaw, bool runtime12) {
  // Reads the form the world created; it must be called after w.Create().
  const TForm1& form = *w.form;
  EXPECT_EQ(form.EditWhereJavaw.Text(), javaw);
  EXPECT_EQ(form.OpenJavaw.InitialDir, javaw.empty() ? "" : ExtractDirectory(javaw, Cp932Model()));
  EXPECT_EQ(form.RB_JDK12.Checked(), runtime12);
  EXPECT_EQ(form.RB_JDK11.Checked(), !runtime12);
  EXPECT_TRUE(w.ui.application.errors.empty());
}

// Fifteen installers in three places each make 45 windows. Every one must put the installer's
// folder in the 1.2 field and choose 1.2, with the 1.1 field left empty.
TEST(DiscoverRuntimes, EachInstallerOfTodayInEitherViewAndPerUser) {
  for (const Installer& installer : kInstallers) {
    for (const View view : {View::k64, View::k32, View::kUser}) {
      SCOPED_TRACE(std::string(installer.key) + " view " + std::to_string(static_cast<int>(view)));
      WindowWorld w;
      // The MSI installers end the folder with a backslash; the field shows single separators.
      Install(w, view, installer, "C:\\Program Files\\Java\\jdk\\");
      // As for a user without elevation: keys opened for more than reading would not open.
      w.registry.DenyWriteAccess(RootKey::kLocalMachine, "");
      w.Create();
      EXPECT_EQ(w.form->EditWhereJrew.Text(), "");
      ExpectJavaw(w, "C:\\Program Files\\Java\\jdk\\bin\\javaw.exe", true);
    }
  }
}

// Today's runtimes come from the inventory (window/java_runtimes.h): the registry's, JAVA_HOME
// and the PATH ranked together by version, JAVA_HOME and the PATH known by their release files.
TEST(DiscoverRuntimes, TodaysRuntimesComeAfterTheOlderStagesAndTheBestOneWins) {
  // Indices into kInstallers; the comments give the parsed versions that decide the rows below.
  const Installer& jre8 = kInstallers[0];      // JavaSoft, 8.0.391
  const Installer& adoptium17 = kInstallers[4];  // 17.0.9.9
  const Installer& microsoft21 = kInstallers[10];
  const Installer& zulu17 = kInstallers[14];
  const Installer adoptium17_newer = {"Software\\Eclipse Adoptium\\JDK\\17.0.10.7\\hotspot\\MSI", "Path"};
  const Installer zulu21 = {"Software\\Azul Systems\\Zulu\\zulu-21", "InstallationPath"};
  const std::string legacy = "C:\\jdk1.2\\bin\\javaw.exe";
  // The row is found later by comparing pointers to this array, so that row must use kKeeps11
  // itself and not a copy of the text.
  static constexpr char kKeeps11[] = "the generation's table is unchanged: 0 with 1.1 found keeps 1.1";
  const struct {
    const char* label;
    std::function<void(WindowWorld&)> arrange;
    std::string javaw;
    bool runtime12;
  } cases[] = {
      {"64-bit 21 beside 32-bit 8",
       [&](WindowWorld& w) { Install(w, View::k64, microsoft21, "C:\\ms21"); Install(w, View::k32, jre8, "C:\\jre8"); },
       "C:\\ms21\\bin\\javaw.exe", true},
      {"32-bit 21 beside 64-bit 8: the version decides, not the view",
       [&](WindowWorld& w) { Install(w, View::k64, jre8, "C:\\jre8"); Install(w, View::k32, microsoft21, "C:\\ms21"); },
       "C:\\ms21\\bin\\javaw.exe", true},
      {"the same version in both views: the 64-bit one",
       [&](WindowWorld& w) { Install(w, View::k32, adoptium17, "C:\\x86"); Install(w, View::k64, adoptium17, "C:\\x64"); },
       "C:\\x64\\bin\\javaw.exe", true},
      {"per-user at the same version comes after the machine's",
       [&](WindowWorld& w) { Install(w, View::kUser, zulu17, "C:\\mine"); Install(w, View::k32, zulu17, "C:\\x86"); },
       "C:\\x86\\bin\\javaw.exe", true},
      {"whole versions: 17.0.10.7 beats 17.0.9.9",
       [&](WindowWorld& w) { Install(w, View::k64, adoptium17, "C:\\old"); Install(w, View::k64, adoptium17_newer, "C:\\new"); },
       "C:\\new\\bin\\javaw.exe", true},
      {"Zulu's version from its name",
       [&](WindowWorld& w) { Install(w, View::k64, zulu21, "C:\\zulu21"); Install(w, View::k64, adoptium17_newer, "C:\\a17"); },
       "C:\\zulu21\\bin\\javaw.exe", true},
      {"a key whose javaw.exe is missing is skipped",
       [&](WindowWorld& w) { Install(w, View::k64, microsoft21, "C:\\gone", false); Install(w, View::k32, jre8, "C:\\jre8"); },
       "C:\\jre8\\bin\\javaw.exe", true},
      {"a folder that cannot be read as text is passed over, and not reported",
       [&](WindowWorld& w) {
         Install(w, View::k64, microsoft21, "C:\\ms21");
         // The Path value is rewritten as a DWORD, so the 21's folder cannot be read as text. The
         // 8 then wins, and ExpectJavaw checks that no error was raised.
         w.Dword(RootKey::kLocalMachine, microsoft21.key, "Path");
         Install(w, View::k64, jre8, "C:\\jre8");
       },
       "C:\\jre8\\bin\\javaw.exe", true},
      {"the JDK key at 1.2 still wins",
       [&](WindowWorld& w) {
         // A JavaSoft JDK key at 1.2 with its launcher present wins over a higher runtime found
         // through today's installer keys.
         w.JavaSoft(kJdkKey, "1.2", "C:\\jdk1.2");
         w.File(legacy);
         Install(w, View::k64, microsoft21, "C:\\ms21");
       },
       legacy, true},
      {"a valid stored path still wins",
       [&](WindowWorld& w) {
         w.Own(settings::kJavawPath, legacy);
         w.File(legacy);
         Install(w, View::k64, microsoft21, "C:\\ms21");
       },
       legacy, true},
      {"a stale stored path gives way to today's runtime",
       [&](WindowWorld& w) {
         w.Own(settings::kPermitJdk12, "1");
         w.Own(settings::kJavawPath, "C:\\jdk-17.0.9.9-hotspot\\bin\\javaw.exe");
         // The stored javaw.exe does not exist, so the stored path is dropped, and the home's
         // trailing backslash yields a single separator in the result.
         Install(w, View::k64, adoptium17_newer, "C:\\jdk-17.0.10.7-hotspot\\");
       },
       "C:\\jdk-17.0.10.7-hotspot\\bin\\javaw.exe", true},
      {"after a Java update: the runtime of the old path's feature version, not the highest",
       [&](WindowWorld& w) {
         w.Own(settings::kPermitJdk12, "1");
         w.Own(settings::kJavawPath, "C:\\Program Files\\Eclipse Adoptium\\jdk-17.0.9.9-hotspot\\bin\\javaw.exe");
         Install(w, View::k64, microsoft21, "C:\\ms21");
         Install(w, View::k64, adoptium17_newer, "C:\\Program Files\\Eclipse Adoptium\\jdk-17.0.10.7-hotspot\\");
         Install(w, View::k32, zulu17, "C:\\zulu17");
       },
       "C:\\Program Files\\Eclipse Adoptium\\jdk-17.0.10.7-hotspot\\bin\\javaw.exe", true},
      {"after a Java 8 update, beside a 21",
       [&](WindowWorld& w) {
         w.Own(settings::kJavawPath, "C:\\Program Files\\Java\\jre1.8.0_391\\bin\\javaw.exe");
         Install(w, View::k64, microsoft21, "C:\\ms21");
         // The old path's 1.8.0_391 means feature version 8, so the 32-bit 1.8.0_401 is chosen
         // over the 64-bit 21.
         Install(w, View::k32, {"Software\\JavaSoft\\Java Runtime Environment\\1.8.0_401", "JavaHome"},
                 "C:\\Program Files (x86)\\Java\\jre1.8.0_401");
       },
       "C:\\Program Files (x86)\\Java\\jre1.8.0_401\\bin\\javaw.exe", true},
      {"the old path's version is no longer installed: the highest",
       [&](WindowWorld& w) {
         // No 11 is installed, so the highest runtime, 21, is chosen over the 17.
         w.Own(settings::kJavawPath, "C:\\Program Files\\Java\\jdk-11.0.2\\bin\\javaw.exe");
         Install(w, View::k64, microsoft21, "C:\\ms21");
         Install(w, View::k64, adoptium17, "C:\\a17");
       },
       "C:\\ms21\\bin\\javaw.exe", true},
      {kKeeps11,
       [&](WindowWorld& w) {
         w.Own(settings::kPermitJdk12, "0");
         w.Own(settings::kJrewPath, "C:\\jdk\\bin\\jrew.exe");
         w.File("C:\\jdk\\bin\\jrew.exe");
         Install(w, View::k64, microsoft21, "C:\\ms21");
       },
       "C:\\ms21\\bin\\javaw.exe", false},
      {"JAVA_HOME, quoted, with a trailing backslash",
       [](WindowWorld& w) {
         // The quotes and the trailing backslash are stripped before bin\\javaw.exe is appended.
         w.variables.values["JAVA_HOME"] = "\"C:\\Program Files\\jdk-21\\\"";
         w.File("C:\\Program Files\\jdk-21\\bin\\javaw.exe");
       },
       "C:\\Program Files\\jdk-21\\bin\\javaw.exe", true},
      {"JAVA_HOME competes with the registry: its release file's 21 beats the registry's 8",
       [&](WindowWorld& w) {
         Install(w, View::k32, jre8, "C:\\jre8");
         w.variables.values["JAVA_HOME"] = "C:\\jdk-21";
         Javaw(w, "C:\\jdk-21\\bin\\javaw.exe");
         // The JAVA_VERSION line of the release file gives this runtime its version, 21.0.1, which
         // ranks it above the registry's 8.
         w.file_contents.contents["C:\\jdk-21\\release"] = "JAVA_VERSION=\"21.0.1\"\n";
       },
       "C:\\jdk-21\\bin\\javaw.exe", true},
      {"JAVA_HOME without a release file: its version is unknown, and the registry's 8 wins",
       [&](WindowWorld& w) {
         Install(w, View::k32, jre8, "C:\\jre8");
         w.variables.values["JAVA_HOME"] = "C:\\jdk-21";
         // Without a release file there is no version to rank, and the registry's 8 outranks the
         // unknown one.
         Javaw(w, "C:\\jdk-21\\bin\\javaw.exe");
       },
       "C:\\jre8\\bin\\javaw.exe", true},
      {"the PATH competes too: a 21 on it beats the registry's 17",
       [&](WindowWorld& w) {
         Install(w, View::k64, adoptium17, "C:\\a17");
         w.variables.values["PATH"] = "C:\\Windows;C:\\tools\\jdk-21\\bin";
         Javaw(w, "C:\\tools\\jdk-21\\bin\\javaw.exe");
         w.file_contents.contents["C:\\tools\\jdk-21\\release"] = "JAVA_VERSION=\"21\"\n";
       },
       "C:\\tools\\jdk-21\\bin\\javaw.exe", true},
      {"PATH in its order, after a JAVA_HOME without javaw.exe",
       [](WindowWorld& w) {
         w.variables.values["JAVA_HOME"] = "C:\\jdk-21";
         // The empty entry is skipped and the quotes are removed. The entries are tried in order,
         // and the first folder holding javaw.exe wins, ahead of C:\\jdk\\bin.
         w.variables.values["PATH"] = "C:\\Windows\\system32;;\"C:\\Program Files\\Common Files\\Oracle\\Java\\javapath\";C:\\jdk\\bin";
         w.File("C:\\Program Files\\Common Files\\Oracle\\Java\\javapath\\javaw.exe");
         w.File("C:\\jdk\\bin\\javaw.exe");
       },
       "C:\\Program Files\\Common Files\\Oracle\\Java\\javapath\\javaw.exe", true},
      {"nothing anywhere: empty, and 1.1",
       [&](WindowWorld& w) {
         // The registered 21 has no javaw.exe, JAVA_HOME names no existing launcher, and the PATH
         // has only java.exe, which is not searched for, so both fields stay empty and 1.1 is
         // chosen.
         Install(w, View::k64, microsoft21, "C:\\ms21", false);
         w.variables.values["JAVA_HOME"] = "C:\\jdk-21";
         w.variables.values["PATH"] = "C:\\Windows;C:\\jdk\\bin";
         w.File("C:\\jdk\\bin\\java.exe");
       },
       "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WindowWorld w;
    w.SetUp();
    c.arrange(w);
    TForm1& form = w.Create();
    ExpectJavaw(w, c.javaw, c.runtime12);
    // Today's runtimes are for 1.2 only, and choosing 1.2 marks the window as it always has.
    EXPECT_EQ(form.EditWhereJrew.Text(), c.label == kKeeps11 ? "C:\\jdk\\bin\\jrew.exe" : "");
    // In these rows FModified follows the chosen generation, as it did in the stored-settings
    // test.
    EXPECT_EQ(form.FModified, c.runtime12);
  }
}

// The label below the 1.2 path names the runtime of the inventory that the path holds, and says
// so when discovery put it in place of a saved launcher that was gone. It is greyed with the
// other 1.2 controls.
TEST(JavaRuntimeLabel, NamesTheRuntimeOfThe12PathAndAReplacement) {
  // The two caption prefixes, one for a runtime in use and one for a replacement of a missing
  // launcher. Each expected caption is a prefix followed by the runtime's name and bitness.
  const std::string uses = "使用するJava: ";
  const std::string replaced = "元のJavaがないため変更: ";
  const std::string adoptium17 = "Eclipse Adoptium 17.0.9.9 (64ビット)";
  const std::string microsoft21 = "Microsoft 21.0.1.12 (64ビット)";
  const struct {
    const char* label;
    std::function<void(WindowWorld&)> arrange;
    std::string caption;
  } cases[] = {
      {"found by the inventory", [](WindowWorld&) {}, uses + microsoft21},
      {"a saved path that the inventory knows, written otherwise",
       [](WindowWorld& w) {
         // Lowercase drive, forward slashes and a different case still match the inventory's
         // C:\\a17 runtime.
         w.Own(settings::kJavawPath, "c:/A17/bin/javaw.exe");
         w.File("c:/A17/bin/javaw.exe");
       },
       uses + adoptium17},
      {"a saved path gone after an update: replaced by the 17 installed now",
       [](WindowWorld& w) { w.Own(settings::kJavawPath, "C:\\old\\jdk-17.0.1\\bin\\javaw.exe"); },
       replaced + adoptium17},
      {"a saved path that is not a launcher: replaced by the highest",
       [](WindowWorld& w) { w.Own(settings::kJavawPath, "C:\\jdk\\bin\\jrew.exe"); }, replaced + microsoft21},
      {"a saved empty path replaces nothing", [](WindowWorld& w) { w.Own(settings::kJavawPath, ""); },
       uses + microsoft21},
      {"a saved launcher that the inventory does not know",
       [](WindowWorld& w) {
         // The launcher exists but is not among the two installed runtimes, so the caption is
         // empty.
         w.Own(settings::kJavawPath, "C:\\jdk12\\bin\\javaw.exe");
         w.File("C:\\jdk12\\bin\\javaw.exe");
       },
       ""},
      {"runtime 1.1 chosen: the 1.2 path is named all the same",
       [](WindowWorld& w) {
         w.Own(settings::kPermitJdk12, "0");
         w.Own(settings::kJrewPath, "C:\\jdk\\bin\\jrew.exe");
         w.File("C:\\jdk\\bin\\jrew.exe");
       },
       uses + microsoft21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WindowWorld w;
    w.SetUp();
    // Both runtimes are installed in every row; each row's arrange only adds settings or files on
    // top of them.
    Install(w, View::k64, kInstallers[4], "C:\\a17");
    Install(w, View::k64, kInstallers[10], "C:\\ms21");
    c.arrange(w);
    TForm1& form = w.Open();
    EXPECT_EQ(form.LabelJavaRuntime.Caption().RawBytes(), c.caption);
    // The label is enabled exactly when 1.2 is chosen.
    EXPECT_EQ(form.LabelJavaRuntime.Enabled(), form.RB_JDK12.Checked());
    // Only the two registry installations count; the loose files that rows register are not
    // runtimes of the inventory.
    EXPECT_EQ(form.JavaRuntimesFound().size(), 2u);
  }

  WindowWorld w;
  w.SetUp();
  const TForm1& form = w.Open();
  // With nothing installed, 1.1 is chosen, so the empty label is also disabled.
  EXPECT_TRUE(form.LabelJavaRuntime.Caption().empty()) << "no runtime anywhere";
  EXPECT_FALSE(form.LabelJavaRuntime.Enabled());
}

// The window's start checks and reads the files of the runtimes it shows, not of every runtime
// of the machine: with ten registered, one javaw.exe is checked and its PE header read for the
// 1.2 path and its label, and the folders of the PATH are checked for a javaw.exe of their own.
// The whole list is read when it is asked for.
TEST(JavaRuntimeLabel, TheWindowsStartOpensOnlyTheRuntimeItShows) {
  WindowWorld w;
  w.SetUp();
  for (int i = 0; i < 10; ++i) {
    const Installer installer = kInstallers[i];
    Install(w, View::k64, installer, "C:\\java" + std::to_string(i));
  }
  w.variables.values["PATH"] = "C:\\Windows;C:\\tools";
  TForm1& form = w.Open();
  EXPECT_EQ(form.EditWhereJavaw.Text(), "C:\\java3\\bin\\javaw.exe");  // JavaSoft's JDK 21
  const auto javaws = [](const std::vector<std::string>& paths) {
    std::vector<std::string> found;
    for (const std::string& path : paths) {
      if (path.ends_with("javaw.exe")) found.push_back(path);
    }
    return found;
  };
  const std::string shown = form.EditWhereJavaw.Text();
  // Opening the window reads the PE header of the shown launcher only, not of the other nine.
  EXPECT_EQ(javaws(w.file_contents.reads), std::vector<std::string>{shown});
  // The PATH's two folders, then the runtime shown; IsRuntimeExecutable checks each once.
  EXPECT_EQ(javaws(w.ui.files.probed),
            (std::vector<std::string>{"C:\\Windows\\javaw.exe", "C:\\tools\\javaw.exe", shown}));
  // Asking for the whole list reads the rest.
  EXPECT_EQ(form.JavaRuntimesFound().size(), 10u);
  EXPECT_EQ(javaws(w.file_contents.reads).size(), 10u);
  // Twelve probes are the two PATH folders plus the ten runtimes, and ten reads are the ten
  // headers. The shown runtime is not probed or read a second time, which would make 13 and 11.
  EXPECT_EQ(javaws(w.ui.files.probed).size(), 12u);
}

TEST(JavaRuntimeLabel, FollowsThePathAsTheUserChangesIt) {
  WindowWorld w;
  w.SetUp();
  Install(w, View::k64, kInstallers[4], "C:\\a17");
  Install(w, View::k64, kInstallers[10], "C:\\ms21");
  w.Own(settings::kPermitJdk12, "1");
  // The stored launcher is gone, so the opening caption uses the replacement prefix with the 17.
  w.Own(settings::kJavawPath, "C:\\old\\jdk-17.0.1\\bin\\javaw.exe");
  TForm1& form = w.Open();
  const auto caption = [&form] { return form.LabelJavaRuntime.Caption().RawBytes(); };
  EXPECT_EQ(caption(), "元のJavaがないため変更: Eclipse Adoptium 17.0.9.9 (64ビット)");

  // Choose queues the dialog's answer; the next browse click takes it.
  w.ui.file_dialogs.Choose({"C:\\ms21\\bin\\javaw.exe"});
  form.ButtonRefJavaw.UserClick();
  EXPECT_EQ(caption(), "使用するJava: Microsoft 21.0.1.12 (64ビット)");
  // Back to the runtime discovery chose: the user's choice now, no longer a replacement.
  w.ui.file_dialogs.Choose({"C:\\a17\\bin\\javaw.exe"});
  form.ButtonRefJavaw.UserClick();
  EXPECT_EQ(caption(), "使用するJava: Eclipse Adoptium 17.0.9.9 (64ビット)");
  // A typed path the inventory does not know clears the caption at once.
  form.EditWhereJavaw.UserEdit("C:\\elsewhere\\javaw.exe");
  EXPECT_TRUE(form.LabelJavaRuntime.Caption().empty());
  // Typed with another case, the path still matches C:\\ms21.
  form.EditWhereJavaw.UserEdit("C:\\MS21\\bin\\javaw.exe");
  EXPECT_EQ(caption(), "使用するJava: Microsoft 21.0.1.12 (64ビット)");

  // Switching generations greys or restores the label together with the other 1.2 controls.
  form.RB_JDK11.UserClick();
  EXPECT_FALSE(form.LabelJavaRuntime.Enabled());
  form.RB_JDK12.UserClick();
  EXPECT_TRUE(form.LabelJavaRuntime.Enabled());
}

TEST(RuntimeBrowsing, ConfirmingSetsThePathAndEnablesApplyCancellingChangesNothing) {
  struct Case {
    const char* label;
    bool runtime12;
    const char* filter;
  };
  // The filter string for each generation's dialog; every request of the row must carry exactly
  // this text.
  const Case cases[] = {{"1.1", false, "JREW.EXE|jrew.exe|JRE.EXE|jre.exe"},
                        {"1.2", true, "JAVAW.EXE|javaw.exe|JAVA.EXE|java.exe"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WindowWorld w;
    w.SetUp();
    const std::string found = c.runtime12 ? "C:\\jdk12\\bin\\javaw.exe" : "C:\\jdk\\bin\\jrew.exe";
    w.Own(c.runtime12 ? settings::kJavawPath : settings::kJrewPath, found);
    w.Own(settings::kPermitJdk12, c.runtime12 ? "1" : "0");
    w.File(found);
    TForm1& form = w.Open();
    ui::TButton& browse = c.runtime12 ? form.ButtonRefJavaw : form.ButtonRefJrew;
    ui::TEdit& field = c.runtime12 ? form.EditWhereJavaw : form.EditWhereJrew;
    // Cleared so that the checks below show that browsing enables Apply without setting FModified.
    form.FModified = false;

    // An empty choice stands for cancelling the dialog: the field and Apply must stay as they
    // were.
    w.ui.file_dialogs.Choose({});  // cancel
    browse.UserClick();
    EXPECT_EQ(field.Text(), found);
    EXPECT_FALSE(form.ButtonApp.Enabled());

    w.ui.file_dialogs.Choose({"E:\\java\\bin\\JAVA.EXE"});  // the name is checked only on save
    browse.UserClick();
    EXPECT_EQ(field.Text(), "E:\\java\\bin\\JAVA.EXE");
    EXPECT_TRUE(form.ButtonApp.Enabled());
    EXPECT_FALSE(form.FModified);

    w.ui.file_dialogs.Choose({});
    browse.UserClick();
    // Three clicks give three requests, the cancelled ones included.
    ASSERT_EQ(w.ui.file_dialogs.requests.size(), 3u);
    for (const ui::OpenFileRequest& request : w.ui.file_dialogs.requests) {
      EXPECT_EQ(request.filter, UiText::Fixed(c.filter));
      EXPECT_FALSE(request.multi_select);
    }
    // The first dialog opens in the stored launcher's folder; the third opens in the folder of the
    // path chosen by the second click, "E:\\java\\bin", without its trailing separator.
    EXPECT_EQ(w.ui.file_dialogs.requests[0].initial_dir, ExtractDirectory(found, Cp932Model()));
    EXPECT_EQ(w.ui.file_dialogs.requests[2].initial_dir, "E:\\java\\bin");
  }
}

// Typing in the 1.1 field behaves like browsing: Apply is enabled while FModified stays false.
TEST(RuntimeBrowsing, TypingThe11PathEnablesApplyWithoutMarkingTheWindowModified) {
  WindowWorld w;
  w.SetUp();
  TForm1& form = w.Open();
  form.EditWhereJrew.UserEdit("C:\\jdk\\bin\\jrew.exe");
  EXPECT_TRUE(form.ButtonApp.Enabled());
  EXPECT_FALSE(form.FModified);
}

}  // namespace
}  // namespace marbloom
