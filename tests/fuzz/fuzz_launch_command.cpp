// Round trip of the launcher's command line: compose it from random entries, split it again as
// the Java launcher does (Microsoft C run-time rules, double-byte aware), and check that the
// launcher path, the JAR path with the extra classpath, the class name and every argument come
// back whole.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "launcher/launch.h"
#include "platform/code_page_models.h"
#include "tests/fuzz/msvcrt_split.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using marbloom::Cp932Model;

// Valid code page 932 text without NUL: a lead byte is always followed by a valid second byte.
// `forbidden` bytes are left out (a Windows path can hold no double quote, a class name no
// blank).
std::string Text(FuzzedDataProvider& data, size_t max_length, bool (*allowed)(unsigned char)) {
  std::string text;
  const size_t length = data.ConsumeIntegralInRange<size_t>(0, max_length);
  while (text.size() < length && data.remaining_bytes() > 0) {
    const auto byte = data.ConsumeIntegral<unsigned char>();
    if (byte == 0 || !allowed(byte)) continue;
    if (Cp932Model().IsLeadByte(byte)) {
      unsigned char second = data.ConsumeIntegralInRange<unsigned char>(0x40, 0xFC);
      if (second == 0x7F) second = 0x80;
      text += static_cast<char>(byte);
      text += static_cast<char>(second);
    } else {
      text += static_cast<char>(byte);
    }
  }
  return text;
}

bool PathByte(unsigned char byte) { return byte != '"'; }
bool NameByte(unsigned char byte) { return byte > ' ' && byte != '"'; }
bool AnyByte(unsigned char) { return true; }


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  marbloom::LaunchPlan plan;
  plan.launcher_path = Text(data, 80, PathByte);
  plan.jar_path = Text(data, 80, PathByte);
  plan.manifest = data.ConsumeBool();
  plan.extra_classpath = Text(data, 80, AnyByte);
  const bool package = data.ConsumeBool();
  const std::string package_name = Text(data, 20, NameByte);
  const std::string class_name = Text(data, 20, NameByte);
  plan.class_part = package ? " " + package_name + "." + class_name : class_name;
  const bool options = data.ConsumeBool();
  const std::string option = Text(data, 60, AnyByte);
  if (options) plan.argument_part = " " + option;
  if (plan.launcher_path.empty() || class_name.empty()) return 0;
  // A launcher path that starts or ends with a blank cannot name a program file.
  if (static_cast<unsigned char>(plan.launcher_path.front()) <= ' ') return 0;

  const std::string line = marbloom::ComposeLaunchCommandLine(plan, Cp932Model());
  const auto argv = marbloom::fuzzing::MsvcrtSplit(line, Cp932Model());
  const auto option_argv = marbloom::fuzzing::MsvcrtSplit("x " + (options ? option : ""), Cp932Model());

  FUZZ_CHECK(argv[0] == plan.launcher_path);
  size_t next;
  if (plan.manifest) {
    FUZZ_CHECK(argv.size() >= 3 && argv[1] == "-jar" && argv[2] == plan.jar_path);
    next = 3;
  } else {
    // Quotes in a classpath only group characters (no Windows path contains one): the Java
    // launcher must receive the entries without them.
    std::string classpath;
    for (char c : plan.extra_classpath) {
      if (c != '"') classpath += c;
    }
    const std::string stretch = plan.jar_path + (plan.extra_classpath.empty() ? "" : ";" + classpath);
    FUZZ_CHECK(argv.size() >= 4 && argv[1] == "-cp" && argv[2] == stretch);
    FUZZ_CHECK(argv[3] == (package ? package_name + "." + class_name : class_name));
    next = 4;
  }
  FUZZ_CHECK(argv.size() - next == option_argv.size() - 1);
  for (size_t k = 1; k < option_argv.size(); ++k) FUZZ_CHECK(argv[next + k - 1] == option_argv[k]);
  return 0;
}
