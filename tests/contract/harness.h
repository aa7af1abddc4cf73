// What each build provides to the shared contract tests: the registry store and the code page
// they run against. The native build gives the in-memory registry and the code page 932 model;
// the Windows build, run under Wine with LC_ALL=ja_JP.UTF-8, gives the real registry (in a
// throw-away key) and the system's code page.
#pragma once

#include <memory>
#include <string>

#include "platform/code_page.h"
#include "platform/registry.h"

namespace marbloom::testing {

class RegistryHarness {
 public:
  virtual ~RegistryHarness() = default;
  virtual RegistryStore& store() = 0;
  // A key below HKEY_CURRENT_USER (no leading backslash) that belongs to this test alone: absent
  // when the test starts, removed with everything below it when the harness goes.
  virtual const std::string& scratch() const = 0;
};

std::unique_ptr<RegistryHarness> MakeRegistryHarness();

// The code page whose behaviour must match code page 932 on Windows.
const CodePage& CodePageUnderTest();

}  // namespace marbloom::testing
