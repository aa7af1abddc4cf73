// Every registry operation of a save, of the association and of uninstall made to fail in turn
// (once, or from then on every time): the action must either finish with the registry exactly as
// it should be, or show the error in the window's error box and stop with the window still
// usable; no loop may run without end, and no JAR entry may be lost — once the registry accepts
// again, a save restores everything.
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
  world.registry.SetText(RootKey::kClassesRoot, "Marbloom.jarfile", "", "JAR");
  world.registry.SetText(RootKey::kClassesRoot, "Marbloom.jarfile\\DefaultIcon", "", "x");
  world.registry.SetText(RootKey::kClassesRoot, "Marbloom.jarfile\\shell\\open\\command", "", "x");
  world.Open();
}

std::string Text(const WindowWorld& world, RootKey root, const std::string& key, const std::string& name) {
  const RegistryValue* value = world.registry.FindValue(root, key, name);
  return value && value->type == reg::kSz ? value->data.substr(0, value->data.find('\0')) : "<none>";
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
  EXPECT_EQ(Text(world, RootKey::kClassesRoot, ".jar", "Backup"), "jarfile");
  if (association_absent) return;
  EXPECT_EQ(Text(world, RootKey::kClassesRoot, ".jar", ""), associated ? "Marbloom.jarfile" : "<none>");
  EXPECT_EQ(Text(world, RootKey::kClassesRoot, "Marbloom.jarfile\\shell\\open\\command", ""),
            "\"C:\\Tools\\Marbloom.exe\" \"%1\"");
}

void ExpectUninstalled(const WindowWorld& world, bool association_absent) {
  EXPECT_FALSE(world.registry.KeyExists(RootKey::kCurrentUser, "Software\\Ostrivel\\Marbloom"));
  EXPECT_FALSE(world.registry.KeyExists(RootKey::kClassesRoot, "Marbloom.jarfile"));
  EXPECT_EQ(Text(world, RootKey::kClassesRoot, ".jar", "Backup"), "jarfile");
  if (!association_absent) {
    EXPECT_EQ(Text(world, RootKey::kClassesRoot, ".jar", ""), "<none>");
  }
}

struct Action {
  const char* label;
  std::function<void(WindowWorld&)> prepare;  // before the registry starts failing
  std::function<void(WindowWorld&)> run;
  // Checks the outcome: `failed` says whether the error box was shown, `association_absent`
  // whether an open of an association key was refused (which counts as the key being absent).
  std::function<void(WindowWorld&, bool failed, bool association_absent)> check;
};

void Save(WindowWorld& world) { world.form->ButtonApp.UserClick(); }

void CheckSave(WindowWorld& world, bool failed, bool associated, bool association_absent) {
  TForm1& form = *world.form;
  if (failed) {
    EXPECT_TRUE(form.ButtonApp.Enabled()) << "a failed save must leave Apply on";
    // Once the registry accepts again, the window saves everything: nothing was lost.
    world.registry.SetFaultInjector(nullptr);
    Save(world);
    EXPECT_EQ(world.ui.application.errors.size(), 1u);
  }
  EXPECT_FALSE(form.ButtonApp.Enabled());
  ExpectSaved(world, associated, association_absent && !failed);
}

const Action kActions[] = {
    {"save with the association on",
     [](WindowWorld& world) {  // off and on again: the window is marked modified, Apply on
       world.form->CheckBoxRelation.UserClick();
       world.form->CheckBoxRelation.UserClick();
     },
     Save, [](WindowWorld& world, bool failed, bool absent) { CheckSave(world, failed, true, absent); }},
    {"save with the association turned off",
     [](WindowWorld& world) { world.form->CheckBoxRelation.UserClick(); }, Save,
     [](WindowWorld& world, bool failed, bool absent) { CheckSave(world, failed, false, absent); }},
    {"uninstall",
     [](WindowWorld& world) {
       world.ui.message_boxes.Answer(ui::kIdYes);
       world.ui.message_boxes.Answer(ui::kIdOk);
     },
     [](WindowWorld& world) { world.form->ButtonUninstall.UserClick(); },
     [](WindowWorld& world, bool failed, bool absent) {
       if (failed) {
         EXPECT_EQ(world.ui.application.terminations, 0);
         world.registry.SetFaultInjector(nullptr);
         world.ui.message_boxes.ClearAnswers();  // the closing notice was not shown
         world.ui.message_boxes.Answer(ui::kIdYes);
         world.ui.message_boxes.Answer(ui::kIdOk);
         world.form->ButtonUninstall.UserClick();
       }
       EXPECT_EQ(world.ui.application.terminations, 1);
       ExpectUninstalled(world, absent && !failed);
     }},
};

// A call's identity, to fail the same operation again each time it comes back.
std::string Signature(const Call& call) {
  return std::to_string(static_cast<int>(call.operation)) + "|" + std::to_string(static_cast<int>(call.root)) +
         "|" + Cp932Model().Upper(call.path) + "|" + Cp932Model().Upper(call.name);
}

TEST(FaultInjection, EveryOperationFailingOnceOrForGoodEndsCleanly) {
  std::map<std::string, int> points;
  for (const Action& action : kActions) {
    // The calls of an undisturbed run.
    WindowWorld dry;
    Arrange(dry);
    action.prepare(dry);
    dry.registry.ClearCalls();
    action.run(dry);
    const std::vector<Call> calls = dry.registry.calls();
    action.check(dry, false, false);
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
        action.run(world);
        const bool failed = !world.ui.application.errors.empty();
        EXPECT_LE(world.ui.application.errors.size(), 1u);
        const bool association_absent = calls[k].root == RootKey::kClassesRoot &&
                                        calls[k].operation == MemoryRegistry::Operation::kOpen;
        action.check(world, failed, association_absent);
        ++points[action.label];
      }
    }
  }
  for (const auto& [label, count] : points) std::printf("[ points   ] %s: %d\n", label.c_str(), count);
}

}  // namespace
}  // namespace marbloom::testing
