// Times one save of the settings with 1,000 registered JARs on the real registry under Wine:
// TForm1::SaveSettings (the window's own save: the runtime, then JarList brought to the table in
// place, then the association) against a bare loop that does the same in-place work on JarList
// with the registry functions alone. Before each save, untimed, the list is changed behind the
// window's back (tests/fixtures/many_jars.h: two thirds of the entries changed, twenty added),
// so that both have the same reading, writing and deleting to do. The two alternate, in turned
// order every other round. Prints both medians in milliseconds and the median of the per-round
// ratios.
//
//   save_timer.exe <rounds>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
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
// neither told nor asked; the environment names no Java.
struct QuietUi final : ui::MessageBoxes, ui::FileDialogs, ui::ModalForms, ui::FileProbe, ui::ApplicationControl,
                       ShellNotifications, EnvironmentVariables, FileReader, DefaultApps {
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
  std::optional<std::string> CurrentDefault(const std::string&) override { return std::nullopt; }
  bool OpenSettingsPage(const std::string&) override { return false; }
};

// One entry of the table, as the window holds it after loading the list.
struct Row {
  std::string name;
  std::vector<std::string> texts;  // in kJarEntryValues order
};

std::vector<Row> Table() {
  std::vector<Row> table;
  for (int i = 0; i < testing::kManyJars; ++i) {
    const auto values = testing::ManyJarsValues(i);
    Row row{testing::ManyJarsName(i), {}};
    for (size_t v = 0; v < settings::kJarEntryValues.size(); ++v) {
      row.texts.push_back(v < values.size() ? values[v] : settings::kJarEntryValues[v].default_text);
    }
    table.push_back(std::move(row));
  }
  return table;
}

bool StoredAs(HKEY key, const char* name, const std::string& text) {
  char data[512];
  DWORD type = REG_NONE;
  DWORD size = sizeof data;
  return ::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS &&
         type == REG_SZ && size == text.size() + 1 && data[text.size()] == '\0' &&
         text.compare(0, text.size(), data, text.size()) == 0;
}

void Set(HKEY key, const char* name, const std::string& text) {
  ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
}

std::string Upper(std::string text) {
  ::CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// The floor: each entry's key opened (made when missing), its values compared with the table's
// texts, the differing ones written (two or more: ClassName deleted first and written last), then
// the keys of JarList that no row names deleted.
void BareSave(const std::vector<Row>& table) {
  const std::string list = "Software\\Ostrivel\\Marbloom\\JarList";
  size_t class_name = 0;
  while (settings::kJarEntryValues[class_name].name != std::string(settings::kClassName)) ++class_name;
  std::set<std::string> names;
  for (const Row& row : table) {
    names.insert(Upper(row.name));
    HKEY key;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, (list + "\\" + row.name).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                          nullptr, &key, nullptr)) {
      std::exit(1);
    }
    std::vector<size_t> differing;
    for (size_t v = 0; v < row.texts.size(); ++v) {
      if (!StoredAs(key, settings::kJarEntryValues[v].name, row.texts[v])) differing.push_back(v);
    }
    if (differing.size() > 1) {
      ::RegDeleteValueA(key, settings::kClassName);
      for (const size_t v : differing) {
        if (v != class_name) Set(key, settings::kJarEntryValues[v].name, row.texts[v]);
      }
      Set(key, settings::kClassName, row.texts[class_name]);
    } else if (differing.size() == 1) {
      Set(key, settings::kJarEntryValues[differing[0]].name, row.texts[differing[0]]);
    }
    ::RegCloseKey(key);
  }
  HKEY key;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, list.c_str(), 0, KEY_ALL_ACCESS, &key)) std::exit(1);
  std::vector<std::string> gone;
  char name[512];
  for (DWORD index = 0;; ++index) {
    DWORD length = sizeof name;
    if (::RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr)) break;
    if (!names.contains(Upper(std::string(name, length)))) gone.emplace_back(name, length);
  }
  ::RegCloseKey(key);
  for (const std::string& stale : gone) ::RegDeleteKeyA(HKEY_CURRENT_USER, (list + "\\" + stale).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
  win32::Win32Registry registry;
  testing::WriteManyJars(registry, kLauncher);
  QuietUi ui;
  TForm1 form(TForm1Environment{{ui, ui, ui, ui}, registry, win32::SystemCodePage(), ui,
                                [] { return std::string("C:\\bench-save\\Marbloom.exe"); }, ui, ui, ui, ui});
  if (form.ComboBoxJarFile.ItemCount() != testing::kManyJars) {
    std::fprintf(stderr, "loaded %d JARs\n", form.ComboBoxJarFile.ItemCount());
    return 1;
  }
  // The window's save first, the bare loop second, as bench_print_figures has them.
  const std::vector<Row> table = Table();
  std::vector<double> times(static_cast<size_t>(2 * rounds));
  for (int round = 0; round < rounds; ++round) {
    for (int turn = 0; turn < 2; ++turn) {
      const int which = bench_turn(round, turn, 2);
      testing::ChangeManyJars(registry);
      const double start = bench_now_ms();
      if (which == 0) {
        if (!form.SaveSettings()) return 1;
      } else {
        BareSave(table);
      }
      times[static_cast<size_t>(which * rounds + round)] = bench_now_ms() - start;
    }
  }
  // Both leave the list as the table has it, or the figures compare different work.
  if (testing::CompleteManyJars(registry) != testing::kManyJars) {
    std::fprintf(stderr, "the list is not whole after the saves\n");
    return 1;
  }
  bench_print_figures(times.data(), rounds, 2);
  TRegistry(registry).DeleteKey("\\Software\\Ostrivel\\Marbloom");
  return 0;
}
