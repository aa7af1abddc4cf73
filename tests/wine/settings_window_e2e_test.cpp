// The real settings window of Marbloom.exe, driven from another process as a user would: its
// controls found by their IDs, clicked, typed into, its boxes answered; then what it wrote to the
// registry, and what the shell does with a JAR afterwards. Run once with code page 932 and once
// with 1252: the fixed Japanese texts read the same in both; the data typed here is ASCII.
//
// Every test starts without the program's settings, without a .jar association, without the
// user's own default app for .jar and without the Java runtime's keys, and puts the shared keys
// (HKEY_CLASSES_ROOT\.jar, Marbloom.jarfile, the user's FileExts\.jar,
// HKEY_LOCAL_MACHINE\Software\JavaSoft) back as they were when it ends.
//
// Wine checks no registry access rights, so a save here always may write the machine-wide half
// of HKEY_CLASSES_ROOT; how a save of a user without elevation falls back to the per-user half is
// tested on the in-memory registry (tests/native/association_test.cpp).
#include <gtest/gtest.h>
#include <windows.h>

// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/settings_window_ids.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"
#include "tests/wine/settings_window_fixture.h"

namespace marbloom::e2e {
namespace {

const char kProgramKey[] = "Software\\Ostrivel\\Marbloom";
const char kJarList[] = "Software\\Ostrivel\\Marbloom\\JarList";
const char kJavaSoft[] = "Software\\JavaSoft";
const char kJdkKey[] = "Software\\JavaSoft\\Java Development Kit";
const char kJreKey[] = "Software\\JavaSoft\\Java Runtime Environment";
const char kUserChoice[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.jar\\UserChoice";
const char kRegistration[] = "アプリケーション登録";
// What the window says when Windows opens no Default apps page (as under Wine).
const char kNoSettingsPage[] =
    "Windows の設定を開けませんでした。\n"
    "スタート → 設定 → アプリ → 既定のアプリ を開き、Marbloom を選んで、「.jar」の既定のアプリを Marbloom にしてください。";
const char kUninstall[] = "アンインストール";

using Values = std::map<std::string, std::string>;
// A text value below HKEY_LOCAL_MACHINE.
struct MachineValue {
  std::string key, name, text;
};

// The seven controls that manifest mode hides.
constexpr int kClassControls[] = {kLabel5, kEditClassName, kCheckUsePackage, kEditPackageName,
                                  kCheckOtherClasspath, kEditClasspath, kButtonRefClasspath};

class SettingsWindowE2E : public SettingsWindowTest {
 protected:
  // Starts Marbloom.exe with `arguments` and waits for its settings window.
  bool Open(const std::string& arguments = "") { return OpenWindow(Process::StartMarbloom(arguments)); }
  // The index of a combo item, -1 when it is not in the list.
  int ItemIndex(const std::wstring& item) const {
    const std::vector<std::wstring> items = ComboItems(Control(kCombo));
    const auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
  }
  std::vector<std::wstring> RowOf(int row) const {
    std::vector<std::wstring> texts;
    for (int column = 0; column < 12; ++column) {
      texts.push_back(ListText(*marbloom_, Control(kListView), row, column));
    }
    return texts;
  }
};

std::vector<std::wstring> WideAll(const std::vector<std::string>& texts) {
  std::vector<std::wstring> wide;
  for (const std::string& text : texts) wide.push_back(win32::WideFromAnsi(text));
  return wide;
}

TEST_F(SettingsWindowE2E, FirstRunOpensTheEnvironmentPageWithTheAssociationOnAndWritesNothing) {
  ASSERT_TRUE(Open());
  EXPECT_TRUE(IsShown(Control(kTabSheet2)));
  EXPECT_FALSE(IsShown(Control(kTabSheet1)));
  EXPECT_EQ(::SendMessageW(Control(kPageControl), TCM_GETCURSEL, 0, 0), 1);
  EXPECT_TRUE(IsChecked(Control(kCheckRelation)));
  EXPECT_FALSE(IsEnabled(Control(kButtonApp)));  // the first run's mark is not shown as an edit
  // Nothing to discover: runtime 1.1 with both fields empty, and an empty JAR list.
  EXPECT_TRUE(IsChecked(Control(kRbJdk11)));
  EXPECT_EQ(Text(Control(kEditWhereJrew)), L"");
  EXPECT_EQ(Text(Control(kEditWhereJavaw)), L"");
  EXPECT_TRUE(ComboItems(Control(kCombo)).empty());
  EXPECT_EQ(ListRowCount(Control(kListView)), 0);

  Click(Control(kButtonCancel));
  EXPECT_EQ(WaitForExit(), 0u);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kProgramKey));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ".jar"));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "Marbloom.jarfile"));
}

TEST_F(SettingsWindowE2E, FixedTextsReadTheSameInEitherCodePage) {
  const UINT code_page = ::GetACP();
  ASSERT_TRUE(code_page == 932 || code_page == 1252) << code_page;
  ASSERT_TRUE(Open());
  EXPECT_EQ(Text(window_), L"Marbloom");
  EXPECT_EQ(TabText(*marbloom_, Control(kPageControl), 0), Wide("アプリケーション登録"));
  EXPECT_EQ(TabText(*marbloom_, Control(kPageControl), 1), Wide("環境設定"));
  const struct {
    int id;
    const char* text;  // UTF-8
  } captions[] = {
      {kButtonOK, "OK"},
      {kButtonCancel, "キャンセル"},
      {kButtonApp, "適用"},
      {kLabel3, "実行JARリスト"},
      {kCheckUseManifest, "マニフェストファイルに従って起動"},
      {kCheckOtherClasspath, "CLASSPATH に追加する"},
      {kButtonSetConfig, "リストに追加"},
      {kButtonClearConfig, "リストから削除"},
      {kGroupBoxJdk, "JDK/JRE の設定"},
      {kRbJdk12, "JDK/JRE1.2 を使用する"},
      {kLabelJdk11, "JREW.EXEを指定してください"},
      {kButtonRefJavaw, "参照..."},
      {kCheckRelation, "JARファイルをMarbloomに関連付けする"},
      {kButtonUninstall, "アンインストール"},
      {kButtonDefaultApps, "既定のアプリ..."},
      {kButtonJava, "Java..."},
  };
  for (const auto& caption : captions) {
    EXPECT_EQ(Text(Control(caption.id)), Wide(caption.text)) << caption.id;
  }
}

