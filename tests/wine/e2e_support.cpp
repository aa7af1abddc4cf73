// The tests' folders, the recording launcher and registry set-up for the tests that run the real
// program.
#include "tests/wine/e2e_support.h"

#include <memory>

#include "platform/registry.h"
#include "platform/win32/win32_registry.h"

namespace marbloom::e2e {
namespace {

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

}  // namespace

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
  std::optional<std::string> content;
  WaitUntil(
      [&] {
        HANDLE file = ::CreateFileA(record_file_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        content.emplace(::GetFileSize(file, nullptr), '\0');
        DWORD read = 0;
        ::ReadFile(file, content->data(), static_cast<DWORD>(content->size()), &read, nullptr);
        ::CloseHandle(file);
        content->resize(read);
        return true;
      },
      timeout_ms);
  return content;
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
