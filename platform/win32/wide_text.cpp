// UTF-8, ANSI and UTF-16 conversions with MultiByteToWideChar and WideCharToMultiByte.
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <limits>

namespace marbloom::win32 {
namespace {

// Measures first (null output buffer, so MultiByteToWideChar returns the UTF-16 length), then
// converts into a string of exactly that size; empty input, input longer than an int can count,
// and a failed conversion all give an empty string.
std::wstring ToWide(UINT code_page, std::string_view text) {
  if (text.empty() || text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    return std::wstring();
  }
  const int length = static_cast<int>(text.size());
  const int needed = ::MultiByteToWideChar(code_page, 0, text.data(), length, nullptr, 0);
  if (needed <= 0) return std::wstring();
  // The explicit length leaves no terminator in the count, so "ab" needs 2 units and the string
  // holds exactly 2.
  std::wstring wide(static_cast<size_t>(needed), L'\0');
  ::MultiByteToWideChar(code_page, 0, text.data(), length, wide.data(), needed);
  return wide;
}

// The mirror of ToWide: WideCharToMultiByte sizes the bytes, then fills them, with the same empty
// results.
std::string FromWide(UINT code_page, std::wstring_view wide) {
  if (wide.empty() || wide.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    return std::string();
  }
  const int length = static_cast<int>(wide.size());
  const int needed =
      ::WideCharToMultiByte(code_page, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return std::string();
  std::string text(static_cast<size_t>(needed), '\0');
  ::WideCharToMultiByte(code_page, 0, wide.data(), length, text.data(), needed, nullptr, nullptr);
  return text;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view utf8) { return ToWide(CP_UTF8, utf8); }

std::wstring WideFromAnsi(std::string_view ansi) { return ToWide(CP_ACP, ansi); }

std::string AnsiFromWide(std::wstring_view wide) { return FromWide(CP_ACP, wide); }

std::string Utf8FromWide(std::wstring_view wide) { return FromWide(CP_UTF8, wide); }

// Pieces are appended in order, and a piece that fails to convert adds nothing.
std::wstring WideFromUiText(const UiText& text) {
  std::wstring wide;
  for (const UiText::Piece& piece : text.pieces()) {
    wide += piece.encoding == UiText::Encoding::kUtf8 ? WideFromUtf8(piece.bytes)
                                                       : WideFromAnsi(piece.bytes);
  }
  return wide;
}

}  // namespace marbloom::win32
