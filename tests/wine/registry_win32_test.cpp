// The registry contract on the real registry, in a throw-away key of HKEY_CURRENT_USER.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/win32/win32_registry.h"
#include "tests/contract/harness.h"

namespace marbloom {
namespace testing {
namespace {

class Win32Harness final : public RegistryHarness {
 public:
  Win32Harness() {
    // The process id keeps concurrent test processes apart, and the static counter gives each
    // harness within one process its own scratch key.
    static int counter = 0;
    scratch_ = "Software\\MarbloomContract\\" + std::to_string(::GetCurrentProcessId()) + "-" +
               std::to_string(++counter);
    // Clears anything left under this name by an earlier run, so each test starts from an empty
    // scratch key.
    TRegistry(registry_).DeleteKey("\\" + scratch_);
  }
  // Removes the scratch key again when the harness goes away.
  ~Win32Harness() override { TRegistry(registry_).DeleteKey("\\" + scratch_); }
  RegistryStore& store() override { return registry_; }
  const std::string& scratch() const override { return scratch_; }

 private:
  win32::Win32Registry registry_;
  std::string scratch_;
};

}  // namespace

std::unique_ptr<RegistryHarness> MakeRegistryHarness() { return std::make_unique<Win32Harness>(); }

}  // namespace testing
}  // namespace marbloom
