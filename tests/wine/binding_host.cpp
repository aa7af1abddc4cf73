// binding_host.exe: shows the ProbeForm through the real Win32 binding and the real seams, and
// runs the message loop as the program does, so that the end-to-end tests can drive it from
// outside. Help requests are logged instead of opening the help viewer.
#include <windows.h>

#include "platform/win32/application.h"
#include "platform/win32/ui/dialogs.h"
#include "platform/win32/ui/form_window.h"
#include "platform/win32/ui/modal_forms.h"
#include "tests/wine/probe_form.h"

namespace {

using namespace marbloom;

class HostApplication final : public ui::ApplicationControl {
 public:
  explicit HostApplication(win32::Win32Application& real) : real_(real) {}
  void Terminate() override { real_.Terminate(); }
  void ShowException(const Exception& error) override { real_.ShowException(error); }
  void ShowHelp(int help_context) override {
    if (form) form->Log(UiText::Fixed("help:" + std::to_string(help_context)));
  }
  testing::ProbeForm* form = nullptr;

 private:
  win32::Win32Application& real_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  win32::Win32Application application;
  application.SetTitle("Marbloom");
  application.SetHelpFile("Marbloom.chm");
  HostApplication control(application);
  win32::Win32MessageBoxes message_boxes(application);
  win32::Win32FileDialogs file_dialogs(application);
  win32::Win32ModalForms modal_forms(application);
  testing::ProbeForm form({message_boxes, file_dialogs, control, modal_forms});
  control.form = &form;
  win32::FormWindow window(form);
  application.SetMainWindow(window.handle());
  window.Show();
  application.Run(&window);
  return 0;
}
