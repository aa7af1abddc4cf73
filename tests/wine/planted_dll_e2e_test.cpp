// A DLL planted beside Marbloom.exe, or in the folder it is started in, never runs in it: the
// program is unpacked anywhere, most often into a downloads folder, where a web page can leave a
// file of any name. Each DLL the program loads by name after its start, and each one those pull
// in, is planted as a marker (tests/tools/planted_marker.c: a DLL that writes a file when it is
// loaded) in both folders while the real Marbloom.exe launches a JAR, opens its window, shows
// help, a message box and a file dialog, and saves with the association; no marker may run.
//
// Run by tests/wine/planted_dll_test.sh, which names the DLLs (MARBLOOM_PLANTED_DLLS), makes the
// help file that goes beside the program (MARBLOOM_HELP_FILE) and tells Wine to prefer a DLL
// found beside a program over its own for each of those names (WINEDLLOVERRIDES=<names>=n,b),
// as Windows does for every DLL that is not a KnownDLL. Each
// marker is first shown to be live: a program beside it that leaves its DLL search as the system
// starts it runs every one.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "automation/settings_window_ids.h"
#include "platform/win32/wide_text.h"
#include "tests/wine/settings_window_fixture.h"

namespace marbloom::e2e {
namespace {

// The DLL names, separated by ';', as the script gives them.
std::vector<std::string> PlantedNames() {
  char names[8192] = "";
  const DWORD length = ::GetEnvironmentVariableA("MARBLOOM_PLANTED_DLLS", names, sizeof names);
  std::vector<std::string> split;
  if (length == 0 || length >= sizeof names) return split;
  std::string name;
  for (const char* c = names;; ++c) {
    if (*c != ';' && *c != '\0') {
      name += *c;
      continue;
    }
    if (!name.empty()) split.push_back(name);
    name.clear();
    if (*c == '\0') return split;
  }
}

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ";") + name;
  return joined;
}

