// Every registry operation of a save, of the association and of uninstall made to fail in turn
// (once, or from then on every time): the action must either finish with the registry exactly as
// it should be, or show the error in the window's error box and stop with the window still
// usable, or, when a machine-wide key of the association refuses this user, say that only an
// administrator can take it away and change nothing at all; no loop may run without end, and no
// JAR entry may be lost — once the registry accepts again, a save restores everything. And a
// save cut off after each of its registry calls in turn, as when the process ends there: the JAR
// list must still hold every entry, old or new.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "launcher/launch.h"
#include "tests/native/entry_support.h"
#include "tests/native/recording_starter.h"
#include "tests/native/window_fixture.h"

namespace marbloom::testing {
namespace {

using Call = MemoryRegistry::Call;

const std::vector<std::string> kJars = {"A.JAR", "B.JAR", "C.JAR"};

std::vector<std::pair<std::string, std::string>> EntryValues(const std::string& jar) {
  return {{"UseClasspath", "1"}, {"Classpath", "C:\\lib\\" + jar}, {"UsePackage", "1"},
          {"PackageName", "com.example"}, {"ClassName", "Main"}, {"UseOption", "1"},
          {"Option", "-v " + jar}, {"UseManifest", "0"}};
}

// A set-up program with three JARs, runtime 1.1 and the .jar association its own (so the first
// save applies the association again), its window open.
void Arrange(WindowWorld& world) {
  world.SetUp();
  world.Own("PermitJDK12", "0");
  world.Own("JrewPath", "C:\\jdk\\bin\\jrew.exe");
  world.File("C:\\jdk\\bin\\jrew.exe");
  for (const std::string& jar : kJars) world.Jar(jar, EntryValues(jar));
  world.registry.SetText(RootKey::kClassesRoot, ".jar", "", "Marbloom.jarfile");
  world.registry.SetText(RootKey::kClassesRoot, ".jar", "Backup", "jarfile");
  world.registry.SetText(RootKey::kClassesRoot, ".jar\\OpenWithProgids", "Marbloom.jarfile", "");
  world.registry.SetText(RootKey::kClassesRoot, ".jar\\OpenWithProgids", "Other.jarfile", "");
  world.registry.SetText(RootKey::kClassesRoot, "Marbloom.jarfile", "", "JAR");
  world.registry.SetText(RootKey::kClassesRoot, "Marbloom.jarfile\\DefaultIcon", "", "x");
  world.registry.SetText(RootKey::kClassesRoot, "Marbloom.jarfile\\shell\\open\\command", "", "x");
  world.Open();
}

std::string Text(const WindowWorld& world, RootKey root, const std::string& key, const std::string& name) {
  const RegistryValue* value = world.registry.FindValue(root, key, name);
  return value && value->type == reg::kSz ? value->data.substr(0, value->data.find('\0')) : "<none>";
}

// The two halves of HKEY_CLASSES_ROOT: a save writes the per-user one when it is refused the
// classes root for lack of access, as a user without elevation is.
const RootKey kHalves[] = {RootKey::kCurrentUser, RootKey::kLocalMachine};
const std::string kClasses = "Software\\Classes\\";

// A value of the association as Windows reads it: from the per-user half when it is there.
std::string Shown(const WindowWorld& world, const std::string& key, const std::string& name) {
  for (const RootKey half : kHalves) {
    const std::string text = Text(world, half, kClasses + key, name);
    if (text != "<none>") return text;
  }
  return "<none>";
}

// Backup is written once, across both halves, and keeps the handler from before.
void ExpectOneBackup(const WindowWorld& world) {
  std::vector<std::string> backups;
  for (const RootKey half : kHalves) {
    const std::string text = Text(world, half, kClasses + ".jar", "Backup");
    if (text != "<none>") backups.push_back(text);
  }
  EXPECT_EQ(backups, std::vector<std::string>{"jarfile"});
}

// The Open-with list: the program's entry as Windows reads it, and another program's, which
// stays whatever happens.
void ExpectOpenWith(const WindowWorld& world, bool listed) {
  EXPECT_EQ(Shown(world, ".jar\\OpenWithProgids", "Marbloom.jarfile"), listed ? "" : "<none>");
  EXPECT_EQ(Text(world, RootKey::kLocalMachine, kClasses + ".jar\\OpenWithProgids", "Other.jarfile"), "");
}

// After a save that reported nothing, the registry holds exactly the window's state. A refused
// open of an association key counts, by design, as the key being absent (the user may not write
// it): the association then stays as it was, and only the program's own settings are checked.
void ExpectSaved(const WindowWorld& world, bool associated, bool association_absent) {
  const std::string own = "Software\\Ostrivel\\Marbloom";
  EXPECT_EQ(Text(world, RootKey::kCurrentUser, own, "PermitJDK12"), "0");
  EXPECT_EQ(Text(world, RootKey::kCurrentUser, own, "JrewPath"), "C:\\jdk\\bin\\jrew.exe");
  EXPECT_EQ(world.registry.SubkeyNames(RootKey::kCurrentUser, own + "\\JarList"), kJars);
  for (const std::string& jar : kJars) {
    for (const auto& [name, text] : EntryValues(jar)) {
      EXPECT_EQ(Text(world, RootKey::kCurrentUser, own + "\\JarList\\" + jar, name), text) << jar << " " << name;
    }
  }
  ExpectOneBackup(world);
  if (association_absent) return;
  EXPECT_EQ(Shown(world, ".jar", ""), associated ? "Marbloom.jarfile" : "<none>");
  ExpectOpenWith(world, associated);
  EXPECT_EQ(Shown(world, "Marbloom.jarfile\\shell\\open\\command", ""), "\"C:\\Tools\\Marbloom.exe\" \"%1\"");
}

void ExpectUninstalled(const WindowWorld& world, bool association_absent) {
  EXPECT_FALSE(world.registry.KeyExists(RootKey::kCurrentUser, "Software\\Ostrivel\\Marbloom"));
  for (const RootKey half : kHalves) EXPECT_FALSE(world.registry.KeyExists(half, kClasses + "Marbloom.jarfile"));
  ExpectOneBackup(world);
  if (!association_absent) {
    EXPECT_EQ(Shown(world, ".jar", ""), "<none>");
    ExpectOpenWith(world, false);
  }
}

// The box that says the association was made for every user and only an administrator can take
// it away: a refused open of one of its machine-wide keys, found before anything is changed.
bool AdministratorOnly(const WindowWorld& world) {
  const std::string made_for_all = UiText::Fixed("すべてのユーザー用に作られています").RawBytes();
  for (const ScriptedMessageBoxes::Shown& box : world.ui.message_boxes.shown) {
    if (box.text.RawBytes().find(made_for_all) != std::string::npos) return true;
  }
  return false;
}

// How an action under a refusing registry ended.
enum class Outcome {
  kDone,              // as if nothing had been refused
  kErrorBox,          // the registry error in the window's error box
  kAdministratorOnly, // nothing changed: only an administrator can take the association away
};

// Whether `call` opened a key of the association (through the classes root or in one of its
// halves): a refused open counts as the key being absent.
bool OpensAnAssociationKey(const Call& call) {
  return call.operation == MemoryRegistry::Operation::kOpen &&
         (call.root == RootKey::kClassesRoot || Cp932Model().Upper(call.path).rfind("SOFTWARE\\CLASSES\\", 0) == 0);
}

struct Action {
  const char* label;
  std::function<void(WindowWorld&)> prepare;  // before the registry starts failing
  std::function<void(WindowWorld&)> run;
  // Checks the outcome; `refused` is the call that the registry refused (none in an undisturbed
  // run).
  std::function<void(WindowWorld&, Outcome outcome, const Call* refused)> check;
};

void Save(WindowWorld& world) { world.form->ButtonApp.UserClick(); }

void CheckSave(WindowWorld& world, Outcome outcome, bool associated, bool association_absent) {
  TForm1& form = *world.form;
  if (outcome != Outcome::kDone) {
    EXPECT_TRUE(form.ButtonApp.Enabled()) << "a failed save must leave Apply on";
    // Once the registry accepts again, the window saves everything: nothing was lost.
    world.registry.SetFaultInjector(nullptr);
    Save(world);
    EXPECT_EQ(world.ui.application.errors.size(), outcome == Outcome::kErrorBox ? 1u : 0u);
  }
  EXPECT_FALSE(form.ButtonApp.Enabled());
  ExpectSaved(world, associated, association_absent && outcome == Outcome::kDone);
}

const Action kActions[] = {
    {"save with the association on",
     [](WindowWorld& world) {  // off and on again: the window is marked modified, Apply on
       world.form->CheckBoxRelation.UserClick();
       world.form->CheckBoxRelation.UserClick();
     },
     Save,
     // A refused write moves the association into the per-user half, which takes all of it.
     [](WindowWorld& world, Outcome outcome, const Call* refused) {
       CheckSave(world, outcome, true, refused && OpensAnAssociationKey(*refused));
     }},
    {"save with the association turned off",
     [](WindowWorld& world) {
       world.form->CheckBoxRelation.UserClick();
       world.ui.message_boxes.Answer(ui::kIdOk);  // for the box that only an administrator may
     },
     Save,
     // A refused write of the paths' refresh moves it into the per-user half, where there is
     // no registration to refresh: as when the key is refused to the user at its open.
     [](WindowWorld& world, Outcome outcome, const Call* refused) {
       CheckSave(world, outcome, false,
                 refused && (OpensAnAssociationKey(*refused) ||
                             (refused->operation == MemoryRegistry::Operation::kSetValue &&
                              refused->root == RootKey::kClassesRoot)));
     }},
    {"uninstall",
     [](WindowWorld& world) {
       world.ui.message_boxes.Answer(ui::kIdYes);
       world.ui.message_boxes.Answer(ui::kIdOk);
     },
     [](WindowWorld& world) { world.form->ButtonUninstall.UserClick(); },
     [](WindowWorld& world, Outcome outcome, const Call* refused) {
       const bool failed = outcome != Outcome::kDone;
       if (failed) {
         EXPECT_EQ(world.ui.application.terminations, 0);
         world.registry.SetFaultInjector(nullptr);
         world.ui.message_boxes.ClearAnswers();  // the closing notice was not shown
         world.ui.message_boxes.Answer(ui::kIdYes);
         world.ui.message_boxes.Answer(ui::kIdOk);
         world.form->ButtonUninstall.UserClick();
       }
       EXPECT_EQ(world.ui.application.terminations, 1);
       ExpectUninstalled(world, refused && OpensAnAssociationKey(*refused) && !failed);
     }},
};

// A call's identity, to fail the same operation again each time it comes back.
std::string Signature(const Call& call) {
  return std::to_string(static_cast<int>(call.operation)) + "|" + std::to_string(static_cast<int>(call.root)) +
         "|" + Cp932Model().Upper(call.path) + "|" + Cp932Model().Upper(call.name);
}

TEST(FaultInjection, EveryOperationFailingOnceOrForGoodEndsCleanly) {
  std::map<std::string, int> points;
  std::map<std::string, int> administrator_only;
  for (const Action& action : kActions) {
    // The calls of an undisturbed run.
    WindowWorld dry;
    Arrange(dry);
    action.prepare(dry);
    dry.registry.ClearCalls();
    action.run(dry);
    const std::vector<Call> calls = dry.registry.calls();
    ASSERT_FALSE(AdministratorOnly(dry)) << action.label;
    action.check(dry, Outcome::kDone, nullptr);
    ASSERT_TRUE(dry.ui.application.errors.empty()) << action.label;

    for (size_t k = 0; k < calls.size(); ++k) {
      for (const bool for_good : {false, true}) {
        SCOPED_TRACE(std::string(action.label) + ", call " + std::to_string(k) + " (" + Signature(calls[k]) + ")" +
                     (for_good ? ", refused for good" : ", refused once"));
        WindowWorld world;
        Arrange(world);
        action.prepare(world);
        size_t seen = 0;
        const std::string failing = Signature(calls[k]);
        world.registry.SetFaultInjector([&](const Call& call) {
          const size_t index = seen++;
          const bool fail = for_good ? index >= k && Signature(call) == failing : index == k;
          return fail ? reg::kAccessDenied : reg::kSuccess;
        });
        const std::map<std::string, std::string> before = world.Everything();
        action.run(world);
        const bool failed = !world.ui.application.errors.empty();
        EXPECT_LE(world.ui.application.errors.size(), 1u);
        Outcome outcome = failed ? Outcome::kErrorBox : Outcome::kDone;
        if (AdministratorOnly(world)) {
          EXPECT_FALSE(failed) << "one box, not two";
          EXPECT_EQ(world.Everything(), before) << "nothing may change before an administrator takes it away";
          outcome = Outcome::kAdministratorOnly;
          ++administrator_only[action.label];
        }
        action.check(world, outcome, &calls[k]);
        // Every action changes the association (the arranged paths are stale): the shell is
        // told once per run that reached it, a failed one included.
        EXPECT_GE(world.shell.association_changes, 1);
        EXPECT_LE(world.shell.association_changes, failed ? 2 : 1);
        ++points[action.label];
      }
    }
  }
  for (const auto& [label, count] : points) {
    std::printf("[ points   ] %s: %d (%d for an administrator only)\n", label.c_str(), count,
                administrator_only[label]);
  }
}

// --- A save cut off after any of its registry calls ---------------------------------------

// JarList as stored: entry (upper-cased name) -> value (upper-cased name) -> type and bytes.
using StoredEntry = std::map<std::string, std::pair<uint32_t, std::string>>;
using StoredList = std::map<std::string, StoredEntry>;

const std::string kList = "Software\\Ostrivel\\Marbloom\\JarList";

StoredList Snapshot(const WindowWorld& world) {
  StoredList list;
  for (const std::string& jar : world.registry.SubkeyNames(RootKey::kCurrentUser, kList)) {
    StoredEntry& entry = list[Cp932Model().Upper(jar)];
    for (const std::string& name : world.registry.ValueNames(RootKey::kCurrentUser, kList + "\\" + jar)) {
      const RegistryValue* value = world.registry.FindValue(RootKey::kCurrentUser, kList + "\\" + jar, name);
      entry[Cp932Model().Upper(name)] = {value->type, value->data};
    }
  }
  return list;
}

// What opening C:\apps\<jar> does: the command line it starts, or why it starts nothing.
std::string LaunchOutcome(WindowWorld& world, const std::string& jar) {
  RecordingStarter recorder;
  try {
    const LaunchResult result = LaunchRegisteredJar(CommandLineArgs("Marbloom.exe C:\\apps\\" + jar),
                                                    world.registry, Cp932Model(), recorder);
    return result == lrStarted ? recorder.lines.at(0) : "result " + std::to_string(result);
  } catch (const ERegistryException& error) {
    return std::string("error ") + error.what();
  }
}
const std::string kOpensTheWindow = "result " + std::to_string(lrIncomplete);

// An entry as an earlier version saved it: the eight values of its class, classpath, arguments
// and manifest.
std::vector<std::pair<std::string, std::string>> Eight(const std::string& class_name, const std::string& arguments,
                                                       bool manifest = false) {
  return {{"UseClasspath", "1"}, {"Classpath", "C:\\lib\\" + class_name + ".jar"}, {"UsePackage", "1"},
          {"PackageName", "com.example"}, {"ClassName", class_name}, {"UseOption", "1"}, {"Option", arguments},
          {"UseManifest", manifest ? "1" : "0"}};
}
// An entry as the window saves it today: those and the three of the Java that runs it.
std::vector<std::pair<std::string, std::string>> Whole(const std::string& class_name, const std::string& arguments,
                                                       bool manifest = false) {
  std::vector<std::pair<std::string, std::string>> values = Eight(class_name, arguments, manifest);
  values.insert(values.end(), {{"UseJavaOption", "0"}, {"JavaOption", ""}, {"JavaPath", ""}});
  return values;
}

int RowOf(const TForm1& form, const std::string& caption) {
  for (int i = 0; i < form.JarListView.ItemCount(); ++i) {
    if (form.JarListView.Item(i).caption == caption) return i;
  }
  ADD_FAILURE() << "no row " << caption;
  return 0;
}

// Runtime 1.2, so that the manifest form counts too. The stored list, then the window's edits:
// one entry unchanged, one as an earlier version saved it unchanged (the save adds the Java
// values it lacks), one with a single value changed, one with most of them, one removed, one
// renamed, one stored in mixed case by another program (with a value of a later version and
// without one of today's, as an earlier version left it) renamed to other case and changed, one
// added; and, while the window is open, one added behind its back, which the save removes.
void ArrangeEditedList(WindowWorld& world) {
  world.SetUp();
  world.Own("PermitJDK12", "1");
  world.Own("JavawPath", testing::kJavaw);
  world.Own("JrewPath", testing::kJrew);
  world.File(testing::kJavaw);
  world.Jar("SAME.JAR", Whole("Same", "-s"));
  world.Jar("EARLIER.JAR", Eight("Earlier", "-e"));
  world.Jar("ONE.JAR", Whole("One", "-old"));
  world.Jar("MANY.JAR", Whole("Many", "-old", /*manifest=*/true));
  world.Jar("GONE.JAR", Whole("Gone", "-g"));
  world.Jar("OLDNAME.JAR", Whole("Renamed", "-r"));
  std::vector<std::pair<std::string, std::string>> mixed = Eight("Mixed", "-old");
  mixed.pop_back();  // no UseManifest
  mixed.emplace_back("LaterVersionValue", "kept");
  world.Jar("Mixed.jar", mixed);
  TForm1& form = world.Open();

  const auto update = [&](const testing::Entry& entry) {
    testing::Enter(form, entry);
    world.ui.message_boxes.Answer(ui::kIdOk);
    form.ButtonSetConfig.UserClick();
  };
  update({"one.jar", "One", true, "com.example", true, "C:\\lib\\One.jar", true, "-new"});
  update({"many.jar", "Other", false, "", true, "C:\\other", true, "-new", false});
  update({"Mixed.jar", "Mixed", true, "com.example", true, "C:\\lib\\Mixed.jar", true, "-new"});
  update({"added.jar", "Added", true, "com.example", false, "", true, "-a"});
  form.ComboBoxJarFile.UserSelect(RowOf(form, "GONE.JAR"));
  world.ui.message_boxes.Answer(ui::kIdOk);
  form.ButtonClearConfig.UserClick();
  ASSERT_TRUE(form.JarListView.UserEditCaption(RowOf(form, "OLDNAME.JAR"), "newname.jar"));
  ASSERT_TRUE(form.JarListView.UserEditCaption(RowOf(form, "Mixed.jar"), "mixed.jar"));
  world.Jar("BEHIND.JAR", Whole("Behind", "-b"));
}

TEST(FaultInjection, ASaveCutOffAfterAnyCallLosesNoEntry) {
  // The list before the save and after an undisturbed one, and what opening each JAR does then.
  WindowWorld dry;
  ArrangeEditedList(dry);
  const StoredList before = Snapshot(dry);
  dry.registry.ClearCalls();
  Save(dry);
  ASSERT_TRUE(dry.ui.application.errors.empty());
  const size_t calls = dry.registry.calls().size();
  const StoredList after = Snapshot(dry);
  ASSERT_EQ(after.count("MIXED.JAR"), 1u);
  ASSERT_EQ(after.at("MIXED.JAR").count("LATERVERSIONVALUE"), 1u);  // a later version's value survives
  std::set<std::string> jars;
  for (const StoredList* list : {&before, &after}) {
    for (const auto& [jar, values] : *list) jars.insert(jar);
  }
  std::map<std::string, std::pair<std::string, std::string>> outcomes;  // before, after
  {
    WindowWorld original;
    ArrangeEditedList(original);
    for (const std::string& jar : jars) outcomes[jar] = {LaunchOutcome(original, jar), LaunchOutcome(dry, jar)};
  }
  for (const char* changed : {"ONE.JAR", "MANY.JAR", "MIXED.JAR", "ADDED.JAR", "GONE.JAR", "NEWNAME.JAR"}) {
    EXPECT_NE(outcomes[changed].first, outcomes[changed].second) << changed;  // the fixture changes them
  }
  const char* const kUnchanged[] = {"SAME.JAR", "EARLIER.JAR"};
  for (const char* unchanged : kUnchanged) {
    EXPECT_EQ(outcomes[unchanged].first, outcomes[unchanged].second) << unchanged;
    EXPECT_NE(outcomes[unchanged].first.rfind("result", 0), 0u) << unchanged << " starts Java";
  }
  EXPECT_NE(before.at("EARLIER.JAR"), after.at("EARLIER.JAR"));  // the save adds the Java values to it

  int stops_with_an_incomplete_entry = 0;
  for (size_t stop = 0; stop < calls; ++stop) {
    SCOPED_TRACE("stopped after " + std::to_string(stop) + " of " + std::to_string(calls) + " calls");
    WindowWorld world;
    ArrangeEditedList(world);
    size_t seen = 0;
    world.registry.SetFaultInjector([&](const Call&) { return seen++ >= stop ? reg::kAccessDenied : reg::kSuccess; });
    Save(world);
    world.registry.SetFaultInjector(nullptr);
    EXPECT_LE(world.ui.application.errors.size(), 1u);

    const StoredList stored = Snapshot(world);
    for (const auto& [jar, values] : stored) EXPECT_TRUE(jars.contains(jar)) << jar << " was never in the list";
    int incomplete = 0;
    for (const std::string& jar : jars) {
      const auto find = [&](const StoredList& list) {
        const auto found = list.find(jar);
        return found == list.end() ? std::optional<StoredEntry>() : found->second;
      };
      const std::optional<StoredEntry> now = find(stored), old = find(before), new_ = find(after);
      const std::string outcome = LaunchOutcome(world, jar);
      if (now == old || now == new_) {
        EXPECT_TRUE(outcome == outcomes[jar].first || outcome == outcomes[jar].second) << jar << ": " << outcome;
        continue;
      }
      // Each value its old or its new one, ClassName among them, differing from the old entry
      // only by values a launch cannot tell (missing ones written as the launch reads them when
      // missing): it must launch exactly as the old or the new entry. A mix that a launch could
      // tell would start a command line nobody saved and fail here.
      const auto each_old_or_new = [&] {
        if (!now || !now->contains("CLASSNAME")) return false;
        std::set<std::string> names;
        for (const std::optional<StoredEntry>& entry : {now, old, new_}) {
          if (entry) for (const auto& [name, value] : *entry) names.insert(name);
        }
        for (const std::string& name : names) {
          const auto value = [&](const std::optional<StoredEntry>& entry) {
            const auto found = entry ? entry->find(name) : StoredEntry::const_iterator();
            return entry && found != entry->end() ? std::optional(found->second) : std::nullopt;
          };
          if (value(now) != value(old) && value(now) != value(new_)) return false;
        }
        return true;
      };
      if (each_old_or_new() && (outcome == outcomes[jar].first || outcome == outcomes[jar].second)) continue;
      // Between the two: there, without ClassName, each other value its old or its new one.
      ++incomplete;
      ASSERT_TRUE(now.has_value()) << jar;
      EXPECT_EQ(now->count("CLASSNAME"), 0u) << jar;
      std::set<std::string> names;
      for (const std::optional<StoredEntry>& entry : {now, old, new_}) {
        if (entry) for (const auto& [name, value] : *entry) names.insert(name);
      }
      names.erase("CLASSNAME");
      for (const std::string& name : names) {
        const auto value = [&](const std::optional<StoredEntry>& entry) {
          const auto found = entry ? entry->find(name) : StoredEntry::const_iterator();
          return entry && found != entry->end() ? std::optional(found->second) : std::nullopt;
        };
        EXPECT_TRUE(value(now) == value(old) || value(now) == value(new_)) << jar << " " << name;
      }
      EXPECT_EQ(outcome, kOpensTheWindow) << jar;
    }
    EXPECT_LE(incomplete, 1);
    // An entry the window did not change starts its JAR at every moment of the save, whether the
    // save has added the values an earlier version did not write or not.
    for (const char* unchanged : kUnchanged) {
      EXPECT_EQ(LaunchOutcome(world, unchanged), outcomes[unchanged].first) << unchanged;
    }
    // The renamed row is registered under one name or the other all the time: its old key goes
    // only once the new one is whole.
    if (!stored.contains("OLDNAME.JAR")) {
      EXPECT_EQ(stored.count("NEWNAME.JAR") ? std::optional(stored.at("NEWNAME.JAR")) : std::nullopt,
                after.at("NEWNAME.JAR"));
    }
    stops_with_an_incomplete_entry += incomplete > 0 ? 1 : 0;

    // The window still holds the table: the next save completes the rest.
    Save(world);
    EXPECT_EQ(Snapshot(world), after);
  }
  std::printf("[ figures  ] a save of %zu registry calls, stopped after each: %d stops left one incomplete "
              "entry\n",
              calls, stops_with_an_incomplete_entry);
}

}  // namespace
}  // namespace marbloom::testing
