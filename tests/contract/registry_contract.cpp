// The registry object's contract, on whichever store the build provides (harness.h): what a
// missing value reads as, which types are text, what raises, how names match, how keys are
// opened, created, listed and deleted.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>

#include "platform/exception.h"
#include "platform/registry.h"
#include "tests/contract/harness.h"

namespace marbloom {
namespace {

class RegistryContract : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_ = testing::MakeRegistryHarness();
    key_ = "\\" + harness_->scratch();
  }
  RegistryStore& store() { return harness_->store(); }

  // Stores raw data of any type, as another program could.
  void PutRaw(const std::string& name, uint32_t type, const std::string& data,
              const std::string& subkey = "") {
    std::unique_ptr<RegistryKeyHandle> key;
    const std::string path = harness_->scratch() + (subkey.empty() ? "" : "\\" + subkey);
    ASSERT_EQ(store().OpenKey(RootKey::kCurrentUser, RegistryView::kDefault, path, KeyAccess::kFull,
                              true, &key),
              reg::kSuccess);
    ASSERT_EQ(key->SetValue(name, {type, data}), reg::kSuccess);
  }

  std::unique_ptr<testing::RegistryHarness> harness_;
  std::string key_;
};

ERegistryException::Kind KindOfReadError(TRegistry& reg, const std::string& name) {
  try {
    reg.ReadString(name);
  } catch (const ERegistryException& error) {
    EXPECT_EQ(error.name(), name);
    return error.kind();
  }
  ADD_FAILURE() << "no error for " << name;
  return ERegistryException::Kind::kReadFailed;
}

// ReadValue gives the value as stored, whatever its type. (Windows's ANSI functions hand a text
// stored without its terminating NUL out with one, where the data leave room for it.)
void ExpectRaw(TRegistry& reg, const std::string& name, uint32_t type, const std::string& data) {
  const std::optional<RegistryValue> raw = reg.ReadValue(name);
  ASSERT_TRUE(raw.has_value());
  EXPECT_EQ(raw->type, type);
  const bool text_without_nul = type == reg::kSz && !data.empty() && data.back() != '\0';
  if (text_without_nul && raw->data.size() == data.size() + 1) {
    EXPECT_EQ(raw->data, data + std::string(1, '\0'));
  } else {
    EXPECT_EQ(raw->data, data);
  }
}

TEST_F(RegistryContract, TextRoundTripsByteForByteWithItsTerminatorCounted) {
  TRegistry reg(store());
  ASSERT_TRUE(reg.OpenKey(key_, true));
  const std::string texts[] = {"", "1", "C:\\jdk1.2\\bin\\javaw.exe", "\x95\x5C\x8E\xA6.JAR",
                               std::string(2000, 'x')};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    reg.WriteString("Value", text);
    EXPECT_TRUE(reg.ValueExists("Value"));
    EXPECT_EQ(reg.ReadString("Value"), text);
  }
  reg.WriteString("Flag", "1");
  RegistryValue raw;
  std::unique_ptr<RegistryKeyHandle> key;
  ASSERT_EQ(store().OpenKey(RootKey::kCurrentUser, RegistryView::kDefault, harness_->scratch(), KeyAccess::kRead,
                            false, &key),
            reg::kSuccess);
  ASSERT_EQ(key->QueryValue("Flag", &raw), reg::kSuccess);
  EXPECT_EQ(raw.type, reg::kSz);
  EXPECT_EQ(raw.data, std::string("1\0", 2));
}

