// Today's Java runtimes: where their installers register them, and Java version numbers.
#include "window/modern_runtimes.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "platform/ansi_text.h"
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
  const char* value;   // the installation folder
  const char* vendor;  // as users know who built it
};

// Every installer the search knows, with the value that names the installation folder. The
// version is the name of the key below `key` (for Azul, a name such as zulu-17).
constexpr char kOracle[] = "Oracle";
constexpr Source kSources[] = {
    {settings::kJreKey, Layout::kVersionKey, settings::kJavaHome, kOracle},
    {settings::kJdkKey, Layout::kVersionKey, settings::kJavaHome, kOracle},
    {"\\Software\\JavaSoft\\JRE", Layout::kVersionKey, settings::kJavaHome, kOracle},
    {"\\Software\\JavaSoft\\JDK", Layout::kVersionKey, settings::kJavaHome, kOracle},
    {"\\Software\\Eclipse Adoptium\\JDK", Layout::kVersionJvmMsi, "Path", "Eclipse Adoptium"},
    {"\\Software\\Eclipse Adoptium\\JRE", Layout::kVersionJvmMsi, "Path", "Eclipse Adoptium"},
    {"\\Software\\AdoptOpenJDK\\JDK", Layout::kVersionJvmMsi, "Path", "AdoptOpenJDK"},
    {"\\Software\\AdoptOpenJDK\\JRE", Layout::kVersionJvmMsi, "Path", "AdoptOpenJDK"},
    {"\\Software\\Eclipse Foundation\\JDK", Layout::kVersionJvmMsi, "Path", "Eclipse Foundation"},
    {"\\Software\\Eclipse Foundation\\JRE", Layout::kVersionJvmMsi, "Path", "Eclipse Foundation"},
    {"\\Software\\Microsoft\\JDK", Layout::kVersionJvmMsi, "Path", "Microsoft"},
    {"\\Software\\Microsoft\\JRE", Layout::kVersionJvmMsi, "Path", "Microsoft"},
    {"\\Software\\Semeru\\JDK", Layout::kVersionJvmMsi, "Path", "IBM Semeru"},
    {"\\Software\\Semeru\\JRE", Layout::kVersionJvmMsi, "Path", "IBM Semeru"},
    {"\\Software\\Azul Systems\\Zulu", Layout::kVersionKey, "InstallationPath", "Azul Zulu"},
    {"\\Software\\BellSoft\\Liberica", Layout::kVersionKey, "InstallationPath", "BellSoft Liberica"},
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

// Where the numbers of a version start in `text`, and where they end. Digits are never the
// second byte of a double-byte character in any ANSI code page, so the first digit is a
// character of its own; a lead byte after it ends the version.
struct VersionScan {
  size_t begin = 0;
  size_t end = 0;
  JavaVersion numbers;  // as written, the "1." of the old numbering kept
};
VersionScan ScanVersion(std::string_view text) {
  VersionScan scan;
  size_t at = 0;
  while (at < text.size() && !IsDigit(text[at])) ++at;
  scan.begin = at;
  while (at < text.size() && IsDigit(text[at])) {
    uint32_t number = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
      const uint32_t digit = static_cast<uint32_t>(text[at] - '0');
      number = number > (std::numeric_limits<uint32_t>::max() - digit) / 10
                   ? std::numeric_limits<uint32_t>::max()
                   : number * 10 + digit;
    }
    scan.numbers.push_back(number);
    scan.end = at;
    if (at + 1 < text.size() && IsVersionSeparator(text[at]) && IsDigit(text[at + 1])) ++at;
  }
  return scan;
}

}  // namespace

std::string PathInFolder(std::string_view folder, const char* file, const CodePage& code_page) {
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
          const std::optional<std::string> home = reg.ReadTextIfReadable(source.value);
          reg.CloseKey();
          if (!home) continue;
          std::string javaw = PathInFolder(*home, kJavawInHome, code_page);
          if (javaw.empty()) continue;
          found.push_back({std::move(javaw), std::string(JavaVersionText(version)), source.vendor});
        }
      }
    }
  }
  return found;
}

JavaVersion ParseJavaVersion(std::string_view text) {
  JavaVersion version = ScanVersion(text).numbers;
  if (version.size() > 1 && version.front() == 1) version.erase(version.begin());
  return version;
}

std::string_view JavaVersionText(std::string_view text) {
  const VersionScan scan = ScanVersion(text);
  return scan.numbers.empty() ? std::string_view() : text.substr(scan.begin, scan.end - scan.begin);
}

int CompareJavaVersions(const JavaVersion& a, const JavaVersion& b) {
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const uint32_t left = i < a.size() ? a[i] : 0;
    const uint32_t right = i < b.size() ? b[i] : 0;
    if (left != right) return left < right ? -1 : 1;
  }
  return 0;
}

}  // namespace marbloom
