// ProcessStarter: asks the platform to start a program from a command line, and says why not
// when it could not.
#pragma once

#include <string>
#include <utility>

#include "platform/ui_text.h"

namespace marbloom {

// What came of one request to start a program.
struct StartResult {
  static StartResult Started() {
    StartResult result;
    result.started = true;
    return result;
  }
  static StartResult Failed(long error, UiText reason) {
    StartResult result;
    result.error = error;
    result.reason = std::move(reason);
    return result;
  }

  bool started = false;
  // When not started: the system's error code, and the system's own text for it in the
  // language of the user's Windows, as UTF-8 (empty when the system has no text for the code).
  long error = 0;
  UiText reason;
};

class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  // Starts the program named at the start of `command_line` (CreateProcessA with no separate
  // program name), with the caller's environment and current folder, no window placement and no
  // standard handles. A command line longer than the platform takes (32,767 characters of the
  // ANSI code page, a double-byte character counting as one, not bytes) is refused whole, never
  // cut short, with the error the platform gives for it (ERROR_FILENAME_EXCED_RANGE). Waits for
  // nothing and keeps nothing of the started process.
  virtual StartResult Start(const std::string& command_line) = 0;
};

}  // namespace marbloom
