// The launch: which result each registry state gives, which values are read and when, and the
// exact command line that reaches the platform.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string_view>

#include "launcher/launch.h"
#include "platform/code_page_models.h"
#include "platform/exception.h"
#include "platform/memory_registry.h"
#include "settings/jar_list_update.h"
#include "settings/registry_layout.h"
#include "tests/native/recording_starter.h"

namespace marbloom {
namespace {

// Program key under the current user. World::Runtime writes PermitJDK12, JrewPath and JavawPath
// here, and the non-text test picks this key for exactly those three names.
constexpr char kProgram[] = "Software\\Ostrivel\\Marbloom";
constexpr char kFooEntry[] = "Software\\Ostrivel\\Marbloom\\JarList\\FOO.JAR";

using testing::RecordingStarter;

// Each field of a LaunchPlan is pasted as given: the class text and the option carry their own
// leading blanks. The first case traces as "-cp \"Foo.jar;x.jar\"" + " " + " com.example.Main" + "
// -v", which gives two blanks before the class and one before -v.
TEST(ComposeLaunchCommandLine, Forms) {
  struct Case {
    const char* label;
    LaunchPlan plan;
    std::string expected;
  };
  // The cases also pin down the quoting rules. A launcher path gets quotes only when it holds a
  // blank or tab and has none of its own. Backslashes are doubled only where they run into a
  // closing quote. Classpath quotes are dropped. A lone CP932 lead byte at the end of the
  // classpath or JVM options is removed so that it cannot swallow the following quote.
  const Case cases[] = {
      {"class form with package, classpath and arguments",
       {"C:\\jdk\\bin\\jrew.exe", "C:\\apps\\Foo.jar", false, "C:\\lib\\x.jar", " -v", " com.example.Main"},
       "C:\\jdk\\bin\\jrew.exe -cp \"C:\\apps\\Foo.jar;C:\\lib\\x.jar\"  com.example.Main -v"},
      {"manifest form",
       {"C:\\jdk1.2\\bin\\javaw.exe", "C:\\apps\\Foo.jar", true, "", "", ""},
       "C:\\jdk1.2\\bin\\javaw.exe -jar \"C:\\apps\\Foo.jar\""},
      {"manifest form with arguments, class texts unused",
       {"javaw.exe", "Foo.jar", true, "C:\\lib", " a b", " p.Main"},
       "javaw.exe -jar \"Foo.jar\" a b"},
      {"no package: one blank before the class",
       {"jrew.exe", "C:\\My Apps\\Foo.jar", false, "", "", "Main"},
       "jrew.exe -cp \"C:\\My Apps\\Foo.jar\" Main"},
      {"empty package, empty option",
       {"jrew.exe", "Foo.jar", false, "", " ", " .Main"},
       "jrew.exe -cp \"Foo.jar\"  .Main "},
      {"launcher path with a blank is quoted",
       {"C:\\Program Files\\Java\\bin\\javaw.exe", "Foo.jar", true, "", "", ""},
       "\"C:\\Program Files\\Java\\bin\\javaw.exe\" -jar \"Foo.jar\""},
      {"launcher path with a tab is quoted",
       {"C:\\a\tb\\jrew.exe", "Foo.jar", false, "", "", "M"},
       "\"C:\\a\tb\\jrew.exe\" -cp \"Foo.jar\" M"},
      {"already quoted launcher path stays",
       {"\"C:\\Program Files\\jrew.exe\"", "Foo.jar", false, "", "", "M"},
       "\"C:\\Program Files\\jrew.exe\" -cp \"Foo.jar\" M"},
      {"backslashes before the closing quote are doubled",
       {"jrew.exe", "C:\\apps\\Foo.jar", false, "C:\\classes\\", "", " p.Main"},
       "jrew.exe -cp \"C:\\apps\\Foo.jar;C:\\classes\\\\\"  p.Main"},
      {"a run of them too",
       {"jrew.exe", "Foo.jar", false, "C:\\x\\\\", "", "M"},
       "jrew.exe -cp \"Foo.jar;C:\\x\\\\\\\\\" M"},
      {"backslashes inside the stretch are left alone",
       {"jrew.exe", "C:\\a\\b.jar", false, "C:\\c\\d", "", "M"},
       "jrew.exe -cp \"C:\\a\\b.jar;C:\\c\\d\" M"},
      {"the second byte 0x5C of a double-byte character is not a backslash",
       {"jrew.exe", "Foo.jar", false, "C:\\\x95\x5C", "", "M"},
       "jrew.exe -cp \"Foo.jar;C:\\\x95\x5C\" M"},
      {"quotes from the classpath dialog only group: dropped inside the stretch",
       {"jrew.exe", "C:\\a.jar", false, "C:\\lib\\x.jar;\"C:\\lib\\my lib.jar\"", "", "M"},
       "jrew.exe -cp \"C:\\a.jar;C:\\lib\\x.jar;C:\\lib\\my lib.jar\" M"},
      {"a quoted launcher path keeps its backslashes: the program name has no escapes",
       {"C:\\Java Home\\", "a.jar", true, "", "", ""},
       "\"C:\\Java Home\\\" -jar \"a.jar\""},
      {"manifest JAR path ending in a backslash",
       {"javaw.exe", "C:\\dir\\", true, "", "", ""},
       "javaw.exe -jar \"C:\\dir\\\\\""},
      {"JVM options after the launcher, as stored",
       {"javaw.exe", "Foo.jar", false, "", " a", "Main", "-Xmx2g  -Dx=\"a b\""},
       "javaw.exe -Xmx2g  -Dx=\"a b\" -cp \"Foo.jar\" Main a"},
      {"JVM options that leave a stretch open get it closed before -jar",
       {"javaw.exe", "Foo.jar", true, "", "", "", "-Dx=\"a b"},
       "javaw.exe -Dx=\"a b\" -jar \"Foo.jar\""},
      {"a closing quote after backslashes doubles them, so that it closes",
       {"javaw.exe", "Foo.jar", true, "", "", "", "-Dd=\"C:\\x\\"},
       "javaw.exe -Dd=\"C:\\x\\\\\" -jar \"Foo.jar\""},
      {"a doubled quote inside a stretch is a literal quote, the stretch still open",
       {"javaw.exe", "Foo.jar", true, "", "", "", "-Dq=\"a\"\"b"},
       "javaw.exe -Dq=\"a\"\"b\" -jar \"Foo.jar\""},
      {"an escaped quote opens nothing",
       {"javaw.exe", "Foo.jar", true, "", "", "", "-Dq=\\\"x"},
       "javaw.exe -Dq=\\\"x -jar \"Foo.jar\""},
      {"the second byte 0x5C of a double-byte character escapes no quote",
       {"javaw.exe", "Foo.jar", true, "", "", "", "-Dn=\x95\x5C\"x y\""},
       "javaw.exe -Dn=\x95\x5C\"x y\" -jar \"Foo.jar\""},
      {"a lone lead byte ending the options is dropped: it would take the closing quote",
       {"javaw.exe", "C:\\a\\Foo.jar", true, "", "", "", "-Dx=\"a\x82"},
       "javaw.exe -Dx=\"a\" -jar \"C:\\a\\Foo.jar\""},
      {"and the blank after options outside quotes",
       {"javaw.exe", "Foo.jar", true, "", "", "", "-Dx=a\x82"},
       "javaw.exe -Dx=a -jar \"Foo.jar\""},
      {"options of a lone lead byte alone are none",
       {"javaw.exe", "Foo.jar", true, "", "", "", "\x82"},
       "javaw.exe -jar \"Foo.jar\""},
      {"a whole double-byte character ending the options stays",
       {"javaw.exe", "Foo.jar", true, "", "", "", "-Dx=\x82\xA0"},
       "javaw.exe -Dx=\x82\xA0 -jar \"Foo.jar\""},
      {"a lone lead byte ending the classpath is dropped: it would take the closing quote",
       {"jrew.exe", "Foo.jar", false, "C:\\lib\x82", "", "M"},
       "jrew.exe -cp \"Foo.jar;C:\\lib\" M"},
  };
  // Cp932Model decides which 0x5C bytes are trail bytes of a double-byte character, so the
  // double-byte cases depend on this model being passed.
  for (const Case& c : cases) {
    EXPECT_EQ(ComposeLaunchCommandLine(c.plan, Cp932Model()), c.expected) << c.label;
  }
}

// A registry and a recording platform for one launch.
struct World {
  // "-" leaves PermitJDK12 unset, and a null path leaves that launcher's value absent. Under "0"
  // the launch reads JrewPath, and under "1" it reads JavawPath. Stored values other than exactly
  // "1", such as "2" or "", also take JrewPath, as ComposesFromTheStoredValues shows.
  void Runtime(const std::string& permit, const char* jrew, const char* javaw) {
    if (permit != "-") registry_.SetText(RootKey::kCurrentUser, kProgram, "PermitJDK12", permit);
    if (jrew) registry_.SetText(RootKey::kCurrentUser, kProgram, "JrewPath", jrew);
    if (javaw) registry_.SetText(RootKey::kCurrentUser, kProgram, "JavawPath", javaw);
  }
  // Creates the entry key even when `values` is empty, then writes each pair as text. A second
  // call on the same key adds to or overwrites the earlier values; the JavaPath cases rely on
  // this.
  void Entry(const std::vector<std::pair<std::string, std::string>>& values,
             const std::string& key = kFooEntry) {
    registry_.SetValue(RootKey::kCurrentUser, key, "", {reg::kNone, ""});  // make the key
    for (const auto& [name, text] : values) registry_.SetText(RootKey::kCurrentUser, key, name, text);
  }
  // Writes every value a class-form launch needs, with package com.example and class Main, so the
  // text becomes "com.example.Main". Tests that need a manifest entry pass "1", and tests that
  // replace single values call Entry afterwards.
  void CompleteEntry(const std::string& use_manifest = "0") {
    Entry({{"UseClasspath", "0"}, {"Classpath", ""}, {"UsePackage", "1"}, {"PackageName", "com.example"},
           {"ClassName", "Main"}, {"UseOption", "0"}, {"Option", ""}, {"UseManifest", use_manifest}});
  }
  // The first token is the program and the second the JAR path whose file name selects the JarList
  // entry.
  LaunchResult Run(const std::string& command_line = "Marbloom.exe C:\\apps\\Foo.jar") {
    return LaunchRegisteredJar(CommandLineArgs(command_line), registry_, Cp932Model(), starter_);
  }

