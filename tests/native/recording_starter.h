// A stand-in for process creation: records the command lines it is asked to start and answers
// with `result` (started, unless a test says otherwise).
#pragma once

#include <string>
#include <vector>

#include "platform/process.h"

namespace marbloom::testing {

class RecordingStarter final : public ProcessStarter {
 public:
  StartResult Start(const std::string& command_line) override {
    lines.push_back(command_line);
    return result;
  }
  std::vector<std::string> lines;
  StartResult result = StartResult::Started();
};

}  // namespace marbloom::testing
