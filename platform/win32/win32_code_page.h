// Win32CodePage: the system's ANSI code page, as Windows itself reports and converts it.
#pragma once

#include "platform/code_page.h"

namespace marbloom::win32 {

class Win32CodePage final : public CodePage {
 public:
  bool IsLeadByte(unsigned char byte) const override;
  std::string Upper(std::string_view text) const override;
  std::string FromUtf8(std::string_view utf8) const override;
};

// The process's one instance.
const CodePage& SystemCodePage();

}  // namespace marbloom::win32
