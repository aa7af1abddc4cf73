// The editor's texts: the JAR-name check against a plain reference, and the classpath built from
// chosen files carried through the launcher's command line: every chosen path must reach the
// Java launcher whole, whatever blanks, commas or double-byte characters it holds.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "launcher/launch.h"
#include "platform/code_page_models.h"
#include "tests/fuzz/msvcrt_split.h"
#include "window/jar_entry_text.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using marbloom::Cp932Model;


// Valid code page 932 text: a lead byte is always followed by a valid second byte.
std::string Path(FuzzedDataProvider& data) {
  std::string text;
  const size_t length = data.ConsumeIntegralInRange<size_t>(1, 60);
  while (text.size() < length && data.remaining_bytes() > 0) {
    const auto byte = data.ConsumeIntegral<unsigned char>();
    // No Windows path holds NUL or a double quote; a ";" would split any Java classpath.
    if (byte == 0 || byte == '"' || byte == ';') continue;
    text += static_cast<char>(byte);
    if (Cp932Model().IsLeadByte(byte)) {
      unsigned char second = data.ConsumeIntegralInRange<unsigned char>(0x40, 0xFC);
      if (second == 0x7F) second = 0x80;
      text += static_cast<char>(second);
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);

  const std::string name = data.ConsumeRandomLengthString(600);
  bool refused = name.empty();
  size_t characters = 0;
  for (size_t i = 0; i < name.size(); ++i, ++characters) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (Cp932Model().IsLeadByte(byte) && i + 1 < name.size()) {
      ++i;
      continue;
    }
    refused = refused || std::string("\\\"/<>?|*;:").find(static_cast<char>(byte)) != std::string::npos;
  }
  refused = refused || characters > 255;
  FUZZ_CHECK(marbloom::IsAcceptableJarName(name, Cp932Model()) == !refused);

  std::vector<std::string> files;
  const size_t count = data.ConsumeIntegralInRange<size_t>(1, 4);
  for (size_t i = 0; i < count && data.remaining_bytes() > 0; ++i) {
    std::string path = Path(data);
    if (!path.empty()) files.push_back(std::move(path));  // a dialog never reports an empty path
  }
  if (files.empty()) return 0;
  std::string expected = "C:\\apps\\Foo.jar";
  for (const std::string& file : files) expected += ";" + file;

  marbloom::LaunchPlan plan;
  plan.launcher_path = "C:\\jdk\\bin\\jrew.exe";
  plan.jar_path = "C:\\apps\\Foo.jar";
  plan.extra_classpath = marbloom::ClasspathFromChosenFiles(files);
  plan.class_part = "Main";
  const auto argv = marbloom::fuzzing::MsvcrtSplit(marbloom::ComposeLaunchCommandLine(plan, Cp932Model()), Cp932Model());
  FUZZ_CHECK(argv.size() == 4 && argv[2] == expected && argv[3] == "Main");
  return 0;
}
