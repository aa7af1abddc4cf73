// Win32ProcessStarter: CreateProcessA for the launcher's command line.
#pragma once

#include "platform/code_page.h"
#include "platform/process.h"

namespace marbloom::win32 {

class Win32ProcessStarter final : public ProcessStarter {
 public:
  // `code_page` is the ANSI code page the command line is written in (the system's); it must
  // outlive the starter.
  explicit Win32ProcessStarter(const CodePage& code_page) : code_page_(code_page) {}
  StartResult Start(const std::string& command_line) override;

 private:
  const CodePage& code_page_;
};

}  // namespace marbloom::win32
