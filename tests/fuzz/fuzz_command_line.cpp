// The program's command-line split on random lines: it never fails, never returns an empty
// argument, and arguments that are written back quoted come back unchanged.
#include <string>

#include "platform/command_line.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string line(reinterpret_cast<const char*>(bytes), size);
  const marbloom::CommandLineArgs args(line);
  std::string rebuilt = "prog";
  for (int i = 1; i <= args.Count(); ++i) {
    const std::string& argument = args.Arg(i);
    FUZZ_CHECK(!argument.empty());
    FUZZ_CHECK(argument.find('\0') == std::string::npos);
    FUZZ_CHECK(argument.find('"') == std::string::npos);  // quotes are always dropped
    rebuilt += " \"" + argument + "\"";
  }
  const marbloom::CommandLineArgs again(rebuilt);
  FUZZ_CHECK(again.Count() == args.Count());
  for (int i = 1; i <= args.Count(); ++i) FUZZ_CHECK(again.Arg(i) == args.Arg(i));
  return 0;
}