TEST_F(RegistryContract, StoredDataReadAsText) {
  struct Case {
    const char* label;
    uint32_t type;
    std::string data;
    std::string text;
  };
  const Case cases[] = {
      {"sz with terminator", reg::kSz, std::string("abc\0", 4), "abc"},
      {"sz without terminator", reg::kSz, "abc", "abc"},
      {"text ends at the first NUL", reg::kSz, std::string("ab\0cd\0", 6), "ab"},
      {"expand_sz is not expanded", reg::kExpandSz, std::string("%WINDIR%\\x\0", 11), "%WINDIR%\\x"},
      {"empty sz", reg::kSz, "", ""},
      {"empty dword", reg::kDword, "", ""},
      {"empty binary", reg::kBinary, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PutRaw("V", c.type, c.data);
    TRegistry reg(store());
    ASSERT_TRUE(reg.OpenKeyReadOnly(key_));
    EXPECT_EQ(reg.ReadString("V"), c.text);
    ExpectRaw(reg, "V", c.type, c.data);
  }
}

TEST_F(RegistryContract, NonTextDataRaiseTheInvalidTypeErrorNamingTheValue) {
  const std::pair<uint32_t, std::string> cases[] = {
      {reg::kDword, std::string("\x01\0\0\0", 4)},
      {reg::kBinary, "\x31"},
      {reg::kMultiSz, std::string("a\0b\0\0", 5)},
      {reg::kQword, std::string(8, '\x02')},
      {reg::kNone, "x"},
  };
  for (const auto& [type, data] : cases) {
    SCOPED_TRACE(type);
    PutRaw("ClassName", type, data);
    TRegistry reg(store());
    ASSERT_TRUE(reg.OpenKeyReadOnly(key_));
    EXPECT_TRUE(reg.ValueExists("ClassName"));
    EXPECT_EQ(KindOfReadError(reg, "ClassName"), ERegistryException::Kind::kInvalidType);
    EXPECT_EQ(reg.ReadTextIfReadable("ClassName"), std::nullopt);  // for a reader that only looks
    ExpectRaw(reg, "ClassName", type, data);  // read as stored, for a writer that compares
  }
}

TEST_F(RegistryContract, MissingValuesReadEmptyWithoutError) {
  TRegistry reg(store());
  ASSERT_TRUE(reg.OpenKey(key_, true));
  EXPECT_FALSE(reg.ValueExists("Option"));
  EXPECT_EQ(reg.ReadString("Option"), "");
  EXPECT_EQ(reg.ReadString(""), "");  // the default value
  EXPECT_FALSE(reg.ReadStringIfExists("Option").has_value());
  EXPECT_FALSE(reg.ReadTextIfReadable("Option").has_value());
  EXPECT_FALSE(reg.ReadValue("Option").has_value());
  reg.WriteString("Option", "");
  EXPECT_EQ(reg.ReadStringIfExists("Option"), std::optional<std::string>(""));
  EXPECT_TRUE(reg.DeleteValue("Option"));
  EXPECT_TRUE(reg.DeleteValue("Option"));  // already gone counts as deleted
}

// A launch may hold a JAR's key open while a save deletes the whole list: its values are then
// simply gone, as if the key had never been there, and a write into it is refused.
TEST_F(RegistryContract, ValuesOfAKeyDeletedWhileOpenReadAsMissing) {
  TRegistry reader(store());
  ASSERT_TRUE(reader.OpenKey(key_ + "\\JarList\\FOO.JAR", true));
  reader.WriteString("ClassName", "Main");
  TRegistry saver(store());
  ASSERT_TRUE(saver.DeleteKey(key_ + "\\JarList"));

  EXPECT_FALSE(reader.ValueExists("ClassName"));
  EXPECT_FALSE(reader.ReadStringIfExists("ClassName").has_value());
  EXPECT_EQ(reader.ReadString("ClassName"), "");
  EXPECT_FALSE(reader.ReadValue("ClassName").has_value());
  std::vector<std::string> names{"stale"};
  EXPECT_FALSE(reader.GetKeyNames(&names));  // not an empty list: a listing that failed
  EXPECT_TRUE(names.empty());
  EXPECT_THROW(reader.WriteString("ClassName", "Main"), ERegistryException);
}

TEST_F(RegistryContract, NamesMatchWithoutRegardToCase) {
  TRegistry reg(store());
  ASSERT_TRUE(reg.OpenKey(key_ + "\\JarList\\FOO.JAR", true));
  reg.WriteString("UseClasspath", "1");
  reg.CloseKey();
  ASSERT_TRUE(reg.OpenKey(key_ + "\\jarlist\\foo.jar", false));
  EXPECT_TRUE(reg.ValueExists("useclasspath"));
  EXPECT_EQ(reg.ReadString("USECLASSPATH"), "1");
  reg.WriteString("USECLASSPATH", "0");
  EXPECT_EQ(reg.ReadString("UseClasspath"), "0");
}

TEST_F(RegistryContract, WritesToReadOnlyKeysAndWithoutAKeyRaise) {
  TRegistry reg(store());
  try {
    reg.WriteString("PermitJDK12", "1");
    ADD_FAILURE() << "write without a key";
  } catch (const ERegistryException& error) {
    EXPECT_EQ(error.kind(), ERegistryException::Kind::kWriteFailed);
    EXPECT_EQ(error.name(), "PermitJDK12");
  }
  ASSERT_TRUE(reg.OpenKey(key_, true));
  reg.CloseKey();
  ASSERT_TRUE(reg.OpenKeyReadOnly(key_));
  EXPECT_THROW(reg.WriteString("JrewPath", "x"), ERegistryException);
  EXPECT_FALSE(reg.ValueExists("JrewPath"));
}

// The reason travels with the write error, so that a caller can tell a lack of access from
// other refusals: a read-only key refuses with access denied, and a write after a failed open
// carries the open's reason.
TEST_F(RegistryContract, WriteErrorsCarryTheRegistrysReason) {
  const auto reason = [](TRegistry& reg) -> long {
    try {
      reg.WriteString("JrewPath", "x");
    } catch (const ERegistryException& error) {
      return error.error();
    }
    return reg::kSuccess;
  };
  TRegistry reg(store());
  ASSERT_TRUE(reg.OpenKey(key_, true));
  reg.CloseKey();
  ASSERT_TRUE(reg.OpenKeyReadOnly(key_));
  EXPECT_EQ(reason(reg), reg::kAccessDenied);
  reg.CloseKey();
  EXPECT_FALSE(reg.OpenKey(key_ + "\\Missing", false));
  EXPECT_EQ(reason(reg), reg::kFileNotFound);
}

// Below HKEY_LOCAL_MACHINE\Software the 32-bit view is a tree of its own (installers of 32-bit
// runtimes write there); below HKEY_CURRENT_USER\Software both views are one.
TEST_F(RegistryContract, TheViewsOfTheMachinesSoftwareKeyAreApart) {
  const std::string key = "\\" + harness_->scratch() + "-views";
  TRegistry reg(store());
  reg.SetRootKey(RootKey::kLocalMachine);
  for (const RegistryView view : {RegistryView::k32, RegistryView::k64}) {
    reg.SetView(view);
    ASSERT_TRUE(reg.OpenKey(key, true));
    reg.WriteString("Bits", view == RegistryView::k32 ? "32" : "64");
  }
  reg.SetView(RegistryView::k32);
  EXPECT_FALSE(reg.HasCurrentKey());  // changing the view closes the key
  ASSERT_TRUE(reg.OpenKeyReadOnly(key));
  EXPECT_EQ(reg.ReadString("Bits"), "32");
  reg.SetView(RegistryView::k64);
  ASSERT_TRUE(reg.OpenKeyReadOnly(key));
  EXPECT_EQ(reg.ReadString("Bits"), "64");
  reg.SetView(RegistryView::kDefault);  // the program's own view is the 64-bit one
  ASSERT_TRUE(reg.OpenKeyReadOnly(key));
  EXPECT_EQ(reg.ReadString("Bits"), "64");
  for (const RegistryView view : {RegistryView::k32, RegistryView::k64}) {
    reg.SetView(view);
    EXPECT_TRUE(reg.DeleteKey(key));
  }
  EXPECT_FALSE(reg.OpenKeyReadOnly(key));

  reg.SetRootKey(RootKey::kCurrentUser);
  reg.SetView(RegistryView::k32);
  ASSERT_TRUE(reg.OpenKey(key_, true));
  reg.WriteString("Shared", "1");
  reg.SetView(RegistryView::k64);
  ASSERT_TRUE(reg.OpenKeyReadOnly(key_));
  EXPECT_EQ(reg.ReadString("Shared"), "1");
}

TEST_F(RegistryContract, FailedOpenKeepsTheCurrentKey) {
  TRegistry reg(store());
  ASSERT_TRUE(reg.OpenKey(key_, true));
  reg.WriteString("Here", "yes");
  EXPECT_FALSE(reg.OpenKey(key_ + "\\Missing", false));
  EXPECT_FALSE(reg.OpenKeyReadOnly(key_ + "\\Missing"));
  EXPECT_EQ(reg.ReadString("Here"), "yes");
  EXPECT_EQ(reg.CurrentPath(), harness_->scratch());
}

TEST_F(RegistryContract, KeyExistsIsFalseOnlyForAMissingKeyAndKeepsTheCurrentKey) {
  TRegistry reg(store());
  EXPECT_FALSE(reg.KeyExists(key_));
  ASSERT_TRUE(reg.OpenKey(key_ + "\\Inner", true));
  reg.WriteString("Here", "yes");
  EXPECT_TRUE(reg.KeyExists(key_));
  EXPECT_TRUE(reg.KeyExists(key_ + "\\inner"));
  EXPECT_FALSE(reg.KeyExists(key_ + "\\Inner\\Missing"));
  EXPECT_EQ(reg.CurrentPath(), harness_->scratch() + "\\Inner");
  EXPECT_EQ(reg.ReadString("Here"), "yes");
}

TEST_F(RegistryContract, CreatingMakesTheWholePathAndRelativePathsStartAtTheCurrentKey) {
  TRegistry reg(store());
  ASSERT_TRUE(reg.OpenKey(key_ + "\\a\\b\\c", true));
  reg.WriteString("Deep", "1");
  ASSERT_TRUE(reg.OpenKey(key_, false));
  ASSERT_TRUE(reg.OpenKey("a\\b", false));
  EXPECT_EQ(reg.CurrentPath(), harness_->scratch() + "\\a\\b");
  ASSERT_TRUE(reg.OpenKey("c", false));
  EXPECT_EQ(reg.ReadString("Deep"), "1");
}

TEST_F(RegistryContract, SubkeysListInEnumerationOrderAndDeleteAsATree) {
  TRegistry reg(store());
  for (const char* name : {"b.jar", "A.JAR", "c.jar"}) {
    ASSERT_TRUE(reg.OpenKey(key_ + "\\List\\" + name + "\\Inner", true));
    reg.WriteString("X", "1");
  }
  ASSERT_TRUE(reg.OpenKeyReadOnly(key_ + "\\List"));
  std::vector<std::string> names{"stale"};
  EXPECT_TRUE(reg.GetKeyNames(&names));
  EXPECT_EQ(names, (std::vector<std::string>{"A.JAR", "b.jar", "c.jar"}));
  reg.CloseKey();

  EXPECT_TRUE(reg.DeleteKey(key_ + "\\List"));
  EXPECT_FALSE(reg.OpenKeyReadOnly(key_ + "\\List"));
  EXPECT_FALSE(reg.DeleteKey(key_ + "\\List"));  // missing: nothing was deleted
  EXPECT_TRUE(reg.OpenKeyReadOnly(key_));        // the parent stays
}

// Whether a key holds anything but what the program wrote is told from its value names: the
// default value is listed as "", a value of any type is listed, and a key deleted while open
// holds none.
TEST_F(RegistryContract, ValueNamesListEveryValueTheDefaultOneAsEmpty) {
  PutRaw("Count", reg::kDword, std::string("\x01\0\0\0", 4), "Typed");
  TRegistry reg(store());
  ASSERT_TRUE(reg.OpenKey(key_ + "\\Typed", false));
  reg.WriteString("", "Marbloom.jarfile");
  reg.WriteString("Backup", "");
  std::vector<std::string> names = reg.GetValueNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"", "Backup", "Count"}));

  ASSERT_TRUE(reg.OpenKey(key_ + "\\Typed\\Empty", true));
  EXPECT_TRUE(reg.GetValueNames().empty());
  TRegistry other(store());
  ASSERT_TRUE(reg.OpenKeyReadOnly(key_ + "\\Typed"));
  ASSERT_TRUE(other.DeleteKey(key_ + "\\Typed"));
  EXPECT_TRUE(reg.GetValueNames().empty());
  reg.CloseKey();
  EXPECT_TRUE(reg.GetValueNames().empty());  // no current key
}

