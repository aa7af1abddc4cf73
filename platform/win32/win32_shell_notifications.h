// Win32ShellNotifications: ShellNotifications through SHChangeNotify (shell32, delay-loaded, so
// that a launch never maps it).
#pragma once

#include "platform/shell_notifications.h"

namespace marbloom::win32 {

class Win32ShellNotifications final : public ShellNotifications {
 public:
  void AssociationsChanged() override;
};

}  // namespace marbloom::win32
