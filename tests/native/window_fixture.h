// A settings window on an in-memory registry and scripted seams, and the set-up helpers the
// window's tests share.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/code_page_models.h"
#include "platform/memory_registry.h"
#include "platform/registry.h"
#include "settings/registry_layout.h"
#include "tests/native/ui_fakes.h"
#include "window/Unit1.h"

namespace marbloom::testing {

// Environment variables from a table; none is set unless a test sets it.
class TableEnvironment final : public EnvironmentVariables {
 public:
  std::optional<std::string> Get(const std::string& name) override {
    const auto found = values.find(name);
    if (found == values.end() || found->second.empty()) return std::nullopt;
    return found->second;
  }
  std::map<std::string, std::string> values;
};

// Files held in memory, by full path, for what the window reads of files.
class MemoryFiles final : public FileReader {
 public:
  std::optional<uint64_t> Size(const std::string& path) override {
    const auto found = contents.find(path);
    if (found == contents.end()) return std::nullopt;
    return found->second.size();
  }
  std::optional<std::string> Read(const std::string& path, uint64_t offset, size_t size) override {
    reads.push_back(path);
    const auto found = contents.find(path);
    if (found == contents.end()) return std::nullopt;
    if (offset >= found->second.size()) return std::string();
    return found->second.substr(static_cast<size_t>(offset), size);
  }
  std::map<std::string, std::string> contents;
  std::vector<std::string> reads;  // every path Read was asked for, in order
};

inline const std::string kDwordData = std::string("\x01\0\0\0", 4);

struct WindowWorld {
  // The window as the entry point makes it: created (layout, loading), handed the name and the
  // path of an unregistered JAR, then shown.
  TForm1& Open(std::string initial_jar_name = "", std::string initial_jar_path = "") {
    Create();
    form->FInitialJarName = std::move(initial_jar_name);
    form->FInitialJarPath = std::move(initial_jar_path);
    form->NotifyShown();
    return *form;
  }
  // Created and loaded, not yet shown.
  TForm1& Create() {
    form = std::make_unique<TForm1>(TForm1Environment{
        ui.services(), registry, Cp932Model(), ui.files, [this] { return program_path; }, shell,
        variables, file_contents, default_apps});
    return *form;
  }

  // Makes a key (and the keys above it) without values.
  void Key(RootKey root, const std::string& path) {
    TRegistry made(registry);
    made.SetRootKey(root);
    made.OpenKey(path, true);
  }
  // The program's own key exists: not a first run.
  void SetUp() { Key(RootKey::kCurrentUser, settings::kProgramKey); }
  void Own(const std::string& name, const std::string& text) {
    registry.SetText(RootKey::kCurrentUser, settings::kProgramKey, name, text);
  }
  void Jar(const std::string& jar_name, const std::vector<std::pair<std::string, std::string>>& values) {
    const std::string key = std::string(settings::kJarListKey) + "\\" + jar_name;
    Key(RootKey::kCurrentUser, key);
    for (const auto& [name, text] : values) registry.SetText(RootKey::kCurrentUser, key, name, text);
  }
  // A value of a non-text type, which the registry object refuses to read as text.
  void Dword(RootKey root, const std::string& key, const std::string& name) {
    registry.SetValue(root, key, name, {reg::kDword, kDwordData});
  }
  // A JavaSoft key (settings::kJdkKey or kJreKey) naming `version`, installed in `home`.
  void JavaSoft(const char* key, const std::string& version, const std::string& home) {
    registry.SetText(RootKey::kLocalMachine, key, settings::kCurrentVersion, version);
    registry.SetText(RootKey::kLocalMachine, std::string(key) + "\\" + version, settings::kJavaHome, home);
  }
  void File(const std::string& path) { ui.files.openable.insert(path); }
  // Every key and value of both hives (root|path, root|path:name), to tell that an action
  // changed nothing.
  std::map<std::string, std::string> Everything() const {
    std::map<std::string, std::string> all;
    const std::function<void(RootKey, const std::string&)> walk = [&](RootKey root, const std::string& path) {
      const std::string prefix = std::to_string(static_cast<int>(root)) + "|" + path;
      all[prefix] = "<key>";
      for (const std::string& name : registry.ValueNames(root, path)) {
        all[prefix + ":" + name] = registry.FindValue(root, path, name)->data;
      }
      for (const std::string& subkey : registry.SubkeyNames(root, path)) {
        walk(root, path.empty() ? subkey : path + "\\" + subkey);
      }
    };
    for (const RootKey root : {RootKey::kCurrentUser, RootKey::kLocalMachine}) walk(root, "");
    return all;
  }

  FakeUi ui;
  RecordingShell shell;
  ScriptedDefaultApps default_apps;
  MemoryRegistry registry{Cp932Model()};
  // Where the running program lies; a test moves it by changing this.
  std::string program_path = "C:\\Tools\\Marbloom.exe";
  TableEnvironment variables;
  MemoryFiles file_contents;
  std::unique_ptr<TForm1> form;
};

}  // namespace marbloom::testing
