// The double-byte-aware text helpers on random bytes, against plain reference definitions:
// trimming, the search for a delimiter from the end, path splitting, ExtractJarName and
// ExtractDirectory.
#include <string>
#include <vector>

#include "launcher/jar_name.h"
#include "platform/ansi_text.h"
#include "platform/code_page_models.h"
#include "window/Unit1.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using marbloom::Cp932Model;


// Whether byte i is the second byte of a double-byte character, walking from the start.
std::vector<bool> Trails(const std::string& text) {
  std::vector<bool> trail(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (Cp932Model().IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) trail[++i] = true;
  }
  return trail;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  const std::vector<bool> trail = Trails(text);

  const std::string trimmed = marbloom::Trim(text);
  FUZZ_CHECK(marbloom::Trim(trimmed) == trimmed);
  FUZZ_CHECK(trimmed.empty() || (static_cast<unsigned char>(trimmed.front()) > ' ' &&
                            static_cast<unsigned char>(trimmed.back()) > ' '));
  FUZZ_CHECK(text.find(trimmed) != std::string::npos);

  const char kDelimiters[] = "\\\"/<>?|*;:";
  size_t expected = std::string::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!trail[i] && std::string(kDelimiters).find(text[i]) != std::string::npos && text[i] != '\0') expected = i;
  }
  FUZZ_CHECK(marbloom::LastDelimiter(kDelimiters, text, Cp932Model()) == expected);
  for (size_t i = 0; i < text.size(); ++i) FUZZ_CHECK(marbloom::IsTrailByteAt(text, i, Cp932Model()) == trail[i]);

  const marbloom::PathParts parts = marbloom::SplitPath(text, Cp932Model());
  FUZZ_CHECK(parts.drive + parts.folder + parts.name + parts.extension == text);
  FUZZ_CHECK(parts.extension.empty() || parts.extension.front() == '.');

  const std::string name = marbloom::ExtractJarName(text, Cp932Model());
  FUZZ_CHECK(name != "." && name != "..");
  FUZZ_CHECK(name.size() <= text.size() && text.compare(text.size() - name.size(), name.size(), name) == 0);
  const size_t start = text.size() - name.size();
  for (size_t i = start; i < text.size(); ++i) FUZZ_CHECK(trail[i] || (text[i] != '\\' && text[i] != '/'));
  // After a separator the name is all that follows it; only a path without one loses a drive.
  size_t last_separator = std::string::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!trail[i] && (text[i] == '\\' || text[i] == '/')) last_separator = i;
  }
  if (last_separator != std::string::npos) {
    const std::string after = text.substr(last_separator + 1);
    FUZZ_CHECK(name == (after == "." || after == ".." ? "" : after));
  }

  // The drive and folder, trimmed, less one trailing backslash that is a real separator.
  const std::string folder = marbloom::Trim(parts.drive + parts.folder);
  const std::string directory = marbloom::ExtractDirectory(text, Cp932Model());
  FUZZ_CHECK(folder.compare(0, directory.size(), directory) == 0);
  FUZZ_CHECK(directory.size() == folder.size() ||
        (directory.size() + 1 == folder.size() && folder.back() == '\\' &&
         !marbloom::IsTrailByteAt(folder, folder.size() - 1, Cp932Model())));
  return 0;
}
