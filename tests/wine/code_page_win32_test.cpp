// The shared code page table against Windows' own answers. Run under LC_ALL=ja_JP.UTF-8, which
// gives Wine the ANSI code page 932.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/win32/win32_code_page.h"
#include "tests/contract/harness.h"

namespace marbloom {
namespace testing {
const CodePage& CodePageUnderTest() { return win32::SystemCodePage(); }
}  // namespace testing

namespace {

TEST(SystemCodePage, Is932) { ASSERT_EQ(::GetACP(), 932u) << "run with LC_ALL=ja_JP.UTF-8"; }

TEST(SystemCodePage, FixedTextsConvertToTheCodePage) {
  EXPECT_EQ(win32::SystemCodePage().FromUtf8("JARファイル"), "JAR\x83\x74\x83\x40\x83\x43\x83\x8B");
}

}  // namespace
}  // namespace marbloom
