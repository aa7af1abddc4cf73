// Win32CodePage: IsDBCSLeadByte, CharUpperBuffA and WideCharToMultiByte(CP_ACP).
#include "platform/win32/win32_code_page.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace marbloom::win32 {

bool Win32CodePage::IsLeadByte(unsigned char byte) const { return ::IsDBCSLeadByte(byte) != 0; }

std::string Win32CodePage::Upper(std::string_view text) const {
  std::string result(text);
  // Texts handled here (names, paths, edit contents) are far below the 4 GiB a DWORD counts.
  if (!result.empty()) ::CharUpperBuffA(result.data(), static_cast<DWORD>(result.size()));
  return result;
}

std::string Win32CodePage::FromUtf8(std::string_view utf8) const {
  return AnsiFromWide(WideFromUtf8(utf8));
}

const CodePage& SystemCodePage() {
  static const Win32CodePage code_page;
  return code_page;
}

}  // namespace marbloom::win32
