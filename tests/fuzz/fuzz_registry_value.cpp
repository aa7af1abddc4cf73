// The registry object's reading of raw value data: random types and sizes, with and without
// NUL, embedded NULs. Text types read up to the first NUL, empty data read as "", every other
// type raises the invalid-type error and nothing else happens.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "platform/code_page_models.h"
#include "platform/exception.h"
#include "platform/memory_registry.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace marbloom;
  FuzzedDataProvider data(bytes, size);
  const uint32_t type = data.ConsumeIntegralInRange<uint32_t>(0, 12);
  const std::string stored = data.ConsumeRemainingBytesAsString();
  MemoryRegistry registry(Cp932Model());
  registry.SetValue(RootKey::kCurrentUser, "K", "V", {type, stored});
  TRegistry reg(registry);
  FUZZ_CHECK(reg.OpenKeyReadOnly("\\K"));
  FUZZ_CHECK(reg.ValueExists("V"));
  try {
    const std::string text = reg.ReadString("V");
    FUZZ_CHECK(stored.empty() || type == reg::kSz || type == reg::kExpandSz);
    FUZZ_CHECK(text == stored.substr(0, stored.find('\0')));
  } catch (const ERegistryException& error) {
    FUZZ_CHECK(!stored.empty() && type != reg::kSz && type != reg::kExpandSz);
    FUZZ_CHECK(error.kind() == ERegistryException::Kind::kInvalidType && error.name() == "V");
  }
  return 0;
}
