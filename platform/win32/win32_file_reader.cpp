// Win32FileReader: reading parts of a file through a handle shared with every other opener (a
// running javaw.exe is mapped by the loader; a JAR may be open in another program).
#include "platform/win32/win32_file_reader.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/unique_handle.h"

namespace marbloom::win32 {
namespace {

// A file, not a folder (which opens only with FILE_FLAG_BACKUP_SEMANTICS, but the check makes
// sure of it), opened for reading.
HANDLE OpenForReading(const std::string& path) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return file;
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(file, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    ::CloseHandle(file);
    return INVALID_HANDLE_VALUE;
  }
  return file;
}

}  // namespace

std::optional<uint64_t> Win32FileReader::Size(const std::string& path) {
  UniqueFileHandle file(OpenForReading(path));
  LARGE_INTEGER size;
  if (!file.valid() || !::GetFileSizeEx(file.get(), &size)) return std::nullopt;
  return static_cast<uint64_t>(size.QuadPart);
}

std::optional<std::string> Win32FileReader::Read(const std::string& path, uint64_t offset, size_t size) {
  UniqueFileHandle file(OpenForReading(path));
  if (!file.valid()) return std::nullopt;
  LARGE_INTEGER position;
  position.QuadPart = static_cast<LONGLONG>(std::min<uint64_t>(offset, INT64_MAX));
  if (!::SetFilePointerEx(file.get(), position, nullptr, FILE_BEGIN)) return std::nullopt;
  std::string data;
  // ReadFile takes at most 4 GB less one at a time; a short read means the end of the file.
  while (data.size() < size) {
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(size - data.size(), 1u << 20));
    const size_t at = data.size();
    data.resize(at + wanted);
    DWORD got = 0;
    if (!::ReadFile(file.get(), data.data() + at, wanted, &got, nullptr)) return std::nullopt;
    data.resize(at + got);
    if (got < wanted) break;
  }
  return data;
}

}  // namespace marbloom::win32
