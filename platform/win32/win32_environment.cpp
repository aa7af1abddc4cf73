// Win32EnvironmentVariables: one sized read of the variable, repeated while it grows between
// sizing and reading (another thread may set it; the program has none, but the bound is cheap).
#include "platform/win32/win32_environment.h"

#include <windows.h>

namespace marbloom::win32 {

std::optional<std::string> Win32EnvironmentVariables::Get(const std::string& name) {
  std::string value;
  for (int attempt = 0; attempt < 4; ++attempt) {
    // With a buffer too small, the result is the size needed including the NUL; otherwise the
    // length without it. 0: not set, or set to the empty text.
    const DWORD result = ::GetEnvironmentVariableA(name.c_str(), value.data(),
                                                   static_cast<DWORD>(value.size() + 1));
    if (result == 0) return std::nullopt;
    if (result <= value.size()) {
      value.resize(result);
      return value;
    }
    value.assign(result - 1, '\0');
  }
  return std::nullopt;
}

}  // namespace marbloom::win32
