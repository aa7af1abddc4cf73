// Applying and discarding: the launcher check that refuses a save before any write, the order
// and content of the writes, registry errors reaching the error box with the window left open,
// a JarList the registry will not remove, and a table saved by the window that the launcher
// reads back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/launch.h"
#include "tests/native/entry_support.h"
#include "tests/native/recording_starter.h"

namespace marbloom {
namespace {

using testing::Enter;
using testing::Entry;
using testing::kJavaw;
using testing::kJrew;
using testing::ReadyWorld;
using testing::WindowWorld;
using Op = MemoryRegistry::Operation;
using Strings = std::vector<std::string>;

constexpr char kProgram[] = "Software\\Ostrivel\\Marbloom";
constexpr char kJarList[] = "Software\\Ostrivel\\Marbloom\\JarList";

// Every change the window asked of the registry, in order.
Strings Writes(const MemoryRegistry& registry) {
  Strings writes;
  for (const MemoryRegistry::Call& call : registry.calls()) {
    switch (call.operation) {
      case Op::kSetValue: writes.push_back("set " + call.path + ":" + call.name); break;
      case Op::kDeleteValue: writes.push_back("delete " + call.path + ":" + call.name); break;
      case Op::kDeleteKey: writes.push_back("delete " + call.path); break;
      default: break;
    }
  }
  return writes;
}

std::string Text(const MemoryRegistry& registry, RootKey root, const std::string& key, const std::string& name) {
  const RegistryValue* value = registry.FindValue(root, key, name);
  if (!value) return "<missing>";
  return value->data.substr(0, value->data.find('\0'));
}

void Add(WindowWorld& w, const Entry& entry) {
  Enter(*w.form, entry);
  w.ui.message_boxes.Answer(ui::kIdOk);
  w.form->ButtonSetConfig.UserClick();
}

TEST(SaveSettings, ARefusedLauncherShowsItsFieldAndWritesNothing) {
  struct Case {
    const char* label;
    bool runtime12;
    std::string path;
    bool exists;
  };
  const Case cases[] = {
      {"1.2 and no path", true, "", false},
      {"1.2 and a javaw.exe.bak", true, "C:\\jdk12\\bin\\javaw.exe.bak", true},
      {"1.1 and a launcher that is gone", false, "C:\\old\\jrew.exe", false},
      {"1.1 and the other generation's launcher", false, "C:\\jdk12\\bin\\java.exe", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ReadyWorld w;
    TForm1& form = w.Open();
    if (c.runtime12) form.RB_JDK12.UserClick();
    ui::TEdit& field = c.runtime12 ? form.EditWhereJavaw : form.EditWhereJrew;
    field.UserEdit(c.path);
    if (c.exists) w.File(c.path);
    const bool modified = form.FModified;
    w.registry.ClearCalls();

    form.ButtonOK.UserClick();
    EXPECT_EQ(w.ui.application.terminations, 0);
    EXPECT_TRUE(w.ui.application.errors.empty());
    EXPECT_EQ(Writes(w.registry), Strings{});
    EXPECT_EQ(form.PageControl1.ActivePage(), &form.TabSheet2);
    EXPECT_TRUE(field.Focused());
    EXPECT_EQ(field.Color(), ui::clGreen);
    EXPECT_TRUE(form.Timer1.Enabled());
    EXPECT_EQ(form.FModified, modified);
    EXPECT_TRUE(form.ButtonApp.Enabled());
    form.Timer1.Elapse();
    EXPECT_EQ(field.Color(), ui::clWindow);
  }
}

TEST(SaveSettings, StoresOnlyTheChosenLauncherWhicheverOfItsTwoNamesItHas) {
  struct Case {
    bool runtime12;
    const char* path;
    const char* written;  // the value written; the other keeps what was stored
  };
  const Case cases[] = {
      {false, "D:\\jre\\bin\\JRE.EXE", settings::kJrewPath},
      {false, "D:\\jdk\\bin\\Jrew.exe", settings::kJrewPath},
      {true, "D:\\jdk12\\bin\\java.exe", settings::kJavawPath},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ReadyWorld w;
    TForm1& form = w.Open();
    if (c.runtime12) form.RB_JDK12.UserClick();
    (c.runtime12 ? form.EditWhereJavaw : form.EditWhereJrew).UserEdit(c.path);
    w.File(c.path);
    form.ButtonApp.UserClick();
    EXPECT_EQ(Text(w.registry, RootKey::kCurrentUser, kProgram, c.written), c.path);
    EXPECT_EQ(Text(w.registry, RootKey::kCurrentUser, kProgram, settings::kJrewPath), c.runtime12 ? kJrew : c.path);
    EXPECT_EQ(Text(w.registry, RootKey::kCurrentUser, kProgram, settings::kJavawPath), c.runtime12 ? c.path : kJavaw);
    EXPECT_EQ(Text(w.registry, RootKey::kCurrentUser, kProgram, settings::kPermitJdk12), c.runtime12 ? "1" : "0");
    EXPECT_FALSE(form.ButtonApp.Enabled());
    EXPECT_EQ(w.ui.application.terminations, 0);  // Apply keeps the window open
  }
}

// The first save of a first run: the launcher, the runtime, the JAR list written anew, then the
// association, which the first run asks for.
TEST(SaveSettings, WritesEverythingInItsOrderThenOKEndsTheProgram) {
  WindowWorld w;
  w.File(kJrew);
  TForm1& form = w.Open();
  form.EditWhereJrew.UserEdit(kJrew);
  Add(w, {"b.jar", "B", false});
  Add(w, {"a.jar", "Main", true, "p", true, "C:\\lib", true, "-v"});
  w.registry.ClearCalls();
  form.ButtonOK.UserClick();

  Strings expected = {std::string("set ") + kProgram + ":JrewPath", std::string("set ") + kProgram + ":PermitJDK12",
                      std::string("delete ") + kJarList};
  for (const char* jar : {"B.JAR", "A.JAR"}) {
    for (const settings::JarEntryValue& value : settings::kJarEntryValues) {
      expected.push_back(std::string("set ") + kJarList + "\\" + jar + ":" + value.name);
    }
  }
  expected.insert(expected.end(), {"set .jar:Backup", "set .jar:", "set Marbloom.jarfile:",
                                   "set Marbloom.jarfile\\DefaultIcon:", "set Marbloom.jarfile\\shell\\open\\command:",
                                   "set .jar\\OpenWithProgids:Marbloom.jarfile"});
  EXPECT_EQ(Writes(w.registry), expected);

  const std::string a_key = std::string(kJarList) + "\\A.JAR";
  Strings a_values;
  for (const settings::JarEntryValue& value : settings::kJarEntryValues) {
    a_values.push_back(Text(w.registry, RootKey::kCurrentUser, a_key, value.name));
  }
  EXPECT_EQ(a_values, (Strings{"1", "C:\\lib", "1", "p", "Main", "1", "-v", "0", "0", "", ""}));
  EXPECT_EQ(w.registry.FindValue(RootKey::kCurrentUser, kProgram, settings::kPermitJdk12)->data,
            std::string("0\0", 2));
  EXPECT_EQ(w.ui.application.terminations, 1);
  EXPECT_FALSE(form.FModified);
  EXPECT_FALSE(form.ButtonApp.Enabled());
}

TEST(SaveSettings, JarListHoldsExactlyTheTable) {
  ReadyWorld w;
  w.Jar("GONE.JAR", {{"ClassName", "Gone"}, {"Extra", "x"}});
  w.Jar("KEPT.JAR", {{"ClassName", "Kept"}});
  TForm1& form = w.Open();
  form.ComboBoxJarFile.UserSelect(0);
  w.ui.message_boxes.Answer(ui::kIdOk);
  form.ButtonClearConfig.UserClick();
  // Renamed in place: the caption names the key. Names the JAR field refuses are refused here
  // too: a backslash would nest keys, an empty name would write into JarList itself.
  for (const char* refused : {"sub\\app.jar", "", "a:b.jar"}) {
    EXPECT_FALSE(form.JarListView.UserEditCaption(0, refused)) << refused;
  }
  EXPECT_EQ(form.JarListView.Item(0).caption, "KEPT.JAR");
  EXPECT_TRUE(form.JarListView.UserEditCaption(0, "app.jar"));
  form.ButtonApp.UserClick();
  EXPECT_EQ(w.registry.SubkeyNames(RootKey::kCurrentUser, kJarList), Strings{"APP.JAR"});
  EXPECT_EQ(Text(w.registry, RootKey::kCurrentUser, std::string(kJarList) + "\\APP.JAR", "ClassName"), "Kept");

  form.ComboBoxJarFile.UserSelect(0);
  w.ui.message_boxes.Answer(ui::kIdOk);
  form.ButtonClearConfig.UserClick();
  form.ButtonOK.UserClick();
  EXPECT_FALSE(w.registry.KeyExists(RootKey::kCurrentUser, kJarList));
  EXPECT_EQ(w.ui.application.terminations, 1);
}

// OK and Apply save the whole state even when nothing changed; Cancel writes nothing.
TEST(SaveSettings, OKAfterApplyWritesAgainAndCancelWritesNothing) {
  ReadyWorld w;
  w.Jar("A.JAR", {{"ClassName", "A"}});
  TForm1& form = w.Open();
  form.ButtonAppClick(&form.ButtonApp);  // nothing changed, so the button itself is disabled
  const Strings first = Writes(w.registry);
  ASSERT_FALSE(first.empty());
  w.registry.ClearCalls();
  form.ButtonOK.UserClick();
  EXPECT_EQ(Writes(w.registry), first);
  EXPECT_EQ(w.ui.application.terminations, 1);

  ReadyWorld cancelled;
  TForm1& other = cancelled.Open();
  Add(cancelled, {"new.jar", "Main", false});
  other.RB_JDK12.UserClick();
  ASSERT_TRUE(other.ButtonApp.Enabled());
  other.ButtonCancel.UserClick();
  EXPECT_EQ(cancelled.ui.application.terminations, 1);
  EXPECT_EQ(Writes(cancelled.registry), Strings{});
}

// A refused write stops the save there and reaches the error box; the window stays open as it
// was, so nothing the user entered is lost.
TEST(SaveSettings, ARefusedWriteIsShownAndStopsTheSaveWithTheWindowOpen) {
  ReadyWorld w;
  w.Jar("OLD.JAR", {{"ClassName", "Old"}});
  TForm1& form = w.Open();
  form.EditWhereJrew.UserEdit("C:\\jre\\bin\\jre.exe");
  w.File("C:\\jre\\bin\\jre.exe");
  form.CheckBoxRelation.UserClick();
  w.registry.SetFaultInjector([](const MemoryRegistry::Call& call) {
    return call.operation == Op::kSetValue && call.name == settings::kPermitJdk12 ? reg::kAccessDenied : reg::kSuccess;
  });
  form.ButtonOK.UserClick();
  ASSERT_EQ(w.ui.application.errors.size(), 1u);
  EXPECT_EQ(w.ui.application.errors[0].RawBytes(), "'PermitJDK12' の設定に失敗しました.");
  EXPECT_EQ(w.ui.application.terminations, 0);
  EXPECT_EQ(Text(w.registry, RootKey::kCurrentUser, kProgram, settings::kJrewPath), "C:\\jre\\bin\\jre.exe");
  EXPECT_EQ(Text(w.registry, RootKey::kCurrentUser, kProgram, settings::kPermitJdk12), "0");  // as stored before
  EXPECT_EQ(w.registry.SubkeyNames(RootKey::kCurrentUser, kJarList), Strings{"OLD.JAR"});
  EXPECT_FALSE(w.registry.KeyExists(RootKey::kClassesRoot, settings::kProgIdKey));
  EXPECT_TRUE(form.FModified);
  EXPECT_TRUE(form.ButtonApp.Enabled());
}

// Typing a 1.2 path enables Apply as typing a 1.1 path does, so it is not left unsaved.
TEST(SaveSettings, ATyped12PathEnablesApplyAndIsSaved) {
  ReadyWorld w;
  w.Own(settings::kPermitJdk12, "1");
  TForm1& form = w.Open();
  ASSERT_TRUE(form.RB_JDK12.Checked());
  ASSERT_FALSE(form.ButtonApp.Enabled());
  form.EditWhereJavaw.SetText(kJavaw);  // set by the program: not an edit
  EXPECT_FALSE(form.ButtonApp.Enabled());
  form.EditWhereJavaw.UserEdit("D:\\java\\bin\\javaw.exe");
  EXPECT_TRUE(form.ButtonApp.Enabled());
  w.File("D:\\java\\bin\\javaw.exe");
  form.ButtonApp.UserClick();
  EXPECT_EQ(Text(w.registry, RootKey::kCurrentUser, kProgram, settings::kJavawPath), "D:\\java\\bin\\javaw.exe");
}

// The remove-and-recreate cycle of JarList ends when the registry keeps refusing: the save
// stops with the error naming the key, the table keeps every entry, and the next save that
// the registry accepts writes them all.
TEST(SaveJarList, AJarListTheRegistryWillNotRemoveStopsTheSaveAndLosesNoEntry) {
  struct Case {
    const char* label;
    bool subkeys_refused;  // every delete under JarList refused, not only JarList's own
    Strings left;          // the entries left in the registry after the refused save
  };
  const Case cases[] = {
      {"JarList itself refused", false, {}},
      {"everything below refused", true, {"A.JAR", "B.JAR"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ReadyWorld w;
    w.Jar("A.JAR", {{"UseClasspath", "0"}, {"UsePackage", "0"}, {"ClassName", "A"}, {"UseOption", "0"}});
    w.Jar("B.JAR", {{"UseClasspath", "0"}, {"UsePackage", "0"}, {"ClassName", "B"}, {"UseOption", "0"}});
    TForm1& form = w.Open();
    Add(w, {"c.jar", "C", false});
    const bool subkeys_refused = c.subkeys_refused;
    int deletes = 0;  // of JarList and its subkeys
    w.registry.SetFaultInjector([&](const MemoryRegistry::Call& call) {
      if (call.operation != Op::kDeleteKey || !call.path.starts_with(kJarList)) return reg::kSuccess;
      ++deletes;
      const bool below = call.path != kJarList;
      return !below || subkeys_refused ? reg::kAccessDenied : reg::kSuccess;
    });
    form.ButtonOK.UserClick();
    ASSERT_EQ(w.ui.application.errors.size(), 1u);
    EXPECT_EQ(w.ui.application.errors[0].RawBytes(), std::string("'") + kJarList + "' の設定に失敗しました.");
    EXPECT_EQ(w.ui.application.terminations, 0);
    EXPECT_LE(deletes, 10);  // a few attempts, not an endless cycle
    EXPECT_EQ(w.registry.SubkeyNames(RootKey::kCurrentUser, kJarList), c.left);
    EXPECT_EQ(testing::Rows(form), (Strings{"A.JAR", "B.JAR", "C.JAR"}));
    EXPECT_TRUE(form.ButtonApp.Enabled());

    w.registry.SetFaultInjector({});
    form.ButtonOK.UserClick();
    EXPECT_EQ(w.ui.application.terminations, 1);
    EXPECT_EQ(w.registry.SubkeyNames(RootKey::kCurrentUser, kJarList), (Strings{"A.JAR", "B.JAR", "C.JAR"}));
    EXPECT_EQ(Text(w.registry, RootKey::kCurrentUser, std::string(kJarList) + "\\B.JAR", "ClassName"), "B");
  }
}

// What the window saves is what the launcher starts: the name is found in any case, the
// classpath from the dialog loses its quotes, the manifest form follows runtime 1.2.
TEST(SaveSettings, TheLauncherStartsWhatTheWindowSaved) {
  ReadyWorld w;
  TForm1& form = w.Open();
  form.CheckBoxOtherClasspath.UserClick();
  w.ui.file_dialogs.Choose({"C:\\my lib\\x.jar", "C:\\lib\\y.zip"});
  form.ButtonRefClasspath.UserClick();
  Enter(form, {"foo.jar", "Main", true, "com.example", true, form.EditClasspath.Text(), true, "-v"});
  w.ui.message_boxes.Answer(ui::kIdOk);
  form.ButtonSetConfig.UserClick();
  Add(w, {"bar.jar", "", true, "", false, "", true, "a b", true});
  form.ButtonApp.UserClick();

  const auto launch = [&](const char* command_line) {
    testing::RecordingStarter starter;
    EXPECT_EQ(LaunchRegisteredJar(CommandLineArgs(command_line), w.registry, Cp932Model(), starter), lrStarted);
    return starter.lines.empty() ? std::string() : starter.lines[0];
  };
  EXPECT_EQ(launch("Marbloom.exe C:\\apps\\foo.jar"),
            "C:\\jdk\\bin\\jrew.exe -cp \"C:\\apps\\foo.jar;C:\\my lib\\x.jar;C:\\lib\\y.zip\"  com.example.Main -v");

  form.RB_JDK12.UserClick();
  form.ButtonApp.UserClick();
  EXPECT_EQ(launch("Marbloom.exe \"C:\\My Apps\\Bar.jar\""),
            std::string(kJavaw) + " -jar \"C:\\My Apps\\Bar.jar\" a b");
}

}  // namespace
}  // namespace marbloom
