// Processes, windows, message boxes and registry set-up for the tests that run the real program.
#include "tests/wine/e2e_support.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/registry.h"
#include "platform/win32/program_info.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_registry.h"

namespace marbloom::e2e {
namespace {

constexpr DWORD kPollMs = 20;

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }

void MakeFolders(const std::string& path) {
  for (size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1)) {
    ::CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
  }
  ::CreateDirectoryA(path.c_str(), nullptr);
}

void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = folder + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        ::DeleteFileA(path.c_str());
      }
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
  }
  ::RemoveDirectoryA(folder.c_str());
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

}  // namespace

std::wstring Wide(const std::string& utf8) { return win32::WideFromUtf8(utf8); }

std::string BuildFolder() { return FolderOf(win32::ProgramPath()); }

std::string MarbloomPath() { return BuildFolder() + "\\Marbloom.exe"; }

Sandbox::Sandbox(const std::string& name) {
  folder_ = "C:\\marbloom-tests\\" + name + "-" + std::to_string(::GetCurrentProcessId());
  RemoveTree(folder_);
  MakeFolders(folder_);
  record_file_ = folder_ + "\\record.txt";
  ::SetEnvironmentVariableA("MARBLOOM_RECORD", record_file_.c_str());
}

Sandbox::~Sandbox() { RemoveTree(folder_); }

std::string Sandbox::InstallRecorder(const std::string& relative_path) const {
  const std::string target = folder_ + "\\" + relative_path;
  MakeFolders(FolderOf(target));
  ::CopyFileA((BuildFolder() + "\\recording_launcher.exe").c_str(), target.c_str(), FALSE);
  return target;
}

std::optional<std::string> Sandbox::WaitForRecord(DWORD timeout_ms) const {
  for (DWORD waited = 0; waited <= timeout_ms; waited += kPollMs) {
    HANDLE file = ::CreateFileA(record_file_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      std::string content(::GetFileSize(file, nullptr), '\0');
      DWORD read = 0;
      ::ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &read, nullptr);
      ::CloseHandle(file);
      content.resize(read);
      return content;
    }
    ::Sleep(kPollMs);
  }
  return std::nullopt;
}

void Sandbox::ClearRecord() const { ::DeleteFileA(record_file_.c_str()); }

std::string Sandbox::PutFile(const std::string& relative_path, const std::string& content) const {
  const std::string target = folder_ + "\\" + relative_path;
  MakeFolders(FolderOf(target));
  HANDLE file = ::CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  ::CloseHandle(file);
  return target;
}

Process Process::StartMarbloom(const std::string& arguments) {
  return Start("Marbloom.exe", arguments);
}

Process Process::Start(const std::string& program, const std::string& arguments) {
  std::string line = "\"" + BuildFolder() + "\\" + program + "\"";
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

Process Process::OpenThroughShell(const std::string& path) {
  const std::wstring file = win32::WideFromAnsi(path);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // The process handle, and no error box of the shell's own when nothing is associated.
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = file.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!::ShellExecuteExW(&info) || !info.hProcess) return Process(nullptr, 0);
  return Process(info.hProcess, ::GetProcessId(info.hProcess));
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
  for (DWORD waited = 0; waited <= timeout_ms; waited += kPollMs) {
    WindowSearch search{id_, caption, window_class};
    ::EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    if (::WaitForSingleObject(process_, 0) == WAIT_OBJECT_0) return nullptr;
    ::Sleep(kPollMs);
  }
  return nullptr;
}

