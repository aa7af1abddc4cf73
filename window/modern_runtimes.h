// Today's Java runtimes (Java 8 and later) as their installers register them, and Java version
// numbers.
//
// Today's installers no longer keep a CurrentVersion of 1.2, and most write keys of their own:
// RegisteredJavaRuntimes reads them all, in HKEY_LOCAL_MACHINE's 64-bit view, its 32-bit view and
// HKEY_CURRENT_USER (per-user installs). The inventory (window/java_runtimes.h) adds JAVA_HOME
// and the PATH, and ranks them. The version parsing is pure; nothing here writes to the registry
// or shows anything.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"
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

// The part of `text` that ParseJavaVersion reads, as it is written there: "17" of zulu-17,
// "1.8.0_391" of 1.8.0_391-b13; "" when the text holds no digit.
std::string_view JavaVersionText(std::string_view text);

// One runtime that the registry names.
struct RuntimeCandidate {
  std::string javaw;         // <installation folder>\bin\javaw.exe
  std::string version_text;  // the version as the name of the key that holds it writes it
                             // (JavaVersionText)
  const char* vendor = "";   // who built it, named after the installer's key ("Eclipse Adoptium")
};

// Every installation the registry names, in the order of the places (HKEY_LOCAL_MACHINE 64-bit,
// 32-bit, HKEY_CURRENT_USER), then the installers, then the registry's enumeration. Keys are
// opened for reading only. A value that cannot be read as text (another type, or a query the
// registry refuses) belongs to another program's installer and is not the user's to mend: it
// counts as missing, that installation is passed over, and nothing is reported.
std::vector<RuntimeCandidate> RegisteredJavaRuntimes(RegistryStore& store, const CodePage& code_page);

// `file` (beginning with a backslash) in `folder` as the registry or the environment gives the
// folder: blanks around it and double quotes that enclose it are dropped, and one trailing
// backslash, so that the path has single separators. "" when the folder is empty.
std::string PathInFolder(std::string_view folder, const char* file, const CodePage& code_page);

}  // namespace marbloom
