// The tests' folders, the recording launcher and registry set-up for the tests that run the real
// program.
#include "tests/wine/e2e_support.h"

#include <algorithm>
#include <memory>

#include "platform/ansi_text.h"
#include "platform/registry.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_code_page.h"
#include "platform/win32/win32_registry.h"

namespace marbloom::e2e {
namespace {

// Paths are split only at backslashes of their own: in code page 932 the second byte of a
// character such as 表 or ソ is 0x5C too.
std::string FolderOf(const std::string& path) {
  return path.substr(0, LastDelimiter("\\", path, win32::SystemCodePage()));
}

void MakeFolders(const std::string& path) {
  // The search starts at index 3 so that the root's backslash in "C:\" is never taken as a folder
  // to make. Each earlier folder is created before the ones below it, and CreateDirectoryA failing
  // on a folder that already exists is ignored. For "C:\marbloom-tests\x-12" this makes
  // "C:\marbloom-tests", and then the whole path after the loop.
  for (size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1)) {
    // A 0x5C byte that is the second byte of a double-byte character is not a separator, so no
    // folder is cut there.
    if (IsTrailByteAt(path, at, win32::SystemCodePage())) continue;
    ::CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
  }
  ::CreateDirectoryA(path.c_str(), nullptr);
}

// Empties a folder depth first and then removes it. When the folder is missing, FindFirstFileA
// fails and the last RemoveDirectoryA fails quietly.
void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      // These two entries name the folder itself and its parent, so recursing into them would
      // never end or would reach outside the folder.
      if (name == "." || name == "..") continue;
      const std::string path = folder + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        // The contents go first because RemoveDirectoryA removes only empty folders.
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
  // The process id in the name keeps test runs that happen at the same time in separate folders.
  folder_ = "C:\\marbloom-tests\\" + name + "-" + std::to_string(::GetCurrentProcessId());
  // Anything left at this path from before is removed, so each sandbox starts empty.
  RemoveTree(folder_);
  MakeFolders(folder_);
  record_file_ = folder_ + "\\record.txt";
  ::SetEnvironmentVariableA("MARBLOOM_RECORD", record_file_.c_str());
}

Sandbox::~Sandbox() { RemoveTree(folder_); }

std::string Sandbox::InstallRecorder(const std::string& relative_path) const {
  const std::string target = folder_ + "\\" + relative_path;
  // The target's folders must exist before CopyFileA, which does not create them; FALSE lets the
  // copy replace an existing file.
  MakeFolders(FolderOf(target));
  ::CopyFileA((BuildFolder() + "\\recording_launcher.exe").c_str(), target.c_str(), FALSE);
  return target;
}

std::optional<std::string> Sandbox::WaitForRecord(DWORD timeout_ms) const {
  std::optional<std::string> content;
  // Each poll stores its read in content, so the last read is what is returned, and it stays empty
  // while the file never opened.
  WaitUntil([&] { return (content = ReadWholeFile(win32::WideFromAnsi(record_file_))).has_value(); },
            timeout_ms);
  return content;
}