TEST_F(SettingsWindowE2E, RegisteredJarsLoadInEnumerationOrderAndAnUnregisteredJarIsOffered) {
  WriteProgramValue("", "PermitJDK12", "0");
  WriteProgramValue("", "JrewPath", sandbox_.InstallRecorder("jrew.exe"));
  // Written out of order and in mixed case; the window shows them as the registry lists them.
  WriteProgramValue("JarList\\Zeta.jar", "ClassName", "Z");
  for (const auto& [name, text] : Values{{"UseClasspath", "1"}, {"Classpath", "C:\\lib\\a.jar"},
                                         {"UsePackage", "1"}, {"PackageName", "com.a"}, {"ClassName", "A"},
                                         {"UseOption", "1"}, {"Option", "-x"}, {"UseManifest", "0"},
                                         {"UseJavaOption", "1"}, {"JavaOption", "-Xmx2g"},
                                         {"JavaPath", "C:\\j\\javaw.exe"}}) {
    WriteProgramValue("JarList\\alpha.JAR", name, text);
  }
  WriteProgramValue("JarList\\Mid.jar", "UseOption", "1");
  const std::vector<std::string> listed = SubkeyNames(HKEY_CURRENT_USER, kJarList);
  ASSERT_EQ(listed.size(), 3u);

  ASSERT_TRUE(Open("C:\\apps\\other.jar"));
  EXPECT_EQ(ComboItems(Control(kCombo)), WideAll(listed));
  // A missing value shows its default; the rows stand in the order of the items.
  const std::map<std::string, std::vector<std::string>> rows = {
      {"Zeta.jar", {"Zeta.jar", "0", "", "0", "", "Z", "0", "", "0", "0", "", ""}},
      {"alpha.JAR",
       {"alpha.JAR", "1", "C:\\lib\\a.jar", "1", "com.a", "A", "1", "-x", "0", "1", "-Xmx2g", "C:\\j\\javaw.exe"}},
      {"Mid.jar", {"Mid.jar", "0", "", "0", "", "", "1", "", "0", "0", "", ""}},
  };
  ASSERT_EQ(ListRowCount(Control(kListView)), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(RowOf(i), WideAll(rows.at(listed[static_cast<size_t>(i)]))) << i;

  // The unregistered JAR is offered, upper-cased, for registering, with the fields at their
  // defaults and nothing selected.
  EXPECT_EQ(Text(Control(kCombo)), L"OTHER.JAR");
  EXPECT_EQ(ComboSelection(Control(kCombo)), -1);
  EXPECT_TRUE(IsShown(Control(kTabSheet1)));
  EXPECT_EQ(Text(Control(kEditClassName)), L"");
  EXPECT_TRUE(IsChecked(Control(kCheckUsePackage)));
  EXPECT_FALSE(IsChecked(Control(kCheckRelation)));  // no association of ours
  Click(Control(kButtonCancel));
  EXPECT_EQ(WaitForExit(), 0u);
}

TEST_F(SettingsWindowE2E, DiscoveryFillsTheLauncherFieldsFromStoredPathsAndJavaSoftKeys) {
  const std::string& box = sandbox_.folder();
  const std::string jdk = kJdkKey, jre = kJreKey;
  const struct {
    const char* label;
    Values stored;                      // under the program's key
    std::vector<MachineValue> machine;  // below HKEY_LOCAL_MACHINE
    std::vector<std::string> files;     // launchers put into the sandbox
    std::string jrew, javaw;            // the fields afterwards
    bool runtime12;
  } cases[] = {
      {"stored paths win over the JavaSoft keys, PermitJDK12 chooses",
       {{"JrewPath", box + "\\stored\\jre.exe"}, {"JavawPath", box + "\\stored\\java.exe"}, {"PermitJDK12", "1"}},
       {{jdk, "CurrentVersion", "1.1"}, {jdk + "\\1.1", "JavaHome", box + "\\jdk11"},
        {jre, "CurrentVersion", "1.2"}, {jre + "\\1.2", "JavaHome", box + "\\jre12"}},
       {"stored\\jre.exe", "stored\\java.exe", "jdk11\\bin\\jrew.exe", "jre12\\bin\\javaw.exe"},
       box + "\\stored\\jre.exe", box + "\\stored\\java.exe", true},
      {"a vanished stored path gives way; the JRE key's 1.1.2 passes the 1.2 test",
       {{"JrewPath", box + "\\gone\\jrew.exe"}, {"PermitJDK12", "0"}},
       {{jdk, "CurrentVersion", "1.1.8"}, {jdk + "\\1.1.8", "JavaHome", box + "\\jdk118"},
        {jre, "CurrentVersion", "1.1.2"}, {jre + "\\1.1.2", "JavaHome", box + "\\jre112"}},
       {"jdk118\\bin\\jrew.exe", "jre112\\bin\\javaw.exe"},
       box + "\\jdk118\\bin\\jrew.exe", box + "\\jre112\\bin\\javaw.exe", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ClearProgramSettings();
    DeleteKeyTree(HKEY_LOCAL_MACHINE, kJavaSoft);
    for (const auto& [name, text] : c.stored) WriteProgramValue("", name, text);
    for (const MachineValue& value : c.machine) WriteText(HKEY_LOCAL_MACHINE, value.key, value.name, value.text);
    for (const std::string& file : c.files) sandbox_.InstallRecorder(file);

    ASSERT_TRUE(Open());
    EXPECT_EQ(AnsiText(Control(kEditWhereJrew)), c.jrew);
    EXPECT_EQ(AnsiText(Control(kEditWhereJavaw)), c.javaw);
    EXPECT_EQ(IsChecked(Control(kRbJdk12)), c.runtime12);
    EXPECT_EQ(IsEnabled(Control(kEditWhereJavaw)), c.runtime12);
    EXPECT_EQ(IsEnabled(Control(kEditWhereJrew)), !c.runtime12);
    Click(Control(kButtonCancel));
    EXPECT_EQ(WaitForExit(), 0u);
  }
}

// An environment variable of this process (inherited by the program it starts) set for a while.
class VariableSetForAWhile {
 public:
  VariableSetForAWhile(const char* name, const std::string& value) : name_(name) {
    char old[32768];
    const DWORD length = ::GetEnvironmentVariableA(name, old, sizeof old);
    if (length > 0 && length < sizeof old) old_ = std::string(old, length);
    ::SetEnvironmentVariableA(name, value.empty() ? nullptr : value.c_str());
  }
  ~VariableSetForAWhile() { ::SetEnvironmentVariableA(name_, old_ ? old_->c_str() : nullptr); }
  VariableSetForAWhile(const VariableSetForAWhile&) = delete;
  VariableSetForAWhile& operator=(const VariableSetForAWhile&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Writes `text` to a file of the sandbox.
void WriteSandboxFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
}

// Today's installers register in HKEY_LOCAL_MACHINE's 64-bit view, or from a 32-bit installer in
// its 32-bit view (HKEY_LOCAL_MACHINE\Software\WOW6432Node); JAVA_HOME and the PATH name runtimes
// too. With nothing saved, the window takes the highest version among all of them for 1.2; the
// label below the path names it, with the bitness that its javaw.exe's PE header gives (the
// recording launcher is a 64-bit program). A saved launcher gone after an update gives way to
// the runtime of its feature version.
TEST_F(SettingsWindowE2E, DiscoveryFindsTodaysRuntimesInBothViewsThenInTheEnvironment) {
  const char* installer_keys[] = {"Software\\Eclipse Adoptium", "Software\\WOW6432Node\\JavaSoft",
                                  "Software\\WOW6432Node\\Azul Systems"};
  const KeysPutBack put_back{{HKEY_LOCAL_MACHINE, installer_keys[0]},
                             {HKEY_LOCAL_MACHINE, installer_keys[1]},
                             {HKEY_LOCAL_MACHINE, installer_keys[2]}};
  const std::string adoptium21 = "Software\\Eclipse Adoptium\\JDK\\21.0.1.12\\hotspot\\MSI";
  const std::string adoptium17 = "Software\\Eclipse Adoptium\\JDK\\17.0.9.9\\hotspot\\MSI";
  const std::string jre8_32 = "Software\\WOW6432Node\\JavaSoft\\Java Runtime Environment\\1.8.0_391";
  const std::string zulu21_32 = "Software\\WOW6432Node\\Azul Systems\\Zulu\\zulu-21";
  const struct {
    const char* label;
    std::vector<MachineValue> machine;  // folders relative to the case's own folder
    std::vector<std::string> files;     // launchers put there
    std::string java_home, path;        // JAVA_HOME, and a folder added to PATH
    std::string javaw;                  // the 1.2 field afterwards
    std::string shown;                  // LabelJavaRuntime afterwards (UTF-8)
    std::string stored;                 // a saved JavawPath that is gone, relative
    std::string release;                // the release file of JAVA_HOME's folder
  } cases[] = {
      {"64-bit 21 beside 32-bit 8",
       {{adoptium21, "Path", "jdk-21.0.1.12-hotspot\\"}, {jre8_32, "JavaHome", "jre1.8.0_391"}},
       {"jdk-21.0.1.12-hotspot\\bin\\javaw.exe", "jre1.8.0_391\\bin\\javaw.exe"}, "", "",
       "jdk-21.0.1.12-hotspot\\bin\\javaw.exe", "使用するJava: Eclipse Adoptium 21.0.1.12 (64ビット)", "", ""},
      {"the 64-bit runtime's javaw.exe is missing: the 32-bit one",
       {{adoptium21, "Path", "jdk-21.0.1.12-hotspot\\"}, {jre8_32, "JavaHome", "jre1.8.0_391"}},
       {"jre1.8.0_391\\bin\\javaw.exe"}, "", "", "jre1.8.0_391\\bin\\javaw.exe",
       "使用するJava: Oracle 1.8.0_391 (64ビット)", "", ""},
      {"32-bit Zulu 21, known by its name, beside 64-bit 17",
       {{zulu21_32, "InstallationPath", "zulu21"}, {adoptium17, "Path", "jdk-17.0.9.9-hotspot\\"}},
       {"zulu21\\bin\\javaw.exe", "jdk-17.0.9.9-hotspot\\bin\\javaw.exe"}, "", "", "zulu21\\bin\\javaw.exe",
       "使用するJava: Azul Zulu 21 (64ビット)", "", ""},
      {"JAVA_HOME's release file names 21: above the registry's 8",
       {{jre8_32, "JavaHome", "jre1.8.0_391"}},
       {"jre1.8.0_391\\bin\\javaw.exe", "home\\bin\\javaw.exe"}, "home", "", "home\\bin\\javaw.exe",
       "使用するJava: Microsoft 21.0.1 (64ビット)", "",
       "IMPLEMENTOR=\"Microsoft\"\r\nJAVA_VERSION=\"21.0.1\"\r\n"},
      {"JAVA_HOME and PATH, neither with a release file: in that order",
       {}, {"home\\bin\\javaw.exe", "onpath\\javaw.exe"}, "home", "onpath", "home\\bin\\javaw.exe",
       "使用するJava: (64ビット)", "", ""},
      {"PATH", {}, {"onpath\\javaw.exe"}, "", "onpath", "onpath\\javaw.exe", "使用するJava: (64ビット)", "", ""},
      {"after an update: the 17 installed now replaces the 17 that is gone, beside a 21",
       {{adoptium21, "Path", "jdk-21.0.1.12-hotspot\\"}, {adoptium17, "Path", "jdk-17.0.9.9-hotspot\\"}},
       {"jdk-21.0.1.12-hotspot\\bin\\javaw.exe", "jdk-17.0.9.9-hotspot\\bin\\javaw.exe"}, "", "",
       "jdk-17.0.9.9-hotspot\\bin\\javaw.exe", "元のJavaがないため変更: Eclipse Adoptium 17.0.9.9 (64ビット)",
       "jdk-17.0.8.7-hotspot\\bin\\javaw.exe", ""},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string folder = "case" + std::to_string(++number);
    const std::string base = sandbox_.folder() + "\\" + folder + "\\";
    for (const char* key : installer_keys) DeleteKeyTree(HKEY_LOCAL_MACHINE, key);
    for (const MachineValue& value : c.machine) WriteText(HKEY_LOCAL_MACHINE, value.key, value.name, base + value.text);
    for (const std::string& file : c.files) sandbox_.InstallRecorder(folder + "\\" + file);
    if (!c.release.empty()) WriteSandboxFile(base + c.java_home + "\\release", c.release);
    ClearProgramSettings();
    if (!c.stored.empty()) WriteProgramValue("", "JavawPath", base + c.stored);
    const VariableSetForAWhile java_home("JAVA_HOME", c.java_home.empty() ? "" : base + c.java_home);
    char path[32768] = {};
    ::GetEnvironmentVariableA("PATH", path, sizeof path);
    const VariableSetForAWhile search_path(
        "PATH", c.path.empty() ? std::string(path) : std::string(path) + ";" + base + c.path);

    ASSERT_TRUE(Open());
    EXPECT_EQ(AnsiText(Control(kEditWhereJavaw)), base + c.javaw);
    EXPECT_EQ(AnsiText(Control(kEditWhereJrew)), "");
    EXPECT_TRUE(IsChecked(Control(kRbJdk12)));
    ShowPage(1);
    EXPECT_EQ(Text(Control(kLabelJavaRuntime)), Wide(c.shown));
    EXPECT_TRUE(IsEnabled(Control(kLabelJavaRuntime)));
    Click(Control(kButtonCancel));
    EXPECT_EQ(WaitForExit(), 0u);
  }
}

// The screen's DPI for the programs started while this lives (Wine reads it when a program
// starts).
class DpiForAWhile {
 public:
  explicit DpiForAWhile(DWORD dpi) {
    DWORD old = 0;
    DWORD size = sizeof old;
    if (::RegGetValueA(HKEY_CURRENT_USER, kDesktop, "LogPixels", RRF_RT_REG_DWORD, nullptr, &old, &size) ==
        ERROR_SUCCESS) {
      old_ = old;
    }
    Set(dpi);
  }
  ~DpiForAWhile() {
    if (old_) {
      Set(*old_);
    } else {
      ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kDesktop, "LogPixels");
    }
  }
  DpiForAWhile(const DpiForAWhile&) = delete;
  DpiForAWhile& operator=(const DpiForAWhile&) = delete;

 private:
  static constexpr char kDesktop[] = "Control Panel\\Desktop";
  static void Set(DWORD dpi) {
    ::RegSetKeyValueA(HKEY_CURRENT_USER, kDesktop, "LogPixels", REG_DWORD, &dpi, sizeof dpi);
  }
  std::optional<DWORD> old_;
};

// A control's rectangle in its parent's client coordinates, in the window's own pixels.
RECT PlaceInParent(HWND control) {
  RECT place;
  ::GetWindowRect(control, &place);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(control), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// The label that names the runtime lies below the 1.2 path inside its group, clear of the other
// controls there, and its longest kind of text (a replacement, with a long vendor name) wraps
// into it, in the window's font (MS P Gothic, drawn by its stand-in), at 96 and at 144 dpi. The
// closed list of the Java dialog shows that runtime's name whole, to its bitness.
TEST_F(SettingsWindowE2E, TheRuntimeLabelAndTheJavaDialogsListHoldTheirTextAt96And144Dpi) {
  const KeysPutBack put_back{{HKEY_LOCAL_MACHINE, "Software\\Eclipse Foundation"}};
  WriteText(HKEY_LOCAL_MACHINE, "Software\\Eclipse Foundation\\JDK\\16.0.2.7\\hotspot\\MSI", "Path",
            sandbox_.folder() + "\\jdk-16.0.2.7-hotspot");
  sandbox_.InstallRecorder("jdk-16.0.2.7-hotspot\\bin\\javaw.exe");
  WriteProgramValue("", "JavawPath", sandbox_.folder() + "\\jdk-16.0.1.9-hotspot\\bin\\javaw.exe");
  // Measured in the window's own pixels, not as a program unaware of DPI would see them.
  const DPI_AWARENESS_CONTEXT awareness = ::SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  for (const DWORD dpi : {96u, 144u}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const DpiForAWhile screen(dpi);
    ASSERT_TRUE(Open());
    ShowPage(1);
    const HWND label = Control(kLabelJavaRuntime);
    ASSERT_EQ(Text(label), Wide("元のJavaがないため変更: Eclipse Foundation 16.0.2.7 (64ビット)"));

    // The group's controls are windows of the page, beside the group's frame.
    const RECT place = PlaceInParent(label);
    const RECT group = PlaceInParent(Control(kGroupBoxJdk));
    ASSERT_EQ(::GetParent(label), ::GetParent(Control(kGroupBoxJdk)));
    EXPECT_GE(place.top, PlaceInParent(Control(kEditWhereJavaw)).bottom);
    EXPECT_LT(place.bottom, group.bottom);
    EXPECT_LT(place.right, group.right);
    for (const int id : {kRbJdk11, kLabelJdk11, kEditWhereJrew, kButtonRefJrew, kRbJdk12, kLabelJdk12,
                         kEditWhereJavaw, kButtonRefJavaw}) {
      RECT overlap;
      const RECT other = PlaceInParent(Control(id));
      EXPECT_FALSE(::IntersectRect(&overlap, &place, &other)) << id;
    }

    win32::UniqueFont font(::CreateFontW(-::MulDiv(12, static_cast<int>(dpi), 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                         FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                         DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                         Wide("ＭＳ Ｐゴシック").c_str()));
    const HDC dc = ::GetDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, font.get());
    std::wstring text = Text(label);
    RECT needed = {0, 0, place.right - place.left, 0};
    ::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    EXPECT_LE(needed.bottom, place.bottom - place.top);
    EXPECT_LE(needed.right, place.right - place.left);

    ShowPage(0);
    const HWND dialog = OpenJavaDialog();
    ASSERT_NE(dialog, nullptr);
    ClickIn(dialog, kRbOwnJava, [&] { return IsEnabled(FindControl(dialog, kComboJava)); });
    const HWND list = FindControl(dialog, kComboJava);
    // A list item is data, text of the ANSI code page: in code page 1252 the fixed word ビット has
    // no characters and reads as the code page converts it.
    const std::wstring item = win32::WideFromAnsi(win32::AnsiFromWide(Wide("Eclipse Foundation 16.0.2.7 (64ビット)")));
    ASSERT_EQ(ComboItems(list), std::vector<std::wstring>{item});
    // The item's room in the closed list: its client area less the 3D edge on both sides, the
    // drop button and a pixel each side for the focus frame (as the list lays it out; its own
    // rectangle is not told to another process).
    RECT client;
    ::GetClientRect(list, &client);
    const int room = client.right - 2 * ::GetSystemMetricsForDpi(SM_CXEDGE, dpi) -
                     ::GetSystemMetricsForDpi(SM_CXVSCROLL, dpi) - 2;
    const std::wstring name = ComboItems(list).front();
    SIZE name_size = {};
    const HDC list_dc = ::GetDC(nullptr);
    const HGDIOBJ list_old = ::SelectObject(list_dc, font.get());
    ::GetTextExtentPoint32W(list_dc, name.data(), static_cast<int>(name.size()), &name_size);
    ::SelectObject(list_dc, list_old);
    ::ReleaseDC(nullptr, list_dc);
    EXPECT_GT(name_size.cx, 0);
    EXPECT_LE(name_size.cx, room);
    ClickIn(dialog, kButtonJavaCancel, [&] { return !::IsWindow(dialog); });

    Click(Control(kButtonCancel));
    EXPECT_EQ(WaitForExit(), 0u);
  }
  ::SetThreadDpiAwarenessContext(awareness);
}

TEST_F(SettingsWindowE2E, RuntimeButtonsSwitchTheFieldsAndManifestModeHidesTheClassControls) {
  WriteProgramValue("", "PermitJDK12", "0");
  ASSERT_TRUE(Open());
  // Enabled under runtime 1.1; runtime 1.2 is the mirror image.
  const struct {
    int id;
    bool under11;
  } runtime_controls[] = {{kLabelJdk11, true},  {kEditWhereJrew, true},  {kButtonRefJrew, true},
                          {kLabelJdk12, false}, {kEditWhereJavaw, false}, {kButtonRefJavaw, false}};
  const auto expect_runtime = [&](bool runtime12) {
    for (const auto& control : runtime_controls) {
      EXPECT_EQ(IsEnabled(Control(control.id)), control.under11 != runtime12) << control.id;
    }
  };
  const auto expect_class_controls_shown = [&](bool shown) {
    for (int id : kClassControls) EXPECT_EQ(IsShown(Control(id)), shown) << id;
    for (int id : {kLabel3, kCombo, kCheckUseOption, kEditPath}) EXPECT_TRUE(IsShown(Control(id))) << id;
  };
  expect_runtime(false);
  EXPECT_FALSE(IsShown(Control(kCheckUseManifest)));

  ShowPage(1);
  ClickAndWait(kRbJdk12, [&] { return IsChecked(Control(kRbJdk12)); });
  EXPECT_FALSE(IsChecked(Control(kRbJdk11)));
  expect_runtime(true);
  EXPECT_TRUE(IsEnabled(Control(kButtonApp)));
  ShowPage(0);
  EXPECT_TRUE(IsShown(Control(kCheckUseManifest)));
  ClickAndWait(kCheckUseManifest, [&] { return !IsShown(Control(kEditClassName)); });
  expect_class_controls_shown(false);

  // Back to 1.1: the manifest box hides but stays checked, and the class controls show again.
  ShowPage(1);
  ClickAndWait(kRbJdk11, [&] { return IsChecked(Control(kRbJdk11)); });
  expect_runtime(false);
  ShowPage(0);
  EXPECT_FALSE(IsShown(Control(kCheckUseManifest)));
  EXPECT_TRUE(IsChecked(Control(kCheckUseManifest)));
  expect_class_controls_shown(true);

  // Cancel drops the switches.
  Click(Control(kButtonCancel));
  EXPECT_EQ(WaitForExit(), 0u);
  EXPECT_EQ(TextValues(HKEY_CURRENT_USER, kProgramKey), (Values{{"PermitJDK12", "0"}}));
}

// The road of a JAR: registered in the window as a user does it, saved with OK, then opened
// through the shell, whose association starts Marbloom, which starts the Java launcher.
TEST_F(SettingsWindowE2E, AJarRegisteredInTheWindowOpensThroughTheShell) {
  const std::string launcher = sandbox_.InstallRecorder("jdk\\bin\\javaw.exe");
  const std::string jar = sandbox_.PutFile("apps\\sample.jar", "PK");
  ASSERT_TRUE(Open());
  ShowPage(0);
  Type(kCombo, "sample.jar");
  Type(kEditClassName, "Main");
  EXPECT_TRUE(IsChecked(Control(kCheckUsePackage)));  // checked already for a new entry
  Type(kEditPackageName, "com.example");
  SetChecked(kCheckOtherClasspath, true);
  EXPECT_TRUE(IsEnabled(Control(kEditClasspath)));
  Type(kEditClasspath, "C:\\lib\\x.jar");
  SetChecked(kCheckUseOption, true);
  EXPECT_TRUE(IsEnabled(Control(kEditPath)));
  Type(kEditPath, "-v two");
  Click(Control(kButtonSetConfig));
  // The preview follows the runtime on screen, still 1.1.
  EXPECT_EQ(Answer(kRegistration, IDOK),
            Wide("SAMPLE.JARをリストに追加します\n\n"
                 "jrew.exe -cp \"(fullpath)\\SAMPLE.JAR;C:\\lib\\x.jar\" com.example.Main -v two"));
  EXPECT_TRUE(WaitUntil([&] { return ComboItems(Control(kCombo)) == std::vector<std::wstring>{L"SAMPLE.JAR"}; }));
  EXPECT_EQ(Text(Control(kCombo)), L"");

  ShowPage(1);
  ClickAndWait(kRbJdk12, [&] { return IsEnabled(Control(kEditWhereJavaw)); });
  Type(kEditWhereJavaw, launcher);
  EXPECT_TRUE(IsChecked(Control(kCheckRelation)));
  Click(Control(kButtonOK));
  ASSERT_EQ(WaitForExit(), 0u);

  EXPECT_EQ(SubkeyNames(HKEY_CURRENT_USER, kJarList), std::vector<std::string>{"SAMPLE.JAR"});
  EXPECT_EQ(TextValues(HKEY_CURRENT_USER, std::string(kJarList) + "\\SAMPLE.JAR"),
            (Values{{"UseClasspath", "1"}, {"Classpath", "C:\\lib\\x.jar"}, {"UsePackage", "1"},
                    {"PackageName", "com.example"}, {"ClassName", "Main"}, {"UseOption", "1"},
                    {"Option", "-v two"}, {"UseManifest", "0"},
                    {"UseJavaOption", "0"}, {"JavaOption", ""}, {"JavaPath", ""}}));
  // Only the chosen runtime's path is stored.
  EXPECT_EQ(TextValues(HKEY_CURRENT_USER, kProgramKey), (Values{{"PermitJDK12", "1"}, {"JavawPath", launcher}}));
  const std::string program = MarbloomPath();
  EXPECT_EQ(TextValues(HKEY_CLASSES_ROOT, ".jar"), (Values{{"", "Marbloom.jarfile"}, {"Backup", ""}}));
  EXPECT_EQ(TextValues(HKEY_CLASSES_ROOT, "Marbloom.jarfile"),
            (Values{{"", win32::AnsiFromWide(Wide("JARファイル"))}}));
  EXPECT_EQ(TextValues(HKEY_CLASSES_ROOT, "Marbloom.jarfile\\DefaultIcon"),
            (Values{{"", "\"" + program + "\",0"}}));
  EXPECT_EQ(TextValues(HKEY_CLASSES_ROOT, "Marbloom.jarfile\\shell\\open\\command"),
            (Values{{"", "\"" + program + "\" \"%1\""}}));
  EXPECT_EQ(TextValues(HKEY_CLASSES_ROOT, ".jar\\OpenWithProgids"), (Values{{"Marbloom.jarfile", ""}}));

  Process opened = Process::OpenInShell(jar);
  ASSERT_NE(opened.handle(), nullptr) << "the shell started nothing for " << jar;
  EXPECT_EQ(opened.Wait(), 0u);
  EXPECT_EQ(sandbox_.WaitForRecord(), launcher + " -cp \"" + jar + ";C:\\lib\\x.jar\"  com.example.Main -v two");
}

// The road of a JAR with a Java of its own and JVM options: chosen in the dialog of the entry's
// Java (a runtime found on this machine, or a java.exe picked with the file dialog), shown in the
// confirmation, saved with OK beside an entry saved before such values existed, then opened
// through the shell. The environment page keeps runtime 1.1, whose launcher knows no manifest:
// the JAR's own Java still starts it by its manifest.
TEST_F(SettingsWindowE2E, AJarWithItsOwnJavaAndOptionsOpensThroughTheShell) {
  const std::string jrew = sandbox_.InstallRecorder("jdk11\\bin\\jrew.exe");
  const std::string own = sandbox_.InstallRecorder("Java 17\\bin\\javaw.exe");
  const std::string browsed = sandbox_.InstallRecorder("zulu8\\bin\\java.exe");
  WriteText(HKEY_LOCAL_MACHINE, std::string(kJavaSoft) + "\\JDK\\17.0.10", "JavaHome",
            sandbox_.folder() + "\\Java 17");
  const std::string tool = sandbox_.PutFile("apps\\tool.jar", "PK");
  const std::string old = sandbox_.PutFile("apps\\old.jar", "PK");
  WriteProgramValue("", "PermitJDK12", "0");
  WriteProgramValue("", "JrewPath", jrew);
  for (const auto& [name, text] : Values{{"UseClasspath", "0"}, {"UsePackage", "0"}, {"ClassName", "Old"},
                                         {"UseOption", "0"}}) {
    WriteProgramValue("JarList\\OLD.JAR", name, text);
  }
  // An entry with all eleven values, loaded and saved back as it is.
  const Values kept = {{"UseClasspath", "0"}, {"Classpath", ""},         {"UsePackage", "0"},
                       {"PackageName", ""},   {"ClassName", "Kept"},     {"UseOption", "0"},
                       {"Option", ""},        {"UseManifest", "0"},      {"UseJavaOption", "1"},
                       {"JavaOption", "-Dsun.java2d.uiScale=2"},       {"JavaPath", own}};
  for (const auto& [name, text] : kept) WriteProgramValue("JarList\\KEPT.JAR", name, text);
  ASSERT_TRUE(Open());
  EXPECT_FALSE(IsShown(Control(kCheckUseManifest)));  // runtime 1.1
  Type(kCombo, "tool.jar");

  HWND dialog = OpenJavaDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Text(dialog), Wide("Java の設定 - TOOL.JAR"));
  EXPECT_FALSE(IsEnabled(window_));  // modal
  EXPECT_TRUE(IsChecked(FindControl(dialog, kRbEnvironmentJava)));
  EXPECT_EQ(AnsiText(FindControl(dialog, kEditJavaPath)), jrew);
  ClickIn(dialog, kCheckUseJavaOption, [&] { return IsEnabled(FindControl(dialog, kEditJavaOption)); });
  TypeIn(dialog, kEditJavaOption, "-Xmx64m -Dfile.encoding=COMPAT");
  ClickIn(dialog, kRbOwnJava, [&] { return IsEnabled(FindControl(dialog, kComboJava)); });
  EXPECT_EQ(ComboItems(FindControl(dialog, kComboJava)).size(), 1u);
  EXPECT_EQ(AnsiText(FindControl(dialog, kEditJavaPath)), own);
  ClickIn(dialog, kButtonJavaOK, [&] { return !::IsWindow(dialog); });
  EXPECT_TRUE(WaitUntil([&] { return IsEnabled(window_); }));

  // The JAR's own Java shows the manifest box under 1.1.
  EXPECT_TRUE(WaitUntil([&] { return IsShown(Control(kCheckUseManifest)); }));
  ClickAndWait(kCheckUseManifest, [&] { return !IsShown(Control(kEditClassName)); });
  SetChecked(kCheckUseOption, true);
  Type(kEditPath, "a b");
  Click(Control(kButtonSetConfig));
  EXPECT_EQ(Answer(kRegistration, IDOK),
            Wide("TOOL.JARをリストに追加します\n\n\"" + own +
                 "\" -Xmx64m -Dfile.encoding=COMPAT -jar \"(fullpath)\\TOOL.JAR\" a b"));

  // A second entry: a java.exe picked with the file dialog, over the dialog of the entry's Java.
  Type(kCombo, "other.jar");
  Type(kEditClassName, "Other");
  SetChecked(kCheckUsePackage, false);
  dialog = OpenJavaDialog();
  ASSERT_NE(dialog, nullptr);
  ClickIn(dialog, kRbOwnJava, [&] { return IsEnabled(FindControl(dialog, kButtonRefJava)); });
  Click(FindControl(dialog, kButtonRefJava));
  HWND files = marbloom_->WaitForWindowOfClass(L"#32770");
  ASSERT_NE(files, nullptr);
  EXPECT_FALSE(IsEnabled(dialog));  // modal to the dialog
  SetDialogFileName(files, Wide(browsed));
  PressMessageBoxButton(files, IDOK);
  EXPECT_TRUE(WaitUntil([&] { return AnsiText(FindControl(dialog, kEditJavaPath)) == browsed; }));
  ClickIn(dialog, kButtonJavaOK, [&] { return !::IsWindow(dialog); });
  Click(Control(kButtonSetConfig));
  EXPECT_EQ(Answer(kRegistration, IDOK),
            Wide("OTHER.JARをリストに追加します\n\n" + browsed + " -cp \"(fullpath)\\OTHER.JAR\" Other"));

  ShowPage(1);
  SetChecked(kCheckRelation, true);
  Click(Control(kButtonOK));
  ASSERT_EQ(WaitForExit(), 0u);

  const std::string entry = std::string(kJarList) + "\\";
  EXPECT_EQ(TextValues(HKEY_CURRENT_USER, entry + "TOOL.JAR"),
            (Values{{"UseClasspath", "0"}, {"Classpath", ""}, {"UsePackage", "1"}, {"PackageName", ""},
                    {"ClassName", ""}, {"UseOption", "1"}, {"Option", "a b"}, {"UseManifest", "1"},
                    {"UseJavaOption", "1"}, {"JavaOption", "-Xmx64m -Dfile.encoding=COMPAT"}, {"JavaPath", own}}));
  EXPECT_EQ(TextValues(HKEY_CURRENT_USER, entry + "OTHER.JAR").value_or(Values{})["JavaPath"], browsed);
  EXPECT_EQ(TextValues(HKEY_CURRENT_USER, entry + "KEPT.JAR"), kept);
  // The entry saved before keeps its values and gains the three, off and empty.
  EXPECT_EQ(TextValues(HKEY_CURRENT_USER, entry + "OLD.JAR"),
            (Values{{"UseClasspath", "0"}, {"Classpath", ""}, {"UsePackage", "0"}, {"PackageName", ""},
                    {"ClassName", "Old"}, {"UseOption", "0"}, {"Option", ""}, {"UseManifest", "0"},
                    {"UseJavaOption", "0"}, {"JavaOption", ""}, {"JavaPath", ""}}));

  const struct {
    std::string jar;
    std::string command_line;
  } launches[] = {{tool, "\"" + own + "\" -Xmx64m -Dfile.encoding=COMPAT -jar \"" + tool + "\" a b"},
                  {old, jrew + " -cp \"" + old + "\" Old"}};
  for (const auto& launch : launches) {
    SCOPED_TRACE(launch.jar);
    sandbox_.ClearRecord();
    Process opened = Process::OpenInShell(launch.jar);
    ASSERT_NE(opened.handle(), nullptr) << "the shell started nothing";
    EXPECT_EQ(opened.Wait(), 0u);
    EXPECT_EQ(sandbox_.WaitForRecord(), launch.command_line);
  }
}

// A launcher that does not start is reported, and the window then opens where the box sends the
// user: the environment page for its launcher; for a JAR's own Java, that JAR's entry, whose
// dialog offers the installed Java of the same feature version first.
TEST_F(SettingsWindowE2E, ALauncherThatDoesNotStartIsFollowedByThePageItsBoxNames) {
  const std::string javaw = sandbox_.InstallRecorder("jdk\\bin\\javaw.exe");
  const std::string jdk17 = sandbox_.InstallRecorder("jdk-17.0.10\\bin\\javaw.exe");
  WriteText(HKEY_LOCAL_MACHINE, std::string(kJavaSoft) + "\\JDK\\17.0.10", "JavaHome",
            sandbox_.folder() + "\\jdk-17.0.10");
  const std::string gone = sandbox_.folder() + "\\jdk-17.0.9\\bin\\javaw.exe";
  const struct {
    const char* label;
    std::string launcher;  // JavawPath
    std::string own;       // the entry's JavaPath
    const char* where;     // the box's last line
  } cases[] = {
      {"the environment page's launcher", gone, "", "設定画面の「環境設定」タブでJavaの場所を確認してください"},
      {"the JAR's own Java", javaw, gone,
       "設定画面の「アプリケーション登録」タブの「Java...」で、このJARを実行するJavaを選び直してください"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ClearProgramSettings();
    WriteProgramValue("", "PermitJDK12", "1");
    WriteProgramValue("", "JavawPath", c.launcher);
    for (const auto& [name, text] : Values{{"UseClasspath", "0"}, {"UsePackage", "0"}, {"ClassName", "Main"},
                                           {"UseOption", "0"}, {"JavaPath", c.own}}) {
      WriteProgramValue("JarList\\APP.JAR", name, text);
    }
    WriteProgramValue("JarList\\ANOTHER.JAR", "ClassName", "Another");
    marbloom_ = std::make_unique<Process>(Process::StartMarbloom("C:\\apps\\app.jar"));
    HWND box = WaitForBox("Marbloom");
    ASSERT_NE(box, nullptr);
    const std::wstring text = MessageBoxText(box);
    EXPECT_EQ(text.substr(0, Wide("次のJava実行ファイルを起動できませんでした\n\n" + gone + "\n").size()),
              Wide("次のJava実行ファイルを起動できませんでした\n\n" + gone + "\n"));
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), Wide(c.where).size())), Wide(c.where));
    PressMessageBoxButton(box, IDOK);
    window_ = marbloom_->WaitForWindow(L"Marbloom", L"MarbloomForm");
    ASSERT_NE(window_, nullptr);
    Settle(window_);
    if (c.own.empty()) {
      EXPECT_TRUE(IsShown(Control(kTabSheet2)));
      EXPECT_TRUE(WaitUntil([&] { return FocusedWindow(window_) == Control(kEditWhereJavaw); }));
      EXPECT_EQ(Text(Control(kCombo)), L"");
    } else {
      EXPECT_TRUE(IsShown(Control(kTabSheet1)));
      EXPECT_EQ(Text(Control(kCombo)), L"APP.JAR");
      EXPECT_EQ(ComboSelection(Control(kCombo)), ItemIndex(L"APP.JAR"));
      EXPECT_EQ(Text(Control(kEditClassName)), L"Main");
      EXPECT_TRUE(WaitUntil([&] { return FocusedWindow(window_) == Control(kButtonJava); }));
      HWND dialog = OpenJavaDialog();
      ASSERT_NE(dialog, nullptr);
      EXPECT_TRUE(IsChecked(FindControl(dialog, kRbOwnJava)));
      EXPECT_EQ(AnsiText(FindControl(dialog, kEditJavaPath)), jdk17);
      // Esc cancels the dialog.
      PostKey(FindControl(dialog, kButtonJavaOK), VK_ESCAPE);
      EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }));
    }
    Click(Control(kButtonCancel));
    EXPECT_EQ(WaitForExit(), 0u);
    EXPECT_FALSE(sandbox_.WaitForRecord(0).has_value());
  }
}

