// Win32Registry: RegOpenKeyExA, RegCreateKeyExA, RegQueryValueExA and friends behind the store.
#include "platform/win32/win32_registry.h"

#include <windows.h>

#include <algorithm>

#include "platform/key_path.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_code_page.h"

namespace marbloom::win32 {
namespace {

HKEY RootHandle(RootKey root) {
  switch (root) {
    case RootKey::kClassesRoot: return HKEY_CLASSES_ROOT;
    case RootKey::kLocalMachine: return HKEY_LOCAL_MACHINE;
    case RootKey::kCurrentUser: break;
  }
  return HKEY_CURRENT_USER;
}

// The access flag that selects a registry view; none for the process's own.
REGSAM ViewFlag(RegistryView view) {
  switch (view) {
    case RegistryView::k64: return KEY_WOW64_64KEY;
    case RegistryView::k32: return KEY_WOW64_32KEY;
    case RegistryView::kDefault: break;
  }
  return 0;
}

// A value can change between the size query and the fetch; a few retries cover a concurrent
// writer without ever looping for good.
constexpr int kFetchAttempts = 4;

class Win32Key final : public RegistryKeyHandle {
 public:
  explicit Win32Key(HKEY key) : key_(key) {}

  long QueryValue(const std::string& name, RegistryValue* value) override {
    // Most values are short: one call into a buffer on the stack fetches them; a longer one
    // reports its size and is fetched again, into a buffer of that size.
    char small[512];
    DWORD type = REG_NONE;
    DWORD size = sizeof small;
    LONG result = ::RegQueryValueExA(key_.get(), name.c_str(), nullptr, &type,
                                     reinterpret_cast<BYTE*>(small), &size);
    if (result == ERROR_SUCCESS) {
      *value = {type, std::string(small, size)};
      return ERROR_SUCCESS;
    }
    if (result != ERROR_MORE_DATA) return result;
    for (int attempt = 0; attempt < kFetchAttempts; ++attempt) {
      std::string data(size, '\0');
      DWORD fetched = size;
      result = ::RegQueryValueExA(key_.get(), name.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(data.data()), &fetched);
      if (result == ERROR_SUCCESS) {
        data.resize(fetched);
        *value = {type, std::move(data)};
        return ERROR_SUCCESS;
      }
      if (result != ERROR_MORE_DATA) break;
      size = fetched;  // the value grew: the call reported the size it needs now
    }
    // Sized, then not fetched (the value vanished or kept changing): not a "missing" value.
    return result == ERROR_FILE_NOT_FOUND || result == ERROR_MORE_DATA ? ERROR_INVALID_DATA
                                                                        : result;
  }

  long QueryExists(const std::string& name) override {
    return ::RegQueryValueExA(key_.get(), name.c_str(), nullptr, nullptr, nullptr, nullptr);
  }

  long SetValue(const std::string& name, const RegistryValue& value) override {
    return ::RegSetValueExA(key_.get(), name.c_str(), 0, value.type,
                            reinterpret_cast<const BYTE*>(value.data.data()),
                            static_cast<DWORD>(value.data.size()));
  }

  long DeleteValue(const std::string& name) override {
    return ::RegDeleteValueA(key_.get(), name.c_str());
  }

