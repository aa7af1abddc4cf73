// FormWindow: making the windows, the window procedures, and the user's actions fed back into
// the model (clicks, typing, picking, page switches, focus, timers, help, Enter).
#include "platform/win32/ui/form_window.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>
#include <utility>

#include "platform/win32/ui/form_window_internal.h"
#include "platform/win32/wide_text.h"

namespace marbloom::win32 {
namespace {

constexpr wchar_t kFrameClass[] = L"MarbloomForm";
constexpr wchar_t kSheetClass[] = L"MarbloomPage";
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// What the system posts to the focused window when F1 is pressed, besides the key itself; the
// default window procedure answers it with WM_HELP. Not in the SDK's headers (winuser.h of Wine
// names it WM_KEYF1).
constexpr UINT kKeyF1Message = 0x004D;

// Registered at the first window, never at start-up: the launch path must not map user32.
void RegisterClasses(HINSTANCE instance, WNDPROC frame_proc, WNDPROC sheet_proc) {
  static const bool registered = [&] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    WNDCLASSEXW frame{};
    frame.cbSize = sizeof frame;
    frame.lpfnWndProc = frame_proc;
    frame.hInstance = instance;
    frame.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    frame.lpszClassName = kFrameClass;
    ::RegisterClassExW(&frame);
    WNDCLASSEXW sheet = frame;
    sheet.lpfnWndProc = sheet_proc;
    sheet.lpszClassName = kSheetClass;
    ::RegisterClassExW(&sheet);
    return true;
  }();
  (void)registered;
}

struct WindowKind {
  const wchar_t* window_class;
  DWORD style;
  DWORD ex_style;
};

WindowKind KindOf(const ui::TControl& control) {
  switch (control.Kind()) {
    // The page control lies below its sheets and must not paint over them.
    case ui::ControlKind::kPageControl:
      return {WC_TABCONTROLW, WS_CLIPSIBLINGS, 0};
    // Tab and Shift+Tab walk into a sheet because it is a control parent.
    case ui::ControlKind::kTabSheet:
      return {kSheetClass, 0, WS_EX_CONTROLPARENT};
    // A group box lies below its controls, which are its siblings; it must not paint over them.
    case ui::ControlKind::kGroupBox:
      return {L"BUTTON", BS_GROUPBOX | WS_CLIPSIBLINGS, 0};
    // SS_NOTIFY: without it a static control lets the mouse through, and shows no tooltip.
    case ui::ControlKind::kLabel:
      return {L"STATIC", SS_LEFT | SS_NOTIFY, 0};
    case ui::ControlKind::kEdit:
      return {L"EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ui::ControlKind::kComboBox:
      return {L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 0};
    // Not the automatic styles: the model decides the state, the window only shows it.
    case ui::ControlKind::kCheckBox:
      return {L"BUTTON", BS_CHECKBOX, 0};
    case ui::ControlKind::kRadioButton:
      return {L"BUTTON", BS_RADIOBUTTON, 0};
    case ui::ControlKind::kButton:
      return {L"BUTTON", BS_PUSHBUTTON, 0};
    case ui::ControlKind::kBevel:
      return {L"STATIC", SS_ETCHEDHORZ, 0};
    case ui::ControlKind::kImage:
      return {L"STATIC", SS_ICON | SS_NOTIFY, 0};
    // The rows' texts stay in the model (see the list views in form_mirror.cpp).
    case ui::ControlKind::kListView:
      return {WC_LISTVIEWW, LVS_REPORT | LVS_EDITLABELS | LVS_OWNERDATA, WS_EX_CLIENTEDGE};
    case ui::ControlKind::kForm:
      break;
  }
  return {L"STATIC", 0, 0};
}

bool IsClass(HWND window, const wchar_t* name) {
  wchar_t found[64] = {};
  ::GetClassNameW(window, found, 64);
  return ::lstrcmpiW(found, name) == 0;
}

}  // namespace

// --- Making the windows -------------------------------------------------------------------

FormWindow::FormWindow(ui::TForm& form) : form_(form) {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  RegisterClasses(instance, FrameProc, SheetProc);
  CreateFrame();
  // Before the controls, so that each control's hint is added as the control is made.
  tooltip_ =
      ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, frame_, nullptr, instance, nullptr);
  // Nothing has the focus yet, so the model's default button is the one drawn as such.
  const ui::TControl* default_button = form_.CurrentDefaultButton();
  const std::vector<ui::WindowSlot> plan = ui::PlanWindows(form_);
  const ui::WindowSlot* previous = nullptr;
  for (const ui::WindowSlot& slot : plan) {
    // A run of radio buttons of one parent is one group for the arrow keys; every other control
    // starts a group of its own.
    const bool continues_group = previous && previous->host == slot.host &&
                                 previous->control->Kind() == ui::ControlKind::kRadioButton &&
                                 slot.control->Kind() == ui::ControlKind::kRadioButton &&
                                 previous->control->Parent() == slot.control->Parent();
    CreateControl(slot, !continues_group, slot.control == default_button);
    previous = &slot;
  }
  for (ui::TComponent* component : form_.Components()) {
    if (auto* timer = dynamic_cast<ui::TTimer*>(component)) MirrorTimer(*timer);
  }
  ApplyFrameSize();
  form_.SetObserver(this);
}