// Names whose double-byte characters end in the byte 0x5C (表, ソ) are each saved under a key
// of their own, beside an entry that must keep its values, and launch. Code page 932 only: the
// names have no bytes in code page 1252.
TEST_F(SettingsWindowE2E, JarNamesWithABackslashSecondByteAreSavedUnderTheirOwnKeysAndLaunch) {
  if (::GetACP() != 932) GTEST_SKIP() << "double-byte names need code page 932";
  const std::string launcher = sandbox_.InstallRecorder("jrew.exe");
  WriteProgramValue("", "PermitJDK12", "0");
  WriteProgramValue("", "JrewPath", launcher);
  for (const auto& [name, text] : Values{{"UseClasspath", "0"}, {"UsePackage", "0"}, {"ClassName", "Foo"},
                                         {"UseOption", "0"}}) {
    WriteProgramValue("JarList\\FOO.JAR", name, text);
  }
  const auto ansi = [](const char* utf8) { return win32::AnsiFromWide(Wide(utf8)); };
  const struct {
    const char* name;  // UTF-8, typed as the user would
    const char* class_name;
  } entries[] = {{"表", "Hyo"}, {"FOO.JAR表", "Tail"}, {"NEW表", "New"}, {"ソフト.jar", "Soft"}};
  ASSERT_TRUE(Open());
  ShowPage(0);
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.class_name);
    Type(kCombo, entry.name);
    Type(kEditClassName, entry.class_name);
    SetChecked(kCheckUsePackage, false);
    const size_t before = ComboItems(Control(kCombo)).size();
    Click(Control(kButtonSetConfig));
    Answer(kRegistration, IDOK);
    EXPECT_TRUE(WaitUntil([&] { return ComboItems(Control(kCombo)).size() == before + 1; }));
  }
  Click(Control(kButtonOK));
  ASSERT_EQ(WaitForExit(), 0u);

  std::vector<std::string> saved = SubkeyNames(HKEY_CURRENT_USER, kJarList);
  std::sort(saved.begin(), saved.end());
  std::vector<std::string> expected = {"FOO.JAR"};
  for (const auto& entry : entries) expected.push_back(ansi(entry.name));
  expected.back() = ansi("ソフト.JAR");  // upper-cased, the katakana kept
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(saved, expected);
  EXPECT_EQ(TextValues(HKEY_CURRENT_USER, kJarList), Values{});  // nothing in the list itself
  const auto class_name = [&](const std::string& key) {
    const auto values = TextValues(HKEY_CURRENT_USER, std::string(kJarList) + "\\" + key);
    return values && values->count("ClassName") ? values->at("ClassName") : "<none>";
  };
  EXPECT_EQ(class_name("FOO.JAR"), "Foo");
  EXPECT_EQ(class_name(ansi("FOO.JAR表")), "Tail");

  const struct {
    std::string argument;
    std::string class_name;
  } launches[] = {{ansi("C:\\apps\\表"), "Hyo"},
                  {ansi("C:\\apps\\foo.jar表"), "Tail"},
                  {ansi("C:\\apps\\new表"), "New"},
                  {ansi("C:\\apps\\ソフト.jar"), "Soft"},
                  {"C:\\apps\\foo.jar", "Foo"}};
  for (const auto& launch : launches) {
    SCOPED_TRACE(launch.class_name);
    sandbox_.ClearRecord();
    EXPECT_EQ(Process::StartMarbloom("\"" + launch.argument + "\"").Wait(), 0u);
    EXPECT_EQ(sandbox_.WaitForRecord(),
              launcher + " -cp \"" + launch.argument + "\" " + launch.class_name);
  }
}

