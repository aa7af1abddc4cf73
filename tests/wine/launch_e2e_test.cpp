// The real program under Wine: a registered JAR starts the launcher with exactly the composed
// command line and no window; anything else opens the one settings window; a second window is
// refused with -1 while launches still work; a launch-time registry error shows the error box; a
// launcher that cannot be started is reported, and the window that follows finds the new one.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "automation/settings_window_ids.h"
#include "platform/win32/wide_text.h"
#include "tests/wine/e2e_support.h"

namespace marbloom::e2e {
namespace {

const std::wstring kTitle = L"Marbloom";

// The system's text for an error code, as a message box shows it (without the final line break).
std::wstring SystemMessage(DWORD error) {
  wchar_t text[1024];
  DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                  text, 1024, nullptr);
  while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' ')) --length;
  return std::wstring(text, length);
}

class LaunchE2E : public ::testing::Test {
 protected:
  void SetUp() override { ClearProgramSettings(); }
  void TearDown() override { ClearProgramSettings(); }

  void Register(const std::string& launcher, const std::string& permit) {
    WriteProgramValue("", "PermitJDK12", permit);
    WriteProgramValue("", permit == "1" ? "JavawPath" : "JrewPath", launcher);
    const std::pair<const char*, const char*> entry[] = {
        {"UseClasspath", "1"}, {"Classpath", "C:\\lib\\x.jar"}, {"UsePackage", "1"},
        {"PackageName", "com.example"}, {"ClassName", "Main"}, {"UseOption", "1"},
        {"Option", "-v \"two words\""}, {"UseManifest", "0"}};
    for (const auto& [name, text] : entry) WriteProgramValue("JarList\\FOO.JAR", name, text);
  }

  Sandbox sandbox_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(LaunchE2E, RegisteredJarStartsTheLauncherWithTheComposedCommandLine) {
  const std::string launcher = sandbox_.InstallRecorder("jdk\\bin\\jrew.exe");
  Register(launcher, "0");
  Process marbloom = Process::StartMarbloom("\"C:\\My Apps\\foo.jar\"");
  EXPECT_EQ(marbloom.Wait(), 0u);
  EXPECT_EQ(sandbox_.WaitForRecord(),
            launcher + " -cp \"C:\\My Apps\\foo.jar;C:\\lib\\x.jar\"  com.example.Main -v \"two words\"");
}

TEST_F(LaunchE2E, LauncherPathWithBlanksIsStartedWhole) {
  // Without quotes CreateProcessA would first try C:\...\Program.exe; put one there to catch it.
  sandbox_.InstallRecorder("Program.exe");
  const std::string launcher = sandbox_.InstallRecorder("Program Files\\Java\\bin\\javaw.exe");
  Register(launcher, "1");
  WriteProgramValue("JarList\\FOO.JAR", "UseManifest", "1");
  Process marbloom = Process::StartMarbloom("C:\\apps\\Foo.jar");
  EXPECT_EQ(marbloom.Wait(), 0u);
  EXPECT_EQ(sandbox_.WaitForRecord(),
            "\"" + launcher + "\" -jar \"C:\\apps\\Foo.jar\" -v \"two words\"");
}

TEST_F(LaunchE2E, UnregisteredJarOrNoArgumentOpensTheWindow) {
  Register(sandbox_.InstallRecorder("jrew.exe"), "0");
  for (const char* arguments : {"C:\\apps\\Other.jar", "", "C:\\apps\\"}) {
    SCOPED_TRACE(arguments);
    Process marbloom = Process::StartMarbloom(arguments);
    const HWND window = marbloom.WaitForWindow(kTitle);
    ASSERT_NE(window, nullptr);
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(marbloom.Wait(), 0u);
  }
  EXPECT_FALSE(sandbox_.WaitForRecord(0).has_value());
}

TEST_F(LaunchE2E, SecondWindowIsRefusedWhileLaunchesStillWork) {
  const std::string launcher = sandbox_.InstallRecorder("jrew.exe");
  Register(launcher, "0");
  Process first = Process::StartMarbloom("");
  const HWND window = first.WaitForWindow(kTitle);
  ASSERT_NE(window, nullptr);

  Process second = Process::StartMarbloom("C:\\apps\\Unknown.jar");
  EXPECT_EQ(second.Wait(), static_cast<DWORD>(-1));

  Process launch = Process::StartMarbloom("C:\\apps\\FOO.JAR");
  EXPECT_EQ(launch.Wait(), 0u);
  EXPECT_TRUE(sandbox_.WaitForRecord().has_value());

  EXPECT_TRUE(::IsWindow(window));
  ::PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.Wait(), 0u);
}

