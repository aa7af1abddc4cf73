// Reading a JAR's manifest for its Main-Class: the line rules of java.util.jar.Manifest over the
// bounded beginning of META-INF/MANIFEST.MF.
#include "window/jar_manifest.h"

#include <algorithm>

#include "platform/zip_reader.h"

namespace marbloom {
namespace {

constexpr char kManifestEntry[] = "META-INF/MANIFEST.MF";
constexpr std::string_view kMainClass = "Main-Class";
// Java reads a manifest line into 512 bytes, its line end included, and refuses a longer one.
constexpr size_t kMaxLineLength = 511;
constexpr size_t kMaxNameLength = 70;

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool IsMainClassName(std::string_view name) {
  return name.size() == kMainClass.size() &&
         std::equal(name.begin(), name.end(), kMainClass.begin(), [](char a, char b) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(a) == lower(b);
         });
}

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

std::optional<std::string> ManifestMainClass(std::string_view manifest) {
  std::optional<std::string> main_class;
  // The header being read: its value grows by the continuation lines that follow it.
  bool in_header = false;
  bool header_is_main_class = false;
  std::string value;
  const auto finish_header = [&] {
    if (in_header && header_is_main_class) main_class = value;
  };

  size_t at = 0;
  while (at < manifest.size()) {
    const size_t end = manifest.find_first_of("\r\n", at);
    if (end == std::string_view::npos) break;  // a last line without its line end
    const std::string_view line = manifest.substr(at, end - at);
    at = end + (manifest.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    if (line.size() > kMaxLineLength) return std::nullopt;
    if (line.empty()) break;  // the end of the main section
    if (line.front() == ' ') {
      if (!in_header) return std::nullopt;  // nothing to continue
      value.append(line.substr(1));
      continue;
    }
    finish_header();
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon + 1 >= line.size() || line[colon + 1] != ' ') return std::nullopt;
    const std::string_view name = line.substr(0, colon);
    if (name.empty() || name.size() > kMaxNameLength || !std::all_of(name.begin(), name.end(), IsNameCharacter)) {
      return std::nullopt;
    }
    in_header = true;
    header_is_main_class = IsMainClassName(name);
    value.assign(line.substr(colon + 2));
  }
  finish_header();
  if (!main_class || IsBlank(*main_class)) return std::nullopt;
  return main_class;
}

std::optional<std::string> JarMainClass(FileReader& files, const std::string& jar_path) {
  const std::optional<ZipEntryHead> manifest = ReadZipEntryHead(files, jar_path, kManifestEntry, kMaxManifestBytes);
  if (!manifest) return std::nullopt;
  return ManifestMainClass(manifest->data);
}

}  // namespace marbloom
