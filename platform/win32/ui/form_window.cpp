// FormWindow: making the windows. The frame and one window per control, made as the model has
// them (shown or hidden, enabled or not, in place, with their texts), and the lookups between a
// control and its window.
#include "platform/win32/ui/form_window.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/win32/wide_text.h"

namespace marbloom::win32 {
namespace {

constexpr wchar_t kFrameClass[] = L"MarbloomForm";
constexpr wchar_t kSheetClass[] = L"MarbloomPage";
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// A dialog: a caption with the close box alone, the frame of a modal dialog, no icon.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kDialogExStyle = WS_EX_DLGMODALFRAME;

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
    case ui::ControlKind::kEdit: {
      const bool read_only = static_cast<const ui::TEdit&>(control).ReadOnly();
      return {L"EDIT", ES_LEFT | ES_AUTOHSCROLL | (read_only ? ES_READONLY : 0u), WS_EX_CLIENTEDGE};
    }
    case ui::ControlKind::kComboBox:
      if (static_cast<const ui::TComboBox&>(control).Style() == ui::TComboBoxStyle::kDropDownList) {
        return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 0};
      }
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


}  // namespace

FormWindow::FormWindow(ui::TForm& form, HWND owner) : form_(form), owner_(owner) {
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
    if (ui::TTimer* timer = component->AsTimer()) MirrorTimer(*timer);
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
  const bool dialog = form_.BorderStyle() == ui::TFormBorderStyle::kDialog;
  DWORD style = dialog ? kDialogStyle : kFrameStyle;
  const DWORD ex_style = dialog ? kDialogExStyle : 0;
  const SIZE size = FrameSize(style, ex_style);
  const ui::ScrollPlan scroll = PlanScrollBars(ContentExtent(), size, style, ex_style);
  if (scroll.horizontal) style |= WS_HSCROLL;
  if (scroll.vertical) style |= WS_VSCROLL;
  ::CreateWindowExW(ex_style, kFrameClass, WideFromUiText(form_.Caption()).c_str(), style,
                    CW_USEDEFAULT, CW_USEDEFAULT, size.cx, size.cy, owner_, nullptr, instance,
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
  const HWND centre_on = owner_ ? owner_ : frame_;
  ::GetMonitorInfoW(::MonitorFromWindow(centre_on, MONITOR_DEFAULTTOPRIMARY), &monitor);
  // The main window is centred on its screen, a dialog over its owner, within the screen's work
  // area.
  RECT over = monitor.rcMonitor;
  if (owner_) ::GetWindowRect(owner_, &over);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  int x = over.left + (over.right - over.left - width) / 2;
  int y = over.top + (over.bottom - over.top - height) / 2;
  if (owner_) {
    const RECT& work = monitor.rcWork;
    x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - width));
    y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom) - height));
  }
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

void FormWindow::Hide() { ::ShowWindow(frame_, SW_HIDE); }

}  // namespace marbloom::win32
