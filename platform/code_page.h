// CodePage: the two facts of the system's ANSI code page the program relies on.
//
// Texts are bytes in the ANSI code page (932, Shift-JIS, on the target systems). Searches for
// single-byte characters must skip the second byte of a double-byte character (in code page 932
// it can be 0x5C, the backslash, or 0x7C, the vertical bar), and JAR names are compared after
// the platform's locale-aware upper-casing (CharUpperBuffA). The Win32 binding asks Windows
// (platform/win32/win32_code_page.h); the two models here let the portable code be tested on
// any host (platform/code_page_models.h) and are held to the same table of cases as Windows
// itself.
#pragma once

#include <string>
#include <string_view>

namespace marbloom {

class CodePage {
 public:
  virtual ~CodePage() = default;
  // True when the byte opens a double-byte character (IsDBCSLeadByte).
  virtual bool IsLeadByte(unsigned char byte) const = 0;
  // The text upper-cased as CharUpperBuffA does it: single-byte letters change, double-byte
  // characters are kept whole.
  virtual std::string Upper(std::string_view text) const = 0;
  // A fixed text of the program (UTF-8) in this code page, for the few fixed texts that are
  // stored as data (the file type's name). Characters the code page lacks become "?".
  virtual std::string FromUtf8(std::string_view utf8) const = 0;
};

}  // namespace marbloom
