// The program's command line and path, from kernel32.
#include "platform/win32/program_info.h"

#include <windows.h>

namespace marbloom::win32 {
namespace {

// GetModuleFileName truncates silently when the buffer is too small; grow until the whole path
// fits (paths are limited to 32767 characters, so this ends).
template <typename Text, typename GetFileName>
Text WholeModuleFileName(GetFileName get_file_name) {
  Text path(MAX_PATH, typename Text::value_type{});
  for (;;) {
    const DWORD length = get_file_name(path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return Text();
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    if (path.size() >= 65536) return Text();
    path.resize(path.size() * 2);
  }
}

}  // namespace

std::string RawCommandLine() {
  const char* line = ::GetCommandLineA();
  return line ? std::string(line) : std::string();
}

std::string ProgramPath() {
  return WholeModuleFileName<std::string>(
      [](char* buffer, DWORD size) { return ::GetModuleFileNameA(nullptr, buffer, size); });
}

std::wstring ProgramFolder() {
  const std::wstring path = WholeModuleFileName<std::wstring>(
      [](wchar_t* buffer, DWORD size) { return ::GetModuleFileNameW(nullptr, buffer, size); });
  const size_t separator = path.find_last_of(L'\\');
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

}  // namespace marbloom::win32
