// MemoryRegistry: an in-memory registry with the Windows registry's matching rules.
#include "platform/memory_registry.h"

#include <algorithm>
#include <utility>

#include "platform/key_path.h"

namespace marbloom {

// A key of the in-memory tree; nodes are shared so that a handle keeps its node alive after
// DeleteKey has taken it off its parent.
struct MemoryRegistry::Node {
  std::string name;
  // Keyed by the upper-cased name, which is also the enumeration order.
  std::map<std::string, std::shared_ptr<Node>> children;
  // In creation order; names as first written.
  std::vector<std::pair<std::string, RegistryValue>> values;
  // Set through DenyWriteAccess; OpenKey and DeleteKey also refuse writes below a key that has it.
  bool deny_write = false;
  // Set only by DeleteKey, so handles still holding the node answer reg::kKeyDeleted.
  bool deleted = false;
};

class MemoryRegistry::Handle final : public RegistryKeyHandle {
 public:
  // `path` is the path as the caller gave it, before Locate, so each call the handle logs names
  // what the caller asked for.
  Handle(MemoryRegistry& owner, RootKey root, std::string path, KeyAccess access,
         std::shared_ptr<Node> node)
      : owner_(owner), root_(root), path_(std::move(path)), access_(access), node_(std::move(node)) {}

  // On any failure `*value` is left untouched.
  long QueryValue(const std::string& name, RegistryValue* value) override {
    if (const long fault = Check(Operation::kQueryValue, name)) return fault;
    auto* found = FindValue(name);
    if (!found) return reg::kFileNotFound;
    *value = found->second;
    return reg::kSuccess;
  }

  long QueryExists(const std::string& name) override {
    if (const long fault = Check(Operation::kQueryValue, name)) return fault;
    return FindValue(name) ? reg::kSuccess : reg::kFileNotFound;
  }

  // The access check comes after Check, so a write through a read-only handle is still logged
  // before it is refused; an existing value keeps the spelling of its name from when it was first
  // written.
  long SetValue(const std::string& name, const RegistryValue& value) override {
    if (const long fault = Check(Operation::kSetValue, name)) return fault;
    if (access_ != KeyAccess::kFull) return reg::kAccessDenied;
    if (auto* found = FindValue(name)) {
      found->second = value;
    } else {
      node_->values.emplace_back(name, value);
    }
    return reg::kSuccess;
  }

  long DeleteValue(const std::string& name) override {
    if (const long fault = Check(Operation::kDeleteValue, name)) return fault;
    if (access_ != KeyAccess::kFull) return reg::kAccessDenied;
    auto& values = node_->values;
    const auto it = std::find_if(values.begin(), values.end(),
                                 [&](const auto& entry) { return Same(entry.first, name); });
    if (it == values.end()) return reg::kFileNotFound;
    values.erase(it);
    return reg::kSuccess;
  }

  // Children are keyed by upper-cased name, so subkeys come out sorted without regard to case,
  // each under its own spelling.
  long EnumSubkeys(std::vector<std::string>* names) override {
    if (const long fault = Check(Operation::kEnumSubkeys, "")) return fault;
    names->clear();
    for (const auto& [upper, child] : node_->children) names->push_back(child->name);
    return reg::kSuccess;
  }

  long EnumValues(std::vector<std::string>* names) override {
    if (const long fault = Check(Operation::kEnumValues, "")) return fault;
    names->clear();
    for (const auto& [name, value] : node_->values) names->push_back(name);
    return reg::kSuccess;
  }

 private:
  // Every handle operation is logged first; an injected fault wins over a deleted key.
  long Check(Operation operation, const std::string& name) {
    if (const long fault = owner_.Intercept({operation, root_, path_, name})) return fault;
    return node_->deleted ? reg::kKeyDeleted : reg::kSuccess;
  }
  // Names match after the code page's upper-casing, so under code page 932 "javahome" matches
  // "JavaHome" while double-byte characters are compared byte for byte.
  bool Same(const std::string& a, const std::string& b) const {
    return owner_.code_page_.Upper(a) == owner_.code_page_.Upper(b);
  }
  std::pair<std::string, RegistryValue>* FindValue(const std::string& name) {
    for (auto& entry : node_->values) {
      if (Same(entry.first, name)) return &entry;
    }
    return nullptr;
  }

