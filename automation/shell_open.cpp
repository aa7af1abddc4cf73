// Opening a document through the shell. A file of its own: only the programs that open documents
// import shell32 (a static library links the objects that are used), the tests do not.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "automation/remote_windows.h"
#include "platform/win32/wide_text.h"

namespace marbloom::automation {

Process Process::OpenInShell(const std::string& document, DWORD* error) {
  const std::wstring file = win32::WideFromAnsi(document);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // NOASYNC: this thread has no message loop to finish the start; NO_UI: a refusal is reported
  // here, not in a box of the shell's.
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpFile = file.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!::ShellExecuteExW(&info) || !info.hProcess) {
    if (error) *error = ::GetLastError();
    return Process(nullptr, 0);
  }
  return Process(info.hProcess, ::GetProcessId(info.hProcess));
}

}  // namespace marbloom::automation
