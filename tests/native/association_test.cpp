// The .jar association as saves change it (the previous handler noted once, another program's
// handler kept, the paths following the program file) and uninstall (the answers, what goes,
// what stays, and a registry that refuses).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/native/entry_support.h"

namespace marbloom {
namespace {

using testing::ReadyWorld;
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
  ReadyWorld w;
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
  ReadyWorld w;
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
    ReadyWorld w;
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
  ReadyWorld w;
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

  ReadyWorld bare;
  bare.Open().ButtonOK.UserClick();
  EXPECT_EQ(bare.ui.application.terminations, 1);
  EXPECT_EQ(bare.registry.SubkeyNames(kClasses, ""), Strings{});
}

// --- Uninstall ---

const UiText kUninstall = UiText::Fixed("アンインストール");
const UiText kAsk = UiText::Fixed("レジストリを削除して終了します\nよろしいですか？");
const UiText kDone = UiText::Fixed("レジストリを削除しました\nMarbloomを終了します");

// A set-up, associated world whose window has unsaved edits.
TForm1& Installed(WindowWorld& w, const char* jar_handler) {
  testing::Ready(w);
  w.Jar("A.JAR", {{"ClassName", "A"}});
  if (jar_handler) w.registry.SetText(kClasses, kJar, "", jar_handler);
  w.registry.SetText(kClasses, kJar, settings::kBackup, "jarfile");
  w.registry.SetText(kClasses, settings::kOpenCommandKey, "", "\"C:\\Tools\\Marbloom.exe\" \"%1\"");
  TForm1& form = w.Open();
  testing::Enter(form, {"new.jar", "Main", false});
  w.ui.message_boxes.Answer(ui::kIdOk);
  form.ButtonSetConfig.UserClick();
  form.RB_JDK12.UserClick();
  w.registry.ClearCalls();
  return form;
}

TEST(ButtonUninstall, AnythingButYesChangesNothing) {
  for (const int answer : {ui::kIdNo, ui::kIdCancel}) {
    WindowWorld w;
    TForm1& form = Installed(w, "Marbloom.jarfile");
    w.ui.message_boxes.Answer(answer);
    form.ButtonUninstall.UserClick();
    const testing::ScriptedMessageBoxes::Shown& box = w.ui.message_boxes.shown.back();
    EXPECT_EQ(box.text, kAsk);
    EXPECT_EQ(box.caption, kUninstall);
    EXPECT_EQ(box.style, ui::kMbYesNo | ui::kMbDefButton2);  // Enter answers No
    EXPECT_TRUE(w.registry.calls().empty());
    EXPECT_EQ(w.ui.application.terminations, 0);
    EXPECT_EQ(form.JarListView.ItemCount(), 2);
  }
}

TEST(ButtonUninstall, RemovesWhatTheProgramStoredAndEnds) {
  struct Case {
    const char* label;
    const char* handler;  // default value of .jar before
    const char* after;    // and after
  };
  const Case cases[] = {
      {"the program's handler goes, Backup stays", "Marbloom.jarfile", "<missing>"},
      {"another program's handler stays", "jarfile", "jarfile"},
      {"no handler", nullptr, "<missing>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WindowWorld w;
    TForm1& form = Installed(w, c.handler);
    w.ui.message_boxes.Answer(ui::kIdYes);
    w.ui.message_boxes.Answer(ui::kIdOk);
    form.ButtonUninstall.UserClick();
    EXPECT_FALSE(w.registry.KeyExists(RootKey::kCurrentUser, settings::kProgramKey));
    EXPECT_TRUE(w.registry.KeyExists(RootKey::kCurrentUser, "\\Software\\Ostrivel"));
    EXPECT_FALSE(w.registry.KeyExists(kClasses, settings::kProgIdKey));
    EXPECT_EQ(JarDefault(w), c.after);
    EXPECT_EQ(Backup(w), "jarfile");
    ASSERT_EQ(w.ui.message_boxes.shown.size(), 3u);  // the add, then uninstall's two
    EXPECT_EQ(w.ui.message_boxes.shown[2].text, kDone);
    EXPECT_EQ(w.ui.message_boxes.shown[2].caption, kUninstall);
    EXPECT_EQ(w.ui.message_boxes.shown[2].style, ui::kMbOk);
    EXPECT_EQ(w.ui.application.terminations, 1);
    for (const MemoryRegistry::Call& call : w.registry.calls()) {  // the unsaved edits stay unsaved
      EXPECT_NE(call.operation, MemoryRegistry::Operation::kSetValue) << call.path << ":" << call.name;
    }
  }
}

TEST(ButtonUninstall, NeverSetUpOrAssociatedEndsWithTheKeysAbsent) {
  WindowWorld w;
  TForm1& form = w.Open();
  w.ui.message_boxes.Answer(ui::kIdYes);
  w.ui.message_boxes.Answer(ui::kIdOk);
  form.ButtonUninstall.UserClick();
  EXPECT_FALSE(w.registry.KeyExists(RootKey::kCurrentUser, settings::kProgramKey));
  EXPECT_FALSE(w.registry.KeyExists(kClasses, settings::kProgIdKey));
  EXPECT_FALSE(w.registry.KeyExists(kClasses, kJar));
  EXPECT_EQ(w.ui.application.terminations, 1);
}

// A failure stops uninstall where it happens and reaches the error box; the window stays open
// and the success notice is not shown.
TEST(ButtonUninstall, AFailureIsShownAndTheWindowStaysOpen) {
  struct Case {
    const char* label;
    std::function<void(WindowWorld&)> spoil;
    std::string shown;
    bool own_key_gone;
    bool prog_id_gone;
  };
  const Case cases[] = {
      {"the program's key will not go",
       [](WindowWorld& w) {
         w.registry.SetFaultInjector([](const MemoryRegistry::Call& call) {
           return call.operation == MemoryRegistry::Operation::kDeleteKey &&
                          call.path == "Software\\Ostrivel\\Marbloom"
                      ? reg::kAccessDenied
                      : reg::kSuccess;
         });
       },
       "'Software\\Ostrivel\\Marbloom' の設定に失敗しました.", false, false},
      {"the ProgID key may not be written",
       [](WindowWorld& w) { w.registry.DenyWriteAccess(kClasses, settings::kProgIdKey); },
       "'Marbloom.jarfile' の設定に失敗しました.", true, false},
      {".jar names the program but may not be written",
       [](WindowWorld& w) { w.registry.DenyWriteAccess(kClasses, kJar); }, "'' の設定に失敗しました.", true, true},
      {".jar's default value is not text",
       [](WindowWorld& w) { w.Dword(kClasses, kJar, ""); }, "'' のﾃﾞｰﾀ型が不正です.", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WindowWorld w;
    TForm1& form = Installed(w, "Marbloom.jarfile");
    c.spoil(w);
    w.ui.application.errors.clear();
    w.ui.message_boxes.Answer(ui::kIdYes);
    form.ButtonUninstall.UserClick();
    ASSERT_EQ(w.ui.application.errors.size(), 1u);
    EXPECT_EQ(w.ui.application.errors[0].RawBytes(), c.shown);
    EXPECT_EQ(w.ui.application.terminations, 0);
    EXPECT_TRUE(w.ui.message_boxes.AllAnswered());
    EXPECT_EQ(w.ui.message_boxes.shown.size(), 2u);  // no success notice
    EXPECT_EQ(w.registry.KeyExists(RootKey::kCurrentUser, settings::kProgramKey), !c.own_key_gone);
    EXPECT_EQ(w.registry.KeyExists(kClasses, settings::kProgIdKey), !c.prog_id_gone);
  }
}

}  // namespace
}  // namespace marbloom
