// Win32ProcessStarter: CreateProcessA for the launcher's command line.
#pragma once

#include "platform/process.h"

namespace marbloom::win32 {

class Win32ProcessStarter final : public ProcessStarter {
 public:
  StartResult Start(const std::string& command_line) override;
};

}  // namespace marbloom::win32