TEST_F(SettingsWindowE2E, AddUpdateAndRemoveReachTheRegistryOnApplyAndCancelDropsTheRest) {
  const std::string launcher = sandbox_.InstallRecorder("javaw.exe");
  WriteProgramValue("", "PermitJDK12", "1");
  WriteProgramValue("", "JavawPath", launcher);
  WriteProgramValue("JarList\\App.jar", "ClassName", "Main");
  WriteProgramValue("JarList\\OLD.JAR", "ClassName", "Old");
  ASSERT_TRUE(Open());

  // A manifest entry: the class controls hide and are not asked for.
  Type(kCombo, "tool.jar");
  ClickAndWait(kCheckUseManifest, [&] { return !IsShown(Control(kEditClassName)); });
  SetChecked(kCheckUseOption, true);
  Type(kEditPath, "--fast");
  Click(Control(kButtonSetConfig));
  EXPECT_EQ(Answer(kRegistration, IDOK),
            Wide("TOOL.JARをリストに追加します\n\njavaw.exe -jar \"(fullpath)\\TOOL.JAR\" --fast"));
  EXPECT_TRUE(WaitUntil([&] { return IsShown(Control(kEditClassName)); }));  // fields cleared

  // The same name in another case updates the entry, which keeps its name.
  Type(kCombo, "app.jar");
  Type(kEditClassName, "Other");
  SetChecked(kCheckUsePackage, false);
  Click(Control(kButtonSetConfig));
  EXPECT_EQ(Answer(kRegistration, IDOK),
            Wide("APP.JARの内容を更新します\n\njavaw.exe -cp \"(fullpath)\\App.jar\" Other"));

  // Picking an entry shows it; removing it asks first.
  ASSERT_NE(ItemIndex(L"OLD.JAR"), -1);
  SelectComboItem(Control(kCombo), ItemIndex(L"OLD.JAR"));
  EXPECT_TRUE(WaitUntil([&] { return Text(Control(kEditClassName)) == L"Old"; }));
  Click(Control(kButtonClearConfig));
  EXPECT_EQ(Answer(kRegistration, IDOK), Wide("OLD.JARを削除します"));
  EXPECT_TRUE(WaitUntil([&] { return ComboItems(Control(kCombo)).size() == 2; }));

  ClickAndWait(kButtonApp, [&] { return !IsEnabled(Control(kButtonApp)); });
  std::vector<std::string> saved = SubkeyNames(HKEY_CURRENT_USER, kJarList);
  std::sort(saved.begin(), saved.end());
  // The save writes into the entry's key as it stands: the key stored as App.jar keeps its case
  // (the registry, and so the launcher, match names without regard to case); a new key is named
  // upper-cased.
  EXPECT_EQ(saved, (std::vector<std::string>{"App.jar", "TOOL.JAR"}));
  EXPECT_EQ(TextValues(HKEY_CURRENT_USER, std::string(kJarList) + "\\TOOL.JAR"),
            (Values{{"UseClasspath", "0"}, {"Classpath", ""}, {"UsePackage", "1"}, {"PackageName", ""},
                    {"ClassName", ""}, {"UseOption", "1"}, {"Option", "--fast"}, {"UseManifest", "1"},
                    {"UseJavaOption", "0"}, {"JavaOption", ""}, {"JavaPath", ""}}));
  EXPECT_EQ(TextValues(HKEY_CURRENT_USER, std::string(kJarList) + "\\APP.JAR"),
            (Values{{"UseClasspath", "0"}, {"Classpath", ""}, {"UsePackage", "0"}, {"PackageName", ""},
                    {"ClassName", "Other"}, {"UseOption", "0"}, {"Option", ""}, {"UseManifest", "0"},
                    {"UseJavaOption", "0"}, {"JavaOption", ""}, {"JavaPath", ""}}));

  // Launches work while the window is open, and find what Apply wrote.
  const struct {
    const char* jar;
    std::string command_line;
  } launches[] = {{"C:\\apps\\tool.jar", launcher + " -jar \"C:\\apps\\tool.jar\" --fast"},
                  {"C:\\apps\\app.jar", launcher + " -cp \"C:\\apps\\app.jar\" Other"}};
  for (const auto& launch : launches) {
    sandbox_.ClearRecord();
    EXPECT_EQ(Process::StartMarbloom(launch.jar).Wait(), 0u) << launch.jar;
    EXPECT_EQ(sandbox_.WaitForRecord(), launch.command_line);
  }

  // An edit after Apply, then Cancel: the registry keeps what Apply wrote. (The removal names
  // the entry as the list shows it, not upper-cased.)
  const KeySnapshot applied = KeySnapshot::Take(HKEY_CURRENT_USER, kProgramKey);
  SelectComboItem(Control(kCombo), ItemIndex(L"App.jar"));
  EXPECT_TRUE(WaitUntil([&] { return Text(Control(kEditClassName)) == L"Other"; }));
  Click(Control(kButtonClearConfig));
  EXPECT_EQ(Answer(kRegistration, IDOK), Wide("App.jarを削除します"));
  EXPECT_TRUE(WaitUntil([&] { return IsEnabled(Control(kButtonApp)); }));
  Click(Control(kButtonCancel));
  EXPECT_EQ(WaitForExit(), 0u);
  EXPECT_TRUE(KeySnapshot::Take(HKEY_CURRENT_USER, kProgramKey) == applied);
}

