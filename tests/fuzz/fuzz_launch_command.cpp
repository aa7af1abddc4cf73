// Round trip of the launch: random runtime settings and entries (a Java of the JAR's own or the
// environment page's, JVM options, either runtime, either form) go into an in-memory registry;
// the launch reads them and composes the launcher's command line; the line is split again as
// the Java launcher does (Microsoft C run-time rules, double-byte aware), and the launcher path,
// the JVM options, the JAR path with the extra classpath, the class name and every argument
// must come back whole, in the form the entry and the runtime call for. A lone lead byte ending
// the classpath or the JVM options is dropped, not allowed to take the quote or blank after it.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "launcher/jar_name.h"
#include "launcher/launch.h"
#include "platform/code_page_models.h"
#include "platform/memory_registry.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/msvcrt_split.h"
#include "tests/native/recording_starter.h"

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

// Sometimes a lone lead byte at the end of `text`, as data edited outside the window can end:
// the launch drops it. Returns the text as the launch uses it.
std::string WithLoneLeadByteSometimes(FuzzedDataProvider& data, std::string* text) {
  const std::string used = *text;
  if (data.ConsumeBool()) *text += static_cast<char>(data.ConsumeIntegralInRange<unsigned char>(0x81, 0x9F));
  return used;
}

bool PathByte(unsigned char byte) { return byte != '"'; }
bool NameByte(unsigned char byte) { return byte > ' ' && byte != '"'; }
bool AnyByte(unsigned char) { return true; }

// A launcher path that is empty, or starts or ends with a blank, cannot name a program file.
bool NamesAProgram(const std::string& path) {
  return !path.empty() && static_cast<unsigned char>(path.front()) > ' ' &&
         static_cast<unsigned char>(path.back()) > ' ';
}

// The arguments of `text` standing on its own.
std::vector<std::string> ArgumentsOf(const std::string& text) {
  std::vector<std::string> argv = marbloom::fuzzing::MsvcrtSplit("x " + text, Cp932Model());
  argv.erase(argv.begin());
  return argv;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const bool runtime12 = data.ConsumeBool();
  const std::string environment_launcher = Text(data, 60, PathByte);
  const std::string own_launcher = data.ConsumeBool() ? Text(data, 60, PathByte) : std::string();
  const std::string jar_path = Text(data, 80, PathByte);
  const bool use_classpath = data.ConsumeBool();
  std::string classpath = Text(data, 80, AnyByte);
  const std::string used_classpath = WithLoneLeadByteSometimes(data, &classpath);
  const bool package = data.ConsumeBool();
  const std::string package_name = Text(data, 20, NameByte);
  const std::string class_name = Text(data, 20, NameByte);
  const bool use_option = data.ConsumeBool();
  const std::string option = Text(data, 60, AnyByte);
  const bool use_manifest = data.ConsumeBool();
  const bool use_java_options = data.ConsumeBool();
  std::string java_options = Text(data, 60, AnyByte);
  const std::string used_java_options = WithLoneLeadByteSometimes(data, &java_options);
  const std::string& launcher = own_launcher.empty() ? environment_launcher : own_launcher;
  if (!NamesAProgram(launcher) || class_name.empty()) return 0;

  const std::string jar_name = marbloom::ExtractJarName(jar_path, Cp932Model());
  const marbloom::CommandLineArgs args("Marbloom.exe \"" + jar_path + "\"");
  if (jar_name.empty() || args.Arg(1) != jar_path) return 0;

  marbloom::MemoryRegistry registry(Cp932Model());
  const std::string program = "Software\\Ostrivel\\Marbloom";
  const std::string entry = program + "\\JarList\\" + jar_name;
  const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
  registry.SetText(marbloom::RootKey::kCurrentUser, program, "PermitJDK12", flag(runtime12));
  registry.SetText(marbloom::RootKey::kCurrentUser, program, runtime12 ? "JavawPath" : "JrewPath",
                   environment_launcher);
  const std::pair<const char*, std::string> values[] = {
      {"UseClasspath", flag(use_classpath)}, {"Classpath", classpath},
      {"UsePackage", flag(package)},         {"PackageName", package_name},
      {"ClassName", class_name},             {"UseOption", flag(use_option)},
      {"Option", option},                    {"UseManifest", flag(use_manifest)},
      {"UseJavaOption", flag(use_java_options)}, {"JavaOption", java_options},
      {"JavaPath", own_launcher}};
  for (const auto& [name, text] : values) registry.SetText(marbloom::RootKey::kCurrentUser, entry, name, text);
  marbloom::testing::RecordingStarter starter;
  // A name the registry does not keep as given (one it refuses, say) is not this target's.
  if (marbloom::LaunchRegisteredJar(args, registry, Cp932Model(), starter) != marbloom::lrStarted) return 0;
  FUZZ_CHECK(starter.lines.size() == 1);

  const auto argv = marbloom::fuzzing::MsvcrtSplit(starter.lines[0], Cp932Model());
  FUZZ_CHECK(argv[0] == launcher);
  size_t next = 1;
  // The JVM options come right after the launcher, each as it reads on its own.
  if (use_java_options) {
    for (const std::string& argument : ArgumentsOf(used_java_options)) {
      FUZZ_CHECK(next < argv.size() && argv[next] == argument);
      ++next;
    }
  }
  // The JAR's own Java is a Java of today: the manifest form whatever the runtime.
  if (use_manifest && (runtime12 || !own_launcher.empty())) {
    FUZZ_CHECK(argv.size() >= next + 2 && argv[next] == "-jar" && argv[next + 1] == jar_path);
    next += 2;
  } else {
    // Quotes in a classpath only group characters (no Windows path contains one): the Java
    // launcher must receive the entries without them.
    std::string entries;
    for (char c : used_classpath) {
      if (c != '"') entries += c;
    }
    const std::string stretch = jar_path + (use_classpath && !classpath.empty() ? ";" + entries : "");
    FUZZ_CHECK(argv.size() >= next + 3 && argv[next] == "-cp" && argv[next + 1] == stretch);
    FUZZ_CHECK(argv[next + 2] == (package ? package_name + "." + class_name : class_name));
    next += 3;
  }
  const std::vector<std::string> arguments = use_option ? ArgumentsOf(option) : std::vector<std::string>();
  FUZZ_CHECK(argv.size() - next == arguments.size());
  for (size_t k = 0; k < arguments.size(); ++k) FUZZ_CHECK(argv[next + k] == arguments[k]);
  return 0;
}
