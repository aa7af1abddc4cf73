// Win32ModalForms: the owner disabled, the dialog's loop, and the owner back.
#include "platform/win32/ui/modal_forms.h"

#include <windows.h>

#include "platform/ui/controls.h"
#include "platform/win32/ui/form_window.h"

namespace marbloom::win32 {
namespace {

// The owner takes no input while the dialog is shown, and is itself again afterwards, also when
// the dialog's loop ends for a quit message. It is enabled before the dialog's window goes, so
// that the system gives the activation back to it, not to another program's window.
class OwnerDisabled {
 public:
  OwnerDisabled(Win32Application& application, HWND dialog)
      : application_(application), owner_(application.main_window()) {
    if (owner_) was_enabled_ = !::EnableWindow(owner_, FALSE);
    application_.SetMainWindow(dialog);
  }
  ~OwnerDisabled() {
    if (owner_ && was_enabled_) ::EnableWindow(owner_, TRUE);
    application_.SetMainWindow(owner_);
  }
  OwnerDisabled(const OwnerDisabled&) = delete;
  OwnerDisabled& operator=(const OwnerDisabled&) = delete;

 private:
  Win32Application& application_;
  HWND owner_;
  bool was_enabled_ = false;
};

}  // namespace

int Win32ModalForms::ShowModal(ui::TForm& form) {
  FormWindow window(form, application_.main_window());
  {
    const OwnerDisabled owner(application_, window.handle());
    window.Show();
    application_.Run(&window, [&form] { return form.ModalResult() != ui::mrNone; });
  }
  return form.ModalResult() != ui::mrNone ? form.ModalResult() : ui::mrCancel;
}

}  // namespace marbloom::win32
