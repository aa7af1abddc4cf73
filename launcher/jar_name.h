// ExtractJarName: the JAR's file name with extension, taken from a path.
#pragma once

#include <string>
#include <string_view>

#include "platform/code_page.h"

namespace marbloom {

// The last component of `path`: the text after the last backslash or forward slash; with no
// separator, the text after a drive prefix ("C:"). Double-byte aware: the second byte of a
// double-byte character (0x5C in many code page 932 characters) is never taken for a separator.
// A last component "." or ".." names a folder and gives "". Pure: no file system access. Paths
// of any length are handled whole; nothing is cut short.
std::string ExtractJarName(std::string_view path, const CodePage& code_page);

}  // namespace marbloom
