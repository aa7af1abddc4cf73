// ExtractJarName: the last component of a path, double-byte aware.
#include "launcher/jar_name.h"

#include "platform/ansi_text.h"

namespace marbloom {

std::string ExtractJarName(std::string_view path, const CodePage& code_page) {
  // Everything after the last separator. Only a path without one loses a drive prefix, the way
  // the platform's path splitting reads it: that splitting takes any first character before a
  // colon for a drive, so "/:foo.jar" would lose "/:" though its name is ":foo.jar".
  std::string name;
  const size_t separator = LastDelimiter("\\/", path, code_page);
  if (separator != std::string_view::npos) {
    name = std::string(path.substr(separator + 1));
  } else {
    const PathParts parts = SplitPath(path, code_page);
    name = parts.name + parts.extension;
  }
  if (name == "." || name == "..") return std::string();
  return name;
}

}  // namespace marbloom