HWND Process::WaitForWindowOfClass(const std::wstring& window_class, HWND except,
                                   DWORD timeout_ms) const {
  for (DWORD waited = 0; waited <= timeout_ms; waited += kPollMs) {
    WindowSearch search{id_, std::nullopt, window_class, except};
    ::EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    if (::WaitForSingleObject(process_, 0) == WAIT_OBJECT_0) return nullptr;
    ::Sleep(kPollMs);
  }
  return nullptr;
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
  struct Remote {
    LVITEMW item;
    wchar_t text[1024];
  };
  void* remote = ::VirtualAllocEx(owner.handle(), nullptr, sizeof(Remote), MEM_COMMIT | MEM_RESERVE,
                                  PAGE_READWRITE);
  if (!remote) return L"<no memory>";
  Remote local{};
  local.item.iSubItem = column;
  local.item.cchTextMax = 1024;
  local.item.pszText =
      reinterpret_cast<wchar_t*>(static_cast<char*>(remote) + offsetof(Remote, text));
  ::WriteProcessMemory(owner.handle(), remote, &local, sizeof local, nullptr);
  ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(remote));
  ::ReadProcessMemory(owner.handle(), remote, &local, sizeof local, nullptr);
  ::VirtualFreeEx(owner.handle(), remote, 0, MEM_RELEASE);
  local.text[1023] = L'\0';
  return local.text;
}

std::wstring TabText(const Process& owner, HWND tabs, int index) {
  struct Remote {
    TCITEMW item;
    wchar_t text[256];
  };
  void* remote = ::VirtualAllocEx(owner.handle(), nullptr, sizeof(Remote), MEM_COMMIT | MEM_RESERVE,
                                  PAGE_READWRITE);
  if (!remote) return L"<no memory>";
  Remote local{};
  local.item.mask = TCIF_TEXT;
  local.item.cchTextMax = 256;
  local.item.pszText =
      reinterpret_cast<wchar_t*>(static_cast<char*>(remote) + offsetof(Remote, text));
  ::WriteProcessMemory(owner.handle(), remote, &local, sizeof local, nullptr);
  ::SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(remote));
  ::ReadProcessMemory(owner.handle(), remote, &local, sizeof local, nullptr);
  ::VirtualFreeEx(owner.handle(), remote, 0, MEM_RELEASE);
  local.text[255] = L'\0';
  return local.text;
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

