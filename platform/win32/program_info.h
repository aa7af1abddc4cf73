// What the platform tells about the running program: its command line and its own path.
#pragma once

#include <string>

namespace marbloom::win32 {

// The whole command line, as the process received it (GetCommandLineA).
std::string RawCommandLine();

// The full path of the running program file (GetModuleFileNameA), whatever its length.
std::string ProgramPath();

// The folder of the running program file, without a trailing backslash, in UTF-16
// (GetModuleFileNameW): the files shipped beside the program are found there, whatever
// characters its path holds; "" when the system does not say.
std::wstring ProgramFolder();

}  // namespace marbloom::win32