FormWindow::~FormWindow() {
  destroying_ = true;
  if (form_.Observer() == this) form_.SetObserver(nullptr);
  // The frame goes first (frame_owner_ is the last member); the tooltip and every control go
  // with it, before the font and brushes they use are deleted.
}

// The frame is made in its size and with the scroll bars it needs, reckoned at the system's DPI;
// should its screen have another, ApplyFrameSize puts that right once the window knows it.
void FormWindow::CreateFrame() {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  const UINT system_dpi = ::GetDpiForSystem();
  dpi_ = system_dpi ? static_cast<int>(system_dpi) : 96;
  const SIZE size = FrameSize(kFrameStyle, 0);
  const ui::ScrollPlan scroll = PlanScrollBars(ContentExtent(), size, kFrameStyle, 0);
  DWORD style = kFrameStyle;
  if (scroll.horizontal) style |= WS_HSCROLL;
  if (scroll.vertical) style |= WS_VSCROLL;
  ::CreateWindowExW(0, kFrameClass, WideFromUiText(form_.Caption()).c_str(), style,
                    CW_USEDEFAULT, CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr, instance,
                    this);
  frame_owner_.reset(frame_);
  const UINT dpi = ::GetDpiForWindow(frame_);
  dpi_ = dpi ? static_cast<int>(dpi) : 96;
  if (form_.IconResource() != 0) {
    // Shared icons: the system keeps them, so they are never destroyed here.
    for (const auto& [which, metric] :
         {std::pair{ICON_BIG, SM_CXICON}, std::pair{ICON_SMALL, SM_CXSMICON}}) {
      const int size = ::GetSystemMetricsForDpi(metric, dpi ? dpi : 96);
      const HANDLE icon = ::LoadImageW(instance, MAKEINTRESOURCEW(form_.IconResource()), IMAGE_ICON,
                                       size, size, LR_DEFAULTCOLOR | LR_SHARED);
      ::SendMessageW(frame_, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    }
  }
  ApplyFont();
}

// The window is made as the model has it: shown or hidden, enabled or not, in its place, with
// its caption or text. Made blank and then changed, each change would be a round trip to the
// window server under Wine, and at start-up those cost more than making the windows.
void FormWindow::CreateControl(const ui::WindowSlot& slot, bool starts_group, bool is_default) {
  ui::TControl& control = *slot.control;
  const WindowKind kind = KindOf(control);
  DWORD style = WS_CHILD | kind.style;
  if (starts_group) style |= WS_GROUP;
  if (control.TabStop()) style |= WS_TABSTOP;
  if (ui::ShownOnScreen(control)) style |= WS_VISIBLE;
  if (!ui::EnabledOnScreen(control)) style |= WS_DISABLED;
  if (is_default) style = (style & ~BS_TYPEMASK) | BS_DEFPUSHBUTTON;
  const HWND host = slot.host == &form_ ? frame_ : WindowOf(*slot.host);
  const RECT place = PlaceFor(control, host);
  const HWND window = ::CreateWindowExW(
      kind.ex_style, kind.window_class, InitialText(control).c_str(), style, place.left,
      place.top, place.right - place.left, place.bottom - place.top, host,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.ControlId())),
      ::GetModuleHandleW(nullptr), control.Kind() == ui::ControlKind::kTabSheet ? this : nullptr);
  ControlWindow& entry = windows_[&control];
  entry.control = &control;
  entry.window = window;
  entry.host = host;
  ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  MirrorContents(entry);
}

