// Win32EnvironmentVariables: GetEnvironmentVariableA.
#pragma once

#include "platform/environment.h"

namespace marbloom::win32 {

class Win32EnvironmentVariables final : public EnvironmentVariables {
 public:
  // The variable's value; nullopt when it is unset, empty, or still growing after four sized
  // reads.
  std::optional<std::string> Get(const std::string& name) override;
};

}  // namespace marbloom::win32
