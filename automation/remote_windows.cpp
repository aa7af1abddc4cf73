// Starting the project's programs and driving their windows from another process: finding
// controls by their IDs, reading them, and acting on them with the messages the user's actions
// send. Shared by the end-to-end tests, the demo's driver and the screenshots.
#include "automation/remote_windows.h"

#include <commctrl.h>

#include <cstddef>
#include <utility>

#include "platform/ansi_text.h"
#include "platform/win32/program_info.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_code_page.h"

namespace marbloom::automation {
namespace {

constexpr DWORD kPollMs = 20;

// An item's text from a list view or tab control of another process. Such controls take the
// item and its text buffer by address, so both are placed in the owner's memory for the one
// message and read back from there. `Item` is LVITEMW or TCITEMW, with everything but the text
// buffer already set.
template <typename Item>
std::wstring RemoteItemText(const Process& owner, HWND window, UINT message, WPARAM index,
                            Item item) {
  constexpr int kCapacity = 1024;
  struct Remote {
    Item item;
    wchar_t text[kCapacity];
  };
  void* remote = ::VirtualAllocEx(owner.handle(), nullptr, sizeof(Remote), MEM_COMMIT | MEM_RESERVE,
                                  PAGE_READWRITE);
  if (!remote) return L"<no memory>";
  Remote local{};
  local.item = item;
  local.item.cchTextMax = kCapacity;
  local.item.pszText =
      reinterpret_cast<wchar_t*>(static_cast<char*>(remote) + offsetof(Remote, text));
  ::WriteProcessMemory(owner.handle(), remote, &local, sizeof local, nullptr);
  ::SendMessageW(window, message, index, reinterpret_cast<LPARAM>(remote));
  ::ReadProcessMemory(owner.handle(), remote, &local, sizeof local, nullptr);
  ::VirtualFreeEx(owner.handle(), remote, 0, MEM_RELEASE);
  local.text[kCapacity - 1] = L'\0';
  return local.text;
}

struct WindowSearch {
  DWORD process_id;
  std::optional<std::wstring> caption;  // any when absent
  std::wstring window_class;
  HWND except = nullptr;
  HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<WindowSearch*>(param);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != search->process_id || !::IsWindowVisible(window) || window == search->except) {
    return TRUE;
  }
  wchar_t text[512] = {};
  ::GetWindowTextW(window, text, 512);
  wchar_t window_class[256] = {};
  ::GetClassNameW(window, window_class, 256);
  if ((!search->caption || *search->caption == text) &&
      (search->window_class.empty() || search->window_class == window_class)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// Looks for the window every few milliseconds until it shows, the process ends or time is up.
HWND PollForWindow(HANDLE process, const WindowSearch& wanted, DWORD timeout_ms) {
  for (DWORD waited = 0; waited <= timeout_ms; waited += kPollMs) {
    WindowSearch search = wanted;
    ::EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    if (::WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return nullptr;
    ::Sleep(kPollMs);
  }
  return nullptr;
}

}  // namespace

std::wstring Wide(const std::string& utf8) { return win32::WideFromUtf8(utf8); }

std::string BuildFolder() {
  // The last backslash that is a separator: in code page 932 a folder such as ソフト表 holds
  // 0x5C bytes that are the second bytes of its characters.
  const std::string program = win32::ProgramPath();
  return program.substr(0, LastDelimiter("\\", program, win32::SystemCodePage()));
}

std::string MarbloomPath() { return BuildFolder() + "\\Marbloom.exe"; }

Process Process::StartMarbloom(const std::string& arguments) {
  return Start("Marbloom.exe", arguments);
}

Process Process::Start(const std::string& program, const std::string& arguments) {
  return StartAt(BuildFolder() + "\\" + program, arguments);
}

Process Process::StartAt(const std::string& program_path, const std::string& arguments) {
  std::string line = "\"" + program_path + "\"";
  if (!arguments.empty()) line += " " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info)) {
    return Process(nullptr, 0);
  }
  ::CloseHandle(info.hThread);
  return Process(info.hProcess, info.dwProcessId);
}

Process::Process(Process&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)), id_(other.id_) {}

