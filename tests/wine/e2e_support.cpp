// Processes, windows, message boxes and registry set-up for the tests that run the real program.
#include "tests/wine/e2e_support.h"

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
  std::wstring caption;
  std::wstring window_class;
  HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<WindowSearch*>(param);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != search->process_id || !::IsWindowVisible(window)) return TRUE;
  wchar_t text[512] = {};
  ::GetWindowTextW(window, text, 512);
  wchar_t window_class[256] = {};
  ::GetClassNameW(window, window_class, 256);
  if (search->caption == text &&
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

Process Process::StartMarbloom(const std::string& arguments) {
  std::string line = "\"" + MarbloomPath() + "\"";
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
  for (DWORD waited = 0; waited <= timeout_ms; waited += kPollMs) {
    WindowSearch search{id_, caption, window_class};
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

}  // namespace marbloom::e2e
