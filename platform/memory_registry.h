// MemoryRegistry: a registry held in memory, for fast tests of everything that reads or writes
// settings.
//
// It behaves as the Windows registry does where the program can tell: names of keys and values
// match without regard to case (upper-cased with the given code page, so a double-byte name is
// never changed inside a character); subkeys enumerate in the order of their upper-cased names;
// values keep their type and their bytes exactly; creating a key creates the missing keys along
// the path; a key with subkeys cannot be deleted; a handle whose key was deleted fails with
// kKeyDeleted. It has the two views of 64-bit Windows (the 32-bit view of
// HKEY_LOCAL_MACHINE\Software is its WOW6432Node subkey) and HKEY_CLASSES_ROOT as Windows shows
// it: the per-user half HKEY_CURRENT_USER\Software\Classes over the machine-wide half
// HKEY_LOCAL_MACHINE\Software\Classes, a key opened where it exists (the per-user half first), a
// new key created in the machine-wide half. (Windows also merges the two halves' subkeys when it
// enumerates a key that exists in both; the program never enumerates such a key, and this model
// lists the opened half's only.) Two things the real registry has on some systems can be set up
// on purpose: keys that refuse full access (as HKEY_LOCAL_MACHINE does for a user without
// elevation: DenyWriteAccess), and a fault injector that makes chosen operations fail.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/registry.h"

namespace marbloom {

class MemoryRegistry final : public RegistryStore {
 public:
  enum class Operation { kOpen, kCreate, kQueryValue, kSetValue, kDeleteValue, kEnumSubkeys, kDeleteKey, kEnumValues };
  struct Call {
    Operation operation;
    RootKey root;      // the root as the caller gave it (HKEY_CLASSES_ROOT, not the half)
    std::string path;  // the key's full path as the caller spelled it
    std::string name;  // the value name, for value operations
  };
  // Returns the error code to fail the call with, or reg::kSuccess to let it run.
  using FaultInjector = std::function<long(const Call&)>;

  explicit MemoryRegistry(const CodePage& code_page);
  ~MemoryRegistry() override;

  const CodePage& code_page() const override { return code_page_; }
  long OpenKey(RootKey root, RegistryView view, const std::string& path, KeyAccess access,
               bool create, std::unique_ptr<RegistryKeyHandle>* key) override;
  long DeleteKey(RootKey root, RegistryView view, const std::string& path) override;

  // Set-up and inspection for tests, bypassing faults and access rules, in the process's own
  // view. A path below HKEY_CLASSES_ROOT goes where an open would go (a new key: the machine-wide
  // half).
  void SetValue(RootKey root, const std::string& path, const std::string& name, RegistryValue value);
  void SetText(RootKey root, const std::string& path, const std::string& name, const std::string& text);
  bool KeyExists(RootKey root, const std::string& path) const;
  // The value as stored; nullptr when the key or value does not exist.
  const RegistryValue* FindValue(RootKey root, const std::string& path, const std::string& name) const;
  std::vector<std::string> ValueNames(RootKey root, const std::string& path) const;
  std::vector<std::string> SubkeyNames(RootKey root, const std::string& path) const;
  // Keys below `path` (and the key itself) then open for reading only; full access is refused,
  // and so is creating a key below them. DenyWriteAccess(RootKey::kLocalMachine, "") makes the
  // registry of a user without elevation.
  void DenyWriteAccess(RootKey root, const std::string& path);
  void SetFaultInjector(FaultInjector injector) { injector_ = std::move(injector); }
  // Every store call so far, in order (whether it failed or not).
  const std::vector<Call>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  struct Node;

 private:
  class Handle;
  friend class Handle;

  // Where a key of the caller's root, view and path is stored: HKEY_CURRENT_USER or
  // HKEY_LOCAL_MACHINE, and its path there, as names.
  struct Location {
    RootKey root;
    std::vector<std::string> names;
  };
  Location Locate(RootKey root, RegistryView view, const std::string& path) const;
  long Intercept(const Call& call);
  Node* Find(const Location& location) const;
  Node* FindOrCreate(const Location& location);

  const CodePage& code_page_;
  std::map<RootKey, std::shared_ptr<Node>> roots_;  // HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE
  FaultInjector injector_;
  std::vector<Call> calls_;
};

}  // namespace marbloom
