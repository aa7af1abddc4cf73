// Today's Java runtimes: where their installers register them, which one is the best, and the
// search through the registry, JAVA_HOME and PATH.
#include "window/modern_runtimes.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "platform/ansi_text.h"
#include "platform/exception.h"
#include "settings/registry_layout.h"

namespace marbloom {
namespace {

// How an installer lays out its installations below its key.
enum class Layout {
  kVersionKey,     // <key>\<version> holds the value
  kVersionJvmMsi,  // <key>\<version>\<jvm>\MSI holds the value (jvm: hotspot, openj9)
};

struct Source {
  const char* key;
  Layout layout;
  const char* value;  // the installation folder
};

// Every installer the search knows, with the value that names the installation folder. The
// version is the name of the key below `key` (for Azul, a name such as zulu-17).
constexpr Source kSources[] = {
    {settings::kJreKey, Layout::kVersionKey, settings::kJavaHome},
    {settings::kJdkKey, Layout::kVersionKey, settings::kJavaHome},
    {"\\Software\\JavaSoft\\JRE", Layout::kVersionKey, settings::kJavaHome},
    {"\\Software\\JavaSoft\\JDK", Layout::kVersionKey, settings::kJavaHome},
    {"\\Software\\Eclipse Adoptium\\JDK", Layout::kVersionJvmMsi, "Path"},
    {"\\Software\\Eclipse Adoptium\\JRE", Layout::kVersionJvmMsi, "Path"},
    {"\\Software\\AdoptOpenJDK\\JDK", Layout::kVersionJvmMsi, "Path"},
    {"\\Software\\AdoptOpenJDK\\JRE", Layout::kVersionJvmMsi, "Path"},
    {"\\Software\\Eclipse Foundation\\JDK", Layout::kVersionJvmMsi, "Path"},
    {"\\Software\\Eclipse Foundation\\JRE", Layout::kVersionJvmMsi, "Path"},
    {"\\Software\\Microsoft\\JDK", Layout::kVersionJvmMsi, "Path"},
    {"\\Software\\Microsoft\\JRE", Layout::kVersionJvmMsi, "Path"},
    {"\\Software\\Semeru\\JDK", Layout::kVersionJvmMsi, "Path"},
    {"\\Software\\Semeru\\JRE", Layout::kVersionJvmMsi, "Path"},
    {"\\Software\\Azul Systems\\Zulu", Layout::kVersionKey, "InstallationPath"},
};

// Where the installers write, in the order of preference at equal versions. A 32-bit installer
// on 64-bit Windows writes below HKEY_LOCAL_MACHINE\Software\WOW6432Node; HKEY_CURRENT_USER has
// one view.
struct Place {
  RootKey root;
  RegistryView view;
};
constexpr Place kPlaces[] = {{RootKey::kLocalMachine, RegistryView::k64},
                             {RootKey::kLocalMachine, RegistryView::k32},
                             {RootKey::kCurrentUser, RegistryView::kDefault}};

constexpr char kJavawInHome[] = "\\bin\\javaw.exe";
constexpr char kJavawInFolder[] = "\\javaw.exe";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsVersionSeparator(char c) { return c == '.' || c == '_' || c == '-' || c == '+'; }

std::vector<std::string> SubkeyNames(TRegistry& reg, const std::string& key) {
  std::vector<std::string> names;
  if (reg.OpenKeyReadOnly(key)) {
    reg.GetKeyNames(&names);
    reg.CloseKey();
  }
  return names;
}

// The text of a value of another program's key; nullopt when missing or not readable as text.
std::optional<std::string> ReadForeignText(TRegistry& reg, const char* name) {
  try {
    return reg.ReadStringIfExists(name);
  } catch (const ERegistryException&) {
    return std::nullopt;
  }
}

// `file` (beginning with a backslash) in `folder` as the registry or the environment gives the
// folder: blanks around it and double quotes that enclose it are dropped, and one trailing
// backslash, so that the path has single separators. "" when the folder is empty.
std::string InFolder(std::string_view folder, const char* file, const CodePage& code_page) {
  std::string path = Trim(folder);
  if (!path.empty() && path.front() == '"') {
    path.erase(0, 1);
    if (!path.empty() && path.back() == '"') path.pop_back();
    path = Trim(path);
  }
  if (!path.empty() && path.back() == '\\' && !IsTrailByteAt(path, path.size() - 1, code_page)) {
    path.pop_back();
  }
  return path.empty() ? std::string() : path + file;
}

}  // namespace

std::vector<RuntimeCandidate> RegisteredJavaRuntimes(RegistryStore& store, const CodePage& code_page) {
  std::vector<RuntimeCandidate> found;
  TRegistry reg(store);
  for (const Place& place : kPlaces) {
    reg.SetRootKey(place.root);
    reg.SetView(place.view);
    for (const Source& source : kSources) {
      for (const std::string& version : SubkeyNames(reg, source.key)) {
        const std::string version_key = std::string(source.key) + "\\" + version;
        std::vector<std::string> install_keys;
        if (source.layout == Layout::kVersionKey) {
          install_keys.push_back(version_key);
        } else {
          for (const std::string& jvm : SubkeyNames(reg, version_key)) {
            std::string msi_key = version_key;
            msi_key.append("\\").append(jvm).append("\\MSI");
            install_keys.push_back(std::move(msi_key));
          }
        }
        for (const std::string& key : install_keys) {
          if (!reg.OpenKeyReadOnly(key)) continue;
          const std::optional<std::string> home = ReadForeignText(reg, source.value);
          reg.CloseKey();
          if (!home) continue;
          std::string javaw = InFolder(*home, kJavawInHome, code_page);
          if (!javaw.empty()) found.push_back({std::move(javaw), ParseJavaVersion(version)});
        }
      }
    }
  }
  return found;
}

// Digits are never the second byte of a double-byte character in any ANSI code page, so the
// first digit is a character of its own; a lead byte after it ends the version.
JavaVersion ParseJavaVersion(std::string_view text) {
  JavaVersion version;
  size_t at = 0;
  while (at < text.size() && !IsDigit(text[at])) ++at;
  while (at < text.size() && IsDigit(text[at])) {
    uint32_t number = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
      const uint32_t digit = static_cast<uint32_t>(text[at] - '0');
      number = number > (std::numeric_limits<uint32_t>::max() - digit) / 10
                   ? std::numeric_limits<uint32_t>::max()
                   : number * 10 + digit;
    }
    version.push_back(number);
    if (at + 1 < text.size() && IsVersionSeparator(text[at]) && IsDigit(text[at + 1])) ++at;
  }
  if (version.size() > 1 && version.front() == 1) version.erase(version.begin());
  return version;
}

