// The code page models: 932 answers the shared table (tests/contract); 1252 is checked here.
#include <gtest/gtest.h>

#include "platform/code_page_models.h"
#include "tests/contract/harness.h"

namespace marbloom {
namespace testing {
const CodePage& CodePageUnderTest() { return Cp932Model(); }
}  // namespace testing

namespace {

TEST(CodePage1252Model, UpperCasesLatinLettersAndHasNoLeadBytes) {
  const CodePage& cp = Cp1252Model();
  for (int byte = 0; byte < 256; ++byte) EXPECT_FALSE(cp.IsLeadByte(static_cast<unsigned char>(byte)));
  EXPECT_EQ(cp.Upper("caf\xE9 \x9A\xFF\xF7\xDF"), "CAF\xC9 \x8A\x9F\xF7\xDF");
}

TEST(CodePageModels, FixedTextsConvertToTheCodePage) {
  EXPECT_EQ(Cp932Model().FromUtf8("JARファイル"), "JAR\x83\x74\x83\x40\x83\x43\x83\x8B");
  EXPECT_EQ(Cp1252Model().FromUtf8("JARファイル"), "JAR????");
}

}  // namespace
}  // namespace marbloom