TEST_F(SettingsWindowE2E, RefusedLauncherShowsTheEnvironmentPageAndWritesNothing) {
  const std::string launcher = sandbox_.InstallRecorder("jdk\\bin\\javaw.exe");
  const std::string renamed = sandbox_.InstallRecorder("jdk\\bin\\javaw.exe.bak");
  WriteProgramValue("", "PermitJDK12", "1");
  WriteProgramValue("", "JavawPath", launcher);
  WriteProgramValue("JarList\\APP.JAR", "ClassName", "Main");
  ASSERT_TRUE(Open());
  const KeySnapshot settings = KeySnapshot::Take(HKEY_CURRENT_USER, kProgramKey);
  HWND field = Control(kEditWhereJavaw);
  RECT area;
  ::GetClientRect(field, &area);
  // Below the text's line: the field's background.
  const auto background = [&] { return PixelAt(field, area.right - 3, area.bottom - 2); };

  for (const std::string& path : {sandbox_.folder() + "\\none\\javaw.exe", renamed, std::string()}) {
    SCOPED_TRACE(path);
    ShowPage(1);
    Type(kEditWhereJavaw, path);
    ShowPage(0);
    Click(Control(kButtonOK));
    EXPECT_TRUE(WaitUntil([&] { return background() == RGB(0, 128, 0); })) << std::hex << background();
    EXPECT_TRUE(IsShown(Control(kTabSheet2)));
    EXPECT_TRUE(WaitUntil([&] { return FocusedWindow(window_) == field; }));
    EXPECT_TRUE(IsRunning());
    EXPECT_TRUE(KeySnapshot::Take(HKEY_CURRENT_USER, kProgramKey) == settings);
    // The timer gives the field its colour back.
    EXPECT_TRUE(WaitUntil([&] { return background() == ::GetSysColor(COLOR_WINDOW); }))
        << std::hex << background();
  }
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ".jar"));

  // The window goes on: a launcher it accepts is saved, and OK ends it.
  Type(kEditWhereJavaw, launcher);
  Click(Control(kButtonOK));
  EXPECT_EQ(WaitForExit(), 0u);
  EXPECT_EQ(TextValues(HKEY_CURRENT_USER, kProgramKey), (Values{{"PermitJDK12", "1"}, {"JavawPath", launcher}}));
}

