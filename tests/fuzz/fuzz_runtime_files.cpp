// What the window reads of a Java runtime that another program installed: random bytes as a
// javaw.exe (its PE header) and as a release file, and random paths as a saved launcher's path
// and as folders to compare. Never a crash or a read past the bounds; the bitness is 0, 32 or
// 64; a value taken from a release file is a piece of the file, short and free of control
// characters; comparing a path's key again changes nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/code_page_models.h"
#include "tests/fuzz/fuzz_check.h"
#include "window/java_runtimes.h"
#include "window/runtime_files.h"

namespace {

using marbloom::Cp932Model;

// One file, whose reads are held to the reader's bounds.
class OneFile final : public marbloom::FileReader {
 public:
  explicit OneFile(std::string bytes) : bytes_(std::move(bytes)) {}
  std::optional<uint64_t> Size(const std::string&) override { return bytes_.size(); }
  std::optional<std::string> Read(const std::string&, uint64_t offset, size_t size) override {
    FUZZ_CHECK(size <= marbloom::kReleaseFileBytes);
    ++reads;
    if (offset >= bytes_.size()) return std::string();
    return bytes_.substr(static_cast<size_t>(offset), size);
  }
  int reads = 0;

 private:
  std::string bytes_;
};

void CheckValue(const std::string& value, const std::string& file) {
  FUZZ_CHECK(value.size() <= marbloom::kMaxReleaseValue);
  FUZZ_CHECK(value.empty() || file.find(value) != std::string::npos);
  FUZZ_CHECK(std::none_of(value.begin(), value.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const std::string path = data.ConsumeRandomLengthString(300);
  const std::string other = data.ConsumeRandomLengthString(300);
  const std::string file = data.ConsumeRemainingBytesAsString();

  OneFile files(file);
  const int bits = marbloom::ProgramBits(files, "C:\\jdk\\bin\\javaw.exe");
  FUZZ_CHECK(bits == 0 || bits == 32 || bits == 64);
  FUZZ_CHECK(files.reads <= 2);

  const marbloom::ReleaseFacts facts = marbloom::ParseReleaseFile(file);
  CheckValue(facts.java_version, file);
  CheckValue(facts.implementor, file);
  OneFile release(file);
  if (const std::optional<marbloom::ReleaseFacts> read = marbloom::ReadReleaseFile(release, "C:\\jdk")) {
    CheckValue(read->java_version, file);
    CheckValue(read->implementor, file);
  }

  (void)marbloom::FeatureVersionInPath(path, Cp932Model());
  const std::string key = marbloom::RuntimePathKey(path, Cp932Model());
  FUZZ_CHECK(marbloom::RuntimePathKey(key, Cp932Model()) == key);
  // Paths that differ only in the case of ASCII letters and in their kind of separator name the
  // same folder.
  std::string respelled = path;
  for (size_t i = 0; i < respelled.size(); ++i) {
    if (Cp932Model().IsLeadByte(static_cast<unsigned char>(respelled[i])) && i + 1 < respelled.size()) {
      ++i;
    } else if (respelled[i] == '\\') {
      respelled[i] = '/';
    } else if (respelled[i] >= 'A' && respelled[i] <= 'Z') {
      respelled[i] = static_cast<char>(respelled[i] - 'A' + 'a');
    }
  }
  FUZZ_CHECK(marbloom::RuntimePathKey(respelled, Cp932Model()) == key);
  (void)marbloom::RuntimePathKey(other, Cp932Model());
  return 0;
}