TEST_F(RegistryContract, KeyNamesUpToTheLimitWorkBelowLongPaths) {
  // A JAR name of 255 characters below JarList makes a path well over 260 bytes.
  const std::string parent = key_ + "\\Software\\Ostrivel\\Marbloom\\JarList";
  const std::string name = std::string(251, 'L') + ".JAR";
  TRegistry reg(store());
  ASSERT_TRUE(reg.OpenKey(parent + "\\" + name, true));
  reg.WriteString("ClassName", "Main");
  reg.CloseKey();
  ASSERT_TRUE(reg.OpenKeyReadOnly(parent + "\\" + std::string(251, 'l') + ".jar"));
  EXPECT_EQ(reg.ReadString("ClassName"), "Main");
  ASSERT_TRUE(reg.OpenKeyReadOnly(parent));
  std::vector<std::string> names;
  reg.GetKeyNames(&names);
  EXPECT_EQ(names, std::vector<std::string>{name});
  reg.CloseKey();
  EXPECT_TRUE(reg.DeleteKey(parent + "\\" + name));
  EXPECT_FALSE(reg.OpenKeyReadOnly(parent + "\\" + name));
}

// In code page 932 the second byte of 表 and ソ is 0x5C, the backslash's code. A key name with
// such a character is one name wherever it stands: at the end of a path, before another name,
// in a path long enough to be opened in stretches, and in a tree that is deleted whole. Its
// values land in its own key, never in the parent's or in a neighbour's.
TEST_F(RegistryContract, DoubleByteNamesWithABackslashByteStayWhole) {
  const std::string hyo = "\x95\x5C";  // 表
  const std::string so = "\x83\x5C";   // ソ
  const std::string long_name = std::string(119, 'A') + hyo + std::string(115, 'B') + ".JAR";
  ASSERT_EQ(long_name.size(), 240u);
  const std::string names[] = {hyo, so, "NEW" + hyo, "FOO.JAR" + hyo, hyo + "\x8E\x96.JAR",
                               long_name};
  // Deep enough that the long name makes a path of over 255 bytes.
  const std::string list = key_ + "\\Software\\Ostrivel\\Marbloom\\JarList";
  TRegistry reg(store());
  ASSERT_TRUE(reg.OpenKey(list + "\\FOO.JAR", true));
  reg.WriteString("ClassName", "Neighbour");
  for (const std::string& name : names) {
    SCOPED_TRACE(name.substr(0, 12));
    ASSERT_TRUE(reg.OpenKey(list + "\\" + name, true));
    EXPECT_EQ(reg.CurrentPath(), list.substr(1) + "\\" + name);
    reg.WriteString("ClassName", name);
    ASSERT_TRUE(reg.OpenKey(list + "\\" + name + "\\Inner", true));  // a name after it
    reg.WriteString("Depth", "2");
  }

  ASSERT_TRUE(reg.OpenKeyReadOnly(list));
  EXPECT_FALSE(reg.ValueExists("ClassName"));  // nothing written into the list itself
  std::vector<std::string> listed;
  reg.GetKeyNames(&listed);
  std::vector<std::string> expected(std::begin(names), std::end(names));
  expected.push_back("FOO.JAR");
  std::sort(listed.begin(), listed.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  for (const std::string& name : names) {
    SCOPED_TRACE(name.substr(0, 12));
    ASSERT_TRUE(reg.OpenKeyReadOnly(list));
    ASSERT_TRUE(reg.OpenKeyReadOnly(name));  // relative to the list
    EXPECT_EQ(reg.ReadString("ClassName"), name);
    ASSERT_TRUE(reg.OpenKeyReadOnly(list + "\\" + name + "\\Inner"));
    EXPECT_EQ(reg.ReadString("Depth"), "2");
  }

  // One deleted alone, then the whole list with the long name in it.
  reg.CloseKey();
  EXPECT_TRUE(reg.DeleteKey(list + "\\FOO.JAR" + hyo));
  EXPECT_FALSE(reg.OpenKeyReadOnly(list + "\\FOO.JAR" + hyo));
  ASSERT_TRUE(reg.OpenKeyReadOnly(list + "\\FOO.JAR"));
  EXPECT_EQ(reg.ReadString("ClassName"), "Neighbour");
  reg.CloseKey();
  EXPECT_TRUE(reg.DeleteKey(list));
  EXPECT_FALSE(reg.OpenKeyReadOnly(list));
  EXPECT_TRUE(reg.OpenKeyReadOnly(key_ + "\\Software\\Ostrivel\\Marbloom"));
}

TEST_F(RegistryContract, ChangingTheRootClosesTheCurrentKey) {
  TRegistry reg(store());
  EXPECT_EQ(reg.RootKeyValue(), RootKey::kCurrentUser);
  ASSERT_TRUE(reg.OpenKey(key_, true));
  reg.SetRootKey(RootKey::kCurrentUser);
  EXPECT_TRUE(reg.HasCurrentKey());
  reg.SetRootKey(RootKey::kLocalMachine);
  EXPECT_FALSE(reg.HasCurrentKey());
}

}  // namespace
}  // namespace marbloom
