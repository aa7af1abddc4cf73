// The texts of a JAR entry that the editor checks or builds: whether a name may be stored, and
// the classpath made from files chosen in the dialog. Free functions, so that they are tested
// and fuzzed on their own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"

namespace marbloom {

// Whether a (trimmed) JAR name may be stored: not empty, and none of the ten characters a file
// name cannot hold or the classpath uses (\ " / < > ? | * ; :). Searched from the end, double-byte
// aware: in code page 932 a character's second byte can be 0x5C or 0x7C, which is no backslash or
// vertical bar. At most kMaxJarNameCharacters characters (a double-byte character counts as one):
// the name becomes a registry key, and a longer one could never be saved.
inline constexpr size_t kMaxJarNameCharacters = 255;
bool IsAcceptableJarName(std::string_view name, const CodePage& code_page);

// The classpath for chosen files, in the dialog's order, separated by ";". A path that holds a
// blank, a control character, a double quote or a comma is put between double quotes, its own
// quotes doubled; the launcher drops such quotes again when it builds the command line. A comma
// inside a path stays: a ";" there would split the path in two for Java.
std::string ClasspathFromChosenFiles(const std::vector<std::string>& files);

}  // namespace marbloom
