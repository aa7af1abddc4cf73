// The Java runtime on the environment page: finding the launchers when the window is created,
// choosing the generation, the launcher file check, ExtractDirectory, and browsing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "launcher/jar_name.h"
#include "tests/native/window_fixture.h"

namespace marbloom {
namespace {

using testing::WindowWorld;
using settings::kJdkKey;
using settings::kJreKey;

TEST(ExtractDirectory, DriveAndFolderWithoutTheTrailingSeparator) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\jdk1.1.8\\bin\\jrew.exe", "C:\\jdk1.1.8\\bin"},
      {"C:\\jrew.exe", "C:"},
      {"jrew.exe", ""},
      {"C:/jdk/bin/javaw.exe", "C:/jdk/bin/"},  // a forward slash stays
      {"  D:\\jre\\bin\\JRE.EXE", "D:\\jre\\bin"},
      {"\\\\server\\share\\jrew.exe", "\\\\server\\share"},
      // 表 is 0x95 0x5C: its second byte is no separator.
      {"C:\\\x95\x5C\\jrew.exe", "C:\\\x95\x5C"},
      {"C:\\\x95\x5Cjrew.exe", "C:"},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(ExtractDirectory(path, Cp932Model()), expected) << path;
  }
}

TEST(IsRuntimeExecutable, AnOpenableFileWithTheExpectedNameInAnyCase) {
  struct Case {
    const char* path;
    const char* name;
    bool openable;
    bool expected;
  };
  const Case cases[] = {
      {"C:\\JDK\\BIN\\Jrew.Exe", "JREW.EXE", true, true},
      {"C:\\jdk\\bin\\jrew.exe", "JRE.EXE", true, false},
      {"C:\\jdk\\bin\\jrew.exe", "JREW.EXE", false, false},  // missing, a folder, no access, in use
      {"C:\\jdk\\bin\\javaw.exe.bak", "JAVAW.EXE", true, false},
      {"C:\\\x95\x5C\\java.exe", "java.exe", true, true},
      {"", "JREW.EXE", true, false},
  };
  for (const Case& c : cases) {
    WindowWorld w;
    TForm1& form = w.Open();
    if (c.openable) w.File(c.path);
    EXPECT_EQ(form.IsRuntimeExecutable(c.path, c.name), c.expected) << c.path << " " << c.name;
  }
}

struct Expected {
  std::string jrew;   // EditWhereJrew after loading
  std::string javaw;  // EditWhereJavaw after loading
  bool runtime12;
};

