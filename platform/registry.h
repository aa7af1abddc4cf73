// TRegistry: the registry access object every part of the program uses, and the store it runs on.
//
// Contract (what every caller may rely on):
//  * An object has a root (HKEY_CURRENT_USER when created) and at most one open key, its
//    current key. Each routine creates its own object, uses it and lets it go; the destructor
//    closes the current key.
//  * Paths: a leading backslash starts at the root, otherwise the path is relative to the
//    current key (or the root when none is open). Components are separated by single
//    backslashes; a byte 0x5C that is the second byte of a double-byte character in the
//    store's code page is part of its name, never a separator (platform/key_path.h).
//  * OpenKey asks for full access and may create the missing keys along the path;
//    OpenKeyReadOnly asks for read access only, so it works on keys a standard user cannot
//    write (HKEY_LOCAL_MACHINE). Both return false when the key is missing or cannot be opened
//    with the access asked for; the current key then stays as it was. A failed open is never an
//    error: callers treat the key as absent.
//  * KeyExists tells the two failures apart: false only when the key is not there; a key the
//    registry refuses to open counts as existing. It leaves the current key as it was.
//  * Names of keys and values match without regard to case.
//  * ValueExists is true for a value of any type, false for a missing one; a query the registry
//    refuses raises ERegistryException kReadFailed rather than passing for "missing".
//  * A value of a key that was deleted while it was the current key counts as missing.
//  * ReadString: a missing value, or one whose data are empty (of any type), reads as "".
//    REG_SZ and REG_EXPAND_SZ (not expanded) are text; the text ends at the first NUL or at the
//    end of the data, whichever comes first (stored strings need not be NUL-terminated). Data of
//    any other type raise ERegistryException kInvalidType; data that vanish or change between
//    sizing and fetching beyond a few retries, or a query the registry refuses, raise
//    kReadFailed.
//  * ReadValue gives a value as stored, its type and its bytes, without judging them, for a
//    caller that compares what is stored with what it would write (Windows's ANSI functions hand
//    a text stored without its NUL out with one): nullopt when it is missing (or its key was
//    deleted while open); a query the registry refuses raises kReadFailed.
//  * WriteString stores REG_SZ with its terminating NUL counted; an empty text is the NUL alone.
//    It never fails silently: without a current key, or when the registry refuses, it raises
//    ERegistryException kWriteFailed.
//  * DeleteKey removes the key and everything below it, deepest first, and returns whether the
//    key is gone; a key that was already missing counts as not deleted (false), as the caller
//    may need to tell the two apart. DeleteValue returns whether the value is gone, a missing
//    value included.
//  * A write error carries the registry's reason (ERegistryException::error()): the refusal of
//    the write itself, or, without a current key, the refusal of the open that failed. Callers
//    may tell a lack of access (reg::kAccessDenied) from other refusals.
//  * Views: an object reads and writes the process's own registry view unless SetView asks for
//    the 64-bit or the 32-bit one (KEY_WOW64_64KEY, KEY_WOW64_32KEY). On 64-bit Windows the two
//    differ below HKEY_LOCAL_MACHINE\Software, where the 32-bit view is
//    HKEY_LOCAL_MACHINE\Software\WOW6432Node; HKEY_CURRENT_USER\Software is the same in both.
//  * HKEY_CLASSES_ROOT is not a tree of its own: it shows HKEY_CURRENT_USER\Software\Classes
//    over HKEY_LOCAL_MACHINE\Software\Classes. A key that exists in the per-user half is
//    opened there; one that exists only in the machine-wide half is opened there; a new key is
//    created in the machine-wide half, which a user without elevation may not write (open with
//    full access and create then fail with reg::kAccessDenied). The per-user half is reached
//    directly as HKEY_CURRENT_USER\Software\Classes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/code_page.h"

