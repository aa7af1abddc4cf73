// Models of code pages 932 and 1252, for tests of the portable code on a host without Windows.
// The same table of cases runs against these models natively and against Windows under Wine.
#pragma once

#include "platform/code_page.h"

namespace marbloom {

// Code page 932 as Windows handles it: lead bytes 0x81-0x9F and 0xE0-0xFC; upper-casing changes
// the ASCII letters only (half-width katakana and double-byte characters are kept).
const CodePage& Cp932Model();

// Code page 1252 (Western European): no lead bytes; ASCII and Latin-1 letters are upper-cased
// where the upper-case letter exists in the code page.
const CodePage& Cp1252Model();

}  // namespace marbloom
