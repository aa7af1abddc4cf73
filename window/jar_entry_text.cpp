// Checking a JAR name and building a classpath from chosen files.
#include "window/jar_entry_text.h"

#include "platform/ansi_text.h"

namespace marbloom {
namespace {

constexpr char kRefusedInJarName[] = "\\\"/<>?|*;:";

std::string ClasspathEntry(const std::string& path) {
  bool quote = false;
  for (const char c : path) {
    quote = quote || static_cast<unsigned char>(c) <= 0x20 || c == '"' || c == ',';
  }
  if (!quote) return path;
  std::string entry = "\"";
  for (const char c : path) {
    entry += c;
    if (c == '"') entry += '"';
  }
  return entry + "\"";
}

}  // namespace

// A save that met a name the registry refuses would stop half way through the list, so such a
// name is refused here, where the user can still shorten it.
bool IsAcceptableJarName(std::string_view name, const CodePage& code_page) {
  return !name.empty() && CharacterCount(name, code_page) <= kMaxJarNameCharacters &&
         LastDelimiter(kRefusedInJarName, name, code_page) == std::string_view::npos;
}

std::string ClasspathFromChosenFiles(const std::vector<std::string>& files) {
  std::string classpath;
  for (size_t i = 0; i < files.size(); ++i) {
    if (i > 0) classpath += ';';
    classpath += ClasspathEntry(files[i]);
  }
  return classpath;
}

}  // namespace marbloom