TEST_F(SettingsWindowE2E, UninstallAsksThenLeavesOnlyTheJarKeysBackup) {
  WriteText(HKEY_CLASSES_ROOT, ".jar", "", "jarfile");  // another program's handler
  WriteProgramValue("", "PermitJDK12", "0");
  WriteProgramValue("", "JrewPath", sandbox_.InstallRecorder("jrew.exe"));
  WriteProgramValue("JarList\\APP.JAR", "ClassName", "Main");
  ASSERT_TRUE(Open());
  EXPECT_FALSE(IsChecked(Control(kCheckRelation)));
  ShowPage(1);
  SetChecked(kCheckRelation, true);
  ClickAndWait(kButtonApp, [&] { return !IsEnabled(Control(kButtonApp)); });
  ASSERT_EQ(TextValues(HKEY_CLASSES_ROOT, ".jar"), (Values{{"", "Marbloom.jarfile"}, {"Backup", "jarfile"}}));
  ASSERT_TRUE(KeyExists(HKEY_CLASSES_ROOT, "Marbloom.jarfile\\shell\\open\\command"));
  WriteText(HKEY_CLASSES_ROOT, ".jar\\OpenWithProgids", "Other.jarfile", "");
  ASSERT_EQ(TextValues(HKEY_CLASSES_ROOT, ".jar\\OpenWithProgids"),
            (Values{{"Marbloom.jarfile", ""}, {"Other.jarfile", ""}}));

  // No is the default answer, and changes nothing.
  for (const int answer : {IDNO, IDYES}) {
    Click(Control(kButtonUninstall));
    HWND box = WaitForBox(kUninstall);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), Wide("レジストリを削除して終了します\nよろしいですか？"));
    EXPECT_EQ(MessageBoxDefaultButton(box), IDNO);
    EXPECT_FALSE(MessageBoxHasIcon(box));
    PressMessageBoxButton(box, answer);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
    if (answer == IDNO) {
      EXPECT_TRUE(IsRunning());
      EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kJarList));
    }
  }
  HWND done = WaitForBox(kUninstall);
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(MessageBoxText(done), Wide("レジストリを削除しました\nMarbloomを終了します"));
  EXPECT_EQ(::GetDlgItem(done, IDCANCEL), nullptr);  // OK alone
  PressMessageBoxButton(done, IDOK);
  EXPECT_EQ(WaitForExit(), 0u);

  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kProgramKey));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Ostrivel"));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "Marbloom.jarfile"));
  EXPECT_EQ(TextValues(HKEY_CLASSES_ROOT, ".jar"), (Values{{"Backup", "jarfile"}}));
  EXPECT_EQ(TextValues(HKEY_CLASSES_ROOT, ".jar\\OpenWithProgids"), (Values{{"Other.jarfile", ""}}));
}

