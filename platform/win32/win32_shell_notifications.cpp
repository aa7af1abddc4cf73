// SHChangeNotify for the change of file associations.
#include "platform/win32/win32_shell_notifications.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

namespace marbloom::win32 {

// SHCNE_ASSOCCHANGED takes no items; the documentation asks for SHCNF_IDLIST with both null.
void Win32ShellNotifications::AssociationsChanged() {
  ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

}  // namespace marbloom::win32
