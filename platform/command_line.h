// The command line as the program's run-time rule splits it.
//
// This is the rule the program has always used, not CommandLineToArgvW's: arguments are
// separated by runs of bytes 1 to 32; a double quote opens a stretch, closed by the next double
// quote or the end of the line, in which blanks belong to the argument; the quotes themselves
// are dropped and backslashes have no special meaning; a pair of double quotes where an argument
// would begin is skipped. Arguments are kept whole whatever their length.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marbloom {

class CommandLineArgs {
 public:
  // `raw` is the whole command line (GetCommandLineA): the program as it was written, then the
  // arguments.
  explicit CommandLineArgs(std::string_view raw);

  // The number of arguments after the program.
  int Count() const { return static_cast<int>(arguments_.size()); }
  // Argument `index` (1-based); the empty text when there is no such argument. The program's
  // own path is not taken from here but from the platform (ProgramPath in platform/win32).
  const std::string& Arg(int index) const;

 private:
  std::vector<std::string> arguments_;
};

}  // namespace marbloom
