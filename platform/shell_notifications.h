// ShellNotifications: telling the shell that the program changed what it reads from the
// registry, for the one case the program needs. The Win32 side is
// platform/win32/win32_shell_notifications.h; tests record the calls.
#pragma once

namespace marbloom {

class ShellNotifications {
 public:
  virtual ~ShellNotifications() = default;
  // File associations changed: the shell drops the handlers and icons it has cached for file
  // types, instead of showing the old ones until it restarts. Asynchronous; never fails.
  virtual void AssociationsChanged() = 0;
};

}  // namespace marbloom
