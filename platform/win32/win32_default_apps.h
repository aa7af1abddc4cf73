// Win32DefaultApps: DefaultApps through the shell's own answer
// (IApplicationAssociationRegistration::QueryCurrentDefault) and ShellExecuteEx. COM (ole32,
// delay-loaded like the GUI libraries) is started on the window's thread at the first call and
// ended with the object, so that a launch never maps it.
#pragma once

#include "platform/default_apps.h"

namespace marbloom::win32 {

class Win32DefaultApps final : public DefaultApps {
 public:
  Win32DefaultApps() = default;
  ~Win32DefaultApps() override;
  Win32DefaultApps(const Win32DefaultApps&) = delete;
  Win32DefaultApps& operator=(const Win32DefaultApps&) = delete;

  std::optional<std::string> CurrentDefault(const std::string& extension) override;
  bool OpenSettingsPage(const std::string& uri) override;

 private:
  // Joins the thread to a single-threaded apartment once; COM is usable afterwards also when
  // the thread had joined one already.
  void StartCom();
  bool com_tried_ = false;
  bool com_joined_ = false;  // this object's CoInitializeEx succeeded: it owes one CoUninitialize
};

}  // namespace marbloom::win32