// Windows opens JAR files with the user's own choice of default app (UserChoice) whatever
// HKEY_CLASSES_ROOT says: OK with the box on says so when that choice is another program, asking
// whether to open Windows's page where it is changed, and leaves the choice alone. Wine has
// nothing that opens that page, so Yes is followed by words that say where it is.
TEST_F(SettingsWindowE2E, OKWithTheBoxOnAsksToOpenDefaultAppsWhenTheUsersDefaultAppIsAnotherProgram) {
  const std::string launcher = sandbox_.InstallRecorder("jrew.exe");
  const struct {
    const char* choice;
    int answer;  // 0: no question
  } cases[] = {{"jarfile", IDNO}, {"jarfile", IDYES}, {"marbloom.JARFILE", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.choice) + " " + std::to_string(c.answer));
    ClearProgramSettings();
    DeleteKeyTree(HKEY_CLASSES_ROOT, ".jar");
    WriteProgramValue("", "PermitJDK12", "0");
    WriteProgramValue("", "JrewPath", launcher);
    WriteText(HKEY_CURRENT_USER, kUserChoice, "ProgId", c.choice);
    ASSERT_TRUE(Open());
    ShowPage(1);
    SetChecked(kCheckRelation, true);
    Click(Control(kButtonOK));
    if (c.answer) {
      HWND box = marbloom_->WaitForWindow(L"Marbloom", L"#32770");
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(MessageBoxText(box),
                Wide("Windows の既定のアプリの設定により、JAR ファイルは別のアプリで開かれます。\n"
                     "Marbloom で開くには、Windows の既定のアプリの設定で「.jar」の既定のアプリを Marbloom に"
                     "変更してください。\n\n既定のアプリの設定を開きますか？"));
      EXPECT_TRUE(MessageBoxHasIcon(box));
      EXPECT_EQ(MessageBoxDefaultButton(box), IDYES);
      PressMessageBoxButton(box, c.answer);
      EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
    }
    if (c.answer == IDYES) {
      HWND words = marbloom_->WaitForWindow(L"Marbloom", L"#32770");
      ASSERT_NE(words, nullptr);
      EXPECT_EQ(MessageBoxText(words), Wide(kNoSettingsPage));
      PressMessageBoxButton(words, IDOK);
    }
    EXPECT_EQ(WaitForExit(), 0u);
    EXPECT_EQ(TextValues(HKEY_CLASSES_ROOT, ".jar"), (Values{{"", "Marbloom.jarfile"}, {"Backup", ""}}));
    EXPECT_EQ(TextValues(HKEY_CURRENT_USER, kUserChoice), (Values{{"ProgId", c.choice}}));
  }
}