HWND FormWindow::WindowOf(const ui::TComponent& component) const {
  if (&component == &form_) return frame_;
  const auto found = windows_.find(&component);
  return found == windows_.end() ? nullptr : found->second.window;
}

FormWindow::ControlWindow* FormWindow::Find(const ui::TComponent& component) {
  const auto found = windows_.find(&component);
  return found == windows_.end() ? nullptr : &found->second;
}

FormWindow::ControlWindow* FormWindow::FindByWindow(HWND window) {
  if (!window) return nullptr;
  // IDs are not unique among all windows (a combo box's own edit has the ID 1001), so the
  // window found by ID must be this very window.
  ui::TComponent* component = form_.FindComponent(::GetDlgCtrlID(window));
  ControlWindow* entry = component ? Find(*component) : nullptr;
  return entry && entry->window == window ? entry : nullptr;
}

ui::TControl* FormWindow::ControlFromWindow(HWND window) {
  // Inner windows (a combo box's edit, a list view's header) belong to the control around them.
  for (HWND up = window; up; up = ::GetAncestor(up, GA_PARENT)) {
    if (up == frame_) return &form_;
    if (ControlWindow* entry = FindByWindow(up)) return entry->control;
  }
  return nullptr;
}

void FormWindow::Show() {
  ApplyFrameSize();
  RECT frame;
  ::GetWindowRect(frame_, &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(frame_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& screen = monitor.rcMonitor;
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int x = screen.left + (screen.right - screen.left - width) / 2;
  const int y = screen.top + (screen.bottom - screen.top - height) / 2;
  if (frame.left != x || frame.top != y) {
    ::SetWindowPos(frame_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  form_.NotifyShown();
  // The control that activation gives the focus to is scrolled into view now, while the window
  // is hidden, so that the controls do not move once drawn (and moving hidden windows is cheap).
  if (const ui::TControl* control = ControlFromWindow(ActivationTarget())) {
    ScrollIntoView(*control);
  }
  ::ShowWindow(frame_, SW_SHOW);
  ::UpdateWindow(frame_);
}

// --- Window procedures ----------------------------------------------------------------------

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
    case kFlushListsMessage:
      FlushPendingLists();
      return 0;
    case WM_CLOSE:
      form_.Services().application.Terminate();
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

void FormWindow::OnCommand(int id, int code, HWND) {
  if (updating_) return;  // what the binding's own changes report is not the user's doing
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
      if (code == EN_CHANGE) static_cast<ui::TEdit&>(control).UserEdit(WindowTextAnsi(entry->window));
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
  if (entry->control->Kind() == ui::ControlKind::kListView) {
    if (const std::optional<LRESULT> answer = OnListNotify(*entry, header)) return *answer;
  }
  if (updating_) return 0;
  switch (header.code) {
    case TCN_SELCHANGE:
      UserSelectsPage(*entry, static_cast<int>(::SendMessageW(entry->window, TCM_GETCURSEL, 0, 0)));
      return 0;
    case LVN_ENDLABELEDITA: {
      const auto& info = reinterpret_cast<const NMLVDISPINFOA&>(header);
      if (!info.item.pszText) return FALSE;  // the edit was cancelled
      auto& list = static_cast<ui::TListView&>(*entry->control);
      // A refused name goes back to the row's own.
      return list.UserEditCaption(info.item.iItem, info.item.pszText) ? TRUE : FALSE;
    }
    case LVN_ENDLABELEDITW: {
      const auto& info = reinterpret_cast<const NMLVDISPINFOW&>(header);
      if (!info.item.pszText) return FALSE;
      auto& list = static_cast<ui::TListView&>(*entry->control);
      return list.UserEditCaption(info.item.iItem, AnsiFromWide(info.item.pszText)) ? TRUE : FALSE;
    }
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
  auto* timer = dynamic_cast<ui::TTimer*>(component);
  if (!timer) {
    ::KillTimer(frame_, static_cast<UINT_PTR>(id));
    return;
  }
  timer->Elapse();
}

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