Process::~Process() {
  if (!process_) return;
  if (::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) Kill();
  ::CloseHandle(process_);
}

std::optional<DWORD> Process::Wait(DWORD timeout_ms) const {
  if (!process_ || ::WaitForSingleObject(process_, timeout_ms) != WAIT_OBJECT_0) return std::nullopt;
  DWORD status = 0;
  ::GetExitCodeProcess(process_, &status);
  return status;
}

HWND Process::WaitForWindow(const std::wstring& caption, const std::wstring& window_class,
                            DWORD timeout_ms) const {
  return PollForWindow(process_, {id_, caption, window_class}, timeout_ms);
}

HWND Process::WaitForWindowOfClass(const std::wstring& window_class, HWND except,
                                   DWORD timeout_ms) const {
  return PollForWindow(process_, {id_, std::nullopt, window_class, except}, timeout_ms);
}

void Process::Kill() const {
  if (process_) {
    ::TerminateProcess(process_, 99);
    ::WaitForSingleObject(process_, 5000);
  }
}

namespace {

struct ControlSearch {
  int control_id;
  HWND found = nullptr;
};

bool IsClass(HWND window, const wchar_t* name) {
  wchar_t found[64] = {};
  ::GetClassNameW(window, found, 64);
  return lstrcmpiW(found, name) == 0;
}

BOOL CALLBACK MatchControl(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<ControlSearch*>(param);
  // A combo box's own edit has the ID 1001 whatever the combo's is: not a control of the form.
  if (::GetDlgCtrlID(window) != search->control_id || IsClass(::GetParent(window), L"ComboBox")) {
    return TRUE;
  }
  search->found = window;
  return FALSE;
}

// The edit that typing goes to: the control itself, or a combo box's edit.
HWND TypingTarget(HWND window) {
  if (!IsClass(window, L"ComboBox")) return window;
  HWND edit = ::FindWindowExW(window, nullptr, L"Edit", nullptr);
  return edit ? edit : window;
}

}  // namespace

