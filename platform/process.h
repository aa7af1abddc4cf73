// ProcessStarter: asks the platform to start a program from a command line.
#pragma once

#include <string>

namespace marbloom {

class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  // Starts the program named at the start of `command_line` (CreateProcessA with no separate
  // program name), with the caller's environment and current folder, no window placement and no
  // standard handles. A command line longer than the platform takes (32,767 characters of the
  // ANSI code page, a double-byte character counting as one, not bytes) is refused whole, never
  // cut short. Returns whether a process was created; the launcher does not examine it and
  // waits for nothing.
  virtual bool Start(const std::string& command_line) = 0;
};

}  // namespace marbloom
