// Win32ProcessStarter: one CreateProcessA call; the returned handles are closed at once, since
// the program neither waits for the process nor keeps anything of it.
#include "platform/win32/win32_process.h"

#include <windows.h>

#include <vector>

#include "platform/ansi_text.h"
#include "platform/win32/unique_handle.h"

namespace marbloom::win32 {

// CreateProcess takes at most 32,767 characters; Windows refuses a longer line, and Wine would
// pass it on. Refused here the same way on both. CreateProcessA converts the line to UTF-16 first,
// one unit per character of the ANSI code page, so a double-byte character counts once: a line of
// 16,400 double-byte characters (32,800 bytes) is still within the limit.
constexpr size_t kMaxCommandLine = 32767;

bool Win32ProcessStarter::Start(const std::string& command_line) {
  if (CharacterCount(command_line, code_page_) > kMaxCommandLine) return false;
  // CreateProcessA may write into the command line, so it gets a copy of its own.
  std::vector<char> buffer(command_line.begin(), command_line.end());
  buffer.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  const BOOL created = ::CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &info);
  if (!created) return false;
  ProcessHandles handles{UniqueKernelHandle(info.hProcess), UniqueKernelHandle(info.hThread)};
  return true;
}

}  // namespace marbloom::win32
