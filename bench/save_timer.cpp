// Times one save of the settings with 1,000 registered JARs on the real registry under Wine:
// TForm1::SaveSettings (the window's own save, which writes the runtime, then JarList anew)
// against a bare loop that deletes JarList and writes the same 11,000 values with
// RegSetValueExA. The two alternate, in turned order every other round. Prints both medians in
// milliseconds and the median of the per-round ratios.
//
//   save_timer.exe <rounds>
#include <windows.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_figures.h"
#include "platform/registry.h"
#include "platform/ui/services.h"
#include "platform/win32/win32_code_page.h"
#include "platform/win32/win32_registry.h"
#include "settings/registry_layout.h"
#include "tests/fixtures/many_jars.h"
#include "window/Unit1.h"

namespace {

using namespace marbloom;

const char kLauncher[] = "C:\\bench-save\\jrew.exe";

// No box, dialog or help is expected while saving; the launcher is taken to exist; the shell is
// not told; the environment names no Java.
struct QuietUi final : ui::MessageBoxes, ui::FileDialogs, ui::ModalForms, ui::FileProbe, ui::ApplicationControl,
                       ShellNotifications, EnvironmentVariables, FileReader {
  int Show(const UiText&, const UiText&, unsigned) override { std::abort(); }
  bool RunOpen(const ui::OpenFileRequest&, std::vector<std::string>*) override { std::abort(); }
  int ShowModal(ui::TForm&) override { std::abort(); }
  bool OpensForReading(const std::string&) override { return true; }
  void Terminate() override {}
  void ShowException(const Exception& error) override {
    std::fprintf(stderr, "error: %s\n", error.what());
    std::exit(1);
  }
  void ShowHelp(int) override {}
  void AssociationsChanged() override {}
  std::optional<std::string> Get(const std::string&) override { return std::nullopt; }
  std::optional<uint64_t> Size(const std::string&) override { return std::nullopt; }
  std::optional<std::string> Read(const std::string&, uint64_t, size_t) override { return std::nullopt; }
};

// The floor: delete JarList, then create each entry and set its values.
void BareSave() {
  ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Ostrivel\\Marbloom\\JarList");
  for (int i = 0; i < testing::kManyJars; ++i) {
    HKEY key;
    const std::string path = "Software\\Ostrivel\\Marbloom\\JarList\\" + testing::ManyJarsName(i);
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                          &key, nullptr)) {
      std::exit(1);
    }
    const auto values = testing::ManyJarsValues(i);
    for (size_t v = 0; v < values.size(); ++v) {
      ::RegSetValueExA(key, settings::kJarEntryValues[v].name, 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(values[v].c_str()),
                       static_cast<DWORD>(values[v].size() + 1));
    }
    ::RegCloseKey(key);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
  win32::Win32Registry registry;
  testing::WriteManyJars(registry, kLauncher);
  QuietUi ui;
  TForm1 form(TForm1Environment{{ui, ui, ui, ui}, registry, win32::SystemCodePage(), ui,
                                [] { return std::string("C:\\bench-save\\Marbloom.exe"); }, ui, ui, ui});
  if (form.ComboBoxJarFile.ItemCount() != testing::kManyJars) {
    std::fprintf(stderr, "loaded %d JARs\n", form.ComboBoxJarFile.ItemCount());
    return 1;
  }
  // The window's save first, the bare loop second, as bench_print_figures has them.
  std::vector<double> times(static_cast<size_t>(2 * rounds));
  for (int round = 0; round < rounds; ++round) {
    for (int turn = 0; turn < 2; ++turn) {
      const int which = bench_turn(round, turn, 2);
      const double start = bench_now_ms();
      if (which == 0) {
        if (!form.SaveSettings()) return 1;
      } else {
        BareSave();
      }
      times[static_cast<size_t>(which * rounds + round)] = bench_now_ms() - start;
    }
  }
  bench_print_figures(times.data(), rounds, 2);
  TRegistry(registry).DeleteKey("\\Software\\Ostrivel\\Marbloom");
  return 0;
}
