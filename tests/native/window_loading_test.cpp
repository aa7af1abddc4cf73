// Loading the window: first run, the association box, the JAR table in registry order with
// defaults, the unregistered JAR handed over at show, and loading on past values that cannot be
// read, without writing anything.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/fixtures/zip_builder.h"
#include "tests/native/window_fixture.h"

namespace marbloom {
namespace {

using testing::WindowWorld;

// Flattens one JAR table row into its caption followed by its sub-items in column order, so a
// whole row compares as one vector; index 5 of the result is then the class name column ("cls").
std::vector<std::string> Row(const TForm1& form, int index) {
  const ui::TListItem& item = form.JarListView.Item(index);
  std::vector<std::string> row = {item.caption};
  row.insert(row.end(), item.sub_items.begin(), item.sub_items.end());
  return row;
}

// Loading only opens keys for reading, reads values and lists subkeys.
void ExpectNothingWritten(const MemoryRegistry& registry) {
  // Each call the registry recorded must be one of the three read operations; any other is
  // reported with its numeric code and key path. An empty call list passes, which is why the last
  // test also checks that calls were made.
  for (const MemoryRegistry::Call& call : registry.calls()) {
    EXPECT_TRUE(call.operation == MemoryRegistry::Operation::kOpen ||
                call.operation == MemoryRegistry::Operation::kQueryValue ||
                call.operation == MemoryRegistry::Operation::kEnumSubkeys)
        << static_cast<int>(call.operation) << " " << call.path;
  }
}

// The registry holds a .jar default of "jarfile" and none of the program's own key, so loading
// finds no saved settings.
TEST(LoadSettings, FirstRunShowsTheEnvironmentPageWithTheAssociationOn) {
  WindowWorld w;
  w.registry.SetText(RootKey::kClassesRoot, settings::kJarExtensionKey, "", "jarfile");
  TForm1& form = w.Create();
  // With nothing saved, the window opens on the environment page with the association box ticked.
  // Ticking it from code sets FModified, so the apply button starts enabled.
  EXPECT_EQ(form.PageControl1.ActivePage(), &form.TabSheet2);
  EXPECT_TRUE(form.CheckBoxRelation.Checked());
  EXPECT_TRUE(form.FModified);
  EXPECT_TRUE(form.ButtonApp.Enabled());
  EXPECT_EQ(form.ComboBoxJarFile.ItemCount(), 0);
  EXPECT_EQ(form.JarListView.ItemCount(), 0);
  // Showing the window turns the apply button off again, yet FModified stays set.
  form.NotifyShown();
  EXPECT_FALSE(form.ButtonApp.Enabled());
  EXPECT_TRUE(form.FModified);
  // Loading creates nothing, not even the program's key.
  ExpectNothingWritten(w.registry);
  EXPECT_FALSE(w.registry.KeyExists(RootKey::kCurrentUser, settings::kProgramKey));
}

TEST(LoadSettings, TheAssociationBoxIsOnOnlyWhenTheJarTypeIsOurs) {
  struct Case {
    const char* label;
    const char* handler;  // default value of .jar; nullptr: no .jar key
    bool read_only;       // .jar refuses full access, as a machine-wide key does for a user
    bool expected;
    // Defaults to nullptr, so the first five cases leave the per-user half empty.
    const char* user_handler = nullptr;  // the same in the per-user half
  };
  const Case cases[] = {
      {"no .jar key", nullptr, false, false},
      {"ours", "Marbloom.jarfile", false, true},
      {"ours in another letter case", "marbloom.jarfile", false, false},
      {"another handler", "jarfile", false, false},
      {"ours, in a key the user may only read", "Marbloom.jarfile", true, true},
      // The per-user half, which a save without elevation writes, is read first.
      {"ours in the per-user half only", nullptr, false, true, "Marbloom.jarfile"},
      {"ours in the per-user half over another handler", "jarfile", true, true, "Marbloom.jarfile"},
      {"another handler in the per-user half over ours", "Marbloom.jarfile", false, false, "jarfile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh world per case keeps one case's registry from leaking into the next.
    WindowWorld w;
    w.SetUp();
    // The handler comparison is case-sensitive: "marbloom.jarfile" leaves the box off.
    if (c.handler) w.registry.SetText(RootKey::kLocalMachine, "\\Software\\Classes\\.jar", "", c.handler);
    // A key the user may only read still counts as ours, since loading only reads its default
    // value.
    if (c.read_only) w.registry.DenyWriteAccess(RootKey::kLocalMachine, "\\Software\\Classes\\.jar");
    if (c.user_handler) w.registry.SetText(RootKey::kCurrentUser, "\\Software\\Classes\\.jar", "", c.user_handler);
    TForm1& form = w.Open();
    EXPECT_EQ(form.PageControl1.ActivePage(), &form.TabSheet1);
    EXPECT_EQ(form.CheckBoxRelation.Checked(), c.expected);
    EXPECT_EQ(form.FModified, c.expected);  // checking the box from code marks the window
    // Whatever the box shows, the apply button is off once the window is open, as after
    // NotifyShown in the first-run test.
    EXPECT_FALSE(form.ButtonApp.Enabled());
  }
}

TEST(LoadSettings, JarEntriesInRegistryOrderWithDefaultsForMissingValues) {
  WindowWorld w;
  w.SetUp();
  w.Jar("b.jar", {{"UseClasspath", "1"}, {"Classpath", "C:\\lib\\x.jar"}, {"UsePackage", "1"},
                  {"PackageName", "com.example"}, {"ClassName", "Main"}, {"UseOption", "1"}, {"Option", "-v"},
                  {"UseManifest", "1"}});
  w.Jar("A.JAR", {{"ClassName", "Hello"}});
  w.Jar("c.Jar", {{"UsePackage", ""}, {"UseManifest", "yes"}});  // stored texts are kept as they are
  w.Jar("d.jar", {{"ClassName", "D"}, {"UseJavaOption", "1"}, {"JavaOption", "-Xmx2g"},
                  {"JavaPath", "C:\\jdk-21\\bin\\javaw.exe"}});
  // The combo and the table list JARs in the order the registry enumerates them, not in the order
  // of the Jar calls: A.JAR comes first though it was added second.
  TForm1& form = w.Open();
  EXPECT_EQ(form.ComboBoxJarFile.Items(), (std::vector<std::string>{"A.JAR", "b.jar", "c.Jar", "d.jar"}));
  ASSERT_EQ(form.JarListView.ItemCount(), 4);
  // Absent values take defaults: flags become "0" and texts "". A.JAR stores only ClassName, so
  // "Hello" sits at index 5 and indexes 1, 3, 6, 8 and 9 read "0".
  EXPECT_EQ(Row(form, 0), (std::vector<std::string>{"A.JAR", "0", "", "0", "", "Hello", "0", "", "0", "0", "", ""}));
  EXPECT_EQ(Row(form, 1), (std::vector<std::string>{"b.jar", "1", "C:\\lib\\x.jar", "1", "com.example", "Main",
                                                    "1", "-v", "1", "0", "", ""}));
  // A value that is present is copied unchanged, even "" for UsePackage or "yes" for UseManifest;
  // only absent values get "0".
  EXPECT_EQ(Row(form, 2), (std::vector<std::string>{"c.Jar", "0", "", "", "", "", "0", "", "yes", "0", "", ""}));
  EXPECT_EQ(Row(form, 3), (std::vector<std::string>{"d.jar", "0", "", "0", "", "D", "0", "", "0", "1", "-Xmx2g",
                                                    "C:\\jdk-21\\bin\\javaw.exe"}));
  // Loading selects no entry, so the combo's text stays empty.
  EXPECT_EQ(form.ComboBoxJarFile.ItemIndex(), -1);
  EXPECT_EQ(form.ComboBoxJarFile.Text(), "");
  EXPECT_TRUE(w.ui.application.errors.empty());
}

// A missing JarList key is not an error: both lists stay empty and no error box appears.
TEST(LoadSettings, NoJarListMeansNoEntries) {
  WindowWorld w;
  w.SetUp();
  TForm1& form = w.Open();
  EXPECT_EQ(form.ComboBoxJarFile.ItemCount(), 0);
  EXPECT_EQ(form.JarListView.ItemCount(), 0);
  EXPECT_TRUE(w.ui.application.errors.empty());
}

TEST(FormShow, OffersAnUnregisteredJarUpperCasedWithTheFieldsCleared) {
  // Only the ASCII letters are upper-cased; the first two bytes of the third name pass through
  // unchanged. An empty name shows an empty text.
  const std::pair<std::string, std::string> cases[] = {
      {"app.jar", "APP.JAR"},
      {"foo.jar", "FOO.JAR"},  // registered under another case: still not selected
      {"\x95\x5Cx.jar", "\x95\x5CX.JAR"},
      {"", ""},
  };
  for (const auto& [handed_over, shown] : cases) {
    SCOPED_TRACE(handed_over);
    WindowWorld w;
    w.SetUp();
    w.Jar("FOO.JAR", {{"ClassName", "Foo"}});
    // Even when the upper-cased name matches a registered entry, as FOO.JAR does, nothing is
    // selected and the fields stay cleared.
    TForm1& form = w.Open(handed_over);
    EXPECT_EQ(form.ComboBoxJarFile.Text(), shown);
    EXPECT_EQ(form.ComboBoxJarFile.ItemIndex(), -1);
    EXPECT_EQ(form.EditClassName.Text(), "");
    EXPECT_TRUE(form.CheckBoxUsePackage.Checked());
    EXPECT_FALSE(form.ButtonApp.Enabled());
  }
}

// A JAR of today names its main class in its manifest: the window opened for it under runtime
// 1.2 starts in manifest mode, so that the add button alone registers it. Anything else leaves
// the box as it was.
TEST(FormShow, AnUnregisteredJarThatNamesItsMainClassStartsInManifestMode) {
  // Builds a JAR whose CRLF manifest ends in a blank line and names com.example.Main as its main
  // class.
  const std::string jar = testing::JarWithManifest("Manifest-Version: 1.0\r\nMain-Class: com.example.Main\r\n\r\n");
  struct Case {
    const char* label;
    const char* permit_jdk12;
    std::string file;  // the bytes at the handed-over path; "" for no file there
    const char* path;  // the path handed over
    bool manifest_mode;
  };
  const Case cases[] = {
      {"runtime 1.2, Main-Class", "1", jar, "C:\\apps\\app.jar", true},
      {"runtime 1.1", "0", jar, "C:\\apps\\app.jar", false},
      {"no Main-Class", "1", testing::JarWithManifest("Manifest-Version: 1.0\r\n\r\n"), "C:\\apps\\app.jar", false},
      {"not a zip", "1", "Main-Class: A\r\n", "C:\\apps\\app.jar", false},
      {"cut short", "1", jar.substr(0, jar.size() / 2), "C:\\apps\\app.jar", false},
      {"no such file", "1", "", "C:\\apps\\app.jar", false},
      {"no path handed over", "1", jar, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WindowWorld w;
    w.SetUp();
    // PermitJDK12 of "1" chooses runtime 1.2, "0" runtime 1.1. Both launchers are given as
    // existing files, so neither is searched for.
    w.Own(settings::kPermitJdk12, c.permit_jdk12);
    w.Own(settings::kJrewPath, "C:\\jdk\\bin\\jrew.exe");
    w.Own(settings::kJavawPath, "C:\\jdk\\bin\\javaw.exe");
    w.File("C:\\jdk\\bin\\jrew.exe");
    w.File("C:\\jdk\\bin\\javaw.exe");
    // The "no such file" case puts no bytes at the path.
    if (!c.file.empty()) w.file_contents.contents["C:\\apps\\app.jar"] = c.file;
    // The shown name comes from the first argument and the manifest is read from the path in the
    // second; with no path the JAR is not read, even when a valid one exists.
    TForm1& form = w.Open("app.jar", c.path);
    EXPECT_EQ(form.ComboBoxJarFile.Text(), "APP.JAR");
    // Manifest mode ticks CBUseManifest and hides the class name field. A missing Main-Class, a
    // non-zip file, a truncated zip or a missing file leaves it off, and none of these raises an
    // error box.
    EXPECT_EQ(form.CBUseManifest.Checked(), c.manifest_mode);
    EXPECT_EQ(form.EditClassName.Visible(), !c.manifest_mode);
    EXPECT_FALSE(form.ButtonApp.Enabled());
    EXPECT_TRUE(w.ui.application.errors.empty());
  }
}

// A value of a non-text type neither stops loading nor shortens the JAR table (a save would
// rewrite JarList from it): it counts as missing, and the first such error is shown once
// loading is done.
TEST(LoadSettings, ValuesThatCannotBeReadCountAsMissingAndTheFirstErrorIsShownAfterwards) {
  struct Case {
    const char* label;
    std::function<void(WindowWorld&)> break_it;
    std::string shown;  // the error box's text
    std::vector<std::string> second_row;
    std::string jrew;   // EditWhereJrew
    bool runtime12;
  };
  // B.JAR's key under the JAR list, where the first two cases retype values.
  const std::string jar = std::string(settings::kJarListKey) + "\\B.JAR";
  // B.JAR's row when nothing breaks: its eight stored values, then "0", "" and "" for the three
  // Java columns it does not store.
  const std::vector<std::string> intact = {"B.JAR", "0", "", "1", "p", "Main", "1", "-v", "0", "0", "", ""};
  const Case cases[] = {
      {"a JAR value", [&](WindowWorld& w) { w.Dword(RootKey::kCurrentUser, jar, "UseOption"); },
       "'UseOption' のﾃﾞｰﾀ型が不正です.", {"B.JAR", "0", "", "1", "p", "Main", "0", "-v", "0", "0", "", ""},
       "C:\\jdk\\bin\\jrew.exe", true},
      {"two values: the first is shown",
       [&](WindowWorld& w) {
         // With two unreadable values only ClassName's error is shown. ClassName becomes "" and
         // UseManifest takes the default "0", which equals its stored value.
         w.Dword(RootKey::kCurrentUser, jar, "ClassName");
         w.Dword(RootKey::kCurrentUser, jar, "UseManifest");
       },
       "'ClassName' のﾃﾞｰﾀ型が不正です.", {"B.JAR", "0", "", "1", "p", "", "1", "-v", "0", "0", "", ""},
       "C:\\jdk\\bin\\jrew.exe", true},
      {"the .jar default value",
       [](WindowWorld& w) { w.Dword(RootKey::kClassesRoot, settings::kJarExtensionKey, ""); },
       "'' のﾃﾞｰﾀ型が不正です.", intact, "C:\\jdk\\bin\\jrew.exe", true},
      {"the saved 1.1 path: the JDK key is searched next",
       [](WindowWorld& w) {
         // The saved 1.1 path reads as missing, so the search turns to the JDK key; the "1.1" home
         // plus \bin\jrew.exe exists and fills EditWhereJrew.
         w.Dword(RootKey::kCurrentUser, settings::kProgramKey, settings::kJrewPath);
         w.JavaSoft(settings::kJdkKey, "1.1", "C:\\jdk1.1");
         w.File("C:\\jdk1.1\\bin\\jrew.exe");
       },
       "'JrewPath' のﾃﾞｰﾀ型が不正です.", intact, "C:\\jdk1.1\\bin\\jrew.exe", true},
      {"PermitJDK12: the launchers found decide",
       [](WindowWorld& w) { w.Dword(RootKey::kCurrentUser, settings::kProgramKey, settings::kPermitJdk12); },
       "'PermitJDK12' のﾃﾞｰﾀ型が不正です.", intact, "C:\\jdk\\bin\\jrew.exe", false},
      {"a JavaSoft value, searched when the saved 1.2 launcher is gone",
       [](WindowWorld& w) {
         w.ui.files.openable.erase("C:\\jdk12\\bin\\javaw.exe");
         // The saved javaw.exe no longer opens, so the JRE key is searched; its CurrentVersion is
         // unreadable, and runtime 1.2 ends up unchecked.
         w.Dword(RootKey::kLocalMachine, settings::kJreKey, settings::kCurrentVersion);
       },
       "'CurrentVersion' のﾃﾞｰﾀ型が不正です.", intact, "C:\\jdk\\bin\\jrew.exe", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WindowWorld w;
    // The base state before any break: runtime 1.2 permitted, both saved launchers present, .jar
    // ours, and three JARs with B.JAR in the middle.
    w.Own(settings::kPermitJdk12, "1");
    w.Own(settings::kJrewPath, "C:\\jdk\\bin\\jrew.exe");
    w.Own(settings::kJavawPath, "C:\\jdk12\\bin\\javaw.exe");
    w.File("C:\\jdk\\bin\\jrew.exe");
    w.File("C:\\jdk12\\bin\\javaw.exe");
    w.registry.SetText(RootKey::kClassesRoot, settings::kJarExtensionKey, "", "Marbloom.jarfile");
    w.Jar("A.JAR", {{"ClassName", "A"}});
    w.Jar("B.JAR", {{"UseClasspath", "0"}, {"Classpath", ""}, {"UsePackage", "1"}, {"PackageName", "p"},
                    {"ClassName", "Main"}, {"UseOption", "1"}, {"Option", "-v"}, {"UseManifest", "0"}});
    w.Jar("C.JAR", {{"ClassName", "C"}});
    // Breaking after setup retypes values that setup already wrote.
    c.break_it(w);
    TForm1& form = w.Open();

    // Exactly one error box appears, whatever the number of bad values.
    ASSERT_EQ(w.ui.application.errors.size(), 1u);
    EXPECT_EQ(w.ui.application.errors[0].RawBytes(), c.shown);
    // All three JARs stay listed, so a bad value in B.JAR drops neither B.JAR nor C.JAR after it.
    ASSERT_EQ(form.ComboBoxJarFile.ItemCount(), 3);
    ASSERT_EQ(form.JarListView.ItemCount(), 3);
    EXPECT_EQ(Row(form, 0), (std::vector<std::string>{"A.JAR", "0", "", "0", "", "A", "0", "", "0", "0", "", ""}));
    EXPECT_EQ(Row(form, 1), c.second_row);
    EXPECT_EQ(Row(form, 2), (std::vector<std::string>{"C.JAR", "0", "", "0", "", "C", "0", "", "0", "0", "", ""}));
    EXPECT_EQ(form.EditWhereJrew.Text(), c.jrew);
    EXPECT_EQ(form.RB_JDK12.Checked(), c.runtime12);
    EXPECT_EQ(form.PageControl1.ActivePage(), &form.TabSheet1);
    EXPECT_EQ(form.ComboBoxJarFile.ItemIndex(), -1);
    EXPECT_TRUE(form.CheckBoxUsePackage.Checked());  // the fields were cleared at the end
  }
}

// A JAR key that vanishes between listing and opening, or does not open, gives a row of
// defaults and is not made again.
TEST(LoadSettings, AJarKeyThatDoesNotOpenGivesARowOfDefaultsAndIsNotCreated) {
  // Both codes, a key gone and a key refused, must give the same result.
  for (const long failure : {reg::kFileNotFound, reg::kAccessDenied}) {
    SCOPED_TRACE(failure);
    WindowWorld w;
    w.SetUp();
    w.Jar("GONE.JAR", {{"ClassName", "Gone"}, {"UseOption", "1"}});
    w.Jar("KEPT.JAR", {{"ClassName", "Kept"}});
    // Every operation on a path containing GONE.JAR fails except listing subkeys, so the name is
    // listed but its key does not open.
    w.registry.SetFaultInjector([&](const MemoryRegistry::Call& call) {
      const bool gone_key = call.path.find("GONE.JAR") != std::string::npos;
      return gone_key && call.operation != MemoryRegistry::Operation::kEnumSubkeys ? failure : reg::kSuccess;
    });
    // Setup's calls are cleared so that only loading's calls are checked.
    w.registry.ClearCalls();
    TForm1& form = w.Open();
    ASSERT_EQ(form.JarListView.ItemCount(), 2);
    // GONE.JAR's row is all defaults: its stored ClassName and UseOption are never read.
    EXPECT_EQ(Row(form, 0), (std::vector<std::string>{"GONE.JAR", "0", "", "0", "", "", "0", "", "0", "0", "", ""}));
    EXPECT_EQ(Row(form, 1),
              (std::vector<std::string>{"KEPT.JAR", "0", "", "0", "", "Kept", "0", "", "0", "0", "", ""}));
    // Unlike a value of the wrong type, a key that does not open raises no error box.
    EXPECT_TRUE(w.ui.application.errors.empty());
    ExpectNothingWritten(w.registry);
  }
}

// Fills every source loading reads: own settings, the association, both JavaSoft keys, a launcher
// and a JAR.
TEST(LoadSettings, WritesNothingEvenWithEveryKeyPresent) {
  WindowWorld w;
  w.Own(settings::kPermitJdk12, "0");
  w.Own(settings::kJrewPath, "C:\\jdk\\bin\\jrew.exe");
  w.registry.SetText(RootKey::kClassesRoot, settings::kJarExtensionKey, "", "Marbloom.jarfile");
  w.JavaSoft(settings::kJdkKey, "1.2", "C:\\jdk1.2");
  w.JavaSoft(settings::kJreKey, "1.2", "C:\\jre1.2");
  w.File("C:\\jre1.2\\bin\\javaw.exe");
  w.Jar("A.JAR", {{"ClassName", "A"}});
  w.registry.ClearCalls();
  // Handing over an unregistered name also runs the show step, which must write nothing either.
  w.Open("new.jar");
  ExpectNothingWritten(w.registry);
  // Without this check, loading that made no calls at all would pass ExpectNothingWritten.
  EXPECT_FALSE(w.registry.calls().empty());
}

}  // namespace
}  // namespace marbloom
