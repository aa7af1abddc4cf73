// The .jar association as saves change it: the previous handler noted once, another program's
// handler kept, the paths following the program file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/native/entry_support.h"

namespace marbloom {
namespace {

using testing::WindowWorld;
using Strings = std::vector<std::string>;

constexpr RootKey kClasses = RootKey::kClassesRoot;
constexpr char kJar[] = "\\.jar";
// "JARファイル" in code page 932.
const std::string kFileTypeName = "JAR\x83\x74\x83\x40\x83\x43\x83\x8B";

std::string Text(const MemoryRegistry& registry, RootKey root, const std::string& key, const std::string& name) {
  const RegistryValue* value = registry.FindValue(root, key, name);
  if (!value) return "<missing>";
  return value->data.substr(0, value->data.find('\0'));
}

std::string JarDefault(const WindowWorld& w) { return Text(w.registry, kClasses, kJar, ""); }
std::string Backup(const WindowWorld& w) { return Text(w.registry, kClasses, kJar, settings::kBackup); }

TEST(ApplyAssociation, TakesTheTypeOverNotingThePreviousHandlerOnce) {
  WindowWorld w;
  testing::Ready(w);
  w.registry.SetText(kClasses, kJar, "", "jarfile");
  TForm1& form = w.Open();
  ASSERT_FALSE(form.CheckBoxRelation.Checked());

  form.CheckBoxRelation.UserClick();
  form.ButtonApp.UserClick();
  EXPECT_EQ(Backup(w), "jarfile");
  EXPECT_EQ(JarDefault(w), "Marbloom.jarfile");
  EXPECT_EQ(Text(w.registry, kClasses, settings::kProgIdKey, ""), kFileTypeName);
  EXPECT_EQ(Text(w.registry, kClasses, settings::kDefaultIconKey, ""), "\"C:\\Tools\\Marbloom.exe\",0");
  EXPECT_EQ(Text(w.registry, kClasses, settings::kOpenCommandKey, ""), "\"C:\\Tools\\Marbloom.exe\" \"%1\"");

  // Off: the type has no handler; the program's keys and Backup stay.
  form.CheckBoxRelation.UserClick();
  form.ButtonApp.UserClick();
  EXPECT_EQ(JarDefault(w), "<missing>");
  EXPECT_EQ(Backup(w), "jarfile");
  EXPECT_TRUE(w.registry.KeyExists(kClasses, settings::kOpenCommandKey));

  // On again: Backup is not overwritten with the now empty default value.
  form.CheckBoxRelation.UserClick();
  form.ButtonApp.UserClick();
  EXPECT_EQ(Backup(w), "jarfile");
  EXPECT_EQ(JarDefault(w), "Marbloom.jarfile");
}

TEST(ApplyAssociation, MakesTheJarKeyWhenThereIsNone) {
  WindowWorld w;
  testing::Ready(w);
  TForm1& form = w.Open();
  form.CheckBoxRelation.UserClick();
  form.ButtonOK.UserClick();
  EXPECT_EQ(Backup(w), "");
  EXPECT_EQ(JarDefault(w), "Marbloom.jarfile");
  EXPECT_EQ(w.ui.application.terminations, 1);
}

// The box is off after loading whenever another program has the type; a save can run the
// association without the user touching the box (here: discovery chose 1.2). That program
// keeps its registration.
TEST(ApplyAssociation, AnotherProgramsHandlerIsKeptWhenTheBoxIsOff) {
  WindowWorld w;
  w.SetUp();
  w.Own(settings::kJavawPath, testing::kJavaw);
  w.File(testing::kJavaw);
  w.registry.SetText(kClasses, kJar, "", "jarfile");
  TForm1& form = w.Open();
  ASSERT_TRUE(form.RB_JDK12.Checked());
  ASSERT_TRUE(form.FModified);
  form.ButtonOK.UserClick();
  EXPECT_EQ(w.ui.application.terminations, 1);
  EXPECT_EQ(JarDefault(w), "jarfile");
  EXPECT_EQ(Backup(w), "<missing>");
}

// Removing the program's own handler must not pass as done when the registry refuses it.
TEST(ApplyAssociation, ARefusedRemovalOfOurHandlerIsReported) {
  const std::function<void(WindowWorld&)> refusals[] = {
      [](WindowWorld& w) {
        w.registry.SetFaultInjector([](const MemoryRegistry::Call& call) {
          return call.operation == MemoryRegistry::Operation::kDeleteValue ? reg::kAccessDenied : reg::kSuccess;
        });
      },
      [](WindowWorld& w) { w.registry.DenyWriteAccess(kClasses, kJar); },
  };
  for (const auto& refuse : refusals) {
    WindowWorld w;
    testing::Ready(w);
    w.registry.SetText(kClasses, kJar, "", "Marbloom.jarfile");
    TForm1& form = w.Open();
    ASSERT_TRUE(form.CheckBoxRelation.Checked());
    form.CheckBoxRelation.UserClick();
    refuse(w);
    form.ButtonOK.UserClick();
    ASSERT_EQ(w.ui.application.errors.size(), 1u);
    EXPECT_EQ(w.ui.application.errors[0].RawBytes(), "'' の設定に失敗しました.");
    EXPECT_EQ(w.ui.application.terminations, 0);
    EXPECT_EQ(JarDefault(w), "Marbloom.jarfile");
    EXPECT_TRUE(form.FModified);
    EXPECT_TRUE(form.ButtonApp.Enabled());
  }
}

// Every save points an existing registration at the program's current file, read anew at each
// save, without applying the association again when nothing asked for it; a save creates no
// registration of its own accord.
TEST(RefreshAssociationPaths, FollowsTheProgramFileAndCreatesNothing) {
  WindowWorld w;
  testing::Ready(w);
  w.registry.SetText(kClasses, kJar, "", "jarfile");
  TForm1& form = w.Open();
  form.CheckBoxRelation.UserClick();
  form.ButtonApp.UserClick();
  ASSERT_EQ(Text(w.registry, kClasses, settings::kOpenCommandKey, ""), "\"C:\\Tools\\Marbloom.exe\" \"%1\"");

  w.program_path = "D:\\Program Files\\Marbloom\\Marbloom.exe";
  w.registry.ClearCalls();
  form.ButtonOK.UserClick();
  EXPECT_EQ(Text(w.registry, kClasses, settings::kOpenCommandKey, ""),
            "\"D:\\Program Files\\Marbloom\\Marbloom.exe\" \"%1\"");
  EXPECT_EQ(Text(w.registry, kClasses, settings::kDefaultIconKey, ""),
            "\"D:\\Program Files\\Marbloom\\Marbloom.exe\",0");
  for (const MemoryRegistry::Call& call : w.registry.calls()) {  // FModified was cleared by the first save
    EXPECT_FALSE(call.operation == MemoryRegistry::Operation::kSetValue &&
                 (call.path == ".jar" || call.path == "Marbloom.jarfile"))
        << call.path << ":" << call.name;
  }

  WindowWorld bare;
  testing::Ready(bare);
  bare.Open().ButtonOK.UserClick();
  EXPECT_EQ(bare.ui.application.terminations, 1);
  EXPECT_EQ(bare.registry.SubkeyNames(kClasses, ""), Strings{});
}

}  // namespace
}  // namespace marbloom
