// Launches while the settings window saves: fifty launches of registered JARs started together,
// again and again, while the real window saves a list of 1,000 JARs with Apply in a loop. Before
// each save a hundred other entries are changed behind the window's back, so that every save
// rewrites them while the launches read. A save rewrites only what changed, so every launch of
// an unchanged JAR must end with exactly its command line, never on the settings-window path
// (refused with -1, since a window is open); none may crash or hang, and the list must be
// complete at the end.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "automation/settings_window_ids.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_registry.h"
#include "settings/registry_layout.h"
#include "tests/fixtures/many_jars.h"
#include "tests/wine/e2e_support.h"

namespace marbloom::e2e {
namespace {

constexpr int kLaunchesAtOnce = 50;
constexpr int kRounds = 4;
constexpr DWORD kRefused = static_cast<DWORD>(-1);
constexpr int kChangedPerSave = 100;

std::string Numbered(const char* format, int number) {
  char text[128];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

// The JAR that launch k of a round opens.
int LaunchedJar(int round, int k) { return (round * kLaunchesAtOnce + k * 19) % testing::kManyJars; }

// Changes the class and the arguments of entries that no launch of `round` opens, behind the
// window's back: the next save rewrites them.
void ChangeOtherEntries(int round, int save) {
  std::vector<bool> launched(testing::kManyJars);
  for (int k = 0; k < kLaunchesAtOnce; ++k) launched[static_cast<size_t>(LaunchedJar(round, k))] = true;
  win32::Win32Registry registry;
  TRegistry reg(registry);
  int changed = 0;
  for (int i = (save * 37) % testing::kManyJars; changed < kChangedPerSave; i = (i + 7) % testing::kManyJars) {
    if (launched[static_cast<size_t>(i)]) continue;
    ASSERT_TRUE(reg.OpenKey(std::string(settings::kJarListKey) + "\\" + testing::ManyJarsName(i), false));
    reg.WriteString(settings::kClassName, Numbered("Changed%d", save));
    reg.WriteString(settings::kOption, "-changed");
    ++changed;
  }
}

// This process's environment with MARBLOOM_RECORD set to `record`, as a block for
// CreateProcess: each launch's recorder writes to a file of its own.
std::vector<wchar_t> EnvironmentWithRecord(const std::string& record) {
  std::vector<wchar_t> block;
  wchar_t* strings = ::GetEnvironmentStringsW();
  for (const wchar_t* entry = strings; *entry; entry += std::wcslen(entry) + 1) {
    if (_wcsnicmp(entry, L"MARBLOOM_RECORD=", 16) == 0) continue;
    block.insert(block.end(), entry, entry + std::wcslen(entry) + 1);
  }
  ::FreeEnvironmentStringsW(strings);
  const std::wstring own = L"MARBLOOM_RECORD=" + std::wstring(record.begin(), record.end());
  block.insert(block.end(), own.begin(), own.end());
  block.push_back(L'\0');
  block.push_back(L'\0');
  return block;
}

struct Launch {
  HANDLE process = nullptr;
  std::string record;
  std::string expected;
};

// Starts all launches suspended, then lets them go together.
std::vector<Launch> StartLaunches(const Sandbox& sandbox, const std::string& launcher, int round) {
  std::vector<Launch> launches;
  std::vector<HANDLE> threads;
  for (int k = 0; k < kLaunchesAtOnce; ++k) {
    const int jar = LaunchedJar(round, k);
    Launch launch;
    launch.record = sandbox.folder() + Numbered("\\record-%d", round) + Numbered("-%02d.txt", k);
    // The class form of the command line, from the entry's classpath, package, class and
    // arguments.
    const testing::ManyJarsEntry entry = testing::ManyJarsValues(jar);
    launch.expected = launcher + Numbered(" -cp \"C:\\apps\\APP%04d.jar;", jar) + entry[1] + "\"  " + entry[3] + "." +
                      entry[4] + " " + entry[6];
    std::string line = "\"" + MarbloomPath() + "\"" + Numbered(" C:\\apps\\APP%04d.jar", jar);
    std::vector<wchar_t> environment = EnvironmentWithRecord(launch.record);  // ASCII paths
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // Wine now and then answers a burst of suspended creations with ERROR_INTERNAL_ERROR; that
    // is the test's own start failing, not the program, so it tries again a few times.
    bool created = false;
    for (int attempt = 0; attempt < 5 && !created; ++attempt) {
      if (attempt > 0) ::Sleep(50);
      created = ::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE,
                                 CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT, environment.data(),
                                 nullptr, &startup, &info);
    }
    if (!created) {
      ADD_FAILURE() << "cannot start a launch: error " << ::GetLastError();
      continue;
    }
    launch.process = info.hProcess;
    threads.push_back(info.hThread);
    launches.push_back(std::move(launch));
  }
  for (HANDLE thread : threads) {
    ::ResumeThread(thread);
    ::CloseHandle(thread);
  }
  return launches;
}

TEST(ConcurrencyE2E, LaunchesWhileTheWindowSavesAThousandJars) {
  ClearProgramSettings();
  // The saves below toggle the .jar association; both keys are put back as they were.
  const KeySnapshot jar_key = KeySnapshot::Take(HKEY_CLASSES_ROOT, ".jar");
  const KeySnapshot prog_id = KeySnapshot::Take(HKEY_CLASSES_ROOT, "Marbloom.jarfile");
  Sandbox sandbox("concurrency");
  const std::string launcher = sandbox.InstallRecorder("jrew.exe");
  win32::Win32Registry registry;
  ASSERT_NO_THROW(testing::WriteManyJars(registry, launcher));

  Process window_process = Process::StartMarbloom("");
  const HWND window = window_process.WaitForWindow(L"Marbloom");
  ASSERT_NE(window, nullptr);
  const HWND relation = FindControl(window, kCheckRelation);  // marks the window modified
  const HWND apply = FindControl(window, kButtonApp);
  ASSERT_TRUE(relation && apply);

  const DWORD started = ::GetTickCount();
  int saves = 0;
  int started_launches = 0;
  std::array<int, 4> outcomes{};  // command line, refused window, crashed, hung
  int round = 0;
  const auto start_save = [&] {
    ChangeOtherEntries(round, saves);
    Click(relation);
    EXPECT_TRUE(WaitUntil([&] { return IsEnabled(apply); }, 10000));
    Click(apply);
  };
  const auto wait_for_save = [&] {
    EXPECT_TRUE(WaitUntil([&] { return !IsEnabled(apply); }, 30000)) << "a save did not end";
    ++saves;
  };
  for (; round < kRounds; ++round) {
    // The launches start while a save is under way, and the window saves again and again
    // until every one of them has ended.
    start_save();
    std::vector<Launch> launches = StartLaunches(sandbox, launcher, round);
    started_launches += static_cast<int>(launches.size());
    std::vector<HANDLE> handles;
    for (const Launch& launch : launches) handles.push_back(launch.process);
    wait_for_save();
    const DWORD round_start = ::GetTickCount();
    while (::WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), TRUE, 0) == WAIT_TIMEOUT &&
           ::GetTickCount() - round_start < 60000) {
      start_save();
      wait_for_save();
    }
    for (const Launch& launch : launches) {
      DWORD status = 0;
      if (::WaitForSingleObject(launch.process, 1000) != WAIT_OBJECT_0) {
        ++outcomes[3];
        ADD_FAILURE() << "a launch did not end; its windows: " << win32::AnsiFromWide(WindowsOfProcess(launch.process));
        ::TerminateProcess(launch.process, 99);
      } else if (::GetExitCodeProcess(launch.process, &status), status >= 0xC0000000u && status != kRefused) {
        ++outcomes[2];
      } else if (status == kRefused) {
        ++outcomes[1];
      } else {
        EXPECT_EQ(status, 0u);
        std::optional<std::string> record;
        const std::wstring record_file = win32::WideFromAnsi(launch.record);
        WaitUntil([&] { return (record = ReadWholeFile(record_file)).has_value(); }, 10000);
        EXPECT_EQ(record, launch.expected);
        ++outcomes[0];
      }
      ::CloseHandle(launch.process);
    }
  }
  const DWORD elapsed = ::GetTickCount() - started;

  PostMessageW(FindControl(window, kButtonCancel), BM_CLICK, 0, 0);  // the last save stands
  EXPECT_EQ(window_process.Wait(), 0u);
  EXPECT_EQ(outcomes[2], 0) << "crashed launches";
  EXPECT_EQ(outcomes[3], 0) << "hung launches";
  EXPECT_EQ(outcomes[1], 0) << "launches of unchanged JARs that found their entry incomplete";
  EXPECT_EQ(outcomes[0] + outcomes[1], started_launches);
  EXPECT_GT(saves, 0);
  EXPECT_EQ(testing::CompleteManyJars(registry), testing::kManyJars);
  std::printf("[ figures  ] %d launches in %d rounds of %d, %d saves of %d JARs (%d changed behind the window "
              "before each), %.1f s: %d command lines, %d on the window path (refused), %d crashed, %d hung\n",
              started_launches, kRounds, kLaunchesAtOnce, saves, testing::kManyJars, kChangedPerSave,
              elapsed / 1000.0, outcomes[0], outcomes[1], outcomes[2], outcomes[3]);

  jar_key.Restore();
  prog_id.Restore();
  ClearProgramSettings();
}

}  // namespace
}  // namespace marbloom::e2e
