// Splitting registry key paths at the backslashes that are characters of their own.
#include "platform/key_path.h"

namespace marbloom {
namespace {

// Calls `on_character(index, length)` for each character of `path`, a double-byte character
// taken whole. A lead byte at the very end has no second byte and counts as a character of its
// own, as IsDBCSLeadByte walkers do.
template <typename OnCharacter>
void ForEachCharacter(std::string_view path, const CodePage& code_page, OnCharacter on_character) {
  for (size_t i = 0; i < path.size();) {
    const size_t length =
        code_page.IsLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size() ? 2 : 1;
    on_character(i, length);
    i += length;
  }
}

bool IsSeparator(std::string_view path, size_t index, size_t length) {
  return length == 1 && path[index] == '\\';
}

}  // namespace

std::vector<std::string> SplitKeyPath(std::string_view path, const CodePage& code_page) {
  std::vector<std::string> names;
  size_t start = 0;
  ForEachCharacter(path, code_page, [&](size_t index, size_t length) {
    if (!IsSeparator(path, index, length)) return;
    if (index > start) names.emplace_back(path.substr(start, index - start));
    start = index + 1;
  });
  if (path.size() > start) names.emplace_back(path.substr(start));
  return names;
}

std::string_view TrimKeySeparators(std::string_view path, const CodePage& code_page) {
  size_t begin = path.size();
  size_t end = path.size();
  ForEachCharacter(path, code_page, [&](size_t index, size_t length) {
    if (IsSeparator(path, index, length)) return;
    if (begin == path.size()) begin = index;
    end = index + length;
  });
  return begin == path.size() ? std::string_view() : path.substr(begin, end - begin);
}

std::string JoinKeyPath(const std::vector<std::string>& names) {
  std::string path;
  for (const std::string& name : names) {
    if (!path.empty()) path += '\\';
    path += name;
  }
  return path;
}

}  // namespace marbloom