  // Registry and starter are public so that tests can replace values with non-text types, deny
  // writes, or set the starter's result before running.
  MemoryRegistry registry_{Cp932Model()};
  // Holds the command lines that reached the platform. An empty list means nothing was started.
  RecordingStarter starter_;
};

// Built with an explicit length because the literal holds NUL bytes; the const char* constructor
// would stop after the first byte.
const std::string kDword = std::string("\x01\0\0\0", 4);

// An empty command_line in a case stands for the default "Marbloom.exe C:\apps\Foo.jar", so the
// "no argument" case spells out the bare program name.
TEST(Launch, ResultsByRegistryState) {
  struct Case {
    const char* label;
    std::function<void(World&)> arrange;
    std::string command_line;
    LaunchResult expected;
  };
  // A complete set-up still gives lrNoArgument without a JAR path. Any missing piece of the chosen
  // runtime gives lrIncomplete before the entry is considered, and an incomplete runtime wins over
  // a missing entry. Only an unmatched JAR with a complete runtime gives lrNotRegistered.
  const Case cases[] = {
      {"no argument", [](World& t) { t.Runtime("0", "C:\\j\\jrew.exe", nullptr); t.CompleteEntry(); },
       "Marbloom.exe", lrNoArgument},
      {"first start ever: no key", [](World&) {}, "", lrIncomplete},
      {"no PermitJDK12", [](World& t) { t.Runtime("-", "jrew.exe", "javaw.exe"); t.CompleteEntry(); }, "", lrIncomplete},
      {"1.1 chosen, only JavawPath", [](World& t) { t.Runtime("0", nullptr, "javaw.exe"); t.CompleteEntry(); }, "", lrIncomplete},
      {"1.2 chosen, only JrewPath", [](World& t) { t.Runtime("1", "jrew.exe", nullptr); t.CompleteEntry(); }, "", lrIncomplete},
      {"runtime incomplete and JAR missing", [](World& t) { t.Runtime("1", "jrew.exe", nullptr); }, "", lrIncomplete},
      {"JAR not registered", [](World& t) { t.Runtime("0", "jrew.exe", nullptr); }, "", lrNotRegistered},
      {"folder argument never opens JarList itself",
       [](World& t) { t.Runtime("0", "jrew.exe", nullptr); t.Entry({{"UseClasspath", "0"}, {"UseOption", "0"}, {"UsePackage", "0"}, {"ClassName", "M"}}, "Software\\Ostrivel\\Marbloom\\JarList"); },
       "Marbloom.exe C:\\dir\\", lrNotRegistered},
      {"a name longer than any key name",
       [](World& t) { t.Runtime("0", "jrew.exe", nullptr); }, "Marbloom.exe C:\\" + std::string(300, 'a') + ".jar",
       lrNotRegistered},
      {"a colon after a leading separator is part of the name, not a drive",
       [](World& t) { t.Runtime("0", "jrew.exe", nullptr); t.CompleteEntry(); }, "Marbloom.exe /:foo.jar",
       lrNotRegistered},
      {"registered", [](World& t) { t.Runtime("0", "jrew.exe", nullptr); t.CompleteEntry(); }, "", lrStarted},
      {"the JAR's own Java does not make up for a missing PermitJDK12",
       [](World& t) {
         // PermitJDK12 stays unset here, so the entry's JavaPath, added after CompleteEntry, must
         // not be taken as a complete runtime.
         t.Runtime("-", "jrew.exe", "javaw.exe");
         t.CompleteEntry();
         t.Entry({{"JavaPath", "C:\\jdk\\bin\\javaw.exe"}});
       },
       "", lrIncomplete},
      {"nor for the chosen runtime's missing launcher",
       [](World& t) {
         // PermitJDK12 selects JavawPath, which is absent; the JAR's JavaPath does not stand in
         // for it.
         t.Runtime("1", "jrew.exe", nullptr);
         t.CompleteEntry();
         t.Entry({{"JavaPath", "C:\\jdk\\bin\\javaw.exe"}});
       },
       "", lrIncomplete},
      {"found in another letter case", [](World& t) { t.Runtime("0", "jrew.exe", nullptr); t.CompleteEntry(); },
       "Marbloom.exe C:\\apps\\foo.JAR", lrStarted},
  };
  // A new World per case keeps registry values and recorded lines from leaking between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    World fresh;
    c.arrange(fresh);
    // Empty command_line means the default JAR path, matching the kFooEntry key.
    EXPECT_EQ(fresh.Run(c.command_line.empty() ? "Marbloom.exe C:\\apps\\Foo.jar" : c.command_line), c.expected);
    // The starter is called exactly once on lrStarted and never otherwise, so no failing result
    // may have started anything.
    EXPECT_EQ(fresh.starter_.lines.size(), c.expected == lrStarted ? 1u : 0u);
  }
}

// The four values are required even when UseManifest is "1" and the class texts go unused.
// UseManifest itself is not among them: the fourth ComposesFromTheStoredValues case launches
// without it.
TEST(Launch, EveryRequiredEntryValueIsNeededInBothForms) {
  for (const char* missing : {"UseClasspath", "UseOption", "UsePackage", "ClassName"}) {
    for (const char* manifest : {"0", "1"}) {
      SCOPED_TRACE(std::string(missing) + " manifest " + manifest);
      World t;
      // Chooses 1.2 with JavawPath present, so the runtime is complete and only the entry can make
      // the result lrIncomplete.
      t.Runtime("1", nullptr, "javaw.exe");
      std::vector<std::pair<std::string, std::string>> values = {
          {"UseClasspath", "0"}, {"UseOption", "0"}, {"UsePackage", "0"}, {"ClassName", "M"}, {"UseManifest", manifest}};
      // Removes just the value under test. The other four stay, so the missing one alone explains
      // lrIncomplete.
      std::erase_if(values, [&](const auto& v) { return v.first == missing; });
      t.Entry(values);
      EXPECT_EQ(t.Run(), lrIncomplete);
      EXPECT_TRUE(t.starter_.lines.empty());
    }
  }
}

// The save writes a missing value alone, outside the sequence that keeps an entry incomplete
// while it changes, when its text is what the launch reads in its place: that must hold for
// every such value, in every form, with every flag that makes it read.
TEST(Launch, AMissingValueLaunchesAsTheTextTheSaveTakesForIt) {
  // Walks the same table the save uses, so a value added there is checked here without a new case.
  for (const settings::JarEntryValue& value : settings::kJarEntryValues) {
    // A range-for yields a reference, so the index comes from pointer subtraction, which is valid
    // because the table's elements are contiguous from data().
    const size_t position = static_cast<size_t>(&value - settings::kJarEntryValues.data());
    // Gives the text the launch reads in place of a missing value, or nullopt when its absence
    // must make the entry incomplete.
    const std::optional<std::string_view> reading = settings::LaunchReadingOfMissing(position);
    // Every combination of runtime, form and own Java, so that the value is read on whichever path
    // reads it.
    for (const char* permit : {"0", "1"}) {
      for (const char* manifest : {"0", "1"}) {
        for (const char* own_java : {"", "C:\\own\\javaw.exe"}) {
          SCOPED_TRACE(std::string(value.name) + " runtime " + permit + " manifest " + manifest + " own " + own_java);
          // Starts from an entry with every flag on and every text set, removes the value under
          // test, and re-adds it with `text` when given. Result code and command line are joined
          // in one string, so a single comparison covers both.
          const auto outcome = [&](const std::optional<std::string_view>& text) {
            World t;
            t.Runtime(permit, "jrew.exe", "javaw.exe");
            std::vector<std::pair<std::string, std::string>> values = {
                {"UseClasspath", "1"}, {"Classpath", "C:\\lib"}, {"UsePackage", "1"}, {"PackageName", "p"},
                {"ClassName", "Main"}, {"UseOption", "1"}, {"Option", "-v"}, {"UseManifest", manifest},
                {"UseJavaOption", "1"}, {"JavaOption", "-Xmx1g"}, {"JavaPath", own_java}};
            std::erase_if(values, [&](const auto& v) { return v.first == value.name; });
            if (text) values.emplace_back(value.name, std::string(*text));
            t.Entry(values);
            const LaunchResult result = t.Run();
            return std::to_string(result) + (t.starter_.lines.empty() ? "" : " " + t.starter_.lines[0]);
          };
          // A missing value must launch exactly like the stored text the save would write in its
          // place, e.g. the same result and the same command line.
          if (reading) {
            EXPECT_EQ(outcome(std::nullopt), outcome(reading));
          } else {
            // Values with no such reading must stop the launch as incomplete in every combination,
            // with nothing started.
            EXPECT_EQ(outcome(std::nullopt), std::to_string(lrIncomplete));
          }
        }
      }
    }
  }
}

// Both launchers are stored, so PermitJDK12 alone decides which one starts and whether the
// manifest form is possible.
TEST(Launch, ComposesFromTheStoredValues) {
  struct Case {
    const char* label;
    std::string permit;
    std::vector<std::pair<std::string, std::string>> entry;
    std::string expected;
  };
  // The third case traces the defaults. "2" takes jrew, so UseManifest "1" is not used. "1 "
  // leaves the classpath off. A missing PackageName gives " .Main". A missing Option gives a
  // trailing blank, because the launch puts a blank before the option text.
  const Case cases[] = {
      {"1.1, package, classpath, option", "0",
       {{"UseClasspath", "1"}, {"Classpath", "C:\\lib\\x.jar"}, {"UsePackage", "1"}, {"PackageName", "com.example"},
        {"ClassName", "Main"}, {"UseOption", "1"}, {"Option", "-v"}, {"UseManifest", "1"}},
       "C:\\jdk\\bin\\jrew.exe -cp \"C:\\apps\\Foo.jar;C:\\lib\\x.jar\"  com.example.Main -v"},
      {"1.2 manifest ignores the class texts", "1",
       {{"UseClasspath", "1"}, {"Classpath", "C:\\lib"}, {"UsePackage", "1"}, {"PackageName", "p"},
        {"ClassName", "Main"}, {"UseOption", "0"}, {"Option", "-v"}, {"UseManifest", "1"}},
       "C:\\jdk1.2\\bin\\javaw.exe -jar \"C:\\apps\\Foo.jar\""},
      {"flags other than exactly 1 are off; missing optional texts read empty", "2",
       {{"UseClasspath", "1 "}, {"UsePackage", "1"}, {"ClassName", "Main"}, {"UseOption", "1"}, {"UseManifest", "1"}},
       "C:\\jdk\\bin\\jrew.exe -cp \"C:\\apps\\Foo.jar\"  .Main "},
      {"UseClasspath 1 with an empty classpath adds no semicolon", "",
       {{"UseClasspath", "1"}, {"Classpath", ""}, {"UsePackage", "0"}, {"PackageName", "ignored"},
        {"ClassName", "Main"}, {"UseOption", "0"}},
       "C:\\jdk\\bin\\jrew.exe -cp \"C:\\apps\\Foo.jar\" Main"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    World t;
    t.Runtime(c.permit, "C:\\jdk\\bin\\jrew.exe", "C:\\jdk1.2\\bin\\javaw.exe");
    t.Entry(c.entry);
    // ASSERT stops the case before lines[0] is read when nothing started.
    ASSERT_EQ(t.Run(), lrStarted);
    ASSERT_EQ(t.starter_.lines.size(), 1u);
    EXPECT_EQ(t.starter_.lines[0], c.expected);
  }
}

// A DWORD where a text is expected throws ERegistryException naming that value, from the read that
// meets it, and nothing is started.
TEST(Launch, NonTextValuesRaiseAtTheReadThatMeetsThem) {
  struct Case {
    const char* value;
    const char* permit;
  };
  // Each value is stored as a number in an otherwise complete set-up.
  const Case cases[] = {{"PermitJDK12", "0"},  {"JrewPath", "0"},    {"JavawPath", "1"},     {"UseManifest", "1"},
                        {"UseClasspath", "0"}, {"UseOption", "0"},   {"UsePackage", "0"},    {"ClassName", "0"},
                        {"JavaPath", "0"},     {"JavaPath", "1"},    {"UseJavaOption", "0"}, {"JavaOption", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    World t;
    t.Runtime(c.permit, "jrew.exe", "javaw.exe");
    t.CompleteEntry();
    // Turns the JVM options on so that JavaOption is read and its type can raise.
    t.Entry({{"UseJavaOption", "1"}, {"JavaOption", "-Xmx2g"}});
    const std::string own = c.value;
    // The three runtime values live under the program key; all others are in the entry.
    const std::string key = own == "PermitJDK12" || own == "JrewPath" || own == "JavawPath" ? kProgram : kFooEntry;
    t.registry_.SetValue(RootKey::kCurrentUser, key, c.value, {reg::kDword, kDword});
    // A normal return from Run is itself a failure, since the read should have thrown.
    try {
      t.Run();
      ADD_FAILURE() << "no error";
    } catch (const ERegistryException& error) {
      EXPECT_EQ(error.kind(), ERegistryException::Kind::kInvalidType);
      EXPECT_EQ(error.name(), c.value);
    }
    // The throw happens before the starter is reached.
    EXPECT_TRUE(t.starter_.lines.empty());
  }
}

// A DWORD value raises if it is read, as the previous test shows, so reaching lrStarted proves
// that each value replaced below is skipped on this path.
TEST(Launch, ValuesThatAreNotUsedAreNotRead) {
  World t;
  t.Runtime("0", "jrew.exe", nullptr);
  // UseManifest starts as "1" and is then made a DWORD, so a read of it would throw.
  t.CompleteEntry("1");
  // Under 1.1 UseManifest is not read, nor the other runtime's launcher, nor an unused option.
  t.registry_.SetValue(RootKey::kCurrentUser, kFooEntry, "UseManifest", {reg::kDword, kDword});
  t.registry_.SetValue(RootKey::kCurrentUser, kProgram, "JavawPath", {reg::kDword, kDword});
  // CompleteEntry stores UseOption "0", so Option is not needed.
  t.registry_.SetValue(RootKey::kCurrentUser, kFooEntry, "Option", {reg::kDword, kDword});
  // Nor JVM options that are off.
  t.registry_.SetText(RootKey::kCurrentUser, kFooEntry, "UseJavaOption", "0");
  t.registry_.SetValue(RootKey::kCurrentUser, kFooEntry, "JavaOption", {reg::kDword, kDword});
  EXPECT_EQ(t.Run(), lrStarted);
}

// With a Java of its own the JAR is started by that launcher, quoted by the rule of any launcher,
// with the manifest form wherever the entry asks for it, since its own Java is always one of
// today; the JVM options go in only when they are on and not empty.
TEST(Launch, TheJarsOwnJavaAndItsOptionsInBothFormsUnderBothRuntimes) {
  // One row per combination of runtime, form, own Java (none, plain, with a blank) and option
  // state.
  struct Case {
    const char* permit;
    bool manifest;
    const char* own;  // JavaPath
    const char* use_options;
    const char* options;
    const char* label;
    const char* expected;
  };
  // Without its own Java, a manifest entry under "0" still launches in the class form with jrew,
  // since that runtime has no -jar. With JavaPath set, -jar is used under both permits. Empty
  // options with the flag on add nothing, not even a blank.
  const Case cases[] = {
      {"0", false, "", "1", "-Xmx64m -Dfile.encoding=COMPAT", "options on",
       "C:\\jdk\\bin\\jrew.exe -Xmx64m -Dfile.encoding=COMPAT -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"0", false, "", "0", "-Xmx1g", "options off",
       "C:\\jdk\\bin\\jrew.exe -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"0", false, "", "1", "", "options empty",
       "C:\\jdk\\bin\\jrew.exe -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"0", false, "C:\\jdk-21\\bin\\javaw.exe", "1", "-Xmx64m -Dfile.encoding=COMPAT", "options on",
       "C:\\jdk-21\\bin\\javaw.exe -Xmx64m -Dfile.encoding=COMPAT -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"0", false, "C:\\jdk-21\\bin\\javaw.exe", "0", "-Xmx1g", "options off",
       "C:\\jdk-21\\bin\\javaw.exe -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"0", false, "C:\\jdk-21\\bin\\javaw.exe", "1", "", "options empty",
       "C:\\jdk-21\\bin\\javaw.exe -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"0", false, "C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe", "1", "-Xmx64m -Dfile.encoding=COMPAT", "options on",
       "\"C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe\" -Xmx64m -Dfile.encoding=COMPAT -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"0", false, "C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe", "0", "-Xmx1g", "options off",
       "\"C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe\" -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"0", false, "C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe", "1", "", "options empty",
       "\"C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe\" -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"1", false, "", "1", "-Xmx64m -Dfile.encoding=COMPAT", "options on",
       "C:\\jdk\\bin\\javaw.exe -Xmx64m -Dfile.encoding=COMPAT -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"1", false, "", "0", "-Xmx1g", "options off",
       "C:\\jdk\\bin\\javaw.exe -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"1", false, "", "1", "", "options empty",
       "C:\\jdk\\bin\\javaw.exe -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"1", false, "C:\\jdk-21\\bin\\javaw.exe", "1", "-Xmx64m -Dfile.encoding=COMPAT", "options on",
       "C:\\jdk-21\\bin\\javaw.exe -Xmx64m -Dfile.encoding=COMPAT -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"1", false, "C:\\jdk-21\\bin\\javaw.exe", "0", "-Xmx1g", "options off",
       "C:\\jdk-21\\bin\\javaw.exe -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"1", false, "C:\\jdk-21\\bin\\javaw.exe", "1", "", "options empty",
       "C:\\jdk-21\\bin\\javaw.exe -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"1", false, "C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe", "1", "-Xmx64m -Dfile.encoding=COMPAT", "options on",
       "\"C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe\" -Xmx64m -Dfile.encoding=COMPAT -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"1", false, "C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe", "0", "-Xmx1g", "options off",
       "\"C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe\" -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"1", false, "C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe", "1", "", "options empty",
       "\"C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe\" -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"0", true, "", "1", "-Xmx64m -Dfile.encoding=COMPAT", "options on",
       "C:\\jdk\\bin\\jrew.exe -Xmx64m -Dfile.encoding=COMPAT -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"0", true, "", "0", "-Xmx1g", "options off",
       "C:\\jdk\\bin\\jrew.exe -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"0", true, "", "1", "", "options empty",
       "C:\\jdk\\bin\\jrew.exe -cp \"C:\\apps\\Foo.jar\"  com.example.Main a b"},
      {"0", true, "C:\\jdk-21\\bin\\javaw.exe", "1", "-Xmx64m -Dfile.encoding=COMPAT", "options on",
       "C:\\jdk-21\\bin\\javaw.exe -Xmx64m -Dfile.encoding=COMPAT -jar \"C:\\apps\\Foo.jar\" a b"},
      {"0", true, "C:\\jdk-21\\bin\\javaw.exe", "0", "-Xmx1g", "options off",
       "C:\\jdk-21\\bin\\javaw.exe -jar \"C:\\apps\\Foo.jar\" a b"},
      {"0", true, "C:\\jdk-21\\bin\\javaw.exe", "1", "", "options empty",
       "C:\\jdk-21\\bin\\javaw.exe -jar \"C:\\apps\\Foo.jar\" a b"},
      {"0", true, "C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe", "1", "-Xmx64m -Dfile.encoding=COMPAT", "options on",
       "\"C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe\" -Xmx64m -Dfile.encoding=COMPAT -jar \"C:\\apps\\Foo.jar\" a b"},
      {"0", true, "C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe", "0", "-Xmx1g", "options off",
       "\"C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe\" -jar \"C:\\apps\\Foo.jar\" a b"},
      {"0", true, "C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe", "1", "", "options empty",
       "\"C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe\" -jar \"C:\\apps\\Foo.jar\" a b"},
      {"1", true, "", "1", "-Xmx64m -Dfile.encoding=COMPAT", "options on",
       "C:\\jdk\\bin\\javaw.exe -Xmx64m -Dfile.encoding=COMPAT -jar \"C:\\apps\\Foo.jar\" a b"},
      {"1", true, "", "0", "-Xmx1g", "options off",
       "C:\\jdk\\bin\\javaw.exe -jar \"C:\\apps\\Foo.jar\" a b"},
      {"1", true, "", "1", "", "options empty",
       "C:\\jdk\\bin\\javaw.exe -jar \"C:\\apps\\Foo.jar\" a b"},
      {"1", true, "C:\\jdk-21\\bin\\javaw.exe", "1", "-Xmx64m -Dfile.encoding=COMPAT", "options on",
       "C:\\jdk-21\\bin\\javaw.exe -Xmx64m -Dfile.encoding=COMPAT -jar \"C:\\apps\\Foo.jar\" a b"},
      {"1", true, "C:\\jdk-21\\bin\\javaw.exe", "0", "-Xmx1g", "options off",
       "C:\\jdk-21\\bin\\javaw.exe -jar \"C:\\apps\\Foo.jar\" a b"},
      {"1", true, "C:\\jdk-21\\bin\\javaw.exe", "1", "", "options empty",
       "C:\\jdk-21\\bin\\javaw.exe -jar \"C:\\apps\\Foo.jar\" a b"},
      {"1", true, "C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe", "1", "-Xmx64m -Dfile.encoding=COMPAT", "options on",
       "\"C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe\" -Xmx64m -Dfile.encoding=COMPAT -jar \"C:\\apps\\Foo.jar\" a b"},
      {"1", true, "C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe", "0", "-Xmx1g", "options off",
       "\"C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe\" -jar \"C:\\apps\\Foo.jar\" a b"},
      {"1", true, "C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe", "1", "", "options empty",
       "\"C:\\Program Files\\Java\\jdk-17\\bin\\javaw.exe\" -jar \"C:\\apps\\Foo.jar\" a b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.permit) + (c.manifest ? " manifest " : " class ") + c.own + " " + c.label);
    World t;
    // Both launchers share a folder, so the expected lines differ by file name alone, showing
    // which one was chosen.
    t.Runtime(c.permit, "C:\\jdk\\bin\\jrew.exe", "C:\\jdk\\bin\\javaw.exe");
    // Option "a b" shows up as " a b" after the class or the JAR, because the launch supplies the
    // blank.
    t.Entry({{"UseClasspath", "0"}, {"UsePackage", "1"}, {"PackageName", "com.example"}, {"ClassName", "Main"},
             {"UseOption", "1"}, {"Option", "a b"}, {"UseManifest", c.manifest ? "1" : "0"}, {"JavaPath", c.own},
             {"UseJavaOption", c.use_options}, {"JavaOption", c.options}});
    // ASSERT keeps a failed start from reaching lines[0].
    ASSERT_EQ(t.Run(), lrStarted);
    ASSERT_EQ(t.starter_.lines.size(), 1u);
    EXPECT_EQ(t.starter_.lines[0], c.expected);
  }
}

// Writes under Software are denied, and the call log is cleared after set-up, so only the launch's
// own calls are checked: every one must be an open or a value query.
TEST(Launch, OnlyReadsAndOpensForReading) {
  World t;
  t.Runtime("0", "jrew.exe", nullptr);
  t.CompleteEntry();
  t.registry_.DenyWriteAccess(RootKey::kCurrentUser, "Software");
  t.registry_.ClearCalls();
  EXPECT_EQ(t.Run(), lrStarted);
  for (const MemoryRegistry::Call& call : t.registry_.calls()) {
    EXPECT_TRUE(call.operation == MemoryRegistry::Operation::kOpen ||
                call.operation == MemoryRegistry::Operation::kQueryValue)
        << static_cast<int>(call.operation);
  }
}

// A launcher that cannot be started (its file gone after a Java update) is not passed off as
// started: the result says so, with the stored path and the platform's reason, for the entry
// point's error box.
TEST(Launch, ALauncherThatCannotStartIsReportedWithItsPathAndReason) {
  // The launcher stored in JavawPath that the starter reports it cannot run.
  const std::string stale = "C:\\Program Files\\Eclipse Adoptium\\jdk-17.0.9.9-hotspot\\bin\\javaw.exe";
  const struct {
    const char* label;
    UiText reason;
    // When the platform gives no reason text, the box shows the error code instead, e.g. code 2
    // gives the second case's line.
    UiText shown;  // the reason's line of the box
  } cases[] = {
      {"the system's text", UiText::Fixed("指定されたファイルが見つかりません。"),
       UiText::Fixed("指定されたファイルが見つかりません。")},
      {"no text for the code: the code", UiText(), UiText::Fixed("エラー コード 2")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    World t;
    // Chooses 1.2, so the stale JavawPath is the launcher tried.
    t.Runtime("1", nullptr, stale.c_str());
    t.CompleteEntry();
    // The starter still records the command line and then returns this failure with code 2.
    t.starter_.result = StartResult::Failed(2, c.reason);
    // Filled by LaunchRegisteredJar only when passed, with the path as stored, the code and the
    // reason.
    LaunchFailure failure;
    EXPECT_EQ(LaunchRegisteredJar(CommandLineArgs("Marbloom.exe C:\\apps\\Foo.jar"), t.registry_, Cp932Model(),
                                  t.starter_, &failure),
              lrStartFailed);
    // The starter is still called once: the failure comes from the start, not from the checks
    // before it.
    EXPECT_EQ(t.starter_.lines.size(), 1u);
    EXPECT_EQ(failure.launcher_path, stale);
    EXPECT_EQ(failure.error, 2);
    EXPECT_EQ(failure.reason, c.reason);
    // The launcher came from the runtime settings, not from the entry's JavaPath, so the box
    // points to the environment page.
    EXPECT_FALSE(failure.own_launcher);
    EXPECT_EQ(LaunchFailureText(failure),
              UiText::Fixed("次のJava実行ファイルを起動できませんでした\n\n") + UiText::Data(stale) + UiText::Fixed("\n") +
                  c.shown + UiText::Fixed("\n\n設定画面の「環境設定」タブでJavaの場所を確認してください"));
    // Without a place for the details, the result alone.
    EXPECT_EQ(t.Run(), lrStartFailed);
  }
}

// The JAR's own Java that cannot be started is reported as that JAR's: the box sends the user
// to the registration page, where the JAR's Java is chosen, not to the environment page.
TEST(Launch, TheJarsOwnJavaThatCannotStartIsReportedAsTheJars) {
  const std::string stale = "C:\\Program Files\\Zulu\\zulu-8\\bin\\javaw.exe";
  World t;
  t.Runtime("1", nullptr, "C:\\jdk\\bin\\javaw.exe");
  t.CompleteEntry();
  // JavaPath set on the entry overrides the stored JavawPath, so the stale path is the one tried.
  t.Entry({{"JavaPath", stale}});
  // No reason text, so the box's reason line becomes the code line for 3.
  t.starter_.result = StartResult::Failed(3, UiText());
  LaunchFailure failure;
  EXPECT_EQ(LaunchRegisteredJar(CommandLineArgs("Marbloom.exe C:\\apps\\Foo.jar"), t.registry_, Cp932Model(),
                                t.starter_, &failure),
            lrStartFailed);
  EXPECT_EQ(failure.launcher_path, stale);
  // The launcher came from the entry's JavaPath, which changes the last line of the box to the
  // registration page.
  EXPECT_TRUE(failure.own_launcher);
  EXPECT_EQ(LaunchFailureText(failure),
            UiText::Fixed("次のJava実行ファイルを起動できませんでした\n\n") + UiText::Data(stale) +
                UiText::Fixed("\nエラー コード 3\n\n設定画面の「アプリケーション登録」タブの「Java...」で、"
                              "このJARを実行するJavaを選び直してください"));
}

}  // namespace
}  // namespace marbloom