HWND FindControl(HWND top, int control_id) {
  ControlSearch search{control_id};
  ::EnumChildWindows(top, MatchControl, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring Text(HWND window) {
  const LRESULT length = ::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied =
      ::SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(copied));
  return text;
}

std::string AnsiText(HWND window) { return win32::AnsiFromWide(Text(window)); }

bool IsChecked(HWND button) { return ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool IsEnabled(HWND window) { return ::IsWindowEnabled(window) != FALSE; }

bool IsShown(HWND window) { return ::IsWindowVisible(window) != FALSE; }

bool HasStyle(HWND window, LONG_PTR style) {
  return (::GetWindowLongPtrW(window, GWL_STYLE) & style) == style;
}

std::vector<std::wstring> ComboItems(HWND combo) {
  std::vector<std::wstring> items;
  const LRESULT count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = ::SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
    std::wstring item(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied =
        ::SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
    item.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    items.push_back(item);
  }
  return items;
}

int ComboSelection(HWND combo) {
  return static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

int ListRowCount(HWND list) {
  return static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

std::wstring ListText(const Process& owner, HWND list, int row, int column) {
  LVITEMW item{};
  item.iSubItem = column;
  return RemoteItemText(owner, list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), item);
}

std::wstring TabText(const Process& owner, HWND tabs, int index) {
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  return RemoteItemText(owner, tabs, TCM_GETITEMW, static_cast<WPARAM>(index), item);
}

int ListColumnWidth(HWND list, int column) {
  return static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

HWND FocusedWindow(HWND top) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(top, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

COLORREF PixelAt(HWND window, int x, int y) {
  // Read from the screen: a window's own DC cannot be read from another process.
  POINT point{x, y};
  ::ClientToScreen(window, &point);
  HDC screen = ::GetDC(nullptr);
  const COLORREF color = ::GetPixel(screen, point.x, point.y);
  ::ReleaseDC(nullptr, screen);
  return color;
}

void Click(HWND button) { ::PostMessageW(button, BM_CLICK, 0, 0); }

void TypeText(HWND edit_or_combo, const std::wstring& text) {
  // Real characters: an edit in a combo box reports no change for WM_SETTEXT.
  HWND edit = TypingTarget(edit_or_combo);
  ::SendMessageW(edit, EM_SETSEL, 0, -1);
  if (text.empty()) ::PostMessageW(edit, WM_CLEAR, 0, 0);
  for (wchar_t c : text) ::PostMessageW(edit, WM_CHAR, c, 1);
}

void SelectComboItem(HWND combo, int index) {
  ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  ::PostMessageW(::GetParent(combo), WM_COMMAND,
                 MAKEWPARAM(::GetDlgCtrlID(combo), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void SelectPage(HWND tabs, int index) {
  // Unlike TCM_SETCURSEL, setting the focus tab of a tab control (not in button mode) selects it
  // and reports the change as a click would.
  ::PostMessageW(tabs, TCM_SETCURFOCUS, static_cast<WPARAM>(index), 0);
}

void PostKey(HWND window, WORD key) {
  const UINT scan = ::MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  ::PostMessageW(window, WM_KEYDOWN, key, 1 | (scan << 16));
  ::PostMessageW(window, WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
}

void SendKeys(HWND top, std::initializer_list<WORD> keys, std::initializer_list<WORD> held) {
  ::SetForegroundWindow(top);
  std::vector<INPUT> inputs;
  const auto key = [&](WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  for (WORD vk : held) key(vk, false);
  for (WORD vk : keys) {
    key(vk, false);
    key(vk, true);
  }
  for (WORD vk : held) key(vk, true);
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeout_ms) {
  for (DWORD waited = 0; waited <= timeout_ms; waited += kPollMs) {
    if (condition()) return true;
    ::Sleep(kPollMs);
  }
  return condition();
}

bool Settle(HWND window, DWORD timeout_ms) {
  DWORD_PTR result = 0;
  return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeout_ms, &result) != 0;
}

namespace {

BOOL CALLBACK FindEdit(HWND window, LPARAM param) {
  if (!IsClass(window, L"Edit")) return TRUE;
  *reinterpret_cast<HWND*>(param) = window;
  return FALSE;
}

}  // namespace

void SetDialogFileName(HWND dialog, const std::wstring& name) {
  // The file-name box: the edit inside the box cmb13 (0x47C, a ComboBoxEx), or the edit edt1.
  HWND edit = nullptr;
  if (HWND box = ::GetDlgItem(dialog, 0x47C)) {
    if (IsClass(box, L"Edit")) edit = box;
    else ::EnumChildWindows(box, FindEdit, reinterpret_cast<LPARAM>(&edit));
  }
  if (!edit) edit = ::GetDlgItem(dialog, 0x480);
  ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

std::wstring MessageBoxText(HWND box) {
  wchar_t text[2048] = {};
  ::GetDlgItemTextW(box, 0xFFFF, text, 2048);
  return text;
}

std::wstring WindowsOfProcess(HANDLE process) {
  struct Search {
    DWORD id;
    std::wstring found;
  } search{::GetProcessId(process), {}};
  ::EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& search = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == search.id) search.found += L"[" + Text(window) + L": " + MessageBoxText(window) + L"] ";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found.empty() ? L"no window" : search.found;
}

bool MessageBoxHasIcon(HWND box) {
  // The message box's icon is a static control showing an icon (SS_ICON).
  for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const LONG_PTR style = ::GetWindowLongPtrW(child, GWL_STYLE);
    wchar_t window_class[64] = {};
    ::GetClassNameW(child, window_class, 64);
    if (lstrcmpiW(window_class, L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON &&
        ::IsWindowVisible(child) && ::SendMessageW(child, STM_GETICON, 0, 0) != 0) {
      return true;
    }
  }
  return false;
}

int MessageBoxDefaultButton(HWND box) {
  // The default push button has the style that draws it so (BS_DEFPUSHBUTTON); the box's
  // DM_GETDEFID answer is not kept up to date by every system.
  for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (IsClass(child, L"Button") &&
        (::GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      return ::GetDlgCtrlID(child);
    }
  }
  return 0;
}

void PressMessageBoxButton(HWND box, int command_id) {
  // Posted, not sent: the box's own loop picks it up and ends with that answer.
  ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(command_id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(box, command_id)));
}

}  // namespace marbloom::automation
