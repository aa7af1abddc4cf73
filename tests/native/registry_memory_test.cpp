// The in-memory registry: the contract's store for the native build, and what only it can do
// (keys that refuse full access, injected faults).
#include <gtest/gtest.h>

#include <functional>

#include "platform/code_page_models.h"
#include "platform/exception.h"
#include "platform/memory_registry.h"
#include "tests/contract/harness.h"

namespace marbloom {
namespace testing {

class MemoryHarness final : public RegistryHarness {
 public:
  RegistryStore& store() override { return registry_; }
  const std::string& scratch() const override { return scratch_; }

 private:
  MemoryRegistry registry_{Cp932Model()};
  std::string scratch_ = "Software\\MarbloomContract";
};

std::unique_ptr<RegistryHarness> MakeRegistryHarness() { return std::make_unique<MemoryHarness>(); }

}  // namespace testing

namespace {

TEST(MemoryRegistry, KeysThatRefuseFullAccessStillOpenForReading) {
  MemoryRegistry registry(Cp932Model());
  registry.SetText(RootKey::kLocalMachine, "Software\\JavaSoft\\Java Development Kit",
                   "CurrentVersion", "1.1");
  registry.DenyWriteAccess(RootKey::kLocalMachine, "Software");
  TRegistry reg(registry);
  reg.SetRootKey(RootKey::kLocalMachine);
  EXPECT_FALSE(reg.OpenKey("\\Software\\JavaSoft\\Java Development Kit", false));
  EXPECT_FALSE(reg.OpenKey("\\Software\\New", true));
  EXPECT_FALSE(registry.KeyExists(RootKey::kLocalMachine, "Software\\New"));
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\JavaSoft\\Java Development Kit"));
  EXPECT_EQ(reg.ReadString("CurrentVersion"), "1.1");
  EXPECT_FALSE(reg.DeleteKey("\\Software\\JavaSoft"));
}

// HKEY_CLASSES_ROOT as Windows shows it: the per-user half over the machine-wide half, a write
// where the key is, a new key in the machine-wide half, which a user without elevation may not
// write.
TEST(MemoryRegistry, TheClassesRootShowsThePerUserHalfOverTheMachineWideHalf) {
  MemoryRegistry registry(Cp932Model());
  registry.SetText(RootKey::kLocalMachine, "Software\\Classes\\.jar", "", "jarfile");
  registry.SetText(RootKey::kLocalMachine, "Software\\Classes\\.txt", "", "txtfile");
  registry.SetText(RootKey::kCurrentUser, "Software\\Classes\\.txt", "", "mine");
  registry.DenyWriteAccess(RootKey::kLocalMachine, "");
  TRegistry reg(registry);
  reg.SetRootKey(RootKey::kClassesRoot);
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\.jar"));
  EXPECT_EQ(reg.ReadString(""), "jarfile");
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\.txt"));
  EXPECT_EQ(reg.ReadString(""), "mine");

  // The per-user key takes the write; the machine-wide one refuses full access, and a new key
  // would go to the machine-wide half.
  ASSERT_TRUE(reg.OpenKey("\\.txt", false));
  reg.WriteString("", "changed");
  EXPECT_EQ(registry.FindValue(RootKey::kCurrentUser, "Software\\Classes\\.txt", "")->data,
            std::string("changed", 8));
  reg.CloseKey();
  EXPECT_FALSE(reg.OpenKey("\\.jar", false));
  EXPECT_FALSE(reg.OpenKey("\\.new", true));
  try {
    reg.WriteString("", "x");
    ADD_FAILURE() << "a write without a key";
  } catch (const ERegistryException& error) {
    EXPECT_EQ(error.error(), reg::kAccessDenied);
  }
  EXPECT_FALSE(registry.KeyExists(RootKey::kLocalMachine, "Software\\Classes\\.new"));
  EXPECT_FALSE(reg.DeleteKey("\\.jar"));
  EXPECT_TRUE(reg.DeleteKey("\\.txt"));  // the per-user key goes; the machine-wide one shows again
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\.txt"));
  EXPECT_EQ(reg.ReadString(""), "txtfile");

  // Elevated, a new key lands in the machine-wide half.
  MemoryRegistry elevated(Cp932Model());
  TRegistry admin(elevated);
  admin.SetRootKey(RootKey::kClassesRoot);
  ASSERT_TRUE(admin.OpenKey("\\Marbloom.jarfile\\DefaultIcon", true));
  admin.WriteString("", "icon");
  EXPECT_TRUE(elevated.KeyExists(RootKey::kLocalMachine, "Software\\Classes\\Marbloom.jarfile\\DefaultIcon"));
  EXPECT_FALSE(elevated.KeyExists(RootKey::kCurrentUser, "Software\\Classes\\Marbloom.jarfile"));
}

TEST(MemoryRegistry, InjectedFaultsFailTheChosenOperation) {
  MemoryRegistry registry(Cp932Model());
  registry.SetFaultInjector([](const MemoryRegistry::Call& call) {
    return call.operation == MemoryRegistry::Operation::kSetValue && call.name == "PermitJDK12"
               ? reg::kAccessDenied
               : reg::kSuccess;
  });
  TRegistry reg(registry);
  ASSERT_TRUE(reg.OpenKey("\\Software\\Ostrivel\\Marbloom", true));
  reg.WriteString("JrewPath", "C:\\jre\\bin\\jrew.exe");
  EXPECT_THROW(reg.WriteString("PermitJDK12", "0"), ERegistryException);
  EXPECT_EQ(registry.ValueNames(RootKey::kCurrentUser, "Software\\Ostrivel\\Marbloom"),
            std::vector<std::string>{"JrewPath"});
}

TEST(MemoryRegistry, AHandleOfADeletedKeyFails) {
  MemoryRegistry registry(Cp932Model());
  TRegistry holder(registry);
  ASSERT_TRUE(holder.OpenKey("\\A\\B", true));
  TRegistry deleter(registry);
  ASSERT_TRUE(deleter.DeleteKey("\\A"));
  EXPECT_THROW(holder.WriteString("X", "1"), ERegistryException);
  EXPECT_FALSE(registry.KeyExists(RootKey::kCurrentUser, "A"));
}

}  // namespace
}  // namespace marbloom

