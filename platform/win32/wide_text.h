// Conversions between the program's texts and UTF-16 for the W functions of Windows.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui_text.h"

namespace marbloom::win32 {

std::wstring WideFromUtf8(std::string_view utf8);
std::wstring WideFromAnsi(std::string_view ansi);
std::string AnsiFromWide(std::wstring_view wide);
std::string Utf8FromWide(std::wstring_view wide);
// Each piece converted from its own encoding.
std::wstring WideFromUiText(const UiText& text);

}  // namespace marbloom::win32