// Windows 10 and 11 list a program in Default apps when it registers as an application. Under
// Wine a save writes the machine-wide half, so the registration goes to HKEY_LOCAL_MACHINE; the
// box turned off takes it away, with a per-user .jar that an earlier save left holding nothing
// but Backup (it would hide the machine-wide handler from this user); uninstall takes it away
// again.
TEST_F(SettingsWindowE2E, TheRegisteredApplicationComesWithTheAssociationAndGoesWithIt) {
  const std::string launcher = sandbox_.InstallRecorder("jrew.exe");
  const std::string program = MarbloomPath();
  const char kRegistered[] = "Software\\RegisteredApplications";
  const char kCapabilities[] = "Software\\Ostrivel\\Marbloom\\Capabilities";
  const auto associate = [&] {
    ASSERT_TRUE(Open());
    ShowPage(1);
    SetChecked(kCheckRelation, true);
    ClickAndWait(kButtonApp, [&] { return !IsEnabled(Control(kButtonApp)); });
  };
  WriteText(HKEY_CLASSES_ROOT, ".jar", "", "jarfile");  // the Java installer's handler
  WriteProgramValue("", "PermitJDK12", "0");
  WriteProgramValue("", "JrewPath", launcher);
  associate();
  EXPECT_EQ(TextValues(HKEY_LOCAL_MACHINE, kRegistered).value_or(Values{})["Marbloom"],
            "Software\\Ostrivel\\Marbloom\\Capabilities");
  EXPECT_EQ(TextValues(HKEY_LOCAL_MACHINE, kCapabilities),
            (Values{{"ApplicationName", "Marbloom"},
                    {"ApplicationDescription", win32::AnsiFromWide(Wide("JARファイルを、登録したとおりにJavaで起動します"))},
                    {"ApplicationIcon", "\"" + program + "\",0"}}));
  EXPECT_EQ(TextValues(HKEY_LOCAL_MACHINE, std::string(kCapabilities) + "\\FileAssociations"),
            (Values{{".jar", "Marbloom.jarfile"}}));
  EXPECT_FALSE(TextValues(HKEY_CURRENT_USER, kRegistered).value_or(Values{}).count("Marbloom"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kCapabilities));
  // The page says what opens JAR files now, as the shell answers.
  EXPECT_EQ(Text(Control(kLabelDefaultApp)), Wide("現在、JARファイルは\nMarbloomで開かれます"));

  WriteText(HKEY_CURRENT_USER, kUserJarKey, "Backup", "jarfile");
  WriteText(HKEY_CURRENT_USER, std::string(kUserJarKey) + "\\OpenWithProgids", "Marbloom.jarfile", "");
  SetChecked(kCheckRelation, false);
  Click(Control(kButtonOK));
  ASSERT_EQ(WaitForExit(), 0u);
  EXPECT_FALSE(TextValues(HKEY_LOCAL_MACHINE, kRegistered).value_or(Values{}).count("Marbloom"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kVendorKey));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kUserJarKey));
  EXPECT_EQ(TextValues(HKEY_CLASSES_ROOT, ".jar"), (Values{{"Backup", "jarfile"}}));

  associate();
  ASSERT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kCapabilities));
  Click(Control(kButtonUninstall));
  Answer(kUninstall, IDYES);
  HWND done = WaitForBox(kUninstall);
  ASSERT_NE(done, nullptr);
  PressMessageBoxButton(done, IDOK);
  EXPECT_EQ(WaitForExit(), 0u);
  EXPECT_FALSE(TextValues(HKEY_LOCAL_MACHINE, kRegistered).value_or(Values{}).count("Marbloom"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kVendorKey));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kProgramKey));
  EXPECT_EQ(TextValues(HKEY_CLASSES_ROOT, ".jar"), (Values{{"Backup", "jarfile"}}));
}

// The environment page says what opens JAR files now, in the shell's own words and the user's
// choice keys, each time the page is shown; the button would open Windows's Default apps page,
// which Wine lacks, so it says where the page is.
TEST_F(SettingsWindowE2E, TheEnvironmentPageTellsWhatOpensJarFilesAndWhereToChangeIt) {
  WriteProgramValue("", "PermitJDK12", "0");
  ASSERT_TRUE(Open());
  const struct {
    const char* handler;  // of HKEY_CLASSES_ROOT\.jar; nullptr: none
    const char* choice;   // UserChoice; nullptr: none
    const char* shown;
  } cases[] = {
      {nullptr, nullptr, "現在、JARファイルを\n開くアプリはありません"},
      {"Marbloom.jarfile", nullptr, "現在、JARファイルは\nMarbloomで開かれます"},
      {"jarfile", nullptr, "現在、JARファイルは\n別のアプリで開かれます"},
      {"Marbloom.jarfile", "jarfile", "現在、JARファイルは\n別のアプリで開かれます"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    DeleteKeyTree(HKEY_CLASSES_ROOT, ".jar");
    DeleteKeyTree(HKEY_CURRENT_USER, kUserChoice);
    if (c.handler) WriteText(HKEY_CLASSES_ROOT, ".jar", "", c.handler);
    if (c.choice) WriteText(HKEY_CURRENT_USER, kUserChoice, "ProgId", c.choice);
    ShowPage(0);
    ShowPage(1);
    EXPECT_EQ(Text(Control(kLabelDefaultApp)), Wide(c.shown));
    // Each text fits beside the uninstall button and above its own button, in the window's font.
    RECT label, button, uninstall;
    ::GetWindowRect(Control(kLabelDefaultApp), &label);
    ::GetWindowRect(Control(kButtonDefaultApps), &button);
    ::GetWindowRect(Control(kButtonUninstall), &uninstall);
    EXPECT_LT(label.right, uninstall.left);
    EXPECT_LE(label.bottom, button.top);
  }
  Click(Control(kButtonDefaultApps));
  EXPECT_EQ(Answer("Marbloom", IDOK), Wide(kNoSettingsPage));
  EXPECT_TRUE(IsRunning());
  Click(Control(kButtonCancel));
  EXPECT_EQ(WaitForExit(), 0u);
}

}  // namespace
}  // namespace marbloom::e2e
