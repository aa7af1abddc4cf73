// The inventory of the Java runtimes installed on this machine: every javaw.exe that the
// installers' registry keys, JAVA_HOME and the PATH name, with who built it, its version and
// whether it is a 32-bit or a 64-bit program.
//
// The environment page's discovery takes the best runtime from it when nothing older names a
// launcher; the Java choice of a JAR entry lists all of them; after a Java update it finds the
// runtime that replaces a launcher that is gone. Reads only: nothing here writes to the
// registry or shows anything.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"
#include "platform/environment.h"
#include "platform/file_reader.h"
#include "platform/registry.h"
#include "platform/ui_text.h"
#include "window/modern_runtimes.h"

namespace marbloom {

// One runtime of this machine.
struct JavaRuntime {
  std::string javaw;         // full path of its javaw.exe (ANSI)
  std::string vendor;        // who built it, as users know the name ("Eclipse Adoptium"); "" unknown
  std::string version_text;  // its version as the installer or its release file gives it; "" unknown
  JavaVersion version;       // ParseJavaVersion(version_text)
  uint32_t feature = 0;      // the version users speak of (8, 17, 21); 0 when unknown
  int bits = 0;              // 64 or 32, from the PE header of javaw.exe; 0 when it cannot be read
};

// Where to look and how to check a javaw.exe.
struct RuntimeInventorySearch {
  RegistryStore& registry;
  EnvironmentVariables& variables;  // JAVA_HOME, PATH
  FileReader& files;                // release files, javaw.exe's PE header
  const CodePage& code_page;
  // Whether a path names a usable javaw.exe (the window's IsRuntimeExecutable with "JAVAW.EXE").
  std::function<bool(const std::string&)> accepts;
};

// Every runtime found whose javaw.exe passes `accepts`, each installation folder once, the
// highest version first; at equal versions in the order found.
//
// Found in this order: the installers' registry keys (RegisteredJavaRuntimes: HKEY_LOCAL_MACHINE
// 64-bit, 32-bit, HKEY_CURRENT_USER), %JAVA_HOME% (its bin\javaw.exe), then each folder of %PATH%
// that holds a javaw.exe. A registry key gives vendor and version; a runtime known only by its
// folder takes both from the release file in the folder above its javaw.exe's (JAVA_VERSION,
// IMPLEMENTOR), and so does a key whose name gives fewer than three numbers (zulu-17), when the
// file agrees on the feature version. A runtime whose version is unknown ranks below every
// known one. A folder named twice (compared as RuntimePathKey compares) is listed once, with the
// higher of the versions its names gave. Costs per runtime: the check, its release file when
// needed (at most kReleaseFileBytes) and its PE header (at most two small reads).
std::vector<JavaRuntime> FindJavaRuntimes(const RuntimeInventorySearch& search);

// The same inventory, read only as far as the questions asked of it need: the window's start
// asks for one runtime, not for all. Made, it has read the registry and the environment, checked
// the runtimes known only by their folders and read the release files that rank the runtimes;
// a registered runtime's javaw.exe is checked, and a PE header read, only when a question comes
// to that runtime, and each only once. The answers are those that FindJavaRuntimes's list gives.
// The search's references must outlive the inventory.
class JavaRuntimeInventory {
 public:
  explicit JavaRuntimeInventory(RuntimeInventorySearch search);
  // FindJavaRuntimes's list.
  std::vector<JavaRuntime> All();
  // ReplacementRuntime(All(), old_javaw), checking the runtimes best first only until one
  // passes. The pointer stays valid as long as the inventory.
  const JavaRuntime* Replacement(std::string_view old_javaw);
  // The runtime of the list whose javaw.exe is `javaw` (compared as RuntimePathKey compares);
  // null when the list has none.
  const JavaRuntime* Find(std::string_view javaw);

 private:
  struct Entry {
    JavaRuntime runtime;
    std::string key;           // RuntimePathKey of its javaw.exe
    bool folder_only = false;  // known by its folder alone: JAVA_HOME or the PATH
    enum class Check { kNotYet, kPasses, kFails } check = Check::kNotYet;
  };
  // Whether the entry's javaw.exe passes the check; the first time it does, its bitness is read.
  bool Usable(Entry& entry);

  RuntimeInventorySearch search_;
  std::vector<Entry> entries_;  // ranked: the highest version first
};

// The runtime that replaces the launcher `old_javaw` that no longer exists (a Java update
// removed its folder): the highest one of the feature version that the old path names (a path
// under jdk-17.0.9+9 gives the Java 17 installed now), else the highest of all; null when
// `runtimes` is empty. `runtimes` is ordered as FindJavaRuntimes orders it.
const JavaRuntime* ReplacementRuntime(const std::vector<JavaRuntime>& runtimes, std::string_view old_javaw,
                                      const CodePage& code_page);

// The feature version that the installation folder of the launcher `path` names: the folder
// above its bin (or above jre\bin), else the folder that holds it. The version is the first
// number of a name that starts with letters, "-", "_" or "." and then digits (jdk-17.0.9+9,
// jdk1.8.0_391, zulu17.44.53-ca-jdk17.0.8, jre8, 21); 0 when the name has none, or has other
// characters before its digits (Program Files (x86)). Folders above the installation folder
// are not read: they are the user's (C:\Users\taro8\java\bin names no Java 8).
uint32_t FeatureVersionInPath(std::string_view path, const CodePage& code_page);

// How a runtime is named to the user, as text of the ANSI code page (a list item is data): its
// vendor, version and bitness, such as "Eclipse Adoptium 17.0.9 (64ビット)", the fixed words
// converted with `code_page`; the parts that are unknown are left out.
std::string RuntimeDisplayName(const JavaRuntime& runtime, const CodePage& code_page);
// The same name for a caption: the vendor and version as data, the fixed words in UTF-8, so that
// they read right whatever the ANSI code page is.
UiText RuntimeDisplayText(const JavaRuntime& runtime);

// `path` as the file system compares it: upper-cased by the code page, forward slashes as
// backslashes, a run of separators as one (a leading \\ of a network path kept) and no trailing
// separator; double-byte aware.
std::string RuntimePathKey(std::string_view path, const CodePage& code_page);

// The runtime of `runtimes` whose javaw.exe is `javaw` (compared by RuntimePathKey); null when
// none is.
const JavaRuntime* FindRuntimeByJavaw(const std::vector<JavaRuntime>& runtimes, std::string_view javaw,
                                      const CodePage& code_page);

}  // namespace marbloom
