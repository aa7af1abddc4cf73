// JarList brought to the table in place: the plan of each entry's rewrite, the keys that go, and
// the registry calls that carry them out.
#include "settings/jar_list_update.h"

#include <iterator>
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

// What the launcher reads for each value when it is missing (launcher/launch.cpp), as the text
// whose writing would change nothing: UseManifest and UseJavaOption read as off, the texts read
// only behind an "on" flag, and JavaPath, read as "" (the environment page's Java). nullptr for
// the values whose absence makes the entry incomplete: the three required flags and ClassName.
constexpr const char* kLaunchReadingOfMissing[] = {
    nullptr,   // UseClasspath: required
    "",        // Classpath
    nullptr,   // UsePackage: required
    "",        // PackageName
    nullptr,   // ClassName: required
    nullptr,   // UseOption: required
    "",        // Option
    kFlagOff,  // UseManifest
    kFlagOff,  // UseJavaOption
    "",        // JavaOption
    "",        // JavaPath
};
static_assert(std::size(kLaunchReadingOfMissing) == kJarEntryValues.size(), "one reading per value");

std::string EntryKey(const std::string& name) { return std::string(kJarListKey) + "\\" + name; }

// A key path as the registry write error names it: without the leading backslash.
std::string KeyName(const std::string& path) { return path.substr(path.front() == '\\' ? 1 : 0); }

}  // namespace

bool StoredAsWritten(const std::optional<RegistryValue>& stored, std::string_view text) {
  return stored && stored->type == reg::kSz && stored->data.size() == text.size() + 1 &&
         stored->data.back() == '\0' && std::string_view(stored->data).substr(0, text.size()) == text;
}

std::optional<std::string_view> LaunchReadingOfMissing(size_t value) {
  const char* const text = kLaunchReadingOfMissing[value];
  return text ? std::optional<std::string_view>(text) : std::nullopt;
}

std::vector<EntryStep> PlanEntryRewrite(const std::vector<std::optional<RegistryValue>>& stored,
                                        const std::vector<std::string>& texts) {
  std::vector<size_t> differing;
  size_t telling = 0;  // differing values a launch can tell from what is stored
  for (size_t i = 0; i < texts.size(); ++i) {
    if (StoredAsWritten(stored[i], texts[i])) continue;
    differing.push_back(i);
    // A missing value written with what the launcher reads in its place changes no launch, so
    // it does not count. Every entry saved before the Java values existed lacks three of them,
    // and the window writes their defaults: counted, they would send each such entry, changed
    // or not, through a moment without ClassName at the first save after an upgrade, and a JAR
    // opened then would not start.
    if (stored[i] || LaunchReadingOfMissing(i) != std::string_view(texts[i])) ++telling;
  }
  std::vector<EntryStep> steps;
  if (telling <= 1) {
    // Each write replaces one value whole, and at most one of them changes a launch.
    for (const size_t i : differing) steps.push_back({EntryStep::Kind::kWrite, i});
    return steps;
  }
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

void WriteJarListInPlace(TRegistry& registry, const std::vector<JarListRow>& rows, const CodePage& code_page,
                         Unlisted unlisted) {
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
  if (unlisted == Unlisted::kKeep) return;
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
