// One table of code page 932 cases for the double-byte-aware text helpers. It runs natively on
// the model and under Wine (LC_ALL=ja_JP.UTF-8) on Windows' own answers, so the model cannot
// drift from what the program meets on a real system.
#include <gtest/gtest.h>

#include "launcher/jar_name.h"
#include "platform/ansi_text.h"
#include "platform/key_path.h"
#include "tests/contract/harness.h"

namespace marbloom {
namespace {

const CodePage& cp() { return testing::CodePageUnderTest(); }

// 表 is 0x95 0x5C and ソ is 0x83 0x5C: their second byte is a backslash. 竹 0x92 0x7C ends in a
// vertical bar.
constexpr char kHyou[] = "\x95\x5C";
constexpr char kSo[] = "\x83\x5C";
constexpr char kTake[] = "\x92\x7C";

TEST(CodePage932, LeadBytes) {
  for (int byte = 0; byte < 256; ++byte) {
    const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    EXPECT_EQ(cp().IsLeadByte(static_cast<unsigned char>(byte)), lead) << std::hex << byte;
  }
}

TEST(CodePage932, UpperCasingKeepsDoubleByteCharactersWhole) {
  const std::pair<std::string, std::string> cases[] = {
      {"foo.jar", "FOO.JAR"},
      {"Hello.Jar", "HELLO.JAR"},
      {std::string(kHyou) + "a.jar", std::string(kHyou) + "A.JAR"},
      // 0x82 0x61 is a full-width letter whose second byte is "a": not a letter of its own.
      {"\x82\x61x", "\x82\x61X"},
      {"\xB1\xB2z", "\xB1\xB2Z"},  // half-width katakana stay
      {"", ""},
  };
  for (const auto& [text, upper] : cases) EXPECT_EQ(cp().Upper(text), upper) << text;
}

TEST(CodePage932, DelimiterSearchSkipsSecondBytes) {
  const char kRefused[] = "\\\"/<>?|*;:";
  struct Case {
    std::string text;
    size_t expected;
  };
  const Case cases[] = {
      {std::string(kHyou) + ".jar", std::string::npos},
      {std::string(kTake) + ".jar", std::string::npos},
      {std::string(kSo) + kHyou + kTake, std::string::npos},
      {"a\\" + std::string(kHyou), 1},
      {std::string(kHyou) + "\\x", 2},
      {"C:app.jar", 1},
      {"a|b" + std::string(kTake), 1},
      {"x\x95", std::string::npos},  // a lead byte at the very end stands alone
  };
  for (const Case& c : cases) EXPECT_EQ(LastDelimiter(kRefused, c.text, cp()), c.expected) << c.text;
}

TEST(CodePage932, CharactersAreCountedWhole) {
  const std::pair<std::string, size_t> cases[] = {
      {"", 0},
      {"app.jar", 7},
      {std::string(kHyou) + kSo + kTake, 3},  // second bytes 0x5C and 0x7C are no characters
      {"\xB1\xB2", 2},                        // half-width katakana are single bytes
      {"x\x95", 2},                           // a lead byte at the very end stands alone
  };
  for (const auto& [text, count] : cases) EXPECT_EQ(CharacterCount(text, cp()), count) << text;
}

TEST(CodePage932, ExtractJarName) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\dir\\app.jar", "app.jar"},
      {"app.jar", "app.jar"},
      {"", ""},
      {"C:\\dir\\", ""},
      {"C:app.jar", "app.jar"},
      {"D:/x/y.jar", "y.jar"},
      {"C:\\dir\\.", ""},
      {"C:\\dir\\..", ""},
      {"\\\\server\\share\\lib.jar", "lib.jar"},
      {std::string(kHyou) + ".jar", std::string(kHyou) + ".jar"},
      {"C:\\" + std::string(kSo) + "\\" + kHyou + kSo + ".jar", std::string(kHyou) + kSo + ".jar"},
      {"C:\\dir\\...", "..."},
      {"C:\\dir\\" + std::string(300, 'n') + ".jar", std::string(300, 'n') + ".jar"},
      // A separator comes first: what follows it is the name, colon and all.
      {"/:foo.jar", ":foo.jar"},
      {"\\:foo.jar", ":foo.jar"},
      {"C:\\dir\\a:foo.jar", "a:foo.jar"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(ExtractJarName(path, cp()), name) << path;
}

TEST(CodePage932, SplitPath) {
  const PathParts parts = SplitPath("C:\\jdk\\" + std::string(kSo) + "\\bin\\jrew.exe", cp());
  EXPECT_EQ(parts.drive, "C:");
  EXPECT_EQ(parts.folder, "\\jdk\\" + std::string(kSo) + "\\bin\\");
  EXPECT_EQ(parts.name, "jrew");
  EXPECT_EQ(parts.extension, ".exe");
  const PathParts kana = SplitPath(std::string(kSo) + ":x", cp());  // no drive: a double-byte first character
  EXPECT_EQ(kana.drive, "");
}

TEST(CodePage932, KeyPathsSplitOnlyAtBackslashesOfTheirOwn) {
  const std::string hyou = kHyou;
  const std::string so = kSo;
  struct Case {
    std::string path;
    std::vector<std::string> names;
    std::string trimmed;
  };
  const Case cases[] = {
      {"Software\\Ostrivel", {"Software", "Ostrivel"}, "Software\\Ostrivel"},
      {"\\JarList\\" + hyou, {"JarList", hyou}, "JarList\\" + hyou},
      {"JarList\\" + hyou + "\\", {"JarList", hyou}, "JarList\\" + hyou},
      {"JarList\\FOO.JAR" + hyou + "\\Inner", {"JarList", "FOO.JAR" + hyou, "Inner"},
       "JarList\\FOO.JAR" + hyou + "\\Inner"},
      {hyou + so, {hyou + so}, hyou + so},
      {"a\\\\b", {"a", "b"}, "a\\\\b"},
      {"\\\\", {}, ""},
      {"", {}, ""},
      {"x\x95", {"x\x95"}, "x\x95"},  // a lead byte at the very end stands alone
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitKeyPath(c.path, cp()), c.names) << c.path;
    EXPECT_EQ(TrimKeySeparators(c.path, cp()), c.trimmed) << c.path;
  }
  EXPECT_EQ(JoinKeyPath({"JarList", hyou, "Inner"}), "JarList\\" + hyou + "\\Inner");
}

TEST(CodePage932, TrimRemovesBlanksAndControlsButNotTheIdeographicSpace) {
  EXPECT_EQ(Trim("  sample.jar \t\r\n"), "sample.jar");
  EXPECT_EQ(Trim(" \x01\x1F "), "");
  EXPECT_EQ(Trim("\x81\x40x\x81\x40"), "\x81\x40x\x81\x40");
  EXPECT_EQ(Trim(std::string(" ") + kSo + " "), kSo);
}

}  // namespace
}  // namespace marbloom
