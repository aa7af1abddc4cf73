// The inventory of this machine's Java runtimes: gathered from the registry and the environment,
// one entry per folder, ranked by version, each runtime's javaw.exe checked and its PE header
// read when a question first comes to it.
#include "window/java_runtimes.h"

#include <optional>
#include <utility>

#include "platform/ansi_text.h"
#include "platform/short_sort.h"
#include "window/runtime_files.h"

namespace marbloom {
namespace {

// The names release files give in IMPLEMENTOR, as the registry's installer keys name the same
// builders; a name not listed here is shown as the file gives it.
constexpr std::pair<std::string_view, std::string_view> kImplementors[] = {
    {"Oracle Corporation", "Oracle"},
    {"Azul Systems, Inc.", "Azul Zulu"},
    {"BellSoft", "BellSoft Liberica"},
    {"IBM Corporation", "IBM Semeru"},
    {"International Business Machines Corporation", "IBM Semeru"},
    {"Amazon.com Inc.", "Amazon Corretto"},
    {"N/A", ""},  // a build that names no builder
};

std::string VendorOfImplementor(const std::string& implementor) {
  for (const auto& [written, known_as] : kImplementors) {
    if (implementor == written) return std::string(known_as);
  }
  return implementor;
}

bool IsSeparatorAt(std::string_view text, size_t at) { return text[at] == '\\' || text[at] == '/'; }

// The folder of `path` without its last component; "" when it has no separator.
std::string ParentFolder(std::string_view path, const CodePage& code_page) {
  const size_t at = LastDelimiter("\\/", path, code_page);
  return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at));
}

void SetVersion(JavaRuntime& runtime, std::string text) {
  runtime.version = ParseJavaVersion(text);
  runtime.version_text = std::move(text);
  runtime.feature = runtime.version.empty() ? 0 : runtime.version.front();
}

// What the release file in the folder above the javaw.exe's adds: the version and builder of a
// runtime known by its folder alone, or a fuller version than a key named zulu-17 gives when
// the file agrees on the feature version.
void ReadRelease(JavaRuntime& runtime, bool folder_only, const RuntimeInventorySearch& search) {
  const std::string home = ParentFolder(ParentFolder(runtime.javaw, search.code_page), search.code_page);
  if (home.empty()) return;
  const std::optional<ReleaseFacts> release = ReadReleaseFile(search.files, home);
  if (!release) return;
  const JavaVersion version = ParseJavaVersion(release->java_version);
  const bool agrees = folder_only ? !version.empty()
                                  : !version.empty() && version.front() == runtime.feature &&
                                        CompareJavaVersions(version, runtime.version) >= 0;
  if (agrees) SetVersion(runtime, std::string(JavaVersionText(release->java_version)));
  if (folder_only) runtime.vendor = VendorOfImplementor(release->implementor);
}

}  // namespace

JavaRuntimeInventory::JavaRuntimeInventory(RuntimeInventorySearch search) : search_(std::move(search)) {
  const CodePage& code_page = search_.code_page;
  // A folder named twice keeps its first entry, with the higher version of the two (an
  // installer may register 1.8 and 1.8.0_391 for the same folder).
  const auto add = [&](JavaRuntime runtime, bool folder_only) {
    std::string key = RuntimePathKey(runtime.javaw, code_page);
    for (Entry& known : entries_) {
      if (known.key != key) continue;
      if (CompareJavaVersions(runtime.version, known.runtime.version) > 0) {
        known.runtime.version = std::move(runtime.version);
        known.runtime.version_text = std::move(runtime.version_text);
        known.runtime.feature = runtime.feature;
      }
      return;
    }
    entries_.push_back({std::move(runtime), std::move(key), folder_only});
  };
  for (RuntimeCandidate& candidate : RegisteredJavaRuntimes(search_.registry, code_page)) {
    JavaRuntime runtime;
    runtime.javaw = std::move(candidate.javaw);
    runtime.vendor = candidate.vendor;
    SetVersion(runtime, std::move(candidate.version_text));
    add(std::move(runtime), false);
  }
  const auto add_folder = [&](std::string_view folder, const char* javaw_in_folder) {
    JavaRuntime runtime;
    runtime.javaw = PathInFolder(folder, javaw_in_folder, code_page);
    if (!runtime.javaw.empty()) add(std::move(runtime), true);
  };
  if (const std::optional<std::string> java_home = search_.variables.Get("JAVA_HOME")) {
    add_folder(*java_home, "\\bin\\javaw.exe");
  }
  // A semicolon (0x3B) is never the second byte of a double-byte character.
  if (const std::optional<std::string> path = search_.variables.Get("PATH")) {
    for (size_t start = 0; start <= path->size();) {
      size_t end = path->find(';', start);
      if (end == std::string::npos) end = path->size();
      add_folder(std::string_view(*path).substr(start, end - start), "\\javaw.exe");
      start = end + 1;
    }
  }

  // The versions that rank the runtimes are known before any is chosen: a folder of the PATH
  // is checked first, as most hold no javaw.exe and so no release file of a runtime.
  for (Entry& entry : entries_) {
    if (entry.folder_only) {
      if (!Usable(entry)) continue;
      ReadRelease(entry.runtime, true, search_);
    } else if (entry.runtime.version.size() < 3) {
      ReadRelease(entry.runtime, false, search_);
    }
  }
  StableSortShortList(entries_, [](const Entry& a, const Entry& b) {
    return CompareJavaVersions(a.runtime.version, b.runtime.version) > 0;
  });
}