namespace marbloom {
namespace {

TEST(RegistryErrors, CarryTheFixedMessagesWithTheNameInPlace) {
  using Kind = ERegistryException::Kind;
  const std::pair<Kind, const char*> cases[] = {
      {Kind::kInvalidType, "' のﾃﾞｰﾀ型が不正です"},
      {Kind::kWriteFailed, "' の設定に失敗しました"},
      {Kind::kReadFailed, "' の取得に失敗しました"},
  };
  for (const auto& [kind, tail] : cases) {
    const ERegistryException error(kind, "PermitJDK12");
    EXPECT_EQ(ErrorBoxText(error),
              UiText::Fixed("'") + UiText::Data("PermitJDK12") + UiText::Fixed(tail) + UiText::Fixed("."));
  }
}

TEST(RegistryErrors, ADataFetchThatFailsAfterSizingIsNotAMissingValue) {
  MemoryRegistry registry(Cp932Model());
  registry.SetText(RootKey::kCurrentUser, "K", "ClassName", "Main");
  registry.SetFaultInjector([](const MemoryRegistry::Call& call) {
    return call.operation == MemoryRegistry::Operation::kQueryValue ? 13L /* invalid data */ : reg::kSuccess;
  });
  TRegistry reg(registry);
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\K"));
  // Neither the fetch nor the existence check may pass a refused query off as a missing value
  // (the association would then overwrite the Backup it must keep).
  for (const auto& read : {std::function<void()>([&] { reg.ReadString("ClassName"); }),
                           std::function<void()>([&] { reg.ValueExists("ClassName"); })}) {
    try {
      read();
      ADD_FAILURE() << "no error";
    } catch (const ERegistryException& error) {
      EXPECT_EQ(error.kind(), ERegistryException::Kind::kReadFailed);
    }
  }
}

}  // namespace
}  // namespace marbloom
