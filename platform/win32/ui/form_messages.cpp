// FormWindow: the window procedures. Every message of the frame and of the tab sheets goes to
// one handler here or in the other parts of FormWindow; the user's clicks, typing, picking, page
// switches and the timers are handed to the model through its User... methods.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <optional>
#include <string>

#include "platform/win32/ui/form_window.h"

namespace marbloom::win32 {
namespace {

bool IsClass(HWND window, const wchar_t* name) {
  wchar_t found[64] = {};
  ::GetClassNameW(window, found, 64);
  return ::lstrcmpiW(found, name) == 0;
}

}  // namespace

LRESULT CALLBACK FormWindow::FrameProc(HWND window, UINT message, WPARAM wparam,
                                       LPARAM lparam) noexcept {
  FormWindow* self;
  if (message == WM_NCCREATE) {
    self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->frame_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<FormWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  }
  if (message == WM_NCDESTROY) ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  if (!self) return ::DefWindowProcW(window, message, wparam, lparam);
  return self->HandleMessage(window, message, wparam, lparam);
}

// A tab sheet only holds controls; what they report goes to the frame's handling.
LRESULT CALLBACK FormWindow::SheetProc(HWND window, UINT message, WPARAM wparam,
                                       LPARAM lparam) noexcept {
  if (message == WM_NCCREATE) {
    ::SetWindowLongPtrW(
        window, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams));
  }
  auto* self = reinterpret_cast<FormWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCDESTROY) ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_NOTIFYFORMAT:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_HELP:
      if (self) return self->HandleMessage(window, message, wparam, lparam);
      break;
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

LRESULT FormWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<NMHDR*>(lparam));
    case WM_NOTIFYFORMAT:
      // List views report edited labels in the ANSI code page, so row texts stay data bytes.
      if (lparam == NF_QUERY) {
        return IsClass(reinterpret_cast<HWND>(wparam), WC_LISTVIEWW) ? NFR_ANSI : NFR_UNICODE;
      }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
      if (LRESULT brush =
              OnCtlColor(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam))) {
        return brush;
      }
      break;
    case WM_TIMER:
      OnTimer(static_cast<int>(wparam));
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (lparam == 0) {
        OnScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wparam));
        return 0;
      }
      break;
    case WM_SIZE:
      if (wparam != SIZE_MINIMIZED) OnSize();
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(LOWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_HELP:
      ShowHelpForFocus();
      return TRUE;
    case DM_GETDEFID:
      return DefaultButtonAnswer();
    case WM_ACTIVATE:
      // As a dialog does: the focus leaves with the window and comes back to the same control.
      OnActivate(LOWORD(wparam) != WA_INACTIVE);
      return 0;
    case WM_SETFOCUS:
      if (window == frame_ && saved_focus_ && ::IsWindow(saved_focus_)) ::SetFocus(saved_focus_);
      return 0;
    case kFlushListMessage:
      if (ui::TComponent* list = form_.FindComponent(static_cast<int>(wparam))) {
        if (ControlWindow* entry = Find(*list); entry && entry->list) entry->list->Flush();
      }
      return 0;
    case WM_CLOSE:
      form_.UserClose();
      return 0;
    case WM_DESTROY:
      if (window == frame_ && !destroying_) form_.Services().application.Terminate();
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

// --- The user's actions -------------------------------------------------------------------

void FormWindow::OnCommand(int id, int code, HWND control_window) {
  if (updating_) return;  // what the binding's own changes report is not the user's doing
  // Esc, as the dialog keys report it (no control has the ID IDCANCEL).
  if (id == IDCANCEL && !control_window) {
    SyncFocus();
    form_.UserCancel();
    return;
  }
  ui::TComponent* component = form_.FindComponent(id);
  ControlWindow* entry = component ? Find(*component) : nullptr;
  if (!entry) return;
  SyncFocus();
  ui::TControl& control = *entry->control;
  switch (control.Kind()) {
    case ui::ControlKind::kButton:
      if (code == BN_CLICKED) static_cast<ui::TButton&>(control).UserClick();
      break;
    case ui::ControlKind::kCheckBox:
      if (code == BN_CLICKED) static_cast<ui::TCheckBox&>(control).UserClick();
      break;
    case ui::ControlKind::kRadioButton:
      // A radio button reports the second click of a double click as BN_DOUBLECLICKED.
      if (code == BN_CLICKED || code == BN_DOUBLECLICKED) {
        static_cast<ui::TRadioButton&>(control).UserClick();
      }
      break;
    case ui::ControlKind::kEdit:
      if (code == EN_CHANGE) {
        static_cast<ui::TEdit&>(control).UserEdit(WindowTextAnsi(entry->window));
      }
      break;
    case ui::ControlKind::kComboBox: {
      auto& combo = static_cast<ui::TComboBox&>(control);
      if (code == CBN_EDITCHANGE) {
        combo.UserEdit(WindowTextAnsi(entry->window));
      } else if (code == CBN_SELCHANGE) {
        const int index = static_cast<int>(::SendMessageW(entry->window, CB_GETCURSEL, 0, 0));
        if (index >= 0) combo.UserSelect(index);
      }
      break;
    }
    default:
      break;
  }
}

LRESULT FormWindow::OnNotify(NMHDR& header) {
  ControlWindow* entry = FindByWindow(header.hwndFrom);
  if (!entry) return 0;
  // A list view asks for its texts whenever it needs them, while the binding changes it too.
  if (entry->list) {
    if (const std::optional<LRESULT> answer = entry->list->OnNotify(header)) return *answer;
  }
  if (updating_) return 0;
  switch (header.code) {
    case TCN_SELCHANGE:
      UserSelectsPage(*entry, static_cast<int>(::SendMessageW(entry->window, TCM_GETCURSEL, 0, 0)));
      return 0;
    case NM_SETFOCUS:
      SyncFocus();
      return 0;
    default:
      return 0;
  }
}

void FormWindow::UserSelectsPage(ControlWindow& entry, int index) {
  SyncFocus();
  auto& pages = static_cast<ui::TPageControl&>(*entry.control);
  pages.UserSelectPage(index);
  MirrorPages(pages);  // in case the model kept its page
}

void FormWindow::OnTimer(int id) {
  ui::TComponent* component = form_.FindComponent(id);
  ui::TTimer* timer = component ? component->AsTimer() : nullptr;
  if (!timer) {
    ::KillTimer(frame_, static_cast<UINT_PTR>(id));
    return;
  }
  timer->Elapse();
}

}  // namespace marbloom::win32
