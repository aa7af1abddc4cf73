// A JAR's Main-Class, from any bytes: taken as a whole file, the zip reader must neither crash
// nor read past its bounds; taken as a manifest, a JAR holding it (stored or deflated) must read
// as the text itself does; and a Main-Class written with any line ends, split into continuation
// lines anywhere, among other headers, must come back whole.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/zip_reader.h"
#include "tests/fixtures/zip_builder.h"
#include "tests/fuzz/fuzz_check.h"
#include "window/jar_manifest.h"

namespace {

using marbloom::JarMainClass;
using marbloom::ManifestMainClass;

constexpr char kPath[] = "C:\\apps\\fuzz.jar";

class OneFile final : public marbloom::FileReader {
 public:
  explicit OneFile(std::string content) : content_(std::move(content)) {}
  std::optional<uint64_t> Size(const std::string& path) override {
    if (path != kPath) return std::nullopt;
    return content_.size();
  }
  std::optional<std::string> Read(const std::string& path, uint64_t offset, size_t size) override {
    FUZZ_CHECK(path == kPath);
    // Every read the reader makes is bounded (the largest: a chunk of the directory, or an
    // entry's name or extra field).
    FUZZ_CHECK(size <= (size_t{64} << 10) + 22);
    bytes_read += size;
    if (offset >= content_.size()) return std::string();
    return content_.substr(static_cast<size_t>(offset), size);
  }
  uint64_t bytes_read = 0;

 private:
  std::string content_;
};

std::optional<std::string> MainClassOfJar(const std::string& jar) {
  OneFile file(jar);
  std::optional<std::string> main_class = JarMainClass(file, kPath);
  FUZZ_CHECK(file.bytes_read <= marbloom::kMaxDirectoryScan + marbloom::kMaxCompressedRead + (size_t{512} << 10));
  return main_class;
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

std::string LineEnd(FuzzedDataProvider& data) {
  static const char* const kEnds[] = {"\n", "\r\n", "\r"};
  return kEnds[data.ConsumeIntegralInRange<size_t>(0, 2)];
}

// A header name of Java's characters that is not Main-Class.
std::string OtherName(FuzzedDataProvider& data) {
  static const char kCharacters[] = "ABCXYZabcxyz0189-_";
  std::string name;
  const size_t length = data.ConsumeIntegralInRange<size_t>(1, 70);
  for (size_t i = 0; i < length; ++i) name += kCharacters[data.ConsumeIntegralInRange<size_t>(0, sizeof kCharacters - 2)];
  if (name.size() == 10) name += "X";  // never Main-Class in any case
  return name;
}

// A value: any bytes but the line ends.
std::string Value(FuzzedDataProvider& data, size_t max_length) {
  std::string value = data.ConsumeRandomLengthString(max_length);
  for (char& c : value) {
    if (c == '\r' || c == '\n') c = '.';
  }
  return value;
}

// "Name: value" as physical lines: the first, then continuation lines of a blank and the next
// piece, each line within Java's 511 bytes.
std::string Header(FuzzedDataProvider& data, const std::string& name, const std::string& value) {
  std::string text = name + ": ";
  size_t at = 0;
  size_t room = 511 - text.size();
  for (;;) {
    // At least one byte a line, so that the header ends when the fuzzer's data does.
    const size_t piece = std::min(value.size() - at, data.ConsumeIntegralInRange<size_t>(1, room));
    text += value.substr(at, piece);
    at += piece;
    text += LineEnd(data);
    if (at == value.size()) return text;
    text += ' ';
    room = 510;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  switch (data.ConsumeIntegralInRange<int>(0, 2)) {
    case 0: {
      const std::optional<std::string> main_class = MainClassOfJar(data.ConsumeRemainingBytesAsString());
      FUZZ_CHECK(!main_class || (main_class->find_first_of("\r\n") == std::string::npos && !IsBlank(*main_class)));
      break;
    }
    case 1: {
      const bool deflated = data.ConsumeBool();
      const std::string manifest = data.ConsumeRemainingBytesAsString();
      FUZZ_CHECK(MainClassOfJar(marbloom::testing::JarWithManifest(manifest, deflated)) ==
                 ManifestMainClass(std::string_view(manifest).substr(0, marbloom::kMaxManifestBytes)));
      break;
    }
    default: {
      std::string manifest;
      const size_t before = data.ConsumeIntegralInRange<size_t>(0, 3);
      for (size_t i = 0; i < before; ++i) manifest += Header(data, OtherName(data), Value(data, 300));
      const std::string main_class = Value(data, 1500);
      manifest += Header(data, data.ConsumeBool() ? "Main-Class" : "main-class", main_class);
      const size_t after = data.ConsumeIntegralInRange<size_t>(0, 3);
      for (size_t i = 0; i < after; ++i) manifest += Header(data, OtherName(data), Value(data, 300));
      // An entry's section after an empty line ("\r\n" makes one after any line end): whatever
      // it holds is not read.
      if (data.ConsumeBool()) manifest += "\r\nName: x\n" + data.ConsumeRandomLengthString(100);
      const std::optional<std::string> expected =
          IsBlank(main_class) ? std::nullopt : std::optional<std::string>(main_class);
      FUZZ_CHECK(ManifestMainClass(manifest) == expected);
      FUZZ_CHECK(MainClassOfJar(marbloom::testing::JarWithManifest(manifest, data.ConsumeBool())) == expected);
      break;
    }
  }
  return 0;
}