std::optional<std::string> ReadWholeFile(const std::wstring& path) {
  // With only FILE_SHARE_READ, the open fails while another process holds the file with write
  // access. That failure comes back as no value, so a record still being written counts as not
  // there yet.
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes(::GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  ::CloseHandle(file);
  // Cutting to the bytes actually read keeps a short read from ending in NULs.
  bytes.resize(read);
  return bytes;
}

// A missing record is no error here.
void Sandbox::ClearRecord() const { ::DeleteFileA(record_file_.c_str()); }

std::string Sandbox::PutFile(const std::string& relative_path, const std::string& content) const {
  const std::string target = folder_ + "\\" + relative_path;
  MakeFolders(FolderOf(target));
  // CREATE_ALWAYS empties a file that is already there.
  HANDLE file = ::CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  ::CloseHandle(file);
  return target;
}

void ClearProgramSettings() {
  win32::Win32Registry registry;
  // TRegistry is given the path with a leading backslash, while WriteProgramRaw hands
  // Win32Registry one without it.
  TRegistry(registry).DeleteKey("\\Software\\Ostrivel\\Marbloom");
}

void WriteProgramValue(const std::string& subkey, const std::string& name, const std::string& text) {
  win32::Win32Registry registry;
  TRegistry reg(registry);
  // An empty subkey writes to the program's main key; true creates the key when it is missing.
  const std::string path = "\\Software\\Ostrivel\\Marbloom" + (subkey.empty() ? "" : "\\" + subkey);
  if (reg.OpenKey(path, true)) reg.WriteString(name, text);
}

void WriteProgramRaw(const std::string& subkey, const std::string& name, DWORD type,
                     const std::string& data) {
  win32::Win32Registry registry;
  std::unique_ptr<RegistryKeyHandle> key;
  const std::string path = "Software\\Ostrivel\\Marbloom" + (subkey.empty() ? "" : "\\" + subkey);
  if (registry.OpenKey(RootKey::kCurrentUser, RegistryView::kDefault, path, KeyAccess::kFull, true, &key) == ERROR_SUCCESS) {
    key->SetValue(name, {type, data});
  }
}

namespace {

// An open key, closed when it goes.
class OpenedKey {
 public:
  // On failure key_ stays null, so the object tests false and the destructor closes nothing.
  OpenedKey(HKEY parent, const std::wstring& path, REGSAM access) {
    if (::RegOpenKeyExW(parent, path.c_str(), 0, access, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~OpenedKey() {
    if (key_) ::RegCloseKey(key_);
  }
  // Copies are deleted so that each handle is closed exactly once.
  OpenedKey(const OpenedKey&) = delete;
  OpenedKey& operator=(const OpenedKey&) = delete;
  explicit operator bool() const { return key_ != nullptr; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

std::wstring WidePath(const std::string& path) { return win32::WideFromAnsi(path); }

}  // namespace

// A key that does not open leaves tree_ empty, and Restore then only deletes.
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
  // The counts and longest lengths size every buffer once. Name lengths are in characters without
  // the NUL and data lengths are in bytes, hence the +1 below.
  DWORD subkeys = 0, longest_subkey = 0, values = 0, longest_name = 0, longest_data = 0;
  ::RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subkeys, &longest_subkey, nullptr, &values,
                     &longest_name, &longest_data, nullptr, nullptr);
  for (DWORD i = 0; i < values; ++i) {
    Value value;
    std::wstring value_name(longest_name + 1, L'\0');
    DWORD name_length = longest_name + 1;
    value.data.resize(longest_data);
    DWORD size = longest_data;
    // A value whose read fails is left out of the tree.
    if (::RegEnumValueW(key.get(), i, value_name.data(), &name_length, nullptr, &value.type,
                        value.data.data(), &size) != ERROR_SUCCESS) {
      continue;
    }
    value.name = value_name.substr(0, name_length);
    // Trims the buffer to this value's own bytes.
    value.data.resize(size);
    tree.values.push_back(std::move(value));
  }
  for (DWORD i = 0; i < subkeys; ++i) {
    std::wstring subkey(longest_subkey + 1, L'\0');
    DWORD length = longest_subkey + 1;
    if (::RegEnumKeyExW(key.get(), i, subkey.data(), &length, nullptr, nullptr, nullptr, nullptr) ==
        ERROR_SUCCESS) {
      // Read recurses with the opened key as parent; a subkey that does not open is left out.
      if (std::optional<Tree> below = Read(key.get(), subkey.substr(0, length))) {
        tree.subkeys.push_back(std::move(*below));
      }
    }
  }
  // Sorting case-insensitively, as registry names compare, makes two snapshots of the same key
  // equal whatever order the enumeration gave.
  const auto by_name = [](const auto& a, const auto& b) { return lstrcmpiW(a.name.c_str(), b.name.c_str()) < 0; };
  std::sort(tree.values.begin(), tree.values.end(), by_name);
  std::sort(tree.subkeys.begin(), tree.subkeys.end(), by_name);
  return tree;
}

void KeySnapshot::Write(HKEY parent, const Tree& tree) {
  HKEY key = nullptr;
  // When a key cannot be created, its values and its whole subtree are skipped.
  if (::RegCreateKeyExW(parent, tree.name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return;
  }
  for (const Value& value : tree.values) {
    ::RegSetValueExW(key, value.name.c_str(), 0, value.type, value.data.data(),
                     static_cast<DWORD>(value.data.size()));
  }
  // Values are written first, then each subkey below this key.
  for (const Tree& subkey : tree.subkeys) Write(key, subkey);
  ::RegCloseKey(key);
}

void KeySnapshot::Restore() const {
  ::RegDeleteTreeW(root_, path_.c_str());
  ::RegDeleteKeyW(root_, path_.c_str());
  // Deleting first means values and subkeys added since Take are gone; a key that did not exist at
  // Take stays deleted.
  if (tree_) Write(root_, *tree_);
}

KeysPutBack::KeysPutBack(std::initializer_list<std::pair<HKEY, std::string>> keys) {
  // Snapshots are kept in the order of the list, and the destructor restores them in that same
  // order.
  for (const auto& [root, path] : keys) snapshots_.push_back(KeySnapshot::Take(root, path));
}

KeysPutBack::~KeysPutBack() {
  for (const KeySnapshot& snapshot : snapshots_) snapshot.Restore();
}

std::optional<std::map<std::string, std::string>> TextValues(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  std::map<std::string, std::string> texts;
  // The loop runs until enumeration stops returning a value, normally at the end of the list.
  for (DWORD i = 0;; ++i) {
    char name[16384];  // the longest value name the registry allows, and its NUL
    DWORD name_length = sizeof name;
    if (::RegEnumValueA(key, i, name, &name_length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    // Sized by a query of its own: the ANSI size of a text is not the stored one.
    DWORD size = 0;
    // Kept when the value cannot be queried, so the name still appears in the map.
    std::string text = "<unreadable>";
    if (::RegQueryValueExA(key, name, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
      std::string data(size, '\0');
      if (::RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size) ==
          ERROR_SUCCESS) {
        // The text ends at the first NUL, or at size when there is none (find gives npos). A
        // stored "abc" with its NUL, size 4, becomes "abc".
        text = data.substr(0, std::min<size_t>(size, data.find('\0')));
      }
    }
    // name_length does not count the NUL, so the name is taken exactly.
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