  MemoryRegistry& owner_;
  RootKey root_;
  std::string path_;
  KeyAccess access_;
  std::shared_ptr<Node> node_;
};

namespace {

constexpr char kSoftware[] = "SOFTWARE";
constexpr char kClasses[] = "Classes";
constexpr char kWow64Node[] = "WOW6432Node";

}  // namespace

// Only these two roots exist; Locate maps kClassesRoot onto them, and any other root would make
// roots_.at throw std::out_of_range.
MemoryRegistry::MemoryRegistry(const CodePage& code_page) : code_page_(code_page) {
  for (RootKey root : {RootKey::kCurrentUser, RootKey::kLocalMachine}) {
    roots_[root] = std::make_shared<Node>();
  }
}

MemoryRegistry::~MemoryRegistry() = default;

// Each call is logged before the injector sees it; a nonzero result makes the caller return it as
// the operation's error.
long MemoryRegistry::Intercept(const Call& call) {
  calls_.push_back(call);
  return injector_ ? injector_(call) : reg::kSuccess;
}

// For kClassesRoot, ".jar" becomes Software\Classes\.jar under the current user when that key
// exists there, otherwise under the local machine whether it exists or not. The 32-bit view turns
// local machine "SOFTWARE\Foo" into "SOFTWARE\WOW6432Node\Foo", unless the second name already is
// WOW6432Node in any case.
MemoryRegistry::Location MemoryRegistry::Locate(RootKey root, RegistryView view,
                                                const std::string& path) const {
  std::vector<std::string> names = SplitKeyPath(path, code_page_);
  if (root == RootKey::kClassesRoot) {
    names.insert(names.begin(), {"Software", kClasses});
    Location user{RootKey::kCurrentUser, names};
    if (Find(user)) return user;
    return {RootKey::kLocalMachine, std::move(names)};
  }
  if (root == RootKey::kLocalMachine && view == RegistryView::k32 && !names.empty() &&
      code_page_.Upper(names.front()) == kSoftware &&
      (names.size() < 2 || code_page_.Upper(names[1]) != code_page_.Upper(kWow64Node))) {
    names.insert(names.begin() + 1, kWow64Node);
  }
  return {root, std::move(names)};
}

// Returns the root itself for an empty path and nullptr as soon as a name is missing.
MemoryRegistry::Node* MemoryRegistry::Find(const Location& location) const {
  Node* node = roots_.at(location.root).get();
  for (const std::string& part : location.names) {
    const auto it = node->children.find(code_page_.Upper(part));
    if (it == node->children.end()) return nullptr;
    node = it->second.get();
  }
  return node;
}

// For test setup only: it creates missing keys without logging and without regard to deny_write.
MemoryRegistry::Node* MemoryRegistry::FindOrCreate(const Location& location) {
  Node* node = roots_.at(location.root).get();
  for (const std::string& part : location.names) {
    std::shared_ptr<Node>& child = node->children[code_page_.Upper(part)];
    if (!child) {
      child = std::make_shared<Node>();
      child->name = part;
    }
    node = child.get();
  }
  return node;
}

// A missing key is created only when `create` is set and no key on the way denies writing. Opening
// for reading below a denied key succeeds; opening it with full access does not. For example,
// after DenyWriteAccess on "Software\A", a full-access open of "Software\A\B" gives
// reg::kAccessDenied.
long MemoryRegistry::OpenKey(RootKey root, RegistryView view, const std::string& path,
                             KeyAccess access, bool create, std::unique_ptr<RegistryKeyHandle>* key) {
  if (const long fault = Intercept({create ? Operation::kCreate : Operation::kOpen, root, path, ""})) {
    return fault;
  }
  // Full access is refused when the key or any key above it denies writing; so is creating.
  const bool full = access == KeyAccess::kFull;
  const Location location = Locate(root, view, path);
  std::shared_ptr<Node> node = roots_.at(location.root);
  // Denial is inherited downward: once a key on the path denies writing, every key below it counts
  // as denied.
  bool denied = node->deny_write;
  for (const std::string& part : location.names) {
    const std::string upper = code_page_.Upper(part);
    const auto it = node->children.find(upper);
    if (it != node->children.end()) {
      node = it->second;
    } else if (!create) {
      return reg::kFileNotFound;
    } else if (denied) {
      return reg::kAccessDenied;
    } else {
      auto child = std::make_shared<Node>();
      child->name = part;
      node->children.emplace(upper, child);
      node = std::move(child);
    }
    denied = denied || node->deny_write;
  }
  if (full && denied) return reg::kAccessDenied;
  *key = std::make_unique<Handle>(*this, root, path, access, node);
  return reg::kSuccess;
}

// The root itself (no names) and keys that still have subkeys are refused, as is any key at or
// below a denied key.
long MemoryRegistry::DeleteKey(RootKey root, RegistryView view, const std::string& path) {
  if (const long fault = Intercept({Operation::kDeleteKey, root, path, ""})) return fault;
  const Location location = Locate(root, view, path);
  const std::vector<std::string>& parts = location.names;
  if (parts.empty()) return reg::kAccessDenied;
  Node* parent = roots_.at(location.root).get();
  bool denied = parent->deny_write;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    const auto it = parent->children.find(code_page_.Upper(parts[i]));
    if (it == parent->children.end()) return reg::kFileNotFound;
    parent = it->second.get();
    denied = denied || parent->deny_write;
  }
  const auto it = parent->children.find(code_page_.Upper(parts.back()));
  if (it == parent->children.end()) return reg::kFileNotFound;
  Node& node = *it->second;
  if (denied || node.deny_write || !node.children.empty()) return reg::kAccessDenied;
  // Handles still open on the key see the mark through their shared node, even though the parent
  // no longer lists it.
  node.deleted = true;
  parent->children.erase(it);
  return reg::kSuccess;
}

