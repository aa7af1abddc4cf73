// Win32ModalForms: a form of the UI model shown as a modal dialog, as the toolkit's ShowModal
// does: its own FormWindow over the window that is active now, which is disabled meanwhile, and a
// message loop of its own that runs until the form has a modal result.
#pragma once

#include "platform/ui/services.h"
#include "platform/win32/application.h"

namespace marbloom::win32 {

// While the dialog is shown it is the application's main window (the owner of message boxes and
// file dialogs, and the window whose dialog keys the loop handles); afterwards its owner is again,
// enabled and active, and the dialog's windows are gone.
class Win32ModalForms final : public ui::ModalForms {
 public:
  explicit Win32ModalForms(Win32Application& application) : application_(application) {}
  int ShowModal(ui::TForm& form) override;

 private:
  Win32Application& application_;
};

}  // namespace marbloom::win32
