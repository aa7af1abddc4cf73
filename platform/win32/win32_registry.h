// Win32Registry: the RegistryStore on the real registry (advapi32, ANSI functions).
#pragma once

#include "platform/registry.h"

namespace marbloom::win32 {

class Win32Registry final : public RegistryStore {
 public:
  // The system's ANSI code page: the one the A functions convert key names with.
  const CodePage& code_page() const override;
  long OpenKey(RootKey root, RegistryView view, const std::string& path, KeyAccess access,
               bool create, std::unique_ptr<RegistryKeyHandle>* key) override;
  long DeleteKey(RootKey root, RegistryView view, const std::string& path) override;
};

}  // namespace marbloom::win32
