// Registry key paths taken apart: the one place where a key path is split into its names.
//
// A key path is names separated by backslashes. In code page 932 the second byte of many
// characters (ソ, 表, 十, 能 and more) is 0x5C, the backslash's code, so a byte 0x5C separates
// names only when it is a character of its own; a search byte by byte would cut such a name in
// two and send the data to another key. Every split of a key path, in the registry object and in
// both stores, goes through these functions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"

namespace marbloom {

// The names of `path`, in order. Separators at either end and doubled separators give no
// empty names.
std::vector<std::string> SplitKeyPath(std::string_view path, const CodePage& code_page);

// `path` without the separators at its start and end; the separators inside stay as they are.
std::string_view TrimKeySeparators(std::string_view path, const CodePage& code_page);

// The names joined by single backslashes.
std::string JoinKeyPath(const std::vector<std::string>& names);

}  // namespace marbloom
