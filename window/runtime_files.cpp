// Reading a Java runtime's PE header and release file, bounded and forgiving.
#include "window/runtime_files.h"

#include <cstdint>

#include "platform/ansi_text.h"

namespace marbloom {
namespace {

// The DOS header is 64 bytes; linkers put the PE header right after the DOS stub, well within
// the first kilobyte, so one read usually holds both.
constexpr size_t kPeHeadBytes = 1024;
constexpr size_t kDosHeaderBytes = 0x40;
constexpr size_t kLfanewOffset = 0x3C;
constexpr size_t kSignatureAndMachine = 6;  // "PE\0\0", then the 16-bit Machine

uint32_t LittleEndian(std::string_view bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (size_t i = count; i > 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i - 1]);
  return value;
}

int BitsOfMachine(uint32_t machine) {
  switch (machine) {
    case 0x8664:  // IMAGE_FILE_MACHINE_AMD64
    case 0xAA64:  // IMAGE_FILE_MACHINE_ARM64
      return 64;
    case 0x014C:  // IMAGE_FILE_MACHINE_I386
    case 0x01C4:  // IMAGE_FILE_MACHINE_ARMNT
      return 32;
    default:
      return 0;
  }
}

// The value of one line's `NAME=value`, "" when it is malformed.
std::string ReleaseValue(std::string_view raw) {
  const std::string value = Trim(raw);
  std::string_view text = value;
  if (!text.empty() && text.front() == '"') {
    const size_t closing = text.find('"', 1);
    if (closing == std::string_view::npos) return std::string();
    text = text.substr(1, closing - 1);
  } else if (text.find('"') != std::string_view::npos) {
    return std::string();
  }
  if (text.size() > kMaxReleaseValue) return std::string();
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::string();
  }
  return std::string(text);
}

}  // namespace

int ProgramBits(FileReader& files, const std::string& path) {
  const std::optional<std::string> head = files.Read(path, 0, kPeHeadBytes);
  if (!head || head->size() < kDosHeaderBytes || head->compare(0, 2, "MZ") != 0) return 0;
  const uint64_t pe_offset = LittleEndian(*head, kLfanewOffset, 4);
  std::string_view header;
  std::optional<std::string> far_header;
  if (pe_offset + kSignatureAndMachine <= head->size()) {
    header = std::string_view(*head).substr(static_cast<size_t>(pe_offset), kSignatureAndMachine);
  } else {
    far_header = files.Read(path, pe_offset, kSignatureAndMachine);
    if (!far_header) return 0;
    header = *far_header;
  }
  if (header.size() < kSignatureAndMachine || header.substr(0, 4) != std::string_view("PE\0\0", 4)) return 0;
  return BitsOfMachine(LittleEndian(header, 4, 2));
}

ReleaseFacts ParseReleaseFile(std::string_view text) {
  ReleaseFacts facts;
  bool have_version = false;
  bool have_implementor = false;
  // Names and the "=" are ASCII, and so is the line break that ends a line: no second byte of
  // a double-byte character is ever 0x0A or 0x3D, so a plain search cannot cut a character.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string name = Trim(line.substr(0, equals));
    if (name == "JAVA_VERSION" && !have_version) {
      facts.java_version = ReleaseValue(line.substr(equals + 1));
      have_version = true;
    } else if (name == "IMPLEMENTOR" && !have_implementor) {
      facts.implementor = ReleaseValue(line.substr(equals + 1));
      have_implementor = true;
    }
  }
  return facts;
}

std::optional<ReleaseFacts> ReadReleaseFile(FileReader& files, const std::string& home) {
  std::optional<std::string> text = files.Read(home + "\\release", 0, kReleaseFileBytes);
  if (!text) return std::nullopt;
  // A file cut off by the bound may end in half a line, which would read as a shorter value.
  if (text->size() == kReleaseFileBytes) {
    const size_t last_break = text->rfind('\n');
    text->resize(last_break == std::string::npos ? 0 : last_break);
  }
  return ParseReleaseFile(*text);
}

}  // namespace marbloom
