// Times one save of the settings with 1,000 registered JARs on the real registry under Wine:
// TForm1::SaveSettings (the window's own save, which writes the runtime, then JarList anew)
// against a bare loop that deletes JarList and writes the same 8,000 values with
// RegSetValueExA. The two alternate, in turned order every other round. Prints both medians in
// milliseconds and the median of the per-round ratios.
//
//   save_timer.exe <rounds>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/ui/services.h"
#include "platform/win32/win32_code_page.h"
#include "platform/win32/win32_registry.h"
#include "window/Unit1.h"

namespace {

using namespace marbloom;

constexpr int kJars = 1000;
const char kLauncher[] = "C:\\bench-save\\jrew.exe";

std::string Numbered(const char* format, int number) {
  char text[128];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

// No box, dialog or help is expected while saving; the launcher is taken to exist; the shell is
// not told; the environment names no Java.
struct QuietUi final : ui::MessageBoxes, ui::FileDialogs, ui::FileProbe, ui::ApplicationControl,
                       ShellNotifications, EnvironmentVariables {
  int Show(const UiText&, const UiText&, unsigned) override { std::abort(); }
  bool RunOpen(const ui::OpenFileRequest&, std::vector<std::string>*) override { std::abort(); }
  bool OpensForReading(const std::string&) override { return true; }
  void Terminate() override {}
  void ShowException(const Exception& error) override {
    std::fprintf(stderr, "error: %s\n", error.what());
    std::exit(1);
  }
  void ShowHelp(int) override {}
  void AssociationsChanged() override {}
  std::optional<std::string> Get(const std::string&) override { return std::nullopt; }
};

void WriteJarList() {
  win32::Win32Registry registry;
  TRegistry reg(registry);
  reg.DeleteKey("\\Software\\Ostrivel\\Marbloom");
  reg.OpenKey("\\Software\\Ostrivel\\Marbloom", true);
  reg.WriteString("PermitJDK12", "0");
  reg.WriteString("JrewPath", kLauncher);
  for (int i = 0; i < kJars; ++i) {
    reg.OpenKey(Numbered("\\Software\\Ostrivel\\Marbloom\\JarList\\APP%04d.JAR", i), true);
    reg.WriteString("UseClasspath", "1");
    reg.WriteString("Classpath", Numbered("C:\\lib\\lib%04d.jar", i));
    reg.WriteString("UsePackage", "1");
    reg.WriteString("PackageName", Numbered("com.example.app%04d", i));
    reg.WriteString("ClassName", "Main");
    reg.WriteString("UseOption", "1");
    reg.WriteString("Option", Numbered("-v %04d", i));
    reg.WriteString("UseManifest", "0");
  }
}

// The floor: delete JarList, then create each entry and set its eight values.
void BareSave() {
  ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Ostrivel\\Marbloom\\JarList");
  static const char* const kNames[8] = {"UseClasspath", "Classpath", "UsePackage", "PackageName",
                                        "ClassName", "UseOption", "Option", "UseManifest"};
  for (int i = 0; i < kJars; ++i) {
    HKEY key;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, Numbered("Software\\Ostrivel\\Marbloom\\JarList\\APP%04d.JAR", i).c_str(), 0,
                          nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr)) {
      std::exit(1);
    }
    const std::string values[8] = {"1", Numbered("C:\\lib\\lib%04d.jar", i), "1", Numbered("com.example.app%04d", i),
                                   "Main", "1", Numbered("-v %04d", i), "0"};
    for (int v = 0; v < 8; ++v) {
      ::RegSetValueExA(key, kNames[v], 0, REG_SZ, reinterpret_cast<const BYTE*>(values[v].c_str()),
                       static_cast<DWORD>(values[v].size() + 1));
    }
    ::RegCloseKey(key);
  }
}

double Now() {
  LARGE_INTEGER frequency, counter;
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
  WriteJarList();
  QuietUi ui;
  win32::Win32Registry registry;
  TForm1 form(TForm1Environment{{ui, ui, ui}, registry, win32::SystemCodePage(), ui,
                                [] { return std::string("C:\\bench-save\\Marbloom.exe"); }, ui, ui});
  if (form.ComboBoxJarFile.ItemCount() != kJars) {
    std::fprintf(stderr, "loaded %d JARs\n", form.ComboBoxJarFile.ItemCount());
    return 1;
  }
  std::vector<double> window, bare, ratios;
  for (int round = 0; round < rounds; ++round) {
    double times[2];
    for (int turn = 0; turn < 2; ++turn) {
      const int which = round % 2 ? 1 - turn : turn;
      const double start = Now();
      if (which == 0) {
        if (!form.SaveSettings()) return 1;
      } else {
        BareSave();
      }
      times[which] = Now() - start;
    }
    window.push_back(times[0]);
    bare.push_back(times[1]);
    ratios.push_back(times[0] / times[1]);
  }
  std::printf("%.2f\n%.2f\n%.3f\n", Median(window), Median(bare), Median(ratios));
  TRegistry(registry).DeleteKey("\\Software\\Ostrivel\\Marbloom");
  return 0;
}
