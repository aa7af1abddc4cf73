// EnvironmentVariables: reading the process's environment variables (JAVA_HOME, PATH).
//
// The Win32 side is platform/win32/win32_environment.h; tests hand in a table of their own.
#pragma once

#include <optional>
#include <string>

namespace marbloom {

class EnvironmentVariables {
 public:
  virtual ~EnvironmentVariables() = default;
  // The value of the variable `name` (matched without regard to case, as Windows does), as
  // bytes of the ANSI code page; nullopt when it is not set or set to the empty text.
  virtual std::optional<std::string> Get(const std::string& name) = 0;
};

}  // namespace marbloom