int CompareJavaVersions(const JavaVersion& a, const JavaVersion& b) {
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const uint32_t left = i < a.size() ? a[i] : 0;
    const uint32_t right = i < b.size() ? b[i] : 0;
    if (left != right) return left < right ? -1 : 1;
  }
  return 0;
}

// An insertion sort: stable, and a machine has a handful of runtimes at most.
void RankRuntimes(std::vector<RuntimeCandidate>* candidates) {
  std::vector<RuntimeCandidate>& ranked = *candidates;
  for (size_t i = 1; i < ranked.size(); ++i) {
    for (size_t j = i; j > 0 && CompareJavaVersions(ranked[j].version, ranked[j - 1].version) > 0; --j) {
      std::swap(ranked[j], ranked[j - 1]);
    }
  }
}

// The files are checked best first, and only until one passes.
std::string FindModernJavaw(const ModernRuntimeSearch& search) {
  std::vector<RuntimeCandidate> registered = RegisteredJavaRuntimes(search.registry, search.code_page);
  RankRuntimes(&registered);
  for (const RuntimeCandidate& candidate : registered) {
    if (search.accepts(candidate.javaw)) return candidate.javaw;
  }
  if (const std::optional<std::string> java_home = search.variables.Get("JAVA_HOME")) {
    std::string javaw = InFolder(*java_home, kJavawInHome, search.code_page);
    if (!javaw.empty() && search.accepts(javaw)) return javaw;
  }
  // A semicolon (0x3B) is never the second byte of a double-byte character.
  if (const std::optional<std::string> path = search.variables.Get("PATH")) {
    for (size_t start = 0; start <= path->size();) {
      size_t end = path->find(';', start);
      if (end == std::string::npos) end = path->size();
      std::string javaw =
          InFolder(std::string_view(*path).substr(start, end - start), kJavawInFolder, search.code_page);
      if (!javaw.empty() && search.accepts(javaw)) return javaw;
      start = end + 1;
    }
  }
  return std::string();
}

}  // namespace marbloom
