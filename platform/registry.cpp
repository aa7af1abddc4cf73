// TRegistry: paths, text values and whole-tree deletes on top of a RegistryStore.
#include "platform/registry.h"

#include <utility>

#include "platform/exception.h"
#include "platform/key_path.h"

namespace marbloom {
namespace {

// The registry nests at most 512 levels; a deeper walk means something is wrong (a store that
// reports a key as its own subkey) and must not recurse without end.
constexpr int kMaxKeyDepth = 512;

// A value is gone when it does not exist, or when the key it lay in was deleted while this
// object held it open: a launch reading an entry while a save deletes it (removed in the window)
// then finds the entry incomplete, as if it had opened the key a moment later, instead of
// failing the read.
bool IsGone(long result) { return result == reg::kFileNotFound || result == reg::kKeyDeleted; }

}  // namespace

TRegistry::TRegistry(RegistryStore& store) : store_(store) {}

TRegistry::~TRegistry() { CloseKey(); }

void TRegistry::SetRootKey(RootKey root) {
  if (root == root_) return;
  CloseKey();
  root_ = root;
}

void TRegistry::SetView(RegistryView view) {
  if (view == view_) return;
  CloseKey();
  view_ = view;
}

std::string TRegistry::ResolvePath(const std::string& path) const {
  // The first byte always begins a character, so a backslash there is a separator.
  const bool absolute = !path.empty() && path.front() == '\\';
  std::string relative(TrimKeySeparators(path, store_.code_page()));
  if (absolute || current_path_.empty()) return relative;
  if (relative.empty()) return current_path_;
  return current_path_ + "\\" + relative;
}

bool TRegistry::Open(const std::string& path, KeyAccess access, bool create) {
  const std::string full_path = ResolvePath(path);
  std::unique_ptr<RegistryKeyHandle> key;
  const long result = store_.OpenKey(root_, view_, full_path, access, create, &key);
  if (result != reg::kSuccess || !key) {
    open_error_ = result != reg::kSuccess ? result : reg::kFileNotFound;
    return false;
  }
  open_error_ = reg::kSuccess;
  current_ = std::move(key);
  current_path_ = full_path;
  return true;
}

bool TRegistry::OpenKey(const std::string& path, bool create) {
  return Open(path, KeyAccess::kFull, create);
}

bool TRegistry::OpenKeyReadOnly(const std::string& path) {
  return Open(path, KeyAccess::kRead, /*create=*/false);
}

bool TRegistry::KeyExists(const std::string& path) {
  std::unique_ptr<RegistryKeyHandle> key;
  const long result = store_.OpenKey(root_, view_, ResolvePath(path), KeyAccess::kRead, false, &key);
  return result != reg::kFileNotFound;
}

void TRegistry::CloseKey() {
  current_.reset();
  current_path_.clear();
}

bool TRegistry::ValueExists(const std::string& name) {
  if (!current_) return false;
  const long result = current_->QueryExists(name);
  if (result == reg::kSuccess) return true;
  if (IsGone(result)) return false;
  // A query the registry refused says nothing about the value: not "missing".
  throw ERegistryException(ERegistryException::Kind::kReadFailed, name);
}

std::string TRegistry::ReadString(const std::string& name) {
  return ReadStringIfExists(name).value_or(std::string());
}

std::optional<std::string> TRegistry::ReadStringIfExists(const std::string& name) {
  const std::optional<RegistryValue> value = ReadValue(name);
  if (!value) return std::nullopt;
  if (value->data.empty()) return std::string();
  if (value->type != reg::kSz && value->type != reg::kExpandSz) {
    throw ERegistryException(ERegistryException::Kind::kInvalidType, name);
  }
  return value->data.substr(0, value->data.find('\0'));
}

std::optional<std::string> TRegistry::ReadTextIfReadable(const std::string& name) {
  try {
    return ReadStringIfExists(name);
  } catch (const ERegistryException&) {
    return std::nullopt;
  }
}

std::optional<RegistryValue> TRegistry::ReadValue(const std::string& name) {
  if (!current_) return std::nullopt;
  RegistryValue value;
  const long result = current_->QueryValue(name, &value);
  if (IsGone(result)) return std::nullopt;
  if (result != reg::kSuccess) {
    throw ERegistryException(ERegistryException::Kind::kReadFailed, name);
  }
  return value;
}

void TRegistry::WriteString(const std::string& name, const std::string& text) {
  RegistryValue value{reg::kSz, text};
  value.data.push_back('\0');
  const long result = current_ ? current_->SetValue(name, value) : open_error_;
  if (!current_ || result != reg::kSuccess) {
    throw ERegistryException(ERegistryException::Kind::kWriteFailed, name, result);
  }
}

bool TRegistry::DeleteValue(const std::string& name) {
  if (!current_) return false;
  const long result = current_->DeleteValue(name);
  return result == reg::kSuccess || result == reg::kFileNotFound;
}

bool TRegistry::DeleteKey(const std::string& path) {
  const std::string full_path = ResolvePath(path);
  // The root itself cannot be deleted.
  if (full_path.empty()) return false;
  return DeleteTree(full_path, 0);
}

bool TRegistry::DeleteTree(const std::string& full_path, int depth) {
  if (depth > kMaxKeyDepth) return false;
  std::vector<std::string> children;
  {
    std::unique_ptr<RegistryKeyHandle> key;
    if (store_.OpenKey(root_, view_, full_path, KeyAccess::kFull, false, &key) != reg::kSuccess ||
        !key) {
      return false;
    }
    if (key->EnumSubkeys(&children) != reg::kSuccess) return false;
  }
  bool all_deleted = true;
  for (const std::string& child : children) {
    std::string child_path = full_path;
    child_path += '\\';
    child_path += child;
    all_deleted = DeleteTree(child_path, depth + 1) && all_deleted;
  }
  return all_deleted && store_.DeleteKey(root_, view_, full_path) == reg::kSuccess;
}

bool TRegistry::GetKeyNames(std::vector<std::string>* names) {
  names->clear();
  return current_ && current_->EnumSubkeys(names) == reg::kSuccess;
}

std::vector<std::string> TRegistry::GetValueNames() {
  std::vector<std::string> names;
  if (!current_) return names;
  const long result = current_->EnumValues(&names);
  if (result == reg::kKeyDeleted) return {};  // as for its values: a key deleted meanwhile is empty
  if (result != reg::kSuccess) {
    throw ERegistryException(ERegistryException::Kind::kReadFailed, current_path_, result);
  }
  return names;
}

}  // namespace marbloom