namespace marbloom {

enum class RootKey { kClassesRoot, kCurrentUser, kLocalMachine };
enum class KeyAccess { kRead, kFull };
// The registry view a key is opened in: the process's own, or the 64-bit or 32-bit one.
enum class RegistryView { kDefault, k64, k32 };

// Win32 registry value types and the error codes the stores return (the same numbers as
// winreg.h and winerror.h, so that both backends speak one language).
namespace reg {
constexpr uint32_t kNone = 0;
constexpr uint32_t kSz = 1;
constexpr uint32_t kExpandSz = 2;
constexpr uint32_t kBinary = 3;
constexpr uint32_t kDword = 4;
constexpr uint32_t kMultiSz = 7;
constexpr uint32_t kQword = 11;

constexpr long kSuccess = 0;
constexpr long kFileNotFound = 2;
constexpr long kAccessDenied = 5;
constexpr long kInvalidParameter = 87;
constexpr long kMoreData = 234;
constexpr long kNoMoreItems = 259;
constexpr long kKeyDeleted = 1018;
}  // namespace reg

struct RegistryValue {
  uint32_t type = reg::kNone;
  std::string data;  // the stored bytes, exactly
};

// One open key of a store. Closed when destroyed. Every operation returns a Win32 error code.
class RegistryKeyHandle {
 public:
  virtual ~RegistryKeyHandle() = default;
  // reg::kFileNotFound when the value does not exist.
  virtual long QueryValue(const std::string& name, RegistryValue* value) = 0;
  // Whether the value exists, without fetching its data: kSuccess or kFileNotFound.
  virtual long QueryExists(const std::string& name) = 0;
  virtual long SetValue(const std::string& name, const RegistryValue& value) = 0;
  virtual long DeleteValue(const std::string& name) = 0;
  // The names of the subkeys, in the order the registry enumerates them.
  virtual long EnumSubkeys(std::vector<std::string>* names) = 0;
  // The names of the values ("" for the default value), in the order the registry enumerates
  // them.
  virtual long EnumValues(std::vector<std::string>* names) = 0;
};

// A registry: the real one (platform/win32/win32_registry.h) or one in memory
// (platform/memory_registry.h). Paths here are full paths below the root, without a leading
// backslash.
class RegistryStore {
 public:
  virtual ~RegistryStore() = default;
  // The code page of the names and texts the store is given: where a path's names end.
  virtual const CodePage& code_page() const = 0;
  virtual long OpenKey(RootKey root, RegistryView view, const std::string& path, KeyAccess access,
                       bool create, std::unique_ptr<RegistryKeyHandle>* key) = 0;
  // Deletes one key that has no subkeys. reg::kFileNotFound when it does not exist.
  virtual long DeleteKey(RootKey root, RegistryView view, const std::string& path) = 0;
};

class TRegistry {
 public:
  explicit TRegistry(RegistryStore& store);
  ~TRegistry();
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  RootKey RootKeyValue() const { return root_; }
  // Selects the root; closes the current key when the root changes.
  void SetRootKey(RootKey root);
  RegistryView View() const { return view_; }
  // Selects the registry view; closes the current key when the view changes.
  void SetView(RegistryView view);

  bool OpenKey(const std::string& path, bool create);
  bool OpenKeyReadOnly(const std::string& path);
  bool KeyExists(const std::string& path);
  void CloseKey();
  bool HasCurrentKey() const { return current_ != nullptr; }
  // The current key's path below the root, without a leading backslash.
  const std::string& CurrentPath() const { return current_path_; }

  bool ValueExists(const std::string& name);
  std::string ReadString(const std::string& name);
  // ReadString for a value that may be missing, in one query: nullopt when it does not exist.
  std::optional<std::string> ReadStringIfExists(const std::string& name);
  // ReadStringIfExists for a value that only informs a decision, often another program's: nullopt
  // also when it is not text or the registry refuses the query. Never raises.
  std::optional<std::string> ReadTextIfReadable(const std::string& name);
  std::optional<RegistryValue> ReadValue(const std::string& name);
  void WriteString(const std::string& name, const std::string& text);
  bool DeleteValue(const std::string& name);
  bool DeleteKey(const std::string& path);
  // Clears `names`, then appends the current key's subkey names in enumeration order (none
  // when no key is open). Returns false when there is no current key or the registry refused
  // the listing, so that a caller who must see every name can tell a short list from a
  // refusal.
  bool GetKeyNames(std::vector<std::string>* names);
  // The current key's value names in enumeration order ("" for the default value); none when no
  // key is open, or when the key was deleted while it was the current key. An enumeration the
  // registry refuses raises ERegistryException kReadFailed naming the key, so that a key is never
  // taken for empty when it was not read.
  std::vector<std::string> GetValueNames();

 private:
  std::string ResolvePath(const std::string& path) const;
  bool Open(const std::string& path, KeyAccess access, bool create);
  bool DeleteTree(const std::string& full_path, int depth);

  RegistryStore& store_;
  RootKey root_ = RootKey::kCurrentUser;
  RegistryView view_ = RegistryView::kDefault;
  long open_error_ = reg::kSuccess;  // why the last open failed, for a write without a key
  std::unique_ptr<RegistryKeyHandle> current_;
  std::string current_path_;
};

}  // namespace marbloom
