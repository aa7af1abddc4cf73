// The Microsoft C run-time's split of a command line into arguments, as the Java launcher and
// most Windows programs read it: blanks and tabs outside quotes separate; 2n backslashes before
// a double quote give n backslashes and the quote opens or closes a stretch; 2n+1 give n and a
// literal quote; other backslashes are plain; "" inside a stretch is a literal quote. Double-byte
// aware: a lead byte and the byte after it are copied as one character. A test oracle only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"

namespace marbloom::fuzzing {

// argv as the run-time builds it, argv[0] (the program) included.
std::vector<std::string> MsvcrtSplit(std::string_view line, const CodePage& code_page);

}  // namespace marbloom::fuzzing
