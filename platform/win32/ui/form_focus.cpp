// FormWindow: focus, keyboard and default button. The focus the user moves is told to the model
// and the focus the model asks for is given (or kept while another window is active); the
// message loop's hook answers F1, Ctrl+Tab and the arrow keys in a group of radio buttons; Enter
// presses the button the model chooses, which is also the one drawn as the default.
#include <windows.h>

#include "platform/ui/window_plan.h"
#include "platform/win32/ui/form_window.h"

namespace marbloom::win32 {
namespace {

// What the system posts to the focused window when F1 is pressed, besides the key itself; the
// default window procedure answers it with WM_HELP. Not in the SDK's headers (winuser.h of Wine
// names it WM_KEYF1).
constexpr UINT kKeyF1Message = 0x004D;

}  // namespace

void FormWindow::SyncFocus() {
  const HWND focus = ::GetFocus();
  if (focus == last_focus_) return;
  last_focus_ = focus;
  if (ui::TControl* control = ControlFromWindow(focus)) {
    form_.UserFocused(control);
    ScrollIntoView(*control);
  }
  RefreshDefaultButtons();
}

void FormWindow::RequestFocus(HWND window) {
  // While another window is active (a message box, or before the first show) the focus is
  // kept for when this one is activated again: taking it now would activate the frame under
  // the box.
  if (::GetActiveWindow() == frame_ && ::IsWindowVisible(frame_)) {
    ::SetFocus(window);
    SyncFocus();
    if (ui::TControl* control = ControlFromWindow(window)) ScrollIntoView(*control);
  } else {
    saved_focus_ = window;
  }
}

void FormWindow::OnActivate(bool active) {
  if (!active) {
    const HWND focus = ::GetFocus();
    if (focus && ::IsChild(frame_, focus)) saved_focus_ = focus;
    return;
  }
  ::SetFocus(ActivationTarget());
  saved_focus_ = nullptr;
  SyncFocus();
}

HWND FormWindow::ActivationTarget() {
  // Shown once the frame is: every window from it up to the frame is visible. (Before the first
  // show the frame itself is not.)
  const auto shown_with_frame = [&](HWND window) {
    for (HWND up = window; up && up != frame_; up = ::GetParent(up)) {
      if (!(::GetWindowLongPtrW(up, GWL_STYLE) & WS_VISIBLE)) return false;
    }
    return true;
  };
  const auto usable = [&](HWND window) {
    return window && ::IsWindow(window) && ::IsChild(frame_, window) &&
           shown_with_frame(window) && ::IsWindowEnabled(window);
  };
  HWND target = saved_focus_;
  if (!usable(target) && form_.FocusedControl()) target = WindowOf(*form_.FocusedControl());
  if (!usable(target)) {
    ui::TControl* first = ui::FirstInTabOrder(form_);
    target = first ? WindowOf(*first) : nullptr;
  }
  return usable(target) ? target : frame_;
}

bool FormWindow::PreTranslate(MSG& message) {
  if (!message.hwnd || (message.hwnd != frame_ && !::IsChild(frame_, message.hwnd))) return false;
  SyncFocus();
  // A disabled or hidden window loses the focus to nobody; give it to the frame, so that Tab
  // finds the controls again.
  if (!::GetFocus() && ::GetActiveWindow() == frame_) ::SetFocus(frame_);
  // F1 is answered as a key, so that a posted key press asks for help too; the help request
  // the system makes of the same press is dropped, or each press would ask twice.
  if (message.message == kKeyF1Message) return true;
  if (message.message != WM_KEYDOWN) return false;
  if (message.wParam == VK_F1) {
    ShowHelpForFocus();
    return true;
  }
  // Ctrl+Tab turns to the next page, Ctrl+Shift+Tab to the previous one, while the focus is in
  // a page control; elsewhere the keys go on to the dialog keys.
  if (message.wParam == VK_TAB && ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_MENU) >= 0 &&
      TurnPage(::GetKeyState(VK_SHIFT) >= 0)) {
    return true;
  }
  const bool arrow = message.wParam == VK_LEFT || message.wParam == VK_RIGHT ||
                     message.wParam == VK_UP || message.wParam == VK_DOWN;
  const ControlWindow* from = FindByWindow(::GetFocus());
  if (arrow && from && from->control->Kind() == ui::ControlKind::kRadioButton) {
    // The arrow keys move through a group of radio buttons and select the one they reach, as
    // a click would (the dialog keys only move the focus for buttons that are not automatic).
    ::IsDialogMessageW(frame_, &message);
    const ControlWindow* to = FindByWindow(::GetFocus());
    SyncFocus();
    if (to && to != from && to->control->Kind() == ui::ControlKind::kRadioButton) {
      auto& button = static_cast<ui::TRadioButton&>(*to->control);
      if (!button.Checked()) button.UserClick();
    }
    return true;
  }
  return false;
}

bool FormWindow::TurnPage(bool forward) {
  ControlWindow* pages = nullptr;
  for (ui::TControl* up = ControlFromWindow(::GetFocus()); up && !pages; up = up->Parent()) {
    if (up->Kind() == ui::ControlKind::kPageControl) pages = Find(*up);
  }
  if (!pages) return false;
  // Round from the last page to the first and back, as the toolkit's page control turns.
  const auto& control = static_cast<const ui::TPageControl&>(*pages->control);
  const int count = static_cast<int>(control.Pages().size());
  const ui::TTabSheet* active = control.ActivePage();
  if (count == 0) return true;
  const int from = active ? active->PageIndex() : (forward ? count - 1 : 0);
  UserSelectsPage(*pages, (from + (forward ? 1 : count - 1)) % count);
  return true;
}

void FormWindow::ShowHelpForFocus() {
  SyncFocus();
  form_.ShowHelpForFocus();
}

const ui::TButton* FormWindow::ButtonForEnter() {
  const ControlWindow* focused = FindByWindow(::GetFocus());
  return form_.ButtonForEnter(focused ? focused->control : nullptr);
}

LRESULT FormWindow::DefaultButtonAnswer() {
  SyncFocus();
  const ui::TButton* button = ButtonForEnter();
  if (!button) return 0;
  return MAKELRESULT(button->ControlId(), DC_HASDEFID);
}

void FormWindow::RefreshDefaultButtons() {
  const ui::TButton* shown_default = ButtonForEnter();
  for (auto& [component, entry] : windows_) {
    if (entry.control->Kind() != ui::ControlKind::kButton) continue;
    const bool is_default = entry.control == shown_default;
    const LONG_PTR style = ::GetWindowLongPtrW(entry.window, GWL_STYLE) & BS_TYPEMASK;
    if ((style == BS_DEFPUSHBUTTON) != is_default) {
      ::SendMessageW(entry.window, BM_SETSTYLE, is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                     TRUE);
    }
  }
}

}  // namespace marbloom::win32