TEST_F(LaunchE2E, NonTextPermitJdk12ShowsTheErrorBoxAndOpensNoWindow) {
  Register(sandbox_.InstallRecorder("jrew.exe"), "0");
  WriteProgramRaw("", "PermitJDK12", REG_DWORD, std::string("\x01\0\0\0", 4));
  Process marbloom = Process::StartMarbloom("C:\\apps\\Foo.jar");
  const HWND box = marbloom.WaitForWindow(kTitle, L"#32770");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), Wide("'PermitJDK12' のﾃﾞｰﾀ型が不正です."));
  EXPECT_TRUE(MessageBoxHasIcon(box));
  PressMessageBoxButton(box, IDOK);
  EXPECT_EQ(marbloom.Wait(), 0u);
  EXPECT_FALSE(sandbox_.WaitForRecord(0).has_value());
}

// A Java update installed into a new folder and removed the old one: the stored launcher is gone.
// Opening the JAR reports it, then the window shows the new runtime; OK saves it, and the next
// open starts it.
TEST_F(LaunchE2E, AStaleLauncherIsReportedAndTheWindowOffersTheNewRuntime) {
  const KeysPutBack shared_keys{{HKEY_LOCAL_MACHINE, "Software\\Eclipse Adoptium"},
                                {HKEY_CLASSES_ROOT, ".jar"},
                                {HKEY_CLASSES_ROOT, "Marbloom.jarfile"}};
  const std::string stale = sandbox_.InstallRecorder("jdk-17.0.9.9-hotspot\\bin\\javaw.exe");
  ASSERT_TRUE(::DeleteFileA(stale.c_str()));
  Register(stale, "1");
  const std::string fresh = sandbox_.InstallRecorder("jdk-17.0.10.7-hotspot\\bin\\javaw.exe");
  WriteText(HKEY_LOCAL_MACHINE, "Software\\Eclipse Adoptium\\JDK\\17.0.10.7\\hotspot\\MSI", "Path",
            sandbox_.folder() + "\\jdk-17.0.10.7-hotspot\\");

  Process marbloom = Process::StartMarbloom("C:\\apps\\Foo.jar");
  const HWND box = marbloom.WaitForWindow(kTitle, L"#32770");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), Wide("次のJava実行ファイルを起動できませんでした\n\n") + win32::WideFromAnsi(stale) +
                                     L"\n" + SystemMessage(ERROR_FILE_NOT_FOUND) +
                                     Wide("\n\n設定画面の「環境設定」タブでJavaの場所を確認してください"));
  EXPECT_TRUE(MessageBoxHasIcon(box));
  PressMessageBoxButton(box, IDOK);
  const HWND window = marbloom.WaitForWindow(kTitle, L"MarbloomForm");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Settle(window));
  EXPECT_EQ(AnsiText(FindControl(window, kEditWhereJavaw)), fresh);
  EXPECT_TRUE(IsChecked(FindControl(window, kRbJdk12)));

  // Another open of the JAR meanwhile reports the same, and is refused a second window.
  Process second = Process::StartMarbloom("C:\\apps\\Foo.jar");
  const HWND second_box = second.WaitForWindow(kTitle, L"#32770");
  ASSERT_NE(second_box, nullptr);
  PressMessageBoxButton(second_box, IDOK);
  EXPECT_EQ(second.Wait(), static_cast<DWORD>(-1));

  Click(FindControl(window, kButtonOK));
  EXPECT_EQ(marbloom.Wait(), 0u);
  EXPECT_EQ(TextValues(HKEY_CURRENT_USER, "Software\\Ostrivel\\Marbloom"),
            (std::map<std::string, std::string>{{"PermitJDK12", "1"}, {"JavawPath", fresh}}));
  EXPECT_FALSE(sandbox_.WaitForRecord(0).has_value());

  Process next = Process::StartMarbloom("C:\\apps\\Foo.jar");
  EXPECT_EQ(next.Wait(), 0u);
  EXPECT_EQ(sandbox_.WaitForRecord(),
            fresh + " -cp \"C:\\apps\\Foo.jar;C:\\lib\\x.jar\"  com.example.Main -v \"two words\"");
}

}  // namespace
}  // namespace marbloom::e2e