void SendKeys(HWND top, std::initializer_list<WORD> keys, bool shift) {
  ::SetForegroundWindow(top);
  std::vector<INPUT> inputs;
  const auto key = [&](WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  if (shift) key(VK_SHIFT, false);
  for (WORD vk : keys) {
    key(vk, false);
    key(vk, true);
  }
  if (shift) key(VK_SHIFT, true);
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

void ClearProgramSettings() {
  win32::Win32Registry registry;
  TRegistry(registry).DeleteKey("\\Software\\Ostrivel\\Marbloom");
}

void WriteProgramValue(const std::string& subkey, const std::string& name, const std::string& text) {
  win32::Win32Registry registry;
  TRegistry reg(registry);
  const std::string path = "\\Software\\Ostrivel\\Marbloom" + (subkey.empty() ? "" : "\\" + subkey);
  if (reg.OpenKey(path, true)) reg.WriteString(name, text);
}

void WriteProgramRaw(const std::string& subkey, const std::string& name, DWORD type,
                     const std::string& data) {
  win32::Win32Registry registry;
  std::unique_ptr<RegistryKeyHandle> key;
  const std::string path = "Software\\Ostrivel\\Marbloom" + (subkey.empty() ? "" : "\\" + subkey);
  if (registry.OpenKey(RootKey::kCurrentUser, path, KeyAccess::kFull, true, &key) == ERROR_SUCCESS) {
    key->SetValue(name, {type, data});
  }
}

namespace {

// An open key, closed when it goes.
class OpenedKey {
 public:
  OpenedKey(HKEY parent, const std::wstring& path, REGSAM access) {
    if (::RegOpenKeyExW(parent, path.c_str(), 0, access, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~OpenedKey() {
    if (key_) ::RegCloseKey(key_);
  }
  OpenedKey(const OpenedKey&) = delete;
  OpenedKey& operator=(const OpenedKey&) = delete;
  explicit operator bool() const { return key_ != nullptr; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

std::wstring WidePath(const std::string& path) { return win32::WideFromAnsi(path); }

}  // namespace

KeySnapshot KeySnapshot::Take(HKEY root, const std::string& path) {
  KeySnapshot snapshot;
  snapshot.root_ = root;
  snapshot.path_ = WidePath(path);
  snapshot.tree_ = Read(root, snapshot.path_);
  return snapshot;
}

std::optional<KeySnapshot::Tree> KeySnapshot::Read(HKEY parent, const std::wstring& name) {
  OpenedKey key(parent, name, KEY_READ);
  if (!key) return std::nullopt;
  Tree tree;
  tree.name = name;
  DWORD subkeys = 0, longest_subkey = 0, values = 0, longest_name = 0, longest_data = 0;
  ::RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subkeys, &longest_subkey, nullptr, &values,
                     &longest_name, &longest_data, nullptr, nullptr);
  for (DWORD i = 0; i < values; ++i) {
    Value value;
    std::wstring value_name(longest_name + 1, L'\0');
    DWORD name_length = longest_name + 1;
    value.data.resize(longest_data);
    DWORD size = longest_data;
    if (::RegEnumValueW(key.get(), i, value_name.data(), &name_length, nullptr, &value.type,
                        value.data.data(), &size) != ERROR_SUCCESS) {
      continue;
    }
    value.name = value_name.substr(0, name_length);
    value.data.resize(size);
    tree.values.push_back(std::move(value));
  }
  for (DWORD i = 0; i < subkeys; ++i) {
    std::wstring subkey(longest_subkey + 1, L'\0');
    DWORD length = longest_subkey + 1;
    if (::RegEnumKeyExW(key.get(), i, subkey.data(), &length, nullptr, nullptr, nullptr, nullptr) ==
        ERROR_SUCCESS) {
      if (std::optional<Tree> below = Read(key.get(), subkey.substr(0, length))) {
        tree.subkeys.push_back(std::move(*below));
      }
    }
  }
  const auto by_name = [](const auto& a, const auto& b) { return lstrcmpiW(a.name.c_str(), b.name.c_str()) < 0; };
  std::sort(tree.values.begin(), tree.values.end(), by_name);
  std::sort(tree.subkeys.begin(), tree.subkeys.end(), by_name);
  return tree;
}

void KeySnapshot::Write(HKEY parent, const Tree& tree) {
  HKEY key = nullptr;
  if (::RegCreateKeyExW(parent, tree.name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return;
  }
  for (const Value& value : tree.values) {
    ::RegSetValueExW(key, value.name.c_str(), 0, value.type, value.data.data(),
                     static_cast<DWORD>(value.data.size()));
  }
  for (const Tree& subkey : tree.subkeys) Write(key, subkey);
  ::RegCloseKey(key);
}

void KeySnapshot::Restore() const {
  ::RegDeleteTreeW(root_, path_.c_str());
  ::RegDeleteKeyW(root_, path_.c_str());
  if (tree_) Write(root_, *tree_);
}

std::optional<std::map<std::string, std::string>> TextValues(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  std::map<std::string, std::string> texts;
  for (DWORD i = 0;; ++i) {
    char name[16384];  // the longest value name the registry allows, and its NUL
    DWORD name_length = sizeof name;
    if (::RegEnumValueA(key, i, name, &name_length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    // Sized by a query of its own: the ANSI size of a text is not the stored one.
    DWORD size = 0;
    std::string text = "<unreadable>";
    if (::RegQueryValueExA(key, name, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
      std::string data(size, '\0');
      if (::RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size) ==
          ERROR_SUCCESS) {
        text = data.substr(0, std::min<size_t>(size, data.find('\0')));
      }
    }
    texts[std::string(name, name_length)] = text;
  }
  ::RegCloseKey(key);
  return texts;
}

std::vector<std::string> SubkeyNames(HKEY root, const std::string& path) {
  std::vector<std::string> names;
  HKEY key = nullptr;
  if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
  char name[256];
  for (DWORD i = 0;; ++i) {
    DWORD length = sizeof name;
    if (::RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name, length);
  }
  ::RegCloseKey(key);
  return names;
}

bool KeyExists(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  ::RegCloseKey(key);
  return true;
}

void WriteText(HKEY root, const std::string& path, const std::string& name, const std::string& text) {
  HKEY key = nullptr;
  if (::RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return;
  }
  ::RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
  ::RegCloseKey(key);
}

void DeleteKeyTree(HKEY root, const std::string& path) {
  ::RegDeleteTreeA(root, path.c_str());
  ::RegDeleteKeyA(root, path.c_str());
}

}  // namespace marbloom::e2e
