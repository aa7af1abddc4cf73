// ExtractJarName: the last component of a path, double-byte aware.
#include "launcher/jar_name.h"

#include "platform/ansi_text.h"

namespace marbloom {

std::string ExtractJarName(std::string_view path, const CodePage& code_page) {
  const PathParts parts = SplitPath(path, code_page);
  std::string name = parts.name + parts.extension;
  if (name == "." || name == "..") return std::string();
  return name;
}

}  // namespace marbloom