// A setup call: it is not logged, ignores denial, creates the path and is never redirected, since
// it uses the default view.
void MemoryRegistry::SetValue(RootKey root, const std::string& path, const std::string& name,
                              RegistryValue value) {
  Node* node = FindOrCreate(Locate(root, RegistryView::kDefault, path));
  for (auto& entry : node->values) {
    if (code_page_.Upper(entry.first) == code_page_.Upper(name)) {
      entry.second = std::move(value);
      return;
    }
  }
  node->values.emplace_back(name, std::move(value));
}

void MemoryRegistry::SetText(RootKey root, const std::string& path, const std::string& name,
                             const std::string& text) {
  // The stored data ends with its NUL, so "abc" is kept as four bytes.
  SetValue(root, path, name, {reg::kSz, text + std::string(1, '\0')});
}

// This and the other inspection helpers below are not logged, so tests can look without changing
// the call record.
bool MemoryRegistry::KeyExists(RootKey root, const std::string& path) const {
  return Find(Locate(root, RegistryView::kDefault, path)) != nullptr;
}

const RegistryValue* MemoryRegistry::FindValue(RootKey root, const std::string& path,
                                               const std::string& name) const {
  const Node* node = Find(Locate(root, RegistryView::kDefault, path));
  if (!node) return nullptr;
  for (const auto& entry : node->values) {
    if (code_page_.Upper(entry.first) == code_page_.Upper(name)) return &entry.second;
  }
  return nullptr;
}

std::vector<std::string> MemoryRegistry::ValueNames(RootKey root, const std::string& path) const {
  std::vector<std::string> names;
  if (const Node* node = Find(Locate(root, RegistryView::kDefault, path))) {
    for (const auto& entry : node->values) names.push_back(entry.first);
  }
  return names;
}

std::vector<std::string> MemoryRegistry::SubkeyNames(RootKey root, const std::string& path) const {
  std::vector<std::string> names;
  if (const Node* node = Find(Locate(root, RegistryView::kDefault, path))) {
    for (const auto& [upper, child] : node->children) names.push_back(child->name);
  }
  return names;
}

// Creates the key when it is missing, so that the keys below it can be denied before they exist.
void MemoryRegistry::DenyWriteAccess(RootKey root, const std::string& path) {
  FindOrCreate(Locate(root, RegistryView::kDefault, path))->deny_write = true;
}

}  // namespace marbloom
