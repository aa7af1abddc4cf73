// JarList brought to the table in place: the plan of each entry's rewrite, the keys that go, and
// the registry calls that carry them out.
#include "settings/jar_list_update.h"

#include <set>

#include "platform/exception.h"
#include "settings/key_removal.h"
#include "settings/registry_layout.h"

namespace marbloom::settings {
namespace {

// The value whose absence makes an entry incomplete: the launcher refuses to start a JAR whose
// entry has no ClassName, in the class form and the manifest form alike (launcher/launch.cpp),
// and opens the settings window instead. It is the last value written to an entry, so that an
// entry is never complete before all its values are.
constexpr size_t kCompletingValue = [] {
  for (size_t i = 0; i < kJarEntryValues.size(); ++i) {
    if (std::string_view(kJarEntryValues[i].name) == kClassName) return i;
  }
  return kJarEntryValues.size();
}();
static_assert(kCompletingValue < kJarEntryValues.size(), "every entry has a ClassName");

std::string EntryKey(const std::string& name) { return std::string(kJarListKey) + "\\" + name; }

// A key path as the registry write error names it: without the leading backslash.
std::string KeyName(const std::string& path) { return path.substr(path.front() == '\\' ? 1 : 0); }

}  // namespace

bool StoredAsWritten(const std::optional<RegistryValue>& stored, std::string_view text) {
  return stored && stored->type == reg::kSz && stored->data.size() == text.size() + 1 &&
         stored->data.back() == '\0' && std::string_view(stored->data).substr(0, text.size()) == text;
}

std::vector<EntryStep> PlanEntryRewrite(const std::vector<std::optional<RegistryValue>>& stored,
                                        const std::vector<std::string>& texts) {
  std::vector<size_t> differing;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (!StoredAsWritten(stored[i], texts[i])) differing.push_back(i);
  }
  std::vector<EntryStep> steps;
  if (differing.size() == 1) steps.push_back({EntryStep::Kind::kWrite, differing.front()});
  if (differing.size() <= 1) return steps;
  // Written one by one, the values would pass through mixes of the old and the new entry, which
  // the launcher would start as they stand (a new class with the old arguments, the manifest form
  // with the old classpath). Without ClassName every such mix is an incomplete entry instead.
  steps.reserve(differing.size() + 2);
  if (stored[kCompletingValue]) steps.push_back({EntryStep::Kind::kDelete, kCompletingValue});
  for (const size_t i : differing) {
    if (i != kCompletingValue) steps.push_back({EntryStep::Kind::kWrite, i});
  }
  steps.push_back({EntryStep::Kind::kWrite, kCompletingValue});
  return steps;
}

std::vector<std::string> NamesNotInTable(const std::vector<std::string>& stored_names,
                                         const std::vector<JarListRow>& rows, const CodePage& code_page) {
  std::set<std::string> in_table;
  for (const JarListRow& row : rows) in_table.insert(code_page.Upper(row.name));
  std::vector<std::string> gone;
  for (const std::string& name : stored_names) {
    if (!in_table.contains(code_page.Upper(name))) gone.push_back(name);
  }
  return gone;
}

void WriteJarListInPlace(TRegistry& registry, const std::vector<JarListRow>& rows, const CodePage& code_page) {
  // Every row first, in table order: a row renamed in the window has its new key written before
  // its old one goes, so the JAR is registered under one name or the other all the time.
  for (const JarListRow& row : rows) {
    std::vector<std::string> texts = row.texts;
    texts.resize(kJarEntryValues.size());
    // A key that does not open shows up as the write error of the first value that differs
    // (every value does, as nothing can be read); no key stays open from before to take them.
    registry.CloseKey();
    registry.OpenKey(EntryKey(row.name), /*create=*/true);
    std::vector<std::optional<RegistryValue>> stored;
    stored.reserve(kJarEntryValues.size());
    for (const JarEntryValue& value : kJarEntryValues) stored.push_back(registry.ReadValue(value.name));
    for (const EntryStep& step : PlanEntryRewrite(stored, texts)) {
      const char* const name = kJarEntryValues[step.value].name;
      if (step.kind == EntryStep::Kind::kWrite) {
        registry.WriteString(name, texts[step.value]);
      } else if (!registry.DeleteValue(name)) {
        // Writing on with the old ClassName in place would leave a mix the launcher starts.
        throw ERegistryException(ERegistryException::Kind::kWriteFailed, name);
      }
    }
    registry.CloseKey();
  }

  // Then the entries no longer in the table; with none left, JarList itself, as before.
  if (rows.empty()) {
    RemoveKeyTree(registry, kJarListKey);
    return;
  }
  std::vector<std::string> stored_names;
  // The rows above made JarList: a list that does not open or cannot be listed would leave
  // removed entries in place behind a save that reports success.
  if (!registry.OpenKey(kJarListKey, /*create=*/false) || !registry.GetKeyNames(&stored_names)) {
    registry.CloseKey();
    throw ERegistryException(ERegistryException::Kind::kReadFailed, KeyName(kJarListKey));
  }
  registry.CloseKey();
  for (const std::string& name : NamesNotInTable(stored_names, rows, code_page)) {
    RemoveKeyTree(registry, EntryKey(name));
  }
}

}  // namespace marbloom::settings