bool JavaRuntimeInventory::Usable(Entry& entry) {
  if (entry.check == Entry::Check::kNotYet) {
    const bool passes = search_.accepts(entry.runtime.javaw);
    entry.check = passes ? Entry::Check::kPasses : Entry::Check::kFails;
    if (passes) entry.runtime.bits = ProgramBits(search_.files, entry.runtime.javaw);
  }
  return entry.check == Entry::Check::kPasses;
}

std::vector<JavaRuntime> JavaRuntimeInventory::All() {
  std::vector<JavaRuntime> runtimes;
  for (Entry& entry : entries_) {
    if (Usable(entry)) runtimes.push_back(entry.runtime);
  }
  return runtimes;
}

const JavaRuntime* JavaRuntimeInventory::Replacement(std::string_view old_javaw) {
  if (const uint32_t feature = FeatureVersionInPath(old_javaw, search_.code_page)) {
    for (Entry& entry : entries_) {
      if (entry.runtime.feature == feature && Usable(entry)) return &entry.runtime;
    }
  }
  for (Entry& entry : entries_) {
    if (Usable(entry)) return &entry.runtime;
  }
  return nullptr;
}

const JavaRuntime* JavaRuntimeInventory::Find(std::string_view javaw) {
  if (javaw.empty()) return nullptr;
  const std::string key = RuntimePathKey(javaw, search_.code_page);
  for (Entry& entry : entries_) {
    if (entry.key == key) return Usable(entry) ? &entry.runtime : nullptr;
  }
  return nullptr;
}

std::vector<JavaRuntime> FindJavaRuntimes(const RuntimeInventorySearch& search) {
  return JavaRuntimeInventory(search).All();
}

uint32_t FeatureVersionInPath(std::string_view path, const CodePage& code_page) {
  // Compared as the file system compares: upper case, one backslash between folders.
  std::string folder = ParentFolder(RuntimePathKey(path, code_page), code_page);
  const auto last_name = [&folder, &code_page]() -> std::string_view {
    const size_t cut = LastDelimiter("\\", folder, code_page);
    return cut == std::string::npos ? std::string_view(folder) : std::string_view(folder).substr(cut + 1);
  };
  // Only the installation folder names the version: the folders above it are the user's (a
  // C:\Users\taro8 names no Java 8).
  if (last_name() == "BIN") {
    folder = ParentFolder(folder, code_page);
    if (last_name() == "JRE") folder = ParentFolder(folder, code_page);
  }
  const std::string_view name = last_name();
  size_t digit = 0;
  while (digit < name.size() && ((name[digit] >= 'A' && name[digit] <= 'Z') || name[digit] == '-' ||
                                 name[digit] == '_' || name[digit] == '.')) {
    ++digit;
  }
  if (digit < name.size() && name[digit] >= '0' && name[digit] <= '9') {
    const JavaVersion version = ParseJavaVersion(name);
    if (!version.empty() && version.front() != 0) return version.front();
  }
  return 0;
}

const JavaRuntime* ReplacementRuntime(const std::vector<JavaRuntime>& runtimes, std::string_view old_javaw,
                                      const CodePage& code_page) {
  if (const uint32_t feature = FeatureVersionInPath(old_javaw, code_page)) {
    for (const JavaRuntime& runtime : runtimes) {
      if (runtime.feature == feature) return &runtime;
    }
  }
  return runtimes.empty() ? nullptr : &runtimes.front();
}

UiText RuntimeDisplayText(const JavaRuntime& runtime) {
  UiText name;
  const auto add = [&name](const UiText& part) {
    if (!name.empty()) name += UiText::Fixed(" ");
    name += part;
  };
  if (!runtime.vendor.empty()) add(UiText::Data(runtime.vendor));
  if (!runtime.version_text.empty()) {
    add(UiText::Data(runtime.version_text));
  } else if (runtime.feature) {
    add(UiText::Fixed(std::to_string(runtime.feature)));
  }
  if (runtime.bits) add(UiText::Fixed("(" + std::to_string(runtime.bits) + "ビット)"));
  return name.empty() ? UiText::Data(runtime.javaw) : name;
}

std::string RuntimeDisplayName(const JavaRuntime& runtime, const CodePage& code_page) {
  std::string name;
  const UiText text = RuntimeDisplayText(runtime);
  for (const UiText::Piece& piece : text.pieces()) {
    name += piece.encoding == UiText::Encoding::kAnsi ? piece.bytes : code_page.FromUtf8(piece.bytes);
  }
  return name;
}

std::string RuntimePathKey(std::string_view path, const CodePage& code_page) {
  const std::string upper = code_page.Upper(path);
  std::string key;
  bool after_separator = false;
  for (size_t i = 0; i < upper.size(); ++i) {
    if (code_page.IsLeadByte(static_cast<unsigned char>(upper[i])) && i + 1 < upper.size()) {
      key.append(upper, i, 2);
      ++i;
      after_separator = false;
      continue;
    }
    if (IsSeparatorAt(upper, i)) {
      // \\server\share keeps its two leading backslashes.
      if (after_separator && key.size() > 1) continue;
      key += '\\';
      after_separator = true;
      continue;
    }
    key += upper[i];
    after_separator = false;
  }
  if (after_separator && key.size() > 1) key.pop_back();
  return key;
}

const JavaRuntime* FindRuntimeByJavaw(const std::vector<JavaRuntime>& runtimes, std::string_view javaw,
                                      const CodePage& code_page) {
  if (javaw.empty()) return nullptr;
  const std::string key = RuntimePathKey(javaw, code_page);
  for (const JavaRuntime& runtime : runtimes) {
    if (RuntimePathKey(runtime.javaw, code_page) == key) return &runtime;
  }
  return nullptr;
}

}  // namespace marbloom
