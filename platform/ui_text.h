// UiText: a text shown to the user that mixes the program's fixed texts with data.
//
// Fixed texts (captions, messages) are kept in the source as UTF-8; data (registry values,
// edit contents, paths, JAR names) are bytes in the system's ANSI code page. A message such as
// "FOO.JARをリストに追加します" joins both kinds, so it is kept as a list of pieces, each tagged
// with its encoding, and only the Win32 binding turns it into UTF-16 for the W functions. That
// way the fixed texts read correctly whatever the ANSI code page is, and data bytes are never
// re-encoded by guesswork.
#pragma once

#include <string>
#include <vector>

namespace marbloom {

class UiText {
 public:
  enum class Encoding { kUtf8, kAnsi };
  struct Piece {
    Encoding encoding;
    std::string bytes;
    bool operator==(const Piece&) const = default;
  };

  UiText() = default;
  static UiText Fixed(std::string utf8);
  // The same for a text of the source: the string is made here rather than at every call.
  static UiText Fixed(const char* utf8);
  static UiText Data(std::string ansi);

  UiText& operator+=(const UiText& other);
  friend UiText operator+(UiText left, const UiText& right) { return left += right; }

  const std::vector<Piece>& pieces() const { return pieces_; }
  bool empty() const { return pieces_.empty(); }
  // Adjacent pieces of one encoding are merged, so equal texts compare equal however they were
  // built.
  bool operator==(const UiText&) const = default;

  // For tests and diagnostics: the pieces' bytes joined without conversion.
  std::string RawBytes() const;

 private:
  void Append(Piece piece);
  std::vector<Piece> pieces_;
};

}  // namespace marbloom
