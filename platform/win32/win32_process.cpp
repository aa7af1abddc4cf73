// Win32ProcessStarter: one CreateProcessA call; the returned handles are closed at once, since
// the program neither waits for the process nor keeps anything of it. A failure comes back with
// the system's message for it (FormatMessageW, kernel32: no GUI library is mapped for it).
#include "platform/win32/win32_process.h"

#include <windows.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/ansi_text.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

namespace marbloom::win32 {
namespace {

// CreateProcess takes at most 32,767 characters; Windows refuses a longer line, and Wine would
// pass it on. Refused here the same way on both. CreateProcessA converts the line to UTF-16 first,
// one unit per character of the ANSI code page, so a double-byte character counts once: a line of
// 16,400 double-byte characters (32,800 bytes) is still within the limit.
constexpr size_t kMaxCommandLine = 32767;

// The system's text for an error code, in the user's language (language 0: the thread's, then
// the user's, then the system's default), without the line break that ends it.
std::string SystemMessageUtf8(DWORD error) {
  wchar_t text[1024];
  DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                  error, 0, text, static_cast<DWORD>(std::size(text)), nullptr);
  while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' ')) {
    --length;
  }
  return Utf8FromWide(std::wstring_view(text, length));
}

StartResult NotStarted(DWORD error) {
  std::string reason = SystemMessageUtf8(error);
  return StartResult::Failed(static_cast<long>(error),
                             reason.empty() ? UiText() : UiText::Fixed(std::move(reason)));
}

}  // namespace

StartResult Win32ProcessStarter::Start(const std::string& command_line) {
  if (CharacterCount(command_line, code_page_) > kMaxCommandLine) return NotStarted(ERROR_FILENAME_EXCED_RANGE);
  // CreateProcessA may write into the command line, so it gets a copy of its own.
  std::vector<char> buffer(command_line.begin(), command_line.end());
  buffer.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  const BOOL created = ::CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &info);
  if (!created) return NotStarted(::GetLastError());
  ProcessHandles handles{UniqueKernelHandle(info.hProcess), UniqueKernelHandle(info.hThread)};
  return StartResult::Started();
}

}  // namespace marbloom::win32
