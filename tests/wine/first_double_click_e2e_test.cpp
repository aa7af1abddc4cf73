// A user's first double-click of a JAR, with the real program under Wine: the window opened for
// an unregistered JAR that names its main class in its manifest is ready in manifest mode, and
// 「リストに追加」, its confirmation and OK start the JAR through the Java launcher (a recording
// stand-in); Cancel starts nothing; a JAR without Main-Class, or one that is no zip, opens the
// window as before. And F1 with no help file beside the program says where the guide is.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "automation/settings_window_ids.h"
#include "platform/win32/wide_text.h"
#include "tests/fixtures/zip_builder.h"
#include "tests/wine/settings_window_fixture.h"

namespace marbloom::e2e {
namespace {

const char kRegistration[] = "アプリケーション登録";
using Values = std::map<std::string, std::string>;

// The seven controls that manifest mode hides.
constexpr int kClassControls[] = {kLabel5, kEditClassName, kCheckUsePackage, kEditPackageName,
                                  kCheckOtherClasspath, kEditClasspath, kButtonRefClasspath};

class FirstDoubleClickE2E : public SettingsWindowTest {
 protected:
  // Runtime 1.2 set up with the recording launcher, as after the first start's OK.
  void SetUp() override {
    SettingsWindowTest::SetUp();
    launcher_ = sandbox_.InstallRecorder("jdk\\bin\\javaw.exe");
    WriteProgramValue("", "PermitJDK12", "1");
    WriteProgramValue("", "JavawPath", launcher_);
  }
  // Puts a JAR of these bytes into the sandbox and opens it as the shell does, by its path.
  bool OpenJar(const std::string& bytes) {
    jar_ = sandbox_.PutFile("My Apps\\app.jar", bytes);
    return OpenWindow(Process::StartMarbloom("\"" + jar_ + "\""));
  }
  void ExpectManifestMode(bool on) const {
    EXPECT_EQ(Text(Control(kCombo)), L"APP.JAR");
    EXPECT_EQ(IsChecked(Control(kCheckUseManifest)), on);
    for (int id : kClassControls) EXPECT_EQ(IsShown(Control(id)), !on) << id;
  }
  void AddToList() const {
    Click(Control(kButtonSetConfig));
    Answer(kRegistration, IDOK);
    EXPECT_TRUE(WaitUntil([&] { return ComboItems(Control(kCombo)) == std::vector<std::wstring>{L"APP.JAR"}; }));
  }

  std::string launcher_;
  std::string jar_;
};

TEST_F(FirstDoubleClickE2E, AManifestJarStartsAfterAddAndOK) {
  ASSERT_TRUE(OpenJar(testing::JarWithManifest("Manifest-Version: 1.0\r\nMain-Class: com.example.Main\r\n\r\n")));
  ExpectManifestMode(true);
  AddToList();
  Click(Control(kButtonOK));
  EXPECT_EQ(WaitForExit(), 0u);
  EXPECT_EQ(sandbox_.WaitForRecord(), launcher_ + " -jar \"" + jar_ + "\"");
  EXPECT_EQ(TextValues(HKEY_CURRENT_USER, "Software\\Ostrivel\\Marbloom\\JarList\\APP.JAR"),
            (Values{{"UseClasspath", "0"}, {"Classpath", ""}, {"UsePackage", "1"}, {"PackageName", ""},
                    {"ClassName", ""}, {"UseOption", "0"}, {"Option", ""}, {"UseManifest", "1"},
                    {"UseJavaOption", "0"}, {"JavaOption", ""}, {"JavaPath", ""}}));
}

TEST_F(FirstDoubleClickE2E, CancelAfterAddStartsNothing) {
  ASSERT_TRUE(OpenJar(testing::JarWithManifest("Main-Class: com.example.Main\n")));
  AddToList();
  Click(Control(kButtonCancel));
  EXPECT_EQ(WaitForExit(), 0u);
  EXPECT_FALSE(sandbox_.WaitForRecord(1000).has_value());
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Ostrivel\\Marbloom\\JarList"));
}

// The saved launcher is there but will not start (no program at all): after OK the box of a
// launcher that did not start, the same as a double-click shows, and then the program ends.
TEST_F(FirstDoubleClickE2E, ALauncherThatWillNotStartIsReportedThenTheProgramEnds) {
  const std::string broken = sandbox_.PutFile("broken\\bin\\javaw.exe", "not a program");
  WriteProgramValue("", "JavawPath", broken);
  ASSERT_TRUE(OpenJar(testing::JarWithManifest("Main-Class: com.example.Main\n")));
  ASSERT_EQ(AnsiText(Control(kEditWhereJavaw)), broken);
  AddToList();
  Click(Control(kButtonOK));
  const HWND box = marbloom_->WaitForWindow(L"Marbloom", L"#32770");
  ASSERT_NE(box, nullptr);
  const std::wstring text = MessageBoxText(box);
  EXPECT_EQ(text.rfind(Wide("次のJava実行ファイルを起動できませんでした\n\n") + win32::WideFromAnsi(broken) + L"\n", 0), 0u)
      << win32::Utf8FromWide(text);
  EXPECT_FALSE(::IsWindowVisible(window_));
  PressMessageBoxButton(box, IDOK);
  EXPECT_EQ(WaitForExit(), 0u);
  EXPECT_FALSE(sandbox_.WaitForRecord(0).has_value());
}

// A JAR Java would not start by its manifest opens the window as before: the class fields shown.
TEST_F(FirstDoubleClickE2E, AJarWithoutMainClassOrNoZipOpensTheWindowAsBefore) {
  const std::string no_main_class = testing::JarWithManifest("Manifest-Version: 1.0\r\n\r\n");
  for (const std::string& bytes : {no_main_class, no_main_class.substr(0, no_main_class.size() / 2),
                                   std::string("Main-Class: com.example.Main\r\n")}) {
    ASSERT_TRUE(OpenJar(bytes));
    ExpectManifestMode(false);
    Click(Control(kButtonCancel));
    EXPECT_EQ(WaitForExit(), 0u);
  }
  EXPECT_FALSE(sandbox_.WaitForRecord(0).has_value());
}

// The build folder has no help file: F1 says which file is missing and where the guide is, and
// the window goes on.
TEST_F(FirstDoubleClickE2E, F1WithoutTheHelpFileNamesItAndPointsToTheGuide) {
  ASSERT_TRUE(OpenWindow(Process::StartMarbloom("")));
  PostKey(Control(kEditClassName), VK_F1);
  HWND box = WaitForBox("Marbloom");
  ASSERT_NE(box, nullptr);
  const std::wstring text = MessageBoxText(box);
  const std::string folder = MarbloomPath().substr(0, MarbloomPath().rfind('\\'));
  EXPECT_NE(text.find(win32::WideFromAnsi(folder) + L"\\Marbloom.chm"), std::wstring::npos) << win32::Utf8FromWide(text);
  EXPECT_NE(text.find(Wide("使い方.txt")), std::wstring::npos) << win32::Utf8FromWide(text);
  PressMessageBoxButton(box, IDOK);
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
  Click(Control(kButtonCancel));
  EXPECT_EQ(WaitForExit(), 0u);
}

}  // namespace
}  // namespace marbloom::e2e
