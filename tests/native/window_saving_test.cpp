// Applying and discarding: the launcher check that refuses a save before any write, the order
// and content of the writes, registry errors reaching the error box with the window left open,
// a JarList the registry will not remove, and a table saved by the window that the launcher
// reads back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "launcher/launch.h"
#include "tests/fixtures/zip_builder.h"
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

// The first save of a first run: the launcher, the runtime, each new entry with its class last,
// then the association, which the first run asks for.
TEST(SaveSettings, WritesEverythingInItsOrderThenOKEndsTheProgram) {
  WindowWorld w;
  w.File(kJrew);
  TForm1& form = w.Open();
  form.EditWhereJrew.UserEdit(kJrew);
  Add(w, {"b.jar", "B", false});
  Add(w, {"a.jar", "Main", true, "p", true, "C:\\lib", true, "-v"});
  w.registry.ClearCalls();
  form.ButtonOK.UserClick();

  Strings expected = {std::string("set ") + kProgram + ":JrewPath", std::string("set ") + kProgram + ":PermitJDK12"};
  for (const char* jar : {"B.JAR", "A.JAR"}) {
    for (const settings::JarEntryValue& value : settings::kJarEntryValues) {
      if (value.name != std::string(settings::kClassName)) {
        expected.push_back(std::string("set ") + kJarList + "\\" + jar + ":" + value.name);
      }
    }
    expected.push_back(std::string("set ") + kJarList + "\\" + jar + ":" + settings::kClassName);
  }
  expected.insert(expected.end(), {"set .jar:Backup", "set .jar:", "set Marbloom.jarfile:",
                                   "set Marbloom.jarfile\\DefaultIcon:", "set Marbloom.jarfile\\shell\\open\\command:",
                                   "set .jar\\OpenWithProgids:Marbloom.jarfile",
                                   // the registered application, its listing last
                                   "set Software\\Ostrivel\\Marbloom\\Capabilities:ApplicationName",
                                   "set Software\\Ostrivel\\Marbloom\\Capabilities:ApplicationDescription",
                                   "set Software\\Ostrivel\\Marbloom\\Capabilities:ApplicationIcon",
                                   "set Software\\Ostrivel\\Marbloom\\Capabilities\\FileAssociations:.jar",
                                   "set Software\\RegisteredApplications:Marbloom"});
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

// OK and Apply save the whole state even when nothing changed, but for the entries already
// stored as the table has them, which are left untouched; Cancel writes nothing.
TEST(SaveSettings, OKAfterApplyWritesAgainAndCancelWritesNothing) {
  ReadyWorld w;
  std::vector<std::pair<std::string, std::string>> whole_entry;
  for (const settings::JarEntryValue& value : settings::kJarEntryValues) {
    whole_entry.emplace_back(value.name, value.name == std::string(settings::kClassName) ? "A" : value.default_text);
  }
  w.Jar("A.JAR", whole_entry);
  TForm1& form = w.Open();
  form.ButtonAppClick(&form.ButtonApp);  // nothing changed, so the button itself is disabled
  const Strings first = Writes(w.registry);
  ASSERT_FALSE(first.empty());
  for (const std::string& write : first) EXPECT_EQ(write.find("JarList"), std::string::npos) << write;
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

// Keys that leave the list go last, after every row is written; when the registry keeps
// refusing to remove one, the remove-and-recreate cycle ends: the save stops with the error
// naming the key, the table keeps every entry, and the next save that the registry accepts
// completes the rest. A list the registry refuses to enumerate stops the save the same way,
// rather than leaving a removed entry behind a save that reports success.
TEST(SaveJarList, AKeyTheRegistryWillNotRemoveStopsTheSaveAndLosesNoEntry) {
  struct Case {
    const char* label;
    bool empty_table;      // every entry removed in the window, else B.JAR alone, and C.JAR added
    Op refused;            // deletes of keys under JarList, or JarList's listing
    bool subkeys_refused;  // every delete under JarList refused, not only JarList's own
    std::string error;     // the error box's text
    Strings left;          // the entries left in the registry after the refused save
    Strings saved;         // and after the next save
  };
  const std::string refused_b = "'Software\\Ostrivel\\Marbloom\\JarList\\B.JAR' の設定に失敗しました.";
  const std::string refused_list = std::string("'") + kJarList + "' の設定に失敗しました.";
  const Case cases[] = {
      {"an entry removed in the window", false, Op::kDeleteKey, true, refused_b, {"A.JAR", "B.JAR", "C.JAR"},
       {"A.JAR", "C.JAR"}},
      {"the list's listing refused", false, Op::kEnumSubkeys, false,
       std::string("'") + kJarList + "' の取得に失敗しました.", {"A.JAR", "B.JAR", "C.JAR"}, {"A.JAR", "C.JAR"}},
      {"an empty table, JarList itself refused", true, Op::kDeleteKey, false, refused_list, {}, {}},
      {"an empty table, everything below refused", true, Op::kDeleteKey, true, refused_list, {"A.JAR", "B.JAR"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ReadyWorld w;
    w.Jar("A.JAR", {{"UseClasspath", "0"}, {"UsePackage", "0"}, {"ClassName", "A"}, {"UseOption", "0"}});
    w.Jar("B.JAR", {{"UseClasspath", "0"}, {"UsePackage", "0"}, {"ClassName", "B"}, {"UseOption", "0"}});
    TForm1& form = w.Open();
    for (int row = 1; row >= (c.empty_table ? 0 : 1); --row) {  // B.JAR, then A.JAR
      form.ComboBoxJarFile.UserSelect(row);
      w.ui.message_boxes.Answer(ui::kIdOk);
      form.ButtonClearConfig.UserClick();
    }
    if (!c.empty_table) Add(w, {"c.jar", "C", false});
    const Strings rows = testing::Rows(form);
    int deletes = 0;  // of JarList and its subkeys
    w.registry.SetFaultInjector([&](const MemoryRegistry::Call& call) {
      if (call.operation != c.refused || !call.path.starts_with(kJarList)) return reg::kSuccess;
      const bool below = call.path != kJarList;
      if (call.operation == Op::kEnumSubkeys) return below ? reg::kSuccess : reg::kAccessDenied;
      ++deletes;
      return !below || c.subkeys_refused ? reg::kAccessDenied : reg::kSuccess;
    });
    form.ButtonOK.UserClick();
    ASSERT_EQ(w.ui.application.errors.size(), 1u);
    EXPECT_EQ(w.ui.application.errors[0].RawBytes(), c.error);
    EXPECT_EQ(w.ui.application.terminations, 0);
    EXPECT_LE(deletes, 10);  // a few attempts, not an endless cycle
    EXPECT_EQ(w.registry.SubkeyNames(RootKey::kCurrentUser, kJarList), c.left);
    EXPECT_EQ(testing::Rows(form), rows);
    EXPECT_TRUE(form.ButtonApp.Enabled());

    w.registry.SetFaultInjector({});
    form.ButtonOK.UserClick();
    EXPECT_EQ(w.ui.application.terminations, 1);
    EXPECT_EQ(w.registry.SubkeyNames(RootKey::kCurrentUser, kJarList), c.saved);
    EXPECT_EQ(w.registry.KeyExists(RootKey::kCurrentUser, kJarList), !c.empty_table);
    if (!c.empty_table) {
      EXPECT_EQ(Text(w.registry, RootKey::kCurrentUser, std::string(kJarList) + "\\A.JAR", "ClassName"), "A");
      EXPECT_EQ(Text(w.registry, RootKey::kCurrentUser, std::string(kJarList) + "\\C.JAR", "ClassName"), "C");
    }
  }
}

// A JarList that loading could not see whole (its listing refused, or the key there but not
// opening) is not an empty list: the error is shown as loading's errors are, and the saves of
// that window write the rows it has but remove no entry, nor JarList.
TEST(SaveJarList, AListLoadingCouldNotReadLosesNoEntry) {
  struct Case {
    const char* label;
    Op refused;    // during loading only, on JarList itself
    bool add_row;  // a row added before OK
    Strings rows;  // the table before the save
  };
  const Case cases[] = {
      {"the listing refused", Op::kEnumSubkeys, false, {}},
      {"the listing refused, then a row added", Op::kEnumSubkeys, true, {"C.JAR"}},
      {"the key does not open", Op::kOpen, false, {}},
      {"the key does not open, then a row added", Op::kOpen, true, {"C.JAR"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ReadyWorld w;
    const std::vector<std::pair<std::string, std::string>> entry = {
        {"UseClasspath", "0"}, {"UsePackage", "0"}, {"ClassName", "X"}, {"UseOption", "0"}};
    w.Jar("A.JAR", entry);
    w.Jar("B.JAR", entry);
    w.registry.SetFaultInjector([&](const MemoryRegistry::Call& call) {
      return call.operation == c.refused && call.path == kJarList ? reg::kAccessDenied : reg::kSuccess;
    });
    TForm1& form = w.Open();
    w.registry.SetFaultInjector({});
    ASSERT_EQ(w.ui.application.errors.size(), 1u);
    EXPECT_EQ(w.ui.application.errors[0].RawBytes(), std::string("'") + kJarList + "' の取得に失敗しました.");
    if (c.add_row) Add(w, {"c.jar", "C", false});
    EXPECT_EQ(testing::Rows(form), c.rows);

    w.registry.ClearCalls();
    form.ButtonApp.UserClick();
    form.ButtonOK.UserClick();
    EXPECT_EQ(w.ui.application.errors.size(), 1u);
    EXPECT_EQ(w.ui.application.terminations, 1);
    for (const MemoryRegistry::Call& call : w.registry.calls()) {
      EXPECT_FALSE(call.operation == Op::kDeleteKey || call.operation == Op::kDeleteValue) << call.path;
    }
    Strings stored = {"A.JAR", "B.JAR"};
    if (c.add_row) stored.push_back("C.JAR");
    EXPECT_EQ(w.registry.SubkeyNames(RootKey::kCurrentUser, kJarList), stored);
    EXPECT_EQ(Text(w.registry, RootKey::kCurrentUser, std::string(kJarList) + "\\B.JAR", "ClassName"), "X");
  }
}

// The JarList part of Writes.
Strings ListWrites(const MemoryRegistry& registry) {
  Strings writes;
  for (const std::string& write : Writes(registry)) {
    if (write.find("JarList") != std::string::npos) writes.push_back(write);
  }
  return writes;
}

// Entries stored as the table has them are not touched; a value stored otherwise than the window
// writes it (another type, no terminating NUL) is written over without a read error. A key
// stored in other case by another program stays as it is, also when its row is renamed to other
// case; values and keys the window does not know (a later version's) stay.
TEST(SaveJarList, WritesOnlyWhatDiffersAndKeepsWhatTheWindowDoesNotKnow) {
  ReadyWorld w;
  const std::vector<std::pair<std::string, std::string>> whole = {
      {"UseClasspath", "1"}, {"Classpath", "C:\\lib"}, {"UsePackage", "0"}, {"PackageName", ""},
      {"ClassName", "Main"}, {"UseOption", "1"}, {"Option", "-v"},       {"UseManifest", "0"},
      {"UseJavaOption", "0"}, {"JavaOption", ""},  {"JavaPath", ""}};
  w.Jar("SAME.JAR", whole);
  w.Jar("Hello.jar", whole);
  w.registry.SetText(RootKey::kCurrentUser, std::string(kJarList) + "\\Hello.jar", "LaterValue", "later");
  w.registry.SetText(RootKey::kCurrentUser, std::string(kJarList) + "\\Hello.jar\\Later", "", "sub");
  w.Jar("ODD.JAR", whole);
  const std::string odd = std::string(kJarList) + "\\ODD.JAR";
  w.registry.SetValue(RootKey::kCurrentUser, odd, "Classpath", {reg::kSz, "C:\\lib"});  // no NUL
  w.registry.SetValue(RootKey::kCurrentUser, odd, "Option", {reg::kExpandSz, std::string("-v\0", 3)});
  w.Dword(RootKey::kCurrentUser, odd, "UseManifest");
  TForm1& form = w.Open();
  ASSERT_EQ(w.ui.application.errors.size(), 1u);  // loading could not read UseManifest: shown "0"
  ASSERT_TRUE(form.JarListView.UserEditCaption(0, "hello.jar"));
  w.registry.ClearCalls();
  form.ButtonAppClick(&form.ButtonApp);

  EXPECT_EQ(w.ui.application.errors.size(), 1u);
  EXPECT_EQ(ListWrites(w.registry), (Strings{"delete " + odd + ":ClassName", "set " + odd + ":Classpath",
                                             "set " + odd + ":Option", "set " + odd + ":UseManifest",
                                             "set " + odd + ":ClassName"}));
  for (const char* name : {"Classpath", "Option", "UseManifest"}) {
    const RegistryValue* value = w.registry.FindValue(RootKey::kCurrentUser, odd, name);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->type, reg::kSz) << name;
  }
  EXPECT_EQ(w.registry.FindValue(RootKey::kCurrentUser, odd, "UseManifest")->data, std::string("0\0", 2));
  EXPECT_EQ(w.registry.SubkeyNames(RootKey::kCurrentUser, kJarList), (Strings{"Hello.jar", "ODD.JAR", "SAME.JAR"}));
  EXPECT_EQ(Text(w.registry, RootKey::kCurrentUser, std::string(kJarList) + "\\Hello.jar", "LaterValue"), "later");
  EXPECT_TRUE(w.registry.KeyExists(RootKey::kCurrentUser, std::string(kJarList) + "\\Hello.jar\\Later"));
  EXPECT_FALSE(form.ButtonApp.Enabled());
}

// Whatever changed behind the window's back, the save leaves the registry holding exactly the
// table: a window opened afterwards shows the same rows.
TEST(SaveJarList, TheRegistryEndsAsTheTableWhateverChangedBehindTheWindow) {
  struct Case {
    const char* label;
    std::function<void(WindowWorld&)> change;
  };
  const std::string list = kJarList;
  const Case cases[] = {
      {"a value changed", [&](WindowWorld& w) { w.registry.SetText(RootKey::kCurrentUser, list + "\\A.JAR", "Option", "x"); }},
      {"a value deleted",
       [&](WindowWorld& w) {
         TRegistry reg(w.registry);
         ASSERT_TRUE(reg.OpenKey("\\" + list + "\\A.JAR", false));
         reg.DeleteValue("Option");
       }},
      {"an entry deleted", [&](WindowWorld& w) { TRegistry(w.registry).DeleteKey("\\" + list + "\\B.JAR"); }},
      {"an entry added", [&](WindowWorld& w) { w.Jar("D.JAR", {{"ClassName", "D"}}); }},
      {"an entry added in other case", [&](WindowWorld& w) { w.Jar("c.Jar.old", {{"ClassName", "C"}}); }},
      {"the whole list deleted", [&](WindowWorld& w) { TRegistry(w.registry).DeleteKey("\\" + list); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ReadyWorld w;
    w.Jar("A.JAR", {{"ClassName", "A"}, {"UseOption", "1"}, {"Option", "-a"}});
    w.Jar("B.JAR", {{"ClassName", "B"}});
    TForm1& form = w.Open();
    Add(w, {"c.jar", "C", false});
    c.change(w);
    form.ButtonAppClick(&form.ButtonApp);
    ASSERT_TRUE(w.ui.application.errors.empty());
    std::vector<Strings> table;
    for (int i = 0; i < form.JarListView.ItemCount(); ++i) table.push_back(testing::Row(form, i));
    TForm1& reloaded = w.Open();
    std::vector<Strings> stored;
    for (int i = 0; i < reloaded.JarListView.ItemCount(); ++i) stored.push_back(testing::Row(reloaded, i));
    EXPECT_EQ(stored, table);
  }
}

// A changed entry loses its class before anything else is written: when the registry refuses
// that, the save stops with the entry still whole as it was, never half rewritten.
TEST(SaveJarList, ARefusedDeleteOfTheClassStopsBeforeTheEntryIsTouched) {
  ReadyWorld w;
  w.Jar("A.JAR", {{"UseClasspath", "0"}, {"UsePackage", "0"}, {"ClassName", "Old"}, {"UseOption", "1"},
                  {"Option", "-old"}, {"UseManifest", "0"}});
  TForm1& form = w.Open();
  Add(w, {"a.jar", "New", false, "", false, "", true, "-new"});
  const std::string key = std::string(kJarList) + "\\A.JAR";
  bool refused = false;
  w.registry.SetFaultInjector([&](const MemoryRegistry::Call& call) {
    if (call.operation != Op::kDeleteValue || call.name != settings::kClassName || refused) return reg::kSuccess;
    refused = true;
    return reg::kAccessDenied;
  });
  form.ButtonApp.UserClick();
  ASSERT_EQ(w.ui.application.errors.size(), 1u);
  EXPECT_EQ(w.ui.application.errors[0].RawBytes(), "'ClassName' の設定に失敗しました.");
  EXPECT_EQ(Text(w.registry, RootKey::kCurrentUser, key, "ClassName"), "Old");
  EXPECT_EQ(Text(w.registry, RootKey::kCurrentUser, key, "Option"), "-old");
  EXPECT_EQ(Text(w.registry, RootKey::kCurrentUser, key, "Classpath"), "<missing>");

  form.ButtonApp.UserClick();
  EXPECT_EQ(Text(w.registry, RootKey::kCurrentUser, key, "ClassName"), "New");
  EXPECT_EQ(Text(w.registry, RootKey::kCurrentUser, key, "Option"), "-new");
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

// The first double-click of a JAR of today, as far as the window goes: it opens for the JAR in
// manifest mode; the add button, its confirmation and OK register it, and the window says that
// OK closed it by a save, whereupon the entry point's launch starts the JAR by its manifest.
TEST(SaveSettings, ThreeClicksRegisterAManifestJarAndOKMarksTheWindowClosedBySave) {
  const std::string path = "C:\\My Apps\\app.jar";
  ReadyWorld w;
  w.Own(settings::kPermitJdk12, "1");
  w.file_contents.contents[path] = testing::JarWithManifest("Manifest-Version: 1.0\r\nMain-Class: A\r\n\r\n");
  TForm1& form = w.Open("app.jar", path);
  ASSERT_TRUE(form.CBUseManifest.Checked());
  w.ui.message_boxes.Answer(ui::kIdOk);
  form.ButtonSetConfig.UserClick();
  form.ButtonOK.UserClick();
  EXPECT_TRUE(w.ui.message_boxes.AllAnswered());
  EXPECT_EQ(w.ui.application.terminations, 1);
  EXPECT_TRUE(form.FClosedBySave);
  testing::RecordingStarter starter;
  EXPECT_EQ(LaunchRegisteredJar(CommandLineArgs("Marbloom.exe \"" + path + "\""), w.registry, Cp932Model(), starter),
            lrStarted);
  EXPECT_EQ(starter.lines, Strings{std::string(kJavaw) + " -jar \"" + path + "\""});
}

// Every other way the window ends leaves the mark off, so that nothing starts: Cancel, Apply
// before Cancel, uninstall, and OK whose save was refused (the window stays open).
TEST(SaveSettings, OnlyASuccessfulOKMarksTheWindowClosedBySave) {
  struct Case {
    const char* label;
    std::function<void(ReadyWorld&, TForm1&)> act;
    int terminations;
  };
  const Case cases[] = {
      {"Cancel", [](ReadyWorld&, TForm1& form) { form.ButtonCancel.UserClick(); }, 1},
      {"Apply, then Cancel",
       [](ReadyWorld&, TForm1& form) {
         form.ButtonAppClick(&form.ButtonApp);
         form.ButtonCancel.UserClick();
       },
       1},
      {"uninstall",
       [](ReadyWorld& w, TForm1& form) {
         w.ui.message_boxes.Answer(ui::kIdYes);
         w.ui.message_boxes.Answer(ui::kIdOk);
         form.ButtonUninstall.UserClick();
       },
       1},
      {"OK with the launcher refused",
       [](ReadyWorld& w, TForm1& form) {
         w.ui.files.openable.clear();
         form.ButtonOK.UserClick();
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ReadyWorld w;
    TForm1& form = w.Open("app.jar", "C:\\apps\\app.jar");
    Add(w, {"app.jar", "Main", false});
    c.act(w, form);
    EXPECT_EQ(w.ui.application.terminations, c.terminations);
    EXPECT_FALSE(form.FClosedBySave);
    EXPECT_TRUE(w.ui.message_boxes.AllAnswered());
  }
}

}  // namespace
}  // namespace marbloom
