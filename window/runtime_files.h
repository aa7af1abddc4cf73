// What a Java runtime's own files say about it: whether its javaw.exe is a 32-bit or a 64-bit
// program (the PE header), and its version and builder (the `release` file in its folder).
//
// Both files belong to other programs and may be anything: truncated, another kind of file,
// written by hand. Every read is bounded and goes through FileReader; whatever cannot be read
// or makes no sense counts as unknown, never as an error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_reader.h"

namespace marbloom {

// 64 or 32 from the Machine field of the PE header of the program at `path` (x64 and ARM64 are
// 64-bit, x86 and ARM 32-bit); 0 when the file does not read, is no PE file (no "MZ", no
// "PE\0\0" where e_lfanew points) or names another machine. Reads at most one block from the
// start of the file and, when e_lfanew points beyond it, six bytes there.
int ProgramBits(FileReader& files, const std::string& path);

// The two lines of a runtime's release file that Marbloom uses, such as
//   JAVA_VERSION="21.0.1"
//   IMPLEMENTOR="Eclipse Adoptium"
// Each is "" when the file has no such line or its value is malformed (an opening quote that is
// not closed on its line, control characters, more than kMaxReleaseValue bytes). A value without
// quotes is taken as the rest of its line, trimmed.
struct ReleaseFacts {
  std::string java_version;
  std::string implementor;
};
inline constexpr size_t kMaxReleaseValue = 80;
ReleaseFacts ParseReleaseFile(std::string_view text);

// The release file of the runtime installed in `home` (its folder, without a trailing
// separator), read from its first kReleaseFileBytes bytes; nullopt when it does not read.
inline constexpr size_t kReleaseFileBytes = 8192;
std::optional<ReleaseFacts> ReadReleaseFile(FileReader& files, const std::string& home);

}  // namespace marbloom