// An environment variable of this process, inherited by what it starts, for the life of the
// object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    ::SetEnvironmentVariableA(name, value.c_str());
  }
  ~ScopedVariable() { ::SetEnvironmentVariableA(name_, nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
};

std::vector<HWND> VisibleTopLevelWindows() {
  std::vector<HWND> windows;
  ::EnumWindows(
      [](HWND window, LPARAM found) {
        if (::IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  ::GetClassNameW(window, name, 256);
  return name;
}

class PlantedDllTest : public SettingsWindowTest {
 protected:
  static constexpr char kProgramFolder[] = "Downloads";
  static constexpr char kCurrentFolder[] = "current";

  void SetUp() override {
    SettingsWindowTest::SetUp();
    ASSERT_FALSE(names_.empty()) << "no MARBLOOM_PLANTED_DLLS: run tests/wine/planted_dll_test.sh";
    Install("Marbloom.exe", kProgramFolder);
    Install("dll_search_probe.exe", kProgramFolder);
    // The help file, when the script made one: F1 then opens it with HTML Help.
    char help[MAX_PATH] = "";
    const DWORD length = ::GetEnvironmentVariableA("MARBLOOM_HELP_FILE", help, sizeof help);
    if (length > 0 && length < sizeof help) {
      const std::optional<std::string> bytes = ReadWholeFile(win32::WideFromAnsi(help));
      ASSERT_TRUE(bytes.has_value()) << help;
      sandbox_.PutFile(std::string(kProgramFolder) + "\\Marbloom.chm", *bytes);
    }
    for (const std::string& name : names_) {
      Plant(kProgramFolder, name);
      Plant(kCurrentFolder, name);
    }
  }

  std::string Path(const std::string& folder) const { return sandbox_.folder() + "\\" + folder; }
  // Copies a file of the build folder into a folder of the sandbox, as `name`; returns its path.
  std::string Install(const std::string& file, const std::string& folder, const std::string& name = "") const {
    const std::optional<std::string> bytes = ReadWholeFile(win32::WideFromAnsi(BuildFolder() + "\\" + file));
    EXPECT_TRUE(bytes.has_value()) << file;
    return sandbox_.PutFile(folder + "\\" + (name.empty() ? file : name), bytes.value_or(""));
  }
  void Plant(const std::string& folder, const std::string& name) const { Install("planted_marker.dll", folder, name); }
  bool HasRun(const std::string& folder, const std::string& name) const {
    return ::GetFileAttributesA((Path(folder) + "\\" + name + ".loaded").c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  // The markers that ran in `folder`, each with the programs it ran in.
  std::vector<std::string> Ran(const std::string& folder) const {
    std::vector<std::string> ran;
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((Path(folder) + "\\*.loaded").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return ran;
    do {
      const std::string marker = Path(folder) + "\\" + found.cFileName;
      const std::string bytes = ReadWholeFile(win32::WideFromAnsi(marker)).value_or("");
      const std::wstring programs(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
      ran.push_back(marker + " <- " + win32::AnsiFromWide(programs));
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return ran;
  }
  void ForgetRuns(const std::string& folder) const {
    for (const std::string& name : names_) ::DeleteFileA((Path(folder) + "\\" + name + ".loaded").c_str());
  }

  // Starts a program of the program folder in a folder of the sandbox, as the shell starts the
  // program that opens a document in the document's folder.
  Process Start(const std::string& program, const std::string& arguments,
                const std::string& current_folder = kCurrentFolder) const {
    char before[MAX_PATH];
    ::GetCurrentDirectoryA(MAX_PATH, before);
    ::SetCurrentDirectoryA(Path(current_folder).c_str());
    Process process = Process::StartAt(Path(kProgramFolder) + "\\" + program, arguments);
    ::SetCurrentDirectoryA(before);
    return process;
  }

  // PROBE.JAR registered, complete, for runtime 1.1 with this launcher.
  static void RegisterProbeJar(const std::string& launcher) {
    WriteProgramValue("", "PermitJDK12", "0");
    WriteProgramValue("", "JrewPath", launcher);
    for (const char* flag : {"UseClasspath", "UsePackage", "UseOption"}) {
      WriteProgramValue("JarList\\PROBE.JAR", flag, "0");
    }
    WriteProgramValue("JarList\\PROBE.JAR", "ClassName", "Probe");
  }

  // Help opens the system's help viewer, or its box saying that the help file is missing (Wine's
  // WinHelp viewer shows one from its own process and holds the program's window until it is
  // answered). Whatever help opened is closed again.
  void PressF1AndCloseWhatHelpOpens() const {
    const std::vector<HWND> before = VisibleTopLevelWindows();
    PostKey(Control(kCombo), VK_F1);
    std::vector<HWND> opened;
    WaitUntil([&] {
      for (HWND window : VisibleTopLevelWindows()) {
        if (std::find(before.begin(), before.end(), window) == before.end()) opened.push_back(window);
      }
      return !opened.empty();
    });
    for (HWND window : opened) {
      if (ClassOf(window) == L"#32770") {
        PressMessageBoxButton(window, IDOK);
      } else {
        ::PostMessageW(window, WM_CLOSE, 0, 0);
      }
    }
    Settle(window_);
  }

  // The window as a user goes through it: help, a message box, a file dialog, then OK with the
  // association on. Stops at the first step that fails.
  void UseTheWindow() {
    ASSERT_TRUE(OpenWindow(Start("Marbloom.exe", "")));
    PressF1AndCloseWhatHelpOpens();
    ShowPage(1);
    Click(Control(kButtonUninstall));
    Answer("アンインストール", IDNO);
    Click(Control(kButtonRefJrew));
    HWND dialog = marbloom_->WaitForWindowOfClass(L"#32770");
    ASSERT_NE(dialog, nullptr) << "no file dialog";
    PressMessageBoxButton(dialog, IDCANCEL);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }));
    Settle(window_);
    SetChecked(kCheckRelation, true);
    Click(Control(kButtonOK));
    ASSERT_EQ(WaitForExit(), 0u);
    EXPECT_EQ(TextValues(HKEY_CLASSES_ROOT, "Marbloom.jarfile\\shell\\open\\command"),
              (std::map<std::string, std::string>{{"", "\"" + Path(kProgramFolder) + "\\Marbloom.exe\" \"%1\""}}));
  }

  const std::vector<std::string> names_ = PlantedNames();
};

TEST_F(PlantedDllTest, NoPlantedDllRunsInMarbloomOnAnyOfItsPaths) {
  {
    const ScopedVariable load("MARBLOOM_PROBE_LOAD", Joined(names_));
    ASSERT_EQ(Start("dll_search_probe.exe", "").Wait(), 0u);
  }
  for (const std::string& name : names_) {
    EXPECT_TRUE(HasRun(kProgramFolder, name))
        << "the copy planted as " << name << " did not run in a plain program beside it: Wine was not "
        << "told to prefer it, or the program had mapped that DLL before its own first line";
  }
  ForgetRuns(kProgramFolder);
  ASSERT_EQ(Ran(kProgramFolder), std::vector<std::string>{});

  const std::string launcher = sandbox_.InstallRecorder("java\\jrew.exe");
  RegisterProbeJar(launcher);
  const std::string jar = Path(kCurrentFolder) + "\\probe.jar";
  EXPECT_EQ(Start("Marbloom.exe", "\"" + jar + "\"").Wait(), 0u);
  EXPECT_EQ(sandbox_.WaitForRecord(), launcher + " -cp \"" + jar + "\" Probe");
  UseTheWindow();
  marbloom_.reset();  // ends the program if a step failed, so that all it loaded shows

  EXPECT_EQ(Ran(kProgramFolder), std::vector<std::string>{});
  EXPECT_EQ(Ran(kCurrentFolder), std::vector<std::string>{});
}

// The GUI libraries are mapped at their first call by the C run-time's delay-load helper, which
// loads them with LoadLibraryA: with the search restricted first, as Marbloom does, that finds
// the system's user32; without, the copy beside the program. (The copy has no functions, so the
// probe's call is answered by the helper's failure hook: exit status 3.)
TEST_F(PlantedDllTest, TheDelayLoadHelperFollowsTheRestrictedSearch) {
  ASSERT_NE(std::find(names_.begin(), names_.end(), "user32.dll"), names_.end());
  const struct {
    const char* arguments;
    bool planted_runs;
    DWORD exit_status;
  } cases[] = {
      {"--delayed", true, 3},
      {"--system32-only --delayed", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    ForgetRuns(kProgramFolder);
    EXPECT_EQ(Start("dll_search_probe.exe", c.arguments).Wait(), c.exit_status);
    EXPECT_EQ(HasRun(kProgramFolder, "user32.dll"), c.planted_runs);
  }
}

// A Java program may ship a native library beside its JAR. The Java process starts in the
// JAR's folder (as the shell started Marbloom there) and finds such a library by the search the
// system starts every process with: the restriction Marbloom puts on its own search does not
// reach it.
TEST_F(PlantedDllTest, TheJavaProcessStillFindsALibraryBesideTheJar) {
  const std::string java = Install("dll_search_probe.exe", "java", "jrew.exe");
  Plant("apps", "jnistub.dll");  // a name no system has
  RegisterProbeJar(java);
  const ScopedVariable load("MARBLOOM_PROBE_LOAD", "jnistub.dll");
  EXPECT_EQ(Start("Marbloom.exe", "\"" + Path("apps") + "\\probe.jar\"", "apps").Wait(), 0u);
  EXPECT_TRUE(WaitUntil([&] { return HasRun("apps", "jnistub.dll"); }));
  EXPECT_EQ(Ran("apps"), std::vector<std::string>{Path("apps") + "\\jnistub.dll.loaded <- " + java + "\n"});
}

}  // namespace
}  // namespace marbloom::e2e
