// DefaultApps: what the shell itself says about the programs that open a file type, and opening
// Windows's own settings page where the user chooses them. The Win32 side is
// platform/win32/win32_default_apps.h; tests script both answers.
#pragma once

#include <optional>
#include <string>

namespace marbloom {

class DefaultApps {
 public:
  virtual ~DefaultApps() = default;
  // The program the shell opens files of `extension` (".jar") with for this user, as the shell
  // decides it: its effective default, the user's own choice of default app included. It is
  // named as the shell names it, by a ProgID ("Marbloom.jarfile") or an application key
  // ("Applications\Marbloom.exe"), in the ANSI code page. nullopt when the shell gives no answer
  // (no program is set, or the shell cannot be asked).
  virtual std::optional<std::string> CurrentDefault(const std::string& extension) = 0;
  // Opens a page of Windows's Settings by its "ms-settings:" URI; false when Windows refuses the
  // URI or has nothing that opens it (Wine has nothing). Shows no error of its own.
  virtual bool OpenSettingsPage(const std::string& uri) = 0;
};

}  // namespace marbloom
