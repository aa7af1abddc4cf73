// Trimming, double-byte-aware searching and path splitting of ANSI byte strings.
#include "platform/ansi_text.h"

#include <vector>

namespace marbloom {
namespace {

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// For each byte, whether it is the second byte of a double-byte character. A lead byte at the
// very end has no second byte and counts as a single byte, as IsDBCSLeadByte walkers do.
std::vector<bool> TrailByteMap(std::string_view text, const CodePage& code_page) {
  std::vector<bool> trail(text.size(), false);
  for (size_t i = 0; i < text.size(); ++i) {
    if (code_page.IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
      trail[++i] = true;
    }
  }
  return trail;
}

}  // namespace

std::string Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlankOrControl(text[begin])) ++begin;
  while (end > begin && IsBlankOrControl(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

bool IsTrailByteAt(std::string_view text, size_t index, const CodePage& code_page) {
  for (size_t i = 0; i < text.size() && i <= index; ++i) {
    if (code_page.IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
      if (i + 1 == index) return true;
      ++i;
    }
  }
  return false;
}

size_t CharacterCount(std::string_view text, const CodePage& code_page) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i, ++count) {
    if (code_page.IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ++i;
  }
  return count;
}

size_t LastDelimiter(std::string_view delimiters, std::string_view text,
                     const CodePage& code_page) {
  const std::vector<bool> trail = TrailByteMap(text, code_page);
  for (size_t i = text.size(); i-- > 0;) {
    if (!trail[i] && delimiters.find(text[i]) != std::string_view::npos) return i;
  }
  return std::string_view::npos;
}

PathParts SplitPath(std::string_view path, const CodePage& code_page) {
  PathParts parts;
  size_t rest = 0;
  if (path.size() >= 2 && path[1] == ':' &&
      !code_page.IsLeadByte(static_cast<unsigned char>(path[0]))) {
    parts.drive = std::string(path.substr(0, 2));
    rest = 2;
  }
  const std::string_view after_drive = path.substr(rest);
  const size_t separator = LastDelimiter("\\/", after_drive, code_page);
  const size_t file_start = separator == std::string_view::npos ? 0 : separator + 1;
  parts.folder = std::string(after_drive.substr(0, file_start));
  const std::string_view file = after_drive.substr(file_start);
  // "." is never the second byte of a double-byte character, but stay consistent anyway.
  const size_t dot = LastDelimiter(".", file, code_page);
  if (dot == std::string_view::npos) {
    parts.name = std::string(file);
  } else {
    parts.name = std::string(file.substr(0, dot));
    parts.extension = std::string(file.substr(dot));
  }
  return parts;
}

}  // namespace marbloom
