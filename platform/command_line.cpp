// Splitting the command line by the program's run-time rule.
#include "platform/command_line.h"

namespace marbloom {
namespace {

bool IsSeparator(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 1 && byte <= 32;
}

// Reads one argument starting at `pos` and returns it; `pos` is left after it. An empty result
// at the end of the line means there are no more arguments.
std::string NextArgument(std::string_view line, size_t& pos) {
  for (;;) {
    while (pos < line.size() && IsSeparator(line[pos])) ++pos;
    if (pos + 1 < line.size() && line[pos] == '"' && line[pos + 1] == '"') {
      pos += 2;
    } else {
      break;
    }
  }
  std::string argument;
  while (pos < line.size() && line[pos] != '\0' && !IsSeparator(line[pos])) {
    if (line[pos] == '"') {
      ++pos;
      while (pos < line.size() && line[pos] != '\0' && line[pos] != '"') argument += line[pos++];
      if (pos < line.size() && line[pos] == '"') ++pos;
    } else {
      argument += line[pos++];
    }
  }
  return argument;
}

}  // namespace

CommandLineArgs::CommandLineArgs(std::string_view raw) {
  // The line ends at its first NUL, as a C string would.
  const std::string_view line = raw.substr(0, raw.find('\0'));
  size_t pos = 0;
  NextArgument(line, pos);  // the program as it was written
  for (;;) {
    std::string argument = NextArgument(line, pos);
    if (argument.empty()) break;
    arguments_.push_back(std::move(argument));
  }
}

const std::string& CommandLineArgs::Arg(int index) const {
  static const std::string kNone;
  if (index < 1 || index > Count()) return kNone;
  return arguments_[static_cast<size_t>(index - 1)];
}

}  // namespace marbloom
