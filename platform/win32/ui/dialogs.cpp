// The window's seams on Win32: message boxes (MessageBoxW), open-file dialogs (GetOpenFileNameW)
// and the file probe (CreateFileA).
#include "platform/win32/ui/dialogs.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commdlg.h>

#include <algorithm>

#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

namespace marbloom::win32 {
namespace {

// Explorer-style dialogs report at most 65535 characters of names (the size of a larger result
// would not fit the two bytes the dialog has for it), so this buffer always suffices.
constexpr size_t kMultiSelectBuffer = 65536;
// The longest path the system accepts.
constexpr size_t kSingleBuffer = 32768;

bool IsAbsolute(std::wstring_view name) {
  return (name.size() >= 2 && name[1] == L':') ||
         (name.size() >= 2 && name[0] == L'\\' && name[1] == L'\\');
}

}  // namespace

int Win32MessageBoxes::Show(const UiText& text, const UiText& caption, unsigned style) {
  const int answer = ::MessageBoxW(application_.main_window(), WideFromUiText(text).c_str(),
                                   WideFromUiText(caption).c_str(), style);
  if (answer != 0) return answer;
  return (style & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
}

std::wstring OpenFileFilter(const UiText& filter) {
  // Converted first, then split: a bar is never the second byte of a double-byte character in
  // UTF-16, while in code page 932 the byte 0x7C can be.
  std::wstring wide = WideFromUiText(filter);
  for (wchar_t& c : wide) {
    if (c == L'|') c = L'\0';
  }
  wide.push_back(L'\0');
  wide.push_back(L'\0');
  return wide;
}

std::vector<std::wstring> ChosenFiles(std::wstring_view buffer) {
  std::vector<std::wstring> parts;
  size_t at = 0;
  while (at < buffer.size() && buffer[at] != L'\0') {
    const size_t end = std::min(buffer.find(L'\0', at), buffer.size());
    parts.emplace_back(buffer.substr(at, end - at));
    at = end + 1;
  }
  if (parts.size() <= 1) return parts;  // one file: its full path
  const std::wstring folder = parts.front();
  std::vector<std::wstring> files;
  for (size_t i = 1; i < parts.size(); ++i) {
    if (IsAbsolute(parts[i])) {
      files.push_back(parts[i]);
    } else if (!folder.empty() && folder.back() == L'\\') {
      files.push_back(folder + parts[i]);  // a drive's root: "C:\"
    } else {
      files.push_back(folder + L'\\' + parts[i]);
    }
  }
  return files;
}

bool Win32FileDialogs::RunOpen(const ui::OpenFileRequest& request,
                               std::vector<std::string>* files) {
  const std::wstring filter = OpenFileFilter(request.filter);
  const std::wstring initial_dir = WideFromAnsi(request.initial_dir);
  std::wstring buffer(request.multi_select ? kMultiSelectBuffer : kSingleBuffer, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = application_.main_window();
  dialog.lpstrFilter = request.filter.empty() ? nullptr : filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = static_cast<DWORD>(buffer.size());
  dialog.lpstrInitialDir = initial_dir.empty() ? nullptr : initial_dir.c_str();
  dialog.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  if (request.multi_select) dialog.Flags |= OFN_ALLOWMULTISELECT | OFN_EXPLORER;
  // Cancelled, or (beyond what the buffer holds) not reportable: either way nothing is chosen.
  if (!::GetOpenFileNameW(&dialog)) return false;
  std::vector<std::string> chosen;
  for (const std::wstring& path : ChosenFiles(buffer)) chosen.push_back(AnsiFromWide(path));
  if (chosen.empty()) return false;
  *files = std::move(chosen);
  return true;
}

bool Win32FileProbe::OpensForReading(const std::string& path) {
  // Shared with readers and with the loader, which maps a running program's image so.
  UniqueFileHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return false;
  // Opening a folder fails without FILE_FLAG_BACKUP_SEMANTICS; the check makes sure of it.
  BY_HANDLE_FILE_INFORMATION info;
  return ::GetFileInformationByHandle(file.get(), &info) &&
         !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace marbloom::win32
