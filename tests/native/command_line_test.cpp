// The program's command-line split: blanks and controls separate, quotes make stretches and
// vanish, backslashes are plain, a leading pair of quotes is skipped, nothing is cut short.
#include <gtest/gtest.h>

#include "platform/command_line.h"

namespace marbloom {
namespace {

TEST(CommandLineArgs, SplitsByTheRunTimeRule) {
  struct Case {
    std::string line;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"Marbloom.exe", {}},
      {"\"C:\\Program Files\\Marbloom.exe\"", {}},
      {"\"C:\\Program Files\\Marbloom.exe\" \"C:\\My Apps\\Foo.jar\"", {"C:\\My Apps\\Foo.jar"}},
      {"m.exe C:\\apps\\Foo.jar second", {"C:\\apps\\Foo.jar", "second"}},
      {"m.exe \t\x01 a\x1F" "b", {"a", "b"}},
      {"m.exe a\"b c\"d", {"ab cd"}},
      {"m.exe \"unclosed stretch", {"unclosed stretch"}},
      {"m.exe \"\" x", {"x"}},             // a pair of quotes where an argument begins is skipped
      {"m.exe \"\"\"\" x", {"x"}},
      {"m.exe a\"\"b", {"ab"}},            // inside an argument the pair is an empty stretch
      {"m.exe \"C:\\dir\\\"", {"C:\\dir\\"}},  // backslashes are plain: no escaping
      {"m.exe \" \" x", {" ", "x"}},
      {"m.exe \x95\x5C.jar", {"\x95\x5C.jar"}},
      {"m.exe", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const CommandLineArgs args(c.line);
    std::vector<std::string> got;
    for (int i = 1; i <= args.Count(); ++i) got.push_back(args.Arg(i));
    EXPECT_EQ(got, c.args) << c.line;
    EXPECT_EQ(args.Arg(args.Count() + 1), "");
    EXPECT_EQ(args.Arg(0), "");
  }
}

TEST(CommandLineArgs, LongArgumentsStayWhole) {
  for (size_t length : {255u, 256u, 260u, 1000u, 32000u}) {
    const std::string path = "C:\\" + std::string(length - 7, 'a') + ".jar";
    const CommandLineArgs args("m.exe \"" + path + "\" next");
    ASSERT_EQ(args.Count(), 2);
    EXPECT_EQ(args.Arg(1), path);
  }
}

}  // namespace
}  // namespace marbloom
