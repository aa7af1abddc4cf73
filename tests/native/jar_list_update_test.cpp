// The decisions of an in-place save of JarList, without a registry: which stored values count as
// written, the order of an entry's rewrite, and which keys have left the table.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/code_page_models.h"
#include "settings/jar_list_update.h"
#include "settings/registry_layout.h"

namespace marbloom::settings {
namespace {

using Stored = std::optional<RegistryValue>;
using Kind = EntryStep::Kind;

RegistryValue Sz(const std::string& text) { return {reg::kSz, text + std::string(1, '\0')}; }

size_t Position(const char* name) {
  for (size_t i = 0; i < kJarEntryValues.size(); ++i) {
    if (std::string(kJarEntryValues[i].name) == name) return i;
  }
  ADD_FAILURE() << name;
  return 0;
}

TEST(JarListUpdate, OnlyTheExactBytesOfAWriteCountAsWritten) {
  struct Case {
    const char* label;
    Stored stored;
    std::string text;
    bool written;
  };
  const Case cases[] = {
      {"the same text", Sz("Main"), "Main", true},
      {"the empty text: its NUL alone", RegistryValue{reg::kSz, std::string(1, '\0')}, "", true},
      {"missing", std::nullopt, "", false},
      {"other text", Sz("Main2"), "Main", false},
      {"a prefix of the text", Sz("Mai"), "Main", false},
      {"no terminating NUL", RegistryValue{reg::kSz, "Main"}, "Main", false},
      {"more after the NUL", RegistryValue{reg::kSz, std::string("Main\0x\0", 7)}, "Main", false},
      {"two NULs", RegistryValue{reg::kSz, std::string("Main\0\0", 6)}, "Main", false},
      {"expand_sz of the same text", RegistryValue{reg::kExpandSz, std::string("Main\0", 5)}, "Main", false},
      {"a dword", RegistryValue{reg::kDword, std::string("\x01\0\0\0", 4)}, "1", false},
      {"empty data of another type", RegistryValue{reg::kBinary, ""}, "", false},
      {"empty sz data, without even the NUL", RegistryValue{reg::kSz, ""}, "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoredAsWritten(c.stored, c.text), c.written) << c.label;
  }
}

// The rows' texts: every value of the table, "x" plus its position; the stored entry starts as
// exactly those and then differs where a case says.
std::vector<std::string> Texts() {
  std::vector<std::string> texts;
  for (size_t i = 0; i < kJarEntryValues.size(); ++i) texts.push_back("x" + std::to_string(i));
  return texts;
}
std::vector<Stored> StoredAsTexts() {
  std::vector<Stored> stored;
  for (const std::string& text : Texts()) stored.emplace_back(Sz(text));
  return stored;
}

TEST(JarListUpdate, AnEntryRewriteNeverPassesThroughAMixOfOldAndNew) {
  const size_t class_name = Position(kClassName);
  const size_t option = Position(kOption);
  const size_t use_manifest = Position(kUseManifest);
  const size_t classpath = Position(kClasspath);
  const size_t use_classpath = Position(kUseClasspath);
  const size_t use_java_option = Position(kUseJavaOption);
  const size_t java_option = Position(kJavaOption);
  const size_t java_path = Position(kJavaPath);
  struct Case {
    const char* label;
    std::vector<size_t> changed;  // positions whose stored value is other text
    std::vector<size_t> missing;  // positions with no stored value
    std::vector<EntryStep> steps;
    // Positions with no stored value whose text is its default, what the launch reads for a
    // missing one where it reads one: such a write changes no launch, and the rule counts
    // without it.
    std::vector<size_t> missing_default = {};
  };
  const Case cases[] = {
      {"nothing differs: nothing is touched", {}, {}, {}},
      {"one value differs: written alone, in one step", {option}, {}, {{Kind::kWrite, option}}},
      {"only the class differs", {class_name}, {}, {{Kind::kWrite, class_name}}},
      {"one value missing (saved by an earlier version)", {}, {use_manifest}, {{Kind::kWrite, use_manifest}}},
      {"two differ: the class goes first and comes back last",
       {option, classpath},
       {},
       {{Kind::kDelete, class_name}, {Kind::kWrite, classpath}, {Kind::kWrite, option}, {Kind::kWrite, class_name}}},
      {"the class among them is written once, last",
       {class_name, option},
       {},
       {{Kind::kDelete, class_name}, {Kind::kWrite, option}, {Kind::kWrite, class_name}}},
      {"no class stored: nothing to delete",
       {option},
       {class_name},
       {{Kind::kWrite, option}, {Kind::kWrite, class_name}}},
      {"saved before the Java values existed, unchanged: no moment without the class",
       {},
       {},
       {{Kind::kWrite, use_java_option}, {Kind::kWrite, java_option}, {Kind::kWrite, java_path}},
       {use_java_option, java_option, java_path}},
      {"the same with one value changed: each written alone",
       {option},
       {},
       {{Kind::kWrite, option}, {Kind::kWrite, use_java_option}, {Kind::kWrite, java_option},
        {Kind::kWrite, java_path}},
       {use_java_option, java_option, java_path}},
      {"the same with two changed: the class sequence, the missing ones within it",
       {option, classpath},
       {},
       {{Kind::kDelete, class_name}, {Kind::kWrite, classpath}, {Kind::kWrite, option},
        {Kind::kWrite, use_manifest}, {Kind::kWrite, java_path}, {Kind::kWrite, class_name}},
       {use_manifest, java_path}},
      {"a missing value written with other text than its default counts",
       {},
       {use_java_option},
       {{Kind::kWrite, use_java_option}, {Kind::kWrite, java_path}},
       {java_path}},
      {"so does a missing required flag, even at its default",
       {option},
       {},
       {{Kind::kDelete, class_name}, {Kind::kWrite, use_classpath}, {Kind::kWrite, option},
        {Kind::kWrite, class_name}},
       {use_classpath}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<Stored> stored = StoredAsTexts();
    std::vector<std::string> texts = Texts();
    for (const size_t i : c.changed) stored[i] = Sz("old");
    for (const size_t i : c.missing) stored[i].reset();
    for (const size_t i : c.missing_default) {
      stored[i].reset();
      texts[i] = kJarEntryValues[i].default_text;
    }
    EXPECT_EQ(PlanEntryRewrite(stored, texts), c.steps);
  }

  // A new key: every value written, in table order, the class last.
  std::vector<EntryStep> expected;
  for (size_t i = 0; i < kJarEntryValues.size(); ++i) {
    if (i != class_name) expected.push_back({Kind::kWrite, i});
  }
  expected.push_back({Kind::kWrite, class_name});
  EXPECT_EQ(PlanEntryRewrite(std::vector<Stored>(kJarEntryValues.size()), Texts()), expected);
}

// The registry upper-cases names by the code page: a double-byte character is kept whole, so its
// second byte is never taken for a lower-case letter (0x83 0x61 and 0x83 0x41 are two different
// katakana).
TEST(JarListUpdate, KeysLeaveTheListWhenNoRowNamesThemAsTheRegistryComparesNames) {
  const std::vector<JarListRow> rows = {{"HELLO.JAR", {}}, {"\x83\x61.JAR", {}}, {"NEW.JAR", {}}};
  const std::vector<std::string> stored = {"Hello.jar", "hello.JAR", "\x83\x61.jar", "\x83\x41.jar", "OLD.JAR",
                                           "HELLO.JAR.BAK"};
  EXPECT_EQ(NamesNotInTable(stored, rows, Cp932Model()),
            (std::vector<std::string>{"\x83\x41.jar", "OLD.JAR", "HELLO.JAR.BAK"}));
  EXPECT_EQ(NamesNotInTable(stored, {}, Cp932Model()), stored);
}

}  // namespace
}  // namespace marbloom::settings