  long EnumSubkeys(std::vector<std::string>* names) override {
    DWORD longest = 0;
    const LONG result = ::RegQueryInfoKeyA(key_.get(), nullptr, nullptr, nullptr, nullptr, &longest,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    return result != ERROR_SUCCESS ? result : EnumNames(longest, names, ::RegEnumKeyExA);
  }

  long EnumValues(std::vector<std::string>* names) override {
    DWORD longest = 0;
    const LONG result = ::RegQueryInfoKeyA(key_.get(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, &longest, nullptr, nullptr, nullptr);
    return result != ERROR_SUCCESS ? result : EnumNames(longest, names, ::RegEnumValueA);
  }

 private:
  // Lists the names RegEnumKeyExA or RegEnumValueA give by index, in their order. `longest` is
  // the key's longest name in characters; a key name has at most 255, which in a double-byte code
  // page can be 510 bytes, and the buffer leaves room for a name that grew meanwhile.
  template <typename EnumOne>
  LONG EnumNames(DWORD longest, std::vector<std::string>* names, EnumOne enum_one) {
    names->clear();
    std::string buffer(static_cast<size_t>(std::max<DWORD>(longest, 255)) * 2 + 2, '\0');
    for (DWORD index = 0;; ++index) {
      DWORD length = static_cast<DWORD>(buffer.size());
      const LONG result = enum_one(key_.get(), index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
      if (result == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
      if (result != ERROR_SUCCESS) return result;
      names->emplace_back(buffer.data(), length);
    }
  }

  UniqueHkey key_;
};

// The ANSI functions convert a key path in a buffer of MAX_PATH characters, so a longer path
// (a JAR name near the 255-character limit below JarList, for one) fails as a whole. Such a path
// is opened in stretches of at most this many bytes, each relative to the one before; a stretch
// always holds whole names, and one name has at most 255 characters.
constexpr size_t kMaxStretch = 255;

std::vector<std::string> Stretches(const std::string& path) {
  std::vector<std::string> stretches;
  for (const std::string& name : SplitKeyPath(path, SystemCodePage())) {
    if (!stretches.empty() && stretches.back().size() + 1 + name.size() <= kMaxStretch) {
      stretches.back() += "\\" + name;
    } else {
      stretches.push_back(name);
    }
  }
  return stretches;
}

LONG OpenOne(HKEY parent, const std::string& subkey, REGSAM sam, bool create, HKEY* opened) {
  if (create) {
    return ::RegCreateKeyExA(parent, subkey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, sam,
                             nullptr, opened, nullptr);
  }
  return ::RegOpenKeyExA(parent, subkey.c_str(), 0, sam, opened);
}

LONG OpenPath(RootKey root, const std::string& path, REGSAM sam, bool create, UniqueHkey* key) {
  if (path.size() <= kMaxStretch) return OpenOne(RootHandle(root), path, sam, create, key->put());
  UniqueHkey current;
  HKEY parent = RootHandle(root);
  for (const std::string& stretch : Stretches(path)) {
    UniqueHkey next;
    const LONG result = OpenOne(parent, stretch, sam, create, next.put());
    if (result != ERROR_SUCCESS) return result;
    current = std::move(next);
    parent = current.get();
  }
  *key = std::move(current);
  return ERROR_SUCCESS;
}

// RegDeleteKeyA deletes in the process's own view; RegDeleteKeyExA is asked only for another.
LONG DeleteOne(HKEY parent, const std::string& subkey, RegistryView view) {
  if (view == RegistryView::kDefault) return ::RegDeleteKeyA(parent, subkey.c_str());
  return ::RegDeleteKeyExA(parent, subkey.c_str(), ViewFlag(view), 0);
}

}  // namespace

const CodePage& Win32Registry::code_page() const { return SystemCodePage(); }

long Win32Registry::OpenKey(RootKey root, RegistryView view, const std::string& path,
                            KeyAccess access, bool create, std::unique_ptr<RegistryKeyHandle>* key) {
  const REGSAM sam = (access == KeyAccess::kFull ? KEY_ALL_ACCESS : KEY_READ) | ViewFlag(view);
  UniqueHkey opened;
  const LONG result = OpenPath(root, path, sam, create, &opened);
  if (result != ERROR_SUCCESS) return result;
  *key = std::make_unique<Win32Key>(opened.release());
  return ERROR_SUCCESS;
}

long Win32Registry::DeleteKey(RootKey root, RegistryView view, const std::string& path) {
  if (path.size() <= kMaxStretch) return DeleteOne(RootHandle(root), path, view);
  std::vector<std::string> names = SplitKeyPath(path, SystemCodePage());
  if (names.size() < 2) return ERROR_INVALID_PARAMETER;
  const std::string name = std::move(names.back());
  names.pop_back();
  UniqueHkey parent;
  const LONG result = OpenPath(root, JoinKeyPath(names), KEY_READ | ViewFlag(view), false, &parent);
  if (result != ERROR_SUCCESS) return result;
  return DeleteOne(parent.get(), name, view);
}

}  // namespace marbloom::win32
