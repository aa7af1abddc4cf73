// The .jar association as saves change it (the previous handler noted once, another program's
// handler kept, the paths following the program file) and uninstall (the answers, what goes,
// what stays, and a registry that refuses).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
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

// What the window says when the association was made for every user and this user may not take
// it away.
const UiText kMadeForAllUsers =
    UiText::Fixed("JAR ファイルの関連付けは、このパソコンのすべてのユーザー用に作られています。\n");
const UiText kMadeForAllUsersOnSave =
    kMadeForAllUsers +
    UiText::Fixed("関連付けを外すには、Marbloom.exe を右クリックして「管理者として実行」で起動し、やり直してください。\n"
                  "関連付けを残してほかの設定を保存するときは、「JARファイルをMarbloomに関連付けする」にチェックを"
                  "入れ直してください。");
const UiText kMadeForAllUsersOnUninstall =
    kMadeForAllUsers +
    UiText::Fixed("アンインストールするには、Marbloom.exe を右クリックして「管理者として実行」で起動し、やり直してください。\n"
                  "何も削除していません。");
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

// Removing the program's own handler must not pass as done when the registry refuses it. A
// machine-wide handler that this user may not change is found out before anything is written:
// only an administrator can remove it, and the window says so.
TEST(ApplyAssociation, ARefusedRemovalOfOurHandlerIsReported) {
  struct Case {
    const char* label;
    std::function<void(WindowWorld&)> refuse;
    bool administrator_only;
  };
  const Case cases[] = {
      {"the delete refused",
       [](WindowWorld& w) {
         w.registry.SetFaultInjector([](const MemoryRegistry::Call& call) {
           return call.operation == MemoryRegistry::Operation::kDeleteValue ? reg::kAccessDenied : reg::kSuccess;
         });
       },
       false},
      {"the machine-wide .jar refuses this user", [](WindowWorld& w) { w.registry.DenyWriteAccess(kClasses, kJar); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ReadyWorld w;
    w.registry.SetText(kClasses, kJar, "", "Marbloom.jarfile");
    TForm1& form = w.Open();
    ASSERT_TRUE(form.CheckBoxRelation.Checked());
    form.CheckBoxRelation.UserClick();
    c.refuse(w);
    if (c.administrator_only) w.ui.message_boxes.Answer(ui::kIdOk);
    const std::map<std::string, std::string> before = w.Everything();
    form.ButtonOK.UserClick();
    if (c.administrator_only) {
      EXPECT_TRUE(w.ui.application.errors.empty());
      ASSERT_EQ(w.ui.message_boxes.shown.size(), 1u);
      EXPECT_EQ(w.ui.message_boxes.shown[0].text, kMadeForAllUsersOnSave);
      EXPECT_EQ(w.ui.message_boxes.shown[0].caption, UiText::Fixed("Marbloom"));
      EXPECT_EQ(w.ui.message_boxes.shown[0].style, ui::kMbOk | ui::kMbIconWarning);
      EXPECT_EQ(w.Everything(), before);  // not even the runtime was written
    } else {
      ASSERT_EQ(w.ui.application.errors.size(), 1u);
      EXPECT_EQ(w.ui.application.errors[0].RawBytes(), "'' の設定に失敗しました.");
    }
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

// --- The Open-with list ---

constexpr char kOpenWith[] = "\\.jar\\OpenWithProgids";

Strings OpenWith(const WindowWorld& w) { return w.registry.ValueNames(kClasses, kOpenWith); }

// While the box is on the program is listed among the handlers of JAR files (the shell offers
// it in its Open-with list); off and uninstall remove its entry alone.
TEST(OpenWithProgids, ListsTheProgramWhileTheBoxIsOnAndLosesOnlyItsEntry) {
  WindowWorld w;
  testing::Ready(w);
  w.registry.SetText(kClasses, kOpenWith, "Other.jarfile", "");
  TForm1& form = w.Open();
  form.CheckBoxRelation.UserClick();
  form.ButtonApp.UserClick();
  EXPECT_EQ(OpenWith(w), (Strings{"Other.jarfile", "Marbloom.jarfile"}));
  EXPECT_EQ(Text(w.registry, kClasses, kOpenWith, "Marbloom.jarfile"), "");

  form.CheckBoxRelation.UserClick();
  form.ButtonApp.UserClick();
  EXPECT_EQ(OpenWith(w), Strings{"Other.jarfile"});

  form.CheckBoxRelation.UserClick();
  form.ButtonApp.UserClick();
  ASSERT_EQ(OpenWith(w).size(), 2u);
  w.ui.message_boxes.Answer(ui::kIdYes);
  w.ui.message_boxes.Answer(ui::kIdOk);
  form.ButtonUninstall.UserClick();
  EXPECT_EQ(w.ui.application.terminations, 1);
  EXPECT_EQ(OpenWith(w), Strings{"Other.jarfile"});
}

// An entry an elevated run wrote machine-wide, which this user may not remove, stays: it only
// offers the program, and must not make every later save fail.
TEST(OpenWithProgids, AMachineWideEntryTheUserMayNotRemoveStays) {
  WindowWorld w;
  testing::Ready(w);
  w.registry.SetText(RootKey::kLocalMachine, std::string("\\Software\\Classes") + kOpenWith, "Marbloom.jarfile", "");
  w.registry.SetText(RootKey::kLocalMachine, std::string("\\Software\\Classes") + kJar, "", "jarfile");
  w.registry.DenyWriteAccess(RootKey::kLocalMachine, "");
  TForm1& form = w.Open();
  ASSERT_FALSE(form.CheckBoxRelation.Checked());
  form.CheckBoxRelation.UserClick();
  form.CheckBoxRelation.UserClick();
  form.ButtonOK.UserClick();
  EXPECT_TRUE(w.ui.application.errors.empty());
  EXPECT_EQ(w.ui.application.terminations, 1);
  EXPECT_EQ(OpenWith(w), Strings{"Marbloom.jarfile"});
}

// --- A user without elevation ---
//
// Windows refuses such a user the machine-wide half of HKEY_CLASSES_ROOT, where a new key of the
// classes root goes; the association then goes to the per-user half, which Windows reads first.
// (Wine checks no access rights, so only these tests can see it.)

constexpr char kUserClasses[] = "\\Software\\Classes";
constexpr char kMachineClasses[] = "\\Software\\Classes";

std::string User(const WindowWorld& w, const std::string& key, const std::string& name) {
  return Text(w.registry, RootKey::kCurrentUser, kUserClasses + key, name);
}
std::string Machine(const WindowWorld& w, const std::string& key, const std::string& name) {
  return Text(w.registry, RootKey::kLocalMachine, kMachineClasses + key, name);
}

// A machine where a Java installer registered JAR files machine-wide, and a user who may only
// read there.
void Unelevated(WindowWorld& w) {
  w.registry.SetText(RootKey::kLocalMachine, std::string(kMachineClasses) + kJar, "", "jarfile");
  w.registry.DenyWriteAccess(RootKey::kLocalMachine, "");
}

TEST(WithoutElevation, TheAssociationLivesInThePerUserHalfFromFirstSaveToUninstall) {
  WindowWorld w;
  Unelevated(w);
  w.File(testing::kJrew);
  TForm1& first = w.Open();  // a first run: the box is on and the window marked
  first.EditWhereJrew.UserEdit(testing::kJrew);
  first.ButtonOK.UserClick();
  EXPECT_TRUE(w.ui.application.errors.empty());
  EXPECT_EQ(w.ui.application.terminations, 1);
  EXPECT_EQ(User(w, kJar, ""), "Marbloom.jarfile");
  EXPECT_EQ(User(w, kJar, settings::kBackup), "jarfile");  // the handler the shell used before
  EXPECT_EQ(User(w, settings::kProgIdKey, ""), kFileTypeName);
  EXPECT_EQ(User(w, settings::kDefaultIconKey, ""), "\"C:\\Tools\\Marbloom.exe\",0");
  EXPECT_EQ(User(w, settings::kOpenCommandKey, ""), "\"C:\\Tools\\Marbloom.exe\" \"%1\"");
  EXPECT_EQ(User(w, kOpenWith, "Marbloom.jarfile"), "");
  EXPECT_EQ(Machine(w, kJar, ""), "jarfile");  // the machine-wide half is as it was
  EXPECT_EQ(Machine(w, kJar, settings::kBackup), "<missing>");
  EXPECT_FALSE(w.registry.KeyExists(RootKey::kLocalMachine, std::string(kMachineClasses) + settings::kProgIdKey));

  // The next window finds the association; a save that applies it again keeps Backup and
  // follows the program file.
  w.program_path = "D:\\Marbloom\\Marbloom.exe";
  TForm1& second = w.Open();
  EXPECT_TRUE(second.CheckBoxRelation.Checked());
  second.ButtonOK.UserClick();
  EXPECT_TRUE(w.ui.application.errors.empty());
  EXPECT_EQ(User(w, kJar, settings::kBackup), "jarfile");
  EXPECT_EQ(User(w, settings::kOpenCommandKey, ""), "\"D:\\Marbloom\\Marbloom.exe\" \"%1\"");

  // Off: the program's handler goes, the machine-wide one of the Java installer stays, and shows
  // again: the per-user .jar, which held nothing but the program's, has gone with it.
  TForm1& third = w.Open();
  third.CheckBoxRelation.UserClick();
  third.ButtonApp.UserClick();
  EXPECT_TRUE(w.ui.application.errors.empty());
  EXPECT_EQ(User(w, kJar, ""), "<missing>");
  EXPECT_EQ(User(w, kOpenWith, "Marbloom.jarfile"), "<missing>");
  EXPECT_FALSE(w.registry.KeyExists(RootKey::kCurrentUser, std::string(kUserClasses) + kJar));
  EXPECT_EQ(Machine(w, kJar, ""), "jarfile");
  EXPECT_EQ(association::JarHandler(w.registry), "jarfile");
  EXPECT_FALSE(w.Open().CheckBoxRelation.Checked());

  // Uninstall removes the per-user ProgID and the per-user .jar; the machine-wide half has
  // neither and is not touched.
  TForm1& fourth = w.Open();
  fourth.CheckBoxRelation.UserClick();
  fourth.ButtonApp.UserClick();
  ASSERT_EQ(User(w, kJar, ""), "Marbloom.jarfile");
  ASSERT_EQ(User(w, kJar, settings::kBackup), "jarfile");
  w.ui.message_boxes.Answer(ui::kIdYes);
  w.ui.message_boxes.Answer(ui::kIdOk);
  fourth.ButtonUninstall.UserClick();
  EXPECT_TRUE(w.ui.application.errors.empty());
  EXPECT_FALSE(w.registry.KeyExists(RootKey::kCurrentUser, std::string(kUserClasses) + settings::kProgIdKey));
  EXPECT_FALSE(w.registry.KeyExists(RootKey::kCurrentUser, std::string(kUserClasses) + kJar));
  EXPECT_EQ(Machine(w, kJar, ""), "jarfile");
  EXPECT_EQ(association::JarHandler(w.registry), "jarfile");
}

// Backup is written once across both halves: when an elevated run took the type over in the
// machine-wide half, the per-user half gets no Backup of its own, which could only name the
// program itself.
TEST(WithoutElevation, BackupIsNotWrittenAgainInThePerUserHalf) {
  struct Case {
    const char* label;
    const char* machine_backup;  // nullptr: none
    std::string user_backup;     // afterwards
  };
  const Case cases[] = {
      {"Backup in the machine-wide half", "jarfile", "<missing>"},
      {"no Backup anywhere, the handler already ours: none known before", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WindowWorld w;
    testing::Ready(w);
    const std::string jar = std::string(kMachineClasses) + kJar;
    w.registry.SetText(RootKey::kLocalMachine, jar, "", "Marbloom.jarfile");
    if (c.machine_backup) w.registry.SetText(RootKey::kLocalMachine, jar, settings::kBackup, c.machine_backup);
    w.registry.DenyWriteAccess(RootKey::kLocalMachine, "");
    TForm1& form = w.Open();
    ASSERT_TRUE(form.FModified);
    form.ButtonOK.UserClick();
    EXPECT_TRUE(w.ui.application.errors.empty());
    EXPECT_EQ(User(w, kJar, ""), "Marbloom.jarfile");
    EXPECT_EQ(User(w, kJar, settings::kBackup), c.user_backup);
  }
}

// Only a lack of access in the classes root moves the association; another refusal, or any
// refusal in the per-user half, is the registry write error as before.
TEST(WithoutElevation, OtherRefusedWritesStillRaise) {
  struct Case {
    const char* label;
    bool unelevated;
    std::function<long(const MemoryRegistry::Call&)> refuse;
    std::string shown;
  };
  const Case cases[] = {
      {"the classes root refuses for another reason", false,
       [](const MemoryRegistry::Call& call) {
         return call.root == kClasses && call.operation == MemoryRegistry::Operation::kSetValue
                    ? reg::kInvalidParameter
                    : reg::kSuccess;
       },
       "'Backup' の設定に失敗しました."},
      {"the per-user half refuses too", true,
       [](const MemoryRegistry::Call& call) {
         return call.root == RootKey::kCurrentUser && call.operation == MemoryRegistry::Operation::kSetValue &&
                        call.path.rfind("Software\\Classes", 0) == 0
                    ? reg::kAccessDenied
                    : reg::kSuccess;
       },
       "'Backup' の設定に失敗しました."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WindowWorld w;
    testing::Ready(w);
    w.registry.SetText(RootKey::kLocalMachine, std::string(kMachineClasses) + kJar, "", "jarfile");
    if (c.unelevated) w.registry.DenyWriteAccess(RootKey::kLocalMachine, "");
    TForm1& form = w.Open();
    form.CheckBoxRelation.UserClick();
    w.registry.SetFaultInjector(c.refuse);
    form.ButtonOK.UserClick();
    ASSERT_EQ(w.ui.application.errors.size(), 1u);
    EXPECT_EQ(w.ui.application.errors[0].RawBytes(), c.shown);
    EXPECT_EQ(w.ui.application.terminations, 0);
    EXPECT_TRUE(form.ButtonApp.Enabled());
  }
}

// --- Telling the shell ---

// A world whose association a save made, as the program would; the shell's count starts at 0.
void Associate(WindowWorld& w) {
  TForm1& form = w.Open();
  if (!form.CheckBoxRelation.Checked()) form.CheckBoxRelation.UserClick();
  form.ButtonApp.UserClick();
  ASSERT_EQ(JarDefault(w), "Marbloom.jarfile");
  w.shell.association_changes = 0;
}

void Uninstall(TForm1& form, WindowWorld& w) {
  w.ui.message_boxes.Answer(ui::kIdYes);
  w.ui.message_boxes.Answer(ui::kIdOk);
  form.ButtonUninstall.UserClick();
  EXPECT_EQ(w.ui.application.terminations, 1);
}

// Explorer keeps the handlers and icons it has cached until it is told; it is told once after a
// save or uninstall that changed the association, and not after one that changed nothing.
TEST(ShellNotification, TheShellIsToldOnceWhenTheAssociationChanged) {
  struct Case {
    const char* label;
    std::function<void(WindowWorld&)> arrange;
    std::function<void(WindowWorld&, TForm1&)> act;
    int told;
  };
  const auto ok = [](WindowWorld&, TForm1& form) { form.ButtonOK.UserClick(); };
  const auto box_off = [](WindowWorld&, TForm1& form) {
    form.CheckBoxRelation.UserClick();
    form.ButtonOK.UserClick();
  };
  const Case cases[] = {
      {"the first association", [](WindowWorld&) {},
       [](WindowWorld&, TForm1& form) {
         form.CheckBoxRelation.UserClick();
         form.ButtonOK.UserClick();
       },
       1},
      {"the first association, in the per-user half", [](WindowWorld& w) { Unelevated(w); },
       [](WindowWorld&, TForm1& form) {
         form.CheckBoxRelation.UserClick();
         form.ButtonOK.UserClick();
       },
       1},
      {"applied again unchanged", Associate, ok, 0},
      {"the program file moved", Associate,
       [](WindowWorld& w, TForm1& form) {
         w.program_path = "D:\\Marbloom.exe";
         form.ButtonOK.UserClick();
       },
       1},
      {"turned off", Associate, box_off, 1},
      {"turned off while another program has the type",
       [](WindowWorld& w) { w.registry.SetText(kClasses, kJar, "", "jarfile"); },
       [&](WindowWorld& w, TForm1& form) {
         form.CheckBoxRelation.UserClick();  // on, then off: the window is marked
         box_off(w, form);
       },
       0},
      {"uninstalled", Associate, [](WindowWorld& w, TForm1& form) { Uninstall(form, w); }, 1},
      {"uninstalled, never associated", [](WindowWorld&) {},
       [](WindowWorld& w, TForm1& form) { Uninstall(form, w); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WindowWorld w;
    testing::Ready(w);
    c.arrange(w);
    TForm1& form = w.Open();
    c.act(w, form);
    EXPECT_TRUE(w.ui.application.errors.empty());
    EXPECT_EQ(w.shell.association_changes, c.told);
  }
}

// --- The registered application, and taking the association away whole ---

constexpr char kRegisteredApplications[] = "\\Software\\RegisteredApplications";
constexpr char kCapabilities[] = "\\Software\\Ostrivel\\Marbloom\\Capabilities";

// The registration in one hive, as Windows reads it: the listing, then the capabilities it names;
// "" when the hive has none of it.
std::string Registration(const WindowWorld& w, RootKey hive) {
  const std::string listed = Text(w.registry, hive, kRegisteredApplications, "Marbloom");
  if (listed == "<missing>" && !w.registry.KeyExists(hive, kCapabilities)) return "";
  return listed + " | " + Text(w.registry, hive, kCapabilities, "ApplicationName") + " | " +
         Text(w.registry, hive, kCapabilities, "ApplicationDescription") + " | " +
         Text(w.registry, hive, kCapabilities, "ApplicationIcon") + " | " +
         Text(w.registry, hive, std::string(kCapabilities) + "\\FileAssociations", ".jar");
}

// Windows lists the program in Default apps when it registers as an application: in the hive
// where the save's association went, its icon following the program file.
TEST(RegisteredApplication, WrittenInTheHiveOfTheAssociationAndFollowsTheProgramFile) {
  // "JARファイルを、登録したとおりにJavaで起動します" in code page 932.
  const std::string description =
      "JAR\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x81\x41\x93\x6F\x98\x5E\x82\xB5\x82\xBD\x82\xC6"
      "\x82\xA8\x82\xE8\x82\xC9Java\x82\xC5\x8B\x4E\x93\xAE\x82\xB5\x82\xDC\x82\xB7";
  const auto registration = [&](const char* program) {
    return std::string("Software\\Ostrivel\\Marbloom\\Capabilities | Marbloom | ") + description + " | \"" +
           program + "\",0 | Marbloom.jarfile";
  };
  for (const bool per_user : {false, true}) {
    SCOPED_TRACE(per_user ? "a user without elevation" : "an administrator");
    WindowWorld w;
    testing::Ready(w);
    if (per_user) Unelevated(w);
    Associate(w);
    const RootKey hive = per_user ? RootKey::kCurrentUser : RootKey::kLocalMachine;
    const RootKey other = per_user ? RootKey::kLocalMachine : RootKey::kCurrentUser;
    EXPECT_EQ(Registration(w, hive), registration("C:\\Tools\\Marbloom.exe"));
    EXPECT_EQ(Registration(w, other), "");

    // Moved, and saved without applying the association: the icon follows, nothing else is
    // written again.
    w.program_path = "D:\\Marbloom\\Marbloom.exe";
    TForm1& form = *w.form;
    ASSERT_FALSE(form.FModified);
    form.ButtonOK.UserClick();
    EXPECT_EQ(Registration(w, hive), registration("D:\\Marbloom\\Marbloom.exe"));
    EXPECT_EQ(Registration(w, other), "");
    EXPECT_EQ(w.shell.association_changes, 1);
  }
}

// Turning the box off and uninstall, in each set-up a Windows machine can have: the association
// made per user (a user without elevation), made for every user and taken away by a user who
// may not change it or by an administrator, another program's values beside the program's in
// the per-user .jar, and a per-user .jar that an earlier version left with nothing but Backup.
TEST(TakingTheAssociationAway, EveryCombinationEndsWholeOrNotAtAll) {
  const auto per_user = [](WindowWorld& w) {
    Unelevated(w);
    Associate(w);
  };
  const auto for_all_users = [](WindowWorld& w) { Associate(w); };
  const auto for_all_users_standard_user = [](WindowWorld& w) {
    Associate(w);
    w.registry.DenyWriteAccess(RootKey::kLocalMachine, "");
  };
  const auto beside_another_program = [](WindowWorld& w) {
    Unelevated(w);
    Associate(w);
    w.registry.SetText(RootKey::kCurrentUser, std::string(kUserClasses) + kJar, "Content Type", "application/java-archive");
    w.registry.SetText(RootKey::kCurrentUser, std::string(kUserClasses) + kOpenWith, "Other.jarfile", "");
  };
  const auto earlier_leftover = [](WindowWorld& w) {
    Associate(w);  // for all users, then the per-user key of an earlier version's save
    w.registry.SetText(RootKey::kCurrentUser, std::string(kUserClasses) + kJar, "Backup", "jarfile");
    w.Key(RootKey::kCurrentUser, std::string(kUserClasses) + kOpenWith);
  };
  struct Case {
    const char* label;
    std::function<void(WindowWorld&)> arrange;
    bool administrator_only;
    const char* handler;            // the default of \.jar as Windows reads it afterwards
    std::optional<Strings> user_jar;  // the values of the per-user \.jar afterwards; none: gone
    Strings user_open_with;         // its OpenWithProgids entries
    const char* machine_backup;     // Backup of the machine-wide \\.jar afterwards
  };
  const Case cases[] = {
      {"made per user", per_user, false, "jarfile", std::nullopt, {}, "<missing>"},
      {"made for all users, a standard user", for_all_users_standard_user, true, "", std::nullopt, {}, ""},
      {"made for all users, an administrator", for_all_users, false, "<none>", std::nullopt, {}, ""},
      {"beside another program's per-user values", beside_another_program, false, "jarfile",
       Strings{"Backup", "Content Type"}, {"Other.jarfile"}, "<missing>"},
      {"an earlier version's per-user leftover", earlier_leftover, false, "<none>", std::nullopt, {}, ""},
  };
  for (const bool uninstall : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.label) + (uninstall ? ", uninstall" : ", the box off"));
      WindowWorld w;
      testing::Ready(w);
      c.arrange(w);
      TForm1& form = w.Open();
      ASSERT_TRUE(form.CheckBoxRelation.Checked());
      w.ui.message_boxes.shown.clear();
      w.shell.association_changes = 0;
      if (uninstall) w.ui.message_boxes.Answer(ui::kIdYes);
      // uninstall's closing notice, or the box that only an administrator may
      if (uninstall || c.administrator_only) w.ui.message_boxes.Answer(ui::kIdOk);
      const std::map<std::string, std::string> before = w.Everything();
      if (uninstall) {
        form.ButtonUninstall.UserClick();
      } else {
        form.CheckBoxRelation.UserClick();
        form.ButtonOK.UserClick();
      }
      EXPECT_TRUE(w.ui.application.errors.empty());
      EXPECT_TRUE(w.ui.message_boxes.AllAnswered());
      if (c.administrator_only) {
        EXPECT_EQ(w.ui.message_boxes.shown.back().text,
                  uninstall ? kMadeForAllUsersOnUninstall : kMadeForAllUsersOnSave);
        EXPECT_EQ(w.Everything(), before);
        EXPECT_EQ(w.ui.application.terminations, 0);
        EXPECT_EQ(w.shell.association_changes, 0);
        continue;
      }
      EXPECT_EQ(w.ui.application.terminations, 1);
      EXPECT_EQ(w.shell.association_changes, 1);
      EXPECT_EQ(association::JarHandler(w.registry).value_or("<none>"), c.handler);
      const std::string user_jar = std::string(kUserClasses) + kJar;
      if (c.user_jar) {
        EXPECT_EQ(w.registry.ValueNames(RootKey::kCurrentUser, user_jar), *c.user_jar);
        EXPECT_EQ(w.registry.ValueNames(RootKey::kCurrentUser, std::string(kUserClasses) + kOpenWith), c.user_open_with);
      } else {
        EXPECT_FALSE(w.registry.KeyExists(RootKey::kCurrentUser, user_jar));
      }
      // The machine-wide \.jar stays, with its Backup when the program wrote one there.
      EXPECT_TRUE(w.registry.KeyExists(RootKey::kLocalMachine, std::string(kMachineClasses) + kJar));
      EXPECT_EQ(Machine(w, kJar, settings::kBackup), c.machine_backup);
      for (const RootKey hive : {RootKey::kCurrentUser, RootKey::kLocalMachine}) {
        EXPECT_EQ(Registration(w, hive), "");
      }
      EXPECT_FALSE(w.registry.KeyExists(RootKey::kLocalMachine, "\\Software\\Ostrivel"));
      EXPECT_EQ(w.registry.KeyExists(RootKey::kCurrentUser, settings::kProgramKey), !uninstall);
      EXPECT_EQ(w.registry.KeyExists(kClasses, settings::kProgIdKey), !uninstall);
      for (const RootKey half : {RootKey::kCurrentUser, RootKey::kLocalMachine}) {
        if (uninstall) {
          EXPECT_FALSE(w.registry.KeyExists(half, std::string(kUserClasses) + settings::kProgIdKey));
        }
      }
    }
  }
}

// A per-user handler of another program hides, for this user alone, the association an
// administrator made for every user: the box is off after loading, and a save with it off keeps
// both, as a save keeps any handler of another program. Uninstall still needs an administrator.
TEST(TakingTheAssociationAway, AnotherProgramsPerUserHandlerOverTheAssociationForAllUsers) {
  WindowWorld w;
  testing::Ready(w);
  Associate(w);
  w.registry.DenyWriteAccess(RootKey::kLocalMachine, "");
  w.registry.SetText(RootKey::kCurrentUser, std::string(kUserClasses) + kJar, "", "Other.jarfile");
  TForm1& form = w.Open();
  ASSERT_FALSE(form.CheckBoxRelation.Checked());
  const std::map<std::string, std::string> before = w.Everything();
  testing::Enter(form, {"new.jar", "Main", false});
  w.ui.message_boxes.Answer(ui::kIdOk);
  form.ButtonSetConfig.UserClick();
  form.RB_JDK12.UserClick();  // a change that makes the save apply the association
  w.ui.message_boxes.shown.clear();
  form.ButtonOK.UserClick();
  EXPECT_TRUE(w.ui.application.errors.empty());
  EXPECT_TRUE(w.ui.message_boxes.shown.empty());
  EXPECT_EQ(w.ui.application.terminations, 1);
  EXPECT_TRUE(w.registry.KeyExists(RootKey::kCurrentUser, std::string(settings::kJarListKey) + "\\new.jar"));
  EXPECT_EQ(w.registry.FindValue(RootKey::kCurrentUser, settings::kProgramKey, settings::kPermitJdk12)->data,
            std::string("1", 2));
  // Nothing of the association changed: the machine-wide hive, and the per-user classes and
  // registration.
  const auto association = [](const std::map<std::string, std::string>& all) {
    std::map<std::string, std::string> kept;
    for (const auto& [key, value] : all) {
      if (key.rfind("2|", 0) == 0 || key.find("\\Classes") != std::string::npos ||
          key.find("RegisteredApplications") != std::string::npos || key.find("Capabilities") != std::string::npos) {
        kept.emplace(key, value);
      }
    }
    return kept;
  };
  EXPECT_EQ(association(w.Everything()), association(before));
  EXPECT_EQ(User(w, kJar, ""), "Other.jarfile");
  EXPECT_EQ(Machine(w, kJar, ""), "Marbloom.jarfile");
  EXPECT_EQ(w.shell.association_changes, 0);

  w.ui.message_boxes.shown.clear();
  w.ui.message_boxes.Answer(ui::kIdYes);
  w.ui.message_boxes.Answer(ui::kIdOk);
  w.Open().ButtonUninstall.UserClick();
  EXPECT_EQ(w.ui.message_boxes.shown.back().text, kMadeForAllUsersOnUninstall);
  EXPECT_EQ(Machine(w, kJar, ""), "Marbloom.jarfile");
}

// --- The user's own default app ---

const UiText kDefaultAppQuestion = UiText::Fixed(
    "Windows の既定のアプリの設定により、JAR ファイルは別のアプリで開かれます。\n"
    "Marbloom で開くには、Windows の既定のアプリの設定で「.jar」の既定のアプリを Marbloom に変更してください。\n\n"
    "既定のアプリの設定を開きますか？");

// Windows opens JAR files with the user's own choice of default app whatever HKEY_CLASSES_ROOT
// says; a save that makes the program the handler says so when that choice is another program,
// and asks whether to open Windows's page where it is changed. (The shell gives no answer here,
// so the choice keys decide.)
TEST(DefaultAppNotice, ShownAfterApplyingWhenTheUsersChoiceIsAnotherProgram) {
  struct Case {
    const char* label;
    const char* choice;  // UserChoice's ProgId; nullptr: no UserChoice
    bool box_on;         // the box as the save finds it; the window is marked either way
    bool shown;
  };
  const Case cases[] = {
      {"another program chosen", "jarfile", true, true},
      {"another program chosen by its application key", "Applications\\javaw.exe", true, true},
      {"no choice", nullptr, true, false},
      {"an empty choice", "", true, false},
      {"the program's ProgID, in any case", "marbloom.JARFILE", true, false},
      {"the program's application key, in any case", "applications\\MARBLOOM.exe", true, false},
      {"another program chosen, the box off", "jarfile", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WindowWorld w;
    testing::Ready(w);
    if (c.choice) w.registry.SetText(RootKey::kCurrentUser, settings::kUserChoiceKey, "ProgId", c.choice);
    TForm1& form = w.Open();
    form.CheckBoxRelation.UserClick();
    if (!c.box_on) {
      form.CheckBoxRelation.UserClick();
    }
    if (c.shown) w.ui.message_boxes.Answer(ui::kIdNo);
    form.ButtonOK.UserClick();
    EXPECT_TRUE(w.ui.application.errors.empty());
    EXPECT_EQ(w.ui.application.terminations, 1);  // after the question, OK ends as always
    ASSERT_EQ(w.ui.message_boxes.shown.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(w.ui.message_boxes.shown[0].text, kDefaultAppQuestion);
      EXPECT_EQ(w.ui.message_boxes.shown[0].caption, UiText::Fixed("Marbloom"));
      EXPECT_EQ(w.ui.message_boxes.shown[0].style, ui::kMbYesNo | ui::kMbIconInformation);
    }
    EXPECT_TRUE(w.default_apps.opened.empty());  // No, or no question: Windows's page stays shut
    // The user's choice is theirs: the program never writes it.
    for (const MemoryRegistry::Call& call : w.registry.calls()) {
      EXPECT_FALSE(call.path.find("UserChoice") != std::string::npos &&
                   call.operation != MemoryRegistry::Operation::kOpen &&
                   call.operation != MemoryRegistry::Operation::kQueryValue)
          << call.path;
    }
  }
}

// A save that does not apply the association (nothing asked for it) asks nothing either.
TEST(DefaultAppNotice, NotShownWhenTheSaveDidNotApplyTheAssociation) {
  WindowWorld w;
  testing::Ready(w);
  w.registry.SetText(RootKey::kCurrentUser, settings::kUserChoiceKey, "ProgId", "jarfile");
  w.ui.message_boxes.Answer(ui::kIdNo);
  Associate(w);
  ASSERT_EQ(w.ui.message_boxes.shown.size(), 1u);
  TForm1& form = *w.form;
  ASSERT_FALSE(form.FModified);
  form.ButtonOK.UserClick();
  EXPECT_EQ(w.ui.message_boxes.shown.size(), 1u);
  EXPECT_EQ(w.ui.application.terminations, 1);
}

// What opens JAR files is the shell's answer, or a choice key that names another program (a shell
// may ignore them, as Wine's does, and recent Windows 11 builds keep the choice in
// UserChoiceLatest, beside a stale UserChoice); without the shell's answer, HKEY_CLASSES_ROOT as
// Windows reads it. The environment page shows it from loading on, and a save with the box on
// asks about it.
TEST(DefaultAppStatus, FollowsTheShellsAnswerAndTheUsersChoiceKeys) {
  constexpr char kLatest[] = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.jar\\UserChoiceLatest";
  struct Case {
    const char* label;
    std::optional<std::string> shell;      // the shell's answer; none: it gives none
    std::function<void(WindowWorld&)> arrange;
    association::JarOpener opener;
    bool asks;  // after a save that has made the program the handler
  };
  const auto none = [](WindowWorld&) {};
  const auto choice = [](const std::string& key, const char* prog_id) {
    return [=](WindowWorld& w) { w.registry.SetText(RootKey::kCurrentUser, key, "ProgId", prog_id); };
  };
  const auto handler = [](const char* prog_id) {
    return [=](WindowWorld& w) { w.registry.SetText(kClasses, kJar, "", prog_id); };
  };
  const auto both = [](std::function<void(WindowWorld&)> first, std::function<void(WindowWorld&)> second) {
    return [=](WindowWorld& w) {
      first(w);
      second(w);
    };
  };
  using association::JarOpener;
  const Case cases[] = {
      {"the shell names the program", "Marbloom.jarfile", none, JarOpener::kThisProgram, false},
      {"the shell names its application key", "Applications\\Marbloom.exe", none, JarOpener::kThisProgram, false},
      {"the shell names another program", "jarfile", handler("Marbloom.jarfile"), JarOpener::kAnotherProgram, true},
      {"the shell names the program, UserChoice another", "Marbloom.jarfile",
       choice(settings::kUserChoiceKey, "jarfile"), JarOpener::kAnotherProgram, true},
      {"UserChoiceLatest names another", std::nullopt, choice(kLatest, "AppX4ztfk9wxr86nxmzzq47px0nh0e58b8fw"),
       JarOpener::kAnotherProgram, true},
      {"UserChoiceLatest\\ProgId names another", "Marbloom.jarfile",
       choice(std::string(kLatest) + "\\ProgId", "jarfile"), JarOpener::kAnotherProgram, true},
      {"UserChoiceLatest names the program, an older UserChoice another", "Marbloom.jarfile",
       both(choice(kLatest, "Marbloom.jarfile"), choice(settings::kUserChoiceKey, "jarfile")), JarOpener::kThisProgram,
       false},
      {"UserChoiceLatest\\ProgId names the program, an older UserChoice another", std::nullopt,
       both(choice(std::string(kLatest) + "\\ProgId", "Applications\\Marbloom.exe"),
            choice(settings::kUserChoiceKey, "jarfile")),
       JarOpener::kThisProgram, false},
      {"UserChoice names the program, in any case", std::nullopt, choice(settings::kUserChoiceKey, "MARBLOOM.jarfile"),
       JarOpener::kThisProgram, false},
      {"no answer: the handler of HKEY_CLASSES_ROOT", std::nullopt, handler("Marbloom.jarfile"),
       JarOpener::kThisProgram, false},
      {"no answer: another handler, which the save replaces", std::nullopt, handler("jarfile"),
       JarOpener::kAnotherProgram, false},
      {"no answer, no handler", std::nullopt, none, JarOpener::kNoProgram, false},
      {"an empty answer, an empty handler", "", handler(""), JarOpener::kNoProgram, false},
  };
  const std::map<JarOpener, UiText> texts = {
      {JarOpener::kThisProgram, UiText::Fixed("現在、JARファイルは\nMarbloomで開かれます")},
      {JarOpener::kAnotherProgram, UiText::Fixed("現在、JARファイルは\n別のアプリで開かれます")},
      {JarOpener::kNoProgram, UiText::Fixed("現在、JARファイルを\n開くアプリはありません")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WindowWorld w;
    testing::Ready(w);
    w.default_apps.answer = c.shell;
    c.arrange(w);
    TForm1& form = w.Open();
    EXPECT_EQ(form.LabelDefaultApp.Caption(), texts.at(c.opener));
    EXPECT_EQ(w.default_apps.asked, std::vector<std::string>{".jar"});

    // A save with the box on asks exactly when another program still opens JAR files.
    if (!form.CheckBoxRelation.Checked()) form.CheckBoxRelation.UserClick();
    if (c.asks) w.ui.message_boxes.Answer(ui::kIdNo);
    form.ButtonOK.UserClick();
    EXPECT_TRUE(w.ui.application.errors.empty());
    EXPECT_EQ(w.ui.application.terminations, 1);
    EXPECT_EQ(w.ui.message_boxes.shown.size(), c.asks ? 1u : 0u);
  }
}

// The page says it anew after a save, and whenever the user comes back to the page: the choice
// may have been made in Windows's settings meanwhile.
TEST(DefaultAppStatus, ToldAnewAfterASaveAndWhenThePageIsShownAgain) {
  ReadyWorld w;
  w.registry.SetText(kClasses, kJar, "", "jarfile");
  TForm1& form = w.Open();
  EXPECT_EQ(form.LabelDefaultApp.Caption(), UiText::Fixed("現在、JARファイルは\n別のアプリで開かれます"));
  form.CheckBoxRelation.UserClick();
  form.ButtonApp.UserClick();
  EXPECT_EQ(form.LabelDefaultApp.Caption(), UiText::Fixed("現在、JARファイルは\nMarbloomで開かれます"));

  w.default_apps.answer = "jarfile";  // chosen in Windows's settings
  form.PageControl1.UserSelectPage(0);
  EXPECT_EQ(form.LabelDefaultApp.Caption(), UiText::Fixed("現在、JARファイルは\nMarbloomで開かれます"));
  form.PageControl1.UserSelectPage(1);
  EXPECT_EQ(form.LabelDefaultApp.Caption(), UiText::Fixed("現在、JARファイルは\n別のアプリで開かれます"));
}

// The program's own page in Default apps, by the hive it is registered in; Default apps itself
// when Windows refuses that (before Windows 11's update of April 2023) or the program is
// registered nowhere; and, when Windows opens neither (as under Wine), words that say where it is.
// The button and Yes to the question after a save go the same way.
TEST(DefaultAppsPage, TheProgramsOwnPageThenDefaultAppsThenWords) {
  const std::string own_user = "ms-settings:defaultapps?registeredAppUser=Marbloom";
  const std::string own_machine = "ms-settings:defaultapps?registeredAppMachine=Marbloom";
  const std::string default_apps = "ms-settings:defaultapps";
  const UiText words = UiText::Fixed(
      "Windows の設定を開けませんでした。\n"
      "スタート → 設定 → アプリ → 既定のアプリ を開き、Marbloom を選んで、「.jar」の既定のアプリを Marbloom にしてください。");
  struct Case {
    const char* label;
    bool per_user;    // associated as a user without elevation
    bool associated;  // registered at all
    std::set<std::string> accepted;
    std::vector<std::string> opened;
    bool words_shown;
  };
  const Case cases[] = {
      {"registered per user", true, true, {own_user, default_apps}, {own_user}, false},
      {"registered machine-wide", false, true, {own_machine, default_apps}, {own_machine}, false},
      {"the own page refused", true, true, {default_apps}, {own_user, default_apps}, false},
      {"registered nowhere", false, false, {default_apps}, {default_apps}, false},
      {"nothing opens", false, true, {}, {own_machine, default_apps}, true},
      {"nothing opens, registered nowhere", false, false, {}, {default_apps}, true},
  };
  for (const bool from_question : {false, true}) {
    for (const Case& c : cases) {
      // The question follows a save that has just registered the program.
      if (from_question && !c.associated) continue;
      SCOPED_TRACE(std::string(c.label) + (from_question ? ", Yes to the question" : ", the button"));
      WindowWorld w;
      testing::Ready(w);
      if (c.per_user) Unelevated(w);
      if (c.associated) Associate(w);
      w.default_apps.accepted = c.accepted;
      TForm1& form = w.Open();
      if (from_question) {
        w.registry.SetText(RootKey::kCurrentUser, settings::kUserChoiceKey, "ProgId", "jarfile");
        form.CheckBoxRelation.UserClick();
        form.CheckBoxRelation.UserClick();  // off and on again: the save applies the association
        w.ui.message_boxes.Answer(ui::kIdYes);
      }
      if (c.words_shown) w.ui.message_boxes.Answer(ui::kIdOk);
      if (from_question) {
        form.ButtonApp.UserClick();
      } else {
        form.ButtonDefaultApps.UserClick();
      }
      EXPECT_EQ(w.default_apps.opened, c.opened);
      ASSERT_FALSE(w.ui.message_boxes.shown.empty() && c.words_shown);
      if (c.words_shown) {
        EXPECT_EQ(w.ui.message_boxes.shown.back().text, words);
        EXPECT_EQ(w.ui.message_boxes.shown.back().style, ui::kMbOk | ui::kMbIconInformation);
      }
      EXPECT_TRUE(w.ui.message_boxes.AllAnswered());
    }
  }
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

// A user without elevation may not create keys in the machine-wide half of HKEY_CLASSES_ROOT,
// where a new key of the classes root goes; a ProgID key that is not there must not fail
// uninstall for that.
TEST(ButtonUninstall, WithoutElevationAMissingProgIdKeyCountsAsRemoved) {
  WindowWorld w;
  testing::Ready(w);
  w.registry.DenyWriteAccess(RootKey::kLocalMachine, "");
  TForm1& form = w.Open();
  w.ui.message_boxes.Answer(ui::kIdYes);
  w.ui.message_boxes.Answer(ui::kIdOk);
  form.ButtonUninstall.UserClick();
  EXPECT_TRUE(w.ui.application.errors.empty());
  EXPECT_EQ(w.ui.application.terminations, 1);
  EXPECT_FALSE(w.registry.KeyExists(RootKey::kCurrentUser, settings::kProgramKey));
  EXPECT_FALSE(w.registry.KeyExists(kClasses, settings::kProgIdKey));
}

// A failure stops uninstall where it happens and reaches the error box; the window stays open
// and the success notice is not shown. Machine-wide keys of the program's that this user may not
// change are found out first: then nothing at all is removed, and the window says that only an
// administrator can.
TEST(ButtonUninstall, AFailureIsShownAndTheWindowStaysOpen) {
  struct Case {
    const char* label;
    std::function<void(WindowWorld&)> spoil;
    std::string shown;  // the error box; "" for the box that only an administrator may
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
      {"the machine-wide ProgID key may not be written",
       [](WindowWorld& w) { w.registry.DenyWriteAccess(kClasses, settings::kProgIdKey); }, "", false, false},
      {".jar names the program machine-wide but may not be written",
       [](WindowWorld& w) { w.registry.DenyWriteAccess(kClasses, kJar); }, "", false, false},
      {"the ProgID key will not go",
       [](WindowWorld& w) {
         w.registry.SetFaultInjector([](const MemoryRegistry::Call& call) {
           return call.operation == MemoryRegistry::Operation::kDeleteKey && call.path == "Marbloom.jarfile"
                      ? reg::kAccessDenied
                      : reg::kSuccess;
         });
       },
       "'Marbloom.jarfile' の設定に失敗しました.", true, false},
      {".jar's default value is not text",
       [](WindowWorld& w) { w.Dword(kClasses, kJar, ""); }, "'' のﾃﾞｰﾀ型が不正です.", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WindowWorld w;
    TForm1& form = Installed(w, "Marbloom.jarfile");
    // registered per user, as a save without elevation registers the program
    w.registry.SetText(RootKey::kCurrentUser, settings::kCapabilitiesKey, "ApplicationName", "Marbloom");
    w.registry.SetText(RootKey::kCurrentUser, settings::kRegisteredApplicationsKey, "Marbloom", settings::kCapabilitiesPath);
    c.spoil(w);
    w.ui.application.errors.clear();
    w.ui.message_boxes.Answer(ui::kIdYes);
    const bool administrator_only = c.shown.empty();
    if (administrator_only) w.ui.message_boxes.Answer(ui::kIdOk);
    const std::map<std::string, std::string> before = w.Everything();
    form.ButtonUninstall.UserClick();
    if (administrator_only) {
      EXPECT_TRUE(w.ui.application.errors.empty());
      ASSERT_EQ(w.ui.message_boxes.shown.size(), 3u);  // the add, the question, this box
      EXPECT_EQ(w.ui.message_boxes.shown[2].text, kMadeForAllUsersOnUninstall);
      EXPECT_EQ(w.ui.message_boxes.shown[2].caption, kUninstall);
      EXPECT_EQ(w.ui.message_boxes.shown[2].style, ui::kMbOk | ui::kMbIconWarning);
      EXPECT_EQ(w.Everything(), before);
    } else {
      ASSERT_EQ(w.ui.application.errors.size(), 1u);
      EXPECT_EQ(w.ui.application.errors[0].RawBytes(), c.shown);
      EXPECT_EQ(w.ui.message_boxes.shown.size(), 2u);  // no success notice
    }
    EXPECT_EQ(w.ui.application.terminations, 0);
    EXPECT_TRUE(w.ui.message_boxes.AllAnswered());
    EXPECT_EQ(w.registry.KeyExists(RootKey::kCurrentUser, settings::kProgramKey), !c.own_key_gone);
    EXPECT_EQ(w.registry.KeyExists(kClasses, settings::kProgIdKey), !c.prog_id_gone);
    // Windows never lists the program by a Capabilities key that is gone.
    EXPECT_EQ(w.registry.FindValue(RootKey::kCurrentUser, settings::kRegisteredApplicationsKey, "Marbloom") != nullptr,
              w.registry.KeyExists(RootKey::kCurrentUser, settings::kCapabilitiesKey));
  }
}

}  // namespace
}  // namespace marbloom
