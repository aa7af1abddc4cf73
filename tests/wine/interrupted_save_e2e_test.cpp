// A save killed half way: the real settings window holds 1,000 registered JARs while the list in
// the registry is changed behind its back (arguments of a third of the entries, class and
// arguments of another third, twenty entries added), so that Apply has real work to do; the
// process is then ended with TerminateProcess at moments spread over the save. Afterwards every
// entry must be there, each as it was before the save or as the window saves it, but for at most
// one entry caught in its rewrite, which lacks its class (its launch opens the window) and holds
// nothing but old and new values. The added entries are there as they were, or gone.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "automation/settings_window_ids.h"
#include "platform/win32/win32_registry.h"
#include "settings/registry_layout.h"
#include "tests/fixtures/many_jars.h"
#include "tests/wine/e2e_support.h"

namespace marbloom::e2e {
namespace {

constexpr int kKills = 12;
constexpr int kAddedBehind = testing::kManyJarsAdded;
const std::string kList = std::string(settings::kJarListKey).substr(1);

using Texts = std::map<std::string, std::string>;

// Entry i as the window holds it, and so saves it: the list's values, and the default of any
// value the list was written without.
Texts Saved(int i) {
  const auto values = testing::ManyJarsValues(i);
  Texts texts;
  for (size_t v = 0; v < settings::kJarEntryValues.size(); ++v) {
    texts[settings::kJarEntryValues[v].name] = v < values.size() ? values[v] : settings::kJarEntryValues[v].default_text;
  }
  return texts;
}

// Entry i as the registry holds it when the save starts: changed behind the window's back.
Texts Before(int i) {
  const auto values = testing::ManyJarsValues(i);
  Texts texts;
  for (size_t v = 0; v < values.size(); ++v) texts[settings::kJarEntryValues[v].name] = values[v];
  for (const auto& [name, text] : testing::ManyJarsChanges(i)) texts[name] = text;
  return texts;
}

struct Outcome {
  int saved = 0, before = 0, incomplete = 0, broken = 0, added_left = 0;
};

// Whether `now` is an entry caught in its rewrite from `before` to `saved`.
bool IsIncomplete(const Texts& now, const Texts& before, const Texts& saved) {
  if (now.count(settings::kClassName)) return false;
  Texts names = now;
  names.insert(before.begin(), before.end());
  names.insert(saved.begin(), saved.end());
  for (const auto& [name, unused] : names) {
    if (name == settings::kClassName) continue;
    const auto value = [&](const Texts& texts) {
      const auto found = texts.find(name);
      return found == texts.end() ? std::optional<std::string>() : found->second;
    };
    if (value(now) != value(before) && value(now) != value(saved)) return false;
  }
  return true;
}

Outcome Inspect() {
  Outcome outcome;
  for (int i = 0; i < testing::kManyJars; ++i) {
    const std::optional<Texts> now = TextValues(HKEY_CURRENT_USER, kList + "\\" + testing::ManyJarsName(i));
    if (now == Saved(i)) {
      ++outcome.saved;
    } else if (now == Before(i)) {
      ++outcome.before;
    } else if (now && IsIncomplete(*now, Before(i), Saved(i))) {
      ++outcome.incomplete;
    } else {
      ++outcome.broken;
      ADD_FAILURE() << testing::ManyJarsName(i) << (now ? " mixed" : " lost");
    }
  }
  for (int k = 0; k < kAddedBehind; ++k) {
    const std::optional<Texts> now = TextValues(HKEY_CURRENT_USER, kList + "\\" + testing::ManyJarsAddedName(k));
    if (!now) continue;
    ++outcome.added_left;
    const auto added = testing::ManyJarsAddedValues();
    EXPECT_EQ(*now, Texts(added.begin(), added.end())) << k;
  }
  return outcome;
}

// The window opened on the 1,000 JARs, the list changed behind its back, and Apply pressed:
// returns the window's process, the save under way.
Process StartSave(const std::string& launcher, HWND* apply) {
  win32::Win32Registry registry;
  testing::WriteManyJars(registry, launcher);
  Process window_process = Process::StartMarbloom("");
  const HWND window = window_process.WaitForWindow(L"Marbloom");
  EXPECT_NE(window, nullptr);
  testing::ChangeManyJars(registry);  // behind the window's back
  const HWND relation = FindControl(window, kCheckRelation);  // marks the window modified
  *apply = FindControl(window, kButtonApp);
  Click(relation);
  EXPECT_TRUE(WaitUntil([&] { return IsEnabled(*apply); }, 10000));
  Click(*apply);
  return window_process;
}

// Whether entry i holds the arguments the window saves: the save has passed it.
bool ArgumentsSaved(int i) {
  const std::optional<Texts> now = TextValues(HKEY_CURRENT_USER, kList + "\\" + testing::ManyJarsName(i));
  return now && now->count(settings::kOption) && now->at(settings::kOption) == Saved(i).at(settings::kOption);
}

TEST(InterruptedSaveE2E, ASaveKilledAtAnyMomentKeepsEveryEntry) {
  ClearProgramSettings();
  // The saves toggle the .jar association; both keys are put back as they were.
  KeysPutBack put_back({{HKEY_CLASSES_ROOT, ".jar"}, {HKEY_CLASSES_ROOT, "Marbloom.jarfile"}});
  // The save's launcher check needs the launcher to exist.
  Sandbox sandbox("interrupted-save");
  const std::string launcher = sandbox.InstallRecorder("jrew.exe");
  int unchanged = 0;  // entries the save leaves as they are
  for (int i = 0; i < testing::kManyJars; ++i) unchanged += Saved(i) == Before(i) ? 1 : 0;

  // An undisturbed save ends with the whole list saved.
  HWND apply = nullptr;
  Process whole = StartSave(launcher, &apply);
  ASSERT_TRUE(WaitUntil([&] { return !IsEnabled(apply); }, 60000)) << "the save did not end";
  whole.Kill();
  const Outcome complete = Inspect();
  EXPECT_EQ(complete.saved, testing::kManyJars);
  EXPECT_EQ(complete.added_left, 0);

  // The kills are spread over the save by its progress, which no timer under Wine measures
  // reliably: the save takes the entries in the list's order, so kill k comes once the save has
  // passed entry 3 * 333 * k / 11 (whose arguments it changes), the first just as the save
  // begins, the last while it removes the added entries. The kill lands a little later.
  int cut_mid_save = 0;
  for (int k = 0; k < kKills; ++k) {
    const int watched = 3 * ((testing::kManyJars / 3) * k / (kKills - 1));
    SCOPED_TRACE("killed once " + testing::ManyJarsName(watched) + " was saved");
    Process killed = StartSave(launcher, &apply);
    EXPECT_TRUE(WaitUntil([&] { return ArgumentsSaved(watched); }, 60000)) << "the save did not get there";
    killed.Kill();
    ASSERT_TRUE(killed.Wait(5000).has_value());
    const Outcome outcome = Inspect();
    EXPECT_EQ(outcome.broken, 0);
    EXPECT_LE(outcome.incomplete, 1);
    EXPECT_EQ(outcome.saved + outcome.before + outcome.incomplete, testing::kManyJars);
    const bool untouched = outcome.saved == unchanged && outcome.added_left == kAddedBehind;
    const bool finished = outcome.saved == testing::kManyJars && outcome.added_left == 0;
    cut_mid_save += !untouched && !finished ? 1 : 0;
    std::printf("[ figures  ] killed once %s was saved: %4d saved, %4d as before, %d incomplete, %d lost or "
                "mixed; %2d of %d entries added behind the window left\n",
                testing::ManyJarsName(watched).c_str(), outcome.saved, outcome.before, outcome.incomplete,
                outcome.broken, outcome.added_left, kAddedBehind);
  }
  // The kills must have caught saves under way, or the test showed nothing.
  EXPECT_GE(cut_mid_save, kKills / 2);
  std::printf("[ figures  ] %d of %d kills cut a save of 1,000 JARs half way\n", cut_mid_save, kKills);
  ClearProgramSettings();
}

}  // namespace
}  // namespace marbloom::e2e
