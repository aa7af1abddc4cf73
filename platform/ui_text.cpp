// UiText: joining fixed UTF-8 texts and ANSI data into one text for the user.
#include "platform/ui_text.h"

#include <utility>

namespace marbloom {

UiText UiText::Fixed(std::string utf8) {
  UiText text;
  text.Append({Encoding::kUtf8, std::move(utf8)});
  return text;
}

UiText UiText::Fixed(const char* utf8) { return Fixed(std::string(utf8)); }

UiText UiText::Data(std::string ansi) {
  UiText text;
  text.Append({Encoding::kAnsi, std::move(ansi)});
  return text;
}

// Each piece of `other` goes through Append, so where the two texts meet, the last piece here and
// the first of `other` merge when their encodings match.
UiText& UiText::operator+=(const UiText& other) {
  for (const Piece& piece : other.pieces_) Append(piece);
  return *this;
}

// The bytes may mix UTF-8 and ANSI.
std::string UiText::RawBytes() const {
  std::string joined;
  for (const Piece& piece : pieces_) joined += piece.bytes;
  return joined;
}

// Drops empty pieces, and merges a piece into the last one when both have the same encoding. So
// Fixed("a") + Data("b") + Data("c") holds two pieces: UTF-8 "a" and ANSI "bc".
void UiText::Append(Piece piece) {
  if (piece.bytes.empty()) return;
  if (!pieces_.empty() && pieces_.back().encoding == piece.encoding) {
    pieces_.back().bytes += piece.bytes;
  } else {
    pieces_.push_back(std::move(piece));
  }
}

}  // namespace marbloom
