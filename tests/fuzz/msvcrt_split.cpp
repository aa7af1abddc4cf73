// The Microsoft C run-time's command-line split, written from its documented rules.
#include "tests/fuzz/msvcrt_split.h"

namespace marbloom::fuzzing {

std::vector<std::string> MsvcrtSplit(std::string_view line, const CodePage& code_page) {
  std::vector<std::string> argv;
  size_t i = 0;
  // The program name: quotes toggle, backslashes are plain, it ends at a blank outside quotes.
  {
    std::string program;
    bool quoted = false;
    while (i < line.size()) {
      const char c = line[i];
      if (c == '"') {
        quoted = !quoted;
        ++i;
        continue;
      }
      if (!quoted && (c == ' ' || c == '\t')) break;
      if (code_page.IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < line.size()) program += line[i++];
      program += line[i++];
    }
    argv.push_back(program);
  }
  for (;;) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string argument;
    bool quoted = false;
    while (i < line.size()) {
      const char c = line[i];
      if (!quoted && (c == ' ' || c == '\t')) break;
      if (c == '\\') {
        size_t backslashes = 0;
        while (i < line.size() && line[i] == '\\') {
          ++backslashes;
          ++i;
        }
        if (i < line.size() && line[i] == '"') {
          argument.append(backslashes / 2, '\\');
          if (backslashes % 2) {
            argument += '"';
            ++i;
          }
          // an even run leaves the quote to the code below
        } else {
          argument.append(backslashes, '\\');
        }
        continue;
      }
      if (c == '"') {
        if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          argument += '"';
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      if (code_page.IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < line.size()) argument += line[i++];
      argument += line[i++];
    }
    argv.push_back(argument);
  }
  return argv;
}

}  // namespace marbloom::fuzzing
