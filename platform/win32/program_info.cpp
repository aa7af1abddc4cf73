// The program's command line and path, from kernel32.
#include "platform/win32/program_info.h"

#include <windows.h>

namespace marbloom::win32 {

std::string RawCommandLine() {
  const char* line = ::GetCommandLineA();
  return line ? std::string(line) : std::string();
}

std::string ProgramPath() {
  // GetModuleFileNameA truncates silently when the buffer is too small; grow until the whole
  // path fits (paths are limited to 32767 characters, so this ends).
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::string();
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    if (path.size() >= 65536) return std::string();
    path.resize(path.size() * 2);
  }
}

}  // namespace marbloom::win32
