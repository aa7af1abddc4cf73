// Finding a Java runtime of today (Java 8 and later) for runtime 1.2, when the window's saved
// path and the JavaSoft keys' CurrentVersion have named no javaw.exe.
//
// Today's installers no longer keep a CurrentVersion of 1.2, and most write keys of their own.
// The search reads, in this order: the registry (HKEY_LOCAL_MACHINE in its 64-bit view, then in
// its 32-bit view, then HKEY_CURRENT_USER for per-user installs), %JAVA_HOME%, and the folders of
// %PATH%. Among the runtimes the registry names, the highest Java version whose javaw.exe passes
// the check wins; at equal versions the one met first (the 64-bit view before the 32-bit one).
// Only when the registry names none does %JAVA_HOME% count, and only then %PATH%.
//
// The version parsing and the ranking are pure; FindModernJavaw does the reading. Nothing here
// writes to the registry or shows anything.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"
#include "platform/environment.h"
#include "platform/registry.h"

namespace marbloom {

// A Java version as its numbers, with the "1." of the old numbering dropped, so that the first
// number is the Java version users speak of: 1.8.0_391 is 8.0.391, 17.0.9.9 stays, 1.3 is 3.
// The numbers start at the first digit of the text (zulu-17 is 17) and run while digits are
// joined by one of . _ - +; anything else ends them (1.8.0_391-b13 is 8.0.391). No digit at
// all: empty, older than any version. A number too large to hold counts as the largest.
using JavaVersion = std::vector<uint32_t>;
JavaVersion ParseJavaVersion(std::string_view text);

// Negative, zero or positive as `a` is older than, the same as, or newer than `b`, number by
// number, a missing number counting as 0: 17.0.10 is newer than 17.0.9.9, 17 is the same as 17.0.
int CompareJavaVersions(const JavaVersion& a, const JavaVersion& b);

// One runtime that the registry names.
struct RuntimeCandidate {
  std::string javaw;    // <installation folder>\bin\javaw.exe
  JavaVersion version;  // from the name of the key that holds it
};

// Orders `candidates` from the best to the worst: the highest version first; candidates of the
// same version keep the order they were found in.
void RankRuntimes(std::vector<RuntimeCandidate>* candidates);

// Every installation the registry names, in the order of the places (HKEY_LOCAL_MACHINE 64-bit,
// 32-bit, HKEY_CURRENT_USER), then the installers, then the registry's enumeration. Reads only;
// a value that cannot be read as text counts as missing.
std::vector<RuntimeCandidate> RegisteredJavaRuntimes(RegistryStore& store, const CodePage& code_page);

// Where to look and how to check a javaw.exe.
struct ModernRuntimeSearch {
  RegistryStore& registry;
  EnvironmentVariables& variables;
  const CodePage& code_page;
  // Whether a path names a usable javaw.exe (the window's IsRuntimeExecutable with "JAVAW.EXE").
  std::function<bool(const std::string&)> accepts;
};

// The full path of the javaw.exe found, as the launcher field shows it; "" when none is found.
// Keys are opened for reading only. A value that cannot be read as text (another type, or a
// query the registry refuses) belongs to another program's installer and is not the user's to
// mend: it counts as missing, that installation is passed over, and nothing is reported.
std::string FindModernJavaw(const ModernRuntimeSearch& search);

}  // namespace marbloom
