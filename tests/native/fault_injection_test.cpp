// Every registry operation of a save, of the association and of uninstall made to fail in turn
// (once, or from then on every time): the action must either finish with the registry exactly as
// it should be, or show the error in the window's error box and stop with the window still
// usable, or, when a machine-wide key of the association refuses this user, say that only an
// administrator can take it away and change nothing at all; no loop may run without end, and no
// JAR entry may be lost — once the registry accepts again, a save restores everything.
#include <gtest/gtest.h>

#include <functional>
#include <map>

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

}  // namespace
}  // namespace marbloom::testing