TEST(DiscoverRuntimes, FindsTheLaunchersAndChoosesTheGeneration) {
  struct Case {
    const char* label;
    std::function<void(WindowWorld&)> arrange;
    Expected expected;
  };
  const std::string jrew = "C:\\jdk\\bin\\jrew.exe";
  const std::string javaw = "C:\\jdk12\\bin\\javaw.exe";
  const auto stored = [=](bool with_jrew, bool with_javaw, const char* permit) {
    return [=](WindowWorld& w) {
      w.Own(settings::kJrewPath, jrew);
      w.Own(settings::kJavawPath, javaw);
      if (with_jrew) w.File(jrew);
      if (with_javaw) w.File(javaw);
      if (permit) w.Own(settings::kPermitJdk12, permit);
    };
  };
  const Case cases[] = {
      {"nothing stored, no JavaSoft keys", [](WindowWorld&) {}, {"", "", false}},
      {"only 1.2 found, PermitJDK12 absent", stored(false, true, nullptr), {"", javaw, true}},
      {"both found, PermitJDK12 absent", stored(true, true, nullptr), {jrew, javaw, false}},
      {"1 with both found", stored(true, true, "1"), {jrew, javaw, true}},
      {"1 without 1.2, with 1.1", stored(true, false, "1"), {jrew, "", false}},
      {"1 with neither", stored(false, false, "1"), {"", "", false}},
      {"0 without 1.1, with 1.2", stored(false, true, "0"), {"", javaw, true}},
      {"0 with both", stored(true, true, "0"), {jrew, javaw, false}},
      {"another word", stored(false, true, "yes"), {"", javaw, false}},
      {"empty text", stored(false, true, ""), {"", javaw, false}},
      {"1 followed by a blank", stored(true, true, "1 "), {jrew, javaw, false}},
      {"stored JRE.EXE is accepted by its second name",
       [](WindowWorld& w) {
         w.Own(settings::kJrewPath, "D:\\jre\\bin\\JRE.EXE");
         w.File("D:\\jre\\bin\\JRE.EXE");
       },
       {"D:\\jre\\bin\\JRE.EXE", "", false}},
      {"a stored path with the other runtime's name is not accepted",
       [](WindowWorld& w) {
         w.Own(settings::kJrewPath, "C:\\jdk12\\bin\\javaw.exe");
         w.File("C:\\jdk12\\bin\\javaw.exe");
       },
       {"", "", false}},
      {"stored path gone, the JDK key's JavaHome has the launcher",
       [](WindowWorld& w) {
         w.Own(settings::kJrewPath, "C:\\old\\jrew.exe");
         w.JavaSoft(kJdkKey, "1.1", "C:\\jdk1.1.8");
         w.File("C:\\jdk1.1.8\\bin\\jrew.exe");
       },
       {"C:\\jdk1.1.8\\bin\\jrew.exe", "", false}},
      {"JDK key without the launcher, JRE key with it",
       [](WindowWorld& w) {
         w.JavaSoft(kJdkKey, "1.2", "C:\\jdk1.2");
         w.JavaSoft(kJreKey, "1.2", "C:\\jre1.2");
         w.File("C:\\jre1.2\\bin\\javaw.exe");
       },
       {"", "C:\\jre1.2\\bin\\javaw.exe", true}},
      {"a JavaHome path is accepted only as jrew.exe, not as the stored names",
       [](WindowWorld& w) {
         w.JavaSoft(kJdkKey, "1.1", "C:\\jdk1.1");
         w.File("C:\\jdk1.1\\bin\\jre.exe");
       },
       {"", "", false}},
      {"a missing JavaHome gives a path on the current drive",
       [](WindowWorld& w) {
         w.registry.SetText(RootKey::kLocalMachine, kJdkKey, settings::kCurrentVersion, "1.1");
         w.Key(RootKey::kLocalMachine, std::string(kJdkKey) + "\\1.1");
         w.File("\\bin\\jrew.exe");
       },
       {"\\bin\\jrew.exe", "", false}},
      {"JavaSoft keys that refuse full access are read all the same",
       [](WindowWorld& w) {
         w.JavaSoft(kJreKey, "1.2.2", "C:\\Program Files\\JavaSoft\\JRE\\1.2");
         w.File("C:\\Program Files\\JavaSoft\\JRE\\1.2\\bin\\javaw.exe");
         w.registry.DenyWriteAccess(RootKey::kLocalMachine, "Software");
       },
       {"", "C:\\Program Files\\JavaSoft\\JRE\\1.2\\bin\\javaw.exe", true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WindowWorld w;
    w.SetUp();
    c.arrange(w);
    TForm1& form = w.Create();
    EXPECT_EQ(form.EditWhereJrew.Text(), c.expected.jrew);
    EXPECT_EQ(form.EditWhereJavaw.Text(), c.expected.javaw);
    EXPECT_EQ(form.RB_JDK12.Checked(), c.expected.runtime12);
    EXPECT_EQ(form.RB_JDK11.Checked(), !c.expected.runtime12);
    EXPECT_EQ(form.CBUseManifest.Visible(), c.expected.runtime12);
    EXPECT_EQ(form.EditWhereJavaw.Enabled(), c.expected.runtime12);
    // Only choosing 1.2 runs RB_JDKXXClick: the window is modified and Apply enabled until shown.
    EXPECT_EQ(form.FModified, c.expected.runtime12);
    EXPECT_EQ(form.ButtonApp.Enabled(), c.expected.runtime12);
    // A found launcher's folder is where its dialog opens; a missing one leaves it unset.
    const auto folder = [](const std::string& path) { return ExtractDirectory(path, Cp932Model()); };
    EXPECT_EQ(form.OpenJrew.InitialDir, c.expected.jrew.empty() ? "" : folder(c.expected.jrew));
    EXPECT_EQ(form.OpenJavaw.InitialDir, c.expected.javaw.empty() ? "" : folder(c.expected.javaw));
    form.NotifyShown();
    EXPECT_FALSE(form.ButtonApp.Enabled());
    EXPECT_TRUE(w.ui.application.errors.empty());
  }
}

// Which generation's search a CurrentVersion text passes, in the JDK key and in the JRE key.
TEST(DiscoverRuntimes, VersionTests) {
  struct Case {
    const char* version;
    bool jdk11, jdk12, jre11, jre12;
  };
  const Case cases[] = {
      {"1.1", true, false, true, false},    {"1.1.8", true, false, true, false},
      {"1.10", true, false, true, false},   {"1.2", false, true, false, true},
      {"1.2.2", false, true, false, true},  {"11.2", false, false, false, true},
      {"1.1.2", true, false, true, true},   {"1.3", false, false, false, false},
      {"", false, false, false, false},
  };
  for (const Case& c : cases) {
    for (const char* key : {kJdkKey, kJreKey}) {
      SCOPED_TRACE(std::string(key) + " " + c.version);
      WindowWorld w;
      w.SetUp();
      w.JavaSoft(key, c.version, "C:\\java");
      w.File("C:\\java\\bin\\jrew.exe");
      w.File("C:\\java\\bin\\javaw.exe");
      TForm1& form = w.Create();
      const bool jdk = key == std::string(kJdkKey);
      EXPECT_EQ(!form.EditWhereJrew.Text().empty(), jdk ? c.jdk11 : c.jre11);
      EXPECT_EQ(!form.EditWhereJavaw.Text().empty(), jdk ? c.jdk12 : c.jre12);
    }
  }
}

TEST(RuntimeBrowsing, ConfirmingSetsThePathAndEnablesApplyCancellingChangesNothing) {
  struct Case {
    const char* label;
    bool runtime12;
    const char* filter;
  };
  const Case cases[] = {{"1.1", false, "JREW.EXE|jrew.exe|JRE.EXE|jre.exe"},
                        {"1.2", true, "JAVAW.EXE|javaw.exe|JAVA.EXE|java.exe"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WindowWorld w;
    w.SetUp();
    const std::string found = c.runtime12 ? "C:\\jdk12\\bin\\javaw.exe" : "C:\\jdk\\bin\\jrew.exe";
    w.Own(c.runtime12 ? settings::kJavawPath : settings::kJrewPath, found);
    w.Own(settings::kPermitJdk12, c.runtime12 ? "1" : "0");
    w.File(found);
    TForm1& form = w.Open();
    ui::TButton& browse = c.runtime12 ? form.ButtonRefJavaw : form.ButtonRefJrew;
    ui::TEdit& field = c.runtime12 ? form.EditWhereJavaw : form.EditWhereJrew;
    form.FModified = false;

    w.ui.file_dialogs.Choose({});  // cancel
    browse.UserClick();
    EXPECT_EQ(field.Text(), found);
    EXPECT_FALSE(form.ButtonApp.Enabled());

    w.ui.file_dialogs.Choose({"E:\\java\\bin\\JAVA.EXE"});  // the name is checked only on save
    browse.UserClick();
    EXPECT_EQ(field.Text(), "E:\\java\\bin\\JAVA.EXE");
    EXPECT_TRUE(form.ButtonApp.Enabled());
    EXPECT_FALSE(form.FModified);

    w.ui.file_dialogs.Choose({});
    browse.UserClick();
    ASSERT_EQ(w.ui.file_dialogs.requests.size(), 3u);
    for (const ui::OpenFileRequest& request : w.ui.file_dialogs.requests) {
      EXPECT_EQ(request.filter, UiText::Fixed(c.filter));
      EXPECT_FALSE(request.multi_select);
    }
    EXPECT_EQ(w.ui.file_dialogs.requests[0].initial_dir, ExtractDirectory(found, Cp932Model()));
    EXPECT_EQ(w.ui.file_dialogs.requests[2].initial_dir, "E:\\java\\bin");
  }
}

TEST(RuntimeBrowsing, TypingThe11PathEnablesApplyWithoutMarkingTheWindowModified) {
  WindowWorld w;
  w.SetUp();
  TForm1& form = w.Open();
  form.EditWhereJrew.UserEdit("C:\\jdk\\bin\\jrew.exe");
  EXPECT_TRUE(form.ButtonApp.Enabled());
  EXPECT_FALSE(form.FModified);
}

}  // namespace
}  // namespace marbloom
