// Text helpers for ANSI byte strings: trimming, double-byte-aware searching, path splitting.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/code_page.h"

namespace marbloom {

// Removes every leading and trailing byte of code 32 or below (blanks and control characters).
// Such bytes are never part of a double-byte character, so no code page is needed; the
// double-byte ideographic space stays.
std::string Trim(std::string_view text);

// True when the byte at `index` is the second byte of a double-byte character. Decided by
// walking from the start, since a byte alone cannot tell.
bool IsTrailByteAt(std::string_view text, size_t index, const CodePage& code_page);

// The number of characters of `text`, a double-byte character counting as one (a lead byte at
// the very end counts as a character of its own).
size_t CharacterCount(std::string_view text, const CodePage& code_page);

// The index of the last byte of `text` that is one of `delimiters` and not the second byte of a
// double-byte character; npos when there is none.
size_t LastDelimiter(std::string_view delimiters, std::string_view text,
                     const CodePage& code_page);

// A path split in the manner of the platform's path-splitting function: drive (one single-byte
// character and a colon at the very start), folder (up to and including the last backslash or
// forward slash), name, and extension (from the file part's last "." on). Double-byte aware;
// no part is limited in length.
struct PathParts {
  std::string drive;
  std::string folder;
  std::string name;
  std::string extension;
};
PathParts SplitPath(std::string_view path, const CodePage& code_page);

}  // namespace marbloom
